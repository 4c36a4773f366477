// The seller's item entry at the counter on a catalogue of 100,000 products: from
// Enter in DEntrada to the item written, the grid read again and the totals
// redrawn, 1,000 entries mixing factory barcodes, internal codes typed without
// their zeros and the multiplier. Built, not run by CTest. Run it with the test
// server started (scripts/testdb.sh start <folder>) and KV_TESTDB_INFO=<folder>/info.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Venda.h"
#include "common/SessaoPrograma.h"
#include "db/CriadorTabelas.h"
#include "db/GenericoDb.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "pos/bench/AmbienteCaixaBench.h"
#include "pos/gui/CxBalcao.h"
#include "stock/UntFuncoesEstoque.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

constexpr int Produtos = 100000;

struct Ambiente {
  kvtest::Partida p;
  Ambiente() {
    p.iniciaDoModelo();
    DefineEmpresaLogada(QStringLiteral("LOJA"));
    kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("Ana"));
    NumeroMaquina = QStringLiteral("a0");
    kvtest::FixaRelogio(QStringLiteral("14/12/2026 08:00:00"));
    caixavendasemserial = true;
    EstoqueNegativo = true;
    NomePrecoVenda = QStringLiteral("Venda");
    Variaveis->ListaConfigLocal = {QStringLiteral("balcaoprecotodos")};
    for (const char* t : {"estoque", "vendedor", "cliente", "serie", "kit", "estoquereferencia"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    // Made by their full statements, as a cluster that requires keys takes them.
    CriaTabelaComo(&KvDb->Rede, TabelaItensCaixa(), QStringLiteral("itbalcao"));
    CriaTabelaComo(&KvDb->Rede, QStringLiteral("cfbalcaoa0"), QStringLiteral("cfbalcao"));
    p.executa("delete from cfbalcaoa0");
    p.executa("delete from empresa");
    p.executa("insert into empresa (Descricao,Ativo) values ('LOJA','S')");
    p.modulo->CriaTmpEmpresaV();
    p.amb.executa(QStringLiteral("delete from %1.tempempresava0").arg(p.amb.bancoTmp()));
    p.amb.executa(QStringLiteral("insert into %1.tempempresava0 (descricao) values ('LOJA')").arg(p.amb.bancoTmp()));
    p.executa("insert into vendedor (Nome,Empresa,Percentual,tipo) values ('Zé','LOJA',1,'vendedor')");
    p.executa("insert into cliente (Fantasia,preco) values ('Cliente Padrão','0')");
    p.executa("update configgrla0 set balcaocliente='Cliente Padrão',BalcaoVendedor='Zé',LeitorSerial=''");
    kvbench::CatalogoCemMil(p);
  }
};

Ambiente& ambiente() {
  static Ambiente a;
  return a;
}

// Entry i: a factory barcode, an internal code without its zeros, or a code
// after the multiplier "*2" (two Enters, one entry).
QString texto(int i) {
  const int produto = 1 + (i * 7919) % Produtos;
  if (i % 3 == 0) return QStringLiteral("789%1").arg(produto, 10, 10, QLatin1Char('0'));
  return QString::number(produto);
}

void enter(TCaixaBalcao& b, const QString& t) {
  b.DEntrada->setText(t);
  QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::sendEvent(b.DEntrada, &e);
}

void BM_EntradaNoBalcao(benchmark::State& state) {
  ambiente();
  TLoginCaixa login;
  login.CaixaFechado = true;  // a new note
  TCaixaBalcao balcao;
  if (!balcao.FormaAtende(login)) {
    state.SkipWithError("o balcão não abriu");
    return;
  }
  balcao.show();
  QApplication::processEvents();
  static int i = 0;
  for (auto _ : state) {
    if (i % 3 == 2) enter(balcao, QStringLiteral("*2"));
    enter(balcao, texto(i++));
    balcao.DbgVenda->viewport()->repaint();
    balcao.TotalDisplay->repaint();
  }
  ExecutaSql(QStringLiteral("delete from ") + TabelaItensCaixa(), ConexaoItensCaixa(SessaoDoPrograma()));
}

}  // namespace

BENCHMARK(BM_EntradaNoBalcao)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(1000)
    ->ComputeStatistics("p50", [](const std::vector<double>& v) { return kvbench::percentil(v, 0.50); })
    ->ComputeStatistics("p95", [](const std::vector<double>& v) { return kvbench::percentil(v, 0.95); })
    ->ComputeStatistics("p99", [](const std::vector<double>& v) { return kvbench::percentil(v, 0.99); })
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
