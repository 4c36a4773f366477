// The phone and e-mail book driven as a clerk would: opened from the icon bar
// on the first source the user may see, the search typed key by key reaching
// past the first 50 names, a customer's referrer and contacts, the edits under
// each source's right, the partners' book and the owner of an e-mail.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Usuario.h"
#include "customers/gui/CadCliente.h"
#include "customers/gui/Telefone.h"
#include "platform/KvBancoCampo.h"
#include "platform/gui/KvDialogoGui.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvDireitosTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"

using kvtest::clica;
using kvtest::teclaEm;
using namespace kv::teste;

namespace {

class TelefoneTelaTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    for (const char* t : {"cliente", "amigos", "indica", "contat", "clipot", "vendedor"})
      p_.executa(QString("delete from ") + t);
    for (int i = 0; i < 60; ++i)
      p_.executa(QString("insert into cliente (fantasia,email,fonecomercial,indicacao) values ('A%1','','','')")
                     .arg(i, 2, 10, QChar('0')));
    p_.executa("insert into cliente (fantasia,email,email1,fonecomercial,indicacao) values "
               "('B''ARROS','','','1111','JOSE D''AVILA'),('ZECA','z@x.com','zeca@loja.com.br','','')");
    p_.executa("insert into indica (Indicacao,Telefone,Email) values ('JOSE D''AVILA','3333','jose@ind.com')");
    p_.executa("insert into contat (fantasia,contato,telefone) values ('B''ARROS','MARIA','4444')");
    p_.executa("insert into clipot (fantasia,fonecomercial) values ('PROSPECTO','')");
    p_.executa("insert into vendedor (nome,apelido) values ('BRUNO','BR'),('CARLA','CA')");
    p_.executa("insert into amigos (nome) values ('JOAO')");
  }
  void TearDown() override {
    if (a_) a_->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    kvtest::DireitosDoLogado().clear();
  }
  TAgenda* abre(QStringList Direitos) {
    kvtest::DireitosDoLogado() = Direitos;
    a_ = new TAgenda();
    a_->Show();
    QCoreApplication::processEvents();
    return a_;
  }
  kvtest::Partida p_;
  kvtest::GuardaLogin login_{QStringLiteral("ANA")};
  kvtest::GuardaGlobal nome_{NomeUsuarioLogado, QStringLiteral("ANA")};
  QPointer<TAgenda> a_;
};

TEST_F(TelefoneTelaTest, IconeAbreModalNaPrimeiraFonteVisivelEEscFecha) {
  // Neither customers nor suppliers may be seen: the employees, without fax and UF.
  kvtest::DireitosDoLogado() = {"agendaver"};
  bool viu = false;
  p_.roteiro.janela({comoJanela<TAgenda>([&](TAgenda* a) {
                       viu = true;
                       EXPECT_TRUE(a->isModal());
                       EXPECT_EQ(a->FonteAtual(), agenda::Fonte::Vendedor);
                       EXPECT_EQ(a->Caption(), "  Funcionários");
                       EXPECT_FALSE(a->BtCliente->isEnabled());
                       EXPECT_FALSE(a->BtFornecedor->isEnabled());
                       EXPECT_FALSE(a->EdFax->isVisible());
                       EXPECT_EQ(a->NomePesquisa, a->focusWidget());
                       // Typing moves to the first name that starts with it.
                       teclaEm(a->NomePesquisa, Qt::Key_C, "c");
                       EXPECT_EQ(a->Lista.FieldByName("nome")->AsString(), "CARLA");
                     }),
                     tecla(Qt::Key_Escape)});
  AbreAgendaTelefone();
  EXPECT_TRUE(viu);
  EXPECT_TRUE(p_.roteiro.tomaFalhas().isEmpty());
}

TEST_F(TelefoneTelaTest, PesquisaDigitadaIndicadorEContatos) {
  TAgenda* a = abre({"aeivercliente", "aeialterarcliente"});
  EXPECT_EQ(a->FonteAtual(), agenda::Fonte::Cliente);
  EXPECT_EQ(a->Lista.RecordCount(), 50);
  teclaEm(a->NomePesquisa, Qt::Key_A, "a");
  EXPECT_EQ(a->NomePesquisa->text(), "A");
  EXPECT_EQ(a->Lista.RecordCount(), 60);
  // A quote typed adds nothing and the statement stays one.
  a->NomePesquisa->clear();
  teclaEm(a->NomePesquisa, Qt::Key_B, "b");
  teclaEm(a->NomePesquisa, Qt::Key_Apostrophe, "'");
  EXPECT_EQ(a->NomePesquisa->text(), "B");
  ASSERT_EQ(a->Lista.RecordCount(), 1);
  // The customer's referrer and contacts, their names with quotes too.
  EXPECT_EQ(a->EdFoneComercial->text(), "1111");
  EXPECT_EQ(a->EdIndTelefone->text(), "3333");
  EXPECT_EQ(a->Contat.RecordCount(), 1);
  EXPECT_EQ(a->Contat.FieldByName("telefone")->AsString(), "4444");
  // A customer without either shows both empty.
  a->NomePesquisa->clear();
  teclaEm(a->NomePesquisa, Qt::Key_Z, "z");
  EXPECT_EQ(a->Indica.RecordCount(), 0);
  EXPECT_EQ(a->Contat.RecordCount(), 0);
  // Down goes to the list.
  teclaEm(a->NomePesquisa, Qt::Key_Down);
  EXPECT_EQ(a->focusWidget(), a->DbgLista);

  // The referrers' own list: the page follows the referrer under the cursor.
  p_.executa("insert into indica (Indicacao,Telefone,Email) values ('ZULMIRA','5555','zu@ind.com')");
  clica(a->BtIndicador);
  ASSERT_EQ(a->FonteAtual(), agenda::Fonte::Indicador);
  ASSERT_EQ(a->Lista.RecordCount(), 2);
  EXPECT_EQ(a->Lista.FieldByName("Indicacao")->AsString(), "JOSE D'AVILA");
  EXPECT_EQ(a->EdIndTelefone->text(), "3333");
  EXPECT_EQ(a->EdIndEmail->text(), "jose@ind.com");
  a->DbgLista->setFocus();
  teclaEm(a->DbgLista, Qt::Key_Down);
  EXPECT_EQ(a->Lista.FieldByName("Indicacao")->AsString(), "ZULMIRA");
  EXPECT_EQ(a->EdIndTelefone->text(), "5555");
  EXPECT_EQ(a->EdIndEmail->text(), "zu@ind.com");
}

TEST_F(TelefoneTelaTest, EdicaoSoComODireitoDaFonte) {
  const QString semDireito = "Você não tem direito a Alterar %1. Fale com o Supervisor do Sistema !!!";
  // Customers without and with their right.
  {
    TAgenda* a = abre({"aeivercliente"});
    p_.roteiro.responde("OK");
    teclaEm(a->EdFoneComercial, Qt::Key_9, "9");
    EXPECT_EQ(p_.roteiro.textos().value(0), semDireito.arg("Cliente"));
    EXPECT_EQ(a->Lista.State(), dsBrowse);
    a->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  {
    TAgenda* a = abre({"aeivercliente", "aeialterarcliente"});
    teclaEm(a->NomePesquisa, Qt::Key_B, "b");
    teclaEm(a->EdFoneComercial, Qt::Key_End);
    teclaEm(a->EdFoneComercial, Qt::Key_2, "2");
    clica(a->Gravar);
    EXPECT_EQ(p_.valor("select fonecomercial from cliente where fantasia='B''ARROS'"), "11112");
    a->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  p_.roteiro.limpa();
  // Prospects under "clientepotencialalterar": refused without it, lower case typed in capitals with it.
  for (bool direito : {false, true}) {
    QStringList d{"aeivercliente"};
    if (direito) d << "clientepotencialalterar";
    TAgenda* a = abre(d);
    clica(a->BtClientePotencial);
    EXPECT_EQ(a->Caption(), " Clientes Potenciais");
    if (!direito) p_.roteiro.responde("OK");
    teclaEm(a->EdEndereco, Qt::Key_R, "r");
    clica(a->Gravar);
    if (!direito) {
      EXPECT_EQ(p_.roteiro.textos().value(0), semDireito.arg("Cliente Potencial"));
      EXPECT_EQ(p_.valor("select ifnull(endereco,'') from clipot"), "");
    } else {
      EXPECT_EQ(p_.valor("select endereco from clipot"), "R");
    }
    p_.roteiro.limpa();
    a->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(TelefoneTelaTest, ParceirosIncluidosEExcluidos) {
  TAgenda* a = abre({});
  clica(a->BtAmigo);
  EXPECT_EQ(a->Caption(), " Parceiros");
  EXPECT_EQ(a->LbContato->text(), "Nascimento");
  ASSERT_TRUE(a->BtIncluir->isVisible());
  // An empty name is refused; a named one is posted.
  clica(a->BtIncluir);
  p_.roteiro.responde("OK");
  clica(a->Gravar);
  EXPECT_EQ(p_.roteiro.textos().value(0), "O Nome não pode Ficar em Branco !!!");
  EXPECT_EQ(p_.valor("select count(*) from amigos"), "1");
  a->Lista.FieldByName("Nome")->SetValue(QStringLiteral("PEDRO"));
  clica(a->Gravar);
  EXPECT_EQ(p_.linhas("select nome from amigos order by nome"), (QStringList{"JOAO", "PEDRO"}));
  // "NAO" keeps the partner and logs nothing; "SIM" deletes it with its entry.
  ASSERT_TRUE(a->Lista.Locate("Nome", "JOAO"));
  p_.roteiro.responde("NAO");
  clica(a->BtExcluir);
  EXPECT_EQ(p_.roteiro.textos().value(1), "ANA, Deseja Excluir [JOAO] ?");
  EXPECT_EQ(p_.valor("select count(*) from amigos"), "2");
  EXPECT_TRUE(p_.amb.log().filter("Exclusão em Amigos:JOAO").isEmpty());
  p_.roteiro.responde("SIM");
  clica(a->BtExcluir);
  EXPECT_EQ(p_.linhas("select nome from amigos"), QStringList{"PEDRO"});
  EXPECT_FALSE(p_.amb.log().filter("Exclusão em Amigos:JOAO").isEmpty());
}

// The partner the user was asked about is the one deleted: renamed at another
// workstation since the list was read (JOAO now MARIA) or deleted there, the
// row stays as the other left it, the user is told and nothing is logged.
TEST_F(TelefoneTelaTest, ParceiroAlteradoOuExcluidoEmOutraEstacaoNaoEExcluido) {
  kvtest::DuasEstacoes e(p_.amb);
  TAgenda* a = abre({});
  clica(a->BtAmigo);
  ASSERT_TRUE(a->Lista.Locate("Nome", "JOAO"));
  const QString recno = p_.valor("select recno from amigos where nome='JOAO'");
  const struct {
    const char* Outra;         // what the other workstation did meanwhile
    const char* Fica;          // the partners left
  } casos[] = {{"update amigos set nome='MARIA' where nome='JOAO'", "MARIA"},
               {"delete from amigos where nome='JOAO'", ""}};
  for (const auto& c : casos) {
    p_.executa("delete from amigos");
    p_.executa("insert into amigos (recno,nome) values (" + recno + ",'JOAO')");
    a->Lista.Refresh();
    ASSERT_TRUE(a->Lista.Locate("Nome", "JOAO")) << c.Outra;
    e.B.executa(QString::fromLatin1(c.Outra));
    p_.roteiro.limpa();
    p_.roteiro.responde("SIM");
    p_.roteiro.responde("OK");
    clica(a->BtExcluir);
    EXPECT_EQ(p_.linhas("select nome from amigos").join(u'|'), QString::fromLatin1(c.Fica)) << c.Outra;
    EXPECT_EQ(p_.roteiro.textos().value(1),
              "ANA, o parceiro [JOAO] foi alterado ou excluído em outra estação: nada foi excluído !!!")
        << c.Outra;
    EXPECT_TRUE(p_.amb.log().filter("Exclusão em Amigos:JOAO").isEmpty()) << c.Outra;
  }
}

// The partner's name changed in the grid and not saved (JOAO typed over as
// JOAQUIM), then deleted: the row is the user's own, as the list read it, and
// is deleted with its entry, where it was kept and the user told another
// workstation had changed it.
TEST_F(TelefoneTelaTest, ParceiroComNomeDigitadoSemGravarEExcluido) {
  TAgenda* a = abre({});
  clica(a->BtAmigo);
  ASSERT_TRUE(a->Lista.Locate("Nome", "JOAO"));
  a->Lista.Edit();
  a->Lista.FieldByName("Nome")->SetValue(QStringLiteral("JOAQUIM"));
  p_.roteiro.limpa();
  p_.roteiro.responde("SIM");
  clica(a->BtExcluir);
  EXPECT_EQ(p_.roteiro.textos().join(u'|'), "ANA, Deseja Excluir [JOAQUIM] ?");
  EXPECT_EQ(p_.valor("select count(*) from amigos"), "0");
  EXPECT_FALSE(p_.amb.log().filter("Exclusão em Amigos:JOAO").isEmpty());
}

TEST_F(TelefoneTelaTest, DonoDoEmailAchadoEmEmail1) {
  TAgenda* a = abre({"aeivercliente"});
  a->EdDonoEmail->setText("zeca@loja");
  p_.roteiro.responde("NAO");
  clica(a->BtSiga);
  EXPECT_EQ(p_.roteiro.textos().value(0), "ANA foi encontrado esse email em [ZECA] deseja acessar o cliente ?");
  // An address of nobody shows nothing.
  a->EdDonoEmail->setText("ninguem@");
  clica(a->BtSiga);
  EXPECT_EQ(p_.roteiro.textos().size(), 1);
}

}  // namespace
