// Importing XTrackCAD's largest example layout and its largest track catalogue, each against dumping
// the result as JSON (what `ferolin --dump` does with it). The counter `import_vs_dump` is
// (import time) / (dump time). Skipped when the package xtrkcad-common is not installed.
#include <benchmark/benchmark.h>

#include "bench/support/BenchMain.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>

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

void BM_ImportLayout(benchmark::State& state) {
  const QString input = largestLayout();
  if (input.isEmpty()) {
    state.SkipWithError("xtrkcad-common is not installed");
    return;
  }
  double import = 0, dump = 0;
  for (auto _ : state) {
    QTemporaryDir dir;
    const QString plan = QDir(dir.path()).filePath(QStringLiteral("plan.glp"));
    const auto t0 = std::chrono::steady_clock::now();
    const BatchResult r = xtrackcad::importLayoutCommand({input, QStringLiteral("--out"), plan, QStringLiteral("--library-dir"), dir.path()});
    const auto t1 = std::chrono::steady_clock::now();
    const BatchResult d = runPlanDump(plan, dir.path() + QLatin1Char('/'));
    const auto t2 = std::chrono::steady_clock::now();
    if (r.exitCode != 0 || d.exitCode != 0) {
      state.SkipWithError("import or dump failed");
      return;
    }
    import += seconds(t1 - t0);
    dump += seconds(t2 - t1);
  }
  state.counters["import_vs_dump"] = import / dump;
  state.SetLabel(QFileInfo(input).fileName().toStdString());
}

void BM_ImportParameterFile(benchmark::State& state) {
  const QString input = largestCatalogue();
  if (input.isEmpty()) {
    state.SkipWithError("xtrkcad-common is not installed");
    return;
  }
  double import = 0, dump = 0;
  for (auto _ : state) {
    QTemporaryDir dir;
    const auto t0 = std::chrono::steady_clock::now();
    const BatchResult r = xtrackcad::importParameterFileCommand({input, QStringLiteral("--out"), dir.path()});
    const auto t1 = std::chrono::steady_clock::now();
    for (const QString& f : QDir(dir.path()).entryList({QStringLiteral("*.bbl")}, QDir::Files))
      benchmark::DoNotOptimize(dumpLibraryFile(QDir(dir.path()).filePath(f)).out.size());
    const auto t2 = std::chrono::steady_clock::now();
    if (r.exitCode != 0) {
      state.SkipWithError("import failed");
      return;
    }
    import += seconds(t1 - t0);
    dump += seconds(t2 - t1);
  }
  state.counters["import_vs_dump"] = import / dump;
  state.SetLabel(QFileInfo(input).fileName().toStdString());
}

BENCHMARK(BM_ImportLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportParameterFile)->Unit(benchmark::kMillisecond);
}  // namespace

// The ratios are counters of the runs themselves (printed in the table).
void reportRatios(const BenchTimes&) {}
