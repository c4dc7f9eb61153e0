/*
 * Finds what a plan would get wrong when built and formats each finding as a line or as German
 * text. checkPlan builds a Checker, whose constructor computes for each track a TrackShape (route
 * centre lines with heights, connection points, a box widened by the bed) and the tracks joined to
 * it; run() then adds findings in four passes (grades, radii, pairs of tracks, ends and joints)
 * and sorts them. The pair pass and the free-point test use hash grids of cells, so only tracks
 * lying near each other are compared. Distances are in plan units, 0.4 per millimetre, so a place
 * divided by 4 gives centimetres.
 */
#include "tools/DesignChecks.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "base/NumberFormat.h"
#include "libraries/Descriptions.h"
#include "libraries/Spuren.h"
#include "libraries/TrackDef.h"
#include "plan/Plan.h"
#include "plan/PlanHeights.h"
#include "plan/TrackRoutes.h"

namespace {

// For example, 5 mm is 2 units and 1 cm is 4 units.
constexpr double kUnitsPerMm = 0.4;  // plan units per millimetre
// Beds may overlap by up to this much before a finding is made.
constexpr double kOverlapLimitMm = 2.0;
// Free points of two tracks closer than this form a gap; this also sets the cell size of the
// free-point grid.
constexpr double kFreeGapMm = 5.0;
// Joined points farther apart than kJointGapMm, or pointing more than kJointAngle degrees apart,
// are a gap.
constexpr double kJointGapMm = 0.5;
constexpr double kJointAngle = 0.5;
// Heights closer than this are one height (a tenth of what the lines print).
constexpr double kSameHeightMm = 0.05;
// Two tracks whose lines cross this close to a connection point of each meet there, they do not cross.
constexpr double kMeetingUnits = 4;
// Two crossings of one pair this close are one (a turnout's routes share their first part).
constexpr double kSameCrossingUnits = 8;
// The bed reaches this far beyond each rail (the 7 units wide band drawn under the rails).
constexpr double kBedBeyondRail = 3.5;
// Grid cell edge for pairing tracks, in plan units (80 units are 200 mm).
constexpr double kCellSize = 80;
constexpr int kH0 = 11;
constexpr double kH0Scale = 87;

// Any gauge index outside 0 to kSpurCount - 1 takes the H0 entry.
const SpurInfo& gaugeOf(int spur) { return Spuren()[std::size_t(spur >= 0 && spur < kSpurCount ? spur : kH0)]; }

// The H0 value for gauges of scale 87, else scaled by 87 / scale and rounded down.
double scaled(double h0Value, int spur) {
  const double scale = gaugeOf(spur).Massstab;
  if (scale == kH0Scale || !(scale > 0)) return h0Value;
  // For scale 160 an H0 value of 40 gives floor(40 * 87 / 160) = floor(21.75) = 21. The 1e-9 keeps
  // a product that should be whole but lands a little below it from dropping by one. A zero,
  // negative or NaN scale keeps the H0 value.
  return std::floor(h0Value * kH0Scale / scale + 1e-9);
}

// A track without a definition keeps this default shape, with a null def and a null box, which the
// grade and radius passes skip and forEachCell leaves out of the grid.
struct TrackShape {
  const TrackDef* def = nullptr;
  std::vector<TrackRoute> routes;
  std::vector<RouteProfile> lines;  // per route
  std::vector<QPointF> ends;      // connection points
  QRectF box;                     // the lines widened by the bed
  double halfBed = 0;
  int spur = kH0;
};

TrackShape shapeOf(const Track& t, const TrackDef& def) {
  TrackShape s;
  s.def = &def;
  s.spur = def.Spur;
  // The distance from the centre line to the bed's edge: half of Spurweite / 25 plus
  // kBedBeyondRail.
  s.halfBed = gaugeOf(def.Spur).Spurweite / 25.0 / 2 + kBedBeyondRail;
  // Connection points run from 0 to AnzahlMpoints inclusive, capped at kMaxPoints.
  for (int i = 0; i <= t.AnzahlMpoints && i < Track::kMaxPoints; ++i) s.ends.push_back({t.absX(i), t.absY(i)});
  s.routes = trackRoutes(def);  // a placed track has its definition's points
  // The box grows over every point of every route line; with no lines it stays null.
  double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
  s.lines = routeProfiles(t, def);
  for (const RouteProfile& line : s.lines)
    for (const QPointF& p : line.points) {
      left = std::min(left, p.x());
      top = std::min(top, p.y());
      right = std::max(right, p.x());
      bottom = std::max(bottom, p.y());
    }
  if (!s.lines.empty())
    s.box = QRectF(QPointF(left, top), QPointF(right, bottom)).adjusted(-s.halfBed, -s.halfBed, s.halfBed, s.halfBed);
  return s;
}

// Where segment a1-a2 crosses b1-b2 (both fractions within 0..1); false when it does not.
bool segmentsCross(QPointF a1, QPointF a2, QPointF b1, QPointF b2, double& ta, double& tb) {
  // Parametric intersection by cross products. A near-zero denominator means parallel or collinear
  // segments, which never count as crossing.
  const QPointF r = a2 - a1, s = b2 - b1;
  const double denom = r.x() * s.y() - r.y() * s.x();
  if (std::fabs(denom) < 1e-12) return false;
  const QPointF q = b1 - a1;
  ta = (q.x() * s.y() - q.y() * s.x()) / denom;
  tb = (q.x() * r.y() - q.y() * r.x()) / denom;
  return ta >= 0 && ta <= 1 && tb >= 0 && tb <= 1;
}

double distance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

bool nearAnEnd(const TrackShape& s, QPointF p, double within) {
  return std::any_of(s.ends.begin(), s.ends.end(), [&](QPointF e) { return distance(e, p) < within; });
}

// The plan direction of a point folded to 0..180.
double lineDirection(const Track& t, const TrackDef& def, int i) {
  // The track's angle minus the point's own angle, folded so that opposite directions compare
  // equal: 350 and -10 both become 170.
  const double d = double(t.Winkel) - (i < int(def.Mpoints.size()) ? def.Mpoints[std::size_t(i)].Winkel : 0.0);
  const double folded = std::fmod(d, 180.0);
  return folded < 0 ? folded + 180 : folded;
}

class Checker {
 public:
  // shapes_ and joined_ are sized by Tracks.size() but filled for the first Trackanzahl() tracks.
  // A joint is recorded only when the partner point refers back.
  explicit Checker(const Plan& plan) : plan_(plan), settings_(plan.settings()) {
    shapes_.resize(plan.Tracks.size());
    joined_.resize(plan.Tracks.size());
    for (int i = 0; i < plan.Trackanzahl(); ++i) {
      const Track& t = plan.Tracks[std::size_t(i)];
      if (const TrackDef* def = plan.definitionOf(t)) shapes_[std::size_t(i)] = shapeOf(t, *def);
      for (int p = 0; p <= t.AnzahlMpoints && p < Track::kMaxPoints; ++p)
        if (t.MPoints[std::size_t(p)].Connect && plan.jointPointsBack(i, p))
          joined_[std::size_t(i)].push_back(t.MPoints[std::size_t(p)].GLIndex);
    }
  }

  // The passes run in a fixed order, but the sort decides the final order: kind, then the
  // ascending track list compared element by element, then x, then y.
  std::vector<CheckFinding> run() {
    grades();
    radii();
    pairs();
    endsAndGaps();
    std::sort(findings_.begin(), findings_.end(), [](const CheckFinding& a, const CheckFinding& b) {
      return std::tie(a.kind, a.tracks) < std::tie(b.kind, b.tracks) ||
             (std::tie(a.kind, a.tracks) == std::tie(b.kind, b.tracks) &&
              std::make_pair(a.place.x(), a.place.y()) < std::make_pair(b.place.x(), b.place.y()));
    });
    return std::move(findings_);
  }

 private:
  // A joint of a track with itself would give {i, i}; sorting and removing repeats leave {i}.
  void add(CheckKind kind, std::vector<int> tracks, QPointF place, double value, double limit, CheckUnit unit) {
    // A track joined to itself is named once.
    std::sort(tracks.begin(), tracks.end());
    tracks.erase(std::unique(tracks.begin(), tracks.end()), tracks.end());
    findings_.push_back({kind, std::move(tracks), place, value, limit, unit});
  }

  void grades() {
    for (int i = 0; i < plan_.Trackanzahl(); ++i) {
      const TrackShape& s = shapes_[std::size_t(i)];
      const Track& t = plan_.Tracks[std::size_t(i)];
      // steeperThan decides the finding; trackGrade names the steepest route and its percentage,
      // and the place is the middle of that route's line.
      if (!s.def || !steeperThan(t, *s.def, settings_.MaxSteigung)) continue;
      const TrackGrade g = trackGrade(t, *s.def);
      add(CheckKind::Steigung, {i}, s.lines[std::size_t(g.route)].middle(), g.percent, settings_.MaxSteigung,
          CheckUnit::Percent);
    }
  }

  void radii() {
    for (int i = 0; i < plan_.Trackanzahl(); ++i) {
      const TrackShape& s = shapes_[std::size_t(i)];
      // Only curves and turnout types from TypWeicheL to TypDreiwegweiche with a positive radius
      // are checked.
      if (!s.def || !(s.def->Radius > 0)) continue;
      const int typ = s.def->Typ;
      const bool curved = typ == TypKurve || (typ >= TypWeicheL && typ <= TypDreiwegweiche);
      if (!curved || s.lines.empty()) continue;
      // The radius on the centre line is the definition's radius less half the gauge. The 1e-6
      // keeps a radius equal to the limit from being reported.
      const double radius = s.def->Radius - halbeSpurweiteCm(s.spur);
      const double limit = minimumRadiusCm(settings_, s.spur);
      if (!(radius < limit - 1e-6)) continue;
      // The place: the middle of the route that turns most.
      std::size_t curve = 0;
      // The route with the largest absolute sweep wins; on a tie the earlier one stays.
      for (std::size_t r = 0; r < s.routes.size(); ++r)
        if (std::fabs(s.routes[r].sweep) > std::fabs(s.routes[curve].sweep)) curve = r;
      add(CheckKind::Radius, {i}, s.lines[curve].middle(), radius, limit, CheckUnit::Centimetre);
    }
  }

  // Two tracks are neighbours when b is among a's joined tracks or both share a joined track.
  bool neighbours(int a, int b) const {
    const auto& ja = joined_[std::size_t(a)];
    const auto& jb = joined_[std::size_t(b)];
    if (std::find(ja.begin(), ja.end(), b) != ja.end()) return true;
    return std::any_of(ja.begin(), ja.end(), [&](int t) { return std::find(jb.begin(), jb.end(), t) != jb.end(); });
  }

  // Crossings, clearance, collisions and overlapping beds of every pair whose boxes meet.
  void pairs() {
    QHash<qint64, std::vector<int>> cells;
    // The cell x fills the high 32 bits and y the low 32 bits of one key.
    auto key = [](qint64 x, qint64 y) { return (x << 32) ^ (y & 0xffffffff); };
    // Calls `visit(cellKey)` for every cell track i's box touches; a track beyond reason (a
    // damaged plan) is not spread over millions of cells.
    auto forEachCell = [&](int i, auto&& visit) {
      const QRectF& b = shapes_[std::size_t(i)].box;
      if (b.isNull()) return;
      auto cell = [](double v) { return qint64(std::floor(v / kCellSize)); };
      const qint64 x0 = cell(b.left()), x1 = cell(b.right()), y0 = cell(b.top()), y1 = cell(b.bottom());
      // A box covering more than 2^20 cells is skipped entirely, so such a track is never paired.
      if ((x1 - x0 + 1) * (y1 - y0 + 1) > 1 << 20) return;
      for (qint64 x = x0; x <= x1; ++x)
        for (qint64 y = y0; y <= y1; ++y) visit(key(x, y));
    };
    for (int i = 0; i < int(shapes_.size()); ++i) forEachCell(i, [&](qint64 k) { cells[k].push_back(i); });
    // seenBy[j] == i marks j as already compared with i through another shared cell; with j <= i
    // skipped, each pair is compared once.
    std::vector<int> seenBy(shapes_.size(), -1);
    for (int i = 0; i < int(shapes_.size()); ++i) {
      const QRectF& b = shapes_[std::size_t(i)].box;
      forEachCell(i, [&](qint64 k) {
        const auto it = cells.constFind(k);
        if (it == cells.constEnd()) return;
        for (int j : *it) {
          if (j <= i || seenBy[std::size_t(j)] == i) continue;
          seenBy[std::size_t(j)] = i;
          if (!shapes_[std::size_t(j)].box.intersects(b)) continue;
          comparePair(i, j);
        }
      });
    }
  }

  void comparePair(int i, int j) {
    const TrackShape& a = shapes_[std::size_t(i)];
    const TrackShape& b = shapes_[std::size_t(j)];
    // The larger clearance of the two gauges applies.
    const double clearance = std::max(clearanceMm(settings_, a.spur), clearanceMm(settings_, b.spur));
    // Crossings of the centre lines.
    std::vector<QPointF> crossings;
    bool crossed = false;
    for (const RouteProfile& la : a.lines)
      for (const RouteProfile& lb : b.lines)
        for (std::size_t k = 0; k + 1 < la.points.size(); ++k)
          for (std::size_t m = 0; m + 1 < lb.points.size(); ++m) {
            double ta = 0, tb = 0;
            if (!segmentsCross(la.points[k], la.points[k + 1], lb.points[m], lb.points[m + 1], ta, tb)) continue;
            const QPointF at = la.points[k] + ta * (la.points[k + 1] - la.points[k]);
            // A crossing within 4 units of a connection point of both tracks is a meeting at a
            // joint and is skipped.
            if (nearAnEnd(a, at, kMeetingUnits) && nearAnEnd(b, at, kMeetingUnits)) continue;
            // crossed is set before merging, so even a merged crossing skips the bed test below.
            crossed = true;
            // A crossing within 8 units of one already taken is the same crossing and adds no
            // second finding.
            if (std::any_of(crossings.begin(), crossings.end(),
                            [&](QPointF c) { return distance(c, at) < kSameCrossingUnits; }))
              continue;
            crossings.push_back(at);
            const double rise = std::fabs(la.heightAt(k, ta) - lb.heightAt(m, tb));
            // A height difference up to 0.05 mm is a collision; one below the clearance is too
            // little headroom; anything higher passes.
            if (rise <= kSameHeightMm)
              add(CheckKind::Kollision, {i, j}, at, rise, clearance, CheckUnit::Millimetre);
            else if (rise < clearance - 1e-6)
              add(CheckKind::LichteHoehe, {i, j}, at, rise, clearance, CheckUnit::Millimetre);
          }
    // Crossing pairs and neighbours are not tested for overlapping beds.
    if (crossed || neighbours(i, j)) return;

    // The closest approach away from the two tracks' ends, where their beds would overlap.
    const double reach = a.halfBed + b.halfBed;
    // Only a centre-line distance below reach minus 0.8 units counts: with a reach of 20 units,
    // distances under 19.2, that is overlaps beyond 2 mm.
    double best = reach - kOverlapLimitMm * kUnitsPerMm;  // only a deeper overlap counts
    QPointF where;
    double rise = 0;
    bool found = false;
    auto consider = [&](const TrackShape& own, const RouteProfile& line, std::size_t k, double t,
                        const TrackShape& other, const RouteProfile& otherLine, std::size_t m) {
      const QPointF p = line.points[k] + t * (line.points[k + 1] - line.points[k]);
      double u = 0;
      const double d = distanceToSegment(p, otherLine.points[m], otherLine.points[m + 1], &u);
      if (!(d < best)) return;
      const QPointF q = otherLine.points[m] + u * (otherLine.points[m + 1] - otherLine.points[m]);
      // A closest pair where both points lie within reach of an end of their own track is ignored,
      // so beds meeting near connection points do not count.
      if (nearAnEnd(own, p, reach) && nearAnEnd(other, q, reach)) return;
      best = d;
      where = (p + q) / 2;
      rise = std::fabs(line.heightAt(k, t) - otherLine.heightAt(m, u));
      found = true;
    };
    for (const RouteProfile& la : a.lines)
      for (const RouteProfile& lb : b.lines)
        for (std::size_t k = 0; k + 1 < la.points.size(); ++k)
          for (std::size_t m = 0; m + 1 < lb.points.size(); ++m)
            for (double t : {0.0, 0.5, 1.0}) {
              consider(a, la, k, t, b, lb, m);
              consider(b, lb, m, t, a, la, k);
            }
    // The height difference at the closest point decides: at or above the clearance there is no
    // finding; the overlap value is (reach - best) / 0.4 in mm.
    if (!found || rise >= clearance - 1e-6) return;
    if (rise <= kSameHeightMm)
      add(CheckKind::Ueberlappung, {i, j}, where, (reach - best) / kUnitsPerMm, kOverlapLimitMm, CheckUnit::Millimetre);
    else
      add(CheckKind::LichteHoehe, {i, j}, where, rise, clearance, CheckUnit::Millimetre);
  }

  void endsAndGaps() {
    QHash<qint64, std::vector<std::pair<int, int>>> freeCells;
    // With cells 2 units wide, any two points within 2 units lie in the same or neighbouring
    // cells.
    const double reach = kFreeGapMm * kUnitsPerMm;
    auto key = [](qint64 x, qint64 y) { return (x << 32) ^ (y & 0xffffffff); };
    auto cell = [&](double v) { return qint64(std::floor(v / reach)); };
    for (int i = 0; i < plan_.Trackanzahl(); ++i) {
      const Track& t = plan_.Tracks[std::size_t(i)];
      const TrackDef* def = plan_.definitionOf(t);
      for (int p = 0; p <= t.AnzahlMpoints && p < Track::kMaxPoints; ++p) {
        const MPoint& m = t.MPoints[std::size_t(p)];
        const QPointF at(t.absX(p), t.absY(p));
        // A point that is not connected, or whose partner does not refer back, is an open end
        // without value or limit.
        if (!m.Connect || !plan_.jointPointsBack(i, p)) {
          add(CheckKind::OffenesEnde, {i}, at, 0, 0, CheckUnit::None);
          // A non-finite position is still reported but kept out of the grid.
          if (std::isfinite(at.x()) && std::isfinite(at.y())) freeCells[key(cell(at.x()), cell(at.y()))].push_back({i, p});
          continue;
        }
        // Each joint once, from its lower-numbered side.
        const int o = m.GLIndex, q = m.GLPunkt;
        // Each joint is checked once, from the lower track index, or from the lower point when a
        // track is joined to itself.
        if (o < i || (o == i && q < p)) continue;
        const Track& other = plan_.Tracks[std::size_t(o)];
        const TrackDef* otherDef = plan_.definitionOf(other);
        const QPointF there(other.absX(q), other.absY(q));
        const double apart = distance(at, there) / kUnitsPerMm;
        // A joint too far apart is reported for its distance, and the angle check is skipped.
        if (apart > kJointGapMm + 1e-6) {
          add(CheckKind::Luecke, {i, o}, (at + there) / 2, apart, kJointGapMm, CheckUnit::Millimetre);
          continue;
        }
        if (!def || !otherDef) continue;
        double off = std::fabs(lineDirection(t, *def, p) - lineDirection(other, *otherDef, q));
        // Directions of 179.8 and 0.1 differ by 179.7, which folds to 0.3, within the 0.5° limit.
        off = std::min(off, 180 - off);
        if (off > kJointAngle + 1e-6)
          add(CheckKind::Luecke, {i, o}, (at + there) / 2, off, kJointAngle, CheckUnit::Degree);
      }
    }
    // Free points of two tracks within the reach of each other.
    for (auto it = freeCells.constBegin(); it != freeCells.constEnd(); ++it) {
      // Each free point lives in one cell and scans the nine cells around it; j > i reports each
      // pair once and never pairs two points of one track.
      for (const auto& [i, p] : it.value()) {
        const QPointF at(plan_.Tracks[std::size_t(i)].absX(p), plan_.Tracks[std::size_t(i)].absY(p));
        const qint64 cx = cell(at.x()), cy = cell(at.y());
        for (qint64 dx = -1; dx <= 1; ++dx)
          for (qint64 dy = -1; dy <= 1; ++dy) {
            const auto near = freeCells.constFind(key(cx + dx, cy + dy));
            if (near == freeCells.constEnd()) continue;
            for (const auto& [j, q] : near.value()) {
              if (j <= i) continue;
              const QPointF there(plan_.Tracks[std::size_t(j)].absX(q), plan_.Tracks[std::size_t(j)].absY(q));
              const double apart = distance(at, there) / kUnitsPerMm;
              if (apart < kFreeGapMm)
                add(CheckKind::Luecke, {i, j}, (at + there) / 2, apart, kFreeGapMm, CheckUnit::Millimetre);
            }
          }
      }
    }
  }

  const Plan& plan_;
  const PlanSettings& settings_;
  std::vector<TrackShape> shapes_;
  std::vector<std::vector<int>> joined_;  // per track the tracks joined to it
  std::vector<CheckFinding> findings_;
};

// A small negative such as -0.04 would print as "-0.0", which is shown as "0.0".
QString oneDecimal(double v) {
  QString s = QString::number(v, 'f', 1);
  if (s == QLatin1String("-0.0")) s = QStringLiteral("0.0");
  return s;
}

QString unitText(CheckUnit unit) {
  switch (unit) {
    case CheckUnit::Percent: return QStringLiteral("%");
    case CheckUnit::Centimetre: return QStringLiteral("cm");
    case CheckUnit::Millimetre: return QStringLiteral("mm");
    case CheckUnit::Degree: return QStringLiteral("°");
    case CheckUnit::None: break;
  }
  return {};
}

// German: one decimal, a comma, a blank before the unit.
QString germanValue(double v, CheckUnit unit) {
  QString s = oneDecimal(v);
  s.replace(QLatin1Char('.'), QLatin1Char(','));
  // The degree sign follows the number directly, other units after a blank: "0,7°" but "12,5 mm".
  return unit == CheckUnit::Degree ? s + unitText(unit) : s + QLatin1Char(' ') + unitText(unit);
}

}  // namespace

double minimumRadiusCm(const PlanSettings& settings, int spur) { return scaled(settings.MinRadius, spur); }

double clearanceMm(const PlanSettings& settings, int spur) { return scaled(settings.LichteHoehe, spur); }

std::vector<CheckFinding> checkPlan(const Plan& plan) { return Checker(plan).run(); }

QString checkKindWord(CheckKind kind) {
  switch (kind) {
    case CheckKind::Steigung: return QStringLiteral("steigung");
    case CheckKind::Radius: return QStringLiteral("radius");
    case CheckKind::LichteHoehe: return QStringLiteral("lichte-hoehe");
    case CheckKind::Kollision: return QStringLiteral("kollision");
    case CheckKind::Ueberlappung: return QStringLiteral("ueberlappung");
    case CheckKind::OffenesEnde: return QStringLiteral("offenes-ende");
    case CheckKind::Luecke: return QStringLiteral("luecke");
  }
  return {};
}

QString checkLine(const CheckFinding& f) {
  QStringList tracks;
  for (int t : f.tracks) tracks << QString::number(t);
  const bool measured = f.unit != CheckUnit::None;
  // Fields are joined by tabs, the place divided by 4 into cm, each unit written right after its
  // number; an open end leaves the last two fields empty.
  return QStringList{QStringLiteral("CHECK ") + checkKindWord(f.kind), tracks.join(QLatin1Char(',')),
                     oneDecimal(f.place.x() / 4), oneDecimal(f.place.y() / 4),
                     measured ? oneDecimal(f.value) + unitText(f.unit) : QString(),
                     measured ? oneDecimal(f.limit) + unitText(f.unit) : QString()}
      .join(QLatin1Char('\t'));
}

QString findingText(const CheckFinding& f, const Plan& plan) {
  // Indexed by int(kind), so this order must follow the order of CheckKind.
  static const QString kWhat[] = {QStringLiteral("Zu steil"),        QStringLiteral("Radius zu klein"),
                                  QStringLiteral("Lichte Höhe zu klein"), QStringLiteral("Gleise stoßen zusammen"),
                                  QStringLiteral("Gleise überlappen"),   QStringLiteral("Offenes Ende"),
                                  QStringLiteral("Lücke")};
  QStringList tracks;
  for (int t : f.tracks) {
    QString name = QStringLiteral("Gleis %1").arg(t);
    // An index outside the plan, or a track without a definition, stays "Gleis N"; otherwise the
    // non-empty order number and short name follow in parentheses.
    if (t >= 0 && t < plan.Trackanzahl())
      if (const TrackDef* def = plan.definitionOf(plan.Tracks[std::size_t(t)])) {
        const QString number = def->BestNr.trimmed();
        const QString kind = GleisKurzname(*def).trimmed();
        QStringList parts;
        if (!number.isEmpty()) parts << number;
        if (!kind.isEmpty()) parts << kind;
        if (!parts.isEmpty()) name += QStringLiteral(" (") + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
      }
    tracks << name;
  }
  QString where = germanValue(f.place.x() / 4, CheckUnit::Centimetre) + QStringLiteral(" / ") +
                  germanValue(f.place.y() / 4, CheckUnit::Centimetre);
  QString text = kWhat[int(f.kind)] + QStringLiteral(" bei ") + where + QStringLiteral(": ") +
                 tracks.join(QStringLiteral(", "));
  if (f.unit != CheckUnit::None)
    text += QStringLiteral(" – ") + germanValue(f.value, f.unit) + QStringLiteral(" (Grenze ") +
            germanValue(f.limit, f.unit) + QLatin1Char(')');
  return text;
}
