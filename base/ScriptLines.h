#pragma once
// The line reader of headless scripts: blank lines and "#" lines are passed over, a line's first
// word names the command and the rest are its arguments; the first failing line stops the script
// with "Zeile N: <error>" and exit code 1. Both programs' scripts run through it.
//
// A command that opens a modal window keeps reading: the window takes the following lines
// (`ScriptModal`) until it closes, so a window's code runs the same way in a script as on screen.

#include <QString>
#include <QStringList>
#include <functional>

#include "base/BatchResult.h"

// Runs one command; returns an error text, empty when the line succeeded.
using ScriptLineRunner = std::function<QString(const QString& name, const QStringList& args)>;

// The lines of a script, read one command at a time.
class ScriptLineSource {
 public:
  explicit ScriptLineSource(const QString& text);
  // The next command line; false at the end of the script or once a line failed.
  bool next(QString& name, QStringList& args);
  // Stops the script at the line read last: "Zeile N: <error>".
  void fail(const QString& error);
  bool failed() const { return !failure_.isEmpty(); }
  const QString& failure() const { return failure_; }
  // 1-based number of the line read last.
  int lineNumber() const { return current_ + 1; }

 private:
  QStringList lines_;
  int current_ = -1;
  QString failure_;
};

// Runs every line of `source` until the end or the first failure.
void runScriptSource(ScriptLineSource& source, const ScriptLineRunner& run);

// Runs the lines of `text`; `output` gives what the script printed so far (kept on failure too).
BatchResult runScriptLines(const QString& text, const ScriptLineRunner& run, const std::function<QByteArray()>& output);

// A script's side of a modal window. The window's code asks for it where it would wait for the
// user: the script prints "DIALOG <caption>" and hands the following lines to `commands` until
// `closed()` holds. A line the window does not know fails the script (after the commands every
// window takes, such as `answer`). Returns false when the script ended or failed first; the
// window then counts as cancelled.
class ScriptModal {
 public:
  virtual ~ScriptModal() = default;
  virtual bool runModal(const QString& caption, const ScriptLineRunner& commands, const std::function<bool()>& closed) = 0;
};

// What a window's `commands` return for a command that is not theirs.
inline const QString kNotAWindowCommand = QStringLiteral("\x01not-a-window-command");
