#pragma once
// The batch interface's view of a library: JSON with every header and record field.
// Floats are written as the shortest decimal text that reads back to the same 32-bit value.

#include <QByteArray>

#include "LibraryFile.h"

QByteArray libraryToJson(const LibraryFileContents& contents);

// Result of dumping a file: what goes to stdout, stderr and the exit code (0 ok, 1 rejected, 2 damaged).
struct LibraryDumpResult {
  QByteArray out;
  QString error;
  int exitCode = 0;
};
LibraryDumpResult dumpLibraryFile(const QString& path);
