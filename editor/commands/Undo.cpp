#include "editor/commands/Undo.h"

#include "editor/commands/EditorBasics.h"
#include "plan/Plan.h"
#include "render/PlanPicture.h"

namespace editcmd {

void recordUndo(CommandContext& c, std::uint8_t code, int track) {
  c.s.undo.record(code, track);
  undoChanged(c);
}

void recordMoveUndo(CommandContext& c, const std::vector<std::int16_t>& tracks, float dx, float dy) {
  c.s.undo.recordMove(tracks, dx, dy);
  undoChanged(c);
}

void MakeUndo(CommandContext& c) {
  UndoList& u = c.s.undo;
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
  undoChanged(c);
}

}  // namespace editcmd
