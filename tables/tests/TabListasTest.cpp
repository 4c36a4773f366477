// The pick lists of the lookup-table grid: the card networks of the workstation,
// what ExigePickup then accepts, the price names of the kit's price type, and the
// lists that depend on the opener's kind or on a shown column.
#include "app/FrmVariaveisConfiguracao.h"
#include "common/SessaoPrograma.h"
#include "db/KvConnect.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tables/TabDbRegras.h"
#include "tables/TabListas.h"
#include "tables/tests/TabelasTeste.h"

namespace kvtest {
namespace {

using namespace Qt::StringLiterals;

QStringList lista(const std::vector<ListaColuna>& l, const QString& coluna) {
  for (const ListaColuna& c : l)
    if (c.Coluna == coluna) return c.Itens;
  return {};
}

TEST(TabListas, RedesDaEstacaoCortadasNoPontoEVirgula) {
  struct Caso {
    const char* texto;
    QStringList redes;
  };
  const Caso casos[] = {{"  elo; sicredi  ", {"ELO", "SICREDI"}},
                        {"elo;;sicredi", {"ELO", "", "SICREDI"}},  // the empty piece is an item too
                        {"elo;", {"ELO"}},
                        {"", {}}};
  for (const Caso& c : casos) EXPECT_EQ(RedesCartao(QString::fromLatin1(c.texto)), c.redes) << c.texto;
}

TEST(TabListas, RedeDoCartaoAceitaOQueALista) {
  ContextoListas x;
  const QStringList fixas = lista(ListasDaGrade(u"TabGen"_s, u"formapag"_s, x), u"tefredecartao"_s);
  ASSERT_EQ(fixas.value(0), QString());  // an empty first item
  EXPECT_EQ(fixas.last(), u"CIELO");
  EXPECT_EQ(OpcaoDaLista(u"visa"_s, fixas), u"VISANET"_s);  // the network it begins
  EXPECT_FALSE(OpcaoDaLista(u"SICREDI"_s, fixas));
  EXPECT_FALSE(OpcaoDaLista(u"elo"_s, fixas));  // only inside "CIELO": not a network of its own
  x.RedesEstacao = u" elo; sicredi "_s;
  const QStringList comRedes = lista(ListasDaGrade(u"TabGen"_s, u"formapag"_s, x), u"tefredecartao"_s);
  EXPECT_EQ(comRedes.mid(fixas.size()), (QStringList{"ELO", "SICREDI"}));
  EXPECT_EQ(OpcaoDaLista(u"sicredi"_s, comRedes), u"SICREDI"_s);
  EXPECT_EQ(OpcaoDaLista(u"elo"_s, comRedes), u"ELO"_s);
}

TEST(TabListas, ListasQueDependemDoContexto) {
  ContextoListas x;
  x.TipoTransporte = u"t"_s;
  EXPECT_EQ(lista(ListasDaGrade(u"TabGen"_s, u"unidadetransportecarga"_s, x), u"tipotransporte"_s).size(), 7);
  x.TipoTransporte = u"C"_s;
  EXPECT_EQ(lista(ListasDaGrade(u"TabGen"_s, u"unidadetransportecarga"_s, x), u"tipotransporte"_s),
            (QStringList{"Container", "ULD", "Pallet", "Outros"}));
  x.TipoTransporte = u"X"_s;
  EXPECT_TRUE(ListasDaGrade(u"TabGen"_s, u"unidadetransportecarga"_s, x).empty());
  EXPECT_EQ(lista(ListasDaGrade(u"TabGen"_s, u"conta"_s, x), u"layoutcnab"_s), (QStringList{" ", "400", "240"}));
  EXPECT_EQ(lista(ListasDaGrade(u"TabGen"_s, u"conta"_s, x), u"layoutboleto"_s),
            (QStringList{"", "Padrão", "Carnê", "Fatura", "Padrão com Entrega"}));
  x.LayoutBoletoVisivel = false;
  EXPECT_TRUE(ListasDaGrade(u"TabGen"_s, u"conta"_s, x).empty());
  // A dedicated dataset decides by its name, never by a table.
  EXPECT_EQ(lista(ListasDaGrade(u"PetVacina"_s, QString(), x), u"tipo"_s), (QStringList{"Adulto", "Filhote"}));
  EXPECT_TRUE(ListasDaGrade(u"Departamento"_s, u"formapag"_s, x).empty());
  EXPECT_TRUE(ListasDaGrade(u"TabGen"_s, u"setor"_s, x).empty());
}

class TabListasBanco : public TabelasTeste {};

// With no names configured and the country Brazil, the price names the settings
// load give are the kit's price types.
TEST_F(TabListasBanco, TipoPrecoSegueOsNomesDosPrecos) {
  GuardaGlobal g5{SimboloMoeda}, g6{NomePrecoVenda}, g7{NomePrecoPromocao}, g8{NomePrecoRevenda},
      g9{NomePrecoPromocaoRevenda}, g10{pais};
  p.executa(
      u"update configgeral set pais='BRASIL',NomePrecoVenda='',NomePrecoPromocao='',NomePrecoRevenda='',"
      "NomePrecoPromocaoRevenda=''"_s);
  SetConfiguracaoGlobal();
  EXPECT_EQ(lista(ListasDaGrade(u"Kit"_s, QString(), ContextoListas::DaSessao(SessaoDoPrograma())), u"tipopreco"_s),
            (QStringList{"", "1 - R$ Venda", "2 - R$ Promoção", "3 - R$ Revenda", "4 - R$ Prom Revenda"}));
  p.executa(u"update configgeral set NomePrecoVenda='Balcão'"_s);
  SetConfiguracaoGlobal();
  EXPECT_EQ(
      lista(ListasDaGrade(u"Kit"_s, QString(), ContextoListas::DaSessao(SessaoDoPrograma())), u"tipopreco"_s).value(1),
      u"1 - Balcão");
}

TEST_F(TabListasBanco, RedesLidasDaConfiguracaoDaEstacao) {
  p.executa(u"update "_s + TabelaConfigMaquina + u" set redescartoestef='elo; sicredi'"_s);
  EXPECT_EQ(ContextoListas::DaSessao(SessaoDoPrograma()).RedesEstacao, u"elo; sicredi");
}

// The networks are those of the session's workstation, read from its settings
// table on its connection (a temporary table only that connection sees), while
// the program is pointed at another workstation and settings table.
TEST_F(TabListasBanco, RedesDaEstacaoDaSessao) {
  p.executa(u"update "_s + TabelaConfigMaquina + u" set redescartoestef='elo'"_s);
  TZConnection outra;
  outra.Assign(KvDb->Rede);
  outra.Connect();
  outra.ExecuteDirect(u"create temporary table configgrl07 like "_s + TabelaConfigMaquina);
  outra.ExecuteDirect(u"insert into configgrl07 (redescartoestef) values ('cabal')"_s);
  SessaoPrograma sessao = SessaoDoPrograma();
  sessao.Rede = sessao.Local = &outra;
  sessao.Maquina = u"07"_s;
  sessao.TabelaConfig = u"configgrl07"_s;
  ProgramaAoContrario contrario;
  GuardaGlobal tabela{TabelaConfigMaquina, u"configgrlzz"_s};
  EXPECT_EQ(ContextoListas::DaSessao(sessao).RedesEstacao, u"cabal");
  EXPECT_EQ(RedesCartaoEstacao(sessao), u"cabal");
  outra.Disconnect();
}

}  // namespace
}  // namespace kvtest
