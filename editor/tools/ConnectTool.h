#pragma once
// Resting while "Gleise ve&rbinden" runs (ConnectTracks): the first pick is a free end of the
// selection, the second a free end of another track; the pointer shows where a pick is taken. A
// click away from a free end, or any release on the empty plan, ends the tool and then counts as
// the click it is. Presses on tracks start neither a band nor a move. The tool follows the plan's
// connect flag, which the connect commands set and many commands clear.

#include "editor/tools/SelectingTool.h"

class ConnectTool : public SelectingTool {
 public:
  ToolId id() const override { return ToolId::Connect; }
  const char* name() const override { return "Connect"; }
  bool release(ToolContext& c, const PointerEvent& e) override;
  void exit(ToolContext& c) override;

 protected:
  void pressTrack(ToolContext&, const PointerEvent&) override {}
  void clickTrack(ToolContext& c, const PointerEvent& e) override;
};
