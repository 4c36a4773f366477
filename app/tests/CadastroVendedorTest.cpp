// The employees and sellers register driven as a supervisor would, against a whole
// schema: opened from the tables menu on the active people, limited to the
// companies the user sees, a save refused with its message, a new person saved,
// the rights page granting and withdrawing by double click, all or none.
#include <gtest/gtest.h>

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "app/CadastroVendedor.h"
#include "app/CadastroVendedorRegras.h"
#include "app/FrMenuModulos.h"
#include "app/FrMenuTabelas.h"
#include "app/core/FrmVariaveis.h"
#include "common/DireitosUsuario.h"
#include "common/UntFuncoesGenericas_Codigos.h"
#include "platform/gui/KvDialogoGui.h"
#include "reports/gui/PreImpNw.h"
#include "platform/gui/KvImageGen.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvPartidaTeste.h"

using kvtest::clica;

namespace {

TCadastroVendedor* cadastroAberto() {
  for (TForm* f : Screen->ListaForms())
    if (auto* c = qobject_cast<TCadastroVendedor*>(f); c && c->isVisible()) return c;
  return nullptr;
}

class CadastroVendedorTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    kv::teste::semEsperasAleatorias(true);
    p_.executa(QStringLiteral("delete from vendedor"));
    p_.executa(QStringLiteral(
        "insert into vendedor (empresa,nome,apelido,sexo,tipo,demissao,id_vendedor) values "
        "('Loja','Ana Paula','Ana','F','GERENTE',null,1),('Loja','Bruno Lima','Bruno','M','VENDEDOR',null,2),"
        "('Filial','Carla Dias','Carla','F','VENDEDOR',null,3),('Loja','Davi Antigo','Davi','M','VENDEDOR','2020-01-01',4)"));
    Variaveis->ListaDireitos = {"vendedorver",         "vendedorincluir",         "vendedoralterar",
                                "vendedorexcluir",     "utilitariodireitos",      "vendedorcomplementover",
                                "vendedorcomplementoalterar", "vendedoroperacionalver", "vendedoroperacionalalterar"};
    Variaveis->EmpresaGrupo = {QStringLiteral("Loja"), QStringLiteral("Filial")};
    Variaveis->EmpresaVisivel = Variaveis->EmpresaGrupo;
    InstalaMenusModulos();
  }
  void TearDown() override {
    while (TCadastroVendedor* c = cadastroAberto()) c->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Variaveis->ListaDireitos.clear();
  }

  kvtest::Partida p_;
  kvtest::GuardaGlobal usuario_{ApelidoLogado, QStringLiteral("ANA")}, tipo_{TipoUsuarioLogado, QStringLiteral("SUPERVISOR")},
      largura_{LarguraMenu, 130}, grupo_{Variaveis->EmpresaGrupo}, visivel_{Variaveis->EmpresaVisivel};
};

TEST_F(CadastroVendedorTest, AbertoPeloMenuSoComOsAtivosDasEmpresasVisiveis) {
  QWidget janela;
  auto* menu = new TFrameMenuTabelas(&janela);
  menu->MontaMenu();
  janela.show();
  clica(menu->Vendedor);
  TCadastroVendedor* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Vendedor.RecordCount(), 3);  // the dismissed one out
  EXPECT_EQ(c->Caption(), u"3 Funcionário(s)");
  EXPECT_EQ(c->PgVendedor->currentWidget(), c->PgComplemento);
  // A second click brings the open register up.
  clica(menu->Vendedor);
  int abertos = 0;
  for (TForm* f : Screen->ListaForms()) abertos += qobject_cast<TCadastroVendedor*>(f) && f->isVisible() ? 1 : 0;
  EXPECT_EQ(abertos, 1);
  c->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // Both boxes ticked and nothing else: the list stays as it is.
  Variaveis->EmpresaVisivel = {QStringLiteral("Filial")};
  AbreCadastroVendedor(QString());
  c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Vendedor.RecordCount(), 1);
  EXPECT_EQ(c->Vendedor.FieldByName(QStringLiteral("nome"))->AsString(), u"Carla Dias");
  clica(c->BtFiltro);
  clica(c->BtFiltrar);
  EXPECT_EQ(c->Vendedor.RecordCount(), 1);
  EXPECT_EQ(c->BtFiltro->toolTip(), u"Filtrar");
  // Only the dismissed.
  Variaveis->EmpresaVisivel = Variaveis->EmpresaGrupo;
  clica(c->BtFiltro);
  c->CkAtivo->setChecked(false);
  clica(c->BtFiltrar);
  EXPECT_EQ(c->Vendedor.RecordCount(), 1);
  EXPECT_EQ(c->Vendedor.FieldByName(QStringLiteral("nome"))->AsString(), u"Davi Antigo");
  EXPECT_EQ(c->BtFiltro->toolTip(), u"Filtro ativo");
}

TEST_F(CadastroVendedorTest, GravacaoRecusadaENovaPessoa) {
  AbreCadastroVendedor(QString());
  TCadastroVendedor* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  clica(c->BtIncluir);
  EXPECT_EQ(c->LbStatus->text(), u"Inclusão");
  c->Vendedor.FieldByName(QStringLiteral("empresa"))->SetAsString(QStringLiteral("Loja"));
  c->Vendedor.FieldByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("Eva D'Luz"));
  c->Vendedor.FieldByName(QStringLiteral("sexo"))->SetAsString(QStringLiteral("F"));
  c->Vendedor.FieldByName(QStringLiteral("apelido"))->SetAsString(QStringLiteral("Eva"));
  clica(c->BtGravar);
  ASSERT_FALSE(p_.roteiro.textos().isEmpty());
  EXPECT_EQ(p_.roteiro.textos().last(), u"ANA, não é permitido apóstrofo no nome do funcionário !!!");
  EXPECT_EQ(c->Vendedor.State(), dsInsert);
  // The login another row holds is refused too.
  c->Vendedor.FieldByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("Eva Luz"));
  c->Vendedor.FieldByName(QStringLiteral("apelido"))->SetAsString(QStringLiteral("Bruno"));
  clica(c->BtGravar);
  EXPECT_EQ(p_.roteiro.textos().last(), u"ANA, já existe funcionário com este apelido !!!");
  c->Vendedor.FieldByName(QStringLiteral("apelido"))->SetAsString(QStringLiteral("Eva"));
  c->Vendedor.FieldByName(QStringLiteral("tipo"))->SetAsString(QStringLiteral("CAIXA"));
  c->EdSenha->setText(QStringLiteral("segredo"));
  clica(c->BtGravar);
  EXPECT_EQ(c->Vendedor.State(), dsBrowse);
  EXPECT_EQ(c->Vendedor.FieldByName(QStringLiteral("nome"))->AsString(), u"Eva Luz");
  EXPECT_EQ(p_.valor(QStringLiteral("select id_vendedor from vendedor where apelido='Eva'")), u"5");
  EXPECT_TRUE(p_.valor(QStringLiteral("select direitosenha from vendedor where apelido='Eva'")).startsWith(u"PBKDF2$"));
  EXPECT_EQ(c->LbStatus->text(), u"Gravado");
}

TEST_F(CadastroVendedorTest, ArvoreDeDireitos) {
  AtivaPrimeiroAcesso(QStringLiteral("Bruno"), QStringLiteral("F"));
  AbreCadastroVendedor(QStringLiteral("senha"));
  TCadastroVendedor* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->PgVendedor->currentWidget(), c->PgInternet);
  ASSERT_TRUE(c->Vendedor.Locate(QStringLiteral("apelido"), QStringLiteral("Bruno")));
  c->PgVendedor->setCurrentWidget(c->PgDireitos);
  ASSERT_GT(c->LstModulos->count(), 30);
  // Choose the utilities module; its tree shows withheld leaves.
  const QList<QListWidgetItem*> util = c->LstModulos->findItems(QStringLiteral("Utilitários"), Qt::MatchExactly);
  ASSERT_EQ(util.size(), 1);
  c->LstModulos->setCurrentItem(util[0]);
  c->MontaArvore();
  QTreeWidgetItem* folha = nullptr;
  for (QTreeWidgetItemIterator it(c->ArvoreDireitos); *it && !folha; ++it)
    if ((*it)->text(0).contains(u'[')) folha = *it;
  ASSERT_NE(folha, nullptr);
  const QString id = IdDaFolha(folha->text(0));
  const auto concedidos = [&] {
    return p_.valor(QStringLiteral("select count(*) from vensenblob where status='T' and id_vendedor=2"));
  };
  Q_EMIT c->ArvoreDireitos->itemDoubleClicked(folha, 0);
  EXPECT_EQ(concedidos(), u"1");
  EXPECT_EQ(p_.valor(QStringLiteral("select status from vensenblob where id_cfblob=") + id), u"T");
  Q_EMIT c->ArvoreDireitos->itemDoubleClicked(folha, 0);
  EXPECT_EQ(concedidos(), u"0");
  clica(c->BtDireitoTudo);
  EXPECT_EQ(concedidos(), p_.valor(QStringLiteral("select count(*) from vensenblob where id_vendedor=2")));
  clica(c->BtNenhumDireito);
  EXPECT_EQ(concedidos(), u"0");
  // The remote password test shows a five-digit number and the formula's value.
  c->PgVendedor->setCurrentWidget(c->PgSenhaRemota);
  c->DbAlgoritimo->setText(QStringLiteral("(A+B)*2"));
  clica(c->BtTestar);
  const QString numero = c->LbNumero->text().mid(8);
  ASSERT_EQ(numero.size(), 5);
  EXPECT_FALSE(numero.contains(u'0'));
  EXPECT_EQ(c->LbSenha->text(), QStringLiteral("Senha: ") + QString::number((numero[0].digitValue() + numero[1].digitValue()) * 2));
}

TEST_F(CadastroVendedorTest, ListagemSinteticaNaVisualizacao) {
  AbreCadastroVendedor(QString());
  TCadastroVendedor* c = cadastroAberto();
  ASSERT_NE(c, nullptr);
  c->BtImprimir->setEnabled(true);
  clica(c->BtImprimir);
  EXPECT_TRUE(c->PnImprimir->isVisible());
  EXPECT_EQ(c->LstTipoImpressao->currentItem()->text(), u"Listagem Analítica");
  c->LstTipoImpressao->setCurrentRow(1);
  clica(c->BtExecutar);
  TPreImprimeNovo* previa = nullptr;
  for (TForm* f : Screen->ListaForms())
    if (auto* p = qobject_cast<TPreImprimeNovo*>(f); p && p->isVisible()) previa = p;
  ASSERT_NE(previa, nullptr);
  previa->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
