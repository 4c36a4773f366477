// The MDF-e screen on the test server over a register of 10,000 manifests (each
// with its signed XML): the screen opened until its first page is painted, and the
// filter removed (every manifest listed) with its first page painted. Times per
// run in milliseconds (p50, p95).
//
// Run with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info.
#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <memory>

#include "fiscal/gui/MDFe.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

kvtest::Partida& lojaMDFe() {
  return kvbench::Loja([](kvtest::Partida& l) {
    l.executa(QStringLiteral("delete from danfemdfe"));
    l.executa(QStringLiteral(
        "insert into danfemdfe (id_mdfe,empresa,serie,nf,id_veiculo,emissao,autorizacao,ambiente,chv_mdfe,xml,"
        "xmlautorizado) select seq,'LOJA','1',lpad(seq,9,'0'),1,'2026-01-01 08:00:00'+interval seq%365 day,"
        "if(seq%10=0,'Cancelado','Autorizado'),'Homologação',concat('2626011122233300018158001',lpad(seq,9,'0'),"
        "'1',lpad(seq,8,'0'),'0'),repeat('x',6000),repeat('y',7000) from seq_1_to_10000"));
  });
}

void medeMDFe(benchmark::State& state, const std::function<void(TFormMDFe&)>& Passo) {
  lojaMDFe();
  std::vector<double> ms;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    auto* f = new TFormMDFe();
    f->resize(1366, 768);
    f->FormShow(f);
    Passo(*f);
    f->DbgNFE->grab();  // the first page painted
    ms.push_back(t.nsecsElapsed() / 1e6);
    state.counters["linhas"] = f->DanfeMdfe.RecordCount();
    delete f;
  }
  std::sort(ms.begin(), ms.end());
  state.counters["p50_ms"] = ms.at(ms.size() / 2);
  state.counters["p95_ms"] = ms.at(std::min(ms.size() - 1, ms.size() * 95 / 100));
}

void BM_RegistroMDFe_10milManifestos_Abertura(benchmark::State& state) {
  medeMDFe(state, [](TFormMDFe&) {});
}

void BM_RegistroMDFe_10milManifestos_SemFiltro(benchmark::State& state) {
  medeMDFe(state, [](TFormMDFe& f) { f.CancelaFiltroClick(&f); });
}

}  // namespace

BENCHMARK(BM_RegistroMDFe_10milManifestos_Abertura)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegistroMDFe_10milManifestos_SemFiltro)->Iterations(10)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
