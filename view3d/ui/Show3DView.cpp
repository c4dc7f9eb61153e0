/*
 * Runs the 3D view command. Script runs go to run3DViewScript; otherwise a modal Frm3D runs,
 * silent dialogs standing in when none exist, then GP is stored.
 */
#include "base/UserDialogs.h"
#include "view3d/OffscreenView.h"
#include "view3d/View3DTool.h"
#include "view3d/ui/Frm3D.h"

void show3DView(PlanToolContext& context) {
  if (context.script) {
    run3DViewScript(context);
    return;
  }
  View3DModel model(context);
  SilentDialogs silent;
  UserDialogs& dialogs = context.dialogs ? *context.dialogs : silent;
  Frm3D window(model, dialogs, probeContext(), context.parent);
  window.exec();
  model.close();
}
