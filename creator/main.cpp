// Kestrin's entry point: batch modes without a window, otherwise the creator's main window.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QFileInfo>
#include <QIcon>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "creator/KestrinRegistration.h"
#include "creator/KestrinScript.h"
#include "base/ErrorSink.h"
#include "base/PrivateRuntimeFolder.h"
#include "base/ProgramLayout.h"
#include "base/ui/QtDialogs.h"
#include "base/ui/QtTranslation.h"
#include "creator/LibraryBatch.h"
#include "creator/ui/ConstructorDialog.h"
#include "creator/ui/KestrinMainWindow.h"
#include "interop/XtrackcadImport.h"
#include "libraries/Spuren.h"

namespace {

// Where this Kestrin's icon and the library folders are: beside it in a program folder's Data/,
// or in share/lumvard/ and below the user's folders when installed.
ProgramLayout kestrinLayout() { return ProgramLayout::current(ProgramLayout::Program::Kestrin); }

int report(const BatchResult& r) {
  std::fwrite(r.out.constData(), 1, size_t(r.out.size()), stdout);
  if (!r.error.isEmpty()) std::fprintf(stderr, "%s\n", qUtf8Printable(r.error));
  return r.exitCode;
}

// The options that run without a window; each gets the command line after its own word.
struct KestrinOption {
  QString name;
  QString usage;
  std::function<BatchResult(const QStringList& operands)> run;
};

const std::vector<KestrinOption>& kestrinOptions() {
  static const std::vector<KestrinOption> options{
      {QStringLiteral("--batch"), QStringLiteral("--batch TABELLE.csv --name NAME --out DATEI.bbl [--no-autostart]"),
       [](const QStringList& operands) { return kestrinBatch(QStringList{QStringLiteral("--batch")} + operands); }},
      {QStringLiteral("--dump"), QStringLiteral("--dump DATEI.bbl"),
       [](const QStringList& operands) { return kestrinDumpCommand(operands); }},
      {QStringLiteral("--script"), QStringLiteral("--script DATEI   führt die Befehle der Datei ohne Fenster aus"),
       [](const QStringList& operands) { return kestrinScriptCommand(operands); }},
      {QStringLiteral("--register"),
       QStringLiteral("--register   meldet Gleisbibliotheken (*.bbl) beim Desktop für dieses Programm an und nennt "
                      "jede geschriebene Datei"),
       [](const QStringList& operands) {
         return kestrinRegisterCommand(operands, kestrinLayout().programFolder + QStringLiteral("Data"),
                                       QCoreApplication::applicationFilePath());
       }},
      {QStringLiteral("--import-xtp"), xtrackcad::kImportXtpUsage,
       [](const QStringList& operands) { return xtrackcad::importParameterFileCommand(operands); }},
  };
  return options;
}

QString usageText() {
  QString text = QStringLiteral("Aufruf: kestrin [GLEISBIBLIOTHEK.bbl]\n");
  for (const KestrinOption& option : kestrinOptions()) text += QStringLiteral("       kestrin ") + option.usage + '\n';
  text += QStringLiteral("       kestrin --help\n");
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && QByteArray(argv[1]).startsWith("--")) {
    // Options run without a display. Scripts draw previews (their label needs fonts): they get a
    // display-less GUI application with a private runtime folder, so nothing but their output is printed.
    const bool draws = QByteArray(argv[1]) == "--script";
    std::optional<PrivateRuntimeFolder> runtime;
    if (draws && qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) runtime.emplace().applyWhenUnset();
    if (draws && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app =
        draws ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication& core = *app;
    const QString word = core.arguments().at(1);
    BatchResult r;
    if (word == QLatin1String("--help")) {
      r.out = usageText().toUtf8();
      return report(r);
    }
    for (const KestrinOption& option : kestrinOptions())
      if (option.name == word) return report(option.run(core.arguments().mid(2)));
    r.error = QStringLiteral("Unbekannte Option %1\n").arg(word) + usageText().trimmed();
    r.exitCode = 2;
    return report(r);
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kestrin"));
  installGermanQtTranslation(app);
  const ProgramLayout layout = kestrinLayout();
  const QString data = layout.programFolder + QStringLiteral("Data");
  const QString icon = data + QStringLiteral("/fileicon2.ico");
  if (QFileInfo::exists(icon)) QApplication::setWindowIcon(QIcon(icon));
  // The library file type opens with this Kestrin, unless an installed package told the desktop
  // already; a desktop that cannot be written is no reason not to start.
  if (!systemHasFileType(kestrinFileType(data, QCoreApplication::applicationFilePath())))
    registerKestrinFileType(data, QCoreApplication::applicationFilePath());
  InitSpuren();

  QtDialogs dialogs;
  dialogs.setProgramTitle(QStringLiteral("Kestrin"));
  // Unexpected failures: a plain message, no report file.
  setErrorSink([&dialogs](const QString&, const QString& description, int number) {
    dialogs.showMessage(MessageIcon::None, dialogs.programTitle(),
                        number ? description + QString::number(number) : description);
  });
  KestrinMainWindow window(dialogs);
  if (layout.installed) {
    // Saves go to the user's library folder, where Ferolin reads them beside the system's.
    QDir().mkpath(layout.libraryFolder);
    window.model().userLibraryFolder = layout.libraryFolder;
    window.model().systemLibraryFolder = layout.systemLibraryFolder;
  }
  dialogs.setParent(&window);
  window.runConstructorDialog = [](ConstructorDialogModel& model, QWidget* parent) { execConstructorDialog(model, parent); };
  window.show();
  const QStringList arguments = app.arguments();
  if (arguments.size() >= 2) {
    window.model().commandLine(arguments.mid(1).join(QLatin1Char(' ')));
    window.showModel();
  }
  return app.exec();
}
