// Editing a plan of many tracks stacked at one place, as repeated pastes leave it: pasting a copy
// of the whole stack, and one small command (a track to the front) on it, at 1 250, 2 500 and
// 5 000 tracks. Each command brings the stacking order of the track images up to the plan first;
// that step was quadratic in the number of tracks, and a paste took it once per pasted track.
// Prints how the times grow when the plan doubles (2 for linear work, 4 for quadratic).
#include <benchmark/benchmark.h>

#include "bench/support/BenchMain.h"

#include <cstdio>
#include <map>
#include <memory>

#include "base/UserDialogs.h"
#include "editor/PlanWorkspace.h"
#include "libraries/LibrarySet.h"
#include "tests/support/LibraryBuilder.h"

namespace {

struct StackedPlan {
  SilentDialogs dialogs;
  LibrarySet libs{dialogs};
  EditorView view;
  PlanWorkspace workspace{libs, dialogs, {}, &view};
  Plan& plan = workspace.plan();
  PlanEditor& editor = workspace.editor();

  explicit StackedPlan(int count) {
    GleisBibliothek lib;
    lib.BName = QStringLiteral("Bench");
    lib.Status = GleisBibliothek::kGeladen;
    lib.StartIndex = 1;
    lib.AllTracks = 1;
    libs.Biblios = {lib};
    libs.TrackDefs = {fixtures::straight(10)};
    libs.BibliosPresent = true;
    workspace.picture().createPlan(plan.ScaleWidth, plan.ScaleHeight);
    for (int i = 0; i < count; ++i) {
      const int n = plan.AddTrack(0, 1);
      plan.Tracks[size_t(n)].PosX = 100;
      plan.Tracks[size_t(n)].PosY = 100;
      plan.UpdatePointOffsets(n);
    }
    workspace.picture().DrawAllTracks(false);
    editor.SelectAll();
    editor.copySelection();
  }
};

StackedPlan& planOf(int count) {
  static std::map<int, std::unique_ptr<StackedPlan>> plans;
  auto& p = plans[count];
  if (!p) p = std::make_unique<StackedPlan>(count);
  return *p;
}

// "Ei&nfügen" of the whole stack into the middle of the view; the copy is deleted again untimed.
void BM_PasteStack(benchmark::State& state) {
  StackedPlan& p = planOf(int(state.range(0)));
  for (auto _ : state) {
    p.editor.paste();
    state.PauseTiming();
    p.editor.deleteSelection();
    state.ResumeTiming();
  }
  state.counters["tracks"] = double(p.plan.Trackanzahl());
}
BENCHMARK(BM_PasteStack)->Arg(1250)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);

// One command on the stack: the first track to the front.
void BM_CommandOnStack(benchmark::State& state) {
  StackedPlan& p = planOf(int(state.range(0)));
  p.editor.SelectTrack = 0;
  for (auto _ : state) p.editor.bringToFront();
}
BENCHMARK(BM_CommandOnStack)->Arg(1250)->Arg(2500)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

void reportRatios(const BenchTimes& times) {
  std::printf("Paste of the stack, 5000 / 2500 tracks: %.1f (2 = linear)\n",
              ratio(times.real("BM_PasteStack/5000/iterations:3"), times.real("BM_PasteStack/2500/iterations:3")));
  std::printf("Paste of the stack, 2500 / 1250 tracks: %.1f\n",
              ratio(times.real("BM_PasteStack/2500/iterations:3"), times.real("BM_PasteStack/1250/iterations:3")));
  std::printf("One command on the stack, 5000 / 2500 tracks: %.1f\n",
              ratio(times.real("BM_CommandOnStack/5000"), times.real("BM_CommandOnStack/2500")));
}
