// Undoing and redoing a move of every track of a 10 000-track plan, against one full redraw of
// that plan; 1 000 steps taken back and repeated on that plan with the deepest history; and the
// memory the history holds after each. Prints the ratios.
#include <benchmark/benchmark.h>

#include "bench/support/BenchMain.h"

#include <cstdio>

#include "base/UserDialogs.h"
#include "editor/PlanWorkspace.h"
#include "editor/commands/Undo.h"
#include "libraries/LibrarySet.h"
#include "tests/support/LibraryBuilder.h"

namespace {

// 10 000 straights in rows of 100; all selected and dragged by (10, 10) units, so that the undo
// list holds the move of all of them.
struct MovedPlan {
  // The members are initialised in the order they are declared, so `dialogs`, `libs` and `view`
  // must come before `workspace`, which takes them.
  SilentDialogs dialogs;
  LibrarySet libs{dialogs};
  EditorView view;
  PlanWorkspace workspace{libs, dialogs, {}, &view};
  Plan& plan = workspace.plan();
  PlanPicture& picture = workspace.picture();
  PlanEditor* editor = &workspace.editor();
  // Size of the undo history measured while the move is undone.
  std::size_t historyBytes = 0;

  MovedPlan() {
    GleisBibliothek lib;
    lib.BName = QStringLiteral("Bench");
    lib.Status = GleisBibliothek::kGeladen;
    lib.StartIndex = 1;
    lib.AllTracks = 1;
    // A library of one straight is set up in memory, so no file is read.
    libs.Biblios = {lib};
    libs.TrackDefs = {fixtures::straight(10)};
    libs.BibliosPresent = true;
    picture.createPlan(plan.ScaleWidth, plan.ScaleHeight);
    for (int i = 0; i < 10000; ++i) {
      const int n = plan.AddTrack(0, 1);
      // Places the tracks on a 27-unit grid, 100 per row; track 150 lands at (1370, 47).
      plan.Tracks[size_t(n)].PosX = float(20 + (i % 100) * 27);
      plan.Tracks[size_t(n)].PosY = float(20 + (i / 100) * 27);
      plan.UpdatePointOffsets(n);
    }
    picture.DrawAllTracks(false);
    EditorSettings s = editor->settings();
    // Room for 1 000 steps, so the 1 000-step run can keep all of its steps.
    s.undoSteps = 1000;
    editor->setSettings(s);
    editor->SelectAll();
    const QPointF on(25, 20);
    // Pressing, moving by (10, 10) and releasing drags the whole selection, which records one undo
    // step for every track.
    editor->mousePress(on, kLeftButton, 0);
    editor->mouseMove(on + QPointF(10, 10), kLeftButton, 0);
    editor->mouseRelease(on + QPointF(10, 10), kLeftButton, 0);
    if (!editor->undo.canUndo()) std::fprintf(stderr, "the move was not recorded\n");
    // The move is undone once to take the history's size and then redone, so each benchmark starts
    // with the move applied and undoable.
    editor->MakeUndo();
    historyBytes = editor->undo.bytes();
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
    // The redo is left out of the timing, so each iteration times only the undo of the same move.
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

// 1 000 steps, each moving one track of the plan, taken back and repeated one by one.
std::size_t thousandStepsBytes = 0;
void BM_Undo1000StepsOn10000(benchmark::State& state) {
  MovedPlan& p = moved();
  for (int i = 0; i < 1000; ++i)
    p.editor->runCommand([&](CommandContext& c) {
      c.plan.Tracks[std::size_t(i * 7)].PosY += 3;
      editcmd::recordStep(c, QStringLiteral("Gleis verschieben"));
    });
  thousandStepsBytes = p.editor->undo.bytes();
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) p.editor->MakeUndo();
    for (int i = 0; i < 1000; ++i) p.editor->MakeRedo();
  }
  // Warns when the history kept fewer than the 1 000 steps, since fewer steps would make the
  // timing too low.
  if (p.editor->undo.undoCount() < 1000) std::fprintf(stderr, "only %d steps kept\n", p.editor->undo.undoCount());
}
// One iteration is enough: each one already undoes 1 000 steps and redoes them.
BENCHMARK(BM_Undo1000StepsOn10000)->Unit(benchmark::kMillisecond)->Iterations(1);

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
  // Converts bytes to MB by dividing by 1 048 576; 2 097 152 bytes print as 2.00.
  std::printf("History after the 10 000-track move: %.2f MB (bound 64 MB)\n", double(moved().historyBytes) / (1024.0 * 1024.0));
  // The per-step figure divides by 2 000 because the timed pass holds 1 000 undos and 1 000 redos.
  std::printf("1 000 steps undone and redone / full redraw: %.2f (per step %.2f)\n",
              ratio(times.real("BM_Undo1000StepsOn10000"), redraw), ratio(times.real("BM_Undo1000StepsOn10000"), redraw) / 2000);
  std::printf("History with 1 000 steps on the 10 000-track plan: %.2f MB (bound 64 MB)\n",
              double(thousandStepsBytes) / (1024.0 * 1024.0));
}
