#pragma once
// A plan over one library held in memory, with definitions chosen to exercise joints:
// 1 straight 10 cm, 2 curve, 3 buffer stop (one point), 4 a track 1 plan unit long,
// 5 a turnout with three points, 6 straight 5 cm.

#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "libraries/LibrarySet.h"
#include "plan/Plan.h"
#include "support/LibraryBuilder.h"
#include "support/RecordingDialogs.h"

namespace planfixtures {

enum Def : int { Straight = 1, Curve = 2, BufferStop = 3, Short = 4, Turnout = 5, Straight5 = 6 };

inline TrackDef bufferStop() {
  TrackDef d = fixtures::straight(2.0f);
  d.Typ = 17;
  d.Mpoints = {{0, 4.3f, 0}};
  d.AnzahlMpoints = 0;
  return d;
}

inline TrackDef shortTrack() {
  TrackDef d = fixtures::straight(0.25f);  // ends 1 plan unit apart
  d.Typ = 16;
  return d;
}

inline TrackDef turnout() {
  TrackDef d = fixtures::straight(10.0f);
  d.Typ = 3;
  d.Mpoints.push_back({38.0f, 14.0f, -15.0f});
  d.AnzahlMpoints = 2;
  return d;
}

inline std::vector<TrackDef> definitions() {
  return {fixtures::straight(10.0f), fixtures::curve(30.0f, 30.0f), bufferStop(), shortTrack(), turnout(),
          fixtures::straight(5.0f)};
}

// Makes `libs` hold one loaded library named `name` with `defs`, without any file.
inline void installLibrary(LibrarySet& libs, const std::vector<TrackDef>& defs,
                           const QString& name = QStringLiteral("Testbibliothek")) {
  GleisBibliothek lib;
  lib.BName = name.leftJustified(20, ' ');
  lib.Status = GleisBibliothek::kGeladen;
  lib.AutomaticStart = true;
  lib.StartIndex = 1;
  lib.AllTracks = std::int16_t(defs.size());
  libs.Biblios = {lib};
  libs.TrackDefs = defs;
  libs.BibliosPresent = true;
}

struct MemoryPlan {
  RecordingDialogs dialogs;
  LibrarySet libs{dialogs};
  Plan plan{libs, dialogs};

  MemoryPlan() { installLibrary(libs, definitions()); }

  // A track of definition `def` at (x, y) turned by `winkel`, its offsets computed as drawing does.
  int place(int def, float x, float y, float winkel) {
    const int i = plan.AddTrack(0, def);
    Track& t = plan.Tracks[std::size_t(i)];
    t.PosX = x;
    t.PosY = y;
    t.Winkel = winkel;
    plan.UpdatePointOffsets(i);
    return i;
  }
};

// Every joined point's partner points back to it.
inline ::testing::AssertionResult jointsSymmetric(const Plan& plan) {
  for (const Track& t : plan.Tracks)
    for (int i = 0; i <= t.AnzahlMpoints; ++i) {
      const MPoint& m = t.MPoints[std::size_t(i)];
      if (!m.Connect) continue;
      if (m.GLIndex < 0 || m.GLIndex >= plan.Trackanzahl())
        return ::testing::AssertionFailure() << "track " << t.Index << " point " << i << " joined to " << m.GLIndex;
      const Track& o = plan.Tracks[std::size_t(m.GLIndex)];
      if (m.GLPunkt > o.AnzahlMpoints)
        return ::testing::AssertionFailure() << "track " << t.Index << " point " << i << " to missing point";
      const MPoint& back = o.MPoints[m.GLPunkt];
      if (!back.Connect || back.GLIndex != t.Index || back.GLPunkt != i)
        return ::testing::AssertionFailure() << "one-sided joint at track " << t.Index << " point " << i;
    }
  for (int n = 0; n < plan.Trackanzahl(); ++n)
    if (plan.Tracks[std::size_t(n)].Index != n) return ::testing::AssertionFailure() << "Index of " << n;
  return ::testing::AssertionSuccess();
}

}  // namespace planfixtures
