// Ferolin's entry point: a batch command without a window, otherwise the program.
#include <QGuiApplication>
#include <cstdio>
#include <optional>

#include "app/CommandLine.h"
#include "app/Shell.h"
#include "app/ui/FerolinMain.h"
#include "base/PrivateRuntimeFolder.h"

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
  std::optional<PrivateRuntimeFolder> runtime;
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) runtime.emplace().applyWhenUnset();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication gui(argc, argv);
  const BatchResult r = *runBatchCommand(args);
  std::fwrite(r.out.constData(), 1, size_t(r.out.size()), stdout);
  if (!r.error.isEmpty()) std::fprintf(stderr, "%s\n", qUtf8Printable(r.error));
  return r.exitCode;
}
