#pragma once
// The script commands on heights: `height TRACK POINT MM` ("Höhe ändern") and
// `grade FROM_TRACK FROM_POINT TO_TRACK TO_POINT` ("Höhen ausgleichen").

#include "editor/ScriptRunner.h"

ScriptCommandTable heightScriptCommands();
