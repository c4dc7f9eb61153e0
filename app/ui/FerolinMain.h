#pragma once
// Ferolin with its windows: splash, start-up, main window, until the main window closes.

#include <QStringList>

class QApplication;

// `arguments` as the program received them (program name first); returns the exit code.
int runFerolin(QApplication& app, const QStringList& arguments);
