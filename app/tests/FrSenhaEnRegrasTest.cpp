// The change of one's own password against a whole schema, with a reset of
// the same password at another workstation in the middle of it.
#include <gtest/gtest.h>

#include "app/FrSenhaEnRegras.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

class AlteraSenhaTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(p_.iniciaDoModelo()); }
  QString guardada() { return p_.valor("select direitosenha from vendedor where apelido='ANA'"); }

  kvtest::Partida p_;
  kvtest::GuardaLogin login_;
};

// ANA at "a0" changes P1 to P2 while the manager at "12" resets it to X: the
// reset holds the row when a0 writes, so a0 is refused in the screen's words
// and X stays, for a stored verifier as for a password of the older transform
// (which a0's check stores again as a verifier first). Alone, the change is stored.
TEST_F(AlteraSenhaTest, SenhaRedefinidaEmOutraEstacaoDuranteAMudancaFica) {
  struct Caso {
    const char* nome;
    QString guardada;
    bool redefine12;
  } casos[] = {
      {"verificador", GeraVerificadorSenha(QStringLiteral("P1")), true},
      {"forma antiga", CodificaSenha(QStringLiteral("P1"), 10), true},
      {"sozinha", GeraVerificadorSenha(QStringLiteral("P1")), false},
  };
  kvtest::DuasEstacoes estacoes(p_.amb);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    p_.executa("delete from vendedor where apelido='ANA'");
    p_.executa(QStringLiteral("insert into vendedor (apelido,nome,tipousuario,direitosenha) values "
                              "('ANA','Ana','NORMAL','%1')")
                   .arg(c.guardada));
    const auto muda = [] {
      return AlteraSenha(QStringLiteral("ANA"), QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P2"));
    };
    RecusaLogin r;
    if (c.redefine12) {
      EXPECT_TRUE(estacoes.B.seguraAteOutraEsperar(
          {QStringLiteral("update vendedor set direitosenha='%1' where apelido='ANA'")
               .arg(GeraVerificadorSenha(QStringLiteral("X")))},
          "update vendedor set direitosenha", [&] { r = muda(); }));
      EXPECT_EQ(r.Texto, u"ANA sua senha não confere, verifique !!!");
      EXPECT_EQ(r.Foco, CampoLogin::SenhaAntiga);
      EXPECT_TRUE(VerificaSenha(QStringLiteral("X"), guardada()));
    } else {
      r = muda();
      EXPECT_TRUE(r.Aceito()) << r.Texto.toStdString();
      EXPECT_TRUE(VerificaSenha(QStringLiteral("P2"), guardada()));
    }
  }
}

}  // namespace
