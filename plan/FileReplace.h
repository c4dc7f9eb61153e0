#pragma once
// Writes a whole file through a temporary file in the same folder that is renamed over the target
// only once complete, so a failed write never damages the previous file.

#include <QByteArray>
#include <QString>

// False with a reason in *error when the file could not be written; the old file is then untouched.
// `failAfter` >= 0 makes the write fail after that many bytes (to test the failure path).
bool writeFileReplacing(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                        qint64 failAfter = -1);
