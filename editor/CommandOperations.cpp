/*
 * Carries out the plan editor's editing commands through the editcmd functions. Each command goes
 * through run(): pull() copies the editor's selection fields and options into state_, the command
 * works on a CommandContext of plan, picture, state and hooks, push() copies the selection back,
 * and the editor's menu is refreshed if a hook marked it dirty. state_ also keeps what lasts
 * between commands, such as the rotate handle, swap partner, undo list, clipboard and stacking
 * order. The rotate, position and move-plan commands first show their dialog models through the
 * show callbacks and do nothing when these are unset or return false.
 */
#include "editor/CommandOperations.h"

#include <algorithm>

#include "editor/PlanEditor.h"
#include "editor/commands/ClipboardCommands.h"
#include "editor/commands/Connecting.h"
#include "editor/commands/Deletion.h"
#include "editor/commands/EditorBasics.h"
#include "editor/commands/Positioning.h"
#include "editor/commands/Rotation.h"
#include "editor/commands/StackingCommands.h"
#include "editor/commands/Swap.h"
#include "editor/commands/Undo.h"
#include "libraries/UserDialogs.h"
#include "plan/Plan.h"

// The commands' hooks answered by the editor's view.
class CommandOperations::Hooks : public CommandHooks {
 public:
  // Points back to the editor and to run()'s menuDirty_, so menu and undo changes during a command
  // only mark the menu; it is refreshed once, after push().
  Hooks(PlanEditor& e, bool& menuDirty) : e_(&e), menuDirty_(&menuDirty) {}
  void statusChanged(const QString& text) override { e_->setStatusText(text); }
  void setBusy(bool busy) override { e_->view().setBusy(busy); }
  void selectionDisplayCleared() override { e_->view().overlayChanged(); }
  void handleChanged() override { e_->view().overlayChanged(); }
  void menuChanged(const EditMenuState&) override { *menuDirty_ = true; }
  void undoChanged(const QString&, bool) override { *menuDirty_ = true; }
  void bringPanelToFront() override { e_->view().refreshTrackListMode(); }
  bool isActive() const override { return e_->ActiveW; }

 private:
  PlanEditor* e_;
  bool* menuDirty_;
};

// Options are read fresh on every run, and the stacking order is brought in line with the editor's
// current track count before a command sees it.
void CommandOperations::pull(const PlanEditor& e) {
  CommandSelection& s = state_.sel;
  s.SelectTrack = e.SelectTrack;
  s.SegmentTracks = e.SegmentTracks;
  s.Segment = e.Segment;
  s.Ignore = e.Ignore;
  s.Trackaktuell = e.Trackaktuell;
  s.HoverTrack = e.HoverTrack;
  s.GIndex = e.GIndex;
  s.Markierung = e.Markierung;
  state_.options.AutoConnect = e.settings().AutoConnect;
  state_.options.Rotate = e.settings().Rotate;
  state_.stacking.sync(e.Trackanzahl());
}

// Only the selection fields go back; options, stacking, handle and clipboard stay in state_.
void CommandOperations::push(PlanEditor& e) {
  const CommandSelection& s = state_.sel;
  e.SelectTrack = s.SelectTrack;
  e.SegmentTracks = s.SegmentTracks;
  e.Segment = s.Segment;
  e.Ignore = s.Ignore;
  e.Trackaktuell = s.Trackaktuell;
  e.HoverTrack = s.HoverTrack;
  e.GIndex = s.GIndex;
  e.Markierung = s.Markierung;
}

void CommandOperations::run(PlanEditor& e, const std::function<void(CommandContext&)>& op) {
  if (running_) return;  // a command's own menu refresh comes back here
  running_ = true;
  pull(e);
  menuDirty_ = false;
  // Reset for each run; only hooks and commands set it again.
  Hooks hooks(e, menuDirty_);
  CommandContext c{e.plan(), e.picture(), state_, hooks};
  op(c);
  push(e);
  // Cleared before RefreshMenu(), so a run() started from within the refresh is not dropped.
  running_ = false;
  if (menuDirty_) e.RefreshMenu();
  // The overlay is redrawn after every command, whether the menu changed or not.
  e.view().overlayChanged();
}

void CommandOperations::startConnectTool(PlanEditor& e) {
  run(e, [](CommandContext& c) { editcmd::ConnectingTracks(c); });
}

void CommandOperations::endConnectTool(PlanEditor& e) {
  run(e, [](CommandContext& c) { editcmd::endConnectToolIfActive(c); });
}

void CommandOperations::connectToolPick(PlanEditor& e, int track, int point) {
  run(e, [&](CommandContext& c) {
    // `track` must index c.plan.Tracks; the point's absolute plan position goes to the tool, and a
    // pick that hits no point turns the tool off.
    const Track& t = c.plan.Tracks[std::size_t(track)];
    const editcmd::PickResult r = editcmd::connectToolPick(c, track, QPointF(t.absX(point), t.absY(point)));
    if (r == editcmd::PickResult::NoPoint) editcmd::DeactiveConnectTacks(c);
  });
}

void CommandOperations::disconnectTracks(PlanEditor& e) {
  run(e, [](CommandContext& c) { editcmd::DisconnectTracks(c); });
}

void CommandOperations::showRotateHandle(PlanEditor& e) {
  run(e, [](CommandContext& c) { editcmd::ShowMPArrow(c); });
}

// Hides the handle unless it is being dragged; this runs no command, so the selection is not
// exchanged.
void CommandOperations::hideRotateHandle(PlanEditor&) {
  if (!state_.handle.Rotating) state_.handle.visible = false;
}

RotateHandleShape CommandOperations::rotateHandle() const {
  const RotateHandle& h = state_.handle;
  return {h.visible, h.circle(), QLineF(h.lineStart, h.lineEnd)};
}

bool CommandOperations::rotateHandleContains(QPointF p) const { return state_.handle.hits(p); }

bool CommandOperations::handleRotationActive() const { return state_.handle.Rotating; }

void CommandOperations::startHandleRotation(PlanEditor& e, QPointF p) {
  run(e, [&](CommandContext& c) { editcmd::startHandleDrag(c, p); });
}

void CommandOperations::updateHandleRotation(PlanEditor& e, QPointF p) {
  run(e, [&](CommandContext& c) { editcmd::dragHandle(c, p); });
}

// The release position is applied as a last drag step before finishing, so the turn ends exactly
// where the mouse let go.
void CommandOperations::finishHandleRotation(PlanEditor& e, QPointF p) {
  run(e, [&](CommandContext& c) {
    editcmd::dragHandle(c, p);
    editcmd::finishHandleDrag(c);
  });
}

void CommandOperations::rotateDialog(PlanEditor& e) {
  // The dialog model is created once, starting from the last pivot, and then kept, so its entries
  // survive between openings.
  if (!dialogs_.rotate) dialogs_.rotate.emplace(state_.options.LastMP);
  if (!showRotateDialog || !showRotateDialog(*dialogs_.rotate)) return;
  const auto result = dialogs_.rotate->accept();
  run(e, [&](CommandContext& c) { editcmd::RotateTracks(c, result.angle, result.pivot, true, true, false); });
  // The chosen pivot is kept in the options as LastMP, which the rotate menu's fixed angles use.
  state_.options.LastMP = std::uint8_t(result.pivot);
}

void CommandOperations::positionDialog(PlanEditor& e) {
  // With no chosen track there is nothing to place: a message is shown instead of the dialog.
  if (e.ChosenTrack == 0) {
    e.dialogs().showMessage(MessageIcon::Information, kProgramTitle, PlanEditor::kNoTrackToLay);
    return;
  }
  if (!showPositionDialog || !showPositionDialog(dialogs_.position)) return;
  const auto result = dialogs_.position.accept();
  // Placing goes to the editor directly, not through run().
  e.PlaceTrack(result.x, result.y, result.angle);
}

void CommandOperations::swapConnections(PlanEditor& e, int track) {
  run(e, [&](CommandContext& c) { editcmd::DreheTrack(c, track); });
}

void CommandOperations::setSwapState(int partnerPoint, bool partnerIsFirst, int ownPoint, int partnerTrack) {
  // Remembers the partner of a swap for a later swapConnections() call.
  state_.swap.rememberAppend(partnerTrack, partnerPoint, ownPoint);
  state_.swap.SwapPartnerIsFirst = partnerIsFirst;
}

void CommandOperations::forgetSwapState() { state_.swap.forget(); }

void CommandOperations::prepareSwapState(PlanEditor& e, int track) {
  run(e, [&](CommandContext& c) { editcmd::prepareSwap(c, track); });
}

void CommandOperations::recordUndo(PlanEditor& e, const UndoRecord& entry) {
  run(e, [&](CommandContext& c) {
    // A move is recorded with every moved track and its offset; any other caption records only its
    // first track, as an append when captioned so, otherwise as a place. A non-move entry with no
    // tracks records nothing.
    if (entry.caption == UndoList::UndoLabels[UndoList::kMove]) {
      std::vector<std::int16_t> moved(entry.tracks.begin(), entry.tracks.end());
      editcmd::recordMoveUndo(c, moved, entry.dx, entry.dy);
    } else if (!entry.tracks.empty()) {
      const std::uint8_t code =
          entry.caption == UndoList::UndoLabels[UndoList::kAppend] ? UndoList::kAppend : UndoList::kPlace;
      editcmd::recordUndo(c, code, entry.tracks.front());
    }
  });
}

void CommandOperations::clearUndo(PlanEditor& e) {
  run(e, [](CommandContext& c) { editcmd::ClearUndo(c); });
}

bool CommandOperations::clipboardHasTracks() const {
  // Needs both the filled flag and at least one stored track.
  return state_.clip.ClipFilled && !state_.clip.ClipTracks.empty();
}

void CommandOperations::copySelection(PlanEditor& e) {
  run(e, [](CommandContext& c) { editcmd::Copy(c); });
}

void CommandOperations::cutSelection(PlanEditor& e) {
  run(e, [](CommandContext& c) { editcmd::Cut(c); });
}

void CommandOperations::paste(PlanEditor& e) {
  run(e, [](CommandContext& c) { editcmd::Paste(c); });
}

void CommandOperations::setTunnel(PlanEditor& e, bool inTunnel) {
  run(e, [&](CommandContext& c) {
    // The Edit menu's and the context menu's tunnel checks both take the new value before the
    // command runs.
    c.s.menu.tunnelChecked = c.s.menu.contextTunnelChecked = inTunnel;
    editcmd::SetTunnel(c, inTunnel);
    menuDirty_ = true;  // both "&Im Tunnel" entries show the new flag
  });
}

void CommandOperations::rotateBy(PlanEditor& e, float degrees) {
  // A zero angle opens the rotate dialog instead of rotating.
  if (degrees == 0) return rotateDialog(e);
  run(e, [&](CommandContext& c) { editcmd::rotateByMenu(c, degrees); });
}

void CommandOperations::deleteSelection(PlanEditor& e) {
  run(e, [](CommandContext& c) { editcmd::deleteCommand(c); });
}

int CommandOperations::imageOrder(int slot) const {
  const auto& order = state_.stacking.bottomToTop();
  const auto it = std::find(order.begin(), order.end(), slot);
  // A slot the commands have not seen yet was created last: it lies on top.
  return it == order.end() ? int(order.size()) + slot : int(it - order.begin());
}

void CommandOperations::undo(PlanEditor& e) {
  run(e, [](CommandContext& c) { editcmd::MakeUndo(c); });
}

void CommandOperations::bringToFront(PlanEditor& e) {
  run(e, [](CommandContext& c) { editcmd::bringToFront(c); });
}

void CommandOperations::sendToBack(PlanEditor& e) {
  run(e, [](CommandContext& c) { editcmd::sendToBack(c); });
}

void CommandOperations::movePlanDialog(PlanEditor& e) {
  // An empty plan gets a message instead of the dialog.
  if (e.Trackanzahl() == 0) {
    e.dialogs().showMessage(MessageIcon::Information, kProgramTitle, editcmd::kNoTracksYet);
    return;
  }
  if (!showMovePlanDialog || !showMovePlanDialog(dialogs_.movePlan)) return;
  const auto r = dialogs_.movePlan.accept();
  run(e, [&](CommandContext& c) { editcmd::MoveGleisplan(c, r.dx, r.dy); });
}

void CommandOperations::searchConnections(PlanEditor& e) {
  run(e, [](CommandContext& c) { editcmd::SearchAndConnect(c); });
}
