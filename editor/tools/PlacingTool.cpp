/*
 * Places library tracks in four ways. `placeByClick` puts point 0 of the chosen track under the
 * pointer. `append` joins it to an end of SelectTrack through ConnectToTrack. `placeExactly` goes
 * through the PlaceTrack command. `placeListTrack` chooses between appending and `placeInMiddle`.
 * Clicks reach these through SelectingTool's release handling, whose plan and track hooks are
 * overridden here. `placeByClick` and `append` add the track with AddTrack, leave it as
 * SelectTrack and record their own undo entry.
 */
#include "editor/tools/PlacingTool.h"

#include <cmath>

#include "editor/commands/EditorBasics.h"
#include "editor/commands/Overlaps.h"
#include "editor/commands/Positioning.h"
#include "editor/commands/Undo.h"
#include "editor/tools/ToolContext.h"
#include "editor/tools/ToolHost.h"
#include "libraries/LibrarySet.h"
#include "plan/Plan.h"
#include "plan/PlanBounds.h"
#include "render/PlanPicture.h"

void PlacingTool::hoverTrack(ToolContext& c, const PointerEvent& e) {
  c.editor.showArrowsFor(e.target.index);
  // The arrows are shown before the base class updates the pointer for the track.
  SelectingTool::hoverTrack(c, e);
}

void PlacingTool::clickPlan(ToolContext& c, const PointerEvent& e) { placeByClick(c, e.p, true); }

void PlacingTool::clickTrack(ToolContext& c, const PointerEvent& e) {
  const int t = e.target.index;
  if (!c.s.editorSettings.Arrows) {
    // Without arrows a click near a free end appends there, as a click on its arrow would.
    CommandContext cc = c.editor.context();
    const int point = editcmd::nearestFreePoint(cc, t, e.p);
    // A negative point means no free end is near the click, so the click places a new track
    // instead.
    if (point >= 0) {
      // SelectTrack is set first because `append` works on the current track.
      c.s.SelectTrack = std::int16_t(t);
      append(c, point, e.button);
      return;
    }
  }
  placeByClick(c, e.p, false);
}

void PlacingTool::placeByClick(ToolContext& c, QPointF p, bool onPlan) {
  const int n = c.editor.AddTrack(c.s.ChosenTrack);
  // A negative index means no track was added, and nothing else happens.
  if (n < 0) return;
  Track& t = c.plan.Tracks[std::size_t(n)];
  const TrackDef* def = c.plan.definitionOf(t);
  t.Winkel = 0;
  // Shifts the track so its definition's point 0 lands on p; without a definition, PosX/Y is p
  // itself. A point 0 at (12,5) and a click at (100,40) give PosX 88 and PosY 35.
  t.PosX = float(p.x()) - (def ? def->Mpoints[0].X : 0);
  t.PosY = float(p.y()) - (def ? def->Mpoints[0].Y : 0);
  c.plan.UpdatePointOffsets(n);
  c.picture.DrawSingleTrack(n);
  // With GraphicDetails 2 the whole plan is redrawn as well.
  if (c.picture.settings().GraphicDetails == 2) c.picture.DrawAllTracks(true);
  c.editor.showArrowsFor(n);
  c.s.SelectTrack = std::int16_t(n);
  if (onPlan && t.AnzahlMpoints > 0) {
    const Viewport v = c.view.viewport();
    int h = v.hValue, vv = v.vValue;
    // Scrolls by point 1's offset when that point lies beyond the right or bottom edge, capped at
    // the maximum. A view at h 0 and width 800, with the track at PosX 780 and point 1 at x 40,
    // scrolls to h 40.
    const float x1 = t.MPoints[1].X, y1 = t.MPoints[1].Y;
    if (h + v.visibleWidth < t.PosX + x1) h = std::min(v.hMaximum, h + int(x1));
    if (vv + v.visibleHeight < t.PosY + y1) vv = std::min(v.vMaximum, vv + int(y1));
    if (h != v.hValue || vv != v.vValue) c.editor.scrollTo(h, vv);
  }
  // The remembered append is forgotten, since this track was placed rather than appended.
  c.s.swap.forget();
  c.plan.ChangeSinceLastSave = true;
  c.editor.runCommand([&](CommandContext& cc) { editcmd::recordUndo(cc, UndoList::kPlace, n); });
  c.editor.ActivebordersVisibleFalse(false);
}

void PlacingTool::placeExactly(ToolContext& c, float x, float y, float angle) {
  if (c.s.ChosenTrack == 0) return;
  // Nothing is placed where no file could keep it (the connect tool stays then too).
  if (!isSanePosition(x, y) || !std::isfinite(angle)) return;
  // The connect tool ends only once the input has passed the checks.
  if (c.plan.ConnectTracks) c.editor.endConnectTool();
  int n = -1;
  c.editor.runCommand([&](CommandContext& cc) {
    n = editcmd::PlaceTrack(cc, editcmd::ChosenTrack{c.editor.chosenLibrary(), c.s.ChosenTrack}, x, y, angle);
  });
  // n stays -1 when PlaceTrack placed nothing; the track pointers are refitted only on success.
  if (n >= 0) c.editor.fitTrackPointers();
}

void PlacingTool::append(ToolContext& c, int Index, int button) {
  const int T = c.s.SelectTrack;
  if (c.s.ChosenTrack == 0 || T < 0 || T >= c.plan.Trackanzahl()) return;
  bool Unten;
  // The left button appends as is and the right button appends turned (Unten); any other button
  // does nothing.
  if (button == kLeftButton)
    Unten = false;
  else if (button == kRightButton)
    Unten = true;
  else
    return;
  // Index must be an end of T, from 0 to its AnzahlMpoints inclusive.
  if (Index < 0 || Index > c.plan.Tracks[std::size_t(T)].AnzahlMpoints) return;
  c.s.GIndex = kNoTrack;
  const int n = c.editor.AddTrack(c.s.ChosenTrack);
  if (n < 0) return;
  {
    const Track& N = c.plan.Tracks[std::size_t(n)];
    const TrackDef* def = c.plan.definitionOf(N);
    if (N.Radius == 0 && def && def->Winkel == 0) Unten = false;  // a straight has no turned variant
  }
  int MyMpoint;
  // Picks the new track's point that meets end Index. At end 0 that is point 1 as is and point 0
  // turned; at any other end it is point 0 as is and point 1 turned. A track with no second point
  // always uses 0.
  if (Index == 0)
    MyMpoint = Unten ? 0 : 1;
  else
    MyMpoint = Unten ? 1 : 0;
  if (c.plan.Tracks[std::size_t(T)].AnzahlMpoints == 0) MyMpoint = 0;
  if (c.plan.Tracks[std::size_t(n)].AnzahlMpoints == 0) MyMpoint = 0;
  // The joint is made before drawing. With AutoConnect, the new track's other ends are then
  // searched for joints.
  c.plan.ConnectToTrack(n, T, MyMpoint, Index, Unten, false);
  c.s.swap.rememberAppend(T, Index, MyMpoint);
  c.picture.DrawSingleTrack(n);
  if (c.s.editorSettings.AutoConnect) c.plan.SearchConnectedTracks(n);
  // Appending ends any selection.
  if (c.s.Segment) {
    c.s.Segment = false;
    c.s.Ignore = false;
    c.s.SegmentTracks.clear();
    c.editor.ActivebordersVisibleFalse(false);
    c.view.refreshTrackListMode();
  }
  const Track& N = c.plan.Tracks[std::size_t(n)];
  if (N.AnzahlMpoints > 0) {
    c.editor.BauenVisibleFalse();
    c.editor.showArrowsFor(n);
    // Uses the far end of the new track: point 1 as is, point 0 turned. The view scrolls by that
    // point's offset when it lies past the right or bottom edge, and back left when the view
    // starts past the track.
    const int far = Unten ? 0 : 1;
    const float x = N.MPoints[std::size_t(far)].X, y = N.MPoints[std::size_t(far)].Y;
    const Viewport v = c.view.viewport();
    int h = v.hValue, vv = v.vValue;
    if (N.PosX + x > h + v.visibleWidth && h + x > 0) h = std::min(v.hMaximum, int(h + x));
    if (N.PosY + y > vv + v.visibleHeight && vv + y > 0) vv = std::min(v.vMaximum, int(vv + y));
    if (h > N.PosX - x && h - x > 0) h = int(h - x);
    if (h != v.hValue || vv != v.vValue) c.editor.scrollTo(h, vv);
  }
  c.s.SelectTrack = std::int16_t(n);
  c.plan.ChangeSinceLastSave = true;
  c.editor.runCommand([&](CommandContext& cc) { editcmd::recordUndo(cc, UndoList::kAppend, n); });
  c.view.overlayChanged();
}

void PlacingTool::placeListTrack(ToolContext& c) {
  if (c.s.ChosenTrack == 0) return;
  // With a current track the double-click only appends. With DoAdding off nothing happens, not
  // even placing in the middle.
  if (c.s.SelectTrack != kNoTrack) {
    if (!c.s.editorSettings.DoAdding) return;
    // Only an end that is free and that no other track's end covers: appending at a joined or
    // covered end lays the new track on a track already there. Without one the track is placed
    // as without a current track.
    CommandContext cc = c.editor.context();
    const int point = editcmd::uncoveredFreePoint(cc, c.s.SelectTrack);
    if (point >= 0) {
      append(c, point, kLeftButton);
      return;
    }
  }
  // With DoPositioning off nothing is placed.
  if (c.s.editorSettings.DoPositioning) placeInMiddle(c);
}

void PlacingTool::placeInMiddle(ToolContext& c) {
  const int library = c.editor.chosenLibrary();
  const TrackDef* def = c.plan.libraries().definition(library, c.s.ChosenTrack);
  const QPointF middle = c.editor.viewMiddle();
  QPointF at = middle;
  // A candidate with point 0 on the view's middle is tested, and the offset `clearOffset` returns
  // is added to the place. Without a definition or points, the middle is used as is.
  if (def && !def->Mpoints.empty()) {
    // Where a twin already lies (the same track placed here before), one step further on.
    Track candidate;
    candidate.BiblioIndex = std::int16_t(library);
    candidate.TrackBiblioIndex = c.s.ChosenTrack;
    candidate.PosX = float(middle.x() - def->Mpoints[0].X);
    candidate.PosY = float(middle.y() - def->Mpoints[0].Y);
    at += editcmd::clearOffset(c.plan, {candidate}, {});
  }
  // The angle is 0. `placeExactly` also ends the connect tool and rejects positions that fail
  // `isSanePosition`.
  placeExactly(c, float(at.x()), float(at.y()), 0);
}
