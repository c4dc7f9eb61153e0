/*
 * Paints the template's pages in millimetres through Paper, which scales each millimetre by the
 * device's dots per mm. makeTemplateJob builds the grid and the printed flags once. The overview,
 * the single pages, the preview pictures and the print run all read that same TemplateJob. The
 * overview fits the grid's whole extent onto one page through OverviewPlacement, and
 * overviewPageAt reverses that mapping with pageCell to find the page under a point.
 * printTemplateDocument sends each copy as the overview followed by the printed pages row by row,
 * and checks for cancel before every page. The device must be prepared through
 * prepareTemplateDevice so its paint rect matches the job's printableMm.
 */
#include "output/TemplatePages.h"

#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "base/NumberFormat.h"
#include "output/PrintPage.h"
#include "output/PrintProgress.h"
#include "output/Printers.h"
#include "render/DrawTarget.h"
#include "render/PlanVectorDrawing.h"

namespace {

// 100 mm at 2.5 mm per plan unit, before the correction.
constexpr double kPlanUnitsPer10Cm = 40;
constexpr double kCrossArmMm = 3;
constexpr double kMarkWidthMm = 0.2;
constexpr double kCrossWidthMm = 0.15;

// Millimetres to device units.
struct Paper {
  QSizeF dpmm;
  QPointF at(double x, double y) const { return {x * dpmm.width(), y * dpmm.height()}; }
  QPointF at(const QPointF& mm) const { return at(mm.x(), mm.y()); }
  QRectF rect(const QRectF& mm) const { return QRectF(at(mm.topLeft()), at(mm.bottomRight())); }
  double width(double mm) const { return mm * dpmm.width(); }
  void line(QPainter& p, double x1, double y1, double x2, double y2) const { p.drawLine(QLineF(at(x1, y1), at(x2, y2))); }
  QPen pen(double widthMm, const QColor& color = Qt::black) const {
    // Qt draws a width of 0 as a one-pixel cosmetic pen; the floor keeps the pen scaled even on a
    // very coarse device.
    return QPen(color, std::max(width(widthMm), 1e-3), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
  }
  QFont font(double points, bool bold = false) const {
    QFont f(kTextFontFamily);
    // Points to millimetres (× 25.4 / 72), then to pixels: 10 pt at 11.81 dots per mm gives 3.53
    // mm, or 42 px.
    f.setPixelSize(std::max(1, int(std::lround(points * 25.4 / 72 * dpmm.height()))));
    f.setBold(bold);
    return f;
  }
  // Text with its baseline's left end at (x, y) mm.
  void text(QPainter& p, double x, double y, const QString& text, double points, bool bold = false) const {
    p.setFont(font(points, bold));
    p.drawText(at(x, y), text);
  }
  // Text centred on (x, y) mm.
  void centredText(QPainter& p, double x, double y, const QString& text, double points) const {
    p.setFont(font(points));
    const QPointF c = at(x, y);
    // The 80 × 40 mm box only sets the centre for AlignCenter; TextDontClip lets longer text run
    // past it.
    const QRectF box(c - QPointF(width(40), width(20)), c + QPointF(width(40), width(20)));
    p.drawText(box, Qt::AlignCenter | Qt::TextDontClip, text);
  }
};

QString percentText(double value) {
  // One decimal with a comma as the separator, e.g. "101,5".
  return QString::number(roundOneDecimalHalfEven(value), 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Fine lines on paper whatever the overview's scale; the bed as wide as on the plan.
PlanVectorStyle overviewStyle(double mmPerUnit) {
  PlanVectorStyle s = PlanVectorStyle::screen();
  // The widths are in plan units, so dividing by mmPerUnit keeps them fixed on paper. At 0.5 mm
  // per unit the rail is 0.3 units, which is 0.15 mm.
  s.rail = 0.15 / mmPerUnit;
  s.sleeper = 0.2 / mmPerUnit;
  s.raster = 0.08 / mmPerUnit;
  s.board = 0.25 / mmPerUnit;
  s.dot = s.gap = 0.6 / mmPerUnit;
  return s;
}

// The part of the plan a page adds to the ones before it: one step, the last page its whole window.
QRectF pageCell(const TemplateGrid& g, int column, int row) {
  const QRectF w = g.pageWindow(column, row);
  // Inner pages take one step and the last column or row its whole window. With step 69.6 and
  // window 73.6 the cells tile the extent without overlap, so each point falls in one cell.
  const double width = column + 1 < g.columns ? g.step.width() : w.width();
  const double height = row + 1 < g.rows ? g.step.height() : w.height();
  return QRectF(w.topLeft(), QSizeF(width, height));
}

// The header line sits at 11.5 mm, so when there is one the grid moves 5 mm further down.
double overviewTop(const TemplateJob& job) { return job.header.isEmpty() ? 9 : 14; }

}  // namespace

int TemplateJob::printedPages() const { return int(std::count(printed.begin(), printed.end(), true)); }

TemplateJob makeTemplateJob(const PlanVectorDrawing& drawing, QSizeF printableMm, const TemplateChoice& choice,
                            const PrinterCalibration& calibration, const QString& planName, const QString& header) {
  TemplateJob job;
  job.drawing = &drawing;
  job.planName = planName;
  job.header = header;
  job.grid = layOutTemplate(templateTrackBox(drawing), printableMm, choice.overlapMm, calibration.x, calibration.y);
  // The stored off and on lists apply only while the key matches this grid. A change that moves
  // the start, step or counts drops them, and the default choice stands.
  const bool ours = choice.grid == gridKey(job.grid);
  job.printed = chooseTemplatePages(job.grid, drawing, choice.emptyPages, ours ? choice.pagesOff : QStringList(),
                                    ours ? choice.pagesOn : QStringList());
  return job;
}

OverviewPlacement overviewPlacement(const TemplateJob& job) {
  OverviewPlacement o;
  const QRectF extent = job.grid.extent();
  // An invalid grid has an empty extent and keeps the default placement: scale 1, origin 0.
  if (extent.isEmpty()) return o;
  // Room for the row numbers on the left and the column letters above.
  const QRectF area(QPointF(10, overviewTop(job) + 5),
                    QPointF(job.grid.printableMm.width() - 2, job.grid.printableMm.height() - 2));
  // The smaller scale makes the whole extent fit. Example: an extent of 300 × 200 units in a 188 ×
  // 260 mm area gives min(0.627, 1.3) = 0.627 mm per unit.
  o.mmPerUnit = std::min(area.width() / extent.width(), area.height() / extent.height());
  const double left = area.left() + (area.width() - extent.width() * o.mmPerUnit) / 2;
  // Chosen so that toMm(extent.topLeft()) lands at (left, area.top()): centred across,
  // top-aligned.
  o.originMm = QPointF(left, area.top()) - extent.topLeft() * o.mmPerUnit;
  return o;
}

std::pair<int, int> overviewPageAt(const TemplateJob& job, const QPointF& mm) {
  const OverviewPlacement o = overviewPlacement(job);
  const QPointF plan = o.toPlan(mm);
  for (int row = 0; row < job.grid.rows; ++row)
    for (int column = 0; column < job.grid.columns; ++column)
      if (pageCell(job.grid, column, row).contains(plan)) return {column, row};
  return {-1, -1};
}

void paintTemplateOverview(QPainter& painter, QSizeF dotsPerMm, const TemplateJob& job) {
  const Paper paper{dotsPerMm};
  const TemplateGrid& g = job.grid;
  // No track, no grid: a blank page, as the one-page preview shows for an empty plan.
  if (!g.valid() || !job.drawing) return;
  painter.save();
  painter.setPen(Qt::black);
  const int pages = job.printedPages();
  paper.text(painter, 2, 6,
             QStringLiteral("%1 – Übersicht – 1:1 – %2 %3 (%4 %5 × %6 %7)")
                 .arg(job.planName)
                 .arg(pages)
                 .arg(pages == 1 ? QStringLiteral("Seite") : QStringLiteral("Seiten"))
                 .arg(g.columns)
                 .arg(g.columns == 1 ? QStringLiteral("Spalte") : QStringLiteral("Spalten"))
                 .arg(g.rows)
                 .arg(g.rows == 1 ? QStringLiteral("Reihe") : QStringLiteral("Reihen")),
             10, true);
  if (!job.header.isEmpty()) paper.text(painter, 2, 11.5, job.header, 8);
  const OverviewPlacement o = overviewPlacement(job);
  PlanVectorView view;
  // Both scales start from the width's dots per mm, and the next line resets Y from the height's,
  // so a device with unequal resolutions still maps millimetres right.
  view.scaleX = view.scaleY = o.mmPerUnit * dotsPerMm.width();
  view.scaleY = o.mmPerUnit * dotsPerMm.height();
  view.origin = paper.at(o.originMm);
  // Drawing is clipped to the grid's extent, so nothing of the plan shows beyond the frames.
  view.clip = g.extent();
  view.style = overviewStyle(o.mmPerUnit);
  job.drawing->draw(painter, view);

  // The grid: each page's own part, greyed when it is not printed.
  const QColor greyed(128, 128, 128, 110);
  for (int row = 0; row < g.rows; ++row)
    for (int column = 0; column < g.columns; ++column) {
      const QRectF cell = pageCell(g, column, row);
      const QRectF mm(o.toMm(cell.topLeft()), o.toMm(cell.bottomRight()));
      if (!job.isPrinted(column, row)) painter.fillRect(paper.rect(mm), greyed);
      painter.setPen(paper.pen(0.25, QColor(0, 0, 160)));
      painter.drawRect(paper.rect(mm));
      // A plain pen in the frame colour for the page names.
      painter.setPen(QColor(0, 0, 160));
      paper.centredText(painter, mm.center().x(), mm.center().y(), pageName(column, row), 7);
    }
  painter.setPen(Qt::black);
  for (int column = 0; column < g.columns; ++column) {
    const QRectF cell = pageCell(g, column, 0);
    // Letters 2.5 mm above the top row and numbers 4 mm left of the first column. They fall inside
    // the room that overviewPlacement leaves: 10 mm on the left, 5 mm at the top.
    paper.centredText(painter, o.toMm(cell.center()).x(), o.toMm(cell.topLeft()).y() - 2.5, columnName(column), 8);
  }
  for (int row = 0; row < g.rows; ++row) {
    const QRectF cell = pageCell(g, 0, row);
    paper.centredText(painter, o.toMm(cell.topLeft()).x() - 4, o.toMm(cell.center()).y(), QString::number(row + 1), 8);
  }
  painter.restore();
}

void paintTemplatePage(QPainter& painter, QSizeF dotsPerMm, const TemplateJob& job, int column, int row) {
  const Paper paper{dotsPerMm};
  const TemplateGrid& g = job.grid;
  const QRectF window = g.pageWindow(column, row);
  const QRectF content = g.contentMm;
  // Maps a plan point to paper millimetres so that the window's top-left falls on the content's
  // corner, with each axis stretched by its own correction.
  const auto toMm = [&](const QPointF& plan) {
    return QPointF(content.left() + (plan.x() - window.left()) * g.mmPerUnitX,
                   content.top() + (plan.y() - window.top()) * g.mmPerUnitY);
  };
  painter.save();
  if (job.drawing) {
    PlanVectorView view;
    view.scaleX = g.mmPerUnitX * dotsPerMm.width();
    view.scaleY = g.mmPerUnitY * dotsPerMm.height();
    // The origin is where plan point (0, 0) lands on the device, often off the page; the clip to
    // `window` limits the drawing to this page's part.
    view.origin = paper.at(toMm(QPointF(0, 0)));
    view.clip = window;
    view.style = PlanVectorStyle::buildingTemplate();
    job.drawing->draw(painter, view);
  }

  painter.save();
  // The nested save clips only the crosses and the cut lines to the window. The restore below
  // lifts the clip again for the marks in the band.
  painter.setClipRect(paper.rect(content), Qt::IntersectClip);
  // Registration crosses on every 10 cm of the plan: the same plan point on every page.
  painter.setPen(paper.pen(kCrossWidthMm));
  // Starts at the first multiple of 40 at or after the edge, e.g. left 65 gives ceil(1.625) · 40 =
  // 80. Because the crosses sit on plan coordinates, both pages of an overlap show the same cross.
  for (double x = std::ceil(window.left() / kPlanUnitsPer10Cm) * kPlanUnitsPer10Cm; x <= window.right();
       x += kPlanUnitsPer10Cm)
    for (double y = std::ceil(window.top() / kPlanUnitsPer10Cm) * kPlanUnitsPer10Cm; y <= window.bottom();
         y += kPlanUnitsPer10Cm) {
      const QPointF c = toMm(QPointF(x, y));
      paper.line(painter, c.x() - kCrossArmMm, c.y(), c.x() + kCrossArmMm, c.y());
      paper.line(painter, c.x(), c.y() - kCrossArmMm, c.x(), c.y() + kCrossArmMm);
    }
  // Where the next page's window begins: cut it there and lay it on this one.
  if (g.overlapMm > 0) {
    QPen cut = paper.pen(kMarkWidthMm, QColor(90, 90, 90));
    // Qt counts dash lengths in pen widths, so dividing by 0.2 mm gives 2 mm dashes and 1.5 mm
    // gaps.
    cut.setDashPattern({2.0 / kMarkWidthMm, 1.5 / kMarkWidthMm});
    painter.setPen(cut);
    if (column + 1 < g.columns) {
      // The right neighbour's window begins one step to the right, which lands overlapMm before
      // the content's right edge.
      const double x = toMm(g.pageWindow(column + 1, row).topLeft()).x();
      paper.line(painter, x, content.top(), x, content.bottom());
    }
    if (row + 1 < g.rows) {
      const double y = toMm(g.pageWindow(column, row + 1).topLeft()).y();
      paper.line(painter, content.left(), y, content.right(), y);
    }
  }
  painter.restore();

  // Crop marks: the window's edges continued into the band, clear of the corner.
  painter.setPen(paper.pen(kMarkWidthMm));
  for (const double x : {content.left(), content.right()})
    for (const double y : {content.top(), content.bottom()}) {
      // The signs point each mark outward. It runs from 1 mm to 6 mm past the edge, leaving the
      // corner open and staying within the 8 mm band.
      const double sx = x == content.left() ? -1 : 1;
      const double sy = y == content.top() ? -1 : 1;
      paper.line(painter, x + sx * 1, y, x + sx * 6, y);
      paper.line(painter, x, y + sy * 1, x, y + sy * 6);
    }

  // The scale bar: 10 cm of plan, as printed (so the correction shows in it).
  const double barLeft = content.left() + 8;
  // Halfway down the top band.
  const double barY = kTemplateBandMm / 2;
  // At 100 % the bar is 100 mm long; at 102 % it is 102 mm, so measuring it shows the correction
  // that was used.
  const double barLength = kPlanUnitsPer10Cm * g.mmPerUnitX;
  painter.setPen(paper.pen(kMarkWidthMm));
  paper.line(painter, barLeft, barY, barLeft + barLength, barY);
  for (int cm = 0; cm <= 10; ++cm) {
    const double x = barLeft + barLength * cm / 10;
    // Ticks 2 mm long at 0, 5 and 10 cm and 1 mm long at the others.
    paper.line(painter, x, barY, x, barY + (cm % 5 == 0 ? 2 : 1));
  }
  painter.setPen(Qt::black);
  paper.text(painter, barLeft + barLength + 2, barY + 2, QStringLiteral("10 cm"), 7);

  // Clear of the crop marks, as the scale bar.
  paper.text(painter, barLeft, g.printableMm.height() - kTemplateBandMm + 5.5,
             pageLabel(job.planName, column, row), 8);
  painter.restore();
}

void paintTestPage(QPainter& painter, QSizeF dotsPerMm, const PrinterCalibration& calibration) {
  const Paper paper{dotsPerMm};
  // Percent to a factor: 98 gives 0.98.
  const double kx = calibration.x / 100, ky = calibration.y / 100;
  painter.save();
  painter.setPen(Qt::black);
  paper.text(painter, 10, 8, template_texts::kTestPageText, 12, true);
  paper.text(painter, 10, 14,
             QStringLiteral("Korrektur X: %1 %  Y: %2 %").arg(percentText(calibration.x), percentText(calibration.y)), 9);
  // The square: 100 mm each way.
  const double top = 20;
  painter.setPen(paper.pen(kMarkWidthMm));
  // Each side is drawn 100 · factor mm long. A printer that prints 2 % too large shows about 100
  // mm once 98 % is entered.
  painter.drawRect(paper.rect(QRectF(10, top, 100 * kx, 100 * ky)));
  painter.setPen(Qt::black);
  paper.centredText(painter, 10 + 50 * kx, top + 50 * ky, QStringLiteral("100 mm × 100 mm"), 9);
  // The ruler: 200 mm, a tick every millimetre, numbered every centimetre.
  const double y = top + 100 * ky + 20;
  painter.setPen(paper.pen(kMarkWidthMm));
  paper.line(painter, 10, y, 10 + 200 * kx, y);
  for (int mm = 0; mm <= 200; ++mm) {
    const double x = 10 + mm * kx;
    // 4 mm ticks at each centimetre, 2.5 mm ticks at each half, 1.5 mm ticks elsewhere.
    const double tick = mm % 10 == 0 ? 4 : mm % 5 == 0 ? 2.5 : 1.5;
    paper.line(painter, x, y, x, y + tick);
  }
  painter.setPen(Qt::black);
  for (int cm = 0; cm <= 20; ++cm) paper.centredText(painter, 10 + cm * 10 * kx, y + 7, QString::number(cm), 7);
  paper.text(painter, 10 + 200 * kx + 3, y + 4, QStringLiteral("200 mm"), 8);
  painter.restore();
}

QSizeF prepareTemplateDevice(QPagedPaintDevice& device, const TemplateChoice& choice) {
  // An unknown paper name leaves the device's current size.
  if (const auto size = templatePaper(choice.paper)) device.setPageSize(*size);
  device.setPageOrientation(choice.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  // The paint rect is the paper less its margins. Its size becomes the grid's printableMm, and the
  // painters' origin is its corner.
  return device.pageLayout().paintRect(QPageLayout::Millimeter).size();
}

QSizeF templatePrintableArea(const QString& printer, const TemplateChoice& choice) {
  QSizeF area;
  if (printer != printer_texts::kPdfPrinter && !printer.isEmpty()) {
    // A printer that cannot be opened falls through to measuring the PDF page.
    if (auto device = printerProvider().open(printer)) return prepareTemplateDevice(*device, choice);
  }
  // The PDF file's page as the print run makes it: nothing is written.
  pdfDocument([&](QPagedPaintDevice& device) {
    area = prepareTemplateDevice(device, choice);
    return false;
  });
  return area;
}

namespace {

QSizeF dotsPerMmOf(const QPagedPaintDevice& device) {
  // Logical DPI is the resolution that QPainter's coordinates on the device use.
  return {device.logicalDpiX() / 25.4, device.logicalDpiY() / 25.4};
}

void abortJob(QPagedPaintDevice& device) {
  // Only a QPrinter has a job to abort; for other devices, ending the painter is all that happens.
  if (auto* printer = dynamic_cast<QPrinter*>(&device)) printer->abort();
}

}  // namespace

TemplateRunEnd printTemplateDocument(QPagedPaintDevice& device, const TemplateJob& job, int copies,
                                     PrintProgress& progress) {
  std::vector<std::pair<int, int>> pages;
  for (int row = 0; row < job.grid.rows; ++row)
    for (int column = 0; column < job.grid.columns; ++column)
      if (job.isPrinted(column, row)) pages.emplace_back(column, row);
  // One overview per copy: 5 pages and 2 copies give (5 + 1) · 2 = 12 steps.
  const int total = int(pages.size() + 1) * copies;
  progress.start(template_texts::kPrintCaption, pageProgressText(0, total), total);
  QPainter painter;
  if (!painter.begin(&device)) {
    progress.finish();
    return TemplateRunEnd::Failed;
  }
  const QSizeF dpmm = dotsPerMmOf(device);
  int done = 0;
  for (int copy = 0; copy < copies; ++copy) {
    // Page −1 is the overview, so every copy opens with it.
    for (int page = -1; page < int(pages.size()); ++page) {
      if (progress.cancelled()) {
        abortJob(device);
        painter.end();
        progress.finish();
        return TemplateRunEnd::Cancelled;
      }
      // The device starts out with a page, so newPage comes only between pages, including between
      // copies.
      if (done > 0) device.newPage();
      if (page < 0)
        paintTemplateOverview(painter, dpmm, job);
      else
        paintTemplatePage(painter, dpmm, job, pages[size_t(page)].first, pages[size_t(page)].second);
      ++done;
      progress.step(pageProgressText(done, total), done);
    }
  }
  // "Abbrechen" during the last page still keeps the document from being written.
  if (progress.cancelled()) {
    abortJob(device);
    painter.end();
    progress.finish();
    return TemplateRunEnd::Cancelled;
  }
  // The result of end() tells whether the device finished the document.
  const bool ended = painter.end();
  progress.finish();
  return ended ? TemplateRunEnd::Printed : TemplateRunEnd::Failed;
}

bool printTestPageDocument(QPagedPaintDevice& device, const PrinterCalibration& calibration) {
  device.setPageOrientation(QPageLayout::Landscape);
  QPainter painter;
  if (!painter.begin(&device)) return false;
  paintTestPage(painter, dotsPerMmOf(device), calibration);
  return painter.end();
}

std::pair<int, int> printedPage(const TemplateJob& job, int n) {
  int seen = 0;
  for (int row = 0; row < job.grid.rows; ++row)
    for (int column = 0; column < job.grid.columns; ++column)
      if (job.isPrinted(column, row) && ++seen == n) return {column, row};
  return {-1, -1};
}

QImage templatePagePicture(const TemplateJob& job, int page, double dotsPerMm) {
  const QSizeF mm = job.grid.printableMm;
  // At least one pixel each way, sized from the printable area, so its origin is the printable
  // corner, as the painters expect.
  QImage image(std::max(1, int(std::lround(mm.width() * dotsPerMm))), std::max(1, int(std::lround(mm.height() * dotsPerMm))),
               QImage::Format_RGB32);
  // The allocation can fail for a very large size; the null image is returned unpainted.
  if (image.isNull()) return image;
  // Stores the resolution in the image so its physical size matches the page.
  image.setDotsPerMeterX(int(std::lround(dotsPerMm * 1000)));
  image.setDotsPerMeterY(int(std::lround(dotsPerMm * 1000)));
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // Page 0 is the overview; a page number with no printed page leaves the picture white.
  if (page == 0) {
    paintTemplateOverview(painter, QSizeF(dotsPerMm, dotsPerMm), job);
  } else {
    const auto [column, row] = printedPage(job, page);
    if (column >= 0) paintTemplatePage(painter, QSizeF(dotsPerMm, dotsPerMm), job, column, row);
  }
  return image;
}
