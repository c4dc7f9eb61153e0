#pragma once
// A small JSON text builder for the batch output: commas handled here, floats written as the
// shortest decimal text that reads back to the same 32-bit value.

#include <QByteArray>
#include <QString>

class JsonText {
 public:
  QByteArray out;

  void str(const QString& s);
  void f32(float v);
  void integer(long long v);
  void boolean(bool v);
  void null();

  void key(const char* k);
  void beginObject();
  void endObject();
  void beginArray();
  void endArray();

 private:
  void sep();
  bool needComma_ = false;
};
