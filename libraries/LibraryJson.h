#pragma once
// The batch interface's view of a library: JSON with every header and record field.
// Floats are written as the shortest decimal text that reads back to the same 32-bit value.

#include <QByteArray>

#include "base/BatchResult.h"
#include "libraries/LibraryFile.h"

class JsonText;

QByteArray libraryToJson(const LibraryFileContents& contents);
// One record as the dump prints it (the script's dumps of tables and work records use it).
void writeTrackDefJson(JsonText& w, const TrackDef& d);
// The header fields and "records", written into the object `w` has open (dumps that add keys).
void writeLibraryJsonFields(JsonText& w, const LibraryFileContents& contents);

// Dumps a library file: exit code 0 ok, 1 missing or rejected, 2 damaged (with what was read).
BatchResult dumpLibraryFile(const QString& path);
