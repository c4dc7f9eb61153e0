#pragma once
// Resting with nothing chosen in the track list: clicks select, a press starts the band or a move,
// a plain click on a track or on the empty plan places nothing.

#include "editor/tools/SelectingTool.h"

class IdleTool : public SelectingTool {
 public:
  ToolId id() const override { return ToolId::Idle; }
  const char* name() const override { return "Idle"; }
};
