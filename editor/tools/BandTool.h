#pragma once
// The rubber band (Markieren): from a left press on the empty plan or on a track that is not
// selected until the release. The band spans the press point (MarkStartX, MarkStartY) and the
// pointer; hovering a track on the way shows its append arrows. A release more than one unit away
// in both directions selects the tracks whose images lie wholly inside the band; a smaller band
// is a click, which the tool below then gets.

#include <QPointF>

#include "editor/tools/EditorTool.h"

class BandTool : public EditorTool {
 public:
  ToolId id() const override { return ToolId::Band; }
  const char* name() const override { return "Band"; }
  // Starts a band at `p`.
  static void begin(ToolContext& c, QPointF p);

  void enter(ToolContext& c) override;
  void exit(ToolContext& c) override;
  bool press(ToolContext&, const PointerEvent&) override { return true; }
  bool move(ToolContext& c, const PointerEvent& e) override;
  bool release(ToolContext& c, const PointerEvent& e) override;

  float MarkStartX = 0;
  float MarkStartY = 0;

 private:
  void follow(ToolContext& c, QPointF p);
  // Selects what lies inside the band; the previous selection goes in any case.
  static void bandSelect(ToolContext& c);
};
