// Turning tracks about a pivot and the rotate handle.

#include <cmath>
#include <limits>

#include "CommandFixture.h"
#include "editor/commands/Connecting.h"
#include "editor/commands/Rotation.h"

using namespace cmdfixtures;
using namespace editcmd;

namespace {

class RotationTest : public CommandTest {};

TEST(RotationAngle, WholeTurnsBeyondOneTurnAreDropped) {
  // Exact remainders, however large: 1e10 is 27777777 turns and 280 degrees.
  const std::vector<std::pair<float, float>> cases = {
      {720, 0},    {360, 360},          {400, 40},   {1080, 0},       {-90, -90}, {-400, -40},
      {10, 10},    {359.999f, 359.999f}, {-1, -1},   {-721, -1},      {-360, -360}, {1e10f, 280},
      {-1e10f, -280}, {3e38f, std::fmod(3e38f, 360.0f)}};
  // Each case is compared exactly. The remainder keeps the sign of the input, so -400 gives -40
  // and -721 gives -1. An angle of exactly ±360 stays a whole turn, but 720 and 1080 drop to 0.
  for (const auto& [in, out] : cases) EXPECT_EQ(reduceRotation(in), out) << in;
  // -0 compares equal to 0 under EXPECT_EQ, so only signbit shows that the negative sign survives.
  EXPECT_TRUE(std::signbit(reduceRotation(-720)));  // -0: the track's angle checks treat it as 0
}

TEST_F(RotationTest, HugeAnglesTurnLikeTheirRemainderAndNonFiniteOnesAreRefused) {
  const int t = place(Curve, 300, 120, 30);
  state.SelectTrack = std::int16_t(t);
  // 1e10 reduces to 280. Turning back by -280 should therefore restore the start, and turning by
  // 280 again should repeat this first turn.
  RotateTracks(c, 1e10f, 5);
  const Track once = track(t);
  RotateTracks(c, -280, 5);
  EXPECT_NEAR(track(t).PosX, 300, 1e-2);
  EXPECT_NEAR(track(t).PosY, 120, 1e-2);
  RotateTracks(c, 280, 5);
  EXPECT_NEAR(track(t).PosX, once.PosX, 1e-3);
  // The angle is compared exactly, because both turns reduce to the same 280 degrees.
  EXPECT_EQ(track(t).Winkel, once.Winkel);
  // A NaN or infinite angle must leave the place and angle bit for bit as they were. That is why
  // EXPECT_EQ is used rather than EXPECT_NEAR.
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()}) {
    const Track before = track(t);
    RotateTracks(c, bad, 0);
    EXPECT_EQ(track(t).PosX, before.PosX) << bad;
    EXPECT_EQ(track(t).PosY, before.PosY) << bad;
    EXPECT_EQ(track(t).Winkel, before.Winkel) << bad;
  }
}

TEST_F(RotationTest, NullpunktTurnsAboutThePlanOriginCounterClockwiseForPositiveAngles) {
  const int t = place(Straight, 100, 0);
  state.SelectTrack = std::int16_t(t);
  // With the third argument 5 the pivot is (0,0). (100,0) turned by +90 goes to (0,-100), that is
  // x' = y and y' = -x.
  RotateTracks(c, 90, 5);
  EXPECT_NEAR(track(t).PosX, 0, 1e-3);
  EXPECT_NEAR(track(t).PosY, -100, 1e-3);  // upwards on the screen, off the plan
  EXPECT_EQ(track(t).Winkel, 90);
  // Each -90 undoes a +90, (x,y) to (-y,x). The first brings the track back to (100,0) and the
  // second puts it at (0,100).
  RotateTracks(c, -90, 5);
  RotateTracks(c, -90, 5);
  EXPECT_NEAR(track(t).PosX, 0, 1e-3);
  EXPECT_NEAR(track(t).PosY, 100, 1e-3);  // clockwise: downwards
}

TEST_F(RotationTest, FullTurnsLeaveTheTracksWhereTheyWere) {
  const int a = place(Straight, 100, 100);
  const int b = place(Curve, 300, 120, 30);
  select({std::int16_t(a), std::int16_t(b)});
  for (float angle : {720.0f, 360.0f}) {
    RotateTracks(c, angle, 0);
    EXPECT_NEAR(track(a).PosX, 100, 1e-3) << angle;
    EXPECT_NEAR(track(b).PosY, 120, 1e-3) << angle;
    // A whole turn may leave the angle at, for example, 390 or -330. Adding 360 and taking fmod
    // brings any angle above -360 into 0..360, so 30 is expected.
    EXPECT_NEAR(std::fmod(track(b).Winkel + 360, 360), 30, 1e-3) << angle;
  }
}

TEST_F(RotationTest, CentrePivotKeepsTheBoxCentreAndTheSelection) {
  const int a = place(Straight, 100, 100);
  const int b = place(Straight, 200, 100);
  select({std::int16_t(a), std::int16_t(b)});
  const QRectF before = imagesBox(c, state.SegmentTracks);
  // With the third argument 0 the pivot is the centre of the selection's box. The box centre stays
  // put within 1.5 units.
  RotateTracks(c, 90, 0);
  const QRectF after = imagesBox(c, state.SegmentTracks);
  EXPECT_NEAR(after.center().x(), before.center().x(), 1.5);
  EXPECT_NEAR(after.center().y(), before.center().y(), 1.5);
  // The two tracks placed first have indices 0 and 1, and the turn keeps them selected.
  EXPECT_EQ(state.SegmentTracks, (std::vector<std::int16_t>{0, 1}));
  EXPECT_TRUE(state.handle.visible);
  EXPECT_EQ(hooks.undoCaption, UndoList::kCaptionPrefix + "Gleise rotieren");
}

TEST_F(RotationTest, TurningASingleTrackCutsItLooseAndRejoinsEndsThatStillMeet) {
  const int a = place(Straight, 100, 100);
  const int b = append(a, 1, Straight);
  const int d = append(b, 1, Straight);
  state.SelectTrack = std::int16_t(b);
  // b sits in the middle of the chain a-b-d. A quarter turn moves its ends off a's end 1 and d's
  // end 0, so both joints are cut.
  RotateTracks(c, 90, 0);
  EXPECT_FALSE(track(a).MPoints[1].Connect);
  EXPECT_FALSE(track(d).MPoints[0].Connect);
  // The two quarter turns add up to 180 degrees. A straight turned half round has its ends swapped
  // in place, so they meet a and d again and are rejoined on both sides.
  RotateTracks(c, 90, 0);  // reversed in place: both ends meet again
  EXPECT_TRUE(track(a).MPoints[1].Connect);
  EXPECT_TRUE(track(d).MPoints[0].Connect);
  EXPECT_TRUE(planfixtures::jointsSymmetric(plan));
}

TEST_F(RotationTest, WithoutSelectionOrCurrentTrackNothingTurns) {
  const int a = place(Straight, 100, 100);
  // Nothing is selected and no track is current, so the 45-degree turn has nothing to act on and
  // the angle stays 0.
  RotateTracks(c, 45, 0);
  EXPECT_EQ(track(a).Winkel, 0);
}

TEST_F(RotationTest, HandleDragTurnsByTheHandlesAngle) {
  const int a = place(Straight, 100, 100);
  const int b = place(Straight, 200, 100);
  select({std::int16_t(a), std::int16_t(b)});
  ShowMPArrow(c);
  const QPointF centre = state.handle.lineStart;
  // The handle's line runs from the box centre upwards (smaller y), which is what handle angle 0
  // means.
  ASSERT_LT(state.handle.lineEnd.y(), centre.y());
  EXPECT_NEAR(state.handle.handleAngle(), 0, 1e-9);
  // A drag only starts at the handle's end, not at the centre.
  EXPECT_FALSE(startHandleDrag(c, centre));
  ASSERT_TRUE(startHandleDrag(c, state.handle.lineEnd));
  // The point 50 units left of the centre is a quarter turn counter-clockwise from straight up.
  // The status line reports 90 degrees before the drop applies the turn.
  dragHandle(c, centre + QPointF(-50, 0));  // a quarter turn to the left
  EXPECT_EQ(hooks.status, QStringLiteral("Die Gleise werden um 90 Grad gedreht"));
  finishHandleDrag(c);
  EXPECT_NEAR(std::fmod(track(a).Winkel + 360, 360), 90, 1e-3);
  // The handle stays where it was dropped; the next drag starts from its direction.
  EXPECT_TRUE(state.handle.visible);
  ASSERT_TRUE(startHandleDrag(c, state.handle.lineEnd));
  // After the drop, the next drag starts from the handle's new direction, 90 degrees, rather than
  // from 0.
  EXPECT_NEAR(std::fmod(state.handle.RotateStartAngle + 360, 360), 90, 1e-3);
}

}  // namespace
