/*
 * Sets and clears one application-wide wait pointer on Qt's override-cursor stack.
 */
#include "app/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

void BusyCursor() {
  // Repeat calls replace the top entry instead of pushing.
  if (QGuiApplication::overrideCursor())
    QGuiApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
  else
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void NormalCursor() {
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}
