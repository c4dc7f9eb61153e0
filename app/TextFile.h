#pragma once
// Appending lines to text files that the program keeps (the error report).

#include <QString>

// Line break of the report files, as their readers expect.
inline const QString kLineBreak = QStringLiteral("\r\n");

// Appends `text` and a line break to the file (created when missing); false when the file cannot be
// written, which callers may pass over.
bool AppendLine(const QString& path, const QString& text);
