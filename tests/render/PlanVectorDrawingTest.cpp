// The plan drawn as vectors at any scale: nothing taken to whole plan units or pixels, the view's
// clip keeps the drawing inside it, and a track "reaches" a rectangle only where its lines and
// arcs pass.

#include <gtest/gtest.h>

#include <QPainter>

#include "render/PlacedTracks.h"
#include "render/PlanVectorDrawing.h"
#include "tests/render/RenderFixtures.h"

using namespace render_fixtures;

namespace {

// The dark pixels of row `y`: first and last column, -1 when none.
std::pair<int, int> darkRun(const QImage& image, int y) {
  int first = -1, last = -1;
  for (int x = 0; x < image.width(); ++x)
    if (qGray(image.pixel(x, y)) < 128) {
      if (first < 0) first = x;
      last = x;
    }
  return {first, last};
}

struct Scene {
  TrackDef straight = straightWithSleepers();
  TrackDef curve = railArc(90);
  SimpleTrackStore tracks;
  PlanVectorScene scene;
  Scene() {
    scene.tracks = &tracks;
    scene.planSize = QSizeF(2800, 2800);
    scene.settings.Raster = false;
  }
};

TEST(PlanVectorDrawing, KeepsFractionsOfAPlanUnitAtAnyScale) {
  Scene s;
  // A tenth of a plan unit off the whole units the plan picture would round to.
  s.tracks.add(&s.straight, 100.3f, 50.0f, 0);
  const PlanVectorDrawing drawing(s.scene);
  QImage image = whiteImage(1000, 300);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  PlanVectorView view;
  view.scaleX = view.scaleY = 10;  // ten pixels a plan unit
  view.origin = QPointF(-800, -400);
  view.style = PlanVectorStyle::buildingTemplate();
  drawing.draw(painter, view);
  painter.end();
  // The rail at plan y = 51 runs from plan x 100.3 to 140.3: pixels 203 to 603.
  const auto [first, last] = darkRun(image, int((51 - 40) * 10));
  EXPECT_NEAR(first, 203, 1);
  EXPECT_NEAR(last, 603, 1);
}

TEST(PlanVectorDrawing, ClipKeepsTheDrawingInsideAndSkipsTracksOutside) {
  Scene s;
  s.tracks.add(&s.straight, 100, 50, 0);
  s.tracks.add(&s.straight, 1000, 1000, 0);
  const PlanVectorDrawing drawing(s.scene);
  QImage image = whiteImage(600, 300);
  QPainter painter(&image);
  PlanVectorView view;
  view.scaleX = view.scaleY = 10;
  view.origin = QPointF(-800, -400);
  view.clip = QRectF(110, 40, 10, 20);  // plan units: pixels 300..400 across
  view.style = PlanVectorStyle::buildingTemplate();
  drawing.draw(painter, view);
  painter.end();
  const QRect ink = inkBox(image);
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_GE(ink.left(), 300);
  EXPECT_LE(ink.right(), 400);
  EXPECT_EQ(drawing.trackIndices(), (std::vector<int>{0, 1}));
}

TEST(PlanVectorDrawing, ATrackReachesOnlyWhereItsElementsPass) {
  Scene s;
  // A quarter circle of radius 100 around (500, 600): from (600, 600) up to (500, 500).
  s.tracks.add(&s.curve, 500, 500, 0);
  const PlanVectorDrawing drawing(s.scene);
  EXPECT_TRUE(drawing.reaches(QRectF(595, 590, 10, 20)));
  // Inside the arc's box, but off the arc (near its centre).
  EXPECT_FALSE(drawing.reaches(QRectF(505, 580, 20, 15)));
  EXPECT_TRUE(drawing.drawnBox().contains(QRectF(505, 580, 20, 15)));
  EXPECT_FALSE(drawing.reaches(QRectF(700, 700, 10, 10)));
}

}  // namespace
