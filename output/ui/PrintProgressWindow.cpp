/*
 * Shows PrintProgress as a window-modal Qt progress dialog that exists only between start and
 * finish; outside that span step does nothing and cancelled reports false. Each call pumps the
 * event queue so the dialog paints and its button is heard while the print runs on this thread.
 */
#include "output/ui/PrintProgressWindow.h"

#include <QCoreApplication>
#include <QProgressDialog>

PrintProgressWindow::PrintProgressWindow(QWidget* parent) : parent_(parent) {}

PrintProgressWindow::~PrintProgressWindow() = default;

void PrintProgressWindow::start(const QString& caption, const QString& text, int maximum) {
  dialog_ = std::make_unique<QProgressDialog>(text, QStringLiteral("Abbrechen"), 0, maximum, parent_);
  dialog_->setWindowTitle(caption);
  dialog_->setWindowModality(Qt::WindowModal);
  dialog_->setMinimumDuration(0);
  // With both off, the dialog stays open at its maximum and keeps wasCanceled until finish
  // destroys it.
  dialog_->setAutoClose(false);
  dialog_->setAutoReset(false);
  dialog_->setValue(0);
  dialog_->show();
  QCoreApplication::processEvents();
}

void PrintProgressWindow::step(const QString& text, int value) {
  if (!dialog_) return;
  dialog_->setLabelText(text);
  dialog_->setValue(value);
  // Lets "Abbrechen" be pressed between pages.
  QCoreApplication::processEvents();
}

bool PrintProgressWindow::cancelled() {
  if (!dialog_) return false;
  QCoreApplication::processEvents();
  return dialog_->wasCanceled();
}

void PrintProgressWindow::finish() { dialog_.reset(); }
