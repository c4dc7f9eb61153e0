#pragma once
// Hovering with Ctrl held (CtrlHover): the track under the pointer is drawn in the highlight
// colour (HoverTrack) and gets its colour back when the pointer leaves it. It lies over a resting
// tool, which still takes the clicks (Ctrl-click toggles a track in the selection), and ends when
// the last modifier is released.

#include "editor/tools/EditorTool.h"

class CtrlHoverTool : public EditorTool {
 public:
  ToolId id() const override { return ToolId::CtrlHover; }
  const char* name() const override { return "CtrlHover"; }
  void exit(ToolContext& c) override;
  bool move(ToolContext& c, const PointerEvent& e) override;
  bool keyUp(ToolContext& c, const KeyEvent& e) override;
};
