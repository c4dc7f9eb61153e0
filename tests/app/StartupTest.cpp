/*
 * Runs the program's start-up against a temporary program folder and checks what it loads, shows
 * and writes. Each test builds a StartupEnvironment that points at that folder and at a settings
 * file below config/, constructs FerolinProgram with recording dialogs and an optional observer,
 * and then calls ProgInitialize before reading Settings and Libraries. RecordingStartup logs every
 * observer callback as a string, so the order of version text, progress and splash can be
 * compared. SetUp places the icon file, whose absence ends start-up, and an old Log.txt, which a
 * successful start removes and an ended one keeps. Settings are planted in INI form through
 * storeSetting before the program is built, and saveSettings writes them back.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "app/OptionsModel.h"
#include "base/ProgramLayout.h"
#include "libraries/LibraryFile.h"
#include "support/LibraryBuilder.h"
#include "support/RecordingDialogs.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "app/FerolinProgram.h"
#include "libraries/ErrorTexts.h"

namespace {
// Records what start-up shows, in order.
class RecordingStartup : public StartupObserver {
 public:
  // Each observer call appends one entry, so comparisons cover both what was shown and in which
  // order.
  QStringList calls;
  void setVersionText(const QString& text) override { calls << "version " + text; }
  void setProgressMaximum(int max) override { calls << "progress max " + QString::number(max); }
  void advanceProgress() override { calls << "progress"; }
  // announce adds a separate show splash entry after the splash text.
  void loadingStarted(const QString& text, bool announce) override {
    calls << "splash " + text;
    if (announce) calls << "show splash";
  }
  void processEvents() override { calls << "events"; }
};

class Startup : public ::testing::Test {
 protected:
  TempDir app;
  RecordingDialogs dialogs;
  RecordingStartup observer;
  // Returned by jpegWriterAvailable; a test sets it to false to take the missing-writer path.
  bool jpeg = true;

  // The icon must exist for start-up to go on, and Log.txt lets tests see whether start-up removed
  // the old log.
  void SetUp() override {
    app.write("Data/fileicon.ico", "icon");
    app.write("Log.txt", "alt");
  }
  StartupEnvironment environment() {
    StartupEnvironment env;
    env.appPath = app.path();  // without the separator on purpose
    // storeSetting writes to this same file, so values stored before the program is built are read
    // at start.
    env.settingsFile = app.file("config/Lumvard.ini");
    env.jpegWriterAvailable = [this] { return jpeg; };
    env.jpegPluginPath = "/usr/lib/qt6/plugins/imageformats/libqjpeg.so";
    return env;
  }
  // The QSettings object is destroyed at the end of the call, which writes the value to the file
  // before any program reads it.
  void storeSetting(const QString& key, const QString& value) {
    QSettings store(app.file("config/Lumvard.ini"), QSettings::IniFormat);
    store.setValue(key, value);
  }
};
}  // namespace

TEST_F(Startup, LoadsSettingsAndLibrariesInOrder) {
  app.write("Bibliotheken/a.bbl", fixtures::straightsLibrary("A", 3));
  app.write("Bibliotheken/b.bbl", fixtures::straightsLibrary("B", 2, false));
  storeSetting("Settings/ColorLines", "255");
  storeSetting("Settings/BiblioPath", app.folder() + "Bibliotheken/");

  FerolinProgram program(environment(), dialogs, &observer);
  // The path was given without a separator and comes back with one.
  EXPECT_EQ(program.AppPath(), app.folder());
  EXPECT_EQ(program.ProgInitialize(), FerolinProgram::StartOutcome::Ready);

  EXPECT_TRUE(dialogs.entries.empty());
  // A successful start removes the old log.
  EXPECT_FALSE(QFile::exists(app.file("Log.txt")));
  EXPECT_EQ(program.Settings.ColorLines, 255);
  EXPECT_EQ(program.Colors[0], 255);
  EXPECT_EQ(program.Colors[3], 12500670);
  EXPECT_EQ(program.OSName, "Unbekanntes Betriebssystem");
  EXPECT_TRUE(program.Libraries.BibliosPresent);
  // b.bbl, written with the automatic-load flag off, is only opened; the definitions of both
  // libraries still enter TrackDefs, 3 + 2 = 5.
  ASSERT_EQ(program.Libraries.Biblios.size(), 2u);
  EXPECT_EQ(program.Libraries.Biblios[0].Status, "Geladen");
  EXPECT_EQ(program.Libraries.Biblios[1].Status, "Geöffnet");
  EXPECT_EQ(program.Libraries.Biblios[0].StartIndex, 3);
  EXPECT_EQ(program.Libraries.TrackDefs.size(), 5u);

  // The version comes first, then events, then a progress maximum equal to the two .bbl files.
  const QStringList expectedStart = {"version Version 1.1.9", "events", "progress max 2"};
  EXPECT_EQ(observer.calls.mid(0, 3), expectedStart);
  EXPECT_EQ(observer.calls.count("progress"), 3);
  EXPECT_TRUE(observer.calls.contains("show splash"));
}

TEST_F(Startup, MissingJpegWriterEndsBeforeAnythingElse) {
  jpeg = false;
  // Both the writer and the icon are missing, yet the single message names the plugin path, so the
  // writer check runs first.
  QDir().remove(app.file("Data/fileicon.ico"));
  FerolinProgram program(environment(), dialogs, &observer);
  EXPECT_EQ(program.ProgInitialize(), FerolinProgram::StartOutcome::Ended);
  ASSERT_EQ(dialogs.entries.size(), 1u);
  EXPECT_EQ(dialogs.entries[0].icon, MessageIcon::Error);
  EXPECT_EQ(dialogs.entries[0].title, "Ferolin");
  EXPECT_EQ(dialogs.entries[0].text, ErrorText(2, "/usr/lib/qt6/plugins/imageformats/libqjpeg.so"));
  // A start that ends keeps the old log.
  EXPECT_TRUE(QFile::exists(app.file("Log.txt")));
}

TEST_F(Startup, MissingIconEndsWithError2) {
  app.write("Bibliotheken/a.bbl", fixtures::straightsLibrary("A", 3));
  QDir().remove(app.file("Data/fileicon.ico"));
  FerolinProgram program(environment(), dialogs, &observer);
  EXPECT_EQ(program.ProgInitialize(), FerolinProgram::StartOutcome::Ended);
  ASSERT_EQ(dialogs.entries.size(), 1u);
  EXPECT_EQ(dialogs.entries[0].text, ErrorText(2, app.folder() + "Data/fileicon.ico"));
  EXPECT_EQ(dialogs.entries[0].icon, MessageIcon::Error);
  EXPECT_TRUE(QFile::exists(app.file("Log.txt")));
  // Start-up ends at the icon check before any library loads, so none are listed and no progress
  // maximum is set.
  EXPECT_TRUE(program.Libraries.Biblios.empty());
  EXPECT_FALSE(observer.calls.contains("progress max 1"));
}

TEST_F(Startup, WithoutAnyLibraryFolderStartSucceedsWithoutLibraries) {
  // Neither the stored folder nor the program's own Bibliotheken exists, so the path is cleared
  // and start-up goes on with no message.
  storeSetting("Settings/BiblioPath", app.folder() + "gibt-es-nicht/");
  FerolinProgram program(environment(), dialogs, &observer);
  EXPECT_EQ(program.ProgInitialize(), FerolinProgram::StartOutcome::Ready);
  EXPECT_FALSE(program.Libraries.BibliosPresent);
  EXPECT_TRUE(program.Libraries.Biblios.empty());
  EXPECT_TRUE(program.Settings.BiblioPath.isEmpty());
  EXPECT_TRUE(dialogs.entries.empty());
}

TEST_F(Startup, MissingLibraryFolderFallsBackToTheProgramsOwn) {
  app.write("Bibliotheken/a.bbl", fixtures::straightsLibrary("A", 1));
  // The stored folder is missing, so the program folder's Bibliotheken, which holds a.bbl, takes
  // its place.
  storeSetting("Settings/BiblioPath", "/nonexistent-ferolin/");
  FerolinProgram program(environment(), dialogs, &observer);
  EXPECT_EQ(program.ProgInitialize(), FerolinProgram::StartOutcome::Ready);
  EXPECT_EQ(program.Settings.BiblioPath, app.folder() + "Bibliotheken/");
  EXPECT_TRUE(program.Libraries.BibliosPresent);
  ASSERT_EQ(program.Libraries.Biblios.size(), 1u);
}

TEST_F(Startup, EmptyLibraryFolderLeavesLibrariesAbsent) {
  QDir().mkpath(app.file("Bibliotheken"));
  // The folder exists but holds no .bbl file: the path is kept while BibliosPresent stays false.
  app.write("Bibliotheken/liesmich.txt", "x");
  FerolinProgram program(environment(), dialogs, &observer);
  EXPECT_EQ(program.ProgInitialize(), FerolinProgram::StartOutcome::Ready);
  EXPECT_FALSE(program.Libraries.BibliosPresent);
  EXPECT_EQ(program.Settings.BiblioPath, app.folder() + "Bibliotheken/");
}

// A store that cannot be written is told as a warning with its reason; the old store stays.
TEST_F(Startup, SettingsThatCannotBeWrittenAreAWarningWithTheReason) {
  FerolinProgram program(environment(), dialogs);
  ASSERT_EQ(program.ProgInitialize(), FerolinProgram::StartOutcome::Ready);
  // A folder at the store's file path makes the write fail; clearing the entries first leaves only
  // the save's message to count.
  QDir().mkpath(app.file("config/Lumvard.ini/x"));  // a folder where the store belongs
  dialogs.entries.clear();
  EXPECT_FALSE(program.saveSettings());
  ASSERT_EQ(dialogs.entries.size(), 1u);
  EXPECT_EQ(dialogs.entries[0].icon, MessageIcon::Warning);
  EXPECT_EQ(dialogs.entries[0].title, QStringLiteral("Ferolin"));
  EXPECT_TRUE(dialogs.entries[0].text.startsWith("Die Einstellungen konnten nicht gespeichert werden: "))
      << dialogs.entries[0].text.toStdString();
  // The blocking folder is still there afterwards, so the failed save removed nothing.
  EXPECT_TRUE(QFileInfo(app.file("config/Lumvard.ini/x")).isDir());
}

TEST_F(Startup, SettingsWrittenAtExitReadBackAtNextStart) {
  {
    // The block destroys the first program before the second one reads the same store.
    FerolinProgram program(environment(), dialogs);
    ASSERT_EQ(program.ProgInitialize(), FerolinProgram::StartOutcome::Ready);
    program.Settings.RasterAbstand = 50;
    program.Settings.MainWidth = 9000;
    ASSERT_TRUE(program.saveSettings());
  }
  FerolinProgram next(environment(), dialogs);
  ASSERT_EQ(next.ProgInitialize(), FerolinProgram::StartOutcome::Ready);
  EXPECT_EQ(next.Settings.RasterAbstand, 50);
  EXPECT_EQ(next.Settings.MainWidth, 9000.0f);
}

// Installed system-wide, the program folder is share/lumvard/ and read-only: the user's libraries
// live below $XDG_DATA_HOME beside the system's, a change to a system library goes into the user's
// copy, and reports go below $XDG_STATE_HOME.
TEST(InstalledStartup, UsesTheSystemsLibrariesAndWritesOnlyBelowTheUsersFolders) {
  TempDir tmp;
  // ScopedEnv sets XDG_DATA_HOME and XDG_STATE_HOME for this test only, so the user folders land
  // in the temporary tree.
  const ScopedEnv data("XDG_DATA_HOME", tmp.file("home/data").toUtf8());
  const ScopedEnv state("XDG_STATE_HOME", tmp.file("home/state").toUtf8());
  tmp.write("usr/bin/ferolin", "program");
  tmp.write("usr/share/lumvard/Data/fileicon.ico", "icon");
  const QByteArray h0 = fixtures::straightsLibrary("H0", 3, true);
  const QByteArray n = fixtures::straightsLibrary("N", 2, false);
  const QString systemH0 = tmp.write("usr/share/lumvard/Bibliotheken/h0.bbl", h0);
  const QString systemN = tmp.write("usr/share/lumvard/Bibliotheken/n.bbl", n);
  const QString shared = tmp.file("usr/share/lumvard/");
  const QString user = tmp.file("home/data/lumvard/Bibliotheken/");

  RecordingDialogs dialogs;
  StartupEnvironment env;
  // The program folder is the shared one, and the checks below confirm that its library files stay
  // as installed.
  env.appPath = shared;
  env.settingsFile = tmp.file("home/config/Lumvard.ini");
  FerolinProgram program(env, dialogs);
  ASSERT_EQ(program.ProgInitialize(), FerolinProgram::StartOutcome::Ready);
  EXPECT_TRUE(dialogs.entries.empty());
  EXPECT_EQ(program.Settings.BiblioPath, user);
  // Start-up creates the user's library folder.
  EXPECT_TRUE(QDir(user).exists());
  EXPECT_EQ(program.Libraries.SystemBiblioPath, shared + "Bibliotheken/");
  ASSERT_EQ(program.Libraries.Biblios.size(), 2u);
  EXPECT_EQ(program.Libraries.Biblios[0].Status, GleisBibliothek::kGeladen);
  EXPECT_EQ(program.Libraries.Biblios[1].Status, GleisBibliothek::kGeoeffnet);
  EXPECT_EQ(ProgramLayout::ofProgramFolder(program.AppPath()).reportFolder, tmp.file("home/state/lumvard/"));

  // "Automatisch Laden" of a system library: the user's copy carries the flag.
  OptionsModel options(program.Settings, &program.Libraries);
  // N was written without the automatic-load flag, so clickAutoLoad sets it.
  options.clickLibrary("N");
  options.clickAutoLoad();
  OptionsTarget target{&program.Settings, &program.Libraries, &dialogs, nullptr, program.AppPath(), {}};
  ASSERT_TRUE(options.apply(target));
  EXPECT_TRUE(dialogs.entries.empty()) << qPrintable(dialogs.messages().join('\n'));
  // The system files keep their bytes; the change lands in the user's copy of n.bbl.
  EXPECT_EQ(tmp.read(systemN), n);
  EXPECT_EQ(tmp.read(systemH0), h0);
  EXPECT_TRUE(readLibraryBytes(tmp.read(user + "n.bbl"), false).header.AutomaticStart);

  // "Bibliothek hinzufügen" copies into the user's folder.
  const QString own = tmp.write("elsewhere/eigene.bbl", fixtures::straightsLibrary("Eigene", 1, true));
  // A queued answer for the next file dialog, which addLibraryFile opens.
  dialogs.fileAnswers.push_back(own);
  addLibraryFile(target);
  EXPECT_EQ(tmp.read(user + "eigene.bbl"), tmp.read(own));

  // The next start reads the user's copy in place of the system's file, and the new library.
  FerolinProgram next(env, dialogs);
  ASSERT_EQ(next.ProgInitialize(), FerolinProgram::StartOutcome::Ready);
  // The user's eigene.bbl and the copy of n.bbl join the system's h0.bbl; the copy carries the
  // flag and is therefore loaded.
  ASSERT_EQ(next.Libraries.Biblios.size(), 3u);
  EXPECT_EQ(next.Libraries.Biblios[0].Path, user + "eigene.bbl");
  EXPECT_EQ(next.Libraries.Biblios[1].Path, systemH0);
  EXPECT_EQ(next.Libraries.Biblios[2].Path, user + "n.bbl");
  EXPECT_EQ(next.Libraries.Biblios[2].Status, GleisBibliothek::kGeladen);
  // The shared folder still holds only the two installed files.
  const QStringList installed = QDir(shared + "Bibliotheken").entryList(QDir::Files);
  EXPECT_EQ(installed, (QStringList{"h0.bbl", "n.bbl"}));
}

// The file dialogs start in the last folder used while it exists, else in the user's home; the
// program's folder (the store's default) holds no plans.
TEST_F(Startup, FileDialogsNeverStartInTheProgramFolder) {
  const QString home = QDir::homePath() + "/";
  app.write("Pläne/x.glp", "x");
  // Each case plants LastPath relative to the program folder, or no key when stored is nullptr,
  // and names where the file dialogs should start.
  const struct {
    const char* stored;  // relative to the program folder; nullptr: no key
    QString expected;
  } cases[] = {
      {nullptr, home},
      {"", home},  // the program folder
      {"fehlt/", home},
      {"Pläne/", app.folder() + "Pläne/"},
  };
  for (const auto& c : cases) {
    // The store is removed before each case so that no value from an earlier case remains.
    QFile::remove(app.file("config/Lumvard.ini"));
    if (c.stored) storeSetting("Settings/LastPath", app.folder() + c.stored);
    FerolinProgram program(environment(), dialogs);
    program.ProgInitialize();
    EXPECT_EQ(program.Settings.LastPath, c.expected) << (c.stored ? c.stored : "none");
  }
  // The program folder written with or without its separator is the same folder.
  storeSetting("Settings/LastPath", app.path());
  FerolinProgram program(environment(), dialogs);
  program.ProgInitialize();
  EXPECT_EQ(program.Settings.LastPath, home);
}
