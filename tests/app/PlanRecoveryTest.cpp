// Ferolin's automatic copies of unsaved work through the shell: written while tracks are unsaved,
// gone once the work is saved or given up, and offered back at the next start.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "app/PlanRecovery.h"
#include "app/SettingsMapping.h"
#include "app/Shell.h"
#include "base/RecoveryStore.h"
#include "editor/PlanEditor.h"
#include "editor/PlanWorkspace.h"
#include "libraries/LibrarySet.h"
#include "plan/Plan.h"
#include "plan/PlanFile.h"
#include "support/LibraryBuilder.h"
#include "support/RecordingDialogs.h"
#include "support/TempDir.h"

namespace {

// Shell host for tests: every open and start request reports success without acting, and the last
// plan caption is kept so tests can check the window title.
class QuietHost : public ShellHost {
 public:
  bool openDocument(const QString&) override { return true; }
  bool startDetached(const QString&) override { return true; }
  void planCaptionChanged(const QString& c) override { caption = c; }
  QString caption;
};

// One run of Ferolin: a shell on one library of three straights, its copies in `state`.
struct FerolinRun {
  // Builds one run step by step: the library file (skipped when withLibrary is false), a library
  // folder that exists even when empty, the loaded libraries, settings rooted in the folder, then
  // the workspace and finally the shell, which needs all of them.
  FerolinRun(const TempDir& folder, const QString& state, bool withLibrary = true) : libraries(dialogs) {
    if (withLibrary) folder.write("Bibliotheken/a.bbl", fixtures::straightsLibrary("A", 3, true));
    libraries.BiblioPath = folder.folder() + "Bibliotheken/";
    QDir().mkpath(libraries.BiblioPath);
    libraries.LoadAllBiblios();
    libraries.BibliosPresent = true;
    settings = defaultSettings(folder.folder());
    settings.LastPath = folder.folder();
    workspace = std::make_unique<PlanWorkspace>(libraries, dialogs);
    ShellParts parts;
    parts.settings = &settings;
    parts.libraries = &libraries;
    parts.workspace = workspace.get();
    parts.dialogs = &dialogs;
    parts.appPath = folder.folder();
    parts.windows = placeholderShellWindowCalls();
    // Points the shell's recovery at `state`; runs given the same state folder see each other's
    // copies.
    parts.recoveryFolder = state;
    shell = std::make_unique<Shell>(parts, host);
    // Each run starts on a fresh, empty plan, so nothing is unsaved until addTracks.
    shell->newPlan();
  }
  Plan& plan() { return workspace->plan(); }
  PlanRecovery& recovery() { return *shell->recovery(); }
  // Two joined straights, unsaved.
  void addTracks() {
    // An ASSERT here only leaves this helper, so callers go on even when adding a track failed.
    ASSERT_GE(plan().AddTrack(0, 1), 0);
    ASSERT_GE(plan().AddTrack(0, 2), 0);
    plan().ConnectToTrack(1, 0, 0, 1, false, false);
    // Set by hand so the plan counts as unsaved, which is what makes autosave write a copy.
    plan().ChangeSinceLastSave = true;
  }

  // Member order matters: the shell, declared last, is destroyed first, while the dialogs,
  // libraries, settings, workspace and host it points to still exist.
  RecordingDialogs dialogs;
  LibrarySet libraries;
  AppSettings settings;
  std::unique_ptr<PlanWorkspace> workspace;
  QuietHost host;
  std::unique_ptr<Shell> shell;
};

// The copies and records in the state folder.
QStringList copiesIn(const QString& state) {
  // Each autosave leaves a plan copy and a JSON record beside it, so one copy shows up as two
  // names here.
  return QDir(state).entryList({"ferolin-*.glp", "ferolin-*.json"}, QDir::Files, QDir::Name);
}

int questions(const RecordingDialogs& d) {
  int n = 0;
  // The comparison yields a bool, adding 0 or 1 per entry.
  for (const auto& e : d.entries) n += e.kind == "question";
  return n;
}

}  // namespace

// Follows one run through the states of autosave: Nothing on an empty plan, Written once tracks
// are unsaved, Unchanged when called again with no new change, and Nothing again, with the files
// removed, when the tracks go.
TEST(PlanRecovery, ACopyIsWrittenOnlyWhileTracksAreUnsaved) {
  TempDir dir;
  const QString state = dir.file("state/");
  FerolinRun run(dir, state);
  EXPECT_EQ(run.recovery().autosave(), PlanRecovery::Autosave::Nothing);
  EXPECT_TRUE(copiesIn(state).isEmpty());

  run.addTracks();
  ASSERT_EQ(run.recovery().autosave(), PlanRecovery::Autosave::Written);
  const QString copy = run.recovery().store().file();
  // The copy holds exactly the bytes the plan would save.
  EXPECT_EQ(dir.read(copy), run.plan().planFileBytes());
  QString recordFile = copy;
  // The record sits beside the copy under the same name with .json in place of .glp.
  recordFile.replace(".glp", ".json");
  const auto record = recoveryRecordFromJson(dir.read(recordFile));
  ASSERT_TRUE(record);
  // A plan never saved is recorded as Unbenannt with no file path, and with the one library its
  // tracks use.
  EXPECT_EQ(record->name, "Unbenannt");
  EXPECT_EQ(record->file, "");
  EXPECT_EQ(record->libraries, QStringList{"A"});
  EXPECT_EQ(run.recovery().autosave(), PlanRecovery::Autosave::Unchanged);

  // Unsaved changes without tracks are nothing the close check would ask about: no copy.
  run.plan().RemoveAllTracks();
  EXPECT_EQ(run.recovery().autosave(), PlanRecovery::Autosave::Nothing);
  EXPECT_TRUE(copiesIn(state).isEmpty());
}

namespace {

// One way a run can continue after its copy is written; name becomes the test name, and copyStays
// is whether the copy must still be in the state folder afterwards.
struct GoneCase {
  const char* name;
  std::function<void(FerolinRun&, const TempDir&)> step;
  bool copyStays;
};

class PlanRecoveryGone : public ::testing::TestWithParam<GoneCase> {};

// What ends the unsaved work (saved, or given up at the question) ends its copy; what keeps the
// plan keeps the copy.
TEST_P(PlanRecoveryGone, TheCopyFollowsTheWork) {
  const GoneCase& c = GetParam();
  TempDir dir;
  const QString state = dir.file("state/");
  FerolinRun run(dir, state);
  run.addTracks();
  ASSERT_EQ(run.recovery().autosave(), PlanRecovery::Autosave::Written);
  // The step runs only after a copy is known to exist, so an empty folder afterwards means the
  // step removed it.
  c.step(run, dir);
  EXPECT_EQ(!copiesIn(state).isEmpty(), c.copyStays) << copiesIn(state).join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanRecoveryGone,
    ::testing::Values(
        GoneCase{"SavedUnderAName",
                 [](FerolinRun& r, const TempDir& d) {
                   // Queues the recorded answers: Yes for the yes/no/cancel question and a file
                   // name for the file dialog.
                   r.dialogs.cancelAnswers = {DialogAnswer::Yes};
                   r.dialogs.fileAnswers = {d.file("neu.glp")};
                   EXPECT_TRUE(r.shell->savePlan());
                 },
                 false},
        GoneCase{"SaveCancelled",
                 [](FerolinRun& r, const TempDir&) { EXPECT_FALSE(r.shell->savePlan()); },
                 true},
        GoneCase{"NewAnsweredNein",
                 [](FerolinRun& r, const TempDir&) {
                   // No gives up the unsaved work, so the copy goes; Cancel in the next case keeps
                   // both.
                   r.dialogs.cancelAnswers = {DialogAnswer::No};
                   EXPECT_TRUE(r.shell->newPlan());
                 },
                 false},
        GoneCase{"NewAnsweredAbbrechen",
                 [](FerolinRun& r, const TempDir&) {
                   r.dialogs.cancelAnswers = {DialogAnswer::Cancel};
                   EXPECT_FALSE(r.shell->newPlan());
                 },
                 true},
        GoneCase{"AnotherPlanOpened",
                 [](FerolinRun& r, const TempDir& d) {
                   // Any valid plan file serves; it is written from the current plan's own bytes.
                   const QString other = d.write("anders.glp", r.plan().planFileBytes());
                   r.dialogs.cancelAnswers = {DialogAnswer::No};
                   EXPECT_TRUE(r.shell->loadPlan(other));
                 },
                 false},
        GoneCase{"PlanWindowClosedWithoutSaving",
                 [](FerolinRun& r, const TempDir&) {
                   r.dialogs.cancelAnswers = {DialogAnswer::No};
                   EXPECT_TRUE(r.shell->closePlanWindow());
                 },
                 false},
        GoneCase{"Quit",
                 [](FerolinRun& r, const TempDir&) {
                   r.dialogs.cancelAnswers = {DialogAnswer::No};
                   EXPECT_TRUE(r.shell->closeMainWindow());
                 },
                 false},
        GoneCase{"QuitCancelled",
                 [](FerolinRun& r, const TempDir&) {
                   r.dialogs.cancelAnswers = {DialogAnswer::Cancel};
                   EXPECT_FALSE(r.shell->closeMainWindow());
                 },
                 true},
        // The run ends without its normal quit, as a crash ends it.
        GoneCase{"RunEndsOtherwise", [](FerolinRun& r, const TempDir&) { r.shell.reset(); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

TEST(PlanRecovery, JaBringsThePlanBackUnsavedUnderItsOwnName) {
  TempDir dir;
  const QString state = dir.file("state/");
  const QString own = dir.file("oval.glp");
  QByteArray before;
  {
    FerolinRun crashed(dir, state);
    crashed.addTracks();
    ASSERT_TRUE(crashed.plan().SaveFile(own));  // the file as saved last: without the tracks added next
    // A third track added after the save makes the copy differ from the file on disk.
    ASSERT_GE(crashed.plan().AddTrack(0, 3), 0);
    crashed.plan().ChangeSinceLastSave = true;
    ASSERT_EQ(crashed.recovery().autosave(), PlanRecovery::Autosave::Written);
    before = crashed.plan().planFileBytes();
  }
  const QByteArray saved = dir.read(own);

  FerolinRun next(dir, state);
  next.dialogs.yesNoAnswers = {true};
  // The one leftover copy is offered, and the queued true answers the question with Ja.
  EXPECT_EQ(next.recovery().offerLeftovers(), 1);
  ASSERT_EQ(questions(next.dialogs), 1);
  const QString question = next.dialogs.entries[0].text;
  EXPECT_TRUE(question.startsWith("Ferolin wurde nicht ordnungsgemäß beendet. Soll der automatisch gesicherte Stand von "
                                  "'oval.glp' vom "))
      << qPrintable(question);
  EXPECT_TRUE(question.endsWith(" wiederhergestellt werden?"));
  EXPECT_EQ(next.plan().Trackanzahl(), 3);
  EXPECT_EQ(next.plan().planFileBytes(), before);
  EXPECT_TRUE(next.plan().ChangeSinceLastSave);
  EXPECT_TRUE(next.plan().SavePath);
  // The plan keeps its own path, and the caption shows its file name, but it stays marked unsaved.
  EXPECT_EQ(next.plan().SavingPath, own);
  EXPECT_EQ(next.host.caption, "oval.glp - Bearbeiten");
  EXPECT_EQ(dir.read(own), saved);  // nothing written to the plan's file yet
  // Only this run's own copy is left, and it is not offered to a third run.
  EXPECT_EQ(copiesIn(state).size(), 2u);
  EXPECT_EQ(next.dialogs.entries.size(), 1u);
  // A third run on the same state folder is started while `next` is still running.
  FerolinRun third(dir, state);
  EXPECT_EQ(third.recovery().offerLeftovers(), 0);

  // "&Speichern" writes the plan's own file, and the copy goes.
  EXPECT_TRUE(next.shell->savePlan());
  EXPECT_EQ(dir.read(own), before);
  EXPECT_TRUE(copiesIn(state).isEmpty());
}

TEST(PlanRecovery, APlanNeverSavedComesBackAsUnbenannt) {
  TempDir dir;
  const QString state = dir.file("state/");
  {
    FerolinRun crashed(dir, state);
    crashed.addTracks();
    ASSERT_EQ(crashed.recovery().autosave(), PlanRecovery::Autosave::Written);
  }
  FerolinRun next(dir, state);
  next.dialogs.yesNoAnswers = {true};
  next.recovery().offerLeftovers();
  EXPECT_EQ(next.plan().Trackanzahl(), 2);
  EXPECT_TRUE(next.plan().ChangeSinceLastSave);
  EXPECT_FALSE(next.plan().SavePath);
  EXPECT_EQ(next.plan().SavingPath, "");
  EXPECT_EQ(next.host.caption, "Unbenannt - Bearbeiten");
  // Ctrl+S asks for a name.
  next.dialogs.fileAnswers = {QString()};
  EXPECT_FALSE(next.shell->savePlan());
  EXPECT_EQ(next.dialogs.entries.back().kind, "save");
}

TEST(PlanRecovery, NeinRemovesTheCopyAndLeavesThePlan) {
  TempDir dir;
  const QString state = dir.file("state/");
  {
    FerolinRun crashed(dir, state);
    crashed.addTracks();
    ASSERT_EQ(crashed.recovery().autosave(), PlanRecovery::Autosave::Written);
  }
  FerolinRun next(dir, state);
  next.dialogs.yesNoAnswers = {false};
  // Answering Nein still counts the copy as offered, deletes it and leaves the fresh plan empty
  // and unchanged.
  EXPECT_EQ(next.recovery().offerLeftovers(), 1);
  EXPECT_EQ(next.plan().Trackanzahl(), 0);
  EXPECT_FALSE(next.plan().ChangeSinceLastSave);
  EXPECT_TRUE(copiesIn(state).isEmpty());
}

// The libraries a copy needs are looked for as a load looks for them; tracks whose library is
// missing cannot come back now, so the copy stays for a start with the library in place.
TEST(PlanRecovery, ACopyWhoseLibraryIsMissingStaysForLater) {
  TempDir dir;
  const QString state = dir.file("state/");
  {
    FerolinRun crashed(dir, state);
    crashed.addTracks();
    ASSERT_EQ(crashed.recovery().autosave(), PlanRecovery::Autosave::Written);
  }
  TempDir elsewhere;  // a run whose library folder holds another library
  elsewhere.write("Bibliotheken/b.bbl", fixtures::straightsLibrary("B", 1, true));
  // This run loads only library B from `elsewhere`, but shares the state folder holding the copy
  // that needs A.
  FerolinRun next(elsewhere, state, false);
  next.dialogs.yesNoAnswers = {true};
  // The copy is offered and the load reports the missing library.
  EXPECT_EQ(next.recovery().offerLeftovers(), 1);
  EXPECT_TRUE(next.dialogs.messages().contains(
      "Der Gleisplan konnte nicht vollständig geladen werden, da nicht alle erforderlichen Gleisbibliotheken geladen sind."))
      << next.dialogs.messages().join('\n').toStdString();
  next.shell.reset();  // the run ends
  // With library A back in place, the same copy is offered again and both tracks return.
  FerolinRun withLibrary(dir, state);
  withLibrary.dialogs.yesNoAnswers = {true};
  EXPECT_EQ(withLibrary.recovery().offerLeftovers(), 1);
  EXPECT_EQ(withLibrary.plan().Trackanzahl(), 2);
}

TEST(PlanRecovery, UndoStepsReachTheEditor) {
  TempDir dir;
  FerolinRun run(dir, dir.file("state/"));
  run.settings.UndoSteps = 120;
  // The undo limit reaches the editor only once settingsApplied runs; workspaceSettingsOf gives
  // the same value from the settings directly.
  run.shell->settingsApplied();
  EXPECT_EQ(run.workspace->editor().settings().undoSteps, 120);
  EXPECT_EQ(workspaceSettingsOf(run.settings).editor.undoSteps, 120);
}
