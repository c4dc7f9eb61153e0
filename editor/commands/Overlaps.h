#pragma once
// Keeping new tracks from lying unseen on others. A track laid exactly on a track of the same
// definition at the same angle cannot be seen, picked or told apart, and a track appended at an
// end that another track's end already covers lies on that track. Appending from the track list
// therefore takes only an end nothing covers, and placing in the middle of the view and pasting
// move on by a step where their tracks would lie exactly on their twins.

#include <QPointF>
#include <vector>

#include "editor/commands/CommandContext.h"
#include "plan/Track.h"

class Plan;

namespace editcmd {

// How far a placement or paste moves on from a spot its tracks would share with their twins.
inline constexpr QPointF kNextSpot{40, 40};  // 10 cm right and down

// The lowest connection point of track `t` that is not joined and on which no other track's
// connection point lies (within the joining tolerance); -1 when there is none.
int uncoveredFreePoint(const CommandContext& c, int t);

// The first offset start, start + step, start + 2 step, ... at which none of `tracks` (each
// shifted by the offset) lies on a track of `plan` with the same definition and angle (within a
// pixel and a tenth of a degree). After many steps the last one tried is given.
QPointF clearOffset(const Plan& plan, const std::vector<Track>& tracks, QPointF start, QPointF step = kNextSpot);

}  // namespace editcmd
