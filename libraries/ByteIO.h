#pragma once
// Little-endian reading and writing of the fixed-width fields of library and plan files.
// The reader never throws: a read past the end sets `failed` and yields zeros, so a parser
// checks `ok()` at the points where it must stop.

#include <QByteArray>
#include <QtEndian>
#include <QString>
#include <cstdint>
#include <cstring>

#include "libraries/Cp1252.h"

class ByteReader {
 public:
  explicit ByteReader(const QByteArray& bytes) : data_(bytes.constData()), size_(bytes.size()) {}
  ByteReader(const char* data, qsizetype size) : data_(data), size_(size) {}

  bool ok() const { return !failed_; }
  qsizetype position() const { return pos_; }
  qsizetype remaining() const { return size_ - pos_; }
  bool canRead(qsizetype n) const { return n >= 0 && n <= remaining(); }

  std::uint8_t u8() { return take<std::uint8_t>(); }
  std::int16_t i16() { return static_cast<std::int16_t>(take<std::uint16_t>()); }
  std::uint16_t u16() { return take<std::uint16_t>(); }
  std::int32_t i32() { return static_cast<std::int32_t>(take<std::uint32_t>()); }
  float f32() {
    const char* p = block(4);
    return p ? f32At(p) : 0.0f;
  }
  double f64() {
    const std::uint64_t bits = take<std::uint64_t>();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
  }
  // A 16-bit flag: any non-zero value is true.
  bool flag16() { return i16() != 0; }
  QString text(int width) {
    if (!canRead(width)) {
      fail();
      return QString(width, QLatin1Char(' '));
    }
    QString s = decodeCp1252(data_ + pos_, width);
    pos_ += width;
    return s;
  }
  QByteArray raw(qsizetype n) {
    if (!canRead(n)) {
      fail();
      return QByteArray(n > 0 ? n : 0, '\0');
    }
    QByteArray b(data_ + pos_, n);
    pos_ += n;
    return b;
  }
  // The next n bytes for a caller that decodes them itself; nullptr (and failed) when they are missing.
  const char* block(qsizetype n) {
    if (!canRead(n)) {
      fail();
      return nullptr;
    }
    const char* p = data_ + pos_;
    pos_ += n;
    return p;
  }
  static float f32At(const char* p) {
    const std::uint32_t bits = qFromLittleEndian<std::uint32_t>(p);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
  }
  void fail() {
    failed_ = true;
    pos_ = size_;
  }

 private:
  template <typename T>
  T take() {
    if (!canRead(sizeof(T))) {
      fail();
      return T{};
    }
    const T v = qFromLittleEndian<T>(data_ + pos_);
    pos_ += sizeof(T);
    return v;
  }

  const char* data_;
  qsizetype size_;
  qsizetype pos_ = 0;
  bool failed_ = false;
};

class ByteWriter {
 public:
  QByteArray& bytes() { return bytes_; }
  const QByteArray& bytes() const { return bytes_; }

  void u8(std::uint8_t v) { bytes_.append(static_cast<char>(v)); }
  void i16(std::int16_t v) { put(static_cast<std::uint16_t>(v)); }
  void u16(std::uint16_t v) { put(v); }
  void i32(std::int32_t v) { put(static_cast<std::uint32_t>(v)); }
  void f32(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    put(bits);
  }
  // 16-bit flag: -1 for true, 0 for false.
  void f64(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    put(bits);
  }
  void flag16(bool v) { i16(v ? -1 : 0); }
  void text(const QString& s, int width) { bytes_.append(fixedWidthCp1252(s, width)); }
  void raw(const QByteArray& b) { bytes_.append(b); }

 private:
  template <typename T>
  void put(T v) {
    for (std::size_t i = 0; i < sizeof(T); ++i) bytes_.append(static_cast<char>((v >> (8 * i)) & 0xFF));
  }
  QByteArray bytes_;
};
