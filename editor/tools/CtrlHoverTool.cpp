/*
 * Runs the Ctrl-held highlight. A move over a track paints it in the highlight colour after
 * `restoreHoverColor` has reverted the previously lit one, and HoverTrack records which track is
 * lit. Moving onto the empty plan or leaving the tool restores the colour. `keyUp` pops the tool
 * once no modifier remains.
 */
#include "editor/tools/CtrlHoverTool.h"

#include "editor/tools/ToolContext.h"
#include "editor/tools/ToolHost.h"
#include "editor/tools/ToolMachine.h"
#include "plan/Plan.h"
#include "render/PlanPicture.h"

void CtrlHoverTool::exit(ToolContext& c) {
  c.editor.restoreHoverColor();
  c.s.HoverTrack = kNoTrack;
}

bool CtrlHoverTool::move(ToolContext& c, const PointerEvent& e) {
  const int t = e.target.index;
  switch (e.target.kind) {
    case HitTarget::PlanArea:
      // The colour is restored only when a track is lit, so repeated moves over the empty plan do
      // nothing.
      if (c.s.HoverTrack != kNoTrack) {
        c.editor.restoreHoverColor();
        c.s.HoverTrack = kNoTrack;
      }
      break;
    case HitTarget::TrackImage:
      if (t < 0 || t >= c.plan.Trackanzahl()) return true;
      // A track is repainted only on entering it; further moves within it keep it lit. SelectTrack
      // is cleared on every move over a track.
      if (t != c.s.HoverTrack) {
        c.editor.restoreHoverColor();
        c.plan.Tracks[std::size_t(t)].Color = c.picture.settings().ColHighlight;
        c.picture.DrawSingleTrack(t);
      }
      c.s.SelectTrack = kNoTrack;
      c.s.HoverTrack = std::int16_t(t);
      break;
    case HitTarget::Arrow: break;
  }
  c.view.showPointerPosition(e.p);
  return true;
}

bool CtrlHoverTool::keyUp(ToolContext& c, const KeyEvent& e) {
  // Ends with the last modifier; on an empty plan key releases are not looked at.
  if (c.plan.Trackanzahl() > 0 && (e.shift & (kShiftMask | kCtrlMask | kAltMask)) == 0) c.tools.leave(c, ToolId::CtrlHover);
  return false;  // the editor's own key release follows
}
