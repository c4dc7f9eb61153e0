#pragma once
// A plan file of two straights with sleepers (the second in a tunnel) over a library "Alpha" in
// `bib/`, written into a test's folder: what the drawing and the export tests load.

#include "plan/PlanFile.h"
#include "render/RenderFixtures.h"
#include "support/LibraryBuilder.h"
#include "support/TempDir.h"

namespace render_fixtures {

// The plan's records: two straights of library "Alpha" at (1000, 1000) and (1000, 2000), the second
// in a tunnel.
inline PlanFileContents twoTrackPlan() {
  PlanFileContents c;
  c.Libraries = {{0, "Alpha"}};
  PlanTrackRecord r;
  r.AnzahlMpoints = 1;
  r.BiblioIndex = 0;
  r.TrackBiblioIndex = 1;
  r.PosX = 1000;
  r.PosY = 1000;
  c.Tracks.push_back(r);
  r.PosY = 2000;
  r.Tunnel = true;
  c.Tracks.push_back(r);
  c.TrackMax = 1;
  c.MPoints.resize(4);
  c.MpointMax = 3;
  return c;
}

// Writes `bib/a.bbl` and `p.glp` (or `name`, with `c` as its records) into `dir`; returns the plan's path.
inline QString writeTwoTrackPlan(const TempDir& dir, const PlanFileContents& c = twoTrackPlan(),
                                 const QString& name = QStringLiteral("p.glp")) {
  dir.write("bib/a.bbl", fixtures::library("Alpha", {straightWithSleepers()}));
  return dir.write(name, writePlanBytes(c));
}

}  // namespace render_fixtures
