// Full redraw of a 10 000-track plan into the plan picture, against drawing the same lines and
// arcs straight onto a QImage with QPainter. Prints the ratio of the two at the end.
#include <benchmark/benchmark.h>

#include "bench/support/BenchMain.h"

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

constexpr int kTracks = 10000;
constexpr int kPlanSize = 2800;

// A straight of 18 cm with 16 sleepers, two end sleepers and two rails.
TrackDef straight() {
  TrackDef d;
  d.Typ = 1;
  d.Spur = 11;
  const float len = 72;
  for (int i = 1; i <= 16; ++i) d.Linien.push_back({len * i / 17, -2, len * i / 17, 9, FarbeSchwelle});
  d.Linien.erase(d.Linien.begin());
  d.Schwellenlinien = 16;
  d.Linien.push_back({0, -2, 0, 9, FarbeAbschluss});
  d.Linien.push_back({len, -2, len, 9, FarbeAbschluss});
  d.Linien.push_back({0, 1, len, 1, FarbeSchiene});
  d.Linien.push_back({0, 7, len, 7, FarbeSchiene});
  d.BettStart = 18;
  d.AnzahlLinien = std::int16_t(d.Linien.size() - 1);
  d.HatLinien = true;
  d.Mpoints = {{0, 4, 0}, {len, 4, 0}};
  d.AnzahlMpoints = 1;
  d.Gueltig = true;
  return d;
}

// A 30-degree curve of radius 90 cm: two rail arcs and two end sleepers.
TrackDef curve() {
  TrackDef d;
  d.Spur = 11;
  d.Winkel = 30;
  const float r = 360;
  d.Bogen = {{r, 0, r + 1, 90, 60, FarbeSchiene}, {r - 6, 0, r + 1, 90, 60, FarbeSchiene}};
  d.AnzahlBogen = 1;
  d.HatBogen = true;
  d.Linien = {{0, -2, 0, 9, FarbeAbschluss}, {180, 50, 184, 42, FarbeAbschluss}};
  d.AnzahlLinien = 1;
  d.HatLinien = true;
  d.Mpoints = {{0, 4, 0}};
  d.Gueltig = true;
  return d;
}

struct Scene {
  TrackDef straightDef = straight();
  TrackDef curveDef = curve();
  SimpleTrackStore store;
  Scene() {
    // A grid of tracks at varied angles, as a dense real plan would hold.
    for (int i = 0; i < kTracks; ++i) {
      const float x = 40 + float((i * 97) % (kPlanSize - 120));
      const float y = 40 + float(((i / 28) * 23) % (kPlanSize - 120));
      const float w = float((i * 15) % 360);
      store.add(i % 3 == 2 ? &curveDef : &straightDef, x, y, w);
    }
  }
};

Scene& scene() {
  static Scene s;
  return s;
}

// Records what the drawing emits, so the baseline draws exactly the same elements.
struct Element {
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
  void setLineWidth(int w) override { width_ = std::max(1, w); }
  void setLineStyle(LineStyle s) override { style_ = s; }
  void setScale(double sx, double sy) override { sx_ = sx, sy_ = sy; }
  void line(int x1, int y1, int x2, int y2) override {
    Element e;
    e.pen = pen();
    e.line = QLine(x1, y1, x2, y2);
    elements.push_back(e);
  }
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

std::vector<Element> recordedElements() {
  Scene& s = scene();
  RecordingTarget rec;
  const DisplaySettings settings;
  // The raster as the plan draws it.
  rec.setColor(kRasterColor);
  rec.setLineWidth(1);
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

void BM_DirectQPainter(benchmark::State& state) {
  const std::vector<Element> elements = recordedElements();
  QImage image(kPlanSize, kPlanSize, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter p(&image);
    QPen current;
    bool first = true;
    for (const Element& e : elements) {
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
    p.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["elements"] = double(elements.size());
}

void BM_PlanRedraw(benchmark::State& state) {
  SilentDialogs dialogs;
  PlanPicture picture(dialogs);
  picture.setTracks(&scene().store);
  picture.createPlan(kPlanSize, kPlanSize);
  for (auto _ : state) {
    picture.DrawAllTracks(false);
    benchmark::DoNotOptimize(picture.Gleisplan.constBits());
  }
}

BENCHMARK(BM_DirectQPainter)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlanRedraw)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

void reportRatios(const BenchTimes& times) {
  if (times.real("BM_DirectQPainter") > 0 && times.real("BM_PlanRedraw") > 0)
    std::printf("Plan redraw / direct QPainter drawing: %.2f real time, %.2f CPU time (goal: at most 1.30)\n",
                ratio(times.real("BM_PlanRedraw"), times.real("BM_DirectQPainter")),
                ratio(times.cpu("BM_PlanRedraw"), times.cpu("BM_DirectQPainter")));
}
