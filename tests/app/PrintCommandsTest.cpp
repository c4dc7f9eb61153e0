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
  // Writes the given INI text to the per-user config location, creating the folder first. A failed
  // open is ignored, and the test then runs with whatever settings the batch command finds there.
  explicit StoredSettings(const QByteArray& ini) {
    path_ = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Lumvard/Lumvard.ini";
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QFile f(path_);
    if (f.open(QIODevice::WriteOnly)) f.write(ini);
  }
  // Removes the file, so later tests run without these stored settings.
  ~StoredSettings() { QFile::remove(path_); }

 private:
  QString path_;
};

// Prepends the program name as the first word, as on a real command line. The optional result is
// dereferenced, so this helper is only for words that runBatchCommand answers with a result.
BatchResult run(const QStringList& words) { return *runBatchCommand(QStringList{"ferolin"} + words); }

TEST(PrintCommand, PrintsTheCopiesIntoTheNamedFileAndDescribesThePage) {
  TempDir dir;
  const QString plan = render_fixtures::writeTwoTrackPlan(dir);
  const QString out = dir.file("plan.PDF");  // taken as named
  const BatchResult r = run({"--print", plan, out, "--copies", "2", "--library-dir", dir.file("bib")});
  ASSERT_EQ(r.exitCode, 0) << r.error.toStdString();
  const QJsonObject json = QJsonDocument::fromJson(r.out).object();
  // Two copies give two pages. The loop below checks that each page carries the header.
  EXPECT_EQ(json.value("pages").toInt(), 2);
  // Two straights one above the other, far apart: a tall page.
  EXPECT_EQ(json.value("orientation").toInt(), 1);
  const QString header = json.value("header").toString();
  // The header line the JSON reports begins with the author field.
  EXPECT_TRUE(header.startsWith(QStringLiteral("p Autor: "))) << header.toStdString();
  const QStringList pages = pdfcheck::pageTexts(out);
  ASSERT_EQ(pages.size(), 2);
  // simplified() collapses whitespace runs, so only the words and their order must match the
  // reported header.
  for (const QString& page : pages) EXPECT_EQ(page.simplified(), header.simplified());
  const QImage first = pdfcheck::pagePicture(out, 1);
  // The rendered first page is taller than wide, which matches orientation 1.
  EXPECT_LT(first.width(), first.height());
  const int w = json.value("pagePicture").toArray().at(0).toInt();
  const int h = json.value("pagePicture").toArray().at(1).toInt();
  // The picture placed on the page has the same proportions: at least as tall as it is wide.
  EXPECT_GE(h, w);
}

// Two tracks 2,2 km apart (a plan holds 2,5 km): once a picture of 900 000 pixels square was
// asked for and the print ended with the low-memory message. The page picture is no larger than a
// sheet's pixels; the header still gives the real size.
TEST(PrintCommand, TracksFarApartPrintOnAPagePictureASheetCanShow) {
  TempDir dir;
  PlanFileContents c = render_fixtures::twoTrackPlan();
  // Moves the second track far off diagonally from the first. The header below then reports a
  // width of 2247.
  c.Tracks[1].PosX = 900000;
  c.Tracks[1].PosY = 900000;
  const QString plan = render_fixtures::writeTwoTrackPlan(dir, c);
  const BatchResult r = run({"--print", plan, dir.file("weit.pdf"), "--library-dir", dir.file("bib")});
  ASSERT_EQ(r.exitCode, 0) << r.error.toStdString();
  const QJsonObject json = QJsonDocument::fromJson(r.out).object();
  const double w = json.value("pagePicture").toArray().at(0).toInt();
  const double h = json.value("pagePicture").toArray().at(1).toInt();
  // The bound is an A4 sheet at 600 dpi: 210/25.4*600 ≈ 4961 by 297/25.4*600 ≈ 7016 pixels, about
  // 34.8 million in all. The next line asks for at least 99% of that, so the picture is scaled to
  // fill the sheet and not shrunk below it.
  EXPECT_LE(w * h, (210.0 / 25.4 * 600) * (297.0 / 25.4 * 600));
  EXPECT_GT(w * h, 0.99 * (210.0 / 25.4 * 600) * (297.0 / 25.4 * 600));
  EXPECT_EQ(json.value("orientation").toInt(), 1);
  EXPECT_TRUE(json.value("header").toString().contains(QStringLiteral("Abmessungen Breite: 2247"))) << r.out.toStdString();
  // Without --copies there is one copy, and so one page.
  EXPECT_EQ(pdfcheck::pageTexts(dir.file("weit.pdf")).size(), 1);
}

TEST(PrintCommand, StoredSettingsDecideTheHeader) {
  TempDir dir;
  const QString plan = render_fixtures::writeTwoTrackPlan(dir);
  // Header=false in the stored settings turns the header off. The JSON then reports it as null,
  // and the single page carries no text.
  StoredSettings settings("[Settings]\nHeader=false\n");
  const BatchResult r = run({"--print", plan, dir.file("a.pdf"), "--library-dir", dir.file("bib")});
  ASSERT_EQ(r.exitCode, 0) << r.error.toStdString();
  EXPECT_TRUE(r.out.contains("\"header\":null")) << r.out.toStdString();
  EXPECT_EQ(pdfcheck::pageTexts(dir.file("a.pdf")).size(), 1);
  EXPECT_TRUE(pdfcheck::pageTexts(dir.file("a.pdf")).value(0).trimmed().isEmpty());
}

struct FailCase {
  // The placeholders are replaced inside each word in the test, so "%D/o.pdf" becomes a file in
  // the temporary folder.
  QStringList words;  // %P the plan, %E an empty plan, %D the folder
  int exitCode;
  const char* error;  // the start of stderr
};

class PrintCommandFails : public ::testing::TestWithParam<FailCase> {};

TEST_P(PrintCommandFails, WithItsExitCodeAndNoFile) {
  TempDir dir;
  const QString plan = render_fixtures::writeTwoTrackPlan(dir);
  // TrackMax and MpointMax of -1 give a plan with no tracks and no points.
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
  // On every failure stdout stays empty and no o.pdf is left in the folder, not even a partial
  // one.
  EXPECT_TRUE(r.out.isEmpty());
  EXPECT_FALSE(QFile::exists(dir.file("o.pdf")));
}

// Exit code 1 covers failures while running: an empty plan, an output folder that does not exist,
// and a missing plan file. Exit code 2 covers usage errors: copies of 0 and of 32768 are both
// rejected, the output argument is missing, and --parts-list is given a bare output path instead
// of --pdf. Cases are named by their index.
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
        FailCase{{"--parts-list", "%P", "%D/o.pdf"}, 2, "Aufruf: ferolin --parts-list"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(PartsListCommand, PrintsTheGridsLinesAndTheListIntoThePdf) {
  TempDir dir;
  const QString plan = render_fixtures::writeTwoTrackPlan(dir);
  const BatchResult r = run({"--parts-list", plan, "--library-dir", dir.file("bib"), "--pdf", dir.file("l.pdf")});
  ASSERT_EQ(r.exitCode, 0) << r.error.toStdString();
  const QStringList lines = QString::fromUtf8(r.out).split('\n');
  // stdout holds the column header, one line for the single part, the track count, and a final
  // newline that splits into an empty fourth element.
  ASSERT_EQ(lines.size(), 4);  // the last one empty
  EXPECT_EQ(lines[0], QStringLiteral("Anzahl\tName\tBest. Nr."));
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("2\tAlpha - "))) << lines[1].toStdString();
  // section('\t', 2) takes the third column, the order number, which must be ten characters long.
  EXPECT_EQ(lines[1].section('\t', 2).size(), 10);
  EXPECT_EQ(lines[2], QStringLiteral("Gleisanzahl: 2"));
  const QStringList pages = pdfcheck::pageTexts(dir.file("l.pdf"));
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Stückliste")));
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Alpha:")));
  // The PDF text is checked in the form "Gleisanzahl:2", with no space after the colon, unlike the
  // stdout line.
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Gleisanzahl:2")));
}

TEST(PrintCommands, AreInTheHelp) {
  const BatchResult r = run({"--help"});
  // The help text lists both commands together with their usage.
  EXPECT_TRUE(r.out.contains("ferolin --print PLAN.glp AUSGABE.pdf [--copies N]"));
  EXPECT_TRUE(r.out.contains("ferolin --parts-list PLAN.glp"));
}

}  // namespace

namespace {

// With a real plan, libraries and print state in the context, each of the five commands must leave
// one message that is not the placeholder text. Afterwards, the entries are those of the last
// command, countTracks, which reports 0 tracks for the empty plan.
TEST(ProvidedPlanTools, PrintingAndTheStatisticsAreNoLongerPlaceholders) {
  RecordingDialogs dialogs;
  LibrarySet libs(dialogs);
  Plan plan(libs, dialogs);
  PlanToolSettings settings;
  PrintRunState state;
  // Marks the print run as having no printers, so the three print commands can run here; each must
  // still leave exactly one message.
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
  // The provided tools also register their script commands; at least count, area and partslist
  // must be among them.
  EXPECT_TRUE(names.contains("count") && names.contains("area") && names.contains("partslist"));
}

}  // namespace
