#pragma once
// The baseboard command apart from its window: opens the dialog's model on the plan's board and
// hands it to the window; in a script the dialog takes the following `baseboard` lines instead.

#include <functional>

#include "render/PlanToolContext.h"

class BaseboardDialogModel;

// Runs the command; `showWindow` shows the dialog modally (not called in a script).
void runBaseboardCommand(PlanToolContext& context, const std::function<void(BaseboardDialogModel&)>& showWindow);

// `baseboard`: opens the dialog (in a script) and prints its state line; the open dialog takes
// `baseboard`, `baseboard form NAME`, `baseboard field LETTER TEXT`, `baseboard apply|ok|cancel`.
PlanToolScriptTable baseboardScriptCommands();
