#pragma once
// Resting with a library track chosen (ChosenTrack): a click on the empty plan places it with its
// point 0 under the pointer, a click on a track places it there too, hovering a track shows the
// green append arrows and a click on an arrow appends the track at that end. With the arrows off, a
// click near a free end appends there. The placing operations are here too; the list's
// double-click, the exact position dialog and the arrows reach them from any tool.

#include <QPointF>

#include "editor/tools/SelectingTool.h"

class PlacingTool : public SelectingTool {
 public:
  ToolId id() const override { return ToolId::Placing; }
  const char* name() const override { return "Placing"; }

  // The chosen track at `p` (point 0 there, angle 0); on the empty plan its point 1 is scrolled
  // into view.
  static void placeByClick(ToolContext& c, QPointF p, bool onPlan);
  // The chosen track exactly at (x, y) plan units with `angle`.
  static void placeExactly(ToolContext& c, float x, float y, float angle);
  // Append arrow `Index` of SelectTrack clicked with `button`: the chosen track continues that end
  // (turned with the right button).
  static void append(ToolContext& c, int Index, int button);
  // The list's double-click: append at the current track's free uncovered end, or place in the
  // middle of the view.
  static void placeListTrack(ToolContext& c);

 protected:
  void hoverTrack(ToolContext& c, const PointerEvent& e) override;
  void clickPlan(ToolContext& c, const PointerEvent& e) override;
  void clickTrack(ToolContext& c, const PointerEvent& e) override;

 private:
  // The list's double-click without an end to append at: in the middle of the view, one step
  // further on where the same track already lies there.
  static void placeInMiddle(ToolContext& c);
};
