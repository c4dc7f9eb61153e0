// Opening and reading a large library against reading the same file's bytes into memory.
// The counter `throughput_vs_raw` is (raw read time) / (library read time): 1 would mean the
// reader is as fast as copying the bytes; the goal is at least 0.1.
#include <benchmark/benchmark.h>

#include "bench/support/BenchMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>

#include "libraries/LibraryFile.h"
#include "libraries/LibrarySet.h"
#include "base/UserDialogs.h"
#include "tests/support/LibraryBuilder.h"

namespace {
// A turnout-sized record: 40 sleepers, 8 rail lines, 4 arcs, 3 points.
TrackDef sampleRecord(int i) {
  TrackDef d;
  d.Bemerkung = QStringLiteral("Weiche %1").arg(i);
  d.BestNr = QString::number(10000 + i);
  d.Typ = 4;
  d.Spur = 11;
  d.Winkel = 15;
  d.Linien.clear();
  for (int k = 0; k < 48; ++k) d.Linien.push_back({float(k), -1, float(k), 9, std::uint8_t(k < 40 ? 2 : 0)});
  d.AnzahlLinien = std::int16_t(d.Linien.size() - 1);
  d.HatLinien = true;
  d.Schwellenlinien = 40;
  d.Bogen.assign(4, GleisBogen{180, 0, 181, 90, 75, 0});
  d.AnzahlBogen = 3;
  d.HatBogen = true;
  d.Mpoints = {{0, 4.3f, 0}, {75, 4.3f, 0}, {73, 14, 15}};
  d.AnzahlMpoints = 2;
  return d;
}

struct Fixture {
  QTemporaryDir dir;
  QString path;
  qint64 size = 0;
  Fixture() {
    std::vector<TrackDef> defs;
    for (int i = 0; i < 5000; ++i) defs.push_back(sampleRecord(i));
    const QByteArray bytes = fixtures::library(QStringLiteral("Gross"), defs);
    path = QDir(dir.path()).filePath("gross.bbl");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    size = bytes.size();
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_RawRead(benchmark::State& state) {
  for (auto _ : state) {
    QFile f(fixture().path);
    f.open(QIODevice::ReadOnly);
    benchmark::DoNotOptimize(f.readAll());
  }
  state.SetBytesProcessed(state.iterations() * fixture().size);
}

void BM_LoadLibrary(benchmark::State& state) {
  SilentDialogs dialogs;
  double raw = 0;
  double load = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    {
      QFile f(fixture().path);
      f.open(QIODevice::ReadOnly);
      benchmark::DoNotOptimize(f.readAll());
    }
    const auto t1 = std::chrono::steady_clock::now();
    LibrarySet set(dialogs);
    set.BiblioPath = QFileInfo(fixture().path).absolutePath() + "/";
    set.LoadAllBiblios();
    benchmark::DoNotOptimize(set.TrackDefs.data());
    const auto t2 = std::chrono::steady_clock::now();
    raw += seconds(t1 - t0);
    load += seconds(t2 - t1);
  }
  state.SetBytesProcessed(state.iterations() * fixture().size);
  state.counters["throughput_vs_raw"] = raw / load;
  state.counters["records"] = 5000;
}

BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLibrary)->Unit(benchmark::kMillisecond);
}  // namespace

// The ratios are counters of the runs themselves (printed in the table).
void reportRatios(const BenchTimes&) {}
