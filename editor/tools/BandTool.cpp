/*
 * Drives the rubber band. `begin` stores the press point in the registered Band tool and pushes
 * it, and `enter` opens a zero-size band there. Each move stretches the band. The release either
 * hands a click down the stack or selects what the band encloses. The band lives in the shared
 * state (Markierung), and every change to it is followed by `overlayChanged` so the view repaints
 * it.
 */
#include "editor/tools/BandTool.h"

#include <algorithm>
#include <cmath>

#include "editor/commands/EditorBasics.h"
#include "editor/tools/ToolContext.h"
#include "editor/tools/ToolHost.h"
#include "editor/tools/ToolMachine.h"
#include "plan/Plan.h"
#include "render/PlanPicture.h"

// This is static because a resting tool starts it. `enter` reads the start point, so the point is
// stored before the push.
void BandTool::begin(ToolContext& c, QPointF p) {
  auto& band = c.tools.get<BandTool>(ToolId::Band);
  band.MarkStartX = float(p.x());
  band.MarkStartY = float(p.y());
  c.tools.push(c, ToolId::Band);
}

void BandTool::enter(ToolContext& c) {
  c.s.Markierung = QRectF(QPointF(MarkStartX, MarkStartY), QSizeF(0, 0));
  c.view.overlayChanged();
}

void BandTool::exit(ToolContext& c) { c.view.overlayChanged(); }

void BandTool::follow(ToolContext& c, QPointF p) {
  // Normalised so width and height stay non-negative whichever way the pointer goes. From (10,20)
  // to (4,30) gives left 4, top 20, width 6 and height 10.
  c.s.Markierung = QRectF(std::min<double>(MarkStartX, p.x()), std::min<double>(MarkStartY, p.y()),
                          std::abs(p.x() - MarkStartX), std::abs(p.y() - MarkStartY));
  c.view.overlayChanged();
}

bool BandTool::move(ToolContext& c, const PointerEvent& e) {
  const int t = e.target.index;
  switch (e.target.kind) {
    case HitTarget::PlanArea: follow(c, e.p); break;
    case HitTarget::TrackImage:
      // A band started on a track keeps it as its target: its arrows show, its pointer follows.
      if (t < 0 || t >= c.plan.Trackanzahl()) return true;
      follow(c, e.p);
      c.editor.showArrowsFor(t);
      c.editor.updateTrackPointer(t, e.p);
      break;
    // Over an arrow the band keeps its size; only the position display updates.
    case HitTarget::Arrow: break;
  }
  c.view.showPointerPosition(e.p);
  return true;
}

bool BandTool::release(ToolContext& c, const PointerEvent& e) {
  // On the empty plan the connect tool ends first, as any release there ends it.
  if (e.target.kind == HitTarget::PlanArea && c.plan.ConnectTracks) c.editor.endConnectTool();
  const double dx = e.p.x() - MarkStartX;
  const double dy = e.p.y() - MarkStartY;
  // The tool leaves before `bandSelect`. The band stays in Markierung because `exit` here only
  // repaints.
  c.tools.leave(c, ToolId::Band);
  // Within one unit either way it was a click: the tool below takes it.
  if (!(std::abs(dx) > 1 && std::abs(dy) > 1)) return false;
  // Both extents must exceed 1. A drag from (0,0) to (5,0.5) is still a click, since dy is 0.5.
  bandSelect(c);
  return true;
}

void BandTool::bandSelect(ToolContext& c) {
  // The borders of the previous selection are cleared before the list is rebuilt.
  c.editor.ActivebordersVisibleFalse(false);
  auto& list = c.s.SegmentTracks;
  list.clear();
  const QRectF band = c.s.Markierung;
  // The right edge uses the width rounded to whole units, while the bottom uses the exact height.
  // A band 7.6 wide starting at x 2 has its right edge at 10.
  const double right = band.left() + std::round(band.width());
  const double bottom = band.top() + band.height();
  // The comparisons are strict, so an image whose corner touches the band's edge is not inside.
  auto inside = [&](double x, double y) { return x > band.left() && x < right && y > band.top() && y < bottom; };
  CommandContext cc = c.editor.context();
  for (int i = 0; i < c.plan.Trackanzahl(); ++i) {
    const QRectF r = editcmd::hitImage(cc, i);
    // Tracks whose hit rectangle is null are never selected.
    if (r.isNull()) continue;
    if (inside(r.left(), r.top()) && inside(r.left() + r.width(), r.top() + r.height())) {
      list.push_back(std::int16_t(i));
      // Each track is marked with its position in the list. SelectTrack ends as the highest
      // selected index.
      c.editor.markTrack(i, int(list.size()) - 1);
      c.s.SelectTrack = std::int16_t(i);
    }
  }
  c.s.Segment = !list.empty();
  if (c.s.Segment) {
    // Only with Mark setting 1 does a selection set Ignore; otherwise Ignore keeps its earlier
    // value.
    if (c.picture.settings().Mark == 1) c.s.Ignore = true;
  } else {
    c.s.Ignore = false;
    c.s.SelectTrack = kNoTrack;
  }
  // Markierung holds the band itself, not the selection's extent, when `afterSelection` runs.
  c.s.Markierung = band;
  c.editor.afterSelection();
}
