/*
 * Runs a tool's dialog inside the script's modal loop and builds the script command that opens it.
 * Lines whose name is the dialog's word go to its command handler; other names are answered with
 * kNotAWindowCommand.
 */
#include "tools/ScriptWindow.h"

#include "base/ScriptLines.h"

void runScriptWindow(PlanToolContext& c, const QString& caption, const QString& word,
                     const std::function<QString(const QStringList&)>& command, const std::function<void()>& opened,
                     const bool& closed) {
  bool shown = false;
  c.script->runModal(
      caption, [&](const QString& name, const QStringList& args) { return name == word ? command(args) : kNotAWindowCommand; },
      [&] {
        // Asked first right after the window opened: it shows its state once.
        if (!shown) {
          shown = true;
          opened();
        }
        // `closed` is read by reference on each pass, so a command that sets it ends the loop at
        // the next check.
        return closed;
      });
}

PlanToolScriptCommand scriptWindowCommand(const QString& word, const QString& usage, const QString& caption,
                                          const std::function<void(PlanToolContext&)>& open) {
  return {word, usage, [word, caption, open](PlanToolContext& c, const QStringList& args) -> QString {
            // Arguments reach this command only when the dialog is not open, so the error names
            // the word that opens it first.
            if (!args.isEmpty()) return QStringLiteral("Das Fenster \"%1\" ist nicht offen: erst %2").arg(caption, word);
            open(c);
            return {};
          }};
}
