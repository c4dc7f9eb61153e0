/*
 * Describes the plan file type as one FileTypeRegistration: names, MIME type, glob, a magic taken
 * from the plan format's signature constant, the executable and the icon. It hands that
 * description to the generic desktop registration. The boolean functions report only the result's
 * ok flag. The command forms refuse any operand with exit code 2 and turn the registration result
 * into a BatchResult.
 */
#include "app/PlanFileType.h"

#include "plan/PlanFile.h"

namespace {
// The register and unregister commands take no words after them, so any operand gives this refusal
// with exit code 2.
BatchResult operandError(const QString& command) {
  BatchResult r;
  r.error = command + QStringLiteral(" erwartet keine weiteren Angaben.");
  r.exitCode = 2;
  return r;
}
}  // namespace

FileTypeRegistration planFileType(const QString& ExePath, const QString& IconPath) {
  FileTypeRegistration type;
  type.packageName = QStringLiteral("lumvard-gleisplan");
  type.mimeType = QStringLiteral("application/x-lumvard-gleisplan");
  type.comment = QStringLiteral("Lumvex Gleisplan");
  type.glob = QStringLiteral("*.glp");
  // The content magic comes from the plan file code's signature constant, so the desktop's content
  // match follows the plan format.
  type.magic = QByteArray(kPlanSignature);
  type.programName = QStringLiteral("lumvard-ferolin");
  type.programTitle = QStringLiteral("Ferolin");
  type.programComment = QStringLiteral("Gleispläne für Modelleisenbahnen zeichnen");
  type.executable = ExePath;
  type.iconFile = IconPath;
  return type;
}

bool RegisterFileType(const QString& ExePath, const QString& IconPath, const DesktopRegistrationOptions& options) {
  return registerFileType(planFileType(ExePath, IconPath), options).ok;
}

bool UnregisterFileType(const DesktopRegistrationOptions& options) {
  // Removing needs only the names, not the program or its icon.
  return unregisterFileType(planFileType({}, {}), options).ok;
}

BatchResult registerPlanFileTypeCommand(const QStringList& operands, const QString& ExePath, const QString& IconPath,
                                        const DesktopRegistrationOptions& options) {
  if (!operands.isEmpty()) return operandError(QStringLiteral("--register"));
  DesktopRegistrationOptions all = options;
  // The command rewrites every file, while RegisterFileType passes the options unchanged and
  // writes only what differs.
  all.rewriteAll = true;
  return registrationBatchResult(registerFileType(planFileType(ExePath, IconPath), all), 1);
}

BatchResult unregisterPlanFileTypeCommand(const QStringList& operands, const DesktopRegistrationOptions& options) {
  if (!operands.isEmpty()) return operandError(QStringLiteral("--unregister"));
  return registrationBatchResult(unregisterFileType(planFileType({}, {}), options), 1);
}
