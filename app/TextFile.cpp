/*
 * Appends one UTF-8 line ending in kLineBreak, and reports whether all bytes were written.
 */
#include "app/TextFile.h"

#include <QFile>

bool AppendLine(const QString& path, const QString& text) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
  const QByteArray bytes = (text + kLineBreak).toUtf8();
  return file.write(bytes) == bytes.size();
}
