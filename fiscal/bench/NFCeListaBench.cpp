// The NFC-e screen's list on the test server: a register of 100,000 NFC-e rows
// (with their sales) opened with a status and a period filter, and its first page
// painted, the computed columns read for the painted rows only. Times per run in
// milliseconds (p50, p95).
//
// Run with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info.
#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/core/FrmVariaveis.h"
#include "fiscal/gui/NFCe.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

kvtest::Partida* p = nullptr;

kvtest::Partida& loja() {
  return kvbench::Loja([](kvtest::Partida& l) {
    p = &l;
    for (const char* t : {"danfe", "venda", "os"}) p->executa(QStringLiteral("delete from ") + QLatin1String(t));
    // A year of sales, one an NFC-e; every fifth row pending, every tenth cancelled.
    p->executa(QStringLiteral(
        "insert into venda (empresa,numero,cliente,data,emissao,natureza,tiponota) select 'LOJA',"
        "concat('VN-',lpad(seq,8,'0'),'/26'),concat('CLIENTE ',seq%5000),'2026-01-01'+interval seq%365 day,"
        "'2026-01-01 08:00:00'+interval seq%365 day,'5102','' from seq_1_to_100000"));
    p->executa(QStringLiteral(
        "insert into danfe (empresa,numero,notafiscal,cliente,autorizacao,tiponfcnfe,danfe,ambiente,xmlx) select "
        "'LOJA',concat('VN-',lpad(seq,8,'0'),'/26'),lpad(seq,6,'0'),concat('CLIENTE ',seq%5000),"
        "if(seq%10=0,'Cancelada',if(seq%5=0,'Pendente Autorização','Autorizado')),'NFC',concat('3526011122233300018165001',"
        "lpad(seq,9,'0'),'1',lpad(seq,8,'0'),'0'),'1',repeat('x',3000) from seq_1_to_100000"));
  });
}

void BM_ListaNFCe_100milLinhas_StatusEPeriodo_PrimeiraPagina(benchmark::State& state) {
  loja();
  std::vector<double> ms;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    TNotaFiscalEletronicaConsumidor f;
    f.resize(1100, 680);
    f.NotaFiscalStatus->setText(QStringLiteral("Autorizado"));
    f.EmissaoInicio->setText(QStringLiteral("01/03/2026 00:00"));
    f.EmissaoFim->setText(QStringLiteral("31/03/2026 23:59"));
    f.FiltroSigaClick(&f);
    f.DbgNFE->grab();  // the first page painted
    ms.push_back(t.nsecsElapsed() / 1e6);
    state.counters["linhas"] = f.DbgNFE->model()->rowCount();
  }
  std::sort(ms.begin(), ms.end());
  state.counters["p50_ms"] = ms.at(ms.size() / 2);
  state.counters["p95_ms"] = ms.at(std::min(ms.size() - 1, ms.size() * 95 / 100));
}

}  // namespace

BENCHMARK(BM_ListaNFCe_100milLinhas_StatusEPeriodo_PrimeiraPagina)->Iterations(10)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
