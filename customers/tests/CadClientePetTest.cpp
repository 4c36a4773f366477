// The pet shop's page "Animal" of the customer register driven as a clerk
// would: a new animal with its defaults saved through the register's buttons,
// the refusals keeping the row, the age of a dead animal, and an animal
// without owner attached from the panel after the question.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Usuario.h"
#include "customers/gui/CadCliente.h"
#include "platform/KvBancoCampo.h"
#include "platform/gui/KvDialogoGui.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

using kvtest::clica;

namespace {

TCadastroCliente* registroPetAberto() {
  for (TForm* f : Screen->ListaForms())
    if (auto* c = qobject_cast<TCadastroCliente*>(f); c && c->isVisible()) return c;
  return nullptr;
}

class CadClientePetTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    for (const char* t : {"cliente", "petanimal", "petespecie", "dentista", "petconsulta"})
      p_.executa(QString("delete from ") + t);
    p_.executa("insert into cliente (recno,id_cliente,fantasia,nome,empresa,ativo) values "
               "(1,10,'ANA MARIA','ANA MARIA SILVA','LOJA','S')");
    p_.executa("insert into dentista (recno,nome) values (4,'OUTRO'),(9,'PEDRO SOUZA')");
    p_.executa("insert into petanimal (id_animal,id_cliente,nome,codigo,sexo,nascimento,falecimento) values "
               "(3,10,'REX','7','M','2020-01-10','2021-03-20'),(5,NULL,'MIA','12','f',NULL,NULL),"
               "(6,NULL,'TOM','A3','M',NULL,NULL)");
    p_.executa("insert into petconsulta (data,id_animal,id_veterinario,observacao) values ('2024-05-02',5,4,'VACINA')");
    sistema_ = Variaveis->SistemaAtivo.Text();
    Variaveis->SistemaAtivo = QStringLiteral("Pet");
    Variaveis->ListaDireitos = {"aeiincluircliente", "aeialterarcliente", "cliveroutrovendedor"};
    Variaveis->EmpresaGrupo = {QStringLiteral("LOJA")};
    Variaveis->EmpresaVisivel = Variaveis->EmpresaGrupo;
  }
  void TearDown() override {
    while (TCadastroCliente* c = registroPetAberto()) c->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Variaveis->ListaDireitos.clear();
    Variaveis->SistemaAtivo = sistema_;
  }
  TCadastroCliente* abrePaginaAnimal() {
    AbreCadastroCliente();
    TCadastroCliente* c = registroPetAberto();
    if (!c) return nullptr;
    c->Pagina->setCurrentWidget(c->PgAnimal);
    QCoreApplication::processEvents();
    return c;
  }
  QString sistema_;
  kvtest::Partida p_;
  kvtest::GuardaLogin login_{QStringLiteral("ANA")};
  kvtest::GuardaGlobal nome_{NomeUsuarioLogado, QStringLiteral("PEDRO SOUZA")};
  kvtest::GuardaEmpresa empresa_{QStringLiteral("LOJA")};
};

TEST_F(CadClientePetTest, NovoAnimalComPadroesRecusasEGravado) {
  TCadastroCliente* c = abrePaginaAnimal();
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->Ativo, &c->PetAnimal);
  ASSERT_EQ(c->PetAnimal.RecordCount(), 1);
  // A dead animal's age runs to its death.
  EXPECT_EQ(c->DbIdade->text().trimmed(), "01a 02m 10d");

  clica(c->BtIncluir);
  ASSERT_EQ(c->PetAnimal.State(), dsInsert);
  EXPECT_EQ(c->Status0->text(), "Inclusão");
  EXPECT_EQ(c->PetAnimal.FieldByName("id_animal")->AsString(), "7");
  EXPECT_EQ(c->PetAnimal.FieldByName("codigo")->AsString(), "13");
  EXPECT_EQ(c->PetAnimal.FieldByName("sexo")->AsString(), "M");
  EXPECT_EQ(c->PetAnimal.FieldByName("id_veterinario")->AsString(), "9");
  EXPECT_EQ(c->PetAnimal.FieldByName("id_cliente")->AsString(), "10");

  // No name: refused, the row kept in insert, the name column focused.
  p_.roteiro.responde("OK");
  clica(c->BtGravar);
  EXPECT_EQ(p_.roteiro.textos().value(0), "ANA, nome do animal não pode ficar em branco !!!");
  EXPECT_EQ(c->PetAnimal.State(), dsInsert);
  EXPECT_EQ(c->focusWidget(), c->DbgPetAnimal);
  // A code another animal holds, typed by the user: refused as an error.
  c->PetAnimal.FieldByName("nome")->SetAsString("BOB");
  c->PetAnimal.FieldByName("sexo")->SetAsString("f");  // castrated female accepted
  c->PetAnimal.FieldByName("codigo")->SetAsString("12");
  p_.roteiro.responde("OK");
  clica(c->BtGravar);
  EXPECT_EQ(p_.roteiro.textos().value(1), "ANA, este código já está relacionado a outro animal !!!");
  EXPECT_EQ(c->PetAnimal.State(), dsInsert);
  c->PetAnimal.FieldByName("codigo")->SetAsString("13");
  clica(c->BtGravar);
  EXPECT_EQ(c->Status0->text(), "Gravado");
  EXPECT_EQ(c->PetAnimal.State(), dsBrowse);
  EXPECT_EQ(p_.valor("select concat(id_animal,'/',codigo,'/',sexo,'/',id_cliente) from petanimal where nome='BOB'"),
            "7/13/f/10");
  EXPECT_EQ(c->PetAnimal.RecordCount(), 2);
  EXPECT_EQ(c->PetAnimal.FieldByName("nome")->AsString(), "BOB");
}

TEST_F(CadClientePetTest, AnimalSemDonoVinculadoAposPergunta) {
  TCadastroCliente* c = abrePaginaAnimal();
  ASSERT_NE(c, nullptr);
  clica(c->BtVincular);
  ASSERT_TRUE(c->PnVincular->isVisible());
  ASSERT_EQ(c->Animal.RecordCount(), 2);
  ASSERT_EQ(c->Animal.FieldByName("nome")->AsString(), "MIA");
  // The last consultations of the animal under the cursor.
  EXPECT_EQ(c->PetConsulta.RecordCount(), 1);
  EXPECT_EQ(c->DbObservacaoConsulta->toPlainText(), "VACINA");
  p_.roteiro.responde("NAO");
  clica(c->BtAnimalSiga);
  EXPECT_EQ(p_.roteiro.textos().value(0),
            "ANA, deseja criar vínculo entre o animal [MIA] e o cliente [ANA MARIA] ?");
  EXPECT_EQ(p_.valor("select ifnull(id_cliente,'') from petanimal where nome='MIA'"), "");
  p_.roteiro.responde("SIM");
  clica(c->BtAnimalSiga);
  EXPECT_EQ(p_.valor("select id_cliente from petanimal where nome='MIA'"), "10");
  EXPECT_EQ(c->Animal.RecordCount(), 1);
  EXPECT_EQ(c->PetAnimal.RecordCount(), 2);
  clica(c->BtAnimalSaida);
  EXPECT_FALSE(c->PnVincular->isVisible());
  EXPECT_EQ(c->focusWidget(), c->DbgCliente);
}

}  // namespace
