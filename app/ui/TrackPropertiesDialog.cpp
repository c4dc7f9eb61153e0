/*
 * Shows the properties of one placed track as read-only values: a TrackViewer preview plus
 * selectable, framed labels for the library, the description and the order number. All values come
 * from the TrackProperties passed in, and nothing is written back. The single OK button accepts
 * the dialog.
 */
#include "app/ui/TrackPropertiesDialog.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "render/ui/TrackViewer.h"

TrackPropertiesDialog::TrackPropertiesDialog(const TrackProperties& p, const std::vector<TrackDef>* definitions,
                                             const DisplaySettings& display, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Eigenschaften"));
  auto* layout = new QVBoxLayout(this);
  auto* frame = new QGroupBox(QStringLiteral("Gleiseigenschaften"), this);
  auto* grid = new QGridLayout(frame);
  grid->addWidget(new QLabel(QStringLiteral("Gleisvorschau:"), frame), 0, 0, Qt::AlignTop);
  preview_ = new TrackViewer(frame);
  preview_->setMinimumSize(260, 160);
  preview_->setDisplaySettings(display);
  preview_->setDefinitions(definitions);
  // Set to none first, so the same definition as last time is drawn again.
  preview_->setTrack(-1);
  preview_->setTrack(p.preview);
  grid->addWidget(preview_, 0, 1);

  // Value labels can be selected with the mouse but not edited, and they are framed so they look
  // like fields.
  auto valueLabel = [frame](const QString& text) {
    auto* label = new QLabel(text, frame);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setFrameShape(QFrame::StyledPanel);
    return label;
  };
  grid->addWidget(new QLabel(QStringLiteral("Gleisbibliothek:"), frame), 1, 0);
  library_ = valueLabel(p.library);
  grid->addWidget(library_, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("Beschreibung:"), frame), 2, 0, Qt::AlignTop);
  description_ = valueLabel(p.description);
  description_->setWordWrap(true);
  description_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  // The height is fixed to three text lines plus 8 pixels; for example, a line spacing of 16 gives
  // 56 pixels, and any further lines are clipped.
  description_->setFixedHeight(QFontMetrics(description_->font()).lineSpacing() * 3 + 8);
  grid->addWidget(description_, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("Bestellnr:"), frame), 3, 0);
  orderNumber_ = valueLabel(p.orderNumber);
  grid->addWidget(orderNumber_, 3, 1);
  // The value column takes all the extra width.
  grid->setColumnStretch(1, 1);
  layout->addWidget(frame);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setDefault(true);
  buttons->addWidget(ok);
  layout->addLayout(buttons);
  // OK is the only way the dialog accepts; closing it from the title bar rejects it.
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
