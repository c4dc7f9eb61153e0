// Deleting tracks with the renumbering, the stacking order and the tunnel flag.

#include "CommandFixture.h"
#include "editor/commands/Deletion.h"
#include "editor/commands/StackingCommands.h"

using namespace cmdfixtures;
using namespace editcmd;

namespace {

class DeletionTest : public CommandTest {};

// Five straights at x 100 to 500. Deleting the selection {4, 2, 0}, listed from the last track
// down, leaves the former tracks 1 and 3 (x 200 and 400) at indices 0 and 1. Deleting also clears
// the segment and the selected track.
TEST_F(DeletionTest, DeletingASelectionPickedFromTheLastTrackBackwards) {
  for (int i = 0; i < 5; ++i) place(Straight, 100.0f * float(i + 1), 100);
  select({4, 2, 0});
  ASSERT_TRUE(deleteCommand(c));
  ASSERT_EQ(plan.Trackanzahl(), 2);
  EXPECT_EQ(track(0).PosX, 200);
  EXPECT_EQ(track(1).PosX, 400);
  EXPECT_FALSE(state.Segment);
  EXPECT_EQ(state.SelectTrack, kNoTrack);
}

// placeRecorded gives the history a step first. After a (index 0) goes, b becomes 0 and d becomes
// 1. b's joint to a is cleared, and the b-d joint now refers to the new indices.
TEST_F(DeletionTest, DeletingRenumbersJointsAndIsAStep) {
  const int a = placeRecorded(Straight, 100, 100);
  const int b = append(a, 1, Straight);
  const int d = append(b, 1, Straight);
  select({std::int16_t(a)});
  ASSERT_TRUE(deleteCommand(c));
  EXPECT_EQ(state.undo.caption(), UndoList::kCaptionPrefix + "Gleis löschen");
  EXPECT_FALSE(track(0).MPoints[0].Connect);
  EXPECT_TRUE(joined(0, 1, 1, 0));
  (void)d;
  EXPECT_TRUE(planfixtures::jointsSymmetric(plan));
}

// The first call fails because, with Ignore false, a set SelectTrack alone is not enough. The
// second fails because the window is not active even though Ignore is set. Only the third call
// deletes.
TEST_F(DeletionTest, NeedsAKnownOrVisibleSelectionAndAnActiveWindow) {
  const int a = place(Straight, 100, 100);
  state.SelectTrack = std::int16_t(a);
  EXPECT_FALSE(deleteCommand(c));  // nothing marked
  state.Ignore = true;
  hooks.active = false;
  EXPECT_FALSE(deleteCommand(c));
  hooks.active = true;
  EXPECT_TRUE(deleteCommand(c));
  EXPECT_EQ(plan.Trackanzahl(), 0);
}

// a=0, n=1, z=2, last=3. Removing track 0 lowers every kept index by one: the segment becomes {2},
// SelectTrack becomes 2 and the swap partner becomes 1. Trackaktuell becomes the new count, 3. The
// turnout loses its joint to a, and the picture's track list shrinks along with the plan.
TEST_F(DeletionTest, RemovingATrackKeepsEveryKeptIndexOnItsTrack) {
  const int a = place(Straight, 100, 100);
  const int n = append(a, 1, Turnout);
  const int z = place(Straight, 500, 500);
  const int last = place(Straight, 600, 600);
  state.SegmentTracks = {std::int16_t(last), std::int16_t(a)};
  state.Segment = true;
  state.SelectTrack = std::int16_t(last);
  state.swap.rememberAppend(z, 1, 0);
  RemoveTrack(c, a);
  EXPECT_EQ(state.SegmentTracks, std::vector<std::int16_t>{std::int16_t(last - 1)});
  EXPECT_EQ(state.SelectTrack, last - 1);
  EXPECT_EQ(state.swap.SwapPartnerTrack, z - 1);
  EXPECT_EQ(state.Trackaktuell, plan.Trackanzahl());
  EXPECT_FALSE(track(n - 1).MPoints[0].Connect);
  EXPECT_EQ(picture.trk.size(), std::size_t(plan.Trackanzahl()));
}

class StackingTest : public CommandTest {};

// At (130, 103) both straights overlap, and the later one is on top. sendToBack puts the selected
// track under the other, and bringToFront reverses that. With no track selected, sendToBack
// changes nothing.
TEST_F(StackingTest, BackgroundAndForegroundChangeWhichTrackAClickReaches) {
  const int lower = place(Straight, 100, 100);
  const int upper = place(Straight, 120, 100);
  const QPointF overlap(130, 103);
  EXPECT_EQ(state.stacking.trackAt(picture, plan.Trackanzahl(), overlap), upper);
  state.SelectTrack = std::int16_t(upper);
  sendToBack(c);
  EXPECT_EQ(state.stacking.trackAt(picture, plan.Trackanzahl(), overlap), lower);
  bringToFront(c);
  EXPECT_EQ(state.stacking.trackAt(picture, plan.Trackanzahl(), overlap), upper);
  state.SelectTrack = kNoTrack;
  sendToBack(c);
  EXPECT_EQ(state.stacking.trackAt(picture, plan.Trackanzahl(), overlap), upper);
}

// Setting the tunnel flag sends the track behind the others, and the place step recorded before
// stays undoable. Once both tracks are tunnels, clearing the flag on upper brings it back above
// lower.
TEST_F(StackingTest, TunnelSendsImagesBackAndClearingItBringsThemFront) {
  const int lower = place(Straight, 100, 100);
  const int upper = place(Straight, 120, 100);
  const QPointF overlap(130, 103);
  state.SelectTrack = std::int16_t(upper);
  recordUndo(c, UndoList::kPlace, upper);
  SetTunnel(c, true);
  EXPECT_TRUE(track(upper).Tunnel);
  EXPECT_EQ(state.stacking.trackAt(picture, plan.Trackanzahl(), overlap), lower);
  EXPECT_TRUE(state.undo.canUndo());  // the undo list is not touched
  state.SelectTrack = std::int16_t(lower);
  SetTunnel(c, true);
  state.SelectTrack = std::int16_t(upper);
  SetTunnel(c, false);
  EXPECT_FALSE(track(upper).Tunnel);
  EXPECT_EQ(state.stacking.trackAt(picture, plan.Trackanzahl(), overlap), upper);
}

// With a selection, SetTunnel sets the flag on each selected track, not only on SelectTrack.
TEST_F(StackingTest, TunnelActsOnTheWholeSelection) {
  const int a = place(Straight, 100, 100);
  const int b = place(Straight, 300, 100);
  select({std::int16_t(a), std::int16_t(b)});
  SetTunnel(c, true);
  EXPECT_TRUE(track(a).Tunnel);
  EXPECT_TRUE(track(b).Tunnel);
}

TEST_F(StackingTest, RemovalHandsTheSlotsDownToTheLaterTracks) {
  place(Straight, 100, 100);
  const int mid = place(Straight, 120, 100);
  const int top = place(Straight, 140, 100);
  state.SelectTrack = std::int16_t(mid);
  sendToBack(c);  // slot 1 at the bottom
  // Removing track 0 renumbers mid to 0 and top to 1. The click expected below therefore names the
  // former mid by its new index.
  RemoveTrack(c, 0);
  // Former track `top` now sits in slot 1, at the bottom; former `mid` in slot 0 above it.
  EXPECT_EQ(state.stacking.trackAt(picture, plan.Trackanzahl(), QPointF(150, 103)), 0);
  (void)top;
}

}  // namespace
