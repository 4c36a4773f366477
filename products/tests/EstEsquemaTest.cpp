// Every table and column that the save's lookups and the propagation of a
// product change name exists in the schema.
#include "products/tests/ProdutosTeste.h"

namespace kvtest {
namespace {

using EsquemaProduto = ProdutosTeste;

// Asks the connected database's own catalogue, so no rows are needed in any table. The first half
// can fail the test; the second half only reports and holds no expectation.
TEST_F(EsquemaProduto, TabelasEColunasDaGravacaoEDaPropagacaoExistem) {
  // Write the names in lowercase: the queries below lowercase only the catalogue's side, and the
  // later contains() is case-sensitive, so a table typed in capitals would be reported as left
  // out.
  const std::vector<std::pair<const char*, std::vector<const char*>>> nomes = {
      {"estoque",
       {"recno",
        "empresa",
        "empresabaixa",
        "codigo",
        "descricao",
        "codigofornecedor",
        "unidade",
        "detalhada",
        "peso",
        "localizacao",
        "fornecedor",
        "grupo",
        "subgrupo",
        "ncm",
        "cest",
        "tipoproduto",
        "tributaria",
        "tributariaconsumidor",
        "precocusto",
        "precocompra",
        "precovenda",
        "precopromocao",
        "precorevenda",
        "precopromocaorevenda",
        "precominimo",
        "customedio",
        "margemlucro",
        "margemlucrorevenda",
        "atualizadodatahora",
        "atualizado_lojakelvor"}},
      {"tabcest", {"ncm", "cest"}},
      {"pisanp", {"codigo"}},
      {"tributo", {"empresa", "codigo", "descricao"}},
      {"generoitem", {"codigo"}},
      {"pisservico", {"codigo"}},
      {"grade", {"recno", "id_estoque", "id_gradedesc1", "id_gradedesc2", "codigofornecedor"}},
      {"gradedesc1", {"recno", "gradedesc1"}},
      {"gradedesc2", {"recno", "gradedesc2"}},
      {"estoqueunidade", {"id_estoque", "empresa", "codigofornecedor", "unidade", "qtde"}},
      {"estoquereferencia", {"id_estoque"}},
      {"kit", {"empresa", "kitcodigo", "codigoproduto"}},
      {"vendadet", {"empresa", "codigo", "descricao", "detalhada", "unidade"}},
      {"grademovimento", {"empresa", "codigo", "id_grade"}},
      {"osdet", {"empresa", "codigo", "descricao", "detalhada", "unidade"}},
      {"seriecp", {"empresa", "codigo"}},
      {"serie", {"empresa", "codigo"}},
      {"kitprima", {"codigo", "codigoproduto"}},
      {"dethst", {"empresa", "codigo", "descricao", "detalhada", "unidade"}},
      {"vendedorcom", {"empresa", "codigo", "nome"}},
      {"osdethst", {"empresa", "codigo", "descricao", "detalhada", "unidade"}},
      {"matprima", {"empresa", "codigo", "codigorelacao", "descricao", "unidade"}},
      {"produtos", {"empresa", "codigo", "descricao", "unidade"}},
      {"prodthst", {"empresa", "codigo", "unidade"}},
      {"validade", {"empresa", "codigo"}},
      {"cotacao", {"codigo"}},
      {"estoquepreco", {"codigo"}},
      {"precohora", {"id_estoque", "diasemana", "horainicio", "horafim"}},
      {"unidade", {"descricao"}},
      {"natureza", {"codigo"}},
      {"vendedor", {"nome"}},
      {"configsped",
       {"per_suframa", "per_cssl", "per_uea", "per_fmpes", "per_creditoestimulo", "per_fti", "per_ext01", "per_ext02",
        "per_ext03", "per_ext04"}},
  };
  // Misses are gathered instead of stopping at the first, so one run names them all.
  QStringList faltam;
  // One query per table and column pair, limited by database() to the current schema. A missing
  // table needs no check of its own: it counts 0 for each of its columns, so without tabcest the
  // list gets tabcest.ncm and tabcest.cest.
  for (const auto& [tabela, colunas] : nomes)
    for (const char* coluna : colunas)
      if (valor(QStringLiteral("select count(*) from information_schema.columns where table_schema=database() and "
                               "lower(table_name)='%1' and lower(column_name)='%2'")
                    .arg(QLatin1String(tabela), QLatin1String(coluna))) == "0")
        faltam << QStringLiteral("%1.%2").arg(QLatin1String(tabela), QLatin1String(coluna));
  // EXPECT rather than ASSERT lets the report below run even when names are missing.
  EXPECT_EQ(faltam, QStringList());

  // For the record: the tables with a product code and a company that a code
  // change leaves alone.
  QStringList conhecidas;
  // Only the table name matters here: cotacao, listed above with codigo alone, still counts as
  // known and is not reported.
  for (const auto& [tabela, colunas] : nomes) conhecidas << QString::fromLatin1(tabela);
  // The self-join pairs a table's codigo column with its empresa column, so a table having just
  // one of them drops out. Column names are unique within a table, so each table comes back once.
  const QStringList outras = linhas(
      "select lower(c.table_name) from information_schema.columns c join information_schema.columns e on "
      "e.table_schema=c.table_schema and e.table_name=c.table_name and lower(e.column_name)='empresa' where "
      "c.table_schema=database() and lower(c.column_name)='codigo' order by 1");
  // A table landing here does not fail the test.
  QStringList fora;
  for (const QString& t : outras)
    if (!conhecidas.contains(t)) fora << t;
  // Goes into the XML or JSON result as a property of this test.
  RecordProperty("tabelas_fora", fora.join(u' ').toStdString());
  // The toUtf8() temporary lives until printf returns, which keeps constData() valid.
  std::printf("tabelas com codigo e empresa fora da propagação: %s\n", fora.join(u' ').toUtf8().constData());
}

}  // namespace
}  // namespace kvtest
