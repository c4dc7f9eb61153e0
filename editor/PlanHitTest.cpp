/*
 * Finds what lies under a plan position. Visible append arrows are tested first, lowest index
 * first. The stacking order then names the topmost track image, and the default target stands for
 * the plan itself.
 */
#include "editor/PlanHitTest.h"

#include "editor/commands/StackingOrder.h"
#include "plan/Plan.h"
#include "render/AppendArrow.h"
#include "render/PlanPicture.h"

HitTarget planHitTest(const Plan& plan, const PlanPicture& picture, const StackingOrder& stacking, QPointF p) {
  // A zoom that is not positive counts as 1.
  const double zx = picture.ZoomX > 0 ? picture.ZoomX : 1;
  const double zy = picture.ZoomY > 0 ? picture.ZoomY : 1;
  for (int i = 0; i < int(plan.Arrows.size()); ++i) {
    const ExtensionArrow& a = plan.Arrows[size_t(i)];
    if (!a.Visible) continue;
    if (appendArrowRect(QPointF(a.X * zx, a.Y * zy)).contains(QPointF(p.x() * zx, p.y() * zy)))
      return {HitTarget::Arrow, i};
  }
  // The image in the highest stacking slot receives the event.
  const int best = stacking.trackAt(picture, plan.Trackanzahl(), p);
  if (best >= 0) return {HitTarget::TrackImage, best};
  return {};
}
