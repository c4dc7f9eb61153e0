#pragma once
// Geometry of a definition placed at a position and angle, computed without drawing.

#include <QPointF>
#include <QRectF>
#include <optional>

struct TrackDef;

// Turning points about the track origin by `winkel` degrees (counter-clockwise on screen), with
// the sine and cosine taken once for many points.
class PointRotation {
 public:
  explicit PointRotation(float winkel);
  QPointF operator()(double x, double y) const { return {x * cos_ + y * sin_, -x * sin_ + y * cos_}; }

 private:
  double cos_;
  double sin_;
};

// Turns one point about the track origin by `winkel` degrees.
QPointF RotatePoint(double x, double y, float winkel);
inline QPointF RotatePoint(QPointF p, float winkel) { return RotatePoint(p.x(), p.y(), winkel); }

// Offset of definition connection point `point` from the origin of a track turned by `winkel`
// degrees; (0, 0) for a point the definition does not have. The one rule for every stored offset.
QPointF PointOffset(const TrackDef& def, int point, float winkel);

// The nearest whole plan unit, halves to even, held within +-2^29 so that the difference of two
// (a box's width) and a box's far edge still fit an int; no number gives 0. The drawing's rounding.
int WholeUnit(double v);

// How a track's box takes the turned and offset ends of its lines to whole plan units.
enum class BoxRule {
  // The drawing's hit image: WholeUnit, with the start values kFarthestPosition (left, top) and
  // 0 (right, bottom) the drawing has always measured from.
  HitImage,
  // The plan's extent (saved with the plan, the rotate handle, the moved selection): halves away
  // from zero, ends with no finite place left out, no start values.
  Plan,
};

// The box of both end points of every line of a definition placed at (x, y) and turned by
// `winkel`, in whole plan units by `rule`; std::nullopt when no line was measured. Arcs are
// added only when `withArcs` is set (the hit image and the plan leave them out).
std::optional<QRectF> TrackBox(const TrackDef& def, float x, float y, float winkel, BoxRule rule,
                               bool withArcs = false);

// TrackBox by the plan's rule; an empty (null) rectangle when nothing was measured.
inline QRectF TrackBounds(const TrackDef& def, float x, float y, float winkel, bool withArcs = false) {
  return TrackBox(def, x, y, winkel, BoxRule::Plan, withArcs).value_or(QRectF());
}
