/*
 * Splits paths and the command line as plain text. FolderOf and FileNameOf both cut at the later
 * of the two separators that lastSeparator finds.
 */
#include "app/PathText.h"

#include <algorithm>

namespace {
// Gives -1 when neither separator occurs, because lastIndexOf returns -1 for both; for "a/b\c" it
// gives 3.
qsizetype lastSeparator(const QString& path) {
  return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}
}  // namespace

QString FolderOf(const QString& path) {
  const qsizetype i = lastSeparator(path);
  return i < 0 ? path : path.left(i + 1);
}

// With no separator this is mid(0), the whole text; "dir/x.glp" gives "x.glp".
QString FileNameOf(const QString& path) { return path.mid(lastSeparator(path) + 1); }

QString commandLineText(const QStringList& arguments) { return arguments.mid(1).join(QLatin1Char(' ')); }

QString GetCommandFile(const QString& commandLine) {
  // The size check keeps a lone quote from counting as both the opening and the closing quote.
  if (commandLine.size() >= 2 && commandLine.startsWith(QLatin1Char('"')) && commandLine.endsWith(QLatin1Char('"')))
    return commandLine.mid(1, commandLine.size() - 2);
  return commandLine;
}
