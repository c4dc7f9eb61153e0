#pragma once
// Ferolin's main window: the menus and the toolbar built from the shell's table
// (app/ShellMenus.h), a client area holding the plan window and, undocked, the track list, the
// left panel "Gleisliste" for the docked list, and the status line. The commands are the
// shell's (app/Shell.h); the window forwards events and shows the state.

#include <QMainWindow>
#include <functional>
#include <memory>
#include <vector>

#include "app/Shell.h"

class EditorWindows;
class FerolinProgram;
class PlanWindow;
class QAction;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

class MainWindow : public QMainWindow, public ShellHost {
  Q_OBJECT
 public:
  explicit MainWindow(FerolinProgram& program, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The status line; menus passing over it leave it standing.
  void setStatusText(const QString& text);
  QString statusText() const;
  // Hosts the plan window in the client area and shows its pointer position beside the toolbar.
  void setPlanWindow(PlanWindow* window);
  // Hosts the editor of that plan window: builds the shell, its menus and toolbar, the track
  // list, and the context menu's shell commands.
  void setEditor(EditorWindows* editor);
  // Shows the window as the settings ask (maximised, or at the stored place and size).
  void showAsStored();

  // The shell's windows (options, tips, ...) the window uses; set before `setEditor` (tests
  // put recorders here, so no start-up window blocks).
  ShellWindowCalls windowCalls;
  // The desktop: opening a document, starting a program (tests replace them).
  std::function<bool(const QString& path)> openDocumentWith;
  std::function<bool(const QString& path)> chooseProgramWith;  // the desktop's "open with"
  std::function<bool(const QString& program)> startProgram;

  Shell* shell() const { return shell_.get(); }
  QMdiArea* mdiArea() const { return mdi_; }
  QMdiSubWindow* planSubWindow() const { return planSub_; }
  QMdiSubWindow* listSubWindow() const { return listSub_; }
  QDockWidget* listDock() const { return dock_; }
  QToolBar* toolbar() const { return toolbar_; }
  // The menu entry a path names ("Datei>Speichern"), the toolbar button of a key.
  QAction* menuAction(const QString& path) const;
  QAction* buttonAction(const QString& key) const;
  // Menus and toolbar follow the shell's and the editor's state.
  void refreshCommands();

  // ShellHost
  void planWindowShown(bool shown) override;
  void planLayoutChanged() override;
  void commandsChanged() override { refreshCommands(); }
  void arrangeWindows(WindowArrangement how) override;
  void layoutChanged() override;
  void trackListOptions() override;
  void closeMainWindow() override;
  bool openDocument(const QString& path) override;
  bool chooseProgramFor(const QString& path) override;
  bool startDetached(const QString& program) override;
  QStringList openWindowTitles() const override;
  void planCaptionChanged(const QString& caption) override;
  QWidget* dialogParent() const override { return const_cast<MainWindow*>(this); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildMenus();
  void buildToolbar();
  void buildTrackList();
  void fillWindowMenu(QMenu* menu);
  void fillRecentMenu(QMenu* menu);
  // The titles' marker ("*") follows the plan's unsaved changes.
  void showUnsavedChanges();
  void storePlanPlacement();
  int listWidth() const;

  FerolinProgram* program_;
  EditorWindows* editor_ = nullptr;
  PlanWindow* planWindow_ = nullptr;
  std::unique_ptr<Shell> shell_;
  bool saved_ = false;
  bool markerPending_ = false;
  bool planWasMaximized_ = false;  // undocking the list restored the plan window
  QMdiArea* mdi_;
  QMdiSubWindow* planSub_ = nullptr;
  QMdiSubWindow* listSub_ = nullptr;
  QDockWidget* dock_ = nullptr;
  QLabel* dockTitle_ = nullptr;
  QToolBar* toolbar_;
  QAction* firstStripAction_ = nullptr;  // the buttons go before it, "X:"/"Y:" after
  QLabel* lblX_;
  QLabel* lblY_;
  QLabel* status_;
  QLabel* placingHint_;
  std::vector<QAction*> menuActions_;    // one per shellMenuItems() entry
  std::vector<QAction*> buttonActions_;  // one per toolbarButtons() entry
  std::vector<QAction*> windowEntries_;  // the window menu's lines of open windows
};
