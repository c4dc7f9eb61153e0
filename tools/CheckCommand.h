#pragma once
// The design checks headless: the script command `check` on the session's plan, and
// `ferolin --check PLAN.glp [--library-dir DIR]`, which loads the plan without drawing it.
// Both print one `CHECK …` line per finding (DesignChecks.h).

#include <QString>

#include "base/BatchResult.h"
#include "plan/PlanSettings.h"
#include "render/PlanToolContext.h"

// check.
PlanToolScriptTable designCheckScriptCommands();

// Exit codes: 0 no finding, 1 findings, 2 a damaged or incompletely loaded plan (what loaded is
// checked and printed, the load's messages go to stderr), 3 a missing or unreadable file.
// `settings` give the limits; the libraries are those of `libraryDir`.
BatchResult runPlanCheck(const QString& planFile, const QString& libraryDir, const PlanSettings& settings);
