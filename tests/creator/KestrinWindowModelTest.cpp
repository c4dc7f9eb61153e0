// Kestrin's window model where scripts cannot reach: the temporary file's rights and lifetime,
// failing writes, and the program's command line.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include "base/AtomicWrite.h"
#include "creator/ConstructorDialogModel.h"
#include "creator/KestrinAbout.h"
#include "creator/KestrinScript.h"
#include "creator/KestrinWindowModel.h"
#include "creator/KindChooserModel.h"
#include "support/LibraryBuilder.h"
#include "support/RecordingDialogs.h"
#include "support/TempDir.h"

namespace {

struct KestrinModelTest : ::testing::Test {
  KestrinModelTest() {
    dialogs.setProgramTitle(QStringLiteral("Kestrin"));
    drei = dir.write(QStringLiteral("drei.bbl"),
                     fixtures::library(QStringLiteral("Drei"), {fixtures::straight(10), fixtures::straight(20), fixtures::curve(40, 30)}));
    // Every chooser takes "Gerade"; every straight is 100 mm long.
    model.windows.chooser = [](KindChooserModel& chooser) {
      chooser.clickItem(0);
      chooser.ok();
    };
    model.windows.constructor = [](ConstructorDialogModel& dialog) {
      dialog.type(QStringLiteral("Länge"), QStringLiteral("100"), false);
      dialog.press(QStringLiteral("OK"));
    };
  }

  void open(const QString& file) {
    dialogs.fileAnswers.push_back(file);
    model.openLibrary();
  }

  void selectTrack(int k) {
    for (size_t i = 0; i < model.tree().size(); ++i)
      if (model.tree()[i].role == KestrinNodeRole::Track && model.tree()[i].definition == k) model.selectNode(int(i));
  }

  TempDir dir;
  QString drei;
  RecordingDialogs dialogs;
  KestrinWindowModel model{dialogs};
};

TEST_F(KestrinModelTest, TemporaryFileIsPrivateToTheRunAndRemovedAtClosing) {
  dialogs.textAnswers.push_back(QStringLiteral("Neu"));
  model.newLibrary();
  EXPECT_TRUE(model.tempFileName().isEmpty());
  model.addTrack();
  ASSERT_EQ(model.Table.library.AllTracks, 1);
  const QString temp = model.tempFileName();
  ASSERT_FALSE(temp.isEmpty());
  EXPECT_EQ(model.Path, temp);
  const QFileInfo info(temp);
  EXPECT_TRUE(info.isFile());
  EXPECT_EQ(info.absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
  EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
  EXPECT_EQ(readLibraryBytes(dir.read(temp)).header.AllTracks, 1);

  // A second Kestrin gets a file of its own.
  RecordingDialogs otherDialogs;
  KestrinWindowModel other(otherDialogs);
  other.windows = model.windows;
  otherDialogs.textAnswers.push_back(QStringLiteral("Andere"));
  other.newLibrary();
  other.addTrack();
  EXPECT_NE(other.tempFileName(), temp);

  dialogs.yesNoAnswers.push_back(false);
  EXPECT_TRUE(model.requestClose());
  EXPECT_FALSE(QFileInfo::exists(temp));
}

TEST_F(KestrinModelTest, FailedRefreshWriteRebuildsTheTreeFromMemory) {
  open(drei);
  model.rename(QStringLiteral("Umbenannt"));
  {
    ScopedWriteFault full(WriteStep::Write);
    model.RefreshTreeView();
  }
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("Die Gleisbibliothek ")));
  EXPECT_TRUE(dialogs.messages()[0].endsWith(QStringLiteral(" konnte nicht gespeichert werden: Der Datenträger ist voll.")));
  EXPECT_EQ(model.tree().front().text, QStringLiteral("Umbenannt"));
  EXPECT_EQ(model.tree().size(), 6u);
  EXPECT_EQ(model.Path, drei);  // nothing was read back
}

TEST_F(KestrinModelTest, FailedDeleteWriteChangesNothing) {
  open(drei);
  selectTrack(1);
  dialogs.yesNoAnswers.push_back(true);
  {
    ScopedWriteFault full(WriteStep::Rename);
    model.deleteTrack();
  }
  // The deletion goes to the work file, which could not be written.
  EXPECT_EQ(dialogs.messages(),
            QStringList{QStringLiteral("Die Gleisbibliothek ") + model.tempFileName() +
                        QStringLiteral(" konnte nicht gespeichert werden: Der Datenträger ist voll.")});
  EXPECT_EQ(model.Table.library.AllTracks, 3);
  EXPECT_EQ(model.Table.TrackDefs.size(), 3u);
  EXPECT_EQ(model.CurrentIndex, 1);
  EXPECT_EQ(readLibraryBytes(dir.read(drei)).header.AllTracks, 3);
  EXPECT_FALSE(model.changed());
}

// A failed write changes nothing in memory: a new library keeps no file name and its changes, a
// save under another name keeps the current file.
TEST_F(KestrinModelTest, FailedSavesKeepTheFileNameAndTheChanges) {
  dialogs.textAnswers.push_back(QStringLiteral("Neu"));
  model.newLibrary();
  model.rename(QStringLiteral("Anders"));
  dialogs.fileAnswers.push_back(dir.file(QStringLiteral("fehlt/eins.bbl")));
  EXPECT_FALSE(model.save());
  EXPECT_EQ(model.currentFile(), QString());
  EXPECT_TRUE(model.changed());

  open(drei);
  dialogs.fileAnswers.push_back(dir.file(QStringLiteral("fehlt/x.bbl")));
  EXPECT_FALSE(model.saveAs());
  EXPECT_EQ(model.currentFile(), drei);
  EXPECT_EQ(model.Path, drei);
}

// "&Neu" refuses a name that is empty once trimmed or longer than the 20 characters a library
// holds, says why, and asks again (from the refused text) until a name fits or the input is
// cancelled.
TEST_F(KestrinModelTest, NewRefusesEmptyAndOverlongNamesAndAsksAgain) {
  const QString long21 = QStringLiteral("Einundzwanzig Zeichen");
  ASSERT_EQ(long21.size(), 21);
  dialogs.textAnswers = {QStringLiteral("   "), long21, QStringLiteral("  Zwanzig Zeichen gut  ")};
  model.newLibrary();
  EXPECT_EQ(dialogs.messages(), (QStringList{KestrinWindowModel::kEmptyName, KestrinWindowModel::kNameTooLong}));
  for (const auto& e : dialogs.entries)
    if (e.kind == QStringLiteral("message")) { EXPECT_EQ(e.title, QStringLiteral("Kestrin")); }
  ASSERT_TRUE(model.libraryExists());
  EXPECT_EQ(model.Table.library.BName, QStringLiteral("Zwanzig Zeichen gut"));

  // Cancelled after a refusal: nothing changes.
  dialogs.clear();
  dialogs.textAnswers = {long21};
  model.newLibrary();
  EXPECT_EQ(dialogs.messages(), QStringList{KestrinWindowModel::kNameTooLong});
  EXPECT_EQ(model.Table.library.BName, QStringLiteral("Zwanzig Zeichen gut"));

  KestrinWindowModel fresh(dialogs);
  dialogs.textAnswers = {QStringLiteral("   ")};
  fresh.newLibrary();
  EXPECT_FALSE(fresh.libraryExists());
  EXPECT_EQ(fresh.tree().front().role, KestrinNodeRole::NoLibrary);
}

// Adding, editing and deleting change memory and the work file; the library's own file changes
// only at "&Speichern", after a save as after an open. Deleting asks first.
TEST_F(KestrinModelTest, ChangesReachTheLibrarysFileOnlyBySaving) {
  const QByteArray before = dir.read(drei);
  open(drei);
  selectTrack(1);
  dialogs.yesNoAnswers.push_back(false);
  model.deleteTrack();
  ASSERT_FALSE(dialogs.entries.empty());
  EXPECT_EQ(dialogs.entries.back().kind, QStringLiteral("question"));
  EXPECT_EQ(dialogs.entries.back().title, QStringLiteral("Kestrin"));
  EXPECT_EQ(dialogs.entries.back().text, QStringLiteral("Soll das Gleis 'Gleis2' gelöscht werden?"));
  EXPECT_EQ(model.Table.library.AllTracks, 3) << "Nein keeps the track";
  EXPECT_FALSE(model.changed());

  dialogs.yesNoAnswers.push_back(true);
  model.deleteTrack();
  EXPECT_EQ(model.Table.library.AllTracks, 2);
  EXPECT_TRUE(model.changed());
  EXPECT_EQ(model.Path, model.tempFileName());
  EXPECT_EQ(readLibraryBytes(dir.read(model.tempFileName())).header.AllTracks, 2);
  EXPECT_EQ(dir.read(drei), before);

  ASSERT_TRUE(model.save());
  EXPECT_EQ(readLibraryBytes(dir.read(drei)).header.AllTracks, 2);
  const QByteArray saved = dir.read(drei);
  // After the save: add, edit, delete.
  model.windows.constructor = [](ConstructorDialogModel& dialog) {
    dialog.type(QStringLiteral("Länge"), QStringLiteral("150"), false);
    dialog.press(QStringLiteral("OK"));
  };
  model.addTrack();
  EXPECT_EQ(model.Table.library.AllTracks, 3);
  selectTrack(0);
  model.editTrack();
  EXPECT_EQ(model.Table.TrackDefs[0].Laenge, 15.0f);
  selectTrack(1);
  dialogs.yesNoAnswers.push_back(true);
  model.deleteTrack();
  EXPECT_EQ(model.Table.library.AllTracks, 2);
  EXPECT_TRUE(model.changed());
  EXPECT_EQ(dir.read(drei), saved);
  ASSERT_TRUE(model.save());
  const LibraryFileContents now = readLibraryBytes(dir.read(drei));
  ASSERT_EQ(now.records.size(), 2u);
  EXPECT_EQ(now.records[0].Laenge, 15.0f);
  EXPECT_EQ(now.records[1].Laenge, 15.0f);
  EXPECT_FALSE(model.changed());
}

// "Änderungen speichern?" offers Abbrechen, which stops "&Neu", "Ö&ffnen..." and closing.
TEST_F(KestrinModelTest, CancelOnTheSaveQuestionStopsNewOpenAndClosing) {
  open(drei);
  model.rename(QStringLiteral("Umbenannt"));
  dialogs.clear();
  dialogs.cancelAnswers = {DialogAnswer::Cancel, DialogAnswer::Cancel, DialogAnswer::Cancel};
  dialogs.textAnswers.push_back(QStringLiteral("Neu"));
  dialogs.fileAnswers.push_back(drei);
  model.newLibrary();
  model.openLibrary();
  EXPECT_FALSE(model.requestClose());
  EXPECT_FALSE(model.closed());
  EXPECT_EQ(model.Table.library.BName, QStringLiteral("Umbenannt"));
  EXPECT_TRUE(model.changed());
  int questions = 0;
  for (const auto& e : dialogs.entries) {
    EXPECT_TRUE(e.kind == QStringLiteral("question")) << qPrintable(e.kind) << " after Abbrechen";
    questions += e.text == KestrinWindowModel::kSaveQuestion;
  }
  EXPECT_EQ(questions, 3);
  // Nein closes.
  dialogs.cancelAnswers.push_back(DialogAnswer::No);
  EXPECT_TRUE(model.requestClose());
}

// While a library is read, the status bar says which record comes next.
TEST_F(KestrinModelTest, ReadingShowsWhichRecordIsLoaded) {
  QStringList shown;
  model.statusShown = [&](const QString& text) { shown << text; };
  open(drei);
  EXPECT_EQ(shown, (QStringList{QStringLiteral("Bibliothek laden..."), QStringLiteral("Bibliothek 'Drei' wird geladen..."),
                                QStringLiteral("Bibliothek 'Drei' - Datei 'Track2.bbd' wird geladen..."),
                                QStringLiteral("Bibliothek 'Drei' - Datei 'Track3.bbd' wird geladen...")}));
  EXPECT_EQ(model.statusText(), QStringLiteral("Bereit"));
  shown.clear();
  model.RefreshTreeView();
  EXPECT_EQ(shown.value(0), QStringLiteral("Bibliothek aktualisieren..."));
  EXPECT_EQ(shown.value(1), QStringLiteral("Bibliothek 'Drei' wird geladen..."));
}

// The title names the file and carries Qt's modified marker; file choices start in the user's
// home, then in the folder of the library last chosen.
TEST_F(KestrinModelTest, TitleAndStartFolderOfFileChoices) {
  EXPECT_EQ(model.windowTitle(), QStringLiteral("Kestrin"));
  open(drei);
  EXPECT_EQ(model.windowTitle(), QStringLiteral("drei.bbl[*] - Kestrin"));
  dialogs.fileAnswers.push_back(dir.file(QStringLiteral("sub/x.bbl")));
  QDir(dir.path()).mkdir(QStringLiteral("sub"));
  model.saveAs();
  EXPECT_EQ(model.windowTitle(), QStringLiteral("x.bbl[*] - Kestrin"));
  model.openLibrary();
  QStringList folders;
  for (const auto& e : dialogs.entries)
    if (e.kind == QStringLiteral("open") || e.kind == QStringLiteral("save")) folders << e.text;
  EXPECT_EQ(folders, (QStringList{QDir::homePath(), dir.path(), dir.file(QStringLiteral("sub"))}));

  KestrinWindowModel fresh(dialogs);
  dialogs.textAnswers.push_back(QStringLiteral("Neu"));
  fresh.newLibrary();
  EXPECT_EQ(fresh.windowTitle(), QStringLiteral("Unbenannt[*] - Kestrin"));
}

TEST_F(KestrinModelTest, EmptyLibraryIsWrittenWholeOverALongerFile) {
  dialogs.textAnswers.push_back(QStringLiteral("Leer"));
  model.newLibrary();
  dialogs.fileAnswers.push_back(drei);
  ASSERT_TRUE(model.save());
  const QByteArray bytes = dir.read(drei);
  EXPECT_EQ(bytes.size(), 60);
  const LibraryFileContents contents = readLibraryBytes(bytes);
  EXPECT_EQ(contents.header.AllTracks, 0);
  EXPECT_EQ(contents.header.BVersion, 1.0f);
  EXPECT_EQ(contents.header.PrgVersNeed, QStringLiteral("0.9  "));
  EXPECT_TRUE(contents.header.AutomaticStart);
}

TEST_F(KestrinModelTest, TimerLeavesAnOpenConstructorsWorkRecordAlone) {
  open(drei);
  // While the dialog is open the tree and the library disagree (one node short); a refresh
  // would read the library back and drop the work record.
  QString refreshedThrough = QStringLiteral("?");
  model.windows.constructor = [&](ConstructorDialogModel&) {
    model.Table.library.AllTracks = 4;
    model.timerTick();
    refreshedThrough = model.tempFileName();
    model.Table.library.AllTracks = 3;
  };
  model.addTrack();
  EXPECT_EQ(refreshedThrough, QString());
}

// "&Systeminfo...": the first program of the list found on PATH starts; none found: the message.
TEST(KestrinAbout, SystemInfoStartsTheFirstProgramFoundOnPath) {
  TempDir bin;
  const QString marker = bin.file(QStringLiteral("started"));
  const QString program = bin.write(QStringLiteral("kinfocenter"), ("#!/bin/sh\n/usr/bin/touch '" + marker + "'\n").toUtf8());
  QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", bin.path().toLocal8Bit());
  RecordingDialogs dialogs;
  KestrinAboutModel about(dialogs);
  const QString started = about.systemInfo();
  KestrinAboutModel inScript(dialogs, false);
  const QString none = inScript.systemInfo();
  qputenv("PATH", path);
  EXPECT_EQ(started, program);
  EXPECT_TRUE(none.isEmpty());
  EXPECT_EQ(dialogs.messages(), QStringList{KestrinAboutModel::kNoSystemInfo});
  // The program runs on its own; wait for its mark (a bound, not a measure).
  for (int i = 0; i < 1000 && !QFileInfo::exists(marker); ++i) QTest::qWait(10);
  EXPECT_TRUE(QFileInfo::exists(marker));
}

// The program itself: options, exit codes.
QProcess::ExitStatus runKestrin(const QStringList& args, int& exitCode, QByteArray& out, QByteArray& err) {
  QProcess p;
  p.start(QStringLiteral(FEROLIN_STAGE_DIR "/Data/kestrin"), args);
  p.waitForFinished(60000);
  exitCode = p.exitCode();
  out = p.readAllStandardOutput();
  err = p.readAllStandardError();
  return p.exitStatus();
}

TEST(KestrinCommandLine, HelpListsEveryOptionAndAnUnknownOneExitsTwoWithTheList) {
  int code = -1;
  QByteArray out, err;
  runKestrin({QStringLiteral("--help")}, code, out, err);
  EXPECT_EQ(code, 0);
  for (const char* option : {"--batch", "--dump", "--script", "--register", "--import-xtp", "--help"})
    EXPECT_TRUE(out.contains(option)) << option;
  QByteArray out2, err2;
  runKestrin({QStringLiteral("--fliegen")}, code, out2, err2);
  EXPECT_EQ(code, 2);
  EXPECT_TRUE(err2.contains("--fliegen"));
  EXPECT_TRUE(err2.contains(out.trimmed().split('\n').first()));
  EXPECT_TRUE(err2.contains("--script"));
}

TEST(KestrinCommandLine, ScriptExitCodes) {
  TempDir dir;
  const BatchResult missing = kestrinScriptCommand({dir.file(QStringLiteral("fehlt.txt"))});
  EXPECT_EQ(missing.exitCode, 3);
  EXPECT_TRUE(missing.error.contains(QStringLiteral("fehlt.txt")));
  EXPECT_EQ(kestrinScriptCommand({}).exitCode, 2);
  EXPECT_EQ(kestrinScriptCommand({QStringLiteral("a"), QStringLiteral("b")}).exitCode, 2);

  int code = -1;
  QByteArray out, err;
  const QString script = dir.write(QStringLiteral("s.txt"), "# a comment\nabout\nbutton OK\nnichts\n");
  runKestrin({QStringLiteral("--script"), script}, code, out, err);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(out, "DIALOG Info zum Kestrin\n");
  EXPECT_EQ(err, "Zeile 4: unbekannter Befehl: nichts\n");
}

}  // namespace

// An installed Kestrin: the starter libraries are read-only; saving one writes the user's copy of
// the same name into the user's library folder, where Ferolin reads it in the system's place.
TEST_F(KestrinModelTest, SavingASystemLibraryWritesTheUsersCopy) {
  const QByteArray installed = fixtures::library(QStringLiteral("H0"), {fixtures::straight(10)});
  const QString system = dir.write(QStringLiteral("share/Bibliotheken/h0.bbl"), installed);
  model.userLibraryFolder = dir.file(QStringLiteral("home/Bibliotheken/"));
  model.systemLibraryFolder = dir.file(QStringLiteral("share/Bibliotheken/"));

  open(system);
  model.rename(QStringLiteral("Mein H0"));
  ASSERT_TRUE(model.save());
  const QString copy = dir.file(QStringLiteral("home/Bibliotheken/h0.bbl"));
  EXPECT_EQ(model.currentFile(), copy);
  EXPECT_EQ(readLibraryBytes(dir.read(copy)).header.BName.trimmed(), QStringLiteral("Mein H0"));
  EXPECT_EQ(dir.read(system), installed);

  // A library without a file: the save dialog starts in the user's library folder.
  dialogs.clear();
  dialogs.textAnswers.push_back(QStringLiteral("Neu"));
  model.newLibrary();
  model.save();
  ASSERT_FALSE(dialogs.entries.empty());
  EXPECT_EQ(dialogs.entries.back().kind, QStringLiteral("save"));
  EXPECT_EQ(dialogs.entries.back().text, model.userLibraryFolder);
}
