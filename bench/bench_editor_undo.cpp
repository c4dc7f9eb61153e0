// Undoing and redoing a move of every track of a 10 000-track plan, against one full redraw of
// that plan, and the memory the undo and redo lists hold after the undo. Prints the ratios.
#include <benchmark/benchmark.h>

#include "bench/support/BenchMain.h"

#include <cstdio>

#include "base/UserDialogs.h"
#include "editor/PlanWorkspace.h"
#include "libraries/LibrarySet.h"
#include "tests/support/LibraryBuilder.h"

namespace {

// 10 000 straights in rows of 100; all selected and dragged by (10, 10) units, so that the undo
// list holds the move of all of them.
struct MovedPlan {
  SilentDialogs dialogs;
  LibrarySet libs{dialogs};
  EditorView view;
  PlanWorkspace workspace{libs, dialogs, {}, &view};
  Plan& plan = workspace.plan();
  PlanPicture& picture = workspace.picture();
  PlanEditor* editor = &workspace.editor();
  std::size_t historyBytes = 0;

  MovedPlan() {
    GleisBibliothek lib;
    lib.BName = QStringLiteral("Bench");
    lib.Status = GleisBibliothek::kGeladen;
    lib.StartIndex = 1;
    lib.AllTracks = 1;
    libs.Biblios = {lib};
    libs.TrackDefs = {fixtures::straight(10)};
    libs.BibliosPresent = true;
    picture.createPlan(plan.ScaleWidth, plan.ScaleHeight);
    for (int i = 0; i < 10000; ++i) {
      const int n = plan.AddTrack(0, 1);
      plan.Tracks[size_t(n)].PosX = float(20 + (i % 100) * 27);
      plan.Tracks[size_t(n)].PosY = float(20 + (i / 100) * 27);
      plan.UpdatePointOffsets(n);
    }
    picture.DrawAllTracks(false);
    editor->SelectAll();
    const QPointF on(25, 20);
    editor->mousePress(on, kLeftButton, 0);
    editor->mouseMove(on + QPointF(10, 10), kLeftButton, 0);
    editor->mouseRelease(on + QPointF(10, 10), kLeftButton, 0);
    if (!editor->undo.canUndo()) std::fprintf(stderr, "the move was not recorded\n");
    editor->MakeUndo();
    historyBytes = editor->redo.bytes() + sizeof(UndoList) + editor->undo.MovedTracks.capacity() * sizeof(std::int16_t);
    editor->MakeRedo();
  }
};

MovedPlan& moved() {
  static MovedPlan p;
  return p;
}

void BM_UndoMoveOf10000(benchmark::State& state) {
  MovedPlan& p = moved();
  for (auto _ : state) {
    p.editor->MakeUndo();
    state.PauseTiming();
    p.editor->MakeRedo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_UndoMoveOf10000)->Unit(benchmark::kMillisecond);

void BM_RedoMoveOf10000(benchmark::State& state) {
  MovedPlan& p = moved();
  for (auto _ : state) {
    state.PauseTiming();
    p.editor->MakeUndo();
    state.ResumeTiming();
    p.editor->MakeRedo();
  }
}
BENCHMARK(BM_RedoMoveOf10000)->Unit(benchmark::kMillisecond);

void BM_FullRedrawOf10000(benchmark::State& state) {
  MovedPlan& p = moved();
  for (auto _ : state) p.picture.DrawAllTracks(false);
}
BENCHMARK(BM_FullRedrawOf10000)->Unit(benchmark::kMillisecond);

}  // namespace

void reportRatios(const BenchTimes& times) {
  const double redraw = times.real("BM_FullRedrawOf10000");
  std::printf("Undo of the 10 000-track move / full redraw: %.2f (goal at most 5)\n",
              ratio(times.real("BM_UndoMoveOf10000"), redraw));
  std::printf("Redo of the 10 000-track move / full redraw: %.2f\n", ratio(times.real("BM_RedoMoveOf10000"), redraw));
  std::printf("Undo and redo history after the undo: %.2f MB (bound 64 MB)\n", double(moved().historyBytes) / (1024.0 * 1024.0));
}
