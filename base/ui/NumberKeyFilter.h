#pragma once
// Puts FilterNumberKey in front of a line edit: typed characters pass, are changed ("." to ",")
// or are swallowed, as in every numeric input box.

#include <QObject>

class QLineEdit;

class NumberKeyFilter : public QObject {
  Q_OBJECT

 public:
  NumberKeyFilter(QLineEdit* box, bool allowMinus);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* box_;
  bool allowMinus_;
};
