/*
 * Bridges Qt events on the plan window's canvas to the editor. An event filter on the canvas
 * converts mouse and key events into plan positions and the editor's button and shift values,
 * calls the editor's handlers, and then sets the pointer shape the editor asks for. It also serves
 * as the editor's view: the editor calls back to draw the band, drag outline and rotate handle on
 * a mouse-transparent overlay, to scroll, to pop up the track context menu and to refresh menus.
 * Several of these callbacks only re-emit signals for the other windows.
 */
#include "editor/ui/PlanWindowEditor.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyleHints>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <utility>

#include "editor/PlanEditor.h"
#include "editor/ui/EditMenu.h"
#include "editor/ui/PlanPointers.h"
#include "editor/TrackList.h"
#include "render/PlanPicture.h"
#include "render/ui/PlanWindow.h"

namespace {
// Only the three known buttons map to values; any other button gives 0, the same value a move
// carries.
int buttonValue(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return kLeftButton;
    case Qt::RightButton: return kRightButton;
    case Qt::MiddleButton: return kMiddleButton;
    default: return 0;
  }
}

// Held buttons combine as bits; for example, left and right held together give 1 | 2 = 3.
int buttonsValue(Qt::MouseButtons b) {
  return (b & Qt::LeftButton ? kLeftButton : 0) | (b & Qt::RightButton ? kRightButton : 0) |
         (b & Qt::MiddleButton ? kMiddleButton : 0);
}

// Shift, Ctrl and Alt become bits, so Shift+Ctrl gives 3; any other modifier, the keypad flag
// included, is dropped.
int shiftValue(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? kShiftMask : 0) | (m & Qt::ControlModifier ? kCtrlMask : 0) |
         (m & Qt::AltModifier ? kAltMask : 0);
}

}  // namespace

// Band, drag outline and rotate handle over the canvas; transparent for the mouse.
class PlanWindowEditor::Overlay : public QWidget {
 public:
  // Because it is transparent to the mouse, every press reaches the canvas and its event filter;
  // without a system background, it paints only its own lines over the picture.
  Overlay(QWidget* canvas, PlanWindowEditor* owner) : QWidget(canvas), owner_(owner) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(canvas->rect());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const PlanEditor& e = owner_->editor();
    const PlanPicture& pic = e.picture();
    // Scroll bar values are in view pixels, so plan rectangles are zoomed first and then shifted;
    // a plan x of 100 at ZoomX 2 with the bar at 50 lands at 150.
    const QPointF scroll(owner_->window().horizontalBar()->value(), owner_->window().verticalBar()->value());
    auto toView = [&](const QRectF& r) {
      return QRectF(r.left() * pic.ZoomX - scroll.x(), r.top() * pic.ZoomY - scroll.y(), r.width() * pic.ZoomX,
                    r.height() * pic.ZoomY);
    };
    QPainter p(this);
    if (e.Markieren) {
      // The band inverts the background under a dotted line.
      p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      p.setPen(QPen(Qt::white, 1, Qt::DotLine));
      p.drawRect(toView(e.Markierung));
      // The mode is reset here so that the drag outline and handle below draw normally rather than
      // by xor.
      p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    // The outline is drawn only while moving and only once a non-null outline exists.
    if (e.Moving && !e.dragOutline.isNull()) {
      p.setPen(QPen(Qt::black, 1, Qt::DashLine));
      p.drawRect(toView(e.dragOutline));
    }
    if (e.handle.visible) {
      // A black line, 2 pixels wide, and the dark grey circle at its upper end on top of it.
      const QLineF l(e.handle.lineStart, e.handle.lineEnd);
      p.setPen(QPen(Qt::black, kRotateHandleLineWidth));
      // The line's ends are mapped by hand with the same zoom-then-scroll mapping that toView
      // applies to rectangles.
      p.drawLine(QPointF(l.x1() * pic.ZoomX, l.y1() * pic.ZoomY) - scroll,
                 QPointF(l.x2() * pic.ZoomX, l.y2() * pic.ZoomY) - scroll);
      p.setPen(QPen(kRotateHandleCircleColor, 1));
      p.setBrush(kRotateHandleCircleColor);
      p.drawEllipse(toView(e.handle.circle()));
      p.setBrush(Qt::NoBrush);
    }
  }

 private:
  PlanWindowEditor* owner_;
};

PlanWindowEditor::PlanWindowEditor(PlanWindow& window, PlanEditor& editor, QObject* parent,
                                   const ContextMenuActions& later)
    : QObject(parent), window_(&window), editor_(&editor), pointers_(std::make_unique<PlanPointers>()) {
  QWidget* canvas = window.canvas();
  overlay_ = new Overlay(canvas, this);
  overlay_->show();
  // The filter sees the canvas's events first; the ones it handles return true and never reach the
  // canvas.
  canvas->installEventFilter(this);
  // The editor reaches this bridge as its view from here on; the destructor clears that only while
  // the editor still points at this bridge.
  editor.setView(this);
  menu_ = new QMenu(QStringLiteral("&gleis1"), &window);
  actions_ = std::make_unique<MenuActions>(menu_, contextMenuItems(later), editor);
}

PlanWindowEditor::~PlanWindowEditor() {
  if (&editor_->view() == this) editor_->setView(nullptr);
}

QAction* PlanWindowEditor::action(const QString& caption) const { return actions_->action(caption); }

void PlanWindowEditor::setContextMenuActions(const ContextMenuActions& later) {
  // The old actions are dropped and the menu is emptied before it is rebuilt, so entries never
  // appear twice.
  actions_.reset();
  menu_->clear();
  actions_ = std::make_unique<MenuActions>(menu_, contextMenuItems(later), *editor_);
}

// A press is the second of a double-click when it uses the same button as the remembered press and
// falls within the platform's interval and Manhattan distance in global pixels. A matched pair is
// forgotten, so a third quick press starts anew; any other press is remembered. With a 400 ms
// interval, presses at 1000 and 1300 ms on one spot match.
bool PlanWindowEditor::secondPressOfDoubleClick(const QMouseEvent& press) {
  const QStyleHints* hints = QGuiApplication::styleHints();
  const bool second = lastPress_ && press.button() == lastPress_->button &&
                      press.timestamp() - lastPress_->timestamp <= quint64(hints->mouseDoubleClickInterval()) &&
                      (press.globalPosition() - lastPress_->at).manhattanLength() <= hints->mouseDoubleClickDistance();
  if (second) lastPress_.reset();
  else lastPress_ = Press{press.timestamp(), press.globalPosition(), press.button()};
  return second;
}

void PlanWindowEditor::updatePointer(QPointF p) {
  // The cursor is set only when the editor's pointer actually changes, not on every move.
  const PlanPointer pointer = editor_->pointerAt(p);
  if (pointer == shownPointer_) return;
  shownPointer_ = pointer;
  window_->canvas()->setCursor(pointers_->cursor(pointer));
}

bool PlanWindowEditor::eventFilter(QObject* watched, QEvent* event) {
  // Events for any other watched object pass to the base class unchanged.
  if (watched != window_->canvas()) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::Resize:
      // The overlay is resized to cover the whole canvas; the resize still goes on to the canvas.
      overlay_->setGeometry(window_->canvas()->rect());
      return false;
    // A double-click is one click: the double-click event, its release and, where the platform
    // sends one before it, its second press (told by time and place) are passed over, so that it
    // never places or appends twice at one spot.
    case QEvent::MouseButtonDblClick:
      swallowRelease_ = true;
      lastPress_.reset();  // the next press starts the next click, as Qt counts them
      return true;
    case QEvent::Leave:
      editor_->pointerLeft();
      return false;
    case QEvent::MouseButtonPress: {
      auto* m = static_cast<QMouseEvent*>(event);
      // A second press of a double-click is swallowed together with its release; any other press
      // resets the flag, so an earlier click cannot cause this release to be swallowed.
      swallowRelease_ = secondPressOfDoubleClick(*m);
      if (swallowRelease_) return true;
      const QPointF p = window_->planPointAt(m->position().toPoint());
      // The canvas takes focus on each press so that the following key events reach this filter.
      window_->canvas()->setFocus();
      // The pointer is updated after the editor has handled the press, so its shape reflects the
      // state the press started.
      editor_->mousePress(p, buttonValue(m->button()), shiftValue(m->modifiers()));
      updatePointer(p);
      return true;
    }
    case QEvent::MouseMove: {
      auto* m = static_cast<QMouseEvent*>(event);
      const QPointF p = window_->planPointAt(m->position().toPoint());
      // Moves pass every held button and no single button, matching PointerEvent's button of 0.
      editor_->mouseMove(p, buttonsValue(m->buttons()), shiftValue(m->modifiers()));
      updatePointer(p);
      return true;
    }
    case QEvent::MouseButtonRelease: {
      // std::exchange both tests and clears the flag, so at most one release is swallowed.
      if (std::exchange(swallowRelease_, false)) return true;
      auto* m = static_cast<QMouseEvent*>(event);
      const QPointF p = window_->planPointAt(m->position().toPoint());
      editor_->mouseRelease(p, buttonValue(m->button()), shiftValue(m->modifiers()));
      updatePointer(p);
      return true;
    }
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(event);
      // The keypad flag lets the tools tell the keypad's + and - apart from the main keys.
      editor_->keyDown(k->key(), shiftValue(k->modifiers()), k->modifiers() & Qt::KeypadModifier);
      return true;
    }
    case QEvent::KeyRelease: {
      auto* k = static_cast<QKeyEvent*>(event);
      // The modifiers still held after the release.
      Qt::KeyboardModifiers held = k->modifiers();
      // The released modifier key is taken out of the mask; releasing Ctrl with Shift still held
      // passes 1, not 3.
      if (k->key() == Qt::Key_Control) held &= ~Qt::ControlModifier;
      if (k->key() == Qt::Key_Shift) held &= ~Qt::ShiftModifier;
      if (k->key() == Qt::Key_Alt) held &= ~Qt::AltModifier;
      editor_->keyUp(k->key(), shiftValue(held));
      return true;
    }
    default:
      // Every other event goes on to the canvas.
      return false;
  }
}

QWidget* PlanWindowEditor::overlay() const { return overlay_; }

void PlanWindowEditor::setStatusText(const QString& text) { emit statusTextChanged(text); }

void PlanWindowEditor::placingChanged(bool placing) {
  if (placing == placing_) return;
  // A hint is emitted only on a change: the leave-placing text while placing, and an empty string
  // otherwise.
  placing_ = placing;
  emit placingHintChanged(placingHint());
}

QString PlanWindowEditor::placingHint() const { return placing_ ? TrackList::kLeavePlacing : QString(); }

void PlanWindowEditor::overlayChanged() {
  // Both the canvas and the overlay repaint, because the overlay draws on top of the canvas
  // picture.
  window_->canvas()->update();
  overlay_->update();
}

void PlanWindowEditor::setMoving(bool moving) { window_->movingTracks = moving; }

void PlanWindowEditor::refreshMenu(const EditMenuState& s) {
  // The context menu refreshes from the editor directly; the edit menu refreshes through
  // commandsChanged.
  actions_->refresh(*editor_);
  emit commandsChanged(s);
}

void PlanWindowEditor::showTrackContextMenu(QPointF p) {
  const PlanPicture& pic = editor_->picture();
  // The plan point is mapped to view pixels as in the overlay, then to screen coordinates for
  // popup; plan (10, 20) at zoom 2 with both bars at 0 opens 20, 40 pixels into the canvas.
  const QPoint view(int(p.x() * pic.ZoomX) - window_->horizontalBar()->value(),
                    int(p.y() * pic.ZoomY) - window_->verticalBar()->value());
  menu_->popup(window_->canvas()->mapToGlobal(view));
}

void PlanWindowEditor::showUnloadedLibraries() { emit unloadedLibrariesRequested(); }
void PlanWindowEditor::refreshTrackListMode() { emit trackListModeRequested(); }
void PlanWindowEditor::trackListChanged() { emit trackListContentsChanged(); }
void PlanWindowEditor::showPointerPosition(QPointF p) { window_->showPointerPosition(p); }

// All values are view pixels; the visible size is the canvas size, which EditorWindows divides by
// the zoom.
Viewport PlanWindowEditor::viewport() const {
  Viewport v;
  v.hValue = window_->horizontalBar()->value();
  v.vValue = window_->verticalBar()->value();
  v.hMaximum = window_->horizontalBar()->maximum();
  v.vMaximum = window_->verticalBar()->maximum();
  v.visibleWidth = window_->canvas()->width();
  v.visibleHeight = window_->canvas()->height();
  return v;
}

void PlanWindowEditor::setScrollPosition(int h, int v) {
  window_->horizontalBar()->setValue(h);
  window_->verticalBar()->setValue(v);
}

void PlanWindowEditor::setBusy(bool busy) { window_->setBusy(busy); }

QMenu* createEditMenu(PlanWindowEditor& bridge, QWidget* parent) {
  auto* menu = new QMenu(QStringLiteral("&Bearbeiten"), parent);
  // The lambda shares ownership of the MenuActions, so they live as long as the connection, which
  // ends with the menu as its context; each commandsChanged refreshes this menu from the editor.
  auto actions = std::make_shared<MenuActions>(menu, editMenuItems(), bridge.editor());
  PlanEditor* e = &bridge.editor();
  QObject::connect(&bridge, &PlanWindowEditor::commandsChanged, menu, [actions, e] { actions->refresh(*e); });
  return menu;
}
