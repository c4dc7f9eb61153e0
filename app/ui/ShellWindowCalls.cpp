/*
 * Builds, from the running shell, the context that the shell's modal windows need, and binds each
 * window entry point to a shell call. Every call made through shellWindowCalls() builds a fresh
 * context first, so the editor's settings are stored into the shell's settings just before any
 * window opens. The lambdas in the context hold the host and shell by reference, so the context is
 * valid only while the shell lives.
 */
#include "app/ui/ShellWindowCalls.h"

#include "app/SettingsMapping.h"
#include "editor/PlanEditor.h"

ShellWindowContext shellWindowContextFor(Shell& shell) {
  // The editor keeps what its dialogs changed (the rotate pivot, the list options) until asked.
  storeEditorSettings(shell.settings(), shell.editor().settings());
  ShellWindowContext c;
  ShellHost& host = shell.host();
  c.parent = host.dialogParent();
  c.script = host.script();
  // Only a script session gets a printer; on screen print stays empty.
  if (c.script) c.print = [&host](const QString& line) { host.print(line); };
  c.settings = &shell.settings();
  c.libraries = &shell.libraries();
  c.dialogs = &shell.dialogs();
  c.appPath = shell.appPath();
  // The plan stays null unless HaveGLP is set.
  if (shell.HaveGLP) c.plan = &shell.plan();
  c.settingsApplied = [&shell] { shell.settingsApplied(); };
  return c;
}

ShellWindowCalls shellWindowCalls() {
  ShellWindowCalls calls;
  calls.options = [](Shell& s, int tab) {
    ShellWindowContext c = shellWindowContextFor(s);
    showOptions(c, tab);
  };
  calls.tips = [](Shell& s) {
    ShellWindowContext c = shellWindowContextFor(s);
    showTips(c);
  };
  calls.about = [](Shell& s) {
    ShellWindowContext c = shellWindowContextFor(s);
    showAbout(c);
  };
  calls.trackProperties = [](Shell& s, int track) {
    ShellWindowContext c = shellWindowContextFor(s);
    showTrackProperties(c, s.plan(), track);
  };
  return calls;
}
