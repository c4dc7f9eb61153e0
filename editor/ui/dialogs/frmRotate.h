#pragma once
// "Gleis(e) drehen": the angle and the pivot for turning the selection. Hidden, not destroyed,
// between uses, so it shows the last values again.

#include <QDialog>

#include "editor/commands/DialogModels.h"

class QComboBox;
class QLineEdit;
class QSlider;

class frmRotate : public QDialog {
  Q_OBJECT

 public:
  explicit frmRotate(int LastMP, QWidget* parent = nullptr);

  RotateDialogModel& model() { return model_; }
  QLineEdit* angleBox() const { return angle_; }
  QSlider* slider() const { return slider_; }
  QComboBox* pivotList() const { return pivots_; }

 private:
  RotateDialogModel model_;
  QLineEdit* angle_;
  QSlider* slider_;
  QComboBox* pivots_;
};
