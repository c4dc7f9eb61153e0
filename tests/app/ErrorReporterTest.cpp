/*
 * Tests how error reports are formatted, where they are written and how they are shown. reportText
 * builds the text block. report appends that block to Error.txt in the program folder, or in a
 * fallback folder when that fails, and shows it through the dialog interface. install routes the
 * global ReportError to one reporter for as long as that reporter exists.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "support/RecordingDialogs.h"
#include "support/TempDir.h"
#include "app/ErrorReporter.h"
#include "app/SystemInfo.h"

namespace {
// The heading written once at the top of each report file: a title, a blank line and the OS name,
// with every line ending in CRLF.
const QString kHeading = "Ferolin Fehlerbericht\r\n\r\n" + GetOS() + "\r\n";

QString readText(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
}  // namespace

TEST(ErrorReporter, ReportTextHasItsLines) {
  // The fields are lined up with tabs, and the problem line carries two tabs.
  EXPECT_EQ(ErrorReporter::reportText("RotateTracks", "Division durch Null", 11),
            "Die Anwendung Ferolin verursachte einen Fehler:\r\n\r\n"
            "Fehlerquelle: \tFerolin\r\n"
            "Prozedurname: \tRotateTracks\r\n"
            "Problem: \t\tDivision durch Null\r\n"
            "Fehler-Nr.: \t11\r\n\r\n");
  // An empty procedure name drops the Prozedurname line entirely instead of leaving it blank.
  EXPECT_EQ(ErrorReporter::reportText(QString(), "x", 0),
            "Die Anwendung Ferolin verursachte einen Fehler:\r\n\r\nFehlerquelle: \tFerolin\r\n"
            "Problem: \t\tx\r\nFehler-Nr.: \t0\r\n\r\n");
}

TEST(ErrorReporter, FirstReportWritesTheHeadingLaterOnesAppend) {
  TempDir app;
  RecordingDialogs dialogs;
  ErrorReporter reporter(app.folder(), dialogs);
  const QString first = ErrorReporter::reportText("LoadFile", "eins", 1);
  const QString second = ErrorReporter::reportText("WriteBBD", "zwei", 2);

  reporter.report("LoadFile", "eins", 1);
  const QString file = app.file("Error.txt");
  EXPECT_EQ(reporter.lastReportFile(), file);
  // The first report writes the heading, a blank line, the block and one more line break.
  EXPECT_EQ(readText(file), kHeading + "\r\n" + first + "\r\n");

  reporter.report("WriteBBD", "zwei", 2);
  // The second report appends without a new heading: a blank line, the block and a line break.
  EXPECT_EQ(readText(file), kHeading + "\r\n" + first + "\r\n" + "\r\n" + second + "\r\n");

  ASSERT_EQ(dialogs.entries.size(), 2u);
  const auto& shown = dialogs.entries[1];
  EXPECT_EQ(shown.icon, MessageIcon::Error);
  EXPECT_EQ(shown.title, "Fehler");
  // The dialog starts with the same block, with CRLF turned into LF, and then adds the support
  // address and the file name.
  EXPECT_TRUE(shown.text.startsWith(QString(second).replace("\r\n", "\n")));
  EXPECT_TRUE(shown.text.contains(kSupportAddress));
  EXPECT_TRUE(shown.text.contains("Error.txt"));
}

TEST(ErrorReporter, UnwritableProgramFolderFallsBackToTheDataFolder) {
  TempDir data;
  RecordingDialogs dialogs;
  // A program folder that does not exist cannot take the file.
  ErrorReporter reporter("/nonexistent-ferolin-folder/", dialogs, data.folder() + "Ferolin/");
  reporter.report("Main", "kaputt", 5);
  const QString fallback = data.file("Ferolin/Error.txt");
  EXPECT_EQ(reporter.lastReportFile(), fallback);
  EXPECT_TRUE(readText(fallback).startsWith(kHeading));
  EXPECT_TRUE(readText(fallback).contains("Prozedurname: \tMain"));
  ASSERT_EQ(dialogs.entries.size(), 1u);
  // The dialog names the file with native separators.
  EXPECT_TRUE(dialogs.entries[0].text.contains(QDir::toNativeSeparators(fallback)));
}

TEST(ErrorReporter, DefaultFallbackIsTheUsersStateFolder) {
  const QString stateHome = qEnvironmentVariable("XDG_STATE_HOME");
  // With no fallback argument, the reporter writes below XDG_STATE_HOME, so the test needs that
  // variable to be set.
  ASSERT_FALSE(stateHome.isEmpty());
  RecordingDialogs dialogs;
  ErrorReporter reporter("/nonexistent-ferolin-folder/", dialogs);
  reporter.report("Main", "kaputt", 5);
  EXPECT_EQ(reporter.lastReportFile(), stateHome + "/lumvard/Error.txt");
  // This file lands outside any temporary folder, so the test removes it by hand.
  QFile::remove(reporter.lastReportFile());
}

TEST(ErrorReporter, NothingWritableStillShowsTheReport) {
  RecordingDialogs dialogs;
  // A folder below /proc cannot be created, so neither place can take the file.
  ErrorReporter reporter("/nonexistent-ferolin-folder/", dialogs, "/proc/nonexistent-ferolin/");
  reporter.report("Main", "kaputt", 5);
  // With nothing written, lastReportFile is empty, but the dialog is still shown.
  EXPECT_TRUE(reporter.lastReportFile().isEmpty());
  ASSERT_EQ(dialogs.entries.size(), 1u);
  EXPECT_TRUE(dialogs.entries[0].text.contains("kaputt"));
  EXPECT_TRUE(dialogs.entries[0].text.contains(kSupportAddress));
}

TEST(ErrorReporter, InstalledReporterReceivesReportErrorUntilItGoes) {
  TempDir app;
  RecordingDialogs dialogs;
  int before = 0;
  // A counting sink is put in place, and the sink it replaced is kept so it can be restored at the
  // end.
  const ErrorSinkFunction previous = setErrorSink([&before](const QString&, const QString&, int) { ++before; });
  {
    ErrorReporter reporter(app.folder(), dialogs);
    reporter.install();
    ReportError("OpenBiblio", "weg", 3);
    EXPECT_EQ(dialogs.entries.size(), 1u);
    EXPECT_TRUE(readText(app.file("Error.txt")).contains("Prozedurname: \tOpenBiblio"));
  }
  // Once the reporter is destroyed, ReportError reaches the counting sink instead: the count rises
  // to one and no new dialog appears.
  ReportError("OpenBiblio", "weg", 3);
  EXPECT_EQ(before, 1);
  EXPECT_EQ(dialogs.entries.size(), 1u);
  // Puts back the sink that was active before the test, so later tests see it unchanged.
  setErrorSink(previous);
}
