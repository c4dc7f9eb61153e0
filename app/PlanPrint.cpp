/*
 * Runs the print, print-test and parts-list commands without a window. Each command parses its
 * operands and answers a wrong command line with the usage text and exit code 2. Plans are loaded
 * through LoadedPlan, whose collecting dialogs gather what loading said. Output goes into a PDF
 * through writePdfFile, with a callback that draws on the paged device and returns whether it
 * succeeded. Print summaries go to stdout as one JSON line that printedResult finishes, while load
 * messages become the error text. printCommand and partsListBatchCommand supply the stored
 * settings and library folder.
 */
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
#include "output/PrintProgress.h"
#include "output/TemplatePrint.h"
#include "plan/Plan.h"
#include "render/PlanToolContext.h"
#include "tools/PartsList.h"

namespace {

// Nothing goes to stdout: the message is the error text and the caller chooses the exit code.
BatchResult failure(const QString& message, int code) { return BatchResult{{}, message, code}; }

// A plan loaded with its libraries as `--export` loads it.
struct LoadedPlan {
  CollectingDialogs dialogs;
  LibrarySet libraries{dialogs};
  // Members are built in declaration order, so the libraries receive the dialogs and the plan
  // receives both before the constructor body runs.
  Plan plan{libraries, dialogs};
  bool loaded = false;

  LoadedPlan(const QString& file, const QString& libraryDir) {
    dialogs.setProgramTitle(QStringLiteral("Ferolin"));
    loadBatchLibraries(libraries, libraryDir);
    // The isFile test short-circuits, so a missing file never reaches LoadFile and loaded stays
    // false.
    loaded = QFileInfo(file).isFile() && plan.LoadFile(file);
  }
  // Why it did not load, or what loading had to say.
  QString messages(const QString& file) const {
    if (!QFileInfo(file).isFile()) return QStringLiteral("Die Datei ' %1 ' konnte nicht geöffnet werden.").arg(file);
    // A refused load with messages falls through to the join, as does a successful load, whose
    // messages may be empty.
    if (!loaded && dialogs.messages.isEmpty()) return QStringLiteral("Der Plan konnte nicht geladen werden.");
    return dialogs.messages.join(QLatin1Char('\n'));
  }
  // A damaged plan or one that lost tracks on loading is not a clean result (as --export).
  int exitCode() const { return plan.lastLoadIncomplete() ? 2 : 0; }
};

// Ends a print's JSON with its header line (null without one) and takes the load's messages.
BatchResult printedResult(JsonText& json, const QString& header, const LoadedPlan& loaded, const QString& planFile) {
  // Callers leave the object open, so this adds the last key and closes the object; stdout gets
  // one JSON line.
  json.key("header");
  if (header.isEmpty()) json.null();
  else json.str(header);
  json.endObject();
  BatchResult r;
  r.out = json.out + '\n';
  r.error = loaded.messages(planFile);
  r.exitCode = loaded.exitCode();
  return r;
}

QString programFolder() { return ProgramLayout::current().programFolder; }

// A number written with a decimal point within `low`..`high`.
std::optional<double> pointNumber(const QString& text, double low, double high) {
  static const QRegularExpression number(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
  if (!number.match(text).hasMatch()) return std::nullopt;
  const double v = text.toDouble();
  // Both bounds are inclusive.
  return v >= low && v <= high ? std::optional<double>(v) : std::nullopt;
}

// "--calibrate X,Y".
std::optional<PrinterCalibration> calibrationOption(const CommandOperands& o) {
  // Without the option, the default calibration counts as success; nullopt marks only a malformed
  // value.
  if (!o.options.contains(QStringLiteral("--calibrate"))) return PrinterCalibration{};
  const QStringList xy = o.options.value(QStringLiteral("--calibrate")).split(QLatin1Char(','));
  // Exactly two comma-separated parts are needed: "99.5,100" splits into x and y, while "99.5" or
  // "1,2,3" are refused.
  if (xy.size() != 2) return std::nullopt;
  const auto x = pointNumber(xy[0], kMinCalibration, kMaxCalibration);
  const auto y = pointNumber(xy[1], kMinCalibration, kMaxCalibration);
  if (!x || !y) return std::nullopt;
  return PrinterCalibration{*x, *y};
}

// The template's options of the command line; std::nullopt when one is wrong.
std::optional<TemplateChoice> templateOptions(const CommandOperands& o) {
  TemplateChoice choice;
  // Always one-to-one, because this path is reached only with --scale 1:1.
  choice.oneToOne = true;
  if (o.options.contains(QStringLiteral("--paper"))) {
    choice.paper = o.options.value(QStringLiteral("--paper"));
    // An unknown paper name fails the whole command with the usage text.
    if (!templatePaper(choice.paper)) return std::nullopt;
  }
  choice.landscape = o.options.contains(QStringLiteral("--landscape"));
  choice.emptyPages = o.options.contains(QStringLiteral("--empty-pages"));
  if (o.options.contains(QStringLiteral("--overlap"))) {
    // The overlap must be a point number from 0 up to kMaxOverlapMm.
    const auto overlap = pointNumber(o.options.value(QStringLiteral("--overlap")), 0, kMaxOverlapMm);
    if (!overlap) return std::nullopt;
    choice.overlapMm = *overlap;
  }
  return choice;
}

// "--selection I,J,…": 0-based indices; std::nullopt when one is no number.
std::optional<std::vector<int>> selectionOption(const CommandOperands& o) {
  std::vector<int> tracks;
  // Without the option, the list stays empty and is not an error.
  if (!o.options.contains(QStringLiteral("--selection"))) return tracks;
  for (const QString& part : o.options.value(QStringLiteral("--selection")).split(QLatin1Char(','))) {
    bool ok = false;
    const int i = part.toInt(&ok);
    // A non-numeric or negative part such as "a" or "-1" refuses the option; repeated indices are
    // kept as given.
    if (!ok || i < 0) return std::nullopt;
    tracks.push_back(i);
  }
  return tracks;
}

BatchResult printTemplateCommand(const CommandOperands& o, int copies, const PlanToolSettings& settings,
                                 const DisplaySettings& display, const QString& defaultLibraryDir,
                                 const QString& usage) {
  const auto choice = templateOptions(o);
  const auto calibration = calibrationOption(o);
  const auto selection = selectionOption(o);
  // All three options are parsed before loading, so a malformed option never costs a plan load.
  if (!choice || !calibration || !selection) return failure(usage, 2);
  const QString planFile = o.positional[0];
  const QString outFile = o.positional[1];
  // --library-dir overrides the caller's default folder.
  LoadedPlan loaded(planFile, o.options.value(QStringLiteral("--library-dir"), defaultLibraryDir));
  if (!loaded.loaded) return failure(loaded.messages(planFile), 1);
  // The upper bound needs the loaded plan: with 5 tracks, index 5 is refused with the range 0 to 4
  // and exit code 2.
  for (const int i : *selection)
    if (i >= loaded.plan.Trackanzahl())
      return failure(QStringLiteral("Der Plan hat kein Gleis %1 (0 bis %2).").arg(i).arg(loaded.plan.Trackanzahl() - 1), 2);
  if (o.options.contains(QStringLiteral("--selection")) && selection->empty()) return failure(usage, 2);

  const TemplateSource source(loaded.plan, display, settings, *selection);
  // An empty source leaves nothing to print: exit code 1, and no PDF is attempted.
  if (source.empty()) return failure(print_texts::kNoTracks, 1);
  HeadlessPrintProgress progress;
  TemplatePrintResult result;
  // The callback stores the run's result and reports success only when the run ended as Printed; a
  // non-empty reason from writePdfFile then gives exit code 1.
  if (const QString reason = writePdfFile(outFile, [&](QPagedPaintDevice& device) {
        result = printTemplateOn(device, source, *choice, *calibration, copies, progress);
        return result.end == TemplateRunEnd::Printed;
      });
      !reason.isEmpty())
    return failure(print_texts::pdfFailed(reason), 1);

  JsonText json;
  json.beginObject();
  json.key("pages");
  // Each copy starts with the overview page: 3 printed pages and 2 copies give (3 + 1) × 2 = 8.
  json.integer((result.printed + 1) * copies);
  json.key("orientation");
  // 2 when --landscape was given, else 1.
  json.integer(choice->landscape ? 2 : 1);
  json.key("scale");
  json.str(QStringLiteral("1:1"));
  json.key("grid");
  json.beginArray();
  json.integer(result.grid.columns);
  json.integer(result.grid.rows);
  json.endArray();
  json.key("printed");
  json.integer(result.printed);
  json.key("skipped");
  json.integer(result.skipped);
  return printedResult(json, source.header(), loaded, planFile);
}

}  // namespace

BatchResult runPrintCommand(const QStringList& operands, const PlanToolSettings& settings,
                            const DisplaySettings& display, const QString& defaultLibraryDir) {
  const QString usage = QStringLiteral("Aufruf: ferolin ") + kPrintUsage;
  const QStringList templateValues = {QStringLiteral("--paper"), QStringLiteral("--overlap"),
                                      QStringLiteral("--calibrate"), QStringLiteral("--selection")};
  const QStringList templateFlags = {QStringLiteral("--landscape"), QStringLiteral("--empty-pages")};
  // The value options are the three shared ones plus the template's; the two template flags take
  // no value.
  const CommandOperands o =
      parseCommandOperands(operands,
                           QStringList{QStringLiteral("--copies"), QStringLiteral("--library-dir"), QStringLiteral("--scale")} +
                               templateValues,
                           templateFlags);
  if (!o.error.isEmpty() || o.positional.size() != 2) return failure(usage, 2);
  int copies = 1;
  if (o.options.contains(QStringLiteral("--copies"))) {
    // At most five digits before toInt, so a sign or a longer number gives 0 and fails the range
    // test; "40000" matches the pattern but exceeds 32767.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    const QString text = o.options.value(QStringLiteral("--copies"));
    copies = digits.match(text).hasMatch() ? text.toInt() : 0;
    if (copies < 1 || copies > 32767) return failure(usage, 2);
  }
  if (o.options.contains(QStringLiteral("--scale"))) {
    // Only the exact text 1:1 is accepted; any other scale is a usage error.
    if (o.options.value(QStringLiteral("--scale")) != QLatin1String("1:1")) return failure(usage, 2);
    return printTemplateCommand(o, copies, settings, display, defaultLibraryDir, usage);
  }
  // The template's options mean nothing to the one-page print.
  for (const QString& option : templateValues + templateFlags)
    if (o.options.contains(option)) return failure(usage, 2);
  const QString planFile = o.positional[0];
  const QString outFile = o.positional[1];
  LoadedPlan loaded(planFile, o.options.value(QStringLiteral("--library-dir"), defaultLibraryDir));
  if (!loaded.loaded) return failure(loaded.messages(planFile), 1);

  bool lowMemory = false;
  // lowMemory is an out flag checked before page.empty, so a page that could not be composed
  // reports memory rather than missing tracks.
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
  // One page per copy, so pages equals the copy count.
  json.integer(copies);
  json.key("orientation");
  json.integer(page.orientation);
  json.key("pagePicture");
  json.beginArray();
  json.integer(page.picture.width());
  json.integer(page.picture.height());
  json.endArray();
  return printedResult(json, page.header, loaded, planFile);
}

BatchResult runPrintTestCommand(const QStringList& operands) {
  const QString usage = QStringLiteral("Aufruf: ferolin ") + kPrintTestUsage;
  const CommandOperands o = parseCommandOperands(operands, {QStringLiteral("--calibrate")});
  if (!o.error.isEmpty() || o.positional.size() != 1) return failure(usage, 2);
  // Absent --calibrate gives the default calibration; a malformed value gives the usage text.
  const auto calibration = calibrationOption(o);
  if (!calibration) return failure(usage, 2);
  if (const QString reason = writePdfFile(
          o.positional[0], [&](QPagedPaintDevice& device) { return printTestPageDocument(device, *calibration); });
      !reason.isEmpty())
    return failure(print_texts::pdfFailed(reason), 1);
  BatchResult r;
  // Fixed output: the test document is one page and no plan is loaded, so there are no messages.
  r.out = "{\"pages\":1}\n";
  return r;
}

BatchResult runPartsListCommand(const QStringList& operands, const QString& defaultLibraryDir) {
  const QString usage = QStringLiteral("Aufruf: ferolin ") + kPartsListUsage;
  const CommandOperands o = parseCommandOperands(operands, {QStringLiteral("--pdf"), QStringLiteral("--library-dir")});
  if (!o.error.isEmpty() || o.positional.size() != 1) return failure(usage, 2);
  // --pdf with an empty value is a usage error rather than being treated as absent.
  if (o.options.contains(QStringLiteral("--pdf")) && o.options.value(QStringLiteral("--pdf")).isEmpty())
    return failure(usage, 2);
  const QString planFile = o.positional[0];
  LoadedPlan loaded(planFile, o.options.value(QStringLiteral("--library-dir"), defaultLibraryDir));
  if (!loaded.loaded) return failure(loaded.messages(planFile), 1);
  // The load's messages are saved and the list cleared first, so a FillUp failure reports only its
  // own messages, while a success still reports the load's.
  const QString loadMessages = loaded.messages(planFile);
  loaded.dialogs.messages.clear();
  const auto list = FillUp(loaded.plan, loaded.libraries, loaded.dialogs);
  // When no list could be made, the command fails with exit code 1 and FillUp's messages.
  if (!list) return failure(loaded.dialogs.messages.join(QLatin1Char('\n')), 1);
  const QString pdf = o.options.value(QStringLiteral("--pdf"));
  // The PDF is written before stdout is filled, so a PDF failure gives exit code 1 and prints no
  // list.
  if (!pdf.isEmpty())
    if (const QString reason = writePdfFile(pdf, [&](QPagedPaintDevice& device) { return printPartsList(device, *list); });
        !reason.isEmpty())
      return failure(print_texts::pdfFailed(reason), 1);
  BatchResult r;
  // The lines are joined with newlines, end with one more, and are encoded as UTF-8.
  r.out = (list->textLines().join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
  r.error = loadMessages;
  // An incomplete load gives exit code 2 even though the list was printed.
  r.exitCode = loaded.exitCode();
  return r;
}

BatchResult printCommand(const QStringList& operands) {
  // The settings and the fallback library folder both come from the stored settings in the program
  // folder, read once per command.
  const AppSettings stored = storedSettings(programFolder());
  return runPrintCommand(operands, planToolSettingsOf(stored), displaySettingsOf(stored),
                         effectiveLibraryFolder(stored.BiblioPath, programFolder()));
}

BatchResult partsListBatchCommand(const QStringList& operands) {
  const AppSettings stored = storedSettings(programFolder());
  return runPartsListCommand(operands, effectiveLibraryFolder(stored.BiblioPath, programFolder()));
}
