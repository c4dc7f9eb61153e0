#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "support/LibraryBuilder.h"
#include "support/RecordingDialogs.h"
#include "support/TempDir.h"
#include "app/FerolinProgram.h"
#include "libraries/ErrorTexts.h"

namespace {
// Records what start-up shows, in order.
class RecordingStartup : public StartupObserver {
 public:
  QStringList calls;
  void setVersionText(const QString& text) override { calls << "version " + text; }
  void setProgressMaximum(int max) override { calls << "progress max " + QString::number(max); }
  void advanceProgress() override { calls << "progress"; }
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
  bool jpeg = true;

  void SetUp() override {
    app.write("Data/fileicon.ico", "icon");
    app.write("Log.txt", "alt");
  }
  StartupEnvironment environment() {
    StartupEnvironment env;
    env.appPath = app.path();  // without the separator on purpose
    env.settingsFile = app.file("config/Lumvard.ini");
    env.jpegWriterAvailable = [this] { return jpeg; };
    env.jpegPluginPath = "/usr/lib/qt6/plugins/imageformats/libqjpeg.so";
    return env;
  }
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
  EXPECT_EQ(program.AppPath(), app.folder());
  EXPECT_EQ(program.ProgInitialize(), FerolinProgram::StartOutcome::Ready);

  EXPECT_TRUE(dialogs.entries.empty());
  EXPECT_FALSE(QFile::exists(app.file("Log.txt")));
  EXPECT_EQ(program.Settings.ColorLines, 255);
  EXPECT_EQ(program.Colors[0], 255);
  EXPECT_EQ(program.Colors[3], 12500670);
  EXPECT_EQ(program.OSName, "Unbekanntes Betriebssystem");
  EXPECT_TRUE(program.Libraries.BibliosPresent);
  ASSERT_EQ(program.Libraries.Biblios.size(), 2u);
  EXPECT_EQ(program.Libraries.Biblios[0].Status, "Geladen");
  EXPECT_EQ(program.Libraries.Biblios[1].Status, "Geöffnet");
  EXPECT_EQ(program.Libraries.Biblios[0].StartIndex, 3);
  EXPECT_EQ(program.Libraries.TrackDefs.size(), 5u);

  const QStringList expectedStart = {"version Version 1.1.9", "events", "progress max 2"};
  EXPECT_EQ(observer.calls.mid(0, 3), expectedStart);
  EXPECT_EQ(observer.calls.count("progress"), 3);
  EXPECT_TRUE(observer.calls.contains("show splash"));
}

TEST_F(Startup, MissingJpegWriterEndsBeforeAnythingElse) {
  jpeg = false;
  QDir().remove(app.file("Data/fileicon.ico"));
  FerolinProgram program(environment(), dialogs, &observer);
  EXPECT_EQ(program.ProgInitialize(), FerolinProgram::StartOutcome::Ended);
  ASSERT_EQ(dialogs.entries.size(), 1u);
  EXPECT_EQ(dialogs.entries[0].icon, MessageIcon::Error);
  EXPECT_EQ(dialogs.entries[0].title, "Ferolin");
  EXPECT_EQ(dialogs.entries[0].text, ErrorText(2, "/usr/lib/qt6/plugins/imageformats/libqjpeg.so"));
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
  EXPECT_TRUE(program.Libraries.Biblios.empty());
  EXPECT_FALSE(observer.calls.contains("progress max 1"));
}

TEST_F(Startup, WithoutAnyLibraryFolderStartSucceedsWithoutLibraries) {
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
  storeSetting("Settings/BiblioPath", "/nonexistent-ferolin/");
  FerolinProgram program(environment(), dialogs, &observer);
  EXPECT_EQ(program.ProgInitialize(), FerolinProgram::StartOutcome::Ready);
  EXPECT_EQ(program.Settings.BiblioPath, app.folder() + "Bibliotheken/");
  EXPECT_TRUE(program.Libraries.BibliosPresent);
  ASSERT_EQ(program.Libraries.Biblios.size(), 1u);
}

TEST_F(Startup, EmptyLibraryFolderLeavesLibrariesAbsent) {
  QDir().mkpath(app.file("Bibliotheken"));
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
  QDir().mkpath(app.file("config/Lumvard.ini/x"));  // a folder where the store belongs
  dialogs.entries.clear();
  EXPECT_FALSE(program.saveSettings());
  ASSERT_EQ(dialogs.entries.size(), 1u);
  EXPECT_EQ(dialogs.entries[0].icon, MessageIcon::Warning);
  EXPECT_EQ(dialogs.entries[0].title, QStringLiteral("Ferolin"));
  EXPECT_TRUE(dialogs.entries[0].text.startsWith("Die Einstellungen konnten nicht gespeichert werden: "))
      << dialogs.entries[0].text.toStdString();
  EXPECT_TRUE(QFileInfo(app.file("config/Lumvard.ini/x")).isDir());
}

TEST_F(Startup, SettingsWrittenAtExitReadBackAtNextStart) {
  {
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
