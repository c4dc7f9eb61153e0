#pragma once
// "&Anschlüsse tauschen": a track that hangs on its neighbour by one end is re-attached by its
// next end, so repeated swaps cycle through the ways it can continue the neighbour.

#include "editor/commands/CommandContext.h"

namespace editcmd {

// Swaps track `GIndex` (kNoTrack: the current track Trackaktuell). False when nothing happened.
bool DreheTrack(CommandContext& c, int GIndex);
// The menu items and the key A: swap GIndex, then GIndex becomes none.
bool swapCommand(CommandContext& c);

}  // namespace editcmd
