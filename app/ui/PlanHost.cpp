#include "app/ui/PlanHost.h"

#include <utility>

#include "app/FerolinProgram.h"
#include "app/SettingsMapping.h"
#include "render/ui/PlanWindow.h"

PlanHost::PlanHost(FerolinProgram& program, UserDialogs& dialogs, QWidget* parent, bool holdRedraws)
    : workspace_(program.Libraries, dialogs, workspaceSettingsOf(program.Settings)), held_(holdRedraws) {
  // The window makes the picture: a hold has to come first.
  if (held_) workspace_.picture().holdRedraws();
  window_ = new PlanWindow(workspace_.picture(), dialogs, parent);
}

// The window shows the workspace's picture: it goes first. A hold left goes with the picture.
PlanHost::~PlanHost() { delete window_; }

void PlanHost::releaseRedraws() {
  if (std::exchange(held_, false)) workspace_.picture().releaseRedraws();
}
