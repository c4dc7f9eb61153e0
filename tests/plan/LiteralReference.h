#pragma once
// The joining rules written out literally, every track against every track, as the reference
// the indexed search must match. The one change to the rule as first written: point k of the
// other track is checked to be still free before each join, so a track with two ends in one
// capture square joins k once.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "libraries/TrackDef.h"
#include "plan/ConnectionSearch.h"
#include "plan/Plan.h"

namespace literal {

inline float pointWinkel(const Plan& plan, const Track& t, int i) {
  const TrackDef* d = plan.definitionOf(t);
  return d && i < int(d->Mpoints.size()) ? d->Mpoints[std::size_t(i)].Winkel : 0.0f;
}

inline void SearchConnectedTracks(Plan& plan, int self) {
  Track& me = plan.Tracks[std::size_t(self)];
  if (me.allPointsJoined()) return;
  const double h = captureHalfWidth(plan.settings().ConToleranz);
  for (int j = 0; j < plan.Trackanzahl(); ++j) {
    if (j == self) continue;
    Track& other = plan.Tracks[std::size_t(j)];
    for (int k = 0; k <= other.AnzahlMpoints; ++k) {
      if (other.MPoints[std::size_t(k)].Connect) continue;
      const float px = other.PosX + other.MPoints[std::size_t(k)].X;
      const float py = other.PosY + other.MPoints[std::size_t(k)].Y;
      for (int i = 0; i <= me.AnzahlMpoints; ++i) {
        if (me.MPoints[std::size_t(i)].Connect) continue;
        const float qx = me.PosX + me.MPoints[std::size_t(i)].X;
        const float qy = me.PosY + me.MPoints[std::size_t(i)].Y;
        const bool near = double(px) > double(qx) - h && double(px) < double(qx) + h &&
                          double(py) > double(qy) - h && double(py) < double(qy) + h;
        float e = me.Winkel - pointWinkel(plan, me, i);
        while (e < 0) e += 180.0f;
        float f = other.Winkel - pointWinkel(plan, other, k);
        while (f < 0) f += 180.0f;
        const float d = e - f;
        const bool parallel = std::fabs(d) < 3.0f || std::fabs(d - 180.0f) < 3.0f || std::fabs(d + 180.0f) < 3.0f;
        if (near && parallel && !me.MPoints[std::size_t(i)].Connect && !other.MPoints[std::size_t(k)].Connect) {
          MPoint& a = me.MPoints[std::size_t(i)];
          a.Connect = true;
          a.GLIndex = std::int16_t(j);
          a.GLPunkt = std::uint8_t(k);
          MPoint& b = other.MPoints[std::size_t(k)];
          b.Connect = true;
          b.GLIndex = std::int16_t(self);
          b.GLPunkt = std::uint8_t(i);
        }
      }
    }
  }
}

inline void RepairFile(Plan& plan) {
  for (Track& t : plan.Tracks)
    for (MPoint& p : t.MPoints) p.Connect = false;
  for (int t = 0; t < plan.Trackanzahl(); ++t) SearchConnectedTracks(plan, t);
}

// Scan from the first track after every addition.
inline std::vector<std::int16_t> GetConnectedTracks(const Plan& plan, int first) {
  std::vector<std::int16_t> list{std::int16_t(first)};
  auto listed = [&list](int x) { return std::find(list.begin(), list.end(), x) != list.end(); };
  bool added = true;
  while (added) {
    added = false;
    for (int j = 0; j < plan.Trackanzahl() && !added; ++j) {
      const Track& t = plan.Tracks[std::size_t(j)];
      for (int k = 0; k <= t.AnzahlMpoints && !added; ++k)
        if (t.MPoints[std::size_t(k)].Connect && listed(t.MPoints[std::size_t(k)].GLIndex) && !listed(j)) {
          list.push_back(std::int16_t(j));
          added = true;
        }
    }
  }
  return list;
}

}  // namespace literal
