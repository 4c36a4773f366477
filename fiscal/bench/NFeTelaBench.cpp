// The NF-e screen where a clerk waits, on the test server: the screen opened on a
// stored 200-item sale (its register checks, totals and transport weights, the
// company's certificate and settings) until it is shown and painted; and the
// note list over 100,000 NF-e rows with a status and a period filter, to its first
// page painted. Times per run in milliseconds (p50, p95).
//
// Run with the test server started (scripts/testdb.sh start <folder>),
// KV_TESTDB_INFO=<folder>/info and KV_SHARED_DIR naming the shared folder.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <vector>

#include "fiscal/gui/Nfe.h"
#include "fiscal/nfe/tests/NfeTeste.h"
#include "tests/support/KvBench.h"

namespace {

using kvtest::nfe::CenarioNFe;

void percentisNFe(benchmark::State& estado, std::vector<double>& ms) {
  std::sort(ms.begin(), ms.end());
  estado.counters["p50_ms"] = ms.at(ms.size() / 2);
  estado.counters["p95_ms"] = ms.at(std::min(ms.size() - 1, ms.size() * 95 / 100));
}

void TelaNFeNumaVendaDe200ItensAteMostrada(benchmark::State& estado) {
  CenarioNFe c;
  QString erro;
  if (!c.preparaNFe(&erro)) {
    estado.SkipWithError(erro.toStdString().c_str());
    return;
  }
  c.movimento(QStringLiteral("venda"), QStringLiteral("VN-00000200"), QStringLiteral("ANA"));
  c.p.executa(QStringLiteral(
      "insert into vendadet (empresa,numero,codigo,descricao,codigofornecedor,unidade,qtde,precovenda,total,natureza,"
      "sittrib,icms,tipo,data,vldesconto,vlipi,valorfrete) select 'LOJA','VN-00000200',lpad(1+seq%3,4,'0'),"
      "concat('Item ',seq),'F','UN',1+seq%4,5.25,5.25*(1+seq%4),'5102','000',18,'1',curdate(),0,0.1,0 from "
      "seq_1_to_197"));
  std::vector<double> ms;
  for (auto _ : estado) {
    QElapsedTimer t;
    t.start();
    TNotaFiscalEletronica f;
    f.resize(1100, 680);
    if (!f.MostrarNotaFiscal(nullptr, QString(), QStringLiteral("LOJA"), QStringLiteral("VN-00000200"), QString(),
                             QStringLiteral("ANA"), QString())) {
      estado.SkipWithError("screen not ready");
      break;
    }
    f.show();
    f.grab();  // shown and painted
    ms.push_back(t.nsecsElapsed() / 1e6);
    f.hide();
  }
  if (!ms.empty()) percentisNFe(estado, ms);
  c.encerra();
}
BENCHMARK(TelaNFeNumaVendaDe200ItensAteMostrada)->Iterations(20)->Unit(benchmark::kMillisecond);

void ListaNFe100milLinhasStatusEPeriodoPrimeiraPagina(benchmark::State& estado) {
  CenarioNFe c;
  QString erro;
  if (!c.preparaNFe(&erro)) {
    estado.SkipWithError(erro.toStdString().c_str());
    return;
  }
  for (const char* t : {"danfe", "venda", "os"}) c.p.executa(QStringLiteral("delete from ") + QLatin1String(t));
  // A year of sales, each with its NF-e; every fifth pending, every tenth cancelled.
  c.p.executa(QStringLiteral(
      "insert into venda (empresa,numero,cliente,data,emissao,natureza,tiponota) select 'LOJA',"
      "concat('VN-',lpad(seq,8,'0')),concat('CLIENTE ',seq%5000),'2026-01-01'+interval seq%365 day,"
      "'2026-01-01 08:00:00'+interval seq%365 day,'5102','' from seq_1_to_100000"));
  c.p.executa(QStringLiteral(
      "insert into danfe (empresa,numero,notafiscal,cliente,autorizacao,tiponfcnfe,danfe,ambiente,xmlx) select "
      "'LOJA',concat('VN-',lpad(seq,8,'0')),lpad(seq,8,'0'),concat('CLIENTE ',seq%5000),"
      "if(seq%10=0,'Cancelada',if(seq%5=0,'Pendente Autorização','Autorizado')),'NFE',concat('3526011122233300018155001',"
      "lpad(seq,9,'0'),'1',lpad(seq,8,'0'),'0-nfe'),'Homologação',repeat('x',3000) from seq_1_to_100000"));
  std::vector<double> ms;
  for (auto _ : estado) {
    QElapsedTimer t;
    t.start();
    TNotaFiscalEletronica f;
    f.resize(1100, 680);
    f.NotaFiscalStatus->setText(QStringLiteral("Autorizado"));
    f.NotaFiscalEmpresa->clear();
    f.EmissaoInicio->setText(QStringLiteral("01/03/2026 00:00"));
    f.EmissaoFim->setText(QStringLiteral("31/03/2026 23:59"));
    f.FiltroSigaClick(&f);
    const double filtrada = t.nsecsElapsed() / 1e6;
    f.DbgNFE->grab();  // the first page painted
    ms.push_back(t.nsecsElapsed() / 1e6);
    estado.counters["filtro_ms"] = filtrada;
    estado.counters["linhas"] = f.DbgNFE->model()->rowCount();
  }
  percentisNFe(estado, ms);
  c.encerra();
}
BENCHMARK(ListaNFe100milLinhasStatusEPeriodoPrimeiraPagina)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
