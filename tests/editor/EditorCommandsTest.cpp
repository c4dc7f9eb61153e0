// The editing commands as the editor's mouse, keys and menus reach them: what they record for
// undo, which keys lead where, and that exact placing starts a new undo history.
#include "EditorFixture.h"
#include "editor/EditMenus.h"
#include "editor/commands/Connecting.h"
#include "editor/commands/EditorBasics.h"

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

TEST_F(EditorTest, PlaceTrackIsAStepOfItsOwn) {
  place(1, QPointF(100, 100));
  ASSERT_TRUE(editor().undo.canUndo());
  list().chooseEntry(1);
  editor().PlaceTrack(300, 300, 90);
  ASSERT_EQ(editor().Trackanzahl(), 2);
  EXPECT_FLOAT_EQ(track(1).Winkel, 90);
  EXPECT_NEAR(track(1).absX(0), 300, 0.01);
  EXPECT_NEAR(track(1).absY(0), 300, 0.01);
  EXPECT_EQ(editor().undo.caption(), QStringLiteral("Rückgängig: Gleis positionieren"));
  EXPECT_EQ(editor().SelectTrack, 1);
  editor().MakeUndo();
  EXPECT_EQ(editor().Trackanzahl(), 1);
  EXPECT_EQ(editor().undo.caption(), QStringLiteral("Rückgängig: Gleis platzieren"));
}

// The context menu's "&Anschlüsse tauschen" swaps the right-clicked track, also the second of a
// selection, as the Edit menu and the key A swap the track the menus were refreshed for, and
// forgets it afterwards.
TEST_F(EditorTest, ContextMenuSwapsTheRightClickedTrackOfASelection) {
  const int a = place(2, QPointF(200, 300));  // curves: a, b at a's point 1, c at b's point 1
  editor().bauen_MouseUp(1, kLeftButton, 0);
  editor().bauen_MouseUp(1, kLeftButton, 0);
  const int c = 2;
  ASSERT_TRUE(track(c).MPoints[0].Connect);
  const Track before = track(a);
  editor().toggleSelection(a);
  editor().toggleSelection(c);
  // The fixture's curves draw no hit image; give c one where it lies, on top of the others.
  const QPoint onC(int(track(c).PosX), int(track(c).PosY));
  editor().picture().trk.at(std::size_t(c)).rect = QRect(onC - QPoint(5, 5), QSize(10, 10));
  ASSERT_EQ(editor().hitTest(onC), (HitTarget{HitTarget::TrackImage, c}));
  editor().mouseRelease(onC, kRightButton, 0);  // the right click on c
  ASSERT_EQ(editor().SegmentTracks, (std::vector<std::int16_t>{0, 2}));
  const std::vector<MenuItem> items = contextMenuItems();
  const auto swap = std::find_if(items.begin(), items.end(),
                                 [](const MenuItem& m) { return m.caption == QStringLiteral("&Anschlüsse tauschen"); });
  ASSERT_NE(swap, items.end());
  ASSERT_TRUE(menuEntry(*swap, editor()).enabled);
  swap->action(editor());
  // c hangs on b by its other end now; a did not move; the selection still holds both.
  EXPECT_TRUE(track(c).MPoints[1].Connect);
  EXPECT_EQ(track(c).MPoints[1].GLIndex, 1);
  EXPECT_FALSE(track(c).MPoints[0].Connect);
  EXPECT_EQ(track(a).PosX, before.PosX);
  EXPECT_EQ(track(a).PosY, before.PosY);
  EXPECT_EQ(track(a).Winkel, before.Winkel);
  EXPECT_EQ(editor().SegmentTracks, (std::vector<std::int16_t>{0, 2}));
  EXPECT_EQ(editor().GIndex, PlanEditor::kNone);
}

// The images of a new plan lie in the order of its tracks, whatever the last plan's order was.
TEST_F(EditorTest, ANewPlanStacksItsImagesInTrackOrder) {
  const QPointF overlap(130, 103);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    place(1, QPointF(100, 100));
    place(1, QPointF(120, 100));
    editor().BauenVisibleFalse();  // no append arrow over the overlap
    EXPECT_EQ(editor().hitTest(overlap), (HitTarget{HitTarget::TrackImage, 1}));
    editor().SelectTrack = 1;
    editor().sendToBack();
    EXPECT_EQ(editor().hitTest(overlap), (HitTarget{HitTarget::TrackImage, 0}));
    plan().Neu(700, 700, false);
  }
}

// A copy goes where the pointer is over the plan, else into the middle of the view (the last
// pointer position in a script, the middle before any); it is selected and scrolled into view.
// The context menu's "&Einfügen" pastes where the menu was opened.
TEST_F(EditorTest, PasteLandsAtThePointerOrInTheMiddleOfTheView) {
  const int a = place(1, QPointF(100, 100));
  editor().SelectTrack = std::int16_t(a);
  editor().copySelection();
  auto pastedCentre = [&] {
    const int n = editor().Trackanzahl() - 1;
    EXPECT_EQ(editor().SegmentTracks, std::vector<std::int16_t>{std::int16_t(n)});
    return editcmd::imagesBox(editor().context(), {std::int16_t(n)}).center();
  };
  auto near = [](QPointF p, QPointF q) { return std::abs(p.x() - q.x()) <= 0.5 && std::abs(p.y() - q.y()) <= 0.5; };

  editor().mouseMove(QPointF(600, 400), 0, 0);
  editor().paste();
  EXPECT_TRUE(near(pastedCentre(), QPointF(600, 400)));

  editor().pointerLeft();
  editor().paste();
  EXPECT_TRUE(near(pastedCentre(), QPointF(500, 350)));

  editor().mouseMove(QPointF(2900, 100), 0, 0);  // beyond the 700 cm plan
  editor().paste();
  EXPECT_TRUE(near(pastedCentre(), QPointF(500, 350) + QPointF(40, 40)));  // the first copy lies there

  editor().mouseMove(QPointF(600, 400), 0, 0);
  editor().view().setScrollPosition(1500, 1500);  // the pointer's place is out of view now
  editor().paste();
  const QPointF far = pastedCentre();
  const Viewport v = editor().view().viewport();
  EXPECT_TRUE(QRectF(v.hValue, v.vValue, v.visibleWidth, v.visibleHeight).contains(far)) << v.hValue << "," << v.vValue;

  click(QPointF(120, 103), kRightButton);  // on a, away from its ends' arrows
  editor().mouseMove(QPointF(900, 900), 0, 0);  // over the menu's entry
  editor().pasteAtContextMenu();
  EXPECT_TRUE(near(pastedCentre(), QPointF(120, 103)));
}

}  // namespace
