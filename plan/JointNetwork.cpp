/*
 * Builds a graph over the connection points of a plan's tracks and runs Dijkstra walks over it.
 * Points get global numbers (first_[track] + point). Two points that name each other share a node,
 * and each track's routes join points within that track in both directions. A Walk stands at
 * points: it runs a route to its far end, reports the arrival to a callback and, if the callback
 * allows, crosses to the partner point and goes on. shortestPath and interpolate both drive walks
 * through that callback, and interpolate reuses one Walk across sources by clearing only the
 * points it touched.
 */
#include "plan/JointNetwork.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>

#include "libraries/TrackDef.h"
#include "plan/Plan.h"
#include "plan/PlanFile.h"

namespace {
constexpr double kFar = std::numeric_limits<double>::infinity();

using Entry = std::pair<double, int>;  // distance, node
using Frontier = std::priority_queue<Entry, std::vector<Entry>, std::greater<>>;
}  // namespace

// One walk over the network: Dijkstra over the points a walk stands at.
struct JointNetwork::Walk {
  const JointNetwork& net;
  std::vector<double> dist;  // per point
  std::vector<int> previous;  // per point: where the walk came from, -1 at a start
  // Points whose distance was set, so reset clears only these instead of the whole array.
  std::vector<int> touched;
  Frontier frontier;
  double limit = kFar;  // points farther than this are not walked from

  explicit Walk(const JointNetwork& n)
      : net(n), dist(n.nodeOf_.size(), kFar), previous(n.nodeOf_.size(), -1) {}

  void reset() {
    for (int p : touched) dist[std::size_t(p)] = kFar;
    touched.clear();
    frontier = Frontier();
    limit = kFar;
  }
  // Pushes again rather than lowering the old entry; the stale copy is skipped when it is popped.
  void set(int point, double d, int from) {
    if (dist[std::size_t(point)] == kFar) touched.push_back(point);
    dist[std::size_t(point)] = d;
    previous[std::size_t(point)] = from;
    frontier.push({d, point});
  }
  // Starts at a node, into every track that meets there.
  void start(int node) {
    for (const auto& [t, p] : net.points_[std::size_t(node)]) set(net.first_[std::size_t(t)] + p, 0, -1);
  }
  // `arrive(node, route, distance, from)` for every route run to its end; true lets the walk cross
  // the joint there.
  template <class Arrive>
  void run(Arrive&& arrive) {
    while (!frontier.empty()) {
      const auto [d, point] = frontier.top();
      frontier.pop();
      // A stale entry, left behind when the point was later reached by a shorter way.
      if (d > dist[std::size_t(point)]) continue;
      // Entries pop in order of distance, so once one reaches the limit, no later one is nearer.
      if (d >= limit) break;
      for (const Route& r : net.routes_[std::size_t(point)]) {
        const double nd = d + r.length;
        // The callback sees the node at the route's far end before any crossing. Returning false
        // ends this branch there.
        if (!arrive(net.nodeOf_[std::size_t(r.to)], r.id, nd, point)) continue;
        // -1 for a free point: the walk cannot go on past a free end.
        const int next = net.partner_[std::size_t(r.to)];
        if (next >= 0 && nd < dist[std::size_t(next)]) set(next, nd, point);
      }
    }
  }
};

JointNetwork::JointNetwork(std::vector<NetworkTrack> tracks) {
  int next = 0;
  for (const NetworkTrack& t : tracks) {
    first_.push_back(next);
    // A negative or oversized count is clamped, so each track reserves between 0 and kMaxPoints
    // numbers.
    next += std::clamp(t.points, 0, Track::kMaxPoints);
  }
  auto pointsOf = [&](int t) { return std::clamp(tracks[std::size_t(t)].points, 0, Track::kMaxPoints); };
  auto pointId = [&](int track, int point) { return first_[std::size_t(track)] + point; };
  // Joints count when both points name each other.
  partner_.assign(std::size_t(next), -1);
  for (int t = 0; t < int(tracks.size()); ++t)
    for (int p = 0; p < pointsOf(t); ++p) {
      const auto [ot, op] = tracks[std::size_t(t)].partner[std::size_t(p)];
      // Partners out of range, or a point joined to itself, are ignored.
      if (ot < 0 || ot >= int(tracks.size()) || op < 0 || op >= pointsOf(ot) || (ot == t && op == p)) continue;
      // One-sided joints do not count: the other point must name this one back.
      if (tracks[std::size_t(ot)].partner[std::size_t(op)] != std::make_pair(t, p)) continue;
      partner_[std::size_t(pointId(t, p))] = pointId(ot, op);
    }
  nodeOf_.assign(std::size_t(next), -1);
  for (int t = 0; t < int(tracks.size()); ++t)
    for (int p = 0; p < pointsOf(t); ++p) {
      const int id = pointId(t, p);
      if (nodeOf_[std::size_t(id)] >= 0) continue;
      nodeOf_[std::size_t(id)] = int(points_.size());
      points_.push_back({{t, p}});
      const int other = partner_[std::size_t(id)];
      if (other < 0 || nodeOf_[std::size_t(other)] >= 0) continue;
      nodeOf_[std::size_t(other)] = nodeOf_[std::size_t(id)];
      // Finds the track owning the partner point. upper_bound picks the last track whose first
      // number is not above it. Example: first_ = {0, 3, 3, 5} and other = 3 give index 3, so
      // track 2, point 0, skipping track 1, which has no points.
      const auto owner = std::upper_bound(first_.begin(), first_.end(), other) - first_.begin() - 1;
      points_.back().push_back({int(owner), other - first_[std::size_t(owner)]});
    }
  routes_.resize(std::size_t(next));
  int id = 0;
  for (int t = 0; t < int(tracks.size()); ++t) {
    const NetworkTrack& track = tracks[std::size_t(t)];
    if (!track.def) continue;
    for (const TrackRoute& r : trackRoutes(*track.def)) {
      // Routes whose ends lie past the track's point count are dropped.
      if (r.from >= pointsOf(t) || r.to >= pointsOf(t)) continue;
      const int a = pointId(t, r.from), b = pointId(t, r.to);
      // Both directions carry the same id, so interpolate treats a route as one way in, whichever
      // end it enters from.
      routes_[std::size_t(a)].push_back({b, r.length, id});
      routes_[std::size_t(b)].push_back({a, r.length, id});
      ++id;
    }
  }
}

JointNetwork JointNetwork::of(const Plan& plan) {
  std::vector<NetworkTrack> tracks;
  tracks.reserve(plan.Tracks.size());
  for (const Track& t : plan.Tracks) {
    NetworkTrack n;
    n.def = plan.definitionOf(t);
    n.points = t.pointCount();
    for (int i = 0; i < Track::kMaxPoints; ++i) {
      const MPoint& m = t.MPoints[std::size_t(i)];
      n.partner[std::size_t(i)] = m.Connect ? std::make_pair(int(m.GLIndex), int(m.GLPunkt)) : std::make_pair(-1, -1);
    }
    tracks.push_back(n);
  }
  return JointNetwork(std::move(tracks));
}

JointNetwork JointNetwork::of(const PlanFileContents& file, const std::vector<TrackDef>& definitions) {
  return of(file, [&definitions](const PlanTrackRecord& r) -> const TrackDef* {
    // TrackBiblioIndex is 1-based, and 0 or out of range gives no definition.
    const int d = r.TrackBiblioIndex - 1;
    return d >= 0 && d < int(definitions.size()) ? &definitions[std::size_t(d)] : nullptr;
  });
}

JointNetwork JointNetwork::of(const PlanFileContents& file,
                              const std::function<const TrackDef*(const PlanTrackRecord&)>& definitionOf) {
  std::vector<NetworkTrack> tracks;
  std::size_t entry = 0;
  for (const PlanTrackRecord& r : file.Tracks) {
    NetworkTrack n;
    n.def = definitionOf(r);
    n.points = r.AnzahlMpoints + 1;
    n.partner.fill({-1, -1});
    // The point records lie in one flat list, AnzahlMpoints + 1 per track in track order. The
    // entry index advances for every point, even skipped ones, so later tracks stay aligned.
    for (int i = 0; i < n.points; ++i, ++entry) {
      if (entry >= file.MPoints.size() || i >= Track::kMaxPoints) continue;
      const PlanMPointRecord& m = file.MPoints[entry];
      if (m.Connect) n.partner[std::size_t(i)] = {m.GLIndex, m.GLPunkt};
    }
    tracks.push_back(n);
  }
  return JointNetwork(std::move(tracks));
}

int JointNetwork::node(int track, int point) const {
  if (track < 0 || track >= int(first_.size()) || point < 0) return -1;
  // The end of this track's range is the next track's first number, or the total for the last
  // track.
  const int end = track + 1 < int(first_.size()) ? first_[std::size_t(track) + 1] : int(nodeOf_.size());
  const int id = first_[std::size_t(track)] + point;
  return id < end ? nodeOf_[std::size_t(id)] : -1;
}

std::vector<JointNetwork::Step> JointNetwork::shortestPath(int from, int to) const {
  const int n = nodeCount();
  if (from < 0 || to < 0 || from >= n || to >= n) return {};
  if (from == to) return {{from, 0}};
  Walk walk(*this);
  walk.start(from);
  double best = kFar;
  int bestFrom = -1;
  // Each arrival at the target lowers the limit to the best distance so far. Returning false keeps
  // the walk from crossing beyond the target.
  walk.run([&](int node, int, double d, int point) {
    if (node != to) return true;
    if (d < best) {
      best = d;
      bestFrom = point;
      walk.limit = best;
    }
    return false;
  });
  if (bestFrom < 0) return {};
  std::vector<Step> path{{to, best}};
  // Walks back from the point whose route reached the target to a start point (previous = -1),
  // taking each point's node and distance; the list is then reversed.
  for (int p = bestFrom; p >= 0; p = walk.previous[std::size_t(p)])
    path.push_back({nodeOf_[std::size_t(p)], walk.dist[std::size_t(p)]});
  std::reverse(path.begin(), path.end());
  return path;
}

std::vector<std::optional<double>> JointNetwork::interpolate(const std::vector<std::optional<double>>& known) const {
  const int n = nodeCount();
  auto isKnown = [&](int v) { return v < int(known.size()) && known[std::size_t(v)].has_value(); };
  // Per node: for each route it is reached by, the nearest known node behind it.
  struct Arrival {
    int route;
    double distance;
    double height;
  };
  std::vector<std::vector<Arrival>> arrivals(static_cast<std::size_t>(n));
  Walk walk(*this);
  for (int source = 0; source < n; ++source) {
    if (!isKnown(source)) continue;
    const double height = *known[std::size_t(source)];
    walk.reset();
    walk.start(source);
    // A fresh walk from each known node. Routes keep their own entries, so a node between two
    // known nodes collects one arrival from each side.
    walk.run([&](int node, int route, double d, int) {
      // Another known node (or the source again, round a loop) ends the walk there.
      if (isKnown(node)) return false;
      auto& list = arrivals[std::size_t(node)];
      auto at = std::find_if(list.begin(), list.end(), [route](const Arrival& a) { return a.route == route; });
      if (at == list.end()) list.push_back({route, d, height});
      else if (d < at->distance) *at = {route, d, height};
      return true;
    });
  }
  std::vector<std::optional<double>> result(static_cast<std::size_t>(n));
  for (int v = 0; v < n; ++v) {
    if (isKnown(v)) {
      result[std::size_t(v)] = known[std::size_t(v)];
      continue;
    }
    const auto& list = arrivals[std::size_t(v)];
    if (list.empty()) continue;
    double weights = 0, sum = 0;
    bool onKnown = false;
    // Inverse-distance weights. Example: known heights 10 and 20, 30 apart on a line, and a node
    // 10 from the first and 20 from the second: weights 1/10 + 1/20 = 0.15, sum 10/10 + 20/20 = 2,
    // result 2 / 0.15 = 13.33, as linear interpolation gives.
    for (const Arrival& a : list) {
      // A node that coincides with a known one takes its height directly and avoids dividing by
      // zero.
      if (a.distance < 1e-9) {
        result[std::size_t(v)] = a.height;
        onKnown = true;
        break;
      }
      weights += 1 / a.distance;
      sum += a.height / a.distance;
    }
    if (!onKnown) result[std::size_t(v)] = sum / weights;
  }
  return result;
}
