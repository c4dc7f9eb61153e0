#pragma once
// The kind chooser's window ("Gleisarten"): shows a KindChooserModel and forwards clicks to it.

#include <QDialog>

class KindChooserModel;
class QListWidget;
class QPushButton;

class KindChooserDialog : public QDialog {
  Q_OBJECT
 public:
  KindChooserDialog(KindChooserModel& model, QWidget* parent = nullptr);
  QListWidget* list() const { return list_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }

 private:
  void showModel();
  KindChooserModel& model_;
  QListWidget* list_;
  QPushButton* ok_;
  QPushButton* cancel_;
};
