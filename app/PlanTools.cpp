/*
 * Builds a tool table whose commands all show the not-available message; providedPlanTools starts
 * from it and overwrites the built ones.
 */
#include "app/PlanTools.h"

#include "base/UserDialogs.h"

PlanTools placeholderPlanTools() {
  const PlanTools::Command notYet = [](PlanToolContext& c) {
    // Without dialogs in the context the command does nothing.
    if (c.dialogs) c.dialogs->showMessage(MessageIcon::Information, QStringLiteral("Ferolin"), kToolNotAvailable);
  };
  PlanTools t;
  t.printPreview = t.printWithDialog = t.printAtOnce = t.view3d = t.baseboard = t.partsList = t.countTracks = t.area =
      t.fileProperties = t.exportSvg = t.exportDxf = notYet;
  return t;
}
