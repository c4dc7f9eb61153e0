// The plan model drawn through the plan picture, and what the plan's drawing services compute.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include "RenderFixtures.h"
#include "libraries/LibrarySet.h"
#include "plan/Plan.h"
#include "plan/PlanFile.h"
#include "render/Distance.h"
#include "render/PlanPicture.h"
#include "render/PlanTrackStore.h"
#include "support/LibraryBuilder.h"
#include "support/RecordingDialogs.h"
#include "support/TempDir.h"
#include "TwoTrackPlan.h"

using namespace render_fixtures;

namespace {

class PlanExportTest : public ::testing::Test {
 protected:
  void SetUp() override { planPath = writeTwoTrackPlan(dir); }
  TempDir dir;
  QString planPath;
};

}  // namespace

TEST_F(PlanExportTest, DrawingLeavesThePlanAsItWasAndMovesOnlyTheHitImage) {
  RecordingDialogs dialogs;
  LibrarySet libs(dialogs);
  libs.BiblioPath = dir.file("bib/");
  libs.LoadAllBiblios();
  Plan plan(libs, dialogs);
  PlanPicture picture(dialogs);
  PlanTrackStore store(plan);
  picture.setTracks(&store);
  PlanPictureHooks hooks(picture, plan);
  plan.setHooks(&hooks);
  picture.createPlan(plan.ScaleWidth, plan.ScaleHeight);
  const int t = plan.AddTrack(0, 1);
  ASSERT_EQ(t, 0);
  Track& track = plan.Tracks[0];
  track.PosX = 100;
  track.PosY = 100;
  track.Winkel = 90;
  plan.UpdatePointOffsets(0);  // the plan, not the drawing, keeps the offsets
  EXPECT_NEAR(track.MPoints[1].X, 4.5, 1e-4);
  EXPECT_NEAR(track.MPoints[1].Y, -40, 1e-4);
  track.MPoints[1].Connect = true;
  track.MPoints[1].GLIndex = 7;
  track.MPoints[0].X = 1234;  // a stale offset stays stale: drawing does not repair the plan
  const Track before = track;
  const auto unchanged = [&](const char* step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(track.PosX, before.PosX);
    EXPECT_EQ(track.PosY, before.PosY);
    EXPECT_EQ(track.Winkel, before.Winkel);
    EXPECT_EQ(track.Color, before.Color);
    for (int i = 0; i < Track::kMaxPoints; ++i) {
      const MPoint& a = track.MPoints[size_t(i)];
      const MPoint& b = before.MPoints[size_t(i)];
      EXPECT_EQ(a.X, b.X) << i;
      EXPECT_EQ(a.Y, b.Y) << i;
      EXPECT_EQ(a.Connect, b.Connect) << i;
      EXPECT_EQ(a.GLIndex, b.GLIndex) << i;
      EXPECT_EQ(a.GLPunkt, b.GLPunkt) << i;
    }
  };
  // Drawn elsewhere (as a drag picture is): only the hit image follows.
  picture.Draw(0, 500, 500);
  unchanged("Draw elsewhere");
  EXPECT_EQ(picture.trk[0].rect, QRect(499, 460, 11, 40));
  picture.DrawAllTracks(false);
  unchanged("DrawAllTracks");
  EXPECT_EQ(picture.trk[0].rect, QRect(99, 60, 11, 40));
  // Marking frames and redraws; the selection colour is the editor's to set.
  picture.settings().Mark = 1;
  picture.MarkTrack(0, 0, false);
  unchanged("MarkTrack");
  EXPECT_TRUE(picture.toolTip(0).contains(QStringLiteral("Gerade mit Schwellen"))) << picture.toolTip(0).toStdString();
}

TEST_F(PlanExportTest, DistanceOnThePlanSwitchesTheConnectToolOff) {
  RecordingDialogs dialogs;
  LibrarySet libs(dialogs);
  libs.BiblioPath = dir.file("bib/");
  libs.LoadAllBiblios();
  Plan plan(libs, dialogs);
  ASSERT_TRUE(plan.LoadFile(planPath));
  plan.ConnectTracks = true;
  ShowDistanz(plan, true, {0, 1}, dialogs);
  EXPECT_FALSE(plan.ConnectTracks);
  ASSERT_FALSE(dialogs.entries.empty());
  // Points 0 lie 1000 plan units (250 cm) apart vertically.
  EXPECT_EQ(dialogs.entries.back().text,
            QStringLiteral("Der Abstand zwischen den beiden Gleisen beträgt:\nX: 0 cm\nY: 250 cm\nEntfernung:250 cm"));
}
