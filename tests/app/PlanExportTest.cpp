// Headless export of a plan file (`ferolin --export`).
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include "app/PlanExport.h"
#include "plan/PlanFile.h"
#include "render/RenderFixtures.h"
#include "support/LibraryBuilder.h"
#include "support/TempDir.h"
#include "render/TwoTrackPlan.h"

using namespace render_fixtures;

namespace {

// Each test gets a fresh temporary folder; SetUp writes the two-track plan into it before any test
// body runs, and every request points at that plan.
class PlanExportTest : public ::testing::Test {
 protected:
  void SetUp() override { planPath = writeTwoTrackPlan(dir); }
  // Builds an export of the fixture plan into the temp folder, with the library folder at "bib"
  // there; details stays -1 unless a test gives a level, as the failure and incomplete-load cases
  // leave it.
  PlanExportRequest request(const QString& out, int details = -1) {
    PlanExportRequest r;
    r.planFile = planPath;
    r.outFile = dir.file(out);
    r.libraryDir = dir.file("bib");
    r.details = details;
    return r;
  }
  TempDir dir;
  QString planPath;
};

}  // namespace

TEST_F(PlanExportTest, WritesThePlanPictureInTheFormatOfTheExtension) {
  // Each of the three extensions is exported at details 1 and must both succeed and read back at
  // 2800 by 2800 pixels.
  for (const char* name : {"out.png", "out.bmp", "out.jpg"}) {
    SCOPED_TRACE(name);
    const BatchResult r = runPlanExport(request(QString::fromUtf8(name), 1));
    EXPECT_EQ(r.exitCode, 0) << r.error.toStdString();
    const QImage img(dir.file(QString::fromUtf8(name)));
    EXPECT_EQ(img.size(), QSize(2800, 2800));
  }
  // Colours are checked on the lossless PNG only, where exact pixel values survive the round trip.
  const QImage img(dir.file("out.png"));
  const DisplaySettings s;
  EXPECT_TRUE(isColor(img, 1025, 1001, s.ColorLines));
  EXPECT_TRUE(isColor(img, 1010, 1004, s.ColorSchwellen));
  EXPECT_TRUE(isColor(img, 1000, 1200, kRasterColor));
  // At this point the picture may show background or raster, but not the sleeper colour seen at
  // (1010, 1004).
  EXPECT_TRUE(isWhite(img, 2010, 2004) || img.pixel(2010, 2004) == toQColor(kRasterColor).rgb());  // tunnel: no sleepers
}

TEST_F(PlanExportTest, DetailsOptionSelectsTheLevel) {
  ASSERT_EQ(runPlanExport(request("d0.png", 0)).exitCode, 0);
  ASSERT_EQ(runPlanExport(request("d2.png", 2)).exitCode, 0);
  const QImage d0(dir.file("d0.png")), d2(dir.file("d2.png"));
  const DisplaySettings s;
  // At level 0 the sleeper point of the first test is white; level 2 adds the bed colour just
  // above the line.
  EXPECT_TRUE(isWhite(d0, 1010, 1004));
  EXPECT_TRUE(isColor(d2, 1025, 998, s.ColorBett));
}

TEST_F(PlanExportTest, FailuresGiveAMessageAndAnExitCode) {
  // Four separate failures, each needing a non-zero code and a message: an extension with no
  // supported format, a missing plan file, a library folder that does not exist, and an output
  // folder that does not exist.
  BatchResult r = runPlanExport(request("out.gif"));
  EXPECT_NE(r.exitCode, 0);
  EXPECT_FALSE(r.error.isEmpty());
  PlanExportRequest missing = request("out.png");
  missing.planFile = dir.file("none.glp");
  r = runPlanExport(missing);
  EXPECT_NE(r.exitCode, 0);
  EXPECT_FALSE(r.error.isEmpty());
  PlanExportRequest noLibs = request("out.png");
  noLibs.libraryDir = dir.file("empty");
  r = runPlanExport(noLibs);
  EXPECT_NE(r.exitCode, 0);
  EXPECT_FALSE(r.error.isEmpty());
  r = runPlanExport(request("no/such/folder/out.png"));
  EXPECT_NE(r.exitCode, 0);
  EXPECT_FALSE(r.error.isEmpty());
}

TEST_F(PlanExportTest, AnIncompleteLoadStillDrawsButExitsWithTwo) {
  const QByteArray whole = dir.read(planPath);
  PlanFileContents stranger = readPlanBytes(whole);
  // Adds a library entry under an unknown name and points track 1 at it, so reading this plan has
  // to skip a track.
  stranger.Libraries.push_back({1, "Unbekannt"});
  stranger.BiblioMax = 1;
  stranger.Tracks[1].BiblioIndex = 1;
  const QByteArray cut = whole.left(whole.size() - 30);
  // Guards the case itself: the 30-byte cut must really read as Damaged, or the second case would
  // test nothing new.
  ASSERT_EQ(readPlanBytes(cut).status, PlanReadStatus::Damaged);
  struct Case {
    const char* name;
    QByteArray bytes;
    QString message;
  };
  const Case cases[] = {
      {"skipped.glp", writePlanBytes(stranger), "Der Gleisplan konnte nicht vollständig geladen werden"},
      {"damaged.glp", cut, "ERROR(7): "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanExportRequest r = request("out.png");
    r.planFile = dir.write(QString::fromUtf8(c.name), c.bytes);
    // Removes the picture of the previous case so the size check proves this export wrote it.
    QFile::remove(r.outFile);
    const BatchResult result = runPlanExport(r);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.error.startsWith(c.message)) << result.error.toStdString();
    EXPECT_EQ(QImage(r.outFile).size(), QSize(2800, 2800));
  }
}

TEST_F(PlanExportTest, CommandLineArguments) {
  const DisplaySettings display;
  const BatchResult ok = runPlanExportCommand(
      {planPath, dir.file("c.png"), "--library-dir", dir.file("bib"), "--details", "2"}, display);
  EXPECT_EQ(ok.exitCode, 0) << ok.error.toStdString();
  EXPECT_TRUE(isColor(QImage(dir.file("c.png")), 1025, 998, display.ColorBett));
  // Rejected calls: no output file, a level of 3, --details with no value, and an unknown option.
  const QStringList wrong[] = {{planPath},
                               {planPath, dir.file("d.png"), "--details", "3"},
                               {planPath, dir.file("d.png"), "--details"},
                               {planPath, dir.file("d.png"), "--colour", "red"}};
  for (const QStringList& args : wrong) {
    const BatchResult r = runPlanExportCommand(args, display);
    // Usage errors share exit code 2 with the incomplete loads above; the message prefix tells
    // them apart.
    EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
    EXPECT_TRUE(r.error.startsWith(QStringLiteral("Aufruf:")));
  }
}
