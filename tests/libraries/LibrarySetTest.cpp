/*
 * Checks how a LibrarySet finds library files, opens them and gives each a slice of the shared
 * definition table TrackDefs. Files are opened from the last name back, so the last file starts at
 * position 1 and each earlier one follows the slices before it; positions are one-based, position
 * p being TrackDefs[p - 1]. Libraries with AutomaticStart are loaded, the others only opened with
 * their slice left invalid, and loadLibraries later loads chosen ones, sets their flag in the file
 * and keeps their slices. Messages go to RecordingDialogs, whose entries the tests compare.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "libraries/ErrorTexts.h"
#include "libraries/LibrarySet.h"
#include "support/LibraryBuilder.h"
#include "support/RecordingDialogs.h"
#include "support/TempDir.h"

namespace {
const QString kDamaged = QStringLiteral("Dise Gleisbibliothek ist beschädigt!");

// dialogs is declared before set, so it already exists when set is built from it.
class LibrarySetTest : public ::testing::Test {
 protected:
  TempDir dir;
  RecordingDialogs dialogs;
  LibrarySet set{dialogs};

  void load() {
    set.BiblioPath = dir.folder();
    set.LoadAllBiblios();
  }
  const GleisBibliothek& lib(const QString& trimmedName) {
    const int i = set.indexOfName(trimmedName);
    EXPECT_GE(i, 0) << qPrintable(trimmedName);
    // A name that is not found fails the expectation and falls back to index 0, so the test goes
    // on with a reference instead of indexing with -1.
    return set.Biblios[std::max(i, 0)];
  }
};
}  // namespace

TEST_F(LibrarySetTest, SlicesFollowTheListingOpenedFromTheLastName) {
  dir.write("a.bbl", fixtures::straightsLibrary("A", 10, true));
  dir.write("b.bbl", fixtures::straightsLibrary("B", 5, false));
  // Neither c.txt nor d.BBL is taken up as a library: only two remain.
  dir.write("c.txt", fixtures::straightsLibrary("C", 3, true));
  dir.write("d.BBL", fixtures::straightsLibrary("D", 3, true));
  load();

  ASSERT_EQ(set.Biblios.size(), 2u);
  EXPECT_TRUE(set.BibliosPresent);
  const auto& a = set.Biblios[0];
  const auto& b = set.Biblios[1];
  // b opens first and takes positions 1 to 5 without loading, so TrackDefs[0] to [4] are invalid;
  // a then starts at 6 and loads its straights of length 1 to 10 into TrackDefs[5] to [14].
  EXPECT_EQ(b.StartIndex, 1);
  EXPECT_EQ(b.Status, GleisBibliothek::kGeoeffnet);
  EXPECT_EQ(a.StartIndex, 6);
  EXPECT_EQ(a.Status, GleisBibliothek::kGeladen);
  ASSERT_EQ(set.TrackDefs.size(), 15u);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(set.TrackDefs[i].Gueltig) << i;
  for (int i = 5; i < 15; ++i) EXPECT_EQ(set.TrackDefs[i].Laenge, float(i - 4)) << i;
  // Only the loaded A is named; the "..." entry follows because b is only opened, and it is absent
  // when everything is loaded, as EmptyLibraryWithAutoStartIsLoadedAndListed shows.
  EXPECT_EQ(set.chooserEntries(), (QStringList{"A", "..."}));
  EXPECT_TRUE(dialogs.entries.empty());
}

TEST_F(LibrarySetTest, RejectedFileTakesNoSliceAndKeepsItsStatus) {
  dir.write("a.bbl", fixtures::straightsLibrary("A", 2));
  QByteArray bad = fixtures::straightsLibrary("B", 4);
  // Lower-casing the first letter of the signature is enough for the file to be refused.
  bad[0] = 'l';
  const QString badPath = dir.write("b.bbl", bad);
  dir.write("c.bbl", fixtures::straightsLibrary("C", 3));
  load();

  ASSERT_EQ(set.Biblios.size(), 3u);
  EXPECT_EQ(set.Biblios[2].StartIndex, 1);
  EXPECT_EQ(set.Biblios[1].Status, GleisBibliothek::kNichtGeladen);
  // The refused b takes no slice: c gets 1 to 3 and a starts right after at 4.
  EXPECT_EQ(set.Biblios[0].StartIndex, 4);  // as if b were not there
  EXPECT_EQ(set.Biblios[0].Status, GleisBibliothek::kGeladen);
  ASSERT_EQ(dialogs.entries.size(), 1u);
  // ErrorText(9, path) builds the refusal text, shown as an error under the default title.
  EXPECT_EQ(dialogs.entries[0].text, ErrorText(9, badPath));
  EXPECT_EQ(dialogs.entries[0].icon, MessageIcon::Error);
  EXPECT_EQ(dialogs.entries[0].title, QStringLiteral("Ferolin"));
  EXPECT_TRUE(dialogs.entries[0].text.startsWith("ERROR(9): Die Gleisbibliothek "));
}

// The libraries' messages carry the title of the program that runs them.
TEST_F(LibrarySetTest, MessagesCarryTheRunningProgramsTitle) {
  // Text that is no library, so loading must raise a message.
  dir.write("a.bbl", QByteArray("kein Gleis"));
  dialogs.setProgramTitle(QStringLiteral("Kestrin"));
  load();
  ASSERT_FALSE(dialogs.entries.empty());
  EXPECT_EQ(dialogs.entries[0].title, QStringLiteral("Kestrin"));
}

TEST_F(LibrarySetTest, EmptyLibraryWithAutoStartIsLoadedAndListed) {
  dir.write("leer.bbl", fixtures::library("Leer", {}, true));
  load();
  ASSERT_EQ(set.Biblios.size(), 1u);
  EXPECT_EQ(set.Biblios[0].Status, GleisBibliothek::kGeladen);
  // Even with no records the table holds one entry after loading.
  EXPECT_EQ(set.TrackDefs.size(), 1u);
  EXPECT_EQ(set.chooserEntries(), QStringList{"Leer"});
}

TEST_F(LibrarySetTest, NoLibraryFileLeavesLibrariesAbsent) {
  dir.write("notes.txt", "x");
  load();
  EXPECT_FALSE(set.BibliosPresent);
  EXPECT_TRUE(set.chooserEntries().isEmpty());
  // A folder that does not exist also leaves the libraries absent.
  set.BiblioPath = dir.file("missing/");
  set.LoadAllBiblios();
  EXPECT_FALSE(set.BibliosPresent);
}

TEST_F(LibrarySetTest, DamagedLibraryWarnsOnceAndKeepsItsWholeSlice) {
  // Claims 300 records but holds 3: one message, not 297.
  QByteArray bytes = fixtures::straightsLibrary("Kaputt", 3);
  // Writes 300 as the little-endian record count at bytes 54 and 55.
  bytes[54] = char(300 & 0xFF);
  bytes[55] = char(300 >> 8);
  dir.write("a.bbl", bytes);
  dir.write("b.bbl", fixtures::straightsLibrary("B", 2));
  load();

  EXPECT_EQ(dialogs.count(kDamaged), 1);
  const auto& a = lib("Kaputt");
  EXPECT_EQ(a.Status, GleisBibliothek::kGeladen);
  // B's two records take positions 1 and 2, so Kaputt starts at 3 and keeps all 300 claimed
  // positions, 3 to 302: its three straights fill TrackDefs[2] to [4] and the rest, up to [301],
  // stay invalid.
  EXPECT_EQ(a.StartIndex, 3);
  ASSERT_EQ(set.TrackDefs.size(), 302u);
  EXPECT_TRUE(set.TrackDefs[2].Gueltig);
  EXPECT_TRUE(set.TrackDefs[4].Gueltig);
  EXPECT_FALSE(set.TrackDefs[5].Gueltig);
  EXPECT_FALSE(set.TrackDefs[301].Gueltig);
}

// Definition positions are 16-bit. Once the slices before a library had filled every position,
// its start wrapped round to -32768 and its records were written far in front of the table.
TEST_F(LibrarySetTest, ALibraryPastTheTableIsRefusedByNameAndTheOthersLoad) {
  // Opened from the last name: d reserves all but three positions, c takes those three.
  dir.write("a.bbl", fixtures::library("Leer", {}, true));
  const QString bPath = dir.write("b.bbl", fixtures::straightsLibrary("B", 3, true));
  dir.write("c.bbl", fixtures::straightsLibrary("C", 3, true));
  // d is only a header claiming kMaxTrackDefs - 3 records, without AutomaticStart.
  dir.write("d.bbl", writeLibraryHeader(fixtures::header("D", kMaxTrackDefs - 3, false)));
  load();

  EXPECT_EQ(lib("D").Status, GleisBibliothek::kGeoeffnet);
  // d reserves positions 1 to kMaxTrackDefs - 3 and c takes the last three, ending at
  // kMaxTrackDefs, so b finds no room: it stays unloaded with its path cleared and a single
  // message names it, while Leer, which has no records, still loads.
  EXPECT_EQ(lib("C").StartIndex, kMaxTrackDefs - 2);
  EXPECT_EQ(lib("C").Status, GleisBibliothek::kGeladen);
  EXPECT_EQ(set.Biblios[1].Status, GleisBibliothek::kNichtGeladen);
  EXPECT_TRUE(set.Biblios[1].Path.isEmpty());
  EXPECT_EQ(lib("Leer").Status, GleisBibliothek::kGeladen);
  ASSERT_EQ(set.TrackDefs.size(), std::size_t(kMaxTrackDefs));
  // Position kMaxTrackDefs is TrackDefs[kMaxTrackDefs - 1], c's third straight of length 3.
  EXPECT_EQ(set.TrackDefs[kMaxTrackDefs - 1].Laenge, 3.0f);
  EXPECT_EQ(set.chooserEntries(), (QStringList{"Leer", "C", "..."}));
  EXPECT_EQ(dialogs.messages(),
            QStringList{"Die Gleisbibliothek " + bPath +
                        " passt nicht mehr in die Gleistabelle: Alle Gleisbibliotheken zusammen dürfen höchstens "
                        "32767 Gleise haben."});
}

TEST_F(LibrarySetTest, MissingFileIsReported) {
  GleisBibliothek lib;
  lib.StartIndex = 1;
  const QString path = dir.file("fehlt.bbl");
  // The file does not exist, so the library stays not loaded and only the not-found message
  // appears.
  EXPECT_FALSE(lib.OpenBiblio(path, 0, false, set.TrackDefs, dialogs));
  EXPECT_EQ(lib.Status, GleisBibliothek::kNichtGeladen);
  EXPECT_EQ(dialogs.messages(), QStringList{"Die Gleisbibliothek " + path + " konnte nicht gefunden werden."});
}

TEST_F(LibrarySetTest, HeaderRewriteOfAnUnloadedLibraryKeepsEveryRecordByte) {
  const QByteArray original = fixtures::straightsLibrary("B", 5, false);
  const QString path = dir.write("b.bbl", original);
  load();
  // b is not auto-started, so it is only opened and listed as the one unloaded library.
  ASSERT_EQ(set.unloadedLibraries(), std::vector<int>{0});

  GleisBibliothek b = set.Biblios[0];
  b.AutomaticStart = true;
  // Saving an unloaded library with AutomaticStart set rewrites only the header: the record bytes
  // and the first 58 bytes stay, and bytes 58 and 59 become FF FF.
  ASSERT_TRUE(b.SaveAs(path, set.TrackDefs, dialogs));
  const QByteArray after = dir.read(path);
  ASSERT_EQ(after.size(), original.size());
  EXPECT_EQ(after.mid(kLibraryHeaderSize), original.mid(kLibraryHeaderSize));
  EXPECT_EQ(after.mid(58, 2), QByteArray("\xff\xff", 2));
  EXPECT_EQ(after.left(58), original.left(58));
}

TEST_F(LibrarySetTest, SavingALoadedLibraryShorterKeepsTheOldTail) {
  const QByteArray original = fixtures::straightsLibrary("A", 4);
  const QString path = dir.write("a.bbl", original);
  load();
  GleisBibliothek a = set.Biblios[0];
  // Claims 2 of its 4 records; saving writes the new count at bytes 54 and 55 but keeps the file's
  // length and every byte from 60 on, so the old third and fourth records remain behind the count.
  a.AllTracks = 2;
  ASSERT_TRUE(a.SaveAs(path, set.TrackDefs, dialogs));
  const QByteArray after = dir.read(path);
  EXPECT_EQ(after.size(), original.size());
  EXPECT_EQ(after.mid(54, 2), QByteArray("\x02\x00", 2));
  EXPECT_EQ(after.mid(60), original.mid(60));
}

TEST_F(LibrarySetTest, UnwritableLibraryIsReportedAndNothingIsLeftBehind) {
  const QByteArray original = fixtures::straightsLibrary("A", 2);
  const QString path = dir.write("a.bbl", original);
  load();
  // A file where the folder should be: no temporary file can be made beside the target.
  const QString blocked = dir.file("a.bbl/b.bbl");
  EXPECT_FALSE(set.Biblios[0].SaveAs(blocked, set.TrackDefs, dialogs));
  ASSERT_EQ(dialogs.entries.size(), 1u);
  EXPECT_EQ(dialogs.entries[0].icon, MessageIcon::Error);
  EXPECT_TRUE(dialogs.entries[0].text.startsWith("Die Gleisbibliothek " + blocked + " konnte nicht gespeichert werden"));
  EXPECT_EQ(dir.read(path), original);
  // Listing hidden files too shows that no temporary file was left beside the untouched original.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.bbl"});
}

TEST_F(LibrarySetTest, LoadingCheckedLibrariesSetsTheirFlagAndKeepsSlices) {
  dir.write("a.bbl", fixtures::straightsLibrary("A", 3, true));
  const QString bPath = dir.write("b.bbl", fixtures::straightsLibrary("B", 2, false));
  dir.write("c.bbl", fixtures::straightsLibrary("C", 4, false));
  load();
  EXPECT_EQ(set.unloadedLibraries(), (std::vector<int>{1, 2}));
  const int startB = set.Biblios[1].StartIndex;

  struct Observer : LibraryLoadObserver {
    QStringList calls;
    void reloading(bool active) override { calls << (active ? "wait" : "ready"); }
    void librariesChanged() override { calls << "changed"; }
  } observer;
  set.setObserver(&observer);
  // Loads b, at index 1; c stays only opened.
  set.loadLibraries({1});

  // The observer hears the reload start and end, then that the libraries changed, in this order.
  EXPECT_EQ(observer.calls, (QStringList{"wait", "ready", "changed"}));
  EXPECT_EQ(lib("B").Status, GleisBibliothek::kGeladen);
  EXPECT_EQ(lib("B").StartIndex, startB);
  EXPECT_EQ(lib("C").Status, GleisBibliothek::kGeoeffnet);
  EXPECT_EQ(lib("A").Status, GleisBibliothek::kGeladen);
  // Position startB is TrackDefs[startB - 1], b's first record, now valid.
  EXPECT_TRUE(set.TrackDefs[startB - 1].Gueltig);
  // Loading writes AutomaticStart into b's file, so b also loads at the next start.
  EXPECT_EQ(readLibraryBytes(dir.read(bPath), false).header.AutomaticStart, true);
  EXPECT_EQ(set.unloadedLibraries(), std::vector<int>{2});
}

TEST(GetFiles, SortsCaseInsensitivelyThenByBytesAndSkipsFolders) {
  TempDir dir;
  for (const char* n : {"b.bbl", "B.bbl", "a.bbl", "Z.bbl", ".hidden.bbl"}) dir.write(n, "x");
  QDir(dir.path()).mkdir("sub.bbl");
  // Case is ignored first and bytes then decide: B (0x42) comes before b (0x62), and the dot sorts
  // before any letter, putting .hidden.bbl first; the folder sub.bbl is skipped.
  EXPECT_EQ(GetFiles(dir.folder()), (QStringList{".hidden.bbl", "a.bbl", "B.bbl", "b.bbl", "Z.bbl"}));
  // A folder that does not exist and an empty path both give no files.
  EXPECT_TRUE(GetFiles(dir.file("nothing")).isEmpty());
  EXPECT_TRUE(GetFiles(QString()).isEmpty());
}

TEST_F(LibrarySetTest, ThePlansOwnLibraryLiesBehindTheFolderAndStaysThroughAReload) {
  dir.write("a.bbl", fixtures::straightsLibrary("A", 3, true));
  dir.write("b.bbl", fixtures::straightsLibrary("B", 2, false));
  load();
  EXPECT_EQ(set.planLibrary(), -1);
  // The plan's library is appended after the folder's two, at index 2, and addPlanDefinition
  // returns one-based positions within it.
  const int plan = set.attachPlanLibrary("Flexgleise (Plan)");
  EXPECT_EQ(plan, 2);
  EXPECT_EQ(set.addPlanDefinition(fixtures::straight(7)), 1);
  EXPECT_EQ(set.addPlanDefinition(fixtures::straight(8)), 2);
  const GleisBibliothek& p = set.Biblios[std::size_t(plan)];
  EXPECT_EQ(p.StartIndex, 6);  // after B's 2 and A's 3
  EXPECT_EQ(p.Status, GleisBibliothek::kGeladen);
  EXPECT_EQ(set.definition(plan, 2)->Laenge, 8.0f);
  // Not a library of the folder: not listed, not found by its name.
  EXPECT_EQ(set.chooserEntries(), (QStringList{"A", "..."}));
  EXPECT_EQ(set.indexOfName("Flexgleise (Plan)"), -1);
  // Only b is still unloaded; the plan's library is not counted.
  EXPECT_EQ(set.unloadedLibraries(), std::vector<int>{1});

  // Loading B reloads the folder: the plan's library is still the last, with its definitions.
  set.loadLibraries({1});
  ASSERT_EQ(set.planLibrary(), 2);
  // After the reload it is still at index 2, with its first definition of length 7.
  EXPECT_EQ(set.definition(2, 1)->Laenge, 7.0f);
  EXPECT_EQ(set.definition(1, 2)->Laenge, 2.0f);  // B's records did not overwrite it
  set.removePlanLibrary();
  // Removing it leaves only the folder's two libraries.
  EXPECT_EQ(set.planLibrary(), -1);
  EXPECT_EQ(set.Biblios.size(), 2u);
}

// An installed program reads the system's starter libraries beside the user's own folder.
class SystemLibrariesTest : public ::testing::Test {
 protected:
  TempDir dir;
  RecordingDialogs dialogs;
  LibrarySet set{dialogs};
  const QString user = dir.file("user/Bibliotheken/");
  const QString system = dir.file("system/Bibliotheken/");

  // Both folders are set before loading; a user file hides the system file of the same name.
  void load() {
    set.BiblioPath = user;
    set.SystemBiblioPath = system;
    set.LoadAllBiblios();
  }
};

TEST_F(SystemLibrariesTest, BothFoldersListTogetherAndTheUsersFileHidesTheSystemsOfTheSameName) {
  dir.write("system/Bibliotheken/h0.bbl", fixtures::straightsLibrary("System H0", 4, true));
  dir.write("system/Bibliotheken/n.bbl", fixtures::straightsLibrary("N", 2, false));
  dir.write("user/Bibliotheken/H0.bbl", fixtures::straightsLibrary("Eigene", 3, true));
  dir.write("user/Bibliotheken/h0.bbl", fixtures::straightsLibrary("User H0", 5, true));
  load();

  // One listing, ordered as one folder's would be: the slices depend on the names alone.
  EXPECT_EQ(set.libraryFiles(),
            (QStringList{user + "H0.bbl", user + "h0.bbl", system + "n.bbl"}));
  ASSERT_EQ(set.Biblios.size(), 3u);
  EXPECT_EQ(set.Biblios[1].BName.trimmed(), "User H0");
  // Opened from the last name: n takes 1 and 2, User H0 3 to 7, and Eigene starts at 8.
  EXPECT_EQ(set.Biblios[2].StartIndex, 1);
  EXPECT_EQ(set.Biblios[1].StartIndex, 3);
  EXPECT_EQ(set.Biblios[0].StartIndex, 8);
  EXPECT_TRUE(set.BibliosPresent);

  // Without a folder of the user's yet, the system's libraries still load.
  LibrarySet fresh{dialogs};
  fresh.BiblioPath = dir.file("nobody/Bibliotheken/");
  fresh.SystemBiblioPath = system;
  fresh.LoadAllBiblios();
  // Only the system's auto-started h0 loads; n stays only opened.
  EXPECT_EQ(fresh.chooserEntries(), (QStringList{"System H0", "..."}));
}

TEST_F(SystemLibrariesTest, ChangingASystemLibraryWritesTheUsersCopyAndLeavesTheInstalledFile) {
  const QByteArray installed = fixtures::straightsLibrary("N", 2, false);
  const QString systemFile = dir.write("system/Bibliotheken/n.bbl", installed);
  dir.write("system/Bibliotheken/a.bbl", fixtures::straightsLibrary("A", 1, false));
  load();  // the user's folder does not exist yet: the first change makes it
  // Neither system library is auto-started: a is index 0, n index 1.
  ASSERT_EQ(set.unloadedLibraries(), (std::vector<int>{0, 1}));

  // Loading n cannot write the installed file, so a copy with AutomaticStart set goes into the
  // user's folder, which is created on the way.
  set.loadLibraries({1});
  EXPECT_TRUE(dialogs.entries.empty());
  EXPECT_EQ(dir.read(systemFile), installed);
  const QString copy = user + "n.bbl";
  EXPECT_EQ(readLibraryBytes(dir.read(copy), false).header.AutomaticStart, true);
  // Read from the copy from now on, with the slice it had; the other stays the system's.
  EXPECT_EQ(set.Biblios[1].Path, copy);
  EXPECT_EQ(set.Biblios[1].Status, GleisBibliothek::kGeladen);
  EXPECT_EQ(set.Biblios[1].StartIndex, 1);
  EXPECT_EQ(set.Biblios[0].Path, system + "a.bbl");
  // A library of the user's own is written where it lies.
  EXPECT_EQ(set.writablePath(1), copy);
}

TEST_F(SystemLibrariesTest, ACopyThatCannotBeMadeSaysWhyAndChangesNothing) {
  const QByteArray installed = fixtures::straightsLibrary("N", 2, false);
  const QString systemFile = dir.write("system/Bibliotheken/n.bbl", installed);
  // A file named user stands where the user's library folder would have to be created.
  dir.write("user", "a file where the user's folder would be");
  load();
  QString reason;
  // writablePath returns an empty path and fills reason when no writable copy can be made; the
  // library keeps its system path.
  EXPECT_TRUE(set.writablePath(0, &reason).isEmpty());
  EXPECT_TRUE(reason.contains("konnte nicht angelegt werden")) << qPrintable(reason);
  EXPECT_EQ(set.Biblios[0].Path, systemFile);

  set.loadLibraries({0});
  ASSERT_EQ(dialogs.entries.size(), 1u);
  EXPECT_TRUE(dialogs.entries[0].text.startsWith("Die Gleisbibliothek " + systemFile + " konnte nicht gespeichert werden"))
      << qPrintable(dialogs.entries[0].text);
  EXPECT_EQ(dir.read(systemFile), installed);
  // The failed copy is reported once, the installed file stays unchanged, and the library stays
  // only opened.
  EXPECT_EQ(set.Biblios[0].Status, GleisBibliothek::kGeoeffnet);
}
