#pragma once
// The file properties command apart from its window: opens the dialog's model on the plan and
// hands it to the window; in a script the dialog takes the following `fileproperties` lines.

#include <functional>

#include "render/PlanToolContext.h"

class FilePropertiesModel;

// Runs the command; `showWindow` shows the dialog modally (not called in a script).
void runFilePropertiesCommand(PlanToolContext& context, const std::function<void(FilePropertiesModel&)>& showWindow);

// `fileproperties`: opens the dialog (in a script) and prints its six fields; the open dialog takes
// `fileproperties`, `fileproperties name|author WORDS…`, `fileproperties ok|cancel`.
PlanToolScriptTable filePropertiesScriptCommands();
