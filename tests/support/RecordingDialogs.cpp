/*
 * Each call appends an Entry with its kind, icon, title and text to entries, then pops the next
 * scripted answer from the matching deque, or returns a fixed fallback when that deque is empty.
 * Tests fill the deques before running the code under test and read entries or messages()
 * afterwards.
 */
#include "RecordingDialogs.h"

void RecordingDialogs::showMessage(MessageIcon icon, const QString& title, const QString& text) {
  entries.push_back({QStringLiteral("message"), icon, title, text});
}

bool RecordingDialogs::askYesNo(MessageIcon icon, const QString& title, const QString& text) {
  entries.push_back({QStringLiteral("question"), icon, title, text});
  // With no scripted answer left, defaultYesNo decides.
  if (yesNoAnswers.empty()) return defaultYesNo;
  const bool a = yesNoAnswers.front();
  yesNoAnswers.pop_front();
  return a;
}

DialogAnswer RecordingDialogs::askYesNoCancel(MessageIcon icon, const QString& title, const QString& text) {
  // With no cancel answers left, this delegates to askYesNo, which records the entry itself, so
  // the question is not logged twice; yesNoAnswers {true} yields DialogAnswer::Yes.
  if (cancelAnswers.empty()) return askYesNo(icon, title, text) ? DialogAnswer::Yes : DialogAnswer::No;
  entries.push_back({QStringLiteral("question"), icon, title, text});
  const DialogAnswer a = cancelAnswers.front();
  cancelAnswers.pop_front();
  return a;
}

namespace {
// Open, save and folder choices share this one queue in call order; an empty string when none
// remain.
QString next(std::deque<QString>& answers) {
  if (answers.empty()) return {};
  QString a = answers.front();
  answers.pop_front();
  return a;
}
}  // namespace

QString RecordingDialogs::chooseOpenFile(const QString& title, const QString& folder, const QString&) {
  entries.push_back({QStringLiteral("open"), MessageIcon::None, title, folder});
  return next(fileAnswers);
}

QString RecordingDialogs::chooseSaveFile(const QString& title, const QString& folder, const QString&) {
  entries.push_back({QStringLiteral("save"), MessageIcon::None, title, folder});
  return next(fileAnswers);
}

QString RecordingDialogs::chooseFolder(const QString& title, const QString& folder) {
  entries.push_back({QStringLiteral("folder"), MessageIcon::None, title, folder});
  return next(fileAnswers);
}

long RecordingDialogs::chooseColor(const QString& title, long) {
  entries.push_back({QStringLiteral("color"), MessageIcon::None, title, QString()});
  // -1 when no colour is scripted.
  if (colorAnswers.empty()) return -1;
  const long a = colorAnswers.front();
  colorAnswers.pop_front();
  return a;
}

std::optional<QString> RecordingDialogs::askText(const QString& title, const QString& prompt, const QString&) {
  entries.push_back({QStringLiteral("text"), MessageIcon::None, title, prompt});
  if (textAnswers.empty()) return std::nullopt;
  const QString a = textAnswers.front();
  textAnswers.pop_front();
  return a;
}

QStringList RecordingDialogs::messages() const {
  QStringList list;
  for (const auto& e : entries)
    if (e.kind == QLatin1String("message")) list << e.text;
  return list;
}

// Exact text matches among messages only; questions and file choices are not counted.
int RecordingDialogs::count(const QString& text) const { return int(messages().count(text)); }
