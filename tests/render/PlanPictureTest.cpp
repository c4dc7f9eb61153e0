// The retained plan picture: raster, zoom bookkeeping, labels, hit images, extents, marking, moving.
#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>
#include <functional>
#include <vector>

#include "support/RecordingDialogs.h"
#include "RenderFixtures.h"
#include "render/PlanPicture.h"

using namespace render_fixtures;

namespace {

// A PlanViewHost whose answers each test sets directly and which counts the picture's calls back.
// busyOn grows only on setBusy(true), so a test compares it before and after a step to count the
// full redraws in between.
struct CountingHost : PlanViewHost {
  // True makes Zoom refuse with the kNotWhileMoving message.
  bool moving = false;
  // False makes Zoom return false without any message.
  bool active = true;
  int zoomChanges = 0;
  int busyOn = 0;
  bool isActive() const override { return active; }
  bool isMovingTracks() const override { return moving; }
  void zoomChanged() override { ++zoomChanges; }
  void setBusy(bool busy) override { busyOn += busy ? 1 : 0; }
};

// Each test gets a fresh picture wired to the counting host and a simple track store. The raster
// is switched off, so a new plan has no ink at all. Tests that want the raster turn it on through
// settings() before create(), because the raster is drawn when the plan is created.
class PlanPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    picture.setHost(&host);
    picture.setTracks(&store);
    DisplaySettings s;
    s.Raster = false;
    picture.setSettings(s);
  }
  // ASSERT_TRUE inside this void helper only returns from the helper, so a failed createPlan is
  // reported but the test body still runs on.
  void create(int w = 2800, int h = 2800) { ASSERT_TRUE(picture.createPlan(w, h)); }

  RecordingDialogs dialogs;
  CountingHost host;
  SimpleTrackStore store;
  // Members are built in declaration order, so dialogs must stay declared above picture, which
  // takes it in its constructor.
  PlanPicture picture{dialogs};
  // A copy per fixture: tests change its BestNr without touching other tests.
  TrackDef straight = straightWithSleepers();
};

}  // namespace

// At standard size one pixel is one plan unit, and four units make a centimetre: the window turns
// unit 1234 into 308.5 cm.
TEST_F(PlanPictureTest, NewPlanIsAWhitePictureOfFourPixelsPerCentimetre) {
  create();
  EXPECT_EQ(picture.Gleisplan.size(), QSize(2800, 2800));
  EXPECT_EQ(picture.ZoomOffset, 0);
  EXPECT_DOUBLE_EQ(picture.ZoomX, 1);
  EXPECT_TRUE(inkBox(picture.Gleisplan).isNull());
  // A copy of the picture is a value: drawing on the plan afterwards leaves it alone.
  TiledPicture before = picture.Gleisplan;
  picture.Gleisplan.fill(Qt::blue);
  EXPECT_TRUE(inkBox(before).isNull());
  // mem is a separate buffer: filling it leaves Gleisplan at the blue it was given above.
  picture.mem.fill(Qt::blue);
  EXPECT_EQ(picture.Gleisplan.pixel(5, 5), qRgb(0, 0, 255));
}

// Spacing 200 units is 50 cm at four units a centimetre. Columns 199 and 201 stay white, so each
// line is one pixel wide. Row 1000 (5 × 200) is a horizontal line, checked at x = 10, which lies
// off every vertical line.
TEST_F(PlanPictureTest, RasterEveryFiftyCentimetres) {
  picture.settings().Raster = true;
  create();
  TiledPicture& img = picture.Gleisplan;
  for (int x : {0, 200, 400, 2600}) EXPECT_TRUE(isColor(img, x, 10, kRasterColor)) << x;
  EXPECT_TRUE(isWhite(img, 199, 10));
  EXPECT_TRUE(isWhite(img, 201, 10));
  EXPECT_TRUE(isColor(img, 10, 1000, kRasterColor));
}

// The raster is written row by row for speed; its pixels are a painter's one-pixel lines.
TEST_F(PlanPictureTest, RasterLinesAreThoseAPainterDraws) {
  struct Case {
    int spacing;
    double zoom;
  };
  // The cases cover a dense spacing, a fractional zoom where rounding decides each column, a zoom
  // above one, and spacing 1 at zoom 0.5, where neighbouring lines round onto one pixel. For
  // example, spacing 7 at 0.37 puts lines at lrint(2.59) = 3 and lrint(5.18) = 5.
  for (const Case& c : {Case{200, 1}, Case{7, 1}, Case{7, 0.37}, Case{13, 2.5}, Case{1, 0.5}}) {
    picture.settings().Raster = true;
    picture.settings().RasterAbstand = c.spacing;
    create(600, 400);
    // The zoom is set after create(), so clearPicture and DrawRaster draw at this zoom rather than
    // at standard size.
    picture.ZoomX = picture.ZoomY = c.zoom;
    picture.clearPicture();
    picture.DrawRaster();

    QImage expected(600, 400, QImage::Format_RGB32);
    expected.fill(Qt::white);
    QPainter p(&expected);
    p.setPen(QPen(toQColor(kRasterColor), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // Lines run over plan units up to the pixel size and are scaled by the zoom. lrint rounds
    // halves to even in the default mode: spacing 13 at zoom 2.5 puts the first line after 0 at
    // lrint(32.5) = 32. At zoom 2.5 most lines fall beyond the 600 pixels and are clipped.
    for (int k = 0; k <= 600; k += c.spacing) p.drawLine(int(std::lrint(k * c.zoom)), 0, int(std::lrint(k * c.zoom)), 400);
    for (int k = 0; k <= 400; k += c.spacing) p.drawLine(0, int(std::lrint(k * c.zoom)), 600, int(std::lrint(k * c.zoom)));
    p.end();
    // The whole image is compared, so any extra, missing or shifted pixel fails the case.
    EXPECT_TRUE(picture.Gleisplan.toImage() == expected) << c.spacing << " at " << c.zoom;
  }
}

// With Raster on, a spacing of zero or below still leaves the plan without ink.
TEST_F(PlanPictureTest, RasterSpacingBelowOneMeansNoRaster) {
  for (int spacing : {0, -5}) {
    picture.settings().Raster = true;
    picture.settings().RasterAbstand = spacing;
    create(400, 400);
    EXPECT_TRUE(inkBox(picture.Gleisplan).isNull()) << spacing;
  }
}

// A Typ 2 board of 120 by 80 cm becomes 480 by 320 units at four units a centimetre. Starting 10
// cm (40 units) in, it ends at 40 + 480 = 520 and 40 + 320 = 360.
TEST_F(PlanPictureTest, BaseboardRectangleTenCentimetresFromTheEdges) {
  Grundplatte board;
  board.Typ = 2;
  board.a = 120;
  board.b = 80;
  picture.setBaseboard(&board);
  create();
  EXPECT_EQ(inkBox(picture.Gleisplan), QRect(QPoint(40, 40), QPoint(520, 360)));
}

// Each axis gets its own factor, pixels over pixels plus offset. For example, 1600 by 800 gives
// 1600 / 1650 across and 800 / 850 down, while ScaleWidth becomes 1650.
TEST_F(PlanPictureTest, OneZoomStepAddsFiftyPlanUnitsToBothExtents) {
  struct Case {
    int w, h;
    double zx, zy;
  } cases[] = {{2800, 2800, 2800.0 / 2850, 2800.0 / 2850}, {1600, 800, 1600.0 / 1650, 800.0 / 850}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    create(c.w, c.h);
    ASSERT_TRUE(picture.Zoom(50));
    EXPECT_DOUBLE_EQ(picture.ZoomX, c.zx);
    EXPECT_DOUBLE_EQ(picture.ZoomY, c.zy);
    EXPECT_EQ(picture.ZoomOffset, 50);
    EXPECT_DOUBLE_EQ(picture.ScaleWidth, c.w + 50);
    EXPECT_EQ(picture.Gleisplan.size(), QSize(c.w, c.h));  // the picture keeps its pixels
  }
}

// Steps of 50 from offset 0: -50 is refused. Then 50, 50, -50 leaves 50, and a further -50 returns
// to 0, which is standard size.
TEST_F(PlanPictureTest, ZoomStaysWithinStandardSizeAndTheUpperLimit) {
  create();
  EXPECT_FALSE(picture.Zoom(-50));  // no zooming in beyond standard size
  EXPECT_DOUBLE_EQ(picture.ZoomX, 1);
  EXPECT_EQ(picture.ZoomOffset, 0);
  picture.Zoom(50);
  picture.Zoom(50);
  picture.Zoom(-50);
  EXPECT_EQ(picture.ZoomOffset, 50);
  EXPECT_DOUBLE_EQ(picture.ScaleWidth, 2850);
  // Back to the standard size: offset 0 means standard size.
  picture.Zoom(-50);
  EXPECT_EQ(picture.ZoomOffset, 0);
  EXPECT_DOUBLE_EQ(picture.ZoomX, 1);
  // Forty steps would reach 2000 without a limit; the offset stops at kMaxZoomOffset, and the
  // scale height follows it.
  for (int i = 0; i < 40; ++i) picture.Zoom(50);
  EXPECT_EQ(picture.ZoomOffset, PlanPicture::kMaxZoomOffset);
  EXPECT_DOUBLE_EQ(picture.ScaleHeight, 2800 + PlanPicture::kMaxZoomOffset);
}

// The moving refusal shows one dialog. moving is reset first, so the second refusal comes from
// inactivity alone and adds no dialog.
TEST_F(PlanPictureTest, ZoomIsRefusedWhileMovingAndIgnoredWhenInactive) {
  create();
  host.moving = true;
  EXPECT_FALSE(picture.Zoom(50));
  EXPECT_EQ(dialogs.count(PlanPicture::kNotWhileMoving), 1);
  host.moving = false;
  host.active = false;
  EXPECT_FALSE(picture.Zoom(50));
  EXPECT_EQ(picture.ZoomOffset, 0);
  EXPECT_EQ(dialogs.entries.size(), 1u);
}

// The pixel at (1020, 1001) lies on the straight's rail at zoom 1. Thirty steps give offset 1500
// and factor 2800 / 4300 ≈ 0.651, so the rail moves left to about x = 651. The old pixel turning
// white shows that Zoom redraws the picture itself.
TEST_F(PlanPictureTest, ZoomedOutTracksAreDrawnSmaller) {
  create();
  store.add(&straight, 1000, 1000, 0);
  picture.DrawAllTracks(false);
  EXPECT_TRUE(isColor(picture.Gleisplan, 1020, 1001, picture.settings().ColorLines));
  for (int i = 0; i < 30; ++i) picture.Zoom(50);  // 1500 units out: factor 2800 / 4300
  const double z = 2800.0 / 4300;
  EXPECT_TRUE(isWhite(picture.Gleisplan, 1020, 1001));
  EXPECT_FALSE(inkBox(picture.Gleisplan).isNull());
  EXPECT_NEAR(inkBox(picture.Gleisplan).left(), 1000 * z, 2);
}

// The 40-unit straight at (100, 100) gets a hit box from y = 99, 11 high, covering its sleepers.
TEST_F(PlanPictureTest, HitImageIsTheBoxOfTheLinesWithToolTip) {
  create();
  store.add(&straight, 100, 100, 0);
  picture.DrawAllTracks(false);
  ASSERT_EQ(picture.trk.size(), 1u);
  EXPECT_EQ(picture.trk[0].rect, QRect(100, 99, 40, 11));
  EXPECT_TRUE(picture.trk[0].visible);
  EXPECT_FALSE(picture.toolTip(0).isEmpty());
  // The offsets are the placement's, as a plan computes them.
  EXPECT_EQ(store.mpointOffset(0, 1), QPointF(40, 4.5));
}

// An empty plan reports a negative size. A single 80 by 6 line reports 80 by 6 wherever it is
// placed, here at (100, 40).
TEST_F(PlanPictureTest, GetAbmessungenSpansTheHitRectangles) {
  create();
  EXPECT_EQ(picture.GetAbmessungen(), QSizeF(-2800, -2800));
  TrackDef bar;
  bar.HatLinien = true;
  bar.Linien = {{0, 0, 80, 6, FarbeSchiene}};
  bar.Gueltig = true;
  store.add(&bar, 100, 40, 0);
  picture.DrawAllTracks(false);
  EXPECT_EQ(picture.GetAbmessungen(), QSizeF(80, 6));
}


// The lambda rebuilds the plan for each angle and places the straight at (400, 400). It returns
// how far the label ink's centre lies from the hit box's centre moved by shift. Adding 0.5 takes
// the ink box from pixel indices to pixel centres. The shift goes up at 0° and left at 90°, so
// near-equal offsets show that the label turns with the track.
TEST_F(PlanPictureTest, LabelSitsUpInTheTracksFrame) {
  picture.settings().DrawText = true;
  straight.BestNr = QStringLiteral("G10");  // no trailing blanks: the ink is the whole text
  const auto labelCentreOffset = [&](float winkel, QPointF shift) {
    store.tracks.clear();
    create(800, 800);
    store.add(&straight, 400, 400, winkel, QStringLiteral("  Märklin K"));
    picture.DrawAllTracks(false);
    const QRect ink = inkBox(picture.Gleisplan, kLabelColor);
    EXPECT_FALSE(ink.isNull());
    const QRectF box = picture.trk[0].rect;
    const QPointF inkCentre = QRectF(ink).center() + QPointF(0.5, 0.5);
    return inkCentre - (box.center() + shift);
  };
  const QPointF at0 = labelCentreOffset(0, {0, -19.6});
  const QPointF at90 = labelCentreOffset(90, {-19.6, 0});
  EXPECT_LT(std::abs(at0.x()), 3);
  EXPECT_LT(std::abs(at0.y()), 4);
  EXPECT_NEAR(at0.x(), at90.x(), 1.5);
  EXPECT_NEAR(at0.y(), at90.y(), 1.5);
}

// For this input the label is "mä" from the maker, then the number with its trailing blanks kept.
TEST_F(PlanPictureTest, LabelTextAndColourRules) {
  EXPECT_EQ(PlanPicture::labelText(QStringLiteral("  Märklin K  "), QStringLiteral("2200      ")),
            QStringLiteral("mä2200      "));
  picture.settings().DrawText = true;
  create(800, 800);
  store.add(&straight, 400, 400, 0, QStringLiteral("Test"));
  // An override colour of 0 is ignored by lines but colours the label.
  store.tracks[0].view.Color = 0;
  picture.DrawAllTracks(false);
  EXPECT_TRUE(inkBox(picture.Gleisplan, kLabelColor).isNull());
  EXPECT_TRUE(isColor(picture.Gleisplan, 420, 401, picture.settings().ColorLines));
  // Drag pictures (off-screen without print mode) get no label; print mode does.
  picture.DrawToMem = true;
  picture.mem.fill(Qt::white);
  // Back to no override, so only the mode decides whether a label appears.
  store.tracks[0].view.Color = kNoOverrideColor;
  picture.DrawMe(0, false);
  EXPECT_TRUE(inkBox(picture.mem, kLabelColor).isNull());
  picture.PrintMode = true;
  picture.DrawMe(0, false);
  EXPECT_FALSE(inkBox(picture.mem, kLabelColor).isNull());
}

// The raster is off and the track is the only ink, so after DrawLoch the plan must be blank, label
// included. The cases cover details level 1 and 2, and a 135° track whose label box is turned.
TEST_F(PlanPictureTest, ErasingASelectedTrackPaintsItsLabelWhite) {
  picture.settings().DrawText = true;
  struct Case {
    std::uint8_t level;
    float winkel;
  } cases[] = {{1, 0}, {2, 0}, {2, 135}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.winkel);
    store.tracks.clear();
    picture.settings().GraphicDetails = c.level;
    create(800, 800);
    store.add(&straight, 400, 400, c.winkel, QStringLiteral("Test"));
    store.tracks[0].view.Color = picture.settings().ColorSelect;
    picture.DrawAllTracks(false);
    EXPECT_FALSE(inkBox(picture.Gleisplan).isNull());
    picture.DrawLoch(0);
    EXPECT_TRUE(inkBox(picture.Gleisplan).isNull());
  }
}

TEST_F(PlanPictureTest, BedPassPutsTheLabelWhereTheMainPassDoes) {
  picture.settings().DrawText = true;
  QRect labels[3];
  // Level 2 draws beds in a pass of its own. Both levels are stored by level number, and index 0
  // stays unused.
  for (std::uint8_t level : {1, 2}) {
    store.tracks.clear();
    picture.settings().GraphicDetails = level;
    create(800, 800);
    store.add(&straight, 400, 400, 135, QStringLiteral("Test"));
    picture.DrawAllTracks(false);
    picture.DrawAllTracks(false);  // a second redraw starts from the track's own box
    labels[level] = inkBox(picture.Gleisplan, kLabelColor);
  }
  EXPECT_FALSE(labels[1].isNull());
  EXPECT_EQ(labels[1], labels[2]);
}

TEST_F(PlanPictureTest, MarkTrackFramesAndRedrawsByTheMarkSetting) {
  struct Case {
    std::uint8_t mark;
    bool frame, redraw;
  } cases[] = {{0, true, false}, {1, false, true}, {2, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mark));
    store.tracks.clear();
    picture.settings().Mark = c.mark;
    create(800, 800);
    store.add(&straight, 100, 100, 0);
    picture.DrawAllTracks(false);
    // The editor gives the track its selection colour; the picture only shows it when it redraws.
    store.tracks[0].view.Color = picture.settings().ColorSelect;
    picture.MarkTrack(0, 3, false);
    ASSERT_GE(picture.ActiveBorder.size(), 4u);
    // The hit box (100, 99, 40, 11) grown by 2 on every side gives (98, 97, 44, 15). Slot 3 is
    // filled, so the border list grows to at least four entries.
    EXPECT_EQ(picture.ActiveBorder[3].rect, QRect(98, 97, 44, 15));
    EXPECT_EQ(picture.ActiveBorder[3].visible, c.frame);
    EXPECT_EQ(isColor(picture.Gleisplan, 120, 101, picture.settings().ColorSelect), c.redraw);
    store.tracks[0].view.Color = kNoOverrideColor;
    picture.MarkTrack(0, 3, false);
    EXPECT_FALSE(isColor(picture.Gleisplan, 120, 101, picture.settings().ColorSelect));
    EXPECT_EQ(store.track(0).Color, kNoOverrideColor);  // marking never colours the track itself
  }
  // With the last argument true, marking slot 5 does not grow the border list to six entries.
  picture.MarkTrack(0, 5, true);
  EXPECT_LT(picture.ActiveBorder.size(), 6u);
}

TEST_F(PlanPictureTest, DragImageIsAValueAndLeavesThePictureAlone) {
  create(800, 800);
  store.add(&straight, 100, 100, 0);
  store.add(&straight, 300, 100, 0);
  picture.DrawAllTracks(false);
  const QImage plan = picture.Gleisplan.toImage();
  const auto images = picture.trk;
  // The origin (90, 90) is the drag picture's top left in plan units, so track 0 at (100, 100)
  // lands at (10, 10). Track 1 at x = 300 falls outside the 60-pixel width.
  const QImage drag = picture.dragImage({0}, QPointF(90, 90), QSize(60, 30), false);
  ASSERT_EQ(drag.size(), QSize(60, 30));
  // Track 0 at (100, 100) lands at (10, 10) of the drag picture.
  EXPECT_TRUE(isColor(drag, 30, 11, picture.settings().ColorLines));
  EXPECT_TRUE(isWhite(drag, 5, 25));
  EXPECT_EQ(picture.Gleisplan.toImage(), plan);
  EXPECT_EQ(picture.trk[0].rect, images[0].rect);
  EXPECT_FLOAT_EQ(store.track(0).PosX, 100);
  EXPECT_FLOAT_EQ(store.track(0).PosY, 100);
  // The drag picture is not left in mem at the drag size.
  EXPECT_TRUE(picture.mem.isNull() || picture.mem.size() != QSize(60, 30));
}

TEST_F(PlanPictureTest, DragImageShowsTheTracksInTheirOwnColoursWhateverTheEditorGaveThem) {
  create(800, 800);
  store.add(&straight, 100, 100, 0);
  // The grey of a moving selection (or the highlight) is the plan picture's, not the drag picture's.
  store.tracks[0].view.Color = rgbRef(210, 210, 210);
  const QImage drag = picture.dragImage({0}, QPointF(90, 90), QSize(60, 30), false);
  EXPECT_TRUE(isColor(drag, 30, 11, picture.settings().ColorLines));
  EXPECT_EQ(store.track(0).Color, rgbRef(210, 210, 210));
}

TEST_F(PlanPictureTest, TransparentCopyLeavesWhiteOut) {
  create(400, 400);
  picture.Gleisplan.fill(Qt::blue);
  QImage source = whiteImage(20, 20);
  source.setPixel(5, 5, qRgb(255, 0, 0));
  // The source's white pixels are skipped, so the red pixel lands at (105, 105) and its white
  // neighbour leaves the blue beneath.
  picture.MovePicTo(100, 100, QRect(0, 0, 20, 20), source);
  EXPECT_EQ(picture.Gleisplan.pixel(105, 105), qRgb(255, 0, 0));
  EXPECT_EQ(picture.Gleisplan.pixel(106, 105), qRgb(0, 0, 255));
}

TEST_F(PlanPictureTest, BedsAreDrawnBeforeAllRails) {
  picture.settings().GraphicDetails = 2;
  create(800, 800);
  // Two parallel straights 6 units apart: the second's bed must not cover the first's rail.
  store.add(&straight, 100, 100, 0);
  store.add(&straight, 100, 106, 0);
  picture.DrawAllTracks(false);
  // The first straight's lower rail is at y = 108 and the second's upper rail at y = 107. If each
  // track drew its bed and rails together, the second bed would paint over y = 108.
  EXPECT_TRUE(isColor(picture.Gleisplan, 125, 108, picture.settings().ColorLines));
  EXPECT_TRUE(isColor(picture.Gleisplan, 125, 107, picture.settings().ColorLines));
}

// The plan is filled blue first, so a step skipped under the hold would leave blue behind.
// holdRedraws is called twice, so the first release still holds. The second release must give the
// unheld picture with at most one busy-on, and a third release must change nothing.
TEST_F(PlanPictureTest, HeldRedrawsEndInThePictureTheUnheldStepsLeave) {
  picture.settings().Raster = true;
  store.add(&straight, 300, 100, 0);
  const auto clear = [&] { picture.clearPicture(); };
  const auto redraw = [&] { picture.DrawAllTracks(false); };
  // ASSERT_TRUE in a lambda only returns from the lambda.
  const auto recreate = [&] { ASSERT_TRUE(picture.createPlan(800, 800)); };
  // Start-up's order, and a clearing after the last redraw, which leaves an empty picture.
  const std::vector<std::vector<std::function<void()>>> cases = {
      {recreate, redraw, clear, redraw},
      {recreate, redraw, clear},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    create(800, 800);
    picture.Gleisplan.fill(Qt::blue);
    for (const auto& step : cases[i]) step();
    const QImage expected = picture.Gleisplan.toImage();

    create(800, 800);
    picture.Gleisplan.fill(Qt::blue);
    // The count is read after create(), so only the held steps and the releases are measured.
    const int busy = host.busyOn;
    picture.holdRedraws();
    picture.holdRedraws();
    for (const auto& step : cases[i]) step();
    picture.releaseRedraws();
    // A drag picture is drawn off-screen and leaves what is due in the plan picture waiting.
    picture.dragImage({0}, QPointF(90, 90), QSize(60, 30), false);
    EXPECT_EQ(host.busyOn, busy) << i;
    picture.releaseRedraws();
    EXPECT_EQ(picture.Gleisplan.toImage(), expected) << i;
    EXPECT_LE(host.busyOn, busy + 1) << i;  // one full redraw at most
    picture.releaseRedraws();               // one release too many changes nothing
    EXPECT_EQ(picture.Gleisplan.toImage(), expected) << i;
  }
}
// Each case computes the unheld picture first, then repeats the steps under one hold. DrawMe must
// draw what is due before drawing itself. The pixel at (320, 101) is the rail of the track at
// (300, 100).
TEST_F(PlanPictureTest, DrawingWhileHeldCatchesUpFirst) {
  create(800, 800);
  store.add(&straight, 300, 100, 0);
  // Each case: what is due, then a drawing that cannot wait; the picture must be the unheld one.
  const std::vector<std::function<void()>> dueWork = {
      [&] { picture.DrawAllTracks(false); },
      [&] { picture.clearPicture(); },
  };
  for (std::size_t i = 0; i < dueWork.size(); ++i) {
    picture.Gleisplan.fill(Qt::blue);
    dueWork[i]();
    picture.DrawMe(0, false);
    const QImage expected = picture.Gleisplan.toImage();

    picture.Gleisplan.fill(Qt::blue);
    picture.holdRedraws();
    dueWork[i]();
    picture.DrawMe(0, false);
    EXPECT_EQ(picture.Gleisplan.toImage(), expected) << i;
    picture.DrawAllTracks(true);  // keeping the picture adds to it at once
    EXPECT_TRUE(isColor(picture.Gleisplan, 320, 101, picture.settings().ColorLines)) << i;
    // Nothing is left due by now, so the release must leave the picture as it is.
    picture.releaseRedraws();
    EXPECT_EQ(picture.Gleisplan.toImage(), expected) << i;
  }
}
