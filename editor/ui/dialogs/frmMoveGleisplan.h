#pragma once
// "Gleisplan verschieben": the offset in centimetres by which every track moves. Negative
// values are allowed. Hidden, not destroyed, between uses.

#include <QDialog>

#include "editor/commands/DialogModels.h"

class QLineEdit;

class frmMoveGleisplan : public QDialog {
  Q_OBJECT

 public:
  explicit frmMoveGleisplan(QWidget* parent = nullptr);

  MovePlanDialogModel& model() { return model_; }
  QLineEdit* xBox() const { return x_; }
  QLineEdit* yBox() const { return y_; }

 private:
  MovePlanDialogModel model_;
  QLineEdit* x_;
  QLineEdit* y_;
};
