#include "editor/ui/EditorWindows.h"

#include "editor/ui/PlanWindowEditor.h"
#include "editor/ui/dialogs/frmMoveGleisplan.h"
#include "editor/ui/dialogs/frmPos.h"
#include "editor/ui/dialogs/frmRotate.h"
#include "libraries/LibrarySet.h"
#include "editor/ui/frmWleiste.h"
#include "plan/Plan.h"
#include "render/ui/PlanWindow.h"

EditorWindows::EditorWindows(Plan& plan, PlanWindow& window, QWidget* listParent, bool installHooks)
    : plan_(&plan), window_(&window), store_(plan), editor_(plan, window.picture()),
      hooks_(window.picture(), plan, editor_) {
  PlanPicture& picture = window.picture();
  picture.setTracks(&store_);
  picture.setBaseboard(&plan.Platte);
  window.setAppendArrows(&plan.Arrows);
  if (installHooks) plan.setHooks(&hooks_);
  editor_.showRotateDialog = [this, &window](RotateDialogModel& model) {
    if (!rotateDialog_) rotateDialog_ = new frmRotate(editor_.editorSettings.LastMP, &window);
    if (rotateDialog_->exec() != QDialog::Accepted) return false;
    model = rotateDialog_->model();
    return true;
  };
  editor_.showPositionDialog = [this, &window, &plan](PositionDialogModel& model) {
    if (!positionDialog_) positionDialog_ = new frmPos(&window);
    const TrackList& list = editor_.trackList();
    positionDialog_->showTrack(&plan.libraries().TrackDefs, plan.libraries().position(list.BiblioIndex, editor_.ChosenTrack));
    if (positionDialog_->exec() != QDialog::Accepted) return false;
    model = positionDialog_->model();
    return true;
  };
  editor_.showMovePlanDialog = [this, &window](MovePlanDialogModel& model) {
    if (!movePlanDialog_) movePlanDialog_ = new frmMoveGleisplan(&window);
    if (movePlanDialog_->exec() != QDialog::Accepted) return false;
    model = movePlanDialog_->model();
    return true;
  };
  bridge_ = new PlanWindowEditor(window, editor_, this);
  list_ = new frmWleiste(editor_, listParent);
  connect(bridge_, &PlanWindowEditor::trackListContentsChanged, list_, &frmWleiste::refreshFromModel);
  connect(bridge_, &PlanWindowEditor::trackListModeRequested, list_, &frmWleiste::RefreshMode);
  // Zooming hides the selection frames in the picture; the arrows go with them.
  connect(&window, &PlanWindow::viewZoomed, this, [this] { editor_.BauenVisibleFalse(); });
  if (picture.Gleisplan.width() != plan.ScaleWidth || picture.Gleisplan.height() != plan.ScaleHeight)
    picture.createPlan(plan.ScaleWidth, plan.ScaleHeight);
  picture.DrawAllTracks(false);
  editor_.SetMode(PlanEditor::kToolMode);
}

EditorWindows::~EditorWindows() {
  if (&plan_->hooks() == &hooks_) plan_->setHooks(nullptr);
  window_->picture().setTracks(nullptr);
  window_->setAppendArrows(nullptr);
  delete list_;
}
