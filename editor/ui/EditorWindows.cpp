/*
 * Wires a plan workspace to its windows. The constructor installs the editor's three dialog
 * callbacks and creates the event bridge, the track list window and the progress window. It
 * connects the bridge's signals to the track list and hooks the view size recorded in saved plans.
 * The destructor clears those callbacks, the append arrows and the hook, so that the editor,
 * window and workspace no longer call into this object.
 */
#include "editor/ui/EditorWindows.h"

#include <cmath>

#include "editor/ui/PlanWindowEditor.h"
#include "editor/ui/dialogs/frmMoveGleisplan.h"
#include "editor/ui/dialogs/frmPos.h"
#include "editor/ui/dialogs/frmRotate.h"
#include "libraries/LibrarySet.h"
#include "editor/ui/frmWleiste.h"
#include "plan/Plan.h"
#include "render/ui/PlanWindow.h"

EditorWindows::EditorWindows(PlanWorkspace& workspace, PlanWindow& window, QWidget* listParent)
    : workspace_(&workspace), window_(&window) {
  Plan& plan = workspace.plan();
  PlanEditor& editor = workspace.editor();
  window.setAppendArrows(&plan.Arrows);
  editor.showRotateDialog = [this, &editor, &window](RotateDialogModel& model) {
    // Each dialog is created on its first call, parented to the plan window and reused afterwards;
    // a cancelled dialog returns false and leaves model untouched.
    if (!rotateDialog_) rotateDialog_ = new frmRotate(editor.editorSettings.LastMP, &window);
    if (rotateDialog_->exec() != QDialog::Accepted) return false;
    model = rotateDialog_->model();
    return true;
  };
  editor.showPositionDialog = [this, &editor, &window, &plan](PositionDialogModel& model) {
    if (!positionDialog_) positionDialog_ = new frmPos(&window);
    const TrackList& list = editor.trackList();
    // The dialog shows the chosen track's definition, taken from the library the track list is
    // showing.
    positionDialog_->showTrack(&plan.libraries().TrackDefs, plan.libraries().position(list.BiblioIndex, editor.ChosenTrack));
    if (positionDialog_->exec() != QDialog::Accepted) return false;
    model = positionDialog_->model();
    return true;
  };
  editor.showMovePlanDialog = [this, &window](MovePlanDialogModel& model) {
    if (!movePlanDialog_) movePlanDialog_ = new frmMoveGleisplan(&window);
    if (movePlanDialog_->exec() != QDialog::Accepted) return false;
    model = movePlanDialog_->model();
    return true;
  };
  bridge_ = new PlanWindowEditor(window, editor, this);
  list_ = new frmWleiste(editor, listParent);
  progress_ = new ProgressWindow(workspace.progress(), window.window());
  // What a saved plan records as the view: the visible part of the plan window at its zoom.
  workspace.hooks().visibleViewSize = [this] {
    const Viewport v = bridge_->viewport();
    const PlanPicture& picture = workspace_->picture();
    // A zoom of zero or less counts as 1 so that the division stays finite; for example, an 800 x
    // 600 canvas at zoom 2 records 400 x 300 plan units.
    const double zx = picture.ZoomX > 0 ? picture.ZoomX : 1;
    const double zy = picture.ZoomY > 0 ? picture.ZoomY : 1;
    return QSize(int(std::lround(v.visibleWidth / zx)), int(std::lround(v.visibleHeight / zy)));
  };
  connect(bridge_, &PlanWindowEditor::trackListContentsChanged, list_, &frmWleiste::refreshFromModel);
  connect(bridge_, &PlanWindowEditor::trackListModeRequested, list_, &frmWleiste::RefreshMode);
  // Zooming hides the selection frames in the picture; the arrows go with them.
  connect(&window, &PlanWindow::viewZoomed, this, [&editor] { editor.BauenVisibleFalse(); });
  // The plan is drawn only after the bridge has made itself the editor's view and the list and
  // signals exist.
  workspace.drawPlanAfresh();
  editor.SetMode(PlanEditor::kToolMode);
}

EditorWindows::~EditorWindows() {
  PlanEditor& editor = workspace_->editor();
  editor.showRotateDialog = nullptr;
  editor.showPositionDialog = nullptr;
  editor.showMovePlanDialog = nullptr;
  window_->setAppendArrows(nullptr);
  workspace_->hooks().visibleViewSize = nullptr;
  delete progress_;  // it shows the workspace's progress, which may go next
  // bridge_ is not deleted here because this object is its QObject parent, and the dialogs belong
  // to the plan window.
  delete list_;
}
