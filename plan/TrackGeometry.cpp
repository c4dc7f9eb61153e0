/*
 * Turns definition coordinates by a track's angle and measures the box a placed definition covers.
 * PointRotation takes cosine and sine once, and is used for connection offsets, line ends and arc
 * centres. TrackBox gathers points into a Box that ignores values that are not finite. Line ends
 * are rounded by the chosen BoxRule, and arc ends and axis extremes are added when asked.
 */
#include "plan/TrackGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Angles.h"
#include "libraries/TrackDef.h"
#include "plan/PlanBounds.h"

PointRotation::PointRotation(float winkel)
    : cos_(std::cos(double(winkel) * kDegToRad)), sin_(std::sin(double(winkel) * kDegToRad)) {}

QPointF RotatePoint(double x, double y, float winkel) { return PointRotation(winkel)(x, y); }

QPointF PointOffset(const TrackDef& def, int point, float winkel) {
  // A point number outside the definition gives a default point, so its offset is (0, 0).
  const DefMPoint d = point >= 0 && point < int(def.Mpoints.size()) ? def.Mpoints[std::size_t(point)] : DefMPoint{};
  return RotatePoint(d.X, d.Y, winkel);
}

namespace {
struct Box {
  double minX = std::numeric_limits<double>::infinity();
  double minY = std::numeric_limits<double>::infinity();
  double maxX = -std::numeric_limits<double>::infinity();
  double maxY = -std::numeric_limits<double>::infinity();
  bool measured = false;

  void add(double x, double y) {
    // Points that are not finite are skipped, so the box stays finite and unmeasured until one
    // finite point arrives.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
    measured = true;
  }
};
}  // namespace

int WholeUnit(double v) {
  constexpr double kLimit = 536870912.0;
  // v == v is false only for NaN.
  if (!(v == v)) return 0;
  // lrint uses the current rounding mode, which by default sends halves to even.
  return int(std::lrint(std::clamp(v, -kLimit, kLimit)));
}

std::optional<QRectF> TrackBox(const TrackDef& def, float x, float y, float winkel, BoxRule rule, bool withArcs) {
  Box box;
  const bool hitImage = rule == BoxRule::HitImage;
  if (hitImage) {
    // The start values the drawing has always measured from: the left and top ones lie beyond
    // every track of a plan (they were 30000, which a plan larger than 75 m passes).
    box.minX = box.minY = kFarthestPosition;
    // With these start values, the hit image's right and bottom never fall below 0.
    box.maxX = box.maxY = 0;
  }
  if (def.HatLinien) {
    const PointRotation turn(winkel);
    // The last index is bounded by both the stated count and the stored lines.
    const int last = std::min<int>(def.AnzahlLinien, int(def.Linien.size()) - 1);
    const auto end = [&](double px, double py) {
      const QPointF p = turn(px, py);
      const double ax = p.x() + x, ay = p.y() + y;
      if (hitImage) {
        box.add(WholeUnit(ax), WholeUnit(ay));
      } else {
        // std::round sends halves away from zero, unlike WholeUnit.
        box.add(std::round(ax), std::round(ay));
      }
    };
    for (int i = 0; i <= last; ++i) {
      const GleisLinie& l = def.Linien[std::size_t(i)];
      end(l.X1, l.Y1);
      end(l.X2, l.Y2);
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
      // The sweep is brought into 0..360: start 300 and end 30 give -270, which becomes 90.
      sweep = std::fmod(sweep, 360.0);
      if (sweep < 0) sweep += 360.0;
      auto at = [&](double deg) {
        const double r = deg * kDegToRad;
        // y is subtracted, matching the rotation's counter-clockwise-on-screen sense.
        box.add(cx + g.Radius * std::cos(r), cy - g.Radius * std::sin(r));
      };
      at(from);
      at(from + sweep);
      // From 45 with a sweep of 90, the first quarter is 90, which lies before 135 and is added;
      // 180 is not.
      const double firstQuarter = std::ceil(from / 90.0) * 90.0;
      // The second bound stops the loop after at most five quarter angles.
      for (double q = firstQuarter; q < from + sweep && q - firstQuarter <= 360.0; q += 90.0) at(q);
    }
  }
  if (!box.measured) return std::nullopt;
  return QRectF(box.minX, box.minY, box.maxX - box.minX, box.maxY - box.minY);
}
