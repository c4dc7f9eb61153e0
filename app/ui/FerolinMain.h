#pragma once
// Ferolin with its windows: splash, start-up, main window, until the main window closes.

#include <QStringList>

#include "app/FerolinProgram.h"

class QApplication;

// `arguments` as the program received them (program name first); returns the exit code.
int runFerolin(QApplication& app, const QStringList& arguments);
// The same in another program folder and settings store (the start-up benchmark's).
int runFerolin(QApplication& app, const QStringList& arguments, const StartupEnvironment& environment);
