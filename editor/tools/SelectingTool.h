#pragma once
// What the resting tools share: a press on the plan starts the band (or the handle drag on the
// rotate handle), a press on a selected track starts moving it, on another track the band; the
// releases select (Ctrl toggles a track, Shift takes its connected tracks), open the track context
// menu, clear the selection on the empty plan, and run an append arrow. What a plain click does is
// each resting tool's own.

#include "editor/tools/EditorTool.h"

class SelectingTool : public EditorTool {
 public:
  bool resting() const override { return true; }
  bool press(ToolContext& c, const PointerEvent& e) override;
  bool move(ToolContext& c, const PointerEvent& e) override;
  bool release(ToolContext& c, const PointerEvent& e) override;
  // The plan window's keys: the arrows and page keys scroll, Ctrl+A selects all, Del, A, D, P, T and
  // V run their commands, Escape ends placing, the keypad's + and - zoom; Ctrl starts CtrlHover.
  bool keyDown(ToolContext& c, const KeyEvent& e) override;

  // Ctrl on a track: into the selection, or out of it (the only selected track stays selected).
  static void toggleSelection(ToolContext& c, int track);
  // Shift on a track: the track and everything joined to it, in the order found.
  static void selectConnected(ToolContext& c, int track);
  // "&Alles markieren" (Ctrl+A): every track, the last one SelectTrack; not while moving.
  static void selectAll(ToolContext& c);

 protected:
  virtual void pressPlan(ToolContext& c, const PointerEvent& e);
  virtual void pressTrack(ToolContext& c, const PointerEvent& e);
  virtual void hoverTrack(ToolContext& c, const PointerEvent& e);
  virtual void releasePlan(ToolContext& c, const PointerEvent& e);
  virtual void releaseTrack(ToolContext& c, const PointerEvent& e);
  // A left click on the empty plan without a selection.
  virtual void clickPlan(ToolContext&, const PointerEvent&) {}
  // A left click on a track without Ctrl or Shift.
  virtual void clickTrack(ToolContext&, const PointerEvent&) {}
  // The right click on a track: it alone is selected unless it is in the selection; the menu opens.
  void openContextMenu(ToolContext& c, const PointerEvent& e);
};
