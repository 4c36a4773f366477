// The till's weighing: the scale window's reading rules on a pseudo-terminal
// scale, and LePesoBalanca's retries, question and same-weight refusal through
// the dialog script.
#include <gtest/gtest.h>

#include <memory>

#include "app/core/FrmVariaveis.h"
#include "app/core/SessaoCaixa.h"
#include "platform/tests/KvBalancaFalsa.h"
#include "pos/GrBalancaRegras.h"
#include "pos/UntFuncoesCaixa.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "stock/UntFuncoesEstoque.h"
#include "tests/support/KvAmbienteBanco.h"
#include "tests/support/KvLoginTeste.h"

namespace kvtest {
namespace {

// A Toledo scale answering each request with the next weight field, the last one
// again when they run out.
std::unique_ptr<BalancaFalsa> toledo(const QList<QByteArray>& campos) {
  QList<QByteArray> respostas;
  for (const QByteArray& c : campos) respostas << "\x02" + c + "\x03";
  return std::make_unique<BalancaFalsa>(respostas, true);
}

class BalancaCaixaTest : public ::testing::Test {
protected:
  void SetUp() override {
    kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("Ana"));
    sessao.Login.Apelido = QStringLiteral("Ana");
    sessao.Config.Balanca = QStringLiteral("Toledo Genérica");
    captura.Pausa = [](int) {};
    kv::teste::definePausaBalanca([](int) {});
  }
  void TearDown() override {
    DefineCapturaBalanca(nullptr);
    kv::teste::definePausaBalanca({});
  }
  AmbienteBanco amb;
  kv::teste::RoteiroDialogos roteiro;
  // The till's session: its scale and its user.
  SessaoCaixa sessao;
  TCapturaBalanca captura;
};

TEST_F(BalancaCaixaTest, JanelaDaBalancaLePesoOuPergunta) {
  EXPECT_EQ(ModeloBalancaConfigurado("Filizola BP15"), TModeloBalanca::Filizola);
  EXPECT_EQ(ModeloBalancaConfigurado("Elgin Genérica"), TModeloBalanca::Filizola);
  EXPECT_EQ(ModeloBalancaConfigurado("Toledo Prix 4"), TModeloBalanca::Toledo);
  EXPECT_EQ(ModeloBalancaConfigurado("C&F P15"), TModeloBalanca::Generica);
  EXPECT_EQ(VelocidadeBalanca("Toledo Genérica", 5, 4800), 4800);
  EXPECT_EQ(VelocidadeBalanca("Filizola Genérica", 5, 4800), 19200);
  EXPECT_EQ(VelocidadeBalanca("Toledo Genérica", 2, 4800), 9600);

  const auto balanca = toledo({"IIIII", "IIIII", "01250"});
  QStringList mostrados;
  captura.Mostra = [&](const QString& p) { mostrados << p; };
  captura.Configura("Toledo Genérica", balanca->dispositivo, 2);
  ASSERT_TRUE(captura.Bal.Ativo());
  EXPECT_EQ(captura.Bal.Velocidade, 9600);
  // Two unsettled readings, then the question; "SIM" reads the settled weight.
  roteiro.responde("OK");
  roteiro.responde("OK");
  roteiro.responde("SIM");
  captura.CapturaPeso(sessao.Apelido(), "Queijo", 300);
  EXPECT_EQ(captura.PesoLiquido, 1.25);
  EXPECT_EQ(captura.TextoPeso, "1,250");
  EXPECT_EQ(roteiro.textos(),
            (QStringList{"Peso Instavel ! \r\n Tente Nova Leitura", "Peso Instavel ! \r\n Tente Nova Leitura",
                         "Ana, produto [Queijo] precisa ser pesado deseja que tente conectar com a "
                         "balança ?"}));
  EXPECT_EQ(mostrados.last(), "1,250");
  // A model without "Genérica" never opens a port and always reads 0.
  TCapturaBalanca semPorta;
  semPorta.Configura("Toledo Prix 4", balanca->dispositivo, 2);
  EXPECT_FALSE(semPorta.Bal.Ativo());
  semPorta.CapturaPeso(sessao.Apelido(), "Queijo", 300);
  EXPECT_EQ(semPorta.PesoLiquido, 0);
  EXPECT_EQ(semPorta.TextoPeso, "0,000");
}

TEST_F(BalancaCaixaTest, SemPesoTentaQuatroVezesEPergunta) {
  // The scale window keeps showing 0: four captures a cycle, three alerts, then
  // the question; "SIM" runs another cycle, "NAO" gives up.
  captura.Configura("Toledo Prix 4", QString(), 0);
  DefineCapturaBalanca(&captura);
  roteiro.responde("SIM");
  roteiro.responde("NAO");
  EXPECT_EQ(LePesoBalanca(sessao, "Queijo"), std::nullopt);
  const QString tentativas[] = {"Tentativa ler Balaça == 2", "Tentativa ler Balaça == 3", "Tentativa ler Balaça == 4"};
  EXPECT_EQ(roteiro.alertas(), (QStringList{tentativas[0], tentativas[1], tentativas[2], tentativas[0], tentativas[1],
                                            tentativas[2], ""}));
  ASSERT_EQ(roteiro.mensagens().size(), 2u);
  EXPECT_EQ(roteiro.ultima().texto, QStringLiteral("Ana o peso capturado da balança parece incorreto [0,000] deseja "
                                                   "que eu tente novamente ? se responder (NÃO) a inclusão do ítem na "
                                                   "compra sera cancelado !!! "));
  // No scale configured at all.
  sessao.Config.Balanca.clear();
  roteiro.limpa();
  EXPECT_EQ(LePesoBalanca(sessao, "Queijo"), std::nullopt);
  EXPECT_EQ(roteiro.ultima().titulo, "Atenção");
}

TEST_F(BalancaCaixaTest, MesmoPesoDuasVezesPedeNovaPesagem) {
  const auto balanca = toledo({"01250"});
  captura.Configura("Toledo Genérica", balanca->dispositivo, 2);
  DefineCapturaBalanca(&captura);
  EXPECT_EQ(LePesoBalanca(sessao, "Queijo"), 1.25);
  EXPECT_EQ(LePesoBalanca(sessao, "Queijo"), std::nullopt);
  EXPECT_EQ(roteiro.textos(),
            QStringList{"Ana a pesagem anterior [1,250] esta igual a pesagem atual [1,250] refaça a pesagem !!!"});
  EXPECT_EQ(roteiro.ultima().titulo, "Atencão !!!");
  EXPECT_EQ(amb.log().filter("Balança erro", Qt::CaseInsensitive).size(), 1);
  // Through the item entry of the stock routines, on a scale window opened anew
  // (its last weight forgotten).
  InstalaLePesoBalanca();
  captura.PesoAnterior.reset();
  EXPECT_EQ(PesoDaBalanca(sessao, "Queijo"), 1.25);
  DefineLePesoBalanca({});
}

// The question of a weighing that reads nothing names the till's user, whoever
// the program has logged in meanwhile.
TEST_F(BalancaCaixaTest, PerguntaDaPesagemSegueASessao) {
  const auto balanca = toledo({"IIIII", "IIIII", "01250"});
  captura.Configura("Toledo Genérica", balanca->dispositivo, 2);
  DefineCapturaBalanca(&captura);
  ProgramaAoContrario contrario;
  roteiro.responde("OK");
  roteiro.responde("OK");
  roteiro.responde("SIM");
  EXPECT_EQ(LePesoBalanca(sessao, "Queijo"), 1.25);
  EXPECT_EQ(roteiro.textos().value(2),
            "Ana, produto [Queijo] precisa ser pesado deseja que tente conectar com a balança ?");
}

}  // namespace
}  // namespace kvtest
