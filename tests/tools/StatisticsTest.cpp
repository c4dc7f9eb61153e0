// The parts list, the track count and the estimated area of a plan.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QPdfWriter>
#include <tuple>

#include "plan/PlanHooks.h"
#include "support/PdfCheck.h"
#include "support/TempDir.h"
#include "tests/plan/FlexFixture.h"
#include "tests/plan/PlanFixture.h"
#include "render/TrackDrawing.h"
#include "tools/PartsList.h"
#include "tools/PlanArea.h"
#include "tools/StatisticsCommands.h"
#include "tools/TrackCount.h"

namespace {

// Two libraries: "Erste" (straight 20 cm "E 20", straight 10 cm with a blank order number) and
// "Zweite" (straight 5 cm "Z 5"), "Erste" owning the first slice of the table.
struct TwoLibraries {
  // Declaration order builds `dialogs` first, then `libs` with it, then `plan` with both.
  RecordingDialogs dialogs;
  LibrarySet libs{dialogs};
  Plan plan{libs, dialogs};

  // `StartIndex` and `AllTracks` give each library its slice of `TrackDefs`. "Erste" owns entries
  // 1 and 2, "Zweite" owns entry 3. Since `Biblios` is {second, first}, library 0 is "Zweite" and
  // library 1 is "Erste". The names carry padding that the list trims away.
  TwoLibraries() {
    GleisBibliothek first;
    first.BName = QStringLiteral("Erste").leftJustified(20, ' ');
    first.Status = GleisBibliothek::kGeladen;
    first.StartIndex = 1;
    first.AllTracks = 2;
    GleisBibliothek second = first;
    second.BName = QStringLiteral("  Zweite");
    second.StartIndex = 3;
    second.AllTracks = 1;
    libs.Biblios = {second, first};  // listed in another order than their slices
    libs.TrackDefs = {fixtures::straight(20, 11, QStringLiteral("E 20")), fixtures::straight(10, 11, QString()),
                      fixtures::straight(5, 11, QStringLiteral("Z 5"))};
    libs.BibliosPresent = true;
  }
  // `library` indexes `Biblios` and `number` counts within that library from 1. A failed ASSERT
  // here only returns from `place`, not from the calling test.
  void place(int library, int number, float x = 400, float y = 400, float winkel = 0) {
    const int i = plan.AddTrack(library, number);
    ASSERT_GE(i, 0);
    Track& t = plan.Tracks[size_t(i)];
    t.PosX = x;
    t.PosY = y;
    t.Winkel = winkel;
  }
};

// Rows follow table order, so "Erste" comes before "Zweite" even though "Zweite" was placed first
// and is listed first. Order numbers are padded to ten characters, a blank one becomes ten blanks,
// and the last line counts all four tracks.
TEST(PartsListTest, CountsPerDefinitionInTableOrderWithTheStoredOrderNumbers) {
  TwoLibraries p;
  p.place(0, 1);  // Zweite's straight
  p.place(1, 1);  // Erste's 20 cm
  p.place(1, 2);  // Erste's 10 cm, blank order number
  p.place(1, 1);
  const auto list = FillUp(p.plan, p.libs, p.dialogs);
  ASSERT_TRUE(list);
  EXPECT_TRUE(p.dialogs.entries.empty());
  EXPECT_EQ(list->textLines(),
            (QStringList{"Anzahl\tName\tBest. Nr.", "2\tErste - Gerade 20cm\tE 20      ",
                         "1\tErste - Gerade 10cm\t          ", "1\tZweite - Gerade 5cm\tZ 5       ", "Gleisanzahl: 4"}));
}

// Lengths are given in centimetres, times 4 for plan units. 287 cm (100 + 100 + 87) of a 90 cm
// template needs 4 stock pieces, and the bent piece counts like the straight ones. 180 cm needs 2.
// The standard template is listed under "Flexgleise (Plan)" with its length only. The total of 7
// is one sectional track plus six laid flex pieces.
TEST(PartsListTest, FlexTrackCountsTheStockPiecesOfEachTemplateAfterTheSectionalRows) {
  TwoLibraries p;
  p.place(1, 1);
  // 287 cm of a 90 cm template in three pieces, one of them bent; 180 cm of another; 40 cm laid
  // without a template (an import).
  const FlexTemplate h0 = FlexTemplate::of(QStringLiteral("Erste"), 3, flexfixtures::flexibleTemplate(90));
  const FlexTemplate other = FlexTemplate::of(QStringLiteral("Zweite"), 2, flexfixtures::flexibleTemplate(90, QStringLiteral("Z 90")));
  for (const auto& [tmpl, cm, bend] : std::vector<std::tuple<FlexTemplate, double, double>>{
           {h0, 100, 0}, {other, 100, 0}, {h0, 100, 1 / 500.0}, {h0, 87, 0}, {other, 80, 0},
           {FlexTemplate::standard(11, QStringLiteral("Flexgleis")), 40, 0}})
    ASSERT_GE(p.plan.AddFlexTrack(buildFlexPiece(tmpl, FlexPath::chain({100, 100}, 10, {{cm * 4, bend}}))), 0);
  const auto list = FillUp(p.plan, p.libs, p.dialogs);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->textLines(), (QStringList{
                                   QStringLiteral("Anzahl\tName\tBest. Nr."),
                                   QStringLiteral("1\tErste - Gerade 20cm\tE 20      "),
                                   QStringLiteral("4\tErste - Flexgleis H0 90 cm: 287 cm\tH 1900    "),
                                   QStringLiteral("2\tZweite - Flexgleis H0 90 cm: 180 cm\tZ 90      "),
                                   QStringLiteral("1\tFlexgleise (Plan) - Flexgleis H0: 40 cm\t          "),
                                   QStringLiteral("Gleisanzahl: 7"),
                               }));
}

// An empty plan, and then a plan whose libraries are only opened, each give the same information
// message, hence two entries.
TEST(PartsListTest, NothingToListWithoutTracksOrWithoutALoadedLibrary) {
  TwoLibraries p;
  EXPECT_FALSE(FillUp(p.plan, p.libs, p.dialogs));
  p.place(1, 1);
  for (GleisBibliothek& lib : p.libs.Biblios) lib.Status = GleisBibliothek::kGeoeffnet;
  EXPECT_FALSE(FillUp(p.plan, p.libs, p.dialogs));
  ASSERT_EQ(p.dialogs.entries.size(), 2u);
  for (const auto& e : p.dialogs.entries) {
    EXPECT_EQ(e.icon, MessageIcon::Information);
    EXPECT_EQ(e.title, QStringLiteral("Ferolin"));
    EXPECT_EQ(e.text, QStringLiteral("Die Stückliste kann nicht angezeigt werden, da noch keine Gleise verlegt sind"));
  }
}

// The writer lives in its own scope, so it is destroyed and the PDF is finished before its pages
// are read.
QStringList printedPages(const PartsList& list, const TempDir& dir) {
  const QString file = dir.file("liste.pdf");
  {
    QPdfWriter writer(file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    EXPECT_TRUE(printPartsList(writer, list));
  }
  return pdfcheck::pageTexts(file);
}

// The printout groups rows under a heading per library and drops the library prefix from each
// name.
TEST(PartsListTest, PrintoutHasALibraryHeadingBeforeEachLibrarysRowsAndTheCountLast) {
  TempDir dir;
  TwoLibraries p;
  p.place(1, 1);
  p.place(0, 1);
  const auto list = FillUp(p.plan, p.libs, p.dialogs);
  ASSERT_TRUE(list);
  const QStringList pages = printedPages(*list, dir);
  ASSERT_EQ(pages.size(), 1);
  // Lines as printed, blanks left out (the reader guesses them from the gaps).
  QStringList lines;
  for (QString l : pages[0].split('\n'))
    if (!l.trimmed().isEmpty()) lines << l.remove(' ');
  EXPECT_EQ(lines, (QStringList{"Stückliste", "AnzahlNameBest.Nr.", "Erste:", "1Gerade20cmE20", "Zweite:",
                                "1Gerade5cmZ5", "Gleisanzahl:2"}));
}

// 120 rows do not fit on one page. Each page repeats the column headings, the title appears only
// on the first page, and the count appears on the last. 7260 is 1 + 2 + … + 120, the sum of the
// row counts.
TEST(PartsListTest, ALongListContinuesOnNewPagesUnderRepeatedHeadings) {
  TempDir dir;
  PartsList list;
  for (int i = 0; i < 120; ++i)
    list.rows.push_back({i + 1, QStringLiteral("Lib"), QStringLiteral("Gerade %1").arg(i), QStringLiteral("N %1").arg(i)});
  list.trackCount = 7260;
  const QStringList pages = printedPages(list, dir);
  ASSERT_GE(pages.size(), 2);
  int rows = 0;
  for (const QString& page : pages) {
    EXPECT_TRUE(page.simplified().contains(QStringLiteral("Anzahl Name Best. Nr."))) << page.toStdString();
    rows += int(page.count(QStringLiteral("Gerade ")));
  }
  EXPECT_EQ(rows, 120);
  EXPECT_EQ(pages[0].count(QStringLiteral("Stückliste")), 1);
  EXPECT_TRUE(pages.last().contains(QStringLiteral("Gleisanzahl:7260")));
}

// "ist" is used for exactly one track; "sind" is used for zero and for two.
TEST(TrackCountTest, OneTrackIsSingularEverythingElsePlural) {
  TwoLibraries p;
  EXPECT_EQ(trackCountText(p.plan), QStringLiteral("Es sind 0 Gleis(e) verlegt."));
  p.place(1, 1);
  EXPECT_EQ(trackCountText(p.plan), QStringLiteral("Es ist 1 Gleis(e) verlegt."));
  p.place(1, 1);
  EXPECT_EQ(trackCountText(p.plan), QStringLiteral("Es sind 2 Gleis(e) verlegt."));
}

// The 20 cm straight is 80 units. With 10 units of margin each side, dx is 100, and the width adds
// 20 more: 120 / 4 = 30 cm. A wide plan fills the sketch's width, is less than half as tall, and
// is centred across the frame.
TEST(PlanAreaTest, SizeWithItsMarginAndTheSketchInTheAreasProportions) {
  TwoLibraries p;
  p.place(1, 1, 400, 400, 0);  // 80 units wide
  const PlanArea wide = planArea(p.plan);
  ASSERT_FALSE(wide.empty);
  const int dx = wide.right - wide.left;
  const int dy = wide.bottom - wide.top;
  EXPECT_EQ(wide.width, dx + 20);
  EXPECT_EQ(wide.sizeText, QStringLiteral("Größe des Gleisplans  X: %1cm  Y: %2cm")
                               .arg(qRound64(std::nearbyint((dx + 20) / 4.0)))
                               .arg(qRound64(std::nearbyint((dy + 20) / 4.0))));
  EXPECT_TRUE(wide.sizeText.startsWith(QStringLiteral("Größe des Gleisplans  X: 30cm  Y: ")));
  EXPECT_EQ(wide.sketch.width(), kSketchSide);
  EXPECT_LT(wide.sketch.height(), kSketchSide / 2);
  EXPECT_EQ(2 * wide.sketch.left() + wide.sketch.width(), kSketchFrame.width());
  EXPECT_EQ(wide.sketchLabel, QStringLiteral("Gleisplan"));

  // A square span: the rectangle keeps its height and gets the same width.
  TwoLibraries square;
  square.place(1, 1, 400, 400, 0);
  // A turned copy whose box starts at the same corner: together they span a square.
  const TrackDef& def = square.libs.TrackDefs[0];
  // The straight's box at 400,400 and the box of a 90-degree copy at the origin. Their corners
  // give the offset that makes both boxes start at the same corner.
  const QRect across = *hitBox(def, 400, 400, 0);
  const QRect down = *hitBox(def, 0, 0, 90);
  square.place(1, 1, float(across.left() - down.left()), float(across.top() - down.top()), 90);
  const PlanArea s = planArea(square.plan);
  ASSERT_EQ(s.right - s.left, s.bottom - s.top);
  EXPECT_EQ(s.sketch.size(), QSize(kSketchSide, kSketchSide));
}

// With no tracks, both texts say so, and no baseboard is created: `Typ` stays 0.
TEST(PlanAreaTest, EmptyPlanHidesTheSketchAndMakesNoBoard) {
  TwoLibraries p;
  const PlanArea a = planArea(p.plan);
  EXPECT_TRUE(a.empty);
  EXPECT_EQ(a.sizeText, QStringLiteral("Größe des Gleisplans ist unbekannt, da keine Gleise verlegt sind."));
  EXPECT_EQ(a.sketchLabel, QStringLiteral("Gleisplan nicht vorhanden"));
  EXPECT_FALSE(createBaseboardFromArea(p.plan, a));
  EXPECT_EQ(p.plan.Platte.Typ, 0);
}

// Counts calls to `redrawPlan` so the tests can check that a board change redraws exactly once.
struct RedrawCount : PlanHooks {
  int redraws = 0;
  void redrawPlan() override { ++redraws; }
};

// The board becomes a rectangle (`Typ` 2) whose sides are the area's plan units divided by 4.
// Creating the same board a second time neither marks the plan changed nor redraws.
TEST(PlanAreaTest, CreateMakesARectangleOfTheKeptSizeRedrawsAndMarksThePlanChanged) {
  TwoLibraries p;
  p.place(1, 1);
  RedrawCount hooks;
  PlanToolContext c;
  c.plan = &p.plan;
  c.hooks = &hooks;
  const PlanArea a = planArea(p.plan);
  ASSERT_TRUE(createBaseboardCommand(c));
  EXPECT_EQ(p.plan.Platte.Typ, 2);
  EXPECT_FLOAT_EQ(p.plan.Platte.a, a.width / 4.0f);
  EXPECT_FLOAT_EQ(p.plan.Platte.b, a.height / 4.0f);
  EXPECT_TRUE(p.plan.ChangeSinceLastSave);
  EXPECT_EQ(hooks.redraws, 1);
  // The same board again changes nothing.
  p.plan.ChangeSinceLastSave = false;
  ASSERT_TRUE(createBaseboardCommand(c));
  EXPECT_FALSE(p.plan.ChangeSinceLastSave);
  EXPECT_EQ(hooks.redraws, 1);
}

// `run` looks a command up by name and returns "unbekannt" when none matches, so a misspelt name
// fails the empty-result checks. "count" reports through a dialog, while "area" and "partslist"
// print lines. That gives five lines: the area, the sketch, the heading, the one row and the
// count. An unknown argument or "create" without tracks returns an error text.
TEST(StatisticsScriptTest, CountAreaAndPartsListPrintTheirLines) {
  TwoLibraries p;
  p.place(1, 1);
  QStringList out;
  PlanToolContext c;
  c.plan = &p.plan;
  c.libraries = &p.libs;
  c.dialogs = &p.dialogs;
  c.print = [&out](const QString& line) { out << line; };
  const PlanToolScriptTable table = statisticsScriptCommands();
  auto run = [&](const QString& name, const QStringList& args) {
    for (const auto& command : table)
      if (command.name == name) return command.run(c, args);
    return QStringLiteral("unbekannt");
  };
  EXPECT_EQ(run("count", {}), QString());
  EXPECT_EQ(p.dialogs.messages(), QStringList{QStringLiteral("Es ist 1 Gleis(e) verlegt.")});
  EXPECT_EQ(run("area", {}), QString());
  EXPECT_EQ(run("partslist", {}), QString());
  ASSERT_EQ(out.size(), 5);
  EXPECT_TRUE(out[0].startsWith(QStringLiteral("AREA Größe des Gleisplans  X: 30cm")));
  EXPECT_TRUE(out[1].startsWith(QStringLiteral("SKETCH 120x")));
  EXPECT_EQ(out[3], QStringLiteral("1\tErste - Gerade 20cm\tE 20      "));
  EXPECT_FALSE(run("area", {"kaputt"}).isEmpty());
  p.plan.Tracks.clear();
  EXPECT_FALSE(run("area", {"create"}).isEmpty());
}

}  // namespace
