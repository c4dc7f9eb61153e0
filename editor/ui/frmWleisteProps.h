#pragma once
// "Werkzeugleiste anpassen": how the track list names its entries and what a double-click does.

#include <QDialog>

#include "editor/EditorSettings.h"

class QCheckBox;
class QRadioButton;

class frmWleisteProps : public QDialog {
  Q_OBJECT
 public:
  explicit frmWleisteProps(const EditorSettings& settings, QWidget* parent = nullptr);
  // The settings with the four values of the dialog (what "&OK" writes).
  EditorSettings settings() const;

  QRadioButton* optGleisart() const { return optGleisart_; }
  QRadioButton* optBestNr() const { return optBestNr_; }
  QCheckBox* chkExtInfos() const { return chkExtInfos_; }
  QCheckBox* chkPositioning() const { return chkPositioning_; }
  QCheckBox* chkAdding() const { return chkAdding_; }

 private:
  EditorSettings settings_;
  QRadioButton* optGleisart_;
  QRadioButton* optBestNr_;
  QCheckBox* chkExtInfos_;
  QCheckBox* chkPositioning_;
  QCheckBox* chkAdding_;
};
