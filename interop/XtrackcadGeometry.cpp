/*
 * Converts XTrackCAD geometry into this program's track shapes and definitions. Scale words map to
 * the nearest own gauge, and layout tracks and library definitions become Shapes made of ends and
 * straight or arc pieces. Easements are solved as curves of linearly changing curvature and then
 * fitted with arcs. classify picks a track type from the ends' directions relative to end 0, and
 * the build functions express a Shape in a frame at one end.
 */
#include "interop/XtrackcadGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QStringList>

#include "base/NumberFormat.h"
#include "libraries/Spuren.h"

namespace xtrackcad {

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

// Scale words of XTrackCAD's files with their ratio and track gauge (mm), as the modelling
// standards give them.
struct Scale {
  const char* word;
  double ratio;
  double gaugeMm;
};

// Linear search by exact, case-sensitive word; returns a pointer into the function-static table,
// valid for the whole run, or null for an unknown word.
const Scale* findScale(const QString& word) {
  static const Scale scales[] = {
      {"HO", 87.1, 16.5},   {"OO", 76.2, 16.5},    {"EM", 76.2, 18.2},    {"P4", 76.2, 18.83},
      {"N", 160, 9.0},      {"N(JP)", 150, 9.0},   {"Z", 220, 6.5},       {"TT", 120, 12.0},
      {"O", 48, 31.75},     {"S", 64, 22.42},      {"G", 22.5, 45.0},     {"F", 20.3, 45.0},
      {"1", 32, 45.0},      {"1/32", 32, 45.0},    {"T", 450, 3.0},       {"On30", 48, 16.5},
      {"On3", 48, 19.05},   {"HOn3", 87.1, 10.5},  {"HOn30", 87.1, 9.0},  {"HOe", 87.1, 9.0},
      {"HOm", 87.1, 12.0},  {"HOf", 87.1, 6.5},    {"Nm", 160, 6.5},      {"Nn3", 160, 6.5},
      {"OO9", 76.2, 9.0},   {"Gn15", 22.5, 16.5},  {"Sn3", 64, 14.3},     {"TTm", 120, 9.0},
  };
  for (const auto& s : scales)
    if (word == QLatin1String(s.word)) return &s;
  return nullptr;
}

// "16,5 mm"
QString millimetres(double mm) { return formatGeneral(mm) + QStringLiteral(" mm"); }

}  // namespace

// Among our gauges whose Spurweite/10 (mm) lies within 0.3 of the scale's gauge, picks the one
// whose Massstab is nearest the scale's ratio; on a tie the first one wins. Example: HO (87.1,
// 16.5 mm) matches a gauge of 165 at 87 with a distance of 0.1. Returns -1 for an unknown word or
// when no gauge is close enough.
int spurForScale(const QString& scale) {
  const Scale* s = findScale(scale);
  if (!s) return -1;
  int best = -1;
  double bestRatio = 0;
  for (int i = 0; i < kSpurCount; ++i) {
    const SpurInfo& g = Spuren()[std::size_t(i)];
    // The 1e-9 keeps a difference of exactly 0.3 from failing through rounding.
    if (std::fabs(g.Spurweite / 10.0 - s->gaugeMm) > 0.3 + 1e-9) continue;
    const double d = std::fabs(double(g.Massstab) - s->ratio);
    if (best < 0 || d < bestRatio) {
      best = i;
      bestRatio = d;
    }
  }
  return best;
}

// Builds the message for a scale with no matching gauge. An unknown word gets a short message;
// otherwise the text names the Massstab nearest the scale's ratio and every gauge that has it.
QString missingGaugeText(const QString& scale) {
  const Scale* s = findScale(scale);
  if (!s) return QStringLiteral("Der Maßstab %1 ist unbekannt.").arg(scale);
  // Our gauges of the nearest scale ratio: what the user might have meant.
  double nearest = -1;
  for (const SpurInfo& g : Spuren())
    if (nearest < 0 || std::fabs(g.Massstab - s->ratio) < std::fabs(nearest - s->ratio)) nearest = g.Massstab;
  QStringList ours;
  for (const SpurInfo& g : Spuren())
    if (g.Massstab == nearest) ours << QStringLiteral("%1 (%2)").arg(g.Name, millimetres(g.Spurweite / 10.0));
  const QString list =
      ours.size() > 1 ? ours.mid(0, ours.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" und ") + ours.last()
                      : ours.value(0);
  return QStringLiteral("Die Spur %1 (1:%2, %3 Spurweite) gibt es hier nicht; im Maßstab 1:%4 gibt es nur %5.")
      .arg(scale, formatGeneral(s->ratio), millimetres(s->gaugeMm), formatGeneral(nearest), list);
}

namespace {

// XTrackCAD's arc: |radius| about (cx, cy), covering the directions a0 .. a0 + a1 (clockwise from up).
Piece arcPiece(QPointF c, double radius, double a0, double a1) {
  // A negative extent is turned into a positive one that starts at the other end, so sweep is
  // never negative.
  if (a1 < 0) {
    a0 += a1;
    a1 = -a1;
  }
  Piece p;
  p.arc = true;
  p.c = c;
  // The radius is given in inches and scaled to plan units; its sign is dropped.
  p.r = std::fabs(radius) * kPlanUnitsPerInch;
  // Example: a0 = 0 and a1 = 90 give start norm360(90 − 0 − 90) = 0 and sweep 90.
  p.start = norm360(90.0 - a0 - a1);
  p.sweep = a1;
  return p;
}

End endOf(const EndPoint& e, const Transform& t) { return End{t.point(e.x, e.y), Transform::direction(e.angle), e.link}; }

// The arc through three points, or a straight when they (nearly) lie on a line.
Piece arcThrough(QPointF p, QPointF m, QPointF q) {
  const double ax = p.x(), ay = p.y(), bx = m.x(), by = m.y(), cx = q.x(), cy = q.y();
  // d is zero exactly when the three points are collinear; the threshold grows with the squared
  // chord, so the test does not depend on the size of the units.
  const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
  Piece piece;
  const double chord = pointDistance(p, q);
  if (std::fabs(d) < 1e-12 * std::max(1.0, chord * chord)) {
    piece.a = p;
    piece.b = q;
    return piece;
  }
  const double ux = ((ax * ax + ay * ay) * (by - cy) + (bx * bx + by * by) * (cy - ay) + (cx * cx + cy * cy) * (ay - by)) / d;
  const double uy = ((ax * ax + ay * ay) * (cx - bx) + (bx * bx + by * by) * (ax - cx) + (cx * cx + cy * cy) * (bx - ax)) / d;
  const QPointF c(ux, uy);
  const double r = pointDistance(c, p);
  // A centre this far away marks an almost straight run, which is kept as a straight piece.
  if (r > 1e6) {
    piece.a = p;
    piece.b = q;
    return piece;
  }
  const double fs = angleOnCircle(c, p), fm = angleOnCircle(c, m), fe = angleOnCircle(c, q);
  piece.arc = true;
  piece.c = c;
  piece.r = r;
  // The arc runs counter-clockwise from fs to fe when m lies on that way round; otherwise it runs
  // from fe to fs. Either way the sweep always covers m.
  if (norm360(fm - fs) < norm360(fe - fs)) {
    piece.start = fs;
    piece.sweep = norm360(fe - fs);
  } else {
    piece.start = fe;
    piece.sweep = norm360(fs - fe);
  }
  return piece;
}

// For an arc, the distance from the circle; for a straight, the distance from its infinite line by
// the cross product; a straight of zero length falls back to the distance from its point.
double deviation(const Piece& piece, QPointF q) {
  if (piece.arc) return std::fabs(pointDistance(piece.c, q) - piece.r);
  const QPointF d = piece.b - piece.a;
  const double l = std::hypot(d.x(), d.y());
  if (l <= 0) return pointDistance(piece.a, q);
  return std::fabs((q.x() - piece.a.x()) * d.y() - (q.y() - piece.a.y()) * d.x()) / l;
}

// Arcs through a dense row of points of a smooth curve, each as long as it stays within tolerance.
std::vector<Piece> fitArcs(const std::vector<QPointF>& pts) {
  // Greedy: from point i, j grows while the arc through i, the middle index and j keeps every
  // point in between within half of kArcTolerance. The fallback is a straight to the next point,
  // so each pass advances and the pieces join end to end.
  std::vector<Piece> out;
  std::size_t i = 0;
  while (i + 1 < pts.size()) {
    std::size_t best = i + 1;
    Piece bestPiece;
    bestPiece.a = pts[i];
    bestPiece.b = pts[i + 1];
    for (std::size_t j = i + 2; j < pts.size(); ++j) {
      const Piece cand = arcThrough(pts[i], pts[(i + j) / 2], pts[j]);
      bool ok = true;
      for (std::size_t k = i + 1; k < j && ok; ++k) ok = deviation(cand, pts[k]) <= kArcTolerance * 0.5;
      if (!ok) break;
      best = j;
      bestPiece = cand;
    }
    out.push_back(bestPiece);
    i = best;
  }
  return out;
}

// End of a curve whose curvature changes linearly from k0 over length L (math frame, y up).
struct Pose {
  double x, y;
};
// Integrates from 0 to `upTo` (at most L).
Pose integrate(double h0, double k0, double k1, double L, double upTo, int steps = 128) {
  double x = 0, y = 0;
  const double ds = upTo / steps;
  auto theta = [&](double s) { return h0 + k0 * s + (k1 - k0) * s * s / (2 * L); };
  for (int i = 0; i < steps; ++i) {
    const double s0 = i * ds, s1 = s0 + ds / 2, s2 = s0 + ds;
    x += ds / 6 * (std::cos(theta(s0)) + 4 * std::cos(theta(s1)) + std::cos(theta(s2)));
    y += ds / 6 * (std::sin(theta(s0)) + 4 * std::sin(theta(s1)) + std::sin(theta(s2)));
  }
  return {x, y};
}

}  // namespace

// Newton's method on length L and curvature split q, with finite-difference derivatives, for a
// curve from p0 to p1 with the given headings. The solution is sampled at 65 points and fitted
// with arcs. Without convergence in 40 steps, a cubic Hermite curve is sampled instead. Coinciding
// ends give no pieces.
std::vector<Piece> easementPieces(QPointF p0, double h0deg, QPointF p1, double h1deg) {
  // Work in a frame with y upwards, where screen angles are ordinary math angles.
  const double tx = p1.x() - p0.x(), ty = -(p1.y() - p0.y());
  const double chord = std::hypot(tx, ty);
  if (chord < 1e-9) return {};
  const double h0 = h0deg * kDeg;
  const double delta = norm180(h1deg - h0deg) * kDeg;
  // Unknowns: length L and curvature change q; k0 + k1 = 2·delta/L keeps the end direction.
  double L = chord * (1 + delta * delta / 24), q = 0;
  auto residual = [&](double len, double qq, double& rx, double& ry) {
    // Example: delta = π/2, L = 10 and q = 0 give k0 = k1 = π/20, a quarter circle.
    const double ksum = 2 * delta / len;
    const double k0 = (ksum - qq) / 2, k1 = (ksum + qq) / 2;
    const Pose e = integrate(h0, k0, k1, len, len);
    rx = e.x - tx;
    ry = e.y - ty;
  };
  bool converged = false;
  for (int it = 0; it < 40; ++it) {
    double rx, ry;
    residual(L, q, rx, ry);
    if (std::hypot(rx, ry) < 1e-6 * std::max(1.0, chord)) {
      converged = true;
      break;
    }
    // The step sizes scale with the chord, and eq scales with its inverse because q is a
    // curvature.
    const double eL = 1e-6 * chord, eq = 1e-6 / chord;
    double ax, ay, bx, by;
    residual(L + eL, q, ax, ay);
    residual(L, q + eq, bx, by);
    const double j11 = (ax - rx) / eL, j21 = (ay - ry) / eL, j12 = (bx - rx) / eq, j22 = (by - ry) / eq;
    const double det = j11 * j22 - j12 * j21;
    if (std::fabs(det) < 1e-30) break;
    double dL = (rx * j22 - ry * j12) / det, dq = (j11 * ry - j21 * rx) / det;
    // Damped: never shorter than the chord allows.
    while (L - dL < chord * 0.5) dL /= 2;
    L -= dL;
    q -= dq;
    if (!std::isfinite(L) || !std::isfinite(q)) break;
  }
  std::vector<QPointF> pts;
  const int n = 64;
  if (converged) {
    const double ksum = 2 * delta / L;
    const double k0 = (ksum - q) / 2, k1 = (ksum + q) / 2;
    for (int i = 0; i <= n; ++i) {
      // Each sample integrates anew from the start, using at least 8 steps and more for longer
      // stretches; the y value is negated back into the screen frame.
      const Pose e = integrate(h0, k0, k1, L, L * i / n, std::max(8, 128 * i / n));
      pts.emplace_back(p0.x() + (i == 0 ? 0 : e.x), p0.y() - (i == 0 ? 0 : e.y));
    }
  } else {
    // A cubic between the two ends with their directions.
    const double u0x = std::cos(h0), u0y = std::sin(h0), u1x = std::cos(h1deg * kDeg), u1y = std::sin(h1deg * kDeg);
    for (int i = 0; i <= n; ++i) {
      const double t = double(i) / n, t2 = t * t, t3 = t2 * t;
      // The b and d terms weight the end tangents scaled by the chord and c weights the end
      // offset; p0's own term drops out because positions are taken relative to p0.
      const double a = 2 * t3 - 3 * t2 + 1, b = t3 - 2 * t2 + t, c = -2 * t3 + 3 * t2, d = t3 - t2;
      const double x = b * chord * u0x + c * tx + d * chord * u1x;
      const double y = b * chord * u0y + c * ty + d * chord * u1y;
      (void)a;
      pts.emplace_back(p0.x() + x, p0.y() - y);
    }
  }
  // The last sample is pinned to p1, so no rounding in the integration can leave a gap at the far
  // end.
  pts.back() = p1;
  return fitArcs(pts);
}

Shape shapeOfDefinition(const Definition& d) {
  Shape s;
  const Transform t;
  for (const auto& e : d.ends) s.ends.push_back(endOf(e, t));
  for (const auto& g : d.segments) {
    if (g.kind == Segment::Straight) {
      Piece p;
      p.a = t.point(g.x1, g.y1);
      p.b = t.point(g.x2, g.y2);
      s.pieces.push_back(p);
    } else {
      s.pieces.push_back(arcPiece(t.point(g.cx, g.cy), g.radius, g.a0, g.a1));
    }
  }
  s.routes = d.routes;
  return s;
}

Shape shapeOfTrack(const LayoutTrack& tr, const Transform& t) {
  Shape s;
  for (const auto& e : tr.ends) s.ends.push_back(endOf(e, t));
  s.routes = tr.routes;
  switch (tr.kind) {
    case LayoutTrack::Straight: {
      // A straight, a curve or an easement needs exactly two ends; otherwise the shape is marked
      // incomplete and gets no pieces.
      if (s.ends.size() != 2) {
        s.complete = false;
        break;
      }
      Piece p;
      p.a = s.ends[0].p;
      p.b = s.ends[1].p;
      s.pieces.push_back(p);
      break;
    }
    case LayoutTrack::Curve: {
      if (s.ends.size() != 2) {
        s.complete = false;
        break;
      }
      Piece p;
      p.arc = true;
      p.c = t.point(tr.x, tr.y);
      p.r = std::fabs(tr.radius) * kPlanUnitsPerInch;
      const double fa = angleOnCircle(p.c, s.ends[0].p), fb = angleOnCircle(p.c, s.ends[1].p);
      // Running counter-clockwise from end 0, the track leaves end 0 heading fa + 90.
      if (std::fabs(norm180(s.ends[0].dir - (fa - 90))) < std::fabs(norm180(s.ends[0].dir - (fa + 90)))) {
        p.start = fa;
        p.sweep = norm360(fb - fa);
      } else {
        p.start = fb;
        p.sweep = norm360(fa - fb);
      }
      if (p.sweep > 0) s.pieces.push_back(p);
      break;
    }
    case LayoutTrack::Easement: {
      if (s.ends.size() != 2) {
        s.complete = false;
        break;
      }
      // End 0's direction points out of the track, so turning it by 180 gives the heading at the
      // start of the easement.
      s.pieces = easementPieces(s.ends[0].p, norm360(s.ends[0].dir + 180), s.ends[1].p, s.ends[1].dir);
      break;
    }
    case LayoutTrack::Turnout: {
      const double a = tr.angle * kDeg, ca = std::cos(a), sa = std::sin(a);
      // The turnout's own coordinates turned clockwise by its angle, then moved to its origin.
      auto place = [&](double X, double Y) { return t.point(tr.x + X * ca + Y * sa, tr.y - X * sa + Y * ca); };
      for (const auto& g : tr.segments) {
        if (g.kind == Segment::Straight) {
          Piece p;
          p.a = place(g.x1, g.y1);
          p.b = place(g.x2, g.y2);
          s.pieces.push_back(p);
        } else {
          s.pieces.push_back(arcPiece(place(g.cx, g.cy), g.radius, g.a0 + tr.angle, g.a1));
        }
      }
      break;
    }
  }
  return s;
}

namespace {
// Directions of the ends seen from end 0 running inwards along +x (counter-clockwise, (-180, 180]).
std::vector<double> relativeDirections(const Shape& s) {
  std::vector<double> out;
  const double w0 = s.ends[0].dir + 180.0;
  for (const auto& e : s.ends) out.push_back(norm180(e.dir - w0));
  return out;
}
bool opposite(double d1, double d2) { return std::fabs(norm180(d1 - d2 - 180.0)) < 1.0; }
}  // namespace

// Types by the number of ends. One end is special. Two ends make a straight or a curve when the
// tests below pass. Three make turnouts according to which branches run straight and to which side
// they leave. Four make a three-way turnout or a crossing. Anything else is special. No ends, or
// more than kMaxTrackMpoints, give -1.
int classify(const Shape& s) {
  const std::size_t n = s.ends.size();
  if (n == 0 || n > std::size_t(kMaxTrackMpoints)) return -1;
  if (n == 1) return TypSpezial;
  const std::vector<double> phi = relativeDirections(s);
  bool hasArc = false;
  for (const auto& p : s.pieces) hasArc = hasArc || p.arc;
  if (n == 2) {
    const QPointF e1 = pointInFrame(s.ends[1].p, s.ends[0].p, s.ends[0].dir + 180.0);
    if (!hasArc && std::fabs(phi[1]) < 0.05 && std::fabs(e1.y()) < 0.05 && e1.x() > 0) return TypGerade;
    if (hasArc && std::fabs(phi[1]) >= 0.01) {
      double swept = 0;
      for (const auto& p : s.pieces) swept += p.arc ? p.sweep : 0;
      // Turning one way only: the arcs add up to the turn between the ends (beyond 180° the ends'
      // directions say 360° less). Arcs fitted to an easement come close, not exactly.
      const double turn = swept > 180 ? 360 - std::fabs(phi[1]) : std::fabs(phi[1]);
      // Example: a 30° turn whose arcs add up to 30.2 passes, because the tolerance is max(0.5,
      // 15).
      if (std::fabs(swept - turn) <= std::max(0.5, 0.5 * turn)) return TypKurve;
    }
    return TypSpezial;
  }
  if (n == 3) {
    const double a = phi[1], b = phi[2];
    if (std::fabs(a) >= 90 || std::fabs(b) >= 90) return TypSpezial;
    const bool aStraight = std::fabs(a) < 0.5, bStraight = std::fabs(b) < 0.5;
    if (aStraight && bStraight) return TypSpezial;
    // With one branch straight it is a plain turnout, left when the other branch's relative
    // direction is positive.
    if (aStraight || bStraight) return (aStraight ? b : a) > 0 ? TypWeicheL : TypWeicheR;
    if ((a > 0) == (b > 0)) return a > 0 ? TypBogenweicheL : TypBogenweicheR;
    return TypWeicheY;
  }
  if (n == 4) {
    int straight = 0, left = 0, right = 0;
    for (int i = 1; i < 4; ++i) {
      // A branch at 90° or more stops the count, so the three-way test that follows fails.
      if (std::fabs(phi[std::size_t(i)]) >= 90) break;
      if (std::fabs(phi[std::size_t(i)]) < 0.5) ++straight;
      else if (phi[std::size_t(i)] > 0) ++left;
      else ++right;
    }
    if (straight == 1 && left == 1 && right == 1) return TypDreiwegweiche;
    // Two straight lines crossing: the ends pair up with opposite directions.
    for (int j = 1; j < 4; ++j) {
      // k and l are the two ends other than 0 and j, because the indices 1 to 3 add up to 6.
      int k = j == 1 ? 2 : 1, l = 6 - j - k;
      if (!opposite(s.ends[0].dir, s.ends[std::size_t(j)].dir) || !opposite(s.ends[std::size_t(k)].dir, s.ends[std::size_t(l)].dir))
        continue;
      int routes = s.routes;
      // Without a route count from the file, the count is estimated as two plus one per arc,
      // capped at four.
      if (routes <= 0) {
        routes = 2;
        for (const auto& p : s.pieces) routes += p.arc ? 1 : 0;
        routes = std::min(routes, 4);
      }
      if (routes <= 2) return TypKreuzung;
      return routes == 3 ? TypKreuzungsweiche : TypDoppelkreuzungsweiche;
    }
  }
  return TypSpezial;
}

int placedWinkel(const Shape& s) {
  if (s.ends.empty()) return 0;
  // Example: a direction of 179.6 gives 359.6, which rounds to 360 and becomes 0.
  int w = int(std::lround(norm360(s.ends[0].dir + 180.0)));
  return w >= 360 ? w - 360 : w;
}

void extendBounds(const Shape& s, double margin, double& minX, double& minY, double& maxX, double& maxY) {
  auto add = [&](QPointF p) {
    minX = std::min(minX, p.x() - margin);
    minY = std::min(minY, p.y() - margin);
    maxX = std::max(maxX, p.x() + margin);
    maxY = std::max(maxY, p.y() + margin);
  };
  for (const auto& e : s.ends) add(e.p);
  for (const auto& p : s.pieces) {
    const double l = p.length();
    // Arcs are sampled about every 5°, with at least 2 intervals, because they can bulge beyond
    // their ends; a straight needs only its two end points.
    const int n = p.arc ? std::max(2, int(p.sweep / 5) + 1) : 1;
    for (int i = 0; i <= n; ++i) add(p.pointAt(l * i / n));
  }
}

// Expresses every piece and end in the frame at origin turned by winkel, then builds the
// definition with the end directions relative to end 0 and the gauge's standard look.
TrackDef buildDefinition(const Shape& s, int typ, int spur, QPointF origin, double winkel) {
  std::vector<Piece> pieces;
  for (const auto& p : s.pieces) pieces.push_back(pieceInFrame(p, origin, winkel));
  std::vector<CentreEnd> ends;
  for (const auto& e : s.ends) ends.push_back(CentreEnd{pointInFrame(e.p, origin, winkel), norm360(e.dir - winkel)});
  return definitionFromPieces(pieces, ends, typ, spur, relativeDirections(s), standardLook(spur));
}

TrackDef buildCatalogueDefinition(const Shape& s, int typ, int spur) {
  const double w = norm360(s.ends[0].dir + 180.0);
  TrackDef d = buildDefinition(s, typ, spur, s.ends[0].p, w);
  // Move the drawing so that it starts at x = 0 and its top lies at y = -1.
  double x0 = 1e300, y0 = 1e300;
  for (const auto& l : d.Linien) {
    x0 = std::min({x0, double(l.X1), double(l.X2)});
    y0 = std::min({y0, double(l.Y1), double(l.Y2)});
  }
  if (d.HatBogen)
    for (const auto& b : d.Bogen)
      for (int k = 0; k <= 8; ++k) {
        // Each arc is sampled at nine points to find its smallest x and y.
        const QPointF p = pointOnCircle(QPointF(b.X, b.Y), b.Radius, b.StartWinkel + (b.EndWinkel - b.StartWinkel) * k / 8);
        x0 = std::min(x0, p.x());
        y0 = std::min(y0, p.y());
      }
  if (!d.HatLinien && !d.HatBogen) return d;
  // Example: a smallest x of 2.5 and y of -4 shift the drawing by -2.5 and +3.
  const float dx = float(-x0), dy = float(-1 - y0);
  for (auto& l : d.Linien) {
    if (!d.HatLinien) break;
    l.X1 += dx;
    l.X2 += dx;
    l.Y1 += dy;
    l.Y2 += dy;
  }
  if (d.HatBogen)
    for (auto& b : d.Bogen) {
      b.X += dx;
      b.Y += dy;
    }
  // The connection points move with the drawing, so they stay on the track ends.
  for (auto& m : d.Mpoints) {
    m.X += dx;
    m.Y += dy;
  }
  return d;
}

}  // namespace xtrackcad
