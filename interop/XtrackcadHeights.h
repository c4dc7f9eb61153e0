#pragma once
// A layout's elevations as the plan's heights: every end point with a defined elevation keeps it
// (inches to millimetres at 25,4), and the points between them take the elevations XTrackCAD
// computes along the joined path: linear in path length between two defined ones, held beyond
// the last one, weighed by the inverse of the distances where paths fork (JointNetwork). Points
// no defined elevation reaches stay at 0. Station names and grades are not heights.

#include <functional>
#include <vector>

#include "interop/XtrackcadReader.h"
#include "libraries/TrackDef.h"
#include "plan/PlanFile.h"

namespace xtrackcad {

// Writes the heights section into `plan`, converted from `layout` with each record's definition
// found by `definitionOf` (`trackOfRecord`: per track record of the layout its index in the plan,
// -1 when left out); returns the number of imported end points with a defined elevation (those
// outside the plan's height range are left out).
int takeElevations(PlanFileContents& plan, const std::function<const TrackDef*(const PlanTrackRecord&)>& definitionOf,
                   const Layout& layout, const std::vector<int>& trackOfRecord);

}  // namespace xtrackcad
