// The cashier's item entry on a catalogue of 100,000 products: from Enter in
// DEntrada to the row posted and the total redrawn, 1,000 entries in 20-item
// sales on one open till, mixing
// barcodes, internal codes typed without their zeros and the quantity syntax;
// and the time from the sales menu's till button to the focus in DEntrada. The
// entry reports how many statements one item sends (comandos_por_item, the
// server's own count) and, beside it in the same rounds, the floor of the
// server's disk: three single-row inserts committed at once (piso_3_comandos_ms).
// Built, not run by CTest. Run it with the test server started
// (scripts/testdb.sh durable <folder>, a server that flushes every commit as a
// shop's does) and KV_TESTDB_INFO=<folder>/info. Under callgrind started with
// --collect-atstart=no only the timed part of the items is counted.
#include <benchmark/benchmark.h>

#include <valgrind/callgrind.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <algorithm>
#include <cstdlib>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "app/core/FrmVariaveis_Venda.h"
#include "common/SessaoPrograma.h"
#include "db/CriadorTabelas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "pos/bench/AmbienteCaixaBench.h"
#include "pos/gui/CxCaixa.h"
#include "stock/UntFuncoesEstoque.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

constexpr int Produtos = 100000;
constexpr int Entradas = 1000;

struct Ambiente {
  kvtest::Partida p;
  Ambiente() {
    kvbench::AbreLoja(p, QStringLiteral("14/12/2026 08:00:00"),
                      {"estoque", "vendedor", "cliente", "caixa", "serie", "kit", "estoquereferencia"});
    caixavendasemserial = true;
    EstoqueNegativo = true;
    // Made by their full statements, as a cluster that requires keys takes them.
    CriaTabelaComo(&KvDb->Rede, TabelaItensCaixa(), QStringLiteral("itbalcao"));
    CriaTabelaComo(&KvDb->Rede, QStringLiteral("cfbalcaoa0"), QStringLiteral("cfbalcao"));
    p.executa("delete from cfbalcaoa0");
    p.executa("insert into cfbalcaoa0 (cliente,vendedor) values ('','')");
    // The till opens only for a company the workstation works for.
    p.registraEmpresa(QStringLiteral("LOJA"));
    p.executa("insert into vendedor (Nome,Empresa,Percentual,tipo) values ('Zé','LOJA',1,'vendedor')");
    p.executa("insert into cliente (Fantasia,preco) values ('Cliente Padrão','1')");
    p.executa("update configgrla0 set CaixaCliente='Cliente Padrão',CaixaVendedor='Zé',LeitorSerial=''");
    p.executa(
        "insert into caixa (Empresa,NumeroCaixa,Operador,DataEmissao,DataHoraEmissao,FormaPagamento,Valor) "
        "values ('LOJA','a0','Ana','2026-12-14','2026-12-14 07:00:00',' CAIXA INICIAL',0)");
    kvbench::CatalogoCemMil(p);  // internal codes of six digits, barcodes of thirteen
  }
};

Ambiente& ambiente() {
  static Ambiente a;
  return a;
}

// The text of entry i: a barcode, an internal code without its zeros, a code
// with its quantity.
QString texto(int i) {
  const int produto = 1 + (i * 7919) % Produtos;
  switch (i % 3) {
    case 0:
      return QStringLiteral("789%1").arg(produto, 10, 10, QLatin1Char('0'));
    case 1:
      return QString::number(produto);
    default:
      return QString::number(produto) + QStringLiteral("*2");
  }
}

// The statements the server has answered so far (this query counted out).
double perguntasDoServidor() {
  return PegaValorSql(QStringLiteral("select variable_value from information_schema.global_status where "
                                     "variable_name='QUESTIONS'"))
             .toDouble() -
         1;
}

// The till stays open across the repetitions, as at a cashier's: each
// repetition is one item, and every 20 items the sale is cleared (untimed), so
// that the items are those of 20-item sales, the first of each included.
void BM_EntradaDeItem(benchmark::State& state) {
  ambiente();
  static TBalcao* caixa = nullptr;
  static int i = 0;  // the repetitions go through the catalogue
  static double perguntasAntes = 0;
  static int contagens = 0;  // the readings of the count made since perguntasAntes
  if (!caixa) {
    TLoginCaixa login;
    login.CaixaFechado = true;  // not the run's first opening: no recovery
    caixa = new TBalcao;
    if (!caixa->Prepara(login)) {
      // No till left behind: the next repetitions skip too, none types into it.
      delete caixa;
      caixa = nullptr;
      state.SkipWithError("o caixa não abriu");
      return;
    }
    caixa->show();
    QApplication::processEvents();
    perguntasAntes = perguntasDoServidor();
    contagens = 0;
  }
  const auto limpaVenda = [] {
    caixa->Estado.PodeAbortarVenda = true;
    ExecutaSql(QStringLiteral("delete from ") + TabelaItensCaixa(), ConexaoItensCaixa(SessaoDoPrograma()));
    caixa->CaixaDb()->AbreItens();
  };
  for (auto _ : state) {
    CALLGRIND_TOGGLE_COLLECT;
    caixa->DEntrada->setText(texto(i++));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(caixa->DEntrada, &enter);
    caixa->TotalDisplay->repaint();
    CALLGRIND_TOGGLE_COLLECT;
    if (i % 20 == 0) {
      state.PauseTiming();
      if (caixa->CaixaDb()->BalcaoMaq.RecordCount() != 20) state.SkipWithError("nem toda entrada virou item");
      const double antes = perguntasDoServidor();
      limpaVenda();
      // The emptied sale drawn as the till draws it between two sales, before the
      // next code is typed: not the first item's.
      caixa->repaint();
      // The clearing's statements and the counts' own readings left out.
      perguntasAntes += perguntasDoServidor() - antes + 1;
      state.ResumeTiming();
    }
  }
  // The floor, taken after each item so that the item and its floor see the same
  // moment of the disk; its statements left out of the item's count.
  {
    const double antes = perguntasDoServidor();
    state.counters["piso_3_comandos_ms"] = kvbench::PisoDeComandos(&KvDb->Rede, 3);
    perguntasAntes += perguntasDoServidor() - antes + 1;
  }
  // The statements of the entries so far, per item: the readings of this count
  // made at the end of the earlier repetitions left out.
  state.counters["comandos_por_item"] = (perguntasDoServidor() - perguntasAntes - 1 - contagens) / double(i);
  ++contagens;
  // After the last repetition the till closes, before the next benchmark opens its own.
  if (i >= Entradas) {
    limpaVenda();
    delete caixa;
    caixa = nullptr;
  }
}

void BM_MenuAteFocoNaEntrada(benchmark::State& state) {
  ambiente();
  for (auto _ : state) {
    TLoginCaixa login;
    login.CaixaFechado = true;
    QElapsedTimer r;
    r.start();
    {
      TBalcao caixa;
      if (!caixa.Prepara(login)) {
        state.SkipWithError("o caixa não abriu");
        return;
      }
      caixa.show();
      caixa.activateWindow();
      while (!caixa.DEntrada->hasFocus() && r.elapsed() < 5000) QApplication::processEvents();
      state.SetIterationTime(double(r.nsecsElapsed()) / 1e9);
    }
  }
}

}  // namespace

BENCHMARK(BM_EntradaDeItem)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(Entradas)
    ->ComputeStatistics("p50", [](const std::vector<double>& v) { return kvbench::percentil(v, 0.50); })
    ->ComputeStatistics("p95", [](const std::vector<double>& v) { return kvbench::percentil(v, 0.95); })
    ->ComputeStatistics("p99", [](const std::vector<double>& v) { return kvbench::percentil(v, 0.99); })
    ->ReportAggregatesOnly(true)
    ->UseRealTime();
BENCHMARK(BM_MenuAteFocoNaEntrada)
    ->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 20); })
    ->UseManualTime();

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
