#pragma once
// The program's window for a long print: caption, "Seite n von N", a bar and "Abbrechen" (Escape
// presses it). Kept thin: the print run only sees PrintProgress.

#include <memory>

#include "output/PrintProgress.h"

class QProgressDialog;
class QWidget;

class PrintProgressWindow : public PrintProgress {
 public:
  explicit PrintProgressWindow(QWidget* parent);
  ~PrintProgressWindow() override;
  void start(const QString& caption, const QString& text, int maximum) override;
  void step(const QString& text, int value) override;
  bool cancelled() override;
  void finish() override;

 private:
  QWidget* parent_;
  std::unique_ptr<QProgressDialog> dialog_;
};
