/*
 * Shows one track definition as a preview. The control keeps the ViewerState from viewerRefresh
 * and a rendered image. refresh recomputes the layout, scroll ranges and label when the
 * definition, table, settings or size change. redraw renders the definition into a fresh image at
 * the state's origin minus the scroll values, through the host's drawer or the plan's
 * DrawTrackDef. Picture only paints that image over the back colour. A scroll change redraws
 * without a new layout.
 */
#include "render/ui/TrackViewer.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>

#include "render/DrawTarget.h"
#include "render/TrackDrawing.h"

// The picture: shows the retained preview image.
class TrackViewer::Picture : public QFrame {
 public:
  Picture(TrackViewer* owner) : QFrame(owner), owner_(owner) { setFocusPolicy(Qt::StrongFocus); }

 protected:
  void paintEvent(QPaintEvent* event) override {
    {
      QPainter p(this);
      p.fillRect(rect(), toQColor(owner_->backColor_));
      p.drawImage(QPoint(0, 0), owner_->image_);
    }
    QFrame::paintEvent(event);
  }

 private:
  TrackViewer* owner_;
};

TrackViewer::TrackViewer(QWidget* parent) : QWidget(parent) {
  picture_ = new Picture(this);
  hScroll_ = new QScrollBar(Qt::Horizontal, this);
  vScroll_ = new QScrollBar(Qt::Vertical, this);
  // A scroll bar passes the keyboard focus on to the picture.
  hScroll_->setFocusPolicy(Qt::NoFocus);
  vScroll_->setFocusPolicy(Qt::NoFocus);
  corner_ = new QLabel(this);
  lblNotAvailable_ = new QLabel(kNoTrack, this);
  lblNotAvailable_->setAlignment(Qt::AlignCenter);
  lblNotAvailable_->setAttribute(Qt::WA_TransparentForMouseEvents);
  setBorderStyle(1);
  connect(hScroll_, &QScrollBar::valueChanged, this, [this] { redraw(); });
  connect(vScroll_, &QScrollBar::valueChanged, this, [this] { redraw(); });
  refresh();
}

void TrackViewer::setDefinitions(const std::vector<TrackDef>* definitions) {
  definitions_ = definitions;
  refresh();
}

void TrackViewer::setDrawer(PreviewDrawer drawer) {
  drawer_ = std::move(drawer);
  redraw();
}

void TrackViewer::setDisplaySettings(const DisplaySettings& settings) {
  settings_ = settings;
  refresh();
}

const TrackDef* TrackViewer::definition() const {
  // A missing table or an index out of range gives nullptr, which refresh and redraw treat as no
  // definition.
  if (!definitions_ || track_ < 0 || track_ >= int(definitions_->size())) return nullptr;
  return &(*definitions_)[size_t(track_)];
}

void TrackViewer::setTrack(int index) {
  // Repeating the index returns with no refresh and no propertyChanged.
  if (index == track_) return;
  track_ = index;
  refresh();
  emit propertyChanged(QStringLiteral("Track"));
}

bool TrackViewer::Enabled() const { return picture_->isEnabled(); }
QWidget* TrackViewer::pictureWidget() const { return picture_; }

void TrackViewer::setEnabledPicture(bool enabled) {
  picture_->setEnabled(enabled);
  emit propertyChanged(QStringLiteral("Enabled"));
}

void TrackViewer::setBorderStyle(int style) {
  borderStyle_ = style;
  picture_->setFrameStyle(style == 0 ? QFrame::NoFrame : (QFrame::Panel | QFrame::Sunken));
  emit propertyChanged(QStringLiteral("BorderStyle"));
}

void TrackViewer::setBackColor(ColorRef color) {
  backColor_ = color;
  redraw();
  emit propertyChanged(QStringLiteral("BackColor"));
}

bool TrackViewer::showsNoTrackLabel() const { return !lblNotAvailable_->isHidden(); }

void TrackViewer::applyLayout(ScrollBarsNeeded bars) {
  const ViewerGeometry g = viewerLayout(size(), vScroll_->sizeHint().width(), hScroll_->sizeHint().height(), bars);
  picture_->setGeometry(g.picture);
  hScroll_->setGeometry(g.hbar);
  vScroll_->setGeometry(g.vbar);
  corner_->setGeometry(g.corner);
  lblNotAvailable_->setGeometry(g.label);
  hScroll_->setPageStep(g.hLargeChange);
  vScroll_->setPageStep(g.vLargeChange);
  // The scroll values are reset so a new definition starts at its left and top edges. refresh
  // blocks the bars' signals around this, so the one redraw at its end is the only one.
  hScroll_->setValue(0);
  vScroll_->setValue(0);
}

void TrackViewer::refresh() {
  const TrackDef* def = definition();
  // The picture as the last layout left it for the control's present size.
  const QSize current = viewerLayout(size(), vScroll_->sizeHint().width(), hScroll_->sizeHint().height(),
                                     state_.bars)
                            .picture.size();
  state_ = viewerRefresh(def, size(), current, vScroll_->sizeHint().width(), hScroll_->sizeHint().height());
  {
    const QSignalBlocker bh(hScroll_);
    const QSignalBlocker bv(vScroll_);
    applyLayout(state_.bars);
    hScroll_->setRange(0, state_.hMaximum);
    vScroll_->setRange(0, state_.vMaximum);
  }
  lblNotAvailable_->setVisible(state_.showLabel);
  redraw();
}

void TrackViewer::redraw() {
  // At least 1 by 1, since a zero-size control gives an empty imageSize.
  QImage image(state_.imageSize.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  image.fill(toQColor(backColor_));
  const TrackDef* def = definition();
  // While the label shows, the image is only the back colour.
  if (!state_.showLabel && def) {
    QPainter painter(&image);
    // Example: origin x 2 and scroll 50 draw at -48, which moves the definition 50 pixels left.
    const QPointF at(float(state_.origin.x() - hScroll_->value()), float(state_.origin.y() - vScroll_->value()));
    if (drawer_) {
      drawer_(*def, painter, at);
    } else {
      PainterTarget target(painter);
      DrawTrackDefArgs args;
      args.x = float(at.x());
      args.y = float(at.y());
      DrawTrackDef(*def, target, args, DrawContext::from(settings_));
    }
  }
  image_ = image;
  picture_->update();
}

void TrackViewer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Centred again for the new size.
  refresh();
}
