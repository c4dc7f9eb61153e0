#pragma once
// How far from the plan origin a track may lie.

#include <cmath>

// In plan units (4 per cm): 100 m either way, the largest plan (PlanSize.h). A 32-bit float
// resolves a four-hundredth of a unit there and every pixel coordinate of the drawing stays far
// inside `int`. Loads take a position beyond it (or one that is no number) as damage; the editor
// places and moves nothing beyond it.
inline constexpr double kFarthestPosition = 40000;

inline bool isSaneCoordinate(double v) { return std::isfinite(v) && std::fabs(v) <= kFarthestPosition; }
inline bool isSanePosition(double x, double y) { return isSaneCoordinate(x) && isSaneCoordinate(y); }
