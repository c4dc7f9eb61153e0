#pragma once
// The track preview control: one definition of the loaded libraries at plan scale (one plan unit
// per pixel), centred when it fits and scrollable when it does not.

#include <QImage>
#include <QWidget>
#include <vector>

#include "libraries/TrackDef.h"
#include "render/DisplaySettings.h"
#include "render/PreviewDrawing.h"
#include "render/ViewerLayout.h"

class QLabel;
class QScrollBar;

class TrackViewer : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int Track READ Track WRITE setTrack)
  Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)

 public:
  static inline const QString kNoTrack = kNoTrackLabel;

  explicit TrackViewer(QWidget* parent = nullptr);

  // The table of all loaded definitions that `Track` indexes; the control does not own it.
  void setDefinitions(const std::vector<TrackDef>* definitions);
  // Draws the definition instead of the plan's track drawing (Kestrin's previews); an empty
  // drawer restores the track drawing. Centring, scroll bars and label stay the control's.
  void setDrawer(PreviewDrawer drawer);
  // Colours and detail level for the drawing; redraws what is shown.
  void setDisplaySettings(const DisplaySettings& settings);

  int Track() const { return track_; }
  // Shows another definition; the index shown last is not drawn again (set -1 first to redraw it).
  void setTrack(int index);

  bool Enabled() const;
  void setEnabledPicture(bool enabled);
  int BorderStyle() const { return borderStyle_; }
  void setBorderStyle(int style);
  ColorRef BackColor() const { return backColor_; }
  void setBackColor(ColorRef color);

  // What the picture shows, for hosts that save it and for tests.
  const QImage& picture() const { return image_; }
  bool showsNoTrackLabel() const;
  QScrollBar* horizontalBar() const { return hScroll_; }
  QScrollBar* verticalBar() const { return vScroll_; }
  QWidget* pictureWidget() const;

 signals:
  // A property was changed through its setter (the host form stores it).
  void propertyChanged(const QString& name);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();
  void applyLayout(ScrollBarsNeeded bars);
  void redraw();
  const TrackDef* definition() const;

  class Picture;
  Picture* picture_;
  QScrollBar* hScroll_;
  QScrollBar* vScroll_;
  QLabel* lblNotAvailable_;
  QLabel* corner_;
  const std::vector<TrackDef>* definitions_ = nullptr;
  DisplaySettings settings_;
  PreviewDrawer drawer_;
  int track_ = -1;
  int borderStyle_ = 1;
  ColorRef backColor_ = kWhite;
  ViewerState state_;
  QImage image_;
};
