#pragma once
// The error reporter behind ReportError: appends each report to Error.txt in the program folder
// (installed: in the user's state folder, see ProgramLayout) and shows it with a request to send
// the file to our support.

#include <QString>

#include "base/ErrorSink.h"

class UserDialogs;

inline const QString kSupportAddress = QStringLiteral("support@ferolin.example");

class ErrorReporter {
 public:
  // `appPath` ends with a separator. `fallbackFolder` takes the report when the program folder is not
  // writable; empty means the user's state folder ($XDG_STATE_HOME/lumvard/).
  ErrorReporter(const QString& appPath, UserDialogs& dialogs, const QString& fallbackFolder = QString());

  // The report text of one failure (lines end with CR LF).
  static QString reportText(const QString& procName, const QString& description, int number);

  // Writes the report and shows it.
  void report(const QString& procName, const QString& description, int number);

  // The file the last report went to; empty before the first.
  QString lastReportFile() const { return lastFile_; }

  // Makes this reporter the target of ReportError for as long as it lives.
  void install();
  ~ErrorReporter();

 private:
  QString chooseReportFile() const;

  QString appPath_;
  UserDialogs* dialogs_;
  QString fallbackFolder_;
  QString lastFile_;
  bool installed_ = false;
  ErrorSinkFunction previous_;
};
