/*
 * Runs the design checks without a window, either as the script command on the session's plan or
 * as a batch run on a plan file. The batch run reads the file's bytes once to reject unreadable
 * plans, then loads the plan from its name with libraries from the given directory, while
 * KeptMessages gathers the load's messages for the error text. Each finding becomes one output
 * line.
 */
#include "tools/CheckCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "base/UserDialogs.h"
#include "libraries/ErrorTexts.h"
#include "libraries/LibrarySet.h"
#include "plan/Plan.h"
#include "plan/PlanFile.h"
#include "tools/DesignChecks.h"

namespace {
// Keeps the load's messages for stderr and answers every question with No.
class KeptMessages : public SilentDialogs {
 public:
  // Messages are kept in the order they arrive and joined with newlines into BatchResult::error.
  QStringList messages;
  void showMessage(MessageIcon, const QString&, const QString& text) override { messages << text; }
};

BatchResult failed(int code, const QString& message) {
  BatchResult r;
  r.exitCode = code;
  r.error = message;
  return r;
}
}  // namespace

PlanToolScriptTable designCheckScriptCommands() {
  return {
      {QStringLiteral("check"), QStringLiteral("check"),
       [](PlanToolContext& c, const QStringList& args) -> QString {
         // Any argument is refused with the usage text; an empty return means the command
         // succeeded.
         if (!args.isEmpty()) return QStringLiteral("Aufruf: check");
         for (const CheckFinding& f : checkPlan(*c.plan)) c.print(checkLine(f));
         return {};
       }},
  };
}

BatchResult runPlanCheck(const QString& planFile, const QString& libraryDir, const PlanSettings& settings) {
  QFile file(planFile);
  if (planFile.isEmpty() || !QFileInfo(planFile).isFile() || !file.open(QIODevice::ReadOnly))
    return failed(3, QStringLiteral("Der Gleisplan %1 konnte nicht gelesen werden.").arg(planFile));
  // The raw read only decides the status here: Rejected stops with code 3 before any load, and
  // Damaged later raises the exit code to 2 while the plan is still checked.
  const PlanFileContents contents = readPlanBytes(file.readAll());
  file.close();
  if (contents.status == PlanReadStatus::Rejected) return failed(3, ErrorText(6, planFile));

  KeptMessages dialogs;
  LibrarySet libraries(dialogs);
  // Without a directory LoadAllBiblios is skipped. With one, the path is made absolute and ended
  // with a slash before loading.
  if (!libraryDir.isEmpty()) {
    libraries.BiblioPath = QDir(libraryDir).absolutePath() + QLatin1Char('/');
    libraries.LoadAllBiblios();
  }
  Plan plan(libraries, dialogs, settings);
  // A failed load ends with code 2 and no findings at all.
  if (!plan.LoadFile(planFile)) return failed(2, dialogs.messages.join(QLatin1Char('\n')));

  const std::vector<CheckFinding> findings = checkPlan(plan);
  BatchResult r;
  for (const CheckFinding& f : findings) r.out += (checkLine(f) + QLatin1Char('\n')).toUtf8();
  r.exitCode = findings.empty() ? 0 : 1;
  // A damaged file or an incomplete load overrides the 0 or 1 with 2, even with findings, and the
  // findings stay in the output.
  if (contents.status == PlanReadStatus::Damaged || plan.lastLoadIncomplete()) {
    r.exitCode = 2;
    r.error = dialogs.messages.join(QLatin1Char('\n'));
  }
  return r;
}
