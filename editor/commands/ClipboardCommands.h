#pragma once
// Copy, paste and cut through the plan window's internal clipboard.

#include "editor/commands/CommandContext.h"

namespace editcmd {

// "&Kopieren": the selection with its inner joints, or the current track alone.
void Copy(CommandContext& c);
// "Ei&nfügen": the copied tracks as new tracks, the group's smallest position at the origin.
// Returns the number of tracks pasted.
int Paste(CommandContext& c);
// "&Ausschneiden": copy, then delete.
void Cut(CommandContext& c);

}  // namespace editcmd
