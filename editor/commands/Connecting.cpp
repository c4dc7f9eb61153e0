/*
 * Commands that join and part tracks. SearchAndConnect joins the first pair of free ends of two
 * selected tracks that lie within a tolerance, and DisconnectTracks frees the joint between two
 * selected tracks. The connect tool runs from ConnectingTracks through two picks in
 * connectToolPick to DeactiveConnectTacks: the first pick takes a free end of a selected track,
 * the second a free end of an unselected one, and Connect_Tracks then moves the selected segment
 * so that the two ends meet. The tool's state lives in c.s.tool while the plan's ConnectTracks is
 * set. Each completed change marks the plan changed and records an undo step.
 */
#include "editor/commands/Connecting.h"

#include <QPainter>
#include <algorithm>

#include "editor/commands/EditorBasics.h"
#include "editor/commands/Undo.h"
#include "editor/commands/Rotation.h"
#include "libraries/TrackDef.h"
#include "base/UserDialogs.h"
#include "plan/Plan.h"
#include "plan/PlanHeights.h"
#include "render/PlanPicture.h"

namespace editcmd {

namespace {

void inform(CommandContext& c, const QString& text) {
  c.plan.dialogs().showMessage(MessageIcon::Information, c.plan.dialogs().programTitle(), text);
}

struct Link {
  int point = -1;  // M's point into the selection
  int other = -1;  // N
  int otherPoint = -1;
};

// The first joined point of M whose partner is selected and is neither T nor M itself; point stays
// -1 when there is none.
Link findLink(const CommandContext& c, int M, int T) {
  const Track& m = c.plan.Tracks[std::size_t(M)];
  for (int i = 0; i <= m.AnzahlMpoints && i < Track::kMaxPoints; ++i) {
    const MPoint& p = m.MPoints[std::size_t(i)];
    if (!p.Connect || p.GLIndex == T || p.GLIndex == M || !isTrack(c, p.GLIndex)) continue;
    if (!c.s.selected(p.GLIndex)) continue;
    return {i, p.GLIndex, p.GLPunkt};
  }
  return {};
}

void drawPickDot(CommandContext& c, QPointF at) {
  // The dot is recorded even when there is no picture to paint on.
  c.s.tool.dotShown = true;
  c.s.tool.dot = at;
  TiledPicture& image = c.picture.Gleisplan;
  if (image.isNull()) return;
  // Plan units are scaled to pixels; the green circle of radius 4 is painted within a 12 by 12
  // pixel square around that point.
  const QPointF px(at.x() * c.picture.ZoomX, at.y() * c.picture.ZoomY);
  TiledPicture::Painter tiles(image);
  tiles.paint(QRectF(px - QPointF(6, 6), QSizeF(12, 12)).toAlignedRect(), [&](QPainter& painter) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 255, 0));
    painter.drawEllipse(px, 4.0, 4.0);
    painter.setBrush(Qt::NoBrush);
  });
}

}  // namespace

void SearchAndConnect(CommandContext& c) {
  // A running connect tool ends first, since it uses the same selection list.
  endConnectToolIfActive(c);
  const auto& list = c.s.SegmentTracks;
  if (!c.s.Segment || list.empty()) return inform(c, kSelectTwoFirst);
  if (list.size() != 2) return inform(c, kOnlyTwo);
  const int a = list[0], b = list[1];
  if (!isTrack(c, a) || !isTrack(c, b) || a == b) return;
  // A quarter of the connect tolerance: ConToleranz 8 accepts ends less than 2 plan units apart on
  // each axis, strictly.
  const float t = float(c.plan.settings().ConToleranz) / 4.0f;
  Track& A = c.plan.Tracks[std::size_t(a)];
  Track& B = c.plan.Tracks[std::size_t(b)];
  for (int i = 0; i <= A.AnzahlMpoints && i < Track::kMaxPoints; ++i) {
    if (A.MPoints[std::size_t(i)].Connect) continue;
    for (int j = 0; j <= B.AnzahlMpoints && j < Track::kMaxPoints; ++j) {
      if (B.MPoints[std::size_t(j)].Connect) continue;
      const float ax = A.absX(i), ay = A.absY(i), bx = B.absX(j), by = B.absY(j);
      if (!(bx - t < ax && ax < bx + t && by - t < ay && ay < by + t)) continue;
      // Both sides are joined, and only the first matching pair found is used.
      A.SetMPoint(i, A.MPoints[std::size_t(i)].X, A.MPoints[std::size_t(i)].Y, 1, j, b);
      B.SetMPoint(j, B.MPoints[std::size_t(j)].X, B.MPoints[std::size_t(j)].Y, 1, i, a);
      settleJointHeight(c.plan.Tracks, a, i);
      inform(c, kFoundAndJoined);
      clearSelectionDisplay(c);
      c.plan.ChangeSinceLastSave = true;
      c.plan.HideExtensionArrows();
      recordStep(c, UndoList::UndoLabels[10]);
      return;
    }
  }
  inform(c, kNoneFound);
}

void DisconnectTracks(CommandContext& c) {
  const auto& list = c.s.SegmentTracks;
  if (!c.s.Segment || list.empty()) return inform(c, kSelectTwoJoinedFirst);
  if (list.size() != 2) return inform(c, kOnlyTwoJoined);
  const int a = list[0], b = list[1];
  if (!isTrack(c, a) || !isTrack(c, b)) return;
  const Track& A = c.plan.Tracks[std::size_t(a)];
  for (int i = 0; i <= A.AnzahlMpoints && i < Track::kMaxPoints; ++i) {
    // Copied by value, since freeing A's point changes it while the partner's index and point are
    // still needed.
    const MPoint m = A.MPoints[std::size_t(i)];
    if (!m.Connect || m.GLIndex != b) continue;
    c.plan.freePoint(a, i);
    // The partner's point is freed only while it lies within the point array.
    if (m.GLPunkt < Track::kMaxPoints) c.plan.freePoint(b, m.GLPunkt);
    c.plan.ChangeSinceLastSave = true;
    recordStep(c, UndoList::UndoLabels[11]);
    return;
  }
  inform(c, kNotJoined);
}

bool ConnectingTracks(CommandContext& c) {
  if (!c.s.Segment || c.s.SegmentTracks.empty()) {
    inform(c, kSelectToMoveFirst);
    return false;
  }
  const auto& list = c.s.SegmentTracks;
  // At least one selected track must have a free end for the tool to be of use.
  if (std::none_of(list.begin(), list.end(), [&](int t) { return hasFreePoint(c, t); })) {
    inform(c, kNoFreeEnds);
    return false;
  }
  // The status text is kept so that DeactiveConnectTacks can restore it.
  c.s.tool.SavedStatus = c.s.statusText;
  setStatus(c, kToolFirstPick);
  c.plan.ConnectTracks = true;
  c.s.SelectTrack = kNoTrack;
  c.plan.HideExtensionArrows();
  c.s.tool.MoveTrack = kNoTrack;
  c.s.tool.MoveMpoint = kNoPoint;
  c.s.tool.dotShown = false;
  c.s.handle.visible = false;
  c.hooks.handleChanged();
  undoChanged(c);  // the menus follow the tool
  return true;
}

void DeactiveConnectTacks(CommandContext& c) {
  c.plan.ConnectTracks = false;
  c.s.tool.MoveTrack = kNoTrack;
  c.s.tool.MoveMpoint = kNoPoint;
  c.s.tool.dotShown = false;
  clearSelectionDisplay(c);
  dropSelectionList(c);
  // Ending the tool also drops the selection list, so the next command starts with none.
  setStatus(c, c.s.tool.SavedStatus);
}

void endConnectToolIfActive(CommandContext& c) {
  if (c.plan.ConnectTracks) DeactiveConnectTacks(c);
}

bool connectToolOffers(const CommandContext& c, int track, QPointF p) {
  if (!c.plan.ConnectTracks || !isTrack(c, track)) return false;
  const bool first = c.s.tool.MoveTrack == kNoTrack;
  // The same rule as connectToolPick, checked without changing any state.
  if (c.s.selected(track) != first) return false;
  return nearestFreePoint(c, track, p) >= 0;
}

PickResult connectToolPick(CommandContext& c, int track, QPointF p) {
  if (!c.plan.ConnectTracks) return PickResult::NoPoint;
  const int point = nearestFreePoint(c, track, p);
  if (point < 0) return PickResult::NoPoint;
  const bool first = c.s.tool.MoveTrack == kNoTrack;
  // The first end must belong to the tracks that move, the second to a track that stays.
  if (c.s.selected(track) != first) return PickResult::Refused;
  if (first) {
    c.s.tool.MoveTrack = std::int16_t(track);
    c.s.tool.MoveMpoint = std::uint8_t(point);
    setStatus(c, kToolSecondPick);
    const Track& t = c.plan.Tracks[std::size_t(track)];
    drawPickDot(c, QPointF(t.absX(point), t.absY(point)));
    return PickResult::Taken;
  }
  Connect_Tracks(c, track, point);
  return PickResult::Taken;
}

bool ConnectTwoTracks(CommandContext& c, int FixTrack, int FixMpoint, int MoveTrack, int MoveMpoint) {
  // FixMpoint 0 with MoveMpoint 0 gives true; FixMpoint 2 with MoveMpoint 1 gives true; FixMpoint
  // 1 with MoveMpoint 3 is set true by the next line; FixMpoint 0 with MoveMpoint 3 stays false.
  bool Unten = FixMpoint > 1 ? (MoveMpoint == 1 || MoveMpoint == 2) : (MoveMpoint == FixMpoint);
  if (FixMpoint != 0 && MoveMpoint == 3) Unten = true;
  if (FixMpoint == 1 && MoveMpoint == 2) Unten = true;
  return c.plan.ConnectToTrack(MoveTrack, FixTrack, MoveMpoint, FixMpoint, Unten, true);
}

void Connect_Tracks(CommandContext& c, int TargetIndex, int TargetMpoint) {
  const int M = c.s.tool.MoveTrack, m = c.s.tool.MoveMpoint, T = TargetIndex, p = TargetMpoint;
  setStatus(c, kConnecting);
  c.hooks.setBusy(true);
  if (isTrack(c, M) && isTrack(c, T) && M != T) {
    c.plan.cutLoose(c.s.SegmentTracks);
    // The link is looked up before the join, to know whether M is tied to the rest of the
    // selection that has to follow it.
    const Link before = findLink(c, M, T);
    const float oldAngle = c.plan.Tracks[std::size_t(M)].Winkel;
    // The first join sets M's new angle; after the segment is turned, the join is made a second
    // time.
    ConnectTwoTracks(c, T, p, M, m);
    if (before.point >= 0) {
      // The rest of the segment turns by M's change of angle. For an exact joint this equals
      // the misfit of M's link after the join plus the misfit before it; for a joint made
      // within the search's angle tolerance only M's own change keeps the segment's shape.
      const float delta = c.plan.Tracks[std::size_t(M)].Winkel - oldAngle;
      RotateTracks(c, delta, 0, {.Draw = false, .Redraw = true, .Record = false});
    }
    ConnectTwoTracks(c, T, p, M, m);
    Track& mt = c.plan.Tracks[std::size_t(M)];
    const Track& tt = c.plan.Tracks[std::size_t(T)];
    // M is then shifted so that its point m lies exactly on T's point p.
    mt.PosX += tt.absX(p) - mt.absX(m);
    mt.PosY += tt.absY(p) - mt.absY(m);
    const Link after = findLink(c, M, T);
    // The other selected tracks are moved by the gap that opened at M's link, e.g. a gap of (3,-1)
    // moves each of them by 3 and -1.
    if (after.point >= 0) {
      const Track& n = c.plan.Tracks[std::size_t(after.other)];
      const float dx = mt.absX(after.point) - n.absX(after.otherPoint);
      const float dy = mt.absY(after.point) - n.absY(after.otherPoint);
      for (int t : c.s.SegmentTracks) {
        if (t == M || !isTrack(c, t)) continue;
        c.plan.Tracks[std::size_t(t)].PosX += dx;
        c.plan.Tracks[std::size_t(t)].PosY += dy;
      }
    }
    // Any other free end of the segment that now meets a free end is joined.
    for (int t : c.s.SegmentTracks) c.plan.SearchConnectedTracks(t);
  }
  // The pointer returns and the tool ends even when M or T was not a valid track.
  c.hooks.setBusy(false);
  DeactiveConnectTacks(c);
  // A full redraw, since tracks across the whole segment may have moved.
  c.picture.DrawAllTracks(false);
  c.plan.ChangeSinceLastSave = true;
  recordStep(c, UndoList::UndoLabels[10]);
}

}  // namespace editcmd
