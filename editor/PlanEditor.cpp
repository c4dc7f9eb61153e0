#include "editor/PlanEditor.h"

#include <QPainter>
#include <Qt>
#include <algorithm>
#include <cmath>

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
#include "libraries/LibrarySet.h"
#include "base/UserDialogs.h"
#include "plan/Plan.h"
#include "plan/PlanBounds.h"
#include "render/AppendArrow.h"
#include "render/PlanPicture.h"

namespace {
constexpr ColorRef kMovingGrey = rgbRef(210, 210, 210);
}  // namespace

PlanEditor::PlanEditor(Plan& plan, PlanPicture& picture, EditorView* view)
    : plan_(&plan), picture_(&picture), view_(view ? view : &defaultView_), trackList_(*this) {
  setSettings(editorSettings);
}

UserDialogs& PlanEditor::dialogs() const { return plan_->dialogs(); }

void PlanEditor::setView(EditorView* view) { view_ = view ? view : &defaultView_; }

void PlanEditor::setSettings(const EditorSettings& s) {
  editorSettings = s;
  PlanSettings ps = plan_->settings();
  ps.Arrows = s.Arrows;
  plan_->setSettings(ps);
}

int PlanEditor::Trackanzahl() const { return plan_->Trackanzahl(); }
bool PlanEditor::ConnectTracks() const { return plan_->ConnectTracks; }
bool PlanEditor::ChangeSinceLastSave() const { return plan_->ChangeSinceLastSave; }

void PlanEditor::setStatusText(const QString& text) { view_->setStatusText(text); }

// ---------------------------------------------------------------------------------------------
// Running the editing commands

void PlanEditor::Hooks::statusChanged(const QString& text) { e_->setStatusText(text); }
void PlanEditor::Hooks::setBusy(bool busy) { e_->view().setBusy(busy); }
void PlanEditor::Hooks::selectionDisplayCleared() { e_->view().overlayChanged(); }
void PlanEditor::Hooks::handleChanged() { e_->view().overlayChanged(); }
void PlanEditor::Hooks::menuChanged(const EditMenuState&) { e_->menuDirty_ = true; }
void PlanEditor::Hooks::undoChanged(const QString&, bool) { e_->menuDirty_ = true; }
void PlanEditor::Hooks::bringPanelToFront() { e_->view().refreshTrackListMode(); }

void PlanEditor::runCommand(const std::function<void(CommandContext&)>& op) {
  if (running_) return;
  running_ = true;
  menuDirty_ = false;
  stacking.sync(Trackanzahl());
  CommandContext c = context();
  op(c);
  running_ = false;
  if (menuDirty_) RefreshMenu();
  view_->overlayChanged();
  checkEditorInvariants();
}

QString PlanEditor::invariantFault() const {
  const int count = Trackanzahl();
  // A removal leaves Trackaktuell one past the last track: an index without a track, by design.
  const struct {
    const char* name;
    int track;
    int end;
  } single[] = {{"Trackaktuell", Trackaktuell, count + 1}, {"SelectTrack", SelectTrack, count},
                {"GIndex", GIndex, count}, {"HoverTrack", HoverTrack, count}};
  for (const auto& [name, t, end] : single)
    if (t != kNone && (t < 0 || t >= end))
      return QStringLiteral("%1 = %2 with %3 tracks").arg(QLatin1String(name)).arg(t).arg(count);
  std::vector<bool> listed(size_t(count), false);
  for (std::int16_t t : SegmentTracks) {
    if (t < 0 || t >= count) return QStringLiteral("SegmentTracks holds %1 with %2 tracks").arg(t).arg(count);
    if (listed[size_t(t)]) return QStringLiteral("SegmentTracks holds %1 twice").arg(t);
    listed[size_t(t)] = true;
  }
  for (int t = 0; t < count; ++t)
    for (int i = 0; i <= plan_->Tracks[size_t(t)].AnzahlMpoints && i < Track::kMaxPoints; ++i)
      if (!plan_->jointPointsBack(t, i)) return QStringLiteral("point %1 of track %2 is joined one-sidedly").arg(i).arg(t);
  return {};
}

void PlanEditor::checkEditorInvariants() const {
  // Compiled out in release builds (QT_NO_DEBUG), the check and all.
  Q_ASSERT_X(invariantFault().isEmpty(), "PlanEditor", qPrintable(invariantFault()));
}

// ---------------------------------------------------------------------------------------------
// Hit testing and pointers

HitTarget PlanEditor::hitTest(QPointF p) const {
  const double zx = picture_->ZoomX > 0 ? picture_->ZoomX : 1;
  const double zy = picture_->ZoomY > 0 ? picture_->ZoomY : 1;
  for (int i = 0; i < int(plan_->Arrows.size()); ++i) {
    const ExtensionArrow& a = plan_->Arrows[size_t(i)];
    if (!a.Visible) continue;
    if (appendArrowRect(QPointF(a.X * zx, a.Y * zy)).contains(QPointF(p.x() * zx, p.y() * zy)))
      return {HitTarget::Arrow, i};
  }
  // The image in the highest stacking slot receives the event.
  const int best = stacking.trackAt(*picture_, Trackanzahl(), p);
  if (best >= 0) return {HitTarget::TrackImage, best};
  return {};
}

PlanPointer PlanEditor::pointerAt(QPointF p) const {
  if (handle.Rotating) return planPointer_;  // the drag keeps its pointer over tracks too
  const HitTarget h = hitTest(p);
  if (h.kind == HitTarget::Arrow) return PlanPointer::Default;
  if (h.kind == HitTarget::TrackImage)
    return h.index < int(trackPointers_.size()) ? trackPointers_[size_t(h.index)] : PlanPointer::Default;
  return planPointer_;
}

void PlanEditor::resetPlanPointer() { planPointer_ = ChosenTrack != 0 ? PlanPointer::Crosshair : PlanPointer::NoEntry; }

// ---------------------------------------------------------------------------------------------
// Mouse dispatch

void PlanEditor::mousePress(QPointF p, int button, int shift) {
  pointer_ = p;
  captured_ = hitTest(p);
  buttonHeld_ = true;
  switch (captured_.kind) {
    case HitTarget::PlanArea: Gleisplan_MouseDown(button, shift, p); break;
    case HitTarget::TrackImage: trk_MouseDown(captured_.index, button, shift, p); break;
    case HitTarget::Arrow: break;  // the arrow acts on release
  }
}

void PlanEditor::mouseMove(QPointF p, int buttons, int shift) {
  pointer_ = p;
  if (Moving) {
    dragOver(p, hitTest(p).kind != HitTarget::TrackImage);
    return;
  }
  const HitTarget target = buttonHeld_ ? captured_ : hitTest(p);
  switch (target.kind) {
    case HitTarget::PlanArea: Gleisplan_MouseMove(buttons, shift, p); break;
    case HitTarget::TrackImage: trk_MouseMove(target.index, buttons, shift, p); break;
    case HitTarget::Arrow: view_->showPointerPosition(p); break;
  }
}

void PlanEditor::mouseRelease(QPointF p, int button, int shift) {
  pointer_ = p;
  const HitTarget target = buttonHeld_ ? captured_ : hitTest(p);
  buttonHeld_ = false;
  captured_ = {};
  if (Moving) {
    drop(p);
  } else {
    switch (target.kind) {
      case HitTarget::PlanArea: Gleisplan_MouseUp(button, shift, p); break;
      case HitTarget::TrackImage: trk_MouseUp(target.index, button, shift, p); break;
      case HitTarget::Arrow: bauen_MouseUp(target.index, button, shift, p); break;
    }
  }
  checkEditorInvariants();
}

void PlanEditor::startBand(QPointF p) {
  Markieren = true;
  MarkStartX = float(p.x());
  MarkStartY = float(p.y());
  Markierung = QRectF(p, QSizeF(0, 0));
  view_->overlayChanged();
}

bool PlanEditor::finishBand(QPointF p) {
  Markieren = false;
  view_->overlayChanged();
  const double dx = p.x() - MarkStartX;
  const double dy = p.y() - MarkStartY;
  // Within one unit either way it was a click.
  if (std::abs(dx) > 1 && std::abs(dy) > 1) {
    bandSelect();
    return true;
  }
  return false;
}

void PlanEditor::Gleisplan_MouseDown(int button, int /*shift*/, QPointF p) {
  if (Segment && handle.hits(p)) {
    runCommand([&](CommandContext& c) { editcmd::startHandleDrag(c, p); });
    if (handle.Rotating) planPointer_ = PlanPointer::FourHeaded;
    return;
  }
  if (button == kLeftButton && !Markieren) startBand(p);
  SelectTrack = kNone;
}

void PlanEditor::Gleisplan_MouseMove(int /*button*/, int /*shift*/, QPointF p) {
  if (CtrlHover) {
    if (HoverTrack != kNone) {
      restoreHoverColor();
      HoverTrack = kNone;
    }
  } else if (handle.Rotating) {
    runCommand([&](CommandContext& c) { editcmd::dragHandle(c, p); });
  } else if (Markieren) {
    Markierung = QRectF(std::min<double>(MarkStartX, p.x()), std::min<double>(MarkStartY, p.y()),
                        std::abs(p.x() - MarkStartX), std::abs(p.y() - MarkStartY));
    view_->overlayChanged();
  }
  view_->showPointerPosition(p);
}

void PlanEditor::Gleisplan_MouseUp(int button, int /*shift*/, QPointF p) {
  if (ConnectTracks()) endConnectTool();
  if (handle.Rotating) {
    runCommand([&](CommandContext& c) {
      editcmd::dragHandle(c, p);
      editcmd::finishHandleDrag(c);
    });
    resetPlanPointer();
    return;
  }
  if (Markieren && finishBand(p)) return;
  if (Segment) {
    clearSelection();
    return;
  }
  if (button == kLeftButton) {
    if (ChosenTrack != 0) placeByClick(p, true);
    ActivebordersVisibleFalse(false);
  } else if (button == kRightButton) {
    swapConnections(Trackaktuell);
  }
}

void PlanEditor::trk_MouseDown(int index, int button, int shift, QPointF p) {
  if (!validTrack(index) || button != kLeftButton || ConnectTracks() || shift == kCtrlMask) return;
  if (Segment && selected(index)) {
    startMove(p);
    return;
  }
  if (!Markieren) {
    startBand(p);
    SelectTrack = kNone;
  }
}

void PlanEditor::trk_MouseMove(int index, int /*button*/, int /*shift*/, QPointF p) {
  if (!validTrack(index)) return;
  if (handle.Rotating) {
    runCommand([&](CommandContext& c) { editcmd::dragHandle(c, p); });
  } else if (CtrlHover) {
    if (index != HoverTrack) {
      restoreHoverColor();
      plan_->Tracks[size_t(index)].Color = picture_->settings().ColHighlight;
      picture_->DrawSingleTrack(index);
    }
    SelectTrack = kNone;
    HoverTrack = std::int16_t(index);
  } else {
    if (int(trackPointers_.size()) < Trackanzahl()) trackPointers_.resize(size_t(Trackanzahl()), PlanPointer::Default);
    if (Markieren) {
      Markierung = QRectF(std::min<double>(MarkStartX, p.x()), std::min<double>(MarkStartY, p.y()),
                          std::abs(p.x() - MarkStartX), std::abs(p.y() - MarkStartY));
      view_->overlayChanged();
    }
    if (Markieren || ChosenTrack != 0) showArrowsFor(index);
    PlanPointer pointer = PlanPointer::Default;
    if (!editorSettings.Arrows || ConnectTracks()) {
      bool qualifies = true;
      // Before the first pick the selection's tracks qualify, afterwards only the others.
      if (ConnectTracks()) qualifies = selected(index) != (tool.MoveTrack != kNoTrack);
      if (qualifies && editcmd::nearestFreePoint(context(), index, p) >= 0)
        pointer = ConnectTracks() ? PlanPointer::Plus : PlanPointer::DoubleArrow;
      else if (ConnectTracks() && Segment)
        pointer = PlanPointer::NoEntry;
    }
    if (Segment && !ConnectTracks() && selected(index)) pointer = PlanPointer::Move;
    trackPointers_[size_t(index)] = pointer;
  }
  view_->showPointerPosition(p);
}

void PlanEditor::trk_MouseUp(int index, int button, int shift, QPointF p) {
  if (!validTrack(index)) return;
  if (Markieren && finishBand(p)) return;
  RefreshMenu(kNone);
  if (button == kRightButton) {
    contextPoint_ = p;
    SelectTrack = std::int16_t(index);
    Ignore = true;
    if (!(Segment && selected(index))) {
      ActivebordersVisibleFalse(false);
      SegmentTracks.assign(1, std::int16_t(index));
      Segment = true;
      markTrack(index, 0);
      Markierung = editcmd::selectionExtent(context(), SegmentTracks);
      view_->overlayChanged();
    }
    menu.contextTunnelChecked = plan_->Tracks[size_t(index)].Tunnel;
    RefreshMenu(index);
    view_->showTrackContextMenu(p);
    return;
  }
  if (button != kLeftButton) return;
  if (shift == kCtrlMask) {
    toggleSelection(index);
    return;
  }
  if (shift == kShiftMask) {
    SelectConnectedTracks(index);
    return;
  }
  if (!editorSettings.Arrows || ConnectTracks()) {
    if (ChosenTrack == 0 && !ConnectTracks()) return;
    const int point = editcmd::nearestFreePoint(context(), index, p);
    if (point >= 0) {
      if (!ConnectTracks()) {
        SelectTrack = std::int16_t(index);
        bauen_MouseUp(point, button, shift, p);
      } else {
        runCommand([&](CommandContext& c) {
          const Track& t = c.plan.Tracks[std::size_t(index)];
          const editcmd::PickResult r = editcmd::connectToolPick(c, index, QPointF(t.absX(point), t.absY(point)));
          if (r == editcmd::PickResult::NoPoint) editcmd::DeactiveConnectTacks(c);
        });
      }
      return;
    }
  }
  if (ConnectTracks()) endConnectTool();
  if (ChosenTrack != 0) placeByClick(p, false);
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
  if (editorSettings.Rotate && Segment) runCommand([](CommandContext& c) { editcmd::ShowMPArrow(c); });
  RefreshMenu(kNone);
  view_->overlayChanged();
}

void PlanEditor::bandSelect() {
  ActivebordersVisibleFalse(false);
  SegmentTracks.clear();
  const QRectF band = Markierung;
  const double right = band.left() + std::round(band.width());
  const double bottom = band.top() + band.height();
  auto inside = [&](double x, double y) { return x > band.left() && x < right && y > band.top() && y < bottom; };
  for (int i = 0; i < Trackanzahl(); ++i) {
    const QRectF r = editcmd::hitImage(context(), i);
    if (r.isNull()) continue;
    if (inside(r.left(), r.top()) && inside(r.left() + r.width(), r.top() + r.height())) {
      SegmentTracks.push_back(std::int16_t(i));
      markTrack(i, int(SegmentTracks.size()) - 1);
      SelectTrack = std::int16_t(i);
    }
  }
  Segment = !SegmentTracks.empty();
  if (Segment) {
    if (picture_->settings().Mark == 1) Ignore = true;
  } else {
    Ignore = false;
    SelectTrack = kNone;
  }
  Markierung = band;
  afterSelection();
}

void PlanEditor::toggleSelection(int t) {
  if (!validTrack(t)) return;
  if (Segment && selected(t)) {
    if (SegmentTracks.size() > 1) {
      SegmentTracks.erase(std::find(SegmentTracks.begin(), SegmentTracks.end(), t));
      ActivebordersVisibleFalse(false);
      markSelection();
    }
  } else {
    if (!Segment) SegmentTracks.clear();
    SegmentTracks.push_back(std::int16_t(t));
    markTrack(t, int(SegmentTracks.size()) - 1);
    Segment = true;
    if (picture_->settings().Mark == 1) Ignore = true;
  }
  SelectTrack = SegmentTracks.back();
  Markierung = editcmd::selectionExtent(context(), SegmentTracks);
  afterSelection();
}

void PlanEditor::SelectConnectedTracks(int Index) {
  if (!validTrack(Index)) return;
  std::vector<std::int16_t> list;
  plan_->GetConnectedTracks(list, Index);
  ActivebordersVisibleFalse(false);
  if (ConnectTracks()) endConnectTool();
  SegmentTracks = list;
  Segment = !list.empty();
  markSelection();
  if (picture_->settings().Mark == 1) Ignore = true;
  SelectTrack = list.back();
  afterSelection();
  Markierung = editcmd::selectionExtent(context(), SegmentTracks);
}

void PlanEditor::SelectAll() {
  if (Moving) return;
  view_->setBusy(true);
  ActivebordersVisibleFalse(false);
  if (Trackanzahl() == 0) {
    view_->setBusy(false);
    return;
  }
  SegmentTracks.clear();
  for (int i = 0; i < Trackanzahl(); ++i) SegmentTracks.push_back(std::int16_t(i));
  Segment = true;
  markSelection();
  SelectTrack = SegmentTracks.back();
  Markierung = editcmd::selectionExtent(context(), SegmentTracks);
  Markieren = false;
  view_->setBusy(false);
  if (picture_->settings().Mark == 1) Ignore = true;
  afterSelection();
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
  if (picture_->ActiveBorder.size() > 1) picture_->ActiveBorder.resize(1);
  if (picture_->settings().Mark != 0 || Draw) {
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
// Moving the selection

void PlanEditor::startMove(QPointF p) {
  const QRectF extent = editcmd::selectionExtent(context(), SegmentTracks);
  moveUnion = QRectF(extent.left(), extent.top(), std::max(0.0, extent.width()), std::max(0.0, extent.height()));
  for (std::int16_t t : SegmentTracks) plan_->Tracks[size_t(t)].Color = kMovingGrey;
  dragOutline = editorSettings.DrawByMove ? QRectF() : moveUnion;
  picture_->DrawAllTracks(true);
  MoveStartX = float(p.x());
  MoveStartY = float(p.y());
  movePictureRect = QRect();
  if (editorSettings.DrawByMove) {
    // The selection in its normal colours (the picture ignores the grey), drawn at its place
    // relative to U's corner into mem.
    const double zx = picture_->ZoomX, zy = picture_->ZoomY;
    const QSize size(std::max(1, int(std::ceil(moveUnion.width() * zx))), std::max(1, int(std::ceil(moveUnion.height() * zy))));
    mem_ = picture_->dragImage(SegmentTracks, moveUnion.topLeft(), size, picture_->settings().GraphicDetails == 2);
  }
  BauenVisibleFalse();
  meme = picture_->Gleisplan.copy();
  Moving = true;
  plan_->ChangeSinceLastSave = true;
  view_->setMoving(true);
  view_->overlayChanged();
}

void PlanEditor::dragOver(QPointF p, bool overPlan) {
  if (!Moving) return;
  const double zx = picture_->ZoomX, zy = picture_->ZoomY;
  if (editorSettings.DrawByMove && !mem_.isNull()) {
    if (!movePictureRect.isEmpty()) {
      QPainter painter(&picture_->Gleisplan);
      painter.drawImage(movePictureRect.topLeft(), meme, movePictureRect);
    }
    const int x = int(std::lround((moveUnion.left() + p.x() - MoveStartX) * zx));
    const int y = int(std::lround((moveUnion.top() + p.y() - MoveStartY) * zy));
    movePictureRect = QRect(QPoint(x, y), mem_.size()).intersected(picture_->Gleisplan.rect());
    picture_->MovePicTo(x, y, mem_.rect(), mem_);
  } else {
    dragOutline = moveUnion.translated(p.x() - MoveStartX, p.y() - MoveStartY);
  }
  if (overPlan && zx == 1) {
    Viewport v = view_->viewport();
    const double px = p.x() * zx - v.hValue, py = p.y() * zy - v.vValue;
    int h = v.hValue, vv = v.vValue;
    if (px > v.visibleWidth * 0.95) h += int(v.visibleWidth * 0.01);
    else if (px < v.visibleWidth * 0.05) h -= int(v.visibleWidth * 0.01);
    if (py > v.visibleHeight * 0.95) vv += int(v.visibleHeight * 0.01);
    else if (py < v.visibleHeight * 0.05) vv -= int(v.visibleHeight * 0.01);
    if (h != v.hValue || vv != v.vValue) scrollTo(h, vv);
  }
  view_->showPointerPosition(p);
  view_->overlayChanged();
}

void PlanEditor::drop(QPointF p) {
  if (!Moving) return;
  Moving = false;
  view_->setMoving(false);
  meme = QImage();
  mem_ = QImage();
  movePictureRect = QRect();
  dragOutline = QRectF();
  // Joints to tracks outside the selection do not survive the move.
  for (std::int16_t t : SegmentTracks) {
    Track& tr = plan_->Tracks[size_t(t)];
    for (int i = 0; i <= tr.AnzahlMpoints && i < Track::kMaxPoints; ++i) {
      MPoint& m = tr.MPoints[size_t(i)];
      if (!m.Connect || selected(m.GLIndex)) continue;
      if (validTrack(m.GLIndex)) {
        Track& other = plan_->Tracks[size_t(m.GLIndex)];
        if (m.GLPunkt < Track::kMaxPoints) other.MPoints[m.GLPunkt].Connect = false;
      }
      m.Connect = false;
    }
    tr.Color = -1;  // the grey of the move goes
  }
  const float dx = float(p.x()) - MoveStartX;
  const float dy = float(p.y()) - MoveStartY;
  CommandContext moving = context();
  editcmd::moveTracks(moving, SegmentTracks, dx, dy);
  Segment = false;
  Ignore = false;
  runCommand([&](CommandContext& c) { editcmd::recordMoveUndo(c, SegmentTracks, dx, dy); });
  SegmentTracks.clear();
  SelectTrack = kNone;
  ActivebordersVisibleFalse(false);
  swap.forget();
  RefreshMenu(kNone);
  view_->refreshTrackListMode();
  plan_->ChangeSinceLastSave = true;
  resetPlanPointer();
  view_->overlayChanged();
}

// ---------------------------------------------------------------------------------------------
// Keys

void PlanEditor::scrollTo(int h, int v) {
  const Viewport vp = view_->viewport();
  view_->setScrollPosition(std::clamp(h, 0, std::max(0, vp.hMaximum)), std::clamp(v, 0, std::max(0, vp.vMaximum)));
}

void PlanEditor::scrollBy(int dh, int dv) {
  const Viewport vp = view_->viewport();
  scrollTo(vp.hValue + dh, vp.vValue + dv);
}

void PlanEditor::keyDown(int key, int shift, bool keypad) {
  const bool ctrl = shift & kCtrlMask;
  switch (key) {
    case Qt::Key_PageUp: scrollBy(0, -200); break;
    case Qt::Key_PageDown: scrollBy(0, 200); break;
    case Qt::Key_Up: scrollBy(0, -50); break;
    case Qt::Key_Down: scrollBy(0, 50); break;
    case Qt::Key_Left: scrollBy(-50, 0); break;
    case Qt::Key_Right: scrollBy(50, 0); break;
    default:
      if (ctrl) {
        if (key == Qt::Key_A) {  // the shortcut of "&Alles markieren"
          SelectAll();
          return;
        }
        break;
      }
      switch (key) {
        case Qt::Key_Delete: deleteSelection(); break;
        case Qt::Key_A: swapAtGIndex(); break;
        case Qt::Key_D: rotateDialog(); break;
        case Qt::Key_P: positionDialog(); break;
        case Qt::Key_T: disconnectTracks(); break;
        case Qt::Key_V: startConnectTool(); break;
        case Qt::Key_Escape: endPlacing(); break;
        case Qt::Key_Plus:
          if (keypad && picture_->Zoom(-50)) BauenVisibleFalse();
          break;
        case Qt::Key_Minus:
          if (keypad && picture_->Zoom(50)) BauenVisibleFalse();
          break;
        default: break;
      }
  }
  if (ctrl) {
    BauenVisibleFalse();
    SelectTrack = kNone;
    CtrlHover = true;
  }
  checkEditorInvariants();
}

void PlanEditor::keyUp(int /*key*/, int shift) {
  if (Trackanzahl() == 0 || (shift & (kShiftMask | kCtrlMask | kAltMask)) != 0) return;
  CtrlHover = false;
  restoreHoverColor();
  HoverTrack = kNone;
  if (Segment && !SegmentTracks.empty()) SelectTrack = SegmentTracks.front();
  view_->overlayChanged();
}

// ---------------------------------------------------------------------------------------------
// Mode, placing and appending

void PlanEditor::SetMode(int Mode) {
  if (Mode == kToolMode) resetPlanPointer();
  if (Mode == mode_) return;
  if (Moving) {
    Moving = false;
    view_->setMoving(false);
  }
  Segment = false;
  Ignore = false;
  SegmentTracks.clear();
  mem_ = QImage();
  meme = QImage();
  movePictureRect = QRect();
  dragOutline = QRectF();
  view_->refreshTrackListMode();
  ActivebordersVisibleFalse(false);
  setStatusText(TrackList::kNoTrackChosen);
  picture_->DrawAllTracks(false);
  mode_ = Mode;
}

void PlanEditor::chooseTrack(int chosen) {
  ChosenTrack = std::int16_t(chosen);
  resetPlanPointer();
  view_->placingChanged(chosen != 0);
}

void PlanEditor::endPlacing() {
  if (ChosenTrack != 0) trackList_.endChoice();
}

int PlanEditor::AddTrack(int TrackBiblioIndex) {
  const int index = plan_->AddTrack(trackList_.BiblioIndex, TrackBiblioIndex);
  if (index < 0) return -1;
  Trackaktuell = std::int16_t(index);
  if (int(trackPointers_.size()) < Trackanzahl()) trackPointers_.resize(size_t(Trackanzahl()), PlanPointer::Default);
  return index;
}

void PlanEditor::placeByClick(QPointF p, bool onPlan) {
  const int n = AddTrack(ChosenTrack);
  if (n < 0) return;
  Track& t = plan_->Tracks[size_t(n)];
  const TrackDef* def = plan_->definitionOf(t);
  t.Winkel = 0;
  t.PosX = float(p.x()) - (def ? def->Mpoints[0].X : 0);
  t.PosY = float(p.y()) - (def ? def->Mpoints[0].Y : 0);
  plan_->UpdatePointOffsets(n);
  picture_->DrawSingleTrack(n);
  if (picture_->settings().GraphicDetails == 2) picture_->DrawAllTracks(true);
  showArrowsFor(n);
  SelectTrack = std::int16_t(n);
  if (onPlan && t.AnzahlMpoints > 0) {
    const Viewport v = view_->viewport();
    int h = v.hValue, vv = v.vValue;
    const float x1 = t.MPoints[1].X, y1 = t.MPoints[1].Y;
    if (h + v.visibleWidth < t.PosX + x1) h = std::min(v.hMaximum, h + int(x1));
    if (vv + v.visibleHeight < t.PosY + y1) vv = std::min(v.vMaximum, vv + int(y1));
    if (h != v.hValue || vv != v.vValue) scrollTo(h, vv);
  }
  swap.forget();
  plan_->ChangeSinceLastSave = true;
  runCommand([&](CommandContext& c) { editcmd::recordUndo(c, UndoList::kPlace, n); });
  ActivebordersVisibleFalse(false);
}

void PlanEditor::PlaceTrack(float x, float y, float angle) {
  if (ChosenTrack == 0) return;
  // Nothing is placed where no file could keep it (the connect tool stays then too).
  if (!isSanePosition(x, y) || !std::isfinite(angle)) return;
  if (ConnectTracks()) endConnectTool();
  int n = -1;
  runCommand([&](CommandContext& c) {
    n = editcmd::PlaceTrack(c, editcmd::ChosenTrack{trackList_.BiblioIndex, ChosenTrack}, x, y, angle);
  });
  if (n >= 0 && int(trackPointers_.size()) < Trackanzahl()) trackPointers_.resize(size_t(Trackanzahl()), PlanPointer::Default);
}

void PlanEditor::bauen_MouseUp(int Index, int button, int /*shift*/, QPointF /*p*/) {
  if (ChosenTrack == 0 || !validTrack(SelectTrack)) return;
  bool Unten;
  if (button == kLeftButton)
    Unten = false;
  else if (button == kRightButton)
    Unten = true;
  else
    return;
  const int T = SelectTrack;
  if (Index < 0 || Index > plan_->Tracks[size_t(T)].AnzahlMpoints) return;
  GIndex = kNone;
  const int n = AddTrack(ChosenTrack);
  if (n < 0) return;
  {
    const Track& N = plan_->Tracks[size_t(n)];
    const TrackDef* def = plan_->definitionOf(N);
    if (N.Radius == 0 && def && def->Winkel == 0) Unten = false;  // a straight has no turned variant
  }
  int MyMpoint;
  if (Index == 0)
    MyMpoint = Unten ? 0 : 1;
  else
    MyMpoint = Unten ? 1 : 0;
  if (plan_->Tracks[size_t(T)].AnzahlMpoints == 0) MyMpoint = 0;
  if (plan_->Tracks[size_t(n)].AnzahlMpoints == 0) MyMpoint = 0;
  plan_->ConnectToTrack(n, T, MyMpoint, Index, Unten, false);
  swap.rememberAppend(T, Index, MyMpoint);
  picture_->DrawSingleTrack(n);
  if (editorSettings.AutoConnect) plan_->SearchConnectedTracks(n);
  if (Segment) {
    Segment = false;
    Ignore = false;
    SegmentTracks.clear();
    ActivebordersVisibleFalse(false);
    view_->refreshTrackListMode();
  }
  const Track& N = plan_->Tracks[size_t(n)];
  if (N.AnzahlMpoints > 0) {
    BauenVisibleFalse();
    showArrowsFor(n);
    const int far = Unten ? 0 : 1;
    const float x = N.MPoints[size_t(far)].X, y = N.MPoints[size_t(far)].Y;
    const Viewport v = view_->viewport();
    int h = v.hValue, vv = v.vValue;
    if (N.PosX + x > h + v.visibleWidth && h + x > 0) h = std::min(v.hMaximum, int(h + x));
    if (N.PosY + y > vv + v.visibleHeight && vv + y > 0) vv = std::min(v.vMaximum, int(vv + y));
    if (h > N.PosX - x && h - x > 0) h = int(h - x);
    if (h != v.hValue || vv != v.vValue) scrollTo(h, vv);
  }
  SelectTrack = std::int16_t(n);
  plan_->ChangeSinceLastSave = true;
  runCommand([&](CommandContext& c) { editcmd::recordUndo(c, UndoList::kAppend, n); });
  view_->overlayChanged();
}

void PlanEditor::planReplaced(bool keepChosen) {
  Moving = false;
  Markieren = false;
  forgetSelection();
  stacking = StackingOrder{};  // the images of the new plan lie in the order of their tracks
  trackPointers_.clear();
  plan_->HideExtensionArrows();
  if (!keepChosen) {
    ChosenTrack = 0;
    view_->placingChanged(false);
  }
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
  GIndex = kNone;
}

void PlanEditor::MakeUndo() {
  runCommand([](CommandContext& c) { editcmd::MakeUndo(c); });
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
  const double zx = picture_->ZoomX > 0 ? picture_->ZoomX : 1, zy = picture_->ZoomY > 0 ? picture_->ZoomY : 1;
  return QPointF((v.hValue + v.visibleWidth / 2.0) / zx, (v.vValue + v.visibleHeight / 2.0) / zy);
}

QPointF PlanEditor::pastePoint() const {
  const QRectF planArea(0, 0, plan_->ScaleWidth, plan_->ScaleHeight);
  return pointer_ && planArea.contains(*pointer_) ? *pointer_ : viewMiddle();
}

void PlanEditor::scrollIntoView(const QRectF& box) {
  const Viewport v = view_->viewport();
  const QRectF shown(v.hValue, v.vValue, v.visibleWidth, v.visibleHeight);
  const QRectF pixels(box.left() * picture_->ZoomX, box.top() * picture_->ZoomY, box.width() * picture_->ZoomX,
                      box.height() * picture_->ZoomY);
  if (shown.contains(pixels)) return;
  scrollTo(int(std::lround(pixels.center().x() - v.visibleWidth / 2.0)),
           int(std::lround(pixels.center().y() - v.visibleHeight / 2.0)));
}

void PlanEditor::paste() { pasteAt(pastePoint()); }

void PlanEditor::pasteAtContextMenu() { pasteAt(contextPoint_); }

void PlanEditor::pasteAt(QPointF centre) {
  int pasted = 0;
  runCommand([&](CommandContext& c) { pasted = editcmd::Paste(c, centre); });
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
    menu.tunnelChecked = menu.contextTunnelChecked = inTunnel;
    editcmd::SetTunnel(c, inTunnel);
    menuDirty_ = true;  // both "&Im Tunnel" entries show the new flag
  });
}

void PlanEditor::toggleTunnel(bool fromContext) {
  setTunnel(!(fromContext ? menu.contextTunnelChecked : menu.tunnelChecked));
}

void PlanEditor::rotateBy(float degrees) {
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
  if (!showRotateDialog || !showRotateDialog(rotateDialogModel())) return;
  acceptRotateDialog();
}

void PlanEditor::acceptRotateDialog() {
  const auto r = rotateDialogModel().accept();
  rotateAbout(r.angle, r.pivot);
  editorSettings.LastMP = std::uint8_t(r.pivot);
}

bool PlanEditor::canPosition() {
  if (ChosenTrack != 0) return true;
  dialogs().showMessage(MessageIcon::Information, dialogs().programTitle(), editcmd::kNoTrackToLay);
  return false;
}

void PlanEditor::positionDialog() {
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
  if (ChosenTrack == 0) return;
  if (SelectTrack != kNone) {
    if (!editorSettings.DoAdding) return;
    // Only an end that is free and that no other track's end covers: appending at a joined or
    // covered end lays the new track on a track already there. Without one the track is placed
    // as without a current track.
    const int point = editcmd::uncoveredFreePoint(context(), SelectTrack);
    if (point >= 0) {
      bauen_MouseUp(point, kLeftButton, 0);
      return;
    }
  }
  if (editorSettings.DoPositioning) placeInMiddle();
}

void PlanEditor::placeInMiddle() {
  const TrackDef* def = plan_->libraries().definition(trackList_.BiblioIndex, ChosenTrack);
  const QPointF middle = viewMiddle();
  QPointF at = middle;
  if (def && !def->Mpoints.empty()) {
    // Where a twin already lies (the same track placed here before), one step further on.
    Track candidate;
    candidate.BiblioIndex = trackList_.BiblioIndex;
    candidate.TrackBiblioIndex = ChosenTrack;
    candidate.PosX = float(middle.x() - def->Mpoints[0].X);
    candidate.PosY = float(middle.y() - def->Mpoints[0].Y);
    at += editcmd::clearOffset(*plan_, {candidate}, {});
  }
  PlaceTrack(float(at.x()), float(at.y()), 0);
}
