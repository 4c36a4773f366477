// The phone and e-mail book's rules on the whole schema: first source by
// rights, the search beyond the first 50 names with a quote typed, edit rights
// per source, partners and the owner of an e-mail.
#include <gtest/gtest.h>

#include "customers/TelefoneRegras.h"
#include "platform/KvBancoQuery.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

using namespace agenda;

// Fixture that runs the book's statements on a real schema. SetUp builds it from the model and
// empties the three tables, so each test counts only the rows it inserts itself. A test then
// passes a command from the rules through lista, or calls a rule that queries p_ directly, and
// compares names.
class TelefoneRegrasTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    for (const char* t : {"cliente", "amigos", "indica"}) p_.executa(QString("delete from ") + t);
  }
  // Binds the command's parameters instead of joining them into the SQL, then walks the cursor in
  // the statement's own order. An empty result gives an empty list, and a failed open is recorded
  // by EXPECT_TRUE without ending the test.
  QStringList lista(const ComandoPesquisa& c, const char* coluna) {
    QStringList r;
    TZQuery q(p_.rede());
    EXPECT_TRUE(AbreConsultaParametros(&q, p_.rede(), c.Sql, c.Parametros));
    for (q.First(); !q.Eof(); q.Next()) r << q.FieldByName(coluna)->AsString();
    return r;
  }
  kvtest::Partida p_;
  kvtest::GuardaLogin login_{QStringLiteral("ANA")};
};

TEST(TelefoneRegras, PrimeiraFonteEDireitosDeEdicao) {
  EXPECT_EQ(PrimeiraFonte(true, true), Fonte::Cliente);
  EXPECT_EQ(PrimeiraFonte(false, true), Fonte::Fornecedor);
  EXPECT_EQ(PrimeiraFonte(false, false), Fonte::Vendedor);

  const struct {
    Fonte F;
    const char* Recusa;  // without any right
  } casos[] = {{Fonte::Cliente, "Você não tem direito a Alterar Cliente. Fale com o Supervisor do Sistema !!!"},
               {Fonte::Fornecedor, "Você não tem direito a Alterar Fornecedor. Fale com o Supervisor do Sistema !!!"},
               {Fonte::Vendedor, "Você não tem direito a Alterar Vendedor. Fale com o Supervisor do Sistema !!!"},
               {Fonte::CliPot, "Você não tem direito a Alterar Cliente Potencial. Fale com o Supervisor do Sistema !!!"},
               {Fonte::Revenda, "Você não tem direito a Alterar Revenda. Fale com o Supervisor do Sistema !!!"},
               {Fonte::Amigo, ""},
               {Fonte::Indicador, ""}};
  // Each source is asked twice: with every right denied, then with just its own right granted. The
  // last two sources expect an empty refusal both times, so they can be edited without any right.
  for (const auto& k : casos) {
    EXPECT_EQ(RecusaEdicao(k.F, [](const QString&) { return false; }), QString::fromUtf8(k.Recusa))
        << DadosDaFonte(k.F).Chave.toStdString();
    const QString direito = DadosDaFonte(k.F).Direito;
    EXPECT_EQ(RecusaEdicao(k.F, [&](const QString& d) { return d == direito; }), "");
  }
  // The loop takes the right's name from the same table the rule may use, so a wrong name could
  // pass there; these literals pin two of them.
  EXPECT_EQ(DadosDaFonte(Fonte::CliPot).Direito, "clientepotencialalterar");
  EXPECT_EQ(DadosDaFonte(Fonte::Revenda).Direito, "revendaalterar");
  EXPECT_EQ(RecusaParceiro("  "), "O Nome não pode Ficar em Branco !!!");
  EXPECT_EQ(RecusaParceiro("JOAO"), "");
}

TEST_F(TelefoneRegrasTest, PesquisaAlemDos50ComAspaDigitada) {
  // Zero padding gives A00 to A59: 60 names under one letter, ten more than the opening list
  // holds.
  for (int i = 0; i < 60; ++i)
    p_.executa(QString("insert into cliente (fantasia,email) values ('A%1','')").arg(i, 2, 10, QChar('0')));
  p_.executa("insert into cliente (fantasia,email,email1) values ('ZECA','z@x.com','zeca@loja.com.br'),"
             "('D''AVILA','',''),('ZULU','zulu@loja.com','')");
  EXPECT_EQ(lista({false, DadosDaFonte(Fonte::Cliente).SqlAbertura, {}}, "fantasia").size(), 50);
  // Of the 63 customers, 60 begin with A, so this count proves both that the limit of 50 is gone
  // and that the other three are filtered out.
  EXPECT_EQ(lista(PesquisaNaFonte(Fonte::Cliente, TextoPesquisa("", 'a')), "fantasia").size(), 60);
  // The quote typed adds nothing; the statement stays one.
  QString t = TextoPesquisa(TextoPesquisa("", 'd'), '\'');
  EXPECT_EQ(t, "D");
  EXPECT_EQ(lista(PesquisaNaFonte(Fonte::Cliente, t), "fantasia"), QStringList{"D'AVILA"});
  // The whole text is compared as a name, and no customer's name begins with it.
  EXPECT_TRUE(lista(PesquisaNaFonte(Fonte::Cliente, "X' or '1'='1"), "fantasia").isEmpty());
  EXPECT_TRUE(PesquisaNaFonte(Fonte::Vendedor, "A").Localiza);

  EXPECT_EQ(DonoDoEmail(p_.rede(), "zeca@loja"), "ZECA");  // found in email1 only
  EXPECT_EQ(DonoDoEmail(p_.rede(), "zulu"), "ZULU");
  EXPECT_EQ(DonoDoEmail(p_.rede(), "ninguem@"), "");
}

// An address is looked up as it is written: its "_" and "%" are characters of
// the address, never stand-ins for another customer's.
TEST_F(TelefoneRegrasTest, DonoDoEmailPeloEnderecoComoEscrito) {
  // The backslash is escaped twice, for C++ and for SQL: four in the source reach the server as
  // two and are stored as one, bia\x.
  p_.executa("insert into cliente (fantasia,email,email1) values ('ANA PONTO','ana.b@loja.com',''),"
             "('ANA SUBLINHADO','','ana_b@loja.com'),('CEM','cem@loja.com',''),('BARRA','bia\\\\x@loja.com','')");
  const struct {
    const char* Digitado;
    const char* Dono;
  } casos[] = {{"ana_b@loja.com", "ANA SUBLINHADO"},  // the older "ana.b" is no match for "_"
               {"ana_", "ANA SUBLINHADO"},
               {"ana.b", "ANA PONTO"},
               {"c%", ""},                 // no address begins with "c%"
               {"%loja", ""},
               {"bia\\x", "BARRA"},
               {"bia\\", "BARRA"},
               {"c_m@", ""}};
  for (const auto& k : casos) EXPECT_EQ(DonoDoEmail(p_.rede(), k.Digitado), QString::fromUtf8(k.Dono)) << k.Digitado;
}

TEST_F(TelefoneRegrasTest, ParceiroExcluidoComRegistro) {
  p_.executa("insert into amigos (nome) values ('JOAO'),('MARIA')");
  // The key is assigned by the database on insert, so it is read back by name.
  const qint64 recno = p_.valor("select recno from amigos where nome='JOAO'").toLongLong();
  ExcluiParceiro(p_.rede(), recno, "JOAO", "ANA");
  EXPECT_EQ(p_.linhas("select nome from amigos"), QStringList{"MARIA"});
  EXPECT_FALSE(p_.amb.log().filter("Exclusão em Amigos:JOAO").isEmpty());
}

}  // namespace
