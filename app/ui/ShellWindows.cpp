#include "app/ui/ShellWindows.h"

#include "app/PlanTools.h"
#include "base/UserDialogs.h"

// Until the windows are built each says so, as the plan tools do.
namespace {
void notYet(ShellWindowContext& c) {
  if (c.dialogs) c.dialogs->showMessage(MessageIcon::Information, QStringLiteral("Ferolin"), kToolNotAvailable);
}
}  // namespace

void showOptions(ShellWindowContext& c, int) { notYet(c); }
void showTips(ShellWindowContext& c) { notYet(c); }
void showAbout(ShellWindowContext& c) { notYet(c); }
void showTrackProperties(ShellWindowContext& c, const Plan&, int) { notYet(c); }
