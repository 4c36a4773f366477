// The lookup-table screen where a user waits on a big register, against the test
// server and through the screen (offscreen): opening the raw-material kits (2,000
// kits of ten lines) until the first page of the grid is painted, then a page
// down and its repaint; a filter run on the postal codes (100,000 rows), from
// the button to the filtered grid painted; and the union's workers (100,000
// rows): their editor opened until painted, and a filter on two fields.
//
// Run with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info. Each repetition is one call; the median (p50)
// and the 95th percentile (p95) are reported, in milliseconds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/core/FrmVariaveis.h"
#include "db/GenericoDb.h"
#include "db/KvConnect.h"
#include "platform/gui/KvDialogoGui.h"
#include "tables/TabDb.h"
#include "tables/gui/Tabelas.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

constexpr int kKits = 2000;
constexpr int kLinhasPorKit = 10;
constexpr int kCeps = 100000;
constexpr int kTrabalhadores = 100000;

kvtest::Partida* p = nullptr;

kvtest::Partida& loja() {
  return kvbench::Loja([](kvtest::Partida& l) {
    p = &l;
    // The union's workers are made by their own routine.
    for (const TGenericoDb::RotinaTabela& r : TGenericoDb::RotinasTabelas())
      if (QString::fromLatin1(r.Tabela) == u"trabalhador") r.Executa(*p->modulo, p->rede());
    for (const char* t : {"kitprima", "estoque", "cep", "trabalhador"})
      p->executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    // The kits' products and the raw materials their lines name.
    p->executa(QStringLiteral("insert into estoque (empresa,codigo,descricao,precocusto,precovenda) select 'LOJA',"
                              "concat('K',lpad(seq,5,'0')),concat('Kit ',seq),0,10 from seq_1_to_%1")
                   .arg(kKits));
    p->executa(QStringLiteral("insert into estoque (empresa,codigo,descricao,precocusto,precovenda) select 'LOJA',"
                              "concat('M',lpad(seq,5,'0')),concat('Materia ',seq),1.5,3 from seq_1_to_%1")
                   .arg(110));
    p->executa(
        QStringLiteral("insert into kitprima (empresa,codigoproduto,codigo,qtde,precocusto,empresabaixa) "
                       "select 'LOJA',concat('K',lpad(k.seq,5,'0')),concat('M',lpad(mod(k.seq,100)+l.seq,5,'0')),"
                       "l.seq,0,'LOJA' from seq_1_to_%1 k, seq_1_to_%2 l")
            .arg(kKits)
            .arg(kLinhasPorKit));
    p->executa(
        QStringLiteral("insert into cep (cep,uf,cidade,bairro,logradouro) select "
                       "concat(lpad(seq,5,'0'),'-',lpad(mod(seq,1000),3,'0')),'PE',concat('CIDADE ',mod(seq,185)),"
                       "concat('BAIRRO ',mod(seq,900)),concat('RUA ',seq) from seq_1_to_%1")
            .arg(kCeps));
    p->executa(
        QStringLiteral("insert into trabalhador (nome,companhia,sede,cidade,cpf,identidade,nascimento,endereco,bairro,"
                       "email,historico) select concat('TRABALHADOR ',seq),concat('EMPRESA ',mod(seq,300)),"
                       "concat('SEDE ',mod(seq,12)),concat('CIDADE ',mod(seq,185)),lpad(seq,11,'0'),lpad(seq,9,'0'),"
                       "'1980-01-01',concat('RUA ',seq),concat('BAIRRO ',mod(seq,900)),concat('t',seq,'@x.com'),"
                       "'Associado desde a fundação' from seq_1_to_%1")
            .arg(kTrabalhadores));
  });
}

// Paints the whole window now and lets the events it raised run.
void pinta(QWidget* w) {
  w->repaint();
  QCoreApplication::processEvents();
}

void pressionaTecla(QWidget* w, int Tecla) {
  QKeyEvent baixa(QEvent::KeyPress, Tecla, Qt::NoModifier);
  QKeyEvent solta(QEvent::KeyRelease, Tecla, Qt::NoModifier);
  QApplication::sendEvent(w, &baixa);
  QApplication::sendEvent(w, &solta);
}

// The raw-material kits as the production module's opener shows them: one row
// per kit in the grid, its lines in the detail grid, modally.
void abreKits(TTabelasAdmin* t) {
  t->Geral();
  t->Tabela->TabGen.SQL.SetText(
      QStringLiteral("select * from kitprima group by kitprima.empresa,codigoproduto order by kitprima.codigoproduto"));
  t->Tabela->AuxGen.SQL.SetText(QStringLiteral("select * from kitprima where codigoproduto=''"));
  t->DbgQuery->SetDataSource(&t->Tabela->DsAuxGen);
  t->DefineTabela(&t->Tabela->TabGen, &t->Tabela->DsTabGen, QStringLiteral("Kit de Matéria Prima"), QStringLiteral("M"),
                  QString(), false, QString(), QStringLiteral("kitprima"), 0);
}

// From the opener's call to the first page of kits painted.
void BM_AbreKits_2000de10Linhas(benchmark::State& state) {
  kvtest::Partida& l = loja();
  int registros = 0;
  for (auto _ : state) {
    QElapsedTimer relogio;
    double ms = 0;
    l.roteiro.janela({[&](QObject* j) {
                        pinta(static_cast<QWidget*>(j));
                        ms = relogio.nsecsElapsed() / 1e6;
                        registros = static_cast<TTabelasAdmin*>(j)->Grid1->DataSet()->RecordCount();
                      },
                      kv::teste::pressiona(QStringLiteral("BtSaida"))});
    relogio.start();
    abreKits(new TTabelasAdmin());
    state.SetIterationTime(ms / 1000.0);
  }
  if (registros != kKits) state.SkipWithError("a grade não mostrou todos os kits");
}

// A page down on the open kits and the repaint of the new page (its kits'
// costs and lines read again).
void BM_PaginaAbaixoKits(benchmark::State& state) {
  kvtest::Partida& l = loja();
  QString depois;
  for (auto _ : state) {
    double ms = 0;
    l.roteiro.janela({[&](QObject* j) {
                        auto* t = static_cast<TTabelasAdmin*>(j);
                        pinta(t);
                        t->Grid1->setFocus();
                        QElapsedTimer relogio;
                        relogio.start();
                        pressionaTecla(t->Grid1, Qt::Key_PageDown);
                        pinta(t);
                        ms = relogio.nsecsElapsed() / 1e6;
                        depois = t->Grid1->DataSet()->FieldByName(QStringLiteral("codigoproduto"))->AsString();
                      },
                      kv::teste::pressiona(QStringLiteral("BtSaida"))});
    abreKits(new TTabelasAdmin());
    state.SetIterationTime(ms / 1000.0);
  }
  if (depois.isEmpty() || depois == u"K00001") state.SkipWithError("a página não desceu");
}

// From the filter's button to the filtered postal codes painted (code starting
// with "0", city starting with "CIDADE 1": about 5,000 of the 100,000 rows).
void BM_FiltraCep_100mil(benchmark::State& state) {
  kvtest::Partida& l = loja();
  int achados = 0;
  for (auto _ : state) {
    double ms = 0;
    l.roteiro.janela({[&](QObject* j) {
                        auto* t = static_cast<TTabelasAdmin*>(j);
                        pinta(t);
                        t->FiltroClick(t->BtFiltro);
                        t->FtCep->setText(QStringLiteral("0"));
                        t->FtCidade->setText(QStringLiteral("CIDADE 1"));
                        QElapsedTimer relogio;
                        relogio.start();
                        t->SigaFiltrarClick(t);
                        pinta(t);
                        ms = relogio.nsecsElapsed() / 1e6;
                        achados = t->Grid1->DataSet()->RecordCount();
                      },
                      kv::teste::pressiona(QStringLiteral("BtSaida"))});
    (new TTabelasAdmin())->EditarCep(QStringLiteral("M"));
    state.SetIterationTime(ms / 1000.0);
  }
  if (achados == 0) state.SkipWithError("o filtro não achou nenhum CEP");
}

// From the workers' opener to its grid painted (its complementary rows and
// history page among the pages).
void BM_AbreTrabalhadores_100mil(benchmark::State& state) {
  kvtest::Partida& l = loja();
  int registros = 0;
  for (auto _ : state) {
    QElapsedTimer relogio;
    double ms = 0;
    l.roteiro.janela({[&](QObject* j) {
                        pinta(static_cast<QWidget*>(j));
                        ms = relogio.nsecsElapsed() / 1e6;
                        registros = static_cast<TTabelasAdmin*>(j)->Grid1->DataSet()->RecordCount();
                      },
                      kv::teste::pressiona(QStringLiteral("BtSaida"))});
    relogio.start();
    (new TTabelasAdmin())->EditarSindicatoTrabalhador(QStringLiteral("M"));
    state.SetIterationTime(ms / 1000.0);
  }
  if (registros != kTrabalhadores) state.SkipWithError("a grade não mostrou todos os trabalhadores");
}

// From the filter's button to the workers painted (name starting with
// "TRABALHADOR 1", city starting with "CIDADE 1": about 6,000 rows).
void BM_FiltraTrabalhadores_100mil(benchmark::State& state) {
  kvtest::Partida& l = loja();
  int achados = 0;
  for (auto _ : state) {
    double ms = 0;
    l.roteiro.janela({[&](QObject* j) {
                        auto* t = static_cast<TTabelasAdmin*>(j);
                        pinta(t);
                        t->FiltroClick(t->BtFiltro);
                        t->PnFiltrar->findChild<QLineEdit*>(QStringLiteral("FtTrabalhadorNome"))
                            ->setText(QStringLiteral("TRABALHADOR 1"));
                        t->PnFiltrar->findChild<QLineEdit*>(QStringLiteral("FtTrabalhadorCidade"))
                            ->setText(QStringLiteral("CIDADE 1"));
                        QElapsedTimer relogio;
                        relogio.start();
                        t->SigaFiltrarClick(t);
                        pinta(t);
                        ms = relogio.nsecsElapsed() / 1e6;
                        achados = t->Grid1->DataSet()->RecordCount();
                      },
                      kv::teste::pressiona(QStringLiteral("BtSaida"))});
    (new TTabelasAdmin())->EditarSindicatoTrabalhador(QStringLiteral("M"));
    state.SetIterationTime(ms / 1000.0);
  }
  if (achados == 0 || achados == kTrabalhadores) state.SkipWithError("o filtro não separou os trabalhadores");
}

}  // namespace

BENCHMARK(BM_AbreTrabalhadores_100mil)
    ->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 10); })
    ->UseManualTime();
BENCHMARK(BM_FiltraTrabalhadores_100mil)
    ->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 10); })
    ->UseManualTime();
BENCHMARK(BM_AbreKits_2000de10Linhas)
    ->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 10); })
    ->UseManualTime();
BENCHMARK(BM_PaginaAbaixoKits)
    ->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 10); })
    ->UseManualTime();
BENCHMARK(BM_FiltraCep_100mil)
    ->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 20); })
    ->UseManualTime();

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
