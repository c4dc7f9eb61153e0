// Drawing one definition: detail levels, tunnel, colours, widths, arcs, bounding box, 3D hand-over.
#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>

#include "RenderFixtures.h"
#include "plan/TrackGeometry.h"
#include "render/TrackDrawing.h"

using namespace render_fixtures;

namespace {

// Shared default settings: drawPlaced draws with a copy of them unless a test passes its own, and
// the expectations read their colours from here, so both sides always agree.
const DisplaySettings kDefaults;

struct Drawn {
  QImage image;
};

// Draws a placed track the way the plan does: bed pass first when beds are shown, then the main pass.
Drawn drawPlaced(const TrackDef& def, std::uint8_t details, DrawTrackDefArgs args = {}, double zoom = 1,
                 DisplaySettings settings = kDefaults) {
  // The level always comes from `details`; any GraphicDetails in the passed settings is
  // overwritten.
  settings.GraphicDetails = details;
  Drawn d{whiteImage(250, 250)};
  QPainter painter(&d.image);
  PainterTarget target(painter);
  const DrawContext ctx = DrawContext::from(settings, zoom, zoom);
  // Zero means unset here: track number 0 becomes 1 and origin (0, 0) becomes (50, 50), so a test
  // cannot place a track exactly at the origin through this helper.
  if (args.trackNumber == 0) args.trackNumber = 1;
  if (args.x == 0 && args.y == 0) args.x = args.y = 50;
  // At level 2 the bed pass runs first so the main pass paints rails and sleepers over it; a
  // caller that already asks for the bed pass gets that pass alone.
  if (details == 2 && !args.Bett) {
    DrawTrackDefArgs bed = args;
    bed.Bett = true;
    DrawTrackDef(def, target, bed, ctx);
  }
  // Without a bed, as in the bed case, both passes share one context, so line widths and colours
  // match.
  DrawTrackDef(def, target, args, ctx);
  return d;
}

// Probes for the fixture at origin (50, 50) and zoom 1: rail y 1 gives row 51; sleeper x 10 gives
// column 60; end sleeper x 0 gives 50; (65, 48) lies between two sleepers, above their top at row
// 49, so only the bed can reach it.
constexpr QPoint kRail{65, 51}, kSleeper{60, 54}, kEndSleeper{50, 54}, kBedOnly{65, 48};

}  // namespace

TEST(TrackDrawing, DetailLevelsAddSleepersThenBed) {
  const TrackDef def = straightWithSleepers();
  struct Case {
    std::uint8_t level;
    bool sleepers, bed;
  } cases[] = {{0, false, false}, {1, true, false}, {2, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.level));
    const QImage img = drawPlaced(def, c.level).image;
    EXPECT_TRUE(isColor(img, kRail.x(), kRail.y(), kDefaults.ColorLines));
    EXPECT_TRUE(isColor(img, kEndSleeper.x(), kEndSleeper.y(), kDefaults.ColorBorder));
    // Sleepers are the first Schwellenlinien lines, so they need level 1 or more.
    EXPECT_EQ(isColor(img, kSleeper.x(), kSleeper.y(), kDefaults.ColorSchwellen), c.sleepers);
    EXPECT_EQ(isColor(img, kBedOnly.x(), kBedOnly.y(), kDefaults.ColorBett), c.bed);
    if (!c.bed) {
      // Without a bed the probe must be plain white, not merely some colour other than the bed's.
      EXPECT_TRUE(isWhite(img, kBedOnly.x(), kBedOnly.y()));
    }
  }
}

TEST(TrackDrawing, BedIsSevenPixelsWideUnderEachRail) {
  // Column 66 lies between the sleepers at columns 60 and 70, so only rail and bed ink can appear
  // there.
  const QImage img = drawPlaced(straightWithSleepers(), 2).image;
  // Rail at y = 51: bed rows 48..54, nothing at 47.
  for (int y = 48; y <= 54; ++y)
    EXPECT_FALSE(isWhite(img, 66, y)) << y;
  // Three rows on each side of rail row 51 give 48..54; row 47 is the first outside.
  EXPECT_TRUE(isWhite(img, 66, 47));
}

TEST(TrackDrawing, TunnelIsDottedWithoutDetailsAndLeavesTheLevel) {
  DisplaySettings settings;
  settings.GraphicDetails = 2;
  DrawTrackDefArgs args;
  args.tunnel = true;
  const QImage img = drawPlaced(straightWithSleepers(), 2, args, 1, settings).image;
  EXPECT_TRUE(isWhite(img, kSleeper.x(), kSleeper.y()));
  EXPECT_TRUE(isWhite(img, kBedOnly.x(), kBedOnly.y()));
  int drawn = 0, gaps = 0;
  // Columns 53..87 lie inside the end sleepers at 50 and 90; more than five drawn and more than
  // five blank pixels means a dotted line, neither solid nor absent.
  for (int x = 53; x <= 87; ++x) (isWhite(img, x, 51) ? gaps : drawn)++;
  EXPECT_GT(drawn, 5);
  EXPECT_GT(gaps, 5);
  // The tunnel must not change the caller's settings, so the next track keeps its detail level.
  EXPECT_EQ(settings.GraphicDetails, 2);
  // The next track is drawn with its details again.
  const QImage next = drawPlaced(straightWithSleepers(), settings.GraphicDetails).image;
  EXPECT_TRUE(isColor(next, kBedOnly.x(), kBedOnly.y(), kDefaults.ColorBett));
}

TEST(TrackDrawing, SelectionColourDoesNotReachTheBed) {
  DrawTrackDefArgs args;
  args.overrideColour = kDefaults.ColorSelect;
  const QImage img = drawPlaced(straightWithSleepers(), 2, args).image;
  EXPECT_TRUE(isColor(img, kRail.x(), kRail.y(), kDefaults.ColorSelect));
  EXPECT_TRUE(isColor(img, kSleeper.x(), kSleeper.y(), kDefaults.ColorSelect));
  EXPECT_TRUE(isColor(img, kEndSleeper.x(), kEndSleeper.y(), kDefaults.ColorSelect));
  // The bed pass ignores overrideColour and keeps ColorBett.
  EXPECT_TRUE(isColor(img, kBedOnly.x(), kBedOnly.y(), kDefaults.ColorBett));
}

TEST(TrackDrawing, OverrideColourZeroIsIgnored) {
  DisplaySettings settings;
  settings.ColorLines = rgbRef(0, 0, 255);
  DrawTrackDefArgs args;
  // Zero counts as no override, so the rail keeps the blue ColorLines.
  args.overrideColour = 0;
  const QImage img = drawPlaced(straightWithSleepers(), 1, args, 1, settings).image;
  EXPECT_TRUE(isColor(img, kRail.x(), kRail.y(), settings.ColorLines));
}

TEST(TrackDrawing, ErasingPaintsEverythingWhite) {
  for (std::uint8_t level : {1, 2}) {
    SCOPED_TRACE(int(level));
    DisplaySettings settings;
    settings.GraphicDetails = level;
    QImage img = whiteImage(250, 250);
    QPainter painter(&img);
    PainterTarget target(painter);
    const DrawContext ctx = DrawContext::from(settings);
    DrawTrackDefArgs args;
    args.trackNumber = 1;
    args.x = args.y = 50;
    args.overrideColour = settings.ColorSelect;
    // Draw as the plan does (bed first at level 2) so the erase has to cover the bed as well.
    if (level == 2) {
      args.Bett = true;
      DrawTrackDef(straightWithSleepers(), target, args, ctx);
    }
    args.Bett = false;
    DrawTrackDef(straightWithSleepers(), target, args, ctx);
    // Erasing with beds shown is the white bed pass alone; without beds, every element in white.
    args.Loch = true;
    args.Bett = level == 2;
    DrawTrackDef(straightWithSleepers(), target, args, ctx);
    painter.end();
    // A null box means no non-white pixel is left anywhere in the image.
    EXPECT_TRUE(inkBox(img).isNull());
    EXPECT_TRUE(isWhite(img, kRail.x(), kRail.y()));
    EXPECT_TRUE(isWhite(img, kBedOnly.x(), kBedOnly.y()));
  }
}

TEST(TrackDrawing, LineWidthsFollowClassZoomAndGauge) {
  // At zoom 2 an end sleeper is 4 pixels wide, unless the gauge index is above 15 (then 1 pixel).
  struct Case {
    std::uint8_t spur;
    bool wide;
  } cases[] = {{11, true}, {15, true}, {16, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.spur));
    TrackDef def = straightWithSleepers();
    def.Spur = c.spur;
    DrawTrackDefArgs args;
    args.x = args.y = 25;
    const QImage img = drawPlaced(def, 1, args, 2).image;
    // End sleeper at plan x 25 -> pixel 50.
    EXPECT_TRUE(isColor(img, 50, 60, kDefaults.ColorBorder));
    // A 4-pixel line centred on column 50 reaches column 48; a 1-pixel line does not.
    EXPECT_EQ(isColor(img, 48, 60, kDefaults.ColorBorder), c.wide);
  }
}

// With screen y pointing down, +90 degrees maps (x, y) to (y, -x).
TEST(TrackDrawing, RotatePointTurnsCounterClockwiseOnScreen) {
  const QPointF p = RotatePoint(QPointF(10, 0), 90);
  EXPECT_NEAR(p.x(), 0, 1e-9);
  EXPECT_NEAR(p.y(), -10, 1e-9);
  const QPointF q = RotatePoint(QPointF(3, 4), 0);
  EXPECT_EQ(q, QPointF(3, 4));
}

TEST(TrackDrawing, ArcAnglesFollowTheTrackAngle) {
  GleisBogen b;
  b.EndWinkel = 90;
  b.StartWinkel = 60;
  struct Case {
    float w;
    double from, to;
  } cases[] = {{0, 60, 90}, {-100, 320, 350}, {45, 105, 135}, {-60, 0, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    const ArcAngles a = arcAngles(b, c.w, 30);
    EXPECT_DOUBLE_EQ(a.from, c.from);
    EXPECT_DOUBLE_EQ(a.to, c.to);
  }
}

TEST(TrackDrawing, ArcIsDrawnCounterClockwiseBetweenItsAngles) {
  const TrackDef def = railArc(30);
  for (float w : {0.0f, -100.0f}) {
    SCOPED_TRACE(w);
    DrawTrackDefArgs args;
    args.x = 125;
    args.y = 25;
    args.angle = w;
    const Drawn d = drawPlaced(def, 1, args);
    // Arc centre on the plan: (0, 100) turned by w, plus the origin.
    const QPointF c = RotatePoint(QPointF(0, 100), w) + QPointF(125, 25);
    const auto at = [&](double deg) {
      // Screen y grows downward, hence the minus on the sine term.
      const double a = deg * M_PI / 180;
      return QPoint(int(std::lround(c.x() + 100 * std::cos(a))), int(std::lround(c.y() - 100 * std::sin(a))));
    };
    // The arc spans 60 + w to 90 + w, so 75 + w lies on it and 120 + w lies well off it; at w = 0
    // the arc centre is (125, 125) and the midpoint lands near (151, 28).
    const double mid = 75 + w, outside = 120 + w;
    const auto nearInk = [&](QPoint p) {
      // A 3x3 neighbourhood absorbs rounding of the arc's pixels; the bounds check keeps reads
      // inside the 250x250 image.
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (p.x() + dx >= 0 && p.y() + dy >= 0 && p.x() + dx < 250 && p.y() + dy < 250 &&
              !isWhite(d.image, p.x() + dx, p.y() + dy))
            return true;
      return false;
    };
    EXPECT_TRUE(nearInk(at(mid)));
    EXPECT_FALSE(nearInk(at(outside)));
  }
}

// The lines span x 0..40 and y -1..10; turning by 90 maps them to x -1..10 and y -40..0, and
// adding (50, 50) gives x 49..60, y 10..50.
TEST(TrackDrawing, PlacedTrackGetsTheBoxOfItsTurnedLines) {
  // Turned by 90 degrees: x from 49 to 60, y from 10 to 50.
  EXPECT_EQ(hitBox(straightWithSleepers(), 50, 50, 90), QRect(49, 10, 11, 40));
  TrackDef none = straightWithSleepers();
  none.HatLinien = false;
  none.Linien.clear();
  // With no lines at all hitBox gives no box rather than an empty one.
  none.AnzahlLinien = -1;
  EXPECT_FALSE(hitBox(none, 50, 50, 90).has_value());
}

namespace {
// Counts the 3D elements it receives and keeps the dashed flag and arc angles of the last one, so
// tests check only the final call.
struct RecordingSink : ThreeDSink {
  int lines = 0, arcs = 0;
  bool dashed = false;
  float from = 0, to = 0;
  void addLine(float, float, float, float, ColorRef, float, bool d) override {
    ++lines;
    dashed = d;
  }
  void addArc(float, float, float, float f, float t, float, float, bool d, ColorRef) override {
    ++arcs;
    from = f;
    to = t;
    dashed = d;
  }
};
}  // namespace

TEST(TrackDrawing, ThreeDGetsElementsInsteadOfPixels) {
  DisplaySettings settings;
  settings.GraphicDetails = 2;
  QImage img = whiteImage(250, 250);
  QPainter painter(&img);
  PainterTarget target(painter);
  RecordingSink sink;
  DrawTrackDefArgs args;
  args.trackNumber = 1;
  args.DreiD = true;
  args.Bett = true;
  DrawTrackDef(straightWithSleepers(), target, args, DrawContext::from(settings), &sink);
  EXPECT_EQ(sink.lines, 0);  // no bed lines in 3D
  args.Bett = false;
  args.tunnel = true;
  // args still carries DreiD and tunnel, so the arc below is also drawn as a dashed 3D element.
  DrawTrackDef(straightWithSleepers(), target, args, DrawContext::from(settings), &sink);
  EXPECT_EQ(sink.lines, 4);  // tunnel: rails and end sleepers only
  EXPECT_TRUE(sink.dashed);
  DrawTrackDef(railArc(30), target, args, DrawContext::from(settings), &sink);
  EXPECT_EQ(sink.arcs, 1);
  // At track angle 0 the arc keeps its own 60..90, the same as arcAngles' first case.
  EXPECT_FLOAT_EQ(sink.from, 60);
  EXPECT_FLOAT_EQ(sink.to, 90);
  painter.end();
  // Every 3D call went to the sink; nothing was painted.
  EXPECT_TRUE(inkBox(img).isNull());
}

TEST(TrackDrawing, FarTracksAndWildDefinitionsGiveBoxesThatDoNotWrap) {
  // A track far out, and a damaged definition of a thousand lines whose ends run to huge values:
  // the box is taken in whole pixels that stay inside int, never wrapped around to the other side.
  TrackDef wild = straightWithSleepers();
  wild.Linien.clear();
  for (int i = 0; i < 1000; ++i) {
    // Odd i run to 1e30; even i run to 0 or down to -1.8e10 (-3e9 times 6), both far outside int.
    const float far = i % 2 ? 1e30f : -3e9f * float(i % 7);
    wild.Linien.push_back({0, 0, far, far, 0});
  }
  // Counts here are last indices, as in the fixture's 7 lines with AnzahlLinien 6.
  wild.AnzahlLinien = 999;
  struct Case {
    const char* name;
    TrackDef def;
    float x;
  } cases[] = {{"far track", straightWithSleepers(), 3e9f}, {"negative far track", straightWithSleepers(), -3e9f},
               {"wild lines", wild, 50}};
  for (const Case& c : cases) {
    DrawTrackDefArgs args;
    args.x = c.x;
    args.y = 50;
    drawPlaced(c.def, 1, args);  // drawing them must not fail either
    const auto lines = hitBox(c.def, c.x, 50, 0);
    ASSERT_TRUE(lines.has_value()) << c.name;
    const QRect box = *lines;
    EXPECT_GE(box.width(), 0) << c.name;
    // QRect::right() is left + width - 1, so this fails only when the width has wrapped negative.
    EXPECT_GE(box.right() + 1, box.left()) << c.name;
    if (c.x > 0) {
      EXPECT_GT(box.right(), 1000000) << c.name;  // out to the right, not wrapped
    } else if (c.x < 0) {
      EXPECT_LT(box.left(), -1000000) << c.name;
    }
  }
}
