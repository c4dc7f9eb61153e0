#include "base/ScriptProgress.h"

#include "base/ScriptDialogs.h"

QString ScriptProgress::line(const ProgressModel& model) {
  // Joined, not filled in with arg(): a "%1" in a file name stays as it is.
  const QChar tab(QLatin1Char('\t'));
  return QStringLiteral("PROGRESS ") + ScriptDialogs::oneLine(model.caption()) + tab +
         ScriptDialogs::oneLine(model.text()) + tab + QString::number(model.value()) + QLatin1Char('/') +
         QString::number(model.maximum());
}
