#include "FerolinMain.h"

#include <QApplication>

#include "MainWindow.h"
#include "QtDialogs.h"
#include "SplashWindow.h"
#include "StartupView.h"
#include "app/BusyCursor.h"
#include "app/ErrorReporter.h"
#include "app/FerolinProgram.h"
#include "app/PathText.h"

int runFerolin(QApplication& app, const QStringList& arguments) {
  QtDialogs dialogs;
  SplashWindow splash;
  StartupView view(splash);
  FerolinProgram program(StartupEnvironment::current(), dialogs, &view);
  ErrorReporter reporter(program.AppPath(), dialogs);
  reporter.install();

  splash.showCentred();
  BusyCursor();
  QCoreApplication::processEvents();

  MainWindow window(program);
  view.setMainWindow(&window);
  const FerolinProgram::StartOutcome outcome = program.ProgInitialize();
  if (outcome == FerolinProgram::StartOutcome::Ended) {
    NormalCursor();
    return 1;
  }
  // The plan named on the command line is opened once plans can be loaded.
  const QString commandFile = GetCommandFile(commandLineText(arguments));
  Q_UNUSED(commandFile);

  window.showAsStored();
  dialogs.setParent(&window);
  view.finishStartup();
  NormalCursor();
  return app.exec();
}
