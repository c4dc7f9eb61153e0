#pragma once
// The baseboard outline under the plan, 10 cm right of and below the plan origin.

#include <QLineF>
#include <QPointF>
#include <cstdint>
#include <vector>

class DrawTarget;

struct BaseboardShape {
  std::uint8_t type = 0;  // 0 none, 2 rectangle, 3 circle, 4 L-form, 5 U-form; others draw nothing
  float a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;  // centimetres
};

struct BaseboardOutline {
  std::vector<QLineF> lines;  // plan units
  bool circle = false;
  QPointF centre;  // plan units
  double radius = 0;
};

BaseboardOutline baseboardOutline(const BaseboardShape& shape);

// Draws the outline in black onto `target`, whose scale is the picture's zoom.
void drawBaseboard(const BaseboardShape& shape, DrawTarget& target, double zoomX, double zoomY);
