// Codes, free numbers, random numbers, scratch table names and placeholders.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Codigos.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

class CodigosTest : public ::testing::Test {
protected:
  void SetUp() override { kv::teste::semEsperasAleatorias(true); }
  void TearDown() override { kv::teste::semEsperasAleatorias(false); }
  kvtest::Partida p_;
  kvtest::GuardaLogin login_;
};

TEST_F(CodigosTest, ProximoCodigoPorTabela) {
  p_.modulo->CriaEstoque(nullptr, p_.rede());
  p_.modulo->CriaCliente(nullptr, p_.rede());
  p_.modulo->CriaPetAnimal(nullptr, p_.rede());
  p_.executa("delete from estoque");
  EXPECT_EQ(ProximoCodigoDoCadastro(p_.rede(), "estoque", "Loja"), "0000000001");
  p_.executa("insert into estoque (empresa,codigo) values ('Loja','0000000041'),('Loja','ABC'),('Outra','0000000900')");
  EXPECT_EQ(ProximoCodigoDoCadastro(p_.rede(), "estoque", "Loja"), "0000000042");
  // With a ceiling: the next code below it, all zeros when it would pass it or is taken.
  EXPECT_EQ(ProximoCodigoDoCadastro(p_.rede(), "estoque", "Loja", "999"), "042");
  p_.executa("insert into estoque (empresa,codigo) values ('Loja','999')");
  EXPECT_EQ(ProximoCodigoDoCadastro(p_.rede(), "estoque", "Loja", "999"), "000");
  p_.executa("delete from petanimal");
  p_.executa("insert into petanimal (codigo) values ('41')");
  EXPECT_EQ(ProximoCodigoDoCadastro(p_.rede(), "pet"), "42");
  p_.executa("update cliente set codigo='0000000007'");
  EXPECT_EQ(ProximoCodigoDoCadastro(p_.rede(), "cliente"), "0000000008");
  EXPECT_EQ(ProximoCodigoDoCadastro(p_.rede(), "fornec"), QString());

  p_.modulo->CriaFornec(nullptr, p_.rede());
  p_.executa("update cliente set codigoparticipante='5'");
  p_.executa("update fornec set codigoparticipante='12'");
  EXPECT_EQ(ProximoCodigoParticipante(p_.rede()), 13);
}

// Two workstations opening a new customer, or registering a customer and a
// supplier, before either saves: each takes its own code.
TEST_F(CodigosTest, CodigosDoClienteEDoParticipanteSemRepetirEntreEstacoes) {
  p_.modulo->CriaCliente(nullptr, p_.rede());
  p_.modulo->CriaFornec(nullptr, p_.rede());
  p_.executa("delete from cliente");
  p_.executa("insert into cliente (fantasia,codigo,codigoparticipante) values ('ANA','0000000007','5'),"
             "('BIA','X-1','')");
  p_.executa("update fornec set codigoparticipante='12'");
  EXPECT_EQ(ProximoCodigoDoCadastro(p_.rede(), "cliente"), "0000000008");
  EXPECT_EQ(ProximoCodigoDoCadastro(p_.rede(), "cliente"), "0000000009");
  EXPECT_EQ(ProximoCodigoParticipante(p_.rede()), 13);
  EXPECT_EQ(ProximoCodigoParticipante(p_.rede()), 14);
  // A code typed above the counter is passed.
  p_.executa("update cliente set codigo='0000000050' where fantasia='ANA'");
  EXPECT_EQ(ProximoCodigoDoCadastro(p_.rede(), "cliente"), "0000000051");
}

TEST_F(CodigosTest, NumeroLivreENumeroAleatorio) {
  p_.modulo->CriaVenda(nullptr, p_.rede());
  p_.modulo->CriaRandomico(nullptr, p_.rede());
  p_.executa("insert into venda (nf) values ('40'),('15')");
  EXPECT_EQ(ProximoNumeroLivre(p_.rede(), "venda", "rede", "nf", "16"), 16);
  EXPECT_EQ(ProximoNumeroLivre(p_.rede(), "venda", "REDE", "nf", "15"), 41);
  EXPECT_EQ(ProximoNumeroLivre(p_.rede(), "venda", "local", "nf", "16"), 0);
  // The highest number, not the last text in order: after 99 and 100 comes 101.
  p_.executa("insert into venda (nf) values ('99'),('100')");
  EXPECT_EQ(ProximoNumeroLivre(p_.rede(), "venda", "rede", "nf", "40"), 101);

  // Every number of the range once, then none left until the old ones expire.
  QSet<qint64> sorteados;
  for (int i = 0; i < 4; ++i) sorteados << NumeroAleatorio(p_.rede(), ApelidoLogado, 4, 2);
  EXPECT_EQ(sorteados, (QSet<qint64>{0, 1, 2, 3}));
  EXPECT_TRUE(p_.roteiro.mensagens().empty());
  EXPECT_EQ(NumeroAleatorio(p_.rede(), ApelidoLogado, 4, 2), -1);
  EXPECT_EQ(p_.roteiro.mensagens().size(), 1u);
  p_.executa("update randomico set datahora=date_sub(now(),interval 3 day) where numero='2'");
  EXPECT_EQ(NumeroAleatorio(p_.rede(), ApelidoLogado, 4, 2), 2);
}

// Till "12" hands out the last free numbers just after till "a0" found the one
// it drew free: a0 finds it taken when it stores it and hands out none (a
// ticket both tills were given before), telling the user none is left.
TEST_F(CodigosTest, NumeroAleatorioTomadoNoutraEstacaoNaoSaiDuasVezes) {
  p_.modulo->CriaRandomico(nullptr, p_.rede());
  p_.executa("delete from randomico");
  bool disparou = false;
  kv::teste::defineFalhaLancamento([&](const QString& Sql) {
    if (!disparou && Sql.contains(QLatin1String("from randomico"))) {
      disparou = true;
      p_.executa("insert into randomico (numero,datahora) values ('0',now()),('1',now())");
    }
    return 0;
  });
  const qint64 n = NumeroAleatorio(p_.rede(), ApelidoLogado, 2, 1);
  kv::teste::defineFalhaLancamento({});
  ASSERT_TRUE(disparou);
  EXPECT_EQ(n, -1);
  EXPECT_EQ(p_.roteiro.mensagens().size(), 1u);
  EXPECT_EQ(p_.linhas("select numero from randomico order by numero"), (QStringList{"0", "1"}));
}

TEST_F(CodigosTest, NomeTemporarioECampoDoMarcador) {
  kvtest::MudaLogin(&TLogin::IdVendedor, QStringLiteral("12"));
  const QString nome = NomeTabelaTemporaria(SessaoDoPrograma().Rede, SessaoDoPrograma().Login.IdVendedor);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^tmp12g\\d{7}$")).match(nome).hasMatch()) << nome.toStdString();
  const std::pair<const char*, const char*> casos[] = {
      {"documento", "numero"}, {"funcionário", "vendedor"}, {"N. FISCAL", "nf"}, {"inexistente", ""}};
  for (const auto& [marcador, coluna] : casos)
    EXPECT_EQ(ConverteCampo(Variaveis->CampoConversao, QString::fromUtf8(marcador)), coluna) << marcador;
}

}  // namespace
