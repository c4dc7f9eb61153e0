/*
 * Shows the tip of the day from a TipsModel in a white panel, with a drawn bulb, a show-at-start
 * box, a counter and buttons to move through the tips. Each button changes the model first, and
 * refresh() then reads the text, the counter and the check state back from it. Only the close
 * button writes the model into the settings before the dialog is accepted.
 */
#include "app/ui/TipsDialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A light bulb, drawn here so the program ships no picture file for it.
QPixmap bulb() {
  // The pixmap is 48 by 64 pixels: a 36-pixel glass sits at the top, and the socket starts at y
  // 40, where the circle ends.
  QPixmap pixmap(48, 64);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(120, 100, 0), 2));
  p.setBrush(QColor(255, 230, 80));
  p.drawEllipse(QRectF(6, 4, 36, 36));
  p.setBrush(QColor(160, 160, 160));
  p.setPen(QPen(QColor(90, 90, 90), 1.5));
  p.drawRect(QRectF(16, 40, 16, 14));
  // Draws three thread lines across the socket, at y 44, 48 and 52.
  for (int y = 44; y <= 52; y += 4) p.drawLine(QPointF(16, y), QPointF(32, y));
  p.setPen(QPen(QColor(255, 255, 255), 2.5));
  p.setBrush(Qt::NoBrush);
  // Qt arc angles are in sixteenths of a degree, so this highlight runs from 100 to 170 degrees,
  // on the upper left of the glass.
  p.drawArc(QRectF(12, 10, 18, 18), 100 * 16, 70 * 16);
  return pixmap;
}
}  // namespace

TipsDialog::TipsDialog(TipsModel& model, AppSettings& settings, QWidget* parent) : QDialog(parent), model_(model) {
  setWindowTitle(QStringLiteral("Tips für die Bedienung"));
  auto* layout = new QVBoxLayout(this);

  auto* panel = new QFrame(this);
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setAutoFillBackground(true);
  QPalette white = panel->palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::WindowText, Qt::black);
  // The panel's own palette keeps the tip white whatever window colour the style uses.
  panel->setPalette(white);
  auto* grid = new QGridLayout(panel);
  auto* image = new QLabel(panel);
  image->setPixmap(bulb());
  image->setAlignment(Qt::AlignTop);
  // The bulb spans both grid rows, beside the title and the text.
  grid->addWidget(image, 0, 0, 2, 1);
  auto* title = new QLabel(QStringLiteral("Wussten Sie schon..."), panel);
  QFont bold = title->font();
  bold.setBold(true);
  // The title font is 1.3 times the label's default size.
  bold.setPointSizeF(bold.pointSizeF() * 1.3);
  title->setFont(bold);
  grid->addWidget(title, 0, 1);
  text_ = new QLabel(panel);
  text_->setWordWrap(true);
  text_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  text_->setMinimumSize(360, 120);
  grid->addWidget(text_, 1, 1);
  grid->setColumnStretch(1, 1);
  layout->addWidget(panel);

  auto* row = new QHBoxLayout;
  showAtStart_ = new QCheckBox(QStringLiteral("Beim nächstem Programmstart anzeigen"), this);
  row->addWidget(showAtStart_);
  row->addStretch();
  counter_ = new QLabel(this);
  row->addWidget(counter_);
  layout->addLayout(row);

  auto* buttons = new QHBoxLayout;
  previous_ = new QPushButton(QStringLiteral("<<<"), this);
  next_ = new QPushButton(QStringLiteral(">>>"), this);
  close_ = new QPushButton(QStringLiteral("&Schließen"), this);
  close_->setDefault(true);
  buttons->addWidget(previous_);
  buttons->addWidget(next_);
  buttons->addStretch();
  buttons->addWidget(close_);
  layout->addLayout(buttons);

  connect(previous_, &QPushButton::clicked, this, [this] {
    model_.previous();
    refresh();
  });
  connect(next_, &QPushButton::clicked, this, [this] {
    model_.next();
    refresh();
  });
  // Only the model changes here; nothing reaches the settings until the close button is pressed.
  connect(showAtStart_, &QCheckBox::toggled, this, [this](bool on) { model_.showAtStart = on; });
  // settings is captured by reference, so it must outlive the dialog.
  connect(close_, &QPushButton::clicked, this, [this, &settings] {
    model_.close(settings);
    accept();
  });
  // Shows the model's current tip before the dialog opens.
  refresh();
}

void TipsDialog::refresh() {
  text_->setText(model_.text());
  counter_->setText(model_.counter());
  // setChecked on an unchanged state emits no toggled signal, so refresh does not write back into
  // the model.
  showAtStart_->setChecked(model_.showAtStart);
}
