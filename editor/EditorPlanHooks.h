#pragma once
// The plan's hooks as the editor answers them: drawing through the plan picture, and the
// editor's own state, undo and track list when the plan is replaced or libraries change.
// The application derives from it for the hooks of the main window.

#include <QString>
#include <functional>

#include "render/PlanTrackStore.h"

class PlanEditor;

class EditorPlanHooks : public PlanPictureHooks {
 public:
  EditorPlanHooks(PlanPicture& picture, Plan& plan, PlanEditor& editor)
      : PlanPictureHooks(picture, plan), editor_(&editor) {}
  void clearUndo() override;
  void resetEditorState() override;
  void librariesChanged() override;
  void runSaveCommand() override;
  void setPlanExists(bool exists) override;
  void setCaption(const QString& caption) override;

  // The main window's answers, set by the shell that hosts the workspace; empty: the editor's
  // own save (a plain file choice) and nothing for the other two.
  std::function<void()> saveCommand;
  std::function<void(bool exists)> planExists;
  std::function<void(const QString& caption)> captionChanged;

 protected:
  PlanEditor* editor_;
};
