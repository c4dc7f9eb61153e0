// The scene without GL: the plan-to-view mapping, arcs cut into segments, the guards against
// radii that cannot be walked, and the baseboard slab's faces.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "render/PlanPicture.h"
#include "render/RenderFixtures.h"
#include "support/RecordingDialogs.h"
#include "view3d/OGLPicture.h"
#include "view3d/View3DModel.h"

namespace {

OGLPicture pictureOf(QSize size) {
  OGLPicture p;
  p.setSurfaceSize(size);
  return p;
}

TEST(SceneMapping, SurfaceHeightIsTwoUnitsAroundTheCentre) {
  OGLPicture p = pictureOf({600, 600});
  p.Linie(300, 300, 600, 0, rgbRef(1, 2, 3), 2, true);
  ASSERT_EQ(p.lines().size(), 1u);
  const LineRecord& r = p.lines()[0];
  EXPECT_FLOAT_EQ(r.x1, 0);
  EXPECT_FLOAT_EQ(r.y1, 0);
  EXPECT_FLOAT_EQ(r.x2, 1);
  EXPECT_FLOAT_EQ(r.y2, 1);
  EXPECT_EQ(r.red, 1);
  EXPECT_EQ(r.green, 2);
  EXPECT_EQ(r.blue, 3);
  EXPECT_FLOAT_EQ(r.width, 2);
  EXPECT_TRUE(r.stipple);

  // The size a line was mapped with stays for the slab, even after the surface changed.
  OGLPicture wide = pictureOf({800, 400});
  EXPECT_FLOAT_EQ(wide.GetCoordX(800), 2);  // x' = (x / SW * 2 - 1) * SW / SH
  wide.Linie(0, 0, 1, 1, 0, 1, false);
  wide.setSurfaceSize({100, 100});
  EXPECT_EQ(wide.cachedSize(), QSize(800, 400));
  EXPECT_FLOAT_EQ(wide.GetCoordY(400), -1);
}

TEST(SceneCurve, HundredCentimetreArcOfThirtyDegreesTakesSixtySevenSegments) {
  OGLPicture solid = pictureOf({600, 600});
  solid.Curve(300, 300, 400, 0, 30, 0, 1, false, 0);
  ASSERT_EQ(solid.lines().size(), 67u);
  for (const LineRecord& r : solid.lines()) EXPECT_FALSE(r.stipple);
  // The walk starts at the arc's end (mirrored angle 330): its first point lies at 30 degrees
  // counter-clockwise on screen, i.e. up and right of the centre.
  const LineRecord& first = solid.lines().front();
  EXPECT_NEAR(first.x1, solid.GetCoordX(float(300 + 400 * std::cos(M_PI / 6))), 1e-5);
  EXPECT_NEAR(first.y1, solid.GetCoordY(float(300 - 400 * std::sin(M_PI / 6))), 1e-5);

  // Dashed: every second segment, beginning with the second.
  OGLPicture dashed = pictureOf({600, 600});
  dashed.Curve(300, 300, 400, 0, 30, 0, 1, true, 0);
  ASSERT_EQ(dashed.lines().size(), 33u);
  EXPECT_FLOAT_EQ(dashed.lines()[0].x1, solid.lines()[1].x1);
  EXPECT_FLOAT_EQ(dashed.lines()[1].x1, solid.lines()[3].x1);

  // A start above the end wraps through 0 degrees: 350 to 20 is a 30 degree arc as well.
  OGLPicture wrapped = pictureOf({600, 600});
  wrapped.Curve(300, 300, 400, 350, 20, 0, 1, false, 0);
  EXPECT_EQ(wrapped.lines().size(), 67u);
}

TEST(SceneCurve, RadiiThatCannotBeWalkedAddNothingOrStayBounded) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (float radius : {0.0f, -5.0f, nan, std::numeric_limits<float>::infinity()}) {
    OGLPicture p = pictureOf({600, 600});
    p.Curve(300, 300, radius, 0, 90, 0, 1, false, 0);
    EXPECT_TRUE(p.lines().empty()) << radius;
  }
  OGLPicture p = pictureOf({600, 600});
  p.Curve(300, 300, 400, nan, 90, 0, 1, false, 0);
  EXPECT_TRUE(p.lines().empty());
  // A radius of kilometres ends, with a bounded number of segments.
  OGLPicture huge = pictureOf({600, 600});
  huge.Curve(300, 300, 1e9f, 0, 90, 0, 1, false, 0);
  EXPECT_GT(huge.lines().size(), 1000u);
  EXPECT_LE(huge.lines().size(), 65537u);
}

TEST(SceneList, ClsKeepsTheListUnlessDeleteIsSet) {
  OGLPicture p = pictureOf({600, 600});
  p.Curve(300, 300, 400, 0, 30, 0, 1, false, 0);
  p.Cls(false);
  EXPECT_EQ(p.lines().size(), 67u);
  p.Cls(true);
  EXPECT_TRUE(p.lines().empty());
}

TEST(SceneColours, ComponentsOfTheLowByteFirstValue) {
  const ColorRef c = rgbRef(128, 64, 255);
  EXPECT_EQ(OGLPicture::GetR(c), 128);
  EXPECT_EQ(OGLPicture::GetG(c), 64);
  EXPECT_EQ(OGLPicture::GetB(c), 255);
}

struct SlabCase {
  Grundplatte board;
  size_t tops;
  size_t walls;
};

size_t countOf(const std::vector<SlabFace>& faces, std::uint8_t red) {
  size_t n = 0;
  for (const SlabFace& f : faces) n += f.red == red ? 1 : 0;
  return n;
}

TEST(SceneSlab, FacesOfEachShape) {
  const SlabCase cases[] = {
      {{2, 120, 80}, 1, 4},                   // rectangle: the plate and its four walls
      {{4, 100, 150, 40, 60}, 2, 6},          // L-form: leg and foot, six walls
      {{5, 100, 200, 50, 30, 60, 80}, 3, 8},  // U-form, left leg taller
      {{5, 60, 200, 50, 30, 60, 80}, 3, 8},   // U-form, right leg taller
      {{1, 100, 100}, 0, 0},                  // codes that draw nothing
      {{6, 100, 100}, 0, 0},
      {{0}, 0, 0},
  };
  for (const SlabCase& c : cases) {
    OGLPicture p = pictureOf({600, 600});
    p.ShowGP = true;
    p.baseboard = &c.board;
    const std::vector<SlabFace> faces = p.slab();
    EXPECT_EQ(countOf(faces, 170), c.tops) << int(c.board.Typ);
    EXPECT_EQ(countOf(faces, 100), c.walls) << int(c.board.Typ);
    for (const SlabFace& f : faces) {
      for (const SlabFace::Vertex& v : f.points) {
        EXPECT_TRUE(v.z == OGLPicture::kSlabTop || v.z == OGLPicture::kSlabBottom);
      }
    }
    // With GP off no slab, whatever the plan holds.
    p.ShowGP = false;
    EXPECT_TRUE(p.slab().empty());
  }
  // The rectangle 120 x 80 starts 10 cm from the plan origin: plan units 40 to 520 by 40 to 360.
  const Grundplatte rect{2, 120, 80};
  OGLPicture p = pictureOf({600, 600});
  p.ShowGP = true;
  p.baseboard = &rect;
  const SlabFace top = p.slab().front();
  EXPECT_FLOAT_EQ(top.points[0].x, p.GetCoordX(40));
  EXPECT_FLOAT_EQ(top.points[0].y, p.GetCoordY(40));
  EXPECT_FLOAT_EQ(top.points[2].x, p.GetCoordX(520));
  EXPECT_FLOAT_EQ(top.points[2].y, p.GetCoordY(360));
}

TEST(SceneSlab, CircleFanAndWallShareTheirPointsAndClose) {
  // k = nearest whole number to 450 / a, halves to even, at least 1; the last point is 360.
  struct AngleCase {
    double radius;
    double step;
    size_t points;
  };
  for (const AngleCase& c : {AngleCase{100, 4, 91}, AngleCase{180, 2, 181}, AngleCase{300, 2, 181},
                             AngleCase{900, 1, 361}, AngleCase{5000, 1, 361}, AngleCase{0.5, 900, 2}}) {
    const std::vector<double> a = slabCircleAngles(c.radius);
    ASSERT_EQ(a.size(), c.points) << c.radius;
    EXPECT_EQ(a.back(), 360) << c.radius;
    if (a.size() > 2) {
      EXPECT_EQ(a[1], c.step) << c.radius;
    }
  }
  for (double radius : {0.0, -3.0}) EXPECT_TRUE(slabCircleAngles(radius).empty());

  // 450 / 7 = 64.3: points 0, 64, ..., 320 and 360; the wall joins exactly the fan's points.
  const Grundplatte circle{3, 7};
  OGLPicture p = pictureOf({600, 600});
  p.ShowGP = true;
  p.baseboard = &circle;
  const std::vector<SlabFace> faces = p.slab();
  ASSERT_EQ(faces.front().kind, SlabFace::Fan);
  const std::vector<SlabFace::Vertex>& fan = faces.front().points;
  ASSERT_EQ(fan.size(), 1u + 7u);
  ASSERT_EQ(faces.size(), 1u + 6u);
  for (size_t i = 1; i < faces.size(); ++i) {
    EXPECT_EQ(faces[i].points[0].x, fan[i].x);
    EXPECT_EQ(faces[i].points[0].y, fan[i].y);
    EXPECT_EQ(faces[i].points[1].x, fan[i + 1].x);
    EXPECT_EQ(faces[i].points[1].y, fan[i + 1].y);
  }
  EXPECT_NEAR(fan.back().x, fan[1].x, 1e-6);  // closes where it began
  EXPECT_NEAR(fan.back().y, fan[1].y, 1e-6);

  const Grundplatte flat{3, 0};
  p.baseboard = &flat;
  EXPECT_TRUE(p.slab().empty());

  // Any size loads: a board of 1e30 cm still gives finite points (a step of 1 degree).
  for (const Grundplatte& huge : {Grundplatte{3, 1e30f}, Grundplatte{2, 1e30f, 3e38f}}) {
    p.baseboard = &huge;
    const std::vector<SlabFace> big = p.slab();
    ASSERT_FALSE(big.empty());
    for (const SlabFace& face : big) {
      for (const SlabFace::Vertex& v : face.points) {
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
      }
    }
  }
}

// The scene of placed tracks: the 3D pass at standard size, the plan picture left as it was.
TEST(SceneBuild, TracksGoToTheListAndThePlanPictureStaysAsItWas) {
  RecordingDialogs dialogs;
  PlanPicture picture(dialogs);
  picture.createPlan(2800, 2800);
  const TrackDef straight = render_fixtures::straightWithSleepers();
  const TrackDef arc = render_fixtures::railArc(30);
  SimpleTrackStore store;
  store.add(&straight, 1000, 1000, 0);
  store.add(&arc, 1200, 1000, 0);
  store.tracks[1].view.Tunnel = true;
  picture.setTracks(&store);
  picture.DrawAllTracks(false);
  ASSERT_TRUE(picture.Zoom(50));  // the plan window zoomed out
  const double zoom = picture.ZoomX;
  const QImage before = picture.Gleisplan;

  OGLPicture p;
  PlanToolContext context;
  context.picture = &picture;
  buildScene(p, context, {600, 600});
  // Seven lines of the straight; the tunnel arc of radius 100 over 30 degrees: s = 1.8, 17 segments,
  // dashed every second one.
  ASSERT_EQ(p.lines().size(), 7u + 8u);
  EXPECT_FALSE(p.lines()[0].stipple);
  EXPECT_EQ(p.BackColor, kWhite);
  // The view shows the middle of the laid tracks in its middle and turns about it.
  const QPointF middle = QRectF(picture.tracksRect()).center();
  EXPECT_FALSE(picture.tracksRect().isEmpty());
  EXPECT_FLOAT_EQ(p.TransX, -p.GetCoordX(middle.x()));
  EXPECT_FLOAT_EQ(p.TransY, -p.GetCoordY(middle.y()));
  // A rail at standard size: from (1000, 1001) to (1040, 1001).
  EXPECT_FLOAT_EQ(p.lines()[5].x1, p.GetCoordX(1000));
  EXPECT_FLOAT_EQ(p.lines()[5].x2, p.GetCoordX(1040));
  EXPECT_EQ(picture.ZoomX, zoom);
  EXPECT_TRUE(picture.Gleisplan == before);

  // An empty plan: its extents are negative, so the view moves by the picture's scale width.
  SimpleTrackStore none;
  PlanPicture empty(dialogs);
  empty.createPlan(2800, 2800);
  empty.setTracks(&none);
  OGLPicture q;
  context.picture = &empty;
  buildScene(q, context, {600, 600});
  EXPECT_TRUE(q.lines().empty());
  EXPECT_FLOAT_EQ(q.TransX, 0.001f * 2800);
}

}  // namespace
