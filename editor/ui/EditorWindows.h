#pragma once
// The windows of a plan workspace: the editor's dialogs, the event bridge between the plan
// window and the editor, the track list window and the progress window of its long steps. The
// shell creates one per plan window; widget tests use it as it is. Plan, picture, editor and
// hooks come from the workspace.

#include <QObject>
#include <QPointer>
#include <memory>

#include "base/ui/ProgressWindow.h"
#include "editor/PlanWorkspace.h"

class PlanWindow;
class PlanWindowEditor;
class frmWleiste;
class frmRotate;
class frmPos;
class frmMoveGleisplan;
class QWidget;

class EditorWindows : public QObject {
  Q_OBJECT
 public:
  // `window` shows the workspace's picture.
  EditorWindows(PlanWorkspace& workspace, PlanWindow& window, QWidget* listParent = nullptr);
  ~EditorWindows() override;

  PlanWorkspace& workspace() const { return *workspace_; }
  Plan& plan() const { return workspace_->plan(); }
  PlanWindow& planWindow() const { return *window_; }
  PlanEditor& editor() { return workspace_->editor(); }
  EditorPlanHooks& hooks() { return workspace_->hooks(); }
  PlanWindowEditor& bridge() const { return *bridge_; }
  frmWleiste& trackList() const { return *list_; }
  // Over the window that holds the plan window when this was made.
  ProgressWindow* progressWindow() const { return progress_; }

 private:
  PlanWorkspace* workspace_;
  PlanWindow* window_;
  // Created on first use, then hidden between uses so that they keep their values.
  frmRotate* rotateDialog_ = nullptr;
  frmPos* positionDialog_ = nullptr;
  frmMoveGleisplan* movePlanDialog_ = nullptr;
  PlanWindowEditor* bridge_;
  frmWleiste* list_;
  QPointer<ProgressWindow> progress_;
};
