// The main window as the user meets it (offscreen): menus and toolbar built from the shell's
// table, the plan window in the client area, docking the track list, the wheel, the close box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QWheelEvent>
#include <functional>

#include "output/Printers.h"
#include "app/FerolinProgram.h"
#include "app/Shell.h"
#include "app/ui/FerolinMain.h"
#include "app/ui/MainWindow.h"
#include "app/ui/PlanHost.h"
#include "editor/ui/EditorWindows.h"
#include "editor/ui/PlanWindowEditor.h"
#include "editor/ui/frmWleiste.h"
#include "plan/Plan.h"
#include "render/ui/PlanWindow.h"
#include "support/LibraryBuilder.h"
#include "support/RecordingDialogs.h"
#include "support/TempDir.h"

namespace {

// The program with one library, its main window, plan and editor as start-up puts them together.
struct MainWindowFixture {
  explicit MainWindowFixture(int planWindowState = 2, bool libraries = true) {
    app.write("Data/fileicon.ico", "icon");
    if (libraries) app.write("Bibliotheken/a.bbl", fixtures::straightsLibrary("A", 3, true));
    env.appPath = app.folder();
    env.settingsFile = app.file("Lumvard.ini");
    program = std::make_unique<FerolinProgram>(env, dialogs);
    EXPECT_EQ(program->ProgInitialize(), FerolinProgram::StartOutcome::Ready);
    program->Settings.GLPWindowState = planWindowState;
    program->Settings.MainWindowState = 0;
    program->Settings.MainWidth = 15 * 1000;
    program->Settings.MainHeight = 15 * 700;
    window = std::make_unique<MainWindow>(*program);
    window->windowCalls.tips = [this](Shell&) {
      shellWindows << "tips";
      if (onTips) onTips();
    };
    window->windowCalls.options = [this](Shell&, int tab) { shellWindows << QString("options %1").arg(tab); };
    window->openDocumentWith = [this](const QString& path) {
      shellWindows << "open " + path;
      return true;
    };
    host = std::make_unique<PlanHost>(*program, dialogs, window.get());
    window->setPlanWindow(&host->window());
    editor = std::make_unique<EditorWindows>(host->workspace(), host->window());
    window->setEditor(editor.get());
    shell().newPlan();
    window->showAsStored();
    QApplication::processEvents();
  }
  ~MainWindowFixture() {
    editor.reset();
    host.reset();
    window.reset();
  }
  Shell& shell() { return *window->shell(); }
  Plan& plan() { return host->plan(); }
  void trigger(const QString& path) {
    QAction* a = window->menuAction(path);
    ASSERT_NE(a, nullptr) << qPrintable(path);
    a->trigger();
  }
  void addTrack() {
    ASSERT_GE(plan().AddTrack(0, 1), 0);
    plan().ChangeSinceLastSave = true;
  }

  TempDir app;
  StartupEnvironment env;
  RecordingDialogs dialogs;
  std::unique_ptr<FerolinProgram> program;
  std::unique_ptr<MainWindow> window;
  std::unique_ptr<PlanHost> host;
  std::unique_ptr<EditorWindows> editor;
  QStringList shellWindows;
  std::function<void()> onTips;  // runs while the tip window would show
};

QStringList menuTitles(QMenuBar* bar) {
  QStringList titles;
  for (QAction* a : bar->actions()) titles << a->text();
  return titles;
}

}  // namespace

TEST(MainWindowShell, MenusAndToolbarFollowThePlanWindow) {
  MainWindowFixture f;
  EXPECT_EQ(menuTitles(f.window->menuBar()),
            QStringList({"&Datei", "&Bearbeiten", "&Ansicht", "&Werkzeuge", "E&xtras", "&Fenster", "&?"}));
  EXPECT_EQ(f.window->menuAction("Datei>Speichern")->shortcut(), QKeySequence("Ctrl+S"));
  EXPECT_EQ(f.window->buttonAction("Druckvorschau")->toolTip(), "Seitenansicht anzeigen");
  EXPECT_TRUE(f.window->planSubWindow()->isVisible());
  EXPECT_TRUE(f.window->menuAction("Datei>Speichern")->isEnabled());
  EXPECT_TRUE(f.window->buttonAction("3D")->isEnabled());

  // The close box: no changes, no question; the window goes, and with it the plan commands.
  f.window->planSubWindow()->close();
  QApplication::processEvents();
  EXPECT_FALSE(f.window->planSubWindow()->isVisible());
  EXPECT_FALSE(f.shell().HaveGLP);
  EXPECT_FALSE(f.window->menuAction("Datei>Speichern")->isEnabled());
  EXPECT_FALSE(f.window->menuAction("Ansicht>Vergrößern")->isEnabled());
  EXPECT_FALSE(f.window->menuAction("Bearbeiten>Alles markieren")->isEnabled());
  for (const char* key : {"Gleisplan Speichern", "Gleisplan Drucken", "Druckvorschau", "Grundplatte festlegen", "Text", "3D"})
    EXPECT_FALSE(f.window->buttonAction(key)->isEnabled()) << key;
  EXPECT_TRUE(f.window->buttonAction("Neuer Gleisplan")->isEnabled());
  EXPECT_TRUE(f.dialogs.entries.empty());
  // The plan window's geometry was written as it closed.
  EXPECT_EQ(f.program->Settings.GLPWindowState, 2);

  f.window->buttonAction("Neuer Gleisplan")->trigger();
  EXPECT_TRUE(f.window->planSubWindow()->isVisible());
  EXPECT_TRUE(f.window->menuAction("Datei>Speichern")->isEnabled());
  EXPECT_TRUE(f.window->buttonAction("Grundplatte festlegen")->isEnabled());
}

TEST(MainWindowShell, ClosingThePlanWindowAsksAndMayStay) {
  MainWindowFixture f;
  f.addTrack();
  // Yes, then the save choice cancelled: the plan window stays with its plan.
  f.dialogs.yesNoAnswers = {true};
  f.window->planSubWindow()->close();
  QApplication::processEvents();
  EXPECT_TRUE(f.window->planSubWindow()->isVisible());
  EXPECT_EQ(f.plan().Trackanzahl(), 1);
  ASSERT_GE(f.dialogs.entries.size(), 2u);
  EXPECT_EQ(f.dialogs.entries[0].title, "Speichern?");
  EXPECT_EQ(f.dialogs.entries[1].kind, "save");

  // The main window keeps open the same way and writes no settings.
  f.dialogs.clear();
  f.dialogs.yesNoAnswers = {true};
  EXPECT_FALSE(f.window->close());
  EXPECT_TRUE(f.window->isVisible());
  EXPECT_FALSE(QFile::exists(f.app.file("Lumvard.ini")));
  // No: it closes and writes them.
  f.dialogs.yesNoAnswers = {false};
  EXPECT_TRUE(f.window->close());
  EXPECT_TRUE(QFile::exists(f.app.file("Lumvard.ini")));
}

TEST(MainWindowShell, SaveAsAsksBeforeReplacingTheNameWithItsExtension) {
  MainWindowFixture f;
  f.addTrack();
  f.app.write("plan.glp", "old");
  f.dialogs.fileAnswers = {f.app.file("plan")};
  f.dialogs.yesNoAnswers = {false};
  f.trigger("Datei>Speichern unter...");
  EXPECT_EQ(f.app.read("plan.glp"), "old");
  ASSERT_EQ(f.dialogs.entries.size(), 2u);
  EXPECT_EQ(f.dialogs.entries[1].text, "Die Datei 'plan.glp' ist bereits vorhanden. Möchten Sie sie ersetzen?");
  f.dialogs.fileAnswers = {f.app.file("plan")};
  f.dialogs.yesNoAnswers = {true};
  f.trigger("Datei>Speichern unter...");
  EXPECT_NE(f.app.read("plan.glp"), "old");
  EXPECT_EQ(f.window->planSubWindow()->windowTitle(), "plan.glp[*] - Bearbeiten");
}

// The plan window's title shows unsaved changes with "*" after the name; the window menu too.
TEST(MainWindowShell, TheTitleMarksUnsavedChanges) {
  MainWindowFixture f;
  QMdiSubWindow* plan = f.window->planSubWindow();
  EXPECT_FALSE(plan->isWindowModified());
  f.addTrack();
  // A change the menus did not see: the marker follows the user's next input.
  QTest::keyClick(f.window.get(), Qt::Key_Shift);
  QApplication::processEvents();
  EXPECT_TRUE(plan->isWindowModified());
  EXPECT_EQ(f.window->openWindowTitles().value(0), "Unbenannt* - Bearbeiten");
  f.dialogs.fileAnswers = {f.app.file("plan")};
  f.trigger("Datei>Speichern");
  EXPECT_FALSE(plan->isWindowModified());
  EXPECT_EQ(plan->windowTitle(), "plan.glp[*] - Bearbeiten");
  EXPECT_EQ(f.window->openWindowTitles().value(0), "plan.glp - Bearbeiten");
}

// "Zuletzt geöffnet" lists the plans when it opens; an entry opens its plan.
TEST(MainWindowShell, TheRecentPlansMenuOpensItsEntries) {
  MainWindowFixture f;
  f.addTrack();
  f.dialogs.fileAnswers = {f.app.file("eins")};
  f.trigger("Datei>Speichern unter...");
  f.shell().newPlan();
  QAction* recent = f.window->menuAction("Datei>Zuletzt geöffnet");
  ASSERT_NE(recent, nullptr);
  f.window->refreshCommands();
  EXPECT_TRUE(recent->isEnabled());
  QMenu* menu = recent->menu();
  ASSERT_NE(menu, nullptr);
  emit menu->aboutToShow();
  ASSERT_EQ(menu->actions().size(), 1);
  EXPECT_EQ(menu->actions()[0]->text(), "&1 " + f.app.file("eins.glp"));
  menu->actions()[0]->trigger();
  QApplication::processEvents();
  EXPECT_EQ(f.plan().SavingPath, f.app.file("eins.glp"));
  EXPECT_EQ(f.plan().Trackanzahl(), 1);
}

TEST(MainWindowShell, TheTrackListDocksBothWays) {
  MainWindowFixture f;  // the plan window opens maximised: the list sits in the panel
  QDockWidget* dock = f.window->listDock();
  frmWleiste* list = &f.editor->trackList();
  ASSERT_TRUE(dock->isVisible());
  EXPECT_EQ(dock->windowTitle(), "Gleisliste");
  EXPECT_EQ(dock->features(), QDockWidget::NoDockWidgetFeatures);
  EXPECT_EQ(dock->widget(), list);
  EXPECT_EQ(f.window->dockWidgetArea(dock), Qt::LeftDockWidgetArea);

  // A double-click on the panel's title undocks: a tool window at the top left.
  QTest::mouseDClick(dock->titleBarWidget(), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_FALSE(f.shell().ListDocked);
  EXPECT_FALSE(dock->isVisible());
  QMdiSubWindow* own = f.window->listSubWindow();
  EXPECT_TRUE(own->isVisible());
  EXPECT_EQ(own->widget(), list);
  EXPECT_EQ(own->pos(), QPoint(0, 0));
  EXPECT_FALSE(f.window->planSubWindow()->isMaximized());  // it would cover the list
  EXPECT_TRUE(f.window->openWindowTitles().contains("Gleisliste"));

  // "Werkzeugleiste" hides and shows it; the button shows the state.
  f.trigger("Ansicht>Werkzeugleiste");
  EXPECT_FALSE(own->isVisible());
  EXPECT_FALSE(f.window->buttonAction("Werkzeugleiste")->isChecked());
  f.window->buttonAction("Werkzeugleiste")->trigger();
  EXPECT_TRUE(own->isVisible());
  EXPECT_TRUE(f.window->menuAction("Ansicht>Werkzeugleiste")->isChecked());

  // A double-click on the list's background (the strip right of its panel) docks it again; the
  // same double-click going on to the list's new parent must not undock it.
  QTest::mouseDClick(list, Qt::LeftButton, Qt::NoModifier, QPoint(list->width() - 2, list->height() / 2));
  QApplication::processEvents();
  EXPECT_TRUE(f.shell().ListDocked);
  EXPECT_TRUE(dock->isVisible());
  EXPECT_EQ(dock->widget(), list);
  EXPECT_FALSE(own->isVisible());

  // In the panel a double-click on the list's background undocks, as one on the title does.
  QTest::mouseDClick(list, Qt::LeftButton, Qt::NoModifier, QPoint(list->width() - 2, list->height() / 2));
  QApplication::processEvents();
  EXPECT_FALSE(f.shell().ListDocked);
  EXPECT_FALSE(dock->isVisible());
  EXPECT_TRUE(own->isVisible());
}

TEST(MainWindowShell, APlanWindowOpenedNormalLeavesTheListUndocked) {
  MainWindowFixture f(0);
  EXPECT_FALSE(f.shell().ListDocked);
  EXPECT_FALSE(f.window->listDock()->isVisible());
  EXPECT_TRUE(f.window->listSubWindow()->isVisible());
  EXPECT_FALSE(f.window->planSubWindow()->isMaximized());
  // Side by side: both windows share the width.
  const QSize area = f.window->mdiArea()->viewport()->size();
  f.trigger("Fenster>Nebeneinander");
  for (QMdiSubWindow* w : {f.window->listSubWindow(), f.window->planSubWindow()}) {
    EXPECT_EQ(w->geometry().top(), 0);
    EXPECT_EQ(w->geometry().height(), area.height());
    EXPECT_EQ(w->geometry().width(), area.width() / 2);
  }
  EXPECT_FALSE(f.window->listSubWindow()->geometry().intersects(f.window->planSubWindow()->geometry()));
  f.trigger("Fenster>Übereinander");
  for (QMdiSubWindow* w : {f.window->listSubWindow(), f.window->planSubWindow()}) {
    EXPECT_EQ(w->geometry().left(), 0);
    EXPECT_EQ(w->geometry().width(), area.width());
    EXPECT_EQ(w->geometry().height(), area.height() / 2);
  }
  EXPECT_FALSE(f.window->listSubWindow()->geometry().intersects(f.window->planSubWindow()->geometry()));
  EXPECT_FALSE(f.window->menuAction("Fenster>Symbole anordnen")->isEnabled());
}

TEST(MainWindowShell, TheWheelZoomsOverTheWholeWindowAndTouchpadPartsAddUp) {
  MainWindowFixture f;
  const int& offset = f.host->workspace().picture().ZoomOffset;
  f.host->window().ActiveW = true;
  auto turn = [](QWidget* w, int delta) {
    const QPointF at(5, 5);
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                  false);
    QApplication::sendEvent(w, &e);
  };
  turn(f.editor->trackList().trks(), -120);  // over the track list
  EXPECT_EQ(offset, 50);
  turn(f.host->window().canvas(), -60);
  EXPECT_EQ(offset, 50);
  turn(f.host->window().canvas(), -60);
  EXPECT_EQ(offset, 100);
  turn(f.window->toolbar(), 120);
  EXPECT_EQ(offset, 50);
}

TEST(MainWindowShell, AKeyOfAMenuShortcutAndThePlanWindowRunsOnce) {
  MainWindowFixture f;
  f.addTrack();
  PlanEditor& e = f.editor->editor();
  e.SelectAll();
  e.copySelection();
  QWidget* canvas = f.host->window().canvas();
  f.window->activateWindow();
  canvas->setFocus();
  QApplication::processEvents();
  QTest::keyClick(canvas, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(f.plan().Trackanzahl(), 2);
  e.SelectAll();
  QTest::keyClick(canvas, Qt::Key_Delete);
  EXPECT_EQ(f.plan().Trackanzahl(), 0);
}

TEST(MainWindowShell, TheStatusPanelStaysWhenMenusShowTheirTips) {
  MainWindowFixture f;
  f.window->setStatusText("Bibliothek 'A' wird geladen...");
  f.window->statusBar()->showMessage("Tip of a menu entry");
  QApplication::processEvents();
  EXPECT_EQ(f.window->statusText(), "Bibliothek 'A' wird geladen...");
  EXPECT_TRUE(f.window->findChild<QLabel*>("StatusPanel")->isVisible());
  // X and Y stand in the toolbar strip.
  EXPECT_EQ(f.window->findChild<QLabel*>("lblX")->parentWidget(), f.window->toolbar());
}

TEST(MainWindowShell, ToolsAndShellWindowsGetTheirCalls) {
  MainWindowFixture f;
  f.shell().printing.noPrinters = true;  // as `printer off`
  f.trigger("Datei>Drucken...");
  EXPECT_EQ(f.dialogs.messages(), QStringList{printer_texts::kNoPrinter});
  f.window->buttonAction("Bibliothek Laden")->trigger();
  f.trigger("Extras>Optionen");
  f.trigger("Extras>Tipps anzeigen");
  EXPECT_EQ(f.shellWindows, QStringList({"options 3", "options 0", "tips"}));
  // The toolbar's "Text" is the setting DrawText.
  f.window->buttonAction("Text")->trigger();
  EXPECT_TRUE(f.program->Settings.DrawText);
  EXPECT_TRUE(f.window->buttonAction("Text")->isChecked());
}

TEST(MainWindowShell, StartUpShowsTheTipThenTheCommandLinesPlan) {
  MainWindowFixture f;
  f.addTrack();
  const QString file = f.app.write("start.glp", f.plan().planFileBytes());
  f.shell().newPlan();  // answered No: the recorder's default
  f.dialogs.clear();
  struct Case {
    bool ready;
    bool showTips;
    QStringList windows;
  };
  for (const Case& c : {Case{true, true, {"tips"}}, Case{true, false, {}}, Case{false, true, {}}}) {
    f.shellWindows.clear();
    f.program->Settings.ShowTips = c.showTips;
    finishStartupWindows(f.shell(), f.host->window(), c.ready, file);
    EXPECT_EQ(f.shellWindows, c.windows);
    EXPECT_EQ(f.plan().Trackanzahl(), 1);
    EXPECT_EQ(f.plan().SavingPath, file);
    EXPECT_TRUE(f.dialogs.entries.empty());
  }
}

// Start-up shows the tip while it still runs: before the command line's plan opens and before
// the splash goes; the pointer is the normal one while the tip waits for the user.
TEST(MainWindowShell, TheTipComesBeforeTheSplashGoes) {
  MainWindowFixture f;
  f.addTrack();
  const QString file = f.app.write("start.glp", f.plan().planFileBytes());
  f.plan().ChangeSinceLastSave = false;
  QStringList steps;
  f.onTips = [&] {
    steps << QStringLiteral("tips, plan %1, busy %2")
                 .arg(f.plan().SavingPath == file)
                 .arg(QGuiApplication::overrideCursor() != nullptr);
  };
  f.program->Settings.ShowTips = true;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);  // as start-up left it
  finishStartupWindows(f.shell(), f.host->window(), true, file, [&] {
    steps << QStringLiteral("splash gone, plan %1").arg(f.plan().SavingPath == file);
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  });
  EXPECT_EQ(steps, QStringList({"tips, plan 0, busy 0", "splash gone, plan 1"}));
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(MainWindowShell, WithoutLibrariesStartUpSaysSoAndOpensTheOptions) {
  MainWindowFixture f(2, false);
  f.program->Settings.ShowTips = false;
  finishStartupWindows(f.shell(), f.host->window(), true, QString());
  EXPECT_EQ(f.dialogs.messages(), QStringList{PlanWindow::kNoLibraries});
  EXPECT_EQ(f.shellWindows, QStringList{"options 0"});
  EXPECT_TRUE(f.shell().HaveGLP);  // the plan window opened all the same
}
