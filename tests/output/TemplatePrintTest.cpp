// The print at full size: lengths on the page, the printer's correction, the page grid, the
// marks that let neighbouring pages be laid together, the pages left out, the progress and its
// "Abbrechen".

#include <gtest/gtest.h>

#include <QFile>
#include <QPdfWriter>
#include <cmath>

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
  if (qEnvironmentVariableIsSet("KEEP_PDF")) QFile::copy(file, "/tmp/w22/" + QFileInfo(file).fileName());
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

// The box of the dark pixels of a grey picture.
QRect darkBox(const QImage& image) {
  int left = image.width(), right = -1, top = image.height(), bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    const uchar* line = image.constScanLine(y);
    for (int x = 0; x < image.width(); ++x)
      if (line[x] < 128) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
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

}  // namespace
