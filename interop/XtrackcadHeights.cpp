/*
 * Turns an imported layout's defined end-point elevations into the plan's heights section. Each
 * defined elevation goes onto the joint-network node of its plan track and end point. The network
 * then interpolates the other nodes. Every plan point of a node that got a height receives one
 * height entry.
 */
#include "interop/XtrackcadHeights.h"

#include "plan/JointNetwork.h"
#include "plan/TrackHeights.h"

namespace xtrackcad {

namespace {
constexpr double kMmPerInch = 25.4;
}

int takeElevations(PlanFileContents& plan, const std::function<const TrackDef*(const PlanTrackRecord&)>& definitionOf,
                   const Layout& layout, const std::vector<int>& trackOfRecord) {
  const JointNetwork network = JointNetwork::of(plan, definitionOf);
  std::vector<std::optional<double>> known(std::size_t(network.nodeCount()));
  int defined = 0;
  for (std::size_t record = 0; record < trackOfRecord.size(); ++record) {
    const int track = trackOfRecord[record];
    if (track < 0) continue;
    const std::vector<EndPoint>& ends = layout.tracks[record].ends;
    for (int i = 0; i < int(ends.size()); ++i) {
      const double mm = ends[std::size_t(i)].height * kMmPerInch;
      // Only elevations marked defined and inside the plan's height range pass, and only these are
      // counted, so the returned number leaves out rejected heights.
      if (ends[std::size_t(i)].elevation != kDefinedElevation || !validHeight(mm)) continue;
      ++defined;
      // A negative node means the end has no place in the network; the elevation still counts but
      // sets nothing.
      const int node = network.node(track, i);
      if (node >= 0) known[std::size_t(node)] = mm;
    }
  }
  // With no defined elevation the plan keeps whatever heights section it had, and none is written.
  if (defined == 0) return 0;
  const std::vector<std::optional<double>> heights = network.interpolate(known);
  std::vector<PointHeight> points;
  for (int node = 0; node < network.nodeCount(); ++node) {
    // Nodes that interpolation left without a value get no height entry.
    if (!heights[std::size_t(node)]) continue;
    for (const auto& [track, point] : network.pointsOfNodes()[std::size_t(node)])
      points.push_back({track, point, float(*heights[std::size_t(node)])});
  }
  setPlanSection(plan.Sections, PlanSectionType::Heights, heightsSectionData(std::move(points)));
  return defined;
}

}  // namespace xtrackcad
