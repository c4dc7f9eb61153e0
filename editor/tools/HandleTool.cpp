/*
 * Runs the handle drag through the rotation commands. `begin` lets `startHandleDrag` test the
 * press and pushes the tool only when that set `handle.Rotating`. Each move calls `dragHandle`.
 * The release applies the final position, calls `finishHandleDrag` and pops the tool. `enter` and
 * `exit` switch the plan pointer to the four-headed arrow and back.
 */
#include "editor/tools/HandleTool.h"

#include "editor/commands/Rotation.h"
#include "editor/tools/ToolContext.h"
#include "editor/tools/ToolHost.h"
#include "editor/tools/ToolMachine.h"
#include "plan/Plan.h"

void HandleTool::begin(ToolContext& c, QPointF p) {
  c.editor.runCommand([&](CommandContext& cc) { editcmd::startHandleDrag(cc, p); });
  // When the press missed the handle, the command has still run but no tool is pushed.
  if (c.s.handle.Rotating) c.tools.push(c, ToolId::Handle);
}

void HandleTool::enter(ToolContext& c) { c.editor.setPlanPointer(PlanPointer::FourHeaded); }

void HandleTool::exit(ToolContext& c) { c.editor.resetPlanPointer(); }

bool HandleTool::move(ToolContext& c, const PointerEvent& e) {
  const int t = e.target.index;
  // Invalid track indices swallow the event. Over an arrow the handle does not follow, but the
  // pointer position still shows.
  if (e.target.kind == HitTarget::TrackImage && (t < 0 || t >= c.plan.Trackanzahl())) return true;
  if (e.target.kind != HitTarget::Arrow) c.editor.runCommand([&](CommandContext& cc) { editcmd::dragHandle(cc, e.p); });
  c.view.showPointerPosition(e.p);
  return true;
}

bool HandleTool::release(ToolContext& c, const PointerEvent& e) {
  // A release on the plan ends the connect tool first, whatever else it ends.
  if (c.plan.ConnectTracks) c.editor.endConnectTool();
  // The release point is applied once more before finishing, so the turn uses where the button
  // came up rather than the last move.
  c.editor.runCommand([&](CommandContext& cc) {
    editcmd::dragHandle(cc, e.p);
    editcmd::finishHandleDrag(cc);
  });
  c.tools.leave(c, ToolId::Handle);
  return true;
}
