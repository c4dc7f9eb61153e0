#include "app/ui/FerolinMain.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>

#include "app/ui/MainWindow.h"
#include "libraries/LibrarySet.h"
#include "app/Shell.h"
#include "app/ui/PlanHost.h"
#include "base/ui/QtDialogs.h"
#include "app/ui/SplashWindow.h"
#include "app/ui/StartupView.h"
#include "app/BusyCursor.h"
#include "app/ErrorReporter.h"
#include "app/FerolinProgram.h"
#include "app/PathText.h"
#include "base/ProgramLayout.h"
#include "base/ui/DeferredIconStyle.h"
#include "base/ui/QtTranslation.h"
#include "plan/Plan.h"
#include "render/DisplaySettings.h"
#include "render/PreparedPicture.h"
#include "editor/ui/EditorWindows.h"
#include "render/ui/PlanWindow.h"

int runFerolinProgram(int& argc, char** argv, const QStringList& arguments,
                      const std::function<void(StartupEnvironment&)>& adjust) {
  QApplication app(argc, argv);
  // Started once the application's own start is done (the helper slowed it down before that), in
  // the default background colour: another colour is filled in on taking it.
  preparePlanPicture(QSize(Plan::kDefaultSize, Plan::kDefaultSize), toQColor(DisplaySettings{}.BackColor));
  installGermanQtTranslation(app);
  app.setStyle(new DeferredIconStyle);
  StartupEnvironment environment = StartupEnvironment::current();
  if (adjust) adjust(environment);
  return runFerolin(app, arguments, environment);
}

int runFerolin(QApplication& app, const QStringList& arguments) {
  return runFerolin(app, arguments, StartupEnvironment::current());
}

int runFerolin(QApplication& app, const QStringList& arguments, const StartupEnvironment& environment) {
  // The program's own picture in title bars and task bar, the one the desktop entry names.
  const QString icon = environment.appPath + QStringLiteral("Data/fileicon.ico");
  if (QFileInfo::exists(icon)) QApplication::setWindowIcon(QIcon(icon));
  QtDialogs dialogs;
  dialogs.setProgramTitle(kProgramTitle);
  SplashWindow splash;
  StartupView view(splash);
  FerolinProgram program(environment, dialogs, &view);
  // Installed, the program folder is read-only: reports go to the user's state folder.
  ErrorReporter reporter(ProgramLayout::ofProgramFolder(program.AppPath()).reportFolder, dialogs);
  reporter.install();

  splash.showCentred();
  BusyCursor();
  QCoreApplication::processEvents();

  MainWindow window(program);
  view.setMainWindow(&window);
  const FerolinProgram::StartOutcome outcome = program.ProgInitialize();
  if (outcome == FerolinProgram::StartOutcome::Ended) {
    discardPreparedPicture();
    NormalCursor();
    return 1;
  }
  PlanHost host(program, dialogs, &window, /*holdRedraws=*/true);
  window.setPlanWindow(&host.window());
  EditorWindows editor(host.workspace(), host.window());
  window.setEditor(&editor);
  Shell& shell = *window.shell();
  if (outcome == FerolinProgram::StartOutcome::Ready) shell.newPlan();
  // The plan window, the editor and the new plan each asked for the empty plan: drawn once here.
  host.releaseRedraws();
  window.showAsStored();
  dialogs.setParent(&window);
  finishStartupWindows(shell, host.window(), outcome == FerolinProgram::StartOutcome::Ready,
                       GetCommandFile(commandLineText(arguments)), [&view] {
                         view.finishStartup();
                         NormalCursor();
                       });
  // Start-up that went another way leaves it untaken.
  discardPreparedPicture();
  return app.exec();
}

void finishStartupWindows(Shell& shell, PlanWindow& planWindow, bool ready, const QString& commandFile,
                          const std::function<void()>& startupDone) {
  // The tip of the day while start-up still runs: over the new plan, before a plan of the command
  // line opens and before the splash goes. The busy pointer would stand over it while it waits
  // for the user, so it gives way meanwhile.
  if (ready && shell.settings().ShowTips) {
    NormalCursor();
    shell.windows().tips(shell);
    BusyCursor();
  }
  if (!commandFile.isEmpty()) shell.loadPlan(commandFile);
  if (startupDone) startupDone();
  // Without libraries the user is told so, then the options show where to look.
  planWindow.checkLibraries(shell.libraries().BibliosPresent, [&shell] { shell.windows().options(shell, 0); });
}
