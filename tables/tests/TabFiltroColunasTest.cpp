// The filter pages of the union and pet-shop tables against the real schema:
// the fields whose column the table lacks are found in information_schema and
// left out, and every offered field, filled (a quote in each text), makes a
// statement the server runs.
#include "db/UntFuncoesSql.h"
#include "tables/TabFiltroRegras.h"
#include "tables/tests/TabelasTeste.h"

namespace kvtest {
namespace {

class TabFiltroColunas : public TabelasTeste {};

TEST_F(TabFiltroColunas, CamposSemColunaFicamForaEOsOutrosRodam) {
  criaTabelasForaDaPartida();
  struct Caso {
    const char *tabela, *dados;
    QStringList fora;
  };
  const Caso casos[] = {
      // The worker register of this schema keeps sede, companhia and funcao.
      {"", "Trabalhador", {"FtTrabalhadorcargo"}},
      {"", "SindicatoHomologacao", {}},
      {"", "SindicatoJuridico", {}},
      {"", "SindicatoBase", {}},
      {"", "SindicatoProcesso", {"FtProcessoTrabalhador"}},
      {"", "SindicatoTriagem", {"FtTriagemData", "FtTriagemCidade"}},
      {"", "SindicatoLicitacao", {}},
      {"", "SindicatoDocumento", {}},
      {"", "SindicatoCipa", {}},
      {"", "SindicatoViagem", {}},
      {"", "SindicatoBeneficio", {}},
      {"", "SindicatoDespesa", {}},
      {"", "SindicatoDsst", {}},
      {"", "SindicatoComunicacao", {}},
      {"", "PetMedicamento", {}},
      {"petpatologia", "", {}},
      {"petocorrencia", "", {}},
  };
  for (const Caso& c : casos) {
    const PaginaFiltro* p = PaginaDoFiltro(c.tabela, c.dados);
    ASSERT_NE(p, nullptr) << c.dados << c.tabela;
    const QStringList fora = ControlesSemColuna(*p, this->p.rede());
    EXPECT_EQ(fora, c.fora) << p->Pagina.toStdString();
    // Every field filled: dates with a date, texts with a quote.
    auto valor = [p](const QString& controle) -> QString {
      for (const CampoFiltro& f : p->Campos)
        if (f.Controle == controle)
          return f.Forma == FormaFiltro::Comeca || f.Forma == FormaFiltro::Contem || f.Forma == FormaFiltro::Igual
                     ? QStringLiteral("D'A")
                     : QStringLiteral("01/02/2026 10:00");
      return controle == u"FtPatologiaObservacao" ? QStringLiteral("o'x") : QString();
    };
    const QString juncao = CondicaoFiltro(*p, valor, {}, fora);
    EXPECT_FALSE(juncao.isEmpty()) << p->Pagina.toStdString();
    const QString sql = StatementFiltro(*p, juncao, QStringLiteral("recno"));
    tabela.TabGen.SQL.SetText(sql);
    EXPECT_TRUE(AbreConsulta(&tabela.TabGen, this->p.rede(), sql)) << sql.toStdString();
  }
}

}  // namespace
}  // namespace kvtest
