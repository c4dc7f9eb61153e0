// The undo list, copy, paste and cut.

#include "CommandFixture.h"
#include "editor/commands/ClipboardCommands.h"
#include "plan/TrackGeometry.h"

using namespace cmdfixtures;
using namespace editcmd;

namespace {

class UndoTest : public CommandTest {};

TEST_F(UndoTest, ThreeUndosRemoveThreePlacedTracksInReverseOrderThenNothing) {
  // place records no undo step, so this curve survives all the undos below.
  place(Curve, 600, 600);  // not recorded
  placeRecorded(Straight, 100, 100);
  placeRecorded(Straight, 200, 100);
  placeRecorded(Straight, 300, 100);
  EXPECT_EQ(hooks.undoCaption, UndoList::kCaptionPrefix + "Gleis platzieren");
  for (float x : {300.0f, 200.0f, 100.0f}) {
    // The newest track has the last index, so each undo removes the track that was placed most
    // recently.
    ASSERT_EQ(track(plan.Trackanzahl() - 1).PosX, x);
    MakeUndo(c);
    EXPECT_TRUE(std::none_of(plan.Tracks.begin(), plan.Tracks.end(), [x](const Track& t) { return t.PosX == x; }));
  }
  EXPECT_EQ(plan.Trackanzahl(), 1);
  // An empty undo list shows the "Nicht möglich" caption and disables the undo entry.
  EXPECT_EQ(hooks.undoCaption, UndoList::kCaptionPrefix + "Nicht möglich");
  EXPECT_FALSE(hooks.undoEnabled);
  // A fourth undo with nothing recorded leaves the plan unchanged.
  MakeUndo(c);
  EXPECT_EQ(plan.Trackanzahl(), 1);
}

TEST_F(UndoTest, TheDepthBoundsTheStepsKeptOldestFirst) {
  // Depths below kMinSteps are raised to it.
  state.undo.setDepth(1);  // raised to the least depth, three
  EXPECT_EQ(state.undo.depth(), UndoHistory::kMinSteps);
  for (int i = 0; i < 4; ++i) placeRecorded(Straight, 100.0f * float(i + 1), 100);
  MakeUndo(c);
  MakeUndo(c);
  MakeUndo(c);
  MakeUndo(c);
  // Four steps were recorded and three kept: 4 - 3 = 1. The oldest step was dropped, so its track
  // cannot be taken back.
  EXPECT_EQ(plan.Trackanzahl(), 1);
}

TEST_F(UndoTest, UndoingAnAppendFreesTheNeighbourAndShowsTheCaption) {
  const int a = place(Straight, 100, 100);
  append(a, 1, Straight);
  EXPECT_EQ(hooks.undoCaption, UndoList::kCaptionPrefix + "Gleis anfügen");
  MakeUndo(c);
  EXPECT_EQ(plan.Trackanzahl(), 1);
  EXPECT_FALSE(track(a).MPoints[1].Connect);
  // Undoing the append also clears the current track, which was the removed one.
  EXPECT_EQ(state.SelectTrack, kNoTrack);
}

TEST_F(UndoTest, EveryMoveIsKept) {
  const int a = place(Straight, 100, 100);
  const int b = place(Straight, 300, 100);
  select({std::int16_t(a)});
  // Each move is a step of its own, even with the same caption as the one before.
  moveSelection(10, 20);
  select({std::int16_t(b)});
  moveSelection(-40, 60);
  EXPECT_EQ(hooks.undoCaption, UndoList::kCaptionPrefix + "Gleise verschieben");
  MakeUndo(c);
  // The first undo takes back only b's move, so a stays at 110.
  EXPECT_EQ(track(b).PosX, 300);
  EXPECT_EQ(track(b).PosY, 100);
  EXPECT_EQ(track(a).PosX, 110);  // the first move stays
  EXPECT_EQ(hooks.undoCaption, UndoList::kCaptionPrefix + "Gleise verschieben");
  MakeUndo(c);
  EXPECT_EQ(track(a).PosX, 100);
  EXPECT_EQ(hooks.undoCaption, UndoList::kCaptionPrefix + "Nicht möglich");
}

TEST_F(UndoTest, UndoingAMoveRejoinsEndsThatMeetAgain) {
  const int a = place(Straight, 100, 100);
  const int b = append(a, 1, Straight);
  select({std::int16_t(b)});
  moveSelection(50, 50);
  // The move pulls b's end 0 away from a's end 1, which breaks the joint.
  ASSERT_FALSE(track(a).MPoints[1].Connect);
  MakeUndo(c);
  // The undo puts b back on a's end and rejoins it on both sides.
  EXPECT_TRUE(joined(a, 1, b, 0));
}

class ClipboardTest : public CommandTest {
 protected:
  // The box a paste centres: the tracks' drawings with their arcs.
  QRectF drawnBox(std::initializer_list<int> tracks) {
    // QRectF's union with a null rectangle gives the other rectangle, so the first track sets the
    // box.
    QRectF box;
    // The last argument to TrackBounds asks for the arcs too, so the box covers what is drawn.
    for (int t : tracks) box |= TrackBounds(*plan.definitionOf(track(t)), track(t).PosX, track(t).PosY, track(t).Winkel, true);
    return box;
  }
};

TEST_F(ClipboardTest, PastingOneTrackCentresItOnThePointWithItsAngle) {
  const int a = place(Straight, 300, 200, 45);
  placeRecorded(Curve, 100, 100);
  state.SelectTrack = std::int16_t(a);
  Copy(c);
  EXPECT_TRUE(state.menu.pasteEnabled);
  ASSERT_EQ(Paste(c, {600, 500}), 1);
  // Index 2 is the paste, after a (0) and the curve (1).
  const Track& p = track(2);
  EXPECT_NEAR(drawnBox({2}).center().x(), 600, 0.5);  // boxes are whole plan units
  EXPECT_NEAR(drawnBox({2}).center().y(), 500, 0.5);
  // The paste keeps the copied track's 45 degrees.
  EXPECT_EQ(p.Winkel, 45);
  EXPECT_EQ(state.SegmentTracks, std::vector<std::int16_t>{2});
  EXPECT_EQ(state.undo.caption(), UndoList::kCaptionPrefix + "Gleis einfügen");
}

TEST_F(ClipboardTest, PastingAGroupKeepsItsInnerJointsOnlyAndItsOffsets) {
  const int outside = place(Straight, 60, 100);
  const int a = append(outside, 1, Straight);
  const int b = append(a, 1, Curve);
  const float ax = track(a).PosX, ay = track(a).PosY, bx = track(b).PosX, by = track(b).PosY;
  select({std::int16_t(b), std::int16_t(a)});
  Copy(c);
  ASSERT_EQ(Paste(c, {500, 600}), 2);
  // The copies follow the selection order b, a, so b's copy gets index 3 and a's copy gets index
  // 4.
  const int pb = 3, pa = 4;
  // The inner joint b:0 to a:1 is carried over to the copies.
  EXPECT_TRUE(joined(pb, 0, pa, 1));
  EXPECT_FALSE(track(pa).MPoints[0].Connect);  // the joint to the outside track is not copied
  EXPECT_FLOAT_EQ(track(pa).PosX - track(pb).PosX, ax - bx);
  EXPECT_FLOAT_EQ(track(pa).PosY - track(pb).PosY, ay - by);
  const QPointF centre = drawnBox({pb, pa}).center();
  EXPECT_NEAR(centre.x(), 500, 0.5);  // boxes are whole plan units
  EXPECT_NEAR(centre.y(), 600, 0.5);
  EXPECT_EQ(state.SegmentTracks, (std::vector<std::int16_t>{3, 4}));
  // The last pasted track becomes the current one.
  EXPECT_EQ(state.SelectTrack, 4);
  EXPECT_EQ(state.undo.caption(), UndoList::kCaptionPrefix + "Gleise einfügen");
  EXPECT_TRUE(planfixtures::jointsSymmetric(plan));
}

// A copy that would lie exactly on tracks of the same kind (pasted twice at one place, or onto
// its originals) would be invisible: it moves on by a step until its place is free.
TEST_F(ClipboardTest, ACopyNeverLiesExactlyOnItsTwin) {
  const int a = place(Curve, 300, 200, 45);
  const int b = append(a, 1, Straight);
  select({std::int16_t(a), std::int16_t(b)});
  Copy(c);
  const QPointF onOriginals = drawnBox({a, b}).center();
  // The box is measured in whole plan units: the copy comes within a fraction of a unit.
  ASSERT_EQ(Paste(c, onOriginals), 2);
  // On the originals the copy steps on by 40 units in x and in y.
  EXPECT_NEAR(track(2).PosX, track(a).PosX + 40, 0.5);
  EXPECT_NEAR(track(2).PosY, track(a).PosY + 40, 0.5);
  ASSERT_EQ(Paste(c, onOriginals), 2);  // the first copy is in the way too now
  // The first copy now takes the place at +40, so the second copy steps on to +80.
  EXPECT_NEAR(track(4).PosX, track(a).PosX + 80, 0.5);
  EXPECT_NEAR(track(5).PosY, track(b).PosY + 80, 0.5);
  ASSERT_EQ(Paste(c, onOriginals + QPointF(200, 0)), 2);  // a free place takes the copy as asked
  // At a free place there is no step, so the copy lies 200 units from a as asked.
  EXPECT_NEAR(track(6).PosX, track(a).PosX + 200, 0.5);
}

TEST_F(ClipboardTest, CopyWithoutSelectionOrCurrentTrackKeepsTheClipboard) {
  const int a = place(Curve, 300, 200, 45);
  state.SelectTrack = std::int16_t(a);
  Copy(c);
  state.SelectTrack = kNoTrack;
  place(Straight, 100, 100);
  // With nothing selected and no current track, Copy keeps the curve that was copied before.
  Copy(c);
  ASSERT_EQ(state.clip.ClipTracks.size(), 1u);
  EXPECT_EQ(state.clip.ClipTracks[0].TrackBiblioIndex, Curve);
  EXPECT_TRUE(state.menu.pasteEnabled);
}

TEST_F(ClipboardTest, CopyingBeforeAnythingWasCopiedLeavesPasteDisabled) {
  Copy(c);
  // The clipboard is never filled, so paste stays disabled and pasting at any point adds no track.
  EXPECT_FALSE(state.clip.ClipFilled);
  EXPECT_FALSE(state.menu.pasteEnabled);
  EXPECT_EQ(Paste(c, {}), 0);
}

TEST_F(ClipboardTest, PastedTracksDoNotKeepTheSelectionColour) {
  // Mark = 2 gives selected tracks the selection colour, which the assertion below relies on.
  picture.settings().Mark = 2;
  const int a = place(Straight, 100, 100);
  const int b = place(Straight, 300, 100);
  select({std::int16_t(a), std::int16_t(b)});
  ASSERT_EQ(track(a).Color, std::int32_t(picture.settings().ColorSelect));
  Copy(c);
  clearSelectionDisplay(c);
  Paste(c, {});
  clearSelectionDisplay(c);
  // Once the selection display is cleared, no track may keep a colour: -1 for originals and copies
  // alike.
  for (const Track& t : plan.Tracks) EXPECT_EQ(t.Color, -1) << t.Index;
}

TEST_F(ClipboardTest, CutCopiesThenDeletes) {
  const int a = place(Curve, 300, 200, 45);
  place(Straight, 100, 100);
  state.SelectTrack = std::int16_t(a);
  // Cut is a Copy followed by a delete. Afterwards the straight moves down to index 0, and the
  // paste brings the curve back at index 1.
  state.Ignore = true;  // as a right click leaves it
  Cut(c);
  EXPECT_EQ(plan.Trackanzahl(), 1);
  EXPECT_EQ(track(0).TrackBiblioIndex, Straight);
  ASSERT_EQ(Paste(c, {}), 1);
  EXPECT_EQ(track(1).TrackBiblioIndex, Curve);
}

}  // namespace

namespace {

TEST_F(UndoTest, ClearingThePlanEmptiesTheUndoListButKeepsTheClipboard) {
  const int a = placeRecorded(Straight, 100, 100);
  state.SelectTrack = std::int16_t(a);
  Copy(c);
  // Clearing the plan empties the undo list, so the undo below does nothing. The clipboard
  // survives, and the copied track can be pasted once more.
  clearAllTracks(c);
  EXPECT_EQ(plan.Trackanzahl(), 0);
  EXPECT_FALSE(state.undo.canUndo());
  MakeUndo(c);
  EXPECT_EQ(Paste(c, {}), 1);
}

}  // namespace
