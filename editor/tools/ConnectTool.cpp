#include "editor/tools/ConnectTool.h"

#include "editor/commands/Connecting.h"
#include "editor/commands/EditorBasics.h"
#include "editor/tools/PlacingTool.h"
#include "editor/tools/ToolContext.h"
#include "editor/tools/ToolHost.h"
#include "editor/tools/ToolMachine.h"
#include "plan/Plan.h"

bool ConnectTool::release(ToolContext& c, const PointerEvent& e) {
  if (e.target.kind != HitTarget::PlanArea) return SelectingTool::release(c, e);
  // A release on the empty plan ends the tool; the resting tool after it takes the click.
  c.editor.endConnectTool();
  if (&c.tools.bottom() == this) return true;
  return c.tools.bottom().release(c, e);
}

void ConnectTool::exit(ToolContext& c) {
  if (c.plan.ConnectTracks) c.editor.endConnectTool();
}

void ConnectTool::clickTrack(ToolContext& c, const PointerEvent& e) {
  const int t = e.target.index;
  CommandContext cc = c.editor.context();
  const int point = editcmd::nearestFreePoint(cc, t, e.p);
  if (point >= 0) {
    c.editor.runCommand([&](CommandContext& rc) {
      const Track& track = rc.plan.Tracks[std::size_t(t)];
      const editcmd::PickResult r = editcmd::connectToolPick(rc, t, QPointF(track.absX(point), track.absY(point)));
      if (r == editcmd::PickResult::NoPoint) editcmd::DeactiveConnectTacks(rc);
    });
    return;
  }
  // Away from a free end the tool ends; with a chosen track the click places it there.
  c.editor.endConnectTool();
  if (c.s.ChosenTrack != 0) PlacingTool::placeByClick(c, e.p, false);
}
