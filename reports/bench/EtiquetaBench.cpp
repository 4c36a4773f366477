// Product labels where a clerk waits, against the test server: the register's batch
// over 100,000 products (one label each); 5,000 labels from "Siga" (the batch spread
// over the label data table) to the generic layout's first prepared page, and to
// a PDF of all its pages.
//
// Run with the test server started (scripts/testdb.sh start <folder>) and
// KV_TESTDB_INFO=<folder>/info. Each repetition is one call; the median (p50)
// and the 95th percentile (p95) are reported, in milliseconds.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/core/FrmVariaveis.h"
#include "db/CriadorTabelas.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvRelatorio.h"
#include "platform/gui/KvRelatorioPintor.h"
#include "products/EstEtiquetaRegras.h"
#include "reports/EtiquetaLayouts.h"
#include "reports/EtiquetaRegras.h"
#include "tests/support/KvBench.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

constexpr int kProdutos = 100000;
// Spread over 50 batch rows this is 100 labels a row, and at four labels across it gives 5,000 / 4
// = 1,250 printed lines.
constexpr int kEtiquetas = 5000;

// Set by the fill in loja(). The benchmarks work with the reference loja() returns, not with this
// pointer.
kvtest::Partida* p = nullptr;

kvtest::Partida& loja() {
  return kvbench::Loja([](kvtest::Partida& l) {
    p = &l;
    DefineEmpresaLogada(QStringLiteral("LOJA"));
    p->executa(QStringLiteral("delete from estoque"));
    // Codes are padded to six digits, which 100000 fills exactly, and prices run from 0.01 to
    // 1000.00 (seq/100).
    p->executa(QStringLiteral("insert into estoque (empresa,codigo,codigofornecedor,descricao,unidade,precovenda,"
                              "tipoproduto,ativo,codbarra) select 'LOJA',lpad(seq,6,'0'),concat('F',seq),"
                              "concat('Produto ',seq),'UN',seq/100,'Produto','S',1 from seq_1_to_%1")
                   .arg(kProdutos));
  });
}

void BM_LoteDoCadastro_100milProdutos(benchmark::State& state) {
  kvtest::Partida& l = loja();
  etqcad::OpcoesLote o;
  // One label for each product, so the batch must come out with exactly kProdutos rows, which the
  // check after the loop relies on.
  o.UmaEtiqueta = true;
  o.Fantasia = QStringLiteral("LOJA");
  etqcad::ResultadoLote r;
  for (auto _ : state)
    r = etqcad::PreparaLote(l.rede(), &l.amb.db().Tmp, NomeTabelaMaquina(QStringLiteral("tempdetalhe")),
                            NomeTabelaMaquina(QStringLiteral("tempcodbarra")), o);
  // Checked outside the timed loop, on the result of the last pass.
  if (r.Linhas != kProdutos) state.SkipWithError("o lote não tem uma linha por produto");
}

// A batch of 5,000 labels in 50 rows of 100.
void loteDeEtiquetas(kvtest::Partida& l) {
  const QString lote = NomeTabelaMaquina(QStringLiteral("tempdetalhe"));
  // The register's batch benchmark uses the table of the same name. Rows left in it would add
  // labels to the 5,000 counted on here.
  ExecutaSqlLancamento(QStringLiteral("delete from ") + lote, {}, &l.amb.db().Tmp);
  l.amb.executaTmp(QStringLiteral("insert into ") + lote +
                   QStringLiteral(" (empresa,codigo,codigofornecedor,descricao,qtde,precovenda) select 'LOJA',"
                                  "lpad(seq,7,'0'),concat('F',seq),concat('PRODUTO ',seq),%1,seq from seq_1_to_50")
                       .arg(kEtiquetas / 50));
}

// Follows the path of "Siga": open the batch, spread it over the label table, open that table,
// then build and prepare the form. The form reads through ds and dados, which belong to the
// caller, so they must outlive the form returned.
std::unique_ptr<etiqueta::FormaGenerica> sigaGenerica(kvtest::Partida& l, TZQuery& lote, TZQuery& dados,
                                                      TDataSource& ds) {
  etiqueta::Config c;
  c.QtdeColunas = 4;
  c.ComprimentoBarra = 180;
  c.AlturaBarra = 40;
  c.AlturaEtiqueta = 96;
  c.SemPreco = false;
  c.ImprimeNomeBarra = QStringLiteral("T");
  const QString tabela = NomeTabelaMaquina(QStringLiteral("tempcodbarra"));
  AbreConsultaParametros(&lote, &l.amb.db().Tmp,
                         etiqueta::SqlLote(NomeTabelaMaquina(QStringLiteral("tempdetalhe"))), {});
  etiqueta::PreparaTabela(&l.amb.db().Tmp, tabela, lote, c, QStringLiteral("LOJA"));
  // Opened only after PreparaTabela has written the labels, since an earlier opening would not
  // show them.
  AbreConsultaParametros(&dados, &l.amb.db().Tmp, QStringLiteral("select * from ") + tabela, {});
  auto f = etiqueta::CriaFormaGenerica(&ds);
  etiqueta::ColocaDadosBarraGenerica(*f, c);
  f->QrCodigoBarra->Prepare();
  return f;
}

void BM_Siga5milEtiquetas_PrimeiraPagina(benchmark::State& state) {
  kvtest::Partida& l = loja();
  // The batch is written once before timing. Each pass spreads it again inside sigaGenerica, so
  // that part is measured.
  loteDeEtiquetas(l);
  int paginas = 0;
  for (auto _ : state) {
    // The queries and the data source are declared before the form, so at the end of each pass the
    // form is destroyed first, while what it reads still exists.
    TZQuery lote(&l.amb.db().Tmp), dados(&l.amb.db().Tmp);
    TDataSource ds(&dados);
    auto f = sigaGenerica(l, lote, dados, ds);
    const QImage primeira = kv::rel::ImagemPagina(f->QrCodigoBarra->Pages().Lista.at(0), 96);
    benchmark::DoNotOptimize(primeira);
    paginas = f->QrCodigoBarra->Pages().Quantidade();
  }
  // Guards against a run that measured too little: 1,250 lines on fewer than 100 pages would mean
  // more than 12 lines to a page.
  if (paginas < 100) state.SkipWithError("as 1.250 linhas não deram as páginas esperadas");
}

void BM_Siga5milEtiquetas_Pdf(benchmark::State& state) {
  kvtest::Partida& l = loja();
  loteDeEtiquetas(l);
  QTemporaryDir dir;
  bool gravou = false;
  for (auto _ : state) {
    TZQuery lote(&l.amb.db().Tmp), dados(&l.amb.db().Tmp);
    TDataSource ds(&dados);
    auto f = sigaGenerica(l, lote, dados, ds);
    // Each pass writes over the same file in the temporary folder, and the check below sees the
    // result of the last one.
    gravou = kv::rel::GravaPdf(f->QrCodigoBarra->Pages(), dir.filePath(QStringLiteral("etiquetas.pdf")));
  }
  if (!gravou) state.SkipWithError("o PDF não foi gravado");
}

}  // namespace

BENCHMARK(BM_LoteDoCadastro_100milProdutos)->Apply([](benchmark::internal::Benchmark* b) {
  kvbench::comPercentis(b, 3);
});
BENCHMARK(BM_Siga5milEtiquetas_PrimeiraPagina)->Apply([](benchmark::internal::Benchmark* b) {
  kvbench::comPercentis(b, 5);
});
BENCHMARK(BM_Siga5milEtiquetas_Pdf)->Apply([](benchmark::internal::Benchmark* b) {
  kvbench::comPercentis(b, 3);
});

int main(int argc, char** argv) { return kvbench::executa(argc, argv); }
