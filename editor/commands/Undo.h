#pragma once
// Undoing the most recent entry of the undo list, redoing what was undone, and recording entries with
// their caption. A recorded change empties the redo list.

#include <cstdint>
#include <vector>

#include "editor/commands/CommandContext.h"

namespace editcmd {

// Records "Gleis platzieren" (1) or "Gleis anfügen" (22) for the new track.
void recordUndo(CommandContext& c, std::uint8_t code, int track);
// Records the move of `tracks` by (dx, dy) plan units ("Gleise verschieben").
void recordMoveUndo(CommandContext& c, const std::vector<std::int16_t>& tracks, float dx, float dy);
// "&Rückgängig": the step it takes back goes to the redo list.
void MakeUndo(CommandContext& c);
// "&Wiederholen": the step most recently taken back, as it was; nothing when the tracks changed since.
void MakeRedo(CommandContext& c);

}  // namespace editcmd
