#pragma once
// Why the system refused a file operation, in the words of the programs' German messages. The
// common causes (a read-only folder, a full disk, a refused access, a missing file or folder, ...)
// have a German sentence of their own; only the rest fall back to the system's text, which comes
// in the system's language (usually English).

#include <QString>

class QFileDevice;

// The reason for an errno value: "Der Datenträger ist voll." for ENOSPC, ...
QString systemErrorText(int osError);

// The reason a QFile (or QSaveFile) gave for its last failure. Qt words it as the system does
// (strerror), so the common causes are recognised by that text; other failures keep Qt's text.
QString fileErrorText(const QFileDevice& file);
