// A plan that needs a library that is present but not loaded loads it, for this run only.
#include <gtest/gtest.h>

#include "libraries/LibraryFile.h"
#include "plan/PlanFile.h"
#include "PlanFixture.h"
#include "support/TempDir.h"

TEST(LibraryReloadTest, APresentLibraryIsLoadedWhenAPlanNeedsIt) {
  TempDir dir;
  dir.write("bib/a.bbl", fixtures::straightsLibrary("Alpha", 3, true));
  dir.write("bib/b.bbl", fixtures::straightsLibrary("Beta", 4, false));
  RecordingDialogs dialogs;
  LibrarySet libs(dialogs);
  libs.BiblioPath = dir.file("bib/");
  libs.LoadAllBiblios();
  ASSERT_EQ(libs.Biblios.size(), 2u);
  ASSERT_EQ(libs.Biblios[1].Status, GleisBibliothek::kGeoeffnet);

  PlanFileContents c;
  c.Libraries = {{7, "Beta"}, {3, "Alpha"}};
  c.BiblioMax = 1;
  PlanTrackRecord r;
  r.AnzahlMpoints = 1;
  r.BiblioIndex = 7;
  r.TrackBiblioIndex = 4;
  c.Tracks.push_back(r);
  r.BiblioIndex = 3;
  r.TrackBiblioIndex = 2;
  c.Tracks.push_back(r);
  c.TrackMax = 1;
  c.MPoints.resize(4);
  c.MpointMax = 3;
  const QString path = dir.write("p.glp", writePlanBytes(c));

  Plan plan(libs, dialogs);
  ASSERT_TRUE(plan.LoadFile(path));
  EXPECT_TRUE(dialogs.entries.empty());
  ASSERT_EQ(plan.Trackanzahl(), 2);
  EXPECT_EQ(libs.Biblios[1].Status, GleisBibliothek::kGeladen);
  const Track& beta = plan.Tracks[0];
  EXPECT_EQ(beta.BiblioIndex, 1);
  EXPECT_EQ(beta.BibliostartIndex, libs.Biblios[1].StartIndex - 1);
  ASSERT_NE(plan.definitionOf(beta), nullptr);
  EXPECT_FLOAT_EQ(plan.definitionOf(beta)->Laenge, 4.0f);  // Beta's fourth straight
  EXPECT_FLOAT_EQ(plan.definitionOf(plan.Tracks[1])->Laenge, 2.0f);
  // The file keeps its start-up mark.
  EXPECT_FALSE(readLibraryBytes(dir.read(dir.file("bib/b.bbl")), false).header.AutomaticStart);
  // Saved with the numbers of this run.
  const PlanFileContents saved = readPlanBytes(plan.planFileBytes());
  ASSERT_EQ(saved.Libraries.size(), 2u);
  EXPECT_EQ(saved.Libraries[0].Number, 1);
  EXPECT_EQ(saved.Libraries[0].Name.trimmed(), "Beta");
}

// Two libraries of one name: a plan takes the last one listed, the chooser shows the first; the
// definitions come from the slice of the library the name chose.
TEST(LibraryReloadTest, TwoLibrariesOfOneNameAPlanTakesTheLast) {
  TempDir dir;
  dir.write("bib/a.bbl", fixtures::straightsLibrary("Twin", 2, true));
  dir.write("bib/b.bbl", fixtures::straightsLibrary("Twin", 5, true));
  RecordingDialogs dialogs;
  LibrarySet libs(dialogs);
  libs.BiblioPath = dir.file("bib/");
  libs.LoadAllBiblios();
  ASSERT_EQ(libs.Biblios.size(), 2u);
  EXPECT_EQ(libs.indexOfName(QStringLiteral(" Twin "), LibrarySet::NameMatch::First), 0);
  EXPECT_EQ(libs.indexOfName(QStringLiteral("Twin"), LibrarySet::NameMatch::Last), 1);
  EXPECT_EQ(libs.indexOfName(QStringLiteral("Other"), LibrarySet::NameMatch::Last), -1);
  EXPECT_EQ(libs.chooserEntries(), QStringList{QStringLiteral("Twin")});
  // Each library's numbers count within its own slice.
  EXPECT_FLOAT_EQ(libs.definition(0, 2)->Laenge, 2.0f);
  EXPECT_FLOAT_EQ(libs.definition(1, 5)->Laenge, 5.0f);
  EXPECT_EQ(libs.position(1, 1), libs.Biblios[1].StartIndex - 1);
  EXPECT_EQ(libs.definition(2, 1), nullptr);

  PlanFileContents c;
  c.Libraries = {{4, "Twin"}};
  PlanTrackRecord r;
  r.AnzahlMpoints = 1;
  r.BiblioIndex = 4;
  r.TrackBiblioIndex = 5;  // only the second library has a fifth track
  c.Tracks.push_back(r);
  c.TrackMax = 0;
  c.MPoints.resize(2);
  c.MpointMax = 1;
  const QString path = dir.write("p.glp", writePlanBytes(c));
  Plan plan(libs, dialogs);
  ASSERT_TRUE(plan.LoadFile(path));
  ASSERT_EQ(plan.Trackanzahl(), 1);
  EXPECT_EQ(plan.Tracks[0].BiblioIndex, 1);
  EXPECT_FLOAT_EQ(plan.definitionOf(plan.Tracks[0])->Laenge, 5.0f);
}
