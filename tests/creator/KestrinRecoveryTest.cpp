// Kestrin's window keeps a copy of unsaved changes beside the user's state: written at the check
// after each change, gone once the changes are saved or given up, kept while they are not.
#include <gtest/gtest.h>

#include <QDir>
#include <functional>

#include "creator/ConstructorDialogModel.h"
#include "creator/KestrinWindowModel.h"
#include "creator/KindChooserModel.h"
#include "libraries/LibraryFile.h"
#include "support/LibraryBuilder.h"
#include "support/RecordingDialogs.h"
#include "support/TempDir.h"

namespace {

// A window with one new library of one straight, changed and not yet saved.
struct KestrinWindow {
  // The chooser hook clicks the first item and confirms, and the constructor hook types Länge 100
  // and presses OK, so each addTrack() in these tests adds one track with no scripted clicks. The
  // recovery folder is set only after both hooks are in place.
  explicit KestrinWindow(const TempDir& dir) : state(dir.file("state/")) {
    dialogs.setProgramTitle(QStringLiteral("Kestrin"));
    model.windows.chooser = [](KindChooserModel& chooser) {
      chooser.clickItem(0);
      chooser.ok();
    };
    model.windows.constructor = [](ConstructorDialogModel& dialog) {
      dialog.type(QStringLiteral("Länge"), QStringLiteral("100"), false);
      dialog.press(QStringLiteral("OK"));
    };
    model.setRecoveryFolder(state);
  }
  // The name answer is queued before newLibrary() so that the name question takes "Neu".
  // addTrack() runs both hooks from the constructor, and timerTick() is the check that writes the
  // copy. Without that tick the test's first count would find no file.
  void changeNewLibrary() {
    dialogs.textAnswers.push_back(QStringLiteral("Neu"));
    model.newLibrary();
    model.addTrack();
    model.timerTick();
  }
  // Only files matching kestrin-*.bbl count as copies. The .json file the start test writes beside
  // a copy is therefore never counted.
  QStringList copies() const { return QDir(state).entryList({"kestrin-*.bbl"}, QDir::Files); }

  QString state;
  RecordingDialogs dialogs;
  // Members are built in declaration order, so dialogs exists before model takes it by reference.
  // Moving model above dialogs would hand it an unbuilt object.
  KestrinWindowModel model{dialogs};
};

// name becomes the test name, step runs after one change has already been copied, and copyStays
// says whether any copy must be left after one more tick.
struct StepCase {
  const char* name;
  std::function<void(KestrinWindow&, const TempDir&)> step;
  bool copyStays;
};

class KestrinRecovery : public ::testing::TestWithParam<StepCase> {};

// Each case goes through the same start: no copy before any change, exactly one after it, and that
// copy reads back with one track. Only the step and the outcome differ.
TEST_P(KestrinRecovery, TheCopyFollowsTheChanges) {
  TempDir dir;
  KestrinWindow w(dir);
  EXPECT_TRUE(w.copies().isEmpty());
  w.changeNewLibrary();
  ASSERT_EQ(w.copies().size(), 1u);
  // The copy is read back from the file the recovery object reports, which shows it holds the
  // change itself and not just an empty file.
  EXPECT_EQ(readLibraryBytes(dir.read(w.model.recovery()->file())).header.AllTracks, 1);
  GetParam().step(w, dir);
  // This tick comes after every step, so the expectation holds whether the step itself or the
  // following check removes or keeps the copy.
  w.model.timerTick();
  EXPECT_EQ(!w.copies().isEmpty(), GetParam().copyStays) << w.copies().join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KestrinRecovery,
    ::testing::Values(
        StepCase{"NextChangeWritesAgain",
                 [](KestrinWindow& w, const TempDir& d) {
                   // A second change followed by a tick must rewrite the same copy, now with 2
                   // tracks.
                   w.model.addTrack();
                   w.model.timerTick();
                   EXPECT_EQ(readLibraryBytes(d.read(w.model.recovery()->file())).header.AllTracks, 2);
                 },
                 true},
        StepCase{"Saved",
                 [](KestrinWindow& w, const TempDir& d) {
                   // The new library has no file name yet, so save() asks for one, and this queued
                   // path answers that question.
                   w.dialogs.fileAnswers.push_back(d.file("neu.bbl"));
                   EXPECT_TRUE(w.model.save());
                 },
                 false},
        StepCase{"NewAnsweredNein",
                 [](KestrinWindow& w, const TempDir&) {
                   // The unsaved changes are given up with No, then the second library needs its
                   // own name answer.
                   w.dialogs.cancelAnswers.push_back(DialogAnswer::No);
                   w.dialogs.textAnswers.push_back(QStringLiteral("Zweite"));
                   w.model.newLibrary();
                 },
                 false},
        StepCase{"NewAnsweredAbbrechen",
                 [](KestrinWindow& w, const TempDir&) {
                   // Cancel stops newLibrary() before anything is dropped, so the changes and
                   // their copy remain.
                   w.dialogs.cancelAnswers.push_back(DialogAnswer::Cancel);
                   w.model.newLibrary();
                 },
                 true},
        StepCase{"AnotherOpened",
                 [](KestrinWindow& w, const TempDir& d) {
                   // A real one-track library is written for the open question to pick. The No
                   // before it discards the unsaved changes.
                   const QString other = d.write("drei.bbl", fixtures::library("Drei", {fixtures::straight(10)}));
                   w.dialogs.cancelAnswers.push_back(DialogAnswer::No);
                   w.dialogs.fileAnswers.push_back(other);
                   w.model.openLibrary();
                 },
                 false},
        StepCase{"ClosedWithoutSaving",
                 [](KestrinWindow& w, const TempDir&) {
                   w.dialogs.cancelAnswers.push_back(DialogAnswer::No);
                   // requestClose() returns true when the window may close, here after the changes
                   // are given up.
                   EXPECT_TRUE(w.model.requestClose());
                 },
                 false},
        StepCase{"CloseCancelled",
                 [](KestrinWindow& w, const TempDir&) {
                   // Cancel on the save question keeps the window, and requestClose() reports
                   // false.
                   w.dialogs.cancelAnswers.push_back(DialogAnswer::Cancel);
                   EXPECT_FALSE(w.model.requestClose());
                 },
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

// A run that ended without closing (a crash) leaves its copy; the next window offers it, and Ja
// brings the library back with unsaved changes; a copy that cannot be read is moved aside.
TEST(KestrinRecoveryStart, JaBringsTheLibraryBackAndADamagedCopyIsMovedAside) {
  TempDir dir;
  QString copy;
  {
    // The window is destroyed at the end of this block without requestClose(), which leaves its
    // copy behind as a crashed run would. Its path is kept for the last checks.
    KestrinWindow crashed(dir);
    crashed.changeNewLibrary();
    copy = crashed.model.recovery()->file();
  }
  // A second leftover that cannot be read as a library gets a .json companion like a real copy, so
  // recovery must treat it as a copy and then move it aside.
  const QString damaged = dir.write("state/kestrin-1.bbl", "kein Gleis");
  dir.write("state/kestrin-1.json", R"({"file":"","name":"Alt","time":"2020-01-02T03:04:05","libraries":[]})");

  KestrinWindow next(dir);
  // One yes answer accepts the offer for the readable copy.
  next.dialogs.yesNoAnswers = {true};
  // Two leftovers lie in the folder, the good copy and the damaged one, and both must be counted.
  EXPECT_EQ(next.model.recoverLeftovers(), 2);
  EXPECT_TRUE(next.dialogs.messages().contains("Die automatische Sicherung '" + damaged +
                                               "' ist beschädigt und wurde nach '" + damaged + ".defekt' verschoben."))
      << next.dialogs.messages().join('\n').toStdString();
  EXPECT_TRUE(QFile::exists(damaged + ".defekt"));
  // The restored library carries the crashed run's single track and stays marked as changed, so
  // closing would still ask.
  EXPECT_EQ(next.model.Table.library.AllTracks, 1);
  EXPECT_TRUE(next.model.changed());
  // Once taken in, the old copy is removed, and the single file left is the new window's.
  EXPECT_FALSE(QFile::exists(copy));
  EXPECT_EQ(next.copies().size(), 1u);  // the window's own copy now
}

}  // namespace
