/*
 * Reads a plan point from two consecutive words, each checked by the shared number reader against
 * ±kFarthestPosition; `out` is written only when both words pass.
 */
#include "editor/commands/ScriptArguments.h"

#include "plan/PlanBounds.h"

namespace scriptargs {

QString readPoint(const QStringList& words, int from, QPointF& out) {
  if (words.size() < from + 2) return QStringLiteral("X Y erwartet");
  double x = 0, y = 0;
  QString err = readNumber(words[from], -kFarthestPosition, kFarthestPosition, QStringLiteral("X"), x);
  if (err.isEmpty()) err = readNumber(words[from + 1], -kFarthestPosition, kFarthestPosition, QStringLiteral("Y"), y);
  if (err.isEmpty()) out = QPointF(x, y);
  return err;
}

}  // namespace scriptargs
