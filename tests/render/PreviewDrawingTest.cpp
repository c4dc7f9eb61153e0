// Kestrin's preview drawing: what it leaves out, its pen widths and arcs, and the preview control's
// hook that draws with it.
#include <gtest/gtest.h>

#include "RenderFixtures.h"
#include "render/PreviewDrawing.h"
#include "render/ui/TrackViewer.h"

using namespace render_fixtures;

namespace {
QImage drawn(const TrackDef& def, QPointF origin, QSize size = {100, 40}) {
  QImage img = whiteImage(size.width(), size.height());
  QPainter p(&img);
  drawCreatorPreview(def, p, origin);
  return img;
}
bool dark(const QImage& img, int x, int y) { return isColor(img, x, y, kCreatorPreviewColor); }
}  // namespace

TEST(PreviewDrawing, NoSleepersWideEndSleepersThinRails) {
  const QImage img = drawn(straightWithSleepers(), {10, 10});
  // Sleepers at x = 20, 30, 40 are left out; between the rails nothing but the end sleepers.
  for (int x : {20, 30, 40}) EXPECT_TRUE(isWhite(img, x, 14)) << x;
  EXPECT_TRUE(dark(img, 10, 14));
  EXPECT_TRUE(dark(img, 50, 14));
  // End sleepers two pixels wide, rails one.
  EXPECT_EQ(inkBox(img.copy(0, 13, 30, 3)).width(), 2);
  EXPECT_TRUE(dark(img, 30, 11));
  EXPECT_TRUE(dark(img, 30, 18));
  EXPECT_TRUE(isWhite(img, 30, 10) && isWhite(img, 30, 12));
  // Everything in the one colour.
  EXPECT_EQ(inkBox(img), inkBox(img, kCreatorPreviewColor));

  TrackDef narrow = straightWithSleepers();
  narrow.Spur = 16;
  EXPECT_EQ(inkBox(drawn(narrow, {10, 10}).copy(0, 13, 30, 3)).width(), 1);
}

TEST(PreviewDrawing, ArcsRunCounterClockwiseWithNegativeAnglesTurnedPositive) {
  // A quarter from 0° to 90° about (0, 100): from (100, 100) up to (0, 0).
  const QImage quarter = drawn(railArc(90), {0, 0}, {120, 120});
  EXPECT_TRUE(dark(quarter, 71, 29) || dark(quarter, 70, 29) || dark(quarter, 71, 30));
  EXPECT_TRUE(isWhite(quarter, 50, 100));

  TrackDef below = railArc(90);
  below.Bogen[0].StartWinkel = -90;  // 270° to 360°: the quarter below the centre
  below.Bogen[0].EndWinkel = 0;
  const QImage img = drawn(below, {0, -100}, {120, 120});
  EXPECT_TRUE(dark(img, 71, 71) || dark(img, 70, 70) || dark(img, 71, 70) || dark(img, 70, 71));
  EXPECT_TRUE(inkBox(img).left() >= 0);
  EXPECT_GE(inkBox(drawn(below, {0, 0}, {120, 120})).top(), 99) << "nothing above the centre";
}

TEST(PreviewDrawing, PictureCentresAndShowsTheLabelWithoutATrack) {
  const TrackDef def = straightWithSleepers();
  const QImage img = previewPicture(&def, {300, 200}, drawCreatorPreview);
  EXPECT_EQ(img.size(), QSize(300, 200));
  // 40 units wide from x = 130; the end sleepers' two pixels reach one further out.
  EXPECT_EQ(inkBox(img).left(), 129);
  EXPECT_EQ(inkBox(img).right(), 170);
  TrackDef invalid = def;
  invalid.Gueltig = false;
  const std::vector<const TrackDef*> nothingToDraw = {nullptr, &invalid};
  for (const TrackDef* none : nothingToDraw) {
    const QRect label = inkBox(previewPicture(none, {300, 200}, drawCreatorPreview));
    ASSERT_FALSE(label.isNull()) << "the label's text";
    EXPECT_TRUE(label.contains(150, label.center().y()));
  }
}

TEST(PreviewDrawing, TrackViewerDrawsThroughItsHookAndKeepsItsLayout) {
  std::vector<TrackDef> defs = {straightWithSleepers()};
  TrackViewer viewer;
  viewer.setDefinitions(&defs);
  viewer.resize(130, 80);
  viewer.setTrack(0);
  EXPECT_FALSE(isWhite(viewer.picture(), 55, 44)) << "the control's own drawing shows sleepers";
  viewer.setDrawer(drawCreatorPreview);
  EXPECT_EQ(viewer.picture(), previewPicture(&defs[0], {130, 80}, drawCreatorPreview));
  // A wide definition still scrolls with the control's margins.
  defs[0].Breite = 300;
  for (auto& l : defs[0].Linien) {
    l.X1 *= 7.5f;
    l.X2 *= 7.5f;
  }
  viewer.setTrack(-1);
  viewer.setTrack(0);
  EXPECT_EQ(inkBox(viewer.picture()).left(), 1) << "from x = 2, the end sleeper two pixels wide";
  const auto column = [&] { return inkBox(viewer.picture().copy(2 + 75, 0, 1, viewer.picture().height())); };
  EXPECT_LE(column().height(), 9) << "only the rails (y = 1 and 8) at the first sleeper's place";
  viewer.setDrawer({});
  EXPECT_GE(column().height(), 12) << "without a drawer the sleeper (y = -1 to 10) is back";
}
