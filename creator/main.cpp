// Kestrin's entry point: batch modes without a window, otherwise the creator's main window.
#include <QApplication>
#include <QMainWindow>
#include <cstdio>

#include "creator/KestrinRegistration.h"
#include "creator/LibraryBatch.h"
#include "interop/XtrackcadImport.h"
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
  if (argc >= 2 && QByteArray(argv[1]) == "--import-xtp") {
    QCoreApplication core(argc, argv);
    return report(xtrackcad::importParameterFileCommand(core.arguments().mid(2)));
  }
  if (argc >= 2 && QByteArray(argv[1]) == "--help") {
    BatchResult r;
    r.out = QStringLiteral("Aufruf: kestrin [GLEISBIBLIOTHEK.bbl]\n"
                           "       kestrin --batch TABELLE.csv --name NAME --out DATEI.bbl [--no-autostart]\n"
                           "       kestrin --dump DATEI.bbl\n"
                           "       kestrin --register   meldet Gleisbibliotheken (*.bbl) beim Desktop für dieses "
                           "Programm an und nennt jede geschriebene Datei\n"
                           "       kestrin %1\n")
                .arg(xtrackcad::kImportXtpUsage)
                .toUtf8();
    return report(r);
  }
  if (argc >= 2 && QByteArray(argv[1]) == "--batch") {
    QCoreApplication core(argc, argv);
    return report(kestrinBatch(core.arguments().mid(1)));
  }
  if (argc >= 2 && QByteArray(argv[1]) == "--register") {
    QCoreApplication core(argc, argv);
    return report(kestrinRegisterCommand(core.arguments().mid(2), QCoreApplication::applicationDirPath(),
                                         QCoreApplication::applicationFilePath()));
  }
  QApplication app(argc, argv);
  QMainWindow w;
  w.setWindowTitle(QStringLiteral("Kestrin"));
  w.show();
  return app.exec();
}
