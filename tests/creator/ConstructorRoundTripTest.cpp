// Every kind: the common order of lines, connection points on the centre line of their arcs,
// and definition -> FillUp fields -> rebuild -> the same definition (also through a library file).
#include <gtest/gtest.h>

#include <cmath>

#include "creator/constructors/Bogenweiche.h"
#include "creator/constructors/Dreiwegweiche.h"
#include "creator/constructors/Gerade.h"
#include "creator/constructors/Kreuzung.h"
#include "creator/constructors/Kreuzungsweiche.h"
#include "creator/constructors/Kurve.h"
#include "creator/constructors/Weiche.h"
#include "creator/constructors/YWeiche.h"
#include "libraries/LibraryFile.h"
#include "libraries/Spuren.h"
#include "support/LibraryBuilder.h"

namespace {
// Builds each track kind from its dialog fields, reads the fields back with the matching fillUp
// function, rebuilds from them and expects the same definition. The same equality must hold after
// the definition is written into a one-record library file and read back. roundTrip does this
// after checking the shape every kind shares: array sizes one above their Anzahl counts, and line
// colours in the order sleepers, end sleepers, rails. expectPointEndsArc ties connection points to
// arc ends. The last tests cover what fillUp does not return as typed: a crossing's second length,
// a slip's hand-typed radius and over-long texts.
constexpr int kH0 = 11, kH0m = 12, kN = 19, kZ = 21;

// The defaults give every record a short order number and remark, so the padding on the way back
// is exercised.
GemeinsameFelder felder(int spur, const char* bestNr = "4711", const char* bemerkung = "keine") {
  return GemeinsameFelder{spur, QString::fromUtf8(bestNr), QString::fromUtf8(bemerkung)};
}

// Lines: sleepers, then end sleepers, then rails; counts match the arrays.
void expectCommonShape(const TrackDef& d) {
  ASSERT_EQ(int(d.Linien.size()), d.AnzahlLinien + 1);
  ASSERT_EQ(int(d.Mpoints.size()), d.AnzahlMpoints + 1);
  ASSERT_EQ(int(d.Bogen.size()), d.AnzahlBogen + 1);
  EXPECT_TRUE(d.Gueltig);
  EXPECT_TRUE(d.HatLinien);
  const int n = int(d.Linien.size());
  const int rails = d.BettStart >= d.Schwellenlinien && d.BettStart < n ? d.BettStart : n;
  for (int i = 0; i < n; ++i) {
    const int expected = i < d.Schwellenlinien ? FarbeSchwelle : i < rails ? FarbeAbschluss : FarbeSchiene;
    EXPECT_EQ(d.Linien[i].Farbe, expected) << "line " << i;
  }
  if (d.HatBogen) {
    for (const auto& b : d.Bogen) EXPECT_EQ(b.Farbe, FarbeSchiene);
  }
}

// Connection point `mp` is the end of arc `arc`'s centre line (radius minus half the gauge).
void expectPointEndsArc(const TrackDef& d, int mp, int arc) {
  const GleisBogen& b = d.Bogen[arc];
  // Taking four times half the gauge in cm from the arc's Radius gives the centre line in plan
  // units, e.g. 4 · 36.825 − 3.3 = 144 for a 360 mm H0 curve.
  const double r = b.Radius - 4 * halbeSpurweiteCm(d.Spur);
  const DefMPoint& p = d.Mpoints[mp];
  double best = 1e9;
  // Either end of the arc may hold the point; y subtracts the sine, so a larger angle gives a
  // smaller y.
  for (double t : {double(b.StartWinkel), double(b.EndWinkel)}) {
    const double a = t * M_PI / 180;
    best = std::min(best, std::hypot(b.X + r * std::cos(a) - p.X, b.Y - r * std::sin(a) - p.Y));
  }
  EXPECT_LT(best, 0.01) << "point " << mp << " arc " << arc;
}

// The typed fields as FillUp returns them: texts come back blank-filled to their width.
template <typename Felder>
Felder alsGespeichert(Felder f) {
  // QString::leftJustified pads with spaces to the width and, with its default arguments, does not
  // cut longer text.
  f.gemeinsam.BestNr = f.gemeinsam.BestNr.leftJustified(TrackDef::kBestNrWidth);
  f.gemeinsam.Bemerkung = f.gemeinsam.Bemerkung.leftJustified(TrackDef::kBemerkungWidth);
  return f;
}

// The definition is written as the only record of a library named T and read back; if no record
// comes back, an empty TrackDef is returned so the comparison fails.
TrackDef throughFile(const TrackDef& d) {
  const QByteArray bytes = fixtures::library(QStringLiteral("T"), {d});
  const LibraryFileContents c = readLibraryBytes(bytes);
  EXPECT_EQ(c.status, LibraryReadStatus::Ok);
  return c.records.empty() ? TrackDef{} : c.records[0];
}

// Builds, checks the shape, fills the fields back, rebuilds, and compares with the first build and
// with a copy read back from a library file.
template <typename Felder, typename Baue, typename FillUp>
TrackDef roundTrip(const Felder& f, Baue baue, FillUp fillUp) {
  const auto d = baue(f);
  EXPECT_TRUE(d);
  if (!d) return {};
  expectCommonShape(*d);
  // fillUp must return the gauge and both texts; the texts come back padded, so they are trimmed
  // before comparing.
  const Felder back = fillUp(*d);
  EXPECT_EQ(back.gemeinsam.Spur, f.gemeinsam.Spur);
  EXPECT_EQ(back.gemeinsam.BestNr.trimmed(), f.gemeinsam.BestNr);
  EXPECT_EQ(back.gemeinsam.Bemerkung.trimmed(), f.gemeinsam.Bemerkung);
  // Rebuilding from the returned fields must give a definition equal to the first one in every
  // member.
  const auto again = baue(back);
  EXPECT_TRUE(again);
  if (again) {
    EXPECT_EQ(*again, *d);
  }
  EXPECT_EQ(throughFile(*d), *d);
  return *d;
}
}  // namespace

TEST(ConstructorRoundTrip, Gerade) {
  for (const GeradeFelder& f : {GeradeFelder{felder(kH0), false, 100}, GeradeFelder{felder(kN, "N-7"), true, 222.5},
                                GeradeFelder{felder(kZ), false, 55.3}}) {
    const TrackDef d = roundTrip(f, baueGerade, fillUpGerade);
    // Typ is 2 for a flexible straight and 1 otherwise; the whole field set then returns unchanged
    // apart from padding.
    EXPECT_EQ(d.Typ, f.flexibel ? 2 : 1);
    EXPECT_EQ(fillUpGerade(d), alsGespeichert(f));
  }
}

TEST(ConstructorRoundTrip, Kurve) {
  for (const KurveFelder& f : {KurveFelder{felder(kH0, "K1", "R1"), 360, 30}, KurveFelder{felder(kN), 195, 15},
                               KurveFelder{felder(kH0m), 300, 7.5}, KurveFelder{felder(kH0), 1000, 90}}) {
    const TrackDef d = roundTrip(f, baueKurve, fillUpKurve);
    expectPointEndsArc(d, 1, 0);
    expectPointEndsArc(d, 0, 0);
    const KurveFelder back = fillUpKurve(d);
    EXPECT_EQ(back.Radius, f.Radius);
    EXPECT_EQ(back.Winkel, f.Winkel);
  }
}

TEST(ConstructorRoundTrip, Weiche) {
  for (Seite seite : {Seite::Links, Seite::Rechts}) {
    for (WeicheFelder f : {WeicheFelder{felder(kH0), 188, 437, 15, 0, seite}, WeicheFelder{felder(kN), 110, 480, 15, 12.5, seite},
                           WeicheFelder{felder(kH0m), 150, 500, 12, std::nullopt, seite}}) {
      const TrackDef d = roundTrip(f, baueWeiche, fillUpWeiche);
      expectPointEndsArc(d, 2, 0);
      const WeicheFelder back = fillUpWeiche(d);
      EXPECT_EQ(back.Laenge, f.Laenge);
      EXPECT_EQ(back.Radius, f.Radius);
      EXPECT_EQ(back.Winkel, f.Winkel);
      // An empty XDiff comes back as 0.
      EXPECT_EQ(back.XDiff, f.XDiff.value_or(0));
      EXPECT_EQ(back.seite, seite);
    }
  }
}

TEST(ConstructorRoundTrip, Bogenweiche) {
  for (Seite seite : {Seite::Links, Seite::Rechts}) {
    for (BogenweicheFelder f : {BogenweicheFelder{felder(kH0), 600, 40, 30, 500, seite},
                                BogenweicheFelder{felder(kN), 300, 25, 15, 0, seite}}) {
      const TrackDef d = roundTrip(f, baueBogenweiche, fillUpBogenweiche);
      expectPointEndsArc(d, 1, 0);
      expectPointEndsArc(d, 2, 2);
      // Typ records the side: 5 for left, 6 for right.
      EXPECT_EQ(d.Typ, seite == Seite::Links ? 5 : 6);
      const BogenweicheFelder back = fillUpBogenweiche(d);
      EXPECT_EQ(back.Radius, f.Radius);
      EXPECT_EQ(back.Diff, f.Diff);
      // "Radius2:" 0 comes back as the outer radius and builds the same track.
      EXPECT_EQ(back.Radius2, *f.Radius2 == 0 ? f.Radius : f.Radius2);
    }
  }
}

TEST(ConstructorRoundTrip, YWeiche) {
  for (const YWeicheFelder& f : {YWeicheFelder{felder(kH0), 437, 30}, YWeicheFelder{felder(kN), 300, 24}}) {
    const TrackDef d = roundTrip(f, baueYWeiche, fillUpYWeiche);
    expectPointEndsArc(d, 1, 0);
    expectPointEndsArc(d, 2, 2);
    // Connection point 0 must lie at an end of both arc 0 and arc 2, so both branches start there.
    expectPointEndsArc(d, 0, 0);
    expectPointEndsArc(d, 0, 2);
    EXPECT_EQ(fillUpYWeiche(d), alsGespeichert(f));
  }
}

TEST(ConstructorRoundTrip, Dreiwegweiche) {
  for (const DreiwegweicheFelder& f : {DreiwegweicheFelder{felder(kH0), 200, 500, 12, 15, 450, 10, 20},
                                       DreiwegweicheFelder{felder(kH0m), 180, 600, 15, 15, 600, 0, 0}}) {
    const TrackDef d = roundTrip(f, baueDreiwegweiche, fillUpDreiwegweiche);
    expectPointEndsArc(d, 1, 0);
    expectPointEndsArc(d, 2, 2);
    EXPECT_EQ(fillUpDreiwegweiche(d), alsGespeichert(f));
  }
}

TEST(ConstructorRoundTrip, KreuzungWithEqualLengths) {
  const KreuzungFelder f{felder(kH0), 100, 100, 30};
  const TrackDef d = roundTrip(f, baueKreuzung, fillUpKreuzung);
  EXPECT_EQ(fillUpKreuzung(d), alsGespeichert(f));
}

TEST(ConstructorRoundTrip, KreuzungLosesTheSecondLength) {
  const auto d = baueKreuzung({felder(kH0), 100, 150, 30});
  ASSERT_TRUE(d);
  const KreuzungFelder back = fillUpKreuzung(*d);
  // fillUp reports Laenge2 as the length 100, so the rebuild moves the crossing end Mpoints[3] and
  // equals a 100 by 100 crossing.
  EXPECT_EQ(back.Laenge2, 100.0);
  const auto again = baueKreuzung(back);
  ASSERT_TRUE(again);
  EXPECT_NE(again->Mpoints[3], d->Mpoints[3]);
  EXPECT_EQ(*again, *baueKreuzung({felder(kH0), 100, 100, 30}));
}

TEST(ConstructorRoundTrip, SlipsRecomputeTheirRadius) {
  for (bool doppel : {false, true}) {
    // With the computed radius the edit rebuilds the same track.
    KreuzungsweicheFelder f{felder(kH0), doppel, 200, std::nullopt, 15};
    radiusBerechnen(f);
    const TrackDef d = roundTrip(f, baueKreuzungsweiche, fillUpKreuzungsweiche);
    EXPECT_EQ(fillUpKreuzungsweiche(d), alsGespeichert(f));

    // A radius typed by hand does not survive an edit.
    const auto typed = baueKreuzungsweiche({felder(kH0), doppel, 200, 600, 15});
    ASSERT_TRUE(typed);
    const KreuzungsweicheFelder back = fillUpKreuzungsweiche(*typed);
    // The hand-typed 600 comes back as the computed radius, so the edit rebuilds the computed
    // track d.
    EXPECT_EQ(back.Radius, f.Radius);
    EXPECT_EQ(*baueKreuzungsweiche(back), d);
  }
}

TEST(ConstructorRoundTrip, TextsAreCutAndFilledToTheirFields) {
  const auto d = baueGerade({felder(kH0, "123456789012", "Ein sehr langer Bemerkungstext, der über fünfzig Zeichen hinausgeht"), false, 100});
  ASSERT_TRUE(d);
  // Best.Nr. is cut to 10 characters and the remark to 50; a short number is padded with spaces to
  // 10.
  EXPECT_EQ(d->BestNr, QStringLiteral("1234567890"));
  EXPECT_EQ(d->Bemerkung.size(), 50);
  const auto kurz = baueGerade({felder(kH0, "G1", "keine"), false, 100});
  EXPECT_EQ(kurz->BestNr, QStringLiteral("G1        "));
  EXPECT_EQ(throughFile(*d), *d);
}
