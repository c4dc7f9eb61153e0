/*
 * Builds the workspace's parts in member order, then wires the picture to the store and baseboard
 * and the plan to its hooks. The destructor clears the plan's hooks and the picture's store before
 * the members are destroyed.
 */
#include "editor/PlanWorkspace.h"

PlanWorkspace::PlanWorkspace(LibrarySet& libraries, UserDialogs& dialogs, const WorkspaceSettings& settings,
                             EditorView* view)
    : plan_(libraries, dialogs, settings.plan),
      picture_(dialogs),
      store_(plan_),
      editor_(plan_, picture_, view),
      hooks_(picture_, plan_, editor_, progress_) {
  picture_.setSettings(settings.display);
  editor_.setSettings(settings.editor);
  picture_.setTracks(&store_);
  picture_.setBaseboard(&plan_.Platte);
  plan_.setHooks(&hooks_);
}

PlanWorkspace::~PlanWorkspace() {
  plan_.setHooks(nullptr);
  picture_.setTracks(nullptr);
}

void PlanWorkspace::drawPlanAfresh() {
  // The picture is created anew only when its size differs from the plan's; otherwise the existing
  // one is redrawn.
  if (picture_.Gleisplan.width() != plan_.ScaleWidth || picture_.Gleisplan.height() != plan_.ScaleHeight)
    picture_.createPlan(plan_.ScaleWidth, plan_.ScaleHeight);
  picture_.DrawAllTracks(false);
}
