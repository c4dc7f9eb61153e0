// The design checks of a 10 000-track plan (`ferolin --check`: read, load without drawing, check)
// against one full redraw of the same plan into the plan picture. The plan is chains of straights
// and curves of up to 40 pieces, each chain climbing 2 mm per piece, so that grades, joints,
// crossings and overlaps all have work. Prints the ratios at the end.
#include <benchmark/benchmark.h>

#include "bench/support/BenchMain.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <random>

#include "base/UserDialogs.h"
#include "libraries/LibrarySet.h"
#include "plan/Plan.h"
#include "plan/PlanHeights.h"
#include "render/PlanPicture.h"
#include "render/PlanTrackStore.h"
#include "tests/support/LibraryBuilder.h"
#include "tools/CheckCommand.h"
#include "tools/DesignChecks.h"

namespace {

constexpr int kTracks = 10000;

struct PlanFiles {
  QTemporaryDir dir;
  QString libraryDir;
  QString plan;

  PlanFiles() {
    libraryDir = dir.filePath(QStringLiteral("bib"));
    QDir().mkpath(libraryDir);
    QFile lib(libraryDir + QStringLiteral("/bench.bbl"));
    lib.open(QIODevice::WriteOnly);
    lib.write(fixtures::library(QStringLiteral("Bench"),
                                {fixtures::straight(10), fixtures::straight(5), fixtures::curve(30, 30)}));
    lib.close();
    SilentDialogs dialogs;
    LibrarySet libs(dialogs);
    libs.BiblioPath = libraryDir + QLatin1Char('/');
    libs.LoadAllBiblios();
    Plan p(libs, dialogs);
    std::mt19937 rng(42);
    int chainStart = 0;
    while (p.Trackanzahl() < kTracks) {
      const int n = p.AddTrack(0, 1 + int(rng() % 3));
      if (n == 0 || n - chainStart >= 40 || !p.ConnectToTrack(n, n - 1, 0, 1, false, false)) {
        chainStart = n;
        Track& t = p.Tracks[std::size_t(n)];
        t.PosX = float(200 + rng() % 2400);
        t.PosY = float(200 + rng() % 2400);
        t.Winkel = float(rng() % 8) * 45;
        p.UpdatePointOffsets(n);
      }
      setPointHeight(p, n, 1, 2.0 * (n - chainStart + 1));
    }
    plan = dir.filePath(QStringLiteral("bench.glp"));
    p.SaveFile(plan);
  }
};

PlanFiles& files() {
  static PlanFiles f;
  return f;
}

// The plan loaded once, with its picture, for the redraw and the check without the load.
struct LoadedPlan {
  SilentDialogs dialogs;
  LibrarySet libs{dialogs};
  Plan plan{libs, dialogs};
  PlanTrackStore store{plan};
  PlanPicture picture{dialogs};

  LoadedPlan() {
    libs.BiblioPath = files().libraryDir + QLatin1Char('/');
    libs.LoadAllBiblios();
    plan.LoadFile(files().plan);
    picture.setTracks(&store);
    picture.createPlan(plan.ScaleWidth, plan.ScaleHeight);
  }
};

LoadedPlan& loaded() {
  static LoadedPlan l;
  return l;
}

void BM_CheckCommand(benchmark::State& state) {
  PlanFiles& f = files();
  std::size_t lines = 0;
  for (auto _ : state) {
    const BatchResult r = runPlanCheck(f.plan, f.libraryDir, PlanSettings{});
    if (r.exitCode != 1) state.SkipWithError("no findings");
    lines = std::size_t(r.out.count('\n'));
  }
  state.counters["findings"] = double(lines);
}
BENCHMARK(BM_CheckCommand)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_ChecksOnly(benchmark::State& state) {
  LoadedPlan& l = loaded();
  for (auto _ : state) benchmark::DoNotOptimize(checkPlan(l.plan).size());
}
BENCHMARK(BM_ChecksOnly)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_FullRedraw(benchmark::State& state) {
  LoadedPlan& l = loaded();
  for (auto _ : state) {
    l.picture.DrawAllTracks(false);
    benchmark::DoNotOptimize(l.picture.Gleisplan.heldPixels());
  }
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

void reportRatios(const BenchTimes& times) {
  std::printf("--check / full redraw (10 000 tracks): %.2f\n",
              ratio(times.real("BM_CheckCommand"), times.real("BM_FullRedraw")));
  std::printf("checks of the loaded plan / full redraw: %.2f\n",
              ratio(times.real("BM_ChecksOnly"), times.real("BM_FullRedraw")));
}
