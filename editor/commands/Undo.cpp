#include "editor/commands/Undo.h"

#include "editor/commands/EditorBasics.h"
#include "plan/Plan.h"
#include "render/PlanPicture.h"

namespace editcmd {

void recordUndo(CommandContext& c, std::uint8_t code, int track) {
  c.s.redo.clear();
  c.s.undo.record(code, track);
  undoChanged(c);
}

void recordMoveUndo(CommandContext& c, const std::vector<std::int16_t>& tracks, float dx, float dy) {
  c.s.redo.clear();
  c.s.undo.recordMove(tracks, dx, dy);
  undoChanged(c);
}

void MakeUndo(CommandContext& c) {
  UndoList& u = c.s.undo;
  RedoStep step;
  const std::uint8_t code = u.UndoAction[0];
  if (code == UndoList::kPlace || code == UndoList::kAppend || code == UndoList::kMove) {
    step.code = code;
    step.undoBefore = u;
    step.before = c.plan.Tracks;
  }
  switch (u.UndoAction[0]) {
    case UndoList::kPlace:
    case UndoList::kAppend: {
      const int t = u.UndoTrack[0];
      c.hooks.setBusy(true);
      if (isTrack(c, t)) {
        c.picture.DrawLoch(t);
        if (t == c.s.SelectTrack) {
          clearSelectionDisplay(c);
          c.plan.HideExtensionArrows();
          c.hooks.bringPanelToFront();
          c.s.SelectTrack = kNoTrack;
        }
        RemoveTrack(c, t, true);
      }
      u.UndoTrack = {u.UndoTrack[1], u.UndoTrack[2], u.UndoTrack[2]};
      c.picture.DrawAllTracks(false);
      c.hooks.setBusy(false);
      c.plan.ChangeSinceLastSave = true;
      break;
    }
    case UndoList::kMove: {
      for (int t : u.MovedTracks) {
        if (!isTrack(c, t)) continue;
        Track& track = c.plan.Tracks[std::size_t(t)];
        track.PosX -= u.MoveDeltaX;
        track.PosY -= u.MoveDeltaY;
      }
      for (int t : u.MovedTracks) c.plan.SearchConnectedTracks(t);
      c.plan.HideExtensionArrows();
      clearSelectionDisplay(c);
      c.s.SelectTrack = kNoTrack;
      c.picture.DrawAllTracks(false);
      c.plan.ChangeSinceLastSave = true;
      u.ClearUndo();
      break;
    }
    default:
      break;
  }
  u.shift();
  if (step.code != 0) {
    step.after = c.plan.Tracks;
    c.s.redo.push(std::move(step));
  }
  undoChanged(c);
}

void MakeRedo(CommandContext& c) {
  if (!c.s.redo.fits(c.plan.Tracks)) {
    c.s.redo.clear();  // the plan changed since: the steps no longer fit it
    undoChanged(c);
    return;
  }
  RedoStep step = c.s.redo.take();
  c.hooks.setBusy(true);
  c.plan.HideExtensionArrows();
  clearSelectionDisplay(c);
  dropSelectionList(c);
  c.s.SelectTrack = kNoTrack;
  // The colours show only the selection: the tracks keep the ones they have now.
  for (std::size_t i = 0; i < step.before.size(); ++i)
    step.before[i].Color = i < c.plan.Tracks.size() ? c.plan.Tracks[i].Color : -1;
  c.plan.Tracks = std::move(step.before);
  c.s.stacking.sync(c.plan.Trackanzahl());  // a track the undo removed lies on top again
  c.s.undo = std::move(step.undoBefore);
  c.picture.DrawAllTracks(false);
  c.hooks.setBusy(false);
  c.plan.ChangeSinceLastSave = true;
  undoChanged(c);
}

}  // namespace editcmd
