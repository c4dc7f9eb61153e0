/*
 * Reads script lines while the options or tips window is open and prints their state. Each run
 * function returns kNotAWindowCommand for other command names, an empty text when the line
 * succeeded, and an error text otherwise. It sets `closed` when the line ends the window.
 * aboutLines and trackPropertiesLines only format fixed fields.
 */
#include "app/ShellWindowScripts.h"

#include "app/AboutInfo.h"
#include "base/ScriptArguments.h"
#include "base/ScriptDialogs.h"
#include "base/ScriptLines.h"

namespace {
const QChar kTab = QLatin1Char('\t');

// On any word other than "on" or "off", returns an error and leaves `on` unchanged.
QString readOnOff(const QString& word, bool& on) {
  if (word == QLatin1String("on")) on = true;
  else if (word == QLatin1String("off")) on = false;
  else return QStringLiteral("on oder off erwartet: ") + word;
  return {};
}

// The last argument of a command is the rest of the line.
QString restOf(const QStringList& args, int from) { return args.mid(from).join(QLatin1Char(' ')); }

// Unknown is an error; Disabled prints DISABLED and still succeeds, so the script goes on.
QString outcome(OptionsModel::Outcome o, const QString& control, const ScriptPrinter& print) {
  if (o == OptionsModel::Outcome::Unknown) return QStringLiteral("unbekanntes Feld ") + control;
  if (o == OptionsModel::Outcome::Disabled) print(QStringLiteral("DISABLED ") + control);
  return {};
}
}  // namespace

// Verbs that take arguments are matched by verb and word count first. Tab and library names take
// the rest of the line, so names with blanks match. Mark is 0 to 2 and colour is 0 to kColorCount
// - 1. `opt type NAME` with no text passes an empty text.
QString runOptionsCommand(OptionsModel& model, OptionsTarget& target, const QString& name, const QStringList& args,
                          const ScriptPrinter& print, bool& closed) {
  if (name != QLatin1String("opt")) return kNotAWindowCommand;
  const QString verb = args.value(0);
  const int count = int(args.size());
  if (verb == QLatin1String("tab") && count >= 2) {
    const int tab = int(OptionsModel::tabNames().indexOf(restOf(args, 1)));
    if (tab < 0) return QStringLiteral("unbekannte Registerkarte ") + restOf(args, 1);
    model.tab = tab;
    return {};
  }
  if (verb == QLatin1String("check") && count == 3) {
    bool on = false;
    if (QString e = readOnOff(args[2], on); !e.isEmpty()) return e;
    return outcome(model.setCheck(args[1], on), args[1], print);
  }
  if (verb == QLatin1String("type") && count >= 2) return outcome(model.typeText(args[1], restOf(args, 2)), args[1], print);
  if (verb == QLatin1String("mark") && count == 2) {
    int mark = 0;
    if (QString e = scriptargs::readWhole(args[1], 0, 2, QStringLiteral("Markierung"), mark); !e.isEmpty()) return e;
    model.setMark(mark);
    return {};
  }
  if (verb == QLatin1String("color") && count == 2) {
    int index = 0;
    if (QString e = scriptargs::readWhole(args[1], 0, OptionsModel::kColorCount - 1, QStringLiteral("Farbe"), index);
        !e.isEmpty())
      return e;
    model.clickColor(index);
    return {};
  }
  if (verb == QLatin1String("library") && count >= 2) {
    if (!model.clickLibrary(restOf(args, 1))) return QStringLiteral("keine Gleisbibliothek in der Liste: ") + restOf(args, 1);
    return {};
  }
  // From here on the line must be one word; "opt apply now" fails.
  if (count != 1) return QStringLiteral("unbekannter Befehl: opt ") + restOf(args, 0);
  if (verb == QLatin1String("changecolor")) {
    if (!model.changeColor(*target.dialogs)) print(QStringLiteral("DISABLED changecolor"));
  } else if (verb == QLatin1String("search")) {
    model.searchLibraryFolder(*target.dialogs, target.appPath);
  } else if (verb == QLatin1String("autoload")) {
    if (!model.enabled(QStringLiteral("AutomatischLaden"))) print(QStringLiteral("DISABLED AutomatischLaden"));
    model.clickAutoLoad();
  } else if (verb == QLatin1String("add")) {
    addLibraryFile(target);
  } else if (verb == QLatin1String("apply")) {
    model.apply(target);
  } else if (verb == QLatin1String("ok")) {
    // ok closes only when the apply succeeds; cancel closes without applying.
    closed = model.apply(target);
  } else if (verb == QLatin1String("cancel")) {
    closed = true;
  } else if (verb == QLatin1String("show")) {
    for (const OptionsControl& c : model.controls())
      print(c.name + QLatin1Char('=') + ScriptDialogs::oneLine(c.value) + kTab +
            (c.enabled ? QStringLiteral("an") : QStringLiteral("aus")));
  } else {
    return QStringLiteral("unbekannter Befehl: opt ") + verb;
  }
  return {};
}

// Tab-separated fields, for example "TIP", "0", the counter, "1" and the text.
QString tipLine(const TipsModel& model) {
  return QStringList{QStringLiteral("TIP"), QString::number(model.index), model.counter(),
                     model.showAtStart ? QStringLiteral("1") : QStringLiteral("0"), model.text()}
      .join(kTab);
}

// `check` takes two words and every other verb one. Each successful verb prints the tip line, and
// `close` prints it after storing.
QString runTipsCommand(TipsModel& model, AppSettings& settings, const QString& name, const QStringList& args,
                       const ScriptPrinter& print, bool& closed) {
  if (name != QLatin1String("tip")) return kNotAWindowCommand;
  const QString verb = args.value(0);
  if (verb == QLatin1String("check") && args.size() == 2) {
    if (QString e = readOnOff(args[1], model.showAtStart); !e.isEmpty()) return e;
  } else if (args.size() != 1) {
    return QStringLiteral("unbekannter Befehl: tip ") + args.join(QLatin1Char(' '));
  } else if (verb == QLatin1String("next")) {
    model.next();
  } else if (verb == QLatin1String("prev")) {
    model.previous();
  } else if (verb == QLatin1String("close")) {
    model.close(settings);
    closed = true;
  } else {
    return QStringLiteral("unbekannter Befehl: tip ") + verb;
  }
  print(tipLine(model));
  return {};
}

QStringList aboutLines() {
  return {QStringLiteral("Version=") + aboutVersionLabel(), QStringLiteral("Website=") + kFerolinWebsite};
}

QStringList trackPropertiesLines(const TrackProperties& p) {
  return {QStringLiteral("Gleisbibliothek=") + p.library, QStringLiteral("Beschreibung=") + p.description,
          QStringLiteral("Bestellnr=") + p.orderNumber, QStringLiteral("Vorschau=") + QString::number(p.preview)};
}
