#pragma once
// The pages of a building template: an overview of the whole plan with the page grid, then each
// chosen page with the plan at full size in its window, crop marks at the window's corners,
// registration crosses every 10 cm of plan, a dashed cut line where the neighbouring page's
// window begins, a 10 cm scale bar and the page's label; and the printer test page. All lengths
// on paper in millimetres; the plan at 2.5 mm per plan unit times the correction.

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <vector>

#include "output/TemplateLayout.h"
#include "render/PlanToolContext.h"

class PlanVectorDrawing;
class PrintProgress;
class QPagedPaintDevice;
class QPainter;

namespace template_texts {
inline const QString kTestPageText = QStringLiteral("Messen Sie das Quadrat und tragen Sie die Korrektur ein");
inline const QString kPrintCaption = QStringLiteral("Bauvorlage drucken...");
}  // namespace template_texts

struct TemplateJob {
  const PlanVectorDrawing* drawing = nullptr;
  TemplateGrid grid;
  std::vector<bool> printed;  // row by row
  QString planName;           // as the header names the plan
  QString header;             // the header line on the overview; empty: none

  int printedPages() const;
  int skippedPages() const { return grid.pages() - printedPages(); }
  bool isPrinted(int column, int row) const { return printed[size_t(row * grid.columns + column)]; }
};

// Lays out and chooses the pages for a printable area of `printableMm`.
TemplateJob makeTemplateJob(const PlanVectorDrawing& drawing, QSizeF printableMm, const TemplateChoice& choice,
                            const PrinterCalibration& calibration, const QString& planName, const QString& header);

// The overview page: where the plan lies on it (mm from the printable corner = origin + plan × scale).
struct OverviewPlacement {
  double mmPerUnit = 1;
  QPointF originMm;
  QPointF toMm(const QPointF& plan) const { return originMm + plan * mmPerUnit; }
  QPointF toPlan(const QPointF& mm) const { return (mm - originMm) / mmPerUnit; }
};
OverviewPlacement overviewPlacement(const TemplateJob& job);
// The page (column, row) at `mm` on the overview; {-1, -1} outside the grid.
std::pair<int, int> overviewPageAt(const TemplateJob& job, const QPointF& mm);

// Painters on a device of `dotsPerMm` units per millimetre, origin at the printable corner.
void paintTemplateOverview(QPainter& painter, QSizeF dotsPerMm, const TemplateJob& job);
void paintTemplatePage(QPainter& painter, QSizeF dotsPerMm, const TemplateJob& job, int column, int row);
// A 100 mm square and a 200 mm ruler, stretched by the correction, with the request to measure.
void paintTestPage(QPainter& painter, QSizeF dotsPerMm, const PrinterCalibration& calibration);

// Sets the template's paper and orientation on `device`; its printable area in millimetres.
QSizeF prepareTemplateDevice(QPagedPaintDevice& device, const TemplateChoice& choice);
// The printable area the template will have on `printer` (the PDF file: the paper less 10 mm).
QSizeF templatePrintableArea(const QString& printer, const TemplateChoice& choice);

// How a print run ended.
enum class TemplateRunEnd { Printed, Cancelled, Failed };

// The overview and the chosen pages, `copies` times, onto `device` (already prepared): progress
// page by page, "Abbrechen" asked before each page. A printer's job is aborted on cancel.
TemplateRunEnd printTemplateDocument(QPagedPaintDevice& device, const TemplateJob& job, int copies,
                                     PrintProgress& progress);
// The test page onto `device` (landscape, so the ruler fits).
bool printTestPageDocument(QPagedPaintDevice& device, const PrinterCalibration& calibration);

// A picture of a page for the preview: `page` 0 is the overview, n the n-th printed page;
// `dotsPerMm` of the picture.
QImage templatePagePicture(const TemplateJob& job, int page, double dotsPerMm);
// Column and row of the n-th printed page (from 1); {-1, -1} when there is none.
std::pair<int, int> printedPage(const TemplateJob& job, int n);
