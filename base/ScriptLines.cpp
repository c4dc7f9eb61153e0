/*
 * Walks a script's text one command at a time: ScriptLineSource hands out commands and keeps the
 * first failure, runScriptSource feeds them to the runner, and runScriptLines wraps the result
 * with the printed output in a BatchResult.
 */
#include "base/ScriptLines.h"

ScriptLineSource::ScriptLineSource(const QString& text) : lines_(text.split(QLatin1Char('\n'))) {}

bool ScriptLineSource::next(QString& name, QStringList& args) {
  if (failed()) return false;
  while (current_ + 1 < lines_.size()) {
    const QString line = lines_[++current_].trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    // SkipEmptyParts makes several spaces count as one; the trimmed line is not empty, so
    // takeFirst always finds a word.
    args = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    name = args.takeFirst();
    return true;
  }
  return false;
}

void ScriptLineSource::fail(const QString& error) {
  // Only the first failure is kept with its line number; later calls leave it as it is.
  if (!failed()) failure_ = QStringLiteral("Zeile %1: %2").arg(lineNumber()).arg(error);
}

void runScriptSource(ScriptLineSource& source, const ScriptLineRunner& run) {
  QString name;
  QStringList args;
  while (source.next(name, args)) {
    const QString error = run(name, args);
    // A window the line opened may have failed a later line already.
    if (!error.isEmpty()) source.fail(error);
  }
}

BatchResult runScriptLines(const QString& text, const ScriptLineRunner& run, const std::function<QByteArray()>& output) {
  ScriptLineSource source(text);
  runScriptSource(source, run);
  BatchResult r;
  r.out = output();
  if (source.failed()) {
    r.error = source.failure();
    r.exitCode = 1;
  }
  return r;
}
