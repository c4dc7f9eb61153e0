#pragma once
// Undoing the most recent entry of the undo list, and recording entries with their caption.

#include <cstdint>
#include <vector>

#include "editor/commands/CommandContext.h"

namespace editcmd {

// Records "Gleis platzieren" (1) or "Gleis anfügen" (22) for the new track.
void recordUndo(CommandContext& c, std::uint8_t code, int track);
// Records the move of `tracks` by (dx, dy) plan units ("Gleise verschieben").
void recordMoveUndo(CommandContext& c, const std::vector<std::int16_t>& tracks, float dx, float dy);
// "&Rückgängig".
void MakeUndo(CommandContext& c);

}  // namespace editcmd
