// The constructors' figures: the worked examples of straights, curves, turnouts, crossings and slips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "creator/constructors/Bogenweiche.h"
#include "creator/constructors/Dreiwegweiche.h"
#include "creator/constructors/Gerade.h"
#include "creator/constructors/Kreuzung.h"
#include "creator/constructors/Kreuzungsweiche.h"
#include "creator/constructors/Kurve.h"
#include "creator/constructors/Weiche.h"
#include "creator/constructors/YWeiche.h"

namespace {
// Checks each constructor function against worked figures: counts and indices of sleeper and rail
// lines, connection points, widths, heights and radii, and which field values are rejected. Inputs
// are millimetres and degrees. The definitions hold centimetres, and their coordinates use plan
// units of 4 per centimetre, as the expected numbers show: a 100 mm straight ends at x = 40. The
// StoredQuirks tests pin offsets and steps exactly as the constructors produce them.
constexpr int kH0 = 11;
constexpr int kN = 19;
constexpr int kII = 0;
// kPlan is the tolerance for plan coordinates; kCm is the tolerance for values held in
// centimetres, such as Radius and Laenge.
constexpr double kPlan = 0.01;  // plan units
constexpr double kCm = 0.001;

// Only Spur is set; the other common fields keep their defaults.
GemeinsameFelder spur(int s) {
  GemeinsameFelder f;
  f.Spur = s;
  return f;
}

// X and Y must lie within 0.01 plan units, but the angle is compared as a float to within a few
// ULPs, so it has to match the stored float almost exactly.
void expectPoint(const DefMPoint& p, double x, double y, double winkel) {
  EXPECT_NEAR(p.X, x, kPlan);
  EXPECT_NEAR(p.Y, y, kPlan);
  EXPECT_FLOAT_EQ(p.Winkel, float(winkel));
}

// A rejected straight is recorded as a failure here, and an empty TrackDef is returned in its
// place.
TrackDef gerade(double laenge, int s) {
  auto d = baueGerade({spur(s), false, laenge});
  EXPECT_TRUE(d);
  return d.value_or(TrackDef{});
}

// Starts at 1e9, so a definition without lines yields 1e9; both ends of every line count.
double minY(const TrackDef& d) {
  double y = 1e9;
  for (const auto& l : d.Linien) y = std::min({y, double(l.Y1), double(l.Y2)});
  return y;
}
}  // namespace

TEST(GeradeEdgeCases, SleeperRowsInH0AndN) {
  // A 10 mm straight is too short for a sleeper. It has no sleeper lines, end sleepers at indices
  // 0 and 1, and rails from index 2; AnzahlLinien is the last index, 3.
  const TrackDef kurz = gerade(10, kH0);
  EXPECT_EQ(kurz.Schwellenlinien, 0);
  EXPECT_EQ(kurz.BettStart, 2);
  EXPECT_EQ(kurz.AnzahlLinien, 3);

  // 100 mm is 40 plan units. Sleepers stand every 4 units from 4 to 36, which gives 9; the end
  // sleepers are at 9 and 10, and the rails start at 11.
  const TrackDef h0 = gerade(100, kH0);
  EXPECT_EQ(h0.Schwellenlinien, 9);
  EXPECT_EQ(h0.BettStart, 11);
  EXPECT_EQ(h0.AnzahlLinien, 12);
  EXPECT_FLOAT_EQ(h0.Linien[0].X1, 4);
  EXPECT_FLOAT_EQ(h0.Linien[8].X1, 36);
  EXPECT_FLOAT_EQ(h0.Linien[0].Y1, -1);
  EXPECT_NEAR(h0.Linien[0].Y2, 4 * 1.65 + 3, 1e-5);
  EXPECT_NEAR(h0.Hoehe, 6.4 * 1.65, 1e-5);
  expectPoint(h0.Mpoints[1], 40, 4.3, 0);

  // In N the step is 90 · 1.3 / 41.25 ≈ 2.836, and int(39 / 2.836) = 13 sleepers, by the same rule
  // as 39 / 4 = 9.75 → 9 in H0.
  const TrackDef n = gerade(100, kN);
  EXPECT_EQ(n.Schwellenlinien, 13);
  EXPECT_NEAR(n.Linien[0].X1, 90 * 1.3 / 41.25, 1e-5);
  EXPECT_EQ(n.Spur, kN);
}

TEST(KurveEdgeCases, Radius360Angle30InH0) {
  const auto d = baueKurve({spur(kH0), 360, 30});
  ASSERT_TRUE(d);
  // 360 mm is stored as 36 cm plus half the gauge, 0.825; Laenge 19.282 is that radius times 30°
  // in radians (36.825 · 0.5236).
  EXPECT_NEAR(d->Radius, 36.825, kCm);
  EXPECT_NEAR(d->Laenge, 19.282, kCm);
  // 20 = floor(30 / 1.5559) + 1, the same count the slip test below derives from the step.
  EXPECT_EQ(d->Schwellenlinien, 20);
  EXPECT_EQ(d->AnzahlLinien, 21);
  EXPECT_EQ(d->BettStart, 0);
  // The end point uses the 36 cm centre line: 4 · 36 · sin 30° = 72 across, and 4 · 36 · (1 − cos
  // 30°) + 4.3 ≈ 23.59 down.
  expectPoint(d->Mpoints[1], 72.00, 23.59, 30);
  EXPECT_NEAR(d->Breite, 73.65, kPlan);
  EXPECT_NEAR(d->Hoehe, 25.45, kPlan);
  // The first sleeper stands at the far end, the next one step (≈1.5559°) back.
  const auto& s0 = d->Linien[0];
  const auto& s1 = d->Linien[1];
  const double cy = 4 * 36.825 + 1;
  EXPECT_NEAR(std::atan2(s0.X1, cy - s0.Y1) * 180 / M_PI, 30, 1e-3);
  EXPECT_NEAR(std::atan2(s1.X1, cy - s1.Y1) * 180 / M_PI, 30 - 1.5559, 1e-3);
}

TEST(KurveEdgeCases, QuarterCircleWidthIsExactlyFourRadii) {
  const auto d = baueKurve({spur(kH0), 500, 90});
  ASSERT_TRUE(d);
  // At 90° the width is exactly four times the stored radius, 4 · (50 + 0.825), compared as a
  // float.
  EXPECT_EQ(d->Breite, float(4 * (50 + 0.825)));
}

TEST(WeicheEdgeCases, RightH0Turnout) {
  const auto d = baueWeiche({spur(kH0), 188, 437, 15, 0, Seite::Rechts});
  ASSERT_TRUE(d);
  EXPECT_EQ(d->Typ, 4);
  EXPECT_NEAR(d->Radius, 44.525, kCm);
  // Breite is the 188 mm straight in plan units, 75.2. The branch end uses the centre-line radius
  // 43.7: x = 4 · 43.7 · sin 15° ≈ 45.24 and y = 4 · 43.7 · (1 − cos 15°) + 4.3 ≈ 10.26.
  EXPECT_NEAR(d->Breite, 75.2, kPlan);
  EXPECT_NEAR(d->Laenge, 30.457, kCm);
  EXPECT_NEAR(d->Hoehe, 12.444, kPlan);
  expectPoint(d->Mpoints[2], 45.24, 10.26, 15);
  EXPECT_FLOAT_EQ(d->Linien[0].X1, 4);
}

TEST(WeicheEdgeCases, LeftH0Turnout) {
  const auto d = baueWeiche({spur(kH0), 188, 437, 15, 0, Seite::Links});
  ASSERT_TRUE(d);
  EXPECT_EQ(d->Typ, 3);
  EXPECT_NEAR(d->Hoehe, 16.669, kPlan);
  EXPECT_NEAR(d->Linien[d->BettStart].Y1, 8.069, kPlan);
  EXPECT_NEAR(d->Linien[d->BettStart + 1].Y1, 14.669, kPlan);
  // Mirrored: the branch ends at y 5.41 with angle −15, and the straight's start lies the branch's
  // rise of about 5.96 lower, at 11.369.
  expectPoint(d->Mpoints[0], 0, 11.369, 0);
  expectPoint(d->Mpoints[2], 45.24, 5.41, -15);
}

TEST(WeicheEdgeCases, BranchBeyondTheStraightKeepsTheWidth) {
  const auto d = baueWeiche({spur(kH0), 100, 437, 15, 150, Seite::Rechts});
  ASSERT_TRUE(d);
  // XDiff 150 mm puts the arc start at 60 units, past the 40-unit straight; the width stays that
  // of the straight, and the branch end lies beyond x = 60.
  EXPECT_FLOAT_EQ(d->Breite, 40);
  EXPECT_FLOAT_EQ(d->Bogen[0].X, 60);
  EXPECT_GT(d->Mpoints[2].X, 60);
}

TEST(YWeicheEdgeCases, StoresHalfTheAngleAndItsStatedHeight) {
  const auto d = baueYWeiche({spur(kH0), 437, 30});
  ASSERT_TRUE(d);
  // The typed 30° is stored halved as Winkel, and fillUpYWeiche doubles it back for the dialog.
  EXPECT_FLOAT_EQ(d->Winkel, 15);
  EXPECT_EQ(d->Reserve2, 2);
  EXPECT_EQ(fillUpYWeiche(*d).Winkel, 30.0);
  // Lower branch inner rail ends at 2E + 2g + 1, below the stored height 2E.
  const double R = 44.525, g = 1.65, w = 15 * M_PI / 180;
  // E follows from the stored radius R = 43.7 + 0.825 and the stored half angle of 15°.
  const double E = 4 * (R - (R - g) * std::cos(w)) - 2 * g;
  EXPECT_NEAR(d->Hoehe, 2 * E, kPlan);
  const GleisBogen& inner = d->Bogen[1];
  EXPECT_NEAR(inner.Y - inner.Radius * std::cos(w), 2 * E + 2 * g + 1, kPlan);
  const GleisBogen& upperInner = d->Bogen[3];
  EXPECT_NEAR(upperInner.Y + upperInner.Radius * std::cos(w), 2 * g + 1, kPlan);
  EXPECT_EQ(d->AnzahlLinien, d->Schwellenlinien + 2);
  EXPECT_EQ(d->BettStart, d->Schwellenlinien + 3);
}

TEST(BogenweicheEdgeCases, InnerRadiusZeroTakesTheOuterRadius) {
  const auto d = baueBogenweiche({spur(kH0), 600, 40, 30, 0, Seite::Rechts});
  ASSERT_TRUE(d);
  // Radius2 0 gives the inner pair of arcs the outer pair's radii, and fillUp then reports 600 in
  // place of 0.
  EXPECT_EQ(d->Bogen[2].Radius, d->Bogen[0].Radius);
  EXPECT_EQ(d->Bogen[3].Radius, d->Bogen[1].Radius);
  EXPECT_FLOAT_EQ(d->Laenge, 0);
  EXPECT_EQ(fillUpBogenweiche(*d).Radius2, 600.0);
}

TEST(BogenweicheEdgeCases, DiffZeroHasNoLeadIn) {
  for (Seite seite : {Seite::Links, Seite::Rechts}) {
    const auto ohne = baueBogenweiche({spur(kH0), 600, 0, 30, 500, seite});
    const auto mit = baueBogenweiche({spur(kH0), 600, 40, 30, 500, seite});
    ASSERT_TRUE(ohne && mit);
    // Diff 40 mm = 16 plan units: lead-in sleepers at 4, 8, 12.
    EXPECT_EQ(mit->Schwellenlinien - ohne->Schwellenlinien, 3);
    const GleisLinie& rail = ohne->Linien[ohne->BettStart];
    EXPECT_FLOAT_EQ(rail.X1, 0);
    EXPECT_FLOAT_EQ(rail.X2, 0);
    // Without a lead-in, the rail at BettStart runs along x = 0, and only one more line follows
    // it.
    EXPECT_EQ(ohne->AnzahlLinien, ohne->BettStart + 1);
  }
}

TEST(DreiwegweicheEdgeCases, AnglesTwelveAndFifteen) {
  // Winkel holds the lower branch's 12°, and the upper connection point carries the 15°.
  const auto d = baueDreiwegweiche({spur(kH0), 200, 500, 12, 15, 500, 0, std::nullopt});
  ASSERT_TRUE(d);
  EXPECT_FLOAT_EQ(d->Winkel, 12);
  EXPECT_FLOAT_EQ(d->Mpoints[1].Winkel, 15);
  EXPECT_FLOAT_EQ(d->Mpoints[2].Winkel, -12);
  EXPECT_FLOAT_EQ(d->Bogen[0].X, 0);  // empty "XDiff2:" starts the lower branch at x = 0
  const auto f = fillUpDreiwegweiche(*d);
  EXPECT_EQ(f.Winkel, 12.0);
  EXPECT_EQ(f.Winkel2, 15.0);
  EXPECT_EQ(f.XDiff2, 0.0);
}

TEST(KreuzungEdgeCases, H0Crossing100By100At30) {
  const auto d = baueKreuzung({spur(kH0), 100, 100, 30});
  ASSERT_TRUE(d);
  // Both straights are 40 units long and centred on (20, 20). The crossing one, tilted 30°, ends
  // at 20 ∓ 20 · cos 30° ≈ 2.68 / 37.32 across and 20 ∓ 20 · sin 30° = 10 / 30 down, and its far
  // end points to 210°.
  EXPECT_NEAR(d->Mpoints[0].Y, 20, kPlan);
  EXPECT_NEAR(d->Hoehe, 30, kPlan);
  expectPoint(d->Mpoints[2], 2.68, 10.00, 210);
  expectPoint(d->Mpoints[3], 37.32, 30.00, 30);
  EXPECT_FALSE(d->HatBogen);
  EXPECT_EQ(d->AnzahlBogen, 0);
  // A crossing has no arcs. After the sleepers come four end sleepers at S to S + 3, then rails up
  // to AnzahlLinien = S + 7.
  EXPECT_EQ(d->BettStart, d->Schwellenlinien + 4);
  EXPECT_EQ(d->AnzahlLinien, d->Schwellenlinien + 7);
  // The crossing's sleepers and rails reach above the upper connection point (y = 10): the
  // perpendicular sleeper at connection point 2 ends at y = 10 − 5.3·cos 30°.
  EXPECT_NEAR(minY(*d), 10 - 5.3 * std::cos(M_PI / 6), kPlan);
}

TEST(KreuzungEdgeCases, LongerCrossingStraightReachesBeyondTheHeight) {
  const auto laenger = baueKreuzung({spur(kH0), 100, 150, 30});
  ASSERT_TRUE(laenger);
  // With Laenge2 150 the half length is 30 units, so the upper end lies at 20 + 15 = 35, beyond
  // the height. With 250 the lower end goes to 20 − 25 = −5.
  EXPECT_GT(laenger->Mpoints[3].Y, laenger->Hoehe);
  EXPECT_GE(laenger->Mpoints[2].Y, 0);
  const auto doppelt = baueKreuzung({spur(kH0), 100, 250, 30});
  ASSERT_TRUE(doppelt);
  EXPECT_LT(doppelt->Mpoints[2].Y, 0);
}

TEST(KreuzungsweicheEdgeCases, SingleSlip200At15) {
  KreuzungsweicheFelder f{spur(kH0), false, 200, 0, 15};
  radiusBerechnen(f);
  ASSERT_TRUE(f.Radius);
  // radiusBerechnen fills Radius from Laenge 200 and Winkel 15, and baueKreuzungsweiche then
  // builds with that 746.41.
  EXPECT_NEAR(*f.Radius, 746.41, 0.01);
  const auto d = baueKreuzungsweiche(f);
  ASSERT_TRUE(d);
  // The crossing straight is 80 units long, centred at (40, 10.353) and tilted 15°: 40 ∓ 40 · cos
  // 15° ≈ 1.363 / 78.637 across, and a height of 80 · sin 15° ≈ 20.706.
  EXPECT_NEAR(d->Mpoints[0].Y, 10.353, kPlan);
  EXPECT_NEAR(d->Hoehe, 20.706, kPlan);
  expectPoint(d->Mpoints[2], 1.363, 0, 195);
  expectPoint(d->Mpoints[3], 78.637, 20.706, 15);
  // The definition's own Radius stays 0. The arc radius lives in Bogen[0]: the computed 74.641 cm
  // plus half the gauge, times four.
  EXPECT_FLOAT_EQ(d->Radius, 0);
  EXPECT_EQ(d->Bogen.size(), 2u);
  EXPECT_NEAR(d->Bogen[0].Radius, 4 * (74.641 + 0.825), 0.01);
}

TEST(KreuzungsweicheEdgeCases, RadiusBerechnenNeedsLengthAndAngle) {
  struct Case {
    Feld laenge, winkel;
  };
  for (const Case& c : {Case{200, 0}, Case{std::nullopt, 15}, Case{0, 15}, Case{200, std::nullopt}}) {
    KreuzungsweicheFelder f{spur(kH0), false, c.laenge, 123, c.winkel};
    radiusBerechnen(f);
    // A missing or zero length or angle leaves the radius 123 untouched.
    EXPECT_EQ(f.Radius, 123.0);
  }
}

TEST(KreuzungsweicheEdgeCases, ArcCountsOfSlipsAndCrossing) {
  const auto einfach = baueKreuzungsweiche({spur(kH0), false, 200, 746, 15});
  const auto doppel = baueKreuzungsweiche({spur(kH0), true, 200, 746, 15});
  ASSERT_TRUE(einfach && doppel);
  // AnzahlBogen is the last index of Bogen: two arcs for the single slip and four for the double
  // one, whose third arc spans the 15° from −105° to −90°.
  EXPECT_EQ(einfach->AnzahlBogen, 1);
  EXPECT_EQ(doppel->AnzahlBogen, 3);
  EXPECT_EQ(doppel->Bogen.size(), 4u);
  EXPECT_EQ(doppel->Typ, 10);
  EXPECT_GT(doppel->Schwellenlinien, einfach->Schwellenlinien);
  EXPECT_FLOAT_EQ(doppel->Bogen[2].StartWinkel, -105);
  EXPECT_FLOAT_EQ(doppel->Bogen[2].EndWinkel, -90);
  EXPECT_NEAR(doppel->Bogen[2].Y, doppel->Mpoints[0].Y - doppel->Bogen[2].Radius + 3, kPlan);
}

TEST(SchwellenabstandEdgeCases, NarrowGaugesSpaceTheirSleepersWider) {
  // H0 (11) has one sleeper per cm; H0m (12) from the same G/41.25 rule would not, but ×1.3 applies.
  const TrackDef h0m = gerade(100, 12);
  const double p = 120 / 41.25 * 1.3;
  EXPECT_NEAR(h0m.Linien[0].X1, p, 1e-5);
  EXPECT_EQ(h0m.Schwellenlinien, int(39 / p));
}

TEST(InvalidInputs, DisableOkWhereTheDialogWould) {
  const GemeinsameFelder h0 = spur(kH0);
  const GemeinsameFelder keine = spur(kKeineSpur);
  struct Case {
    const char* name;
    bool valid;
  };
  // Each row calls the constructor while the table is built and keeps only whether it returned a
  // definition; every row must be rejected.
  const Case cases[] = {
      {"Gerade leer", bool(baueGerade({h0, false, std::nullopt}))},
      {"Gerade 0", bool(baueGerade({h0, false, 0}))},
      {"Gerade ohne Spur", bool(baueGerade({keine, false, 100}))},
      {"Gerade negativ", bool(baueGerade({h0, false, -100}))},
      {"Kurve Radius unter der Spur", bool(baueKurve({spur(kII), 5, 30}))},
      {"Kurve Winkel 0", bool(baueKurve({h0, 360, 0}))},
      {"Kurve Radius leer", bool(baueKurve({h0, std::nullopt, 30}))},
      {"Weiche Laenge leer", bool(baueWeiche({h0, std::nullopt, 437, 15, 0, Seite::Links}))},
      {"Weiche Winkel 0", bool(baueWeiche({h0, 188, 437, 0, 0, Seite::Links}))},
      {"Bogenweiche Diff leer", bool(baueBogenweiche({h0, 600, std::nullopt, 30, 500, Seite::Links}))},
      {"Bogenweiche Diff negativ", bool(baueBogenweiche({h0, 600, -5, 30, 500, Seite::Links}))},
      {"Bogenweiche Radius2 leer", bool(baueBogenweiche({h0, 600, 0, 30, std::nullopt, Seite::Links}))},
      {"Y-Weiche Winkel 0", bool(baueYWeiche({h0, 437, 0}))},
      {"Dreiweg Winkel2 leer", bool(baueDreiwegweiche({h0, 200, 500, 12, std::nullopt, 500, 0, 0}))},
      {"Dreiweg Radius unter der Spur", bool(baueDreiwegweiche({spur(kII), 200, 5, 12, 15, 500, 0, 0}))},
      {"Kreuzung Laenge 0", bool(baueKreuzung({h0, 0, 100, 30}))},
      {"Kreuzung Laenge2 leer", bool(baueKreuzung({h0, 100, std::nullopt, 30}))},
      {"Kreuzung ohne Spur", bool(baueKreuzung({keine, 100, 100, 30}))},
      {"Kreuzungsweiche Radius leer", bool(baueKreuzungsweiche({h0, false, 200, std::nullopt, 15}))},
      {"Kreuzungsweiche Winkel 0", bool(baueKreuzungsweiche({h0, true, 200, 700, 0}))},
      {"Spur ausserhalb der Tabelle", bool(baueGerade({spur(24), false, 100}))},
      {"unendlich", bool(baueGerade({h0, false, std::numeric_limits<double>::infinity()}))},
      // More sleepers than `Schwellenlinien` can count, and values beyond a 32-bit float.
      {"zu viele Schwellen", bool(baueGerade({h0, false, 5000}))},
      {"zu grosser Wert", bool(baueGerade({h0, false, 1e39}))},
      {"Kurve zu viele Schwellen", bool(baueKurve({h0, 360, 1e12}))},
  };
  for (const Case& c : cases) EXPECT_FALSE(c.valid) << c.name;
  // A slip's radius is not compared with the gauge, and a turnout of length 0 is accepted.
  EXPECT_TRUE(baueKreuzungsweiche({spur(kII), false, 200, 5, 15}));
  EXPECT_TRUE(baueWeiche({h0, 0, 437, 15, 0, Seite::Rechts}));
}

// Offsets and steps that differ from the exact geometry but are part of every stored file.
TEST(StoredQuirks, SlipCurveSleepersUseFixedOffsets) {
  // R is 600 mm in centimetres plus half the gauge. The expected sleeper ends reach 0.5 cm past
  // the rails and are shifted by −2 and −h − 3 instead of following the curve exactly.
  const double R = 60 + 0.825, g = 1.65, h = 0.825, w = 15;
  const auto d = baueKreuzungsweiche({spur(kH0), true, 200, 600, w});
  ASSERT_TRUE(d);
  const double y0 = d->Mpoints[0].Y;
  // A 200 mm straight is 80 units, and sleepers every 4 units from 4 to 76 give 19 on each
  // straight.
  const int mainAndCrossing = 19 + 19;  // sleepers on both straights before the curves
  const GleisLinie& first = d->Linien[mainAndCrossing];
  const double a = w * M_PI / 180;
  EXPECT_NEAR(first.X1, 4 * (R + 0.5) * std::sin(a), kPlan);
  EXPECT_NEAR(first.Y1, 4 * R - 4 * (R + 0.5) * std::cos(a) + y0 - 2, kPlan);
  EXPECT_NEAR(first.Y2, 4 * R - 4 * (R - g - 0.5) * std::cos(a) + y0 - h - 3, kPlan);
  // The second curve's first sleeper (a = 180) stands at the far end, offset by 2g + 2 and 2g.
  const int curve = int(std::floor(w / konstruktion::spurmass(kH0)->delta(R))) + 1;
  const GleisLinie& second = d->Linien[mainAndCrossing + curve];
  EXPECT_NEAR(second.X1, 80, kPlan);
  EXPECT_NEAR(second.Y1, 2 + 2 * g + 2 + y0, kPlan);
  EXPECT_NEAR(second.Y2, -4 * R + 4 * (R - g - 0.5) + 2 * g + y0, kPlan);
  EXPECT_NEAR(d->Bogen[2].Y, y0 - 4 * R + 3, kPlan);
}

TEST(StoredQuirks, ThreeWayBranchesSwapTheirSleeperSteps) {
  // Narrow gauge, where only one of the two steps takes the factor 1.3.
  const int h0m = 12;
  // For H0m, delta carries the 1.3 factor and deltaOhneFaktor does not, so the two steps differ.
  const auto s = *konstruktion::spurmass(h0m);
  const double R1 = 60 + s.h, R2 = 40 + s.h;
  const auto d = baueDreiwegweiche({spur(h0m), 200, 600, 15, 15, 400, 0, 0});
  ASSERT_TRUE(d);
  auto angleOf = [](const GleisLinie& l, double cx, double cy) {
    return std::atan2(l.X1 - cx, cy - l.Y1) * 180 / M_PI;
  };
  const GleisBogen& lower = d->Bogen[0];
  // The lower branch, centred on Bogen[0], steps by the factored delta of the second radius, 400
  // mm.
  EXPECT_NEAR(angleOf(d->Linien[0], lower.X, lower.Y) - angleOf(d->Linien[1], lower.X, lower.Y), s.delta(R2), 1e-3);
  const int lowerCount = int(std::floor(15 / s.delta(R2))) + 1;
  const GleisBogen& upper = d->Bogen[2];
  const double a0 = angleOf(d->Linien[lowerCount], upper.X, upper.Y);
  const double a1 = angleOf(d->Linien[lowerCount + 1], upper.X, upper.Y);
  // The upper branch steps by the unfactored delta of the first radius, 600 mm; abs leaves the
  // direction of its steps open.
  EXPECT_NEAR(std::abs(a0 - a1), s.deltaOhneFaktor(R1), 1e-3);
}
