/*
 * Deletes either the whole selection list or the single current track. deleteCommand checks that
 * it may act and sets the window busy. It then sends the selection through DeleteSegment, or the
 * one track through RemoveTrack. Afterwards it redraws every track, refreshes the menu and records
 * one undo step.
 */
#include "editor/commands/Deletion.h"

#include "editor/commands/Connecting.h"
#include "editor/commands/EditorBasics.h"
#include "editor/commands/Undo.h"
#include "plan/Plan.h"
#include "render/PlanPicture.h"

namespace editcmd {

void DeleteSegment(CommandContext& c) {
  // Ending the connect tool forgets the selection, so the list is taken first.
  std::vector<std::int16_t> list = c.s.SegmentTracks;
  endConnectToolIfActive(c);
  // Example: the list {2, 5, 2} deletes track 2 first, and the rest become {4, -1}. Track 4 goes
  // next, and the -1 fails isTrack.
  for (std::size_t i = 0; i < list.size(); ++i) {
    const int gone = list[i];
    if (!isTrack(c, gone)) continue;
    c.picture.DrawLoch(gone);
    RemoveTrack(c, gone);
    // The tracks behind the removed one moved down one index; a repeated entry is done.
    for (std::size_t k = i + 1; k < list.size(); ++k) {
      if (list[k] == gone) list[k] = -1;
      else if (list[k] > gone) --list[k];
    }
  }
  dropSelectionList(c);
  c.plan.ChangeSinceLastSave = true;
}

bool deleteCommand(CommandContext& c) {
  EditorState& sel = c.s;
  const bool frameShown = !c.picture.ActiveBorder.empty() && c.picture.ActiveBorder.front().visible;
  // The command acts only when the window is active, SelectTrack is a track, and either Ignore is
  // set or the first selection frame is visible.
  if (!c.hooks.isActive() || !isTrack(c, sel.SelectTrack) || !(sel.Ignore || frameShown)) return false;
  c.hooks.setBusy(true);
  sel.Ignore = false;
  const bool several = sel.Segment && sel.SegmentTracks.size() > 1;
  if (sel.Segment && !sel.SegmentTracks.empty()) {
    clearSelectionDisplay(c);
    c.plan.HideExtensionArrows();
    DeleteSegment(c);
    c.picture.DrawAllTracks(false);
    sel.Segment = false;
  } else {
    const int t = sel.SelectTrack;
    c.picture.DrawLoch(t);
    clearSelectionDisplay(c);
    sel.Segment = false;
    c.plan.HideExtensionArrows();
    RemoveTrack(c, t);
    c.picture.DrawAllTracks(false);
  }
  sel.SelectTrack = kNoTrack;
  RefreshMenu(c);
  c.hooks.setBusy(false);
  c.plan.ChangeSinceLastSave = true;
  recordStep(c, UndoList::UndoLabels[several ? 3 : 2]);
  return true;
}

}  // namespace editcmd
