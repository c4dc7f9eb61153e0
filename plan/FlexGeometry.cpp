#include "plan/FlexGeometry.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "libraries/Spuren.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;
constexpr double kDegPerRad = 180.0 / kPi;
constexpr double kPlanUnitsPerMm = 0.4;
// How far the arcs that draw a transition curve may stray from it: half of 0,1 mm, in plan units.
constexpr double kTransitionTolerance = 0.02;
// A piece shorter than this (1 mm) becomes part of its neighbour.
constexpr double kShortestPiece = 1.0 * kPlanUnitsPerMm;
// The widest radius a bend is searched for (plan units; 2,5 km).
constexpr double kWidestRadius = 1e6;

double norm2pi(double a) {
  double r = std::fmod(a, kTwoPi);
  if (r < 0) r += kTwoPi;
  if (r >= kTwoPi) r -= kTwoPi;
  return r;
}

// The connection is worked out in the frame of its start: origin there, heading 0, y upwards
// (so headings and curvatures keep their sense), angles in radians.
struct Step {
  double length = 0;
  double curvature = 0;
};
struct Segment {
  std::vector<Step> steps;
  double length() const {
    double l = 0;
    for (const Step& s : steps) l += s.length;
    return l;
  }
};
using Shape = std::vector<Segment>;

struct Pose {
  double x = 0, y = 0, theta = 0;
};

Pose advance(Pose p, const Step& s) {
  if (std::fabs(s.curvature) < 1e-12) {
    p.x += s.length * std::cos(p.theta);
    p.y += s.length * std::sin(p.theta);
    return p;
  }
  const double t2 = p.theta + s.curvature * s.length;
  p.x += (std::sin(t2) - std::sin(p.theta)) / s.curvature;
  p.y += (std::cos(p.theta) - std::cos(t2)) / s.curvature;
  p.theta = t2;
  return p;
}

Pose endOf(const Shape& shape) {
  Pose p;
  for (const Segment& g : shape)
    for (const Step& s : g.steps) p = advance(p, s);
  return p;
}

double lengthOf(const Shape& shape) {
  double l = 0;
  for (const Segment& g : shape) l += g.length();
  return l;
}

// Transition curves: each shifts its bend by `shift`, drawn as `steps` arcs.
struct Easing {
  double shift = 0;
  int steps = 1;
};

void addRamp(Shape& out, double k0, double k1, double length, int n) {
  if (!(length > 0)) return;
  Segment g;
  for (int i = 0; i < n; ++i) g.steps.push_back({length / n, k0 + (k1 - k0) * (i + 0.5) / n});
  out.push_back(g);
}

void addStraight(Shape& out, double s) {
  if (s > 0) out.push_back(Segment{{{s, 0}}});
}

// A turn through `alpha` (signed) at radius R: transition, arc, transition. A turn too short for
// whole transitions stays below 1/R, its curvature changing at the same rate.
void addTurn(Shape& out, double alpha, double R, const Easing& e) {
  const double a = std::fabs(alpha);
  if (a < 1e-15 || !(R > 0)) return;
  const double sigma = alpha > 0 ? 1 : -1;
  const double T = e.shift > 0 ? std::sqrt(24 * R * e.shift) : 0;
  if (T <= 0) {
    out.push_back(Segment{{{a * R, sigma / R}}});
  } else if (a >= T / R) {
    addRamp(out, 0, sigma / R, T, e.steps);
    const double arc = R * (a - T / R);
    if (arc > 0) out.push_back(Segment{{{arc, sigma / R}}});
    addRamp(out, sigma / R, 0, T, e.steps);
  } else {
    const double t = std::sqrt(a * R * T);
    const double peak = sigma * t / (R * T);
    addRamp(out, 0, peak, t, e.steps);
    addRamp(out, peak, 0, t, e.steps);
  }
}

struct Target {
  double X = 0, Y = 0, delta = 0;
  double scale() const { return std::max(1.0, std::hypot(X, Y)); }
};

bool closes(const Shape& shape, const Target& t) {
  const Pose e = endOf(shape);
  return std::hypot(e.x - t.X, e.y - t.Y) < 1e-6 * t.scale() && std::fabs(std::remainder(e.theta - t.delta, kTwoPi)) < 1e-9;
}

bool keepsRadius(const Shape& shape, double minRadius) {
  for (const Segment& g : shape)
    for (const Step& s : g.steps)
      if (std::fabs(s.curvature) * minRadius > 1 + 1e-9) return false;
  return true;
}

// Zeros of f on [lo, hi], found between samples spaced evenly on a log scale.
std::vector<double> rootsOf(const std::function<double(double)>& f, double lo, double hi) {
  std::vector<double> roots;
  constexpr int kSamples = 240;
  const double q = std::pow(hi / lo, 1.0 / kSamples);
  double a = lo, fa = f(a);
  for (int i = 1; i <= kSamples; ++i) {
    const double b = i == kSamples ? hi : a * q;
    const double fb = f(b);
    if (std::isfinite(fa) && std::isfinite(fb) && ((fa <= 0 && fb >= 0) || (fa >= 0 && fb <= 0))) {
      double x0 = a, x1 = b, f0 = fa;
      for (int k = 0; k < 200 && x1 - x0 > 1e-13 * x1; ++k) {
        const double m = 0.5 * (x0 + x1), fm = f(m);
        if ((f0 <= 0) == (fm <= 0)) {
          x0 = m;
          f0 = fm;
        } else {
          x1 = m;
        }
      }
      roots.push_back(0.5 * (x0 + x1));
    }
    a = b;
    fa = fb;
  }
  return roots;
}

// Damped Newton steps on two unknowns; false when it does not converge.
bool solve2(const std::function<std::pair<double, double>(double, double)>& f, double& u, double& v, double tolerance,
            const std::function<bool(double, double)>& allowed) {
  for (int it = 0; it < 80; ++it) {
    const auto [r1, r2] = f(u, v);
    if (!std::isfinite(r1) || !std::isfinite(r2)) return false;
    const double r = std::hypot(r1, r2);
    if (r < tolerance) return true;
    const double hu = 1e-7 * std::max(1.0, std::fabs(u)), hv = 1e-7 * std::max(1.0, std::fabs(v));
    const auto [a1, a2] = f(u + hu, v);
    const auto [b1, b2] = f(u, v + hv);
    const double j11 = (a1 - r1) / hu, j21 = (a2 - r2) / hu, j12 = (b1 - r1) / hv, j22 = (b2 - r2) / hv;
    const double det = j11 * j22 - j12 * j21;
    if (!std::isfinite(det) || std::fabs(det) < 1e-300) return false;
    const double du = (r1 * j22 - r2 * j12) / det, dv = (j11 * r2 - j21 * r1) / det;
    bool stepped = false;
    for (double t = 1; t > 1e-6; t /= 2) {
      const double nu = u - t * du, nv = v - t * dv;
      if (!allowed(nu, nv)) continue;
      const auto [s1, s2] = f(nu, nv);
      if (std::isfinite(s1) && std::isfinite(s2) && std::hypot(s1, s2) < r) {
        u = nu;
        v = nv;
        stepped = true;
        break;
      }
    }
    if (!stepped) return false;
  }
  const auto [r1, r2] = f(u, v);
  return std::hypot(r1, r2) < tolerance;
}

// The transitions grow in from none, where the shapes are plain arcs and straights and their
// parameters known in closed form; each stage starts from the last one's solution.
constexpr int kStages = 8;
Easing stage(const Easing& full, int k) { return Easing{full.shift * k / kStages, full.steps}; }

struct Candidates {
  std::vector<Shape> simple;    // the largest radius the ends allow
  std::vector<Shape> fallback;  // at the minimum radius
};

void addStraightShape(const Target& t, Candidates& out) {
  if (t.X > 0 && std::fabs(t.Y) < 1e-9 * t.scale() && std::fabs(t.delta) < 1e-12) {
    Shape s;
    addStraight(s, t.X);
    out.simple.push_back(s);
  }
}

// One bend through `alpha` with a straight before it (or after it), its radius as the ends give it.
void addBends(const Target& t, const Easing& e, double minRadius, Candidates& out) {
  // The short way round, and the long way as far as three quarters of a turn.
  for (double alpha : {t.delta, t.delta > 0 ? t.delta - kTwoPi : t.delta + kTwoPi}) {
    if (std::fabs(alpha) < 1e-9 || std::fabs(alpha) > 1.5 * kPi) continue;
    auto turnEnd = [&](double R) {
      Shape s;
      addTurn(s, alpha, R, e);
      return endOf(s);
    };
    const double ca = std::cos(alpha), sa = std::sin(alpha);
    for (bool straightFirst : {true, false}) {
      const auto f = [&](double R) {
        const Pose d = turnEnd(R);
        return straightFirst ? d.y - t.Y : (t.Y - d.y) * ca - (t.X - d.x) * sa;
      };
      for (double R : rootsOf(f, minRadius, kWidestRadius)) {
        const Pose d = turnEnd(R);
        double s = straightFirst ? t.X - d.x : (t.X - d.x) * ca + (t.Y - d.y) * sa;
        if (s < -1e-7 * t.scale()) continue;
        s = std::max(0.0, s);
        Shape shape;
        if (straightFirst) addStraight(shape, s);
        addTurn(shape, alpha, R, e);
        if (!straightFirst) addStraight(shape, s);
        if (closes(shape, t) && keepsRadius(shape, minRadius)) out.simple.push_back(shape);
      }
    }
  }
}

// Two bends of one radius turning opposite ways, meeting without a straight.
void addSCurves(const Target& t, const Easing& e, double minRadius, Candidates& out) {
  const double m1 = -std::sin(t.delta), m2 = std::cos(t.delta) + 1;
  for (double sigma : {1.0, -1.0}) {
    // Without transitions: the bends' centres lie 2R apart.
    const double a = 2 * std::cos(t.delta) - 2, b = -2 * sigma * (t.X * m1 + t.Y * m2), c = t.X * t.X + t.Y * t.Y;
    double R = 0;
    if (std::fabs(a) < 1e-12) {
      R = std::fabs(b) > 1e-12 ? -c / b : 0;
    } else {
      const double disc = b * b - 4 * a * c;
      if (disc < 0) continue;
      const double r1 = (-b + std::sqrt(disc)) / (2 * a), r2 = (-b - std::sqrt(disc)) / (2 * a);
      R = std::max(r1, r2);
    }
    if (!(R > 0) || !std::isfinite(R) || R > kWidestRadius) continue;
    const double c1y = sigma * R;
    const double c2x = t.X + sigma * R * std::sin(t.delta), c2y = t.Y - sigma * R * std::cos(t.delta);
    const double mx = 0.5 * c2x, my = 0.5 * (c1y + c2y);
    double alpha1 = sigma * norm2pi(sigma * (std::atan2(my - c1y, mx) - std::atan2(-c1y, 0.0)));
    auto shapeOf = [&](double radius, double a1, const Easing& ease) {
      Shape s;
      addTurn(s, a1, radius, ease);
      addTurn(s, t.delta - a1, radius, ease);
      return s;
    };
    bool ok = true;
    for (int k = 0; k <= kStages && ok; ++k) {
      const Easing ek = stage(e, k);
      ok = solve2(
          [&](double radius, double a1) {
            const Pose p = endOf(shapeOf(radius, a1, ek));
            return std::pair{p.x - t.X, p.y - t.Y};
          },
          R, alpha1, 1e-10 * t.scale(), [](double radius, double) { return radius > 0; });
    }
    if (!ok) continue;
    const double alpha2 = t.delta - alpha1;
    if (alpha1 * alpha2 > 0 || std::fabs(alpha1) >= kPi || std::fabs(alpha2) >= kPi) continue;
    const Shape shape = shapeOf(R, alpha1, e);
    if (closes(shape, t) && keepsRadius(shape, minRadius)) out.simple.push_back(shape);
  }
}

// Bend, straight, bend at the minimum radius (the four ways of turning), as the shortest paths of
// bounded curvature run; shapes that turn more than half a turn beyond the ends' own turn are left out.
void addBendStraightBend(const Target& t, const Easing& e, double R, Candidates& out) {
  const double sd = std::sin(t.delta), cd = std::cos(t.delta);
  for (int word = 0; word < 4; ++word) {
    const double s1 = word == 0 || word == 2 ? 1 : -1;  // LSL, RSR, LSR, RSL
    const double s2 = word == 0 || word == 3 ? 1 : -1;
    const double c1x = 0, c1y = s1 * R;
    const double c2x = t.X - s2 * R * sd, c2y = t.Y + s2 * R * cd;
    const double vx = c2x - c1x, vy = c2y - c1y, d = std::hypot(vx, vy);
    double phi = std::atan2(vy, vx), s = d;
    if (s1 != s2) {
      if (d < 2 * R) continue;
      phi += s1 * std::asin(2 * R / d);
      s = std::sqrt(d * d - 4 * R * R);
    }
    double alpha1 = s1 * norm2pi(s1 * phi);
    const double total = alpha1 + s2 * norm2pi(s2 * (t.delta - phi));
    auto shapeOf = [&](double a1, double straight, const Easing& ease) {
      Shape sh;
      addTurn(sh, a1, R, ease);
      addStraight(sh, straight);
      addTurn(sh, total - a1, R, ease);
      return sh;
    };
    bool ok = true;
    for (int k = 0; k <= kStages && ok; ++k) {
      const Easing ek = stage(e, k);
      ok = solve2(
          [&](double a1, double straight) {
            // A negative straight runs backwards here so that the solver sees a smooth function.
            Shape sh;
            addTurn(sh, a1, R, ek);
            sh.push_back(Segment{{{straight, 0}}});
            addTurn(sh, total - a1, R, ek);
            const Pose p = endOf(sh);
            return std::pair{p.x - t.X, p.y - t.Y};
          },
          alpha1, s, 1e-10 * t.scale(), [](double, double) { return true; });
    }
    if (!ok || s < -1e-7 * t.scale()) continue;
    const double alpha2 = total - alpha1;
    const bool turnsRight = (alpha1 * s1 >= -1e-12) && (alpha2 * s2 >= -1e-12);
    // A detour of more than a half turn is a loop the user lays on purpose, not a join.
    if (!turnsRight || std::fabs(alpha1) + std::fabs(alpha2) > std::fabs(t.delta) + kPi + 1e-9) continue;
    const Shape shape = shapeOf(alpha1, std::max(0.0, s), e);
    if (closes(shape, t) && keepsRadius(shape, R)) out.fallback.push_back(shape);
  }
}

const Shape* shortest(const std::vector<Shape>& shapes) {
  const Shape* best = nullptr;
  for (const Shape& s : shapes)
    if (!best || lengthOf(s) < lengthOf(*best)) best = &s;
  return best;
}

QString centimetres(double planUnits) { return QString::number(planUnits / 4, 'g', 6).replace(QLatin1Char('.'), QLatin1Char(',')); }

}  // namespace

double wholeMillimetres(double planUnits) { return std::round(planUnits / kPlanUnitsPerMm) * kPlanUnitsPerMm; }

double transitionShift(int spur) {
  return spur >= 0 && spur < kSpurCount ? Spuren()[std::size_t(spur)].Spurweite / 100.0 : 0.0;
}

FlexPath flexDrag(const FlexPose& start, QPointF pointer, double minRadius) {
  const double h = start.heading / kDegPerRad;
  const double dx = pointer.x() - start.p.x(), dy = -(pointer.y() - start.p.y());
  const double u = dx * std::cos(h) + dy * std::sin(h);   // along the heading
  const double v = -dx * std::sin(h) + dy * std::cos(h);  // to its left
  if (std::fabs(v) < 0.5) {
    const double length = wholeMillimetres(u);
    if (!(length > 0)) return {};
    return FlexPath::chain(start.p, start.heading, {{length, 0.0}});
  }
  const double sigma = v > 0 ? 1 : -1;
  double r = (u * u + v * v) / (2 * std::fabs(v));
  double sweep = 2 * std::atan2(std::fabs(v), u);
  const double tightest = wholeMillimetres(minRadius) < minRadius ? wholeMillimetres(minRadius) + kPlanUnitsPerMm
                                                                  : wholeMillimetres(minRadius);
  if (r < minRadius) {
    r = tightest;
    // As far round the circle of that radius as the pointer lies, seen from its centre.
    sweep = norm2pi(sigma * (std::atan2(v - sigma * r, u) - std::atan2(-sigma * r, 0.0)));
  } else {
    r = std::max(wholeMillimetres(r), tightest);
  }
  sweep = std::min(sweep, kPi);
  const double length = wholeMillimetres(r * sweep);
  if (!(length > 0)) return {};
  return FlexPath::chain(start.p, start.heading, {{length, sigma / r}});
}

FlexJoin flexJoin(const FlexPose& from, const FlexPose& to, double minRadius, double shift) {
  FlexJoin result;
  const double h0 = from.heading / kDegPerRad;
  const double dx = to.p.x() - from.p.x(), dy = -(to.p.y() - from.p.y());
  Target t;
  t.X = dx * std::cos(h0) + dy * std::sin(h0);
  t.Y = -dx * std::sin(h0) + dy * std::cos(h0);
  t.delta = norm180(to.heading - from.heading) / kDegPerRad;
  if (std::hypot(t.X, t.Y) < 0.01 && std::fabs(t.delta) * kDegPerRad < 0.01) {
    result.error = flex_texts::kEndsMeet;
    return result;
  }
  // Where whole transitions leave no room, shorter ones, down to none.
  Candidates c;
  const Shape* best = nullptr;
  for (double part : {1.0, 0.5, 0.25, 0.0}) {
    Easing e;
    e.shift = std::max(0.0, shift) * part;
    e.steps = e.shift > 0 ? std::max(1, int(std::ceil(std::sqrt(2 * e.shift / kTransitionTolerance)))) : 1;
    c = Candidates{};
    addStraightShape(t, c);
    addBends(t, e, minRadius, c);
    addSCurves(t, e, minRadius, c);
    best = shortest(c.simple);
    if (!best) {
      addBendStraightBend(t, e, minRadius, c);
      best = shortest(c.fallback);
    }
    if (best || shift <= 0) break;
  }
  if (!best) {
    result.error = flex_texts::kNoJoin.arg(centimetres(minRadius));
    return result;
  }

  // Pieces: each segment, a short one taken into its neighbour.
  std::vector<std::vector<Step>> pieces;
  std::vector<double> lengths;
  for (const Segment& g : *best) {
    const double l = g.length();
    if (!pieces.empty() && (l < kShortestPiece || lengths.back() < kShortestPiece)) {
      pieces.back().insert(pieces.back().end(), g.steps.begin(), g.steps.end());
      lengths.back() += l;
    } else {
      pieces.push_back(g.steps);
      lengths.push_back(l);
    }
  }
  QPointF at = from.p;
  double heading = from.heading;
  for (const auto& steps : pieces) {
    std::vector<std::pair<double, double>> parts;
    for (const Step& s : steps) parts.emplace_back(s.length, s.curvature);
    FlexPath path = FlexPath::chain(at, heading, parts);
    if (path.empty()) continue;
    at = path.end();
    heading = path.endHeading();
    result.pieces.push_back(std::move(path));
  }
  return result;
}
