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

using namespace render_fixtures;

namespace {

class PlanExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.write("bib/a.bbl", fixtures::library("Alpha", {straightWithSleepers()}));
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
    planPath = dir.write("p.glp", writePlanBytes(c));
  }
  TempDir dir;
  QString planPath;
};

}  // namespace

TEST_F(PlanExportTest, DrawingAPlanTrackUpdatesItsPointsAndHitImage) {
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
  plan.Tracks[0].Winkel = 90;
  plan.Tracks[0].MPoints[1].Connect = true;
  plan.Tracks[0].MPoints[1].GLIndex = 7;
  picture.Draw(0, 500, 500, false, false);
  EXPECT_FLOAT_EQ(plan.Tracks[0].PosX, 500);
  EXPECT_NEAR(plan.Tracks[0].MPoints[1].X, 4.5, 1e-4);
  EXPECT_NEAR(plan.Tracks[0].MPoints[1].Y, -40, 1e-4);
  EXPECT_TRUE(plan.Tracks[0].MPoints[1].Connect);  // joints are left alone
  EXPECT_EQ(plan.Tracks[0].MPoints[1].GLIndex, 7);
  EXPECT_EQ(picture.trk[0].rect, QRect(499, 460, 11, 40));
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
