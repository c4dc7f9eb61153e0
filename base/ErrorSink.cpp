/*
 * Keeps one process-wide error hook in a function-local static and routes ReportError through it,
 * writing a formatted line to stderr while no hook is installed.
 */
#include "base/ErrorSink.h"

#include <cstdio>

namespace {
ErrorSinkFunction& sinkRef() {
  static ErrorSinkFunction sink;
  return sink;
}
}  // namespace

ErrorSinkFunction setErrorSink(ErrorSinkFunction sink) {
  ErrorSinkFunction previous = std::move(sinkRef());
  sinkRef() = std::move(sink);
  return previous;
}

void ReportError(const QString& procName, const QString& description, int number) {
  if (sinkRef()) {
    sinkRef()(procName, description, number);
    return;
  }
  std::fprintf(stderr, "Fehler in %s: %s (%d)\n", qUtf8Printable(procName), qUtf8Printable(description), number);
}
