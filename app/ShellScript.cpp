/*
 * Runs the main window's shell inside a script session. ScriptShell owns a Shell built on the
 * session's libraries, workspace and dialogs and on its own settings record, and acts as that
 * shell's host, so opening, starting and closing become printed lines. scriptShellOf makes a
 * default shell on first use. The table from shellScriptCommands sends menu, button, popup, set
 * and the other lines to that shell. The bare `menu` and the editor's `set` keys go to the
 * editor's handlers. Settings move from the workspace into the record through
 * takeWorkspaceSettings and are written only when the main window closes and a settings file was
 * given.
 */
#include "app/ShellScript.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include "app/SettingsMapping.h"
#include "app/ShellMenus.h"
#include "base/CommandOperands.h"
#include "base/ProgramLayout.h"
#include "base/ScriptArguments.h"
#include "editor/PlanEditor.h"
#include "editor/PlanWorkspace.h"
#include "plan/Plan.h"
#include "render/PlanPicture.h"

namespace {

// The editor's commands the shell's table takes over; it runs them for their old forms.
const QStringList kReplaced = {QStringLiteral("menu"), QStringLiteral("set")};

// Keys the editor's `set` knows: they keep its values (flags as 0/1).
const QStringList kEditorSetKeys = {
    QStringLiteral("Mark"),       QStringLiteral("GraphicDetails"), QStringLiteral("ShowListe"),
    QStringLiteral("ConToleranz"), QStringLiteral("DrawByMove"),    QStringLiteral("Arrows"),
    QStringLiteral("Rotate"),     QStringLiteral("AutoConnect"),    QStringLiteral("ExtInfos"),
    QStringLiteral("DoPositioning"), QStringLiteral("DoAdding")};

// Appends "/" unless the folder already ends in one: "/home/u/plans" becomes "/home/u/plans/", and
// "/tmp/" stays as it is.
QString withSlash(QString folder) {
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

QString programFolder() { return ProgramLayout::current().programFolder; }

// Returns the first command of that name, or nullptr when the table has none; shellScriptCommands
// turns that into an empty handler.
const ScriptCommand* find(const ScriptCommandTable& table, const QString& name) {
  for (const ScriptCommand& c : table)
    if (c.name == name) return &c;
  return nullptr;
}

}  // namespace

ScriptShell::ScriptShell(ScriptSession& session, const AppSettings& settings, const QString& settingsFile,
                         const QString& appPath)
    : session_(&session), settings_(settings), settingsFile_(settingsFile) {
  // The parts point at `settings_`, the member, not at the parameter, so the shell works on the
  // same record that takeWorkspaceSettings fills and closeMainWindow saves.
  ShellParts parts;
  parts.settings = &settings_;
  parts.libraries = &session.libraries();
  parts.workspace = &session.workspace();
  parts.dialogs = &session.dialogs();
  parts.appPath = appPath;
  parts.tools = providedPlanTools();
  parts.windows = shellWindowCalls();
  session.toolSettings = planToolSettingsOf(settings_);
  parts.toolSettings = &session.toolSettings;
  // `*this` is the host, so the shell's close, open, start and print calls come back to the
  // overrides below.
  shell_ = std::make_unique<Shell>(parts, *this);
  // The session starts on a new plan in its window; the list sits docked as a maximised plan
  // window puts it.
  shell_->MakeHavGLP(true);
  shell_->ListDocked = settings_.GLPWindowState == 2;
  shell_->printing = session.printing;
  // This needs the finished shell, so it comes after shell_ is made; the destructor empties the
  // list again so the session keeps no actions made for this shell.
  session.contextMenuActions = shellContextMenuActions(*shell_);
  // The workspace takes the settings as the window's would.
  const WorkspaceSettings w = workspaceSettingsOf(settings_);
  session.workspace().picture().setSettings(w.display);
  session.plan().setSettings(w.plan);
  session.editor().setSettings(w.editor);
}

ScriptShell::~ScriptShell() { session_->contextMenuActions = {}; }

// Copies the workspace's settings and the session's tool settings into `settings_`, so the record
// holds what the script changed before it is saved, printed or set.
void ScriptShell::takeWorkspaceSettings() {
  storeWorkspaceSettings(settings_, session_->workspace());
  storePlanToolSettings(settings_, session_->toolSettings);
}

// When the shell declines to close, only NOT CLOSED is printed and the session goes on. When it
// closes, the settings are saved only if a file was given, a failed save is kept for
// takeSettingsFailure, and the session is still marked finished.
void ScriptShell::closeMainWindow() {
  if (!shell_->closeMainWindow()) {
    print(QStringLiteral("NOT CLOSED"));
    return;
  }
  print(QStringLiteral("CLOSED"));
  takeWorkspaceSettings();
  QString reason;
  if (!settingsFile_.isEmpty() && !SaveSettings(settings_, shell_->appPath(), settingsFile_, &reason))
    settingsFailure_ = settingsNotSavedText(reason);
  session_->finished = true;
}

void ScriptShell::trackListOptions() { session_->announceWindow(QStringLiteral("Werkzeugleiste anpassen")); }

bool ScriptShell::openDocument(const QString& path) {
  print(QStringLiteral("OPEN ") + QUrl::fromLocalFile(path).toString());
  return true;
}

bool ScriptShell::startDetached(const QString& program) {
  print(QStringLiteral("START ") + program);
  return true;
}

// The plan window is named by its caption, or by "Unbenannt - Bearbeiten" when the caption is
// empty; the track list counts only while it is shown and not docked.
QStringList ScriptShell::openWindowTitles() const {
  QStringList titles;
  if (shell_->HaveGLP)
    titles << (shell_->planCaption().isEmpty() ? QStringLiteral("Unbenannt - Bearbeiten") : shell_->planCaption());
  if (shell_->listShown && !shell_->ListDocked) titles << QStringLiteral("Gleisliste");
  return titles;
}

void ScriptShell::print(const QString& line) { session_->print(line); }

// The defaults for `appPath` come first and a settings file may override them; assigning
// `session.extension` drops any shell the session held before.
void attachScriptShell(ScriptSession& session, const QString& settingsFile, const QString& appPath) {
  AppSettings settings = defaultSettings(appPath);
  if (!settingsFile.isEmpty()) {
    // A missing file reads as an empty store.
    LoadSettings(settings, appPath, settingsFile);
  } else {
    settings.LastPath = withSlash(QDir::currentPath());
    // A script saves the same bytes on every machine.
    settings.Author.clear();
  }
  session.extension = std::make_unique<ScriptShell>(session, settings, settingsFile, appPath);
}

// dynamic_cast treats a missing extension, or one of another kind, as no shell; attachScriptShell
// then puts a ScriptShell there, so the static_cast holds.
ScriptShell& scriptShellOf(ScriptSession& session) {
  auto* shell = dynamic_cast<ScriptShell*>(session.extension.get());
  if (!shell) {
    attachScriptShell(session, QString(), programFolder());
    shell = static_cast<ScriptShell*>(session.extension.get());
  }
  return *shell;
}

// Keeps the editor's commands in order and drops only the names in kReplaced.
ScriptCommandTable withoutReplacedCommands(const ScriptCommandTable& editorTable) {
  ScriptCommandTable kept;
  for (const ScriptCommand& c : editorTable)
    if (!kReplaced.contains(c.name)) kept.push_back(c);
  return kept;
}

namespace {

using A = const QStringList&;
using S = ScriptSession&;
const QString kNoArguments = QStringLiteral("keine Argumente erwartet");

// Joins the words again with single blanks, so a path whose caption has a blank, like
// "Datei>Zuletzt geöffnet>2", reaches the lookup whole.
QString rest(A a) { return a.join(QLatin1Char(' ')); }

void printLines(S s, const QStringList& lines) {
  for (const QString& line : lines) s.print(line);
}

// A path is first tried as a recent plan. "Datei>Zuletzt geöffnet>2" gives 1, which is opened only
// when the list has at least two plans; otherwise the path goes to the normal lookup. Menus and
// submenus are refused. A disabled entry prints DISABLED and still succeeds.
QString menuCommand(S s, A a, const ScriptHandler& editorMenu) {
  if (a.isEmpty()) return editorMenu ? editorMenu(s, a) : QString();
  Shell& shell = scriptShellOf(s).shell();
  const QString path = rest(a);
  // "Datei>Zuletzt geöffnet>N": the list's entry N, as long as the list has it.
  if (const int recent = recentPlanOfPath(path); recent >= 0 && recent < shell.recentPlans().size()) {
    shell.openRecentPlan(recent);
    return {};
  }
  const auto& items = shellMenuItems();
  const int i = findMenuItem(items, path);
  if (i < 0) return QStringLiteral("unbekannter Menüeintrag ") + path;
  const ShellMenuItem& item = items[std::size_t(i)];
  if (item.depth == 0 || item.submenu) return QStringLiteral("%1 öffnet ein Menü").arg(path);
  if (!shellMenuEntry(item, shell).enabled) {
    s.print(QStringLiteral("DISABLED ") + path);
    return {};
  }
  item.action(shell);
  // "Beenden" closes the program: a store that could not be written fails this line.
  return scriptShellOf(s).takeSettingsFailure();
}

// The first button whose key matches the rest of the line decides: disabled prints DISABLED,
// enabled runs its action, and both succeed.
QString buttonCommand(S s, A a) {
  if (a.isEmpty()) return QStringLiteral("button KEY");
  Shell& shell = scriptShellOf(s).shell();
  const QString key = rest(a);
  for (const ToolbarButton& b : toolbarButtons()) {
    if (b.key != key) continue;
    if (!buttonEnabled(b, shell))
      s.print(QStringLiteral("DISABLED ") + key);
    else
      b.action(shell);
    return {};
  }
  return QStringLiteral("unbekannte Schaltfläche ") + key;
}

// Entries are built again from the session's actions on each call. Errors and submenus leave the
// menu open. Any chosen entry closes it before the enabled check, so a disabled entry also closes
// it.
QString popupCommand(S s, A a) {
  if (a.isEmpty()) return QStringLiteral("popup ENTRY");
  if (!s.contextMenuOpen) return QStringLiteral("kein Kontextmenü offen (contextmenu X Y)");
  const std::vector<MenuItem> items = contextMenuItems(s.contextMenuActions);
  const QString path = rest(a);
  const int i = findMenuItem(items, path);
  if (i < 0) return QStringLiteral("unbekannter Eintrag ") + path;
  const MenuItem& item = items[std::size_t(i)];
  if (item.submenu) return QStringLiteral("%1 öffnet ein Menü").arg(path);
  // Choosing an entry closes the menu.
  s.contextMenuOpen = false;
  if (!menuEntry(item, s.editor()).enabled) {
    s.print(QStringLiteral("DISABLED ") + path);
    return {};
  }
  item.action(s.editor());
  return {};
}

// The value is all later words joined by blanks. The editor's keys update the record only after
// the editor's `set` succeeds. Other keys first take in the workspace values, so the record is
// current, then change one text. After that the tool settings are rebuilt and the whole record is
// applied.
QString setCommand(S s, A a, const ScriptHandler& editorSet) {
  if (a.size() < 2) return QStringLiteral("set KEY VALUE erwartet");
  ScriptShell& shell = scriptShellOf(s);
  const QString key = a[0];
  if (kEditorSetKeys.contains(key)) {
    if (const QString err = editorSet(s, a); !err.isEmpty()) return err;
    shell.takeWorkspaceSettings();
    return {};
  }
  shell.takeWorkspaceSettings();
  AppSettings& settings = shell.shell().settings();
  switch (setStoredSettingText(settings, key, a.mid(1).join(QLatin1Char(' ')))) {
    case SettingTextResult::UnknownKey:
      return QStringLiteral("unbekannte Einstellung ") + key;
    case SettingTextResult::Unreadable:
      return QStringLiteral("ungültiger Wert für %1: %2").arg(key, a.mid(1).join(QLatin1Char(' ')));
    case SettingTextResult::Set:
      break;
  }
  s.toolSettings = planToolSettingsOf(settings);
  shell.shell().settingsApplied();
  return {};
}

}  // namespace

// Looks up the editor's `menu` and `set` handlers once and copies them into the lambdas.
ScriptCommandTable shellScriptCommands(const ScriptCommandTable& editorTable) {
  const ScriptCommand* editorMenu = find(editorTable, QStringLiteral("menu"));
  const ScriptCommand* editorSet = find(editorTable, QStringLiteral("set"));
  const ScriptHandler menuRun = editorMenu ? editorMenu->run : ScriptHandler();
  const ScriptHandler setRun = editorSet ? editorSet->run : ScriptHandler();
  return {
      {QStringLiteral("menubar"), QStringLiteral("menubar"),
       [](S s, A a) -> QString {
         if (!a.isEmpty()) return kNoArguments;
         ScriptShell& shell = scriptShellOf(s);
         printLines(s, describeMenuBar(shell.shell(), shell.openWindowTitles()));
         return {};
       }},
      {QStringLiteral("menu"), QStringLiteral("menu [PATH]"), [menuRun](S s, A a) { return menuCommand(s, a, menuRun); }},
      {QStringLiteral("toolbar"), QStringLiteral("toolbar"),
       [](S s, A a) -> QString {
         if (!a.isEmpty()) return kNoArguments;
         printLines(s, describeToolbar(scriptShellOf(s).shell()));
         return {};
       }},
      {QStringLiteral("button"), QStringLiteral("button KEY"), buttonCommand},
      {QStringLiteral("popup"), QStringLiteral("popup ENTRY"), popupCommand},
      {QStringLiteral("wheel"), QStringLiteral("wheel N"),
       [](S s, A a) -> QString {
         int steps = 0;
         // N is a whole number from -100 to 100. "wheel 2" passes 2 * kWheelStep to the shell, and
         // the ZoomOffset that results is printed.
         if (a.size() != 1) return QStringLiteral("wheel N");
         if (QString err = scriptargs::readWhole(a[0], -100, 100, QStringLiteral("Schritte"), steps); !err.isEmpty())
           return err;
         Shell& shell = scriptShellOf(s).shell();
         shell.wheel(steps * Shell::kWheelStep);
         s.print(QStringLiteral("ZoomOffset=%1").arg(s.workspace().picture().ZoomOffset));
         return {};
       }},
      {QStringLiteral("closeplan"), QStringLiteral("closeplan"),
       [](S s, A a) -> QString {
         if (!a.isEmpty()) return kNoArguments;
         s.print(scriptShellOf(s).shell().closePlanWindow() ? QStringLiteral("CLOSED") : QStringLiteral("NOT CLOSED"));
         return {};
       }},
      {QStringLiteral("quit"), QStringLiteral("quit"),
       [](S s, A a) -> QString {
         if (!a.isEmpty()) return kNoArguments;
         ScriptShell& shell = scriptShellOf(s);
         shell.shell().quit();
         // A store that could not be written stops the script here, as a bad argument does.
         return shell.takeSettingsFailure();
       }},
      {QStringLiteral("settings"), QStringLiteral("settings"),
       [](S s, A a) -> QString {
         if (!a.isEmpty()) return kNoArguments;
         ScriptShell& shell = scriptShellOf(s);
         // Taken first so the printed values include the editor's changes.
         shell.takeWorkspaceSettings();
         for (const auto& [key, value] : storedSettingTexts(shell.shell().settings(), shell.shell().appPath()))
           s.print(key + QLatin1Char('=') + value);
         return {};
       }},
      {QStringLiteral("set"), QStringLiteral("set KEY VALUE"), [setRun](S s, A a) { return setCommand(s, a, setRun); }},
      {QStringLiteral("printer"), QStringLiteral("printer on|off"),
       [](S s, A a) -> QString {
         // Sets noPrinters on both the shell's and the session's printing state, so both read the
         // same.
         if (a.size() != 1 || (a[0] != QLatin1String("on") && a[0] != QLatin1String("off")))
           return QStringLiteral("printer on|off");
         const bool none = a[0] == QLatin1String("off");
         scriptShellOf(s).shell().printing.noPrinters = none;
         s.printing.noPrinters = none;
         return {};
       }},
  };
}

// A parser error, or anything other than exactly one file, gives the usage with exit code 2, with
// the parser's message on its own line before it. An unreadable file gives exit code 1. Otherwise
// the UTF-8 text runs with a setup that attaches the shell.
BatchResult shellScriptCommand(const QStringList& operands, const ScriptCommandTable& commands) {
  const CommandOperands o =
      parseCommandOperands(operands, {QStringLiteral("--library-dir"), QStringLiteral("--settings")});
  BatchResult r;
  if (!o.error.isEmpty() || o.positional.size() != 1) {
    r.error = (o.error.isEmpty() ? QString() : o.error + QLatin1Char('\n')) +
              QStringLiteral("Aufruf: ferolin --script FILE [--library-dir DIR] [--settings INI]");
    r.exitCode = 2;
    return r;
  }
  const QString file = o.positional.first();
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) {
    r.error = QStringLiteral("Skript nicht lesbar: ") + file;
    r.exitCode = 1;
    return r;
  }
  const QString settingsFile = o.options.value(QStringLiteral("--settings"));
  return runScriptText(QString::fromUtf8(f.readAll()), o.options.value(QStringLiteral("--library-dir")), commands,
                       [&settingsFile](ScriptSession& s) {
                         attachScriptShell(s, settingsFile, programFolder());
                         return QString();
                       });
}
