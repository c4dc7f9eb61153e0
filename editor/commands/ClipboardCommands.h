#pragma once
// Copy, paste and cut through the plan window's internal clipboard.

#include <QPointF>
#include <QRectF>

#include "editor/commands/CommandContext.h"

namespace editcmd {

// "&Kopieren": the selection with its inner joints, or the current track alone.
void Copy(CommandContext& c);
// The box of the copied tracks as the clipboard holds them (plan units), null when empty.
QRectF clipboardBox(const CommandContext& c);
// "Ei&nfügen": the copied tracks as new tracks with their box centred on `centre` (moved on by a
// step while they would lie exactly on tracks of the same kind), joined among themselves as
// copied, selected. Nothing is pasted where a track would leave the plan's farthest bound.
// Returns the number of tracks pasted.
int Paste(CommandContext& c, QPointF centre);
// "&Ausschneiden": copy, then delete.
void Cut(CommandContext& c);

}  // namespace editcmd
