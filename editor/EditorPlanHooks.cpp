/*
 * Answers the plan's hooks for the editor. Undo and state resets go to PlanEditor, and progress
 * calls go straight to the progress model. What the main window owns goes through optional
 * function members, and a call does nothing while its function is unset.
 */
#include "editor/EditorPlanHooks.h"

#include "editor/PlanEditor.h"
#include "editor/commands/EditorBasics.h"
#include "base/ProgressModel.h"
#include "base/UserDialogs.h"
#include "plan/Plan.h"

void EditorPlanHooks::clearUndo() {
  editor_->runCommand([](CommandContext& c) { editcmd::ClearUndo(c); });
}

// The editor forgets the old plan first, then borders, the track list mode and the menu enabling
// are refreshed for the new one.
void EditorPlanHooks::resetEditorState() {
  editor_->planReplaced();
  editor_->ActivebordersVisibleFalse(false);
  editor_->view().refreshTrackListMode();
  editor_->RefreshMenu();
}

void EditorPlanHooks::librariesChanged() { editor_->trackList().RefreshEntrys(); }

void EditorPlanHooks::setPlanExists(bool exists) {
  if (planExists) planExists(exists);
}

void EditorPlanHooks::enableSaveButton() {
  if (saveButtonEnabled) saveButtonEnabled();
}

void EditorPlanHooks::setCaption(const QString& caption) {
  if (captionChanged) captionChanged(caption);
}

// With no function set, an empty QSize is returned.
QSize EditorPlanHooks::viewSize() const { return visibleViewSize ? visibleViewSize() : QSize(); }

void EditorPlanHooks::showProgress(const QString& caption, const QString& text, int maximum) {
  progress_->show(caption, text, maximum);
}
void EditorPlanHooks::setProgressText(const QString& text) { progress_->setText(text); }
void EditorPlanHooks::setProgressValue(int value) { progress_->setValue(value); }
void EditorPlanHooks::hideProgress() { progress_->hide(); }
void EditorPlanHooks::offerProgressCancel() { progress_->setCancellable(true); }
bool EditorPlanHooks::progressCancelled() const { return progress_->cancelRequested(); }

// A saveCommand set by the shell takes the place of the built-in save entirely.
void EditorPlanHooks::runSaveCommand() {
  if (saveCommand) {
    saveCommand();
    return;
  }
  QString path = plan_->SavingPath;
  // A file is chosen when the plan has no save path or the stored path is empty; a cancelled
  // choice leaves the path empty, and nothing is saved.
  if (!plan_->SavePath || path.isEmpty())
    path = plan_->dialogs().chooseSaveFile(QStringLiteral("Speichern unter"), QString(), QStringLiteral("Gleisplan (*.glp)"));
  if (!path.isEmpty()) plan_->SaveFile(path);
}
