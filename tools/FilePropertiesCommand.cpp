/*
 * Drives the plan's file properties from a script or through the window. runFilePropertiesCommand
 * builds a FilePropertiesModel on the plan; without a script it hands the model to showWindow, and
 * with one it runs runScriptWindow, which feeds each fileproperties line to windowCommand until
 * closed is set. The script table registers the command with an empty showWindow.
 */
#include "tools/FilePropertiesCommand.h"

#include "tools/FilePropertiesModel.h"
#include "tools/ScriptWindow.h"

namespace {
const QString kName = QStringLiteral("fileproperties");

void printFields(PlanToolContext& c, const FilePropertiesModel& m) {
  // Printing is skipped when the context has no print function.
  if (c.print)
    for (const QString& line : m.lines()) c.print(line);
}

// One `fileproperties` line while the dialog is open; `closed` is set by an "&OK" that went
// through and by "&Abbrechen".
QString windowCommand(FilePropertiesModel& m, PlanToolContext& c, const QStringList& args, bool& closed) {
  // QStringList::value returns an empty string when there are no arguments.
  const QString word = args.value(0);
  if (args.isEmpty()) printFields(c, m);
  else if (word == QLatin1String("name")) m.name = args.mid(1).join(QLatin1Char(' '));
  else if (word == QLatin1String("author")) m.author = args.mid(1).join(QLatin1Char(' '));
  else if (args.size() == 1 && word == QLatin1String("ok")) closed = m.confirm(c);
  else if (args.size() == 1 && word == QLatin1String("cancel")) closed = true;
  else return QStringLiteral("fileproperties: name, author, ok oder cancel erwartet: ") + args.join(QLatin1Char(' '));
  return {};
}
}  // namespace

void runFilePropertiesCommand(PlanToolContext& c, const std::function<void(FilePropertiesModel&)>& showWindow) {
  // A new model for each call; the lambdas below capture it and closed by reference, and both
  // outlive runScriptWindow as locals of this call.
  FilePropertiesModel model(*c.plan);
  if (!c.script) {
    if (showWindow) showWindow(model);
    return;
  }
  bool closed = false;
  runScriptWindow(
      c, FilePropertiesModel::kCaption, kName,
      [&](const QStringList& args) { return windowCommand(model, c, args, closed); },
      [&] { printFields(c, model); }, closed);
}

PlanToolScriptTable filePropertiesScriptCommands() {
  return {scriptWindowCommand(kName, QStringLiteral("fileproperties [name WORDS|author WORDS|ok|cancel]"),
                              FilePropertiesModel::kCaption, [](PlanToolContext& c) { runFilePropertiesCommand(c, {}); })};
}
