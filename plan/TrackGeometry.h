#pragma once
// Geometry of a definition placed at a position and angle, computed without drawing.

#include <QPointF>
#include <QRectF>

struct TrackDef;

// Turns a definition point about the track origin by `winkel` degrees (counter-clockwise on screen).
QPointF RotatePoint(float x, float y, float winkel);

// The box the drawing gives a placed track's hit image: both end points of every line, rotated,
// offset and taken to the nearest whole plan unit. Arcs are added only when `withArcs` is set
// (the drawing leaves them out). Empty (null) when nothing was measured.
QRectF TrackBounds(const TrackDef& def, float x, float y, float winkel, bool withArcs = false);
