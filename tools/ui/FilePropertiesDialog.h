#pragma once
// "Datei Eigenschaften": name and author to edit, the file's date and size, the plan's estimated
// area and track count. "&OK" goes through the model, which renames and saves the plan.

#include <QDialog>

#include "tools/FilePropertiesModel.h"

class QLabel;
class QLineEdit;
struct PlanToolContext;

class FilePropertiesDialog : public QDialog {
  Q_OBJECT

 public:
  FilePropertiesDialog(FilePropertiesModel& model, PlanToolContext& context, QWidget* parent = nullptr);

  QLineEdit* txtName = nullptr;
  QLineEdit* txtAutor = nullptr;
  QLabel* lbldate = nullptr;
  QLabel* lblLen = nullptr;
  QLabel* lblFlaeche = nullptr;
  QLabel* lblGleise = nullptr;

  // "&OK": closes only when the plan was saved under the name.
  void accept() override;

 private:
  FilePropertiesModel& model_;
  PlanToolContext& context_;
};
