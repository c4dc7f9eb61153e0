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

// The two-track plan moved near the origin, with a rectangular baseboard of 120 x 80 cm under it.
inline QString writeBaseboardPlan(const TempDir& dir) {
  PlanFileContents c = render_fixtures::twoTrackPlan();
  c.Tracks[0].PosX = c.Tracks[1].PosX = 200;
  c.Tracks[0].PosY = 200;
  c.Tracks[1].PosY = 300;
  c.HasGrundplatte = true;
  c.Platte = Grundplatte{2, 120, 80};
  return render_fixtures::writeTwoTrackPlan(dir, c, QStringLiteral("board.glp"));
}

}  // namespace view3d_fixtures
