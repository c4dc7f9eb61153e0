// Ferolin's entry point: the batch interface without a window, otherwise the program.
#include <QApplication>
#include <QMainWindow>
#include <cstdio>

#include "libraries/LibraryJson.h"

int main(int argc, char** argv) {
  if (argc >= 2 && QByteArray(argv[1]) == "--dump") {
    QCoreApplication core(argc, argv);
    const BatchResult r = dumpLibraryFile(argc >= 3 ? QString::fromLocal8Bit(argv[2]) : QString());
    std::fwrite(r.out.constData(), 1, size_t(r.out.size()), stdout);
    if (!r.error.isEmpty()) std::fprintf(stderr, "%s\n", qUtf8Printable(r.error));
    return r.exitCode;
  }
  QApplication app(argc, argv);
  QMainWindow w;
  w.setWindowTitle(QStringLiteral("Ferolin"));
  w.show();
  return app.exec();
}
