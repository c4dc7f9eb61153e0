#include "app/ui/PlanHost.h"

#include "app/FerolinProgram.h"
#include "app/SettingsMapping.h"
#include "render/ui/PlanWindow.h"

PlanHost::PlanHost(FerolinProgram& program, UserDialogs& dialogs, QWidget* parent)
    : workspace_(program.Libraries, dialogs, workspaceSettingsOf(program.Settings)),
      window_(new PlanWindow(workspace_.picture(), dialogs, parent)) {}

// The window shows the workspace's picture: it goes first.
PlanHost::~PlanHost() { delete window_; }
