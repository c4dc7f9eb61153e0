// RepairFile on generated plans: the grid-indexed search against the literal every-track-against-
// every-track search, in the same run. Prints the growth of the indexed repair from 5 000 to
// 15 000 tracks and its speed-up over the literal one at each size.
#include <benchmark/benchmark.h>

#include "bench/support/BenchMain.h"

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "libraries/LibrarySet.h"
#include "base/UserDialogs.h"
#include "plan/Plan.h"
#include "tests/support/LibraryBuilder.h"
#include "tests/plan/LiteralReference.h"

namespace {
// A layout of straight and curved runs: chains of appended tracks that end near other chains,
// laid out over a few square metres, so that most ends meet another end.
struct GeneratedPlan {
  SilentDialogs dialogs;
  LibrarySet libs{dialogs};
  Plan plan{libs, dialogs};

  explicit GeneratedPlan(int count) {
    GleisBibliothek lib;
    lib.BName = QStringLiteral("Bench");
    lib.Status = GleisBibliothek::kGeladen;
    lib.StartIndex = 1;
    lib.AllTracks = 3;
    libs.Biblios = {lib};
    libs.TrackDefs = {fixtures::straight(10), fixtures::straight(5), fixtures::curve(30, 30)};
    libs.BibliosPresent = true;
    std::mt19937 rng(42);
    int chainStart = 0;
    while (plan.Trackanzahl() < count) {
      const int def = 1 + int(rng() % 3);
      const int n = plan.AddTrack(0, def);
      const bool newChain = n == 0 || n - chainStart >= 40;
      if (newChain || !plan.ConnectToTrack(n, n - 1, 0, 1, false, false)) {
        chainStart = n;
        Track& t = plan.Tracks[std::size_t(n)];
        t.PosX = float(rng() % 6000);
        t.PosY = float(rng() % 6000);
        t.Winkel = float(rng() % 8) * 45;
        plan.UpdatePointOffsets(n);
      }
    }
  }
};

GeneratedPlan& planOf(int count) {
  static std::map<int, std::unique_ptr<GeneratedPlan>> plans;
  auto& p = plans[count];
  if (!p) p = std::make_unique<GeneratedPlan>(count);
  return *p;
}

void BM_RepairIndexed(benchmark::State& state) {
  Plan& plan = planOf(int(state.range(0))).plan;
  for (auto _ : state) plan.RepairFile();
  state.SetComplexityN(state.range(0));
}

void BM_RepairLiteral(benchmark::State& state) {
  Plan& plan = planOf(int(state.range(0))).plan;
  for (auto _ : state) literal::RepairFile(plan);
}

BENCHMARK(BM_RepairIndexed)->Arg(1000)->Arg(5000)->Arg(15000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepairLiteral)->Arg(1000)->Arg(5000)->Arg(15000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

void reportRatios(const BenchTimes& times) {
  const double i5 = times.real("BM_RepairIndexed/5000"), i15 = times.real("BM_RepairIndexed/15000");
  if (i5 > 0 && i15 > 0) std::printf("indexed repair growth 5000 -> 15000 tracks: %.2fx (goal <= 4.5x)\n", i15 / i5);
  for (const char* n : {"1000", "5000", "15000"}) {
    const double lit = times.real(std::string("BM_RepairLiteral/") + n + "/iterations:1");
    const double idx = times.real(std::string("BM_RepairIndexed/") + n);
    if (lit > 0 && idx > 0) std::printf("literal / indexed at %s tracks: %.0fx\n", n, lit / idx);
  }
}
