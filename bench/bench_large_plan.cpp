// A plan of 40 m × 40 m against one of 7 m with the same 16 000 tracks: a full redraw and the
// showing of one screen, one drag step, and the peak memory (max RSS) of each, measured in a
// child process of its own. Also two far corners of a 100 m plan against the same tracks on 7 m.
// Prints the ratios at the end.
#include <benchmark/benchmark.h>

#include "bench/support/BenchMain.h"
#include "bench/support/GeneratedPlan.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "base/UserDialogs.h"
#include "render/PlanPicture.h"

namespace {

constexpr int kTracks = 16000;
constexpr QSize kScreen(1600, 1000);  // one screen of the plan window
constexpr const char* kChildVariable = "FEROLIN_BENCH_LARGE_PLAN_CHILD";

enum class Layout { Small, Large, Corners, CornersSmall };

// kTracks tracks spread over a plan of `size` plan units (Small, Large), or 400 tracks in two
// corners of it (Corners: 100 m, CornersSmall: the same tracks on 7 m).
struct LargeScene {
  TrackDef straightDef = bench_plan::straight();
  TrackDef curveDef = bench_plan::curve();
  SimpleTrackStore store;
  int size;

  explicit LargeScene(Layout layout) : size(layout == Layout::Small || layout == Layout::CornersSmall ? 2800
                                            : layout == Layout::Large                                ? 16000
                                                                                                     : 40000) {
    if (layout == Layout::Small || layout == Layout::Large) {
      const int cols = 128, rows = kTracks / cols;
      const double dx = (size - 160) / double(cols), dy = (size - 160) / double(rows);
      for (int i = 0; i < kTracks; ++i) {
        const float x = 40 + float(dx * (i % cols) + (i * 7) % 11);
        const float y = 40 + float(dy * (i / cols) + (i * 5) % 7);
        store.add(i % 3 == 2 ? &curveDef : &straightDef, x, y, float((i * 15) % 360));
      }
      return;
    }
    for (int i = 0; i < 400; ++i) {
      const float x = 40 + float((i % 20) * 60), y = 40 + float((i / 20) * 30);
      store.add(&straightDef, x, y, 0);
      store.add(&straightDef, float(size - 1400) + x - 40, float(size - 700) + y - 40, 0);
    }
  }
};

struct Drawn {
  SilentDialogs dialogs;
  LargeScene scene;
  PlanPicture picture{dialogs};
  explicit Drawn(Layout layout) : scene(layout) {
    DisplaySettings s;
    s.Raster = true;
    picture.setSettings(s);
    picture.setTracks(&scene.store);
    picture.createPlan(scene.size, scene.size);
  }
  // A full redraw and the screen the window shows (a large plan draws its tiles then).
  void redrawAndShow() {
    picture.DrawAllTracks(false);
    const QRect screen(QPoint(scene.size / 3, scene.size / 3), kScreen);
    QImage shown = picture.Gleisplan.copy(screen);
    benchmark::DoNotOptimize(shown.constBits());
  }
};

void BM_RedrawSmall(benchmark::State& state) {
  Drawn d(Layout::Small);
  for (auto _ : state) d.redrawAndShow();
}
BENCHMARK(BM_RedrawSmall)->Unit(benchmark::kMillisecond);

void BM_RedrawLarge(benchmark::State& state) {
  Drawn d(Layout::Large);
  for (auto _ : state) d.redrawAndShow();
}
BENCHMARK(BM_RedrawLarge)->Unit(benchmark::kMillisecond);

// One drag step: the moving tracks' picture at the pointer.
void BM_DragStepLarge(benchmark::State& state) {
  Drawn d(Layout::Large);
  d.redrawAndShow();
  std::vector<std::int16_t> moving;
  for (int i = 0; i < 10; ++i) moving.push_back(std::int16_t(8000 + i));
  for (auto _ : state) {
    QImage img = d.picture.dragImage(moving, QPointF(8000, 8000), QSize(600, 400), false);
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(BM_DragStepLarge)->Unit(benchmark::kMillisecond);

// The child: draws `layout` and shows every screen of its plan once, then says its peak memory.
int childRun(const char* which) {
  const Layout layout = QByteArray(which) == "large"     ? Layout::Large
                        : QByteArray(which) == "corners" ? Layout::Corners
                        : QByteArray(which) == "cornerssmall" ? Layout::CornersSmall
                                                              : Layout::Small;
  {
    Drawn d(layout);
    d.picture.DrawAllTracks(false);
    for (int y = 0; y < d.scene.size; y += kScreen.height())
      for (int x = 0; x < d.scene.size; x += kScreen.width()) {
        QImage shown = d.picture.Gleisplan.copy(QRect(QPoint(x, y), kScreen));
        benchmark::DoNotOptimize(shown.constBits());
      }
  }
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  std::printf("%ld\n", u.ru_maxrss);
  std::fflush(stdout);  // the child ends with _exit, which flushes nothing
  return 0;
}

// Runs this program again as a child for `which`; its max RSS in KiB (0 when it failed).
long childMaxRss(const char* which) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QString::fromLatin1(kChildVariable), QString::fromLatin1(which));
  p.setProcessEnvironment(env);
  p.start(QCoreApplication::applicationFilePath(), {});
  if (!p.waitForFinished(600000)) return 0;
  return p.readAllStandardOutput().trimmed().toLong();
}

// The child runs before Google Benchmark starts: its own application, nothing else.
const int childStarted = [] {
  const char* which = std::getenv(kChildVariable);
  if (!which) return 0;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "bench_large_plan";
  static char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);
  _exit(childRun(which));
}();

}  // namespace

void reportRatios(const BenchTimes& t) {
  std::printf("redraw and one screen, 40 m / 7 m: %.2f (at most 1.3)\n", ratio(t.real("BM_RedrawLarge"), t.real("BM_RedrawSmall")));
  std::printf("full redraw / drag step (40 m): %.1f (at least 20)\n", ratio(t.real("BM_RedrawLarge"), t.real("BM_DragStepLarge")));
  const long small = childMaxRss("small"), large = childMaxRss("large");
  const long corners = childMaxRss("corners"), cornersSmall = childMaxRss("cornerssmall");
  std::printf("max RSS: 7 m %ld KiB, 40 m %ld KiB, ratio %.2f (at most 2)\n", small, large, ratio(double(large), double(small)));
  std::printf("max RSS: two corners of 100 m %ld KiB, the same tracks on 7 m %ld KiB, ratio %.2f (at most 1.2)\n", corners,
              cornersSmall, ratio(double(corners), double(cornersSmall)));
}
