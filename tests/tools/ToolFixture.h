#pragma once
// A plan in memory with the tool context the shell would hand over, and hooks that count redraws.

#include "plan/PlanFixture.h"
#include "render/PlanToolContext.h"

namespace toolfixtures {

struct CountingHooks : PlanHooks {
  int redraws = 0;
  void redrawPlan() override { ++redraws; }
};

struct ToolPlan : planfixtures::MemoryPlan {
  CountingHooks hooks;
  PlanToolSettings settings;
  PrintRunState printing;
  PlanToolContext context;

  ToolPlan() {
    context.plan = &plan;
    context.dialogs = &dialogs;
    context.hooks = &hooks;
    context.libraries = &libs;
    context.settings = &settings;
    context.printing = &printing;
  }
};

}  // namespace toolfixtures
