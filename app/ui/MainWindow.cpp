#include "app/ui/MainWindow.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

#include "app/FerolinProgram.h"
#include "app/SettingsMapping.h"
#include "app/WindowGeometry.h"
#include "app/ui/UnloadedLibrariesDialog.h"
#include "editor/ui/EditMenu.h"
#include "editor/ui/EditorWindows.h"
#include "editor/ui/PlanWindowEditor.h"
#include "editor/ui/frmWleiste.h"
#include "render/ui/PlanWindow.h"


MainWindow::MainWindow(FerolinProgram& program, QWidget* parent) : QMainWindow(parent), program_(&program) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QStringLiteral("Ferolin"));
  statusBar();
}

void MainWindow::setPlanWindow(PlanWindow* window) {
  setCentralWidget(window);
  if (!lblX_) {
    lblX_ = new QLabel(this);
    lblY_ = new QLabel(this);
    lblX_->setObjectName(QStringLiteral("lblX"));
    lblY_->setObjectName(QStringLiteral("lblY"));
    for (QLabel* l : {lblX_, lblY_}) {
      l->setMinimumWidth(90);
      statusBar()->addPermanentWidget(l);
    }
  }
  connect(window, &PlanWindow::pointerPositionChanged, this, [this](const QString& x, const QString& y) {
    lblX_->setText(x);
    lblY_->setText(y);
  });
}

void MainWindow::setEditor(EditorWindows* editor) {
  editor_ = editor;
  menuBar()->addMenu(createEditMenu(editor->bridge(), this));
  connect(&editor->bridge(), &PlanWindowEditor::statusTextChanged, this, &MainWindow::setStatusText);
  connect(&editor->bridge(), &PlanWindowEditor::unloadedLibrariesRequested, this, [this, editor] {
    UnloadedLibrariesDialog dialog(program_->Libraries, this);
    dialog.exec();
    editor->editor().trackList().RefreshEntrys();
  });
  frmWleiste* list = &editor->trackList();
  connect(list, &frmWleiste::settingsChanged, this,
          [this, editor] { storeEditorSettings(program_->Settings, editor->editor().settings()); });
  auto* dock = new QDockWidget(list->windowTitle(), this);
  dock->setObjectName(QStringLiteral("ListDock"));
  dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  list->setWindowFlags(Qt::Widget);
  dock->setWidget(list);
  addDockWidget(Qt::LeftDockWidgetArea, dock);
  setStatusText(TrackList::kNoTrackChosen);
  list->loadWindow();
}

void MainWindow::setStatusText(const QString& text) { statusBar()->showMessage(text); }
QString MainWindow::statusText() const { return statusBar()->currentMessage(); }

void MainWindow::showAsStored() {
  const WindowPlacement p = mainWindowPlacement(program_->Settings);
  QRect r = p.normalRect;
  // A place stored on a screen that is gone now would leave the window out of reach.
  const QScreen* screen = QGuiApplication::screenAt(r.center());
  if (!screen || r.width() < 100 || r.height() < 100) {
    const QRect avail = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                         : QRect(0, 0, 800, 600);
    r.setSize(r.size().expandedTo(QSize(400, 300)).boundedTo(avail.size()));
    r.moveCenter(avail.center());
  }
  setGeometry(r);
  if (p.state == kWindowMaximized) {
    // Without a window manager "maximised" means nothing: fill the screen ourselves.
    if (const QScreen* s = QGuiApplication::primaryScreen()) setGeometry(s->availableGeometry());
    showMaximized();
  }
  else
    showNormal();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!saved_) {
    WindowPlacement p;
    p.state = isMinimized() ? kWindowMinimized : isMaximized() ? kWindowMaximized : kWindowNormal;
    p.normalRect = (isMaximized() || isMinimized()) ? normalGeometry() : geometry();
    storeMainWindowPlacement(program_->Settings, p);
    if (editor_) storeEditorSettings(program_->Settings, editor_->editor().settings());
    program_->saveSettings();
    saved_ = true;
  }
  event->accept();
}
