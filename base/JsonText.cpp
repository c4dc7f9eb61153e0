/*
 * Builds JSON text by appending to the public byte array `out`. Each value writer calls sep first
 * and sets needComma_ afterwards, so commas fall only between siblings. Keys and container
 * openings leave the flag clear, so the value after a key, or the first element after "{" or "[",
 * gets no comma.
 */
#include "base/JsonText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

void JsonText::sep() {
  if (needComma_) out += ',';
  needComma_ = false;
}

void JsonText::str(const QString& s) {
  sep();
  out += '"';
  for (QChar c : s) {
    const char16_t u = c.unicode();
    switch (u) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (u < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(u));
          out += buf;
        } else {
          out += QString(c).toUtf8();
        }
    }
  }
  out += '"';
  needComma_ = true;
}

void JsonText::f32(float v) {
  if (!std::isfinite(v)) {
    // JSON has no literal for NaN or the infinities, so they go out as strings through str, which
    // handles the comma itself.
    str(std::isnan(v) ? QStringLiteral("NaN") : v > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity"));
    return;
  }
  sep();
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, res.ptr - buf);
  needComma_ = true;
}

void JsonText::integer(long long v) {
  sep();
  out += QByteArray::number(v);
  needComma_ = true;
}

void JsonText::boolean(bool v) {
  sep();
  out += v ? "true" : "false";
  needComma_ = true;
}

void JsonText::null() {
  sep();
  out += "null";
  needComma_ = true;
}

void JsonText::key(const char* k) {
  sep();
  out += '"';
  out += k;
  out += "\":";
}

void JsonText::beginObject() {
  sep();
  out += '{';
}

void JsonText::endObject() {
  out += '}';
  needComma_ = true;
}

void JsonText::beginArray() {
  sep();
  out += '[';
}

void JsonText::endArray() {
  out += ']';
  needComma_ = true;
}
