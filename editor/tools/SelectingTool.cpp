/*
 * Holds the behaviour shared by the resting tools. Press, move and release split by hit target
 * into `pressPlan`/`pressTrack`, `hoverTrack` and `releasePlan`/`releaseTrack`, and subclasses
 * override those hooks along with `clickPlan` and `clickTrack`. A left press pushes the band, the
 * move or the handle drag. The release selects, toggles, opens the context menu or hands over to
 * `clickTrack`. Keys scroll or run editor commands, and Ctrl pushes the hover tool. The selection
 * helpers keep SegmentTracks, Segment, SelectTrack and Markierung in step and call
 * `afterSelection`.
 */
#include "editor/tools/SelectingTool.h"

#include <Qt>
#include <algorithm>

#include "editor/commands/EditorBasics.h"
#include "editor/tools/BandTool.h"
#include "editor/tools/HandleTool.h"
#include "editor/tools/MoveTool.h"
#include "editor/tools/ToolContext.h"
#include "editor/tools/ToolHost.h"
#include "editor/tools/ToolMachine.h"
#include "plan/Plan.h"
#include "render/PlanPicture.h"

namespace {
// Valid indices run from 0 to Trackanzahl - 1.
bool isTrack(const ToolContext& c, int t) { return t >= 0 && t < c.plan.Trackanzahl(); }
}  // namespace

bool SelectingTool::press(ToolContext& c, const PointerEvent& e) {
  switch (e.target.kind) {
    case HitTarget::PlanArea: pressPlan(c, e); break;
    case HitTarget::TrackImage: pressTrack(c, e); break;
    case HitTarget::Arrow: break;  // the arrow acts on release
  }
  // Every press counts as handled, whatever it hit.
  return true;
}

bool SelectingTool::keyDown(ToolContext& c, const KeyEvent& e) {
  const bool ctrl = e.shift & kCtrlMask;
  ToolHost& h = c.editor;
  switch (e.key) {
    // Page keys scroll by 200 and arrow keys by 50.
    case Qt::Key_PageUp: h.scrollBy(0, -200); break;
    case Qt::Key_PageDown: h.scrollBy(0, 200); break;
    case Qt::Key_Up: h.scrollBy(0, -50); break;
    case Qt::Key_Down: h.scrollBy(0, 50); break;
    case Qt::Key_Left: h.scrollBy(-50, 0); break;
    case Qt::Key_Right: h.scrollBy(50, 0); break;
    default:
      // With Ctrl, only Ctrl+A acts, and it returns at once, skipping the hover push below. Other
      // Ctrl keys fall through to that push.
      if (ctrl) {
        if (e.key == Qt::Key_A) {  // the shortcut of "&Alles markieren"
          h.SelectAll();
          return true;
        }
        break;
      }
      switch (e.key) {
        case Qt::Key_Delete: h.deleteSelection(); break;
        case Qt::Key_A: h.swapAtGIndex(); break;
        case Qt::Key_D: h.rotateDialog(); break;
        case Qt::Key_P: h.positionDialog(); break;
        case Qt::Key_T: h.disconnectTracks(); break;
        case Qt::Key_V: h.startConnectTool(); break;
        case Qt::Key_Escape: h.endPlacing(); break;
        case Qt::Key_Plus:
          // Keypad plus calls Zoom(-50) and minus calls Zoom(50). The arrows are hidden only when
          // Zoom returns true.
          if (e.keypad && c.picture.Zoom(-50)) h.BauenVisibleFalse();
          break;
        case Qt::Key_Minus:
          if (e.keypad && c.picture.Zoom(50)) h.BauenVisibleFalse();
          break;
        default: break;
      }
  }
  // Any key pressed with Ctrl held except Ctrl+A, Ctrl itself included, clears SelectTrack.
  if (ctrl) {
    h.BauenVisibleFalse();
    c.s.SelectTrack = EditorState::kNone;
    // The highlight lies over a resting tool; a band, a move or a handle drag keeps the pointer.
    if (c.tools.top().resting()) c.tools.push(c, ToolId::CtrlHover);
  }
  // Every key counts as handled, so the editor's own key handling never runs under a selecting
  // tool.
  return true;
}

bool SelectingTool::move(ToolContext& c, const PointerEvent& e) {
  if (e.target.kind == HitTarget::TrackImage) {
    // An index outside the plan is swallowed without a hover.
    if (!isTrack(c, e.target.index)) return true;
    hoverTrack(c, e);
  }
  c.view.showPointerPosition(e.p);
  return true;
}

bool SelectingTool::release(ToolContext& c, const PointerEvent& e) {
  switch (e.target.kind) {
    case HitTarget::PlanArea: releasePlan(c, e); break;
    case HitTarget::TrackImage: releaseTrack(c, e); break;
    // An arrow release goes to the editor with the arrow's index, the button, the modifiers and
    // the point.
    case HitTarget::Arrow: c.editor.bauen_MouseUp(e.target.index, e.button, e.shift, e.p); break;
  }
  return true;
}

void SelectingTool::pressPlan(ToolContext& c, const PointerEvent& e) {
  // With a selection, a press in the handle's circle starts the handle drag. Otherwise a left
  // press starts a band, and any button clears SelectTrack.
  if (c.s.Segment && c.s.handle.hits(e.p)) {
    HandleTool::begin(c, e.p);
    return;
  }
  if (e.button == kLeftButton) BandTool::begin(c, e.p);
  c.s.SelectTrack = kNoTrack;
}

void SelectingTool::pressTrack(ToolContext& c, const PointerEvent& e) {
  const int t = e.target.index;
  // Modifiers are compared for equality, so Ctrl+left alone is left to the release, which toggles
  // it, while Ctrl+Shift+left still starts a band or a move.
  if (!isTrack(c, t) || e.button != kLeftButton || e.shift == kCtrlMask) return;
  // A press on a selected track moves the selection; a press on any other track starts a band.
  if (c.s.Segment && c.s.selected(t)) {
    MoveTool::begin(c, e.p);
    return;
  }
  BandTool::begin(c, e.p);
  c.s.SelectTrack = kNoTrack;
}

void SelectingTool::hoverTrack(ToolContext& c, const PointerEvent& e) { c.editor.updateTrackPointer(e.target.index, e.p); }

void SelectingTool::releasePlan(ToolContext& c, const PointerEvent& e) {
  // With a selection, a release on the empty plan only clears it, and no click happens.
  if (c.s.Segment) {
    c.editor.clearSelection();
    return;
  }
  if (e.button == kLeftButton) {
    clickPlan(c, e);
    c.editor.ActivebordersVisibleFalse(false);
  } else if (e.button == kRightButton) {
    // A right release on the empty plan swaps the joints of Trackaktuell.
    c.editor.swapConnections(c.s.Trackaktuell);
  }
}

void SelectingTool::releaseTrack(ToolContext& c, const PointerEvent& e) {
  if (!isTrack(c, e.target.index)) return;
  c.editor.RefreshMenu(kNoTrack);
  if (e.button == kRightButton) {
    openContextMenu(c, e);
    return;
  }
  if (e.button != kLeftButton) return;
  // Ctrl+Shift matches neither test and falls through to `clickTrack`.
  if (e.shift == kCtrlMask) {
    c.editor.toggleSelection(e.target.index);
    return;
  }
  if (e.shift == kShiftMask) {
    c.editor.SelectConnectedTracks(e.target.index);
    return;
  }
  clickTrack(c, e);
}

void SelectingTool::openContextMenu(ToolContext& c, const PointerEvent& e) {
  const int t = e.target.index;
  c.editor.setContextPoint(e.p);
  c.s.SelectTrack = std::int16_t(t);
  c.s.Ignore = true;
  // Right-clicking outside the selection makes that track the only selected one; inside the
  // selection the selection stays as it is.
  if (!(c.s.Segment && c.s.selected(t))) {
    c.editor.ActivebordersVisibleFalse(false);
    c.s.SegmentTracks.assign(1, std::int16_t(t));
    c.s.Segment = true;
    c.editor.markTrack(t, 0);
    CommandContext cc = c.editor.context();
    c.s.Markierung = editcmd::selectionExtent(cc, c.s.SegmentTracks);
    c.view.overlayChanged();
  }
  // The menu's tunnel check follows the clicked track.
  c.s.menu.contextTunnelChecked = c.plan.Tracks[std::size_t(t)].Tunnel;
  c.editor.RefreshMenu(t);
  c.view.showTrackContextMenu(e.p);
}

void SelectingTool::toggleSelection(ToolContext& c, int t) {
  if (!isTrack(c, t)) return;
  auto& list = c.s.SegmentTracks;
  if (c.s.Segment && c.s.selected(t)) {
    // The last selected track is never removed, so Ctrl-clicking the only selected track changes
    // nothing.
    if (list.size() > 1) {
      list.erase(std::find(list.begin(), list.end(), t));
      c.editor.ActivebordersVisibleFalse(false);
      c.editor.markSelection();
    }
  } else {
    // Without an active selection the list starts empty before the track is added.
    if (!c.s.Segment) list.clear();
    list.push_back(std::int16_t(t));
    c.editor.markTrack(t, int(list.size()) - 1);
    c.s.Segment = true;
    if (c.picture.settings().Mark == 1) c.s.Ignore = true;
  }
  // SelectTrack becomes the list's last entry: the track just added, or after a removal whatever
  // is now at the end.
  c.s.SelectTrack = list.back();
  CommandContext cc = c.editor.context();
  c.s.Markierung = editcmd::selectionExtent(cc, list);
  c.editor.afterSelection();
}

void SelectingTool::selectConnected(ToolContext& c, int track) {
  if (!isTrack(c, track)) return;
  std::vector<std::int16_t> list;
  c.plan.GetConnectedTracks(list, track);
  c.editor.ActivebordersVisibleFalse(false);
  if (c.plan.ConnectTracks) c.editor.endConnectTool();
  c.s.SegmentTracks = list;
  // Segment follows whether GetConnectedTracks found any track.
  c.s.Segment = !list.empty();
  c.editor.markSelection();
  if (c.picture.settings().Mark == 1) c.s.Ignore = true;
  c.s.SelectTrack = list.back();
  c.editor.afterSelection();
  CommandContext cc = c.editor.context();
  c.s.Markierung = editcmd::selectionExtent(cc, c.s.SegmentTracks);
}

void SelectingTool::selectAll(ToolContext& c) {
  // Does nothing while the selection is being moved.
  if (c.tools.active(ToolId::Moving)) return;
  c.view.setBusy(true);
  c.editor.ActivebordersVisibleFalse(false);
  const int count = c.plan.Trackanzahl();
  // An empty plan only loses the borders; the old list and flags stay.
  if (count == 0) {
    c.view.setBusy(false);
    return;
  }
  c.s.SegmentTracks.clear();
  // Every index from 0 to count - 1, in order.
  for (int i = 0; i < count; ++i) c.s.SegmentTracks.push_back(std::int16_t(i));
  c.s.Segment = true;
  c.editor.markSelection();
  c.s.SelectTrack = c.s.SegmentTracks.back();
  c.s.Markierung = editcmd::selectionExtent(c.editor.context(), c.s.SegmentTracks);
  // A band that is still open ends here too.
  c.tools.leave(c, ToolId::Band);
  c.view.setBusy(false);
  // As with the other helpers, only Mark setting 1 sets Ignore.
  if (c.picture.settings().Mark == 1) c.s.Ignore = true;
  c.editor.afterSelection();
}
