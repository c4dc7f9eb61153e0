#pragma once
// The editor's tools, one line each (ToolRegistry.cpp); ToolMachine makes them from this list.

#include <memory>
#include <vector>

#include "editor/tools/EditorTool.h"

std::vector<std::unique_ptr<EditorTool>> makeEditorTools();
