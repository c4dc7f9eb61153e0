/*
 * Shows the retained plan picture in a widget. Canvas copies the visible slice of the picture,
 * offset by the scroll values, and paints the selection frames and append arrows over it. Each
 * Ruler draws its scale and the pointer mark. PlanWindow places these parts through
 * ScaleScrollBars whenever the size, the zoom or the ruler setting changes. The window registers
 * as the picture's host while it lives, so the picture's busy, repaint and zoom notices come back
 * here. A scroll value change repaints the canvas and the matching ruler.
 */
#include "render/ui/PlanWindow.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionSlider>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include "base/UserDialogs.h"
#include "render/AppendArrow.h"
#include "render/PointerPosition.h"
#include "render/Rulers.h"

namespace {
// Pen colour of the pointer mark line in both rulers.
const QColor kPointerMarkColor(0, 64, 0);

// The scroll bars' thumb drawn darker than its groove. In the plain desktop style the thumb is
// the lighter part, which users took for the empty groove: they dragged the groove and the plan
// ran the other way.
class ScrollThumbStyle : public QProxyStyle {
 public:
  // The base style draws the whole bar first; the thumb is then painted over it. Nothing more is
  // drawn for other controls, for a bar without a range, or for a thumb under 4 pixels on either
  // side.
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar || bar->maximum <= bar->minimum) return;
    const QRect thumb = subControlRect(control, option, SC_ScrollBarSlider, widget);
    if (thumb.width() < 4 || thumb.height() < 4) return;
    // A pressed thumb is filled with the Shadow colour, a hovered one with a darkened Dark, and
    // any other with Dark.
    const bool held = (bar->activeSubControls & SC_ScrollBarSlider) && (bar->state & State_Sunken);
    const bool hovered = (bar->activeSubControls & SC_ScrollBarSlider) && (bar->state & State_MouseOver);
    const QPalette& pal = bar->palette;
    // save and restore keep the pen, brush and antialiasing from staying on the caller's painter.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(pal.color(QPalette::Shadow));
    painter->setBrush(held ? pal.color(QPalette::Shadow) : hovered ? pal.color(QPalette::Dark).darker(115)
                                                                   : pal.color(QPalette::Dark));
    painter->drawRoundedRect(QRectF(thumb).adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
    painter->restore();
  }
};
}  // namespace

// The visible part of the plan picture, with the selection frames over it.
class PlanWindow::Canvas : public QWidget {
 public:
  // Mouse tracking delivers move events with no button held, so the pointer position follows the
  // mouse. The opaque-paint attribute fits paintEvent, which covers every pixel of the dirty
  // rectangle.
  explicit Canvas(PlanWindow* owner) : QWidget(owner), owner_(owner) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    const QPoint scroll(owner_->hScroll_->value(), owner_->vScroll_->value());
    const PlanPicture& pic = owner_->picture_;
    // Only the visible part is copied from the retained picture; the window colour goes only
    // where the picture does not reach.
    const QRect source = event->rect().translated(scroll).intersected(pic.Gleisplan.rect());
    p.drawImage(source.topLeft() - scroll, pic.Gleisplan, source);
    for (const QRect& r : QRegion(event->rect()).subtracted(source.translated(-scroll)))
      p.fillRect(r, palette().window());
    p.setPen(QPen(toQColor(pic.settings().ColorSelect), 2));
    for (const SelectionFrame& f : pic.ActiveBorder) {
      if (!f.visible) continue;
      // Frames are in plan units: they are scaled by the zoom into picture pixels, shifted by the
      // scroll, then inset one pixel per side.
      const QRectF r(f.rect.left() * pic.ZoomX, f.rect.top() * pic.ZoomY, f.rect.width() * pic.ZoomX,
                     f.rect.height() * pic.ZoomY);
      p.drawRect(r.translated(-scroll).adjusted(1, 1, -1, -1));
    }
    // Arrow positions are plan units, scaled and shifted like the frames. They are only painted
    // after setAppendArrows gave a list.
    if (owner_->arrows_) {
      for (const ExtensionArrow& a : *owner_->arrows_)
        if (a.Visible) paintAppendArrow(p, QPointF(a.X * pic.ZoomX, a.Y * pic.ZoomY) - scroll, a.Glyph);
    }
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    owner_->showPointerPosition(owner_->planPointAt(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
  }
  bool event(QEvent* e) override {
    if (e->type() == QEvent::ToolTip) {
      const auto* help = static_cast<QHelpEvent*>(e);
      const QPointF p = owner_->planPointAt(help->pos());
      const auto& trk = owner_->picture_.trk;
      // The topmost image under the pointer: the highest stacking slot.
      for (int i = int(trk.size()) - 1; i >= 0; --i) {
        if (trk[size_t(i)].visible && QRectF(trk[size_t(i)].rect).contains(p)) {
          QToolTip::showText(help->globalPos(), owner_->picture_.toolTip(i), this);
          return true;
        }
      }
      // Nothing under the pointer: any open tip is hidden. The event is ignored but reported as
      // handled, so QWidget does not process it.
      QToolTip::hideText();
      e->ignore();
      return true;
    }
    return QWidget::event(e);
  }

 private:
  PlanWindow* owner_;
};

// A centimetre ruler with the pointer mark.
class PlanWindow::Ruler : public QWidget {
 public:
  Ruler(PlanWindow* owner, Qt::Orientation o) : QWidget(owner), owner_(owner), orientation_(o) {
    setAutoFillBackground(true);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const PlanPicture& pic = owner_->picture_;
    if (orientation_ == Qt::Horizontal) {
      WriteSkalaH(p, pic.ScaleWidth, pic.ZoomX, owner_->hScroll_->value());
      p.setPen(Qt::black);
      p.drawLine(0, height() - 1, width(), height() - 1);  // LineH
      if (owner_->pointer_.x() >= 0) {
        // Example: pointer x 150, zoom 2 and scroll 100 put the mark at pixel 200 of the ruler.
        const int x = int(std::lround(owner_->pointer_.x() * pic.ZoomX)) - owner_->hScroll_->value();
        p.setPen(kPointerMarkColor);
        p.drawLine(x, 0, x, height());  // Line1
      }
    } else {
      WriteSkalaV(p, pic.ScaleHeight, pic.ZoomY, owner_->vScroll_->value());
      p.setPen(Qt::black);
      p.drawLine(width() - 1, 0, width() - 1, height());  // LineV
      if (owner_->pointer_.y() >= 0) {
        const int y = int(std::lround(owner_->pointer_.y() * pic.ZoomY)) - owner_->vScroll_->value();
        p.setPen(kPointerMarkColor);
        p.drawLine(0, y, width(), y);  // Line2
      }
    }
  }

 private:
  PlanWindow* owner_;
  Qt::Orientation orientation_;
};

// createPlan comes last, after setHost and every child widget exists. Any host callback it
// triggers then finds canvas_ and both scroll bars.
PlanWindow::PlanWindow(PlanPicture& picture, UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent), dialogs_(&dialogs), picture_(picture) {
  picture_.setHost(this);
  canvas_ = new Canvas(this);
  skalaH_ = new Ruler(this, Qt::Horizontal);
  skalaV_ = new Ruler(this, Qt::Vertical);
  eckeOben_ = new QWidget(this);
  ecke_ = new QWidget(this);
  eckeOben_->setAutoFillBackground(true);
  ecke_->setAutoFillBackground(true);
  hScroll_ = new QScrollBar(Qt::Horizontal, this);
  vScroll_ = new QScrollBar(Qt::Vertical, this);
  // Scroll bars hand the keyboard focus to the plan.
  hScroll_->setFocusPolicy(Qt::NoFocus);
  vScroll_->setFocusPolicy(Qt::NoFocus);
  for (QScrollBar* bar : {hScroll_, vScroll_}) {
    // Each bar gets its own style object, parented to the bar so it is deleted along with it.
    auto* style = new ScrollThumbStyle;
    style->setParent(bar);  // goes with the bar
    bar->setStyle(style);
  }
  // A step of 20 pixels, used by the arrow keys and the bars' arrow buttons.
  hScroll_->setSingleStep(20);
  vScroll_->setSingleStep(20);
  connect(hScroll_, &QScrollBar::valueChanged, this, [this] {
    canvas_->update();
    skalaH_->update();
  });
  connect(vScroll_, &QScrollBar::valueChanged, this, [this] {
    canvas_->update();
    skalaV_->update();
  });
  setFocusProxy(canvas_);
  picture_.createPlan(2800, 2800);
}

// Detaches from the picture, which outlives the window, so no callback reaches a destroyed host.
PlanWindow::~PlanWindow() { picture_.setHost(nullptr); }

QWidget* PlanWindow::canvas() const { return canvas_; }

void PlanWindow::checkLibraries(bool librariesPresent, const std::function<void()>& openOptions) {
  // With libraries present nothing is shown. Otherwise the message comes first, then openOptions
  // if it is set.
  if (librariesPresent) return;
  dialogs_->showMessage(MessageIcon::Information, dialogs_->programTitle(), kNoLibraries);
  if (openOptions) openOptions();
}

void PlanWindow::setRulersVisible(bool visible) {
  // The flag lives in the picture's settings. A new layout follows because the rulers are an input
  // to the scroll layout.
  picture_.settings().Lineale = visible;
  ScaleScrollBars();
}

void PlanWindow::ScaleScrollBars() {
  if (isMinimized()) return;
  ScrollLayoutInput in;
  in.innerWidth = width();
  in.innerHeight = height();
  in.vbarWidth = vScroll_->sizeHint().width();
  in.hbarHeight = hScroll_->sizeHint().height();
  in.pictureWidth = picture_.Gleisplan.width();
  in.pictureHeight = picture_.Gleisplan.height();
  in.zoomX = picture_.ZoomX;
  in.zoomY = picture_.ZoomY;
  in.rulers = picture_.settings().Lineale;
  // The free function computes the layout, which is kept in layout_. r is the canvas's offset from
  // the control's top-left corner.
  layout_ = ::ScaleScrollBars(in);
  const int r = layout_.r;
  vScroll_->setGeometry(layout_.vbar);
  hScroll_->setGeometry(layout_.hbar);
  hScroll_->setRange(0, layout_.hMaximum);
  hScroll_->setPageStep(layout_.hLargeChange);
  vScroll_->setRange(0, layout_.vMaximum);
  vScroll_->setPageStep(layout_.vLargeChange);
  ecke_->setGeometry(layout_.ecke);
  // The canvas is as wide as the horizontal bar and as high as the vertical bar. Both are clamped
  // at 0 for a very small window.
  canvas_->setGeometry(r, r, std::max(0, layout_.hbar.width()), std::max(0, layout_.vbar.height()));
  const bool rulers = picture_.settings().Lineale;
  skalaH_->setVisible(rulers);
  skalaV_->setVisible(rulers);
  eckeOben_->setVisible(rulers);
  // The rulers span the visible part; their marks follow the scroll values.
  skalaH_->setGeometry(r, 0, canvas_->width(), kRulerSize);
  skalaV_->setGeometry(0, kRulerSize, kRulerSize, canvas_->height());
  eckeOben_->setGeometry(layout_.eckeOben);
  skalaH_->update();
  skalaV_->update();
  canvas_->update();
}

QPointF PlanWindow::planPointAt(QPoint canvasPos) const {
  // A canvas point plus the scroll values is a picture pixel; planPointFromPicture divides out the
  // zoom.
  const QPointF pixel(canvasPos.x() + hScroll_->value(), canvasPos.y() + vScroll_->value());
  return planPointFromPicture(pixel, picture_.ZoomX, picture_.ZoomY);
}

void PlanWindow::showPointerPosition(QPointF p) {
  // Plan units divided by 4 give the centimetres of MousePosX and MousePosY, e.g. 1234 becomes
  // 308.5.
  MousePosX = float(p.x() / 4);
  MousePosY = float(p.y() / 4);
  pointer_ = p;
  emit pointerPositionChanged(pointerPositionText(p.x()), pointerPositionText(p.y()));
  skalaH_->update();
  skalaV_->update();
}

void PlanWindow::setBusy(bool busy) {
  if (busy) {
    // Calls nest: only the first busy call sets the wait cursor, and only the matching last
    // release restores it. A release at depth 0 is ignored.
    if (busyDepth_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
  } else if (busyDepth_ > 0 && --busyDepth_ == 0) {
    QApplication::restoreOverrideCursor();
  }
}

void PlanWindow::processEvents() { QCoreApplication::processEvents(); }

void PlanWindow::pictureChanged(const QRect& pixels) {
  // An empty rect repaints the whole canvas. Otherwise the rect, in picture pixels, is shifted
  // into canvas coordinates by the scroll values.
  if (pixels.isEmpty())
    canvas_->update();
  else
    canvas_->update(pixels.translated(-hScroll_->value(), -vScroll_->value()));
}

void PlanWindow::zoomChanged() {
  // A new zoom changes the picture's pixel size and so the scroll ranges; the layout is redone
  // before viewZoomed is sent.
  ScaleScrollBars();
  emit viewZoomed();
}

void PlanWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ScaleScrollBars();
}

void PlanWindow::keyPressEvent(QKeyEvent* event) {
  // Only the keypad plus and minus zoom: -50 zooms in and 50 zooms out. The main-row keys break
  // out without zooming but are still accepted.
  const bool keypad = event->modifiers() & Qt::KeypadModifier;
  switch (event->key()) {
    case Qt::Key_Plus:
      if (keypad) picture_.Zoom(-50);
      break;
    case Qt::Key_Minus:
      if (keypad) picture_.Zoom(50);
      break;
    case Qt::Key_Left:
      hScroll_->triggerAction(QAbstractSlider::SliderSingleStepSub);
      break;
    case Qt::Key_Right:
      hScroll_->triggerAction(QAbstractSlider::SliderSingleStepAdd);
      break;
    case Qt::Key_Up:
      vScroll_->triggerAction(QAbstractSlider::SliderSingleStepSub);
      break;
    case Qt::Key_Down:
      vScroll_->triggerAction(QAbstractSlider::SliderSingleStepAdd);
      break;
    case Qt::Key_PageUp:
      vScroll_->triggerAction(QAbstractSlider::SliderPageStepSub);
      break;
    case Qt::Key_PageDown:
      vScroll_->triggerAction(QAbstractSlider::SliderPageStepAdd);
      break;
    // Any other key goes to QWidget and is not accepted here.
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  event->accept();
}

void PlanWindow::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  // Only the sign of the vertical delta counts, one zoom step per event. A purely horizontal wheel
  // move is left unaccepted.
  if (delta == 0) return;
  // Towards the user zooms out.
  picture_.Zoom(delta < 0 ? 50 : -50);
  event->accept();
}

void PlanWindow::changeEvent(QEvent* event) {
  // ActiveW follows the window's activation; the picture reads it through isActive.
  if (event->type() == QEvent::ActivationChange) ActiveW = isActiveWindow();
  QWidget::changeEvent(event);
}
