#pragma once
// The rotate handle over a selection: a line from the selection's centre upwards and a small
// circle at its upper end. Dragging the circle turns the selection by the handle's angle.

#include <QPointF>
#include <QRectF>

struct RotateHandle {
  static constexpr double kCircleSize = 9;  // plan units
  static constexpr double kLift = 20;       // how far the line reaches above the selection

  bool visible = false;
  QPointF lineStart;  // the selection's centre
  QPointF lineEnd;    // the upper end, where the circle sits
  bool Rotating = false;
  float RotateStartAngle = 0;

  QRectF circle() const;
  // Places the handle over a selection whose images span `box`.
  void placeFor(const QRectF& box);
  // Strictly inside the circle's rectangle.
  bool hits(QPointF p) const;
  // Angle in degrees [0, 360) of the direction from the line's upper end to (X, Y), y up.
  double CalcAngle(double X, double Y) const;
  // Counter-clockwise angle on the screen from straight up to the handle (between -270 and 90).
  double handleAngle() const { return CalcAngle(lineStart.x(), lineStart.y()) - 270; }
};
