// The plan workspace's wiring: what happens to the plan reaches the workspace's own picture and editor.
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "editor/PlanWorkspace.h"
#include "support/RecordingDialogs.h"

namespace {

class PlanWorkspaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    editor_fixtures::writeLibraries(dir);
    libs.BiblioPath = dir.path() + QLatin1Char('/');
    libs.LoadAllBiblios();
    Plan& plan = workspace.plan();
    workspace.picture().createPlan(plan.ScaleWidth, plan.ScaleHeight);
  }
  int place(float x, float y) {
    Plan& plan = workspace.plan();
    const int i = plan.AddTrack(0, 1);
    plan.Tracks[size_t(i)].PosX = x;
    plan.Tracks[size_t(i)].PosY = y;
    plan.UpdatePointOffsets(i);
    plan.hooks().drawTrack(i);
    return i;
  }
  TempDir dir;
  RecordingDialogs dialogs;
  LibrarySet libs{dialogs};
  PlanWorkspace workspace{libs, dialogs};
};

}  // namespace

TEST_F(PlanWorkspaceTest, ThePlansHooksDrawIntoItsPictureAndResetItsEditor) {
  const int t = place(300, 300);
  ASSERT_EQ(t, 0);
  // Drawn through the hooks into the workspace's picture, from the workspace's track store.
  ASSERT_EQ(workspace.picture().trk.size(), 1u);
  EXPECT_TRUE(workspace.picture().trk[0].rect.contains(QPoint(305, 300)));

  PlanEditor& editor = workspace.editor();
  editor.toggleSelection(t);
  ASSERT_EQ(editor.SegmentTracks.size(), 1u);
  // A new plan reaches the picture's size and the editor's state through the same hooks.
  workspace.plan().Neu(1200, 900, false);
  EXPECT_TRUE(editor.SegmentTracks.empty());
  EXPECT_EQ(workspace.picture().Gleisplan.size(), QSize(workspace.plan().ScaleWidth, workspace.plan().ScaleHeight));
}
