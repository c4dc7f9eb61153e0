#pragma once
// The editor put together with its windows: the plan window's picture bound to the plan, the
// editor core, the plan hooks, the event bridge and the track list window. The shell creates one
// per plan window; widget tests use it as it is.

#include <QObject>
#include <memory>

#include "editor/EditorPlanHooks.h"
#include "editor/PlanEditor.h"
#include "render/PlanTrackStore.h"

class Plan;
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
  // With `installHooks` the plan's hooks become the editor's (a shell with hooks of its own
  // derives from EditorPlanHooks and installs them itself).
  EditorWindows(Plan& plan, PlanWindow& window, QWidget* listParent = nullptr, bool installHooks = true);
  ~EditorWindows() override;

  Plan& plan() const { return *plan_; }
  PlanWindow& planWindow() const { return *window_; }
  PlanEditor& editor() { return editor_; }
  EditorPlanHooks& hooks() { return hooks_; }
  PlanWindowEditor& bridge() const { return *bridge_; }
  frmWleiste& trackList() const { return *list_; }

 private:
  Plan* plan_;
  PlanWindow* window_;
  PlanTrackStore store_;
  PlanEditor editor_;
  EditorPlanHooks hooks_;
  // Created on first use, then hidden between uses so that they keep their values.
  frmRotate* rotateDialog_ = nullptr;
  frmPos* positionDialog_ = nullptr;
  frmMoveGleisplan* movePlanDialog_ = nullptr;
  PlanWindowEditor* bridge_;
  frmWleiste* list_;
};
