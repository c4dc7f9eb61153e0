// Kestrin's entry point: batch modes without a window, otherwise the creator's main window.
#include <QApplication>
#include <QMainWindow>
#include <cstdio>

#include "creator/LibraryBatch.h"
#include "libraries/LibraryJson.h"

namespace {
int report(const BatchResult& r) {
  std::fwrite(r.out.constData(), 1, size_t(r.out.size()), stdout);
  if (!r.error.isEmpty()) std::fprintf(stderr, "%s\n", qUtf8Printable(r.error));
  return r.exitCode;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && QByteArray(argv[1]) == "--dump") {
    QCoreApplication core(argc, argv);
    return report(dumpLibraryFile(argc >= 3 ? QString::fromLocal8Bit(argv[2]) : QString()));
  }
  if (argc >= 2 && QByteArray(argv[1]) == "--batch") {
    QCoreApplication core(argc, argv);
    return report(kestrinBatch(core.arguments().mid(1)));
  }
  QApplication app(argc, argv);
  QMainWindow w;
  w.setWindowTitle(QStringLiteral("Kestrin"));
  w.show();
  return app.exec();
}
