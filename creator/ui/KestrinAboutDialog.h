#pragma once
// Kestrin's about box: shows the texts of KestrinAboutModel; "OK" and "&Systeminfo..." go to it.

#include <QDialog>

class KestrinAboutModel;
class QPushButton;

class KestrinAboutDialog : public QDialog {
  Q_OBJECT
 public:
  KestrinAboutDialog(KestrinAboutModel& model, QWidget* parent = nullptr);
  QPushButton* okButton() const { return ok_; }
  QPushButton* systemInfoButton() const { return systemInfo_; }

 private:
  KestrinAboutModel& model_;
  QPushButton* ok_;
  QPushButton* systemInfo_;
};
