// The calls the editor makes into the operations that connecting, rotating, swapping, undo and
// deletion provide: what they receive and when.
#include "EditorFixture.h"

using editor_fixtures::EditorTest;

namespace {

// Each operation the editor calls is logged as a text line in calls, in call order, while undo
// records are kept whole in undo so tests can check their caption, tracks and offset.
// clipboardHasTracks always answers true, which the paste state checked in the first test depends
// on.
class RecordingOperations : public EditorOperations {
 public:
  QStringList calls;
  std::vector<UndoRecord> undo;
  void startConnectTool(PlanEditor&) override { calls << QStringLiteral("connect"); }
  void disconnectTracks(PlanEditor&) override { calls << QStringLiteral("disconnect"); }
  void rotateDialog(PlanEditor&) override { calls << QStringLiteral("rotate"); }
  void positionDialog(PlanEditor&) override { calls << QStringLiteral("position"); }
  void swapConnections(PlanEditor&, int track) override { calls << QStringLiteral("swap %1").arg(track); }
  // The four arguments are logged in declaration order, with first as a number, so "swapstate 1 0
  // 0 0" reads as partner point 1, first false, own point 0, partner track 0.
  void setSwapState(int partnerPoint, bool first, int ownPoint, int partnerTrack) override {
    calls << QStringLiteral("swapstate %1 %2 %3 %4").arg(partnerPoint).arg(first).arg(ownPoint).arg(partnerTrack);
  }
  void forgetSwapState() override { calls << QStringLiteral("forget"); }
  void recordUndo(PlanEditor&, const UndoRecord& e) override { undo.push_back(e); }
  void clearUndo(PlanEditor&) override { calls << QStringLiteral("clearundo"); }
  void deleteSelection(PlanEditor&) override { calls << QStringLiteral("delete"); }
  bool clipboardHasTracks() const override { return true; }
};

class SeamTest : public EditorTest {
 protected:
  // The base SetUp runs first so that the editor exists before ops is handed to it.
  void SetUp() override {
    EditorTest::SetUp();
    editor().setOperations(&ops);
  }
  // The editor is left with no operations, so it keeps no pointer to ops.
  void TearDown() override { editor().setOperations(nullptr); }
  RecordingOperations ops;
};

// Placing, appending and moving each leave one undo record, in that order. The move record lists
// both tracks and carries the drag offset (10, 20).
TEST_F(SeamTest, PlaceAppendAndMoveRecordTheirUndoEntries) {
  place(1, QPointF(200, 200));
  editor().bauen_MouseUp(1, kLeftButton, 0);
  list().chooseLibrary(0);
  editor().SelectAll();
  drag(image(0).center(), image(0).center() + QPointF(10, 20));
  ASSERT_EQ(ops.undo.size(), 3u);
  EXPECT_EQ(ops.undo[0].caption, QStringLiteral("Gleis platzieren"));
  EXPECT_EQ(ops.undo[0].tracks, std::vector<int>{0});
  EXPECT_EQ(ops.undo[1].caption, QStringLiteral("Gleis anfügen"));
  EXPECT_EQ(ops.undo[1].tracks, std::vector<int>{1});
  EXPECT_EQ(ops.undo[2].caption, QStringLiteral("Gleise verschieben"));
  EXPECT_EQ(ops.undo[2].tracks, (std::vector<int>{0, 1}));
  EXPECT_FLOAT_EQ(ops.undo[2].dx, 10);
  EXPECT_FLOAT_EQ(ops.undo[2].dy, 20);
  // The append joins the new track's point 0 to point 1 of track 0, which reaches the operations
  // as this swap state.
  EXPECT_TRUE(ops.calls.contains(QStringLiteral("swapstate 1 0 0 0")));
  // Paste is enabled only because the recorded clipboard reports tracks.
  EXPECT_TRUE(editor().commandState().paste);
}

// Delete, A, D, P, T and V map in turn to delete, swap at GIndex, rotate, position, disconnect and
// connect. After the keys, GIndex is back at kNone.
TEST_F(SeamTest, KeysAndRightClickReachTheOperations) {
  place(1, QPointF(200, 200));
  ops.calls.clear();
  editor().GIndex = 0;
  for (int key : {Qt::Key_Delete, Qt::Key_A, Qt::Key_D, Qt::Key_P, Qt::Key_T, Qt::Key_V}) editor().keyDown(key, 0);
  EXPECT_EQ(ops.calls, (QStringList{QStringLiteral("delete"), QStringLiteral("swap 0"), QStringLiteral("rotate"),
                                     QStringLiteral("position"), QStringLiteral("disconnect"), QStringLiteral("connect")}));
  EXPECT_EQ(editor().GIndex, PlanEditor::kNone);
  ops.calls.clear();
  editor().keyDown(Qt::Key_D, kCtrlMask);  // with Ctrl the letters are no commands
  EXPECT_TRUE(ops.calls.isEmpty());
  click(QPointF(2000, 2000), kRightButton);  // right click on the plan swaps at the current track
  EXPECT_EQ(ops.calls, QStringList{QStringLiteral("swap 0")});
}

// Exact placing through PlaceTrack empties the undo list instead of recording an entry.
TEST_F(SeamTest, PlaceTrackClearsTheUndoList) {
  list().chooseEntry(1);
  editor().PlaceTrack(300, 300, 90);
  ASSERT_EQ(editor().Trackanzahl(), 1);
  EXPECT_FLOAT_EQ(track(0).Winkel, 90);
  EXPECT_NEAR(track(0).absX(0), 300, 0.01);
  EXPECT_NEAR(track(0).absY(0), 300, 0.01);
  EXPECT_TRUE(ops.calls.contains(QStringLiteral("clearundo")));
  EXPECT_TRUE(ops.undo.empty());
}

}  // namespace
