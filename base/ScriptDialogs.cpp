/*
 * Answers every dialog call without waiting: each one prints a single line through print_ and
 * returns what the script last stored in the public answer fields. Text inputs and the file,
 * folder and colour choices also count themselves in choicesAsked, and messages keep their text in
 * shown for the caller.
 */
#include "base/ScriptDialogs.h"

namespace {
const QString kCancel = QStringLiteral("cancel");
const QChar kTab = QLatin1Char('\t');
}  // namespace

// The title is kept in UserDialogs, where programTitle() hands it to the rooms' messages.
ScriptDialogs::ScriptDialogs(const QString& programTitle, Printer print) : print_(std::move(print)) {
  setProgramTitle(programTitle);
}

QString ScriptDialogs::oneLine(QString text) {
  // Each newline becomes the two characters backslash and n, and carriage returns are dropped:
  // "a\r\nb" comes out as a, backslash, n, b on one line.
  return text.replace(QLatin1Char('\n'), QLatin1String("\\n")).remove(QLatin1Char('\r'));
}

void ScriptDialogs::announceWindow(const QString& caption) { print_(QStringLiteral("DIALOG ") + caption); }

void ScriptDialogs::showMessage(MessageIcon, const QString& title, const QString& text) {
  shown << text;
  print_(QStringLiteral("MESSAGE ") + title + QStringLiteral(": ") + oneLine(text));
}

bool ScriptDialogs::askYesNo(MessageIcon, const QString& title, const QString& text) {
  // Cancel, like No, answers no here, since this question has no Abbrechen.
  const bool yes = answer == DialogAnswer::Yes;
  print_(QStringLiteral("QUESTION ") + title + QStringLiteral(": ") + oneLine(text) +
         (yes ? QStringLiteral(" -> yes") : QStringLiteral(" -> no")));
  return yes;
}

DialogAnswer ScriptDialogs::askYesNoCancel(MessageIcon, const QString& title, const QString& text) {
  // Indexed by the answer's enum value, Yes 0, No 1, Cancel 2, so the words must keep
  // DialogAnswer's order.
  static const char* const kWords[] = {" -> yes", " -> no", " -> cancel"};
  print_(QStringLiteral("QUESTION ") + title + QStringLiteral(": ") + oneLine(text) +
         QLatin1String(kWords[int(answer)]));
  return answer;
}

std::optional<DialogAnswer> dialogAnswerOf(const QString& word) {
  if (word == QLatin1String("yes")) return DialogAnswer::Yes;
  if (word == QLatin1String("no")) return DialogAnswer::No;
  if (word == QLatin1String("cancel")) return DialogAnswer::Cancel;
  return std::nullopt;
}

std::optional<QString> ScriptDialogs::askText(const QString& title, const QString& prompt, const QString&) {
  ++choicesAsked;
  print_(QStringLiteral("INPUT ") + title + QStringLiteral(": ") + oneLine(prompt) + QStringLiteral(" -> ") +
         (textAnswer ? oneLine(*textAnswer) : kCancel));
  // The answer stays set: every later input gets the same text until the script changes it.
  return textAnswer;
}

QString ScriptDialogs::chooseFile(const QString& kind, const QString& title, const QString& folder, const QString& filter) {
  ++choicesAsked;
  // Tab-separated, so titles and filters with spaces stay apart; without an answer it prints
  // "cancel" and returns an empty string, the UserDialogs sign for a cancelled choice.
  print_(QStringList{QStringLiteral("FILE"), kind, title, filter, folder, fileAnswer.value_or(kCancel)}.join(kTab));
  return fileAnswer.value_or(QString());
}

QString ScriptDialogs::chooseOpenFile(const QString& title, const QString& folder, const QString& filter) {
  return chooseFile(QStringLiteral("open"), title, folder, filter);
}

QString ScriptDialogs::chooseSaveFile(const QString& title, const QString& folder, const QString& filter) {
  return chooseFile(QStringLiteral("save"), title, folder, filter);
}

QString ScriptDialogs::chooseFolder(const QString& title, const QString& folder) {
  ++choicesAsked;
  print_(QStringList{QStringLiteral("FOLDER"), title, folder, folderAnswer.value_or(kCancel)}.join(kTab));
  return folderAnswer.value_or(QString());
}

long ScriptDialogs::chooseColor(const QString&, long current) {
  ++choicesAsked;
  print_(QStringList{QStringLiteral("COLOR"), QString::number(current),
                     colorAnswer ? QString::number(*colorAnswer) : kCancel}
             .join(kTab));
  // -1 is how UserDialogs marks a cancelled colour choice.
  return colorAnswer.value_or(-1);
}
