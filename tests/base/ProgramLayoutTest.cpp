// Where the programs find their files, from where they lie: a program folder of their own or an
// installation's bin/ and share/lumvard/.
#include <gtest/gtest.h>

#include <QDir>

#include "base/ProgramLayout.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

// Checks how ProgramLayout derives its folders from where a program lies. In a plain program
// folder every path is under that folder and no system library folder is set. A bin/ holding
// ferolin next to share/lumvard/Data/fileicon.ico counts as installed: shared data is read from
// share/lumvard/, and the user's libraries and reports go below XDG_DATA_HOME and XDG_STATE_HOME.
// Each test builds its files in a TempDir and checks around() for Ferolin and Kestrin together
// with ofProgramFolder(), and all three must meet the same expectations. ScopedEnv sets the XDG
// variables only for its own scope.
TEST(ProgramLayout, ProgramFolderHoldsEverythingAndTakesWhatTheUserWrites) {
  TempDir tmp;
  tmp.write("Ferolin/ferolin", "program");
  tmp.write("Ferolin/Data/kestrin", "program");
  tmp.write("Ferolin/Data/fileicon.ico", "icon");
  // The trailing slash matters: every expected path below is this string plus a relative part.
  const QString folder = tmp.file("Ferolin/");
  // Ferolin lies in the program folder, Kestrin in its Data/.
  for (const ProgramLayout& layout : {ProgramLayout::around(tmp.file("Ferolin")),
                                      ProgramLayout::around(tmp.file("Ferolin/Data"), ProgramLayout::Program::Kestrin),
                                      ProgramLayout::ofProgramFolder(folder)}) {
    EXPECT_FALSE(layout.installed);
    EXPECT_EQ(layout.programFolder, folder);
    EXPECT_EQ(layout.kestrinProgram, folder + "Data/kestrin");
    EXPECT_EQ(layout.libraryFolder, folder + "Bibliotheken/");
    EXPECT_TRUE(layout.systemLibraryFolder.isEmpty());
    EXPECT_EQ(layout.reportFolder, folder);
    // An uninstalled layout has no system library folder, so systemLibrariesBeside is empty even
    // for the layout's own library folder.
    EXPECT_TRUE(layout.systemLibrariesBeside(layout.libraryFolder).isEmpty());
  }
}

TEST(ProgramLayout, InstalledProgramsReadShareAndWriteBelowTheUsersFolders) {
  TempDir tmp;
  const ScopedEnv data("XDG_DATA_HOME", tmp.file("home/data").toUtf8());
  const ScopedEnv state("XDG_STATE_HOME", tmp.file("home/state").toUtf8());
  tmp.write("usr/bin/ferolin", "program");
  tmp.write("usr/bin/kestrin", "program");
  tmp.write("usr/share/lumvard/Data/fileicon.ico", "icon");
  const QString shared = tmp.file("usr/share/lumvard/");
  // The bin path is given once without and once with a trailing slash, and both must reach the
  // same layout.
  for (const ProgramLayout& layout : {ProgramLayout::around(tmp.file("usr/bin")),
                                      ProgramLayout::around(tmp.file("usr/bin/"), ProgramLayout::Program::Kestrin),
                                      ProgramLayout::ofProgramFolder(shared)}) {
    EXPECT_TRUE(layout.installed);
    EXPECT_EQ(layout.programFolder, shared);
    EXPECT_EQ(layout.kestrinProgram, tmp.file("usr/bin/kestrin"));
    EXPECT_EQ(layout.libraryFolder, tmp.file("home/data/lumvard/Bibliotheken/"));
    EXPECT_EQ(layout.systemLibraryFolder, shared + "Bibliotheken/");
    // Reports go to lumvard/ below XDG_STATE_HOME instead of the program folder used in the
    // uninstalled case.
    EXPECT_EQ(layout.reportFolder, tmp.file("home/state/lumvard/"));
    // The system's libraries come beside the user's folder however it is written, and only there.
    EXPECT_EQ(layout.systemLibrariesBeside(tmp.file("home/data/lumvard/Bibliotheken")), shared + "Bibliotheken/");
    EXPECT_EQ(layout.systemLibrariesBeside(tmp.file("home/data/lumvard/./Bibliotheken/")), shared + "Bibliotheken/");
    EXPECT_TRUE(layout.systemLibrariesBeside(tmp.file("elsewhere/")).isEmpty());
    // The shared library folder is not beside the user's folder, so handing it in also yields
    // empty.
    EXPECT_TRUE(layout.systemLibrariesBeside(shared + "Bibliotheken/").isEmpty());
  }
}

TEST(ProgramLayout, OnlyACompleteInstallationCountsAsInstalled) {
  struct Case {
    const char* what;
    QStringList files;
  };
  // Each case lacks one part of an installation: the ferolin program in bin, or the lumvard name
  // of the shared folder.
  const Case cases[] = {
      {"share/lumvard without the program in bin", {"usr/share/lumvard/Data/fileicon.ico", "usr/bin/other"}},
      {"the data folder under another name", {"usr/share/other/Data/fileicon.ico", "usr/bin/ferolin"}},
  };
  for (const Case& c : cases) {
    TempDir tmp;
    for (const QString& f : c.files) tmp.write(f, "x");
    EXPECT_FALSE(ProgramLayout::around(tmp.file("usr/bin")).installed) << c.what;
    // Without a full installation the bin folder is taken as a plain program folder, with a
    // trailing slash added.
    EXPECT_EQ(ProgramLayout::around(tmp.file("usr/bin")).programFolder, tmp.file("usr/bin/")) << c.what;
    EXPECT_FALSE(ProgramLayout::ofProgramFolder(tmp.file("usr/share/other/")).installed) << c.what;
  }
}

TEST(ProgramLayout, UserFoldersFollowXdgAndIgnoreRelativeValues) {
  TempDir tmp;
  {
    const ScopedEnv data("XDG_DATA_HOME", tmp.file("d/").toUtf8());
    const ScopedEnv state("XDG_STATE_HOME", tmp.file("s").toUtf8());
    EXPECT_EQ(userLibraryFolder(), tmp.file("d/lumvard/Bibliotheken/"));
    EXPECT_EQ(userStateFolder(), tmp.file("s/lumvard/"));
  }
  // A relative XDG value and an empty one are both ignored, and the folders fall back to
  // .local/share and .local/state under the home folder.
  const ScopedEnv data("XDG_DATA_HOME", "relative/data");
  const ScopedEnv state("XDG_STATE_HOME", "");
  EXPECT_EQ(userLibraryFolder(), QDir::homePath() + "/.local/share/lumvard/Bibliotheken/");
  EXPECT_EQ(userStateFolder(), QDir::homePath() + "/.local/state/lumvard/");
}
