// Heights of connection points: the joint rule, the plan file's heights section (and a reader that
// stops before it), levelling along joined paths, grades, and the walk the import interpolates by.
#include <gtest/gtest.h>

#include <cmath>

#include "PlanFixture.h"
#include "libraries/ByteIO.h"
#include "libraries/ErrorTexts.h"
#include "plan/JointNetwork.h"
#include "plan/PlanBatch.h"
#include "plan/PlanHeights.h"
#include "plan/TrackGeometry.h"
#include "support/TempDir.h"
#include "support/TrackShapes.h"

using namespace planfixtures;

namespace {

enum RampDef : int { Straight225 = 1, CurveR36 = 2, RampTurnout = 3 };

// A plan over straights of 22.5 cm, 30° curves of radius 36 cm and a left turnout.
struct RampPlan {
  RecordingDialogs dialogs;
  LibrarySet libs{dialogs};
  Plan plan{libs, dialogs};

  RampPlan() {
    installLibrary(libs, {fixtures::straight(22.5f), fixtures::exactCurve(36, 30), fixtures::exactTurnout(20, 60, 15)});
  }
  int place(int def, float x, float y, float winkel) {
    const int i = plan.AddTrack(0, def);
    Track& t = plan.Tracks[std::size_t(i)];
    t.PosX = x;
    t.PosY = y;
    t.Winkel = winkel;
    plan.UpdatePointOffsets(i);
    return i;
  }
  // Appends definition `def` at point `point` of `track`; returns the new track.
  int append(int def, int track, int point) {
    const int n = plan.AddTrack(0, def);
    EXPECT_TRUE(plan.ConnectToTrack(n, track, 0, point, false, false));
    return n;
  }
  // Eight straights in a line from (100, 100).
  void ramp() {
    place(Straight225, 100, 100, 0);
    for (int k = 1; k < 8; ++k) append(Straight225, k - 1, 1);
  }
  float height(int track, int point) const { return plan.Tracks[std::size_t(track)].MPoints[std::size_t(point)].Height; }
  double grade(int track) const {
    const Track& t = plan.Tracks[std::size_t(track)];
    return trackGrade(t, *plan.definitionOf(t)).percent;
  }
};

// The file's bytes before the extension container.
QByteArray standardPart(const QByteArray& file) {
  const qsizetype at = file.indexOf(kPlanExtensionSignature);
  return at < 0 ? file : file.left(at);
}

}  // namespace

TEST(PlanHeights, JoinedPointsShareTheLowerNumberedTracksHeight) {
  RampPlan p;
  const int a = p.place(Straight225, 100, 100, 0);
  const int b = p.place(Straight225, 190, 100, 0);  // its point 0 on a's point 1
  ASSERT_TRUE(setPointHeight(p.plan, a, 1, 10));
  ASSERT_TRUE(setPointHeight(p.plan, b, 0, 20));
  p.plan.SearchConnectedTracks(b);
  ASSERT_TRUE(p.plan.Tracks[std::size_t(b)].MPoints[0].Connect);
  EXPECT_EQ(p.height(a, 1), 10);
  EXPECT_EQ(p.height(b, 0), 10);

  // Setting one point of a joint sets both; deleting one track leaves the other its height.
  ASSERT_TRUE(setPointHeight(p.plan, b, 0, 12.5));
  EXPECT_EQ(p.height(a, 1), 12.5f);
  p.plan.RemoveTrack(a);
  EXPECT_EQ(p.height(0, 0), 12.5f);
  EXPECT_FALSE(p.plan.Tracks[0].MPoints[0].Connect);

  // Out of range, a point the track does not have, a track the plan does not have.
  EXPECT_FALSE(setPointHeight(p.plan, 0, 0, 10000.5));
  EXPECT_FALSE(setPointHeight(p.plan, 0, 0, -1000.5));
  EXPECT_FALSE(setPointHeight(p.plan, 0, 0, std::nan("")));
  EXPECT_FALSE(setPointHeight(p.plan, 0, 2, 5));
  EXPECT_FALSE(setPointHeight(p.plan, 3, 0, 5));
  EXPECT_EQ(p.height(0, 0), 12.5f);
}

TEST(PlanHeights, ATrackLaidAtAPointTakesItsHeight) {
  RampPlan p;
  const int a = p.place(Straight225, 100, 100, 0);
  ASSERT_TRUE(setPointHeight(p.plan, a, 1, 42));
  const int n = p.append(CurveR36, a, 1);
  EXPECT_EQ(p.height(n, 0), 42);
  EXPECT_EQ(p.height(n, 1), 42);  // laid level, not sloping to the baseboard

  // A track joined already keeps its other heights: only the new joint follows the rule, and a
  // (the lower number) gives its height.
  const int c = p.place(Straight225, 400, 300, 0);
  ASSERT_TRUE(setPointHeight(p.plan, c, 1, 5));
  const int d = p.append(Straight225, c, 1);
  ASSERT_TRUE(setPointHeight(p.plan, a, 0, 3));
  ASSERT_TRUE(p.plan.ConnectToTrack(d, a, 1, 0, false, true));
  EXPECT_EQ(p.height(d, 1), 3);
  EXPECT_EQ(p.height(a, 0), 3);
  EXPECT_EQ(p.height(d, 0), 5);
}

TEST(PlanHeights, ARampLevelledFromBottomToTopHasAnEvenGrade) {
  RampPlan p;
  p.ramp();
  ASSERT_TRUE(setPointHeight(p.plan, 7, 1, 36));
  ASSERT_EQ(levelHeights(p.plan, 0, 0, 7, 1), LevelResult::Done);
  for (int t = 0; t < 8; ++t) {
    EXPECT_NEAR(p.height(t, 0), 4.5 * t, 1e-4) << t;
    EXPECT_NEAR(p.grade(t), 2.0, 1e-4) << t;
    EXPECT_FALSE(steeperThan(p.plan.Tracks[std::size_t(t)], *p.plan.definitionOf(p.plan.Tracks[std::size_t(t)]), 3.0));
  }
  // Raised to 72 mm at the top, every piece climbs 4 %.
  ASSERT_TRUE(setPointHeight(p.plan, 7, 1, 72));
  ASSERT_EQ(levelHeights(p.plan, 7, 1, 0, 0), LevelResult::Done);
  for (int t = 0; t < 8; ++t) {
    EXPECT_NEAR(p.grade(t), 4.0, 1e-4) << t;
    EXPECT_TRUE(steeperThan(p.plan.Tracks[std::size_t(t)], *p.plan.definitionOf(p.plan.Tracks[std::size_t(t)]), 3.0));
  }
}

TEST(PlanHeights, LevellingFollowsRoutesAndNeedsAPath) {
  RampPlan p;
  // A turnout: its branch and its straight end are joined to the rest only through point 0.
  const int w = p.place(RampTurnout, 100, 100, 0);
  const int s = p.append(Straight225, w, 1);
  const int b = p.append(Straight225, w, 2);
  ASSERT_TRUE(setPointHeight(p.plan, s, 1, 10));
  // From the straight's end to the branch's end there is no route: a train cannot turn there.
  EXPECT_EQ(levelHeights(p.plan, s, 1, b, 1), LevelResult::NoPath);
  EXPECT_EQ(p.height(b, 1), 0);
  // A lone track elsewhere has no path either; a point that does not exist is refused.
  const int lone = p.place(Straight225, 600, 600, 0);
  EXPECT_EQ(levelHeights(p.plan, s, 1, lone, 0), LevelResult::NoPath);
  EXPECT_EQ(levelHeights(p.plan, s, 1, lone, 5), LevelResult::NoSuchPoint);

  // Along the straight route the turnout's own points follow; its branch end stays.
  ASSERT_EQ(levelHeights(p.plan, s, 1, w, 0), LevelResult::Done);
  const double turnoutLength = 20 * 4, straightLength = 22.5 * 4;
  EXPECT_NEAR(p.height(w, 1), 10 * turnoutLength / (turnoutLength + straightLength), 1e-3);  // micrometres
  EXPECT_EQ(p.height(w, 2), 0);
  EXPECT_EQ(p.height(b, 0), 0);
}

TEST(PlanHeights, RoutesRunOnTheCentreLine) {
  const TrackDef curve = fixtures::exactCurve(36, 30);
  const auto routes = trackRoutes(curve);
  ASSERT_EQ(routes.size(), 1u);
  const double rc = 4 * 36 - fixtures::kH0Gauge / 2;
  EXPECT_NEAR(routes[0].length, rc * 30 * 0.017453292519943278, 1e-3);
  EXPECT_NEAR(routes[0].radius, rc, 1e-3);
  // The drawn line ends exactly on the far point and keeps within half a millimetre of the arc.
  const auto line = routeLine(routes[0], 10, 20, 45);
  const QPointF far = RotatePoint(curve.Mpoints[1].X, curve.Mpoints[1].Y, 45) + QPointF(10, 20);
  EXPECT_NEAR(line.back().x(), far.x(), 1e-3);
  EXPECT_NEAR(line.back().y(), far.y(), 1e-3);
  const QPointF centre = RotatePoint(0, 4 * 36 + 1, 45) + QPointF(10, 20);
  for (std::size_t k = 0; k + 1 < line.size(); ++k) {
    const QPointF mid = (line[k] + line[k + 1]) / 2;
    EXPECT_GT(std::hypot(mid.x() - centre.x(), mid.y() - centre.y()), rc - 0.2);
  }

  const auto turnout = trackRoutes(fixtures::exactTurnout(20, 60, 15));
  ASSERT_EQ(turnout.size(), 2u);
  EXPECT_EQ(turnout[0].sweep, 0);
  EXPECT_NEAR(turnout[1].sweep, -15, 1e-3);  // up the screen
  EXPECT_NEAR(turnout[1].radius, 4 * 60 - fixtures::kH0Gauge / 2, 1e-3);
}

TEST(PlanHeights, SavedHeightsComeBackAndAReaderOfTheStandardPartSeesTheSamePlan) {
  RampPlan p;
  p.ramp();
  const QByteArray flat = p.plan.planFileBytes();
  EXPECT_EQ(flat.indexOf(kPlanExtensionSignature), -1);  // no heights: no container

  ASSERT_TRUE(setPointHeight(p.plan, 7, 1, 36));
  ASSERT_EQ(levelHeights(p.plan, 0, 0, 7, 1), LevelResult::Done);
  const QByteArray raised = p.plan.planFileBytes();
  ASSERT_GT(raised.size(), flat.size());
  // Everything a reader of the standard layout reads is unchanged.
  EXPECT_EQ(standardPart(raised), flat);

  TempDir dir;
  const QString path = dir.write(QStringLiteral("rampe.glp"), raised);
  const QString cut = dir.write(QStringLiteral("ohne.glp"), standardPart(raised));
  {
    RampPlan q;
    ASSERT_TRUE(q.plan.LoadFile(path));
    EXPECT_TRUE(q.dialogs.messages().isEmpty());
    ASSERT_EQ(q.plan.Trackanzahl(), 8);
    for (int t = 0; t < 8; ++t)
      for (int i = 0; i < 2; ++i) EXPECT_EQ(q.height(t, i), p.height(t, i)) << t << "/" << i;
    EXPECT_EQ(findPlanSection(q.plan.extensionSections, PlanSectionType::Heights), nullptr);
    EXPECT_EQ(q.plan.planFileBytes(), raised);
  }
  {
    // A build that stops at the end flag: every track and joint, no heights.
    RampPlan q;
    ASSERT_TRUE(q.plan.LoadFile(cut));
    EXPECT_TRUE(q.dialogs.messages().isEmpty());
    ASSERT_EQ(q.plan.Trackanzahl(), 8);
    EXPECT_TRUE(jointsSymmetric(q.plan));
    for (int t = 0; t < 7; ++t) EXPECT_TRUE(q.plan.Tracks[std::size_t(t)].MPoints[1].Connect);
    EXPECT_FALSE(anyHeight(q.plan));
    EXPECT_EQ(q.plan.planFileBytes(), flat);
  }

  // Heights back at 0: the file is as it was without them.
  ASSERT_TRUE(setPointHeight(p.plan, 7, 1, 0));
  ASSERT_EQ(levelHeights(p.plan, 7, 1, 0, 0), LevelResult::Done);
  EXPECT_EQ(p.plan.planFileBytes(), flat);
}

TEST(PlanHeights, HeightsFollowTheirTracksWhenTheLoadLeavesOneOut) {
  RampPlan p;
  TempDir dir;
  PlanFileContents c;
  c.Libraries = {{0, QStringLiteral("Testbibliothek")}};
  PlanTrackRecord r;
  r.TrackBiblioIndex = Straight225;
  r.AnzahlMpoints = 1;
  r.PosX = 100;
  r.PosY = 100;
  PlanTrackRecord missing = r;
  missing.TrackBiblioIndex = 99;  // no such definition: left out
  c.Tracks = {r, missing, r};
  c.TrackMax = 2;
  c.MPoints.assign(6, PlanMPointRecord{});
  c.MpointMax = 5;
  c.Sections = {{std::uint16_t(PlanSectionType::Heights), heightsSectionData({{1, 0, 3}, {2, 1, 7.5f}})}};
  ASSERT_TRUE(p.plan.LoadFile(dir.write(QStringLiteral("luecke.glp"), writePlanBytes(c))));
  ASSERT_EQ(p.plan.Trackanzahl(), 2);
  EXPECT_EQ(p.height(1, 1), 7.5f);
  EXPECT_EQ(p.height(0, 0), 0);
  EXPECT_EQ(p.height(0, 1), 0);
}

TEST(PlanHeights, ADamagedHeightsSectionIsReportedAndThePlanLoadsWithoutIt) {
  RampPlan p;
  p.ramp();
  const PlanFileContents stored = readPlanBytes(p.plan.planFileBytes());
  auto entry = [](int track, int point, float h) {
    ByteWriter w;
    w.u16(std::uint16_t(track));
    w.u8(std::uint8_t(point));
    w.f32(h);
    return w.bytes();
  };
  auto count = [](int n) {
    ByteWriter w;
    w.i32(n);
    return w.bytes();
  };
  const struct {
    const char* name;
    QByteArray data;
  } cases[] = {
      {"cut short", count(2) + entry(0, 1, 5)},
      {"a track the file lacks", count(1) + entry(8, 0, 5)},
      {"a point the track lacks", count(1) + entry(3, 2, 5)},
      {"above the range", count(1) + entry(3, 1, 10001)},
      {"not a number", count(1) + entry(3, 1, std::nanf(""))},
      {"out of order", count(2) + entry(3, 1, 5) + entry(3, 0, 5)},
      {"a point twice", count(2) + entry(3, 1, 5) + entry(3, 1, 6)},
  };
  TempDir dir;
  for (const auto& k : cases) {
    PlanFileContents c = stored;
    c.Sections = {{std::uint16_t(PlanSectionType::Heights), k.data}};
    const QString path = dir.write(QStringLiteral("kaputt.glp"), writePlanBytes(c));
    RampPlan q;
    ASSERT_TRUE(q.plan.LoadFile(path)) << k.name;
    EXPECT_EQ(q.plan.Trackanzahl(), 8) << k.name;
    EXPECT_FALSE(anyHeight(q.plan)) << k.name;
    EXPECT_EQ(q.dialogs.count(ErrorText(7, path)), 1) << k.name;
    EXPECT_EQ(runPlanDump(path).exitCode, 2) << k.name;
  }
  // The same frame with sound data is no damage.
  PlanFileContents c = stored;
  c.Sections = {{std::uint16_t(PlanSectionType::Heights), count(2) + entry(3, 0, 5) + entry(3, 1, -5)}};
  const QString path = dir.write(QStringLiteral("heil.glp"), writePlanBytes(c));
  EXPECT_EQ(runPlanDump(path).exitCode, 0);
}

TEST(PlanHeights, TheDumpsShowHeightsOnlyWhenThereAreAny) {
  RampPlan p;
  p.ramp();
  EXPECT_FALSE(planFileToJson(readPlanBytes(p.plan.planFileBytes())).contains("Hoehe"));
  EXPECT_FALSE(loadedPlanToJson(p.plan, kPlanVersion, {}).contains("Hoehe"));
  ASSERT_TRUE(setPointHeight(p.plan, 2, 1, 12.5));
  const QByteArray stored = planFileToJson(readPlanBytes(p.plan.planFileBytes()));
  EXPECT_EQ(stored.count("\"Hoehe\""), 16);
  EXPECT_EQ(stored.count("\"Hoehe\":12.5"), 2);  // track 2 point 1 and track 3 point 0
  const QByteArray loaded = loadedPlanToJson(p.plan, kPlanVersion, {});
  EXPECT_EQ(loaded.count("\"Hoehe\""), 16);
  EXPECT_EQ(loaded.count("\"Hoehe\":12.5"), 2);
}

TEST(PlanHeights, TheNetworkInterpolatesLinearlyBetweenKnownPointsAndHoldsDeadEnds) {
  RampPlan p;
  p.ramp();                                      // 0..7 in a line
  const int w = p.append(RampTurnout, 7, 1);         // 8: a turnout at the top
  const int branch = p.append(Straight225, w, 2);  // 9: a dead-end branch
  const JointNetwork net = JointNetwork::of(p.plan);
  std::vector<std::optional<double>> known(std::size_t(net.nodeCount()));
  known[std::size_t(net.node(0, 0))] = 0;
  known[std::size_t(net.node(7, 1))] = 36;
  const auto heights = net.interpolate(known);
  for (int t = 1; t < 8; ++t) EXPECT_NEAR(*heights[std::size_t(net.node(t, 0))], 4.5 * t, 1e-9) << t;
  // Beyond the last known point everything keeps its height.
  EXPECT_NEAR(*heights[std::size_t(net.node(w, 1))], 36, 1e-9);
  EXPECT_NEAR(*heights[std::size_t(net.node(branch, 1))], 36, 1e-9);
  // A track joined to nothing known stays without.
  const int lone = p.place(Straight225, 900, 900, 0);
  const JointNetwork again = JointNetwork::of(p.plan);
  std::vector<std::optional<double>> known2(std::size_t(again.nodeCount()));
  known2[std::size_t(again.node(0, 0))] = 5;
  EXPECT_FALSE(again.interpolate(known2)[std::size_t(again.node(lone, 0))].has_value());

  // At a fork the known heights weigh by the inverse of their distance.
  std::vector<std::optional<double>> fork(std::size_t(net.nodeCount()));
  fork[std::size_t(net.node(7, 1))] = 0;         // the turnout's point 0
  fork[std::size_t(net.node(w, 1))] = 10;        // its straight end, 80 plan units on
  fork[std::size_t(net.node(branch, 1))] = 30;   // the branch's end, further on
  const auto f = net.interpolate(fork);
  const double branchRoute = trackRoutes(*p.plan.definitionOf(p.plan.Tracks[std::size_t(w)]))[1].length;
  // The branch's point 0 lies between the turnout's start (branchRoute behind) and the end (90 on).
  const double d0 = branchRoute, d1 = 90;
  EXPECT_NEAR(*f[std::size_t(net.node(branch, 0))], (0 / d0 + 30 / d1) / (1 / d0 + 1 / d1), 1e-6);
}
