#pragma once
// Where flex track runs: the piece one drag of the flex tool lays, and the connection that joins
// two free ends smoothly. Plan units and degrees counter-clockwise on screen; radii are measured
// on the centre line.
//
// The join uses straights and arcs, and between a straight and an arc (and between the two arcs
// of an S-curve) a transition curve whose curvature changes linearly, drawn as arcs that stay
// within 0,1 mm of it. Each transition shifts its curve inwards by a quarter of the gauge, so its
// length grows with the radius (L² = 24·R·shift); where the ends leave no room for that, by half,
// a quarter, and at last none. Of the simple shapes — a straight, one bend with
// a straight before or after it, an S-curve — each with the largest radius its ends allow, the
// shortest whose curves keep the minimum radius is taken; when none does, the shortest of the
// bend–straight–bend shapes at the minimum radius whose bends turn at most half a turn more than
// the ends do (no loops).

#include <QPointF>
#include <QString>
#include <vector>

#include "plan/FlexTrack.h"

// The minimum radius when the caller names none.
inline constexpr double kDefaultFlexMinRadiusCm = 15;

namespace flex_texts {
inline const QString kNoJoin = QStringLiteral(
    "Zwischen den beiden Enden ist keine Verbindung aus Flexgleis mit einem Radius von mindestens %1 cm möglich.");
inline const QString kEndsMeet = QStringLiteral("Die beiden Enden liegen bereits aneinander.");
}  // namespace flex_texts

// A point and the heading a track runs in there.
struct FlexPose {
  QPointF p;
  double heading = 0;
};

// Lengths and radii of laid pieces are whole millimetres.
double wholeMillimetres(double planUnits);

// The piece one drag lays from `start` to the pointer: a straight along the heading while the
// pointer stays within half a plan unit of that line, else the arc tangent to it through the
// pointer — never tighter than `minRadius` (then the arc of that radius, as far as the pointer's
// direction from its centre) and at most a half circle. Length and radius to whole millimetres.
// Empty when nothing would be laid (the pointer on or behind the start).
FlexPath flexDrag(const FlexPose& start, QPointF pointer, double minRadius);

// The shift of a gauge's transition curves: a quarter of the gauge, in plan units.
double transitionShift(int spur);

struct FlexJoin {
  std::vector<FlexPath> pieces;  // from `from` on, each one piece of track
  QString error;                 // why there is none (German, for the user)
};

// The connection leaving `from` and arriving at `to` running in `to.heading`. Each straight, arc
// and transition curve is a piece of its own (a piece shorter than 1 mm joins its neighbour).
FlexJoin flexJoin(const FlexPose& from, const FlexPose& to, double minRadius, double shift);
