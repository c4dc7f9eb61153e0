/*
 * Estimates the plan's extent from each track's hit box plus a 10-unit margin and converts it to
 * whole centimetres. It also scales a sketch rectangle to the plan's proportions, and
 * createBaseboardFromArea turns the result into a rectangular baseboard record.
 */
#include "tools/PlanArea.h"

#include <algorithm>
#include <cmath>

#include "plan/Plan.h"
#include "render/TrackDrawing.h"

namespace {
// With the default rounding mode, nearbyint rounds halves to even: 2.5 gives 2 and 3.5 gives 4.
int halfEven(double v) { return int(std::nearbyint(v)); }
}  // namespace

PlanArea planArea(const Plan& plan) {
  PlanArea a;
  // left and top start at the plan's scale size, while right and bottom start at 0; the min and
  // max calls below then widen them.
  a.left = plan.ScaleWidth;
  a.top = plan.ScaleHeight;
  for (const Track& t : plan.Tracks) {
    // A track without a definition or hit box counts as a point at its position.
    QRect r(int(std::lround(t.PosX)), int(std::lround(t.PosY)), 0, 0);
    if (const TrackDef* def = plan.definitionOf(t))
      if (const auto box = hitBox(*def, t.PosX, t.PosY, t.Winkel)) r = *box;
    a.right = std::max(a.right, r.x() + r.width() + 10);
    a.left = std::min(a.left, r.x() - 10);
    a.bottom = std::max(a.bottom, r.y() + r.height() + 10);
    a.top = std::min(a.top, r.y() - 10);
  }
  const int dx = a.right - a.left;
  const int dy = a.bottom - a.top;
  // Tracks spanning 0 to 400 give left -10 and right 410, so dx is 420, width is 440 and widthCm
  // is 110.
  a.width = dx + 20;
  a.height = dy + 20;
  a.empty = plan.Tracks.empty();
  if (a.empty) {
    a.sizeText = area_texts::kUnknownSize;
    a.sketchLabel = area_texts::kNoPlanLabel;
    return a;
  }
  a.widthCm = halfEven(a.width / 4.0);
  a.heightCm = halfEven(a.height / 4.0);
  a.sizeText = QStringLiteral("Größe des Gleisplans  X: ") + QString::number(a.widthCm) + QStringLiteral("cm  Y: ") +
               QString::number(a.heightCm) + QStringLiteral("cm");
  QSize s(kSketchSide, kSketchSide);
  // The longer side keeps 120 pixels and the other is scaled to match: dx 800 and dy 400 give
  // 120x60.
  if (dx > dy)
    s.setHeight(int(std::lround(double(dy) / dx * s.width())));
  else
    s.setWidth(int(std::lround(double(dx) / dy * s.height())));
  // The vertical offset uses kSketchSide, not the scaled height, so a flattened board sits at the
  // top of a centred 120 square, at (140-120)/2 = 10.
  a.sketch = QRect((kSketchFrame.width() - s.width()) / 2, (kSketchFrame.height() - kSketchSide) / 2, s.width(),
                   s.height());
  a.sketchLabel = area_texts::kPlanLabel;
  return a;
}

bool createBaseboardFromArea(Plan& plan, const PlanArea& area) {
  if (area.empty) return false;
  Grundplatte board;
  board.Typ = 2;
  board.a = float(area.width / 4.0);
  board.b = float(area.height / 4.0);
  // An identical board reports no change, so the caller neither marks the plan nor records a step.
  if (board == plan.Platte) return false;
  plan.Platte = board;
  return true;
}
