#pragma once
// The plan's hooks as the editor answers them: drawing through the plan picture, and the
// editor's own state, undo and track list when the plan is replaced or libraries change; the
// progress window through the workspace's progress model. What only the main window knows (its
// save command, its commands' state, the plan window's caption and visible size) it asks through
// the functions below, which the shell and the windows set.

#include <QSize>
#include <QString>
#include <functional>

#include "render/PlanTrackStore.h"

class PlanEditor;
class ProgressModel;

class EditorPlanHooks : public PlanPictureHooks {
 public:
  EditorPlanHooks(PlanPicture& picture, Plan& plan, PlanEditor& editor, ProgressModel& progress)
      : PlanPictureHooks(picture, plan), editor_(&editor), progress_(&progress) {}
  void clearUndo() override;
  void resetEditorState() override;
  void librariesChanged() override;
  void runSaveCommand() override;
  void setPlanExists(bool exists) override;
  void enableSaveButton() override;
  void setCaption(const QString& caption) override;
  QSize viewSize() const override;
  void showProgress(const QString& caption, const QString& text, int maximum) override;
  void setProgressText(const QString& text) override;
  void setProgressValue(int value) override;
  void hideProgress() override;
  void offerProgressCancel() override;
  bool progressCancelled() const override;

  // The main window's answers, set by the shell that hosts the workspace; empty: the editor's
  // own save (a plain file choice) and nothing for the others.
  std::function<void()> saveCommand;
  std::function<void(bool exists)> planExists;
  std::function<void()> saveButtonEnabled;
  std::function<void(const QString& caption)> captionChanged;
  // The plan window's visible part in plan units, set by the window; empty: the plan's size
  // (what scripts and batch runs save).
  std::function<QSize()> visibleViewSize;

 protected:
  PlanEditor* editor_;
  ProgressModel* progress_;
};
