// Ferolin's entry point: a batch command without a window, otherwise the program.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

#include "app/CommandLine.h"
#include "app/Shell.h"
#include "app/ui/FerolinMain.h"

namespace {
QStringList argumentList(int argc, char** argv) {
  QStringList args;
  for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  return args;
}
}  // namespace

int main(int argc, char** argv) {
  const QStringList args = argumentList(argc, argv);
  // The shell's windows, for the main window and for scripts alike.
  if (!isBatchCommandLine(args)) return runFerolinProgram(argc, argv, args);
  // Batch commands draw (export, scripts) without a display, and print nothing but their own output.
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    const QString runtime = QDir::tempPath() + "/runtime-" + qEnvironmentVariable("USER", "ferolin");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication gui(argc, argv);
  const BatchResult r = *runBatchCommand(args);
  std::fwrite(r.out.constData(), 1, size_t(r.out.size()), stdout);
  if (!r.error.isEmpty()) std::fprintf(stderr, "%s\n", qUtf8Printable(r.error));
  return r.exitCode;
}
