// The editor's script table: the session's own commands followed by the editing commands. Kept
// apart so that the runner and the editing commands do not include each other.
#include "editor/EditScriptCommands.h"
#include "editor/HeightScriptCommands.h"
#include "editor/ScriptRunner.h"

ScriptCommandTable editorScriptCommands() {
  ScriptCommandTable all = sessionScriptCommands();
  for (ScriptCommand& c : editingScriptCommands()) all.push_back(std::move(c));
  for (ScriptCommand& c : heightScriptCommands()) all.push_back(std::move(c));
  return all;
}
