// Full redraw of a 10 000-track plan into the plan picture, against drawing the same lines and
// arcs straight onto a QImage with QPainter. Prints the ratio of the two at the end.
#include <benchmark/benchmark.h>

#include "bench/support/BenchMain.h"
#include "bench/support/GeneratedPlan.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdio>
#include <variant>

#include "base/UserDialogs.h"
#include "render/DrawTarget.h"
#include "render/PlanPicture.h"
#include "render/TrackDrawing.h"

namespace {

using bench_plan::kPlanSize;
using bench_plan::kTracks;
using bench_plan::Scene;

// Built on first call and shared by both benchmarks, so the baseline and the redraw work on the
// same plan.
Scene& scene() {
  static Scene s;
  return s;
}

// Records what the drawing emits, so the baseline draws exactly the same elements.
struct Element {
  // The pen in force when the element was emitted; isArc chooses between line and box/start/span,
  // with start and span in sixteenths of a degree as QPainter::drawArc takes them.
  QPen pen;
  bool isArc = false;
  QLine line;
  QRectF box;
  int start = 0, span = 0;
};

class RecordingTarget : public DrawTarget {
 public:
  std::vector<Element> elements;
  void setColor(ColorRef c) override { color_ = c; }
  // A width of 0 or less is recorded as 1.
  void setLineWidth(int w) override { width_ = std::max(1, w); }
  void setLineStyle(LineStyle s) override { style_ = s; }
  void setScale(double sx, double sy) override { sx_ = sx, sy_ = sy; }
  void line(int x1, int y1, int x2, int y2) override {
    Element e;
    e.pen = pen();
    e.line = QLine(x1, y1, x2, y2);
    elements.push_back(e);
  }
  // Only the arc's box is scaled by sx_ and sy_, not line coordinates. Radians become degrees
  // times 16: from 0 to -π/2 gives fmod(-90, 360) = -90, which becomes 270 and so a span of 4320.
  void arc(double cx, double cy, double r, double from, double to) override {
    Element e;
    e.pen = pen();
    e.isArc = true;
    e.box = QRectF((cx - r) * sx_, (cy - r) * sy_, 2 * r * sx_, 2 * r * sy_);
    double span = std::fmod((to - from) * 180 / M_PI, 360.0);
    if (span < 0) span += 360;
    e.start = int(std::lround(from * 180 / M_PI * 16));
    e.span = int(std::lround(span * 16));
    elements.push_back(e);
  }
  // Text is not recorded, so the baseline draws no labels.
  void setFont(const QString&, double, bool) override {}
  QSizeF textSize(const QString&) override { return {}; }
  void text(double, double, const QString&) override {}

 private:
  QPen pen() const {
    return QPen(toQColor(color_), width_, style_ == LineStyle::Dotted ? Qt::DotLine : Qt::SolidLine, Qt::SquareCap,
                Qt::MiterJoin);
  }
  ColorRef color_ = 0;
  int width_ = 1;
  LineStyle style_ = LineStyle::Solid;
  double sx_ = 1, sy_ = 1;
};

// Emits the raster first and then every track, in the order the plan picture draws them.
std::vector<Element> recordedElements() {
  Scene& s = scene();
  RecordingTarget rec;
  const DisplaySettings settings;
  // The raster as the plan draws it.
  rec.setColor(kRasterColor);
  rec.setLineWidth(1);
  // One vertical line and then one horizontal line every RasterAbstand units, from 0 up to and
  // including kPlanSize.
  for (int k = 0; k <= kPlanSize; k += settings.RasterAbstand) rec.line(k, 0, k, kPlanSize);
  for (int k = 0; k <= kPlanSize; k += settings.RasterAbstand) rec.line(0, k, kPlanSize, k);
  const DrawContext ctx = DrawContext::from(settings);
  for (int i = 0; i <= s.store.CountTracks(); ++i) {
    const PlacedTrackView t = s.store.track(i);
    DrawTrackDefArgs a;
    a.x = t.PosX;
    a.y = t.PosY;
    a.angle = t.Winkel;
    a.trackNumber = i + 1;
    DrawTrackDef(*t.def, rec, a, ctx);
  }
  return rec.elements;
}

// The elements are recorded once, outside the timed loop, so only painting is measured.
void BM_DirectQPainter(benchmark::State& state) {
  const std::vector<Element> elements = recordedElements();
  QImage image(kPlanSize, kPlanSize, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter p(&image);
    QPen current;
    bool first = true;
    for (const Element& e : elements) {
      // The pen is set only when it differs from the previous element's; first forces setting it
      // for the first element even if it equals a default QPen.
      if (first || e.pen != current) {
        p.setPen(e.pen);
        current = e.pen;
        first = false;
      }
      if (e.isArc)
        p.drawArc(e.box, e.start, e.span);
      else
        p.drawLine(e.line);
    }
    // The painter is ended before the image bits are read, so all drawing is finished.
    p.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["elements"] = double(elements.size());
}

// The plan picture is created once, and each iteration redraws every track into it.
void BM_PlanRedraw(benchmark::State& state) {
  SilentDialogs dialogs;
  PlanPicture picture(dialogs);
  picture.setTracks(&scene().store);
  picture.createPlan(kPlanSize, kPlanSize);
  for (auto _ : state) {
    picture.DrawAllTracks(false);
    benchmark::DoNotOptimize(picture.Gleisplan.heldPixels());
  }
}

BENCHMARK(BM_DirectQPainter)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlanRedraw)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

// Prints only when both benchmarks ran with positive times; real and CPU ratios are reported
// separately.
void reportRatios(const BenchTimes& times) {
  if (times.real("BM_DirectQPainter") > 0 && times.real("BM_PlanRedraw") > 0)
    std::printf("Plan redraw / direct QPainter drawing: %.2f real time, %.2f CPU time (goal: at most 1.30)\n",
                ratio(times.real("BM_PlanRedraw"), times.real("BM_DirectQPainter")),
                ratio(times.cpu("BM_PlanRedraw"), times.cpu("BM_DirectQPainter")));
}
