// The size/colour grids where a user waits, against the test server: opening
// the grid distribution of a product of 200 cells (20 sizes by 10 colours) while
// 100,000 grid movements of 1,000 gridded products are stored, and the automatic
// grid creation of the register for 1,000 listed products (3 sizes by 2 colours:
// 6,000 cells, the old ones deleted first). Times per call in milliseconds.
//
// Run with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info.
#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include "app/core/FrmVariaveis.h"
#include "products/EstGradeAutoRegras.h"
#include "stock/GradeLancamentoRegras.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

kvtest::Partida* p = nullptr;

kvtest::Partida& loja() {
  return kvbench::Loja([](kvtest::Partida& l) {
    p = &l;
    DefineEmpresaLogada(QStringLiteral("LOJA"));
    NumeroMaquina = QStringLiteral("a0");
    for (const char* t : {"estoque", "grade", "gradedesc1", "gradedesc2", "grademovimento"})
      l.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    l.executa(QStringLiteral(
        "insert into estoque (recno,empresa,codigo,descricao,unidade,precovenda,tipoproduto,ativo) select seq,'LOJA',"
        "lpad(seq,6,'0'),concat('PRODUTO ',seq),'UN',1,'Produto','S' from seq_1_to_2000"));
    l.executa(QStringLiteral("insert into gradedesc1 (recno,gradedesc1) select seq,concat('T',seq) from seq_1_to_20"));
    l.executa(QStringLiteral("insert into gradedesc2 (recno,gradedesc2) select seq,concat('COR ',seq) from seq_1_to_10"));
    // Products 1001 to 2000 have a grid of 200 cells each: cell recno =
    // (product - 1001) * 200 + (size - 1) * 10 + colour.
    l.executa(QStringLiteral(
        "insert into grade (recno,id_estoque,id_gradedesc1,id_gradedesc2) select "
        "(e.seq-1001)*200+(d1.seq-1)*10+d2.seq,e.seq,d1.seq,d2.seq from seq_1001_to_2000 e "
        "join seq_1_to_20 d1 join seq_1_to_10 d2"));
    // 100,000 movements over those cells: purchases, sales and production.
    l.executa(QStringLiteral(
        "insert into grademovimento (tabela,empresa,numero,codigo,id_vendadet,id_grade,tipo,qtde) select 'vendadet','LOJA',"
        "concat('VN-',seq),lpad(1001+((seq*7)%200000) div 200,6,'0'),seq,1+(seq*7)%200000,"
        "elt(1+seq%4,'2','1','1','4'),1+seq%3 from seq_1_to_100000"));
  });
}

void BM_AbreGrade_200Celulas(benchmark::State& state) {
  loja();
  const ChamadaGrade c{QString(), QStringLiteral("001001"), QStringLiteral("LOJA"), QString(), QStringLiteral("1"),
                       QStringLiteral("estoque"), 10};
  qsizetype celulas = 0;
  for (auto _ : state) {
    const DistribuicaoGrade d(SessaoDoPrograma(), c);
    celulas = d.Celulas().size();
  }
  if (celulas != 200) state.SkipWithError("a grade não tem as 200 células");
}

void BM_CriaGradeAuto_1000Produtos(benchmark::State& state) {
  loja();
  QList<ProdutoGradeAuto> produtos;
  for (int i = 1; i <= 1000; ++i)
    produtos << ProdutoGradeAuto{QString::number(i), QString::number(i).rightJustified(6, u'0'),
                                 QStringLiteral("LOJA")};
  const QStringList tamanhos{QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3")};
  const QStringList cores{QStringLiteral("COR 1"), QStringLiteral("COR 2")};
  int escritas = 0;
  for (auto _ : state) escritas = CriarGradeAuto(produtos, tamanhos, cores);
  if (escritas != 6000 ||
      p->valor(QStringLiteral("select count(*) from grade where id_estoque<=1000 and codigofornecedor<>''")) !=
          u"6000")
    state.SkipWithError("a criação não escreveu as 6.000 células com seus códigos");
}

}  // namespace

BENCHMARK(BM_AbreGrade_200Celulas)->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 20); });
BENCHMARK(BM_CriaGradeAuto_1000Produtos)->Apply([](benchmark::internal::Benchmark* b) {
  kvbench::comPercentis(b, 5);
});

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
