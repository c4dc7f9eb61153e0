#pragma once
// A plan in memory with the tool context the shell would hand over, and hooks that count redraws.

#include "plan/PlanFixture.h"
#include "render/PlanToolContext.h"

namespace toolfixtures {

inline Grundplatte board(int typ, float a, float b = 0, float c = 0, float d = 0, float e = 0, float f = 0) {
  Grundplatte g;
  g.Typ = std::uint8_t(typ);
  g.a = a;
  g.b = b;
  g.c = c;
  g.d = d;
  g.e = e;
  g.f = f;
  return g;
}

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
