#pragma once
// One interaction state of the plan window (a tool): choosing, placing, the band, moving the
// selection, turning by the handle, the connect tool, hovering with Ctrl, and the tools later
// issues add. The editor keeps its tools on a stack (ToolMachine): a resting tool at the bottom
// and the states a press or a key starts above it. Each event goes to the top tool first; a tool
// that does not handle it returns false and the tool below gets it, and what no tool handles the
// editor handles itself (its keys; the wheel then zooms the view).
//
// Adding a tool: one class in editor/tools/ deriving from EditorTool, an id in ToolId and its line
// in ToolRegistry.cpp; the tool that starts it pushes it (ToolMachine::push) and it leaves itself.

#include <optional>

#include "editor/EditorView.h"
#include "editor/tools/ToolEvents.h"

struct ToolContext;

enum class ToolId {
  Idle,       // resting: nothing chosen in the track list; clicks select
  Placing,    // resting: a library track is chosen; clicks place and append
  Connect,    // resting: "Gleise ve&rbinden" waits for its picks
  Band,       // a rubber band is drawn (Markieren)
  Moving,     // the selection is dragged (Moving)
  Handle,     // the rotate handle is dragged (Rotating)
  CtrlHover,  // Ctrl is held: hovered tracks are highlighted (CtrlHover)
};

class EditorTool {
 public:
  virtual ~EditorTool() = default;
  virtual ToolId id() const = 0;
  // The tool's name as docs/architecture.md and failing tests show it.
  virtual const char* name() const = 0;
  // Whether the tool rests at the bottom of the stack (it lasts across clicks).
  virtual bool resting() const { return false; }

  virtual void enter(ToolContext&) {}
  virtual void exit(ToolContext&) {}

  // Each returns whether the tool handled the event; false passes it to the tool below.
  virtual bool press(ToolContext&, const PointerEvent&) { return false; }
  virtual bool move(ToolContext&, const PointerEvent&) { return false; }
  virtual bool release(ToolContext&, const PointerEvent&) { return false; }
  virtual bool keyDown(ToolContext&, const KeyEvent&) { return false; }
  virtual bool keyUp(ToolContext&, const KeyEvent&) { return false; }
  virtual bool wheel(ToolContext&, const WheelEvent&) { return false; }

  // The pointer the tool shows over the whole plan, tracks included; none: the plan's and the
  // tracks' own pointers.
  virtual std::optional<PlanPointer> pointer() const { return std::nullopt; }
};
