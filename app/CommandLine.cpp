#include "CommandLine.h"

#include <QFile>
#include <QFileInfo>

#include "libraries/ErrorTexts.h"
#include "libraries/LibraryFile.h"
#include "libraries/LibraryJson.h"
#include "editor/ScriptRunner.h"

const std::vector<BatchCommand>& batchCommands() {
  static const std::vector<BatchCommand> commands = {
      {QStringLiteral("--dump"), QStringLiteral("--dump FILE.bbl   gibt eine Gleisbibliothek als JSON aus"), dumpCommand},
      {QStringLiteral("--script"), QStringLiteral("--script FILE [--library-dir DIR]   führt ein Editor-Skript ohne Fenster aus"), scriptCommand},
  };
  return commands;
}

FileKind fileKindOf(const QString& path) {
  QFile file(path);
  if (path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return FileKind::Missing;
  return hasLibrarySignature(file.read(kLibrarySignatureSize)) ? FileKind::Library : FileKind::Other;
}

BatchResult dumpCommand(const QStringList& operands) {
  const QString path = operands.value(0);
  switch (fileKindOf(path)) {
    case FileKind::Library:
    case FileKind::Missing:
      return dumpLibraryFile(path);
    case FileKind::Other:
      break;
  }
  BatchResult r;
  r.error = ErrorText(9, path);
  r.exitCode = 1;
  return r;
}

QString batchUsage() {
  QString text = QStringLiteral("Aufruf: ferolin [GLEISPLAN.glp]\n");
  for (const auto& command : batchCommands()) text += QStringLiteral("       ferolin ") + command.usage + QLatin1Char('\n');
  return text;
}

bool isBatchCommandLine(const QStringList& arguments) { return arguments.value(1).startsWith(QLatin1String("--")); }

std::optional<BatchResult> runBatchCommand(const QStringList& arguments) {
  if (!isBatchCommandLine(arguments)) return std::nullopt;
  const QString first = arguments.value(1);
  for (const auto& command : batchCommands())
    if (command.name == first) return command.run(arguments.mid(2));
  BatchResult r;
  if (first == QLatin1String("--help")) {
    r.out = batchUsage().toUtf8();
    return r;
  }
  r.error = "Unbekannter Befehl " + first + "\n" + batchUsage();
  r.exitCode = 1;
  return r;
}
