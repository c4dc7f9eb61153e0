// The editing commands as the editor's mouse, keys and menus reach them: what they record for
// undo, which keys lead where, and that exact placing starts a new undo history.
#include "EditorFixture.h"
#include "editor/commands/Connecting.h"

using editor_fixtures::EditorTest;

namespace {

TEST_F(EditorTest, PlaceAppendAndMoveRecordTheirUndoEntries) {
  place(1, QPointF(200, 200));
  EXPECT_EQ(editor().undo.caption(), QStringLiteral("Rückgängig: Gleis platzieren"));
  editor().bauen_MouseUp(1, kLeftButton, 0);
  EXPECT_EQ(editor().undo.caption(), QStringLiteral("Rückgängig: Gleis anfügen"));
  // The append leaves the swap state of the new track hanging on point 1 of track 0.
  EXPECT_EQ(editor().swap.SwapPartnerTrack, 0);
  EXPECT_EQ(editor().swap.SwapPartnerPoint, 1);
  EXPECT_EQ(editor().swap.SwapOwnPoint, 0);
  list().chooseLibrary(0);
  editor().SelectAll();
  const float x0 = track(0).PosX, y0 = track(0).PosY;
  drag(image(0).center(), image(0).center() + QPointF(10, 20));
  EXPECT_FLOAT_EQ(track(0).PosX, x0 + 10);
  EXPECT_FLOAT_EQ(track(0).PosY, y0 + 20);
  EXPECT_EQ(editor().undo.caption(), QStringLiteral("Rückgängig: Gleise verschieben"));
  EXPECT_EQ(editor().swap.SwapPartnerPoint, kNoPoint);  // a move forgets the swap state
  editor().MakeUndo();
  EXPECT_FLOAT_EQ(track(0).PosX, x0);
  EXPECT_FLOAT_EQ(track(0).PosY, y0);
}

TEST_F(EditorTest, KeysReachTheCommands) {
  place(1, QPointF(200, 200));
  // A swaps at GIndex and forgets it.
  list().chooseEntry(1);
  editor().bauen_MouseUp(1, kLeftButton, 0);
  ASSERT_EQ(editor().GIndex, 1);
  editor().keyDown(Qt::Key_A, 0);
  EXPECT_EQ(editor().GIndex, PlanEditor::kNone);
  EXPECT_TRUE(track(editor().Trackanzahl() - 1).MPoints[1].Connect);
  editor().BauenVisibleFalse();
  for (int key : {Qt::Key_D, Qt::Key_P}) editor().keyDown(key, 0);
  const QString out = QString::fromUtf8(session->out());
  EXPECT_TRUE(out.contains(QStringLiteral("DIALOG Gleis(e) drehen\n"))) << qPrintable(out);
  EXPECT_TRUE(out.contains(QStringLiteral("DIALOG Gleis exakt positionieren\n")));
  clickAway();
  session->takeMessages();
  editor().keyDown(Qt::Key_T, 0);
  EXPECT_EQ(session->takeMessages(), QStringList{editcmd::kSelectTwoJoinedFirst});
  editor().keyDown(Qt::Key_V, 0);
  EXPECT_EQ(session->takeMessages(), QStringList{editcmd::kSelectToMoveFirst});
  session->out().clear();
  editor().keyDown(Qt::Key_D, kCtrlMask);  // with Ctrl the letters are no commands
  editor().keyUp(Qt::Key_Control, 0);
  EXPECT_TRUE(session->out().isEmpty());
  // Del removes the right-clicked track.
  const int before = editor().Trackanzahl();
  click(image(0).center(), kRightButton);
  editor().keyDown(Qt::Key_Delete, 0);
  EXPECT_EQ(editor().Trackanzahl(), before - 1);
}

TEST_F(EditorTest, PlaceTrackStartsANewUndoHistory) {
  place(1, QPointF(100, 100));
  ASSERT_TRUE(editor().undo.canUndo());
  list().chooseEntry(1);
  editor().PlaceTrack(300, 300, 90);
  ASSERT_EQ(editor().Trackanzahl(), 2);
  EXPECT_FLOAT_EQ(track(1).Winkel, 90);
  EXPECT_NEAR(track(1).absX(0), 300, 0.01);
  EXPECT_NEAR(track(1).absY(0), 300, 0.01);
  EXPECT_FALSE(editor().undo.canUndo());
  EXPECT_EQ(editor().SelectTrack, 1);
}

}  // namespace
