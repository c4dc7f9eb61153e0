#pragma once
// A tool's dialog in a script: the command word that opens it also names the dialog's own lines
// (`baseboard`, `baseboard ok`), which the open dialog takes until it closes.

#include <QString>
#include <QStringList>
#include <functional>

#include "render/PlanToolContext.h"

// Runs the dialog `caption` in the context's script: prints `opened()`'s lines once it is open,
// then hands every following `word` line's arguments to `command` (an error text, empty when the
// line succeeded) until `closed` holds.
void runScriptWindow(PlanToolContext& context, const QString& caption, const QString& word,
                     const std::function<QString(const QStringList& args)>& command,
                     const std::function<void()>& opened, const bool& closed);

// The script command `word` that opens the dialog through `open`; with arguments while the dialog
// is not open it fails and says so.
PlanToolScriptCommand scriptWindowCommand(const QString& word, const QString& usage, const QString& caption,
                                          const std::function<void(PlanToolContext&)>& open);
