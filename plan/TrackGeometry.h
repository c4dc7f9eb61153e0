#pragma once
// Geometry of a definition placed at a position and angle, computed without drawing.

#include <QPointF>
#include <QRectF>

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

// The box the drawing gives a placed track's hit image: both end points of every line, rotated,
// offset and taken to the nearest whole plan unit. Arcs are added only when `withArcs` is set
// (the drawing leaves them out). Empty (null) when nothing was measured.
QRectF TrackBounds(const TrackDef& def, float x, float y, float winkel, bool withArcs = false);
