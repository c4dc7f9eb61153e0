// Searching, cutting and making joints between selected tracks, and the connect tool.

#include <cmath>

#include "CommandFixture.h"
#include "editor/commands/Connecting.h"

using namespace cmdfixtures;
using namespace editcmd;

namespace {

class ConnectingTest : public CommandTest {};

// Two straights share one origin and are joined twice below: the fifth argument of SetMPoint is
// the partner's point and the sixth is the partner track, as the joined checks show. With both
// joints present, the test can tell which joint the command cuts. The caption check shows that
// disconnecting records its own step over the earlier place step.
TEST_F(ConnectingTest, DisconnectCutsOnlyTheLowerPointJointOfTheFirstSelectedTrack) {
  const int a = place(Straight, 100, 100);
  const int b = place(Straight, 100, 100);
  // Joined twice: A0-B1 and A1-B0.
  plan.Tracks[0].SetMPoint(0, track(a).MPoints[0].X, track(a).MPoints[0].Y, 1, 1, b);
  plan.Tracks[1].SetMPoint(1, track(b).MPoints[1].X, track(b).MPoints[1].Y, 1, 0, a);
  plan.Tracks[0].SetMPoint(1, track(a).MPoints[1].X, track(a).MPoints[1].Y, 1, 0, b);
  plan.Tracks[1].SetMPoint(0, track(b).MPoints[0].X, track(b).MPoints[0].Y, 1, 1, a);
  recordUndo(c, UndoList::kPlace, b);
  select({std::int16_t(a), std::int16_t(b)});

  // With a and b selected, only A0-B1 is cut. That is the joint at the lower point index of a, the
  // first selected track, so A1-B0 survives.
  DisconnectTracks(c);

  EXPECT_FALSE(track(a).MPoints[0].Connect);
  EXPECT_FALSE(track(b).MPoints[1].Connect);
  EXPECT_TRUE(joined(a, 1, b, 0));
  EXPECT_EQ(state.undo.caption(), UndoList::kCaptionPrefix + "Gleise trennen");
  EXPECT_TRUE(messages().isEmpty());
}

// Each call adds one message, in order. With nothing selected it asks for two joined tracks; with
// three selected it allows only two; with two unjoined tracks (a at 100 and b at 300, 300) it
// reports that they are not joined.
TEST_F(ConnectingTest, DisconnectAnswersWrongSelections) {
  const int a = place(Straight, 100, 100);
  const int b = place(Straight, 300, 300);
  const int d = place(Straight, 500, 300);
  DisconnectTracks(c);
  select({std::int16_t(a), std::int16_t(b), std::int16_t(d)});
  DisconnectTracks(c);
  select({std::int16_t(a), std::int16_t(b)});
  DisconnectTracks(c);
  EXPECT_EQ(messages(), QStringList({kSelectTwoJoinedFirst, kOnlyTwoJoined, kNotJoined}));
}

// Track B turned by 90 degrees, its point 0 put next to A's point 1 with an offset in x.
struct SearchCase {
  // Distance in plan units added in x after B's point 0 has been laid exactly on A's point 1.
  float offset;
  // Whether the search is expected to join the two points at this offset.
  bool joins;
};
// Makes gtest print the offset when naming or reporting a failed case, instead of raw bytes.
void PrintTo(const SearchCase& k, std::ostream* os) { *os << "offset " << k.offset; }

class SearchWindowTest : public ConnectingTest, public ::testing::WithParamInterface<SearchCase> {};

// B is turned 90 degrees so that its end does not face A's end. A join at a small offset therefore
// shows that the search goes by distance alone. The final check shows that the search never turns
// or shifts a track.
TEST_P(SearchWindowTest, JoinsWithinAQuarterOfTheToleranceWhateverTheDirections) {
  const int a = place(Straight, 100, 100);
  const int b = place(Straight, 0, 0, 90);
  const QPointF target = pointAt(a, 1);
  // Shifts B by the gap between the two points plus the case's offset, so B's point 0 sits offset
  // units right of A's point 1.
  plan.Tracks[1].PosX += float(target.x() - pointAt(b, 0).x()) + GetParam().offset;
  plan.Tracks[1].PosY += float(target.y() - pointAt(b, 0).y());
  select({std::int16_t(a), std::int16_t(b)});

  SearchAndConnect(c);

  EXPECT_EQ(joined(a, 1, b, 0), GetParam().joins);
  EXPECT_EQ(messages(), QStringList({GetParam().joins ? kFoundAndJoined : kNoneFound}));
  EXPECT_EQ(track(b).Winkel, 90);  // nothing moves
}

// ConToleranz 10 mm: the window is 2.5 plan units, the automatic search's 4.
INSTANTIATE_TEST_SUITE_P(Offsets, SearchWindowTest,
                         ::testing::Values(SearchCase{0, true}, SearchCase{2.4f, true}, SearchCase{2.6f, false},
                                           SearchCase{3.5f, false}));

// Both short tracks lie at the same origin, so a0 meets b0 and b1, and a1 meets both as well. Only
// a0-b0 is joined and both point 1 ends stay free, so the search stops after the first pair it
// finds.
TEST_F(ConnectingTest, SearchJoinsOnlyTheFirstPairInPointOrder) {
  // Two short tracks lying on each other: every end meets every end.
  const int a = place(Short, 100, 100);
  const int b = place(Short, 100, 100);
  select({std::int16_t(a), std::int16_t(b)});
  SearchAndConnect(c);
  EXPECT_TRUE(joined(a, 0, b, 0));
  EXPECT_FALSE(track(a).MPoints[1].Connect);
  EXPECT_FALSE(track(b).MPoints[1].Connect);
}

// With no selection the message asks for two tracks; with one track selected it says only two are
// allowed.
TEST_F(ConnectingTest, SearchAnswersWrongSelections) {
  place(Straight, 100, 100);
  SearchAndConnect(c);
  select({0});
  SearchAndConnect(c);
  EXPECT_EQ(messages(), QStringList({kSelectTwoFirst, kOnlyTwo}));
}

// The first call, made before any track exists, asks for a selection. The chain f-a-b-e has buffer
// stops at both outer ends, and every other end is joined inside the selection. No free end is
// left, so the tool refuses and its mode stays off.
TEST_F(ConnectingTest, ToolRefusesSelectionsWithoutFreeEnds) {
  ConnectingTracks(c);
  const int a = place(Straight, 100, 100);
  const int b = append(a, 1, Straight);
  const int e = append(b, 1, BufferStop);
  const int f = append(a, 0, BufferStop);
  select({std::int16_t(a), std::int16_t(b), std::int16_t(e), std::int16_t(f)});
  EXPECT_FALSE(ConnectingTracks(c));
  EXPECT_FALSE(plan.ConnectTracks);
  EXPECT_EQ(messages(), QStringList({kSelectToMoveFirst, kNoFreeEnds}));
}

// Tool sequence: ConnectingTracks switches the mode on and sets the first-pick status. The first
// pick names the track to move and its end, and the second pick names the end it goes to. The
// moved track lands on fixed's point 1 and is joined there. The unselected track stays put, and
// the mode and segment flag are cleared.
TEST_F(ConnectingTest, ToolOnASingleTrackMovesOnlyThatTrack) {
  const int fixed = place(Straight, 100, 100);
  const int other = place(Curve, 400, 400);
  const int moved = place(Straight, 300, 200, 30);
  select({std::int16_t(moved)});
  const QString caption = state.undo.caption();
  ASSERT_TRUE(ConnectingTracks(c));
  EXPECT_EQ(hooks.status, kToolFirstPick);
  // An unchanged caption shows that starting the tool records no undo step.
  EXPECT_EQ(state.undo.caption(), caption);  // the tool changes nothing yet

  // A click 2 units right and 1 down from the point still picks point 0.
  EXPECT_EQ(connectToolPick(c, moved, pointAt(moved, 0) + QPointF(2, 1)), PickResult::Taken);
  EXPECT_EQ(hooks.status, kToolSecondPick);
  const QPointF otherBefore = pointAt(other, 0);
  EXPECT_EQ(connectToolPick(c, fixed, pointAt(fixed, 1)), PickResult::Taken);

  EXPECT_TRUE(joined(fixed, 1, moved, 0));
  EXPECT_NEAR(pointAt(moved, 0).x(), pointAt(fixed, 1).x(), 0.01);
  EXPECT_NEAR(pointAt(moved, 0).y(), pointAt(fixed, 1).y(), 0.01);
  EXPECT_EQ(pointAt(other, 0), otherBefore);
  EXPECT_FALSE(plan.ConnectTracks);
  EXPECT_FALSE(state.Segment);
  EXPECT_TRUE(planfixtures::jointsSymmetric(plan));
}

// b and m form a two-track segment, and m's free point 1 is picked to join fixed. b must follow as
// a rigid body. The inner joint stays joined and coincident within 0.05, and the distance from b's
// point 0 to m's point 1 is unchanged.
TEST_F(ConnectingTest, ToolCarriesTheSegmentAlongKeepingItsShape) {
  const int fixed = place(Straight, 100, 100);
  const int b = place(Straight, 400, 300, 45);
  const int m = append(b, 1, Curve);
  const QPointF farBefore = pointAt(b, 0) - pointAt(m, 1);
  select({std::int16_t(b), std::int16_t(m)});
  ASSERT_TRUE(ConnectingTracks(c));
  ASSERT_EQ(connectToolPick(c, m, pointAt(m, 1)), PickResult::Taken);
  ASSERT_EQ(connectToolPick(c, fixed, pointAt(fixed, 1)), PickResult::Taken);

  EXPECT_TRUE(joined(fixed, 1, m, 1));
  EXPECT_TRUE(joined(b, 1, m, 0));
  EXPECT_NEAR(pointAt(b, 1).x(), pointAt(m, 0).x(), 0.05);
  EXPECT_NEAR(pointAt(b, 1).y(), pointAt(m, 0).y(), 0.05);
  // Turned as a whole: the segment's span has the same length.
  const QPointF farAfter = pointAt(b, 0) - pointAt(m, 1);
  EXPECT_NEAR(std::hypot(farAfter.x(), farAfter.y()), std::hypot(farBefore.x(), farBefore.y()), 0.05);
  EXPECT_TRUE(planfixtures::jointsSymmetric(plan));
}

// A first pick on a track outside the selection is refused. connectToolOffers already says no, the
// mode stays on and no track is taken for moving.
TEST_F(ConnectingTest, ToolIgnoresAFirstPickOutsideTheSelectionAndKeepsWaiting) {
  const int fixed = place(Straight, 100, 100);
  const int moved = place(Straight, 300, 200);
  select({std::int16_t(moved)});
  ASSERT_TRUE(ConnectingTracks(c));
  EXPECT_FALSE(connectToolOffers(c, fixed, pointAt(fixed, 1)));
  EXPECT_EQ(connectToolPick(c, fixed, pointAt(fixed, 1)), PickResult::Refused);
  EXPECT_TRUE(plan.ConnectTracks);
  EXPECT_EQ(state.tool.MoveTrack, kNoTrack);
  // A click away from any free end is no pick: the caller ends the tool.
  EXPECT_EQ(connectToolPick(c, moved, pointAt(moved, 0) + QPointF(20, 0)), PickResult::NoPoint);
}

// cutLoose on {b, d} cuts a1-b0, the joint that leads out of the set, and keeps b1-d0, which lies
// inside it.
TEST_F(ConnectingTest, CuttingLooseKeepsJointsInsideTheSelection) {
  const int a = place(Straight, 100, 100);
  const int b = append(a, 1, Straight);
  const int d = append(b, 1, Straight);
  c.plan.cutLoose({std::int16_t(b), std::int16_t(d)});
  EXPECT_FALSE(track(a).MPoints[1].Connect);
  EXPECT_FALSE(track(b).MPoints[0].Connect);
  EXPECT_TRUE(joined(b, 1, d, 0));
}

}  // namespace

namespace {

// m is turned to 12 degrees against b's 10 and laid on b's point 1. The automatic search joins
// them despite the 2 degrees. After the tool moves the segment, the angle between them must stay
// as it was, so the segment is turned as a whole rather than having its joint straightened.
TEST_F(ConnectingTest, ToolKeepsTheShapeOfASegmentJoinedWithinTheAngleTolerance) {
  const int fixed = place(Straight, 100, 100);
  const int b = place(Straight, 400, 300, 10);
  const int m = place(Straight, 0, 0, 12);  // two degrees off B's direction
  // Shifts m by the gap between the two points, so that m's point 0 lies on b's point 1.
  plan.Tracks[std::size_t(m)].PosX += float(pointAt(b, 1).x() - pointAt(m, 0).x());
  plan.Tracks[std::size_t(m)].PosY += float(pointAt(b, 1).y() - pointAt(m, 0).y());
  plan.SearchConnectedTracks(m);
  ASSERT_TRUE(joined(b, 1, m, 0));
  const float relative = track(m).Winkel - track(b).Winkel;
  select({std::int16_t(b), std::int16_t(m)});
  ASSERT_TRUE(ConnectingTracks(c));
  ASSERT_EQ(connectToolPick(c, m, pointAt(m, 1)), PickResult::Taken);
  ASSERT_EQ(connectToolPick(c, fixed, pointAt(fixed, 1)), PickResult::Taken);
  EXPECT_TRUE(joined(fixed, 1, m, 1));
  // std::remainder folds the difference into the range -180 to 180, so a result that wraps past 0
  // or 360 degrees still compares as near 0.
  EXPECT_NEAR(std::remainder(track(m).Winkel - track(b).Winkel - relative, 360.0f), 0, 1e-3);
  EXPECT_NEAR(pointAt(b, 1).x(), pointAt(m, 0).x(), 0.05);
  EXPECT_NEAR(pointAt(b, 1).y(), pointAt(m, 0).y(), 0.05);
}

}  // namespace

namespace {

// lone is selected but not joined to m, so it is not part of the moving chain. It keeps its place
// and its 20 degree angle while only m moves and joins.
TEST_F(ConnectingTest, ToolJoinsOnlyTheMovedTrackWhenItHasNoLinkIntoTheSelection) {
  const int fixed = place(Straight, 100, 100);
  const int lone = place(Curve, 400, 400, 20);
  const int m = place(Straight, 300, 200, 30);
  const QPointF loneBefore = pointAt(lone, 0);
  select({std::int16_t(lone), std::int16_t(m)});
  ASSERT_TRUE(ConnectingTracks(c));
  ASSERT_EQ(connectToolPick(c, m, pointAt(m, 1)), PickResult::Taken);
  ASSERT_EQ(connectToolPick(c, fixed, pointAt(fixed, 1)), PickResult::Taken);
  EXPECT_TRUE(joined(fixed, 1, m, 1));
  EXPECT_EQ(pointAt(lone, 0), loneBefore);
  EXPECT_EQ(track(lone).Winkel, 20);
}

// b belongs to the segment that is being moved, so a second pick on it is refused and the tool
// keeps waiting.
TEST_F(ConnectingTest, ToolRefusesASecondPickOnTheMovingSegment) {
  const int b = place(Straight, 400, 300);
  const int m = append(b, 1, Straight);
  select({std::int16_t(b), std::int16_t(m)});
  ASSERT_TRUE(ConnectingTracks(c));
  ASSERT_EQ(connectToolPick(c, m, pointAt(m, 1)), PickResult::Taken);
  EXPECT_EQ(connectToolPick(c, b, pointAt(b, 0)), PickResult::Refused);
  EXPECT_TRUE(plan.ConnectTracks);
}

}  // namespace
