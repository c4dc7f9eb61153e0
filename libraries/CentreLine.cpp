#include "libraries/CentreLine.h"

#include <algorithm>
#include <cmath>

#include "libraries/Spuren.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;
}  // namespace

QPointF pointOnCircle(QPointF c, double r, double deg) {
  return {c.x() + r * std::cos(deg * kDeg), c.y() - r * std::sin(deg * kDeg)};
}
double angleOnCircle(QPointF c, QPointF p) { return norm360(std::atan2(-(p.y() - c.y()), p.x() - c.x()) / kDeg); }
double pointDistance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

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

double CentrePiece::length() const { return arc ? r * sweep * kDeg : pointDistance(a, b); }

QPointF CentrePiece::pointAt(double s) const {
  if (arc) return pointOnCircle(c, r, start + (r > 0 ? s / r / kDeg : 0));
  const double l = length();
  if (l <= 0) return a;
  return a + (b - a) * (s / l);
}

double CentrePiece::directionAt(double s) const {
  if (arc) return norm360(start + (r > 0 ? s / r / kDeg : 0) + 90.0);
  return angleOnCircle(a, b);
}

TrackLook standardLook(int spur) {
  TrackLook look;
  if (spur < 0 || spur >= kSpurCount) return look;
  const SpurInfo& info = Spuren()[std::size_t(spur)];
  const double gauge = info.Spurweite / 100.0;  // cm; 4·gauge plan units between the rails
  look.railHalf = 2 * gauge;                    // centre line to rail
  look.sleeperHalf = look.railHalf + 2;         // sleepers overhang each rail by 2 plan units
  look.pitch = info.Spurweite / 41.25 * (spur >= 12 ? 1.3 : 1.0);
  return look;
}

TrackLook lookOfDefinition(const TrackDef& def) {
  TrackLook look = standardLook(def.Spur);
  if (!def.HatLinien || def.Mpoints.empty()) return look;
  // The centre line runs through point 0 in the direction the track runs in there.
  const DefMPoint& m = def.Mpoints.front();
  const double d = -m.Winkel * kDeg;
  const QPointF along(std::cos(d), -std::sin(d));
  auto offset = [&](double x, double y) {
    const double dx = x - m.X, dy = y - m.Y;
    return std::pair{dx * along.x() + dy * along.y(), std::fabs(dx * along.y() - dy * along.x())};
  };
  const int last = std::min<int>(def.AnzahlLinien, int(def.Linien.size()) - 1);
  double railSum = 0, sleeperHalf = 0;
  int rails = 0;
  std::vector<double> sleeperAt;
  bool ends = false;
  for (int i = 0; i <= last; ++i) {
    const GleisLinie& l = def.Linien[std::size_t(i)];
    const auto [s1, n1] = offset(l.X1, l.Y1);
    const auto [s2, n2] = offset(l.X2, l.Y2);
    if (l.Farbe == FarbeSchiene) {
      railSum += n1 + n2;
      rails += 2;
    } else if (l.Farbe == FarbeAbschluss) {
      ends = true;
    } else if (l.Farbe == FarbeSchwelle && i < def.Schwellenlinien) {
      sleeperHalf = std::max({sleeperHalf, n1, n2});
      sleeperAt.push_back((s1 + s2) / 2);
    }
  }
  if (rails > 0) look.railHalf = railSum / rails;
  look.endSleepers = ends;
  look.bed = def.BettStart != 0;
  std::sort(sleeperAt.begin(), sleeperAt.end());
  if (sleeperAt.size() >= 2) {
    look.pitch = (sleeperAt.back() - sleeperAt.front()) / double(sleeperAt.size() - 1);
  } else if (sleeperAt.size() == 1) {
    look.pitch = sleeperAt.front();  // the first sleeper stands one pitch from the start
  } else if (4.0 * def.Laenge - 1 >= look.pitch) {
    look.pitch = 0;  // long enough for sleepers and drawn without: none
  }
  // Sleepers closer than half a plan unit would draw a solid block: the gauge's pitch instead.
  if (look.pitch > 0 && look.pitch < 0.5) look.pitch = standardLook(def.Spur).pitch;
  look.sleeperHalf = sleeperHalf > 0 ? sleeperHalf : look.railHalf + 2;
  return look;
}

QPointF pointInFrame(QPointF p, QPointF origin, double winkel) {
  const double a = winkel * kDeg, c = std::cos(a), sn = std::sin(a);
  const double x = p.x() - origin.x(), y = p.y() - origin.y();
  return {x * c - y * sn, x * sn + y * c};
}

CentrePiece pieceInFrame(const CentrePiece& p, QPointF origin, double winkel) {
  CentrePiece q = p;
  q.a = pointInFrame(p.a, origin, winkel);
  q.b = pointInFrame(p.b, origin, winkel);
  q.c = pointInFrame(p.c, origin, winkel);
  q.start = norm360(p.start - winkel);
  return q;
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
Geometry drawingOf(const std::vector<CentrePiece>& pieces, const std::vector<CentreEnd>& ends, const TrackLook& look,
                   double maxSweep, bool oneLine) {
  Geometry g;
  const double half = look.railHalf;
  const double sleeperHalf = look.sleeperHalf;
  double pitch = look.pitch;

  // Sleepers: one pitch from the start of each piece (of the line), none closer than 1 plan unit
  // to its end. A definition counts at most 255 sleepers and end sleepers (one byte), so long
  // pieces space them wider.
  const int budget = 255 - int(look.endSleepers ? ends.size() : 0);
  std::vector<double> runs;  // lengths along which sleepers are spaced
  for (const auto& pc : pieces) {
    if (oneLine && !runs.empty()) runs.back() += pc.length();
    else runs.push_back(pc.length());
  }
  double total = 0;
  for (double l : runs) total += l;
  auto count = [&](double p) {
    double n = 0;  // a double: a pitch far too small for the length counts beyond any integer
    for (double l : runs)
      if (l - 1 >= p) n += std::floor((l - 1) / p);
    return n;
  };
  auto sleeperAt = [&](const CentrePiece& pc, double s) {
    const double t = pc.backwards ? pc.length() - s : s;
    const QPointF p = pc.pointAt(t);
    const double d = pc.directionAt(t) * kDeg;
    const QPointF n(-std::sin(d) * sleeperHalf, -std::cos(d) * sleeperHalf);
    g.sleepers.push_back(lineOf(p + n, p - n, FarbeSchwelle));
  };
  if (pitch > 0 && std::isfinite(pitch) && std::isfinite(total)) {
    // A pitch a thousand times too fine (a damaged template) starts the widening near its end.
    pitch = std::max(pitch, total / budget / 1000);
    while (count(pitch) > budget) pitch *= 1.05;
    if (oneLine) {
      double done = 0;  // length of the pieces before this one
      for (const auto& pc : pieces) {
        const double l = pc.length();
        for (double s = std::ceil((done + 1e-9) / pitch) * pitch; s <= runs[0] - 1 && s <= done + l; s += pitch)
          if (s > 0) sleeperAt(pc, s - done);
        done += l;
      }
    } else {
      for (const auto& pc : pieces) {
        const double l = pc.length();
        for (double s = pitch; s <= l - 1; s += pitch) sleeperAt(pc, s);
      }
    }
  }
  if (look.endSleepers)
    for (const auto& e : ends) {
      const double d = e.dir * kDeg;
      const QPointF n(-std::sin(d) * sleeperHalf, -std::cos(d) * sleeperHalf);
      g.ends.push_back(lineOf(e.p + n, e.p - n, FarbeAbschluss));
    }
  // Rails; the larger arcs first, so Bogen(0) is the outer rail of the widest curve.
  std::vector<const CentrePiece*> arcs;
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
  std::stable_sort(arcs.begin(), arcs.end(), [](const CentrePiece* a, const CentrePiece* b) { return a->r > b->r; });
  for (const CentrePiece* pc : arcs) {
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

double lengthOf(const std::vector<CentrePiece>& pieces) {
  double l = 0;
  for (const auto& p : pieces) l += p.length();
  return l;
}

}  // namespace

TrackDef definitionFromPieces(const std::vector<CentrePiece>& pieces, const std::vector<CentreEnd>& ends, int typ,
                              int spur, const std::vector<double>& phi, const TrackLook& look, bool oneLine) {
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

  Geometry g = drawingOf(pieces, ends, look, winkel, oneLine);
  d.Linien.clear();
  for (auto* v : {&g.sleepers, &g.ends, &g.rails})
    for (const auto& l : *v) d.Linien.push_back(l);
  d.Schwellenlinien = std::uint8_t(g.sleepers.size());
  d.BettStart = g.rails.empty() || !look.bed ? 0 : std::uint8_t(g.sleepers.size() + g.ends.size());
  d.HatLinien = !d.Linien.empty();
  if (d.Linien.empty()) d.Linien.push_back({});
  d.AnzahlLinien = std::int16_t(std::min<std::size_t>(d.Linien.size(), 32768) - 1);
  d.Bogen = g.arcs;
  d.HatBogen = !d.Bogen.empty();
  if (d.Bogen.empty()) d.Bogen.push_back({});
  d.AnzahlBogen = std::int16_t(std::min<std::size_t>(d.Bogen.size(), 32768) - 1);

  d.Mpoints.clear();
  for (std::size_t i = 0; i < ends.size(); ++i) {
    // Point 0 carries the direction running into the track, the others the one running out.
    const double dir = i == 0 ? ends[i].dir + 180.0 : ends[i].dir;
    d.Mpoints.push_back(DefMPoint{float(ends[i].p.x()), float(ends[i].p.y()), float(norm180(-dir))});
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
        const QPointF p = pointOnCircle(QPointF(b.X, b.Y), b.Radius, b.StartWinkel + (b.EndWinkel - b.StartWinkel) * k / 8);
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
    case TypFlexible:
      // A flex piece: its centre line's length, and for a bend its tightest radius as a curve's.
      d.Radius = minR > 0 ? float(minR / 4.0) + h : 0.0f;
      d.Laenge = float(len);
      break;
    case TypKreuzung: case TypKreuzungsweiche: case TypDoppelkreuzungsweiche:
      d.Laenge = float(pointDistance(ends[0].p, ends[1].p) / 4.0);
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
