#pragma once
// The 3D view window: a toolbar ("Save", "Print", "GP"), the tilt bar on the left, the distance
// bar on the right, the turn bar at the bottom and the GL view between them; a drag over the view
// turns and tilts it and the wheel changes its distance, the bars following. Every rule lives in
// View3DModel; the window forwards bars, keys and buttons and paints what the model holds.

#include <QDialog>
#include <QOpenGLWidget>
#include <QTimer>
#include <memory>
#include <optional>

#include "view3d/OffscreenView.h"

#include "view3d/SceneRenderer.h"
#include "view3d/View3DModel.h"

class QAction;
class QScrollBar;
class QToolBar;
class FrameView;

// The GL control: draws the model's picture with the renderer on every paint.
class OGLView : public QOpenGLWidget {
  Q_OBJECT
 public:
  explicit OGLView(OGLPicture& picture, QWidget* parent = nullptr);
  // Empty, or the message when the context it got cannot draw the scene.
  QString failure;
 signals:
  void contextUnusable(const QString& message);

 protected:
  void initializeGL() override;
  void paintGL() override;

 private:
  OGLPicture* picture_;
  SceneRenderer renderer_;
};

class Frm3D : public QDialog {
  Q_OBJECT
 public:
  // `glFailure`: the message of a context that cannot be made (probeContext), empty when it can;
  // the window then shows the background only, after telling the user once.
  Frm3D(View3DModel& model, UserDialogs& dialogs, const QString& glFailure, QWidget* parent = nullptr);

  QScrollBar* tiltBar() const { return tilt_; }
  QScrollBar* turnBar() const { return turn_; }
  QScrollBar* distanceBar() const { return distance_; }
  QAction* saveAction() const { return save_; }
  QAction* printAction() const { return print_; }
  QAction* gpAction() const { return gp_; }
  QWidget* view() const { return view_; }
  // The frame as it is shown: the GL framebuffer, or the background without a context.
  QImage frame();

  // Design size of the window in pixels (11340 × 9915 twips).
  static constexpr QSize kDesignSize{756, 661};

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void handleKey(int key);
  // The bars follow what a drag or the wheel changed in the model.
  void showBars();
  void showFailure(const QString& message);
  void redraw();

  View3DModel* model_;
  UserDialogs* dialogs_;
  QToolBar* toolbar_ = nullptr;
  QAction* save_ = nullptr;
  QAction* print_ = nullptr;
  QAction* gp_ = nullptr;
  QScrollBar* tilt_ = nullptr;
  QScrollBar* turn_ = nullptr;
  QScrollBar* distance_ = nullptr;
  QWidget* view_ = nullptr;
  OGLView* glView_ = nullptr;
  // Where no GL widget can be shown: the scene drawn off-screen into a picture.
  std::unique_ptr<OffscreenView> offscreen_;
  FrameView* frameView_ = nullptr;
  QTimer timer_;
  bool failureShown_ = false;
  std::optional<QPoint> dragFrom_;  // where the last step of a drag with the left button ended
  int wheelRest_ = 0;               // wheel units short of a notch
};
