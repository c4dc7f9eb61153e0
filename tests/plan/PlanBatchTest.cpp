// The headless plan commands: dumping a file as stored or as loaded, and repairing.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "libraries/ErrorTexts.h"
#include "plan/PlanBatch.h"
#include "plan/PlanFile.h"
#include "support/LibraryBuilder.h"
#include "support/TempDir.h"

namespace {
// Two straights of "Alpha" whose ends meet (not joined in the file) and, with `stranger`, one of an
// unknown library.
QByteArray twoStraightsAndAStranger(bool joined, bool stranger = true) {
  // The records are built field by field, and writePlanBytes turns them into the stored file
  // layout.
  PlanFileContents c;
  c.Autor = QStringLiteral("Erika");
  c.Libraries = {{0, "Alpha"}, {1, "Unbekannt"}};
  c.BiblioMax = 1;
  PlanTrackRecord r;
  r.AnzahlMpoints = 1;
  r.TrackBiblioIndex = 2;  // Alpha's 2 cm straight: 8 plan units
  r.PosX = 100;
  r.PosY = 100;
  c.Tracks.push_back(r);
  // The second straight starts at 108 = 100 + 8, exactly where the first one's 8-unit length ends.
  r.PosX = 108;
  // r is reused, so Tunnel and PosX 108 carry over to the stranger as well.
  r.Tunnel = true;
  c.Tracks.push_back(r);
  // The records are {Connect, GLIndex, GLPunkt}, two per track in order. With joined set, track
  // 0's point 1 names track 1's point 0, and track 1's point 0 names track 0's point 1.
  c.MPoints = {{false, 0, 0}, {joined, 1, 0}, {joined, 0, 1}, {false, 0, 0}};
  if (stranger) {
    // Library number 1 is "Unbekannt", which the fixture's library folder does not hold.
    r.BiblioIndex = 1;
    c.Tracks.push_back(r);
    c.MPoints.push_back({false, 0, 0});
    c.MPoints.push_back({false, 0, 0});
  }
  // The Max fields hold the last index, not the count: three tracks give 2 and six points give 5.
  c.TrackMax = std::int16_t(c.Tracks.size() - 1);
  c.MpointMax = std::int16_t(c.MPoints.size() - 1);
  // The first field is the baseboard type, which the dump reports as Typ 3.
  c.Platte = {3, 50, 0, 0, 0, 0, 0};
  return writePlanBytes(c);
}

// The dump's JSON is read from the standard output of the batch run.
QJsonObject json(const BatchResult& r) { return QJsonDocument::fromJson(r.out).object(); }
}  // namespace

class PlanBatchTest : public ::testing::Test {
 protected:
  TempDir dir;
  QString libraryDir;
  // Each test gets a fresh folder with a three-straight "Alpha" library and its path.
  void SetUp() override {
    dir.write("bib/alpha.bbl", fixtures::straightsLibrary("Alpha", 3, true));
    libraryDir = dir.file("bib");
  }
};

// Without a library folder the dump shows the records as stored, padding included, with nothing
// resolved.
TEST_F(PlanBatchTest, DumpShowsTheFileAsStored) {
  const QString path = dir.write("p.glp", twoStraightsAndAStranger(true));
  const BatchResult r = runPlanDump(path);
  ASSERT_EQ(r.exitCode, 0) << r.error.toStdString();
  const QJsonObject o = json(r);
  EXPECT_FLOAT_EQ(float(o["Version"].toDouble()), 1.17f);
  EXPECT_EQ(o["Autor"].toString(), QString("Erika").leftJustified(50));
  EXPECT_EQ(o["TrackMax"].toInt(), 2);
  EXPECT_EQ(o["MpointMax"].toInt(), 5);
  EXPECT_EQ(o["Libraries"].toArray()[1].toObject()["Name"].toString(), QString("Unbekannt").leftJustified(20));
  const QJsonObject t1 = o["Tracks"].toArray()[1].toObject();
  EXPECT_EQ(t1["Tunnel"], QJsonValue(true));
  EXPECT_EQ(t1["PosX"].toDouble(), 108);
  const QJsonObject p0 = t1["MPoints"].toArray()[0].toObject();
  EXPECT_EQ(p0["Connect"], QJsonValue(true));
  EXPECT_EQ(p0["GLIndex"].toInt(), 0);
  EXPECT_EQ(p0["GLPunkt"].toInt(), 1);
  EXPECT_EQ(o["Grundplatte"].toObject()["Typ"].toInt(), 3);
}

// With libraries the plan is loaded and resolved. The stranger is dropped, which gives exit code 2
// with the load message, while the two Alpha tracks are still printed.
TEST_F(PlanBatchTest, DumpWithLibrariesShowsThePlanAsLoaded) {
  const QString path = dir.write("p.glp", twoStraightsAndAStranger(true));
  const BatchResult r = runPlanDump(path, libraryDir);
  // Printed as loaded, but the stranger is missing from it: not a clean result.
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.error.startsWith("Der Gleisplan konnte nicht vollständig geladen werden")) << r.error.toStdString();
  const QJsonObject o = json(r);
  const QJsonArray tracks = o["Tracks"].toArray();
  ASSERT_EQ(tracks.size(), 2);
  const QJsonObject t1 = tracks[1].toObject();
  EXPECT_EQ(t1["Index"].toInt(), 1);
  EXPECT_EQ(t1["BibliostartIndex"].toInt(), 0);
  EXPECT_TRUE(t1.contains("Radius"));
  const QJsonObject p0 = t1["MPoints"].toArray()[0].toObject();
  EXPECT_EQ(p0["AbsX"].toDouble(), 108);
  EXPECT_NEAR(p0["AbsY"].toDouble(), 104.3, 1e-4);
  EXPECT_EQ(p0["Richtung"].toDouble(), 0);
  const QJsonArray messages = o["Messages"].toArray();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].toString().startsWith("Der Gleisplan konnte nicht vollständig geladen werden"));
}

TEST_F(PlanBatchTest, RefusedAndMissingFilesFailWithTheirMessage) {
  // A missing file ends with exit code 1 and a non-empty error.
  const BatchResult missing = runPlanDump(dir.file("fehlt.glp"));
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_FALSE(missing.error.isEmpty());
  // 300 bytes of 'x' are refused with error text 6, with or without libraries.
  const QString foreign = dir.write("x.glp", QByteArray(300, 'x'));
  EXPECT_EQ(runPlanDump(foreign).error, ErrorText(6, foreign));
  EXPECT_EQ(runPlanDump(foreign, libraryDir).exitCode, 1);
  // A file cut to 260 bytes reads as damaged: exit code 2 and error text 7, yet the part read is
  // still printed.
  const QString cut = dir.write("cut.glp", twoStraightsAndAStranger(true).left(260));
  const BatchResult damaged = runPlanDump(cut);
  EXPECT_EQ(damaged.exitCode, 2);
  EXPECT_EQ(damaged.error, ErrorText(7, cut));
  EXPECT_FALSE(damaged.out.isEmpty());
}

// The stored points start unjoined. The repair loads through the libraries, joins the meeting ends
// and saves them as a joined pair, keeping the author.
TEST_F(PlanBatchTest, RepairJoinsMeetingEndsAndSaves) {
  const QString in = dir.write("in.glp", twoStraightsAndAStranger(false, false));
  const QString out = dir.file("out.glp");
  const BatchResult r = runPlanRepair(in, out, libraryDir);
  ASSERT_EQ(r.exitCode, 0) << r.error.toStdString();
  const PlanFileContents c = readPlanBytes(dir.read(out));
  ASSERT_EQ(c.Tracks.size(), 2u);
  EXPECT_EQ(c.MPoints[1], (PlanMPointRecord{true, 1, 0}));
  EXPECT_EQ(c.MPoints[2], (PlanMPointRecord{true, 0, 1}));
  EXPECT_EQ(c.Autor.trimmed(), "Erika");

  // Repair needs libraries: without a folder it ends with exit code 1 and creates no output file.
  const BatchResult noLibraries = runPlanRepair(in, dir.file("x.glp"), QString());
  EXPECT_EQ(noLibraries.exitCode, 1);
  EXPECT_FALSE(QFile::exists(dir.file("x.glp")));
  EXPECT_EQ(runPlanRepair(dir.file("fehlt.glp"), out, libraryDir).exitCode, 1);
}

TEST_F(PlanBatchTest, RepairWritesNothingWhenTheLoadLeftTracksOut) {
  // The stranger's library is missing: a repaired file would lack it, in place for good.
  const QByteArray original = twoStraightsAndAStranger(false);
  const QString in = dir.write("in.glp", original);
  const QString elsewhere = dir.file("neu.glp");
  struct Case {
    const char* what;
    QString out;
  };
  for (const Case& c : {Case{"in place", in}, Case{"elsewhere", elsewhere}}) {
    const BatchResult r = runPlanRepair(in, c.out, libraryDir);
    EXPECT_EQ(r.exitCode, 2) << c.what;
    EXPECT_TRUE(r.error.startsWith("Der Gleisplan konnte nicht vollständig geladen werden")) << c.what;
  }
  // Whether the repair targets the input or another path, the input keeps its exact bytes and no
  // other file appears.
  EXPECT_EQ(dir.read(in), original);
  EXPECT_FALSE(QFile::exists(elsewhere));
}

