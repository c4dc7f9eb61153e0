// The print at full size: lengths on the page, the printer's correction, the page grid, the
// marks that let neighbouring pages be laid together, the pages left out, the progress and its
// "Abbrechen".

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <cmath>

#include "interop/XtrackcadImport.h"
#include "libraries/LibrarySet.h"
#include "plan/Plan.h"
#include "render/PlanTrackStore.h"

#include "output/PrintPage.h"
#include "output/PrintProgress.h"
#include "output/TemplatePrint.h"
#include "render/PlanVectorDrawing.h"
#include "support/PdfCheck.h"
#include "support/TempDir.h"
#include "tests/output/PrintFixture.h"

using namespace printfixtures;

namespace {

constexpr int kDpi = 600;
constexpr double kMmPerPixel = 25.4 / kDpi;

// Prints the plan's template into `file`; the result of the run.
TemplatePrintResult printInto(PrintPlan& p, const QString& file, const TemplateChoice& choice,
                              PrinterCalibration calibration = {}, PrintProgress* progress = nullptr) {
  HeadlessPrintProgress quiet;
  const TemplateSource source(p.plan, p.picture.settings(), p.settings);
  TemplatePrintResult result;
  const QByteArray pdf = pdfDocument([&](QPagedPaintDevice& device) {
    result = printTemplateOn(device, source, choice, calibration, 1, progress ? *progress : quiet);
    return result.end == TemplateRunEnd::Printed;
  });
  QFile out(file);
  if (!pdf.isEmpty() && out.open(QIODevice::WriteOnly)) out.write(pdf);
  out.close();
  return result;
}

// Dark pixels per column within rows `top`..`bottom`.
std::vector<int> columnInk(const QImage& image, int top, int bottom) {
  std::vector<int> ink(size_t(image.width()), 0);
  for (int y = std::max(0, top); y <= std::min(bottom, image.height() - 1); ++y) {
    const uchar* line = image.constScanLine(y);
    for (int x = 0; x < image.width(); ++x)
      if (line[x] < 128) ++ink[size_t(x)];
  }
  return ink;
}

// Centres (pixels) of the runs of columns whose ink count reaches `least`.
std::vector<double> runCentres(const std::vector<int>& ink, int least) {
  std::vector<double> centres;
  int start = -1;
  for (int x = 0; x <= int(ink.size()); ++x) {
    const bool on = x < int(ink.size()) && ink[size_t(x)] >= least;
    if (on && start < 0) start = x;
    if (!on && start >= 0) {
      centres.push_back((start + x - 1) / 2.0);
      start = -1;
    }
  }
  return centres;
}

// The distance between a straight's two end sleepers on page `page` of `pdf`, millimetres.
double endSleeperDistance(const QString& pdf, int page) {
  const QImage image = pdfcheck::pagePicture(pdf, page, kDpi).convertToFormat(QImage::Format_Grayscale8);
  // The track's rows: those the rails darken over more than 150 mm.
  int top = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    const uchar* line = image.constScanLine(y);
    int dark = 0;
    for (int x = 0; x < image.width(); ++x) dark += line[x] < 128;
    if (dark * kMmPerPixel > 150) {
      if (top < 0) top = y;
      bottom = y;
    }
  }
  // The end sleepers cross the track from rail to rail: the columns dark over most of its height.
  const std::vector<int> columns = columnInk(image, top, bottom);
  int most = 0;
  for (const int c : columns) most = std::max(most, c);
  const std::vector<double> sleepers = runCentres(columns, most * 3 / 4);
  if (sleepers.size() != 2) return 0;
  return (sleepers.back() - sleepers.front()) * kMmPerPixel;
}

TEST(TemplatePrint, TwentyCentimetresMeasureTwoHundredMillimetresAndTheCorrectionStretchesThem) {
  TempDir dir;
  PrintPlan p;
  // Off the 10 cm grid, so that no registration cross meets a sleeper.
  p.place(Straight20, 405, 405);
  TemplateChoice choice;
  choice.oneToOne = true;
  choice.landscape = true;
  const TemplatePrintResult plain = printInto(p, dir.file("plain.pdf"), choice);
  ASSERT_EQ(plain.end, TemplateRunEnd::Printed);
  EXPECT_EQ(plain.grid.columns, 1);
  EXPECT_EQ(plain.grid.rows, 1);
  EXPECT_EQ(pdfcheck::pageTexts(dir.file("plain.pdf")).size(), 2);
  EXPECT_NEAR(endSleeperDistance(dir.file("plain.pdf"), 2), 200.0, 0.3);
  printInto(p, dir.file("wide.pdf"), choice, {101, 100});
  EXPECT_NEAR(endSleeperDistance(dir.file("wide.pdf"), 2), 202.0, 0.3);
}

// A page of a PDF as a grey picture at 600 dpi.
QImage grey(const QString& pdf, int page) {
  return pdfcheck::pagePicture(pdf, page, kDpi).convertToFormat(QImage::Format_Grayscale8);
}

bool dark(const QImage& image, int x, int y) {
  return x >= 0 && y >= 0 && x < image.width() && y < image.height() && image.constScanLine(y)[x] < 128;
}

// The centre of the registration cross nearest to `expected` (pixels): the row and the column
// with the most ink within 3 mm, each taken at the middle of its run.
QPointF crossCentre(const QImage& image, QPointF expected) {
  const int reach = int(3 / kMmPerPixel);
  const int cx = int(std::lround(expected.x())), cy = int(std::lround(expected.y()));
  int bestRow = cy, bestRowInk = -1, bestColumn = cx, bestColumnInk = -1;
  for (int d = -reach; d <= reach; ++d) {
    int row = 0, column = 0;
    for (int e = -reach; e <= reach; ++e) {
      row += dark(image, cx + e, cy + d);
      column += dark(image, cx + d, cy + e);
    }
    if (row > bestRowInk) bestRowInk = row, bestRow = cy + d;
    if (column > bestColumnInk) bestColumnInk = column, bestColumn = cx + d;
  }
  // The arms are several pixels thick: the middle of the thick run.
  const auto middle = [&](int best, bool rows) {
    int lo = best, hi = best;
    const auto ink = [&](int at) {
      int n = 0;
      for (int e = -reach; e <= reach; ++e) n += rows ? dark(image, cx + e, at) : dark(image, at, cy + e);
      return n;
    };
    const int full = ink(best);
    while (ink(lo - 1) * 2 > full) --lo;
    while (ink(hi + 1) * 2 > full) ++hi;
    return (lo + hi) / 2.0;
  };
  return {middle(bestColumn, false), middle(bestRow, true)};
}

// Pixels of a page to plan units, found from the page's registration crosses alone: the scale is
// the paper's, the offset what the crosses say.
struct PageRegistration {
  QPointF offset;  // pixel position of plan (0, 0)
  double pixelsPerUnitX = 0;
  double pixelsPerUnitY = 0;
  QPointF toPlan(QPointF px) const {
    return {(px.x() - offset.x()) / pixelsPerUnitX, (px.y() - offset.y()) / pixelsPerUnitY};
  }
  QPointF toPixels(QPointF plan) const {
    return {offset.x() + plan.x() * pixelsPerUnitX, offset.y() + plan.y() * pixelsPerUnitY};
  }
};

double distanceToSegment(QPointF p, QPointF a, QPointF b) {
  const QPointF d = b - a;
  const double t = std::clamp(QPointF::dotProduct(p - a, d) / QPointF::dotProduct(d, d), 0.0, 1.0);
  const QPointF q = a + t * d - p;
  return std::hypot(q.x(), q.y());
}

// Registers page (column, row) of the grid by the crosses on it farther than 30 mm from the
// track's centre line `a`-`b`.
PageRegistration registerPage(const QImage& image, const TemplateGrid& g, int column, int row, QPointF a, QPointF b,
                              int* crosses) {
  PageRegistration r;
  r.pixelsPerUnitX = g.mmPerUnitX / kMmPerPixel;
  r.pixelsPerUnitY = g.mmPerUnitY / kMmPerPixel;
  // Where the layout says the page puts the plan; the crosses then say where it is.
  const QRectF window = g.pageWindow(column, row);
  // The PDF's printable area starts 10 mm in.
  const QPointF corner((10 + g.contentMm.left()) / kMmPerPixel, (10 + g.contentMm.top()) / kMmPerPixel);
  const PageRegistration layout{corner - QPointF(window.left() * r.pixelsPerUnitX, window.top() * r.pixelsPerUnitY),
                                r.pixelsPerUnitX, r.pixelsPerUnitY};
  QPointF sum;
  int n = 0;
  for (double x = std::ceil(window.left() / 40) * 40; x <= window.right() - 2; x += 40)
    for (double y = std::ceil(window.top() / 40) * 40; y <= window.bottom() - 2; y += 40) {
      if (x < window.left() + 2 || y < window.top() + 2 || distanceToSegment({x, y}, a, b) < 12) continue;
      const QPointF found = crossCentre(image, layout.toPixels({x, y}));
      sum += found - QPointF(x * r.pixelsPerUnitX, y * r.pixelsPerUnitY);
      ++n;
    }
  r.offset = n ? sum / n : layout.offset;
  if (crosses) *crosses = n;
  return r;
}

// The centre of the first dark run down column `x` from row `from`, pixels; -1 for none.
double firstRunDown(const QImage& image, int x, int from) {
  for (int y = std::max(0, from); y < image.height(); ++y)
    if (dark(image, x, y)) {
      int end = y;
      while (dark(image, x, end + 1)) ++end;
      return (y + end) / 2.0;
    }
  return -1;
}

}  // namespace

TEST(TemplatePrint, NeighbouringPagesLaidTogetherAtTheirCrossesMeetWithinAFractionOfAMillimetre) {
  TempDir dir;
  PrintPlan p;
  // Diagonal across the cut between the first two pages: a shift either way moves the rail.
  p.place(Straight20, 405, 405, -45);
  const QPointF a(405, 405 + 4.3), b = a + QPointF(80, 80) / std::sqrt(2.0);
  TemplateChoice choice;
  const TemplatePrintResult r = printInto(p, dir.file("two.pdf"), choice);
  ASSERT_EQ(r.end, TemplateRunEnd::Printed);
  ASSERT_EQ(r.grid.columns, 2);
  ASSERT_EQ(r.grid.rows, 1);
  ASSERT_EQ(r.printed, 2);
  const QImage left = grey(dir.file("two.pdf"), 2), right = grey(dir.file("two.pdf"), 3);
  int leftCrosses = 0, rightCrosses = 0;
  const PageRegistration onLeft = registerPage(left, r.grid, 0, 0, a, b, &leftCrosses);
  const PageRegistration onRight = registerPage(right, r.grid, 1, 0, a, b, &rightCrosses);
  ASSERT_GE(leftCrosses, 2);
  ASSERT_GE(rightCrosses, 2);

  // The rail in the strip both pages show: the same plan place on both.
  const QRectF shared = r.grid.pageWindow(0, 0).intersected(r.grid.pageWindow(1, 0));
  int compared = 0;
  for (int i = 1; i <= 4; ++i) {
    const double x = shared.left() + shared.width() * i / 5;
    if (x <= a.x() + 2 || x >= b.x() - 2) continue;
    const auto railAt = [&](const QImage& page, const PageRegistration& reg) {
      const QPointF px = reg.toPixels({x, shared.top()});
      const double row = firstRunDown(page, int(std::lround(px.x())), int(px.y()));
      return reg.toPlan({px.x(), row}).y();
    };
    const double onLeftPage = railAt(left, onLeft), onRightPage = railAt(right, onRight);
    EXPECT_LT(std::fabs(onLeftPage - onRightPage) * kMmPerPlanUnit, 0.3) << "at plan x " << x;
    ++compared;
  }
  EXPECT_GE(compared, 2);

  // The cut line on the left page lies where the right page's window begins (its crop marks).
  const double cut = r.grid.pageWindow(1, 0).left();
  const auto column = [](const QImage& page, double expected, int top, int bottom) {
    const int reach = int(2 / kMmPerPixel);
    int best = -1, bestInk = -1;
    for (int x = int(expected) - reach; x <= int(expected) + reach; ++x) {
      int ink = 0;
      for (int y = top; y <= bottom; ++y) ink += dark(page, x, y);
      if (ink > bestInk) bestInk = ink, best = x;
    }
    int lo = best, hi = best;
    while (dark(page, lo - 1, (top + bottom) / 2) || dark(page, lo - 1, top)) --lo;
    while (dark(page, hi + 1, (top + bottom) / 2) || dark(page, hi + 1, top)) ++hi;
    return (lo + hi) / 2.0;
  };
  const QPointF cutPx = onLeft.toPixels({cut, 0});
  const int contentTop = int((10 + r.grid.contentMm.top()) / kMmPerPixel);
  const int contentBottom = int((10 + r.grid.contentMm.bottom()) / kMmPerPixel);
  const double cutOnLeft = onLeft.toPlan({column(left, cutPx.x(), contentTop, contentBottom), 0}).x();
  // The crop mark's arm in the band below the window.
  const QPointF edgePx = onRight.toPixels({cut, 0});
  const int bandTop = contentBottom + int(1.5 / kMmPerPixel), bandBottom = contentBottom + int(5.5 / kMmPerPixel);
  const double edgeOnRight = onRight.toPlan({column(right, edgePx.x(), bandTop, bandBottom), 0}).x();
  EXPECT_LT(std::fabs(cutOnLeft - edgeOnRight) * kMmPerPlanUnit, 0.3);
  EXPECT_LT(std::fabs(cutOnLeft - cut) * kMmPerPlanUnit, 0.3);
}

namespace {

// A plan file loaded with the libraries of `folder`.
struct LoadedPlanFile {
  RecordingDialogs dialogs;
  LibrarySet libraries{dialogs};
  Plan plan{libraries, dialogs};
  bool loaded = false;
  LoadedPlanFile(const QString& file, const QString& folder) {
    libraries.BiblioPath = QDir(folder).absolutePath() + QLatin1Char('/');
    libraries.LoadAllBiblios();
    loaded = plan.LoadFile(file);
  }
};

// Pages along one side by the grid's definition: one window, then one more for each further
// window less the overlap the box needs.
int pagesFor(double boxMm, double windowMm, double overlapMm) {
  return boxMm <= windowMm ? 1 : 1 + int(std::ceil((boxMm - windowMm) / (windowMm - overlapMm)));
}

// Prints `file` at 1:1 on A4 (portrait, 10 mm overlap) and checks the grid against the one-page
// print's track box, that every track is on a printed page, and that the PDF has the overview
// and those pages.
void checkPlanPrintsAtFullSize(const QString& file, const QString& libraries) {
  SCOPED_TRACE(file.toStdString());
  LoadedPlanFile p(file, libraries);
  ASSERT_TRUE(p.loaded);
  ASSERT_GT(p.plan.Trackanzahl(), 0);
  const DisplaySettings display;
  PlanToolSettings settings;
  const PrintPage page = composePrintPage(p.plan, display, settings);
  // A4 less the PDF's 10 mm margins and the band of 8 mm on every side.
  const double windowW = 210 - 20 - 16, windowH = 297 - 20 - 16;
  const int columns = pagesFor(page.trackBox.width() * 2.5, windowW, 10);
  const int rows = pagesFor(page.trackBox.height() * 2.5, windowH, 10);

  TempDir dir;
  const TemplateSource source(p.plan, display, settings);
  HeadlessPrintProgress progress;
  TemplatePrintResult r;
  const QByteArray pdf = pdfDocument([&](QPagedPaintDevice& device) {
    r = printTemplateOn(device, source, TemplateChoice{}, {}, 1, progress);
    return r.end == TemplateRunEnd::Printed;
  });
  ASSERT_FALSE(pdf.isEmpty());
  EXPECT_EQ(r.grid.columns, columns);
  EXPECT_EQ(r.grid.rows, rows);
  EXPECT_EQ(r.printed + r.skipped, columns * rows);
  EXPECT_EQ(progress.value, r.printed + 1);

  // Every track reaches a printed page.
  PlanTrackStore store(p.plan);
  const TemplateJob job = makeTemplateJob(source.drawing(), r.grid.printableMm, TemplateChoice{}, {}, {}, {});
  for (int t = 0; t < p.plan.Trackanzahl(); ++t) {
    PlanVectorScene one;
    one.tracks = &store;
    one.only = {t};
    const PlanVectorDrawing drawing(one);
    bool onAPage = false;
    for (int row = 0; row < r.grid.rows && !onAPage; ++row)
      for (int column = 0; column < r.grid.columns && !onAPage; ++column)
        onAPage = job.isPrinted(column, row) && drawing.reaches(r.grid.pageWindow(column, row));
    EXPECT_TRUE(onAPage) << "track " << t;
  }
  const QString out = dir.write(QStringLiteral("plan.pdf"), pdf);
  EXPECT_EQ(pdfcheck::pageTexts(out).size(), r.printed + 1);
}

}  // namespace

TEST(TemplatePrint, GoldenPlansAndAnImportedLayoutPrintWithTheExpectedGridAndEveryTrack) {
  const QString libraries = QStringLiteral(FEROLIN_STAGE_DIR "/Bibliotheken");
  for (const char* plan : {"oval.glp", "station.glp"})
    checkPlanPrintsAtFullSize(QStringLiteral(FEROLIN_SOURCE_DIR "/tests/golden/plans/") + plan, libraries);

  const QString example = QStringLiteral("/usr/share/xtrkcad/examples/2oval8_mrklnhomde_v1_2013_03.xtc");
  if (!QFile::exists(example)) GTEST_SKIP() << "xtrkcad-common is not installed";
  TempDir dir;
  QDir().mkpath(dir.file("bib"));
  const BatchResult imported = xtrackcad::importLayoutCommand(
      {example, QStringLiteral("--out"), dir.file("layout.glp"), QStringLiteral("--library-dir"), dir.file("bib")});
  ASSERT_EQ(imported.exitCode, 0) << imported.error.toStdString();
  checkPlanPrintsAtFullSize(dir.file("layout.glp"), dir.file("bib"));
}

TEST(TemplatePrint, EmptyPagesAreLeftOutUnlessAskedForAndThePreviewsChoicesHold) {
  PrintPlan p;
  // Two tracks far apart: the pages between them hold nothing.
  p.place(Straight20, 405, 405);
  p.place(Straight20, 1005, 405);
  const TemplateSource source(p.plan, p.picture.settings(), p.settings);
  const QSizeF a4(190, 277);
  TemplateChoice choice;
  TemplateJob job = makeTemplateJob(source.drawing(), a4, choice, {}, {}, {});
  ASSERT_EQ(job.grid.rows, 1);
  ASSERT_GE(job.grid.columns, 8);
  const int middle = job.grid.columns / 2;
  EXPECT_TRUE(job.isPrinted(0, 0));
  EXPECT_TRUE(job.isPrinted(job.grid.columns - 1, 0));
  EXPECT_FALSE(job.isPrinted(middle, 0));
  EXPECT_LE(job.printedPages(), 4);
  EXPECT_EQ(job.printedPages() + job.skippedPages(), job.grid.pages());
  choice.emptyPages = true;
  EXPECT_EQ(makeTemplateJob(source.drawing(), a4, choice, {}, {}, {}).printedPages(), job.grid.pages());
  // Pages the preview took out or put in, for this grid only.
  choice.emptyPages = false;
  choice.pagesOff = {QStringLiteral("A1")};
  choice.pagesOn = {pageName(middle, 0)};
  choice.grid = gridKey(job.grid);
  job = makeTemplateJob(source.drawing(), a4, choice, {}, {}, {});
  EXPECT_FALSE(job.isPrinted(0, 0));
  EXPECT_TRUE(job.isPrinted(middle, 0));
  choice.overlapMm = 20;  // another grid: the choices no longer apply
  job = makeTemplateJob(source.drawing(), a4, choice, {}, {}, {});
  EXPECT_TRUE(job.isPrinted(0, 0));
  EXPECT_FALSE(job.isPrinted(job.grid.columns / 2, 0));
}

TEST(TemplatePrint, ColumnsAreLetteredBeyondZ) {
  EXPECT_EQ(columnName(0), QStringLiteral("A"));
  EXPECT_EQ(columnName(25), QStringLiteral("Z"));
  EXPECT_EQ(columnName(26), QStringLiteral("AA"));
  EXPECT_EQ(columnName(27), QStringLiteral("AB"));
  EXPECT_EQ(columnName(26 + 26 * 26), QStringLiteral("AAA"));
  EXPECT_EQ(pageLabel(QStringLiteral("Anlage"), 1, 2), QStringLiteral("Anlage – Seite B3 (Spalte B, Reihe 3) – 1:1"));
}

TEST(TemplatePrint, AbbrechenLeavesNoFileAndNoMessageAndProgressCountsPages) {
  TempDir dir;
  PrintPlan p;
  p.place(Straight20, 405, 405);
  p.state.currentPrinter = printer_texts::kPdfPrinter;
  p.state.templateChoice.oneToOne = true;
  p.state.templateChoice.landscape = true;  // one page and the overview
  PlanToolContext c = p.context();

  p.dialogs.fileAnswers = {dir.file("ganz.pdf")};
  HeadlessPrintProgress whole;
  QStringList lines;
  whole.line = [&](const QString& line) { lines << line; };
  PrintTemplate(c, whole);
  EXPECT_TRUE(QFile::exists(dir.file("ganz.pdf")));
  EXPECT_EQ(lines.join('|').toStdString(),
            "PROGRESS Bauvorlage drucken...\tSeite 0 von 2\t0/2|PROGRESS Bauvorlage drucken...\tSeite 1 von 2\t1/2|"
            "PROGRESS Bauvorlage drucken...\tSeite 2 von 2\t2/2");
  EXPECT_TRUE(whole.finished);

  for (const int at : {1, 2}) {
    p.dialogs.entries.clear();
    p.dialogs.fileAnswers = {dir.file("halb.pdf")};
    HeadlessPrintProgress stopped;
    stopped.cancelAt = at;
    PrintTemplate(c, stopped);
    EXPECT_FALSE(QFile::exists(dir.file("halb.pdf"))) << at;
    EXPECT_TRUE(p.dialogs.messages().isEmpty()) << p.dialogs.messages().join('|').toStdString();
    EXPECT_EQ(stopped.value, at);
  }
}

TEST(TemplatePrint, SelectedTracksAloneMakeTheTemplateWithMarkierung) {
  PrintPlan p;
  p.place(Straight20, 405, 405);
  p.place(Straight20, 2005, 2005);
  p.state.templateChoice.oneToOne = true;
  PlanToolContext c = p.context();
  c.selection = {1};
  EXPECT_TRUE(templateTracks(c).empty());
  p.state.templateChoice.selectionOnly = true;
  EXPECT_EQ(templateTracks(c), std::vector<int>{1});
  const TemplateSource source(p.plan, p.picture.settings(), p.settings, templateTracks(c));
  const QRectF box = templateTrackBox(source.drawing());
  EXPECT_GT(box.left(), 1900);
  const TemplateJob job = makeTemplateJob(source.drawing(), QSizeF(190, 277), p.state.templateChoice, {}, {}, {});
  // The pages cover the selected track only, far from the other.
  EXPECT_GT(job.grid.extent().left(), 1000);
  EXPECT_EQ(job.printedPages(), job.grid.pages());
}
