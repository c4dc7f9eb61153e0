#pragma once
// The shell in `ferolin --script`: the main window's menus, toolbar, close box and settings on the
// script session's plan, printed and triggered by the shell's script commands. Nothing is opened
// or started: `OPEN <url>` and `START <path>` are printed instead.

#include <QString>
#include <QStringList>
#include <memory>
#include <utility>

#include "app/AppSettings.h"
#include "app/Shell.h"
#include "base/BatchResult.h"
#include "editor/ScriptRunner.h"

class ScriptShell : public ScriptSession::Extension, public ShellHost {
 public:
  // `settingsFile` empty: nothing is written at `quit`.
  ScriptShell(ScriptSession& session, const AppSettings& settings, const QString& settingsFile, const QString& appPath);
  ~ScriptShell() override;

  Shell& shell() { return *shell_; }
  ScriptSession& session() { return *session_; }
  // What the editor changed while the script ran, taken into the settings record.
  void takeWorkspaceSettings();
  // Why the settings could not be written when the program closed (empty: they were, or it did
  // not close); the line that closed it fails with it. Cleared by taking it.
  QString takeSettingsFailure() { return std::exchange(settingsFailure_, QString()); }

  // ShellHost
  void closeMainWindow() override;
  void trackListOptions() override;
  bool openDocument(const QString& path) override;
  bool startDetached(const QString& program) override;
  QStringList openWindowTitles() const override;
  ScriptModal* script() override { return session_; }
  void print(const QString& line) override;

 private:
  ScriptSession* session_;
  AppSettings settings_;
  QString settingsFile_;
  QString settingsFailure_;
  std::unique_ptr<Shell> shell_;
};

// The session's shell; made with the defaults of an empty store when the script has none yet.
ScriptShell& scriptShellOf(ScriptSession& session);
// Gives the session its shell: the settings of `settingsFile` (a missing file is an empty
// store), else the defaults with `LastPath` the working directory and nothing written.
void attachScriptShell(ScriptSession& session, const QString& settingsFile, const QString& appPath);

// The shell's commands: menubar, menu PATH, toolbar, button, popup, wheel, closeplan, quit,
// settings, set, printer. `menu` without a path and `set` with the editor's keys run the
// editor's commands, which this table replaces (`editorTable` without them).
ScriptCommandTable shellScriptCommands(const ScriptCommandTable& editorTable);
// `editorTable` less the commands the shell's table replaces.
ScriptCommandTable withoutReplacedCommands(const ScriptCommandTable& editorTable);

// `--script FILE [--library-dir DIR] [--settings INI]` with `commands`; exit code 2 for a wrong
// command line.
BatchResult shellScriptCommand(const QStringList& operands, const ScriptCommandTable& commands);
