// The design checks: grades, radii, clearance and collisions where tracks cross, overlapping beds,
// open ends and gaps, as `check` and `ferolin --check` print them.
#include <gtest/gtest.h>

#include <cmath>

#include "plan/PlanFixture.h"
#include "plan/PlanHeights.h"
#include "support/TempDir.h"
#include "support/TrackShapes.h"
#include "tools/CheckCommand.h"
#include "tools/DesignChecks.h"

using namespace planfixtures;

namespace {

enum Def : int { Straight225 = 1, Straight222 = 2, CurveR36 = 3, Diagonal = 4, CurveR30 = 5, CurveN20 = 6, CurveN19 = 7 };

// The figure-eight's diagonals are as long as two curve radii (centre line 35.175 cm).
constexpr float kDiagonalCm = 2 * (36 - 0.825f);

std::vector<TrackDef> checkDefinitions() {
  return {fixtures::straight(22.5f),        fixtures::straight(22.2f),     fixtures::exactCurve(36, 30),
          fixtures::straight(kDiagonalCm),  fixtures::exactCurve(30, 30),  fixtures::exactCurve(20, 30, 19),
          fixtures::exactCurve(19.2f, 30, 19)};
}

struct CheckPlan {
  RecordingDialogs dialogs;
  LibrarySet libs{dialogs};
  Plan plan{libs, dialogs};

  CheckPlan() { installLibrary(libs, checkDefinitions()); }
  int place(int def, float x, float y, float winkel) {
    const int i = plan.AddTrack(0, def);
    Track& t = plan.Tracks[std::size_t(i)];
    t.PosX = x;
    t.PosY = y;
    t.Winkel = winkel;
    plan.UpdatePointOffsets(i);
    return i;
  }
  // Appends `def` by its point `own` at point `at` of `track`.
  int append(int def, int track, int at, int own = 0, bool turned = false) {
    const int n = plan.AddTrack(0, def);
    EXPECT_TRUE(plan.ConnectToTrack(n, track, own, at, turned, false));
    return n;
  }
  // Eight straights of 22.5 cm from (101, 100) to the right.
  void ramp() {
    place(Straight225, 101, 100, 0);
    for (int k = 1; k < 8; ++k) append(Straight225, k - 1, 1);
  }
  // Two half circles of six 30° curves joined by two straights, the second one `bottom`; the
  // last curve (13) is joined to the first straight by the search.
  void oval(int bottom) {
    const int first = place(Straight225, 400, 200, 0);
    int t = first;
    for (int k = 0; k < 6; ++k) t = append(CurveR36, t, 1);
    t = append(bottom, t, 1);
    for (int k = 0; k < 6; ++k) t = append(CurveR36, t, 1);
    plan.SearchConnectedTracks(t);
  }
  // A figure-eight: diagonal A up the screen to the right, nine curves round to diagonal B, which
  // crosses A in the middle, and nine curves the other way round back to A's start.
  struct Eight {
    int a, b;
  };
  Eight figureEight() {
    const int a = place(Diagonal, 800, 1000, 45);
    int t = a;
    for (int k = 0; k < 9; ++k) t = append(CurveR36, t, 1);
    const int b = append(Diagonal, t, 1);
    t = append(CurveR36, b, 1, 1, true);
    for (int k = 1; k < 9; ++k) t = append(CurveR36, t, 0, 1);
    plan.SearchConnectedTracks(t);
    return {a, b};
  }
  std::vector<QString> lines() const {
    std::vector<QString> out;
    for (const CheckFinding& f : checkPlan(plan)) out.push_back(checkLine(f));
    return out;
  }
  std::vector<CheckFinding> of(CheckKind kind) const {
    std::vector<CheckFinding> out;
    for (const CheckFinding& f : checkPlan(plan))
      if (f.kind == kind) out.push_back(f);
    return out;
  }
};

}  // namespace

TEST(DesignChecks, ARampAtTwoPercentPassesAndAtFourEveryPieceIsTooSteep) {
  CheckPlan p;
  p.ramp();
  ASSERT_TRUE(setPointHeight(p.plan, 7, 1, 36));
  ASSERT_EQ(levelHeights(p.plan, 0, 0, 7, 1), LevelResult::Done);
  EXPECT_TRUE(p.of(CheckKind::Steigung).empty());

  ASSERT_TRUE(setPointHeight(p.plan, 7, 1, 72));
  ASSERT_EQ(levelHeights(p.plan, 0, 0, 7, 1), LevelResult::Done);
  const auto steep = p.of(CheckKind::Steigung);
  ASSERT_EQ(steep.size(), 8u);
  for (int t = 0; t < 8; ++t) {
    EXPECT_EQ(steep[std::size_t(t)].tracks, std::vector<int>{t});
    EXPECT_NEAR(steep[std::size_t(t)].value, 4.0, 1e-4);
  }
  // Each in the middle of its piece, on the centre line.
  EXPECT_EQ(checkLine(steep[2]), QStringLiteral("CHECK steigung\t2\t81.5\t26.1\t4.0%\t3.0%"));

  // A steeper limit in the plan's settings passes the same ramp.
  PlanSettings s = p.plan.settings();
  s.MaxSteigung = 4.5f;
  p.plan.setSettings(s);
  EXPECT_TRUE(p.of(CheckKind::Steigung).empty());
}

TEST(DesignChecks, AnOvalThatMissesClosingByThreeMillimetresShowsAGap) {
  {
    CheckPlan p;
    p.oval(Straight225);
    EXPECT_TRUE(p.lines().empty()) << qPrintable(p.lines().front());
  }
  CheckPlan p;
  p.oval(Straight222);  // 3 mm short: joined within the tolerance, but the ends do not meet
  ASSERT_TRUE(p.plan.Tracks[13].MPoints[1].Connect);
  const auto gaps = p.of(CheckKind::Luecke);
  ASSERT_EQ(gaps.size(), 1u);
  EXPECT_EQ(gaps[0].tracks, (std::vector<int>{0, 13}));
  EXPECT_NEAR(gaps[0].value, 3.0, 0.01);
  EXPECT_EQ(gaps[0].limit, 0.5);
  EXPECT_TRUE(checkLine(gaps[0]).endsWith(QStringLiteral("\t3.0mm\t0.5mm")));
  EXPECT_TRUE(p.of(CheckKind::OffenesEnde).empty());
}

// A file may join a track's two ends to each other; the gap names that track once.
TEST(DesignChecks, ATrackJoinedToItselfIsNamedOnceInItsGap) {
  CheckPlan p;
  const int t = p.place(CurveR36, 200, 200, 0);
  MPoint& a = p.plan.Tracks[std::size_t(t)].MPoints[0];
  MPoint& b = p.plan.Tracks[std::size_t(t)].MPoints[1];
  a.Connect = b.Connect = true;
  a.GLIndex = b.GLIndex = std::int16_t(t);
  a.GLPunkt = 1;
  b.GLPunkt = 0;
  const auto gaps = p.of(CheckKind::Luecke);
  ASSERT_EQ(gaps.size(), 1u);
  EXPECT_EQ(gaps[0].tracks, (std::vector<int>{t}));
  EXPECT_TRUE(checkLine(gaps[0]).startsWith(QStringLiteral("CHECK luecke\t0\t"))) << qPrintable(checkLine(gaps[0]));
}

TEST(DesignChecks, AFigureEightNeedsTheClearanceHeightWhereItCrossesItself) {
  const struct {
    float upper;
    int clearance;  // lichte-hoehe findings
    int collisions;
  } cases[] = {{70, 0, 0}, {65, 0, 0}, {60, 1, 0}, {0, 0, 1}};
  for (const auto& c : cases) {
    CheckPlan p;
    const auto [a, b] = p.figureEight();
    // The figure closes: no open end, no gap.
    EXPECT_TRUE(p.of(CheckKind::OffenesEnde).empty()) << c.upper;
    EXPECT_TRUE(p.of(CheckKind::Luecke).empty()) << c.upper;
    ASSERT_TRUE(setPointHeight(p.plan, b, 0, c.upper));
    ASSERT_TRUE(setPointHeight(p.plan, b, 1, c.upper));
    ASSERT_EQ(levelHeights(p.plan, a, 1, b, 0), LevelResult::Done);
    ASSERT_EQ(levelHeights(p.plan, b, 1, a, 0), LevelResult::Done);
    const auto clearance = p.of(CheckKind::LichteHoehe);
    const auto collisions = p.of(CheckKind::Kollision);
    EXPECT_EQ(int(clearance.size()), c.clearance) << c.upper;
    EXPECT_EQ(int(collisions.size()), c.collisions) << c.upper;
    for (const auto& f : clearance) {
      EXPECT_EQ(f.tracks, (std::vector<int>{a, b}));
      EXPECT_NEAR(f.value, c.upper, 1e-3);
      EXPECT_EQ(f.limit, 65);
      // The crossing lies at the middle of both diagonals.
      const Track& ta = p.plan.Tracks[std::size_t(a)];
      EXPECT_NEAR(f.place.x(), (ta.absX(0) + ta.absX(1)) / 2, 0.5);
      EXPECT_NEAR(f.place.y(), (ta.absY(0) + ta.absY(1)) / 2, 0.5);
    }
  }
}

TEST(DesignChecks, BedsThatOverlapAreACollisionOrAClearanceProblemByHeight) {
  const struct {
    float apartCm;
    float rise;
    CheckKind kind;
    double value;
  } cases[] = {
      {1, 0, CheckKind::Ueberlappung, 24.0},   // 10 mm apart, beds 17 mm each side
      {3.3f, 0, CheckKind::Ueberlappung, 1},   // 33 mm apart: 1 mm of overlap is allowed
      {1, 40, CheckKind::LichteHoehe, 40.0},
      {1, 80, CheckKind::Ueberlappung, 0},     // far enough above: nothing
  };
  for (const auto& c : cases) {
    CheckPlan p;
    p.place(Straight225, 100, 100, 0);
    const int other = p.place(Straight225, 120, 100 + 4 * c.apartCm, 0);
    ASSERT_TRUE(setPointHeight(p.plan, other, 0, c.rise));
    ASSERT_TRUE(setPointHeight(p.plan, other, 1, c.rise));
    const auto found = p.of(c.kind);
    const bool expected = c.value > 0 && !(c.kind == CheckKind::Ueberlappung && c.value <= 2);
    ASSERT_EQ(found.size(), expected ? 1u : 0u) << c.apartCm << " " << c.rise;
    if (expected) {
      EXPECT_NEAR(found[0].value, c.value, 1e-3);
      EXPECT_EQ(found[0].tracks, (std::vector<int>{0, 1}));
    }
    EXPECT_TRUE(p.of(CheckKind::Kollision).empty());
  }
  // Ends that touch are a gap, not an overlap; joined tracks and tracks both joined to a third
  // (a turnout's branches) are not compared at all.
  CheckPlan p;
  p.place(Straight225, 100, 100, 0);
  p.place(Straight225, 190.4f, 100, 0);  // 1 mm after the first one's end
  EXPECT_TRUE(p.of(CheckKind::Ueberlappung).empty());
  const auto gap = p.of(CheckKind::Luecke);
  ASSERT_EQ(gap.size(), 1u);
  EXPECT_NEAR(gap[0].value, 1.0, 1e-3);
  EXPECT_EQ(gap[0].limit, 5.0);
}

TEST(DesignChecks, RadiiAreMeasuredOnTheCentreLineAgainstTheGaugesLimit) {
  PlanSettings s;
  EXPECT_EQ(minimumRadiusCm(s, 11), 35);  // H0
  EXPECT_EQ(minimumRadiusCm(s, 19), 19);  // N: 35 × 87 / 160
  EXPECT_EQ(clearanceMm(s, 19), 35);
  EXPECT_EQ(minimumRadiusCm(s, 12), 35);  // H0m has H0's scale
  EXPECT_EQ(minimumRadiusCm(s, 21), 13);  // Z
  EXPECT_EQ(clearanceMm(s, 99), 65);      // beyond the table: H0
  s.MinRadius = 35.5f;
  EXPECT_EQ(minimumRadiusCm(s, 11), 35.5);

  CheckPlan p;
  p.place(CurveR36, 100, 100, 0);  // 35.175 cm on the centre line
  p.place(CurveR30, 400, 100, 0);  // 29.175
  p.place(CurveN20, 700, 100, 0);  // N: 19.55
  p.place(CurveN19, 900, 100, 0);  // N: 18.75
  const auto radii = p.of(CheckKind::Radius);
  ASSERT_EQ(radii.size(), 2u);
  EXPECT_EQ(radii[0].tracks, std::vector<int>{1});
  EXPECT_NEAR(radii[0].value, 29.175, 1e-4);
  EXPECT_EQ(radii[0].limit, 35);
  EXPECT_EQ(radii[1].tracks, std::vector<int>{3});
  EXPECT_EQ(radii[1].limit, 19);
  EXPECT_TRUE(checkLine(radii[0]).endsWith(QStringLiteral("\t29.2cm\t35.0cm")));
}

TEST(DesignChecks, LinesAreSortedByKindThenTrackAndOpenEndsHaveNoValue) {
  CheckPlan p;
  p.place(CurveR30, 1000, 100, 0);  // 0: radius, two open ends
  const int a = p.place(Straight225, 100, 100, 0);
  const int b = p.append(Straight225, a, 1);
  // b turned by 1° about its joined end: the joint is off by 1°.
  p.plan.Tracks[std::size_t(b)].Winkel = 1;
  p.plan.UpdatePointOffsets(b);
  const QPointF shift(p.plan.Tracks[std::size_t(a)].absX(1) - p.plan.Tracks[std::size_t(b)].absX(0),
                      p.plan.Tracks[std::size_t(a)].absY(1) - p.plan.Tracks[std::size_t(b)].absY(0));
  p.plan.Tracks[std::size_t(b)].PosX += float(shift.x());
  p.plan.Tracks[std::size_t(b)].PosY += float(shift.y());
  const std::vector<QString> lines = p.lines();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("CHECK radius\t0\t")));
  EXPECT_EQ(lines[1], QStringLiteral("CHECK offenes-ende\t0\t250.0\t26.1\t\t"));
  EXPECT_TRUE(lines[2].startsWith(QStringLiteral("CHECK offenes-ende\t0\t")));
  EXPECT_EQ(lines[3], QStringLiteral("CHECK offenes-ende\t1\t25.0\t26.1\t\t"));
  EXPECT_TRUE(lines[4].startsWith(QStringLiteral("CHECK offenes-ende\t2\t")));
  EXPECT_TRUE(lines[5].startsWith(QStringLiteral("CHECK luecke\t1,2\t47.5\t26.1\t1.0°\t0.5°"))) << qPrintable(lines[5]);

  // The window's text names the tracks by number, order number and description.
  const auto gap = p.of(CheckKind::Luecke);
  ASSERT_EQ(gap.size(), 1u);
  EXPECT_EQ(findingText(gap[0], p.plan),
            QStringLiteral("Lücke bei 47,5 cm / 26,1 cm: Gleis 1 (G1, Gerade 22,5cm), Gleis 2 (G1, Gerade 22,5cm) – "
                           "1,0° (Grenze 0,5°)"));
}

TEST(DesignChecks, TheBatchCommandLoadsChecksAndTellsByItsExitCode) {
  TempDir dir;
  dir.write(QStringLiteral("bib/test.bbl"), fixtures::library(QStringLiteral("Testbibliothek"), checkDefinitions()));
  const QString libraries = dir.file(QStringLiteral("bib"));
  auto save = [&](const QString& name, const std::function<void(CheckPlan&)>& build) {
    CheckPlan p;
    build(p);
    const QString path = dir.file(name);
    EXPECT_TRUE(p.plan.SaveFile(path));
    return path;
  };
  const QString closed = save(QStringLiteral("oval.glp"), [](CheckPlan& p) { p.oval(Straight225); });
  const QString open = save(QStringLiteral("gerade.glp"), [](CheckPlan& p) { p.place(Straight225, 100, 100, 0); });

  BatchResult r = runPlanCheck(closed, libraries, PlanSettings{});
  EXPECT_EQ(r.exitCode, 0) << qPrintable(r.error);
  EXPECT_TRUE(r.out.isEmpty());

  r = runPlanCheck(open, libraries, PlanSettings{});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, QByteArray("CHECK offenes-ende\t0\t25.0\t26.1\t\t\nCHECK offenes-ende\t0\t47.5\t26.1\t\t\n"));

  // Libraries missing: the plan loads incompletely.
  r = runPlanCheck(open, dir.file(QStringLiteral("leer")), PlanSettings{});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_FALSE(r.error.isEmpty());

  // A damaged file: what loaded is checked, and the exit code says it was damaged.
  QByteArray bytes = dir.read(open);
  bytes.chop(5);  // into the baseboard
  r = runPlanCheck(dir.write(QStringLiteral("kaputt.glp"), bytes), libraries, PlanSettings{});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out.count("CHECK offenes-ende"), 2);

  EXPECT_EQ(runPlanCheck(dir.file(QStringLiteral("fehlt.glp")), libraries, PlanSettings{}).exitCode, 3);
  EXPECT_EQ(runPlanCheck(dir.write(QStringLiteral("text.glp"), "kein Gleisplan"), libraries, PlanSettings{}).exitCode, 3);
}
