/*
 * Shows the track-list settings as two radio buttons, three check boxes and OK and cancel. The
 * constructor keeps a copy of the given EditorSettings and sets the controls from it. settings()
 * returns that copy with the four dialog values written over it, leaving every other field as it
 * was given.
 */
#include "editor/ui/frmWleisteProps.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmWleisteProps::frmWleisteProps(const EditorSettings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
  setWindowTitle(QStringLiteral("Werkzeugleiste anpassen"));
  auto* names = new QGroupBox(QStringLiteral("Gleisnamen"), this);
  auto* namesLayout = new QVBoxLayout(names);
  namesLayout->addWidget(new QLabel(QStringLiteral("Für jedes Gleis in der Liste:"), names));
  optGleisart_ = new QRadioButton(QStringLiteral("Gleisart anzeigen"), names);
  optBestNr_ = new QRadioButton(QStringLiteral("Bestellnummer anzeigen"), names);
  chkExtInfos_ = new QCheckBox(QStringLiteral("Weiter Infos anzeigen"), names);
  namesLayout->addWidget(optGleisart_);
  namesLayout->addWidget(chkExtInfos_);
  namesLayout->addWidget(optBestNr_);

  auto* other = new QGroupBox(QStringLiteral("Anderes"), this);
  auto* otherLayout = new QVBoxLayout(other);
  chkPositioning_ = new QCheckBox(
      QStringLiteral("Bei Doppelklick auf Eintrag Gleis automatisch in der Mitte des Fensters positionieren "), other);
  chkAdding_ = new QCheckBox(QStringLiteral("Bei Doppelklick Gleis automatisch anfügen, wenn möglich"), other);
  otherLayout->addWidget(chkPositioning_);
  otherLayout->addWidget(chkAdding_);

  auto* ok = new QPushButton(QStringLiteral("&OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("&Abbrechen"), this);
  ok->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(names);
  layout->addWidget(other);
  layout->addLayout(buttons);

  (settings.ShowListe == 1 ? optBestNr_ : optGleisart_)->setChecked(true);
  chkExtInfos_->setChecked(settings.ExtInfos);
  // The extra-info box is enabled only while the track-kind option is chosen; the toggled
  // connection below keeps this true as the user switches between the options.
  chkExtInfos_->setEnabled(settings.ShowListe != 1);
  chkPositioning_->setChecked(settings.DoPositioning);
  chkAdding_->setChecked(settings.DoAdding);
  connect(optGleisart_, &QRadioButton::toggled, chkExtInfos_, &QCheckBox::setEnabled);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

EditorSettings frmWleisteProps::settings() const {
  EditorSettings s = settings_;
  // Only two states exist here, so any ShowListe other than 1 comes back as 0; ExtInfos is read
  // from its box even while the box is disabled.
  s.ShowListe = optBestNr_->isChecked() ? 1 : 0;
  s.ExtInfos = chkExtInfos_->isChecked();
  s.DoPositioning = chkPositioning_->isChecked();
  s.DoAdding = chkAdding_->isChecked();
  return s;
}
