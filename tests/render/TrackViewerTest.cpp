// The preview control: centring, scrolling, the no-track label and the same-index rule.
#include <gtest/gtest.h>

#include <QScrollBar>

#include "RenderFixtures.h"
#include "render/ui/TrackViewer.h"
#include "support/LibraryBuilder.h"

using namespace render_fixtures;

namespace {

class TrackViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    defs = {TrackDef{}, fixtures::straight(10), straightWithSleepers(), fixtures::bitmapObject()};
    TrackDef wide = straightWithSleepers();
    wide.Breite = 300;
    for (auto& l : wide.Linien) {
      l.X1 *= 7.5f;
      l.X2 *= 7.5f;
    }
    defs.push_back(wide);
    viewer.setDefinitions(&defs);
  }
  std::vector<TrackDef> defs;
  TrackViewer viewer;
};

}  // namespace

TEST_F(TrackViewerTest, TenCentimetreStraightIsCentred) {
  viewer.resize(130, 80);
  viewer.setTrack(1);
  EXPECT_FALSE(viewer.showsNoTrackLabel());
  // Rails (class 0, black) run from x = 45 to x = 85.
  const QRect ink = inkBox(viewer.picture(), 0);
  EXPECT_EQ(ink.left(), 45);
  EXPECT_EQ(ink.right(), 85);
  EXPECT_TRUE(viewer.horizontalBar()->geometry().top() >= viewer.height());
}

TEST_F(TrackViewerTest, NoTrackOrNotDrawableShowsTheLabel) {
  viewer.resize(130, 80);
  EXPECT_TRUE(viewer.showsNoTrackLabel());
  viewer.setTrack(3);  // a bitmap object is not drawable
  EXPECT_TRUE(viewer.showsNoTrackLabel());
  EXPECT_TRUE(inkBox(viewer.picture()).isNull());
  viewer.setTrack(1);
  EXPECT_FALSE(viewer.showsNoTrackLabel());
  viewer.setTrack(-1);
  EXPECT_TRUE(viewer.showsNoTrackLabel());
  EXPECT_TRUE(inkBox(viewer.picture()).isNull());
  viewer.setTrack(99);  // beyond the table
  EXPECT_TRUE(viewer.showsNoTrackLabel());
}

TEST_F(TrackViewerTest, SameIndexIsNotDrawnAgain) {
  viewer.resize(130, 80);
  viewer.setTrack(1);
  const QImage before = viewer.picture();
  defs[1] = straightWithSleepers();  // the definition changed behind the control
  viewer.setTrack(1);
  EXPECT_EQ(viewer.picture(), before);
  viewer.setTrack(-1);
  viewer.setTrack(1);
  EXPECT_NE(viewer.picture(), before);
}

TEST_F(TrackViewerTest, DetailLevelZeroShowsNoSleepers) {
  viewer.resize(130, 80);
  DisplaySettings s;
  s.GraphicDetails = 0;
  viewer.setDisplaySettings(s);
  viewer.setTrack(2);
  EXPECT_TRUE(inkBox(viewer.picture(), s.ColorSchwellen).isNull());
  s.GraphicDetails = 2;
  viewer.setDisplaySettings(s);
  EXPECT_FALSE(inkBox(viewer.picture(), s.ColorSchwellen).isNull());
  EXPECT_TRUE(inkBox(viewer.picture(), s.ColorBett).isNull());  // never a bed in the preview
}

TEST_F(TrackViewerTest, WideDefinitionScrollsWithTwoPixelMargins) {
  viewer.resize(130, 80);
  viewer.setTrack(4);
  QScrollBar* bar = viewer.horizontalBar();
  const int visible = viewer.pictureWidget()->width();
  EXPECT_LT(bar->geometry().bottom(), viewer.height());
  EXPECT_EQ(bar->maximum(), 300 - visible + 4);
  // The rails (black) start 2 pixels from the left edge.
  EXPECT_EQ(inkBox(viewer.picture(), 0).left(), 2);
  bar->setValue(bar->maximum());
  // The right end sits 2 pixels inside the right edge of the visible picture.
  const QImage shown = viewer.picture().copy(0, 0, visible, viewer.picture().height());
  EXPECT_EQ(inkBox(shown, 0).right(), visible - 2);
}
