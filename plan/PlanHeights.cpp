/*
 * Reads, edits and measures the heights of a plan's connection points. File heights are placed
 * into the flat list of connection entries by counting each track's points in turn. setPointHeight
 * writes one point and its partner, and levelHeights interpolates heights along the shortest path
 * a JointNetwork finds. Grades compare the heights of a route's two ends over its length.
 * RouteProfile spreads those two heights linearly along the drawn centre line, so heightNear can
 * give the height under any plan point.
 */
#include "plan/PlanHeights.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

#include "libraries/TrackDef.h"
#include "plan/JointNetwork.h"
#include "plan/Plan.h"

namespace {
// A point exists only when its track index is in range and its number is within both the track's
// highest index and the fixed array.
bool validPoint(const Plan& plan, int track, int point) {
  return track >= 0 && track < plan.Trackanzahl() && point >= 0 && point < Track::kMaxPoints &&
         point <= plan.Tracks[std::size_t(track)].AnzahlMpoints;
}

// The partner of a joined point when it joins back; nullptr otherwise.
const MPoint* partnerOf(const Plan& plan, int track, int point) {
  const MPoint& m = plan.Tracks[std::size_t(track)].MPoints[std::size_t(point)];
  // The stored partner is checked before it is indexed, so a joint naming a track or point that
  // does not exist gives nullptr instead of reading out of range.
  if (!m.Connect || !validPoint(plan, m.GLIndex, m.GLPunkt)) return nullptr;
  const MPoint& back = plan.Tracks[std::size_t(m.GLIndex)].MPoints[m.GLPunkt];
  // A reference that does not name this point back is treated as no joint.
  if (!back.Connect || back.GLIndex != track || back.GLPunkt != point) return nullptr;
  return &back;
}
MPoint* partnerOf(Plan& plan, int track, int point) {
  // Reuses the const lookup; the pointer refers into the non-const plan passed in.
  return const_cast<MPoint*>(partnerOf(std::as_const(plan), track, point));
}
}  // namespace

std::vector<float> storedEntryHeights(const PlanFileContents& c) {
  std::vector<std::size_t> first;
  std::vector<int> lastPoints;
  std::size_t next = 0;
  // Entries lie track after track, each track taking AnzahlMpoints + 1 slots. With highest indices
  // 1 and 3, the tracks start at entries 0 and 2, so point 2 of track 1 is entry 4.
  for (const PlanTrackRecord& r : c.Tracks) {
    first.push_back(next);
    lastPoints.push_back(r.AnzahlMpoints);
    next += std::size_t(r.AnzahlMpoints) + 1;
  }
  // storedHeights rejects entries beyond a track's last point, so each h.track and h.point used
  // below is in range for `first`.
  const std::vector<PointHeight> heights = storedHeights(c.Sections, lastPoints);
  if (heights.empty()) return {};
  // Points without a stored height stay at 0.
  std::vector<float> entries(c.MPoints.size(), 0.0f);
  for (const PointHeight& h : heights) {
    const std::size_t e = first[std::size_t(h.track)] + std::size_t(h.point);
    // An entry past the end of the file's point records is dropped.
    if (e < entries.size()) entries[e] = h.height;
  }
  return entries;
}

bool anyHeight(const Plan& plan) {
  // Every non-zero height counts, negative ones included.
  for (const Track& t : plan.Tracks)
    for (int i = 0; i <= t.AnzahlMpoints && i < Track::kMaxPoints; ++i)
      if (t.MPoints[std::size_t(i)].Height != 0) return true;
  return false;
}

bool jointHeightAgrees(const Plan& plan, int track, int point) {
  // A point that does not exist counts as agreeing.
  if (!validPoint(plan, track, point)) return true;
  const MPoint* partner = partnerOf(plan, track, point);
  return !partner || partner->Height == plan.Tracks[std::size_t(track)].MPoints[std::size_t(point)].Height;
}

bool setPointHeight(Plan& plan, int track, int point, double mm) {
  // Both checks come before any write, so a rejected call leaves the plan unchanged.
  if (!validPoint(plan, track, point) || !validHeight(mm)) return false;
  plan.Tracks[std::size_t(track)].MPoints[std::size_t(point)].Height = float(mm);
  // The partner gets the same float value, so joined points keep one height.
  if (MPoint* partner = partnerOf(plan, track, point)) partner->Height = float(mm);
  return true;
}

LevelResult levelHeights(Plan& plan, int fromTrack, int fromPoint, int toTrack, int toPoint) {
  if (!validPoint(plan, fromTrack, fromPoint) || !validPoint(plan, toTrack, toPoint)) return LevelResult::NoSuchPoint;
  const JointNetwork network = JointNetwork::of(plan);
  const auto path = network.shortestPath(network.node(fromTrack, fromPoint), network.node(toTrack, toPoint));
  if (path.empty()) return LevelResult::NoPath;
  // Both end heights are read before the loop, because the loop overwrites the ends too.
  const double start = plan.Tracks[std::size_t(fromTrack)].MPoints[std::size_t(fromPoint)].Height;
  const double end = plan.Tracks[std::size_t(toTrack)].MPoints[std::size_t(toPoint)].Height;
  // The last step's distance is the whole path length. When it is zero, all heights are left
  // unchanged.
  const double total = path.back().distance;
  if (total <= 0) return LevelResult::Done;
  for (const JointNetwork::Step& step : path) {
    // Whole micrometres, so that sums along the path leave no dust (a 1e-15 above the baseboard);
    // the far end keeps its height exactly.
    const double along = std::round((start + (end - start) * step.distance / total) * 1000) / 1000;
    // With start 0, end 30 and total 400, the step at distance 100 gets round(7500) / 1000 = 7.5.
    // The last step takes `end` itself, not a rounded value.
    const float h = float(&step == &path.back() ? end : along);
    // Every point listed for the step's node gets the same height.
    for (const auto& [t, p] : network.pointsOfNodes()[std::size_t(step.node)])
      plan.Tracks[std::size_t(t)].MPoints[std::size_t(p)].Height = h;
  }
  return LevelResult::Done;
}

double heightAlong(const Track& track, const TrackRoute& route, double fraction) {
  const double a = track.MPoints[std::size_t(route.from)].Height;
  const double b = track.MPoints[std::size_t(route.to)].Height;
  // Clamping keeps the result between the two end heights. Heights 10 and 20 at fraction 0.25 give
  // 12.5.
  return a + (b - a) * std::clamp(fraction, 0.0, 1.0);
}

double routeGrade(const Track& track, const TrackRoute& route) {
  // The negated test also returns 0 for a NaN length.
  if (!(route.length > 0)) return 0;
  // The sign is dropped below, so falling and rising routes grade alike. A rise of -5 mm over 80
  // units (200 mm) gives 2.5 percent.
  const double rise = track.MPoints[std::size_t(route.to)].Height - track.MPoints[std::size_t(route.from)].Height;
  // Length in plan units of 2.5 mm.
  return std::fabs(rise) / (route.length * 2.5) * 100;
}

TrackGrade trackGrade(const Track& track, const TrackDef& def) {
  TrackGrade g;
  const std::vector<TrackRoute> routes = trackRoutes(def);
  for (int r = 0; r < int(routes.size()); ++r) {
    // Routes ending beyond the track's highest point are skipped, so no unused point is read.
    if (routes[std::size_t(r)].to > track.AnzahlMpoints) continue;
    const double percent = routeGrade(track, routes[std::size_t(r)]);
    // The first route measured is taken whatever its grade. Later routes replace it only when
    // strictly steeper, so a tie keeps the lower index. Without a usable route, route stays -1 and
    // the grade stays 0.
    if (g.route < 0 || percent > g.percent) g = {percent, r};
  }
  return g;
}

bool steeperThan(const Track& track, const TrackDef& def, double maxPercent) {
  bool raised = false;
  for (int i = 0; i <= track.AnzahlMpoints && i < Track::kMaxPoints; ++i) raised |= track.MPoints[std::size_t(i)].Height != 0;
  // The margin keeps a grade equal to the limit, apart from rounding noise, from counting as
  // steeper.
  return raised && trackGrade(track, def).percent > maxPercent + 1e-6;
}

double RouteProfile::heightAt(std::size_t segment, double t) const {
  const double total = along.empty() ? 0 : along.back();
  // With no length, or a segment with no following point, the start height is returned.
  if (!(total > 0) || segment + 1 >= along.size()) return heightFrom;
  // s is the length from the route's start. With along {0, 30, 50}, segment 1 and t 0.5 give s =
  // 40, which is 80 % of the way from heightFrom to heightTo.
  const double s = along[segment] + t * (along[segment + 1] - along[segment]);
  return heightFrom + (heightTo - heightFrom) * s / total;
}

QPointF RouteProfile::middle() const {
  if (points.empty()) return {};
  // Relies on along holding one entry per point, as routeProfiles builds it.
  const double half = along.back() / 2;
  for (std::size_t k = 0; k + 1 < points.size(); ++k)
    if (along[k + 1] >= half) {
      const double len = along[k + 1] - along[k];
      // A zero-length segment gives its start point.
      const double t = len > 0 ? (half - along[k]) / len : 0;
      return points[k] + t * (points[k + 1] - points[k]);
    }
  // Reached only for a single point, which is its own middle.
  return points.front();
}

std::vector<RouteProfile> routeProfiles(const Track& track, const TrackDef& def) {
  std::vector<RouteProfile> profiles;
  for (const TrackRoute& r : trackRoutes(def)) {
    RouteProfile line;
    line.points = routeLine(r, track.PosX, track.PosY, track.Winkel);
    line.along.push_back(0);
    // along[k] is the summed straight length from points[0] to points[k].
    for (std::size_t k = 1; k < line.points.size(); ++k) {
      const QPointF d = line.points[k] - line.points[k - 1];
      line.along.push_back(line.along.back() + std::hypot(d.x(), d.y()));
    }
    // Only the route's two end points give heights; points in between are interpolated by
    // heightAt.
    line.heightFrom = track.MPoints[std::size_t(r.from)].Height;
    line.heightTo = track.MPoints[std::size_t(r.to)].Height;
    profiles.push_back(std::move(line));
  }
  return profiles;
}

double heightNear(const std::vector<RouteProfile>& profiles, QPointF p) {
  double best = std::numeric_limits<double>::infinity(), height = 0;
  for (const RouteProfile& line : profiles)
    for (std::size_t k = 0; k + 1 < line.points.size(); ++k) {
      double t = 0;
      // t is filled by distanceToSegment and passed to heightAt as the fraction along segment k.
      const double d = distanceToSegment(p, line.points[k], line.points[k + 1], &t);
      // The strict comparison keeps the earlier segment on a tie.
      if (d < best) {
        best = d;
        height = line.heightAt(k, t);
      }
    }
  return height;
}
