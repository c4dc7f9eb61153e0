#pragma once
// The settings the plan model reads. The application owns the full settings record and hands
// these values over; the plan never reads the settings store itself.

#include <QString>
#include <cstdint>

struct PlanSettings {
  std::int32_t ConToleranz = 10;     // joining tolerance in millimetres
  bool Arrows = true;                // append arrows on
  QString Author;                    // author of new plans
};
