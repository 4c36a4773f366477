// The products' CEST codes repaired from their NCM.
#include <gtest/gtest.h>

#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Progresso.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "stock/UntFuncoesEstoque.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

// The products and the CEST table, empty, in a database of their own.
class PreencheCestTest : public ::testing::Test {
protected:
  void SetUp() override {
    p.modulo->CriaEstoque(nullptr, p.rede());
    p.modulo->CriaTabCest(nullptr, p.rede());
    p.executa("delete from estoque");
    p.executa("delete from tabcest");
  }
  kvtest::Partida p;
};

TEST_F(PreencheCestTest, CestCompletadoOuTiradoPeloNcm) {
  p.executa("insert into tabcest (cest,ncm) values ('123456','22021000'),('12345','30049099')");
  p.executa(
      "insert into estoque (empresa,codigo,ncm,cest) values ('Loja','A','22021000',''),"
      "('Loja','B','22021000','654321'),('Loja','C','30049099','98765'),('Loja','D','','555'),"
      "('Outra','E','22021000',null)");
  PreencheCest(SessaoDoPrograma(), QString(), QString());
  EXPECT_EQ(p.linhas("select concat(codigo,'=',coalesce(cest,'null')) from estoque order by codigo"),
            (QStringList{"A=0123456", "B=0654321", "C=0098765", "D=0000555", "E=0123456"}));
  EXPECT_EQ(p.amb.log().filter(QStringLiteral("Atualizado Cest"), Qt::CaseInsensitive).size(), 2);

  // No 7-digit code for the NCM leaves the product without one; one company only.
  p.executa("update estoque set cest='' where codigo in ('C','E')");
  p.executa("update tabcest set cest='12345678' where ncm='30049099'");
  PreencheCest(SessaoDoPrograma(), QStringLiteral("Loja"), QString());
  EXPECT_EQ(p.linhas("select concat(codigo,'=',cest) from estoque where codigo in ('C','E') order by codigo"),
            (QStringList{"C=", "E="}));
}

// Workstation "12" saving a product's CEST in its register while "a0"'s start
// repairs the codes it read: the code the user saved stays where the repair
// would have filled it from the NCM, and no update is logged for it; the other
// products are repaired as before.
TEST_F(PreencheCestTest, CestGravadoEmOutraEstacaoFica) {
  p.executa("insert into tabcest (cest,ncm) values ('1234567','22021000')");
  p.executa(
      "insert into estoque (empresa,codigo,ncm,cest) values ('Loja','A','22021000',''),('Loja','B','22021000',null),"
      "('Loja','C','22021000','')");
  kvtest::DuasEstacoes e(p.amb);
  bool gravou = false;
  DefineApresentadorProgresso([&](const QString&, const QString& Comando, const QString&, int, int) {
    if (Comando != u"remontar" || gravou) return;
    gravou = true;
    e.B.executa("update estoque set cest='2800100' where codigo='A'");
    e.B.executa("update estoque set cest='2300100' where codigo='B'");
  });
  PreencheCest(SessaoDoPrograma(), QString(), QString());
  DefineApresentadorProgresso({});
  ASSERT_TRUE(gravou);
  EXPECT_EQ(p.linhas("select concat(codigo,'=',coalesce(cest,'null')) from estoque order by codigo"),
            (QStringList{"A=2800100", "B=2300100", "C=1234567"}));
  EXPECT_EQ(p.amb.log().filter(QStringLiteral("Atualizado Cest"), Qt::CaseInsensitive).size(), 1);
}

// The repair works in the session it is given: its log rows name the session's
// user and company, whatever user and company the program holds now.
TEST_F(PreencheCestTest, LogSegueASessao) {
  p.executa("insert into tabcest (cest,ncm) values ('1234567','22021000')");
  p.executa("insert into estoque (empresa,codigo,ncm,cest) values ('Loja','A','22021000',''),('Loja','B','','12')");
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  kvtest::GuardaEmpresa empresa{QStringLiteral("Loja")};
  const SessaoPrograma sessao = SessaoDoPrograma();
  kvtest::ProgramaAoContrario contrario;
  PreencheCest(sessao, QString(), QString());
  EXPECT_EQ(p.linhas("select concat(codigo,'=',coalesce(cest,'null')) from estoque order by codigo"),
            (QStringList{"A=1234567", "B=0000012"}));
  const QString tabela = p.linhas("select concat('lg', date_format(now(), '%m%Y'))").value(0);
  EXPECT_EQ(p.linhas("select concat(usuario,'|',empresa) from " + tabela + " where operacao='Atualizado CEST'"),
            QStringList{"Ana|Loja"});
}

}  // namespace
