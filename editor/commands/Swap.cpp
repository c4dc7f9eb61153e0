/*
 * Changes which end of a track hangs on its neighbour: the track is removed, added again from its
 * library entry, and connected to the same partner point by its next own point. The swap state in
 * EditorState carries partner and own point between calls, so repeated swaps cycle through the
 * ends; stateDescribes decides whether that state still fits the track. Afterwards the new index
 * replaces the old one in the selection, and one undo step is recorded.
 */
#include "editor/commands/Swap.h"

#include "editor/commands/Connecting.h"
#include "editor/commands/EditorBasics.h"
#include "editor/commands/Undo.h"
#include "plan/Plan.h"
#include "render/PlanPicture.h"

namespace editcmd {

namespace {
// The swap state describes track t: its only joint is own point -> partner track and point.
bool stateDescribes(const CommandContext& c, int t) {
  const SwapState& s = c.s.swap;
  const Track& track = c.plan.Tracks[std::size_t(t)];
  int joined = 0;
  // The count runs over points 0..AnzahlMpoints, so the state fits only a track with exactly one
  // joined point.
  for (int i = 0; i <= track.AnzahlMpoints && i < Track::kMaxPoints; ++i) joined += track.MPoints[std::size_t(i)].Connect;
  if (joined != 1 || s.SwapOwnPoint > track.AnzahlMpoints) return false;
  const MPoint& m = track.MPoints[s.SwapOwnPoint];
  return m.Connect && m.GLIndex == s.SwapPartnerTrack && m.GLPunkt == s.SwapPartnerPoint;
}
}  // namespace

bool DreheTrack(CommandContext& c, int GIndex) {
  SwapState& s = c.s.swap;
  if (s.SwapPartnerPoint == kNoPoint) return false;
  endConnectToolIfActive(c);
  const int t = GIndex == kNoTrack ? c.s.Trackaktuell : GIndex;
  if (c.plan.Trackanzahl() == 0 || !isTrack(c, t)) return false;
  // A state left by another track (or by joints changed since) would move this track onto a
  // foreign end: it is taken afresh from the track itself.
  if (!stateDescribes(c, t)) {
    prepareSwap(c, t);
    if (s.SwapPartnerPoint == kNoPoint) return false;
  }
  // A copy, because RemoveTrack changes the track list before the new track is built from these
  // values.
  const Track old = c.plan.Tracks[std::size_t(t)];
  const int k = old.AnzahlMpoints;
  c.s.Ignore = false;
  if (k < 2 && old.Radius == 0) return false;
  if (!c.plan.definitionOf(old)) return false;  // no replacement could be made

  // The own point advances and wraps after the last one: with AnzahlMpoints 3 and own point 3, the
  // next is 0.
  int MyMpoint = s.SwapOwnPoint + 1;
  if (MyMpoint > k) MyMpoint = 0;
  s.SwapOwnPoint = std::uint8_t(MyMpoint);

  const bool inSelection = c.s.Segment && c.s.SegmentTracks.size() >= 2 && c.s.selected(t);
  std::vector<std::int16_t> selection = c.s.SegmentTracks;
  c.picture.DrawLoch(t);
  RemoveTrack(c, t);
  const int N = c.plan.AddTrack(old.BiblioIndex, old.TrackBiblioIndex);
  if (N < 0) return false;
  c.s.stacking.sync(c.plan.Trackanzahl());
  c.s.Trackaktuell = std::int16_t(N);

  // With a partner point above 1, Unten holds for own points 1 and 2; otherwise it holds when the
  // own point equals the partner point. The two lines after set it in further cases.
  bool Unten = s.SwapPartnerPoint > 1 ? (MyMpoint == 1 || MyMpoint == 2) : (MyMpoint == s.SwapPartnerPoint);
  if (MyMpoint == 3 && !s.SwapPartnerIsFirst) Unten = true;
  if (MyMpoint == 2 && s.SwapPartnerPoint == 1 && !s.SwapPartnerIsFirst) Unten = true;
  c.plan.ConnectToTrack(N, s.SwapPartnerTrack, MyMpoint, s.SwapPartnerPoint, Unten, false);
  if (MyMpoint == 0) s.SwapPartnerIsFirst = true;

  Track& n = c.plan.Tracks[std::size_t(N)];
  // The new track takes the old one's tunnel flag, level, colour and flex.
  n.Tunnel = old.Tunnel;
  n.Ebene = old.Ebene;
  n.Color = old.Color;
  n.Flex = old.Flex;
  c.plan.HideExtensionArrows();
  c.picture.DrawAllTracks(false);
  c.plan.ChangeSinceLastSave = true;
  c.s.GIndex = std::int16_t(N);
  if (c.s.editorSettings.AutoConnect) c.plan.SearchConnectedTracks(N);

  if (inSelection) {
    // The entries behind t moved down one index with the removal; t's entry is now N.
    for (std::int16_t& e : selection) {
      if (e == t) e = std::int16_t(N);
      else if (e > t) --e;
    }
    clearSelectionDisplay(c);
    c.s.SegmentTracks = selection;
    markSelection(c);
  } else {
    clearSelectionDisplay(c);
    c.s.SegmentTracks = {std::int16_t(N)};
    markTrack(c, N, 0);
    const QRectF r = imageRect(c, N);
    c.s.Markierung = QRectF(r.left(), r.top() - 20, r.width() + 40, r.height() + 40);
    c.s.Segment = true;
    c.s.SelectTrack = std::int16_t(N);
    RefreshMenu(c);
  }
  c.s.Segment = true;
  c.s.SelectTrack = std::int16_t(N);
  c.plan.PositioniereExtensionButtons(N);
  c.plan.ChangeSinceLastSave = true;
  recordStep(c, kStepSwap);
  return true;
}

bool swapCommand(CommandContext& c) {
  const bool done = DreheTrack(c, c.s.GIndex);
  // GIndex is cleared whether the swap happened or not.
  c.s.GIndex = kNoTrack;
  return done;
}

}  // namespace editcmd
