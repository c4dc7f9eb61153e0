#pragma once
// The print dialog, the print settings and the preview window: they show their models
// (output/PrintDialogs.h) and forward the user's clicks to them.

#include <QDialog>

#include "output/PrintDialogs.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The five check boxes of both dialogs, "Gleisbett drucken" following "Schwellen drucken".
class PrintCheckBoxes {
 public:
  PrintCheckBoxes(QWidget* parent, PrintChecks& checks, bool printDialog);
  QCheckBox* box(int index) const { return boxes_[size_t(index)]; }

 private:
  std::array<QCheckBox*, PrintChecks::kCount> boxes_{};
};

class PrintDialog : public QDialog {
  Q_OBJECT
 public:
  PrintDialog(PrintDialogModel& model, QWidget* parent);
  void accept() override;
  void reject() override;
  QComboBox* printerList() const { return printers_; }
  QLineEdit* copiesBox() const { return copies_; }

 private:
  void showPrinter();
  PrintDialogModel* model_;
  QComboBox* printers_;
  QLabel* type_;
  QLabel* place_;
  QLabel* status_;
  QLineEdit* copies_;
};

class PrintSettingsDialog : public QDialog {
  Q_OBJECT
 public:
  PrintSettingsDialog(PrintSettingsModel& model, QWidget* parent);
  void accept() override;
  void reject() override;

 private:
  PrintSettingsModel* model_;
};

class QPushButton;
class PreviewWindow : public QDialog {
  Q_OBJECT
 public:
  // `print` runs "&Drucken", `settings` the print settings (true when they changed).
  PreviewWindow(PreviewModel& model, std::function<void()> print, std::function<bool()> settings, QWidget* parent);
  void showPage();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layOutPage();
  PreviewModel* model_;
  QWidget* work_;
  QWidget* pageArea_;
  QLabel* image_;
};
