#pragma once
// The generated 10 000-track plan the drawing benchmarks share: straights and curves on a grid at
// varied angles, as a dense real plan would hold.

#include <cstdint>

#include "libraries/TrackDef.h"
#include "render/PlacedTracks.h"

namespace bench_plan {

inline constexpr int kTracks = 10000;
inline constexpr int kPlanSize = 2800;

// A straight of 18 cm with 16 sleepers, two end sleepers and two rails.
inline TrackDef straight() {
  TrackDef d;
  d.Typ = 1;
  d.Spur = 11;
  const float len = 72;
  for (int i = 1; i <= 16; ++i) d.Linien.push_back({len * i / 17, -2, len * i / 17, 9, FarbeSchwelle});
  d.Linien.erase(d.Linien.begin());
  d.Schwellenlinien = 16;
  d.Linien.push_back({0, -2, 0, 9, FarbeAbschluss});
  d.Linien.push_back({len, -2, len, 9, FarbeAbschluss});
  d.Linien.push_back({0, 1, len, 1, FarbeSchiene});
  d.Linien.push_back({0, 7, len, 7, FarbeSchiene});
  d.BettStart = 18;
  d.AnzahlLinien = std::int16_t(d.Linien.size() - 1);
  d.HatLinien = true;
  d.Mpoints = {{0, 4, 0}, {len, 4, 0}};
  d.AnzahlMpoints = 1;
  d.Gueltig = true;
  return d;
}

// A 30-degree curve of radius 90 cm: two rail arcs and two end sleepers.
inline TrackDef curve() {
  TrackDef d;
  d.Spur = 11;
  d.Winkel = 30;
  const float r = 360;
  d.Bogen = {{r, 0, r + 1, 90, 60, FarbeSchiene}, {r - 6, 0, r + 1, 90, 60, FarbeSchiene}};
  d.AnzahlBogen = 1;
  d.HatBogen = true;
  d.Linien = {{0, -2, 0, 9, FarbeAbschluss}, {180, 50, 184, 42, FarbeAbschluss}};
  d.AnzahlLinien = 1;
  d.HatLinien = true;
  d.Mpoints = {{0, 4, 0}};
  d.Gueltig = true;
  return d;
}

struct Scene {
  TrackDef straightDef = straight();
  TrackDef curveDef = curve();
  SimpleTrackStore store;
  Scene() {
    // A grid of tracks at varied angles, as a dense real plan would hold.
    for (int i = 0; i < kTracks; ++i) {
      const float x = 40 + float((i * 97) % (kPlanSize - 120));
      const float y = 40 + float(((i / 28) * 23) % (kPlanSize - 120));
      const float w = float((i * 15) % 360);
      store.add(i % 3 == 2 ? &curveDef : &straightDef, x, y, w);
    }
  }
};

}  // namespace bench_plan
