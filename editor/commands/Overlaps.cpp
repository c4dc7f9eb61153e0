#include "editor/commands/Overlaps.h"

#include <array>
#include <cmath>
#include <functional>
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "plan/ConnectionSearch.h"
#include "plan/Plan.h"
#include "plan/PlanBounds.h"

namespace editcmd {

int uncoveredFreePoint(const CommandContext& c, int t) {
  if (t < 0 || t >= c.plan.Trackanzahl()) return -1;
  const Track& track = c.plan.Tracks[std::size_t(t)];
  const double h = captureHalfWidth(c.plan.settings().ConToleranz);
  auto covered = [&](int i) {
    const float x = track.absX(i), y = track.absY(i);
    for (int j = 0; j < c.plan.Trackanzahl(); ++j) {
      if (j == t) continue;
      const Track& other = c.plan.Tracks[std::size_t(j)];
      for (int k = 0; k <= other.AnzahlMpoints && k < Track::kMaxPoints; ++k)
        if (positionsMeet(other.absX(k), other.absY(k), x, y, h)) return true;
    }
    return false;
  };
  for (int i = 0; i <= track.AnzahlMpoints && i < Track::kMaxPoints; ++i)
    if (!track.MPoints[std::size_t(i)].Connect && !covered(i)) return i;
  return -1;
}

namespace {

// Tracks closer than this in place (plan units, one pixel at standard size) and angle (degrees)
// cannot be told apart on the plan.
constexpr double kSamePlace = 1;
constexpr double kSameAngle = 0.1;

// The tracks of a plan by definition and whole plan unit, to find a twin among the few near a
// place rather than among all tracks.
class TwinIndex {
 public:
  explicit TwinIndex(const Plan& plan) : plan_(&plan) {
    cells_.reserve(plan.Tracks.size());
    for (int i = 0; i < int(plan.Tracks.size()); ++i) {
      const Track& t = plan.Tracks[std::size_t(i)];
      if (isSanePosition(t.PosX, t.PosY)) cells_[cellOf(t, std::floor(t.PosX), std::floor(t.PosY))].push_back(i);
    }
  }

  // Whether a track lies where `t`, shifted by `offset`, would lie.
  bool hasTwin(const Track& t, QPointF offset) const {
    const double x = t.PosX + offset.x(), y = t.PosY + offset.y();
    if (!isSanePosition(x, y)) return false;  // nothing lies there
    for (double dx : {-1.0, 0.0, 1.0})
      for (double dy : {-1.0, 0.0, 1.0}) {
        const auto cell = cells_.find(cellOf(t, std::floor(x) + dx, std::floor(y) + dy));
        if (cell == cells_.end()) continue;
        for (int i : cell->second) {
          const Track& other = plan_->Tracks[std::size_t(i)];
          if (std::fabs(other.PosX - x) < kSamePlace && std::fabs(other.PosY - y) < kSamePlace &&
              std::fabs(std::remainder(double(other.Winkel) - t.Winkel, 360.0)) < kSameAngle)
            return true;
        }
      }
    return false;
  }

 private:
  using Cell = std::array<long long, 4>;  // library, definition, whole x, whole y
  struct CellHash {
    std::size_t operator()(const Cell& c) const {
      std::size_t h = 0;
      for (long long v : c) h = h * 1000003u ^ std::hash<long long>()(v);
      return h;
    }
  };
  static Cell cellOf(const Track& t, double x, double y) {
    return {t.BiblioIndex, t.TrackBiblioIndex, (long long)x, (long long)y};
  }

  const Plan* plan_;
  std::unordered_map<Cell, std::vector<int>, CellHash> cells_;
};

}  // namespace

QPointF clearOffset(const Plan& plan, const std::vector<Track>& tracks, QPointF start, QPointF step) {
  constexpr int kMostSteps = 100;
  const TwinIndex twins(plan);
  QPointF offset = start;
  for (int n = 0; n < kMostSteps; ++n, offset += step)
    if (std::none_of(tracks.begin(), tracks.end(), [&](const Track& t) { return twins.hasTwin(t, offset); }))
      return offset;
  return offset - step;
}

}  // namespace editcmd
