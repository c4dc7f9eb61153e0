#include "editor/commands/Positioning.h"

#include <cmath>

#include "editor/commands/Connecting.h"
#include "editor/commands/EditorBasics.h"
#include "editor/commands/Undo.h"
#include "plan/Plan.h"
#include "plan/PlanBounds.h"
#include "render/PlanPicture.h"

namespace editcmd {

int PlaceTrack(CommandContext& c, const ChosenTrack& chosen, float x, float y, float angle) {
  endConnectToolIfActive(c);
  if (!chosen.chosen()) return -1;
  // Nothing is placed where no file could keep it.
  if (!isSanePosition(x, y) || !std::isfinite(angle)) return -1;
  const int n = c.plan.AddTrack(chosen.BiblioIndex, chosen.TrackBiblioIndex);
  if (n < 0) return -1;
  c.s.stacking.sync(c.plan.Trackanzahl());
  c.s.Trackaktuell = std::int16_t(n);
  Track& t = c.plan.Tracks[std::size_t(n)];
  // A typed angle beyond one turn loses whole turns, as a turn does: a file keeps 16 bits of it.
  t.Winkel = std::fabs(angle) > 360 ? std::fmod(angle, 360.0f) : angle;
  c.plan.UpdatePointOffsets(n);
  t.PosX = x - t.MPoints[0].X;
  t.PosY = y - t.MPoints[0].Y;
  c.s.swap.forget();
  c.picture.DrawAllTracks(false);
  c.plan.ChangeSinceLastSave = true;
  c.plan.PositioniereExtensionButtons(n);
  c.s.SelectTrack = std::int16_t(n);
  recordStep(c, kStepPosition);
  return n;
}

void moveTracks(CommandContext& c, const std::vector<std::int16_t>& tracks, float dx, float dy) {
  for (int i : tracks) {
    if (!isTrack(c, i)) continue;
    c.picture.DrawLoch(i);
    Track& t = c.plan.Tracks[std::size_t(i)];
    t.PosX += dx;
    t.PosY += dy;
  }
  c.picture.DrawAllTracks(false);
}

void MoveGleisplan(CommandContext& c, float dx, float dy) {
  // A move that would carry a track beyond the plan's bound moves nothing.
  for (const Track& t : c.plan.Tracks)
    if (!isSanePosition(double(t.PosX + dx), double(t.PosY + dy))) return;
  for (Track& t : c.plan.Tracks) {
    t.PosX += dx;
    t.PosY += dy;
  }
  c.plan.HideExtensionArrows();
  clearSelectionDisplay(c);
  c.picture.DrawAllTracks(false);
  c.plan.ChangeSinceLastSave = true;
  recordStep(c, kStepMovePlan);
}

}  // namespace editcmd
