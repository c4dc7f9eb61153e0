#include "app/PlanPrint.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "app/PlanExport.h"
#include "app/SettingsMapping.h"
#include "base/CommandOperands.h"
#include "base/ProgramLayout.h"
#include "base/JsonText.h"
#include "libraries/LibrarySet.h"
#include "output/PrintPage.h"
#include "plan/Plan.h"
#include "render/PlanToolContext.h"
#include "tools/PartsList.h"

namespace {

BatchResult failure(const QString& message, int code) { return BatchResult{{}, message, code}; }

// A plan loaded with its libraries as `--export` loads it.
struct LoadedPlan {
  CollectingDialogs dialogs;
  LibrarySet libraries{dialogs};
  Plan plan{libraries, dialogs};
  bool loaded = false;

  LoadedPlan(const QString& file, const QString& libraryDir) {
    dialogs.setProgramTitle(QStringLiteral("Ferolin"));
    loadBatchLibraries(libraries, libraryDir);
    loaded = QFileInfo(file).isFile() && plan.LoadFile(file);
  }
  // Why it did not load, or what loading had to say.
  QString messages(const QString& file) const {
    if (!QFileInfo(file).isFile()) return QStringLiteral("Die Datei ' %1 ' konnte nicht geöffnet werden.").arg(file);
    if (!loaded && dialogs.messages.isEmpty()) return QStringLiteral("Der Plan konnte nicht geladen werden.");
    return dialogs.messages.join(QLatin1Char('\n'));
  }
  // A damaged plan or one that lost tracks on loading is not a clean result (as --export).
  int exitCode() const { return plan.lastLoadIncomplete() ? 2 : 0; }
};

QString programFolder() { return ProgramLayout::current().programFolder; }

}  // namespace

BatchResult runPrintCommand(const QStringList& operands, const PlanToolSettings& settings,
                            const DisplaySettings& display, const QString& defaultLibraryDir) {
  const QString usage = QStringLiteral("Aufruf: ferolin ") + kPrintUsage;
  const CommandOperands o =
      parseCommandOperands(operands, {QStringLiteral("--copies"), QStringLiteral("--library-dir")});
  if (!o.error.isEmpty() || o.positional.size() != 2) return failure(usage, 2);
  int copies = 1;
  if (o.options.contains(QStringLiteral("--copies"))) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    const QString text = o.options.value(QStringLiteral("--copies"));
    copies = digits.match(text).hasMatch() ? text.toInt() : 0;
    if (copies < 1 || copies > 32767) return failure(usage, 2);
  }
  const QString planFile = o.positional[0];
  const QString outFile = o.positional[1];
  LoadedPlan loaded(planFile, o.options.value(QStringLiteral("--library-dir"), defaultLibraryDir));
  if (!loaded.loaded) return failure(loaded.messages(planFile), 1);

  bool lowMemory = false;
  const PrintPage page = composePrintPage(loaded.plan, display, settings, &lowMemory);
  if (lowMemory) return failure(print_texts::kLowMemory, 1);
  if (page.empty) return failure(print_texts::kNoTracks, 1);
  if (const QString reason =
          writePdfFile(outFile, [&](QPagedPaintDevice& device) { return printPages(device, page, copies); });
      !reason.isEmpty())
    return failure(print_texts::pdfFailed(reason), 1);

  JsonText json;
  json.beginObject();
  json.key("pages");
  json.integer(copies);
  json.key("orientation");
  json.integer(page.orientation);
  json.key("pagePicture");
  json.beginArray();
  json.integer(page.picture.width());
  json.integer(page.picture.height());
  json.endArray();
  json.key("header");
  if (page.header.isEmpty()) json.null();
  else json.str(page.header);
  json.endObject();
  BatchResult r;
  r.out = json.out + '\n';
  r.error = loaded.messages(planFile);
  r.exitCode = loaded.exitCode();
  return r;
}

BatchResult runPartsListCommand(const QStringList& operands, const QString& defaultLibraryDir) {
  const QString usage = QStringLiteral("Aufruf: ferolin ") + kPartsListUsage;
  const CommandOperands o = parseCommandOperands(operands, {QStringLiteral("--pdf"), QStringLiteral("--library-dir")});
  if (!o.error.isEmpty() || o.positional.size() != 1) return failure(usage, 2);
  if (o.options.contains(QStringLiteral("--pdf")) && o.options.value(QStringLiteral("--pdf")).isEmpty())
    return failure(usage, 2);
  const QString planFile = o.positional[0];
  LoadedPlan loaded(planFile, o.options.value(QStringLiteral("--library-dir"), defaultLibraryDir));
  if (!loaded.loaded) return failure(loaded.messages(planFile), 1);
  const QString loadMessages = loaded.messages(planFile);
  loaded.dialogs.messages.clear();
  const auto list = FillUp(loaded.plan, loaded.libraries, loaded.dialogs);
  if (!list) return failure(loaded.dialogs.messages.join(QLatin1Char('\n')), 1);
  const QString pdf = o.options.value(QStringLiteral("--pdf"));
  if (!pdf.isEmpty())
    if (const QString reason = writePdfFile(pdf, [&](QPagedPaintDevice& device) { return printPartsList(device, *list); });
        !reason.isEmpty())
      return failure(print_texts::pdfFailed(reason), 1);
  BatchResult r;
  r.out = (list->textLines().join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
  r.error = loadMessages;
  r.exitCode = loaded.exitCode();
  return r;
}

BatchResult printCommand(const QStringList& operands) {
  const AppSettings stored = storedSettings(programFolder());
  return runPrintCommand(operands, planToolSettingsOf(stored), displaySettingsOf(stored),
                         effectiveLibraryFolder(stored.BiblioPath, programFolder()));
}

BatchResult partsListBatchCommand(const QStringList& operands) {
  const AppSettings stored = storedSettings(programFolder());
  return runPartsListCommand(operands, effectiveLibraryFolder(stored.BiblioPath, programFolder()));
}
