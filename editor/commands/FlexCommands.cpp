/*
 * Lays flexible track from free track ends. freeEnd turns a free point into a position and
 * heading, and flexTemplateFor picks the piece template. layFlex drags one piece out of a free
 * end, joinWithFlex fills the gap between two free ends with a chain of pieces, and
 * changeFlexLength rebuilds a laid piece at a new length. layFlex records an undo step, while the
 * other two empty the undo list.
 */
#include "editor/commands/FlexCommands.h"

#include <cmath>

#include "base/UserDialogs.h"
#include "editor/commands/Connecting.h"
#include "editor/commands/EditorBasics.h"
#include "editor/commands/Undo.h"
#include "libraries/LibrarySet.h"
#include "libraries/Spuren.h"
#include "plan/Plan.h"
#include "plan/TrackGeometry.h"
#include "render/PlanPicture.h"

namespace editcmd {

namespace {
void tell(CommandContext& c, const QString& text) {
  c.plan.dialogs().showMessage(MessageIcon::Information, c.plan.dialogs().programTitle(), text);
}

bool validPoint(const CommandContext& c, int track, int point) {
  return isTrack(c, track) && point >= 0 && point <= c.plan.Tracks[std::size_t(track)].AnzahlMpoints &&
         point < Track::kMaxPoints;
}

void joinPoints(CommandContext& c, int a, int pa, int b, int pb) {
  Track& ta = c.plan.Tracks[std::size_t(a)];
  Track& tb = c.plan.Tracks[std::size_t(b)];
  // Both sides are written, each keeping its own coordinates and taking flag 1 with the other's
  // point and track, so the join reads the same from either track.
  ta.SetMPoint(pa, ta.MPoints[std::size_t(pa)].X, ta.MPoints[std::size_t(pa)].Y, 1, pb, b);
  tb.SetMPoint(pb, tb.MPoints[std::size_t(pb)].X, tb.MPoints[std::size_t(pb)].Y, 1, pa, a);
}

void drawNew(CommandContext& c, const std::vector<int>& tracks) {
  for (int n : tracks) c.picture.DrawSingleTrack(n);
  // With GraphicDetails 2 the whole plan is redrawn after the new pieces.
  if (c.picture.settings().GraphicDetails == 2) c.picture.DrawAllTracks(true);
}
}  // namespace

std::optional<FlexPose> freeEnd(const CommandContext& c, int track, int point) {
  if (!validPoint(c, track, point)) return std::nullopt;
  const Track& t = c.plan.Tracks[std::size_t(track)];
  const TrackDef* def = c.plan.definitionOf(t);
  // There is no end for an invalid point, a track without a definition, a joined point, or a point
  // the definition does not list.
  if (!def || t.MPoints[std::size_t(point)].Connect || point >= int(def->Mpoints.size())) return std::nullopt;
  // Point 0 is where a track is entered: what is laid there runs the other way.
  const double running = t.Winkel - def->Mpoints[std::size_t(point)].Winkel;
  // Example: for a track at 30 degrees, point 0 with definition angle 0 gives 30 + 180 = 210.
  // Point 1 with angle 45 gives -15, which norm360 receives.
  return FlexPose{QPointF(t.PosX, t.PosY) + PointOffset(*def, point, t.Winkel), norm360(running + (point == 0 ? 180 : 0))};
}

std::optional<FlexTemplate> flexTemplateFor(CommandContext& c, const ChosenTrack& chosen, const std::vector<int>& pieces) {
  const LibrarySet& libs = c.plan.libraries();
  // The chosen library entry wins when it is a valid flexible piece of a known Spur from a library
  // the plan does not own. Otherwise the first listed piece found in the plan's flex library lends
  // its template.
  if (chosen.chosen() && chosen.BiblioIndex >= 0 && chosen.BiblioIndex < int(libs.Biblios.size()) &&
      !libs.Biblios[std::size_t(chosen.BiblioIndex)].PlanOwned) {
    const TrackDef* def = libs.definition(chosen.BiblioIndex, chosen.TrackBiblioIndex);
    if (def && def->Gueltig && def->Typ == TypFlexible && def->Spur < kSpurCount)
      return FlexTemplate::of(libs.Biblios[std::size_t(chosen.BiblioIndex)].BName, chosen.TrackBiblioIndex, *def);
  }
  for (int t : pieces)
    if (isTrack(c, t))
      if (const auto d = c.plan.flexLibrary().definitionOf(c.plan.Tracks[std::size_t(t)])) return d->piece.tmpl;
  tell(c, kNoFlexTemplate);
  return std::nullopt;
}

int layFlex(CommandContext& c, const FlexTemplate& tmpl, int track, int point, QPointF to, double minRadius) {
  const std::optional<FlexPose> start = freeEnd(c, track, point);
  if (!start) {
    tell(c, kNoFreeEnd.arg(track).arg(point));
    return -1;
  }
  const FlexPath path = flexDrag(*start, to, minRadius);
  // A drag that yields no path fails without a message, and before the connect tool is ended.
  if (path.empty()) return -1;
  endConnectToolIfActive(c);
  const int n = c.plan.AddFlexTrack(buildFlexPiece(tmpl, path));
  if (n < 0) return -1;
  c.s.stacking.sync(c.plan.Trackanzahl());
  joinPoints(c, n, 0, track, point);
  if (c.s.editorSettings.AutoConnect) c.plan.SearchConnectedTracks(n);
  c.s.swap.forget();
  c.s.Trackaktuell = std::int16_t(n);
  drawNew(c, {n});
  clearSelectionDisplay(c, false);
  dropSelectionList(c);
  c.s.SelectTrack = std::int16_t(n);
  c.plan.PositioniereExtensionButtons(n);
  c.plan.ChangeSinceLastSave = true;
  recordUndo(c, UndoList::kAppend, n);
  RefreshMenu(c);
  return n;
}

std::vector<int> joinWithFlex(CommandContext& c, const FlexTemplate& tmpl, int t1, int p1, int t2, int p2,
                              double minRadius) {
  const std::optional<FlexPose> a = freeEnd(c, t1, p1);
  const std::optional<FlexPose> b = freeEnd(c, t2, p2);
  if (!a || !b) {
    tell(c, !a ? kNoFreeEnd.arg(t1).arg(p1) : kNoFreeEnd.arg(t2).arg(p2));
    return {};
  }
  if (t1 == t2 && p1 == p2) {
    tell(c, kSameEnd);
    return {};
  }
  // The connection arrives at the second point running into its track.
  const FlexJoin join = flexJoin(*a, FlexPose{b->p, b->heading + 180}, minRadius, transitionShift(tmpl.spur));
  if (!join.error.isEmpty()) {
    tell(c, join.error);
    return {};
  }
  // Room for all pieces is checked before any piece is added.
  if (!c.plan.checkRoomFor(int(join.pieces.size()), 2 * int(join.pieces.size()))) return {};
  endConnectToolIfActive(c);
  std::vector<int> made;
  for (const FlexPath& piece : join.pieces) {
    const int n = c.plan.AddFlexTrack(buildFlexPiece(tmpl, piece));
    if (n < 0) break;
    // Each piece's point 0 joins the previous piece's point 1, and the first piece joins the first
    // free end. A failed add ends the chain, and the last piece then stays unjoined to the second
    // end.
    joinPoints(c, n, 0, made.empty() ? t1 : made.back(), made.empty() ? p1 : 1);
    made.push_back(n);
  }
  if (made.empty()) return {};
  if (made.size() == join.pieces.size()) joinPoints(c, made.back(), 1, t2, p2);
  c.s.stacking.sync(c.plan.Trackanzahl());
  c.s.swap.forget();
  c.s.Trackaktuell = std::int16_t(made.back());
  drawNew(c, made);
  clearSelectionDisplay(c, false);
  c.plan.HideExtensionArrows();
  std::vector<std::int16_t> selection(made.begin(), made.end());
  selectTracks(c, selection);
  // The new pieces become the selection, with the last one as SelectTrack and their extent as
  // Markierung.
  c.s.Markierung = selectionExtent(c, c.s.SegmentTracks);
  c.plan.ChangeSinceLastSave = true;
  // Several tracks at once: more than the three-step list can take back.
  ClearUndo(c);
  RefreshMenu(c);
  return made;
}

bool changeFlexLength(CommandContext& c, int track, double lengthCm) {
  const std::optional<FlexDefinition> d =
      isTrack(c, track) ? c.plan.flexLibrary().definitionOf(c.plan.Tracks[std::size_t(track)]) : std::nullopt;
  if (!d) {
    tell(c, kNoFlexPiece);
    return false;
  }
  // Example: 12.5 is multiplied to 50, and that value is then passed to wholeMillimetres; the
  // upper limit is scaled the same way.
  const double length = wholeMillimetres(lengthCm * 4);
  // Because the test is negated, a NaN length is refused too.
  if (!(length >= 0.4) || length > kLongestFlexCm * 4) {
    tell(c, kFlexLengthRange.arg(kLongestFlexCm, 0, 'f', 0));
    return false;
  }
  const FlexPath path = d->piece.path.withLength(length);
  double turn = 0;
  for (const FlexPart& p : path.parts) turn += std::fabs(p.curvature) * p.length;
  // The summed absolute turning of all parts may not exceed one full circle; the 1e-9 lets an
  // exact full circle pass.
  if (turn > 2 * M_PI + 1e-9) {
    tell(c, kFlexBendTooLong);
    return false;
  }
  endConnectToolIfActive(c);
  c.picture.DrawLoch(track);
  // The far end moves away from its partner.
  const MPoint far = c.plan.Tracks[std::size_t(track)].MPoints[1];
  if (far.Connect) {
    c.plan.freePoint(track, 1);
    if (validPoint(c, far.GLIndex, far.GLPunkt)) {
      const MPoint& back = c.plan.Tracks[std::size_t(far.GLIndex)].MPoints[far.GLPunkt];
      // The partner is freed only when it still points back at this piece's point 1, so a
      // one-sided join leaves the other track untouched.
      if (back.Connect && back.GLIndex == track && back.GLPunkt == 1) c.plan.freePoint(far.GLIndex, far.GLPunkt);
    }
  }
  FlexDefinition changed{flexPieceDefinition(d->piece.tmpl, path), FlexPiece{d->piece.tmpl, path}};
  if (!c.plan.replaceFlexDefinition(track, changed)) return false;
  clearSelectionDisplay(c, false);
  c.plan.HideExtensionArrows();
  c.picture.DrawAllTracks(false);
  if (c.s.Segment) c.s.Markierung = selectionExtent(c, c.s.SegmentTracks);
  ClearUndo(c);
  RefreshMenu(c);
  return true;
}

}  // namespace editcmd
