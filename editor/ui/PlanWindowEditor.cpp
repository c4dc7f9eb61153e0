#include "editor/ui/PlanWindowEditor.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "editor/PlanEditor.h"
#include "render/PlanPicture.h"
#include "render/ui/PlanWindow.h"

namespace {
int buttonValue(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return kLeftButton;
    case Qt::RightButton: return kRightButton;
    case Qt::MiddleButton: return kMiddleButton;
    default: return 0;
  }
}

int buttonsValue(Qt::MouseButtons b) {
  return (b & Qt::LeftButton ? kLeftButton : 0) | (b & Qt::RightButton ? kRightButton : 0) |
         (b & Qt::MiddleButton ? kMiddleButton : 0);
}

int shiftValue(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? kShiftMask : 0) | (m & Qt::ControlModifier ? kCtrlMask : 0) |
         (m & Qt::AltModifier ? kAltMask : 0);
}

Qt::CursorShape cursorFor(PlanPointer p) {
  switch (p) {
    case PlanPointer::Crosshair: return Qt::CrossCursor;
    case PlanPointer::NoEntry: return Qt::ForbiddenCursor;
    case PlanPointer::Move: return Qt::SizeAllCursor;
    case PlanPointer::Plus: return Qt::DragCopyCursor;
    case PlanPointer::DoubleArrow: return Qt::SizeHorCursor;
    case PlanPointer::Busy: return Qt::WaitCursor;
    case PlanPointer::Default: break;
  }
  return Qt::ArrowCursor;
}
}  // namespace

// Band, drag outline and rotate handle over the canvas; transparent for the mouse.
class PlanWindowEditor::Overlay : public QWidget {
 public:
  Overlay(QWidget* canvas, PlanWindowEditor* owner) : QWidget(canvas), owner_(owner) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(canvas->rect());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const PlanEditor& e = owner_->editor();
    const PlanPicture& pic = e.picture();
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
      p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    if (e.Moving && !e.dragOutline.isNull()) {
      p.setPen(QPen(Qt::black, 1, Qt::DashLine));
      p.drawRect(toView(e.dragOutline));
    }
    const RotateHandleShape handle = e.operations().rotateHandle();
    if (handle.visible) {
      // A black line, 2 pixels wide, and the dark grey circle at its upper end on top of it.
      const QLineF l = handle.line;
      p.setPen(QPen(Qt::black, kRotateHandleLineWidth));
      p.drawLine(QPointF(l.x1() * pic.ZoomX, l.y1() * pic.ZoomY) - scroll,
                 QPointF(l.x2() * pic.ZoomX, l.y2() * pic.ZoomY) - scroll);
      p.setPen(QPen(kRotateHandleCircleColor, 1));
      p.setBrush(kRotateHandleCircleColor);
      p.drawEllipse(toView(handle.circle));
      p.setBrush(Qt::NoBrush);
    }
  }

 private:
  PlanWindowEditor* owner_;
};

PlanWindowEditor::PlanWindowEditor(PlanWindow& window, PlanEditor& editor, QObject* parent)
    : QObject(parent), window_(&window), editor_(&editor) {
  QWidget* canvas = window.canvas();
  overlay_ = new Overlay(canvas, this);
  overlay_->show();
  canvas->installEventFilter(this);
  editor.setView(this);

  menu_ = new QMenu(QStringLiteral("&gleis1"), &window);
  addAction(menu_, QStringLiteral("&Anschlüsse tauschen"));
  QMenu* rotate = menu_->addMenu(QStringLiteral("&Drehen"));
  actions_.insert(QStringLiteral("&Drehen"), rotate->menuAction());
  const std::pair<const char*, float> angles[] = {{"&Benutzerdefiniert", 0}, {"&10 Grad", 10}, {"1&5 Grad", 15},
                                                   {"&30 Grad", 30},           {"&45 Grad", 45}, {"&90 Grad", 90},
                                                   {"1&80 Grad", 180}};
  for (const auto& [caption, degrees] : angles) {
    const float d = degrees;
    connect(rotate->addAction(QString::fromUtf8(caption)), &QAction::triggered, this,
            [this, d] { editor_->operations().rotateBy(*editor_, d); });
  }
  addAction(menu_, QStringLiteral("&Löschen"));
  menu_->addSeparator();
  addAction(menu_, QStringLiteral("&Ausschneiden"));
  addAction(menu_, QStringLiteral("&Kopieren"));
  addAction(menu_, QStringLiteral("&Einfügen"));
  menu_->addSeparator();
  addAction(menu_, QStringLiteral("In den &Hintergrund"));
  addAction(menu_, QStringLiteral("In den &Vordergrund"));
  addAction(menu_, QStringLiteral("&Im Tunnel"))->setCheckable(true);
  menu_->addSeparator();
  addAction(menu_, QStringLiteral("&Grundplatte bearbeiten"))->setEnabled(false);
  addAction(menu_, QStringLiteral("Gleisplan ver&schieben"));
  menu_->addSeparator();
  addAction(menu_, QStringLiteral("E&igenschaften"))->setEnabled(false);
  connect(action(QStringLiteral("&Anschlüsse tauschen")), &QAction::triggered, this,
          [this] { editor_->operations().swapConnections(*editor_, editor_->SelectTrack); });
  connect(action(QStringLiteral("&Löschen")), &QAction::triggered, this,
          [this] { editor_->operations().deleteSelection(*editor_); });
  connect(action(QStringLiteral("&Ausschneiden")), &QAction::triggered, this,
          [this] { editor_->operations().cutSelection(*editor_); });
  connect(action(QStringLiteral("&Kopieren")), &QAction::triggered, this,
          [this] { editor_->operations().copySelection(*editor_); });
  connect(action(QStringLiteral("&Einfügen")), &QAction::triggered, this,
          [this] { editor_->operations().paste(*editor_); });
  connect(action(QStringLiteral("In den &Hintergrund")), &QAction::triggered, this,
          [this] { editor_->operations().sendToBack(*editor_); });
  connect(action(QStringLiteral("In den &Vordergrund")), &QAction::triggered, this,
          [this] { editor_->operations().bringToFront(*editor_); });
  connect(action(QStringLiteral("&Im Tunnel")), &QAction::triggered, this,
          [this](bool on) { editor_->operations().setTunnel(*editor_, on); });
  connect(action(QStringLiteral("Gleisplan ver&schieben")), &QAction::triggered, this,
          [this] { editor_->operations().movePlanDialog(*editor_); });
  refreshMenu(editor.commandState());
}

PlanWindowEditor::~PlanWindowEditor() {
  if (&editor_->view() == this) editor_->setView(nullptr);
}

QAction* PlanWindowEditor::addAction(QMenu* menu, const QString& caption) {
  QAction* a = menu->addAction(caption);
  actions_.insert(caption, a);
  return a;
}

void PlanWindowEditor::updatePointer(QPointF p) {
  window_->canvas()->setCursor(cursorFor(editor_->pointerAt(p)));
}

bool PlanWindowEditor::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_->canvas()) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::Resize:
      overlay_->setGeometry(window_->canvas()->rect());
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      auto* m = static_cast<QMouseEvent*>(event);
      const QPointF p = window_->planPointAt(m->position().toPoint());
      window_->canvas()->setFocus();
      editor_->mousePress(p, buttonValue(m->button()), shiftValue(m->modifiers()));
      updatePointer(p);
      return true;
    }
    case QEvent::MouseMove: {
      auto* m = static_cast<QMouseEvent*>(event);
      const QPointF p = window_->planPointAt(m->position().toPoint());
      editor_->mouseMove(p, buttonsValue(m->buttons()), shiftValue(m->modifiers()));
      updatePointer(p);
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* m = static_cast<QMouseEvent*>(event);
      const QPointF p = window_->planPointAt(m->position().toPoint());
      editor_->mouseRelease(p, buttonValue(m->button()), shiftValue(m->modifiers()));
      updatePointer(p);
      return true;
    }
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(event);
      editor_->keyDown(k->key(), shiftValue(k->modifiers()), k->modifiers() & Qt::KeypadModifier);
      return true;
    }
    case QEvent::KeyRelease: {
      auto* k = static_cast<QKeyEvent*>(event);
      // The modifiers still held after the release.
      Qt::KeyboardModifiers held = k->modifiers();
      if (k->key() == Qt::Key_Control) held &= ~Qt::ControlModifier;
      if (k->key() == Qt::Key_Shift) held &= ~Qt::ShiftModifier;
      if (k->key() == Qt::Key_Alt) held &= ~Qt::AltModifier;
      editor_->keyUp(k->key(), shiftValue(held));
      return true;
    }
    default:
      return false;
  }
}

QWidget* PlanWindowEditor::overlay() const { return overlay_; }

void PlanWindowEditor::setStatusText(const QString& text) { emit statusTextChanged(text); }

void PlanWindowEditor::overlayChanged() {
  window_->canvas()->update();
  overlay_->update();
}

void PlanWindowEditor::setMoving(bool moving) { window_->movingTracks = moving; }

void PlanWindowEditor::refreshMenu(const EditCommandState& s) {
  action(QStringLiteral("&Anschlüsse tauschen"))->setEnabled(s.swapConnections);
  action(QStringLiteral("&Drehen"))->setEnabled(s.rotate);
  action(QStringLiteral("&Löschen"))->setEnabled(s.remove);
  action(QStringLiteral("&Kopieren"))->setEnabled(s.copy);
  action(QStringLiteral("&Ausschneiden"))->setEnabled(s.cut);
  action(QStringLiteral("&Einfügen"))->setEnabled(s.paste);
  action(QStringLiteral("&Im Tunnel"))->setEnabled(s.tunnel);
  action(QStringLiteral("&Im Tunnel"))->setChecked(s.tunnelChecked);
  emit commandsChanged(s);
}

void PlanWindowEditor::showTrackContextMenu(QPointF p) {
  const PlanPicture& pic = editor_->picture();
  const QPoint view(int(p.x() * pic.ZoomX) - window_->horizontalBar()->value(),
                    int(p.y() * pic.ZoomY) - window_->verticalBar()->value());
  menu_->popup(window_->canvas()->mapToGlobal(view));
}

void PlanWindowEditor::showUnloadedLibraries() { emit unloadedLibrariesRequested(); }
void PlanWindowEditor::refreshTrackListMode() { emit trackListModeRequested(); }
void PlanWindowEditor::trackListChanged() { emit trackListContentsChanged(); }
void PlanWindowEditor::showPointerPosition(QPointF p) { window_->showPointerPosition(p); }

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
