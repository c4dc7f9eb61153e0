/*
 * Converts between Qt UTF-16 strings and single-byte code page 1252. Decoding maps each byte to
 * one character, and encoding maps each UTF-16 unit to one byte through encodeChar. isCp1252 and
 * fixedWidthCp1252 are both built on encodeCp1252.
 */
#include "libraries/Cp1252.h"

#include <array>

namespace {
// Code points of bytes 0x80..0x9F; the rest of the page is Latin-1.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool encodeChar(char16_t c, char& out) {
  // Code points below 0x80 and in 0xA0..0xFF equal their byte. Code points in 0x80..0x9F, like all
  // higher ones, are encodable only when the table holds them.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
    out = static_cast<char>(c);
    return true;
  }
  // Linear search of the 32 table entries: a match at index i gives byte 0x80 + i, so index 3
  // gives 0x83.
  for (int i = 0; i < 32; ++i) {
    if (kHigh[i] == c) {
      out = static_cast<char>(0x80 + i);
      return true;
    }
  }
  return false;
}
}  // namespace

QString decodeCp1252(const char* data, qsizetype size) {
  QString text(size, Qt::Uninitialized);
  QChar* out = text.data();
  for (qsizetype i = 0; i < size; ++i) {
    const auto b = static_cast<unsigned char>(data[i]);
    // Bytes 0x80..0x9F are looked up at b - 0x80, so byte 0x85 reads entry 5. Every other byte is
    // its own code point.
    out[i] = QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b));
  }
  return text;
}

QByteArray encodeCp1252(const QString& text, bool* ok) {
  QByteArray bytes;
  bytes.reserve(text.size());
  bool all = true;
  for (QChar c : text) {
    // An unencodable unit still yields one byte, so the result always has text.size() bytes.
    char b = '?';
    if (!encodeChar(c.unicode(), b)) all = false;
    bytes.append(b);
  }
  if (ok) *ok = all;
  return bytes;
}

bool isCp1252(const QString& text) {
  bool ok = true;
  encodeCp1252(text, &ok);
  return ok;
}

QByteArray fixedWidthCp1252(const QString& text, int width) {
  QByteArray bytes = encodeCp1252(text).left(width);
  if (bytes.size() < width) bytes.append(width - bytes.size(), ' ');
  return bytes;
}
