#include "app/ui/PlanHost.h"

#include "app/FerolinProgram.h"
#include "app/SettingsMapping.h"
#include "render/ui/PlanWindow.h"

namespace {
// Size of a new plan in centimetres.
constexpr int kNewPlanCm = 700;
}  // namespace

PlanHost::PlanHost(FerolinProgram& program, UserDialogs& dialogs, QWidget* parent)
    : program_(&program),
      plan_(program.Libraries, dialogs, planSettingsOf(program.Settings)),
      window_(new PlanWindow(dialogs, parent)),
      store_(plan_) {
  PlanPicture& picture = window_->picture();
  picture.setSettings(displaySettingsOf(program.Settings));
  picture.setTracks(&store_);
  picture.setBaseboard(&plan_.Platte);
  hooks_ = std::make_unique<PlanPictureHooks>(picture, plan_);
  plan_.setHooks(hooks_.get());
}

PlanHost::~PlanHost() { plan_.setHooks(nullptr); }

void PlanHost::newPlan() {
  plan_.Neu(kNewPlanCm, kNewPlanCm, false);
  window_->picture().DrawRaster();
  window_->ScaleScrollBars();
}

bool PlanHost::load(const QString& path) {
  const bool ok = plan_.LoadFile(path);
  window_->ScaleScrollBars();
  return ok;
}
