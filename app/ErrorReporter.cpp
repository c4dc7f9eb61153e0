/*
 * Turns a failure into a German report text, appends it to Error.txt and shows it in an error
 * dialog. chooseReportFile tries the program folder first and otherwise creates and uses the
 * fallback folder. report writes a heading and the system description only into an empty file,
 * then appends the text, and remembers the file only when that last append succeeded. install
 * swaps this reporter in as the global error sink and keeps the previous sink, which the
 * destructor puts back.
 */
#include "app/ErrorReporter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/SystemInfo.h"
#include "app/TextFile.h"
#include "app/FerolinProgram.h"
#include "base/ProgramLayout.h"
#include "base/UserDialogs.h"

namespace {
const QString kReportName = QStringLiteral("Error.txt");
const QString kTab = QStringLiteral("\t");

// Succeeds only when the file can be opened for appending; the QFile closes it again when it goes
// out of scope.
bool canAppend(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Append);
}
}  // namespace

ErrorReporter::ErrorReporter(const QString& appPath, UserDialogs& dialogs, const QString& fallbackFolder)
    : appPath_(appPath), dialogs_(&dialogs), fallbackFolder_(fallbackFolder) {
  if (fallbackFolder_.isEmpty()) fallbackFolder_ = userStateFolder();
}

ErrorReporter::~ErrorReporter() {
  // Puts the earlier sink back so that no later ReportError reaches the lambda that captured this
  // destroyed object.
  if (installed_) setErrorSink(std::move(previous_));
}

void ErrorReporter::install() {
  // A second install would store this reporter's own sink as the previous one.
  if (installed_) return;
  previous_ = setErrorSink([this](const QString& procName, const QString& description, int number) {
    report(procName, description, number);
  });
  installed_ = true;
}

QString ErrorReporter::reportText(const QString& procName, const QString& description, int number) {
  QString text = "Die Anwendung " + kProgramTitle + " verursachte einen Fehler:" + kLineBreak;
  text += kLineBreak;
  text += "Fehlerquelle: " + kTab + kProgramTitle + kLineBreak;
  if (!procName.isEmpty()) text += "Prozedurname: " + kTab + procName + kLineBreak;
  text += "Problem: " + kTab + kTab + description + kLineBreak;
  text += "Fehler-Nr.: " + kTab + QString::number(number) + kLineBreak + kLineBreak;
  return text;
}

QString ErrorReporter::chooseReportFile() const {
  const QString inProgramFolder = appPath_ + kReportName;
  if (canAppend(inProgramFolder)) return inProgramFolder;
  // A program folder the user cannot write to must not swallow the report.
  QDir().mkpath(fallbackFolder_);
  return QDir(fallbackFolder_).filePath(kReportName);
}

void ErrorReporter::report(const QString& procName, const QString& description, int number) {
  const QString text = reportText(procName, description, number);
  // canAppend creates an empty file: a file without content still needs its heading.
  const QString file = chooseReportFile();
  // A fallback file that does not exist yet also has size 0, so it gets the heading too.
  if (QFileInfo(file).size() == 0) {
    AppendLine(file, QStringLiteral("Ferolin Fehlerbericht"));
    AppendLine(file, QString());
    AppendLine(file, GetOS());
  }
  AppendLine(file, QString());
  const bool written = AppendLine(file, text);
  lastFile_ = written ? file : QString();

  QString shown = text;
  shown.replace(kLineBreak, QStringLiteral("\n"));
  if (written)
    shown += "Bitte senden Sie die Datei " + kReportName + " (" + QDir::toNativeSeparators(file) + ") an " +
             kSupportAddress + ", damit wir den Fehler beheben können.";
  else
    shown += "Bitte senden Sie diesen Text an " + kSupportAddress + ", damit wir den Fehler beheben können.";
  dialogs_->showMessage(MessageIcon::Error, QStringLiteral("Fehler"), shown);
}
