/*
 * Connects the editor's commands to the undo history: each change is recorded as a step after the
 * stacking order is synced, and undo and redo restore a step through one shared path. checkHistory
 * guards that path: when the plan no longer matches the history, the history is reset and nothing
 * is restored. After a restore the selection, the tools' picks and the swap state are dropped and
 * the plan is redrawn.
 */
#include "editor/commands/Undo.h"

#include "editor/commands/EditorBasics.h"
#include "plan/Plan.h"
#include "render/PlanPicture.h"

namespace editcmd {

void recordStep(CommandContext& c, const QString& label) {
  c.s.stacking.sync(c.plan.Trackanzahl());
  if (c.s.undo.record(label, c.plan.Tracks, c.s.stacking, c.plan.Platte)) undoChanged(c);
}

// The code chooses the label, and a code past the list uses label 0; the track argument is
// ignored.
void recordUndo(CommandContext& c, std::uint8_t code, int /*track*/) {
  recordStep(c, UndoList::UndoLabels[code < UndoList::UndoLabels.size() ? code : 0]);
}

void recordMoveUndo(CommandContext& c, const std::vector<std::int16_t>& /*tracks*/, float /*dx*/, float /*dy*/) {
  recordStep(c, UndoList::UndoLabels[UndoList::kMove]);
}

bool checkHistory(CommandContext& c) {
  c.s.stacking.sync(c.plan.Trackanzahl());
  if (c.s.undo.matches(c.plan.Tracks, c.s.stacking, c.plan.Platte)) return true;
  const bool had = c.s.undo.canUndo() || c.s.undo.canRedo();
  c.s.undo.reset(c.plan.Tracks, c.s.stacking, c.plan.Platte);
  if (had) undoChanged(c);
  return false;
}

namespace {

// Puts the plan back as a step left it: selection, append arrows and the tools' picks go, the
// plan is drawn anew.
template <typename Apply>
void restore(CommandContext& c, Apply apply) {
  // A plan changed outside the history has its history emptied here, and the step is not applied.
  if (!checkHistory(c)) return;
  c.hooks.setBusy(true);
  c.plan.HideExtensionArrows();
  clearSelectionDisplay(c);
  dropSelectionList(c);
  c.s.SelectTrack = kNoTrack;
  c.s.GIndex = kNoTrack;
  c.s.HoverTrack = kNoTrack;
  c.s.swap.forget();
  c.s.tool.MoveTrack = kNoTrack;
  c.s.tool.MoveMpoint = kNoPoint;
  c.s.tool.dotShown = false;
  apply();
  // After tracks are gone Trackaktuell is capped at Trackanzahl, which it may equal but not
  // exceed.
  if (c.s.Trackaktuell != kNoTrack && c.s.Trackaktuell > c.plan.Trackanzahl())
    c.s.Trackaktuell = std::int16_t(c.plan.Trackanzahl());  // an index without a track
  c.picture.DrawAllTracks(false);
  c.hooks.setBusy(false);
  c.plan.ChangeSinceLastSave = true;
  undoChanged(c);
}

}  // namespace

void MakeUndo(CommandContext& c) {
  if (!c.s.undo.canUndo()) return;
  restore(c, [&] { c.s.undo.undo(c.plan.Tracks, c.s.stacking, c.plan.Platte); });
}

void MakeRedo(CommandContext& c) {
  if (!c.s.undo.canRedo()) return;
  restore(c, [&] { c.s.undo.redo(c.plan.Tracks, c.s.stacking, c.plan.Platte); });
}

}  // namespace editcmd
