/*
 * Works out the page grid for printing the plan at full size. The track box comes from the tracks'
 * hit boxes plus whatever the drawing paints beyond them. From it come each page's window and step
 * in plan units, the column and row counts, and a start point that centres the grid on the box.
 * Pages are named by a column letter in bijective base 26 and a row number from 1.
 * chooseTemplatePages applies the `off` and `on` lists to the default choice by these names.
 * gridKey gives a string that lets saved choices be matched to the grid they were made for.
 */
#include "output/TemplateLayout.h"

#include <algorithm>
#include <cmath>

#include "render/PlacedTracks.h"
#include "render/PlanVectorDrawing.h"
#include "render/TrackDrawing.h"

QStringList templatePaperNames() { return {QStringLiteral("A4"), QStringLiteral("A3"), QStringLiteral("Letter")}; }

// Any other name gives nullopt, and prepareTemplateDevice then leaves the device's page size as it
// is.
std::optional<QPageSize> templatePaper(const QString& name) {
  if (name == QLatin1String("A4")) return QPageSize(QPageSize::A4);
  if (name == QLatin1String("A3")) return QPageSize(QPageSize::A3);
  if (name == QLatin1String("Letter")) return QPageSize(QPageSize::Letter);
  return std::nullopt;
}

// The four bounds take their first values from the first track that has a hit box, as tracked by
// `any`, so the zeros they start with never enter the result. Tracks without a hit box are
// skipped. Without any track or drawn box, the default QRectF comes back, which is empty.
QRectF templateTrackBox(const PlanVectorDrawing& drawing) {
  const TrackStore* tracks = drawing.scene().tracks;
  QRectF box;
  bool any = false;
  double L = 0, T = 0, R = 0, B = 0;
  for (const int i : drawing.trackIndices()) {
    const PlacedTrackView t = tracks->track(i);
    const auto hit = hitBox(*t.def, t.PosX, t.PosY, t.Winkel);
    if (!hit) continue;
    // With the 10-unit margin, a hit box at x = 100 that is 50 wide gives l = 90 and r = 160.
    const double l = hit->x() - kTrackBoxMargin, r = hit->x() + hit->width() + kTrackBoxMargin;
    const double u = hit->y() - kTrackBoxMargin, b = hit->y() + hit->height() + kTrackBoxMargin;
    L = any ? std::min(L, l) : l;
    T = any ? std::min(T, u) : u;
    R = any ? std::max(R, r) : r;
    B = any ? std::max(B, b) : b;
    any = true;
  }
  const QRectF drawn = drawing.drawnBox();
  if (!drawn.isNull()) {
    L = any ? std::min(L, drawn.left()) : drawn.left();
    T = any ? std::min(T, drawn.top()) : drawn.top();
    R = any ? std::max(R, drawn.right()) : drawn.right();
    B = any ? std::max(B, drawn.bottom()) : drawn.bottom();
    any = true;
  }
  if (any) box = QRectF(QPointF(L, T), QPointF(R, B));
  return box;
}

QRectF TemplateGrid::pageWindow(int column, int row) const {
  // Every window has the same size, so neighbours share window − step plan units; page (2, 1)
  // begins two steps right of start and one step down.
  return QRectF(start + QPointF(column * step.width(), row * step.height()), window);
}

QRectF TemplateGrid::extent() const {
  if (!valid()) return {};
  // Example: a window of 73.6, a step of 69.6 and 3 columns give 73.6 + 2 · 69.6 = 212.8 plan
  // units across.
  return QRectF(start, QSizeF(window.width() + (columns - 1) * step.width(), window.height() + (rows - 1) * step.height()));
}

namespace {

// Pages along one side: one window, then a step for each further one.
int pagesAlong(double length, double window, double step) {
  // Example: length 200, window 73.6, step 69.6 gives (200 − 73.6) / 69.6 = 1.82, ceil 2, so 3
  // pages. The 1e-9 keeps a ratio a rounding error above 2 from becoming 3.
  if (length <= window) return 1;
  // A hair's breadth over a whole number of steps needs no further page.
  return 1 + int(std::ceil((length - window) / step - 1e-9));
}

}  // namespace

TemplateGrid layOutTemplate(const QRectF& box, QSizeF printableMm, double overlapMm, double calibrationX,
                            double calibrationY) {
  TemplateGrid g;
  g.printableMm = printableMm;
  g.box = box;
  g.overlapMm = overlapMm;
  // Calibration is a percentage: 100 keeps 2.5 mm per plan unit, and 102 gives 2.55.
  g.mmPerUnitX = kMmPerPlanUnit * calibrationX / 100.0;
  g.mmPerUnitY = kMmPerPlanUnit * calibrationY / 100.0;
  // The band takes 8 mm on every side, so a printable area of 200 × 287 mm leaves a 184 × 271 mm
  // window at (8, 8).
  g.contentMm = QRectF(kTemplateBandMm, kTemplateBandMm, printableMm.width() - 2 * kTemplateBandMm,
                       printableMm.height() - 2 * kTemplateBandMm);
  // A window no wider than the overlap would give a step of zero or less. The grid is returned
  // with zero columns and rows, which valid() rejects.
  if (box.isEmpty() || g.contentMm.width() <= overlapMm || g.contentMm.height() <= overlapMm) return g;
  // 184 mm at 2.5 mm per unit is a 73.6-unit window; with a 10 mm overlap the step is 174 / 2.5 =
  // 69.6.
  g.window = QSizeF(g.contentMm.width() / g.mmPerUnitX, g.contentMm.height() / g.mmPerUnitY);
  g.step = QSizeF((g.contentMm.width() - overlapMm) / g.mmPerUnitX, (g.contentMm.height() - overlapMm) / g.mmPerUnitY);
  g.columns = pagesAlong(box.width(), g.window.width(), g.step.width());
  g.rows = pagesAlong(box.height(), g.window.height(), g.step.height());
  const QSizeF all(g.window.width() + (g.columns - 1) * g.step.width(), g.window.height() + (g.rows - 1) * g.step.height());
  // The grid's surplus over the box is halved, so the same amount hangs over each side.
  g.start = QPointF(box.left() - (all.width() - box.width()) / 2, box.top() - (all.height() - box.height()) / 2);
  return g;
}

QString columnName(int column) {
  QString name;
  // Column 0 gives n = 1 and "A". Column 25 gives "Z". Column 26 gives n = 27: first 'A' + 0, then
  // n = 1 prepends 'A', making "AA".
  for (int n = column + 1; n > 0; n = (n - 1) / 26) name.prepend(QChar(u'A' + (n - 1) % 26));
  return name;
}

QString pageName(int column, int row) { return columnName(column) + QString::number(row + 1); }

QString pageLabel(const QString& planName, int column, int row) {
  // The first arg() fills %1 to %3 with strings, and the second fills %4 with the row number from
  // 1.
  return QStringLiteral("%1 – Seite %2 (Spalte %3, Reihe %4) – 1:1")
      .arg(planName, pageName(column, row), columnName(column))
      .arg(row + 1);
}

std::vector<bool> chooseTemplatePages(const TemplateGrid& grid, const PlanVectorDrawing& drawing, bool emptyPages,
                                      const QStringList& off, const QStringList& on) {
  std::vector<bool> printed;
  // The row-by-row order matches the index row · columns + column that TemplateJob::isPrinted
  // reads.
  for (int row = 0; row < grid.rows; ++row)
    for (int column = 0; column < grid.columns; ++column) {
      const QString name = pageName(column, row);
      bool chosen = emptyPages || drawing.reaches(grid.pageWindow(column, row));
      if (off.contains(name)) chosen = false;
      // Applied last, so a name found in both lists is printed.
      if (on.contains(name)) chosen = true;
      printed.push_back(chosen);
    }
  return printed;
}

QString gridKey(const TemplateGrid& grid) {
  // Rounded to a hundredth of a plan unit: the same choices give the same name.
  const auto n = [](double v) { return QString::number(std::lround(v * 100)); };
  return QStringList{n(grid.start.x()), n(grid.start.y()), n(grid.step.width()), n(grid.step.height()),
                     QString::number(grid.columns), QString::number(grid.rows)}
      .join(QLatin1Char(' '));
}
