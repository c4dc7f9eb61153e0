#pragma once
// The script commands of the editing commands (connecting, turning, positioning, swapping, undo,
// clipboard, deletion, stacking, tunnel, menus), for the headless runner's table.

#include <vector>

struct ScriptCommand;

std::vector<ScriptCommand> editingScriptCommands();
