// The filter pages of the union and pet-shop tables against the real schema:
// the fields whose column the table lacks are found in information_schema and
// left out, and every offered field, filled (a quote in each text), makes a
// statement the server runs.
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "pos/tests/ProgramaAoContrario.h"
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
    const QStringList fora = ControlesSemColuna(this->p.rede(), *p);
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
    const QString juncao = CondicaoFiltro(*p, valor, fora);
    EXPECT_FALSE(juncao.isEmpty()) << p->Pagina.toStdString();
    const QString sql = StatementFiltro(*p, juncao, QStringLiteral("recno"));
    tabela.TabGen.SQL.SetText(sql);
    EXPECT_TRUE(AbreConsulta(&tabela.TabGen, this->p.rede(), sql)) << sql.toStdString();
  }
}

// The page's columns and the envelopes are those of the connection given: on
// the work database, which holds no worker register, every control of the
// page is left out; a temporary envelope table only that connection sees takes
// the numbers, whatever the program holds now.
TEST_F(TabFiltroColunas, ColunasEEnvelopesSeguemAConexaoDada) {
  criaTabelasForaDaPartida();
  limpa({"envelope"});
  TZConnection outra;
  outra.Assign(KvDb->Rede);
  outra.Connect();
  outra.ExecuteDirect(QStringLiteral("create temporary table envelope_sombra like envelope"));
  outra.ExecuteDirect(QStringLiteral("alter table envelope_sombra rename to envelope"));
  outra.ExecuteDirect(QStringLiteral("insert into envelope (numero,usado) values ('2','N')"));
  TZConnection trabalho;
  trabalho.Assign(KvDb->Rede);
  trabalho.Connect();
  trabalho.ExecuteDirect(QStringLiteral("use ") + p.amb.bancoTmp());
  const PaginaFiltro* pagina = PaginaDoFiltro("", "Trabalhador");
  ASSERT_NE(pagina, nullptr);
  QStringList todos;
  for (const CampoFiltro& f : pagina->Campos) todos << f.Controle;
  ProgramaAoContrario contrario;
  EXPECT_EQ(ControlesSemColuna(&trabalho, *pagina), todos);
  EXPECT_EQ(GeraEnvelopes(&outra, 1, 3), QStringList{"2"});
  EXPECT_EQ(valor("select count(*) from envelope"), "0");
  TZQuery q(&outra);
  q.SQL.SetText(QStringLiteral("select group_concat(numero order by numero) from envelope"));
  q.Open();
  EXPECT_EQ(q.Fields(0)->AsString(), "1,2,3");
  q.Close();
  outra.Disconnect();
  trabalho.Disconnect();
}

}  // namespace
}  // namespace kvtest
