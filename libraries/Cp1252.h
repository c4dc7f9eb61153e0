#pragma once
// Windows code page 1252, the encoding of every text field in library and plan files.

#include <QByteArray>
#include <QString>

// Decodes single bytes; the five bytes that code page 1252 leaves undefined map to U+0080..U+009F.
QString decodeCp1252(const char* data, qsizetype size);
inline QString decodeCp1252(const QByteArray& bytes) { return decodeCp1252(bytes.constData(), bytes.size()); }

// Encodes a text; characters outside the code page become '?' and clear *ok when given.
QByteArray encodeCp1252(const QString& text, bool* ok = nullptr);

// True when every character of the text exists in code page 1252.
bool isCp1252(const QString& text);

// The text as a fixed-width field: encoded, cut to `width` bytes, filled with blanks on the right.
QByteArray fixedWidthCp1252(const QString& text, int width);
