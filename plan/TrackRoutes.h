#pragma once
// The routes through a track definition: which of its connection points a train runs between, and
// the centre line it runs on. Heights are interpolated along them, grades are measured on them and
// the design checks look for crossings and overlaps along them.
//
// A route leaves its first point in that point's direction into the track and reaches its second
// point on a circular arc, or on a straight when the two line up. For the kinds the constructors
// build this is the centre line itself; for other shapes (imported easements) it is close to it.
// Routes: a straight or curve its two ends; a turnout, Y or three-way turnout from point 0 to each
// other point; a crossing or slip its two crossing lines; a buffer stop none.

#include <QPointF>
#include <vector>

struct TrackDef;

struct TrackRoute {
  int from = 0;        // connection point numbers
  int to = 0;
  double length = 0;   // plan units along the route
  double sweep = 0;    // degrees turned, clockwise on screen positive; 0 on a straight route
  double radius = 0;   // plan units; 0 on a straight route
  QPointF start;       // local coordinates of `from`
  QPointF end;         // local coordinates of `to`
  QPointF centre;      // local arc centre (when sweep is not 0)
};

std::vector<TrackRoute> trackRoutes(const TrackDef& def);

// Points of the route's centre line in plan coordinates for a track at (x, y) turned by `winkel`,
// from point `from` to point `to` inclusive. Arcs are cut so that no chord strays more than half a
// millimetre from the arc; a straight route has its two ends only.
std::vector<QPointF> routeLine(const TrackRoute& route, float x, float y, float winkel);

// The distance from point `p` to the segment a–b and the fraction (0..1) along it of the nearest point.
double distanceToSegment(QPointF p, QPointF a, QPointF b, double* fraction = nullptr);
