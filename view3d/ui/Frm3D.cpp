/*
 * Widgets over View3DModel. OGLView draws the picture with SceneRenderer in a QOpenGLWidget;
 * FrameView shows an off-screen rendering, or the background, where no GL widget can be used.
 * Frm3D builds the toolbar and three bars, picks one view, lays them out and opens the model with
 * the view's placed size. Only then does it connect bars, buttons and a half-second timer to the
 * model. The model's draw callback only schedules a repaint. Keys, drags and the wheel reach the
 * model through eventFilter, and showBars moves the bars afterwards.
 */
#include "view3d/ui/Frm3D.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPainter>
#include <QScrollBar>
#include <QToolBar>

#include "base/UserDialogs.h"
#include "view3d/OffscreenView.h"

// The control where no GL widget can be shown: the scene drawn off-screen and shown as a picture,
// or, without a usable context, the background colour.
class FrameView : public QWidget {
 public:
  FrameView(const OGLPicture& picture, OffscreenView* scene, QWidget* parent)
      : QWidget(parent), picture_(&picture), scene_(scene) {
    setFocusPolicy(Qt::StrongFocus);
  }
  QImage frame() {
    // Frames are in device pixels: a 600 × 400 control at ratio 2 gives 1200 × 800.
    const QSize pixels = size() * devicePixelRatio();
    if (scene_ && picture_->UseOGL) {
      // A null image here falls through to the background.
      QImage image = scene_->render(*picture_, pixels);
      if (!image.isNull()) return image;
    }
    return backgroundFrame(*picture_, pixels);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QImage image = frame();
    // The ratio is set so the image is drawn at the widget's logical size.
    image.setDevicePixelRatio(devicePixelRatio());
    painter.drawImage(0, 0, image);
  }

 private:
  const OGLPicture* picture_;
  OffscreenView* scene_;
};

namespace {

// Platforms that draw widgets without a window system cannot show a GL widget.
bool glWidgetsWork() {
  static const QStringList without = {"offscreen", "minimal", "minimalegl", "vnc", "linuxfb", "vkkhrdisplay"};
  return !without.contains(QGuiApplication::platformName());
}

QScrollBar* bar(Qt::Orientation orientation, const View3DBar& b, QWidget* parent) {
  auto* s = new QScrollBar(orientation, parent);
  s->setRange(b.minimum, b.maximum);
  s->setSingleStep(1);
  s->setPageStep(b.largeStep);
  // The value is set before any valueChanged connection exists, so this does not call the model.
  s->setValue(b.initial);
  // A bar never keeps the focus: the keys belong to the view.
  s->setFocusPolicy(Qt::NoFocus);
  return s;
}

View3DModel::Key keyOf(int key) {
  switch (key) {
    case Qt::Key_Up: return View3DModel::Key::Up;
    case Qt::Key_Down: return View3DModel::Key::Down;
    case Qt::Key_Left: return View3DModel::Key::Left;
    case Qt::Key_Right: return View3DModel::Key::Right;
    default: return View3DModel::Key::Other;
  }
}

}  // namespace

OGLView::OGLView(OGLPicture& picture, QWidget* parent) : QOpenGLWidget(parent), picture_(&picture) {
  setFormat(view3dFormat());
  setFocusPolicy(Qt::StrongFocus);
}

void OGLView::initializeGL() {
  // The format is checked first; attach is tried only for a suitable format.
  failure = unsuitableFormat(context()->format());
  if (failure.isEmpty() && !renderer_.attach(context())) failure = view3d_texts::kNoPixelFormat;
  // The signal's connection is queued, so the warning appears after initializeGL has returned.
  if (!failure.isEmpty()) emit contextUnusable(failure);
}

void OGLView::paintGL() {
  const QSize pixels = size() * devicePixelRatio();
  if (failure.isEmpty() && picture_->UseOGL) {
    renderer_.paint(*picture_, pixels);
  } else {
    // Without a usable scene the control shows its background, as the window promises.
    QOpenGLFunctions* gl = context()->functions();
    // BackColor's channels run 0 to 255, while GL wants 0 to 1.
    gl->glClearColor(OGLPicture::GetR(picture_->BackColor) / 255.0f, OGLPicture::GetG(picture_->BackColor) / 255.0f,
                     OGLPicture::GetB(picture_->BackColor) / 255.0f, 1.0f);
    gl->glClear(GL_COLOR_BUFFER_BIT);
  }
}

Frm3D::Frm3D(View3DModel& model, UserDialogs& dialogs, const QString& glFailure, QWidget* parent)
    : QDialog(parent), model_(&model), dialogs_(&dialogs) {
  setWindowTitle(view3d_texts::kCaption);
  toolbar_ = new QToolBar(this);
  toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  save_ = toolbar_->addAction(QStringLiteral("Save"));
  print_ = toolbar_->addAction(QStringLiteral("Print"));
  gp_ = toolbar_->addAction(QStringLiteral("GP"));
  gp_->setCheckable(true);
  tilt_ = bar(Qt::Vertical, kTiltBar, this);
  distance_ = bar(Qt::Vertical, kDistanceBar, this);
  turn_ = bar(Qt::Horizontal, kTurnBar, this);

  // A GL widget is used only when the probe succeeded and the platform can show one. Otherwise an
  // off-screen view is opened at the design size; if that fails it is dropped, and FrameView gets
  // null and shows the background.
  if (glFailure.isEmpty() && glWidgetsWork()) {
    glView_ = new OGLView(model.picture(), this);
    view_ = glView_;
    connect(glView_, &OGLView::contextUnusable, this, &Frm3D::showFailure, Qt::QueuedConnection);
  } else {
    QString failure = glFailure;
    if (failure.isEmpty()) {
      offscreen_ = std::make_unique<OffscreenView>();
      failure = offscreen_->open(kDesignSize);
      if (!failure.isEmpty()) offscreen_.reset();
    }
    frameView_ = new FrameView(model.picture(), offscreen_.get(), this);
    view_ = frameView_;
    if (!failure.isEmpty()) {
      model.contextFailed();
      // The message comes up while the window is still being built.
      showFailure(failure);
    }
  }
  view_->installEventFilter(this);
  // The toolbar is watched as well, so key presses there go to the model. Its mouse events pass
  // on.
  toolbar_->installEventFilter(this);
  // A drag turns and tilts the view, the wheel brings it nearer.
  view_->setCursor(Qt::OpenHandCursor);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  grid->addWidget(toolbar_, 0, 0, 1, 3);
  grid->addWidget(tilt_, 1, 0);
  grid->addWidget(view_, 1, 1);
  grid->addWidget(distance_, 1, 2);
  grid->addWidget(turn_, 2, 1);
  grid->setRowStretch(1, 1);
  grid->setColumnStretch(1, 1);
  resize(kDesignSize);
  if (parent) move(parent->geometry().center() - rect().center());

  // The scene is mapped with the control's size, so it is built once the layout has placed it.
  model.draw = [this] { redraw(); };
  grid->activate();
  model.open(view_->size());
  // The button is checked before `toggled` is connected, so this does not call setGP.
  gp_->setChecked(model.gp());

  // showBars' setValue also lands here. It holds the value the model already has, and a bar emits
  // nothing when the value is unchanged.
  connect(tilt_, &QScrollBar::valueChanged, this, [this](int v) { model_->setTilt(v); });
  connect(turn_, &QScrollBar::valueChanged, this, [this](int v) { model_->setTurn(v); });
  connect(distance_, &QScrollBar::valueChanged, this, [this](int v) { model_->setDistance(v); });
  connect(gp_, &QAction::toggled, this, [this](bool on) { model_->setGP(on); });
  connect(print_, &QAction::triggered, this, [this] { redraw(); });
  connect(save_, &QAction::triggered, this, [this] { model_->save([this] { return frame(); }); });
  connect(&timer_, &QTimer::timeout, this, [this] { redraw(); });
  // The view is repainted every 500 ms.
  timer_.start(500);
  view_->setFocus();
}

QImage Frm3D::frame() {
  // The dialog may have covered the view: let it repaint before the frame is taken.
  QApplication::processEvents();
  if (glView_ && glView_->failure.isEmpty() && model_->picture().UseOGL) return glView_->grabFramebuffer();
  if (frameView_) return frameView_->frame();
  // This is reached only for a GL view whose context failed or whose UseOGL is off.
  return backgroundFrame(model_->picture(), view_->size() * devicePixelRatio());
}

void Frm3D::redraw() { view_->update(); }

void Frm3D::showFailure(const QString& message) {
  // UseOGL is switched off on every call, but the message is shown only once.
  model_->contextFailed();
  if (failureShown_) return;
  failureShown_ = true;
  dialogs_->showMessage(MessageIcon::Warning, view3d_texts::kErrorTitle, message);
  redraw();
}

void Frm3D::handleKey(int key) { model_->key(keyOf(key)); }

void Frm3D::showBars() {
  tilt_->setValue(model_->tilt());
  turn_->setValue(model_->turn());
  distance_->setValue(model_->distance());
}

bool Frm3D::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      // Key presses are consumed on the view and on the toolbar alike.
      handleKey(static_cast<QKeyEvent*>(event)->key());
      return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
      // Mouse events on the view are always consumed. Only a left press starts a drag.
      if (watched != view_) break;
      auto* m = static_cast<QMouseEvent*>(event);
      const QPoint at = m->position().toPoint();
      if (event->type() == QEvent::MouseButtonPress && m->button() == Qt::LeftButton) {
        dragFrom_ = at;
        view_->setCursor(Qt::ClosedHandCursor);
      } else if (event->type() == QEvent::MouseMove && dragFrom_) {
        // A move from (100, 100) to (104, 98) sends drag(4, -2): the turn goes up by 2 and the
        // tilt down by 1.
        model_->drag(at.x() - dragFrom_->x(), at.y() - dragFrom_->y());
        dragFrom_ = at;
        showBars();
      } else if (event->type() == QEvent::MouseButtonRelease && m->button() == Qt::LeftButton) {
        dragFrom_.reset();
        view_->setCursor(Qt::OpenHandCursor);
      }
      return true;
    }
    case QEvent::Wheel: {
      if (watched != view_) break;
      // Touchpads send parts of a notch; they add up.
      wheelRest_ += static_cast<QWheelEvent*>(event)->angleDelta().y();
      const int steps = wheelRest_ / 120;
      wheelRest_ -= steps * 120;
      if (steps != 0) {
        model_->wheel(steps);
        showBars();
      }
      return true;
    }
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

// This catches keys that reach the dialog itself rather than a watched widget.
void Frm3D::keyPressEvent(QKeyEvent* event) { handleKey(event->key()); }

void Frm3D::changeEvent(QEvent* event) {
  // Coming back to the front repaints the view.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) redraw();
  QDialog::changeEvent(event);
}
