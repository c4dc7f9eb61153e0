/*
 * Turns a Grundplatte shape into outline lines or a circle in plan units and draws them onto a
 * DrawTarget at the picture's zoom. baseboardOutline picks the figure by Typ from the sizes a to
 * f. drawBaseboardOutline sets a black, one-pixel, solid pen and the scale, then sends the lines
 * in device pixels and the circle in scale units.
 */
#include "render/BaseboardOutline.h"

#include <algorithm>
#include <cmath>

#include "render/DrawTarget.h"

BaseboardOutline baseboardOutline(const Grundplatte& s) {
  BaseboardOutline o;
  // Each size unit becomes 4 plan units, offset by 40; for example, Typ 2 with a = 100 and b = 50
  // spans plan (40, 40) to (440, 240).
  const auto p = [](double u, double v) { return QPointF(40 + 4 * u, 40 + 4 * v); };
  const auto add = [&](QPointF from, QPointF to) { o.lines.emplace_back(from, to); };
  const double a = s.a, b = s.b, c = s.c, d = s.d, e = s.e, f = s.f;
  switch (s.Typ) {
    case 2:
      add(p(0, 0), p(a, 0));
      add(p(a, 0), p(a, b));
      add(p(a, b), p(0, b));
      add(p(0, b), p(0, 0));
      break;
    case 3:
      o.circle = true;
      // With a = 25 the centre is (140, 140) and the radius 100, so the circle touches x = 40 and
      // y = 40, like the other shapes.
      o.centre = p(a, a);
      o.radius = 4 * a;
      break;
    case 4:
      // An a by b rectangle without a d wide, c deep piece at the corner p(b, 0).
      add(p(0, 0), p(b - d, 0));
      add(p(0, 0), p(0, a));
      add(p(0, a), p(b, a));
      add(p(b - d, 0), p(b - d, a - c));
      add(p(b, a - c), p(b, a));
      add(p(b - d, a - c), p(b, a - c));
      break;
    case 5:
      // The side with the larger of a and f runs the full height; the other side is stepped at x =
      // b - c - e and x = b - c, with d setting the middle step.
      if (a > f) {
        add(p(0, 0), p(0, a));
        add(p(0, a), p(b, a));
        add(p(0, 0), p(b - c - e, 0));
        add(p(b - c - e, 0), p(b - c - e, a - f + d));
        add(p(b - c - e, a - f + d), p(b - c, a - f + d));
        add(p(b - c, a - f + d), p(b - c, a - f));
        add(p(b - c, a - f), p(b, a - f));
        add(p(b, a - f), p(b, a));
      } else {
        add(p(b - c, 0), p(b, 0));
        add(p(b, 0), p(b, f));
        add(p(b, f), p(0, f));
        add(p(0, f), p(0, f - a));
        add(p(0, f - a), p(b - c - e, f - a));
        add(p(b - c - e, f - a), p(b - c - e, d));
        add(p(b - c - e, d), p(b - c, d));
        add(p(b - c, d), p(b - c, 0));
      }
      break;
    // Any other Typ leaves the outline empty, so nothing is drawn.
    default:
      break;
  }
  return o;
}

void drawBaseboard(const Grundplatte& shape, DrawTarget& target, double zoomX, double zoomY) {
  drawBaseboardOutline(baseboardOutline(shape), target, zoomX, zoomY);
}

void drawBaseboardOutline(const BaseboardOutline& o, DrawTarget& target, double zoomX, double zoomY) {
  target.setColor(0);
  target.setLineWidth(1);
  target.setLineStyle(LineStyle::Solid);
  // The scale matters only to the arc below, which takes scale units; the lines are scaled here by
  // hand.
  target.setScale(zoomX, zoomY);
  // Lengths are unchecked from below and above: keep the pixel values in a range the painter takes.
  const auto px = [](double v) { return int(std::lround(std::clamp(v, -1e6, 1e6))); };
  for (const QLineF& l : o.lines)
    target.line(px(l.x1() * zoomX), px(l.y1() * zoomY), px(l.x2() * zoomX), px(l.y2() * zoomY));
  // A radius of 0 or less is skipped; the span of 2π is drawn by arc as a whole circle.
  if (o.circle && o.radius > 0) target.arc(o.centre.x(), o.centre.y(), o.radius, 0, 2 * M_PI);
}
