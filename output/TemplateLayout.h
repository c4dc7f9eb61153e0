#pragma once
// The page grid of a building template: the plan printed at full size (one plan unit 2.5 mm,
// times the printer's correction) across as many pages as its track box needs. Each page shows a
// window of the plan inside a band for the marks; neighbouring windows overlap by the chosen
// millimetres. Columns are lettered (A…Z, AA, AB, …), rows numbered from 1, pages taken row by
// row. Only arithmetic here; output/TemplatePages paints the pages.

#include <QPageSize>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class PlanVectorDrawing;

inline constexpr double kMmPerPlanUnit = 2.5;
// The band around a page's plan window that holds the crop marks, the scale bar and the label.
inline constexpr double kTemplateBandMm = 8;
// The plan's track box reaches this far beyond the tracks (Part of the one-page print's rule).
inline constexpr double kTrackBoxMargin = 10;
inline constexpr double kMaxOverlapMm = 50;
inline constexpr double kMinCalibration = 90;
inline constexpr double kMaxCalibration = 110;

// The papers a template can be printed on: "A4", "A3", "Letter".
QStringList templatePaperNames();
std::optional<QPageSize> templatePaper(const QString& name);

// The track box of the drawing's tracks, as the one-page print takes it: their hit rectangles
// widened by 10 plan units on every side, and anything they draw beyond (a label); plan units;
// empty without a track.
QRectF templateTrackBox(const PlanVectorDrawing& drawing);

struct TemplateGrid {
  QSizeF printableMm;   // the printer's printable area
  QRectF contentMm;     // a page's plan window, mm from the printable area's corner
  QRectF box;           // the track box, plan units
  double mmPerUnitX = kMmPerPlanUnit;  // with the correction
  double mmPerUnitY = kMmPerPlanUnit;
  double overlapMm = 0;
  QPointF start;        // plan point at the first page's window corner
  QSizeF window;        // plan units a page shows
  QSizeF step;          // plan units from one page to its neighbour
  int columns = 0;
  int rows = 0;

  int pages() const { return columns * rows; }
  // The plan window of the page in `column`, `row` (from 0), plan units.
  QRectF pageWindow(int column, int row) const;
  // Everything the pages show together, plan units.
  QRectF extent() const;
  bool valid() const { return columns > 0 && rows > 0; }
};

// Lays the grid over `box` (plan units) for a printable area of `printableMm`, neighbouring
// windows overlapping by `overlapMm`, the plan stretched by the correction (percent). The grid is
// centred on the box. Invalid (no columns) when the box is empty or no window fits on the paper.
TemplateGrid layOutTemplate(const QRectF& box, QSizeF printableMm, double overlapMm, double calibrationX,
                            double calibrationY);

// "A" … "Z", "AA", "AB", … for column 0, 1, …
QString columnName(int column);
// "B3": column B, row 3 (both from 0 here).
QString pageName(int column, int row);
// The label of a page in its margin: "<Plan> – Seite B3 (Spalte B, Reihe 3) – 1:1".
QString pageLabel(const QString& planName, int column, int row);

// Which pages are printed, row by row: those a track reaches (every page with `emptyPages`),
// less `off`, plus `on` (page names).
std::vector<bool> chooseTemplatePages(const TemplateGrid& grid, const PlanVectorDrawing& drawing, bool emptyPages,
                                      const QStringList& off = {}, const QStringList& on = {});

// A name for the grid, to tell whether the preview's choices still belong to it.
QString gridKey(const TemplateGrid& grid);
