// `ferolin --print` and `ferolin --parts-list` from the command line to the written PDF file.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include "app/CommandLine.h"
#include "app/PlanTools.h"
#include "libraries/LibrarySet.h"
#include "plan/Plan.h"
#include "support/RecordingDialogs.h"
#include "render/TwoTrackPlan.h"
#include "support/PdfCheck.h"
#include "support/TempDir.h"

namespace {

// The settings file the batch commands read; removed again at the end of the test.
class StoredSettings {
 public:
  explicit StoredSettings(const QByteArray& ini) {
    path_ = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Lumvard/Lumvard.ini";
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QFile f(path_);
    if (f.open(QIODevice::WriteOnly)) f.write(ini);
  }
  ~StoredSettings() { QFile::remove(path_); }

 private:
  QString path_;
};

BatchResult run(const QStringList& words) { return *runBatchCommand(QStringList{"ferolin"} + words); }

TEST(PrintCommand, PrintsTheCopiesIntoTheNamedFileAndDescribesThePage) {
  TempDir dir;
  const QString plan = render_fixtures::writeTwoTrackPlan(dir);
  const QString out = dir.file("plan.PDF");  // taken as named
  const BatchResult r = run({"--print", plan, out, "--copies", "2", "--library-dir", dir.file("bib")});
  ASSERT_EQ(r.exitCode, 0) << r.error.toStdString();
  const QJsonObject json = QJsonDocument::fromJson(r.out).object();
  EXPECT_EQ(json.value("pages").toInt(), 2);
  // Two straights one above the other, far apart: a tall page.
  EXPECT_EQ(json.value("orientation").toInt(), 1);
  const QString header = json.value("header").toString();
  EXPECT_TRUE(header.startsWith(QStringLiteral("p Autor: "))) << header.toStdString();
  const QStringList pages = pdfcheck::pageTexts(out);
  ASSERT_EQ(pages.size(), 2);
  for (const QString& page : pages) EXPECT_EQ(page.simplified(), header.simplified());
  const QImage first = pdfcheck::pagePicture(out, 1);
  EXPECT_LT(first.width(), first.height());
  const int w = json.value("pagePicture").toArray().at(0).toInt();
  const int h = json.value("pagePicture").toArray().at(1).toInt();
  EXPECT_GE(h, w);
}

// Two tracks 97 m apart in a plan of 100 m: a page picture of 39 000 pixels square would be
// asked for and the print ended with the low-memory message. The page picture is no larger than a
// sheet's pixels; the header still gives the real size.
TEST(PrintCommand, TracksFarApartPrintOnAPagePictureASheetCanShow) {
  TempDir dir;
  PlanFileContents c = render_fixtures::twoTrackPlan();
  c.Tracks[1].PosX = 39000;
  c.Tracks[1].PosY = 39000;
  const QString plan = render_fixtures::writeTwoTrackPlan(dir, c);
  const BatchResult r = run({"--print", plan, dir.file("weit.pdf"), "--library-dir", dir.file("bib")});
  ASSERT_EQ(r.exitCode, 0) << r.error.toStdString();
  const QJsonObject json = QJsonDocument::fromJson(r.out).object();
  const double w = json.value("pagePicture").toArray().at(0).toInt();
  const double h = json.value("pagePicture").toArray().at(1).toInt();
  EXPECT_LE(w * h, (210.0 / 25.4 * 600) * (297.0 / 25.4 * 600));
  EXPECT_GT(w * h, 0.99 * (210.0 / 25.4 * 600) * (297.0 / 25.4 * 600));
  EXPECT_EQ(json.value("orientation").toInt(), 1);
  EXPECT_TRUE(json.value("header").toString().contains(QStringLiteral("Abmessungen Breite: 9515 cm"))) << r.out.toStdString();
  EXPECT_EQ(pdfcheck::pageTexts(dir.file("weit.pdf")).size(), 1);
}

TEST(PrintCommand, StoredSettingsDecideTheHeader) {
  TempDir dir;
  const QString plan = render_fixtures::writeTwoTrackPlan(dir);
  StoredSettings settings("[Settings]\nHeader=false\n");
  const BatchResult r = run({"--print", plan, dir.file("a.pdf"), "--library-dir", dir.file("bib")});
  ASSERT_EQ(r.exitCode, 0) << r.error.toStdString();
  EXPECT_TRUE(r.out.contains("\"header\":null")) << r.out.toStdString();
  EXPECT_EQ(pdfcheck::pageTexts(dir.file("a.pdf")).size(), 1);
  EXPECT_TRUE(pdfcheck::pageTexts(dir.file("a.pdf")).value(0).trimmed().isEmpty());
}

struct FailCase {
  QStringList words;  // %P the plan, %E an empty plan, %D the folder
  int exitCode;
  const char* error;  // the start of stderr
};

class PrintCommandFails : public ::testing::TestWithParam<FailCase> {};

TEST_P(PrintCommandFails, WithItsExitCodeAndNoFile) {
  TempDir dir;
  const QString plan = render_fixtures::writeTwoTrackPlan(dir);
  PlanFileContents empty;
  empty.TrackMax = -1;
  empty.MpointMax = -1;
  const QString emptyPlan = dir.write("leer.glp", writePlanBytes(empty));
  QStringList words;
  for (QString w : GetParam().words)
    words << w.replace("%P", plan).replace("%E", emptyPlan).replace("%D", dir.path());
  const BatchResult r = run(words);
  EXPECT_EQ(r.exitCode, GetParam().exitCode);
  EXPECT_TRUE(r.error.startsWith(QString::fromUtf8(GetParam().error))) << r.error.toStdString();
  EXPECT_TRUE(r.out.isEmpty());
  EXPECT_FALSE(QFile::exists(dir.file("o.pdf")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintCommandFails,
    ::testing::Values(
        FailCase{{"--print", "%E", "%D/o.pdf", "--library-dir", "%D/bib"}, 1, "Es sind noch keine Gleise verlegt!"},
        FailCase{{"--print", "%P", "%D/nicht/da/o.pdf", "--library-dir", "%D/bib"}, 1,
                 "Die PDF-Datei konnte nicht gespeichert werden."},
        FailCase{{"--print", "%D/fehlt.glp", "%D/o.pdf"}, 1, "Die Datei "},
        FailCase{{"--print", "%P", "%D/o.pdf", "--copies", "0"}, 2, "Aufruf: ferolin --print"},
        FailCase{{"--print", "%P", "%D/o.pdf", "--copies", "32768"}, 2, "Aufruf: ferolin --print"},
        FailCase{{"--print", "%P"}, 2, "Aufruf: ferolin --print"},
        FailCase{{"--parts-list", "%E", "--library-dir", "%D/bib", "--pdf", "%D/o.pdf"}, 1,
                 "Die Stückliste kann nicht angezeigt werden"},
        FailCase{{"--parts-list", "%P", "%D/o.pdf"}, 2, "Aufruf: ferolin --parts-list"},
        // The building template's options.
        FailCase{{"--print", "%P", "%D/o.pdf", "--scale", "1:2"}, 2, "Aufruf: ferolin --print"},
        FailCase{{"--print", "%P", "%D/o.pdf", "--landscape"}, 2, "Aufruf: ferolin --print"},
        FailCase{{"--print", "%P", "%D/o.pdf", "--scale", "1:1", "--paper", "A5"}, 2, "Aufruf: ferolin --print"},
        FailCase{{"--print", "%P", "%D/o.pdf", "--scale", "1:1", "--overlap", "51"}, 2, "Aufruf: ferolin --print"},
        FailCase{{"--print", "%P", "%D/o.pdf", "--scale", "1:1", "--calibrate", "101,5"}, 2, "Aufruf: ferolin --print"},
        FailCase{{"--print", "%P", "%D/o.pdf", "--scale", "1:1", "--calibrate", "89.9,100"}, 2,
                 "Aufruf: ferolin --print"},
        FailCase{{"--print", "%P", "%D/o.pdf", "--scale", "1:1", "--selection", "0,x"}, 2, "Aufruf: ferolin --print"},
        FailCase{{"--print", "%P", "%D/o.pdf", "--scale", "1:1", "--selection", "2", "--library-dir", "%D/bib"}, 2,
                 "Der Plan hat kein Gleis 2"},
        FailCase{{"--print", "%E", "%D/o.pdf", "--scale", "1:1", "--library-dir", "%D/bib"}, 1,
                 "Es sind noch keine Gleise verlegt!"},
        FailCase{{"--print-test", "%D/o.pdf", "--calibrate", "111.0,100.0"}, 2, "Aufruf: ferolin --print-test"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(PartsListCommand, PrintsTheGridsLinesAndTheListIntoThePdf) {
  TempDir dir;
  const QString plan = render_fixtures::writeTwoTrackPlan(dir);
  const BatchResult r = run({"--parts-list", plan, "--library-dir", dir.file("bib"), "--pdf", dir.file("l.pdf")});
  ASSERT_EQ(r.exitCode, 0) << r.error.toStdString();
  const QStringList lines = QString::fromUtf8(r.out).split('\n');
  ASSERT_EQ(lines.size(), 4);  // the last one empty
  EXPECT_EQ(lines[0], QStringLiteral("Anzahl\tName\tBest. Nr."));
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("2\tAlpha - "))) << lines[1].toStdString();
  EXPECT_EQ(lines[1].section('\t', 2).size(), 10);
  EXPECT_EQ(lines[2], QStringLiteral("Gleisanzahl: 2"));
  const QStringList pages = pdfcheck::pageTexts(dir.file("l.pdf"));
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Stückliste")));
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Alpha:")));
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Gleisanzahl:2")));
}

TEST(PrintCommands, AreInTheHelp) {
  const BatchResult r = run({"--help"});
  EXPECT_TRUE(r.out.contains("ferolin --print PLAN.glp AUSGABE.pdf [--copies N] [--scale 1:1]"));
  EXPECT_TRUE(r.out.contains("ferolin --print-test AUSGABE.pdf [--calibrate X,Y]"));
  EXPECT_TRUE(r.out.contains("ferolin --parts-list PLAN.glp"));
}

TEST(PrintCommand, AtFullSizeDescribesTheGridAndPrintsTheOverviewAndThePages) {
  TempDir dir;
  // Two straights 2.5 m apart, one above the other: one column of pages, the middle ones empty.
  const QString plan = render_fixtures::writeTwoTrackPlan(dir);
  const QString out = dir.file("vorlage.pdf");
  BatchResult r = run({"--print", plan, out, "--scale", "1:1", "--copies", "2", "--library-dir", dir.file("bib")});
  ASSERT_EQ(r.exitCode, 0) << r.error.toStdString();
  QJsonObject json = QJsonDocument::fromJson(r.out).object();
  EXPECT_EQ(json.value("scale").toString(), QStringLiteral("1:1"));
  EXPECT_EQ(json.value("orientation").toInt(), 1);
  const int columns = json.value("grid").toArray().at(0).toInt(), rows = json.value("grid").toArray().at(1).toInt();
  EXPECT_EQ(columns, 1);
  EXPECT_GE(rows, 4);
  const int printed = json.value("printed").toInt(), skipped = json.value("skipped").toInt();
  EXPECT_EQ(printed + skipped, columns * rows);
  EXPECT_GT(skipped, 0);
  EXPECT_EQ(json.value("pages").toInt(), (printed + 1) * 2);
  EXPECT_TRUE(json.value("header").toString().startsWith(QStringLiteral("p Autor: ")));
  const QStringList pages = pdfcheck::pageTexts(out);
  ASSERT_EQ(pages.size(), (printed + 1) * 2);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Übersicht"))) << pages[0].toStdString();
  EXPECT_TRUE(pages[1].contains(QStringLiteral("p – Seite A1 (Spalte A, Reihe 1) – 1:1"))) << pages[1].toStdString();

  // Empty pages asked for, landscape, only the second track, on A3.
  r = run({"--print", plan, out, "--scale", "1:1", "--empty-pages", "--landscape", "--paper", "A3", "--overlap", "0",
           "--calibrate", "100.5,99.5", "--selection", "1", "--library-dir", dir.file("bib")});
  ASSERT_EQ(r.exitCode, 0) << r.error.toStdString();
  json = QJsonDocument::fromJson(r.out).object();
  EXPECT_EQ(json.value("orientation").toInt(), 2);
  EXPECT_EQ(json.value("skipped").toInt(), 0);
  EXPECT_EQ(json.value("grid").toArray().at(0).toInt() * json.value("grid").toArray().at(1).toInt(), 1);
  const QImage page = pdfcheck::pagePicture(out, 2);
  // A3 landscape at 72 dpi.
  EXPECT_NEAR(page.width(), 420 / 25.4 * 72, 2);
  EXPECT_NEAR(page.height(), 297 / 25.4 * 72, 2);
}

TEST(PrintCommand, TestPageCarriesTheSquareTheRulerAndTheCorrection) {
  TempDir dir;
  const BatchResult r = run({"--print-test", dir.file("test.pdf"), "--calibrate", "101.0,99.5"});
  ASSERT_EQ(r.exitCode, 0) << r.error.toStdString();
  EXPECT_EQ(r.out, QByteArray("{\"pages\":1}\n"));
  const QStringList pages = pdfcheck::pageTexts(dir.file("test.pdf"));
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Messen Sie das Quadrat und tragen Sie die Korrektur ein")));
  EXPECT_TRUE(pages[0].simplified().contains(QStringLiteral("Korrektur X: 101,0 % Y: 99,5 %"))) << pages[0].toStdString();
  // The square: 101 mm wide and 99.5 mm high on the page.
  const QImage picture = pdfcheck::pagePicture(dir.file("test.pdf"), 1, 300).convertToFormat(QImage::Format_Grayscale8);
  const double mm = 25.4 / 300;
  // The square's left edge: the first column dark over more than 90 mm.
  int left = -1, right = -1;
  for (int x = 0; x < picture.width(); ++x) {
    int ink = 0;
    for (int y = 0; y < picture.height(); ++y) ink += picture.constScanLine(y)[x] < 128;
    if (ink * mm > 90) {
      if (left < 0) left = x;
      right = x;
    }
  }
  EXPECT_NEAR((right - left) * mm, 101.0, 0.3);
}

TEST(ExportCommand, WritesSvgAndDxfByTheExtension) {
  TempDir dir;
  const QString plan = render_fixtures::writeTwoTrackPlan(dir);
  for (const char* name : {"plan.svg", "plan.DXF"}) {
    const BatchResult r = run({"--export", plan, dir.file(name), "--library-dir", dir.file("bib")});
    ASSERT_EQ(r.exitCode, 0) << r.error.toStdString();
  }
  EXPECT_TRUE(dir.read("plan.svg").contains("<g id=\"Schienen\""));
  EXPECT_TRUE(dir.read("plan.DXF").contains("AC1009"));
  const BatchResult wrong = run({"--export", plan, dir.file("plan.eps"), "--library-dir", dir.file("bib")});
  EXPECT_EQ(wrong.exitCode, 2);
  EXPECT_TRUE(wrong.error.contains(QStringLiteral(".svg oder .dxf")));
}

}  // namespace

namespace {

TEST(ProvidedPlanTools, PrintingAndTheStatisticsAreNoLongerPlaceholders) {
  RecordingDialogs dialogs;
  LibrarySet libs(dialogs);
  Plan plan(libs, dialogs);
  PlanToolSettings settings;
  PrintRunState state;
  state.noPrinters = true;
  PlanToolContext c;
  c.plan = &plan;
  c.libraries = &libs;
  c.dialogs = &dialogs;
  c.settings = &settings;
  c.printing = &state;
  const PlanTools tools = providedPlanTools();
  for (const PlanTools::Command& command : {tools.printPreview, tools.printWithDialog, tools.printAtOnce,
                                            tools.partsList, tools.countTracks}) {
    dialogs.clear();
    command(c);
    ASSERT_EQ(dialogs.entries.size(), 1u);
    EXPECT_NE(dialogs.entries[0].text, kToolNotAvailable);
  }
  EXPECT_EQ(dialogs.entries[0].text, QStringLiteral("Es sind 0 Gleis(e) verlegt."));
  QStringList names;
  for (const ScriptCommand& command : planToolScriptCommands()) names << command.name;
  EXPECT_TRUE(names.contains("count") && names.contains("area") && names.contains("partslist"));
}

}  // namespace
