#pragma once
// The plan's hooks as the editor answers them: drawing through the plan picture, and the
// editor's own state, undo and track list when the plan is replaced or libraries change.
// The application derives from it for the hooks of the main window.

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

 protected:
  PlanEditor* editor_;
};
