#pragma once
// The editing commands behind the plan editor: the editor calls these where its mouse, keys and
// menus lead to connecting, rotating, swapping, undo, the clipboard and deletion. The editor's
// selection is handed to the commands before every call and taken back afterwards.

#include <functional>

#include "editor/EditorOperations.h"
#include "editor/commands/CommandContext.h"
#include "editor/commands/ScriptCommands.h"

class PlanEditor;

class CommandOperations : public EditorOperations {
 public:
  CommandState& state() { return state_; }
  const CommandState& state() const { return state_; }
  editcmd::ScriptDialogs& dialogs() { return dialogs_; }

  // The windows show the rotate and position dialogs for these models; true for "&OK". Without
  // them (headless) the dialogs count as cancelled.
  std::function<bool(RotateDialogModel&)> showRotateDialog;
  std::function<bool(PositionDialogModel&)> showPositionDialog;
  std::function<bool(MovePlanDialogModel&)> showMovePlanDialog;

  // Runs `op` on the editor with the commands' context, the selection handed over both ways.
  void run(PlanEditor& e, const std::function<void(CommandContext&)>& op);

  void startConnectTool(PlanEditor& e) override;
  void endConnectTool(PlanEditor& e) override;
  void connectToolPick(PlanEditor& e, int track, int point) override;
  bool connectToolHasFirstPick() const override { return state_.tool.MoveTrack != kNoTrack; }
  void disconnectTracks(PlanEditor& e) override;
  void showRotateHandle(PlanEditor& e) override;
  void hideRotateHandle(PlanEditor& e) override;
  RotateHandleShape rotateHandle() const override;
  bool rotateHandleContains(QPointF p) const override;
  bool handleRotationActive() const override;
  void startHandleRotation(PlanEditor& e, QPointF p) override;
  void updateHandleRotation(PlanEditor& e, QPointF p) override;
  void finishHandleRotation(PlanEditor& e, QPointF p) override;
  void rotateDialog(PlanEditor& e) override;
  void positionDialog(PlanEditor& e) override;
  void swapConnections(PlanEditor& e, int track) override;
  void setSwapState(int partnerPoint, bool partnerIsFirst, int ownPoint, int partnerTrack) override;
  void forgetSwapState() override;
  void prepareSwapState(PlanEditor& e, int track) override;
  void recordUndo(PlanEditor& e, const UndoRecord& entry) override;
  void clearUndo(PlanEditor& e) override;
  bool clipboardHasTracks() const override;
  void copySelection(PlanEditor& e) override;
  void cutSelection(PlanEditor& e) override;
  void paste(PlanEditor& e) override;
  void setTunnel(PlanEditor& e, bool inTunnel) override;
  void rotateBy(PlanEditor& e, float degrees) override;
  void deleteSelection(PlanEditor& e) override;
  int imageOrder(int slot) const override;
  void undo(PlanEditor& e) override;
  QString undoCaption() const override { return state_.undo.caption(); }
  bool canUndo() const override { return state_.undo.canUndo(); }
  void bringToFront(PlanEditor& e) override;
  void sendToBack(PlanEditor& e) override;
  void movePlanDialog(PlanEditor& e) override;
  void searchConnections(PlanEditor& e) override;

 private:
  class Hooks;
  void pull(const PlanEditor& e);
  void push(PlanEditor& e);

  CommandState state_;
  editcmd::ScriptDialogs dialogs_;
  bool menuDirty_ = false;
  bool running_ = false;
};
