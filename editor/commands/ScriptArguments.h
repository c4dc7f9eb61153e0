#pragma once
// The editor's script arguments beyond the shared readers of base/: plan points and angles.

#include <QPointF>
#include <QString>
#include <QStringList>

#include "base/ScriptArguments.h"

namespace scriptargs {

// A plan point from words[from] and words[from + 1] (X and Y), no farther out than a track may lie.
QString readPoint(const QStringList& words, int from, QPointF& out);

// The largest angle a script may name, in degrees: any that a 32-bit float holds.
inline constexpr double kLargestAngle = 3.0e38;

}  // namespace scriptargs
