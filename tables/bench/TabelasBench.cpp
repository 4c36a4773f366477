// The lookup tables where a user waits, against the test server: opening the
// screen on the cities (5,570 rows) and on the IBPT tax table (20,000 rows), from
// the opener's call to the screen shown and painted, and renaming a unit of
// measure that 100,000 products and 500,000 sale items name (the post of the row
// with its whole cascade, one posting).
//
// Run with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info. Times are per call, in milliseconds.
#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/core/FrmVariaveis.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/gui/KvDialogoGui.h"
#include "tables/TabDb.h"
#include "tables/gui/Tabelas.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

kvtest::Partida* p = nullptr;

kvtest::Partida& loja() {
  return kvbench::Loja([](kvtest::Partida& l) {
    p = &l;
    for (const char* t : {"cidade", "unidade", "estoque", "vendadet"})
      p->executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p->executa(QStringLiteral("insert into cidade (cidade) select concat('CIDADE ',seq) from seq_1_to_5570"));
    p->executa(QStringLiteral("insert into unidade (descricao) values ('CX'),('UN')"));
    p->executa(
        QStringLiteral("insert into estoque (empresa,codigo,descricao,unidade) select 'LOJA',lpad(seq,6,'0'),"
                       "concat('Produto ',seq),'CX' from seq_1_to_100000"));
    p->executa(
        QStringLiteral("insert into vendadet (empresa,numero,codigo,unidade,qtde) select 'LOJA',"
                       "concat('VN-',seq div 10),lpad(seq%100000,6,'0'),'CX',1 from seq_1_to_500000"));
    TZConnection* local = EscolheConexao(&KvDb->Local, &KvDb->Rede);
    ExecutaSql(QStringLiteral("delete from ibptax"), local);
    ExecutaSql(QStringLiteral("insert into ibptax (codigo,descricao) select lpad(seq,8,'0'),concat('Item ',seq) from "
                              "seq_1_to_20000"),
               local);
  });
}

// From the opener's call to the modal screen shown and painted; the script closes it.
template <typename Abre>
void abreTela(benchmark::State& state, int Linhas, Abre abre) {
  kvtest::Partida& l = loja();
  QString legenda;
  for (auto _ : state) {
    QElapsedTimer relogio;
    double ms = 0;
    l.roteiro.janela({[&](QObject* j) {
                        QCoreApplication::processEvents();
                        ms = relogio.nsecsElapsed() / 1e6;
                        legenda = static_cast<QWidget*>(j)->windowTitle();
                      },
                      kv::teste::pressiona(QStringLiteral("BtSaida"))});
    relogio.start();
    abre(new TTabelasAdmin());
    state.SetIterationTime(ms / 1000.0);
  }
  if (!legenda.endsWith(QStringLiteral(" - %1 Registro(s)").arg(Linhas)))
    state.SkipWithError(legenda.toStdString().c_str());
}

void BM_AbreCidades_5570(benchmark::State& state) {
  abreTela(state, 5570, [](TTabelasAdmin* t) { t->EditarCidade(); });
}

void BM_AbreIbptax_20000(benchmark::State& state) {
  abreTela(state, 20000, [](TTabelasAdmin* t) { t->EditarIbpTax(QStringLiteral("M"), QStringLiteral("25.1.A")); });
}

void BM_RenomeiaUnidade_100milProdutos_500milItens(benchmark::State& state) {
  loja();
  TTabela tabela{SessaoDoPrograma()};
  tabela.TabGen.SQL.SetText(QStringLiteral("select * from unidade order by descricao"));
  AbreConsulta(&tabela.TabGen, &KvDb->Rede, tabela.TabGen.SQL.Text());
  bool ida = true;
  for (auto _ : state) {
    const QString de = ida ? QStringLiteral("CX") : QStringLiteral("CJ");
    const QString para = ida ? QStringLiteral("CJ") : QStringLiteral("CX");
    tabela.TabGen.Locate(QStringLiteral("descricao"), de, {});
    tabela.TabGen.Edit();
    tabela.TabGen.FieldByName(QStringLiteral("descricao"))->SetAsString(para);
    try {
      tabela.TabGen.Post();
    } catch (const EAbort&) {
    }
    ida = !ida;
  }
  if (p->valor(QStringLiteral("select count(*) from vendadet where unidade in ('CX','CJ')")) != u"500000")
    state.SkipWithError("a cascata não levou todos os itens");
}

}  // namespace

BENCHMARK(BM_AbreCidades_5570)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbreIbptax_20000)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenomeiaUnidade_100milProdutos_500milItens)->Iterations(4)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
