#pragma once
// The baseboard outline under the plan, 10 cm right of and below the plan origin.

#include <QLineF>
#include <QPointF>
#include <vector>

#include "plan/Grundplatte.h"

class DrawTarget;

struct BaseboardOutline {
  std::vector<QLineF> lines;  // plan units
  bool circle = false;
  QPointF centre;  // plan units
  double radius = 0;
};

BaseboardOutline baseboardOutline(const Grundplatte& shape);

// Draws the outline in black onto `target`, whose scale is the picture's zoom.
void drawBaseboard(const Grundplatte& shape, DrawTarget& target, double zoomX, double zoomY);
// The same for an outline already made (or a part of one).
void drawBaseboardOutline(const BaseboardOutline& outline, DrawTarget& target, double zoomX, double zoomY);
