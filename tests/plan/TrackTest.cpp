// The placed track: point records, angle normalisation, joining one track to another, append arrows.
#include <gtest/gtest.h>

#include "base/ErrorSink.h"
#include "plan/ExtensionArrows.h"
#include "plan/TrackGeometry.h"
#include "PlanFixture.h"

using namespace planfixtures;

// Sets point 1 with Connect 1, GLPunkt 2 and GLIndex 7; the sentinels then keep those three fields
// while X and Y still change, and zeros clear them. Index 8 is refused by both calls.
TEST(TrackPoints, SentinelsLeaveFieldsAndBadNumbersAreReported) {
  Track t;
  t.AnzahlMpoints = 1;
  t.SetMPoint(1, 3, 4, 1, 2, 7);
  EXPECT_EQ(t.MPoints[1], (MPoint{3, 4, true, 7, 2}));
  t.SetMPoint(1, 5, 6, kKeepConnect, kNoPoint, kNoTrack);
  EXPECT_EQ(t.MPoints[1], (MPoint{5, 6, true, 7, 2}));
  t.SetMPoint(1, 5, 6, 0, 0, 0);
  EXPECT_EQ(t.MPoints[1], (MPoint{5, 6, false, 0, 0}));

  QStringList reported;
  // Each refused call is recorded under its procedure's name, in call order. The previous sink is
  // put back afterwards, so later tests report as before.
  auto old = setErrorSink([&](const QString& proc, const QString&, int) { reported << proc; });
  t.SetMPoint(8, 1, 1, 1, 1, 1);
  float x = -1, y = -1;
  bool c = true;
  std::int16_t gl = -1;
  std::uint8_t gp = 9;
  // A refused read leaves every output variable as it was, so x is still -1.
  EXPECT_FALSE(t.GetMpoint(8, x, y, c, gl, gp));
  EXPECT_EQ(x, -1);
  // Point 1 still holds 5 and an unjoined flag from the zeroing call, because the refused write to
  // index 8 changed nothing.
  ASSERT_TRUE(t.GetMpoint(1, x, y, c, gl, gp));
  EXPECT_EQ(x, 5);
  EXPECT_FALSE(c);
  setErrorSink(old);
  EXPECT_EQ(reported, (QStringList{"SetMPoint", "GetMpoint"}));
}

// The expected values show that the result is not simply taken modulo 360: for a straight, -10
// gives 350 and 370 gives 10, yet 359.5 gives -0.5. For the curve, 100 stays 100 but 300 gives
// -60.
TEST(TrackAngle, CheckWinkelFollowsItsFourSteps) {
  const TrackDef straight = fixtures::straight(10);
  const TrackDef curve = fixtures::curve(30, 30);  // EndWinkel 90, Winkel 30
  const TrackDef threeWay = planfixtures::turnout();
  struct Case {
    const TrackDef* def;
    float in, out;
  } cases[] = {
      {&straight, -10, 350}, {&straight, 360, 0},   {&straight, 359.5f, -0.5f}, {&straight, 0, 0},
      {&straight, 370, 10},  {&curve, 100, 100},    {&curve, 300, -60},         {&curve, -70, -70},
      {&curve, -50, -50},    {&threeWay, 359.5f, -0.5f}, {&threeWay, 200, 200},
  };
  for (const Case& c : cases) {
    Track t;
    t.AnzahlMpoints = c.def->AnzahlMpoints;
    t.Winkel = c.in;
    t.CheckWinkel(*c.def);
    EXPECT_FLOAT_EQ(t.Winkel, c.out) << c.in;
  }
}

TEST(TrackGeometryTest, OffsetsAndBoundsFollowTheAngle) {
  const TrackDef d = fixtures::straight(10);  // 40 plan units, points at y 4.3
  Track t;
  t.AnzahlMpoints = 1;
  t.Winkel = 90;
  // Point 0 is marked joined beforehand to show that recomputing the offsets leaves the joint
  // flags alone.
  t.MPoints[0].Connect = true;
  t.UpdatePointOffsets(d);
  EXPECT_NEAR(t.MPoints[1].X, 4.3, 1e-4);  // (40, 4.3) turned counter-clockwise on screen
  EXPECT_NEAR(t.MPoints[1].Y, -40, 1e-4);
  EXPECT_TRUE(t.MPoints[0].Connect);

  const QRectF flat = TrackBounds(d, 100, 200, 0);
  EXPECT_EQ(flat, QRectF(100, 199, 40, 11));  // lines from y -1 to 9.6: 199..210 after rounding
  EXPECT_TRUE(TrackBounds(fixtures::curve(30, 30), 0, 0, 0).isNull());  // arcs give no hit box
  // With the last argument true, the same curve does get a box.
  EXPECT_FALSE(TrackBounds(fixtures::curve(30, 30), 0, 0, 0, true).isNull());
}

// One box routine, two rules for taking line ends to whole units: the hit image's halves to even
// with its start values, the plan's halves away from zero. Both stay as they were, because the hit
// rectangles, the saved extent and the handle's place depend on them.
TEST(TrackGeometryTest, TrackBoxRulesDifferOnlyAtHalvesAndOutsideTheStartValues) {
  TrackDef bar;
  bar.HatLinien = true;
  bar.Linien = {{0, 0, 5, 3, FarbeSchiene}};
  bar.AnzahlLinien = 0;
  struct Case {
    const char* name;
    float x, y;
    QRectF hit, plan;
  } cases[] = {
      {"whole", 10, 20, {10, 20, 5, 3}, {10, 20, 5, 3}},
      {"halves", 10.5f, 20.5f, {10, 20, 6, 4}, {11, 21, 5, 3}},  // 10.5 -> 10, 15.5 -> 16 | 11, 16
      {"left of zero", -20, 20, {-20, 20, 20, 3}, {-20, 20, 5, 3}},  // the hit image's right edge starts at 0
      // and its left edge at the farthest position, where no track of a plan lies
      {"inside the largest plan", 39000, 20, {39000, 20, 5, 3}, {39000, 20, 5, 3}},
      {"beyond the largest plan", 45000, 20, {40000, 20, 5005, 3}, {45000, 20, 5, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TrackBox(bar, c.x, c.y, 0, BoxRule::HitImage), std::optional<QRectF>(c.hit));
    EXPECT_EQ(TrackBox(bar, c.x, c.y, 0, BoxRule::Plan), std::optional<QRectF>(c.plan));
  }
  // A definition without lines yields no box under either rule.
  TrackDef none;
  EXPECT_FALSE(TrackBox(none, 0, 0, 0, BoxRule::HitImage).has_value());
  EXPECT_FALSE(TrackBox(none, 0, 0, 0, BoxRule::Plan).has_value());
}

class ConnectTest : public ::testing::Test {
 protected:
  // Each test gets a fresh plan.
  MemoryPlan p;
};

TEST_F(ConnectTest, AppendingAStraightMeetsTheFreeEnd) {
  for (bool unten : {false, true}) {
    // Clears the tracks so that each pass starts from an empty plan.
    p.plan.RemoveAllTracks();
    const int a = p.place(Straight, 100, 100, 30);
    const int b = p.plan.AddTrack(0, Straight);
    ASSERT_TRUE(p.plan.ConnectToTrack(b, a, 0, 1, unten, false));
    const Track& ta = p.plan.Tracks[a];
    const Track& tb = p.plan.Tracks[b];
    // With unten set, the appended straight is turned a further 180 degrees (30 becomes 210).
    // Either way its point 0 lands on a's point 1.
    EXPECT_FLOAT_EQ(tb.Winkel, unten ? 210 : 30);
    EXPECT_NEAR(tb.absX(0), ta.absX(1), 1e-3);
    EXPECT_NEAR(tb.absY(0), ta.absY(1), 1e-3);
    EXPECT_EQ(tb.MPoints[0], (MPoint{tb.MPoints[0].X, tb.MPoints[0].Y, true, std::int16_t(a), 1}));
    EXPECT_TRUE(ta.MPoints[1].Connect);
    EXPECT_EQ(ta.MPoints[1].GLIndex, b);
    EXPECT_EQ(ta.MPoints[1].GLPunkt, 0);
    EXPECT_TRUE(p.plan.ChangeSinceLastSave);
    EXPECT_TRUE(jointsSymmetric(p.plan));
  }
}

// The point argument 5 is ignored, because a single-point track always joins with its point 0.
TEST_F(ConnectTest, SinglePointTrackAlwaysUsesItsPointZero) {
  const int a = p.place(Straight, 100, 100, 0);
  const int b = p.plan.AddTrack(0, BufferStop);
  ASSERT_TRUE(p.plan.ConnectToTrack(b, a, 5, 1, false, false));
  EXPECT_TRUE(p.plan.Tracks[b].MPoints[0].Connect);
  EXPECT_EQ(p.plan.Tracks[a].MPoints[1].GLPunkt, 0);
  EXPECT_TRUE(jointsSymmetric(p.plan));
}

TEST_F(ConnectTest, AJoinedTargetRefusesUnlessIgnoredAndThenReleasesItsOldPartner) {
  const int a = p.place(Straight, 100, 100, 0);
  const int b = p.plan.AddTrack(0, Straight);
  ASSERT_TRUE(p.plan.ConnectToTrack(b, a, 0, 1, false, false));
  const int c = p.plan.AddTrack(0, Straight);
  // A's point 1 is already joined to b, so the join is refused. Track c is still turned, but it is
  // not moved.
  EXPECT_FALSE(p.plan.ConnectToTrack(c, a, 0, 1, false, false));
  EXPECT_EQ(p.plan.Tracks[c].PosX, 0);  // turned but not placed
  EXPECT_FALSE(p.plan.ConnectToTrack(c, kNoTrack, 0, 1, false, false));
  EXPECT_FALSE(p.plan.Tracks[c].MPoints[0].Connect);

  // With the last flag true the join goes through: a's point 1 now names c, and b's point 0 is
  // freed, so no joint is left one-sided.
  ASSERT_TRUE(p.plan.ConnectToTrack(c, a, 0, 1, false, true));
  EXPECT_EQ(p.plan.Tracks[a].MPoints[1].GLIndex, c);
  EXPECT_FALSE(p.plan.Tracks[b].MPoints[0].Connect);
  EXPECT_TRUE(jointsSymmetric(p.plan));
}

// The input is not wrapped: -60 gives Up but 300 gives Left.
TEST(ExtensionArrowsTest, GlyphThresholdsInTheirOrder) {
  struct Case {
    float v;
    ArrowGlyph g;
  } cases[] = {{0, ArrowGlyph::Left},    {-58, ArrowGlyph::Left},  {1, ArrowGlyph::Left},
               {-60, ArrowGlyph::Up},    {240, ArrowGlyph::Up},    {270, ArrowGlyph::Up},
               {180, ArrowGlyph::Right}, {121, ArrowGlyph::Right}, {90, ArrowGlyph::Down},
               {60, ArrowGlyph::Down},   {30, ArrowGlyph::Left},   {300, ArrowGlyph::Left}};
  for (const Case& c : cases) EXPECT_EQ(arrowGlyphFor(c.v), c.g) << c.v;
  EXPECT_EQ(arrowCharacter(ArrowGlyph::Down), QChar('6'));
}

TEST_F(ConnectTest, ArrowsStandOnFreePointsOnly) {
  const int a = p.place(Turnout, 100, 100, 0);
  const int b = p.plan.AddTrack(0, Straight);
  ASSERT_TRUE(p.plan.ConnectToTrack(b, a, 0, 1, false, false));
  // The straight is joined at the turnout's point 1, so only arrows 0 and 2 show. Arrow 3 lies
  // beyond the turnout's last point, 2. Glyphs are still computed for hidden arrows.
  EXPECT_TRUE(p.plan.PositioniereExtensionButtons(a));
  const Track& t = p.plan.Tracks[a];
  EXPECT_TRUE(p.plan.Arrows[0].Visible);
  EXPECT_FALSE(p.plan.Arrows[1].Visible);
  EXPECT_TRUE(p.plan.Arrows[2].Visible);
  EXPECT_FALSE(p.plan.Arrows[3].Visible);
  EXPECT_EQ(p.plan.Arrows[0].Glyph, ArrowGlyph::Left);
  EXPECT_EQ(p.plan.Arrows[1].Glyph, ArrowGlyph::Right);   // 0 + 180 - 0
  EXPECT_EQ(p.plan.Arrows[2].Glyph, ArrowGlyph::Right);   // 0 + 180 + 15
  EXPECT_FLOAT_EQ(p.plan.Arrows[2].X, t.absX(2));
  EXPECT_EQ(p.plan.AnzMpoints, 2);

  // The connect tool leaves them; the setting off hides them but AnzMpoints still follows.
  p.plan.ConnectTracks = true;
  // While the connect tool is on, positioning reports false and leaves the arrows as they were.
  EXPECT_FALSE(p.plan.PositioniereExtensionButtons(b));
  EXPECT_TRUE(p.plan.Arrows[0].Visible);
  p.plan.ConnectTracks = false;
  PlanSettings s;
  s.Arrows = false;
  p.plan.setSettings(s);
  // With the arrow setting off, every arrow is hidden and the call reports false. AnzMpoints still
  // takes b's count of 1.
  EXPECT_FALSE(p.plan.PositioniereExtensionButtons(b));
  for (const auto& arrow : p.plan.Arrows) EXPECT_FALSE(arrow.Visible);
  EXPECT_EQ(p.plan.AnzMpoints, 1);
}
