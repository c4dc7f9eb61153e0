// Ferolin's entry point: a batch command without a window, otherwise the program.
#include <QApplication>
#include <cstdio>

#include "app/CommandLine.h"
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
  if (!isBatchCommandLine(args)) {
    QApplication app(argc, argv);
    return runFerolin(app, args);
  }
  QCoreApplication core(argc, argv);
  const BatchResult r = *runBatchCommand(args);
  std::fwrite(r.out.constData(), 1, size_t(r.out.size()), stdout);
  if (!r.error.isEmpty()) std::fprintf(stderr, "%s\n", qUtf8Printable(r.error));
  return r.exitCode;
}
