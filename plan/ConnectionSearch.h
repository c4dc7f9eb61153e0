#pragma once
// The rules by which two free connection points meet, and a grid of all points of a plan keyed
// by the capture square, so that a search looks only at the points near a point.

#include <QHash>
#include <cstdint>
#include <utility>
#include <vector>

#include "plan/Track.h"

// Half-width of the capture square in plan units for a tolerance in millimetres.
double captureHalfWidth(std::int32_t conToleranz);
// Position test: P lies strictly inside the square of half-width h around Q.
inline bool positionsMeet(float px, float py, float qx, float qy, double h) {
  return double(px) > double(qx) - h && double(px) < double(qx) + h && double(py) > double(qy) - h &&
         double(py) < double(qy) + h;
}
// Plan direction of a point (track Winkel - point Winkel), raised by 180 until it is not negative
// (never reduced). Not finite when the angles are not.
float raisedDirection(float trackWinkel, float pointWinkel);
// The directions agree when parallel or opposite within 3 degrees.
bool directionsAgree(float e, float f);

class ConnectionIndex {
 public:
  // Indexes the plan positions of every point of every track of a plan; positions must not
  // change while the index is used (joints may).
  ConnectionIndex(const std::vector<Track>& tracks, double h);

  // Appends (track, point) of every indexed point that may lie in the capture square around Q;
  // a superset of those that pass positionsMeet, in no particular order.
  void candidates(float qx, float qy, std::vector<std::pair<int, int>>& out) const;

 private:
  static std::uint64_t key(std::int64_t cx, std::int64_t cy);
  std::int64_t cell(double v) const;

  double h_;
  double cellSize_;
  QHash<std::uint64_t, std::vector<std::uint32_t>> cells_;  // track * 8 + point
};
