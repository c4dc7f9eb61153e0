#pragma once
// What the tools ask of the editor that holds them: the selection's display, the pointers, the
// append arrows and the commands. PlanEditor is the one host; the tools know only this side of it,
// so the editor can hold its tools without the two including each other.

#include <QPointF>
#include <functional>

#include "editor/EditorState.h"
#include "editor/EditorView.h"
#include "editor/commands/CommandContext.h"
#include "editor/tools/ToolEvents.h"

class ToolHost {
 public:
  virtual ~ToolHost() = default;

  // What the commands receive, and a command run with the menus and overlay refreshed after it.
  virtual CommandContext context() = 0;
  virtual void runCommand(const std::function<void(CommandContext&)>& op) = 0;

  virtual HitTarget hitTest(QPointF p) const = 0;
  virtual QPointF viewMiddle() const = 0;
  virtual void scrollTo(int h, int v) = 0;
  // The library the track list shows (the chosen track's library).
  virtual int chosenLibrary() const = 0;

  // The selection and its display.
  virtual void ActivebordersVisibleFalse(bool Draw) = 0;
  virtual void BauenVisibleFalse() = 0;
  virtual void RefreshMenu(int UseIndex = EditorState::kNone) = 0;
  virtual void SelectConnectedTracks(int Index) = 0;
  virtual void toggleSelection(int track) = 0;
  virtual void clearSelection() = 0;
  virtual void afterSelection() = 0;
  virtual void markTrack(int index, int frame) = 0;
  virtual void markSelection() = 0;
  virtual void showArrowsFor(int track) = 0;
  virtual void restoreHoverColor() = 0;

  // Pointers.
  virtual void resetPlanPointer() = 0;
  virtual void setPlanPointer(PlanPointer p) = 0;
  virtual void updateTrackPointer(int track, QPointF p) = 0;
  virtual void fitTrackPointers() = 0;
  virtual void setContextPoint(QPointF p) = 0;

  // Commands the tools and their keys start.
  virtual void scrollBy(int dh, int dv) = 0;
  virtual void SelectAll() = 0;
  virtual void deleteSelection() = 0;
  virtual void swapAtGIndex() = 0;
  virtual void rotateDialog() = 0;
  virtual void positionDialog() = 0;
  virtual void disconnectTracks() = 0;
  virtual void startConnectTool() = 0;
  virtual void endPlacing() = 0;
  virtual int AddTrack(int TrackBiblioIndex) = 0;
  virtual void bauen_MouseUp(int Index, int button, int shift, QPointF p = {}) = 0;
  virtual void endConnectTool() = 0;
  virtual void swapConnections(int track) = 0;
};
