// The stock listings where a clerk waits, against the test server: types 02 (the
// product query straight into its template) and 11 (broken by group through the
// work tables) over 100,000 products, and type 44 over 20,000 grid cells, each
// from "Siga" to the first page of its preview drawn.
//
// Run with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info. Each repetition is one call; the median (p50)
// and the 95th percentile (p95) are reported, in milliseconds.
#include <QImage>

#include "app/core/FrmVariaveis.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvRelatorioPintor.h"
#include "reports/EstImpressao.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

constexpr int kProdutos = 100000;
constexpr int kProdutosGrade = 2000;  // ten cells each

kvtest::Partida& lojaListagens() {
  return kvbench::Loja([](kvtest::Partida& p) {
    DefineEmpresaLogada(QStringLiteral("LOJA"));
    for (const char* t : {"estoque", "empresa", "grade", "gradedesc1", "gradedesc2", "grademovimento"})
      p.executa(QStringLiteral("delete from ") + QLatin1String(t));
    p.executa(QStringLiteral("insert into empresa (descricao, empresanomecompleto) values ('LOJA','Loja Bench Ltda')"));
    p.executa(QStringLiteral(
                  "insert into estoque (empresa,codigo,codigofornecedor,descricao,unidade,grupo,subgrupo,saldo,"
                  "precocompra,precocusto,customedio,precovenda,precorevenda,atualizadodatahora) select 'LOJA',"
                  "lpad(seq,6,'0'),concat('F',seq),concat('Produto ',seq),'UN',concat('GRUPO ',seq mod 100),"
                  "concat('SUB ',seq mod 37),seq mod 50,seq/200,seq/150,seq/160,seq/100,seq/110,"
                  "'2026-01-01' + interval seq second from seq_1_to_%1")
                  .arg(kProdutos));
    p.executa(QStringLiteral("insert into gradedesc1 (recno, gradedesc1) select seq, concat('T',seq) from seq_1_to_5"));
    p.executa(QStringLiteral("insert into gradedesc2 (recno, gradedesc2) select seq, concat('COR ',seq) from seq_1_to_2"));
    p.executa(QStringLiteral("insert into grade (id_estoque, id_gradedesc1, id_gradedesc2) select estoque.recno, d1.seq,"
                             " d2.seq from estoque join seq_1_to_5 d1 join seq_1_to_2 d2 where estoque.codigo<=%1")
                  .arg(kProdutosGrade));
    p.executa(QStringLiteral("insert into grademovimento (id_grade, tipo, qtde) select recno, '2', 10 from grade union all"
                             " select recno, '1', 3 from grade"));
  });
}

estimp::PedidoListagem pedidoBench(int Tipo, const QString& Consulta) {
  estimp::PedidoListagem x;
  x.Consulta = Consulta;
  x.Filtro = QStringLiteral(" (Todo o Arquivo)");
  x.Ordem = QStringLiteral("codigo");
  x.Empresa = QStringLiteral("LOJA");
  x.Tipo = Tipo;
  x.Usuario = QStringLiteral("Bench");
  x.NomeLoja = QStringLiteral("LOJA BENCH");
  x.Nomes.V = QStringLiteral("R$ Venda");
  return x;
}

// "Siga" until the preview's first page is drawn.
void siga(benchmark::State& st, int Tipo, const QString& Consulta, int PaginasMinimas) {
  kvtest::Partida& p = lojaListagens();
  int paginas = 0;
  DefineJanelaRelatorioFast([&paginas](TRLReport&, const kv::rel::Paginas& pg) {
    benchmark::DoNotOptimize(kv::rel::ImagemPagina(pg.Lista.at(0), 96));
    paginas = pg.Quantidade();
  });
  for (auto _ : st) {
    TZQuery estoque;
    const estimp::Desfecho d =
        estimp::ExecutaListagemEstoque(*p.rede(), p.amb.db().Tmp, estoque, pedidoBench(Tipo, Consulta), nullptr,
                                       &p.amb.db().Local);
    if (d != estimp::Desfecho::Visualizado) st.SkipWithError("a listagem não chegou à prévia");
  }
  DefineJanelaRelatorioFast({});
  if (paginas < PaginasMinimas) st.SkipWithError("a prévia não tem as páginas esperadas");
}

void BM_Tipo02_100milProdutos(benchmark::State& st) {
  siga(st, 2, QStringLiteral("select * from estoque order by codigo"), 1000);
}
void BM_Tipo11_100milProdutos(benchmark::State& st) {
  siga(st, 11, QStringLiteral("select * from estoque order by codigo"), 1000);
}
void BM_Tipo44_20milCelulas(benchmark::State& st) {
  siga(st, 44, QStringLiteral("select * from estoque where codigo<='%1' order by codigo").arg(kProdutosGrade, 6, 10, QLatin1Char('0')),
       200);
}

}  // namespace

BENCHMARK(BM_Tipo02_100milProdutos)->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 3); });
BENCHMARK(BM_Tipo11_100milProdutos)->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 3); });
BENCHMARK(BM_Tipo44_20milCelulas)->Apply([](benchmark::internal::Benchmark* b) { kvbench::comPercentis(b, 3); });

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
