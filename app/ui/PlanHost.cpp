#include "app/ui/PlanHost.h"

#include "app/FerolinProgram.h"
#include "app/SettingsMapping.h"
#include "render/ui/PlanWindow.h"

namespace {
// Size of a new plan in centimetres.
constexpr int kNewPlanCm = 700;
}  // namespace

PlanHost::PlanHost(FerolinProgram& program, UserDialogs& dialogs, QWidget* parent)
    : workspace_(program.Libraries, dialogs, workspaceSettingsOf(program.Settings)),
      window_(new PlanWindow(workspace_.picture(), dialogs, parent)) {}

// The window shows the workspace's picture: it goes first.
PlanHost::~PlanHost() { delete window_; }

void PlanHost::newPlan() {
  plan().Neu(kNewPlanCm, kNewPlanCm, false);
  workspace_.picture().DrawRaster();
  window_->ScaleScrollBars();
}

bool PlanHost::load(const QString& path) {
  const bool ok = plan().LoadFile(path);
  window_->ScaleScrollBars();
  return ok;
}
