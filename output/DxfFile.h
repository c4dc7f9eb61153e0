#pragma once
// The plan's layers as a DXF drawing (release 12, ASCII) in millimetres, as CAD programs and
// cutters read it: one layer per kind of thing, rails as LINE and ARC entities (arcs stay arcs),
// the baseboard's circle as CIRCLE, labels as TEXT, tunnels in the line type DASHED and the
// centre lines in CENTER. DXF's y axis points upwards: the plan's y is negated, so the drawing
// looks as on screen. R12 lines have no width: the bed is given by the edges of its band, 8.75 mm
// either side of each rail.

#include <QByteArray>

struct PlanLayers;

QByteArray dxfDocument(const PlanLayers& layers);
