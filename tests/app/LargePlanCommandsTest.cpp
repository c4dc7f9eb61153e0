// Plans larger than 7 m on the command line: --export writes the whole plan, --scale draws it
// smaller, one beyond 400 megapixels needs --scale; --dump names the size; XTrackCAD's large
// example imports whole and every track shows in its export.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "app/CommandLine.h"
#include "app/PlanExport.h"
#include "editor/PlanWorkspace.h"
#include "libraries/LibrarySet.h"
#include "plan/Plan.h"
#include "render/PlanPicture.h"
#include "support/RecordingDialogs.h"
#include "support/TempDir.h"

namespace {
const QString kStarterFolder = QStringLiteral(FEROLIN_STAGE_DIR "/Bibliotheken/");

// Straights of the bundled H0 library at the given places (plan units).
QString savePlan(const TempDir& dir, const QString& name, const std::vector<QPointF>& places) {
  RecordingDialogs dialogs;
  LibrarySet libraries(dialogs);
  libraries.BiblioPath = kStarterFolder;
  libraries.LoadAllBiblios();
  const int h0 = libraries.indexOfName(QStringLiteral("Ferolin H0"));
  EXPECT_GE(h0, 0);
  Plan plan(libraries, dialogs);
  for (const QPointF& p : places) {
    const int a = plan.AddTrack(h0, 1);
    plan.Tracks[a].PosX = float(p.x());
    plan.Tracks[a].PosY = float(p.y());
    plan.UpdatePointOffsets(a);
  }
  const QString path = dir.file(name);
  EXPECT_TRUE(plan.SaveFile(path));
  return path;
}

bool anyDark(const QImage& img, const QRect& area) {
  const QRect r = area.intersected(img.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (qGray(img.pixel(x, y)) < 160) return true;
  return false;
}
}  // namespace

TEST(LargePlanCommands, ExportWritesTheWholePlanAndAPlanBeyondFourHundredMegapixelsNeedsAScale) {
  QImageReader::setAllocationLimit(0);  // the whole plan of 11,6 m is 300 MB of pixels
  TempDir dir;
  const QString mid = savePlan(dir, "mittel.glp", {{400, 400}, {11000, 6000}});
  const QString huge = savePlan(dir, "riesig.glp", {{400, 400}, {39000, 39000}});

  auto dump = runBatchCommand({"ferolin", "--dump", mid, "--library-dir", kStarterFolder});
  ASSERT_EQ(dump->exitCode, 0) << qPrintable(dump->error);
  const QJsonArray size = QJsonDocument::fromJson(dump->out).object()["PlanSize"].toArray();
  EXPECT_EQ(size, QJsonArray({11600, 6400}));
  dump = runBatchCommand({"ferolin", "--dump", savePlan(dir, "klein.glp", {{400, 400}}), "--library-dir", kStarterFolder});
  EXPECT_FALSE(dump->out.contains("PlanSize"));

  // The whole plan at one pixel a plan unit, both tracks in it.
  const QString midPng = dir.file("mittel.png");
  auto r = runBatchCommand({"ferolin", "--export", mid, midPng, "--library-dir", kStarterFolder});
  ASSERT_EQ(r->exitCode, 0) << qPrintable(r->error);
  QImage img(midPng);
  EXPECT_EQ(img.size(), QSize(11600, 6400));
  EXPECT_TRUE(anyDark(img, QRect(400, 380, 100, 40)));
  EXPECT_TRUE(anyDark(img, QRect(11000, 5980, 100, 40)));

  // At a quarter.
  r = runBatchCommand({"ferolin", "--export", mid, midPng, "--library-dir", kStarterFolder, "--scale", "0,25"});
  ASSERT_EQ(r->exitCode, 0) << qPrintable(r->error);
  img = QImage(midPng);
  EXPECT_EQ(img.size(), QSize(2900, 1600));
  EXPECT_TRUE(anyDark(img, QRect(2745, 1490, 30, 20)));

  // 99 m square is 1,6 gigapixels: refused with the scale that fits, nothing written.
  const QString hugePng = dir.file("riesig.png");
  r = runBatchCommand({"ferolin", "--export", huge, hugePng, "--library-dir", kStarterFolder});
  EXPECT_EQ(r->exitCode, 2);
  EXPECT_TRUE(r->error.contains(QStringLiteral("400 Megapixel"))) << qPrintable(r->error);
  EXPECT_TRUE(r->error.contains(QStringLiteral("--scale 0,5"))) << qPrintable(r->error);
  EXPECT_FALSE(QFileInfo::exists(hugePng));
  r = runBatchCommand({"ferolin", "--export", huge, hugePng, "--library-dir", kStarterFolder, "--scale", "0.1"});
  ASSERT_EQ(r->exitCode, 0) << qPrintable(r->error);
  img = QImage(hugePng);
  EXPECT_EQ(img.size(), QSize(3960, 3960));
  EXPECT_TRUE(anyDark(img, QRect(3895, 3895, 15, 10)));

  for (const char* wrong : {"0", "-1", "1,5", "x", "nan"}) {
    r = runBatchCommand({"ferolin", "--export", mid, midPng, "--scale", wrong});
    EXPECT_EQ(r->exitCode, 2) << wrong;
    EXPECT_TRUE(r->error.contains(QStringLiteral("--scale"))) << wrong;
  }
  QImageReader::setAllocationLimit(128);
}

// XTrackCAD's example `psr.xtc` spreads its tracks over 12 m: it imports into a plan as large as
// they need and every track shows in the export.
TEST(LargePlanCommands, TheLargeExampleLayoutImportsWholeAndEveryTrackShows) {
  const QString psr = QStringLiteral("/usr/share/xtrkcad/examples/psr.xtc");
  if (!QFileInfo::exists(psr)) GTEST_SKIP() << "xtrkcad-common is not installed";
  TempDir dir;
  const QString plan = dir.file("psr.glp");
  auto r = runBatchCommand({"ferolin", "--import-xtc", psr, "--out", plan, "--library-dir", dir.path()});
  ASSERT_EQ(r->exitCode, 0) << qPrintable(r->error);
  const QString png = dir.file("psr.png");
  r = runBatchCommand({"ferolin", "--export", plan, png, "--library-dir", dir.path()});
  ASSERT_EQ(r->exitCode, 0) << qPrintable(r->error);
  const QImage img(png);

  BatchResult result;
  BatchPlanLoad load(dir.path(), WorkspaceSettings{});
  ASSERT_TRUE(load.load(plan, result)) << qPrintable(result.error);
  const Plan& p = load.workspace().plan();
  EXPECT_GT(p.ScaleWidth, 2800);
  EXPECT_GE(p.ScaleWidth, 4400);  // beyond 11 m
  EXPECT_EQ(img.size(), QSize(p.ScaleWidth, p.ScaleHeight));
  const auto& hits = load.workspace().picture().trk;
  ASSERT_EQ(int(hits.size()), p.Trackanzahl());
  int shown = 0;
  for (const auto& h : hits) shown += anyDark(img, h.rect);
  EXPECT_EQ(shown, p.Trackanzahl());
  // Every track lies inside the plan.
  for (const auto& h : hits) EXPECT_TRUE(QRect(0, 0, p.ScaleWidth, p.ScaleHeight).contains(h.rect)) << h.rect.x();
}
