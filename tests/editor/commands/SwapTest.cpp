// "&Anschlüsse tauschen" and the menu states that depend on the joints.

#include "CommandFixture.h"
#include "editor/commands/Swap.h"

using namespace cmdfixtures;
using namespace editcmd;

namespace {

class SwapTest : public CommandTest {};

TEST_F(SwapTest, RightClickSwapCyclesTheEndsByWhichATurnoutHangs) {
  const int a = place(Straight, 100, 200);
  const int n = append(a, 1, Turnout);
  ASSERT_TRUE(joined(n, 0, a, 1));
  for (int expected : {1, 2, 0, 1}) {
    // kNoTrack names no track, so the turnout just appended is the one swapped. Its three points
    // take turns at a's end 1: 1, 2, 0, then back to 1.
    ASSERT_TRUE(DreheTrack(c, kNoTrack)) << expected;
    // The swap re-creates the turnout rather than adding a track, so the count stays 2.
    ASSERT_EQ(plan.Trackanzahl(), 2);
    EXPECT_TRUE(joined(n, expected, a, 1)) << expected;
    // The newly joined point must lie on a's end within 0.01 units, so the turnout is moved as
    // well as rejoined.
    EXPECT_NEAR(pointAt(n, expected).x(), pointAt(a, 1).x(), 0.01);
    EXPECT_NEAR(pointAt(n, expected).y(), pointAt(a, 1).y(), 0.01);
    EXPECT_EQ(state.SegmentTracks, std::vector<std::int16_t>{std::int16_t(n)});
    EXPECT_EQ(state.SelectTrack, n);
  }
  EXPECT_TRUE(planfixtures::jointsSymmetric(plan));
}

TEST_F(SwapTest, RefusedForStraightsAndBufferStops) {
  const int a = place(Straight, 100, 200);
  const int s = append(a, 1, Straight);
  const QPointF before = pointAt(s, 0);
  // A straight is refused, and its point 0 stays exactly where it was.
  EXPECT_FALSE(DreheTrack(c, s));
  EXPECT_EQ(pointAt(s, 0), before);
  RefreshMenu(c, s);
  EXPECT_FALSE(state.menu.swapEnabled);
  const int stop = append(s, 1, BufferStop);
  EXPECT_FALSE(DreheTrack(c, stop));
  // A count of 3 shows that neither refusal removed or re-created a track.
  EXPECT_EQ(plan.Trackanzahl(), 3);
}

TEST_F(SwapTest, RefusedForATrackJoinedAtTwoPoints) {
  const int a = place(Straight, 100, 200);
  const int n = append(a, 1, Turnout);
  // The turnout now hangs by its points 0 and 1, so it has no single end to cycle.
  append(n, 1, Straight);
  RefreshMenu(c, n);
  EXPECT_FALSE(state.menu.swapEnabled);
  // A refused menu refresh leaves no swap partner point behind.
  EXPECT_EQ(state.swap.SwapPartnerPoint, kNoPoint);
  EXPECT_FALSE(DreheTrack(c, n));
  EXPECT_TRUE(joined(n, 0, a, 1));
}

TEST_F(SwapTest, MenuEnablesSwapForATurnoutHangingByOneEnd) {
  const int a = place(Straight, 100, 200);
  const int n = append(a, 1, Turnout);
  RefreshMenu(c, n);
  EXPECT_TRUE(state.menu.swapEnabled);
  // Refreshing the menu for n stores n in GIndex. swapCommand then acts on it and resets GIndex to
  // kNoTrack.
  EXPECT_EQ(state.GIndex, n);
  EXPECT_TRUE(swapCommand(c));
  EXPECT_EQ(state.GIndex, kNoTrack);
  // The turnout now hangs on a's end 1 by its point 1, not 0.
  EXPECT_TRUE(joined(n, 1, a, 1));
}

TEST_F(SwapTest, SwapInsideASelectionKeepsTheOtherEntriesOnTheirTracksAndIsAStep) {
  const int a = place(Straight, 100, 200);
  const int n = append(a, 1, Turnout);  // undo entry 22 for n
  const int far = place(Straight5, 500, 500);
  const float farX = track(far).PosX;
  select({std::int16_t(a), std::int16_t(n), std::int16_t(far)});
  RefreshMenu(c, n);
  ASSERT_TRUE(DreheTrack(c, n));
  // n was removed and re-created last: the far track moved down one index.
  ASSERT_EQ(state.SegmentTracks.size(), 3u);
  // The third entry still names the far track after its index shifted down by one.
  EXPECT_EQ(track(state.SegmentTracks[2]).PosX, farX);
  // The second entry follows n to its new, last index.
  EXPECT_EQ(state.SegmentTracks[1], plan.Trackanzahl() - 1);
  EXPECT_EQ(state.undo.caption(), UndoList::kCaptionPrefix + "Anschlüsse tauschen");
}

TEST_F(SwapTest, AForeignSwapStateIsNotAppliedToAnotherTrack) {
  const int a = place(Straight, 100, 200);
  const int n = append(a, 1, Turnout);
  const int b = place(Straight, 400, 400);
  const int m = append(b, 1, Turnout);
  // A remembered append that belongs to a's end must not steer the swap of m.
  state.swap.rememberAppend(a, 1, 0);  // left over from n
  ASSERT_TRUE(DreheTrack(c, m));
  const int newM = plan.Trackanzahl() - 1;
  // m is re-created last and hangs on b's end 1 by its point 1. n, which the stale state names,
  // stays joined by point 0.
  EXPECT_TRUE(joined(newM, 1, b, 1));
  EXPECT_TRUE(joined(n, 0, a, 1));
}

}  // namespace
