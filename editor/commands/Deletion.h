#pragma once
// Deleting the current track or the selection.

#include "editor/commands/CommandContext.h"

namespace editcmd {

// Deletes the tracks of the selection list.
void DeleteSegment(CommandContext& c);
// "&Löschen" and the Del key. False when the command could not act.
bool deleteCommand(CommandContext& c);

}  // namespace editcmd
