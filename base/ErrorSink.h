#pragma once
// Unexpected failures are reported through one hook that the application fills with its
// error reporter (report file plus message). Until then they are written to stderr.

#include <QString>
#include <functional>

using ErrorSinkFunction = std::function<void(const QString& procName, const QString& description, int number)>;

// Installs the hook; returns the previous one so tests can restore it.
ErrorSinkFunction setErrorSink(ErrorSinkFunction sink);

// Reports an unexpected failure of procedure `procName`; the caller then goes on as its rules say.
void ReportError(const QString& procName, const QString& description, int number = 0);
