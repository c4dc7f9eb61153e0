/*
 * Implements the plan window's editor. Mouse, wheel and key events first record the pointer and
 * what lies under it, then are offered to the tool stack from the top down. Menu, dialog and
 * script edits go through runCommand, which runs one command on a fresh CommandContext, grows the
 * plan, checks the undo history, re-syncs the resting tool and refreshes the menu and the overlay.
 * Hooks route the commands' notices back to the view and set menuDirty_, which runCommand reads
 * after the command. The selection, the per-track pointer images and the chosen track live here,
 * and planReplaced resets them when a new plan arrives.
 */
#include "editor/PlanEditor.h"

#include <QPainter>
#include <Qt>
#include <algorithm>
#include <cmath>

#include "editor/EditorInvariants.h"
#include "editor/PlanHitTest.h"
#include "editor/commands/ClipboardCommands.h"
#include "editor/commands/Connecting.h"
#include "editor/commands/Deletion.h"
#include "editor/commands/EditorBasics.h"
#include "editor/commands/Overlaps.h"
#include "editor/commands/Positioning.h"
#include "editor/commands/Rotation.h"
#include "editor/commands/StackingCommands.h"
#include "editor/commands/Swap.h"
#include "editor/commands/Undo.h"
#include "editor/tools/MoveTool.h"
#include "editor/tools/PlacingTool.h"
#include "editor/tools/SelectingTool.h"
#include "libraries/LibrarySet.h"
#include "base/UserDialogs.h"
#include "plan/Plan.h"
#include "plan/PlanHeights.h"
#include "plan/PlanBounds.h"
#include "render/AppendArrow.h"
#include "render/PlanPicture.h"

// The view falls back to the owned defaultView_, so view_ is never null. setSettings runs here so
// that the undo depth and the plan's arrow flag match editorSettings from the start.
PlanEditor::PlanEditor(Plan& plan, PlanPicture& picture, EditorView* view)
    : plan_(&plan), picture_(&picture), view_(view ? view : &defaultView_), trackList_(*this) {
  setSettings(editorSettings);
}

UserDialogs& PlanEditor::dialogs() const { return plan_->dialogs(); }

void PlanEditor::setView(EditorView* view) { view_ = view ? view : &defaultView_; }

void PlanEditor::setSettings(const EditorSettings& s) {
  editorSettings = s;
  undo.setDepth(s.undoSteps);
  // The plan keeps its own PlanSettings, so the arrow flag is copied into it as well.
  PlanSettings ps = plan_->settings();
  ps.Arrows = s.Arrows;
  plan_->setSettings(ps);
}

int PlanEditor::Trackanzahl() const { return plan_->Trackanzahl(); }
bool PlanEditor::ConnectTracks() const { return plan_->ConnectTracks; }
bool PlanEditor::ChangeSinceLastSave() const { return plan_->ChangeSinceLastSave; }

std::vector<int> PlanEditor::markedTracks() const {
  std::vector<int> out;
  if (Segment)
    for (const std::int16_t t : SegmentTracks) out.push_back(t);
  else if (SelectTrack >= 0 && SelectTrack < Trackanzahl())
    out.push_back(SelectTrack);
  // Drops indices outside the plan, then sorts and removes duplicates. For example, SegmentTracks
  // {5, 2, 5, 9} with 8 tracks gives {2, 5}.
  std::erase_if(out, [this](int t) { return t < 0 || t >= Trackanzahl(); });
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

void PlanEditor::setStatusText(const QString& text) { view_->setStatusText(text); }

// ---------------------------------------------------------------------------------------------
// Running the editing commands

void PlanEditor::Hooks::statusChanged(const QString& text) { e_->setStatusText(text); }
void PlanEditor::Hooks::setBusy(bool busy) { e_->view().setBusy(busy); }
void PlanEditor::Hooks::selectionDisplayCleared() { e_->view().overlayChanged(); }
void PlanEditor::Hooks::handleChanged() { e_->view().overlayChanged(); }
// Menu and undo notices only set menuDirty_. runCommand reads the flag after its command and
// refreshes the menu once, rather than once per notice.
void PlanEditor::Hooks::menuChanged(const EditMenuState&) { e_->menuDirty_ = true; }
void PlanEditor::Hooks::undoChanged(const QString&, bool) { e_->menuDirty_ = true; }
void PlanEditor::Hooks::bringPanelToFront() { e_->view().refreshTrackListMode(); }

void PlanEditor::runCommand(const std::function<void(CommandContext&)>& op) {
  // A call made from inside a running command returns at once without running, so commands never
  // nest.
  if (running_) return;
  running_ = true;
  // The flag is cleared here so that only this command's notices trigger the refresh at the end.
  menuDirty_ = false;
  // The stacking order is synced with the current track count before the command reads it.
  stacking.sync(Trackanzahl());
  CommandContext c = context();
  op(c);
  // Tracks placed, pasted or moved beyond the right or bottom edge take the plan with them.
  plan_->growToTracks();
  running_ = false;
  // Every change is a step: one no step recorded leaves a plan the steps no longer fit.
  editcmd::checkHistory(c);
  syncResting();  // a command may have started or ended the connect tool
  if (menuDirty_) RefreshMenu();
  view_->overlayChanged();
  checkEditorInvariants();
}

QString PlanEditor::invariantFault() const { return editorInvariantFault(*plan_, *this); }

void PlanEditor::checkEditorInvariants() const {
  // Compiled out in release builds (QT_NO_DEBUG), the check and all.
  Q_ASSERT_X(invariantFault().isEmpty(), "PlanEditor", qPrintable(invariantFault()));
}

// ---------------------------------------------------------------------------------------------
// Hit testing and pointers

HitTarget PlanEditor::hitTest(QPointF p) const { return planHitTest(*plan_, *picture_, stacking, p); }

PlanPointer PlanEditor::pointerAt(QPointF p) const {
  if (const auto kept = tools_.top().pointer()) return *kept;  // a drag keeps its pointer over tracks too
  const HitTarget h = hitTest(p);
  if (h.kind == HitTarget::Arrow) return PlanPointer::Default;
  if (h.kind == HitTarget::TrackImage)
    return h.index < int(trackPointers_.size()) ? trackPointers_[size_t(h.index)] : PlanPointer::Default;
  return planPointer_;
}

void PlanEditor::resetPlanPointer() { planPointer_ = ChosenTrack != 0 ? PlanPointer::Crosshair : PlanPointer::NoEntry; }

// ---------------------------------------------------------------------------------------------
// Events: what lies under the pointer, then the tools from the top down

ToolContext PlanEditor::toolContext() {
  return ToolContext{*this, *plan_, *picture_, *this, *view_, undo, tools_};
}

void PlanEditor::syncResting() {
  // The connect tool takes precedence over a chosen track, which takes precedence over idle.
  // Nothing changes when the bottom tool already matches.
  const ToolId want = plan_->ConnectTracks ? ToolId::Connect : ChosenTrack != 0 ? ToolId::Placing : ToolId::Idle;
  if (tools_.bottom().id() == want) return;
  ToolContext c = toolContext();
  tools_.rest(c, want);
}

void PlanEditor::mousePress(QPointF p, int button, int shift) {
  pointer_ = p;
  // The target under the press is kept in captured_ and passed to the move and release events
  // until the button is released.
  captured_ = hitTest(p);
  buttonHeld_ = true;
  ToolContext c = toolContext();
  // The event carries the changed button and the held buttons: a press holds the button it
  // presses, a move changes none, and a release holds none.
  tools_.offer(c, &EditorTool::press, PointerEvent{p, button, button, shift, captured_});
}

void PlanEditor::mouseMove(QPointF p, int buttons, int shift) {
  pointer_ = p;
  const HitTarget target = buttonHeld_ ? captured_ : hitTest(p);
  ToolContext c = toolContext();
  // When no tool takes the move, the view shows the pointer position instead.
  if (!tools_.offer(c, &EditorTool::move, PointerEvent{p, 0, buttons, shift, target})) view_->showPointerPosition(p);
}

void PlanEditor::mouseRelease(QPointF p, int button, int shift) {
  pointer_ = p;
  const HitTarget target = buttonHeld_ ? captured_ : hitTest(p);
  buttonHeld_ = false;
  // Capture ends before the tools see the release, but the release still goes to the target that
  // was pressed.
  captured_ = {};
  ToolContext c = toolContext();
  tools_.offer(c, &EditorTool::release, PointerEvent{p, button, 0, shift, target});
  checkEditorInvariants();
}

bool PlanEditor::wheel(QPointF p, int delta, int shift) {
  ToolContext c = toolContext();
  return tools_.offer(c, &EditorTool::wheel, WheelEvent{p, delta, shift});
}

void PlanEditor::dragOver(QPointF p, bool overPlan) {
  // Drag steps are ignored unless the move tool is active.
  if (!Moving()) return;
  ToolContext c = toolContext();
  tools_.get<MoveTool>(ToolId::Moving).dragOver(c, p, overPlan);
}

QRectF PlanEditor::dragOutline() const { return tools_.get<MoveTool>(ToolId::Moving).dragOutline; }
QRect PlanEditor::movePictureRect() const { return tools_.get<MoveTool>(ToolId::Moving).movePictureRect; }
const TiledPicture& PlanEditor::moveBackground() const { return tools_.get<MoveTool>(ToolId::Moving).meme; }

void PlanEditor::updateTrackPointer(int index, QPointF p) {
  if (!validTrack(index)) return;
  fitTrackPointers();
  PlanPointer pointer = PlanPointer::Default;
  // Free-end pointers appear only when append arrows are off or the connect tool is active.
  if (!editorSettings.Arrows || ConnectTracks()) {
    bool qualifies = true;
    // Before the first pick the selection's tracks qualify, afterwards only the others.
    if (ConnectTracks()) qualifies = selected(index) != (tool.MoveTrack != kNoTrack);
    // A free point near p gives the plus pointer in the connect tool and the double arrow
    // otherwise. With a selection in the connect tool, a track without a qualifying free point
    // shows no-entry.
    if (qualifies && editcmd::nearestFreePoint(context(), index, p) >= 0)
      pointer = ConnectTracks() ? PlanPointer::Plus : PlanPointer::DoubleArrow;
    else if (ConnectTracks() && Segment)
      pointer = PlanPointer::NoEntry;
  }
  // Over a selected track outside the connect tool, the move pointer replaces any free-end
  // pointer.
  if (Segment && !ConnectTracks() && selected(index)) pointer = PlanPointer::Move;
  trackPointers_[size_t(index)] = pointer;
}

void PlanEditor::fitTrackPointers() {
  // The slots only grow; slots left over from removed tracks stay until planReplaced clears them.
  if (int(trackPointers_.size()) < Trackanzahl()) trackPointers_.resize(size_t(Trackanzahl()), PlanPointer::Default);
}

// ---------------------------------------------------------------------------------------------
// Selection

void PlanEditor::markTrack(int index, int frame) {
  CommandContext c = context();
  editcmd::markTrack(c, index, frame);
}

void PlanEditor::markSelection() {
  CommandContext c = context();
  editcmd::markSelection(c);
  view_->overlayChanged();
}

void PlanEditor::afterSelection() {
  // With rotating on and a selection, the rotate handle is shown through runCommand, so it passes
  // the same history and invariant checks.
  if (editorSettings.Rotate && Segment) runCommand([](CommandContext& c) { editcmd::ShowMPArrow(c); });
  RefreshMenu(kNone);
  view_->overlayChanged();
}

void PlanEditor::toggleSelection(int t) {
  ToolContext c = toolContext();
  SelectingTool::toggleSelection(c, t);
}

void PlanEditor::SelectConnectedTracks(int Index) {
  ToolContext c = toolContext();
  SelectingTool::selectConnected(c, Index);
}

void PlanEditor::SelectAll() {
  ToolContext c = toolContext();
  SelectingTool::selectAll(c);
}

void PlanEditor::clearSelection() {
  Segment = false;
  Ignore = false;
  SegmentTracks.clear();
  RefreshMenu(kNone);
  ActivebordersVisibleFalse(false);
  view_->refreshTrackListMode();
  resetPlanPointer();
}

void PlanEditor::ActivebordersVisibleFalse(bool Draw) {
  // Only the first active border is kept, and it is hidden further down.
  if (picture_->ActiveBorder.size() > 1) picture_->ActiveBorder.resize(1);
  // Track colours are reset only when marking is on or Draw forces it.
  if (picture_->settings().Mark != 0 || Draw) {
    // Above GraphicDetails 1, every track is reset and all are redrawn at once. Otherwise only
    // tracks that were coloured, or every track when Draw is set, are redrawn one by one.
    if (picture_->settings().GraphicDetails > 1) {
      for (Track& t : plan_->Tracks) t.Color = -1;
      picture_->DrawAllTracks(true);
    } else {
      for (int i = 0; i < Trackanzahl(); ++i) {
        Track& t = plan_->Tracks[size_t(i)];
        if (t.Color != -1 || Draw) {
          t.Color = -1;
          picture_->DrawSingleTrack(i);
        }
      }
    }
  }
  std::fill(trackPointers_.begin(), trackPointers_.end(), PlanPointer::Default);
  if (!picture_->ActiveBorder.empty()) picture_->ActiveBorder[0].visible = false;
  // A handle that is being rotated stays visible.
  if (!handle.Rotating) handle.visible = false;
  view_->overlayChanged();
}

void PlanEditor::BauenVisibleFalse() {
  plan_->HideExtensionArrows();
  std::fill(trackPointers_.begin(), trackPointers_.end(), PlanPointer::Default);
  view_->overlayChanged();
}

void PlanEditor::restoreHoverColor() {
  if (!validTrack(HoverTrack)) return;
  Track& t = plan_->Tracks[size_t(HoverTrack)];
  // The target colour is ColorSelect when marking is on and the hovered track is in the selection,
  // and -1 otherwise. The track is redrawn only when its colour differs.
  const std::int32_t color =
      picture_->settings().Mark != 0 && Segment && selected(HoverTrack) ? picture_->settings().ColorSelect : -1;
  if (t.Color != color) {
    t.Color = color;
    picture_->DrawSingleTrack(HoverTrack);
  }
}

void PlanEditor::showArrowsFor(int track) {
  if (plan_->PositioniereExtensionButtons(track)) SelectTrack = std::int16_t(track);
  view_->overlayChanged();
}

void PlanEditor::RefreshMenu(int UseIndex) {
  CommandContext c = context();
  editcmd::RefreshMenu(c, UseIndex);
  view_->refreshMenu(menu);
}

// ---------------------------------------------------------------------------------------------
// Keys

void PlanEditor::scrollTo(int h, int v) {
  const Viewport vp = view_->viewport();
  // Each position is clamped to 0..maximum, and a negative maximum counts as 0. For example, h =
  // 500 with hMaximum 300 scrolls to 300.
  view_->setScrollPosition(std::clamp(h, 0, std::max(0, vp.hMaximum)), std::clamp(v, 0, std::max(0, vp.vMaximum)));
}

void PlanEditor::scrollBy(int dh, int dv) {
  const Viewport vp = view_->viewport();
  scrollTo(vp.hValue + dh, vp.vValue + dv);
}

void PlanEditor::keyDown(int key, int shift, bool keypad) {
  // The resting tools take the plan window's keys (SelectingTool::keyDown).
  ToolContext c = toolContext();
  tools_.offer(c, &EditorTool::keyDown, KeyEvent{key, shift, keypad});
  checkEditorInvariants();
}

void PlanEditor::keyUp(int key, int shift) {
  ToolContext c = toolContext();
  tools_.offer(c, &EditorTool::keyUp, KeyEvent{key, shift, false});
  // After the tools have seen the key, an empty plan or a held Shift, Ctrl or Alt ends here.
  // Otherwise the hover colouring ends.
  if (Trackanzahl() == 0 || (shift & (kShiftMask | kCtrlMask | kAltMask)) != 0) return;
  restoreHoverColor();
  HoverTrack = kNone;
  // SelectTrack returns to the first selected track.
  if (Segment && !SegmentTracks.empty()) SelectTrack = SegmentTracks.front();
  view_->overlayChanged();
}

// ---------------------------------------------------------------------------------------------
// Mode, placing and appending

void PlanEditor::SetMode(int Mode) {
  // The pointer resets for kToolMode even when the mode does not change.
  if (Mode == kToolMode) resetPlanPointer();
  if (Mode == mode_) return;
  ToolContext c = toolContext();
  // A real mode change ends any drag, drops the selection, clears the borders and redraws every
  // track before the new mode is stored.
  tools_.leave(c, ToolId::Moving);
  Segment = false;
  Ignore = false;
  SegmentTracks.clear();
  view_->refreshTrackListMode();
  ActivebordersVisibleFalse(false);
  setStatusText(TrackList::kNoTrackChosen);
  picture_->DrawAllTracks(false);
  mode_ = Mode;
}

void PlanEditor::chooseTrack(int chosen) {
  ChosenTrack = std::int16_t(chosen);
  // The resting tool is synced before the pointer is reset, so both follow the new choice.
  syncResting();
  resetPlanPointer();
  view_->placingChanged(chosen != 0);
}

void PlanEditor::endPlacing() {
  // Does nothing when no track is chosen.
  if (ChosenTrack != 0) trackList_.endChoice();
}

int PlanEditor::AddTrack(int TrackBiblioIndex) {
  const int index = plan_->AddTrack(trackList_.BiblioIndex, TrackBiblioIndex);
  // A negative index from the plan means no track was added. Trackaktuell and the pointer slots
  // change only on success.
  if (index < 0) return -1;
  Trackaktuell = std::int16_t(index);
  fitTrackPointers();
  return index;
}

void PlanEditor::placeByClick(QPointF p, bool onPlan) {
  ToolContext c = toolContext();
  PlacingTool::placeByClick(c, p, onPlan);
}

void PlanEditor::PlaceTrack(float x, float y, float angle) {
  ToolContext c = toolContext();
  PlacingTool::placeExactly(c, x, y, angle);
}

void PlanEditor::bauen_MouseUp(int Index, int button, int /*shift*/, QPointF /*p*/) {
  ToolContext c = toolContext();
  PlacingTool::append(c, Index, button);
}

void PlanEditor::planReplaced(bool keepChosen) {
  ToolContext c = toolContext();
  tools_.leave(c, ToolId::Moving);
  // The drag and band tools end before the selection is forgotten.
  tools_.leave(c, ToolId::Band);
  forgetSelection();
  stacking = StackingOrder{};  // the images of the new plan lie in the order of their tracks
  // The pointer slots are emptied; fitTrackPointers rebuilds them when a track is hovered or
  // added.
  trackPointers_.clear();
  plan_->HideExtensionArrows();
  if (!keepChosen) {
    ChosenTrack = 0;
    view_->placingChanged(false);
  }
  syncResting();
  resetPlanPointer();
  view_->overlayChanged();
  checkEditorInvariants();
}

// ---------------------------------------------------------------------------------------------
// Editing commands

void PlanEditor::startConnectTool() {
  runCommand([](CommandContext& c) { editcmd::ConnectingTracks(c); });
}

void PlanEditor::endConnectTool() {
  runCommand([](CommandContext& c) { editcmd::endConnectToolIfActive(c); });
}

void PlanEditor::disconnectTracks() {
  runCommand([](CommandContext& c) { editcmd::DisconnectTracks(c); });
}

void PlanEditor::searchConnections() {
  runCommand([](CommandContext& c) { editcmd::SearchAndConnect(c); });
}

void PlanEditor::swapConnections(int track) {
  runCommand([&](CommandContext& c) { editcmd::DreheTrack(c, track); });
}

void PlanEditor::swapAtGIndex() {
  swapConnections(GIndex);
  // GIndex becomes none even when runCommand skipped the swap.
  GIndex = kNone;
}

void PlanEditor::MakeUndo() {
  runCommand([](CommandContext& c) { editcmd::MakeUndo(c); });
}

void PlanEditor::recordChange(const QString& label) {
  runCommand([&](CommandContext& c) { editcmd::recordStep(c, label); });
}

void PlanEditor::MakeRedo() {
  runCommand([](CommandContext& c) { editcmd::MakeRedo(c); });
}

void PlanEditor::copySelection() {
  runCommand([](CommandContext& c) { editcmd::Copy(c); });
}

void PlanEditor::cutSelection() {
  runCommand([](CommandContext& c) { editcmd::Cut(c); });
}

void PlanEditor::pointerLeft() { pointer_.reset(); }

QPointF PlanEditor::viewMiddle() const {
  const Viewport v = view_->viewport();
  // A zero or negative zoom counts as 1 so that the division stays defined. For example, scroll
  // 200, visible width 400 and zoom 2 give x = (200 + 200) / 2 = 200.
  const double zx = picture_->ZoomX > 0 ? picture_->ZoomX : 1, zy = picture_->ZoomY > 0 ? picture_->ZoomY : 1;
  return QPointF((v.hValue + v.visibleWidth / 2.0) / zx, (v.vValue + v.visibleHeight / 2.0) / zy);
}

QPointF PlanEditor::pastePoint() const {
  const QRectF planArea(0, 0, plan_->ScaleWidth, plan_->ScaleHeight);
  // The stored pointer counts only while it lies inside 0..ScaleWidth by 0..ScaleHeight;
  // pointerLeft clears it.
  return pointer_ && planArea.contains(*pointer_) ? *pointer_ : viewMiddle();
}

void PlanEditor::scrollIntoView(const QRectF& box) {
  const Viewport v = view_->viewport();
  const QRectF shown(v.hValue, v.vValue, v.visibleWidth, v.visibleHeight);
  // The box is turned into pixels with the zoom so it can be compared with the visible area.
  const QRectF pixels(box.left() * picture_->ZoomX, box.top() * picture_->ZoomY, box.width() * picture_->ZoomX,
                      box.height() * picture_->ZoomY);
  if (shown.contains(pixels)) return;
  // Only a box that is not wholly shown causes a scroll, which centres the view on the box;
  // scrollTo clamps the result.
  scrollTo(int(std::lround(pixels.center().x() - v.visibleWidth / 2.0)),
           int(std::lround(pixels.center().y() - v.visibleHeight / 2.0)));
}

void PlanEditor::paste() { pasteAt(pastePoint()); }

void PlanEditor::pasteAtContextMenu() { pasteAt(contextPoint_); }

void PlanEditor::pasteAt(QPointF centre) {
  int pasted = 0;
  runCommand([&](CommandContext& c) { pasted = editcmd::Paste(c, centre); });
  // Scrolls only when something was pasted, using the pasted tracks that now form SegmentTracks.
  if (pasted > 0) scrollIntoView(editcmd::imagesBox(context(), SegmentTracks));
}

void PlanEditor::deleteSelection() {
  runCommand([](CommandContext& c) { editcmd::deleteCommand(c); });
}

void PlanEditor::bringToFront() {
  runCommand([](CommandContext& c) { editcmd::bringToFront(c); });
}

void PlanEditor::sendToBack() {
  runCommand([](CommandContext& c) { editcmd::sendToBack(c); });
}

void PlanEditor::setTunnel(bool inTunnel) {
  runCommand([&](CommandContext& c) {
    // Both menu marks are set inside the command so that the refresh at its end shows them.
    menu.tunnelChecked = menu.contextTunnelChecked = inTunnel;
    editcmd::SetTunnel(c, inTunnel);
    menuDirty_ = true;  // both "&Im Tunnel" entries show the new flag
  });
}

void PlanEditor::toggleTunnel(bool fromContext) {
  // Flips the mark of the menu the choice came from; setTunnel then sets the other menu's mark to
  // match.
  setTunnel(!(fromContext ? menu.contextTunnelChecked : menu.tunnelChecked));
}

void PlanEditor::rotateBy(float degrees) {
  // An angle of 0 opens the dialog instead of rotating.
  if (degrees == 0) return rotateDialog();
  rotateAbout(degrees, editorSettings.LastMP);
}

void PlanEditor::rotateAbout(float degrees, int pivot) {
  runCommand([&](CommandContext& c) { editcmd::RotateTracks(c, degrees, pivot); });
}

bool PlanEditor::dragHandleTo(QPointF p) {
  bool started = false;
  runCommand([&](CommandContext& c) {
    started = editcmd::startHandleDrag(c, handle.lineEnd);
    // Without a shown handle nothing is dragged, and false is returned.
    if (!started) return;
    editcmd::dragHandle(c, p);
    editcmd::finishHandleDrag(c);
  });
  return started;
}

RotateDialogModel& PlanEditor::rotateDialogModel() {
  if (!dialogValues.rotate) dialogValues.rotate.emplace(editorSettings.LastMP);
  return *dialogValues.rotate;
}

void PlanEditor::rotateDialog() {
  // Without a show function (headless), or when the dialog is cancelled, nothing rotates.
  if (!showRotateDialog || !showRotateDialog(rotateDialogModel())) return;
  acceptRotateDialog();
}

void PlanEditor::acceptRotateDialog() {
  const auto r = rotateDialogModel().accept();
  rotateAbout(r.angle, r.pivot);
  // The chosen pivot becomes LastMP, which the fixed-angle rotate entries use.
  editorSettings.LastMP = std::uint8_t(r.pivot);
}

bool PlanEditor::canPosition() {
  if (ChosenTrack != 0) return true;
  dialogs().showMessage(MessageIcon::Information, dialogs().programTitle(), editcmd::kNoTrackToLay);
  return false;
}

void PlanEditor::positionDialog() {
  // canPosition runs first, so its message appears even when no dialog function is set.
  if (!canPosition() || !showPositionDialog || !showPositionDialog(dialogValues.position)) return;
  acceptPositionDialog();
}

void PlanEditor::acceptPositionDialog() {
  const auto r = dialogValues.position.accept();
  PlaceTrack(r.x, r.y, r.angle);
}

bool PlanEditor::canMovePlan() {
  if (Trackanzahl() != 0) return true;
  dialogs().showMessage(MessageIcon::Information, dialogs().programTitle(), editcmd::kNoTracksYet);
  return false;
}

void PlanEditor::movePlanDialog() {
  // canMovePlan runs first, so an empty plan gives its message even without a dialog function.
  if (!canMovePlan() || !showMovePlanDialog || !showMovePlanDialog(dialogValues.movePlan)) return;
  acceptMovePlanDialog();
}

void PlanEditor::acceptMovePlanDialog() {
  const auto r = dialogValues.movePlan.accept();
  runCommand([&](CommandContext& c) { editcmd::MoveGleisplan(c, r.dx, r.dy); });
}

const LibrarySet& PlanEditor::listLibraries() const { return plan_->libraries(); }

void PlanEditor::listTrackChosen(int number, const QString& statusText) {
  chooseTrack(number);
  // Choosing no track (0) also returns the editor to tool mode.
  if (number == 0) SetMode(kToolMode);
  setStatusText(statusText);
}

void PlanEditor::listLibraryShown() {
  chooseTrack(0);
  setStatusText(TrackList::kNoTrackChosen);
  SetMode(kToolMode);
  BauenVisibleFalse();
}

void PlanEditor::listChoiceEnded() {
  chooseTrack(0);
  BauenVisibleFalse();
  setStatusText(TrackList::kNoTrackChosen);
}

void PlanEditor::placeListTrack() {
  ToolContext c = toolContext();
  PlacingTool::placeListTrack(c);
}
