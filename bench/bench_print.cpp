// Printing a 10 000-track plan into a PDF file (`ferolin --print`), on one page and as a building
// template at full size (`--scale 1:1`, hundreds of pages drawn as vectors), against exporting
// the same plan as a PNG picture (`ferolin --export`): all load the plan file; the one-page print
// and the export draw it at standard size. Prints the ratios and the template's pages per second.
#include <benchmark/benchmark.h>

#include "bench/support/BenchMain.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cstdio>
#include <random>

#include "app/PlanExport.h"
#include "app/PlanPrint.h"
#include "base/UserDialogs.h"
#include "libraries/LibrarySet.h"
#include "plan/Plan.h"
#include "render/PlanToolContext.h"
#include "tests/support/LibraryBuilder.h"

namespace {

constexpr int kTracks = 10000;

// A library file and a plan file of chains of straights and curves over the default 700 cm plan.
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
    loadBatchLibraries(libs, libraryDir);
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
    }
    plan = dir.filePath(QStringLiteral("bench.glp"));
    p.SaveFile(plan);
  }
};

PlanFiles& files() {
  static PlanFiles f;
  return f;
}

void BM_PrintToPdf(benchmark::State& state) {
  PlanFiles& f = files();
  const QString out = f.dir.filePath(QStringLiteral("bench.pdf"));
  for (auto _ : state) {
    const BatchResult r = runPrintCommand({f.plan, out, QStringLiteral("--library-dir"), f.libraryDir},
                                          PlanToolSettings{}, DisplaySettings{}, QString());
    if (r.exitCode != 0) state.SkipWithError(qPrintable(r.error));
  }
}
BENCHMARK(BM_PrintToPdf)->Unit(benchmark::kMillisecond)->MinTime(2);

// Pages of the last template run: the overview and the plan pages.
int templatePages = 0;

void BM_PrintTemplateToPdf(benchmark::State& state) {
  PlanFiles& f = files();
  const QString out = f.dir.filePath(QStringLiteral("template.pdf"));
  for (auto _ : state) {
    const BatchResult r =
        runPrintCommand({f.plan, out, QStringLiteral("--scale"), QStringLiteral("1:1"), QStringLiteral("--library-dir"),
                         f.libraryDir},
                        PlanToolSettings{}, DisplaySettings{}, QString());
    if (r.exitCode != 0) state.SkipWithError(qPrintable(r.error));
    templatePages = QJsonDocument::fromJson(r.out).object().value(QStringLiteral("pages")).toInt();
  }
  state.counters["pages"] = templatePages;
}
BENCHMARK(BM_PrintTemplateToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExportPng(benchmark::State& state) {
  PlanFiles& f = files();
  PlanExportRequest request;
  request.planFile = f.plan;
  request.outFile = f.dir.filePath(QStringLiteral("bench.png"));
  request.libraryDir = f.libraryDir;
  for (auto _ : state) {
    const BatchResult r = runPlanExport(request);
    if (r.exitCode != 0) state.SkipWithError(qPrintable(r.error));
  }
}
BENCHMARK(BM_ExportPng)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

void reportRatios(const BenchTimes& times) {
  std::printf("print to PDF / export PNG (10 000 tracks): %.2f\n",
              ratio(times.real("BM_PrintToPdf"), times.real("BM_ExportPng")));
  const double templateMs = times.real("BM_PrintTemplateToPdf");
  std::printf("1:1 template PDF / export PNG (10 000 tracks): %.2f\n", ratio(templateMs, times.real("BM_ExportPng")));
  if (templateMs > 0)
    std::printf("1:1 template: %d pages, %.1f pages per second\n", templatePages, templatePages / (templateMs / 1000));
}
