/*
 * Runs the check command. A parse error or any count of positionals other than one gives exit code
 * 2 with the usage text. Otherwise the one plan is checked with limits from the stored settings
 * and libraries from a chosen folder.
 */
#include "app/PlanCheckCommand.h"

#include <QCoreApplication>

#include "app/SettingsMapping.h"
#include "base/CommandOperands.h"
#include "tools/CheckCommand.h"

BatchResult planCheckCommand(const QStringList& operands) {
  const CommandOperands o = parseCommandOperands(operands, {QStringLiteral("--library-dir")});
  if (!o.error.isEmpty() || o.positional.size() != 1) {
    BatchResult r;
    r.exitCode = 2;
    r.error = (o.error.isEmpty() ? QStringLiteral("--check erwartet einen Gleisplan.") : o.error) +
              QStringLiteral("\nAufruf: ferolin ") + kCheckUsage;
    return r;
  }
  const QString app = QCoreApplication::applicationDirPath() + QLatin1Char('/');
  const AppSettings settings = storedSettings(app);
  QString folder = o.options.value(QStringLiteral("--library-dir"));
  // An empty or absent --library-dir falls back to the folder the stored settings resolve to.
  if (folder.isEmpty()) folder = effectiveLibraryFolder(settings.BiblioPath, app);
  return runPlanCheck(o.positional.first(), folder, planSettingsOf(settings));
}
