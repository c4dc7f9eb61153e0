/*
 * Builds the 3D scene of a plan into an OGLPicture and keeps three bar values (tilt, turn,
 * distance) in step with the picture's RotX, RotZ and Zoom. open() builds the scene once and sets
 * the bars to their initial values. After that, each setter, drag, wheel, key or GP change writes
 * its picture field and then calls requestDraw, which runs the `draw` callback if one is set.
 * save() asks for a name, writes the grabbed frame and records the folder, and close() stores the
 * GP choice. NoSurface swallows every 2D call, so track drawing only feeds the scene.
 */
#include "view3d/View3DModel.h"

#include <QColor>
#include <QFileInfo>
#include <algorithm>
#include <exception>

#include "base/ErrorSink.h"
#include "base/UserDialogs.h"
#include "plan/Plan.h"
#include "plan/PlanHooks.h"
#include "render/ImageExport.h"
#include "render/PlanPicture.h"

namespace {

// The 3D pass hands every element to the scene; nothing reaches a 2D surface.
class NoSurface : public DrawTarget {
 public:
  void setColor(ColorRef) override {}
  void setLineWidth(int) override {}
  void setLineStyle(LineStyle) override {}
  void setScale(double, double) override {}
  void line(int, int, int, int) override {}
  void arc(double, double, double, double, double) override {}
  void setFont(const QString&, double, bool) override {}
  QSizeF textSize(const QString&) override { return {}; }
  void text(double, double, const QString&) override {}
};

}  // namespace

// The surface size goes in first, because the scene is mapped with it and GetCoordX and GetCoordY
// below depend on that mapping.
void buildScene(OGLPicture& p, const PlanToolContext& context, QSize size) {
  p.setSurfaceSize(size);
  // Without a plan there is no baseboard to show.
  p.baseboard = context.plan ? &context.plan->Platte : nullptr;
  const PlanPicture* planPicture = context.picture;
  try {
    if (planPicture) {
      // The extents of an empty plan are negative, which moves the view the other way.
      p.TransX = float(-0.001 * planPicture->GetAbmessungen().width());
      if (const TrackStore* tracks = planPicture->tracks()) {
        // Standard size, whatever the plan window's zoom is.
        const DrawContext drawing = DrawContext::from(planPicture->settings(), 1, 1);
        NoSurface none;
        // Tracks without a definition are skipped. The track number passed on is one-based (i +
        // 1).
        for (int i = 0; i <= tracks->CountTracks(); ++i) {
          const PlacedTrackView t = tracks->track(i);
          if (!t.def) continue;
          DrawTrackDefArgs args;
          args.x = t.PosX;
          args.y = t.PosY;
          args.angle = t.Winkel;
          args.trackNumber = i + 1;
          args.overrideColour = t.Color;
          args.DreiD = true;
          args.tunnel = t.Tunnel;
          // Nothing is drawn on `none`; the elements of the 3D pass go to `p`.
          DrawTrackDef(*t.def, none, args, drawing, &p);
        }
      }
      // The view shows the middle of the laid tracks in its middle and turns about it.
      const QRect box = planPicture->tracksRect();
      // With no laid tracks the box is empty, so the width-based TransX stays and TransY is left
      // as it was.
      if (!box.isEmpty()) {
        const QPointF middle = QRectF(box).center();
        p.TransX = -p.GetCoordX(middle.x());
        p.TransY = -p.GetCoordY(middle.y());
      }
    }
  } catch (const std::exception& e) {
    // Whatever was added before the exception stays in the scene. The failure is only reported, so
    // opening goes on.
    ReportError(QStringLiteral("Form_Load"), QString::fromLocal8Bit(e.what()));
  }
  // This is outside the try, so the background is white even after a failure.
  p.BackColor = kWhite;
}

View3DModel::View3DModel(PlanToolContext& context) : context_(&context) {}

void View3DModel::open(QSize controlSize) {
  if (context_->hooks) context_->hooks->setBusy(true);
  // Without settings, GP starts on.
  picture_.ShowGP = context_->settings ? context_->settings->ShowGP : true;
  buildScene(picture_, *context_, controlSize);
  tilt_ = kTiltBar.initial;
  turn_ = kTurnBar.initial;
  distance_ = kDistanceBar.initial;
  picture_.RotX = float(tilt_);
  picture_.RotZ = float(turn_);
  // Distance 0 gives Zoom 1, the bar's maximum 1600 gives 9, and its minimum -160 gives 0.2.
  picture_.Zoom = 1 + float(distance_) / 200;
  if (context_->hooks) context_->hooks->setBusy(false);
  requestDraw();
}

void View3DModel::setTilt(int value) {
  // Out-of-range values are pinned to the bar's ends, so setTilt(400) gives 359.
  tilt_ = std::clamp(value, kTiltBar.minimum, kTiltBar.maximum);
  picture_.RotX = float(tilt_);
  requestDraw();
}

void View3DModel::setTurn(int value) {
  turn_ = std::clamp(value, kTurnBar.minimum, kTurnBar.maximum);
  picture_.RotZ = float(turn_);
  requestDraw();
}

void View3DModel::setDistance(int value) {
  distance_ = std::clamp(value, kDistanceBar.minimum, kDistanceBar.maximum);
  picture_.Zoom = 1 + float(distance_) / 200;
  requestDraw();
}

// Two pixels make one degree. The odd pixel is kept for the next call: dx = 3 turns by 1 and keeps
// 1, and a following dx = 1 turns by 1 more. Division truncates toward zero, so dx = -3 turns by
// -1 and keeps -1.
void View3DModel::drag(int dx, int dy) {
  dragRestX_ += dx;
  dragRestY_ += dy;
  const int turnBy = dragRestX_ / 2, tiltBy = dragRestY_ / 2;
  dragRestX_ -= 2 * turnBy;
  dragRestY_ -= 2 * tiltBy;
  // Turning goes on round; the bar's range is one full turn.
  const int span = kTurnBar.maximum - kTurnBar.minimum;
  // The turn wraps by span (360). For example, 265 + 10 = 275 becomes -85.
  int turn = turn_ + turnBy;
  while (turn > kTurnBar.maximum) turn -= span;
  while (turn < kTurnBar.minimum) turn += span;
  turn_ = turn;
  picture_.RotZ = float(turn_);
  // Dragging down brings the near edge down: the plate is seen more from above.
  tilt_ = std::clamp(tilt_ + tiltBy, kTiltBar.minimum, kTiltBar.maximum);
  picture_.RotX = float(tilt_);
  requestDraw();
}

// One notch away from the user takes distance 0 to -40 (Zoom 0.8). setDistance clamps the result.
void View3DModel::wheel(int steps) { setDistance(distance_ - steps * kWheelDistance); }

// Up and Down shift TX, Left and Right shift TY, each by 0.1 per press. Other only repaints.
void View3DModel::key(Key key) {
  switch (key) {
    case Key::Up: picture_.TX -= 0.1f; break;
    case Key::Down: picture_.TX += 0.1f; break;
    case Key::Left: picture_.TY -= 0.1f; break;
    case Key::Right: picture_.TY += 0.1f; break;
    case Key::Other: break;
  }
  requestDraw();
}

void View3DModel::setGP(bool pressed) {
  picture_.ShowGP = pressed;
  requestDraw();
}

// `failed` turns true only when a chosen file could not be written. Having no dialogs or
// cancelling returns an empty name with `failed` still false.
QString View3DModel::save(const std::function<QImage()>& grab, bool* failed) {
  QString written;
  if (failed) *failed = false;
  if (context_->dialogs) {
    const QString folder = context_->settings ? context_->settings->LastPath : QString();
    const QString chosen =
        context_->dialogs->chooseSaveFile(view3d_texts::kSaveTitle, folder, view3d_texts::kSaveFilter);
    if (!chosen.isEmpty()) {
      // The folder is stored with a trailing slash.
      if (context_->settings) context_->settings->LastPath = QFileInfo(chosen).absolutePath() + QLatin1Char('/');
      const QString name = withExportExtension(chosen, QStringLiteral(".bmp"));
      // grab runs only after the dialog has returned.
      if (writeBitmapFile(grab(), name, *context_->dialogs))
        written = name;
      else if (failed)
        *failed = true;
    }
  }
  // The view is repainted whether the view was saved, cancelled or failed.
  requestDraw();
  return written;
}

void View3DModel::close() {
  if (context_->settings) context_->settings->ShowGP = picture_.ShowGP;
}

QImage backgroundFrame(const OGLPicture& p, QSize size) {
  // expandedTo keeps the image at least 1 × 1, so a zero or negative size never gives a null
  // image.
  QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  image.fill(QColor(OGLPicture::GetR(p.BackColor), OGLPicture::GetG(p.BackColor), OGLPicture::GetB(p.BackColor)));
  return image;
}
