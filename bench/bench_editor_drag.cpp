// Moving a selection with the live picture: one drag-over step (restore the background under the
// last picture, copy the prepared picture) against a full redraw of the plan, which is what a
// step would cost if the tracks were drawn again. Prints the ratio of the two.
#include <benchmark/benchmark.h>

#include "bench/support/BenchMain.h"

#include <cstdio>

#include "base/UserDialogs.h"
#include "editor/PlanWorkspace.h"
#include "libraries/LibrarySet.h"
#include "tests/support/LibraryBuilder.h"

namespace {

// 2 500 straights in rows over the plan; the first 25 are selected and being moved.
struct MovingPlan {
  SilentDialogs dialogs;
  LibrarySet libs{dialogs};
  EditorView view;
  PlanWorkspace workspace{libs, dialogs, {}, &view};
  Plan& plan = workspace.plan();
  PlanPicture& picture = workspace.picture();
  PlanEditor* editor = &workspace.editor();
  int step = 0;

  MovingPlan() {
    GleisBibliothek lib;
    lib.BName = QStringLiteral("Bench");
    lib.Status = GleisBibliothek::kGeladen;
    lib.StartIndex = 1;
    lib.AllTracks = 1;
    libs.Biblios = {lib};
    libs.TrackDefs = {fixtures::straight(10)};
    libs.BibliosPresent = true;
    picture.createPlan(plan.ScaleWidth, plan.ScaleHeight);
    for (int i = 0; i < 2500; ++i) {
      const int n = plan.AddTrack(0, 1);
      plan.Tracks[size_t(n)].PosX = float(20 + (i % 50) * 50);
      plan.Tracks[size_t(n)].PosY = float(20 + (i / 50) * 50);
      plan.UpdatePointOffsets(n);
    }
    picture.DrawAllTracks(false);
    for (int i = 0; i < 25; ++i) editor->toggleSelection(i);
    editor->mousePress(QPointF(40, 25), kLeftButton, 0);
  }
};

MovingPlan& moving() {
  static MovingPlan p;
  return p;
}

void BM_DragOverStep(benchmark::State& state) {
  MovingPlan& p = moving();
  for (auto _ : state) {
    p.step = (p.step + 7) % 400;
    p.editor->dragOver(QPointF(40 + p.step, 25 + p.step / 2), false);
  }
}
BENCHMARK(BM_DragOverStep)->Unit(benchmark::kMicrosecond);

void BM_FullRedraw(benchmark::State& state) {
  MovingPlan& p = moving();
  for (auto _ : state) p.picture.DrawAllTracks(false);
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace

void reportRatios(const BenchTimes& times) {
  std::printf("Full redraw / one drag-over step: %.1f\n", ratio(times.real("BM_FullRedraw"), times.real("BM_DragOverStep")));
}
