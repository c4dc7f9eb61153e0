#pragma once
// The main window's commands without the window: the plan's file commands with their questions,
// the state the menus and the toolbar follow (`HaveGLP`, the track list docked or shown, the
// toolbar strip), the plan tools and the shell's own windows with their context, the library
// creator and the help. The window (app/ui/MainWindow) and `ferolin --script` each give it a host
// for what only they can do (arranging windows, opening documents, starting programs).

#include <QString>
#include <QStringList>
#include <functional>

#include "app/AppSettings.h"
#include "app/PlanTools.h"
#include "render/PlanToolContext.h"

class LibrarySet;
class Plan;
class PlanEditor;
class PlanWorkspace;
class QWidget;
class ScriptModal;
class Shell;
class UserDialogs;

enum class WindowArrangement { Cascade, SideBySide, Stacked };

// What the window (or the script) does for the shell.
class ShellHost {
 public:
  virtual ~ShellHost() = default;
  // The plan window appears (a new plan) or goes (its close box, after the close check).
  virtual void planWindowShown(bool /*shown*/) {}
  // The plan was replaced or resized: scroll bars and rulers follow.
  virtual void planLayoutChanged() {}
  // The shell's state changed outside a command the host ran (a plan loaded): menus and toolbar
  // follow.
  virtual void commandsChanged() {}
  virtual void arrangeWindows(WindowArrangement /*how*/) {}
  // The toolbar strip, the track list (shown, docked) or the rulers changed in the shell's state.
  virtual void layoutChanged() {}
  // "&Anpassen" › "&Werkzeugleiste": the track list's options, modal.
  virtual void trackListOptions() {}
  // "&Beenden": closes the main window, whose closing runs the shutdown (`Shell::closeMainWindow`).
  virtual void closeMainWindow() {}
  // Opens a document with the desktop's viewer; false when no viewer is set up for it.
  virtual bool openDocument(const QString& path) = 0;
  // The desktop's "open with": the user chooses the program that opens the document; false when
  // the desktop offers no such choice.
  virtual bool chooseProgramFor(const QString& /*path*/) { return false; }
  // Starts a program as its own process without waiting; false when it could not be started.
  virtual bool startDetached(const QString& program) = 0;
  // Titles of the open windows, in the order the window menu lists them.
  virtual QStringList openWindowTitles() const { return {}; }
  // The plan window's caption changed ("Unbenannt - Bearbeiten").
  virtual void planCaptionChanged(const QString& /*caption*/) {}
  // The parent of modal windows; null in scripts.
  virtual QWidget* dialogParent() const { return nullptr; }
  // In scripts: the side of modal windows and the output lines.
  virtual ScriptModal* script() { return nullptr; }
  virtual void print(const QString& /*line*/) {}
};

// The shell's own modal windows (options, tips, about box, track properties). Tests pass their
// own; `placeholderShellWindowCalls` says for each that it is not available.
struct ShellWindowCalls {
  std::function<void(Shell&, int tab)> options;
  std::function<void(Shell&)> tips;
  std::function<void(Shell&)> about;
  std::function<void(Shell&, int track)> trackProperties;
};
ShellWindowCalls placeholderShellWindowCalls();
// The real windows, which `ferolin --script` and the main window use; defined with the widgets
// (app/ui/ShellWindowCalls.cpp), which the shell's library links.
ShellWindowCalls shellWindowCalls();

// What the shell works on; all of it outlives the shell.
struct ShellParts {
  AppSettings* settings = nullptr;
  LibrarySet* libraries = nullptr;
  PlanWorkspace* workspace = nullptr;
  UserDialogs* dialogs = nullptr;
  QString appPath;  // the program folder, ending with "/"
  PlanTools tools;
  ShellWindowCalls windows;
  // Where the tools' settings live when someone else keeps them too (the script session's
  // copy, which its tool commands use); null: taken from `settings` for each command.
  PlanToolSettings* toolSettings = nullptr;
};

namespace shell_texts {
inline const QString kSaveTitle = QStringLiteral("Gleisplan speichern ...");
inline const QString kOpenTitle = QStringLiteral("Gleisplan öffnen ...");
inline const QString kPlanFilter = QStringLiteral("Gleispläne (*.glp)");
inline const QString kSaveQuestionTitle = QStringLiteral("Speichern?");
inline const QString kSaveQuestion = QStringLiteral("Wollen sie ihren Gleisplan speichern bevor sie ihn schließen?");
inline const QString kRemoveAllQuestion = QStringLiteral("Sollen alle Gleise gelöscht werden?");
inline const QString kRepairTitle = QStringLiteral("Reparieren");
inline const QString kRepairQuestion =
    QStringLiteral("Achtung: Das Reparieren eines Gleisplans kann eine Weile dauern, möchten Sie fortfahren?");
inline const QString kNoKestrin = QStringLiteral(
    "Der Kestrin konnte nicht gefunden werden. Zum Beheben des Problems installieren Sie das Programm nocheinmal!");
inline const QString kNoHelpFile =
    QStringLiteral("Die Hilfedatei ist nicht installiert! Laden Sie sich die Datei aus dem Internet runter!");
inline const QString kNoPdfViewer =
    QStringLiteral("Es ist kein Programm zum Anzeigen von PDF-Dateien eingerichtet. Die Hilfe liegt in %1.");
// A "Zuletzt geöffnet" entry whose file is gone; %1 is its path.
inline const QString kRecentPlanGone = QStringLiteral(
    "Der Gleisplan '%1' ist nicht mehr vorhanden. Er wird aus der Liste der zuletzt geöffneten Gleispläne entfernt.");
inline const QString kImportTitle = QStringLiteral("XTrackCAD-Gleisplan importieren ...");
inline const QString kImportFilter = QStringLiteral("XTrackCAD-Gleispläne (*.xtc)");
inline const QString kImportFailed = QStringLiteral("Der XTrackCAD-Gleisplan konnte nicht übernommen werden.\n\n%1");
// "<Name>" without its folder.
QString replaceQuestion(const QString& path);
}  // namespace shell_texts

class Shell {
 public:
  // A new plan's size in centimetres.
  static constexpr int kNewPlanCm = 700;
  // One wheel step in Qt's units; each zooms by 50.
  static constexpr int kWheelStep = 120;
  static constexpr int kWheelZoom = 50;

  Shell(ShellParts parts, ShellHost& host);
  ~Shell();
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;

  // The state the menus and the toolbar follow.
  bool HaveGLP = false;
  bool ListDocked = false;
  bool listShown = true;  // "Werkzeugleiste" checked
  PrintRunState printing;

  PlanWorkspace& workspace() const { return *parts_.workspace; }
  Plan& plan() const;
  PlanEditor& editor() const;
  AppSettings& settings() const { return *parts_.settings; }
  LibrarySet& libraries() const { return *parts_.libraries; }
  UserDialogs& dialogs() const { return *parts_.dialogs; }
  const QString& appPath() const { return parts_.appPath; }
  const PlanTools& tools() const { return parts_.tools; }
  const ShellWindowCalls& windows() const { return parts_.windows; }
  ShellHost& host() const { return *host_; }

  // `MakeHavGLP`: the plan-dependent commands follow.
  void MakeHavGLP(bool have);

  // The plan tools with their context: the settings go in and come back.
  PlanToolContext toolContext();
  void runTool(const PlanTools::Command& command);
  // The options were applied to the settings: the workspace takes them and redraws afresh.
  void settingsApplied();

  // File commands. Each returns whether it went through.
  bool newPlan();
  bool openPlan();
  // Loads `path` in place of the plan, after the close check; without a plan window a new one
  // comes first. False when the plan was kept or the file refused.
  bool loadPlan(const QString& path);
  // Datei › "Zuletzt geöffnet": the plans opened or saved last, newest first, and opening entry
  // `index` (0-based); a file that is gone is named and leaves the list.
  const QStringList& recentPlans() const { return settings().RecentPlans; }
  bool openRecentPlan(int index);
  bool savePlan();
  bool savePlanAs();
  void exportBitmap();
  void exportJpeg();
  void importLayout();
  void repair();
  // "Speichern?" (Ja/Nein/Abbrechen) when the plan holds unsaved tracks: false for Abbrechen and
  // when the user wanted to save and nothing was written, so closing, "&Neu", "Ö&ffnen..." and
  // quitting stop and keep the plan.
  bool closeCheck();
  // The plan window's close box: the close check, then the plan window goes. False: it stays.
  bool closePlanWindow();
  // The main window closes: the plan window's close check first; false when it must stay open.
  // The caller writes its geometry and the settings after a true.
  bool closeMainWindow();
  // "&Beenden".
  void quit() { host_->closeMainWindow(); }
  // True once the main window's closing went through.
  bool closed() const { return closed_; }

  // View.
  void zoom(int step);
  void resetZoom();
  void redrawAll();
  // Ansicht › "Löschen": every track and the baseboard go, after a question.
  void removeAllTracks();
  // The wheel turned by `delta` units (positive away from the user); every full step zooms.
  void wheel(int delta);
  void toggleToolbar();
  void toggleTrackList();
  void setDocked(bool docked);
  void toggleRulers();
  void setDrawText(bool on);
  void distanceInfo();

  void startKestrin();
  void openHelp();

  // The track chosen for the context menu's "E&igenschaften".
  int selectedTrack() const;
  // The plan window's caption.
  const QString& planCaption() const { return planCaption_; }

 private:
  // The chosen file's folder becomes the start folder of the next choice.
  void rememberFolder(const QString& path);
  // `name` with `extension` appended unless it ends with exactly that; when appended and the
  // file exists, the replace question (false: the user said No).
  bool withExtension(QString& name, const QString& extension, const QString& title);
  // Replaces the plan after the close check; `replace` runs on a plan whose changes were
  // saved or given up.
  bool replacePlan(const std::function<void()>& replace);
  // A plan that was opened or saved under `path`: the newest entry of "Zuletzt geöffnet".
  void rememberPlan(const QString& path);
  // An opened plan shows its tracks: the view scrolls so that their box stands in its middle
  // (its top left corner when the box is larger than the view).
  void scrollToTracks();

  ShellParts parts_;
  ShellHost* host_;
  PlanToolSettings toolSettings_;
  QString planCaption_;
  int wheelRest_ = 0;
  bool closed_ = false;
};
