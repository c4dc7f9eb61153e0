#include "base/ScriptDialogs.h"

ScriptDialogs::ScriptDialogs(const QString& programTitle, Printer print) : print_(std::move(print)) {
  setProgramTitle(programTitle);
}

QString ScriptDialogs::oneLine(QString text) {
  return text.replace(QLatin1Char('\n'), QLatin1String("\\n")).remove(QLatin1Char('\r'));
}

void ScriptDialogs::showMessage(MessageIcon, const QString& title, const QString& text) {
  shown << text;
  print_(QStringLiteral("MESSAGE ") + title + QStringLiteral(": ") + oneLine(text));
}

bool ScriptDialogs::askYesNo(MessageIcon, const QString& title, const QString& text) {
  print_(QStringLiteral("QUESTION ") + title + QStringLiteral(": ") + oneLine(text) +
         (answer ? QStringLiteral(" -> yes") : QStringLiteral(" -> no")));
  return answer;
}

std::optional<QString> ScriptDialogs::askText(const QString& title, const QString& prompt, const QString&) {
  print_(QStringLiteral("INPUT ") + title + QStringLiteral(": ") + oneLine(prompt) + QStringLiteral(" -> abgebrochen"));
  return std::nullopt;
}
