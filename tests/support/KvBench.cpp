#include "tests/support/KvBench.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/core/FrmVariaveis.h"
#include "tests/support/KvLoginTeste.h"

namespace kvbench {

namespace {
std::unique_ptr<kvtest::Partida>& loja() {
  static std::unique_ptr<kvtest::Partida> p;
  return p;
}
}  // namespace

double percentil(const std::vector<double>& v, double p) {
  std::vector<double> s(v);
  std::sort(s.begin(), s.end());
  return s.empty() ? 0 : s[static_cast<size_t>(p * (s.size() - 1) + 0.5)];
}

benchmark::internal::Benchmark* comPercentis(benchmark::internal::Benchmark* b, int Repeticoes) {
  return b->Unit(benchmark::kMillisecond)
      ->Iterations(1)
      ->Repetitions(Repeticoes)
      ->ComputeStatistics("p50", [](const std::vector<double>& v) { return percentil(v, 0.50); })
      ->ComputeStatistics("p95", [](const std::vector<double>& v) { return percentil(v, 0.95); })
      ->ReportAggregatesOnly(true);
}

kvtest::Partida& Loja(const std::function<void(kvtest::Partida&)>& Prepara, const QString& Apelido) {
  std::unique_ptr<kvtest::Partida>& p = loja();
  if (p) return *p;
  p = std::make_unique<kvtest::Partida>();
  if (!p->iniciaDoModelo()) {
    std::fprintf(stderr, "o esquema não foi criado (servidor de teste em KV_TESTDB_INFO?)\n");
    std::exit(1);
  }
  kvtest::MudaLogin(&TLogin::Apelido, Apelido);
  if (Prepara) Prepara(*p);
  return *p;
}

int executa(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  loja().reset();
  return 0;
}

}  // namespace kvbench
