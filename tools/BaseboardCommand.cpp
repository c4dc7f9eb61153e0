/*
 * Runs the baseboard command. It builds a BaseboardDialogModel from the plan's current board and
 * then takes one of two paths. Outside a script it hands the model to the caller's window
 * callback. In a script, runScriptWindow passes each following `baseboard` line to windowCommand
 * until `closed` becomes true. windowCommand changes the model for one line and prints the state
 * line after a bare `baseboard`, apply or ok. It returns an error text, or an empty string on
 * success. Both lambdas capture the model and `closed` by reference.
 */
#include "tools/BaseboardCommand.h"

#include "plan/Plan.h"
#include "tools/BaseboardDialogModel.h"
#include "tools/ScriptWindow.h"

namespace {
const QString kName = QStringLiteral("baseboard");

// Without a print callback in the context, output is dropped.
void print(PlanToolContext& c, const QString& line) {
  if (c.print) c.print(line);
}

// One `baseboard` line while the dialog is open; `closed` is set by "OK" (accepted) and "Abbrechen".
QString windowCommand(BaseboardDialogModel& m, PlanToolContext& c, const QStringList& args, bool& closed) {
  // args.value(0) gives an empty string when there are no words, so `word` can be read before the
  // isEmpty branch.
  const QString word = args.value(0);
  if (args.isEmpty()) {
    print(c, m.stateLine());
  } else if (word == QLatin1String("form")) {
    // The remaining words are joined again with single spaces, so the name is matched against
    // kEntries as one string.
    const QString name = args.mid(1).join(QLatin1Char(' '));
    if (!m.setEntry(name))
      return QStringLiteral("Form %1 unbekannt (%2)").arg(name, BaseboardDialogModel::kEntries.join(QStringLiteral(", ")));
  } else if (word == QLatin1String("field")) {
    const QString letter = args.value(1);
    // Anything but exactly one character gives -1 and so the error below.
    const int field = letter.size() == 1 ? BaseboardDialogModel::fieldOf(letter.at(0)) : -1;
    if (field < 0) return QStringLiteral("Feld a bis f erwartet: ") + letter;
    if (!m.isEnabled(field)) return QStringLiteral("Das Feld '%1' ist gesperrt").arg(BaseboardDialogModel::letterOf(field));
    m.typeField(field, args.mid(2).join(QLatin1Char(' ')));
  } else if (args.size() == 1 && (word == QLatin1String("apply") || word == QLatin1String("ok"))) {
    const bool ok = word == QLatin1String("ok");
    // `closed` is set only by an accepted "ok". "apply", or an "ok" whose board fails the check,
    // keeps the window open and prints the state line.
    closed = m.press(ok ? BaseboardDialogModel::Button::Ok : BaseboardDialogModel::Button::Apply, c) && ok;
    print(c, closed ? QStringLiteral("BASEBOARD closed") : m.stateLine());
  } else if (args.size() == 1 && word == QLatin1String("cancel")) {
    // Cancel closes without pressing any button, so the plan keeps its board.
    closed = true;
    print(c, QStringLiteral("BASEBOARD closed"));
  } else {
    return QStringLiteral("baseboard: form NAME, field LETTER TEXT, apply, ok oder cancel erwartet: ") +
           args.join(QLatin1Char(' '));
  }
  return {};
}
}  // namespace

void runBaseboardCommand(PlanToolContext& c, const std::function<void(BaseboardDialogModel&)>& showWindow) {
  BaseboardDialogModel model(c.plan->Platte);
  if (!c.script) {
    if (showWindow) showWindow(model);
    return;
  }
  bool closed = false;
  runScriptWindow(
      c, BaseboardDialogModel::kCaption, kName,
      [&](const QStringList& args) { return windowCommand(model, c, args, closed); },
      [&] { print(c, model.stateLine()); }, closed);
}

PlanToolScriptTable baseboardScriptCommands() {
  // The script table passes an empty showWindow because in a script the window callback is never
  // called.
  return {scriptWindowCommand(kName, QStringLiteral("baseboard [form NAME|field LETTER TEXT|apply|ok|cancel]"),
                              BaseboardDialogModel::kCaption, [](PlanToolContext& c) { runBaseboardCommand(c, {}); })};
}
