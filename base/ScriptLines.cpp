#include "base/ScriptLines.h"

BatchResult runScriptLines(const QString& text, const ScriptLineRunner& run, const std::function<QByteArray()>& output) {
  BatchResult r;
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (int n = 0; n < lines.size(); ++n) {
    const QString line = lines[n].trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString name = words.takeFirst();
    const QString error = run(name, words);
    if (!error.isEmpty()) {
      r.out = output();
      r.error = QStringLiteral("Zeile %1: %2").arg(n + 1).arg(error);
      r.exitCode = 1;
      return r;
    }
  }
  r.out = output();
  return r;
}
