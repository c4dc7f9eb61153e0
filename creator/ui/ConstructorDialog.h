#pragma once
// The constructor dialogs' window: the common frame (frame "Daten" with the kind's fields, gauge,
// order number, remark, preview, OK and Abbrechen) built from a dialog's model. It forwards keys,
// clicks and edits to the model and shows what the model holds.

#include <QDialog>
#include <map>
#include <vector>

#include "libraries/TrackDef.h"

class ConstructorDialogModel;
class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TrackViewer;

class ConstructorDialog : public QDialog {
  Q_OBJECT

 public:
  ConstructorDialog(ConstructorDialogModel& model, QWidget* parent = nullptr);
  ~ConstructorDialog() override;

  // For tests and screenshots: the text box of a field (label with or without colon), the buttons.
  QLineEdit* box(const QString& label) const;
  QPushButton* okButton() const { return ok_; }
  QAbstractButton* button(const QString& caption) const;
  QComboBox* spurBox() const { return spur_; }
  QComboBox* remarkBox() const { return remark_; }
  TrackViewer* preview() const { return preview_; }

 public slots:
  // OK and Abbrechen (also Escape and the window's close button) go to the model; the window
  // closes when the model has closed the dialog.
  void accept() override;
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The first field gets the focus with its text selected, so typing replaces it.
  void showEvent(QShowEvent* event) override;

 private:
  void showModel();
  QString labelOf(QObject* box) const;

  ConstructorDialogModel& model_;
  std::map<QString, QLineEdit*> boxes_;  // by label as shown
  std::map<QString, QAbstractButton*> buttons_;
  QLineEdit* first_ = nullptr;
  QPushButton* ok_ = nullptr;
  QComboBox* spur_ = nullptr;
  QComboBox* remark_ = nullptr;
  TrackViewer* preview_ = nullptr;
  std::vector<TrackDef> shown_;  // the preview's one definition
  bool showing_ = false;
};

// Shows the model's dialog modally until OK or Abbrechen closes it (the model is shown first when
// it is not open yet).
void execConstructorDialog(ConstructorDialogModel& model, QWidget* parent);
