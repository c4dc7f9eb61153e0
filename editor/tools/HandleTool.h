#pragma once
// Turning by the rotate handle (Rotating): from a press inside the handle's circle until the
// release. The handle's upper end follows the pointer, the status bar tells the angle, the
// pointer is the four-headed arrow everywhere; the release turns the selection by the handle's
// angle about the selection's centre.

#include <QPointF>

#include "editor/tools/EditorTool.h"

class HandleTool : public EditorTool {
 public:
  ToolId id() const override { return ToolId::Handle; }
  const char* name() const override { return "Handle"; }
  // Starts the drag when `p` hits the handle of a selection.
  static void begin(ToolContext& c, QPointF p);

  void enter(ToolContext& c) override;
  void exit(ToolContext& c) override;
  bool press(ToolContext&, const PointerEvent&) override { return true; }
  bool move(ToolContext& c, const PointerEvent& e) override;
  bool release(ToolContext& c, const PointerEvent& e) override;
  std::optional<PlanPointer> pointer() const override { return PlanPointer::FourHeaded; }
};
