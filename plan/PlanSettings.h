#pragma once
// The settings the plan model reads. The application owns the full settings record and hands
// these values over; the plan never reads the settings store itself.

#include <QString>
#include <cstdint>

struct PlanSettings {
  std::int32_t ConToleranz = 10;     // joining tolerance in millimetres
  bool Arrows = true;                // append arrows on
  QString Author;                    // author of new plans
  // The design checks' limits ("Prüfen"): the grade for every gauge, radius and clearance for H0
  // (other gauges scale them by 87 / their scale).
  float MaxSteigung = 3.0f;          // percent
  float MinRadius = 35.0f;           // cm on the centre line
  float LichteHoehe = 65.0f;         // mm from rail to rail
};
