/*
 * Builds a three-track plan through the library and plan model, saves it, then runs the batch
 * command entry point over that file: a dump without libraries, a dump with the bundled library
 * folder, a repair into a second file, an image export, and a repair with no output file. Each
 * step checks the exit code before reading any output, so a failure reports the command's own
 * error text.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "app/CommandLine.h"
#include "libraries/LibrarySet.h"
#include "plan/Plan.h"
#include "support/RecordingDialogs.h"
#include "support/TempDir.h"

namespace {
// The stage folder is fixed at build time; the same folder loads the in-process library set and is
// passed as --library-dir, so the saved plan and the commands see the same library.
const QString kStarterFolder = QStringLiteral(FEROLIN_STAGE_DIR "/Bibliotheken/");

// Three straights of the bundled H0 library laid end to end, saved without their joints being
// searched again (the file keeps what the model made).
QString saveSmallPlan(const TempDir& dir) {
  RecordingDialogs dialogs;
  LibrarySet libraries(dialogs);
  libraries.BiblioPath = kStarterFolder;
  libraries.LoadAllBiblios();
  const int h0 = libraries.indexOfName(QStringLiteral("Ferolin H0"));
  // A negative index means no library of that name was loaded; EXPECT rather than ASSERT lets the
  // helper still return a path.
  EXPECT_GE(h0, 0);
  Plan plan(libraries, dialogs);
  const int a = plan.AddTrack(h0, 1);
  plan.Tracks[a].PosX = 400;
  plan.Tracks[a].PosY = 400;
  // Only the first track is placed by hand, and its point offsets are refreshed before anything is
  // joined to it.
  plan.UpdatePointOffsets(a);
  for (int i = 0; i < 2; ++i) {
    const int n = plan.AddTrack(h0, 1);
    // Each new straight joins to the track added just before it (n - 1), so the three form one
    // chain.
    plan.ConnectToTrack(n, n - 1, 0, 1, false, false);
  }
  const QString path = dir.file("drei.glp");
  EXPECT_TRUE(plan.SaveFile(path));
  return path;
}
}  // namespace

TEST(BatchCommands, DumpRepairAndExportAPlanWithTheBundledLibraries) {
  TempDir dir;
  const QString planFile = saveSmallPlan(dir);

  // Without --library-dir the dump shows the plan as the file stored it, which still holds three
  // tracks.
  const auto stored = runBatchCommand({"ferolin", "--dump", planFile});
  ASSERT_EQ(stored->exitCode, 0) << qPrintable(stored->error);
  EXPECT_EQ(QJsonDocument::fromJson(stored->out).object()["Tracks"].toArray().size(), 3);

  const auto loaded = runBatchCommand({"ferolin", "--dump", planFile, "--library-dir", kStarterFolder});
  ASSERT_EQ(loaded->exitCode, 0) << qPrintable(loaded->error);
  const QJsonArray tracks = QJsonDocument::fromJson(loaded->out).object()["Tracks"].toArray();
  ASSERT_EQ(tracks.size(), 3);
  // The middle straight is joined at both ends.
  const QJsonArray points = tracks[1].toObject()["MPoints"].toArray();
  EXPECT_TRUE(points[0].toObject()["Connect"].toBool());
  EXPECT_TRUE(points[1].toObject()["Connect"].toBool());

  const QString repaired = dir.file("neu.glp");
  const auto repair = runBatchCommand({"ferolin", "--repair", planFile, "--out", repaired, "--library-dir", kStarterFolder});
  ASSERT_EQ(repair->exitCode, 0) << qPrintable(repair->error);
  // Only the length is compared: repairing a plan whose joints already match is expected to write
  // a file of the same size.
  EXPECT_EQ(dir.read(repaired).size(), dir.read(planFile).size());

  const QString png = dir.file("plan.png");
  const auto exported = runBatchCommand({"ferolin", "--export", planFile, png, "--library-dir", kStarterFolder});
  ASSERT_EQ(exported->exitCode, 0) << qPrintable(exported->error);
  const QImage image(png);
  EXPECT_EQ(image.size(), QSize(2800, 2800));
  // The 2800 by 2800 export draws the tracks at their plan positions, so this pixel lies on a rail
  // line and the one three rows lower lies between the rails.
  EXPECT_EQ(image.pixel(500, 401), qRgb(0, 0, 0));  // the upper rail of the second straight
  EXPECT_EQ(image.pixel(500, 404), qRgb(255, 255, 255));  // between the rails

  const auto noOut = runBatchCommand({"ferolin", "--repair", planFile});
  // Exit code 2 is a usage error: --repair without --out.
  EXPECT_EQ(noOut->exitCode, 2);
}
