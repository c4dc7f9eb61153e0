/*
 * Turns tracks about a pivot of their images' box and feeds the rotate handle's drag into the same
 * turn. RotateTracks takes the segment when it has two or more tracks, else the selected track. It
 * moves each position about the pivot and adds the angle, then, with Draw, redraws, reselects and
 * searches connections anew. The handle drag must run startHandleDrag, dragHandle and
 * finishHandleDrag in that order. The finish turns about the centre by the handle's change in
 * angle since the press.
 */
#include "editor/commands/Rotation.h"

#include <cmath>

#include "editor/commands/EditorBasics.h"
#include "editor/commands/Undo.h"
#include "plan/Plan.h"
#include "plan/TrackGeometry.h"
#include "render/PlanPicture.h"

namespace editcmd {

float reduceRotation(float Winkel) {
  // fmod gives what subtracting whole turns gives, exactly and in one step: a repeated float
  // subtraction stalls once 360 is below the angle's resolution (1e10 would never return).
  if (Winkel > 360 || Winkel < -360) return std::fmod(Winkel, 360.0f);
  return Winkel;
}

QPointF pivotPoint(const QRectF& box, int MittelPunkt) {
  switch (MittelPunkt) {
    case 0: return {(box.left() + box.right()) / 2, (box.top() + box.bottom()) / 2};
    case 1: return box.topLeft();
    case 2: return {box.right(), box.top()};
    case 3: return {box.left(), box.bottom()};
    case 4: return box.bottomRight();
    // Code 5, captioned "Nullpunkt", also lands here: the plan origin.
    default: return {0, 0};
  }
}

void RotateTracks(CommandContext& c, float Winkel, int MittelPunkt, RotateSteps steps) {
  EditorState& sel = c.s;
  std::vector<std::int16_t> turned;
  // A segment of a single track falls back to SelectTrack.
  if (sel.Segment && sel.SegmentTracks.size() >= 2) turned = sel.SegmentTracks;
  else if (sel.SelectTrack != kNoTrack) turned = {sel.SelectTrack};
  if (turned.empty()) {
    RefreshMenu(c);
    return;
  }
  // Every index is checked before any track changes, so one bad index leaves the whole plan as it
  // was.
  for (int t : turned)
    if (!isTrack(c, t)) return;  // an index outside the plan: nothing is turned
  if (!std::isfinite(Winkel)) {
    RefreshMenu(c);
    return;  // no turn by an angle that is no number
  }

  c.plan.cutLoose(turned);
  // The box is measured before anything moves, so the pivot stays where the images stood.
  const QPointF pivot = pivotPoint(imagesBox(c, turned), MittelPunkt);
  Winkel = reduceRotation(Winkel);
  for (int t : turned) {
    Track& track = c.plan.Tracks[std::size_t(t)];
    // Each track's origin turns about the pivot, and its own angle grows by the same amount, so
    // its shape turns with it.
    const QPointF r = RotatePoint(float(track.PosX - pivot.x()), float(track.PosY - pivot.y()), Winkel);
    track.PosX = float(r.x() + pivot.x());
    track.PosY = float(r.y() + pivot.y());
    track.Winkel += Winkel;
    if (const TrackDef* def = c.plan.definitionOf(track)) {
      // A track without a definition keeps the raw angle sum and its old point offsets.
      track.CheckWinkel(*def);
      track.UpdatePointOffsets(*def);
    }
  }
  clearSelectionDisplay(c, steps.Redraw);
  c.plan.HideExtensionArrows();
  c.hooks.processEvents();

  if (steps.Draw) {
    c.picture.DrawAllTracks(false);
    sel.SegmentTracks = turned;
    markSelection(c);
    for (int t : turned) c.plan.SearchConnectedTracks(t);
    sel.Segment = true;
    sel.SelectTrack = turned.back();
    if (turned.size() == 1) c.plan.PositioniereExtensionButtons(turned.front());
    if (c.picture.settings().Mark == 1) sel.Ignore = true;
    c.s.Markierung = selectionExtent(c, c.s.SegmentTracks);
    c.hooks.bringPanelToFront();
    c.plan.ChangeSinceLastSave = true;
    if (steps.Size) {
      if (c.s.editorSettings.Rotate) ShowMPArrow(c);
    } else {
      c.s.handle.visible = true;
      c.hooks.handleChanged();
    }
  }
  RefreshMenu(c);
  // Label 20 when the segment now holds more than one track, else label 7.
  if (steps.Record) recordStep(c, UndoList::UndoLabels[c.s.SegmentTracks.size() > 1 ? 20 : 7]);
}

void rotateByMenu(CommandContext& c, float Winkel) { RotateTracks(c, Winkel, c.s.editorSettings.LastMP); }

QString handleStatus(const RotateHandle& handle) {
  double h = handle.handleAngle();
  // handleAngle lies in [-270, 90). Adding 360 to negative values maps it into [0, 360), e.g. -90
  // becomes 270.
  if (h < 0) h += 360;
  return QStringLiteral("Die Gleise werden um ") + QString::number(std::lround(h)) + QStringLiteral(" Grad gedreht");
}

bool startHandleDrag(CommandContext& c, QPointF p) {
  if (!c.s.Segment || c.s.handle.Rotating || !c.s.handle.hits(p)) return false;
  c.s.handle.Rotating = true;
  c.s.tool.SavedStatus = c.s.statusText;
  // The angle at the press is the zero from which finishHandleDrag measures the turn.
  c.s.handle.RotateStartAngle = float(c.s.handle.handleAngle());
  return true;
}

void dragHandle(CommandContext& c, QPointF p) {
  if (!c.s.handle.Rotating) return;
  c.s.handle.lineEnd = p;
  c.hooks.handleChanged();
  setStatus(c, handleStatus(c.s.handle));
}

void finishHandleDrag(CommandContext& c) {
  if (!c.s.handle.Rotating) return;
  c.s.handle.Rotating = false;
  c.s.handle.visible = false;
  c.hooks.handleChanged();
  c.hooks.resetPointer();
  // Example: a press at -90 and a release at -60 give 30. A release at -120 gives -30, which
  // becomes 330, the same turn.
  double angle = c.s.handle.handleAngle() - c.s.handle.RotateStartAngle;
  if (angle < 0) angle += 360;
  setStatus(c, c.s.tool.SavedStatus);
  // Pivot code 0 is the centre. With Size false and Draw on, the handle shows again where it was
  // left instead of being placed anew.
  RotateTracks(c, float(angle), 0, {.Size = false});
}

}  // namespace editcmd
