/*
 * Checks the long and short texts that describe a track definition, the number format they use and
 * the gauge table. Each case builds a TrackDef with def, sets the fields its kind reads, and
 * compares GleisBeschreibung and GleisKurzname with exact German texts. Numbers are written with a
 * decimal comma, and a radius is shown with half the gauge taken off.
 */
#include <gtest/gtest.h>

#include "libraries/Descriptions.h"
#include "base/NumberFormat.h"
#include "libraries/Spuren.h"

namespace {
// Builds a definition with only the fields the descriptions read; Bemerkung is padded to 50
// characters as in stored records, while the expected texts end right after the remark.
TrackDef def(int typ, int spur, float radius, float winkel, float laenge, const char* bemerkung = "R1") {
  TrackDef d;
  d.Typ = std::uint8_t(typ);
  d.Spur = std::uint8_t(spur);
  d.Radius = radius;
  d.Winkel = winkel;
  d.Laenge = laenge;
  d.Bemerkung = QString::fromUtf8(bemerkung).leftJustified(50);
  return d;
}
}  // namespace

TEST(Descriptions, TextsOfTheKinds) {
  TrackDef turnout = def(4, 11, 0, 15, 0, "W");
  // A turnout's width and arc radius are stored as four times the centimetres shown: 4 × 18.8
  // reads 18,8 cm, and 4 × 44.525 reads 43,7 cm once H0's half gauge of 0.825 is taken off.
  turnout.Breite = 4 * 18.8f;
  turnout.Bogen[0].Radius = 4 * 44.525f;
  TrackDef threeWay = def(8, 19, 0, 15, 0, "D");
  threeWay.Linien.assign(3, GleisLinie{});
  // For the three-way turnout, the line that BettStart names supplies the length: its X2 of 4 ×
  // 12.34 reads 12,34 cm, cut to 12,3 in the short name.
  threeWay.Linien[2].X2 = 4 * 12.34f;
  threeWay.BettStart = 2;
  threeWay.Bogen[0].Radius = 4 * 19.45f;

  struct Case {
    const char* name;
    TrackDef d;
    QString lang;
    QString kurz;
  } cases[] = {
      {"curve", def(0, 11, 36.325f, 30, 0), "Kurve (Radius: 35,5 cm Winkel: 30° ) Spur: H0 Bemerkung: R1",
       "Kurve 35,5cm 30°"},
      {"straight", def(1, 11, 0, 0, 24.6f, "G"), "Gerade (Länge: 24,6 cm ) Spur: H0 Bemerkung: G", "Gerade 24,6cm"},
      {"flexible", def(2, 19, 0, 0, 100, "F"), "Flexible (Länge: 100 cm ) Spur: N Bemerkung: F", "Flexible 100cm"},
      {"turnout", turnout, "Weiche Rechts (Länge: 18,8 cm Radius:  43,7 cm Winkel: 15° ) Spur: H0 Bemerkung: W",
       "Weiche R 18,8cm 15°"},
      {"Y turnout shows twice its angle", def(7, 11, 50.825f, 15, 0, "Y"),
       "Y-Weiche (Radius: 50 cm Winkel: 30° ) Spur: H0 Bemerkung: Y", "Weiche Y 50cm 30°"},
      {"three-way", threeWay, "Dreiwegweiche (Länge: 12,34 cm Radius: 19 cm Winkel: 15° ) Spur: N Bemerkung: D",
       "Dreiwegweiche 12,3cm 19cm 15°"},
      {"crossing", def(11, 11, 0, 30, 10, "K"), "Kreuzung (Länge: 10 cm Winkel: 30° ) Spur: H0 Bemerkung: K",
       "Kreuzung 10cm 30°"},
      {"kind without a name", def(12, 11, 0, 0, 5, "X"), " Spur: H0 Bemerkung: X", ""},
      {"gauge beyond the table", def(0, 24, 36.325f, 30, 0), "Kurve (Radius: 36,325 cm Winkel: 30° ) Bemerkung: R1",
       "Kurve 36,3cm 30°"},
      {"buffer stop", def(17, 11, 0, 0, 0, "P"), "Prellbock Spur: H0 Bemerkung: P", "Prellbock"},
      {"building", def(21, 11, 0, 0, 0, "H"), "Gebäude Spur: H0 Bemerkung: H", "Gebäude"},
  };
  // The curve radius 36.325 shows as 35,5 in H0 after the half gauge comes off, but as 36,325 for
  // gauge 24, which lies beyond the table, has a half gauge of 0 and gets no Spur part; the short
  // name rounds it to 36,3.
  for (const auto& c : cases) {
    EXPECT_EQ(GleisBeschreibung(c.d), c.lang) << c.name;
    EXPECT_EQ(GleisKurzname(c.d), c.kurz) << c.name;
  }
}

TEST(Descriptions, ThreeWayTurnoutWithoutItsBedLineLosesOnlyTheKindPart) {
  TrackDef d = def(8, 11, 0, 15, 0, "D");
  d.BettStart = 7;  // names no line
  EXPECT_EQ(GleisBeschreibung(d), " Spur: H0 Bemerkung: D");
  EXPECT_EQ(GleisKurzname(d), "");
}

TEST(NumberFormat, GeneralFormatAndHalfEvenRounding) {
  // formatGeneral writes up to seven significant digits with a decimal comma, shows negative zero
  // as 0 and switches to exponent form for 12345678.
  EXPECT_EQ(formatGeneral(31.5f), "31,5");
  EXPECT_EQ(formatGeneral(36.325f - 0.825f), "35,5");
  EXPECT_EQ(formatGeneral(1.0f / 3.0f), "0,3333333");
  EXPECT_EQ(formatGeneral(-0.0f), "0");
  EXPECT_EQ(formatGeneral(12345678.0f), "1,234568E+07");
  // Ties go to the even last digit: 0.25 becomes 0.2, 0.75 becomes 0.8.
  EXPECT_EQ(roundOneDecimalHalfEven(0.25), 0.2);
  EXPECT_EQ(roundOneDecimalHalfEven(0.75), 0.8);
  EXPECT_EQ(roundOneDecimalHalfEven(double(24.65f)), 24.6);  // 24.65f lies just below the half
  // Both a comma and a dot are read as the decimal sign and surrounding spaces are ignored, but
  // trailing text or an empty string gives no value.
  EXPECT_EQ(parseDecimal(" 12,5 "), 12.5);
  EXPECT_EQ(parseDecimal("12.5"), 12.5);
  EXPECT_FALSE(parseDecimal("12,5x").has_value());
  EXPECT_FALSE(parseDecimal("").has_value());
}

TEST(Spuren, TableAndKindNames) {
  EXPECT_EQ(Spuren()[11].Name, "H0");
  EXPECT_EQ(Spuren()[11].Spurweite, 165);
  EXPECT_EQ(Spuren()[23].Name, "Zf");
  EXPECT_EQ(spurIndexByName("N"), 19);
  // Lookup by name is case-sensitive: "n" finds nothing although "N" is index 19.
  EXPECT_EQ(spurIndexByName("n"), -1);
  EXPECT_FLOAT_EQ(halbeSpurweiteCm(11), 0.825f);
  EXPECT_EQ(halbeSpurweiteCm(24), 0.0f);
  EXPECT_EQ(TypName(5), "Bogenweiche L");
  EXPECT_EQ(TypName(13), "");
  EXPECT_EQ(TypName(22), "Spezial");
}
