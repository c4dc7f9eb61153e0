// Loading a plan of 10 000 tracks, and what showing its progress costs: the workspace alone (as
// batch commands load), with the script's PROGRESS lines, and in the editor's windows with and
// without the progress window (which lets the windows paint at each new whole percent). Prints
// the ratios against the same run's baselines.
//
//   bench_plan_load            (offscreen; under xvfb-run for real windows)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "base/ScriptProgress.h"
#include "base/UserDialogs.h"
#include "editor/PlanWorkspace.h"
#include "editor/ui/EditorWindows.h"
#include "libraries/LibrarySet.h"
#include "render/ui/PlanWindow.h"
#include "tests/support/LibraryBuilder.h"

namespace {

constexpr int kTracks = 10000;

class NoDialogs : public UserDialogs {
 public:
  void showMessage(MessageIcon, const QString&, const QString&) override {}
  bool askYesNo(MessageIcon, const QString&, const QString&) override { return false; }
  DialogAnswer askYesNoCancel(MessageIcon, const QString&, const QString&) override { return DialogAnswer::No; }
  QString chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
  QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
  QString chooseFolder(const QString&, const QString&) override { return {}; }
  long chooseColor(const QString&, long) override { return -1; }
  std::optional<QString> askText(const QString&, const QString&, const QString&) override { return {}; }
};

// One library of straights in memory, and the plan file the benchmarks load.
struct Setting {
  NoDialogs dialogs;
  LibrarySet libs{dialogs};
  QTemporaryDir dir;
  QString file;

  Setting() {
    GleisBibliothek lib;
    lib.BName = QStringLiteral("Bench").leftJustified(20, QLatin1Char(' '));
    lib.Status = GleisBibliothek::kGeladen;
    lib.StartIndex = 1;
    lib.AllTracks = 1;
    libs.Biblios = {lib};
    libs.TrackDefs = {fixtures::straight(10)};
    libs.BibliosPresent = true;
    PlanWorkspace w(libs, dialogs);
    for (int i = 0; i < kTracks; ++i) {
      const int t = w.plan().AddTrack(0, 1);
      w.plan().Tracks[std::size_t(t)].PosX = float(20 + (i % 50) * 50);
      w.plan().Tracks[std::size_t(t)].PosY = float(20 + (i / 50) * 13);
    }
    file = dir.filePath(QStringLiteral("gross.glp"));
    w.plan().SaveFile(file);
  }
};

Setting& setting() {
  static Setting s;
  return s;
}

void BM_LoadWorkspace(benchmark::State& state) {
  Setting& s = setting();
  PlanWorkspace w(s.libs, s.dialogs);
  for (auto _ : state) w.plan().LoadFile(s.file);
}

void BM_LoadScriptLines(benchmark::State& state) {
  Setting& s = setting();
  PlanWorkspace w(s.libs, s.dialogs);
  QByteArray out;
  ScriptProgress lines([&out](const QString& line) { out += line.toUtf8() + '\n'; });
  w.progress().setView(&lines);
  for (auto _ : state) {
    out.clear();
    w.plan().LoadFile(s.file);
  }
  w.progress().setView(nullptr);
}

// The plan window and the editor's windows, with or without the progress window as the view.
void loadInWindows(benchmark::State& state, bool progress) {
  Setting& s = setting();
  PlanWorkspace w(s.libs, s.dialogs);
  PlanWindow window(w.picture(), s.dialogs);
  window.resize(1000, 700);
  window.show();
  EditorWindows windows(w, window);
  if (!progress) w.progress().setView(nullptr);
  QApplication::processEvents();
  for (auto _ : state) {
    w.plan().LoadFile(s.file);
    QApplication::processEvents();  // what the event loop paints after the load
  }
}
void BM_LoadWindowsWithoutProgress(benchmark::State& state) { loadInWindows(state, false); }
void BM_LoadWindowsWithProgress(benchmark::State& state) { loadInWindows(state, true); }

BENCHMARK(BM_LoadWorkspace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadScriptLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWindowsWithoutProgress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWindowsWithProgress)->Unit(benchmark::kMillisecond);

// Keeps the iteration runs' real times for the ratios.
class KeepingReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> real;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration) real[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  KeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto ratio = [&](const char* a, const char* b) {
    const double x = reporter.real[a], y = reporter.real[b];
    if (x > 0 && y > 0) std::printf("%s / %s: %.3f\n", a, b, x / y);
  };
  ratio("BM_LoadScriptLines", "BM_LoadWorkspace");
  ratio("BM_LoadWindowsWithProgress", "BM_LoadWindowsWithoutProgress");
  benchmark::Shutdown();
  return 0;
}
