#pragma once
// "Über Ferolin": version, web address (a link that opens in the browser) and the notice.

#include <QDialog>

class QLabel;
class QPushButton;

class AboutDialog : public QDialog {
  Q_OBJECT

 public:
  explicit AboutDialog(QWidget* parent = nullptr);

  QLabel* versionLabel() const { return version_; }
  QLabel* websiteLabel() const { return website_; }
  QPushButton* closeButton() const { return close_; }

 private:
  QLabel* version_;
  QLabel* website_;
  QPushButton* close_;
};
