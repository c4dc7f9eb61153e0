// The editor's invariants after every step of long scripted sessions: the tracks the editor holds
// stay tracks of the plan (or none), and every joint points back. Release builds drop the
// editor's own assertions, so the sessions ask after each step.
#include <algorithm>
#include <functional>
#include <random>

#include "EditorFixture.h"

using editor_fixtures::EditorTest;

namespace {

// Runs a random session of editor steps for each seed and checks the invariants after every step.
class EditorSoakTest : public EditorTest, public ::testing::WithParamInterface<unsigned> {
 protected:
  // A random plan point, kept 50 units from the plan's top and left edges.
  QPointF somewhere(std::mt19937& rng) {
    std::uniform_int_distribution<int> x(50, 900), y(50, 650);
    return QPointF(x(rng), y(rng));
  }
  // A point on a track of the plan, or somewhere when there is none.
  QPointF onATrack(std::mt19937& rng) {
    // The centre of a random track's image, so that clicks and drags mostly reach a track.
    if (editor().Trackanzahl() == 0) return somewhere(rng);
    std::uniform_int_distribution<int> t(0, editor().Trackanzahl() - 1);
    return image(t(rng)).center();
  }
  // The index of the first shown append arrow, or -1 when none is shown.
  int visibleArrow() {
    for (int i = 0; i < int(plan().Arrows.size()); ++i)
      if (plan().Arrows[size_t(i)].Visible) return i;
    return -1;
  }

  // One step of a user's session, chosen by `step`.
  QString runStep(int step, std::mt19937& rng) {
    // Entries 1 to 4 cover every definition of the test library. The button picks a left or right
    // append.
    std::uniform_int_distribution<int> entry(1, 4), button(0, 1);
    const int shifts[] = {0, kShiftMask, kCtrlMask};
    switch (step) {
      case 0: place(entry(rng), somewhere(rng)); return "place";
      case 1: {
        const int arrow = visibleArrow();
        if (arrow < 0) return "no arrow";
        list().chooseEntry(entry(rng) - 1);
        editor().bauen_MouseUp(arrow, button(rng) ? kRightButton : kLeftButton, 0);
        return "append";
      }
      // The click comes with no modifier, with Shift or with Ctrl.
      case 2: click(onATrack(rng), kLeftButton, shifts[std::uniform_int_distribution<int>(0, 2)(rng)]); return "click";
      case 3: drag(onATrack(rng), somewhere(rng)); return "drag";
      case 4: editor().keyDown(Qt::Key_Delete, 0); return "delete";
      case 5: editor().keyDown(Qt::Key_A, 0); return "swap";
      case 6: editor().keyDown(Qt::Key_T, 0); return "disconnect";
      // Releasing Ctrl matters: while it is held, the letter keys are no commands. Without the
      // release, the later A, T and Del steps would do nothing.
      case 7: editor().keyDown(Qt::Key_A, kCtrlMask); editor().keyUp(Qt::Key_Control, 0); return "select all";
      case 8: editor().MakeUndo(); return "undo";
      case 9: editor().copySelection(); editor().paste(); return "copy and paste";
      case 10: editor().cutSelection(); return "cut";
      case 11: editor().searchConnections(); return "search connections";
      case 12: editor().rotateBy(30); return "rotate";
      case 13: editor().bringToFront(); editor().sendToBack(); return "stacking";
      case 14: clickAway(); return "click away";
      case 15: click(onATrack(rng), kRightButton); return "context click";
      // Step 16 and any higher number run the connect tool with two clicks.
      default:
        editor().startConnectTool();
        click(onATrack(rng));
        click(onATrack(rng));
        editor().endConnectTool();
        return "connect tool";
    }
  }
};

TEST_P(EditorSoakTest, InvariantsHoldAfterEveryStep) {
  std::mt19937 rng(GetParam());
  // 0 to 16 covers all 17 steps of runStep.
  std::uniform_int_distribution<int> steps(0, 16);
  int most = 0;
  for (int n = 0; n < 250; ++n) {
    const QString step = runStep(steps(rng), rng);
    // An empty fault means every invariant holds. The first fault stops the session and names the
    // step's number and kind.
    ASSERT_EQ(editor().invariantFault().toStdString(), "") << "step " << n << ": " << step.toStdString();
    most = std::max(most, editor().Trackanzahl());
  }
  // A session that never held a few tracks proves little.
  EXPECT_GE(most, 3);
}

// Each seed gives a different but repeatable session.
INSTANTIATE_TEST_SUITE_P(Seeds, EditorSoakTest, ::testing::Values(1u, 7u, 2024u));

TEST_F(EditorTest, InvariantCheckNamesWhatIsBroken) {
  // Two tracks joined at track 0's point 1, a valid state to break one thing at a time.
  place(1, QPointF(300, 300));
  editor().bauen_MouseUp(1, kLeftButton, 0);
  ASSERT_EQ(editor().Trackanzahl(), 2);
  ASSERT_EQ(editor().invariantFault().toStdString(), "");
  struct Case {
    const char* name;
    std::function<void(PlanEditor&, Plan&)> breakIt;
    const char* expected;
  } cases[] = {
      {"SelectTrack past the plan", [](PlanEditor& e, Plan&) { e.SelectTrack = 2; }, "SelectTrack = 2 with 2 tracks"},
      {"GIndex negative", [](PlanEditor& e, Plan&) { e.GIndex = -1; }, "GIndex = -1 with 2 tracks"},
      {"Trackaktuell two past the plan", [](PlanEditor& e, Plan&) { e.Trackaktuell = 3; }, "Trackaktuell = 3 with 2 tracks"},
      {"selection past the plan", [](PlanEditor& e, Plan&) { e.SegmentTracks = {0, 5}; }, "SegmentTracks holds 5 with 2 tracks"},
      {"selection twice", [](PlanEditor& e, Plan&) { e.SegmentTracks = {1, 1}; }, "SegmentTracks holds 1 twice"},
      {"joint not pointing back", [](PlanEditor&, Plan& p) { p.Tracks[1].MPoints[0].Connect = false; },
       "point 1 of track 0 is joined one-sidedly"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The state is saved so that each case can be undone. Otherwise the next case would find an
    // earlier fault first.
    const auto tracks = plan().Tracks;
    const auto segment = editor().SegmentTracks;
    const std::int16_t select = editor().SelectTrack, gindex = editor().GIndex, current = editor().Trackaktuell;
    c.breakIt(editor(), plan());
    EXPECT_EQ(editor().invariantFault().toStdString(), c.expected);
    plan().Tracks = tracks;
    editor().SegmentTracks = segment;
    editor().SelectTrack = select;
    editor().GIndex = gindex;
    editor().Trackaktuell = current;
  }
}

}  // namespace
