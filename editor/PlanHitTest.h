#pragma once
// What lies under a plan position: a visible append arrow first, then the track image in the
// highest stacking slot, else the plan itself.

#include <QPointF>

#include "editor/tools/ToolEvents.h"

class Plan;
class PlanPicture;
class StackingOrder;

HitTarget planHitTest(const Plan& plan, const PlanPicture& picture, const StackingOrder& stacking, QPointF p);
