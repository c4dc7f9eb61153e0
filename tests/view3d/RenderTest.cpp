// The scene drawn by GL off-screen and read back: the clear colour, the slab, lines over it and
// the arc of 67 segments. Seen from straight above at Zoom 1 the surface's height fills the view,
// so plan point (x, y) lands on pixel (x, y) of a square surface of the mapping's size.

#include <gtest/gtest.h>

#include <cmath>

#include "View3DFixtures.h"
#include "render/PlanPicture.h"
#include "support/RecordingDialogs.h"
#include "view3d/OGLPicture.h"
#include "view3d/View3DModel.h"

namespace {

using view3d_fixtures::near;

constexpr QSize kSize{300, 300};

QImage draw(const OGLPicture& p) {
  OffscreenView view;
  EXPECT_EQ(view.open(kSize), QString());
  const QImage image = view.render(p);
  EXPECT_EQ(image.size(), kSize);
  return image;
}

// Dark within a pixel of (x, y): the perspective and smoothing may move a line by that much.
bool inkAt(const QImage& image, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (image.valid(x + dx, y + dy) && qRed(image.pixel(x + dx, y + dy)) < 128) return true;
  return false;
}

OGLPicture fromAbove() {
  OGLPicture p;
  p.setSurfaceSize(kSize);
  p.BackColor = kWhite;
  return p;
}

TEST(Render3D, ClearsToTheBackColour) {
  SKIP_WITHOUT_GL();
  struct Case {
    ColorRef back;
    int r, g, b;
  };
  for (const Case& c : {Case{kWhite, 255, 255, 255}, Case{rgbRef(128, 128, 128), 128, 128, 128},
                        Case{0, 0, 0, 0}, Case{rgbRef(10, 200, 30), 10, 200, 30}}) {
    OGLPicture p = fromAbove();
    p.BackColor = c.back;
    const QImage image = draw(p);
    for (QPoint at : {QPoint(0, 0), QPoint(150, 150), QPoint(299, 299)})
      EXPECT_TRUE(near(image.pixel(at), c.r, c.g, c.b, 1)) << std::hex << image.pixel(at);
  }
}

TEST(Render3D, SlabUnderTheLinesOnlyWithGP) {
  SKIP_WITHOUT_GL();
  // 50 x 50 cm from plan unit 40 to 240.
  const Grundplatte board{2, 50, 50};
  OGLPicture p = fromAbove();
  p.baseboard = &board;
  p.ShowGP = true;
  p.Linie(140, 60, 140, 220, rgbRef(0, 0, 255), 3, false);
  const QImage image = draw(p);
  EXPECT_TRUE(near(image.pixel(80, 140), 170, 150, 130)) << std::hex << image.pixel(80, 140);
  EXPECT_TRUE(near(image.pixel(270, 270), 255, 255, 255));
  // The line lies above the plate's top face and is not hidden by it.
  EXPECT_GT(qBlue(image.pixel(140, 140)), 200);
  EXPECT_LT(qRed(image.pixel(140, 140)), 60);

  p.ShowGP = false;
  EXPECT_TRUE(near(draw(p).pixel(80, 140), 255, 255, 255));

  // Tilted, the walls show in their own brown below the plate's front edge.
  p.ShowGP = true;
  p.Cls(true);
  p.RotX = -60;
  const QImage tilted = draw(p);
  bool wall = false;
  for (int y = 0; y < kSize.height(); ++y) wall = wall || near(tilted.pixel(140, y), 100, 80, 60, 6);
  EXPECT_TRUE(wall);
}

// The scene of a plan whose tracks lie far from the plan's middle: seen from above, the laid
// tracks stand in the middle of the view.
TEST(Render3D, TheViewShowsTheMiddleOfTheLaidTracksInItsMiddle) {
  SKIP_WITHOUT_GL();
  RecordingDialogs dialogs;
  PlanPicture picture(dialogs);
  picture.createPlan(2800, 2800);
  const TrackDef straight = render_fixtures::straightWithSleepers();
  SimpleTrackStore store;
  store.add(&straight, 2300, 2500, 0);
  store.add(&straight, 2400, 2560, 0);
  picture.setTracks(&store);
  picture.DrawAllTracks(false);
  OGLPicture p;
  PlanToolContext context;
  context.picture = &picture;
  buildScene(p, context, kSize);
  const QImage image = draw(p);
  QRect ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qRed(image.pixel(x, y)) < 200 || qBlue(image.pixel(x, y)) < 200) ink |= QRect(x, y, 1, 1);
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_NEAR(ink.center().x(), kSize.width() / 2, 3) << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
  EXPECT_NEAR(ink.center().y(), kSize.height() / 2, 3) << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
}

TEST(Render3D, ArcOfSixtySevenSegmentsIsDrawnAlongItsCircle) {
  SKIP_WITHOUT_GL();
  // Radius 400 plan units over 0 to 30 degrees, centred left below the view.
  const double cx = -100, cy = 250, radius = 400;
  OGLPicture solid = fromAbove();
  solid.Curve(float(cx), float(cy), float(radius), 0, 30, 0, 3, false, 0);
  ASSERT_EQ(solid.lines().size(), 67u);
  OGLPicture dashed = fromAbove();
  dashed.Curve(float(cx), float(cy), float(radius), 0, 30, 0, 3, true, 0);

  const QImage s = draw(solid), d = draw(dashed);
  int solidInk = 0, samples = 0;
  for (double deg = 2; deg <= 28; deg += 0.1) {
    const double t = deg * M_PI / 180;
    const int x = int(std::lround(cx + radius * std::cos(t))), y = int(std::lround(cy - radius * std::sin(t)));
    if (x < 0 || y < 0 || x >= kSize.width() || y >= kSize.height()) continue;
    ++samples;
    solidInk += inkAt(s, x, y) ? 1 : 0;
  }
  ASSERT_GT(samples, 100);
  EXPECT_EQ(solidInk, samples);
  // Dashed, every second segment: about half the ink.
  const auto ink = [](const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += qRed(image.pixel(x, y)) < 128 ? 1 : 0;
    return n;
  };
  const int solidPixels = ink(s), dashedPixels = ink(d);
  EXPECT_GT(dashedPixels, solidPixels * 3 / 10) << dashedPixels << " of " << solidPixels;
  EXPECT_LT(dashedPixels, solidPixels * 7 / 10) << dashedPixels << " of " << solidPixels;
  // Off the circle nothing is drawn.
  EXPECT_TRUE(near(s.pixel(int(cx + 300 * std::cos(0.26)), int(cy - 300 * std::sin(0.26))), 255, 255, 255));
}

}  // namespace
