#include "plan/TrackGeometry.h"

#include <cmath>
#include <limits>

#include "base/Angles.h"
#include "libraries/TrackDef.h"

PointRotation::PointRotation(float winkel)
    : cos_(std::cos(double(winkel) * kDegToRad)), sin_(std::sin(double(winkel) * kDegToRad)) {}

QPointF RotatePoint(double x, double y, float winkel) { return PointRotation(winkel)(x, y); }

namespace {
struct Box {
  double minX = std::numeric_limits<double>::infinity();
  double minY = std::numeric_limits<double>::infinity();
  double maxX = -std::numeric_limits<double>::infinity();
  double maxY = -std::numeric_limits<double>::infinity();
  bool measured = false;

  void add(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
    measured = true;
  }
};
}  // namespace

QRectF TrackBounds(const TrackDef& def, float x, float y, float winkel, bool withArcs) {
  Box box;
  if (def.HatLinien) {
    for (int i = 0; i <= def.AnzahlLinien && i < int(def.Linien.size()); ++i) {
      const GleisLinie& l = def.Linien[std::size_t(i)];
      const QPointF a = RotatePoint(l.X1, l.Y1, winkel);
      const QPointF b = RotatePoint(l.X2, l.Y2, winkel);
      // The drawing takes each end to the nearest whole plan unit before measuring.
      box.add(std::round(a.x() + x), std::round(a.y() + y));
      box.add(std::round(b.x() + x), std::round(b.y() + y));
    }
  }
  if (withArcs && def.HatBogen) {
    for (int i = 0; i <= def.AnzahlBogen && i < int(def.Bogen.size()); ++i) {
      const GleisBogen& g = def.Bogen[std::size_t(i)];
      const QPointF c = RotatePoint(g.X, g.Y, winkel);
      const double cx = c.x() + x;
      const double cy = c.y() + y;
      // Both ends of the arc plus every axis extreme it sweeps over (angles turned with the track).
      const double from = double(g.StartWinkel) + winkel;
      double sweep = double(g.EndWinkel) - double(g.StartWinkel);
      if (!std::isfinite(sweep)) continue;
      sweep = std::fmod(sweep, 360.0);
      if (sweep < 0) sweep += 360.0;
      auto at = [&](double deg) {
        const double r = deg * kDegToRad;
        box.add(cx + g.Radius * std::cos(r), cy - g.Radius * std::sin(r));
      };
      at(from);
      at(from + sweep);
      const double firstQuarter = std::ceil(from / 90.0) * 90.0;
      for (double q = firstQuarter; q < from + sweep && q - firstQuarter <= 360.0; q += 90.0) at(q);
    }
  }
  if (!box.measured) return {};
  return QRectF(box.minX, box.minY, box.maxX - box.minX, box.maxY - box.minY);
}
