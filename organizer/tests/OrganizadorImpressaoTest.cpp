// What the organizer prints: the panel's entries and the service note's contact
// block from the customer register, else the prospects, else nothing.
#include <gtest/gtest.h>

#include "organizer/OrganizadorImpressao.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

// Checks the list of printouts the organizer offers and the contact, address and phone texts of
// the service note. The list needs no database. The note's test uses a fixture that refills both
// registers, with one trade name held by two companies and by a prospect, so that a lookup in the
// wrong place shows in the result.
TEST(OrganizadorImpressao, EntradasOrdenadasEOrdemExternaSoComModelo) {
  EXPECT_EQ(EntradasImpressaoOrganizador(true),
            QStringList({"Listagem Sintética", "Listagem Sintética com assunto",
                         "Listagem Sintética com Resumo da Atividade", "Nota de Serviço", "Ordem de serviço externa"}));
  EXPECT_FALSE(EntradasImpressaoOrganizador(false).contains("Ordem de serviço externa"));
}

class OrganizadorImpressaoTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    for (const char* t : {"cliente", "clipot"}) p_.executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    // Another shop's PADARIA D'OESTE entered first.
    p_.executa("insert into cliente (fantasia,endereco,bairro,referencia,fonecomercial,foneresidencial,apelido,"
               "empresa) values ('PADARIA D''OESTE','Rua da Outra','Sul','Ponte','5555-0001','','Ivo','OUTRA'),"
               "('PADARIA D''OESTE','Rua A, 1','Centro','Praça','3333-0001','3333-0002','Zé','LOJA')");
    // The prospect PADARIA D'OESTE has wrong data on purpose: it would appear if the prospects
    // were read although the register has the name.
    p_.executa("insert into clipot (fantasia,endereco,bairro,referencia,fonecomercial,foneresidencial,apelido) values "
               "('BAZAR','Rua B, 2','Vila','Igreja','4444-0001','','Lia'),"
               "('PADARIA D''OESTE','Rua errada','X','Y','0','0','Outro')");
  }
  kvtest::Partida p_;
};

TEST_F(OrganizadorImpressaoTest, ContatoDaNotaDeServico) {
  struct Caso {
    const char* cliente;
    const char *contato, *endereco, *telefone;
  } casos[] = {{"PADARIA D'OESTE", "Zé", "Rua A, 1 Centro, Praça", "3333-0001 3333-0002"},  // the register first
               {"BAZAR", "Lia", "Rua B, 2 Vila, Igreja", "4444-0001 "},
               {"NINGUEM", "", "", ""}};
  for (const Caso& c : casos) {
    // The company decides between equal names: OUTRA's row was entered first, and without LOJA in
    // the search its Ivo could come back instead of Zé.
    const ContatoNotaServico r = ContatoDaNotaServico(p_.rede(), QString::fromUtf8(c.cliente), QStringLiteral("LOJA"));
    EXPECT_EQ(r.Contato, QString::fromUtf8(c.contato)) << c.cliente;
    EXPECT_EQ(r.Endereco, QString::fromUtf8(c.endereco)) << c.cliente;
    // The two phones are joined by a blank that stays when the second is empty, hence "4444-0001 "
    // for BAZAR, while an unknown name gives no blank at all.
    EXPECT_EQ(r.Telefone, QString::fromUtf8(c.telefone)) << c.cliente;
  }
}

}  // namespace
