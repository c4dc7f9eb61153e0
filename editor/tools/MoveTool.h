#pragma once
// Moving the selection (Moving): from a left press on a selected track until the release. The
// selected tracks turn grey; with `DrawByMove` a picture of them in their own colours follows the
// pointer over a copy of the plan's drawing (meme), otherwise an outline does. Near the view's
// edges the view scrolls (at standard size). The drop cuts the joints to unselected tracks, moves
// the tracks by the pointer's way (MoveStartX, MoveStartY to the drop) and ends the selection.

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>

#include "editor/tools/EditorTool.h"
#include "render/TiledPicture.h"

class MoveTool : public EditorTool {
 public:
  ToolId id() const override { return ToolId::Moving; }
  const char* name() const override { return "Moving"; }
  // Starts moving the selection, pressed at `p`.
  static void begin(ToolContext& c, QPointF p);

  void enter(ToolContext& c) override;
  void exit(ToolContext& c) override;
  bool press(ToolContext&, const PointerEvent&) override { return true; }
  bool move(ToolContext& c, const PointerEvent& e) override;
  bool release(ToolContext& c, const PointerEvent& e) override;

  // One step of the drag: the picture or the outline at `p`; `overPlan`: not over a track, where
  // the view may scroll.
  void dragOver(ToolContext& c, QPointF p, bool overPlan);

  float MoveStartX = 0;
  float MoveStartY = 0;
  TiledPicture meme;      // the plan's drawing with the grey tracks, under the live picture (tiles shared)
  QRect movePictureRect;  // where the live picture stands on the plan picture (pixels), empty if none
  QRectF dragOutline;     // outline while moving without the live picture (plan units), null if none
  QRectF moveUnion;       // U: the selected images widened by 10 units

 private:
  void drop(ToolContext& c, QPointF p);
  void forgetPictures();
  QImage mem_;  // the selection drawn at its place relative to U
};
