#include "interop/XtrackcadGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QStringList>

#include "base/NumberFormat.h"
#include "libraries/Spuren.h"

namespace xtrackcad {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;

QPointF polar(QPointF c, double r, double deg) {
  return {c.x() + r * std::cos(deg * kDeg), c.y() - r * std::sin(deg * kDeg)};
}
double angleOf(QPointF c, QPointF p) { return norm360(std::atan2(-(p.y() - c.y()), p.x() - c.x()) / kDeg); }
double dist(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }
}  // namespace

double norm360(double d) {
  double r = std::fmod(d, 360.0);
  if (r < 0) r += 360.0;
  if (r >= 360.0) r -= 360.0;
  return r;
}

double norm180(double d) {
  double r = norm360(d);
  return r > 180.0 ? r - 360.0 : r;
}

namespace {

// Scale words of XTrackCAD's files with their ratio and track gauge (mm), as the modelling
// standards give them.
struct Scale {
  const char* word;
  double ratio;
  double gaugeMm;
};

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

int spurForScale(const QString& scale) {
  const Scale* s = findScale(scale);
  if (!s) return -1;
  int best = -1;
  double bestRatio = 0;
  for (int i = 0; i < kSpurCount; ++i) {
    const SpurInfo& g = Spuren()[std::size_t(i)];
    if (std::fabs(g.Spurweite / 10.0 - s->gaugeMm) > 0.3 + 1e-9) continue;
    const double d = std::fabs(double(g.Massstab) - s->ratio);
    if (best < 0 || d < bestRatio) {
      best = i;
      bestRatio = d;
    }
  }
  return best;
}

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

double Piece::length() const { return arc ? r * sweep * kDeg : dist(a, b); }

QPointF Piece::pointAt(double s) const {
  if (arc) return polar(c, r, start + (r > 0 ? s / r / kDeg : 0));
  const double l = length();
  if (l <= 0) return a;
  return a + (b - a) * (s / l);
}

double Piece::directionAt(double s) const {
  if (arc) return norm360(start + (r > 0 ? s / r / kDeg : 0) + 90.0);
  return angleOf(a, b);
}

namespace {

// XTrackCAD's arc: |radius| about (cx, cy), covering the directions a0 .. a0 + a1 (clockwise from up).
Piece arcPiece(QPointF c, double radius, double a0, double a1) {
  if (a1 < 0) {
    a0 += a1;
    a1 = -a1;
  }
  Piece p;
  p.arc = true;
  p.c = c;
  p.r = std::fabs(radius) * kPlanUnitsPerInch;
  p.start = norm360(90.0 - a0 - a1);
  p.sweep = a1;
  return p;
}

End endOf(const EndPoint& e, const Transform& t) { return End{t.point(e.x, e.y), Transform::direction(e.angle), e.link}; }

// The arc through three points, or a straight when they (nearly) lie on a line.
Piece arcThrough(QPointF p, QPointF m, QPointF q) {
  const double ax = p.x(), ay = p.y(), bx = m.x(), by = m.y(), cx = q.x(), cy = q.y();
  const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
  Piece piece;
  const double chord = dist(p, q);
  if (std::fabs(d) < 1e-12 * std::max(1.0, chord * chord)) {
    piece.a = p;
    piece.b = q;
    return piece;
  }
  const double ux = ((ax * ax + ay * ay) * (by - cy) + (bx * bx + by * by) * (cy - ay) + (cx * cx + cy * cy) * (ay - by)) / d;
  const double uy = ((ax * ax + ay * ay) * (cx - bx) + (bx * bx + by * by) * (ax - cx) + (cx * cx + cy * cy) * (bx - ax)) / d;
  const QPointF c(ux, uy);
  const double r = dist(c, p);
  if (r > 1e6) {
    piece.a = p;
    piece.b = q;
    return piece;
  }
  const double fs = angleOf(c, p), fm = angleOf(c, m), fe = angleOf(c, q);
  piece.arc = true;
  piece.c = c;
  piece.r = r;
  if (norm360(fm - fs) < norm360(fe - fs)) {
    piece.start = fs;
    piece.sweep = norm360(fe - fs);
  } else {
    piece.start = fe;
    piece.sweep = norm360(fs - fe);
  }
  return piece;
}

double deviation(const Piece& piece, QPointF q) {
  if (piece.arc) return std::fabs(dist(piece.c, q) - piece.r);
  const QPointF d = piece.b - piece.a;
  const double l = std::hypot(d.x(), d.y());
  if (l <= 0) return dist(piece.a, q);
  return std::fabs((q.x() - piece.a.x()) * d.y() - (q.y() - piece.a.y()) * d.x()) / l;
}

// Arcs through a dense row of points of a smooth curve, each as long as it stays within tolerance.
std::vector<Piece> fitArcs(const std::vector<QPointF>& pts) {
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
      const Pose e = integrate(h0, k0, k1, L, L * i / n, std::max(8, 128 * i / n));
      pts.emplace_back(p0.x() + (i == 0 ? 0 : e.x), p0.y() - (i == 0 ? 0 : e.y));
    }
  } else {
    // A cubic between the two ends with their directions.
    const double u0x = std::cos(h0), u0y = std::sin(h0), u1x = std::cos(h1deg * kDeg), u1y = std::sin(h1deg * kDeg);
    for (int i = 0; i <= n; ++i) {
      const double t = double(i) / n, t2 = t * t, t3 = t2 * t;
      const double a = 2 * t3 - 3 * t2 + 1, b = t3 - 2 * t2 + t, c = -2 * t3 + 3 * t2, d = t3 - t2;
      const double x = b * chord * u0x + c * tx + d * chord * u1x;
      const double y = b * chord * u0y + c * ty + d * chord * u1y;
      (void)a;
      pts.emplace_back(p0.x() + x, p0.y() - y);
    }
  }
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
      const double fa = angleOf(p.c, s.ends[0].p), fb = angleOf(p.c, s.ends[1].p);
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
QPointF localOf(QPointF p, QPointF origin, double winkel) {
  const double a = winkel * kDeg, c = std::cos(a), sn = std::sin(a);
  const double x = p.x() - origin.x(), y = p.y() - origin.y();
  return {x * c - y * sn, x * sn + y * c};
}
bool opposite(double d1, double d2) { return std::fabs(norm180(d1 - d2 - 180.0)) < 1.0; }
}  // namespace

int classify(const Shape& s) {
  const std::size_t n = s.ends.size();
  if (n == 0 || n > std::size_t(kMaxTrackMpoints)) return -1;
  if (n == 1) return TypSpezial;
  const std::vector<double> phi = relativeDirections(s);
  bool hasArc = false;
  for (const auto& p : s.pieces) hasArc = hasArc || p.arc;
  if (n == 2) {
    const QPointF e1 = localOf(s.ends[1].p, s.ends[0].p, s.ends[0].dir + 180.0);
    if (!hasArc && std::fabs(phi[1]) < 0.05 && std::fabs(e1.y()) < 0.05 && e1.x() > 0) return TypGerade;
    if (hasArc && std::fabs(phi[1]) >= 0.01) {
      double swept = 0;
      for (const auto& p : s.pieces) swept += p.arc ? p.sweep : 0;
      // Turning one way only: the arcs add up to the turn between the ends (beyond 180° the ends'
      // directions say 360° less). Arcs fitted to an easement come close, not exactly.
      const double turn = swept > 180 ? 360 - std::fabs(phi[1]) : std::fabs(phi[1]);
      if (std::fabs(swept - turn) <= std::max(0.5, 0.5 * turn)) return TypKurve;
    }
    return TypSpezial;
  }
  if (n == 3) {
    const double a = phi[1], b = phi[2];
    if (std::fabs(a) >= 90 || std::fabs(b) >= 90) return TypSpezial;
    const bool aStraight = std::fabs(a) < 0.5, bStraight = std::fabs(b) < 0.5;
    if (aStraight && bStraight) return TypSpezial;
    if (aStraight || bStraight) return (aStraight ? b : a) > 0 ? TypWeicheL : TypWeicheR;
    if ((a > 0) == (b > 0)) return a > 0 ? TypBogenweicheL : TypBogenweicheR;
    return TypWeicheY;
  }
  if (n == 4) {
    int straight = 0, left = 0, right = 0;
    for (int i = 1; i < 4; ++i) {
      if (std::fabs(phi[std::size_t(i)]) >= 90) break;
      if (std::fabs(phi[std::size_t(i)]) < 0.5) ++straight;
      else if (phi[std::size_t(i)] > 0) ++left;
      else ++right;
    }
    if (straight == 1 && left == 1 && right == 1) return TypDreiwegweiche;
    // Two straight lines crossing: the ends pair up with opposite directions.
    for (int j = 1; j < 4; ++j) {
      int k = j == 1 ? 2 : 1, l = 6 - j - k;
      if (!opposite(s.ends[0].dir, s.ends[std::size_t(j)].dir) || !opposite(s.ends[std::size_t(k)].dir, s.ends[std::size_t(l)].dir))
        continue;
      int routes = s.routes;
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
    const int n = p.arc ? std::max(2, int(p.sweep / 5) + 1) : 1;
    for (int i = 0; i <= n; ++i) add(p.pointAt(l * i / n));
  }
}

namespace {

struct Geometry {
  std::vector<GleisLinie> sleepers, ends, rails;
  std::vector<GleisBogen> arcs;
};

GleisLinie lineOf(QPointF a, QPointF b, std::uint8_t farbe) {
  return GleisLinie{float(a.x()), float(a.y()), float(b.x()), float(b.y()), farbe};
}

// Pieces and ends already in the definition's frame.
Geometry drawingOf(const std::vector<Piece>& pieces, const std::vector<End>& ends, int spur, double maxSweep) {
  Geometry g;
  const SpurInfo& info = Spuren()[std::size_t(spur)];
  const double gauge = info.Spurweite / 100.0;  // cm; 4·gauge plan units between the rails
  const double half = 2 * gauge;                // centre line to rail
  const double sleeperHalf = half + 2;          // sleepers overhang each rail by 2 plan units
  double pitch = info.Spurweite / 41.25 * (spur >= 12 ? 1.3 : 1.0);

  // Sleepers: one pitch from each piece's start, none closer than 1 plan unit to its end. A
  // definition counts at most 255 sleepers and end sleepers (one byte), so long pieces space
  // them wider.
  const int budget = 255 - int(ends.size());
  auto count = [&](double p) {
    long n = 0;
    for (const auto& pc : pieces) {
      const double l = pc.length();
      if (l - 1 >= p) n += long(std::floor((l - 1) / p));
    }
    return n;
  };
  while (count(pitch) > budget) pitch *= 1.05;
  for (const auto& pc : pieces) {
    const double l = pc.length();
    for (double s = pitch; s <= l - 1; s += pitch) {
      const QPointF p = pc.pointAt(s);
      const double d = pc.directionAt(s) * kDeg;
      const QPointF n(-std::sin(d) * sleeperHalf, -std::cos(d) * sleeperHalf);
      g.sleepers.push_back(lineOf(p + n, p - n, FarbeSchwelle));
    }
  }
  for (const auto& e : ends) {
    const double d = e.dir * kDeg;
    const QPointF n(-std::sin(d) * sleeperHalf, -std::cos(d) * sleeperHalf);
    g.ends.push_back(lineOf(e.p + n, e.p - n, FarbeAbschluss));
  }
  // Rails; the larger arcs first, so Bogen(0) is the outer rail of the widest curve.
  std::vector<const Piece*> arcs;
  for (const auto& pc : pieces) {
    if (pc.arc) {
      arcs.push_back(&pc);
      continue;
    }
    const double d = pc.directionAt(0) * kDeg;
    const QPointF n(-std::sin(d) * half, -std::cos(d) * half);
    g.rails.push_back(lineOf(pc.a + n, pc.b + n, FarbeSchiene));
    g.rails.push_back(lineOf(pc.a - n, pc.b - n, FarbeSchiene));
  }
  std::stable_sort(arcs.begin(), arcs.end(), [](const Piece* a, const Piece* b) { return a->r > b->r; });
  for (const Piece* pc : arcs) {
    // No arc may sweep more than the definition's angle: the drawing turns arcs by the track
    // angle and relies on that to tell an arc across 0° from a mirrored one.
    const int parts = maxSweep > 0 ? std::max(1, int(std::ceil(pc->sweep / maxSweep - 1e-9))) : 1;
    for (int k = 0; k < parts; ++k) {
      const double st = norm360(pc->start + pc->sweep * k / parts);
      const double en = st + pc->sweep / parts;
      for (double r : {pc->r + half, pc->r - half}) {
        if (r <= 0) continue;
        g.arcs.push_back(GleisBogen{float(r), float(pc->c.x()), float(pc->c.y()), float(en), float(st), FarbeSchiene});
      }
    }
  }
  return g;
}

double lengthOf(const std::vector<Piece>& pieces) {
  double l = 0;
  for (const auto& p : pieces) l += p.length();
  return l;
}

TrackDef assemble(const std::vector<Piece>& pieces, const std::vector<End>& ends, int typ, int spur,
                  const std::vector<double>& phi, QPointF shift) {
  TrackDef d;
  d.Typ = std::uint8_t(typ);
  d.Spur = std::uint8_t(spur);
  const float h = halbeSpurweiteCm(spur);

  double maxSweep = 0, maxR = 0, minR = 0;
  for (const auto& p : pieces)
    if (p.arc) {
      maxSweep = std::max(maxSweep, p.sweep);
      maxR = std::max(maxR, p.r);
      minR = minR == 0 ? p.r : std::min(minR, p.r);
    }
  // The kind's angle.
  double winkel = 0;
  switch (typ) {
    case TypKurve:
      for (const auto& p : pieces) winkel += p.arc ? p.sweep : 0;
      break;
    case TypWeicheL: case TypWeicheR: case TypBogenweicheL: case TypBogenweicheR:
      winkel = std::max(std::fabs(phi[1]), std::fabs(phi[2]));
      break;
    case TypWeicheY: winkel = (std::fabs(phi[1]) + std::fabs(phi[2])) / 2; break;
    case TypDreiwegweiche:
      for (std::size_t i = 1; i < phi.size(); ++i) winkel = std::max(winkel, phi[i]);
      break;
    case TypKreuzung: case TypKreuzungsweiche: case TypDoppelkreuzungsweiche:
      // Between the line through end 0 and the other line, taken acute (end 0's partner gives 0).
      for (std::size_t i = 1; i < phi.size(); ++i) {
        double a = std::fabs(norm180(phi[i]));
        if (a > 90) a = 180 - a;
        winkel = std::max(winkel, a);
      }
      break;
    default: winkel = maxSweep; break;
  }
  // Arcs are split so that none sweeps more than the angle; a tiny angle would split them into
  // dust, so then the angle grows instead.
  if (maxSweep > 0 && (winkel <= 0 || maxSweep / winkel > 64)) winkel = std::max(winkel, maxSweep);
  d.Winkel = float(winkel);

  Geometry g = drawingOf(pieces, ends, spur, winkel);
  auto move = [&](GleisLinie& l) {
    l.X1 += float(shift.x());
    l.X2 += float(shift.x());
    l.Y1 += float(shift.y());
    l.Y2 += float(shift.y());
  };
  d.Linien.clear();
  for (auto* v : {&g.sleepers, &g.ends, &g.rails})
    for (auto l : *v) {
      move(l);
      d.Linien.push_back(l);
    }
  d.Schwellenlinien = std::uint8_t(g.sleepers.size());
  d.BettStart = g.rails.empty() ? 0 : std::uint8_t(g.sleepers.size() + g.ends.size());
  d.HatLinien = !d.Linien.empty();
  if (d.Linien.empty()) d.Linien.push_back({});
  d.AnzahlLinien = std::int16_t(std::min<std::size_t>(d.Linien.size(), 32768) - 1);
  d.Bogen.clear();
  for (auto b : g.arcs) {
    b.X += float(shift.x());
    b.Y += float(shift.y());
    d.Bogen.push_back(b);
  }
  d.HatBogen = !d.Bogen.empty();
  if (d.Bogen.empty()) d.Bogen.push_back({});
  d.AnzahlBogen = std::int16_t(std::min<std::size_t>(d.Bogen.size(), 32768) - 1);

  d.Mpoints.clear();
  for (std::size_t i = 0; i < ends.size(); ++i) {
    // Point 0 carries the direction running into the track, the others the one running out.
    const double dir = i == 0 ? ends[i].dir + 180.0 : ends[i].dir;
    d.Mpoints.push_back(DefMPoint{float(ends[i].p.x() + shift.x()), float(ends[i].p.y() + shift.y()), float(norm180(-dir))});
  }
  d.AnzahlMpoints = std::uint8_t(d.Mpoints.size() - 1);

  // Extent of the drawing.
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  auto add = [&](double x, double y) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  };
  if (d.HatLinien)
    for (const auto& l : d.Linien) {
      add(l.X1, l.Y1);
      add(l.X2, l.Y2);
    }
  if (d.HatBogen)
    for (const auto& b : d.Bogen)
      for (int k = 0; k <= 8; ++k) {
        const QPointF p = polar(QPointF(b.X, b.Y), b.Radius, b.StartWinkel + (b.EndWinkel - b.StartWinkel) * k / 8);
        add(p.x(), p.y());
      }
  if (x1 >= x0) {
    d.Breite = float(x1 - x0);
    d.Hoehe = float(y1 - y0);
  }
  const double len = lengthOf(pieces) / 4.0;  // cm
  switch (typ) {
    case TypKurve:
      d.Radius = float(minR / 4.0) + h;
      d.Laenge = float(2 * kPi * d.Radius * winkel / 360.0);
      break;
    case TypKreuzung: case TypKreuzungsweiche: case TypDoppelkreuzungsweiche:
      d.Laenge = float(dist(ends[0].p, ends[1].p) / 4.0);
      break;
    case TypWeicheL: case TypWeicheR: case TypBogenweicheL: case TypBogenweicheR: case TypWeicheY: case TypDreiwegweiche:
      d.Radius = maxR > 0 ? float(maxR / 4.0) + h : 0.0f;
      d.Laenge = float(len);
      break;
    default:
      d.Laenge = float(len);
      break;
  }
  d.Reserve2 = (typ == TypWeicheY || typ == TypDreiwegweiche) ? 2 : 0;
  d.Gueltig = true;
  return d;
}

Piece toLocal(const Piece& p, QPointF origin, double winkel) {
  Piece q = p;
  q.a = localOf(p.a, origin, winkel);
  q.b = localOf(p.b, origin, winkel);
  q.c = localOf(p.c, origin, winkel);
  q.start = norm360(p.start - winkel);
  return q;
}

}  // namespace

TrackDef buildDefinition(const Shape& s, int typ, int spur, QPointF origin, double winkel) {
  std::vector<Piece> pieces;
  for (const auto& p : s.pieces) pieces.push_back(toLocal(p, origin, winkel));
  std::vector<End> ends;
  for (const auto& e : s.ends) ends.push_back(End{localOf(e.p, origin, winkel), norm360(e.dir - winkel), e.link});
  return assemble(pieces, ends, typ, spur, relativeDirections(s), QPointF());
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
        const QPointF p = polar(QPointF(b.X, b.Y), b.Radius, b.StartWinkel + (b.EndWinkel - b.StartWinkel) * k / 8);
        x0 = std::min(x0, p.x());
        y0 = std::min(y0, p.y());
      }
  if (!d.HatLinien && !d.HatBogen) return d;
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
  for (auto& m : d.Mpoints) {
    m.X += dx;
    m.Y += dy;
  }
  return d;
}

}  // namespace xtrackcad
