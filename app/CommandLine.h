#pragma once
// Ferolin's command line: batch commands that run without a window, or the program itself with
// an optional plan file. A new batch command is one entry in batchCommands().

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "base/BatchResult.h"

struct BatchCommand {
  QString name;  // "--dump"
  QString usage;  // one line for the help text
  std::function<BatchResult(const QStringList& operands)> run;
};

const std::vector<BatchCommand>& batchCommands();

// What a file is, told by its first bytes rather than by its name.
enum class FileKind { Missing, Library, Other };
FileKind fileKindOf(const QString& path);

// `--dump FILE [--library-dir DIR]`: a library, or a plan (as stored, or as loaded with DIR), as JSON.
BatchResult dumpCommand(const QStringList& operands);
// `--repair IN --out OUT [--library-dir DIR]`: loads, rebuilds all joints, saves.
BatchResult repairCommand(const QStringList& operands);
// `--export PLAN OUT [--library-dir DIR] [--details N]`: the plan picture as an image file.
BatchResult exportCommand(const QStringList& operands);
// `--script FILE [--library-dir DIR]` with the script commands of every room, joined; a command
// name defined twice stops it before the first line.
BatchResult scriptBatchCommand(const QStringList& operands);

// True when the arguments (program name first) ask for a batch command rather than the program.
bool isBatchCommandLine(const QStringList& arguments);

// Runs the batch command the arguments (program name first) name; nullopt when they ask for the
// program with its windows. An unknown "--" option is refused with the list of commands.
std::optional<BatchResult> runBatchCommand(const QStringList& arguments);

// The help text listing every batch command.
QString batchUsage();
