// Import from XTrackCAD, on small files written here: one per kind of piece, two scales, the
// encodings and line ends, damaged input, and a small layout with links, an easement and a tunnel.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cmath>

#include "DrawingCheck.h"
#include "interop/XtrackcadGeometry.h"
#include "interop/XtrackcadImport.h"
#include "plan/PlanHeights.h"
#include "libraries/LibraryFile.h"
#include "libraries/Spuren.h"
#include "plan/PlanFile.h"
#include "plan/TrackGeometry.h"
#include "render/TrackDrawing.h"
#include "support/TempDir.h"
#include "editor/ScriptRunner.h"
#include "libraries/LibrarySet.h"
#include "plan/Plan.h"
#include "base/UserDialogs.h"

using namespace xtrackcad;

namespace {

// A right turnout: 10 in straight, branch radius 20 in turning 15°, in XTrackCAD's own frame.
const char* const kRightTurnout =
    "TURNOUT HO \"Test\tWeiche rechts\tW15R\"\n"
    "\tP \"Normal\" 1\n\tP \"Reverse\" 2\n"
    "\tE 0.000000 0.000000 270.000000\n\tE 10.000000 0.000000 90.000000\n\tE 5.176381 -0.681483 105.000000\n"
    "\tS 0 0.000000 0.000000 0.000000 10.000000 0.000000\n"
    "\tC 0 0.000000 20.000000 0.000000 -20.000000 0.000000 15.000000\n\tEND\n";

QByteArray catalogue() {
  QByteArray f =
      "CONTENTS Testkatalog Gleise\n"
      "SUBCONTENTS Gerade und Bogen\n"
      "TURNOUT HO \"Test\tGerade 10\tG10\"\n"
      "\tP \"Normal\" 1\n\tE 0.000000 0.000000 270.000000\n\tE 10.000000 0.000000 90.000000\n"
      "\tS 0 0.000000 0.000000 0.000000 10.000000 0.000000\n\tEND\n"
      "TURNOUT HO \"Test\tBogen 30\tR30\"\n"
      "\tP \"Normal\" 1\n\tE 0.000000 0.000000 270.000000\n\tE 10.000000 -2.679492 120.000000\n"
      "\tC 0 0.000000 20.000000 0.000000 -20.000000 0.000000 30.000000\n\tEND\n"
      "TURNOUT HO \"Test\tWeiche links\tW15L\"\n"
      "\tP \"Normal\" 1\n\tP \"Reverse\" 2\n"
      "\tE 0.000000 0.000000 270.000000\n\tE 10.000000 0.000000 90.000000\n\tE 5.176381 0.681483 75.000000\n"
      "\tS 0 0.000000 0.000000 0.000000 10.000000 0.000000\n"
      "\tC 0 0.000000 20.000000 0.000000 20.000000 165.000000 15.000000\n\tEND\n";
  f += kRightTurnout;
  f += "TURNOUT HO \"Test\tDreiweg\tDW\"\n"
       "\tP \"Normal\" 1\n\tP \"Links\" 2\n\tP \"Rechts\" 3\n"
       "\tE 0.000000 0.000000 270.000000\n\tE 10.000000 0.000000 90.000000\n"
       "\tE 5.176381 0.681483 75.000000\n\tE 5.176381 -0.681483 105.000000\n"
       "\tS 0 0.000000 0.000000 0.000000 10.000000 0.000000\n"
       "\tC 0 0.000000 20.000000 0.000000 20.000000 165.000000 15.000000\n"
       "\tC 0 0.000000 20.000000 0.000000 -20.000000 0.000000 15.000000\n\tEND\n"
       // Two straights crossing at 15° with both connecting curves: a double slip.
       "TURNOUT HO \"Test\tDKW 15\tDKW\"\n"
       "\tP \"A\" 1\n\tP \"B\" 2\n\tP \"C\" 3\n\tP \"D\" 4\n"
       "\tE 0.000000 0.000000 270.000000\n\tE 10.000000 0.000000 90.000000\n"
       "\tE 0.170371 -1.294095 255.000000\n\tE 9.829629 1.294095 75.000000\n"
       "\tS 0 0.000000 0.000000 0.000000 10.000000 0.000000\n"
       "\tS 0 0.000000 0.170371 -1.294095 9.829629 1.294095\n"
       "\tC 0 0.000000 37.979 0.000000 37.979 165.000000 15.000000\n"
       "\tC 0 0.000000 37.979 10.000000 -37.979 345.000000 15.000000\n\tEND\n"
       "TURNOUT HO \"Test\tKreuzung 15\tK15\"\n"
       "\tP \"A\" 1\n\tP \"B\" 2\n"
       "\tE 0.000000 0.000000 270.000000\n\tE 10.000000 0.000000 90.000000\n"
       "\tE 0.170371 -1.294095 255.000000\n\tE 9.829629 1.294095 75.000000\n"
       "\tS 0 0.000000 0.000000 0.000000 10.000000 0.000000\n"
       "\tS 0 0.000000 0.170371 -1.294095 9.829629 1.294095\n\tEND\n"
       "STRUCTURE HO \"Test\tHaus\tH1\"\n\tL3 0 0.04 0 0 0 1 1 0\n\tEND\n";
  return f;
}

QByteArray layout() {
  return "#XTrkCad Version: test\n"
         "VERSION 10 3.0.0\n"
         "TITLE1 Test\n"
         "SCALE HO\n"
         "LAYERS 0 1 0 1 255 0 0 0 0 \"Main\"\n"
         "LAYERS CURRENT 0\n"
         "STRAIGHT 1 0 0 0 0 HO 2\n"
         "\tE 0.000000 0.000000 270.000000\n\tT 2 10.000000 0.000000 90.000000\n\tEND\n"
         "CURVE 2 0 0 0 0 HO 2 10.000000 -20.000000 0 20.000000 0 0.000000 0.000000\n"
         "\tT 1 10.000000 0.000000 270.000000\n\tT 3 15.176381 -0.681483 105.000000\n\tEND\n"
         // An easement that happens to follow the same circle on to 45°.
         "JOINT 3 0 0 0 0 HO 2 0.000000 2.000000 20.000000 7.000000 0 0 0 15.176381 -0.681483 0 105.000000\n"
         "\tT 2 15.176381 -0.681483 285.000000\n\tE 24.142136 -5.857864 135.000000\n\tEND\n"
         "TEXT 10 0 0 0 0 1.000000 2.000000 0.000000 \"Hallo\" 12\n"
         "STRAIGHT 4 0 0 0 0 HO 0\n"
         "\tE 0.000000 10.000000 270.000000\n\tE 8.000000 10.000000 90.000000\n\tEND\n"
         "DRAW 11 0 0 0 0 0.000000 0.000000 0 0.000000\n\tL3 0 0.04 0 0 0 1 1 0\n\tEND\n"
         // The right turnout above, placed at (30, 10) and turned by 90°.
         "TURNOUT 5 0 0 0 0 HO 2 30.000000 10.000000 0 90.000000 \"Test\tWeiche rechts\tW15R\"\n"
         "\tE 30.000000 10.000000 0.000000\n\tE 30.000000 0.000000 180.000000\n\tE 29.318517 4.823619 195.000000\n"
         "\tP \"Normal\" 1\n\tP \"Reverse\" 2\n"
         "\tS 0 0.000000 0.000000 0.000000 10.000000 0.000000\n"
         "\tC 0 0.000000 20.000000 0.000000 -20.000000 0.000000 15.000000\n\tEND\n"
         "TURNTABLE 12 0 0 0 0 HO 2 50.000000 50.000000 0 4.500000 3\n\tE 46.0 50.0 270.0\n\tEND\n"
         "END\n";
}

QStringList files(const TempDir& d) { return QDir(d.path()).entryList(QDir::Files); }

}  // namespace

TEST(XtrackcadCatalogue, EveryKindBecomesItsTrackKind) {
  const CatalogueConversion c = convertParameterFile(catalogue());
  ASSERT_TRUE(c.error.isEmpty()) << c.error.toStdString();
  ASSERT_EQ(c.libraries.size(), 1u);
  const auto& defs = c.libraries[0].definitions;
  struct Expect {
    int typ;
    int points;
    float winkel;
    const char* bestNr;
  };
  const Expect expected[] = {{TypGerade, 2, 0, "G10"},        {TypKurve, 2, 30, "R30"},
                             {TypWeicheL, 3, 15, "W15L"},     {TypWeicheR, 3, 15, "W15R"},
                             {TypDreiwegweiche, 4, 15, "DW"}, {TypDoppelkreuzungsweiche, 4, 15, "DKW"},
                             {TypKreuzung, 4, 15, "K15"}};
  ASSERT_EQ(defs.size(), std::size(expected));
  for (std::size_t i = 0; i < defs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(defs[i].Typ, expected[i].typ);
    EXPECT_EQ(defs[i].AnzahlMpoints + 1, expected[i].points);
    EXPECT_NEAR(defs[i].Winkel, expected[i].winkel, 0.01);
    EXPECT_EQ(defs[i].BestNr, QString::fromLatin1(expected[i].bestNr));
    EXPECT_EQ(defs[i].Spur, spurIndexByName(QStringLiteral("H0")));
    EXPECT_TRUE(defs[i].Gueltig);
  }
  EXPECT_EQ(c.summary.line(),
            QStringLiteral("Gelesen: 8 Definitionen; Gleise: 2, Weichen: 3, Kreuzungen: 2, Sonstige: 0; ausgelassen: 1 Gebäude"));
}

TEST(XtrackcadCatalogue, StraightAndCurveFollowTheConstructorsConventions) {
  const auto defs = convertParameterFile(catalogue()).libraries.at(0).definitions;
  const TrackDef& g = defs[0];
  const float g4 = 165 * 4 / 100.0f;  // distance between the rails in plan units
  // 10 in = 101.6 plan units, along +x, rails 4g apart, connection points on the centre line.
  EXPECT_NEAR(g.Mpoints[1].X - g.Mpoints[0].X, 101.6, 1e-3);
  EXPECT_NEAR(g.Mpoints[0].Y, g.Mpoints[1].Y, 1e-4);
  EXPECT_FLOAT_EQ(g.Mpoints[0].Winkel, 0);
  EXPECT_FLOAT_EQ(g.Mpoints[1].Winkel, 0);
  EXPECT_NEAR(g.Laenge, 25.4, 1e-3);
  ASSERT_TRUE(g.HatLinien);
  EXPECT_GT(g.Schwellenlinien, 20);  // one sleeper per centimetre in H0
  const GleisLinie& rail = g.Linien[g.BettStart];
  EXPECT_EQ(rail.Farbe, FarbeSchiene);
  EXPECT_NEAR(std::fabs(g.Linien[g.BettStart + 1].Y1 - rail.Y1), g4, 1e-3);
  EXPECT_NEAR(g.Linien[0].Y1 < g.Linien[0].Y2 ? g.Linien[0].Y1 : g.Linien[0].Y2, -1, 1e-3);  // drawing starts at y = -1

  // The curve bends to the right (towards +y), like a constructed curve: its far end carries +30°.
  const TrackDef& k = defs[1];
  EXPECT_NEAR(k.Mpoints[1].Winkel, 30, 1e-3);
  EXPECT_GT(k.Mpoints[1].Y, k.Mpoints[0].Y);
  EXPECT_NEAR(k.Radius, 20 * 2.54 + 0.825, 1e-3);  // centre line plus half the gauge, cm
  for (const auto& b : k.Bogen) EXPECT_LE(b.EndWinkel - b.StartWinkel, k.Winkel + 1e-3);
  // The left turnout's branch goes up the screen, the right one's down.
  EXPECT_LT(defs[2].Mpoints[2].Y, defs[2].Mpoints[0].Y);
  EXPECT_GT(defs[3].Mpoints[2].Y, defs[3].Mpoints[0].Y);
  EXPECT_NEAR(defs[2].Mpoints[2].Winkel, -15, 1e-3);
  EXPECT_NEAR(defs[3].Mpoints[2].Winkel, 15, 1e-3);
}

TEST(XtrackcadCatalogue, DrawnRailsMatchTheRailsTurnedDirectlyAtEveryAngle) {
  const CatalogueConversion c = convertParameterFile(catalogue());
  for (const TrackDef& d : c.libraries.at(0).definitions)
    for (int w = 0; w < 360; w += 15) EXPECT_LE(drawing_check::railDeviation(d, float(w)), 1) << d.Bemerkung.toStdString() << " at " << w;
}

TEST(XtrackcadCatalogue, TheCheckSeesAnArcStoredAgainstTheConvention) {
  // A curve whose arc sweeps more than its angle is drawn mirrored at some track angles.
  TrackDef d = convertParameterFile(catalogue()).libraries.at(0).definitions[1];
  d.Winkel = 0;
  int worst = 0;
  for (int w = 0; w < 360; w += 15) worst = std::max(worst, drawing_check::railDeviation(d, float(w) - 300));
  EXPECT_GT(worst, 1);
}

TEST(XtrackcadCatalogue, OneLibraryPerScaleWithUniqueNamesAndFiles) {
  TempDir dir;
  QByteArray twoScales = catalogue();
  twoScales += "TURNOUT N \"Test\tGerade N\tN10\"\n\tE 0 0 270\n\tE 5 0 90\n\tS 0 0 0 0 5 0\n\tEND\n";
  const QString input = dir.write(QStringLiteral("in/katalog.xtp"), twoScales);
  // A library of the same name is there already, under another file name.
  LibraryHeader h;
  h.BName = QStringLiteral("Testkatalog Gleise");
  dir.write(QStringLiteral("out/alt.bbl"), writeLibraryBytes(h, {}));
  const BatchResult r = importParameterFileCommand({input, QStringLiteral("--out"), dir.file(QStringLiteral("out"))});
  ASSERT_EQ(r.exitCode, 0) << r.error.toStdString();
  EXPECT_TRUE(r.out.endsWith("ausgelassen: 1 Gebäude\n")) << r.out.constData();
  EXPECT_EQ(r.out.count('\n'), 1);
  QStringList got = QDir(dir.file(QStringLiteral("out"))).entryList(QDir::Files);
  got.sort();
  EXPECT_EQ(got, (QStringList{QStringLiteral("Testkatalog Gleise 2.bbl"), QStringLiteral("Testkatalog Gleise 3.bbl"),
                              QStringLiteral("alt.bbl")}));
  const LibraryFileContents n = readLibraryBytes(dir.read(dir.file(QStringLiteral("out/Testkatalog Gleise 3.bbl"))));
  EXPECT_EQ(n.header.BName.trimmed(), QStringLiteral("Testkatalog Gleise 3"));
  ASSERT_EQ(n.records.size(), 1u);
  EXPECT_EQ(n.records[0].Spur, spurIndexByName(QStringLiteral("N")));

  // --scale picks one scale.
  TempDir only;
  const BatchResult s = importParameterFileCommand({input, QStringLiteral("--out"), only.path(), QStringLiteral("--scale"), QStringLiteral("N")});
  ASSERT_EQ(s.exitCode, 0);
  EXPECT_EQ(files(only), QStringList{QStringLiteral("Testkatalog Gleise.bbl")});
  EXPECT_TRUE(s.out.contains("ausgelassen: 1 Gebäude, 7 Definitionen anderer Spuren")) << s.out.constData();
}

TEST(XtrackcadCatalogue, NamesAreCutAndFileNamesCleaned) {
  TempDir dir;
  EXPECT_EQ(uniqueLibraryName(QStringLiteral("Eine sehr lange Katalogbezeichnung"), dir.path()), QStringLiteral("Eine sehr lange Kata"));
  dir.write(QStringLiteral("Eine sehr lange Kata.bbl"), "x");
  EXPECT_EQ(uniqueLibraryName(QStringLiteral("Eine sehr lange Katalogbezeichnung"), dir.path()), QStringLiteral("Eine sehr lange Ka 2"));
  EXPECT_EQ(libraryFileName(QStringLiteral("A/B: C*?")), QStringLiteral("A_B_ C__.bbl"));
  // File names differ only in case on some systems: still taken.
  dir.write(QStringLiteral("gross.bbl"), "x");
  EXPECT_EQ(uniqueLibraryName(QStringLiteral("GROSS"), dir.path()), QStringLiteral("GROSS 2"));
}

TEST(XtrackcadCatalogue, Latin1AndCrlfFilesReadLikeUtf8AndLf) {
  QByteArray latin = catalogue();
  latin.replace("Bogen 30", "Bogen 30\xb0 \xe4");
  QByteArray utf8 = catalogue();
  utf8.replace("Bogen 30", "Bogen 30\xc2\xb0 \xc3\xa4");
  QByteArray crlf = latin;
  crlf.replace("\n", "\r\n");
  for (const QByteArray& bytes : {latin, utf8, crlf}) {
    const CatalogueConversion c = convertParameterFile(bytes);
    ASSERT_TRUE(c.error.isEmpty());
    EXPECT_EQ(c.libraries[0].definitions[1].Bemerkung, QStringLiteral("Bogen 30° ä"));
    EXPECT_EQ(c.libraries[0].definitions.size(), 7u);
  }
}

TEST(XtrackcadCatalogue, DamagedInputNamesTheLineAndWritesNothing) {
  struct Case {
    const char* name;
    QByteArray from, to;
    const char* message;
  };
  const Case cases[] = {
      {"number", "\tE 10.000000 -2.679492 120.000000", "\tE 10.000000 zwei 120.000000", "Zeile 12: \"zwei\" ist keine Zahl"},
      {"absurd", "\tE 10.000000 -2.679492 120.000000", "\tE 10.000000 1e300 120.000000", "Zeile 12: Zahl 1e300 außerhalb des Bereichs"},
      {"truncated", "\tE 10.000000 -2.679492 120.000000", "\tE 10.000000", "Zeile 12: Eintrag unvollständig"},
      {"missing END", "\tC 0 0.000000 20.000000 0.000000 -20.000000 0.000000 30.000000\n\tEND\n",
       "\tC 0 0.000000 20.000000 0.000000 -20.000000 0.000000 30.000000\n", "Zeile 9: END fehlt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    QByteArray bytes = catalogue();
    ASSERT_TRUE(bytes.contains(c.from));
    bytes.replace(c.from, c.to);
    const QString input = dir.write(QStringLiteral("in.xtp"), bytes);
    QDir().mkpath(dir.file(QStringLiteral("out")));
    const BatchResult r = importParameterFileCommand({input, QStringLiteral("--out"), dir.file(QStringLiteral("out"))});
    EXPECT_EQ(r.exitCode, ImportNothing);
    EXPECT_TRUE(r.error.endsWith(QString::fromUtf8(c.message))) << r.error.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(QDir(dir.file(QStringLiteral("out"))).isEmpty());
  }
}

TEST(XtrackcadCatalogue, ExitCodesForCommandLineAndOutputs) {
  TempDir dir;
  const QString input = dir.write(QStringLiteral("k.xtp"), catalogue());
  EXPECT_EQ(importParameterFileCommand({input}).exitCode, ImportUsage);
  EXPECT_EQ(importParameterFileCommand({input, QStringLiteral("--out"), dir.path(), QStringLiteral("--gross")}).exitCode, ImportUsage);
  EXPECT_EQ(importParameterFileCommand({dir.file(QStringLiteral("fehlt.xtp")), QStringLiteral("--out"), dir.path()}).exitCode, ImportNothing);
  EXPECT_EQ(importParameterFileCommand({input, QStringLiteral("--out"), dir.file(QStringLiteral("fehlt"))}).exitCode, ImportNotWritable);
  const QString cars = dir.write(QStringLiteral("c.xtp"), "CONTENTS Wagen\nCARPART HO \"A\tB\tC\" 1 2 3\n");
  const BatchResult r = importParameterFileCommand({cars, QStringLiteral("--out"), dir.path()});
  EXPECT_EQ(r.exitCode, ImportNothing);
  EXPECT_EQ(files(dir), (QStringList{QStringLiteral("c.xtp"), QStringLiteral("k.xtp")}));
}

TEST(XtrackcadLayout, TracksJointsEasementAndTunnelArriveInThePlan) {
  const LayoutConversion c = convertLayout(layout());
  ASSERT_TRUE(c.error.isEmpty()) << c.error.toStdString();
  EXPECT_EQ(c.summary.line(), QStringLiteral("Gelesen: 9 Gleise; Gleise: 4, Weichen: 1, Kreuzungen: 0, Sonstige: 0; "
                                             "Höhen: 0; ausgelassen: 1 Ebene, 1 Text, 1 Zeichnung, 1 Drehscheibe"));
  EXPECT_EQ(findPlanSection(c.plan.Sections, PlanSectionType::Heights), nullptr);
  ASSERT_EQ(c.plan.Tracks.size(), 5u);
  const Layout& l = c.layout;
  // Every connection point lies on XTrackCAD's end point, mapped by the transform.
  int first = 0;
  for (std::size_t r = 0; r < l.tracks.size(); ++r) {
    const int t = c.trackOfRecord[r];
    ASSERT_GE(t, 0);
    const PlanTrackRecord& rec = c.plan.Tracks[std::size_t(t)];
    ASSERT_TRUE(c.definitionOf(rec));
    const TrackDef& d = *c.definitionOf(rec);
    // XTrackCAD's straights, curves and easements are flex track, in the plan's own library.
    EXPECT_EQ(rec.BiblioIndex, l.tracks[r].kind == LayoutTrack::Turnout ? kLayoutLibraryNumber : kFlexLibraryNumber);
    for (std::size_t i = 0; i < l.tracks[r].ends.size(); ++i) {
      const QPointF p = RotatePoint(QPointF(d.Mpoints[i].X, d.Mpoints[i].Y), rec.Winkel) + QPointF(rec.PosX, rec.PosY);
      EXPECT_NEAR(p.x(), 10.16 * l.tracks[r].ends[i].x + c.ox, 0.05);
      EXPECT_NEAR(p.y(), c.oy - 10.16 * l.tracks[r].ends[i].y, 0.05);
    }
    first += rec.AnzahlMpoints + 1;
  }
  // Joints from the links, on both sides; free ends stay free.
  auto point = [&](int track, int i) {
    int k = 0;
    for (int t = 0; t < track; ++t) k += c.plan.Tracks[std::size_t(t)].AnzahlMpoints + 1;
    return c.plan.MPoints[std::size_t(k + i)];
  };
  EXPECT_EQ(point(0, 1), (PlanMPointRecord{true, 1, 0}));
  EXPECT_EQ(point(1, 0), (PlanMPointRecord{true, 0, 1}));
  EXPECT_EQ(point(1, 1), (PlanMPointRecord{true, 2, 0}));
  EXPECT_EQ(point(2, 0), (PlanMPointRecord{true, 1, 1}));
  EXPECT_FALSE(point(0, 0).Connect);
  EXPECT_FALSE(point(2, 1).Connect);
  // The hidden straight is a tunnel; the tracks' extent starts 40 plan units from the edges.
  EXPECT_TRUE(c.plan.Tracks[3].Tunnel);
  EXPECT_FALSE(c.plan.Tracks[0].Tunnel);
  EXPECT_NEAR(c.oy - 10.16 * 10.0 - (165 / 50.0 + 2), 40, 1e-6);  // the top-most track is the hidden straight
  // The easement follows its circle within 0.05 cm.
  const PlanTrackRecord& e = c.plan.Tracks[2];
  const TrackDef& ed = *c.definitionOf(e);
  EXPECT_EQ(ed.Typ, TypFlexible);
  EXPECT_EQ(ed.Bemerkung, QStringLiteral("Übergangsbogen"));
  const QPointF centre(10.16 * 10 + c.ox, c.oy + 10.16 * 20);
  ASSERT_TRUE(ed.HatBogen);
  for (const auto& b : ed.Bogen)
    for (int k = 0; k <= 10; ++k) {
      const double t = (b.StartWinkel + (b.EndWinkel - b.StartWinkel) * k / 10) * M_PI / 180;
      const QPointF p = RotatePoint(QPointF(b.X + b.Radius * std::cos(t), b.Y - b.Radius * std::sin(t)), e.Winkel) + QPointF(e.PosX, e.PosY);
      const double fromCentre = std::hypot(p.x() - centre.x(), p.y() - centre.y());
      EXPECT_NEAR(std::fabs(fromCentre - 203.2), 2 * 0.825 * 4 / 2, 0.2);  // a rail, 2g from the centre line
    }
}

TEST(XtrackcadLayout, EqualSectionalPiecesShareOneDefinitionEachFlexPieceHasItsOwn) {
  QByteArray bytes = layout();
  bytes.chop(4);  // drop the closing END, then add two straights equal to the hidden one and the turnout again
  bytes += "STRAIGHT 20 0 0 0 0 HO 2\n\tE 0 20 270\n\tE 8 20 90\n\tEND\n"
           "STRAIGHT 21 0 0 0 0 HO 2\n\tE 0 30 270\n\tE 8 30 90\n\tEND\n"
           "TURNOUT 22 0 0 0 0 HO 2 60.000000 10.000000 0 90.000000 \"Test\tWeiche rechts\tW15R\"\n"
           "\tE 60.000000 10.000000 0.000000\n\tE 60.000000 0.000000 180.000000\n\tE 59.318517 4.823619 195.000000\n"
           "\tP \"Normal\" 1\n\tP \"Reverse\" 2\n"
           "\tS 0 0.000000 0.000000 0.000000 10.000000 0.000000\n"
           "\tC 0 0.000000 20.000000 0.000000 -20.000000 0.000000 15.000000\n\tEND\n";
  const LayoutConversion c = convertLayout(bytes);
  ASSERT_TRUE(c.error.isEmpty()) << c.error.toStdString();
  ASSERT_EQ(c.plan.Tracks.size(), 8u);
  EXPECT_EQ(c.definitions.size(), 1u);
  EXPECT_EQ(c.plan.Tracks[4].TrackBiblioIndex, c.plan.Tracks[7].TrackBiblioIndex);
  EXPECT_EQ(c.flexDefinitions.size(), 6u);
  EXPECT_NE(c.plan.Tracks[5].TrackBiblioIndex, c.plan.Tracks[6].TrackBiblioIndex);
}

TEST(XtrackcadLayout, CommandWritesLibraryAndPlanOrNothing) {
  TempDir dir;
  const QString input = dir.write(QStringLiteral("Mein Plan.xtc"), layout());
  QDir().mkpath(dir.file(QStringLiteral("lib")));
  const QString plan = dir.file(QStringLiteral("plan.glp"));
  const BatchResult r = importLayoutCommand({input, QStringLiteral("--out"), plan, QStringLiteral("--library-dir"), dir.file(QStringLiteral("lib"))});
  ASSERT_EQ(r.exitCode, 0) << r.error.toStdString();
  const PlanFileContents p = readPlanBytes(dir.read(plan));
  ASSERT_EQ(p.status, PlanReadStatus::Ok);
  ASSERT_EQ(p.Libraries.size(), 2u);
  EXPECT_EQ(p.Libraries[0].Name.trimmed(), QStringLiteral("Mein Plan"));
  EXPECT_EQ(p.Libraries[1].Name.trimmed(), kFlexLibraryName);
  EXPECT_EQ(QDir(dir.file(QStringLiteral("lib"))).entryList(QDir::Files), QStringList{QStringLiteral("Mein Plan.bbl")});
  // The flex pieces travel in the plan file.
  const PlanSection* flex = findPlanSection(p.Sections, PlanSectionType::FlexDefinitions);
  ASSERT_TRUE(flex);
  ASSERT_TRUE(readFlexSection(flex->data));
  EXPECT_EQ(readFlexSection(flex->data)->size(), 4u);
  // A layout of flex track alone needs no library of its own.
  const QString onlyFlex = dir.write(QStringLiteral("nur flex.xtc"),
                                     "VERSION 10\nSCALE HO\nSTRAIGHT 1 0 0 0 0 HO 2\n\tE 0 0 270\n\tE 8 0 90\n\tEND\n");
  TempDir other;
  const BatchResult f = importLayoutCommand({onlyFlex, QStringLiteral("--out"), other.file(QStringLiteral("f.glp")),
                                             QStringLiteral("--library-dir"), other.path()});
  ASSERT_EQ(f.exitCode, 0) << f.error.toStdString();
  EXPECT_EQ(QDir(other.path()).entryList(QDir::Files), QStringList{QStringLiteral("f.glp")});
  const std::vector<PlanLibraryEntry> named = readPlanBytes(other.read(QStringLiteral("f.glp"))).Libraries;
  ASSERT_EQ(named.size(), 1u);
  EXPECT_EQ(named[0].Number, kFlexLibraryNumber);
  EXPECT_EQ(named[0].Name.trimmed(), kFlexLibraryName);

  // The plan cannot be written: the library written before it is taken back.
  const BatchResult bad = importLayoutCommand({input, QStringLiteral("--out"), dir.file(QStringLiteral("nein/plan.glp")),
                                               QStringLiteral("--library-dir"), dir.file(QStringLiteral("lib"))});
  EXPECT_EQ(bad.exitCode, ImportNotWritable);
  EXPECT_EQ(QDir(dir.file(QStringLiteral("lib"))).entryList(QDir::Files), QStringList{QStringLiteral("Mein Plan.bbl")});
  EXPECT_EQ(importLayoutCommand({input, QStringLiteral("--out"), plan}).exitCode, ImportUsage);
  const QString onlyText = dir.write(QStringLiteral("t.xtc"), "VERSION 10\nSCALE HO\nTEXT 1 0 0 0 0 1 2 0 \"x\" 12\n");
  EXPECT_EQ(importLayoutCommand({onlyText, QStringLiteral("--out"), plan, QStringLiteral("--library-dir"), dir.path()}).exitCode, ImportNothing);
  const QString notLayout = dir.write(QStringLiteral("n.xtc"), "STRAIGHT 1 0 0 0 0 HO 2\n\tE 0 0 270\n\tE 1 0 90\n\tEND\n");
  const BatchResult nl = importLayoutCommand({notLayout, QStringLiteral("--out"), plan, QStringLiteral("--library-dir"), dir.path()});
  EXPECT_EQ(nl.exitCode, ImportNothing);
  EXPECT_TRUE(nl.error.contains(QStringLiteral("Zeile 1:")));
}

TEST(XtrackcadLayout, ImportedFlexTrackIsEditableAsFlex) {
  TempDir dir;
  const QString input = dir.write(QStringLiteral("Mein Plan.xtc"), layout());
  const QString plan = dir.file(QStringLiteral("plan.glp"));
  ASSERT_EQ(importLayoutCommand({input, QStringLiteral("--out"), plan, QStringLiteral("--library-dir"), dir.path()}).exitCode, 0);
  // The curve (track 1, 20 in radius) and the easement (track 2) get new lengths from their starts;
  // the straight and the curve stay joined at their starts, their far ends come free.
  const BatchResult r = runScriptText(QStringLiteral("load plan.glp\nflexlength 1 10\nflexlength 2 40,5\nsave wieder.glp\n")
                                          .replace(QStringLiteral("plan.glp"), plan)
                                          .replace(QStringLiteral("wieder.glp"), dir.file(QStringLiteral("wieder.glp"))),
                                      dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.error.toStdString();
  EXPECT_FALSE(r.out.contains("MESSAGE")) << r.out.toStdString();
  SilentDialogs dialogs;
  LibrarySet libs(dialogs);
  libs.BiblioPath = dir.path() + QLatin1Char('/');
  libs.LoadAllBiblios();
  Plan p(libs, dialogs);
  ASSERT_TRUE(p.LoadFile(dir.file(QStringLiteral("wieder.glp"))));
  ASSERT_EQ(p.Trackanzahl(), 5);
  const TrackDef& curve = *p.definitionOf(p.Tracks[1]);
  EXPECT_NEAR(curve.Laenge, 10, 1e-4);
  EXPECT_NEAR(curve.Radius, 20 * 2.54 + 0.825, 1e-3);  // the bend keeps its radius (to the outer rail)
  EXPECT_NEAR(p.definitionOf(p.Tracks[2])->Laenge, 40.5, 1e-4);
  EXPECT_TRUE(p.Tracks[1].MPoints[0].Connect);
  EXPECT_FALSE(p.Tracks[1].MPoints[1].Connect);
  EXPECT_FALSE(p.Tracks[2].MPoints[0].Connect);
}

// XTrackCAD's coordinates reach 100 000 in either way; a plan holds 100 m. Pieces spread wider
// are left out and counted (the stretch holding the most stays), and what is written reads back
// as a plan: once the whole layout moved past the plan's edge and loaded as damaged.
TEST(XtrackcadLayout, PiecesBeyondThePlansReachAreLeftOutAndCounted) {
  auto straight = [](int id, double x, double y, double length = 8) {
    return QStringLiteral("STRAIGHT %1 0 0 0 0 HO 2\n\tE %2 %3 270\n\tE %4 %3 90\n\tEND\n")
        .arg(id)
        .arg(x, 0, 'f', 1)
        .arg(y, 0, 'f', 1)
        .arg(x + length, 0, 'f', 1)
        .toUtf8();
  };
  QByteArray bytes = "VERSION 10 3.0.0\nSCALE HO\n";
  bytes += straight(1, 0, 0) + straight(2, 8, 0) + straight(3, 0, 20);  // the layout
  bytes += straight(4, 99000, 0) + straight(5, -99000, 0) + straight(6, 0, -99000);  // strays either way
  TempDir dir;
  const QString input = dir.write(QStringLiteral("weit.xtc"), bytes);
  const QString plan = dir.file(QStringLiteral("weit.glp"));
  const BatchResult r =
      importLayoutCommand({input, QStringLiteral("--out"), plan, QStringLiteral("--library-dir"), dir.path()});
  ASSERT_EQ(r.exitCode, ImportOk) << r.error.toStdString();
  EXPECT_EQ(r.out, "Gelesen: 6 Gleise; Gleise: 3, Weichen: 0, Kreuzungen: 0, Sonstige: 0; Höhen: 0; ausgelassen: 3 Gleise "
                   "außerhalb der größten Planfläche (100 m × 100 m)\n");
  const PlanFileContents p = readPlanBytes(dir.read(plan));
  ASSERT_EQ(p.status, PlanReadStatus::Ok);
  ASSERT_EQ(p.Tracks.size(), 3u);
  for (const PlanTrackRecord& t : p.Tracks) {
    EXPECT_GE(t.PosX, 40.0f);
    EXPECT_LT(t.PosX, 300.0f);
  }

  // A single piece longer than the plan's reach leaves nothing: exit 1 with the reason, nothing written.
  const QString tooLong = dir.write(QStringLiteral("lang.xtc"), "VERSION 10 3.0.0\nSCALE HO\n" + straight(1, -99000, 0, 198000));
  const QString none = dir.file(QStringLiteral("lang.glp"));
  const BatchResult n =
      importLayoutCommand({tooLong, QStringLiteral("--out"), none, QStringLiteral("--library-dir"), dir.path()});
  EXPECT_EQ(n.exitCode, ImportNothing);
  EXPECT_EQ(n.error, tooLong + ": Der Gleisplan enthält keine Gleise, die übernommen werden können: 1 "
                               "Gleis außerhalb der größten Planfläche (100 m × 100 m).");
  EXPECT_FALSE(QFile::exists(none));
  EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("lang.bbl"))));
}

// A limit that holds for the whole file stops the reading where it is passed: the rest of the
// file (here damaged at its end) is never read.
TEST(XtrackcadImport, AFileWideLimitStopsTheReadingWhereItIsPassed) {
  QByteArray layout = "VERSION 10 3.0.0\nSCALE HO\n";
  for (int i = 1; i <= 20000; ++i) layout += "STRAIGHT " + QByteArray::number(i) + " 0 0 0 0 HO 2\n\tE 0 0 270\n\tE 1 0 90\n\tEND\n";
  layout += "STRAIGHT kaputt\n";
  const LayoutConversion l = convertLayout(layout);
  // Two points a straight: the 16 384th passes the plan's points.
  EXPECT_EQ(l.error, QStringLiteral("Zeile %1: Der Gleisplan hat mehr als 32767 Anschlusspunkte; eine Plandatei fasst "
                                    "nicht mehr.")
                         .arg(2 + 4 * 16383 + 1));

  // A file that is not UTF-8 is read twice; the second reading counts from nothing again.
  QByteArray latin1 = "VERSION 10 3.0.0\nSCALE HO\n";
  for (int i = 1; i <= 16000; ++i) latin1 += "STRAIGHT " + QByteArray::number(i) + " 0 0 0 0 HO 2\n\tE 0 0 270\n\tE 1 0 90\n\tEND\n";
  latin1 += "TEXT 10 0 0 0 0 1 2 0 \"Gr\xfc\xdf" "e\" 12\n";
  EXPECT_EQ(convertLayout(latin1).error, QString());

  QByteArray catalogue;
  for (int i = 1; i <= 32768; ++i)
    catalogue += "TURNOUT HO \"Test\tGerade\tG" + QByteArray::number(i) +
                 "\"\n\tE 0 0 270\n\tE 10 0 90\n\tS 0 0 0 0 10 0\n\tEND\n";
  catalogue += "TURNOUT HO\n";
  const CatalogueConversion c = convertParameterFile(catalogue);
  EXPECT_EQ(c.error, QStringLiteral("Zeile %1: Die Spur HO hat mehr als 32767 Definitionen; eine Gleisbibliothek fasst "
                                    "nicht mehr.")
                         .arg(5 * 32767 + 1));
  // Pieces of a scale not imported do not count.
  EXPECT_TRUE(convertParameterFile(catalogue, QStringLiteral("N")).error.contains(QStringLiteral("Zeile 163841: ")));
}

TEST(XtrackcadScales, ScalesMapToTheNearestGaugeWithin03mm) {
  const struct {
    const char* scale;
    const char* spur;
  } cases[] = {{"HO", "H0"}, {"OO", "H0"}, {"N", "N"},   {"Z", "Z"},    {"TT", "TT"},     {"O", "0"},
               {"G", "IIm"}, {"1", "I"},   {"On30", "0e"}, {"HOm", "H0m"}, {"HOn30", "H0e"}, {"HOn3", nullptr},
               {"EM", nullptr}, {"LEGO", nullptr}};
  for (const auto& c : cases)
    EXPECT_EQ(spurForScale(QString::fromLatin1(c.scale)), c.spur ? spurIndexByName(QString::fromLatin1(c.spur)) : -1) << c.scale;
}

// A scale without a gauge of ours is explained with the gauges there are at its scale; an
// unknown scale word says so; a layout without any track says that.
TEST(XtrackcadScales, ARefusedScaleNamesTheGaugesThereAre) {
  EXPECT_EQ(missingGaugeText("EM"), QStringLiteral("Die Spur EM (1:76,2, 18,2 mm Spurweite) gibt es hier nicht; im "
                                                   "Maßstab 1:87 gibt es nur H0 (16,5 mm), H0m (12 mm), H0e (9 mm) und "
                                                   "H0f (6,5 mm)."));
  EXPECT_EQ(missingGaugeText("LEGO"), QStringLiteral("Der Maßstab LEGO ist unbekannt."));
  const LayoutConversion twoScales = convertLayout(
      "VERSION 10 3.0.0\nSCALE EM\nSTRAIGHT 1 0 0 0 0 EM 2\n\tE 0 0 270\n\tE 10 0 90\n\tEND\n"
      "STRAIGHT 2 0 0 0 0 LEGO 2\n\tE 10 0 270\n\tE 20 0 90\n\tEND\nTEXT 3 0 0 0 0 1 2 0 \"x\" 12\n");
  EXPECT_EQ(twoScales.error, "Der Gleisplan enthält keine Gleise, die übernommen werden können: 1 Gleis der Spur EM, 1 "
                             "Gleis der Spur LEGO. " +
                                 missingGaugeText("EM") + " " + missingGaugeText("LEGO"));
  EXPECT_EQ(convertLayout("VERSION 10 3.0.0\nSCALE HO\nTEXT 3 0 0 0 0 1 2 0 \"x\" 12\n").error,
            "Der Gleisplan enthält keine Gleise.");
  const CatalogueConversion catalogue =
      convertParameterFile("CONTENTS K\nTURNOUT EM \"M\tG\t1\"\n\tE 0 0 270\n\tE 10 0 90\n\tS 0 0 0 0 10 0\n\tEND\n");
  EXPECT_TRUE(catalogue.error.startsWith("Die Datei enthält keine Gleise, die übernommen werden können: 1 Definition "
                                         "der Spur EM. Die Spur EM"))
      << qPrintable(catalogue.error);
}

TEST(XtrackcadCatalogue, ReaderTakesTheQuirksOfXtrackcadsOwnFiles) {
  // A structure whose END stands at the start of the line, with comment lines in its body, and a
  // title whose quote runs to the end of the line.
  const QByteArray bytes =
      "CONTENTS Eigenheiten\n"
      "STRUCTURE * \"Test\tSchalter\tS1\"\n#Sockel\n\tL3 0 0.04 0 0 0 1 1 0\n\n\t\nEND\n"
      "TURNOUT HO \"Test\tGerade offen\tG1\n\tE 0 0 270\n\tE 4 0 90\n\tS 0 0 0 0 4 0\n\tEND\n";
  const CatalogueConversion c = convertParameterFile(bytes);
  ASSERT_TRUE(c.error.isEmpty()) << c.error.toStdString();
  ASSERT_EQ(c.libraries.size(), 1u);
  EXPECT_EQ(c.libraries[0].definitions[0].BestNr, QStringLiteral("G1"));
  EXPECT_EQ(c.summary.line(), QStringLiteral("Gelesen: 2 Definitionen; Gleise: 1, Weichen: 0, Kreuzungen: 0, Sonstige: 0; "
                                             "ausgelassen: 1 Gebäude"));
}

TEST(XtrackcadEasement, ArcsFollowTheFittedCurveFromEndToEnd) {
  // A C-shaped and an S-shaped easement (a lateral shift between parallel tracks).
  struct Case {
    QPointF p1;
    double h1;
  };
  for (const Case& c : {Case{{100, -20}, 30}, Case{{100, -10}, 0}}) {
    const std::vector<Piece> pieces = easementPieces(QPointF(0, 0), 0, c.p1, c.h1);
    ASSERT_FALSE(pieces.empty());
    // The tangent at a piece's end point, as a line direction (modulo 180°).
    auto tangentAt = [](const Piece& p, QPointF at) {
      if (!p.arc) return std::atan2(-(p.b.y() - p.a.y()), p.b.x() - p.a.x()) * 180 / M_PI;
      return std::atan2(-(at.y() - p.c.y()), at.x() - p.c.x()) * 180 / M_PI + 90;
    };
    auto ends = [](const Piece& p) {
      return p.arc ? std::pair{p.pointAt(0), p.pointAt(p.length())} : std::pair{p.a, p.b};
    };
    auto lineAngle = [](double a, double b) { return std::fabs(norm180(2 * (a - b))) / 2; };
    // Pieces join up, from p0 to p1, and leave and arrive in the given directions.
    QPointF at(0, 0);
    for (const Piece& p : pieces) {
      const auto [a, b] = ends(p);
      const bool forward = std::hypot(a.x() - at.x(), a.y() - at.y()) < std::hypot(b.x() - at.x(), b.y() - at.y());
      const QPointF from = forward ? a : b;
      EXPECT_LT(std::hypot(from.x() - at.x(), from.y() - at.y()), 1e-3);
      at = forward ? b : a;
    }
    EXPECT_LT(std::hypot(at.x() - c.p1.x(), at.y() - c.p1.y()), 1e-3);
    EXPECT_LT(lineAngle(tangentAt(pieces.front(), QPointF(0, 0)), 0), 1.0);
    EXPECT_LT(lineAngle(tangentAt(pieces.back(), c.p1), c.h1), 1.0);
  }
}

TEST(XtrackcadLayout, DefinedElevationsBecomeHeightsAndTheOnesBetweenAreComputed) {
  // Three straights in a line from x 0 to 30 in: elevation 1 in defined at the start, 4 in at the
  // end, a computed one between; a fourth piece apart with only a station name.
  const QByteArray bytes =
      "VERSION 10 3.0.0\n"
      "SCALE HO\n"
      "STRAIGHT 1 0 0 0 0 HO 2\n\tE 0.000000 0.000000 270.000000 1 0.000000 0.000000 1.000000\n"
      "\tT 2 10.000000 0.000000 90.000000\n\tEND\n"
      "STRAIGHT 2 0 0 0 0 HO 2\n\tT 1 10.000000 0.000000 270.000000\n"
      "\tT 3 20.000000 0.000000 90.000000 10 0.500000 0.500000 0.000000\n\tEND\n"
      "STRAIGHT 3 0 0 0 0 HO 2\n\tT 2 20.000000 0.000000 270.000000 10 0.500000 0.500000 0.000000\n"
      "\tE 30.000000 0.000000 90.000000 9 0.500000 0.500000 4.000000\n\tEND\n"
      "STRAIGHT 4 0 0 0 0 HO 2\n\tE 0.000000 10.000000 270.000000 13 0.000000 0.000000 \"Bahnhof Nord\"\n"
      "\tE 8.000000 10.000000 90.000000 1 0.000000 0.000000 zwei\n\tEND\n"
      "END\n";
  const LayoutConversion c = convertLayout(bytes);
  ASSERT_TRUE(c.error.isEmpty()) << c.error.toStdString();
  EXPECT_EQ(c.summary.line(), QStringLiteral("Gelesen: 4 Gleise; Gleise: 4, Weichen: 0, Kreuzungen: 0, Sonstige: 0; "
                                             "Höhen: 2; ausgelassen: keine"));
  const std::vector<float> h = storedEntryHeights(c.plan);
  ASSERT_EQ(h.size(), 8u);
  // Linear in path length: 25.4 mm, then a third and two thirds of the way to 101.6 mm.
  const float expected[] = {25.4f, 50.8f, 50.8f, 76.2f, 76.2f, 101.6f, 0, 0};
  for (std::size_t k = 0; k < 8; ++k) EXPECT_NEAR(h[k], expected[k], 1e-3) << k;
}
