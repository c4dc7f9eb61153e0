#pragma once
// Ferolin with its windows: splash, start-up, main window, until the main window closes.

#include <QStringList>
#include <functional>

#include "app/FerolinProgram.h"

class PlanWindow;
class QApplication;
class Shell;

// The windowed program from its first line: the application, the new plan's picture started on a
// helper thread, Qt's German texts and Ferolin's style, then runFerolin. `adjust` changes the
// environment (the start-up benchmark's folders).
int runFerolinProgram(int& argc, char** argv, const QStringList& arguments,
                      const std::function<void(StartupEnvironment&)>& adjust = {});

// `arguments` as the program received them (program name first); returns the exit code.
int runFerolin(QApplication& app, const QStringList& arguments);
// The same in another program folder and settings store (the start-up benchmark's).
int runFerolin(QApplication& app, const QStringList& arguments, const StartupEnvironment& environment);

// The last steps of start-up once the main window shows: the tip of the day (when start-up went
// through and the settings want it), the plan named on the command line, then `startupDone`
// (the splash goes, the pointer is normal again), and without libraries the message followed by
// the options. The shell's windows come through its calls, so tests see them without a window
// blocking.
void finishStartupWindows(Shell& shell, PlanWindow& planWindow, bool ready, const QString& commandFile,
                          const std::function<void()>& startupDone = {});
