// The customer register driven as a clerk would, against a whole schema: its
// three modes, the placeholder rows, the seller lock, the country that hides the
// documents, the question before an edit, the keys and the contacts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTabBar>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Usuario.h"
#include "customers/gui/CadCliente.h"
#include "platform/gui/KvDialogoGui.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

using kvtest::clica;
using namespace kv::teste;

namespace {

TCadastroCliente* cadastroAberto() {
  for (TForm* f : Screen->ListaForms())
    if (auto* c = qobject_cast<TCadastroCliente*>(f); c && c->isVisible()) return c;
  return nullptr;
}

void teclaEm(QWidget* w, int tecla, Qt::KeyboardModifiers mod = Qt::NoModifier, const QString& texto = {}) {
  w->window()->activateWindow();
  w->setFocus();
  QKeyEvent p(QEvent::KeyPress, tecla, mod, texto);
  QApplication::sendEvent(w, &p);
  QKeyEvent s(QEvent::KeyRelease, tecla, mod, texto);
  QApplication::sendEvent(w, &s);
  QCoreApplication::processEvents();
}

// With KV_CAPTURA_TELAS set to a folder, the window as the clerk sees it is
// saved there (for looking at the screen; nothing is checked).
void captura(QWidget* w, const char* nome) {
  const QString pasta = qEnvironmentVariable("KV_CAPTURA_TELAS");
  if (pasta.isEmpty()) return;
  QCoreApplication::processEvents();
  w->grab().save(pasta + u'/' + QString::fromLatin1(nome) + QStringLiteral(".png"));
}

class CadClienteTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    p_.executa("delete from cliente");
    p_.executa("insert into cliente (recno,id_cliente,fantasia,nome,empresa,ativo,vendedor,cidade) values "
               "(1,10,'ANA MARIA','ANA MARIA SILVA','LOJA','S','PEDRO SOUZA','SALVADOR'),"
               "(2,11,'BETO BAR','BETO BAR LTDA','LOJA','S','JOAO','RECIFE'),"
               "(3,12,'','','LOJA','S','',''),(4,13,'0','','LOJA','S','','')");
    Variaveis->ListaDireitos = {"aeiincluircliente", "aeialterarcliente", "aeiexcluircliente", "cliveroutrovendedor",
                                "clientealterarcampos"};
    Variaveis->EmpresaGrupo = {QStringLiteral("LOJA")};
    Variaveis->EmpresaVisivel = Variaveis->EmpresaGrupo;
  }
  void TearDown() override {
    while (TCadastroCliente* c = cadastroAberto()) c->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Variaveis->ListaDireitos.clear();
  }
  kvtest::Partida p_;
  kvtest::GuardaLogin login_{QStringLiteral("ANA")};
  kvtest::GuardaGlobal nome_{NomeUsuarioLogado, QStringLiteral("PEDRO SOUZA")};
  kvtest::GuardaGlobal pais_{pais, QStringLiteral("BRASIL")};
  kvtest::GuardaGlobal empresa_{EmpresaLogada, QStringLiteral("LOJA")};
};

TEST_F(CadClienteTest, ListaSemProvisoriosETeclas) {
  AbreCadastroCliente();
  TCadastroCliente* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->isModal());
  EXPECT_EQ(c->Cliente.RecordCount(), 2);  // the rows without a trade name are gone
  EXPECT_EQ(p_.valor("select count(*) from cliente"), "2");
  EXPECT_EQ(c->Caption(), "2 Cliente(s)");
  EXPECT_TRUE(c->NumeroCpf->isVisibleTo(c->Complemento));
  EXPECT_FALSE(c->EdVendedor->isReadOnly());
  c->showMaximized();
  captura(c, "lista");

  // Ctrl+Delete in the grid deletes nothing.
  teclaEm(c->DbgCliente, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(p_.valor("select count(*) from cliente"), "2");

  // The first keystroke into a stored customer asks; "NAO" leaves it as it was.
  ASSERT_TRUE(c->Cliente.Locate("fantasia", "BETO BAR"));
  c->Pagina->setCurrentWidget(c->Complemento);
  p_.roteiro.responde("NAO");
  teclaEm(c->DbNomePai, Qt::Key_A, Qt::NoModifier, "A");
  EXPECT_EQ(p_.roteiro.textos().value(0), "ANA, deseja realmente alterar este arquivo ?");
  EXPECT_EQ(c->Cliente.State(), dsBrowse);

  // "SIM": a point typed in the credit limit arrives as a comma, and the save writes it.
  c->Pagina->setCurrentWidget(c->PgCondicaoComercial);
  captura(c, "condicoes");
  p_.roteiro.responde("SIM");
  teclaEm(c->DbLimiteCredito, Qt::Key_1, Qt::NoModifier, "1");
  ASSERT_EQ(c->Cliente.State(), dsEdit);
  teclaEm(c->DbLimiteCredito, Qt::Key_Period, Qt::NoModifier, ".");
  teclaEm(c->DbLimiteCredito, Qt::Key_5, Qt::NoModifier, "5");
  EXPECT_TRUE(c->DbLimiteCredito->text().contains(u','));
  c->Cliente.FieldByName("inscricaoestadual")->SetAsString("ISENTO");
  clica(c->BtGravar);
  EXPECT_EQ(c->Cliente.State(), dsBrowse) << p_.roteiro.textos().join('|').toStdString();
  EXPECT_EQ(p_.valor("select limitecredito from cliente where fantasia='BETO BAR'"), "1.50");
  EXPECT_EQ(c->Status0->text(), "Gravado");
}

TEST_F(CadClienteTest, UmClienteSoEModal) {
  p_.roteiro.janela({comoJanela<TCadastroCliente>([](TCadastroCliente* c) {
                       EXPECT_TRUE(c->isModal());
                       EXPECT_EQ(c->Cliente.RecordCount(), 1);
                       EXPECT_EQ(c->Caption(), " Edição de Cliente Específico");
                     }),
                     resultado(2)});
  AbreCadastroCliente("ANA MARIA", "LOJA", "");
}

TEST_F(CadClienteTest, NovoClienteComOsValoresDoChamador) {
  p_.roteiro.janela({comoJanela<TCadastroCliente>([this](TCadastroCliente* c) {
    EXPECT_EQ(c->Cliente.State(), dsInsert);
    EXPECT_FALSE(c->BtFiltro->isEnabled());
    EXPECT_EQ(c->Cliente.FieldByName("fantasia")->AsString(), "CARLA LUZ");
    EXPECT_EQ(c->Cliente.FieldByName("nome")->AsString(), "CARLA LUZ");
    EXPECT_EQ(c->Cliente.FieldByName("foneresidencial")->AsString(), "3333-4444");
    EXPECT_EQ(c->Cliente.FieldByName("tipocli")->AsString(), "BOM");
    EXPECT_EQ(c->Cliente.FieldByName("ativo")->AsString(), "S");
    EXPECT_EQ(c->Cliente.FieldByName("contribuinte")->AsString(), "T");
    // A contributor needs a state registration.
    p_.roteiro.responde("OK");
    clica(c->BtGravar);
    EXPECT_EQ(c->Cliente.State(), dsInsert);
    EXPECT_EQ(c->Pagina->currentWidget(), c->Complemento);
    c->Cliente.FieldByName("inscricaoestadual")->SetAsString("ISENTO");
    clica(c->BtGravar);  // saved: the add mode closes the screen
  })});
  AbreCadastroCliente("CARLA LUZ", "LOJA", "", "3333-4444");
  EXPECT_EQ(p_.linhas("select nome,foneresidencial,empresa,id_cliente from cliente where fantasia='CARLA LUZ'"),
            QStringList{"CARLA LUZ|3333-4444|LOJA|12"});
}

TEST_F(CadClienteTest, VendedorPresoEAngola) {
  Variaveis->ListaDireitos.removeAll("cliveroutrovendedor");
  kvtest::GuardaGlobal angola{pais, QStringLiteral("ANGOLA")};
  AbreCadastroCliente();
  TCadastroCliente* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->EdVendedor->isReadOnly());
  EXPECT_EQ(c->EdVendedor->text(), "PEDRO SOUZA");
  EXPECT_EQ(c->Cliente.RecordCount(), 1);
  EXPECT_EQ(c->Cliente.FieldByName("fantasia")->AsString(), "ANA MARIA");
  for (QWidget* w : {static_cast<QWidget*>(c->NumeroCpf), static_cast<QWidget*>(c->NumeroCgc)})
    EXPECT_FALSE(w->isVisibleTo(c->Complemento));
  EXPECT_EQ(c->LbIdentidade->text(), "NIF");
}

TEST_F(CadClienteTest, FiltroEPesquisa) {
  AbreCadastroCliente();
  TCadastroCliente* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  clica(c->BtFiltro);
  ASSERT_TRUE(c->PnFiltro->isVisible());
  c->EdCidade->setText("REC");
  captura(c, "filtro");
  clica(c->FiltroSiga);
  EXPECT_FALSE(c->PnFiltro->isVisible());
  EXPECT_EQ(c->Cliente.RecordCount(), 1);
  EXPECT_EQ(c->Cliente.FieldByName("fantasia")->AsString(), "BETO BAR");
  EXPECT_EQ(c->BtFiltro->toolTip(), "Filtro ativo");
  clica(c->BtFiltro);
  clica(c->CancelaFiltro);
  EXPECT_EQ(c->Cliente.RecordCount(), 2);

  clica(c->BtBusca);
  c->EdRazaoSocial->setText("beto");
  clica(c->SigaPesquisar);
  EXPECT_EQ(c->Cliente.FieldByName("fantasia")->AsString(), "BETO BAR");
  clica(c->BtBusca);
  c->EdCliente->setText("ZZZ");
  p_.roteiro.responde("OK");
  clica(c->SigaPesquisar);
  EXPECT_EQ(p_.roteiro.textos().value(0), "ANA, não foi localizado nada parecido com o que você solicitou na Busca !!!");
}

TEST_F(CadClienteTest, ContatosRecusados) {
  AbreCadastroCliente();
  TCadastroCliente* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->Cliente.Locate("fantasia", "ANA MARIA"));
  QTabBar* barra = c->Pagina->tabBar();
  barra->setCurrentIndex(c->Pagina->indexOf(c->PgContato));
  ASSERT_EQ(c->Ativo, &c->Contat);
  clica(c->BtIncluir);
  ASSERT_EQ(c->Contat.State(), dsInsert);
  EXPECT_EQ(c->Contat.FieldByName("fantasia")->AsString(), "ANA MARIA");
  c->Contat.FieldByName("msg")->SetAsString("X");
  c->Contat.FieldByName("contato")->SetAsString("JOSE");
  p_.roteiro.responde("OK");
  clica(c->BtGravar);
  EXPECT_EQ(p_.roteiro.textos().value(0), "ANA, campo só pode ser (S=Sim) ou (N=Não) !!!");
  c->Contat.FieldByName("msg")->SetAsString("S");
  c->Contat.FieldByName("contato")->SetAsString("");
  p_.roteiro.responde("OK");
  clica(c->BtGravar);
  EXPECT_EQ(p_.roteiro.textos().value(1), "ANA nome do contato nao pode ficar em branco !!!");
  c->Contat.FieldByName("contato")->SetAsString("JOSE");
  clica(c->BtGravar);
  captura(c, "contatos");
  EXPECT_EQ(p_.valor("select concat(contato,msg) from contat where fantasia='ANA MARIA'"), "JOSES");
  // A customer with contacts is not deleted.
  barra->setCurrentIndex(c->Pagina->indexOf(c->Complemento));
  p_.roteiro.responde("OK");
  clica(c->BtExcluir);
  EXPECT_EQ(p_.roteiro.textos().value(2), "ANA, exclua primeiro o arquivo de contatos !!!");
}

}  // namespace
