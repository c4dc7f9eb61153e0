#pragma once
// `kestrin --script FILE`: drives Kestrin's window models without window or display, one command
// per line (docs/kestrin-script.md). Messages, questions, inputs and file choices are printed
// (base/ScriptDialogs); a window that opens takes the following lines until it closes.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "base/BatchResult.h"

// Runs a script's text in-process; exit 0, or 1 on the first failing line ("Zeile N: ..." in
// `error`, the output so far kept).
BatchResult runKestrinScript(const QString& text);

// The command line after "--script": one FILE; exit 2 without it, 3 when it cannot be read.
BatchResult kestrinScriptCommand(const QStringList& operands);

// The commands a script knows, for `kestrin --help` and the documentation's check.
const QStringList& kestrinScriptCommandNames();
