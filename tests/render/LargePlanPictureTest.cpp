// Plans larger than 7 m: the picture is held in tiles made where something is drawn, a large one
// draws its tiles when shown within a memory budget, and what lies within the first 7 m looks
// exactly as on a plan of 7 m.
#include <gtest/gtest.h>

#include "RenderFixtures.h"
#include "plan/Grundplatte.h"
#include "render/PlanPicture.h"
#include "support/LibraryBuilder.h"
#include "support/RecordingDialogs.h"

using namespace render_fixtures;

namespace {

struct LargePlan {
  RecordingDialogs dialogs;
  SimpleTrackStore store;
  PlanPicture picture{dialogs};
  Grundplatte board;

  explicit LargePlan(bool raster = true) {
    DisplaySettings s;
    s.Raster = raster;
    s.GraphicDetails = 2;
    picture.setSettings(s);
    picture.setTracks(&store);
    picture.setBaseboard(&board);
  }
  void draw(int w, int h) {
    ASSERT_TRUE(picture.createPlan(w, h));
    picture.DrawAllTracks(false);
  }
};

// Tracks over the first 7 m, straights and curves at many angles, many of them across the tiles'
// edges (every 512 pixels), labelled.
void layTracks(SimpleTrackStore& store, const TrackDef& straight, const TrackDef& curve) {
  int k = 0;
  for (int y = 60; y < 2700; y += 173)
    for (int x = 40; x < 2700; x += 211, ++k)
      store.add(k % 3 ? &straight : &curve, float(x), float(y), float((k * 37) % 360), QStringLiteral("Testbibliothek"));
}

}  // namespace

TEST(LargePlanPicture, TheFirstSevenMetresOfALargePlanAreThoseOfASevenMetrePlan) {
  const TrackDef straight = fixtures::straight(30), curve = fixtures::curve(60, 30);
  LargePlan small, large;
  for (LargePlan* p : {&small, &large}) {
    p->board.Typ = 3;  // a round board, 6 m across
    p->board.a = 300;
    layTracks(p->store, straight, curve);
  }
  small.draw(2800, 2800);
  large.draw(8000, 8000);  // drawn when shown, tile by tile
  EXPECT_EQ(large.picture.Gleisplan.heldPixels(), 0);
  const QImage a = small.picture.Gleisplan.toImage();
  const QImage b = large.picture.Gleisplan.copy(QRect(0, 0, 2800, 2800));
  ASSERT_EQ(a.size(), b.size());
  int differing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y);
  EXPECT_EQ(differing, 0);
  // The hit images are the same.
  ASSERT_EQ(small.picture.trk.size(), large.picture.trk.size());
  for (std::size_t i = 0; i < small.picture.trk.size(); ++i) EXPECT_EQ(small.picture.trk[i].rect, large.picture.trk[i].rect) << i;
  // Beyond 7 m only the raster shows.
  EXPECT_TRUE(isColor(large.picture.Gleisplan, 4000, 7001, kRasterColor));
  EXPECT_TRUE(isWhite(large.picture.Gleisplan, 4001, 7001));
}

TEST(LargePlanPicture, EmptyPaperCostsNothingAndTheBudgetHolds) {
  const TrackDef straight = fixtures::straight(30);
  // The same tracks in two corners of a plan of 7 m and of one of 100 m.
  const auto corners = [&](LargePlan& p, int size) {
    for (int i = 0; i < 10; ++i) {
      p.store.add(&straight, float(40 + 150 * i), 100, 0);
      p.store.add(&straight, float(size - 1700 + 150 * i), float(size - 100), 0);
    }
  };
  LargePlan small, huge;
  corners(small, 2800);
  corners(huge, 40000);
  small.draw(2800, 2800);
  huge.draw(40000, 40000);
  const qint64 smallPixels = small.picture.Gleisplan.heldPixels();
  EXPECT_GT(smallPixels, 0);
  EXPECT_LT(smallPixels, 2800LL * 2800);  // tiles only where tracks lie
  // Everything read once: the empty tiles show paper and raster without being stored.
  huge.picture.Gleisplan.render(huge.picture.Gleisplan.rect());
  EXPECT_LE(double(huge.picture.Gleisplan.heldPixels()), 1.2 * double(smallPixels));
  EXPECT_FALSE(inkBox(huge.picture.Gleisplan.copy(QRect(38000, 39700, 2000, 300)), DisplaySettings().ColorLines).isNull());
  EXPECT_TRUE(isColor(huge.picture.Gleisplan, 20000, 30001, kRasterColor));
  EXPECT_TRUE(isWhite(huge.picture.Gleisplan, 20001, 30001));

  // A plan drawn full everywhere keeps no more than its budget of tiles, however much is read.
  LargePlan full(false);
  for (int y = 100; y < 12000; y += 400)
    for (int x = 100; x < 12000; x += 400) full.store.add(&straight, float(x), float(y), 0);
  full.draw(12000, 12000);
  const qint64 strip = (12000LL + TiledPicture::kTileSize) * 2 * TiledPicture::kTileSize;
  for (int y = 0; y < 12000; y += 1024) {
    const QImage part = full.picture.Gleisplan.copy(QRect(0, y, 12000, 1024));
    EXPECT_FALSE(inkBox(part, DisplaySettings().ColorLines).isNull()) << y;
    EXPECT_LE(full.picture.Gleisplan.heldPixels(), PlanPicture::kPictureBudget + strip) << y;
  }
}
