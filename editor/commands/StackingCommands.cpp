/*
 * Moves the selected track, or the selection's tracks, up or down in the stacking order and
 * records each change as an undo step. Each function syncs the order with the track count before
 * moving a slot, so slots created since the last sync exist and can be moved.
 */
#include "editor/commands/StackingCommands.h"

#include "editor/commands/Connecting.h"
#include "editor/commands/EditorBasics.h"
#include "editor/commands/Undo.h"
#include "plan/Plan.h"
#include "render/PlanPicture.h"

namespace editcmd {

void bringToFront(CommandContext& c) {
  if (!isTrack(c, c.s.SelectTrack)) return;
  c.s.stacking.sync(c.plan.Trackanzahl());
  c.s.stacking.toFront(c.s.SelectTrack);
  recordStep(c, kStepOrder);
}

void sendToBack(CommandContext& c) {
  if (!isTrack(c, c.s.SelectTrack)) return;
  c.s.stacking.sync(c.plan.Trackanzahl());
  c.s.stacking.toBack(c.s.SelectTrack);
  recordStep(c, kStepOrder);
}

void SetTunnel(CommandContext& c, bool state) {
  endConnectToolIfActive(c);
  EditorState& sel = c.s;
  if (sel.SelectTrack == kNoTrack) return;
  // A segment with tracks uses all of them; otherwise only SelectTrack is changed.
  std::vector<std::int16_t> tracks = sel.Segment && !sel.SegmentTracks.empty() ? sel.SegmentTracks
                                                                                : std::vector<std::int16_t>{sel.SelectTrack};
  c.s.stacking.sync(c.plan.Trackanzahl());
  for (int t : tracks) {
    if (!isTrack(c, t)) continue;
    c.plan.Tracks[std::size_t(t)].Tunnel = state;
    if (state) c.s.stacking.toBack(t);
    else c.s.stacking.toFront(t);
  }
  // The whole plan is redrawn, since both the flag and the order change how the images show.
  c.picture.DrawAllTracks(false);
  c.plan.ChangeSinceLastSave = true;
  recordStep(c, kStepTunnel);
}

}  // namespace editcmd
