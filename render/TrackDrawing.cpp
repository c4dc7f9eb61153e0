#include "render/TrackDrawing.h"

#include <algorithm>
#include <cmath>

#include "plan/TrackGeometry.h"

namespace {

constexpr double kRadDivisor = 57.29577951;

// Nearest whole number, halves to even, held where boxes built from it fit an int.
int nearest(double v) { return WholeUnit(v); }

// The elements onto a target in whole pixels (lines bypass the user scale), or to the 3D sink.
class PixelSink : public TrackElementVisitor {
 public:
  PixelSink(const TrackDef& def, DrawTarget& target, ThreeDSink* threeD, double sx, double sy, double f, double widthZoom)
      : def_(def), target_(target), threeD_(threeD), sx_(sx), sy_(sy), f_(f), widthZoom_(widthZoom) {}
  bool dashed = false;
  ColorRef bedColor = 0;

  void bedLine(const QPointF& a, const QPointF& b) override {
    target_.setColor(bedColor);
    target_.setLineWidth(wholePixels(7 * widthZoom_));
    target_.line(nearest(a.x() * sx_), nearest(a.y() * sy_), nearest(b.x() * sx_), nearest(b.y() * sy_));
  }
  void line(const QPointF& a, const QPointF& b, std::uint8_t farbe, ColorRef color) override {
    // Ends to whole plan units first, then to whole pixels.
    const int ax = nearest(a.x()), ay = nearest(a.y()), bx = nearest(b.x()), by = nearest(b.y());
    const int width =
        def_.Spur > 15 ? 1 : wholePixels((farbe == FarbeAbschluss || farbe == FarbeSchwelle ? 2 : 1) * f_);
    const int px1 = nearest(ax * sx_), py1 = nearest(ay * sy_), px2 = nearest(bx * sx_), py2 = nearest(by * sy_);
    if (threeD_) {
      threeD_->addLine(float(px1), float(py1), float(px2), float(py2), color, float(width), dashed);
      return;
    }
    target_.setColor(color);
    target_.setLineWidth(width);
    target_.line(px1, py1, px2, py2);
  }
  void bedArc(const QPointF& c, double radius, const ArcAngles& ang) override {
    target_.setColor(bedColor);
    target_.setLineWidth(wholePixels(7 * widthZoom_));
    drawArc(c, radius, ang);
  }
  void arc(const QPointF& c, double radius, const ArcAngles& ang, std::uint8_t, ColorRef color,
           ColorRef color3D) override {
    if (threeD_) {
      threeD_->addArc(float(c.x()), float(c.y()), float(radius), float(ang.from), float(ang.to), 0, 1.0f, dashed,
                      color3D);
      return;
    }
    target_.setColor(color);
    target_.setLineWidth(wholePixels(widthZoom_));
    drawArc(c, radius, ang);
  }

 private:
  void drawArc(const QPointF& c, double radius, const ArcAngles& ang) {
    // Angles beyond one turn are taken modulo a full turn.
    target_.arc(c.x(), c.y(), radius, std::fmod(ang.from, 360.0) / kRadDivisor, std::fmod(ang.to, 360.0) / kRadDivisor);
  }

  const TrackDef& def_;
  DrawTarget& target_;
  ThreeDSink* threeD_;
  double sx_, sy_;
  double f_;          // line width factor of a placed track
  double widthZoom_;  // zoom applied to the bed and arc widths
};

}  // namespace

std::optional<QRect> hitBox(const TrackDef& def, float x, float y, float angle) {
  const auto box = TrackBox(def, x, y, angle, BoxRule::HitImage);
  if (!box) return std::nullopt;
  return QRect(int(box->left()), int(box->top()), int(box->width()), int(box->height()));
}

int wholePixels(double width) { return std::max(1, nearest(width)); }

int pixelCoordinate(double v) { return nearest(v); }

void DrawTrackDef(const TrackDef& def, DrawTarget& target, const DrawTrackDefArgs& args, const DrawContext& context,
                  ThreeDSink* threeD) {
  const bool placed = args.trackNumber >= 1;
  const bool zoomed = placed || args.useZoom;
  const double sx = zoomed ? context.ZoomX : 1.0;
  const double sy = zoomed ? context.ZoomY : 1.0;
  target.setScale(sx, sy);
  const bool toThreeD = args.DreiD && threeD != nullptr;
  // The tunnel's dotted style holds for the whole track; it is known before the first element.
  const bool tunnel = placed && args.tunnel;
  target.setLineStyle(tunnel ? LineStyle::Dotted : LineStyle::Solid);
  PixelSink sink(def, target, toThreeD ? threeD : nullptr, sx, sy, placed ? context.ZoomX : 1.0,
                 zoomed ? context.ZoomX : 1.0);
  sink.dashed = tunnel;
  sink.bedColor = args.Loch ? kWhite : context.ColorTable[FarbeBett];
  visitTrackElements(def, args, context, toThreeD, sink);
}
