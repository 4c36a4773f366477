// The product register screen where a user waits, against the test server and
// through the screen (offscreen), on 100,000 products: from the opener's call to
// the list shown and painted; and moving from product to product with the
// related units' tab open (the tab's rows loaded for each product, the window
// painted).
//
// Run with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info. Each repetition is one call; the median (p50)
// and the 95th percentile (p95) are reported, in milliseconds.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/core/FrmVariaveis.h"
#include "db/KvConnect.h"
#include "common/SessaoPrograma.h"
#include "db/UntFuncoesSql.h"
#include "products/gui/EstCad.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvDireitosTeste.h"

namespace {

constexpr int kProdutos = 100000;
constexpr int kTrocas = 200;

kvtest::Partida* p = nullptr;

kvtest::Partida& loja() {
  return kvbench::Loja([](kvtest::Partida& l) {
    p = &l;
    DefineEmpresaLogada(QStringLiteral("LOJA"));
    kvtest::DireitosDoLogado() = {QStringLiteral("estincluirestoque"), QStringLiteral("estalterarestoque"),
                                QStringLiteral("estexcluirestoque"), QStringLiteral("vercustos")};
    for (const char* t : {"estoque", "estoqueunidade"})
      p->executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p->executa(QStringLiteral("insert into estoque (empresa,codigo,descricao,unidade,precovenda,tipoproduto,ativo,"
                              "atualizadodatahora) select 'LOJA',lpad(seq,6,'0'),concat('Produto ',seq),'UN',1,"
                              "'Produto','S','2026-01-01' + interval seq minute from seq_1_to_%1")
                   .arg(kProdutos));
    // Two related units for every product.
    p->executa(
        QStringLiteral("insert into estoqueunidade (id_estoque,empresa,unidade,qtde) select e.recno,'LOJA',"
                       "if(u.seq=1,'CX','FD'),6*u.seq from estoque e, seq_1_to_2 u"));
    p->executa(QStringLiteral("delete from empresa"));
    p->executa(QStringLiteral("insert into empresa (descricao,ativo) values ('LOJA','S')"));
    MontaEmpresasVisiveisDoPrograma();
  });
}

// Paints the whole window now and lets the events it raised run.
void pinta(QWidget* w) {
  w->repaint();
  QCoreApplication::processEvents();
}

void fecha() {
  if (EstoqueCadastro) EstoqueCadastro->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_AbreCadastro_100milProdutos(benchmark::State& state) {
  loja();
  int linhas = 0;
  for (auto _ : state) {
    AbreCadastroEstoque();
    pinta(EstoqueCadastro);
    state.PauseTiming();
    linhas = EstoqueCadastro->Arquivos->Estoque.RecordCount();
    fecha();
    state.ResumeTiming();
  }
  if (linhas != 100) state.SkipWithError("a lista não mostrou os 100 últimos");
}

void BM_TrocaProduto_AbaUnidadeAberta(benchmark::State& state) {
  loja();
  if (!EstoqueCadastro) {
    AbreCadastroEstoque();
    EstoqueCadastro->Pagina->setCurrentWidget(EstoqueCadastro->PgEstoqueUnidade);
    pinta(EstoqueCadastro);
  }
  TEstoqueCadastro* t = EstoqueCadastro;
  TZQuery& estoque = t->Arquivos->Estoque;
  for (auto _ : state) {
    estoque.Next();
    if (estoque.Eof()) estoque.First();
    pinta(t);
  }
  if (t->Arquivos->EstUnidade.RecordCount() != 2) state.SkipWithError("a aba não carregou as unidades do produto");
  // The screen stays open across the repetitions and goes with the last one,
  // before the shop's database is dropped.
  static int repeticoes = 0;
  if (++repeticoes == kTrocas) fecha();
}

}  // namespace

BENCHMARK(BM_AbreCadastro_100milProdutos)->Apply([](benchmark::internal::Benchmark* b) {
  kvbench::comPercentis(b, 10);
});
BENCHMARK(BM_TrocaProduto_AbaUnidadeAberta)->Apply([](benchmark::internal::Benchmark* b) {
  kvbench::comPercentis(b, kTrocas);
});

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
