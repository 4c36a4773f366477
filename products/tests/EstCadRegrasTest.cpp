// The rules of the product register screen without widgets: the tabs of the
// trade profiles, the list's statement, the price captions and the field
// validations by right.
#include <gtest/gtest.h>

#include "products/EstCadRegras.h"

namespace {

// Either the module name or the cloud name is enough to pick a trade profile, so nearly all the
// rows leave one of them empty or unrelated. A pair that matches no trade, such as "KELVOR ERP"
// with no cloud name, falls to Outro.
TEST(EstCadRegras, PerfilDecidePelaNuvemOuPeloModulo) {
  struct Caso {
    const char *modulo, *nuvem;
    PerfilCadastro perfil;
  };
  const Caso casos[] = {
      {"KELVOR CAIXA", "", PerfilCadastro::Caixa},
      {"OUTRO", "zazozovederuvuvuzo", PerfilCadastro::Caixa},
      {"DURUDUD", "", PerfilCadastro::Restaurante},
      {"", "deviriravaruzazidiro", PerfilCadastro::Restaurante},
      {"OFICINA", "", PerfilCadastro::Oficina},
      {"", "rodorudadadevozedaza", PerfilCadastro::Oficina},
      // The first test that holds decides: the till's cloud name before the workshop's module.
      {"OFICINA", "zazozovederuvuvuzo", PerfilCadastro::Caixa},
      {"KELVOR ERP", "", PerfilCadastro::Outro},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(PerfilDoModulo(QString::fromLatin1(c.modulo), QString::fromLatin1(c.nuvem)), c.perfil)
        << c.modulo << "/" << c.nuvem;
}

TEST(EstCadRegras, AbasOcultasJuntamConfiguracaoEPerfil) {
  // Builds the settings lookup handed to AbasOcultas: it answers false for the listed keys and
  // true for the rest, so an empty list means every setting is on. The inner lambda copies chaves
  // because it outlives the outer call's parameter.
  const auto desligadas = [](QStringList chaves) { return [chaves](const QString& c) { return !chaves.contains(c); }; };
  EXPECT_TRUE(AbasOcultas(desligadas({}), "KELVOR ERP", "").isEmpty());
  // The till profile hides five pages by itself, PgBrisvel among them, and the settings add
  // PgGrade. A page hidden for both reasons is listed once, and the comparison also fixes the
  // order.
  EXPECT_EQ(AbasOcultas(desligadas({"estoqueabagradever", "estoqueababrisvelver"}), "KELVOR CAIXA", ""),
            QStringList({"PgGrade", "PgBrisvel", "PgOficina", "PgTemeri", "PgProducao", "PgHomePage"}));
  QStringList todas;
  for (const AbaPorConfiguracao& a : AbasPorConfiguracao()) todas << QString::fromLatin1(a.Chave);
  // The keys come from the table itself and this profile hides nothing, so 11 follows the table: a
  // page added there under its own key changes this number.
  EXPECT_EQ(AbasOcultas(desligadas(todas), "KELVOR ERP", "").size(), 11);
}

TEST(EstCadRegras, AbaDefineDadosAtivosEGravacaoAntes) {
  struct Caso {
    const char* aba;
    AcaoAba::Dados dados;
    bool grava;
  };
  // PgFiscal and PgFoto have no dataset of their own and act on the product's.
  const Caso casos[] = {{"PgGrade", AcaoAba::GradeNovo, false},
                        {"PgCotacao", AcaoAba::Cotacao, false},
                        {"PgEstoqueUnidade", AcaoAba::EstUnidade, true},
                        {"PgPrecoHora", AcaoAba::PrecoHora, true},
                        {"PgComissao", AcaoAba::VendedorCom, false},
                        {"PgFiscal", AcaoAba::Estoque, false},
                        {"PgFoto", AcaoAba::Estoque, false}};
  for (const Caso& c : casos) {
    const AcaoAba a = AcaoDaAba(QString::fromLatin1(c.aba));
    EXPECT_EQ(a.Ativa, c.dados) << c.aba;
    EXPECT_EQ(a.GravaProdutoAntes, c.grava) << c.aba;
  }
}

TEST(EstCadRegras, ListaSemFiltroLimitadaEComFiltroOrdenada) {
  // Without a filter the requested order is ignored: the latest updated come first, at most 100.
  EXPECT_EQ(SqlListaEstoque("", "Codigo"), "select * from estoque order by atualizadodatahora desc limit 0,100");
  // The filter brings its own leading space, hence the two spaces before "where"; the limit is
  // dropped.
  EXPECT_EQ(SqlListaEstoque(" where grupo='X'", "descricao"),
            "select * from estoque  where grupo='X' order by descricao");
  // The same companies in another order need no filter; only a smaller visible set does.
  EXPECT_FALSE(FiltraPorEmpresa({"A", "B"}, {"B", "A"}));
  EXPECT_TRUE(FiltraPorEmpresa({"A"}, {"A", "B"}));
}

TEST(EstCadRegras, LegendasDosPrecos) {
  const LegendasPrecos padrao = LegendasDosPrecos("R$", "", "", "", "", true);
  // The "&" marks the keyboard mnemonic, so the caption must lose it before it is compared with
  // plain text.
  EXPECT_EQ(padrao.Venda, "R$ &Venda");
  EXPECT_EQ(padrao.Promocao, "R$ Promoção");
  EXPECT_EQ(padrao.Revenda, "R$ Revenda");
  EXPECT_EQ(padrao.PromocaoRevenda, "R$ Prom Revenda");
  EXPECT_EQ(padrao.CustoMedio, "R$ Custo Médio");
  EXPECT_EQ(padrao.ComissaoValor, "Com em R$");
  // A given name replaces the whole caption, symbol included. The purchase caption takes no name,
  // and an empty symbol becomes "R$".
  const LegendasPrecos nomes = LegendasDosPrecos("", "Varejo", "Oferta", "Atacado", "Oferta Atacado", true);
  EXPECT_EQ(nomes.Venda, "Varejo");
  EXPECT_EQ(nomes.PromocaoRevenda, "Oferta Atacado");
  EXPECT_EQ(nomes.Compra, "R$ Compra");
  // With the last argument false, the sale captions turn to US$ and ignore even the name "Varejo",
  // while the purchase stays in R$.
  const LegendasPrecos dolar = LegendasDosPrecos("R$", "Varejo", "", "", "", false);
  EXPECT_EQ(dolar.Venda, "US$ Venda");
  EXPECT_EQ(dolar.Promocao, "US$ Promoção");
  EXPECT_EQ(dolar.PromocaoRevenda, "US$ Promo Revenda");
  EXPECT_EQ(dolar.Compra, "R$ Compra");
  // These captions carry no mnemonic, and callers pick them by position: sale, promotion, resale,
  // resale promotion.
  EXPECT_EQ(NomesDosPrecos("Kz", "", "", "", ""),
            QStringList({"Kz Venda", "Kz Promoção", "Kz Revenda", "Kz Prom Revenda"}));
}

TEST(EstCadRegras, ValidacaoDosCamposPeloDireito) {
  struct Caso {
    const char* campo;
    bool alterar, minimo;
    ValidacaoCampo esperada;
  };
  // Field names match in any letter case. Prices keep their own rule with or without the right to
  // alter, and "minimo" is freed by its own right even when altering is denied.
  const Caso casos[] = {
      {"descricao", true, false, ValidacaoCampo::Manter},
      {"descricao", false, false, ValidacaoCampo::Negada},
      {"PrecoVenda", false, false, ValidacaoCampo::Propria},
      {"PRECOCUSTO", true, false, ValidacaoCampo::Propria},
      {"precopromocao", false, false, ValidacaoCampo::Propria},
      {"MARGEMLUCROREVENDA", false, false, ValidacaoCampo::Nenhuma},
      {"PRECOPROMOCAOREVENDA", true, false, ValidacaoCampo::Nenhuma},
      {"minimo", false, true, ValidacaoCampo::Nenhuma},
      {"minimo", false, false, ValidacaoCampo::Negada},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(ValidacaoDoCampo(QString::fromLatin1(c.campo), c.alterar, c.minimo), c.esperada)
        << c.campo << " " << c.alterar << c.minimo;
}

}  // namespace
