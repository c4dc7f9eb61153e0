#pragma once
// "Grundplatte hinzufügen/bearbeiten": the shape list, the six lengths a to f in centimetres and a
// sketch of the shape. The widgets forward to the model, which checks and stores the board.

#include <QDialog>
#include <array>

#include "tools/BaseboardDialogModel.h"

class QComboBox;
class QLineEdit;
class QPushButton;
struct PlanToolContext;

class frmGrundplatte : public QDialog {
  Q_OBJECT

 public:
  frmGrundplatte(BaseboardDialogModel& model, PlanToolContext& context, QWidget* parent = nullptr);

  QComboBox* shapeList() const { return shapes_; }
  QLineEdit* field(int index) const { return fields_.at(index); }
  QPushButton* okButton() const { return ok_; }
  QPushButton* applyButton() const { return apply_; }
  QPushButton* cancelButton() const { return cancel_; }
  QWidget* sketch() const { return sketch_; }

 private:
  void showEntry();
  void press(BaseboardDialogModel::Button button);

  BaseboardDialogModel& model_;
  PlanToolContext& context_;
  QComboBox* shapes_;
  std::array<QLineEdit*, BaseboardDialogModel::kFields> fields_{};
  QWidget* sketch_;
  QPushButton* ok_;
  QPushButton* apply_;
  QPushButton* cancel_;
};
