// Importing XTrackCAD's largest example layout and largest parameter file, each against dumping
// the result as JSON (what `ferolin --dump` does with it). The counter `import_vs_dump` is
// (import time) / (dump time). Skipped when the package xtrkcad-common is not installed.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>

#include "interop/XtrackcadImport.h"
#include "libraries/LibraryJson.h"
#include "plan/PlanBatch.h"

namespace {
double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The largest file of a folder.
QString largest(const QString& folder, const QString& pattern) {
  const QFileInfoList files = QDir(folder).entryInfoList({pattern}, QDir::Files, QDir::Size);
  return files.isEmpty() ? QString() : files.first().absoluteFilePath();
}

void BM_ImportLayout(benchmark::State& state) {
  const QString input = largest(QStringLiteral("/usr/share/xtrkcad/examples"), QStringLiteral("*.xtc"));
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
  const QString input = largest(QStringLiteral("/usr/share/xtrkcad/params"), QStringLiteral("*.xtp"));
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

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
