#pragma once
// The tracks of a plan as a network to walk along, as a train runs: a node is a free connection
// point or two joined points; a walk runs along a route of a track (TrackRoutes.h) to its other
// end and crosses the joint there into the next track. It never turns back at a point, so it
// cannot run from one branch of a turnout into the other. Levelling heights and the import's
// computed elevations walk this network.

#include <functional>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "plan/TrackRoutes.h"

class Plan;
struct PlanFileContents;
struct PlanTrackRecord;
struct TrackDef;

// One track as the network sees it.
struct NetworkTrack {
  const TrackDef* def = nullptr;  // nullptr: the track joins its points by no route
  int points = 0;
  // Per point the (track, point) it is joined to, (-1, -1) when free.
  std::array<std::pair<int, int>, 8> partner{};
};

class JointNetwork {
 public:
  explicit JointNetwork(std::vector<NetworkTrack> tracks);
  // The plan's tracks and joints.
  static JointNetwork of(const Plan& plan);
  // The tracks and joints of a file whose track records name `definitions` by TrackBiblioIndex.
  static JointNetwork of(const PlanFileContents& file, const std::vector<TrackDef>& definitions);
  // The same with each record's definition found by `definitionOf` (a plan with more than one
  // library, such as its own flex pieces beside an imported one).
  static JointNetwork of(const PlanFileContents& file,
                         const std::function<const TrackDef*(const PlanTrackRecord&)>& definitionOf);

  int nodeCount() const { return int(points_.size()); }
  // The node of point `point` of `track`; -1 when the track or point does not exist.
  int node(int track, int point) const;
  // The points (track, point) of every node.
  const std::vector<std::vector<std::pair<int, int>>>& pointsOfNodes() const { return points_; }

  struct Step {
    int node = 0;
    double distance = 0;  // plan units from the path's start
  };
  // The shortest path between two nodes, both included; empty when there is none.
  std::vector<Step> shortestPath(int from, int to) const;

  // Heights for the nodes without one, from the nodes with one (`known`, indexed by node): each
  // node takes, for every route it is reached by, the nearest known node behind it along shortest
  // paths that pass no other known node, and weighs their heights by the inverse of their
  // distances. Between two known nodes on a line this is linear in path length; a dead end takes
  // the height of the last known node. Nodes no known node reaches stay without.
  std::vector<std::optional<double>> interpolate(const std::vector<std::optional<double>>& known) const;

 private:
  // A walk stands at a point, about to run into that point's track. Points are numbered
  // first_[track] + point.
  struct Route {
    int to = 0;         // the point at the route's other end
    double length = 0;
    int id = 0;         // the route, the same in both directions
  };
  struct Walk;
  std::vector<int> first_;   // first point number of each track
  std::vector<int> nodeOf_;  // per point its node
  std::vector<int> partner_;  // per point the point joined to it, -1 when free
  std::vector<std::vector<Route>> routes_;  // per point the routes leaving it into its track
  std::vector<std::vector<std::pair<int, int>>> points_;
};
