#pragma once
// Definitions built from a track's centre line: straights and arcs in plan coordinates, the end
// points with their directions, and the look of the drawing (rails, sleepers, end sleepers, bed).
// The XTrackCAD import builds every definition of a layout or catalogue this way, and flex track
// builds its pieces this way with the look of its template.
//
// Angles are degrees counter-clockwise on screen from +x (y grows downwards), as arcs in a
// definition are measured.

#include <QPointF>
#include <vector>

#include "libraries/TrackDef.h"

// Reduced to [0, 360).
double norm360(double degrees);
// Reduced to (-180, 180].
double norm180(double degrees);
// The point at `degrees` (counter-clockwise from the x axis, y pointing down) on the circle round
// `centre` with `radius`, and the angle of `p` seen from `centre` (0 to 360).
QPointF pointOnCircle(QPointF centre, double radius, double degrees);
double angleOnCircle(QPointF centre, QPointF p);
double pointDistance(QPointF a, QPointF b);

// A stretch of centre line in plan coordinates: a straight from a to b, or an arc about c of
// radius r from `start` counter-clockwise over `sweep` degrees.
struct CentrePiece {
  bool arc = false;
  QPointF a, b;
  QPointF c;
  double r = 0;
  double start = 0;
  double sweep = 0;
  // The track runs from the piece's end to its start (a bend to the right, measured
  // counter-clockwise); only laying sleepers along a whole line looks at it.
  bool backwards = false;
  double length() const;
  QPointF pointAt(double s) const;     // s along the piece from its start (a, or the arc at `start`)
  double directionAt(double s) const;  // heading there, the way the piece is measured
};

// An end point of a track and the direction pointing out of the track there.
struct CentreEnd {
  QPointF p;
  double dir = 0;
};

// What a drawing looks like around its centre line, in plan units: the rails `railHalf` to each
// side, sleepers every `pitch` reaching `sleeperHalf` to each side (none with pitch 0), an end
// sleeper across each end (`endSleepers`); `bed`: the rails are bed lines (BettStart).
struct TrackLook {
  double railHalf = 0;
  double sleeperHalf = 0;
  double pitch = 0;
  bool endSleepers = true;
  bool bed = true;
  bool operator==(const TrackLook&) const = default;
};

// The constructors' look for a gauge (Kestrin's straights and curves): rails 4·g apart, sleepers
// every G/41.25 (×1.3 from H0m on) overhanging each rail by 2 plan units.
TrackLook standardLook(int spur);

// The look of a straight definition laid out along +x as the constructors lay it (a flexible
// track): rails and sleepers measured from the centre line through its connection point 0, the
// pitch from the sleepers' spacing. What the definition does not show is the gauge's standard.
TrackLook lookOfDefinition(const TrackDef& def);

// A plan point in the frame of a definition whose track lies at `origin` with angle `winkel`:
// the inverse of placing the track (TrackDef.h); the piece likewise.
QPointF pointInFrame(QPointF p, QPointF origin, double winkel);
CentrePiece pieceInFrame(const CentrePiece& p, QPointF origin, double winkel);

// The definition of centre-line pieces and ends, already in the definition's frame: kind `typ`,
// gauge `spur`, drawn with `look`. `relative`: the end directions seen from end 0 running
// inwards (the kinds' angles come from them). Connection point 0 carries the direction running
// into the track, the others the one running out; arcs longer than the kind's angle are split
// (the drawing needs that to turn them right at every track angle). Sleepers start one pitch from
// each piece's start; with `oneLine` the pieces run one after the other (a flex piece) and the
// sleepers run on across them.
TrackDef definitionFromPieces(const std::vector<CentrePiece>& pieces, const std::vector<CentreEnd>& ends, int typ,
                              int spur, const std::vector<double>& relative, const TrackLook& look,
                              bool oneLine = false);
