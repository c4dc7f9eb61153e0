/*
 * Moves the selection by dragging. `begin` greys the selected tracks, redraws the plan and copies
 * it into meme, renders the selection into mem_ when a live picture is allowed, and then pushes
 * the tool. Each move either pastes mem_ at the pointer's offset after restoring the patch it last
 * covered from meme, or shifts dragOutline. The drop leaves the tool, cuts joints to outside
 * tracks, moves the tracks by the pointer's total way, records the undo and ends the selection.
 */
#include "editor/tools/MoveTool.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "editor/commands/EditorBasics.h"
#include "editor/commands/Positioning.h"
#include "editor/commands/Undo.h"
#include "editor/tools/ToolContext.h"
#include "editor/tools/ToolHost.h"
#include "editor/tools/ToolMachine.h"
#include "plan/Plan.h"
#include "render/PlanPicture.h"

namespace {
// The colour the selected tracks take during the drag; the drop sets their colour back to -1.
constexpr ColorRef kMovingGrey = rgbRef(210, 210, 210);
}  // namespace

void MoveTool::begin(ToolContext& c, QPointF p) {
  MoveTool& m = c.tools.get<MoveTool>(ToolId::Moving);
  CommandContext cc = c.editor.context();
  const QRectF extent = editcmd::selectionExtent(cc, c.s.SegmentTracks);
  // Negative extents from the selection become zero width or height.
  m.moveUnion = QRectF(extent.left(), extent.top(), std::max(0.0, extent.width()), std::max(0.0, extent.height()));
  for (std::int16_t t : c.s.SegmentTracks) c.plan.Tracks[std::size_t(t)].Color = kMovingGrey;
  const double zx = c.picture.ZoomX, zy = c.picture.ZoomY;
  // Pixel size of the picture at the current zoom, at least 1 by 1. A union 100.2 wide at zoom 2
  // gives 201 pixels.
  const QSize size(std::max(1, int(std::ceil(m.moveUnion.width() * zx))),
                   std::max(1, int(std::ceil(m.moveUnion.height() * zy))));
  // A selection across a large plan moves as its outline: its picture would not fit in memory.
  constexpr qint64 kLargestLivePicture = 16'000'000;
  // The limit is 16,000,000 pixels. A 4000 by 4000 picture moves live, while a 5000 by 4000 one
  // moves as an outline even with DrawByMove on.
  const bool live = c.s.editorSettings.DrawByMove && qint64(size.width()) * size.height() <= kLargestLivePicture;
  m.dragOutline = live ? QRectF() : m.moveUnion;
  // The full redraw comes before meme copies Gleisplan, so the copy shows the selected tracks in
  // grey.
  c.picture.DrawAllTracks(true);
  m.MoveStartX = float(p.x());
  m.MoveStartY = float(p.y());
  m.movePictureRect = QRect();
  m.mem_ = QImage();
  if (live) {
    // The selection in its normal colours (the picture ignores the grey), drawn at its place
    // relative to U's corner into mem.
    m.mem_ = c.picture.dragImage(c.s.SegmentTracks, m.moveUnion.topLeft(), size, c.picture.settings().GraphicDetails == 2);
  }
  c.editor.BauenVisibleFalse();
  m.meme = c.picture.Gleisplan;
  c.tools.push(c, ToolId::Moving);
}

void MoveTool::enter(ToolContext& c) {
  // The plan counts as changed as soon as a drag starts, even if it is dropped where it began.
  c.plan.ChangeSinceLastSave = true;
  c.view.setMoving(true);
  c.view.overlayChanged();
}

void MoveTool::forgetPictures() {
  meme = TiledPicture();
  mem_ = QImage();
  movePictureRect = QRect();
  dragOutline = QRectF();
}

void MoveTool::exit(ToolContext& c) {
  c.view.setMoving(false);
  forgetPictures();
}

bool MoveTool::move(ToolContext& c, const PointerEvent& e) {
  dragOver(c, e.p, c.editor.hitTest(e.p).kind != HitTarget::TrackImage);
  return true;
}

bool MoveTool::release(ToolContext& c, const PointerEvent& e) {
  drop(c, e.p);
  return true;
}

void MoveTool::dragOver(ToolContext& c, QPointF p, bool overPlan) {
  const double zx = c.picture.ZoomX, zy = c.picture.ZoomY;
  if (c.s.editorSettings.DrawByMove && !mem_.isNull()) {
    // The patch covered at the last step is restored from meme before drawing at the new place, so
    // no trail remains.
    if (!movePictureRect.isEmpty()) c.picture.Gleisplan.restoreFrom(meme, movePictureRect);
    // Plan units are turned into pixels as the union's corner plus the pointer's way, times the
    // zoom. With corner 100, press at 50, pointer at 70 and zoom 2, the picture stands at x 240.
    const int x = int(std::lround((moveUnion.left() + p.x() - MoveStartX) * zx));
    const int y = int(std::lround((moveUnion.top() + p.y() - MoveStartY) * zy));
    // Only the part inside the plan picture is kept, so the next restore stays within its bounds.
    movePictureRect = QRect(QPoint(x, y), mem_.size()).intersected(c.picture.Gleisplan.rect());
    c.picture.MovePicTo(x, y, mem_.rect(), mem_);
  } else {
    dragOutline = moveUnion.translated(p.x() - MoveStartX, p.y() - MoveStartY);
  }
  // Edge scrolling happens only at zoom 1. Within the outer 5% of the visible area the view moves
  // 1% of its size per step. In a 1000-pixel-wide view, a pointer at 960 scrolls right by 10.
  if (overPlan && zx == 1) {
    Viewport v = c.view.viewport();
    const double px = p.x() * zx - v.hValue, py = p.y() * zy - v.vValue;
    int h = v.hValue, vv = v.vValue;
    if (px > v.visibleWidth * 0.95) h += int(v.visibleWidth * 0.01);
    else if (px < v.visibleWidth * 0.05) h -= int(v.visibleWidth * 0.01);
    if (py > v.visibleHeight * 0.95) vv += int(v.visibleHeight * 0.01);
    else if (py < v.visibleHeight * 0.05) vv -= int(v.visibleHeight * 0.01);
    if (h != v.hValue || vv != v.vValue) c.editor.scrollTo(h, vv);
  }
  c.view.showPointerPosition(p);
  c.view.overlayChanged();
}

void MoveTool::drop(ToolContext& c, QPointF p) {
  // The tool leaves before the plan's tracks change.
  c.tools.leave(c, ToolId::Moving);
  auto& list = c.s.SegmentTracks;
  const int count = c.plan.Trackanzahl();
  // Joints to tracks outside the selection do not survive the move.
  for (std::int16_t t : list) {
    Track& tr = c.plan.Tracks[std::size_t(t)];
    // Points run from 0 to AnzahlMpoints inclusive, capped below kMaxPoints.
    for (int i = 0; i <= tr.AnzahlMpoints && i < Track::kMaxPoints; ++i) {
      MPoint& m = tr.MPoints[std::size_t(i)];
      // Joints within the selection stay. For outside joints the partner's end is cleared too, but
      // only when its index and point are in range.
      if (!m.Connect || c.s.selected(m.GLIndex)) continue;
      if (m.GLIndex >= 0 && m.GLIndex < count) {
        Track& other = c.plan.Tracks[std::size_t(m.GLIndex)];
        if (m.GLPunkt < Track::kMaxPoints) other.MPoints[m.GLPunkt].Connect = false;
      }
      m.Connect = false;
    }
    tr.Color = -1;  // the grey of the move goes
  }
  // The way is measured in plan units from the press point to the drop, not summed from the moves.
  const float dx = float(p.x()) - MoveStartX;
  const float dy = float(p.y()) - MoveStartY;
  CommandContext moving = c.editor.context();
  // Tracks move first. The undo entry is then recorded with the same list and way, and the list is
  // cleared only after that.
  editcmd::moveTracks(moving, list, dx, dy);
  c.s.Segment = false;
  c.s.Ignore = false;
  c.editor.runCommand([&](CommandContext& cc) { editcmd::recordMoveUndo(cc, list, dx, dy); });
  list.clear();
  c.s.SelectTrack = kNoTrack;
  c.editor.ActivebordersVisibleFalse(false);
  c.s.swap.forget();
  c.editor.RefreshMenu(kNoTrack);
  c.view.refreshTrackListMode();
  c.plan.ChangeSinceLastSave = true;
  c.editor.resetPlanPointer();
  c.view.overlayChanged();
}
