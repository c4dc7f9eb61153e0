#pragma once
// Headless command scripts: `ferolin --script FILE [--library-dir DIR]` drives the editor on a new
// plan, one command per line, through the same methods the windows call. Messages are printed
// instead of shown; questions take the answer of the last `answer` line. Each room that adds
// commands hands its table to the caller (`ferolin --script` in app/ joins them).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "base/BatchResult.h"
#include "base/ScriptLines.h"
#include "base/UserDialogs.h"
#include "editor/EditMenus.h"
#include "render/PlanToolContext.h"

class PlanEditor;
class Plan;
class PlanWorkspace;
class LibrarySet;
class ScriptSession;

// Thrown by nothing: a handler returns an error text, empty when the line succeeded.
using ScriptHandler = std::function<QString(ScriptSession& session, const QStringList& args)>;

struct ScriptCommand {
  QString name;   // first word of the line
  QString usage;  // for the documentation and error texts
  ScriptHandler run;
  // Taken while a window is open too (answers to questions the window asks).
  bool anywhere = false;
};

// One room's commands; the runner gets the tables from its caller and holds no registry.
using ScriptCommandTable = std::vector<ScriptCommand>;

// The session's own commands: selecting, placing, the mouse and keys, files, settings.
ScriptCommandTable sessionScriptCommands();
// The editor's whole table: the session's commands and the editing commands
// (EditScriptCommands.h); put together in EditorScriptTable.cpp.
ScriptCommandTable editorScriptCommands();
// The rooms' tables as one; a name defined twice is an error (its text names the command),
// so that no table replaces another's command unnoticed.
QString joinScriptTables(const std::vector<ScriptCommandTable>& tables, ScriptCommandTable& joined);

// The editor with its plan, libraries and the fixed headless environment. Windows that commands
// open take the following lines until they close (`runModal`).
class ScriptSession : public ScriptModal {
 public:
  explicit ScriptSession(const QString& libraryDir);
  ~ScriptSession();
  PlanEditor& editor();
  Plan& plan();
  PlanWorkspace& workspace();
  LibrarySet& libraries();
  // Output lines so far.
  QByteArray& out();
  void print(const QString& line);
  // Prints that a window opened (its "DIALOG" line).
  void announceWindow(const QString& caption);
  // The answer to the next questions.
  void setAnswer(DialogAnswer answer);
  // Messages shown since the last call.
  QStringList takeMessages();
  UserDialogs& dialogs();
  // A save of the plan that failed since the plan counted `failedSaves` (`Plan::failedSaves`):
  // its message, which stops the script at the line that caused it; empty when none failed.
  QString saveFailureSince(int failedSaves);

  // What the plan tools get in a script: the session's plan, picture, libraries and dialogs,
  // the settings below, and the session as the side of their windows.
  PlanToolContext toolContext();
  PlanToolSettings toolSettings;
  PrintRunState printing;

  // The context menu's commands that rooms above the editor own (what `contextmenu` shows), and
  // whether `contextmenu` opened it.
  ContextMenuActions contextMenuActions;
  bool contextMenuOpen = false;

  // What a room above the editor keeps for the whole script (the shell's main window).
  struct Extension {
    virtual ~Extension() = default;
  };
  std::unique_ptr<Extension> extension;
  // Set by a command after which no line runs (the program closed).
  bool finished = false;

  // The lines still to run and the commands they may name; set while a script runs.
  void attach(ScriptLineSource* source, const ScriptCommandTable* commands);
  bool runModal(const QString& caption, const ScriptLineRunner& commands, const std::function<bool()>& closed) override;

  struct Impl;
  std::unique_ptr<Impl> d;
};

// Runs the lines of a script with `commands`; stops at the first failing line with its number.
// `prepare` runs on the new session before the first line; an error text it returns ends the
// run with exit code 1.
BatchResult runScriptText(const QString& text, const QString& libraryDir, const ScriptCommandTable& commands,
                          const std::function<QString(ScriptSession&)>& prepare = {});
// The same with the editor's own commands.
BatchResult runScriptText(const QString& text, const QString& libraryDir);
// `--script FILE [--library-dir DIR]` with `commands`.
BatchResult scriptCommand(const QStringList& operands, const ScriptCommandTable& commands);
