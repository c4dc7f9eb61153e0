#pragma once
// The one main of every benchmark: a Qt application (offscreen unless a platform is set), Google
// Benchmark's run with a reporter that keeps each run's times, then the file's own ratios.
// A benchmark file defines `reportRatios` and prints what it compares against its baseline.

#include <map>
#include <string>

class BenchTimes {
 public:
  // Real and CPU time of a run, by its full name ("BM_Repair/5000") or by the name before the
  // first "/" (the last run of that family); 0 when it did not run.
  double real(const std::string& name) const { return find(real_, name); }
  double cpu(const std::string& name) const { return find(cpu_, name); }
  void add(const std::string& name, double realTime, double cpuTime);

 private:
  static double find(const std::map<std::string, double>& m, const std::string& name);
  std::map<std::string, double> real_, cpu_;
};

// Defined by each benchmark file; prints its ratios after the run ("a / b: 1.02").
void reportRatios(const BenchTimes& times);

// a / b, or 0 when b did not run.
inline double ratio(double a, double b) { return b > 0 ? a / b : 0; }
