/*
 * Hosts the main window: an MDI client area holding the plan window and the track list's window, a
 * left panel the list can dock into instead, and menus and a toolbar built from the shell's
 * tables. Construction and setPlanWindow come first; setEditor then creates the Shell that every
 * menu, button, wheel and close action runs through, and only then builds menus, toolbar and list.
 * After each action, refreshCommands pulls captions and enabled and checked states back from the
 * shell. layoutChanged places the list by the shell's listShown and ListDocked flags. closeEvent
 * asks the shell first, then stores the window placement and the settings.
 */
#include "app/ui/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QWheelEvent>

#include "app/FerolinProgram.h"
#include "app/RecentPlans.h"
#include "app/SettingsMapping.h"
#include "app/ShellMenus.h"
#include "app/WindowGeometry.h"
#include "app/ui/DesktopDocuments.h"
#include "app/ui/ShellWindowCalls.h"
#include "app/ui/UnloadedLibrariesDialog.h"
#include "editor/ui/EditorWindows.h"
#include "editor/ui/PlanWindowEditor.h"
#include "editor/ui/frmWleiste.h"
#include "render/ui/PlanWindow.h"

namespace {

// A toolbar picture drawn in a few strokes: no theme files to read, no font to load, so the
// toolbar costs nothing at start-up.
QIcon buttonIcon(const QString& key) {
  // Draws on a transparent 24x24 pixmap; a key that matches no branch below gives an empty,
  // transparent icon.
  QPixmap pixmap(24, 24);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(40, 40, 40), 1.5));
  const QColor fill(250, 250, 250);
  auto page = [&](QRectF r) {
    p.setBrush(fill);
    p.drawRect(r);
  };
  auto arrow = [&](bool back) {
    // With back set, the arrow points left: the shaft runs from x 19 to 5, and the head strokes go
    // from 5 to 10 and up or down by 5. Forward mirrors this.
    const qreal y = 12, x0 = back ? 19 : 5, x1 = back ? 5 : 19, head = back ? 5 : -5;
    p.drawLine(QPointF(x0, y), QPointF(x1, y));
    p.drawLine(QPointF(x1, y), QPointF(x1 + head, y - 5));
    p.drawLine(QPointF(x1, y), QPointF(x1 + head, y + 5));
  };
  if (key == QStringLiteral("Neuer Gleisplan")) {
    page({5, 3, 14, 18});
  } else if (key == QStringLiteral("Gleisplan Öffnen")) {
    p.setBrush(QColor(240, 200, 90));
    p.drawPolygon(QPolygonF({{2, 7}, {9, 7}, {11, 9}, {21, 9}, {21, 20}, {2, 20}}));
  } else if (key == QStringLiteral("Gleisplan Speichern")) {
    p.setBrush(QColor(70, 110, 190));
    p.drawRect(QRectF(3, 3, 18, 18));
    page({7, 3, 10, 7});
  } else if (key == QStringLiteral("Gleisplan Drucken")) {
    page({7, 3, 10, 7});
    p.setBrush(QColor(190, 190, 190));
    p.drawRect(QRectF(3, 10, 18, 8));
    page({7, 15, 10, 6});
  } else if (key == QStringLiteral("Druckvorschau")) {
    page({4, 3, 12, 16});
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(14, 13), 4, 4);
    p.drawLine(QPointF(17, 16), QPointF(21, 20));
  } else if (key == QStringLiteral("Ausschneiden")) {
    p.drawLine(QPointF(7, 3), QPointF(16, 15));
    p.drawLine(QPointF(17, 3), QPointF(8, 15));
    p.drawEllipse(QPointF(7, 18), 3, 3);
    p.drawEllipse(QPointF(17, 18), 3, 3);
  } else if (key == QStringLiteral("Kopieren")) {
    page({3, 3, 11, 13});
    page({9, 8, 11, 13});
  } else if (key == QStringLiteral("Einfügen")) {
    p.setBrush(QColor(200, 160, 100));
    p.drawRect(QRectF(4, 4, 14, 17));
    page({9, 9, 11, 12});
  } else if (key == QStringLiteral("Rückgängig")) {
    arrow(true);
  } else if (key == QStringLiteral("Wiederherstellen")) {
    arrow(false);
  } else if (key == QStringLiteral("Bibliothek Laden")) {
    p.setBrush(QColor(150, 60, 60));
    p.drawRect(QRectF(5, 3, 14, 18));
    p.drawLine(QPointF(8, 3), QPointF(8, 21));
  } else if (key == QStringLiteral("Werkzeugleiste")) {
    page({3, 3, 18, 18});
    for (qreal y : {8.0, 12.0, 16.0}) p.drawLine(QPointF(6, y), QPointF(18, y));
  } else if (key == QStringLiteral("Grundplatte festlegen")) {
    p.setBrush(QColor(200, 170, 120));
    p.drawPolygon(QPolygonF({{2, 15}, {8, 8}, {22, 8}, {16, 15}}));
  } else if (key == QStringLiteral("Text")) {
    p.setPen(QPen(QColor(40, 40, 40), 2.5));
    p.drawLine(QPointF(5, 5), QPointF(19, 5));
    p.drawLine(QPointF(12, 5), QPointF(12, 20));
  } else if (key == QStringLiteral("3D")) {
    p.setBrush(QColor(160, 190, 230));
    p.drawPolygon(QPolygonF({{4, 9}, {10, 4}, {20, 4}, {20, 14}, {14, 20}, {4, 20}}));
    p.drawLine(QPointF(4, 9), QPointF(14, 9));
    p.drawLine(QPointF(14, 9), QPointF(20, 4));
    p.drawLine(QPointF(14, 9), QPointF(14, 20));
  } else if (key == QStringLiteral("Hilfe")) {
    p.setBrush(QColor(70, 110, 190));
    p.drawEllipse(QPointF(12, 12), 9, 9);
    p.setPen(QPen(Qt::white, 2.5));
    // Qt arc angles are in sixteenths of a degree: starting at 180 degrees and sweeping 270
    // degrees clockwise draws the question mark's hook.
    p.drawArc(QRectF(8.5, 6, 7, 7), 180 * 16, -270 * 16);
    p.drawLine(QPointF(12, 13), QPointF(12, 15));
    p.drawPoint(QPointF(12, 18));
  }
  return QIcon(pixmap);
}

// A window's title as its title bar shows it: the "[*]" placeholder as "*" while modified.
QString shownTitle(const QWidget* w) {
  QString title = w->windowTitle();
  // "plan.glp[*] - Bearbeiten" becomes "plan.glp* - Bearbeiten" while modified and "plan.glp -
  // Bearbeiten" otherwise.
  return title.replace(QLatin1String("[*]"), w->isWindowModified() ? QLatin1String("*") : QLatin1String(""));
}

}  // namespace

// windowCalls is taken here, before any shell exists; setEditor passes it on to the Shell it
// creates.
MainWindow::MainWindow(FerolinProgram& program, QWidget* parent)
    : QMainWindow(parent), windowCalls(shellWindowCalls()), program_(&program) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QStringLiteral("Ferolin"));
  mdi_ = new QMdiArea(this);
  mdi_->setObjectName(QStringLiteral("ClientArea"));
  // Activating the track list must not maximise it over the plan.
  mdi_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
  setCentralWidget(mdi_);

  // One permanent panel: status tips of the menus never cover it.
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("StatusPanel"));
  statusBar()->addPermanentWidget(status_, 1);
  // Beside it while a track is chosen: how placing ends.
  placingHint_ = new QLabel(this);
  placingHint_->setObjectName(QStringLiteral("PlacingHint"));
  statusBar()->addPermanentWidget(placingHint_);

  toolbar_ = new QToolBar(QStringLiteral("Symbolleiste"), this);
  toolbar_->setObjectName(QStringLiteral("Symbolleiste"));
  toolbar_->setMovable(false);
  toolbar_->setFloatable(false);
  toolbar_->toggleViewAction()->setVisible(false);
  toolbar_->setContextMenuPolicy(Qt::PreventContextMenu);
  addToolBar(Qt::TopToolBarArea, toolbar_);
  auto* gap = new QWidget(toolbar_);
  gap->setFixedWidth(24);
  // The gap is the anchor for buildToolbar: buttons and their separators are inserted before it,
  // so they stand left of the X/Y readout.
  firstStripAction_ = toolbar_->addWidget(gap);
  lblX_ = new QLabel(this);
  lblY_ = new QLabel(this);
  lblX_->setObjectName(QStringLiteral("lblX"));
  lblY_->setObjectName(QStringLiteral("lblY"));
  for (auto [caption, label] : {std::pair{"X:", lblX_}, std::pair{"Y:", lblY_}}) {
    auto* name = new QLabel(QString::fromLatin1(caption), toolbar_);
    name->setContentsMargins(8, 0, 4, 0);
    toolbar_->addWidget(name);
    // Both readouts start at "0,00 cm" and take at least 90 pixels each.
    label->setText(QStringLiteral("0,00 cm"));
    label->setMinimumWidth(90);
    toolbar_->addWidget(label);
  }
  // openDocument, chooseProgramFor and startDetached call through these replaceable function
  // members and return false when one is empty.
  openDocumentWith = openWithDefaultProgram;
  chooseProgramWith = openWithChosenProgram;
  startProgram = [](const QString& program) { return QProcess::startDetached(program, {}); };
}

MainWindow::~MainWindow() {
  // The application-wide event filter from setEditor goes first, so no event reaches this window
  // while it is torn down; the shell is then reset before the other members.
  qApp->removeEventFilter(this);
  shell_.reset();
}

void MainWindow::setPlanWindow(PlanWindow* window) {
  planWindow_ = window;
  planSub_ = new QMdiSubWindow(mdi_);
  planSub_->setObjectName(QStringLiteral("frmGlp"));
  // With WA_DeleteOnClose off, closing only hides the sub-window; eventFilter turns its close box
  // into the shell's closePlanWindow.
  planSub_->setAttribute(Qt::WA_DeleteOnClose, false);
  planSub_->setWidget(window);
  planSub_->setWindowTitle(QStringLiteral("Unbenannt - Bearbeiten"));
  mdi_->addSubWindow(planSub_);
  planSub_->installEventFilter(this);
  // It stays hidden until planWindowShown(true) places it from the settings.
  planSub_->hide();
  // The toolbar's X and Y readouts follow the plan window's pointer position signal.
  connect(window, &PlanWindow::pointerPositionChanged, this, [this](const QString& x, const QString& y) {
    lblX_->setText(x);
    lblY_->setText(y);
  });
}

void MainWindow::setEditor(EditorWindows* editor) {
  editor_ = editor;
  // The editor's windows and the workspace may go before the main window: the shell goes first.
  connect(editor, &QObject::destroyed, this, [this] {
    // Resetting the shell when the editor is destroyed keeps it from outliving the workspace and
    // dialogs it was given.
    shell_.reset();
    editor_ = nullptr;
  });
  ShellParts parts;
  parts.settings = &program_->Settings;
  parts.libraries = &program_->Libraries;
  parts.workspace = &editor->workspace();
  parts.dialogs = &editor->planWindow().dialogs();
  parts.appPath = program_->AppPath();
  parts.tools = providedPlanTools();
  parts.windows = windowCalls;
  shell_ = std::make_unique<Shell>(parts, *this);
  // A plan window that opens maximised takes the list into the left panel.
  shell_->ListDocked = program_->Settings.GLPWindowState == kWindowMaximized;
  // The context menu's actions come from the same shell object as the menus.
  editor->bridge().setContextMenuActions(shellContextMenuActions(*shell_));

  buildMenus();
  buildToolbar();
  buildTrackList();

  connect(&editor->bridge(), &PlanWindowEditor::commandsChanged, this, [this] { refreshCommands(); });
  connect(&editor->bridge(), &PlanWindowEditor::statusTextChanged, this, &MainWindow::setStatusText);
  connect(&editor->bridge(), &PlanWindowEditor::placingHintChanged, placingHint_, &QLabel::setText);
  // After the unloaded-libraries dialog, which works on the program's library set, the track
  // list's entries are rebuilt.
  connect(&editor->bridge(), &PlanWindowEditor::unloadedLibrariesRequested, this, [this, editor] {
    UnloadedLibrariesDialog dialog(program_->Libraries, this);
    dialog.exec();
    editor->editor().trackList().RefreshEntrys();
  });
  // The status panel shows the no-track-chosen text until the editor reports its own.
  setStatusText(TrackList::kNoTrackChosen);
  // Every wheel step over the window zooms the plan, over the track list too.
  qApp->installEventFilter(this);
  // This is the first call that does anything: layoutChanged returns early while there is no
  // shell.
  layoutChanged();
}

void MainWindow::buildMenus() {
  const auto& items = shellMenuItems();
  // menuActions_ runs parallel to shellMenuItems(): index i holds the action for item i, so
  // refreshCommands and menuAction can look entries up by that index.
  menuActions_.assign(items.size(), nullptr);
  QMenu* top = nullptr;
  QMenu* sub = nullptr;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const ShellMenuItem& item = items[i];
    if (item.depth == 0) {
      top = menuBar()->addMenu(item.caption);
      menuActions_[i] = top->menuAction();
      // Every top menu refreshes captions and states right before it opens.
      connect(top, &QMenu::aboutToShow, this, &MainWindow::refreshCommands);
      if (item.windowList) {
        QMenu* windows = top;
        connect(windows, &QMenu::aboutToShow, this, [this, windows] { fillWindowMenu(windows); });
      }
      continue;
    }
    // Depth-2 items go into the most recent submenu, or into the current top menu when no submenu
    // has been built yet.
    QMenu* into = item.depth == 2 && sub ? sub : top;
    if (item.separatorBefore) into->addSeparator();
    if (item.submenu) {
      sub = into->addMenu(item.caption);
      menuActions_[i] = sub->menuAction();
      if (item.recentList) {
        QMenu* recent = sub;
        connect(recent, &QMenu::aboutToShow, this, [this, recent] { fillRecentMenu(recent); });
      }
      continue;
    }
    QAction* a = into->addAction(item.caption);
    if (!item.shortcut.isEmpty()) a->setShortcut(QKeySequence(item.shortcut));
    a->setCheckable(item.checkable);
    if (item.action)
      connect(a, &QAction::triggered, this, [this, run = item.action] {
        // run works on the shell by reference; refreshCommands then brings every menu and button
        // up to date with what it changed.
        run(*shell_);
        refreshCommands();
      });
    menuActions_[i] = a;
  }
}

void MainWindow::buildToolbar() {
  const auto& buttons = toolbarButtons();
  buttonActions_.assign(buttons.size(), nullptr);
  // A separator goes in wherever the group number differs from the previous button's. For example,
  // groups 1, 1, 2, 3 give separators before the third and fourth buttons.
  int group = buttons.empty() ? 0 : buttons.front().group;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const ToolbarButton& b = buttons[i];
    if (b.group != group) toolbar_->insertSeparator(firstStripAction_);
    group = b.group;
    auto* a = new QAction(buttonIcon(b.key), b.key, toolbar_);
    a->setObjectName(b.key);
    a->setToolTip(b.toolTip);
    a->setCheckable(b.checkable);
    toolbar_->insertAction(firstStripAction_, a);
    if (b.action)
      connect(a, &QAction::triggered, this, [this, run = b.action] {
        run(*shell_);
        refreshCommands();
      });
    buttonActions_[i] = a;
  }
}

void MainWindow::buildTrackList() {
  frmWleiste* list = &editor_->trackList();
  connect(list, &frmWleiste::settingsChanged, this,
          [this] { storeEditorSettings(program_->Settings, editor_->editor().settings()); });
  // The double-click that asks goes on to the list's parent: in the panel that undocks at once,
  // so the way is decided now and taken afterwards (docking first would let the panel undock).
  connect(list, &frmWleiste::dockRequested, this, [this] {
    if (!shell_) return;
    // The direction is taken now, from the current state; if the shell is gone when the queued
    // call runs, nothing happens.
    const bool dock = !shell_->ListDocked;
    QMetaObject::invokeMethod(
        this, [this, dock] { if (shell_) shell_->setDocked(dock); }, Qt::QueuedConnection);
  });

  dock_ = new QDockWidget(QStringLiteral("Gleisliste"), this);
  dock_->setObjectName(QStringLiteral("Gleisliste"));
  // A fixed panel: neither floating nor movable nor closable.
  dock_->setFeatures(QDockWidget::NoDockWidgetFeatures);
  dockTitle_ = new QLabel(QStringLiteral("Gleisliste"), dock_);
  dockTitle_->setObjectName(QStringLiteral("GleislisteTitel"));
  // autoFillBackground is needed for the Window colour, the highlight, to be painted behind the
  // title text.
  dockTitle_->setAutoFillBackground(true);
  QPalette pal = dockTitle_->palette();
  pal.setColor(QPalette::Window, pal.color(QPalette::Highlight));
  pal.setColor(QPalette::WindowText, Qt::white);
  dockTitle_->setPalette(pal);
  QFont bold = dockTitle_->font();
  bold.setBold(true);
  dockTitle_->setFont(bold);
  dockTitle_->setContentsMargins(4, 2, 4, 2);
  // Both the title label and the dock are watched, so a double-click on either one undocks the
  // list (see eventFilter).
  dockTitle_->installEventFilter(this);
  dock_->setTitleBarWidget(dockTitle_);
  dock_->installEventFilter(this);
  addDockWidget(Qt::LeftDockWidgetArea, dock_);
  dock_->hide();

  // The list's window gets only a title and a close button, with no minimise or maximise box.
  listSub_ = new QMdiSubWindow(mdi_, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  listSub_->setObjectName(QStringLiteral("frmWleiste"));
  listSub_->setAttribute(Qt::WA_DeleteOnClose, false);
  listSub_->setWindowTitle(QStringLiteral("Gleisliste"));
  mdi_->addSubWindow(listSub_);
  listSub_->installEventFilter(this);
  listSub_->hide();

  // Qt::Widget clears the list's own top-level flags, so it can sit inside the dock or the
  // sub-window.
  list->setWindowFlags(Qt::Widget);
  // Into its place before it shows: shown on its own it would first open a window of its own.
  if (shell_->ListDocked)
    dock_->setWidget(list);
  else
    listSub_->setWidget(list);
  // loadWindow runs only once the list sits in its container.
  list->loadWindow();
}

// This is the list's preferred width, but at least 200 pixels; it is 0 before an editor is set.
int MainWindow::listWidth() const { return editor_ ? std::max(editor_->trackList().sizeHint().width(), 200) : 0; }

void MainWindow::layoutChanged() {
  if (!shell_) return;
  // The toolbar and the rulers follow the settings flags SysLeiste and Lineale on every call.
  toolbar_->setVisible(program_->Settings.SysLeiste);
  if (planWindow_) planWindow_->setRulersVisible(program_->Settings.Lineale);
  frmWleiste* list = &editor_->trackList();
  // There are three cases: the list is hidden, the list is in the left dock, or the list is in its
  // own MDI window. In each case the list widget moves to its container only when it is not
  // already there.
  if (!shell_->listShown) {
    dock_->hide();
    listSub_->hide();
  } else if (shell_->ListDocked) {
    if (dock_->widget() != list) {
      // The plan window takes back the room the list's window had: maximised again when
      // undocking had restored it, else moved left by the list's width.
      if (planSub_ && !planSub_->isHidden() && listSub_->widget() == list) {
        // For example, a plan window at x=250 beside a 220-wide list window moves to x=30;
        // std::max stops it at the left edge.
        if (planWasMaximized_)
          planSub_->showMaximized();
        else if (!planSub_->isMaximized())
          planSub_->move(std::max(0, planSub_->x() - listSub_->width()), planSub_->y());
      }
      // The flag is cleared on every move into the dock, so it only carries over from the latest
      // undock.
      planWasMaximized_ = false;
      listSub_->setWidget(nullptr);
      dock_->setWidget(list);
    }
    list->show();
    listSub_->hide();
    dock_->show();
  } else {
    if (listSub_->widget() != list) {
      dock_->setWidget(nullptr);
      listSub_->setWidget(list);
    }
    dock_->hide();
    layout()->activate();  // the client area takes the panel's room now
    const QSize area = mdi_->viewport()->size();
    const int width = listWidth();
    // A maximised plan window would cover the list: it moves beside it.
    if (planSub_ && planSub_->isMaximized()) {
      // Remembered so that docking again maximises the plan window back.
      planWasMaximized_ = true;
      planSub_->showNormal();
      // The plan window goes right of the list and keeps at least 200 pixels of width, even in a
      // narrower area.
      planSub_->setGeometry(width, 0, std::max(200, area.width() - width), area.height());
    }
    list->show();
    listSub_->showNormal();
    listSub_->setGeometry(QRect(QPoint(0, 0), QSize(width, area.height())));
    // raise keeps the list above a plan window that may overlap it.
    listSub_->raise();
  }
  refreshCommands();
}

void MainWindow::refreshCommands() {
  if (!shell_) return;
  showUnsavedChanges();
  const auto& items = shellMenuItems();
  for (std::size_t i = 0; i < items.size(); ++i) {
    QAction* a = menuActions_[i];
    if (!a) continue;
    // Captions can change as well as states: shellMenuEntry works out the caption, enabled and
    // checked from the shell's current state.
    const MenuEntry e = shellMenuEntry(items[i], *shell_);
    a->setText(e.caption);
    a->setEnabled(e.enabled);
    if (items[i].checkable) a->setChecked(e.checked);
  }
  const auto& buttons = toolbarButtons();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    // buttonActions_ is indexed like toolbarButtons(), so both must keep the same order.
    buttonActions_[i]->setEnabled(buttonEnabled(buttons[i], *shell_));
    if (buttons[i].checkable) buttonActions_[i]->setChecked(buttonPressed(buttons[i], *shell_));
  }
}

void MainWindow::fillRecentMenu(QMenu* menu) {
  // The submenu is rebuilt from the shell's recent plans each time it opens; entry k opens recent
  // plan k.
  menu->clear();
  if (!shell_) return;
  const QStringList recent = shell_->recentPlans();
  for (int k = 0; k < recent.size(); ++k) {
    QAction* a = menu->addAction(recentPlanCaption(k, recent[k]));
    // Queued: the menu closes before the plan's questions and its loading start.
    connect(a, &QAction::triggered, this, [this, k] {
      QMetaObject::invokeMethod(
          this,
          [this, k] {
            if (!shell_) return;
            shell_->openRecentPlan(k);
            refreshCommands();
          },
          Qt::QueuedConnection);
    });
  }
}

void MainWindow::fillWindowMenu(QMenu* menu) {
  // Only the entries added last time are removed, so the menu's own commands stay. deleteLater is
  // used because the menu may still be handling one of those actions.
  for (QAction* a : windowEntries_) {
    menu->removeAction(a);
    a->deleteLater();
  }
  windowEntries_.clear();
  const QList<QMdiSubWindow*> windows = mdi_->subWindowList(QMdiArea::CreationOrder);
  bool first = true;
  for (QMdiSubWindow* w : windows) {
    // Hidden sub-windows, such as a closed plan window or list, get no entry; the separator is
    // added only before the first shown window.
    if (w->isHidden()) continue;
    if (first) windowEntries_.push_back(menu->addSeparator());
    first = false;
    QAction* a = menu->addAction(shownTitle(w));
    a->setCheckable(true);
    a->setChecked(w == mdi_->activeSubWindow());
    connect(a, &QAction::triggered, this, [this, w] { mdi_->setActiveSubWindow(w); });
    windowEntries_.push_back(a);
  }
}

QAction* MainWindow::menuAction(const QString& path) const {
  const int i = findMenuItem(shellMenuItems(), path);
  // The result is null for an unknown path, and also before buildMenus has run.
  return i < 0 || menuActions_.empty() ? nullptr : menuActions_[std::size_t(i)];
}

QAction* MainWindow::buttonAction(const QString& key) const {
  const auto& buttons = toolbarButtons();
  // Buttons are found by key in table order; the result is null for an unknown key or before
  // buildToolbar has run.
  for (std::size_t i = 0; i < buttons.size() && i < buttonActions_.size(); ++i)
    if (buttons[i].key == key) return buttonActions_[i];
  return nullptr;
}

void MainWindow::setStatusText(const QString& text) { status_->setText(text); }
QString MainWindow::statusText() const { return status_->text(); }

void MainWindow::storePlanPlacement() {
  if (!planSub_ || planSub_->isHidden()) return;
  WindowPlacement p;
  // Minimised is checked before maximised; a minimised state makes storePlanWindowPlacement store
  // nothing.
  p.state = planSub_->isMinimized() ? kWindowMinimized : planSub_->isMaximized() ? kWindowMaximized : kWindowNormal;
  // Outside the normal state, the whole client area is stored instead of the sub-window's current
  // geometry.
  p.normalRect = p.state == kWindowNormal ? planSub_->geometry() : QRect(QPoint(0, 0), mdi_->viewport()->size());
  const bool docked = shell_ && shell_->ListDocked && shell_->listShown;
  // For example, with a 220-wide docked panel and the plan window at x=30, the left edge is stored
  // as (30 + 220) * 15 = 3750 twips.
  storePlanWindowPlacement(program_->Settings, p, docked ? dock_->width() : 0);
}

void MainWindow::planWindowShown(bool shown) {
  if (!planSub_) return;
  if (!shown) {
    // The placement is stored before hiding, while the geometry is still the shown one.
    storePlanPlacement();
    planSub_->hide();
    refreshCommands();
    return;
  }
  // A window that is already shown is left where it is, so repeated calls do not reset a window
  // the user moved.
  if (!planSub_->isHidden()) return;
  // The list's width is passed only when the list stands in its own window; when it is docked, the
  // client area already excludes the panel.
  const WindowPlacement p = planWindowPlacement(program_->Settings, mdi_->viewport()->size(),
                                                shell_ && !shell_->ListDocked ? listWidth() : 0);
  planSub_->show();
  if (p.state == kWindowMaximized)
    planSub_->showMaximized();
  else
    planSub_->setGeometry(p.normalRect);
  refreshCommands();
}

void MainWindow::planLayoutChanged() {
  // The scroll bars are rescaled to the new plan layout before the commands are refreshed.
  if (planWindow_) planWindow_->ScaleScrollBars();
  refreshCommands();
}

void MainWindow::arrangeWindows(WindowArrangement how) {
  // Cascade is left to QMdiArea; the other two arrangements split the area evenly among the shown,
  // non-minimised windows, in creation order.
  if (how == WindowArrangement::Cascade) {
    mdi_->cascadeSubWindows();
    return;
  }
  QList<QMdiSubWindow*> shown;
  for (QMdiSubWindow* w : mdi_->subWindowList(QMdiArea::CreationOrder))
    if (!w->isHidden() && !w->isMinimized()) shown << w;
  if (shown.isEmpty()) return;
  const QSize area = mdi_->viewport()->size();
  const int n = int(shown.size());
  for (int i = 0; i < n; ++i) {
    QMdiSubWindow* w = shown[i];
    w->showNormal();
    // For example, two windows side by side in a 1000x600 area get (0,0,500,600) and
    // (500,0,500,600); integer division can leave a few pixels free at the far edge.
    if (how == WindowArrangement::SideBySide)
      w->setGeometry(i * area.width() / n, 0, area.width() / n, area.height());
    else
      w->setGeometry(0, i * area.height() / n, area.width(), area.height() / n);
  }
}

void MainWindow::trackListOptions() {
  editor_->trackList().showProps(true);
  // After the list's options, the editor's current settings are written back into the program
  // settings.
  storeEditorSettings(program_->Settings, editor_->editor().settings());
}

void MainWindow::closeMainWindow() { close(); }

// Each of these returns false, without calling anything, when its function member is empty.
bool MainWindow::openDocument(const QString& path) { return openDocumentWith && openDocumentWith(path); }
bool MainWindow::chooseProgramFor(const QString& path) { return chooseProgramWith && chooseProgramWith(path); }
bool MainWindow::startDetached(const QString& program) { return startProgram && startProgram(program); }

QStringList MainWindow::openWindowTitles() const {
  QStringList titles;
  for (QMdiSubWindow* w : mdi_->subWindowList(QMdiArea::CreationOrder))
    if (!w->isHidden()) titles << shownTitle(w);
  return titles;
}

void MainWindow::planCaptionChanged(const QString& caption) {
  // Before setPlanWindow there is no sub-window to give a title.
  if (!planSub_) return;
  // "oval.glp* - Bearbeiten" while the plan holds unsaved changes: Qt shows the marker.
  const int suffix = int(caption.lastIndexOf(QLatin1String(" - ")));
  // For example, "oval.glp - Bearbeiten" becomes "oval.glp[*] - Bearbeiten"; a caption without " -
  // " gets the marker at its end.
  planSub_->setWindowTitle(suffix < 0 ? caption + QLatin1String("[*]")
                                      : caption.left(suffix) + QLatin1String("[*]") + caption.mid(suffix));
  showUnsavedChanges();
}

void MainWindow::showUnsavedChanges() {
  // Clearing the flag set by eventFilter lets the next mouse or key release queue another check.
  markerPending_ = false;
  // The marker shows only while a plan is open and has changes since the last save.
  const bool unsaved = shell_ && shell_->HaveGLP && shell_->plan().ChangeSinceLastSave;
  if (planSub_) planSub_->setWindowModified(unsaved);
}

void MainWindow::showAsStored() {
  const WindowPlacement p = mainWindowPlacement(program_->Settings);
  QRect r = p.normalRect;
  // A place stored on a screen that is gone now would leave the window out of reach.
  const QScreen* screen = QGuiApplication::screenAt(r.center());
  if (!screen || r.width() < 100 || r.height() < 100) {
    const QRect avail = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                         : QRect(0, 0, 800, 600);
    // For example, a stored 50x40 window grows to 400x300, capped to the screen's available size,
    // and is centred on the primary screen.
    r.setSize(r.size().expandedTo(QSize(400, 300)).boundedTo(avail.size()));
    r.moveCenter(avail.center());
  }
  setGeometry(r);
  // The plain geometry is set first in either case, so leaving the maximised state returns to it.
  if (p.state == kWindowMaximized) {
    // Without a window manager "maximised" means nothing: fill the screen ourselves.
    if (const QScreen* s = QGuiApplication::primaryScreen()) setGeometry(s->availableGeometry());
    showMaximized();
  } else {
    showNormal();
  }
  // layoutChanged comes last, so the list is placed in the window's final size.
  layoutChanged();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
      // Whatever the user just did may have changed the plan: the title's marker follows once
      // the event is handled.
      if (!markerPending_) {
        markerPending_ = true;
        // Queued, so the check runs after the event has been handled; the flag keeps a burst of
        // releases down to one queued call.
        QMetaObject::invokeMethod(this, &MainWindow::showUnsavedChanges, Qt::QueuedConnection);
      }
      break;
    case QEvent::Wheel: {
      auto* w = qobject_cast<QWidget*>(watched);
      // Only wheel events over this window or its children zoom; any other window's wheel events
      // go on as usual.
      if (!shell_ || !w || (w != this && !isAncestorOf(w))) break;
      const QPoint delta = static_cast<QWheelEvent*>(event)->angleDelta();
      // Touchpads send small parts of a step; they add up.
      shell_->wheel(delta.y() != 0 ? delta.y() : delta.x());
      refreshCommands();
      // Returning true consumes the event, so no scroll area scrolls as well.
      return true;
    }
    case QEvent::Close:
      if (watched == planSub_ && shell_) {
        // The close box: the close check decides, and the window is hidden, not destroyed.
        event->ignore();
        shell_->closePlanWindow();
        return true;
      }
      if (watched == listSub_ && shell_) {
        event->ignore();
        // Closing the list's window goes through the shell's toggle, so its listShown flag keeps
        // matching what is shown.
        if (shell_->listShown) shell_->toggleTrackList();
        return true;
      }
      break;
    case QEvent::MouseButtonDblClick:
      if ((watched == dockTitle_ || watched == dock_) && shell_) {
        // A double-click on the docked panel's title or frame undocks the list at once.
        shell_->setDocked(false);
        return true;
      }
      break;
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Once the settings are stored, saved_ lets a later close go through without asking the shell
  // again.
  if (saved_) {
    event->accept();
    return;
  }
  // When the shell's close check says no, the window stays open and nothing is stored.
  if (shell_ && !shell_->closeMainWindow()) {
    event->ignore();
    return;
  }
  // From here on, no wheel or release events reach this window through the application filter.
  qApp->removeEventFilter(this);
  WindowPlacement p;
  p.state = isMinimized() ? kWindowMinimized : isMaximized() ? kWindowMaximized : kWindowNormal;
  // normalGeometry gives the restored rectangle of a maximised or minimised window, so a later
  // normal start gets the user's size rather than the screen's.
  p.normalRect = (isMaximized() || isMinimized()) ? normalGeometry() : geometry();
  storeMainWindowPlacement(program_->Settings, p);
  if (editor_) storeEditorSettings(program_->Settings, editor_->editor().settings());
  program_->saveSettings();
  saved_ = true;
  event->accept();
}
