/*
 * Keeps the editor's own state in line with the plan and its picture: index checks, track
 * rectangles and their unions, marking and unmarking the selection, and the menu and swap state.
 * When a track is removed, every index the editor holds, the picture's image slots and the
 * stacking order are shifted down to match the plan. Commands call these helpers, and the helpers
 * report through c.hooks so the windows can update the status, menu, handle and undo entry.
 */
#include "editor/commands/EditorBasics.h"

#include <algorithm>
#include <cmath>

#include "libraries/TrackDef.h"
#include "plan/Plan.h"
#include "render/PlanPicture.h"

namespace editcmd {

bool isTrack(const CommandContext& c, int index) { return index >= 0 && index < c.plan.Trackanzahl(); }

QRectF imageRect(const CommandContext& c, int index) { return c.plan.TrackRect(index); }

QRectF hitImage(const CommandContext& c, int index) {
  // An index beyond the picture's image slots gives a null rectangle, which unionOf skips.
  if (index < 0 || index >= int(c.picture.trk.size())) return {};
  return QRectF(c.picture.trk[std::size_t(index)].rect);
}

namespace {
// The union of the tracks' rectangles (`rectOf`) widened by `margin`, from the plan's start values.
template <class RectOf>
QRectF unionOf(const CommandContext& c, const std::vector<std::int16_t>& tracks, double margin, RectOf rectOf) {
  // Example: one track at (100,50)-(200,80) with margin 10 gives (90,40)-(210,90) on a larger
  // plan. A track lying wholly beyond the plan's width or height cannot push left or top past that
  // width or height.
  double left = c.plan.ScaleWidth, top = c.plan.ScaleHeight, right = 0, bottom = 0;
  for (int t : tracks) {
    if (!isTrack(c, t)) continue;
    const QRectF r = rectOf(t);
    if (r.isNull()) continue;
    left = std::min(left, r.left() - margin);
    top = std::min(top, r.top() - margin);
    right = std::max(right, r.right() + margin);
    bottom = std::max(bottom, r.bottom() + margin);
  }
  return QRectF(QPointF(left, top), QPointF(right, bottom));
}
}  // namespace

QRectF imagesBox(const CommandContext& c, const std::vector<std::int16_t>& tracks) {
  return unionOf(c, tracks, 0, [&](int t) { return imageRect(c, t); });
}

QRectF selectionExtent(const CommandContext& c, const std::vector<std::int16_t>& tracks) {
  return unionOf(c, tracks, 10, [&](int t) { return hitImage(c, t); });
}

void setStatus(CommandContext& c, const QString& text) {
  c.s.statusText = text;
  c.hooks.statusChanged(text);
}

void clearSelectionDisplay(CommandContext& c, bool redraw) {
  for (SelectionFrame& f : c.picture.ActiveBorder) f.visible = false;
  const ColorRef select = c.picture.settings().ColorSelect;
  for (int i = 0; i < c.plan.Trackanzahl(); ++i) {
    Track& t = c.plan.Tracks[std::size_t(i)];
    // Tracks are found by colour alone: any track drawn in the selection colour goes back to -1,
    // whether or not it is selected.
    if (t.Color != std::int32_t(select)) continue;
    t.Color = -1;
    if (redraw) c.picture.DrawSingleTrack(i);
  }
  // While Rotating is set, the handle stays shown.
  if (!c.s.handle.Rotating) c.s.handle.visible = false;
  c.hooks.selectionDisplayCleared();
  c.hooks.handleChanged();
}

void markTrack(CommandContext& c, int index, int frame) {
  if (!isTrack(c, index) || frame < 0) return;
  // With Mark 0 the colour is left alone, so the track is only framed.
  if (c.picture.settings().Mark != 0) c.plan.Tracks[std::size_t(index)].Color = c.picture.settings().ColorSelect;
  c.picture.MarkTrack(index, frame, false);
}

void markSelection(CommandContext& c) {
  const auto& list = c.s.SegmentTracks;
  for (std::size_t k = 0; k < list.size(); ++k) markTrack(c, list[k], int(k));
}

void ShowMPArrow(CommandContext& c) {
  if (!c.s.Segment || c.s.SegmentTracks.empty()) return;
  c.s.handle.placeFor(imagesBox(c, c.s.SegmentTracks));
  c.hooks.handleChanged();
}

void selectTracks(CommandContext& c, const std::vector<std::int16_t>& tracks) {
  c.s.SegmentTracks = tracks;
  c.s.Segment = !tracks.empty();
  markSelection(c);
  if (!tracks.empty()) c.s.SelectTrack = tracks.back();
  // With other Mark settings, Ignore keeps whatever value it had. The frames of an earlier
  // selection are not cleared here.
  if (c.picture.settings().Mark == 1 && !tracks.empty()) c.s.Ignore = true;
}

void dropSelectionList(CommandContext& c) {
  c.s.SegmentTracks.clear();
  c.s.Segment = false;
}

void undoChanged(CommandContext& c) { c.hooks.undoChanged(c.s.undo.caption(), c.s.undo.canUndo()); }

void ClearUndo(CommandContext& c) {
  // The stacking order is first brought to the track count, so the snapshot that reset takes
  // matches the plan.
  c.s.stacking.sync(c.plan.Trackanzahl());
  c.s.undo.reset(c.plan.Tracks, c.s.stacking, c.plan.Platte);
  undoChanged(c);
}

void prepareSwap(CommandContext& c, int t) {
  if (!isTrack(c, t)) {
    c.s.swap.forget();
    return;
  }
  const Track& track = c.plan.Tracks[std::size_t(t)];
  int joined = 0, point = -1;
  // Points 0 to AnzahlMpoints are counted, never beyond kMaxPoints. For example, points 0 and 2
  // joined make a count of 2, and the swap state is forgotten.
  for (int i = 0; i <= track.AnzahlMpoints && i < Track::kMaxPoints; ++i)
    if (track.MPoints[std::size_t(i)].Connect) {
      ++joined;
      point = i;
    }
  if (joined != 1) {
    c.s.swap.forget();
    return;
  }
  const MPoint& m = track.MPoints[std::size_t(point)];
  c.s.swap.SwapPartnerPoint = m.GLPunkt;
  c.s.swap.SwapPartnerIsFirst = m.GLPunkt == 0;
  c.s.swap.SwapOwnPoint = std::uint8_t(point);
  c.s.swap.SwapPartnerTrack = m.GLIndex;
  c.s.GIndex = std::int16_t(t);
}

void RefreshMenu(CommandContext& c, int UseIndex) {
  if (UseIndex == kNoTrack) UseIndex = c.s.SelectTrack;
  EditMenuState& m = c.s.menu;
  if (!isTrack(c, UseIndex)) {
    m.swapEnabled = false;
    m.trackCommands = false;
    m.tunnelChecked = false;
  } else {
    const Track& t = c.plan.Tracks[std::size_t(UseIndex)];
    int joined = 0;
    for (int i = 0; i <= t.AnzahlMpoints && i < Track::kMaxPoints; ++i) joined += t.MPoints[std::size_t(i)].Connect;
    const TrackDef* def = c.plan.definitionOf(t);
    // The swap entry needs exactly one joined point and a definition whose Typ is not 1.
    // prepareSwap below runs either way.
    m.swapEnabled = joined == 1 && !(def && def->Typ == 1);
    m.trackCommands = true;
    m.tunnelChecked = t.Tunnel;
    prepareSwap(c, UseIndex);
    // This runs after UseIndex was chosen, so a right-clicked track still drives the menu even
    // when SelectTrack moves to the selection's first entry.
    if (c.s.Segment && !c.s.SegmentTracks.empty()) c.s.SelectTrack = c.s.SegmentTracks.front();
  }
  m.pasteEnabled = c.s.clip.ClipFilled && !c.s.clip.ClipTracks.empty();
  c.hooks.menuChanged(m);
}

namespace {
// An index kept by the editor after track `removed` left: the removed one becomes none.
void follow(std::int16_t& index, int removed) {
  // Example: removing 4 turns 7 into 6, turns 4 into kNoTrack and leaves 2 as it is.
  if (index == kNoTrack) return;
  if (index == removed) index = kNoTrack;
  else if (index > removed) --index;
}
}  // namespace

void RemoveTrack(CommandContext& c, int TrIndex) {
  if (!isTrack(c, TrIndex)) return;
  EditorState& s = c.s;
  // A partner after the removed track moves down one index, like every other index the editor
  // keeps.
  if (s.swap.SwapPartnerTrack == TrIndex) s.swap.forget();  // the partner is gone
  else if (s.swap.SwapPartnerTrack != kNoTrack && TrIndex < s.swap.SwapPartnerTrack) --s.swap.SwapPartnerTrack;
  c.plan.RemoveTrack(TrIndex);
  const int count = c.plan.Trackanzahl();

  // The later tracks take over the pictures of the slots below; the highest slot goes.
  auto& trk = c.picture.trk;
  for (int n = TrIndex; n < count && n + 1 < int(trk.size()); ++n) {
    trk[std::size_t(n)].rect = trk[std::size_t(n + 1)].rect;
    trk[std::size_t(n)].visible = trk[std::size_t(n + 1)].visible;
  }
  // With no track left, one hidden slot remains instead of an empty list.
  if (count > 0 && int(trk.size()) > count) trk.resize(std::size_t(count));
  else if (count == 0 && !trk.empty()) {
    trk.resize(1);
    trk[0].visible = false;
  }
  s.stacking.trackRemoved(count);

  follow(s.HoverTrack, TrIndex);
  follow(s.SelectTrack, TrIndex);
  follow(s.GIndex, TrIndex);
  follow(s.tool.MoveTrack, TrIndex);
  // A pick point whose track is gone is dropped along with the track.
  if (s.tool.MoveTrack == kNoTrack) s.tool.MoveMpoint = kNoPoint;
  auto& list = s.SegmentTracks;
  list.erase(std::remove(list.begin(), list.end(), std::int16_t(TrIndex)), list.end());
  for (std::int16_t& t : list)
    if (t > TrIndex) --t;
  s.Segment = !list.empty();
  s.Trackaktuell = std::int16_t(count);  // an index without a track

  c.plan.ChangeSinceLastSave = true;
  clearSelectionDisplay(c, false);
  c.hooks.bringPanelToFront();
}

void forgetPlanState(CommandContext& c) {
  EditorState& s = c.s;
  s.forgetSelection();
  s.swap.forget();
  // The stacking order is emptied before ClearUndo, which resizes it to the track count and takes
  // the first snapshot from it.
  s.tool = ConnectToolState{};
  s.stacking = StackingOrder{};
  s.handle = RotateHandle{};
  c.plan.ConnectTracks = false;
  ClearUndo(c);
  c.hooks.selectionDisplayCleared();
  c.hooks.handleChanged();
}

void clearAllTracks(CommandContext& c) {
  c.plan.RemoveAllTracks();
  forgetPlanState(c);
  c.picture.DrawAllTracks(false);
}

bool hasFreePoint(const CommandContext& c, int t) {
  if (!isTrack(c, t)) return false;
  const Track& track = c.plan.Tracks[std::size_t(t)];
  for (int i = 0; i <= track.AnzahlMpoints && i < Track::kMaxPoints; ++i)
    if (!track.MPoints[std::size_t(i)].Connect) return true;
  return false;
}

int nearestFreePoint(const CommandContext& c, int t, QPointF p) {
  if (!isTrack(c, t)) return -1;
  const Track& track = c.plan.Tracks[std::size_t(t)];
  int best = -1;
  // The comparison is strict: a point at exactly 10 units is not taken, and a later point at equal
  // distance does not replace an earlier one.
  double bestDistance = 10;
  for (int i = 0; i <= track.AnzahlMpoints && i < Track::kMaxPoints; ++i) {
    if (track.MPoints[std::size_t(i)].Connect) continue;
    const double d = std::hypot(track.absX(i) - p.x(), track.absY(i) - p.y());
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

}  // namespace editcmd
