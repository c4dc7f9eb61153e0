// The number boxes, sliders and results of the rotate, position and plan move dialogs, and
// what their results do to the plan.

#include <cmath>
#include <limits>
#include <tuple>

#include "CommandFixture.h"
#include "editor/commands/DialogModels.h"
#include "editor/commands/Positioning.h"

using namespace cmdfixtures;
using namespace editcmd;

namespace {

// The key filter turns '.' into ',', drops letters (including the 'e' of an exponent), drops a
// minus unless the box allows one, and treats character 8 as backspace. For example, "12", then
// backspace, then "7" gives "17". Typing "12345678901" keeps the first ten characters, backspace
// drops the last of them, and "5" gives "1234567895".
TEST(NumberBoxTest, TypingPassesThroughTheKeyFilter) {
  struct Case {
    QString keys;
    bool minus;
    QString text;
  };
  const std::vector<Case> cases = {
      {"12.5", false, "12,5"}, {"-7", false, "7"},  {"-7", true, "-7"},
      {"4a5", false, "45"},    {"1e3", false, "13"}, {QString("12") + QChar(8) + "7", false, "17"},
      // at most ten characters: a typed angle cannot grow to where a float loses whole degrees
      {"999999999999", false, "9999999999"}, {"-12345678901", true, "-123456789"},
      {QString("12345678901") + QChar(8) + "5", false, "1234567895"},
  };
  for (const Case& k : cases) {
    // Each case starts from "0", and the expected texts do not keep that "0", so typeText replaces
    // the whole text.
    NumberBox box(QStringLiteral("0"), k.minus);
    box.typeText(k.keys);
    EXPECT_EQ(box.text(), k.text) << k.keys.toStdString();
  }
}

// ",-" reads as no number and gives 0. The later "-2,5" replaces it and reads with the comma as
// decimal point.
TEST(NumberBoxTest, UnreadableTextCountsAsZero) {
  NumberBox box(QStringLiteral("0"), true);
  box.typeText(QStringLiteral(",-"));
  EXPECT_EQ(box.value(), 0);
  box.typeText(QStringLiteral("-2,5"));
  EXPECT_EQ(box.value(), -2.5);
}

// "45,6" moves the slider to 46, the rounded value. "400" lies outside the slider's range and
// leaves it at 46, although accept still returns 400. A pivot of 9 is out of range and becomes 0,
// while 3 is kept.
TEST(RotateDialogModelTest, SliderFollowsTypedAnglesWithinItsRangeOnly) {
  RotateDialogModel d(3);
  EXPECT_EQ(d.pivot, 3);
  EXPECT_EQ(d.angle.text(), "0");
  d.typeAngle(QStringLiteral("45,6"));
  EXPECT_EQ(d.slider.value, 46);
  d.typeAngle(QStringLiteral("400"));
  EXPECT_EQ(d.slider.value, 46);  // stays where it was
  EXPECT_FLOAT_EQ(d.accept().angle, 400);
  d.setSlider(270);
  EXPECT_EQ(d.angle.text(), "270");
  EXPECT_FLOAT_EQ(d.accept().angle, 270);
  EXPECT_EQ(RotateDialogModel(9).pivot, 0);
}

// The boxes hold centimetres and the result holds plan units, at 4 units per centimetre: -12.5 cm
// gives -50 and 3 cm gives 12.
TEST(MovePlanDialogModelTest, AllowsNegativeCentimetres) {
  MovePlanDialogModel d;
  EXPECT_EQ(d.x.text(), "0,0");
  d.x.typeText(QStringLiteral("-12.5"));
  d.y.typeText(QStringLiteral("3"));
  EXPECT_FLOAT_EQ(d.accept().dx, -50);
  EXPECT_FLOAT_EQ(d.accept().dy, 12);
}

class PositioningTest : public CommandTest {};

// Typed centimetres become plan units at 4 per centimetre, so 25 and 12,5 put the curve's point 0
// at (100, 50). The earlier recorded place lets the caption check show the new step. An empty
// ChosenTrack places nothing and returns -1.
TEST_F(PositioningTest, ExactPlacementPutsPointZeroAtTheTypedCentimetres) {
  PositionDialogModel d;
  d.x.typeText(QStringLiteral("25"));
  d.y.typeText(QStringLiteral("12,5"));
  d.typeAngle(QStringLiteral("30"));
  EXPECT_EQ(d.slider.value, 30);
  const auto r = d.accept();
  placeRecorded(Straight, 300, 300);
  const int n = PlaceTrack(c, ChosenTrack{0, Curve}, r.x, r.y, r.angle);
  ASSERT_GE(n, 0);
  EXPECT_NEAR(pointAt(n, 0).x(), 100, 1e-3);
  EXPECT_NEAR(pointAt(n, 0).y(), 50, 1e-3);
  EXPECT_EQ(track(n).Winkel, 30);
  EXPECT_EQ(state.SelectTrack, n);
  EXPECT_EQ(state.undo.caption(), UndoList::kCaptionPrefix + "Gleis positionieren");
  EXPECT_EQ(PlaceTrack(c, ChosenTrack{}, 0, 0, 0), -1);
}

// NaN, infinities and coordinates as far out as 1e9 or -2e6 are refused with -1, and the track
// count is unchanged. A huge typed angle is accepted and stored as its remainder modulo 360.
TEST_F(PositioningTest, NothingIsPlacedOrMovedWhereNoFileCouldKeepIt) {
  const int a = placeRecorded(Straight, 100, 100);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const int before = plan.Trackanzahl();
  for (const auto& [x, y, angle] : std::vector<std::tuple<float, float, float>>{
           {nan, 0, 0}, {0, inf, 0}, {1e9f, 0, 0}, {0, -2e6f, 0}, {10, 10, nan}, {10, 10, -inf}})
    EXPECT_EQ(PlaceTrack(c, ChosenTrack{0, Curve}, x, y, angle), -1) << x << " " << y << " " << angle;
  EXPECT_EQ(plan.Trackanzahl(), before);
  // Ten typed digits of angle: placed at their remainder, which a file can keep.
  const int n = PlaceTrack(c, ChosenTrack{0, Curve}, 200, 200, 9999999999.0f);
  ASSERT_GE(n, 0);
  EXPECT_EQ(track(n).Winkel, std::fmod(9999999999.0f, 360.0f));
  // Shifts of NaN, infinity, 4e6 or -1e9 must leave track a at (100, 100).
  for (const auto& [dx, dy] : std::vector<std::pair<float, float>>{{nan, 0}, {0, inf}, {4e6f, 0}, {0, -1e9f}}) {
    MoveGleisplan(c, dx, dy);
    EXPECT_EQ(track(a).PosX, 100) << dx << " " << dy;
    EXPECT_EQ(track(a).PosY, 100) << dx << " " << dy;
  }
}

// Only the listed track moves, and its drawn rectangle shifts by the same (10, 20) in pixels. The
// scan then checks the first five pixel columns of the old rectangle: any non-white pixel outside
// the new rectangle is a leftover.
TEST_F(PositioningTest, MovingTracksShiftsThemAndRedrawsThePicture) {
  const int a = place(Straight, 100, 100);
  const int b = place(Straight, 300, 100);
  const QRect before = picture.trk[std::size_t(a)].rect;
  moveTracks(c, {std::int16_t(a)}, 10, 20);
  EXPECT_FLOAT_EQ(track(a).PosX, 110);
  EXPECT_FLOAT_EQ(track(a).PosY, 120);
  EXPECT_FLOAT_EQ(track(b).PosX, 300);
  EXPECT_EQ(picture.trk[std::size_t(a)].rect.topLeft(), before.topLeft() + QPoint(10, 20));
  // Nothing of the track is left at its old place.
  const QImage img = picture.Gleisplan.toImage();
  int coloured = 0;
  for (int x = before.left(); x < before.left() + 5; ++x)
    for (int y = before.top(); y <= before.bottom(); ++y)
      if (img.valid(x, y) && img.pixel(x, y) != qRgb(255, 255, 255) && !picture.trk[std::size_t(a)].rect.contains(x, y)) ++coloured;
  EXPECT_EQ(coloured, 0);
}

// Every track shifts by (-200, 40): a goes from x 100 to -100, and b, appended level at y 100,
// goes to y 140. The joint and the undo history survive.
TEST_F(PositioningTest, MovingThePlanShiftsEveryTrackAndKeepsJointsAndUndo) {
  const int a = placeRecorded(Straight, 100, 100);
  const int b = append(a, 1, Straight);
  MoveGleisplan(c, -200, 40);
  EXPECT_EQ(track(a).PosX, -100);
  EXPECT_EQ(track(b).PosY, 140);
  EXPECT_TRUE(joined(a, 1, b, 0));
  EXPECT_TRUE(state.undo.canUndo());
}

}  // namespace
