// The stock listings' rules without a database: the captions with the settings'
// names, the type of a caption, the road of each type and the company term in
// the register's queries.
#include <gtest/gtest.h>

#include "reports/EstImpressaoRegras.h"

namespace {

using namespace estimp;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

TEST(EstImpressaoRegras, LegendasComOsNomesDosPrecos) {
  NomesPrecoConfig c;
  c.Simbolo = QStringLiteral("R$");
  // The spaces and the "&" around this name must not reach the captions: " &Varejo " is expected
  // as "Varejo" in types 2, 7, 25 and 30.
  c.NomePrecoVenda = QStringLiteral(" &Varejo ");
  c.NomePrecoPromocao = QStringLiteral("Oferta");
  c.NomeExtra1 = QStringLiteral("Cor&Tam");
  c.NomeExtra2 = QStringLiteral("E2");
  c.NomeExtra3 = QStringLiteral("E3");
  const QStringList l = LegendasTipos(NomesDasColunas(c));
  // A fatal assertion, because the indexing below would run past the end of a shorter list.
  ASSERT_EQ(l.size(), 45);
  // The list counts from zero and the types from one, so l[1] is type 2. Custo, Revenda and Margem
  // were left unset and show their default names, the two prices with the symbol in front.
  EXPECT_EQ(l[1], "Tipo 02 ( Código + Cód Fab + Descrição + Und + R$ Custo + Varejo + R$ Revenda + Margem % )");
  // The extra field keeps its "&"; the blank price names take the symbol.
  EXPECT_EQ(l[6], "Tipo 07 ( Código + Cód Fab + Descrição + Cor&Tam + Und + Grupo + Varejo )");
  EXPECT_EQ(l[9], "Tipo 10 ( Código + Cód Fab + Descrição + Und + Saldo + Estoque Mínimo + R$ Revenda + R$ Prom Revenda )");
  // The comparison is exact, so the double space before Varejo and the places without a "+" are
  // part of the expected text.
  EXPECT_EQ(l[29], "Tipo 30 [por Grupo] ( Código + Descrição + Und R$ Custo  Varejo Oferta % Icms + Cod Fiscal )");
  EXPECT_EQ(l[24], "Tipo 25 ( Código + Descrição + % Icms + Cód Fisc na Imp Fiscal +Varejo )");
  EXPECT_EQ(l[37], "Tipo 38 ( Código + Cód Fab + Descrição + Saldo + Estoque Mínimo + R$ Compra Cor&Tam )");
  EXPECT_EQ(l[44],
            "Tipo 45 [Quebra por Grupo x Menor Preço] ( Código + Descrição + Saldo + Meno Preço + R$ Custo Médio + "
            "R$ Custo + Inventário )");
  // Round trip: the number read back from each caption must be its position plus one, so rewording
  // the "Tipo NN" start of a caption breaks the lookup.
  for (int i = 0; i < 45; ++i) {
    EXPECT_EQ(TipoDaLegenda(l[i]), i + 1) << l[i].toStdString();
    EXPECT_FALSE(l[i].contains('"')) << l[i].toStdString();
  }
  // Zero means no type could be read; it cannot clash with a real one, since types start at 1.
  EXPECT_EQ(TipoDaLegenda(QStringLiteral("Tipo x1")), 0);
  EXPECT_EQ(TipoDaLegenda(QString()), 0);
}

TEST(EstImpressaoRegras, RoteiroDeCadaTipo) {
  int direto = 0, trabalho = 0;
  for (int t = 1; t <= 45; ++t) {
    const Roteiro r = RoteiroDoTipo(t);
    const bool generico = r.caminho == Caminho::GenericoAnalitico || r.caminho == Caminho::GenericoGrupo;
    // An empty model and a generic road go together in both directions, so each non-generic type
    // has to name its report file.
    EXPECT_EQ(r.modelo.isEmpty(), generico) << t;
    if (!generico) EXPECT_TRUE(r.modelo.endsWith(".fr3")) << t;
    // Comparing two booleans checks both sides: direct types from 2 to 21 must carry the company
    // title, and no other type may.
    EXPECT_EQ(r.titulo == Titulo::Empresa, t >= 2 && t <= 21 && r.caminho == Caminho::Direto) << t;
    direto += r.caminho == Caminho::Direto;
    trabalho += r.caminho == Caminho::TabelasTrabalho;
  }
  // With 27 direct types and 15 on work tables, three of the 45 are left for the other roads, type
  // 28 among them. Moving a type to another road means changing these totals.
  EXPECT_EQ(direto, 27);
  EXPECT_EQ(trabalho, 15);
  EXPECT_EQ(RoteiroDoTipo(17).modelo, "tabeladepreco17-22052017.fr3");
  // Types 12 and 33 share one model, so an edit to that report file shows in both.
  EXPECT_EQ(RoteiroDoTipo(33).modelo, RoteiroDoTipo(12).modelo);
  EXPECT_EQ(RoteiroDoTipo(28).caminho, Caminho::DiretoComTotais);
  EXPECT_EQ(RoteiroDoTipo(39).valores, Valores::MargemCompraCustoVenda);
  // A number past the last type also gives an empty model, as the generic roads do, so emptiness
  // alone does not tell an unknown type.
  EXPECT_TRUE(RoteiroDoTipo(46).modelo.isEmpty());
}

TEST(EstImpressaoRegras, TermoDaEmpresaAntesDaOrdem) {
  // The old condition goes in parentheses because "and" binds tighter than "or": without them,
  // grupo='A' or grupo='B' and empresa=:kvempresa would list group A of every company. The term
  // must also come before "order by" or "limit", and a query with no condition gains its own
  // "where". In the last case ordem_x only begins like a keyword and must stay inside the
  // condition.
  const struct {
    const char* consulta;
    const char* esperado;
  } casos[] = {
      {"select * from estoque order by atualizadodatahora desc limit 0,100",
       "select * from estoque where empresa=:kvempresa order by atualizadodatahora desc limit 0,100"},
      {"select * from estoque where grupo='A' or grupo='B' order by descricao",
       "select * from estoque where (grupo='A' or grupo='B') and empresa=:kvempresa order by descricao"},
      // Words inside quoted text and sub-queries are not clauses; any letter case.
      {"select * from estoque WHERE descricao like '%order by%' and grupo in (select g from x where y=1 order by g) "
       "ORDER BY codigofornecedor desc, descricao asc, atualizadodatahora desc",
       "select * from estoque where (descricao like '%order by%' and grupo in (select g from x where y=1 order by "
       "g)) and empresa=:kvempresa ORDER BY codigofornecedor desc, descricao asc, atualizadodatahora desc"},
      {"select * from estoque where descricao='it''s where' limit 5",
       "select * from estoque where (descricao='it''s where') and empresa=:kvempresa limit 5"},
      {"select codigo from estoque", "select codigo from estoque where empresa=:kvempresa"},
      {"select * from estoque where ordem_x=1", "select * from estoque where (ordem_x=1) and empresa=:kvempresa"},
  };
  for (const auto& c : casos) EXPECT_EQ(ComCondicaoEmpresa(QString::fromUtf8(c.consulta)), c.esperado);
}

TEST(EstImpressaoRegras, ValoresSobreOsMesmosProdutos) {
  const QString q = ComCondicaoEmpresa(QStringLiteral("select * from estoque where grupo='A' order by codigo"));
  // Only the column list is replaced; everything from "from" onwards is kept, so the sums cover
  // the same products as the listing and still need :kvempresa bound.
  EXPECT_EQ(ConsultaValores(Valores::CustoVenda, q),
            "select (precocusto*Saldo) precocustot, (precovenda*Saldo) precovendat from estoque where (grupo='A') and "
            "empresa=:kvempresa order by codigo");
  EXPECT_TRUE(ConsultaValores(Valores::Nenhum, q).isEmpty());
  // The space after the parenthesis comes from the filter text itself.
  EXPECT_EQ(Subtitulo(QStringLiteral("LOJA"), QStringLiteral(" Grupo: A")), "(Emp:LOJA) Grupo: A");
}

TEST(EstImpressaoRegras, AliquotaSerialETituloOrdenado) {
  // The rate is the text in the second pair of brackets, with its decimal comma kept; a dash, an
  // empty pair or an empty description gives "0".
  const struct {
    const char* descricao;
    const char* aliquota;
  } aliquotas[] = {{"[0](18)", "18"}, {"[41,67](12,5)", "12,5"}, {"[-](-)", "0"}, {"[5]()", "0"}, {"", "0"}};
  for (const auto& a : aliquotas) EXPECT_EQ(AliquotaDaDescricao(QString::fromUtf8(a.descricao)), a.aliquota) << a.descricao;
  // A comma, when present, is the decimal mark and points only group thousands, so "1.234,5" is
  // 1234.5; without a comma the point is decimal, so "12.5000" is 12.5.
  const struct {
    const char* texto;
    double numero;
  } numeros[] = {{"12.5000", 12.5}, {"12,5", 12.5}, {"18", 18}, {"1.234,5", 1234.5}, {"-", 0}, {"", 0}};
  for (const auto& n : numeros) EXPECT_DOUBLE_EQ(NumeroDaAliquota(QString::fromUtf8(n.texto)), n.numero) << n.texto;
  EXPECT_EQ(TextoSerial(QStringLiteral("SN1"), QStringLiteral("31/12/2027")), "(SN1 31/12/2027) ");
  // A blank date is dropped with its separator, while the trailing space stays.
  EXPECT_EQ(TextoSerial(QStringLiteral("SN2"), QStringLiteral(" ")), "(SN2) ");
  EXPECT_EQ(TituloOrdenado(QStringLiteral("select * from estoque"), QStringLiteral("(Emp:LOJA) Grupo: A"),
                           QStringLiteral("descricao")),
            "(Emp:LOJA) Grupo: A Ordenado por descricao");
  // An empty query means no filter, so the fixed text replaces the subtitle, company included.
  EXPECT_EQ(TituloOrdenado(QString(), QStringLiteral("(Emp:LOJA)"), QStringLiteral("codigo")),
            "Todo o Arquivo Ordenado por codigo");
  // The captions type 45 hands on keep the settings' "&"; a blank name still
  // takes the symbol's default.
  NomesPrecoConfig c;
  c.Simbolo = QStringLiteral("R$");
  c.NomePrecoRevenda = QStringLiteral("&Atacado");
  const NomesColunas n = NomesArmazenados(c);
  EXPECT_EQ(n.R, "&Atacado");
  EXPECT_EQ(n.P, "R$ Promoção");
  // The same settings lose the "&" here, so the two functions are not interchangeable.
  EXPECT_EQ(NomesDasColunas(c).R, "Atacado");
}

}  // namespace
