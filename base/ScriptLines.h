#pragma once
// The line reader of headless scripts: blank lines and "#" lines are passed over, a line's first
// word names the command and the rest are its arguments; the first failing line stops the script
// with "Zeile N: <error>" and exit code 1. Both programs' scripts run through it.

#include <QString>
#include <QStringList>
#include <functional>

#include "base/BatchResult.h"

// Runs one command; returns an error text, empty when the line succeeded.
using ScriptLineRunner = std::function<QString(const QString& name, const QStringList& args)>;

// Runs the lines of `text`; `output` gives what the script printed so far (kept on failure too).
BatchResult runScriptLines(const QString& text, const ScriptLineRunner& run, const std::function<QByteArray()>& output);
