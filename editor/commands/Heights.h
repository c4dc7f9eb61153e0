#pragma once
// Setting and levelling heights, as the editor runs them on its command context: "Höhe ändern" on
// one connection point and "Höhen ausgleichen" between two points along the joined path. Each
// marks the plan changed and redraws it when its picture shows steep tracks. The three-step undo
// list cannot take such a step back, so each empties it, as joining by search does.

#include "editor/commands/CommandContext.h"

namespace editcmd {

// Point `point` of `track` (and the point joined to it) takes `mm`. False, nothing changed, for a
// point the plan does not have or a height out of range.
bool SetHeight(CommandContext& c, int track, int point, double mm);

// The points on the shortest joined path from one point to the other take heights linear in
// path length between the two ends' heights. Without a path the user is told
// "Zwischen den Punkten gibt es keinen Weg über verbundene Gleise." and nothing changes.
bool LevelHeights(CommandContext& c, int fromTrack, int fromPoint, int toTrack, int toPoint);

}  // namespace editcmd
