/*
 * Dispatches the program's windowless batch commands. runBatchCommand takes over when the first
 * argument after the program name starts with "--", looks that word up in the fixed table from
 * batchCommands and hands the remaining arguments to the matching entry's function. Each entry
 * carries one usage line, and batchUsage joins them into the help text that usage errors and
 * unknown commands append. The commands defined here parse their operands with
 * parseCommandOperands and, where no --library-dir is given, fall back to the library folder the
 * stored settings name. Exit code 2 marks bad operands; 1 marks a missing file, a clash of script
 * tables or an unknown command.
 */
#include "app/CommandLine.h"

#include "base/CommandOperands.h"
#include "base/ProgramLayout.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QFileInfo>

#include "libraries/ErrorTexts.h"
#include "libraries/LibraryFile.h"
#include "libraries/LibraryJson.h"
#include "editor/ScriptRunner.h"
#include "interop/XtrackcadImport.h"
#include "plan/PlanBatch.h"
#include "app/PlanExport.h"
#include "app/PlanFileType.h"
#include "app/PlanPrint.h"
#include "app/PlanTools.h"
#include "app/Render3DCommand.h"
#include "render/ImageExport.h"
#include "app/SettingsMapping.h"
#include "app/ShellScript.h"

const std::vector<BatchCommand>& batchCommands() {
  // Built once on first call; its order is the order of the help lines, and a name must equal the
  // first argument exactly.
  static const std::vector<BatchCommand> commands = {
      {QStringLiteral("--dump"),
       QStringLiteral("--dump DATEI.bbl|DATEI.glp [--library-dir ORDNER]   gibt eine Gleisbibliothek oder einen "
                      "Gleisplan als JSON aus (mit ORDNER: den Plan, wie er geladen wird)"),
       dumpCommand},
      {QStringLiteral("--repair"),
       QStringLiteral("--repair PLAN.glp --out NEU.glp [--library-dir ORDNER]   sucht alle Gleisverbindungen neu und "
                      "speichert"),
       repairCommand},
      {QStringLiteral("--export"),
       QStringLiteral("--export PLAN.glp BILD.png|.bmp|.jpg [--library-dir ORDNER] [--details 0|1|2]   zeichnet den "
                      "Gleisplan als Bild"),
       exportCommand},
      {QStringLiteral("--script"),
       QStringLiteral("--script SKRIPT [--library-dir ORDNER] [--settings INI]   führt ein Skript ohne Fenster aus "
                      "(docs/script-language.md)"),
       scriptBatchCommand},
      {QStringLiteral("--import-xtc"), xtrackcad::kImportXtcUsage, xtrackcad::importLayoutCommand},
      {QStringLiteral("--register"),
       QStringLiteral("--register   meldet Gleispläne (*.glp) beim Desktop für dieses Programm an und nennt jede "
                      "geschriebene Datei"),
       [](const QStringList& operands) {
         // Registration names this executable and the icon in the program folder's Data/
         // subfolder.
         return registerPlanFileTypeCommand(operands, QCoreApplication::applicationFilePath(),
                                            ProgramLayout::current().programFolder + QStringLiteral("Data/fileicon.ico"));
       }},
      {QStringLiteral("--unregister"),
       QStringLiteral("--unregister   nimmt die Anmeldung der Gleispläne zurück und nennt jede gelöschte Datei"),
       [](const QStringList& operands) { return unregisterPlanFileTypeCommand(operands); }},
      {QStringLiteral("--print"), kPrintUsage, printCommand},
      {QStringLiteral("--parts-list"), kPartsListUsage, partsListBatchCommand},
      {QStringLiteral("--render3d"), kRender3dUsage, render3dCommand},
  };
  return commands;
}

FileKind fileKindOf(const QString& path) {
  QFile file(path);
  // Missing covers an empty path, a folder or other non-file, and a file that cannot be opened;
  // otherwise only the first kLibrarySignatureSize bytes are read, fewer if the file is shorter.
  if (path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return FileKind::Missing;
  return hasLibrarySignature(file.read(kLibrarySignatureSize)) ? FileKind::Library : FileKind::Other;
}

namespace {
// Appends the whole help text and exits with 2, the code for wrong operands.
BatchResult usageError(const QString& message) {
  BatchResult r;
  r.error = message + QLatin1Char('\n') + batchUsage();
  r.exitCode = 2;
  return r;
}

QString programFolder() { return ProgramLayout::current().programFolder; }

// The library folder named on the command line, else the one start-up would use.
QString libraryFolder(const CommandOperands& o) {
  // An option given with an empty value counts as not given.
  const QString given = o.options.value(QStringLiteral("--library-dir"));
  if (!given.isEmpty()) return given;
  const QString app = programFolder();
  // Reads the stored settings on every call and maps their library path through
  // effectiveLibraryFolder.
  return effectiveLibraryFolder(storedSettings(app).BiblioPath, app);
}
}  // namespace

BatchResult dumpCommand(const QStringList& operands) {
  const CommandOperands o = parseCommandOperands(operands, {QStringLiteral("--library-dir")});
  // Needs exactly one positional operand; none or two give the fixed message, a parse error keeps
  // its own text.
  if (!o.error.isEmpty() || o.positional.size() != 1) return usageError(o.error.isEmpty() ? QStringLiteral("--dump erwartet eine Datei.") : o.error);
  const QString path = o.positional.first();
  switch (fileKindOf(path)) {
    case FileKind::Library:
      return dumpLibraryFile(path);
    case FileKind::Missing: {
      // Nothing to look at: the name is all that tells what the user meant.
      const QString suffix = QFileInfo(path).suffix().toLower();
      if (suffix == QLatin1String("glp")) return runPlanDump(path);
      if (suffix == QLatin1String("bbl")) return dumpLibraryFile(path);
      BatchResult r;
      r.error = "Die Datei " + path + " konnte nicht gefunden werden.";
      r.exitCode = 1;
      return r;
    }
    // Not a library by its bytes, so it is dumped as a plan whatever its suffix.
    case FileKind::Other:
      break;
  }
  // Without a library folder the plan is printed as stored; with one, as the editor loads it.
  return runPlanDump(path, o.options.value(QStringLiteral("--library-dir")));
}

BatchResult repairCommand(const QStringList& operands) {
  const CommandOperands o = parseCommandOperands(operands, {QStringLiteral("--library-dir"), QStringLiteral("--out")});
  if (!o.error.isEmpty()) return usageError(o.error);
  // An empty --out value is refused just like a missing one.
  if (o.positional.size() != 1 || o.options.value(QStringLiteral("--out")).isEmpty())
    return usageError(QStringLiteral("--repair erwartet einen Gleisplan und --out mit dem neuen Namen."));
  // Unlike --dump, repair always gets a library folder, from the option or from the settings.
  return runPlanRepair(o.positional.first(), o.options.value(QStringLiteral("--out")), libraryFolder(o));
}

std::vector<ScriptCommandTable> scriptTables() {
  // The shell's table takes over the editor's `menu` and `set` (their old forms still run).
  const ScriptCommandTable editor = editorScriptCommands();
  // The editor table goes in without the commands the shell table replaces, so joining does not
  // see those names twice.
  return {withoutReplacedCommands(editor), shellScriptCommands(editor), planToolScriptCommands()};
}

BatchResult scriptBatchCommand(const QStringList& operands) {
  ScriptCommandTable commands;
  // A clash found while joining stops the run before shellScriptCommand is called, with exit code
  // 1.
  if (const QString err = joinScriptTables(scriptTables(), commands); !err.isEmpty()) {
    BatchResult r;
    r.error = err;
    r.exitCode = 1;
    return r;
  }
  return shellScriptCommand(operands, commands);
}

BatchResult exportCommand(const QStringList& operands) {
  const AppSettings settings = storedSettings(programFolder());
  QStringList arguments = operands;
  // Only checks whether the literal option word appears; the folder from the settings is appended
  // at the end, and nothing is added when it is empty.
  if (!arguments.contains(QStringLiteral("--library-dir"))) {
    const QString folder = effectiveLibraryFolder(settings.BiblioPath, programFolder());
    if (!folder.isEmpty()) arguments << QStringLiteral("--library-dir") << folder;
  }
  // The settings are read once here and serve both the fallback folder and the display settings.
  return runPlanExportCommand(arguments, displaySettingsOf(settings));
}

QString batchUsage() {
  QString text = QStringLiteral("Aufruf: ferolin [GLEISPLAN.glp]\n");
  // One line per table entry, indented under the first usage line.
  for (const auto& command : batchCommands()) text += QStringLiteral("       ferolin ") + command.usage + QLatin1Char('\n');
  return text;
}

// The program name comes first; with no further argument value(1) is empty and never starts with
// "--", so a bare start or a plan file opens the windows.
bool isBatchCommandLine(const QStringList& arguments) { return arguments.value(1).startsWith(QLatin1String("--")); }

std::optional<BatchResult> runBatchCommand(const QStringList& arguments) {
  if (!isBatchCommandLine(arguments)) return std::nullopt;
  const QString first = arguments.value(1);
  for (const auto& command : batchCommands())
    if (command.name == first) return command.run(arguments.mid(2));
  BatchResult r;
  // --help has no table entry: the usage goes to out as UTF-8 instead of to error, and the exit
  // code keeps its default.
  if (first == QLatin1String("--help")) {
    r.out = batchUsage().toUtf8();
    return r;
  }
  r.error = "Unbekannter Befehl " + first + "\n" + batchUsage();
  // Any other "--" word is refused with 1, not the 2 used for bad operands.
  r.exitCode = 1;
  return r;
}
