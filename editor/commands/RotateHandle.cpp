/*
 * Holds the rotate handle's geometry. placeFor sets the line over a selection box, hits tests a
 * point against the circle, and CalcAngle measures directions from the line's upper end, from
 * which handleAngle derives the turn.
 */
#include "editor/commands/RotateHandle.h"

#include <cmath>

QRectF RotateHandle::circle() const {
  return {lineEnd.x() - kCircleSize / 2, lineEnd.y() - kCircleSize / 2, kCircleSize, kCircleSize};
}

void RotateHandle::placeFor(const QRectF& box) {
  const double cx = (box.left() + box.right()) / 2;
  const double cy = (box.top() + box.bottom()) / 2;
  lineStart = {cx, cy};
  // At the plan's top edge the circle stays on the plan; the line ends in its centre.
  double circleTop = box.top() - kCircleSize / 2 - kLift;
  // Example: a box top of 10 gives 10 - 4.5 - 20 = -14.5, so circleTop becomes 9 and the line ends
  // at 13.5.
  if (circleTop <= 0) circleTop = kCircleSize;
  lineEnd = {cx, circleTop + kCircleSize / 2};
  RotateStartAngle = 0;
  visible = true;
}

bool RotateHandle::hits(QPointF p) const {
  const QRectF c = circle();
  return visible && p.x() > c.left() && p.x() < c.right() && p.y() > c.top() && p.y() < c.bottom();
}

double RotateHandle::CalcAngle(double X, double Y) const {
  const double dx = X - lineEnd.x();
  // dy is flipped so that angles count with y growing upwards.
  const double dy = lineEnd.y() - Y;
  if (dx == 0) {
    if (dy > 0) return 90;
    if (dy < 0) return 270;
    return 0;
  }
  // 6.283... is two pi, turning radians into degrees. A negative result is shifted into [0, 360),
  // e.g. dx 1, dy -1 gives -45, which becomes 315.
  double a = std::atan2(dy, dx) * 360 / 6.28318530717958;
  if (a < 0) a += 360;
  if (a >= 360) a -= 360;
  return a;
}
