#pragma once
// What the 3D tests share: skipping where no GL context can be made, pixel checks and a plan over
// a baseboard.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "render/TwoTrackPlan.h"
#include "view3d/OffscreenView.h"

// GL cases need a display with GLX (the suite runs under xvfb-run).
#define SKIP_WITHOUT_GL()                                                            \
  do {                                                                               \
    if (const QString why = probeContext(); !why.isEmpty()) GTEST_SKIP() << qPrintable(why); \
  } while (false)

namespace view3d_fixtures {

inline bool near(QRgb pixel, int r, int g, int b, int tolerance = 3) {
  return std::abs(qRed(pixel) - r) <= tolerance && std::abs(qGreen(pixel) - g) <= tolerance &&
         std::abs(qBlue(pixel) - b) <= tolerance;
}

// The two-track plan with a rectangular baseboard of 120 x 80 cm under it.
inline QString writeBaseboardPlan(const TempDir& dir) {
  dir.write("bib/a.bbl", fixtures::library("Alpha", {render_fixtures::straightWithSleepers()}));
  PlanFileContents c;
  c.Libraries = {{0, "Alpha"}};
  PlanTrackRecord r;
  r.AnzahlMpoints = 1;
  r.BiblioIndex = 0;
  r.TrackBiblioIndex = 1;
  r.PosX = 200;
  r.PosY = 200;
  c.Tracks.push_back(r);
  r.PosY = 300;
  r.Tunnel = true;
  c.Tracks.push_back(r);
  c.TrackMax = 1;
  c.MPoints.resize(4);
  c.MpointMax = 3;
  c.HasGrundplatte = true;
  c.Platte = Grundplatte{2, 120, 80};
  return dir.write("board.glp", writePlanBytes(c));
}

}  // namespace view3d_fixtures
