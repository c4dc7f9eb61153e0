#pragma once
// What a headless command produces: text for stdout, a message for stderr, the exit code.

#include <QByteArray>
#include <QString>

struct BatchResult {
  QByteArray out;
  QString error;
  int exitCode = 0;
};
