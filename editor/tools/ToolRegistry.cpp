/*
 * Builds one instance of each editor tool, owned through unique_ptr and handed to ToolMachine.
 * ToolMachine sorts them by id, so the order here does not matter, but each id must appear exactly
 * once.
 */
#include "editor/tools/ToolRegistry.h"

#include "editor/tools/BandTool.h"
#include "editor/tools/ConnectTool.h"
#include "editor/tools/CtrlHoverTool.h"
#include "editor/tools/HandleTool.h"
#include "editor/tools/IdleTool.h"
#include "editor/tools/MoveTool.h"
#include "editor/tools/PlacingTool.h"

std::vector<std::unique_ptr<EditorTool>> makeEditorTools() {
  std::vector<std::unique_ptr<EditorTool>> tools;
  tools.push_back(std::make_unique<IdleTool>());
  tools.push_back(std::make_unique<PlacingTool>());
  tools.push_back(std::make_unique<ConnectTool>());
  tools.push_back(std::make_unique<BandTool>());
  tools.push_back(std::make_unique<MoveTool>());
  tools.push_back(std::make_unique<HandleTool>());
  tools.push_back(std::make_unique<CtrlHoverTool>());
  return tools;
}
