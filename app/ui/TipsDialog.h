#pragma once
// "Tips für die Bedienung": the tip of the day over the tips model.

#include <QDialog>

#include "app/TipsModel.h"

class QCheckBox;
class QLabel;
class QPushButton;

class TipsDialog : public QDialog {
  Q_OBJECT

 public:
  // "&Schließen" stores the model into `settings`; the close box leaves them.
  TipsDialog(TipsModel& model, AppSettings& settings, QWidget* parent = nullptr);

  QLabel* textLabel() const { return text_; }
  QLabel* counterLabel() const { return counter_; }
  QCheckBox* showAtStartBox() const { return showAtStart_; }
  QPushButton* previousButton() const { return previous_; }
  QPushButton* nextButton() const { return next_; }
  QPushButton* closeButton() const { return close_; }

 private:
  void refresh();

  TipsModel& model_;
  QLabel* text_;
  QLabel* counter_;
  QCheckBox* showAtStart_;
  QPushButton* previous_;
  QPushButton* next_;
  QPushButton* close_;
};
