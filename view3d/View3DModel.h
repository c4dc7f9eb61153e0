#pragma once
// The 3D view window without its widgets: building the scene once when it opens, the bars, the
// keys, the baseboard button, saving the view and what closing stores. The window's widgets and a
// script's window lines both drive this model; neither holds any of its rules.

#include <QImage>
#include <QSize>
#include <QString>
#include <functional>

#include "render/PlanToolContext.h"
#include "view3d/OGLPicture.h"

namespace view3d_texts {
inline const QString kCaption = QStringLiteral("3D Ansicht");
inline const QString kSaveTitle = QStringLiteral("Ansicht speichern ...");
inline const QString kSaveFilter = QStringLiteral("Bitmap Dateien (*.bmp)");
}  // namespace view3d_texts

// The bars: range, large step and the value every opening starts from.
struct View3DBar {
  int minimum, maximum, largeStep, initial;
};
inline constexpr View3DBar kTiltBar{270, 359, 10, 300};        // RotX
inline constexpr View3DBar kTurnBar{-90, 270, 30, -60};        // RotZ
inline constexpr View3DBar kDistanceBar{-160, 1600, 100, 0};   // Zoom = 1 + value / 200

// Builds the scene of a plan into `picture` on a surface of `size`: every placed track through the
// track drawing's 3D pass at standard size (no labels, no bed), the plan's baseboard, TransX from
// the laid tracks' width, a white background. The plan picture, its zoom and hit images stay as
// they are. A failure is reported ("Form_Load"); what was built stays.
void buildScene(OGLPicture& picture, const PlanToolContext& context, QSize size);

class View3DModel {
 public:
  enum class Key { Up, Down, Left, Right, Other };

  explicit View3DModel(PlanToolContext& context);

  OGLPicture& picture() { return picture_; }
  const OGLPicture& picture() const { return picture_; }

  // The opening: GP from the setting, the scene on a control of `controlSize`, the bars at their
  // initial values.
  void open(QSize controlSize);
  // The context could not be made: draw nothing, show the background.
  void contextFailed() { picture_.UseOGL = false; }

  int tilt() const { return tilt_; }
  int turn() const { return turn_; }
  int distance() const { return distance_; }
  void setTilt(int value);
  void setTurn(int value);
  void setDistance(int value);
  void key(Key key);
  // A drag over the view by (dx, dy) pixels: sideways turns (the turn bar, going round past its
  // ends), up and down tilts (the tilt bar, up to its ends), half a degree per pixel.
  void drag(int dx, int dy);
  // The wheel turned by `steps` notches (positive away from the user): the view comes nearer by
  // kWheelDistance of the distance bar per notch, within the bar's range.
  void wheel(int steps);
  static constexpr int kWheelDistance = 40;
  void setGP(bool pressed);
  bool gp() const { return picture_.ShowGP; }
  // "Save": asks for a name starting in LastPath, then writes the frame `grab` draws (after the
  // dialog closed, so it does not cover the picture); the chosen folder becomes LastPath. Returns
  // the written name, empty otherwise; `failed` tells a write that failed from a cancelled choice.
  QString save(const std::function<QImage()>& grab, bool* failed = nullptr);
  // Closing stores the baseboard choice.
  void close();

  // Called after every change that should be seen: the window repaints.
  std::function<void()> draw;

 private:
  void requestDraw() {
    if (draw) draw();
  }
  PlanToolContext* context_;
  OGLPicture picture_;
  int tilt_ = kTiltBar.initial;
  int turn_ = kTurnBar.initial;
  int distance_ = kDistanceBar.initial;
  // Half degrees a drag moved that did not make a whole degree yet.
  int dragRestX_ = 0;
  int dragRestY_ = 0;
};

// The frame as the user sees it without a usable context: the background colour alone.
QImage backgroundFrame(const OGLPicture& picture, QSize size);
