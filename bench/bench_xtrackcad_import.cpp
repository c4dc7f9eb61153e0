// Importing XTrackCAD's largest example layout and its largest track catalogue, each against dumping
// the result as JSON (what `ferolin --dump` does with it). The counter `import_vs_dump` is
// (import time) / (dump time). Skipped when the package xtrkcad-common is not installed.
#include <benchmark/benchmark.h>

#include "bench/support/BenchMain.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <functional>

#include "interop/XtrackcadImport.h"
#include "libraries/LibraryJson.h"
#include "plan/PlanBatch.h"

namespace {
double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The largest layout that imports; the catalogue with the most track definitions (the largest
// parameter files hold cars or structures).
QString largestLayout() {
  for (const QFileInfo& f : QDir(QStringLiteral("/usr/share/xtrkcad/examples")).entryInfoList({QStringLiteral("*.xtc")}, QDir::Files, QDir::Size)) {
    QFile file(f.absoluteFilePath());
    if (file.open(QIODevice::ReadOnly) && xtrackcad::convertLayout(file.readAll()).error.isEmpty()) return f.absoluteFilePath();
  }
  return QString();
}

QString largestCatalogue() {
  QString best;
  qsizetype most = 0;
  for (const QFileInfo& f : QDir(QStringLiteral("/usr/share/xtrkcad/params")).entryInfoList({QStringLiteral("*.xtp")}, QDir::Files)) {
    QFile file(f.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly)) continue;
    const qsizetype n = file.readAll().count("\nTURNOUT");
    if (n > most) {
      most = n;
      best = f.absoluteFilePath();
    }
  }
  return best;
}

// Times `import` and then `dump` (both given a fresh folder) for each iteration and reports the
// ratio of the two; a step that fails skips the benchmark.
void timeImportAgainstDump(benchmark::State& state, const QString& input,
                           const std::function<bool(const QString& dir)>& import,
                           const std::function<bool(const QString& dir)>& dump) {
  if (input.isEmpty()) {
    state.SkipWithError("xtrkcad-common is not installed");
    return;
  }
  double importTime = 0, dumpTime = 0;
  for (auto _ : state) {
    QTemporaryDir dir;
    const auto t0 = std::chrono::steady_clock::now();
    const bool imported = import(dir.path());
    const auto t1 = std::chrono::steady_clock::now();
    const bool dumped = dump(dir.path());
    const auto t2 = std::chrono::steady_clock::now();
    if (!imported || !dumped) {
      state.SkipWithError("import or dump failed");
      return;
    }
    importTime += seconds(t1 - t0);
    dumpTime += seconds(t2 - t1);
  }
  state.counters["import_vs_dump"] = importTime / dumpTime;
  state.SetLabel(QFileInfo(input).fileName().toStdString());
}

void BM_ImportLayout(benchmark::State& state) {
  const QString input = largestLayout();
  const auto plan = [](const QString& dir) { return QDir(dir).filePath(QStringLiteral("plan.glp")); };
  timeImportAgainstDump(
      state, input,
      [&](const QString& dir) {
        return xtrackcad::importLayoutCommand(
                   {input, QStringLiteral("--out"), plan(dir), QStringLiteral("--library-dir"), dir})
                   .exitCode == 0;
      },
      [&](const QString& dir) { return runPlanDump(plan(dir), dir + QLatin1Char('/')).exitCode == 0; });
}

void BM_ImportParameterFile(benchmark::State& state) {
  const QString input = largestCatalogue();
  timeImportAgainstDump(
      state, input,
      [&](const QString& dir) {
        return xtrackcad::importParameterFileCommand({input, QStringLiteral("--out"), dir}).exitCode == 0;
      },
      [](const QString& dir) {
        for (const QString& f : QDir(dir).entryList({QStringLiteral("*.bbl")}, QDir::Files))
          benchmark::DoNotOptimize(dumpLibraryFile(QDir(dir).filePath(f)).out.size());
        return true;
      });
}

BENCHMARK(BM_ImportLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportParameterFile)->Unit(benchmark::kMillisecond);
}  // namespace

// The ratios are counters of the runs themselves (printed in the table).
void reportRatios(const BenchTimes&) {}
