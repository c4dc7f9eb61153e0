#pragma once
// The print dialog, the print settings and the preview window: they show their models
// (output/PrintDialogs.h) and forward the user's clicks to them.

#include <QDialog>

#include "output/PrintDialogs.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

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
  QRadioButton* oneToOneButton() const { return oneToOne_; }
  QLineEdit* overlapBox() const { return overlap_; }
  QLineEdit* calibrationXBox() const { return calibrationX_; }
  QLineEdit* calibrationYBox() const { return calibrationY_; }
  QRadioButton* markedButton() const { return marked_; }

 private:
  void showPrinter();
  // Enables the frame's fields as the scale allows.
  void showScale();
  PrintDialogModel* model_;
  QComboBox* printers_;
  QLabel* type_;
  QLabel* place_;
  QLabel* status_;
  QLineEdit* copies_;
  QRadioButton* all_;
  QRadioButton* marked_;
  QRadioButton* fit_;
  QRadioButton* oneToOne_;
  QComboBox* paper_;
  QRadioButton* portrait_;
  QRadioButton* landscape_;
  QLineEdit* overlap_;
  QCheckBox* emptyPages_;
  QLineEdit* calibrationX_;
  QLineEdit* calibrationY_;
  QList<QWidget*> templateOnly_;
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

class PreviewWindow : public QDialog {
  Q_OBJECT
 public:
  // `print` runs "&Drucken", `settings` the print settings; each true when the page changed.
  PreviewWindow(PreviewModel& model, std::function<bool()> print, std::function<bool()> settings, QWidget* parent);
  void showPage();
  QPushButton* nextButton() const { return next_; }
  QPushButton* previousButton() const { return previous_; }
  QLabel* pageImage() const { return image_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void layOutPage();
  PreviewModel* model_;
  QWidget* work_;
  QWidget* pageArea_;
  QLabel* image_;
  QPushButton* next_;
  QPushButton* previous_;
  QLabel* where_;
};
