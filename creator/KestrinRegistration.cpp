/*
 * Builds the desktop's file-type record for ".bbl" library files opened by Kestrin and hands it to
 * the shared registration code. kestrinFileType fills the record from the program folder, and
 * registerKestrinFileType passes it to registerFileType for start-up. kestrinRegisterCommand
 * serves `--register`: it rejects every operand, forces rewriteAll and turns the outcome into a
 * BatchResult.
 */
#include "creator/KestrinRegistration.h"

#include "base/CommandOperands.h"
#include "libraries/LibraryFile.h"

namespace {
QString folderOf(const QString& appPath) {
  // Adds a trailing slash unless the path is empty or already ends in one: "/opt/k" gives
  // "/opt/k/", while "" stays "", so the executable becomes plain "kestrin".
  return appPath.isEmpty() || appPath.endsWith(QLatin1Char('/')) ? appPath : appPath + QLatin1Char('/');
}
}  // namespace

FileTypeRegistration kestrinFileType(const QString& appPath, const QString& programFile) {
  const QString folder = folderOf(appPath);
  FileTypeRegistration type;
  type.packageName = QStringLiteral("lumvard-gleisbibliothek");
  type.mimeType = QStringLiteral("application/x-lumvard-gleisbibliothek");
  type.comment = QStringLiteral("Lumvex Gleisbibliothek");
  type.glob = QStringLiteral("*.bbl");
  // The magic bytes are the first kLibrarySignatureSize bytes of kLibrarySignature.
  type.magic = QByteArray(kLibrarySignature, kLibrarySignatureSize);
  type.programName = QStringLiteral("lumvard-kestrin");
  type.programTitle = QStringLiteral("Kestrin");
  type.programComment = QStringLiteral("Gleisbibliotheken erstellen und bearbeiten");
  // An explicit program file wins over the folder-derived default.
  type.executable = programFile.isEmpty() ? folder + QStringLiteral("kestrin") : programFile;
  type.iconFile = folder + QStringLiteral("fileicon2.ico");
  return type;
}

DesktopRegistrationResult registerKestrinFileType(const QString& appPath, const QString& programFile,
                                                  const DesktopRegistrationOptions& options) {
  return registerFileType(kestrinFileType(appPath, programFile), options);
}

BatchResult kestrinRegisterCommand(const QStringList& operands, const QString& appPath, const QString& programFile,
                                   const DesktopRegistrationOptions& options) {
  const CommandOperands o = parseCommandOperands(operands, {});
  // A parse error or any positional operand gives exit 2, and the parser's own message is
  // preferred.
  if (!o.error.isEmpty() || !o.positional.isEmpty()) {
    BatchResult r;
    r.error = o.error.isEmpty() ? QStringLiteral("--register erwartet keine weiteren Angaben.") : o.error;
    r.exitCode = 2;
    return r;
  }
  DesktopRegistrationOptions all = options;
  // rewriteAll is set on a copy, so the caller's options stay unchanged.
  all.rewriteAll = true;
  // The 3 is the exit code registrationBatchResult uses on failure.
  return registrationBatchResult(registerKestrinFileType(appPath, programFile, all), 3);
}
