#pragma once
// The print at full size ("1:1 (Bauvorlage)"): the plan, or only its selected tracks, drawn as
// vectors across the pages of a grid (output/TemplateLayout, output/TemplatePages), with the
// printer's correction; and the printer test page. Driven alike by the print dialog, the
// toolbar's print button, the preview, scripts and `ferolin --print --scale 1:1`.

#include <memory>
#include <vector>

#include "output/TemplatePages.h"
#include "render/DisplaySettings.h"
#include "render/PlanToolContext.h"

class Plan;
class PlanTrackStore;
class PlanVectorDrawing;
class PrintProgress;

// The plan as a template draws it: the print settings' details (raster, sleepers, bed, order
// numbers), the tracks in their own colours, `only` these tracks when not empty.
class TemplateSource {
 public:
  TemplateSource(Plan& plan, const DisplaySettings& display, const PlanToolSettings& settings,
                 const std::vector<int>& only = {});
  ~TemplateSource();
  const PlanVectorDrawing& drawing() const { return *drawing_; }
  bool empty() const;
  // The header line (Part of the one-page print) for the template's track box; empty when the
  // header is not printed.
  QString header() const { return header_; }
  QString planName() const { return planName_; }

 private:
  std::unique_ptr<PlanTrackStore> store_;
  std::unique_ptr<PlanVectorDrawing> drawing_;
  QString header_;
  QString planName_;
};

// The tracks a template of the context's plan shows: the selection with "&Markierung", else all.
std::vector<int> templateTracks(const PlanToolContext& context);
// The correction of `printer` (100 % each way when it has none).
PrinterCalibration calibrationOf(const PlanToolSettings& settings, const QString& printer);

// What a template print did.
struct TemplatePrintResult {
  TemplateRunEnd end = TemplateRunEnd::Failed;
  TemplateGrid grid;
  int printed = 0;  // plan pages (the overview not counted), per copy
  int skipped = 0;
};

// Prepares `device` for the template's paper, lays the grid out on its printable area and prints.
TemplatePrintResult printTemplateOn(QPagedPaintDevice& device, const TemplateSource& source,
                                    const TemplateChoice& choice, const PrinterCalibration& calibration, int copies,
                                    PrintProgress& progress);

// The print run at full size on the current printer with `PrintCopies` copies: the plan without
// tracks says so, the PDF file is asked for, "Abbrechen" leaves no file and aborts a printer.
void PrintTemplate(PlanToolContext& context, PrintProgress& progress);

// "Testseite drucken": the test page with `calibration` on `printer` (the PDF file asked for).
bool printTestPage(PlanToolContext& context, const QString& printer, const PrinterCalibration& calibration);
