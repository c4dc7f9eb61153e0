// Every change of the plan is a step of the undo history: taken back, the plan (tracks, joints,
// stacking order, baseboard) is exactly as before it; repeated, exactly as after it. The history
// keeps as many steps as the setting says and no more memory than its bound.
#include <functional>

#include "EditorFixture.h"
#include "editor/commands/Positioning.h"
#include "editor/commands/Undo.h"
#include "editor/commands/UndoHistory.h"

using namespace editor_fixtures;

namespace {

// Holds what an undo must give back: the tracks, the stacking order from bottom to top, and the
// baseboard.
struct PlanState {
  std::vector<Track> tracks;
  std::vector<int> order;
  Grundplatte board;
};

// Track colours do not count, but the track count, the stacking order and the baseboard must all
// match.
bool operator==(const PlanState& a, const PlanState& b) {
  return std::equal(a.tracks.begin(), a.tracks.end(), b.tracks.begin(), b.tracks.end(), sameTrackButColour) &&
         a.order == b.order && a.board == b.board;
}

// `label` is the step's caption without its prefix; `change` makes the step, and `prepare` runs
// before the state before the step is taken.
struct StepCase {
  const char* label;
  std::function<void(PlanEditor&, Plan&)> change;
  std::function<void(PlanEditor&)> prepare = [](PlanEditor&) {};  // before the plan is taken as it was
};

class UndoStepsTest : public EditorTest, public ::testing::WithParamInterface<StepCase> {
 protected:
  PlanState now() {
    // The stacking is resized to the current track count first, so that `order` has one entry per
    // track after tracks are added or removed.
    editor().stacking.sync(editor().Trackanzahl());
    return {plan().Tracks, editor().stacking.bottomToTop(), plan().Platte};
  }
};

TEST_P(UndoStepsTest, TakenBackAndRepeatedExactly) {
  // The base plan has track 0, track 1 appended and joined to it, track 2 placed apart, and a
  // baseboard change recorded as its own step.
  place(1, QPointF(200, 200));
  editor().bauen_MouseUp(1, kLeftButton, 0);  // appended and joined to track 0
  place(2, QPointF(600, 500));
  plan().Platte = Grundplatte{2, 300, 200};
  editor().recordChange(editcmd::kStepBaseboard);
  editor().endPlacing();
  GetParam().prepare(editor());
  const PlanState before = now();
  // Counted after `prepare`, so only `change` accounts for the one extra step expected.
  const int steps = editor().undo.undoCount();

  GetParam().change(editor(), plan());
  const PlanState after = now();
  // Guards the case itself: a change that leaves the state equal would make the undo checks
  // meaningless.
  ASSERT_FALSE(after == before) << "the case changes nothing";
  EXPECT_EQ(editor().undo.caption(), UndoHistory::kCaptionPrefix + QString::fromUtf8(GetParam().label));
  EXPECT_EQ(editor().undo.undoCount(), steps + 1);

  // Cleared so the next check shows that the undo marks the plan as changed.
  plan().ChangeSinceLastSave = false;
  editor().MakeUndo();
  EXPECT_TRUE(now() == before);
  EXPECT_TRUE(plan().ChangeSinceLastSave);
  EXPECT_EQ(editor().undo.redoCaption(), UndoHistory::kRedoCaptionPrefix + QString::fromUtf8(GetParam().label));
  EXPECT_EQ(editor().invariantFault().toStdString(), "");
  editor().MakeRedo();
  EXPECT_TRUE(now() == after);
  EXPECT_EQ(editor().invariantFault().toStdString(), "");
  // A second undo after the redo shows that the step can be taken back again, not only once.
  editor().MakeUndo();
  EXPECT_TRUE(now() == before);
}

void selectTrack(PlanEditor& e, int t) {
  e.clearSelection();
  e.toggleSelection(t);
  // After clearing, exactly track t is selected, and Ignore is set.
  e.Ignore = true;
}

// A label is singular or plural by the number of tracks involved; cutting records the same step as
// deleting.
const StepCase kCases[] = {
    {"Gleis löschen", [](PlanEditor& e, Plan&) { selectTrack(e, 0); e.deleteSelection(); }},
    {"Gleise löschen", [](PlanEditor& e, Plan&) { e.SelectAll(); e.Ignore = true; e.deleteSelection(); }},
    {"Gleise löschen", [](PlanEditor& e, Plan&) { e.SelectAll(); e.Ignore = true; e.cutSelection(); }},
    {"Gleis einfügen", [](PlanEditor& e, Plan&) { selectTrack(e, 2); e.copySelection(); e.pasteAt({1200, 1200}); }},
    {"Gleise einfügen", [](PlanEditor& e, Plan&) { e.SelectAll(); e.copySelection(); e.pasteAt({1400, 1400}); }},
    {"Gleis rotieren", [](PlanEditor& e, Plan&) { selectTrack(e, 2); e.rotateAbout(30, 0); }},
    {"Gleise rotieren", [](PlanEditor& e, Plan&) { e.SelectAll(); e.rotateAbout(90, 0); }},
    {"Anschlüsse tauschen", [](PlanEditor& e, Plan&) { e.swapAtGIndex(); },
     [](PlanEditor& e) {  // a second definition appended to track 2: it can be swapped
       // Entry 1 is appended to track 2, which gives track 2 a second definition to swap before
       // the state is taken.
       e.trackList().chooseEntry(1);
       e.SelectTrack = 2;
       e.bauen_MouseUp(1, kLeftButton, 0);
     }},
    {"Gleise trennen", [](PlanEditor& e, Plan&) { e.clearSelection(); e.toggleSelection(0); e.toggleSelection(1); e.disconnectTracks(); }},
    {"Gleise verbinden",
     [](PlanEditor& e, Plan&) { e.clearSelection(); e.toggleSelection(0); e.toggleSelection(1); e.searchConnections(); },
     [](PlanEditor& e) { e.clearSelection(); e.toggleSelection(0); e.toggleSelection(1); e.disconnectTracks(); }},
    {"Gleis positionieren", [](PlanEditor& e, Plan&) { e.chooseTrack(1); e.PlaceTrack(900, 900, 45); }},
    {"Gleisplan verschieben",
     [](PlanEditor& e, Plan&) { e.runCommand([](CommandContext& c) { editcmd::MoveGleisplan(c, 40, -20); }); }},
    {"Tunnel ändern", [](PlanEditor& e, Plan&) { selectTrack(e, 2); e.setTunnel(true); }},
    {"Reihenfolge ändern", [](PlanEditor& e, Plan&) { e.SelectTrack = 2; e.sendToBack(); }},
    {"Ansicht löschen",
     [](PlanEditor& e, Plan& p) { p.RemoveAllTracks(); e.recordChange(editcmd::kStepClearView); }},
    {"Gleisplan reparieren",
     [](PlanEditor& e, Plan& p) { p.Tracks[2].PosX += 8; e.recordChange(editcmd::kStepRepair); }},
};

INSTANTIATE_TEST_SUITE_P(EveryKind, UndoStepsTest, ::testing::ValuesIn(kCases));

// A change made outside the editor is found by the next command, and then neither undo nor redo is
// left.
TEST_F(EditorTest, AChangeNoStepRecordedEmptiesTheHistory) {
  place(1, QPointF(200, 200));
  place(1, QPointF(400, 200));
  editor().MakeUndo();
  ASSERT_TRUE(editor().undo.canUndo() && editor().undo.canRedo());
  plan().Tracks[0].PosX += 10;  // behind the editor's back
  editor().SelectAll();          // the next command finds it
  EXPECT_FALSE(editor().undo.canUndo());
  EXPECT_FALSE(editor().undo.canRedo());
  // The outside change stays in the plan; nothing is rolled back.
  EXPECT_EQ(plan().Tracks[0].PosX, track(0).PosX);
}

TEST_F(EditorTest, TheUndoStepsSettingBoundsTheHistoryOldestFirst) {
  // The setting is held between 3 and 1000: asking for 1 keeps 3, and asking for 5000 keeps 1000.
  for (const auto& [asked, kept] : {std::pair{1, 3}, {5, 5}, {50, 50}, {5000, 1000}}) {
    EditorSettings s = editor().settings();
    s.undoSteps = asked;
    editor().setSettings(s);
    EXPECT_EQ(editor().undo.depth(), kept) << asked;
  }
  EditorSettings s = editor().settings();
  s.undoSteps = 4;
  editor().setSettings(s);
  for (int i = 0; i < 6; ++i) place(1, QPointF(100 + 150 * i, 200));
  EXPECT_EQ(editor().undo.undoCount(), 4);
  for (int i = 0; i < 6; ++i) editor().MakeUndo();
  // With four steps kept, six undos take back only four of the six placements, so two tracks
  // remain.
  EXPECT_EQ(editor().Trackanzahl(), 2);  // the two oldest placements are no step any more
}

TEST_F(EditorTest, TheHistoryKeepsWithinItsMemoryOldestFirst) {
  for (int i = 0; i < 5; ++i) place(1, QPointF(100 + 150 * i, 200));
  // The average over five placements gives a rough size for one step; a limit of twice that forces
  // the oldest steps out.
  const std::size_t perStep = editor().undo.bytes() / 5;  // a rough size of one step
  editor().undo.setByteLimit(perStep * 2);
  // At least one step survives the limit, but not all five.
  EXPECT_GE(editor().undo.undoCount(), 1);
  EXPECT_LT(editor().undo.undoCount(), 5);
  for (int i = 0; i < 5; ++i) editor().MakeUndo();
  // Since the oldest placements are no longer steps, the undos cannot remove every track.
  EXPECT_GT(editor().Trackanzahl(), 0);  // the oldest steps went
  EXPECT_EQ(editor().invariantFault().toStdString(), "");
}

TEST_F(EditorTest, ANewOrLoadedPlanEmptiesTheHistory) {
  place(1, QPointF(200, 200));
  const QString path = dir.file(QStringLiteral("plan.glp"));
  ASSERT_TRUE(plan().SaveFile(path));
  place(1, QPointF(400, 200));
  plan().ChangeSinceLastSave = false;
  ASSERT_TRUE(plan().LoadFile(path));
  EXPECT_FALSE(editor().undo.canUndo());
  place(1, QPointF(600, 200));
  editor().MakeUndo();
  // Only the placement made after loading is taken back; the loaded track stays.
  EXPECT_EQ(editor().Trackanzahl(), 1);  // the loaded track is no step
  editor().MakeUndo();
  // Nothing is left to undo, so the loaded track remains.
  EXPECT_EQ(editor().Trackanzahl(), 1);
  plan().ChangeSinceLastSave = false;
  plan().Neu(700, 700, false);
  // A new plan also leaves both lists empty.
  EXPECT_FALSE(editor().undo.canUndo());
  EXPECT_FALSE(editor().undo.canRedo());
}

}  // namespace
