// The rules of the global settings screen that need no database: pages of the
// nodes, option numbers, typed values' checks, currency and the scale's lists.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/ConfiguracaoGlobalRegras.h"
#include "app/core/FrmVariaveis.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"

namespace {

using namespace kv::config;

TEST(ConfiguracaoGlobalRegras, PaginasDosNos) {
  EXPECT_EQ(NosNavegacao().size(), 60);
  EXPECT_EQ(PaginaDoNo(QStringLiteral("Geral Rede")), u"PgGeralRede");
  EXPECT_EQ(PaginaDoNo(QStringLiteral("Vida do cliente")), u"PgVidadocliente");
  EXPECT_EQ(PaginaDoNo(QStringLiteral("Sped, Sintegra e DMS")), u"PgSpedSintegraeDMS");
  EXPECT_EQ(PaginaDoNo(QStringLiteral("Numeração do Contador")), u"PgNumeracaodoContador");
  EXPECT_EQ(PaginasJuntas(QStringLiteral("PgGeralRede")).size(), 3);
  EXPECT_EQ(PaginasJuntas(QStringLiteral("PgBalanca")), QStringList{"PgBalanca"});
  EXPECT_TRUE(NoDesabilitado(QStringLiteral("Contagem de estoque")));
  EXPECT_FALSE(NoDesabilitado(QStringLiteral("Importar TXT")));
  EXPECT_FALSE(NoDesabilitado(QStringLiteral("Geral Rede")));
  EXPECT_EQ(ColunasConfigMaq().size(), 167);
  EXPECT_EQ(ColunasConfigMaq().count(QStringLiteral("balcaocliente")), 1);  // read once here
}

TEST(ConfiguracaoGlobalRegras, NumeroDaOpcao) {
  EXPECT_EQ(NumeroOpcao(QStringLiteral("[007] Exigir código")), u"007");
  EXPECT_EQ(NumeroOpcao(QStringLiteral("Cadastro")), QString());
  EXPECT_EQ(NumeroOpcao(QStringLiteral("[]")), QString());
}

TEST(ConfiguracaoGlobalRegras, ValoresDigitados) {
  kvtest::GuardaLogin login_{QStringLiteral("Ana")};
  struct Caso {
    const char* texto;
    bool aceita;
  } inatividade[] = {{"0", true},   {"60", true},  {"600", true}, {"30", false},   {"59", false},
                     {"", false},   {"x", false},  {"1.200", true}, {"1,5", false}};
  for (const auto& c : inatividade)
    EXPECT_EQ(ConfereInatividade(QString::fromLatin1(c.texto)).isEmpty(), c.aceita) << c.texto;
  qint64 segundos = 0;
  EXPECT_EQ(ConfereInatividade(QStringLiteral("1.200"), &segundos), QString());
  EXPECT_EQ(segundos, 1200);  // twenty minutes, as the shop writes it
  EXPECT_EQ(ConfereInatividade(QStringLiteral("30")), u"Ana, O Valor mínimo é 60 segundos !!!");
  EXPECT_TRUE(ConfereTipoPreco(QStringLiteral("125")).isEmpty());
  EXPECT_FALSE(ConfereTipoPreco(QStringLiteral("16")).isEmpty());
  EXPECT_EQ(HorarioBackup(QStringLiteral("00:30")), QString());
  EXPECT_EQ(HorarioBackup(QStringLiteral("23:30")), u"23:30");
  EXPECT_EQ(HorarioBackup(QStringLiteral("xx:30")), QString());
  EXPECT_EQ(MesaPadrao(QStringLiteral("12")), u"012");
  EXPECT_EQ(MesaPadrao(QStringLiteral("0")), QString());
  EXPECT_EQ(MesaPadrao(QStringLiteral("1234")), u"1234");
  EXPECT_TRUE(ColunaDecimalComVirgula(QStringLiteral("perliberacaolimitecredito")) == false);
  EXPECT_TRUE(ColunaDecimalComVirgula(QStringLiteral("per_desconto")));
  EXPECT_TRUE(ColunaDecimalComVirgula(QStringLiteral("Juros")));
}

TEST(ConfiguracaoGlobalRegras, MoedaDoPais) {
  EXPECT_EQ(SimboloDoPais(QStringLiteral("ANGOLA")), u"Kz");
  EXPECT_EQ(SimboloDoPais(QStringLiteral("JAPÃO")), u"¥");
  EXPECT_EQ(SimboloDoPais(QString()), QString());
  EXPECT_EQ(
      NomePrecoNoPais(QStringLiteral("R$ Venda"), QStringLiteral("R$"), QStringLiteral("Kz"), QStringLiteral(" Venda")),
      u"Kz Venda");
  EXPECT_EQ(NomePrecoNoPais(QStringLiteral("Atacado"), QStringLiteral("R$"), QStringLiteral("Kz"),
                            QStringLiteral(" Revenda")),
            u"Atacado");
  EXPECT_EQ(NomePrecoNoPais(QStringLiteral("R$ Venda"), QStringLiteral("R$"), QString(), QStringLiteral(" Venda")),
            u" Venda");
}

TEST(ConfiguracaoGlobalRegras, BalancaELeitor) {
  const ListasBalanca toledo = ListasDaBalanca(QStringLiteral("Toledo Prix 4"), QString());
  EXPECT_EQ(toledo.Velocidades.size(), 3);
  EXPECT_FALSE(toledo.MostraBitsParada);
  const ListasBalanca filizola = ListasDaBalanca(QStringLiteral("Urano Genérica"), QStringLiteral("Filizola MF-C 30"));
  EXPECT_EQ(filizola.Velocidades.size(), 9);
  EXPECT_TRUE(ListasDaBalanca(QStringLiteral("C&F P15"), QString()).Velocidades.isEmpty());
  const PadraoBalanca p = PadraoDaBalanca(QStringLiteral("Toledo Prix 4"), QString());
  EXPECT_EQ(QStringList({p.Velocidade, p.BitsDados, p.Paridade}), (QStringList{"0 - 2400", "1 - 8", "0 - Nula"}));
  EXPECT_FALSE(PadraoDaBalanca(QStringLiteral("C&F P15"), QString()).Muda);
  EXPECT_EQ(TextoLeitor(QStringLiteral("AB12 34")), QStringLiteral("1234") + QString(46, u' '));
  EXPECT_EQ(LinhaArquivoFilizola(QStringLiteral("2")), u"052096000000.000.000.0000000");
}

TEST(ConfiguracaoGlobalRegras, ConferenciaAtividadesEHistorico) {
  const Conferencia c =
      LeConferencia(QStringLiteral("(vendedor)[nome]{ where (Demissao='' or Demissao is null)}/recno/"));
  EXPECT_EQ(QStringList({c.Tabela, c.Coluna, c.Condicao, c.Leitura}),
            (QStringList{"vendedor", "nome", " where (Demissao='' or Demissao is null)", "recno"}));
  const Conferencia s = LeConferencia(QStringLiteral("(ccustop)[descricao]{}/descricao/"));
  EXPECT_EQ(QStringList({s.Tabela, s.Coluna, s.Condicao, s.Leitura}),
            (QStringList{"ccustop", "descricao", "", "descricao"}));
  // Every lookup button fills an edit.
  for (auto it = Pesquisas().cbegin(); it != Pesquisas().cend(); ++it)
    EXPECT_FALSE(it.value().Controle.isEmpty() || it.value().Tabela.isEmpty()) << it.key().toStdString();

  kvtest::GuardaLogin login_{QStringLiteral("Ana")};
  QStringList l = LinhasAtividades(QStringLiteral("COMERCIO VAREJISTA\r\n\r\nSERVICO"));
  EXPECT_EQ(l, (QStringList{"COMERCIO VAREJISTA", "SERVICO"}));
  const struct {
    const char* atividade;
    bool aceita;
  } casos[] = {{"COMERCIO", false}, {"VAREJ", false}, {"SERVICO", false}, {"INDUSTRIA", true}, {"", true}};
  for (const auto& k : casos) {
    QStringList copia = l;
    EXPECT_EQ(AdicionaAtividade(copia, QString::fromUtf8(k.atividade)).isEmpty(), k.aceita) << k.atividade;
  }
  AdicionaAtividade(l, QStringLiteral("INDUSTRIA"));
  EXPECT_EQ(TextoAtividades(l), u"COMERCIO VAREJISTA\r\nSERVICO\r\nINDUSTRIA");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(EscolhaHistorico(TextoHistorico(i)), i);
  EXPECT_EQ(EscolhaHistorico(QStringLiteral("QUALQUER")), 2);
}

TEST(ConfiguracaoGlobalRegras, FormulariosEImpressoesPorTipo) {
  for (const auto& [nome, esperado] : std::vector<std::pair<QString, QString>>{{"Recibo.txt", "recibo.fr3"},
                                                                               {"Recibo", "recibo.fr3"},
                                                                               {"Recibo.fr3", "recibo.fr3"},
                                                                               {"Recibo.FR3", "recibo.fr3"},
                                                                               {"nota.a4.fr3", "nota.a4.fr3"}})
    EXPECT_EQ(NomeFormularioFr3(nome), esperado) << nome.toStdString();
  kvtest::GuardaLogin login_{QStringLiteral("Ana")};
  // The module kept is the item the text stands for, never the text as typed.
  for (const auto& [texto, modulo] : std::vector<std::pair<QString, QString>>{
           {"venda", "Venda"}, {"ven", "Venda"}, {"pet clinica", "Pet Clínica"}, {"MOVIMENTO", "Movimento Venda"}}) {
    QString m;
    EXPECT_TRUE(ConfereModuloImpressao(texto, &m).isEmpty()) << texto.toStdString();
    EXPECT_EQ(m, modulo) << texto.toStdString();
  }
  EXPECT_FALSE(ConfereModuloImpressao(QStringLiteral("vendas")).isEmpty());
  EXPECT_FALSE(ConfereModuloImpressao(QStringLiteral("clínica")).isEmpty());  // only inside "Pet Clínica"
  const QStringList catalogo = {"[Venda] A4", "[Venda] Bobina", "[Compra] A4", "[Venda Consignada] A4"};
  EXPECT_EQ(NomesDoTipo(catalogo, QStringLiteral("Venda")), (QStringList{"A4", "Bobina"}));
  EXPECT_TRUE(EntradaHabilitada(QStringLiteral("[Compra] A4"), {}, true));
  EXPECT_TRUE(EntradaHabilitada(QStringLiteral("[Compra] A4"), {" [Compra]  A4 "}, false));
  EXPECT_FALSE(EntradaHabilitada(QStringLiteral("[Compra] A4"), {"[Venda] A4"}, false));
  EXPECT_EQ(AlternaEntradas(catalogo, QStringLiteral("Venda"), {"Bobina"}),
            (QStringList{"[Compra] A4", "[Venda Consignada] A4", "[Venda] Bobina"}));
}

}  // namespace
