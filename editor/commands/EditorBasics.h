#pragma once
// Steps shared by the editing commands: the selection display, the selection extent, the
// status text, the undo list's display, RefreshMenu with the swap state, and the complete
// removal of one track with everything that refers to tracks by index.

#include <QRectF>
#include <cstdint>
#include <vector>

#include "editor/commands/CommandContext.h"

namespace editcmd {

bool isTrack(const CommandContext& c, int index);
// The box of a track's drawing in plan units, from the plan's geometry.
QRectF imageRect(const CommandContext& c, int index);
// The hit image of a track as the picture placed it (plan units); null when it has none.
QRectF hitImage(const CommandContext& c, int index);
// Bounding box of the tracks' drawings, no margin; starts from the plan's full extent.
QRectF imagesBox(const CommandContext& c, const std::vector<std::int16_t>& tracks);
// The selection extent: the union of the tracks' hit images widened by 10 units on every side.
// The union starts from the plan's full width and height for the minima and 0 for the maxima,
// so an empty list gives a rectangle of negative size.
QRectF selectionExtent(const CommandContext& c, const std::vector<std::int16_t>& tracks);

void setStatus(CommandContext& c, const QString& text);
// Hides the selection frames and the rotate handle and gives selected tracks their normal
// colour back (redrawn when `redraw`). The selection list stays.
void clearSelectionDisplay(CommandContext& c, bool redraw = true);
// Marks one track with frame `frame`: where the marking colours tracks, the track takes the
// selection colour here (the picture only draws it) before the picture frames and redraws it.
void markTrack(CommandContext& c, int index, int frame);
// Marks the entries of the selection list, frame k for entry k.
void markSelection(CommandContext& c);
// Places and shows the rotate handle for the selection (nothing without one).
void ShowMPArrow(CommandContext& c);
// Selects `tracks` in their order: list, frames, SelectTrack the last one, Segment, Ignore.
void selectTracks(CommandContext& c, const std::vector<std::int16_t>& tracks);
// Forgets the selection list (not its display).
void dropSelectionList(CommandContext& c);

// Empties the undo history (the plan as it stands is where it starts) and tells the window.
void ClearUndo(CommandContext& c);
void undoChanged(CommandContext& c);

// Prepares the swap state for track t: possible only when exactly one of its points is joined.
void prepareSwap(CommandContext& c, int t);
// Enables and checks the edit commands for `UseIndex` (kNoTrack: SelectTrack).
void RefreshMenu(CommandContext& c, int UseIndex = kNoTrack);

// Deletes one track: its partners' points are freed, the later tracks move down one index and
// one image slot, and every index the editor keeps (selection, current, hover and swap tracks,
// the connect tool's pick) follows.
void RemoveTrack(CommandContext& c, int TrIndex);

// A new, loaded or cleared plan: the selection, the undo list, the swap state, the connect tool
// and the stacking order are forgotten (the clipboard stays).
void forgetPlanState(CommandContext& c);
// "Löschen" of the View menu: every track goes, and with them the undo list.
void clearAllTracks(CommandContext& c);

// Whether track t has a free connection point.
bool hasFreePoint(const CommandContext& c, int t);
// The free point of track t nearest to `p` within 10 plan units (lower number on a tie); -1.
int nearestFreePoint(const CommandContext& c, int t, QPointF p);

}  // namespace editcmd
