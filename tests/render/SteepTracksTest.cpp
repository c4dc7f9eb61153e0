// Steep tracks in the warning colour: only while heights are shown, only tracks steeper than the
// plan's maximum grade, and never over a track's own colour (selection, highlight).
#include <gtest/gtest.h>

#include "plan/PlanFixture.h"
#include "plan/PlanHeights.h"
#include "render/PlanPicture.h"
#include "render/PlanTrackStore.h"

namespace {

struct SteepPlan {
  RecordingDialogs dialogs;
  LibrarySet libs{dialogs};
  Plan plan{libs, dialogs};
  PlanTrackStore store{plan};
  PlanPicture picture{dialogs};

  SteepPlan() {
    planfixtures::installLibrary(libs, {fixtures::straight(10)});
    for (int k = 0; k < 2; ++k) {
      const int t = plan.AddTrack(0, 1);
      plan.Tracks[std::size_t(t)].PosX = 100;
      plan.Tracks[std::size_t(t)].PosY = float(100 + 100 * k);
      plan.UpdatePointOffsets(t);
    }
    // Track 0 climbs 5 mm over 10 cm (5 %), track 1 2 mm (2 %).
    setPointHeight(plan, 0, 1, 5);
    setPointHeight(plan, 1, 1, 2);
    picture.setTracks(&store);
    picture.createPlan(400, 400);
  }
  // A rail's pixel in the middle of track k (rails at y + 1 and y + 7.6).
  QColor rail(int k) { return QColor(picture.Gleisplan.pixel(140, 101 + 100 * k)); }
};

}  // namespace

TEST(SteepTracks, DrawnInTheWarningColourOnlyWhileHeightsAreShown) {
  SteepPlan p;
  p.picture.DrawAllTracks(false);
  EXPECT_EQ(p.rail(0), QColor(0, 0, 0));

  p.picture.settings().ShowHeights = true;
  p.picture.DrawAllTracks(false);
  EXPECT_EQ(p.rail(0), QColor(255, 128, 0));
  EXPECT_EQ(p.rail(1), QColor(0, 0, 0));

  // A track's own colour (the selection) wins.
  p.plan.Tracks[0].Color = rgbRef(255, 0, 0);
  p.picture.DrawAllTracks(false);
  EXPECT_EQ(p.rail(0), QColor(255, 0, 0));

  // The limit is the plan's.
  p.plan.Tracks[0].Color = kNoOverrideColor;
  PlanSettings s = p.plan.settings();
  s.MaxSteigung = 6;
  p.plan.setSettings(s);
  p.picture.DrawAllTracks(false);
  EXPECT_EQ(p.rail(0), QColor(0, 0, 0));
}
