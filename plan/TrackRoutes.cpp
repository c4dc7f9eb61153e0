#include "plan/TrackRoutes.h"

#include <algorithm>
#include <cmath>

#include "base/Angles.h"
#include "libraries/Spuren.h"
#include "libraries/TrackDef.h"
#include "plan/TrackGeometry.h"

namespace {

// Largest distance of a chord from its arc, plan units (half a millimetre).
constexpr double kLargestSagitta = 0.2;
// A second point lying more than this far off the first point's direction is no route of it.
constexpr double kLargestTurn = 100 * kDegToRad;

QPointF pointOf(const TrackDef& def, int i) {
  const DefMPoint& m = def.Mpoints[std::size_t(i)];
  return {m.X, m.Y};
}

// The direction at point i running into the track: point 0 stores it, the others store the
// direction running out.
QPointF inward(const TrackDef& def, int i) {
  const double a = (def.Mpoints[std::size_t(i)].Winkel + (i == 0 ? 0.0 : 180.0)) * kDegToRad;
  // Local y points down and point angles turn clockwise on screen.
  return {std::cos(a), std::sin(a)};
}

TrackRoute makeRoute(const TrackDef& def, int from, int to) {
  TrackRoute r;
  r.from = from;
  r.to = to;
  r.start = pointOf(def, from);
  r.end = pointOf(def, to);
  const QPointF chord = r.end - r.start;
  const double c = std::hypot(chord.x(), chord.y());
  r.length = c;
  if (c < 1e-9) return r;
  const QPointF t = inward(def, from);
  const double cross = t.x() * chord.y() - t.y() * chord.x();
  const double dot = t.x() * chord.x() + t.y() * chord.y();
  const double alpha = std::atan2(cross, dot);  // from the direction to the chord
  if (std::fabs(alpha) < 1e-6 || std::fabs(alpha) > kLargestTurn) return r;
  r.radius = c / (2 * std::sin(std::fabs(alpha)));
  r.length = r.radius * 2 * std::fabs(alpha);
  r.sweep = 2 * alpha / kDegToRad;
  // The centre lies on the chord's side of the direction.
  const QPointF normal = alpha > 0 ? QPointF(-t.y(), t.x()) : QPointF(t.y(), -t.x());
  r.centre = r.start + r.radius * normal;
  return r;
}

bool isCrossingKind(int typ) {
  return typ == TypKreuzungsweiche || typ == TypDoppelkreuzungsweiche || typ == TypKreuzung;
}

}  // namespace

std::vector<TrackRoute> trackRoutes(const TrackDef& def) {
  std::vector<TrackRoute> routes;
  const int last = std::min<int>(def.AnzahlMpoints, int(def.Mpoints.size()) - 1);
  if (last < 1) return routes;
  if (isCrossingKind(def.Typ) && last == 3) {
    // Point 0's partner is the one its direction points at best; the other two are the second line.
    int partner = 1;
    double best = -2;
    const QPointF t = inward(def, 0);
    for (int j = 1; j <= 3; ++j) {
      const QPointF c = pointOf(def, j) - pointOf(def, 0);
      const double len = std::hypot(c.x(), c.y());
      const double along = len > 0 ? (t.x() * c.x() + t.y() * c.y()) / len : -1;
      if (along > best) {
        best = along;
        partner = j;
      }
    }
    routes.push_back(makeRoute(def, 0, partner));
    int k = -1, l = -1;
    for (int j = 1; j <= 3; ++j) {
      if (j == partner) continue;
      (k < 0 ? k : l) = j;
    }
    routes.push_back(makeRoute(def, k, l));
    return routes;
  }
  for (int i = 1; i <= last; ++i) routes.push_back(makeRoute(def, 0, i));
  return routes;
}

std::vector<QPointF> routeLine(const TrackRoute& r, float x, float y, float winkel) {
  const PointRotation turn(winkel);
  const QPointF origin(x, y);
  auto place = [&](QPointF local) { return turn(local.x(), local.y()) + origin; };
  if (r.sweep == 0) return {place(r.start), place(r.end)};
  const double step = std::min(5.0, 2 * std::acos(std::max(-1.0, 1 - kLargestSagitta / r.radius)) / kDegToRad);
  const int n = std::max(1, int(std::ceil(std::fabs(r.sweep) / std::max(step, 1e-3))));
  const QPointF arm = r.start - r.centre;
  std::vector<QPointF> line;
  line.reserve(std::size_t(n) + 1);
  for (int k = 0; k < n; ++k) {
    const double phi = r.sweep * kDegToRad * k / n;
    const double c = std::cos(phi), s = std::sin(phi);
    line.push_back(place(r.centre + QPointF(arm.x() * c - arm.y() * s, arm.x() * s + arm.y() * c)));
  }
  line.push_back(place(r.end));  // exactly on the connection point
  return line;
}

double distanceToSegment(QPointF p, QPointF a, QPointF b, double* fraction) {
  const QPointF d = b - a;
  const double len2 = d.x() * d.x() + d.y() * d.y();
  double u = 0;
  if (len2 > 0) u = std::clamp(((p.x() - a.x()) * d.x() + (p.y() - a.y()) * d.y()) / len2, 0.0, 1.0);
  if (fraction) *fraction = u;
  const QPointF q = a + u * d;
  return std::hypot(p.x() - q.x(), p.y() - q.y());
}
