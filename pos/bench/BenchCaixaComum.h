#pragma once
// What the till's benchmarks share: the percentiles of their repetitions and the
// main that runs them headless.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace kvbench {

inline double percentil(const std::vector<double>& v, double p) {
  std::vector<double> s(v);
  std::sort(s.begin(), s.end());
  return s.empty() ? 0 : s[static_cast<size_t>(p * (s.size() - 1) + 0.5)];
}

// A benchmark run as single repetitions whose median and 95th percentile are reported.
inline benchmark::internal::Benchmark* comPercentis(benchmark::internal::Benchmark* b, int Repeticoes) {
  return b->Unit(benchmark::kMillisecond)
      ->Iterations(1)
      ->Repetitions(Repeticoes)
      ->ComputeStatistics("p50", [](const std::vector<double>& v) { return percentil(v, 0.50); })
      ->ComputeStatistics("p95", [](const std::vector<double>& v) { return percentil(v, 0.95); })
      ->ReportAggregatesOnly(true);
}

inline int executa(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace kvbench
