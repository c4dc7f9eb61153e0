/*
 * Runs every benchmark inside a Qt application, offscreen unless QT_QPA_PLATFORM is already set,
 * with a console reporter that also records each iteration run's adjusted real and CPU times into
 * BenchTimes, then passes them to the benchmark file's reportRatios.
 */
#include "bench/support/BenchMain.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

void BenchTimes::add(const std::string& name, double realTime, double cpuTime) {
  real_[name] = realTime;
  cpu_[name] = cpuTime;
  // For "BM_Repair/5000" the family is "BM_Repair"; a name without "/" is its own family, because
  // npos keeps the whole string, and a later run of the same family overwrites the earlier one.
  const std::string family = name.substr(0, name.find('/'));
  real_[family] = realTime;
  cpu_[family] = cpuTime;
}

double BenchTimes::find(const std::map<std::string, double>& m, const std::string& name) {
  const auto it = m.find(name);
  return it == m.end() ? 0 : it->second;
}

namespace {
// Keeps each iteration run's times (not the aggregates) for the ratios printed after the run.
class KeepingReporter : public benchmark::ConsoleReporter {
 public:
  BenchTimes times;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration) times.add(r.benchmark_name(), r.GetAdjustedRealTime(), r.GetAdjustedCPUTime());
    ConsoleReporter::ReportRuns(runs);
  }
};
}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  KeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reportRatios(reporter.times);
  benchmark::Shutdown();
  return 0;
}
