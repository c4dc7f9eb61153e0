// The one place where the tool rooms' entry functions meet the shell: the window's commands and
// the script's commands on the same functions.
#include "app/PlanTools.h"
#include "output/PrintCommands.h"
#include "output/PrintPage.h"
#include "tools/StatisticsCommands.h"

#include "tools/BaseboardCommand.h"
#include "tools/CheckCommand.h"
#include "tools/FilePropertiesCommand.h"
#include "tools/ToolWindows.h"
#include "view3d/View3DTool.h"

PlanTools providedPlanTools() {
  PlanTools t = placeholderPlanTools();
  // Each tool room sets its commands here: t.view3d = ...;
  t.baseboard = editBaseboard;
  t.fileProperties = showFileProperties;
  t.printPreview = printPreviewCommand;
  t.printWithDialog = printWithDialogCommand;
  t.printAtOnce = printAtOnceCommand;
  t.partsList = [](PlanToolContext& c) {
    partsListCommand(c, [&c](const std::function<bool(QPagedPaintDevice&)>& paint) { printOnDefaultPrinter(c, paint); });
  };
  t.countTracks = countTracksCommand;
  t.area = areaCommand;
  t.view3d = show3DView;
  t.exportSvg = exportSvgCommand;
  t.exportDxf = exportDxfCommand;
  return t;
}

namespace {
// A tool's script command on the session's tool context.
[[maybe_unused]] ScriptCommand scriptCommandOf(const PlanToolScriptCommand& c) {
  return {c.name, c.usage, [run = c.run](ScriptSession& s, const QStringList& args) {
            PlanToolContext context = s.toolContext();
            return run(context, args);
          }};
}
}  // namespace

ScriptCommandTable planToolScriptCommands() {
  ScriptCommandTable table;
  // Each tool room adds its table here: for (const auto& c : xyzScriptCommands()) table.push_back(scriptCommandOf(c));
  for (const auto& c : baseboardScriptCommands()) table.push_back(scriptCommandOf(c));
  for (const auto& c : filePropertiesScriptCommands()) table.push_back(scriptCommandOf(c));
  for (const auto& c : statisticsScriptCommands()) table.push_back(scriptCommandOf(c));
  for (const auto& c : view3dScriptCommands()) table.push_back(scriptCommandOf(c));
  for (const auto& c : designCheckScriptCommands()) table.push_back(scriptCommandOf(c));
  return table;
}
