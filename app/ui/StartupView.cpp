/*
 * Forwards start-up progress and loading texts to the splash window and later status texts to the
 * main window, and switches between the busy and the normal cursor.
 */
#include "app/ui/StartupView.h"

#include <QCoreApplication>

#include "app/ui/MainWindow.h"
#include "app/ui/SplashWindow.h"
#include "app/BusyCursor.h"

void StartupView::setVersionText(const QString& text) { splash_->setVersion(text); }
void StartupView::setProgressMaximum(int max) { splash_->setProgressMaximum(max); }
void StartupView::advanceProgress() { splash_->advanceProgress(); }
void StartupView::loadingStarted(const QString& text, bool announce) {
  splash_->setStatus(text);
  if (announce) showSplash();
}

void StartupView::showSplash() {
  // Once finishStartup has run, the splash never reappears; a splash that is already visible is
  // not centred again.
  if (!finished_ && !splash_->isVisible()) splash_->showCentred();
}

void StartupView::finishStartup() {
  finished_ = true;
  splash_->hide();
}

void StartupView::statusChanged(const QString& text) {
  if (main_) main_->setStatusText(text);
}

void StartupView::processEvents() { QCoreApplication::processEvents(); }

void StartupView::setBusy(bool busy) {
  if (busy)
    BusyCursor();
  else
    NormalCursor();
}
