/*
 * Connects the plan to template printing. TemplateSource builds a PlanVectorDrawing over a
 * PlanTrackStore that it owns, together with the plan's name and, when wanted, the header text.
 * printTemplateOn prepares the device first, so the grid is laid out for that device's printable
 * area, then makes the job and runs it. PrintTemplate drives the whole from the tool context: it
 * sets the busy state, reports an empty plan, and reports exceptions through ReportError.
 */
#include "output/TemplatePrint.h"

#include <QPagedPaintDevice>
#include <exception>

#include "base/ErrorSink.h"
#include "base/UserDialogs.h"
#include "output/PrintPage.h"
#include "output/PrintProgress.h"
#include "output/Printers.h"
#include "plan/Plan.h"
#include "render/PlanPicture.h"
#include "render/PlanTrackStore.h"
#include "render/PlanVectorDrawing.h"

TemplateSource::TemplateSource(Plan& plan, const DisplaySettings& display, const PlanToolSettings& settings,
                               const std::vector<int>& only)
    : store_(std::make_unique<PlanTrackStore>(plan)) {
  PlanVectorScene scene;
  scene.tracks = store_.get();
  scene.baseboard = &plan.Platte;
  scene.planSize = QSizeF(plan.ScaleWidth, plan.ScaleHeight);
  scene.settings = printDisplaySettings(display, settings);
  scene.only = only;
  scene.ownColours = true;
  drawing_ = std::make_unique<PlanVectorDrawing>(scene);
  planName_ = printPlanName(plan);
  const QRectF box = templateTrackBox(*drawing_);
  // The header goes only with the Header setting and a non-empty track box; toAlignedRect rounds
  // the box outward to whole units.
  if (settings.Header && !box.isEmpty()) header_ = printHeaderText(plan, box.toAlignedRect());
}

TemplateSource::~TemplateSource() = default;

// Checked before printing, so a plan without tracks gets a message rather than an empty run.
bool TemplateSource::empty() const { return drawing_->trackIndices().empty(); }

std::vector<int> templateTracks(const PlanToolContext& context) {
  // The selection is used only when there is a printing context and its choice asks for the
  // selection.
  if (context.printing && context.printing->templateChoice.selectionOnly) return context.selection;
  return {};
}

PrinterCalibration calibrationOf(const PlanToolSettings& settings, const QString& printer) {
  // A printer with no stored calibration gets a default PrinterCalibration.
  return settings.calibrations.value(printer, PrinterCalibration{});
}

TemplatePrintResult printTemplateOn(QPagedPaintDevice& device, const TemplateSource& source,
                                    const TemplateChoice& choice, const PrinterCalibration& calibration, int copies,
                                    PrintProgress& progress) {
  TemplatePrintResult result;
  const QSizeF area = prepareTemplateDevice(device, choice);
  const TemplateJob job =
      makeTemplateJob(source.drawing(), area, choice, calibration, source.planName(), source.header());
  result.grid = job.grid;
  result.printed = job.printedPages();
  result.skipped = job.skippedPages();
  // With an invalid grid, the page counts are still filled in but nothing is printed, and `end`
  // keeps its default.
  if (!job.grid.valid()) return result;
  result.end = printTemplateDocument(device, job, copies, progress);
  return result;
}

void PrintTemplate(PlanToolContext& context, PrintProgress& progress) {
  PlanHooks fallback;
  // The local fallback gives setBusy a target when the context has no hooks.
  PlanHooks& hooks = context.hooks ? *context.hooks : fallback;
  UserDialogs& dialogs = *context.dialogs;
  const QString printer = currentPrinter(*context.printing);
  hooks.setBusy(true);
  try {
    const TemplateSource source(*context.plan, context.picture ? context.picture->settings() : DisplaySettings{},
                                *context.settings, templateTracks(context));
    if (source.empty()) {
      // Busy is cleared before the message, which would otherwise show while still marked busy.
      hooks.setBusy(false);
      dialogs.showMessage(MessageIcon::Information, dialogs.programTitle(), print_texts::kNoTracks);
      return;
    }
    TemplatePrintResult result;
    printOn(
        context, printer,
        [&](QPagedPaintDevice& device) {
          result = printTemplateOn(device, source, context.printing->templateChoice,
                                   calibrationOf(*context.settings, printer), context.printing->PrintCopies, progress);
          // The first callback stores the result and reports success. The second reads the same
          // result to tell printOn whether the run was cancelled.
          return result.end == TemplateRunEnd::Printed;
        },
        [&] { return result.end == TemplateRunEnd::Cancelled; });
  } catch (const std::exception& e) {
    // Reported under "PrintFull"; the busy state is still cleared below.
    ReportError(QStringLiteral("PrintFull"), QString::fromLocal8Bit(e.what()));
  }
  hooks.setBusy(false);
}

bool printTestPage(PlanToolContext& context, const QString& printer, const PrinterCalibration& calibration) {
  return printOn(context, printer,
                 [&](QPagedPaintDevice& device) { return printTestPageDocument(device, calibration); });
}
