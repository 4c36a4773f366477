// The filter panel's rules without a window: the page of a table, the condition
// of the filled fields (escaped), the statements of a run and of a cancel, and the
// refusals of the envelope range.
#include <gtest/gtest.h>

#include <QHash>

#include "tables/TabFiltroRegras.h"

namespace {

QString condicao(const char* tabela, const char* dados, QHash<QString, QString> campos) {
  const PaginaFiltro* p = PaginaDoFiltro(tabela, dados);
  if (!p) return "<sem página>";
  return CondicaoFiltro(
      *p, [campos](const QString& c) { return campos.value(c); },
      [](const QString& d) { return d == "BOLO" ? QString("77") : QString(); });
}

TEST(TabFiltroRegras, CondicoesDasPaginas) {
  struct Caso {
    const char *nome, *tabela, *dados;
    QHash<QString, QString> campos;
    const char* esperado;
  };
  for (const Caso& c : {
           Caso{"NadaPreenchido", "cidade", "", {}, ""},
           Caso{"ComecaEContem",
                "cidade",
                "",
                {{"FtCidadeCodigo", "26"}, {"FtCidadeDescricao", "REC"}},
                " where cidadecodigo like '26%' and cidade like '%REC%'"},
           Caso{"AspasFiltramSemQuebrar",
                "cidade",
                "",
                {{"FtCidadeDescricao", "D'AVILA"}},
                " where cidade like '%D''AVILA%'"},
           Caso{"BrancosSaoCriterio", "cep", "", {{"FtBairro", "  "}}, " where Bairro like '  %'"},
           Caso{"Igual", "cep", "", {{"FtUf", "PE"}}, " where uf='PE'"},
           Caso{"XmlCodigoIgnoraDescricao",
                "codorigfornec",
                "",
                {{"FtCodigoXml", "9"}, {"FtDescricaoXml", "X"}},
                " where codigo like '%9%'"},
           Caso{"XmlSoDescricao", "codorigfornec", "", {{"FtDescricaoXml", "X"}}, " where descricaofornec='X'"},
           Caso{"KitPrimeiroPreenchido",
                "kitprima",
                "",
                {{"FtKitPrimaDescricao", "BOLO"}, {"FtKitPrimaGrupo", "G"}},
                " where CodigoProduto='77'"},
           Caso{"KitGrupo",
                "kitprima",
                "",
                {{"FtKitPrimaGrupo", "G"}},
                " inner join estoque on codigoproduto=estoque.codigo where estoque.grupo='G'"},
           Caso{"CorreioPendente", "correio", "", {{"CkPendenteConfirmacao", "S"}}, " where quemconfirmou=''"},
           Caso{"CorreioAmbos", "correio", "", {{"CkPendenteConfirmacao", "S"}, {"CkConfirmado", "S"}}, ""},
           Caso{"ModulosSempreTemTecnologia", "modulos", "", {{"RbApp", "S"}}, " where tech='App'"},
           Caso{"BancoStrSoJuncao",
                "perfilbancostr",
                "",
                {},
                " inner join perfilbanconome on id_arquivo=perfilbanconome.recno "},
           Caso{"Lacre",
                "",
                "Intervencao",
                {{"FtLacre", "12"}},
                " where (numero1 like '12%' or numero2 like '12%' or numero3 like '12%' or numero4 like '12%' or "
                "numero5 like '12%' or numero6 like '12%')"},
           Caso{"SintegraDatas",
                "",
                "Sint60A",
                {{"EdInicio", "01/02/2026"}, {"EdFim", "__/__/____"}},
                " where emissao>='2026-02-01'"},
           Caso{"CentroDeResultado", "", "ccustop", {{"FtCentroResultado", "VEN"}}, " where descricao like '%VEN%'"},
       }) {
    EXPECT_EQ(condicao(c.tabela, c.dados, c.campos), c.esperado) << c.nome;
  }
}

TEST(TabFiltroRegras, TabelasSemPaginaNaoFiltram) {
  for (const char* t : {"bordero", "ccustos", "sysint", "master", "setor"})
    EXPECT_EQ(PaginaDoFiltro(t, ""), nullptr) << t;
  EXPECT_EQ(PaginaDoFiltro("", "bordero"), nullptr);
  EXPECT_EQ(PaginaDoFiltro("cidade", "")->Foco, "FtCidadeCodigo");
  EXPECT_EQ(PaginaDoFiltro("", "ccustop")->Foco, "FtCentroResultado");
}

TEST(TabFiltroRegras, Statements) {
  EXPECT_EQ(StatementFiltro(*PaginaDoFiltro("cidade", ""), " where uf='PE'", "cidade"),
            "select * from cidade  where uf='PE' order by cidade");
  EXPECT_EQ(StatementFiltro(*PaginaDoFiltro("estoquepreco", ""), "", "tabelacodigo"),
            "select * from estoquepreco  group by tabelacodigo");
  EXPECT_EQ(StatementFiltro(*PaginaDoFiltro("kitprima", ""), "", "descricao"),
            "select * from kitprima  group by kitprima.empresa,codigoproduto order by kitprima.descricao");
  EXPECT_EQ(StatementFiltro(*PaginaDoFiltro("", "CalimoPerfil"), " where ativo='S'", "x"),
            "select * from calimoperfil  where ativo='S'");
  // A cancel reads every table again without its condition.
  EXPECT_EQ(StatementSemFiltro("cidade", "", "cidade"), "select * from cidade  order by cidade");
  EXPECT_EQ(StatementSemFiltro("", "SindicatoTriagem", "recno"), "select * from sindicatotriagem  order by recno");
  EXPECT_EQ(LegendaSemFiltro("sindicatotriagem", 3), "Tabela de Sindicatotriagem - 3 Registro(s)");
}

TEST(TabFiltroRegras, FaixaDeEnvelopes) {
  EXPECT_EQ(ValidaFaixaEnvelope(5, 5, "Ana").Foco, "NumeroFinal");
  EXPECT_EQ(ValidaFaixaEnvelope(0, 5, "Ana").Mensagem, "Ana, o Número Inicial não pode ser igual a zero !!!");
  EXPECT_EQ(ValidaFaixaEnvelope(0, 5, "Ana").Foco, "NumeroInicial");
  EXPECT_TRUE(ValidaFaixaEnvelope(3, 5, "Ana").Mensagem.isEmpty());
}

}  // namespace
