#pragma once
// Splitting paths and the command line as text. Both "/" and "\" count as separators, so paths
// written on other systems (plan files keep them) split the same way.

#include <QString>
#include <QStringList>

// Everything up to and including the last separator; the whole text when there is none.
QString FolderOf(const QString& path);
// The part after the last separator; the whole text when there is none, empty for an empty path.
QString FileNameOf(const QString& path);

// The command line's arguments after the program name, as one text.
QString commandLineText(const QStringList& arguments);
// The command line with one pair of surrounding double quotes removed; otherwise unchanged.
QString GetCommandFile(const QString& commandLine);
