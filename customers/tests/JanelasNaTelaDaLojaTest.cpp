// Windows opened on a shop's 1366×768 screen: each fits the screen's free area
// (its lower fields and its buttons in reach without maximising it), and a
// window that fits keeps its own size.
#include <gtest/gtest.h>
#include <QApplication>
#include <QScreen>
#include "app/core/FrmVariaveis.h"
#include "common/gui/F3Sql.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "customers/gui/CadCliente.h"
#include "customers/gui/CadFornecedor.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvAreaTela.h"
#include "platform/gui/KvForm.h"
#include "platform/KvTimer.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvDireitosTeste.h"

namespace {

// The headless screen is a shop's, 1366×768 (set before the test main creates
// the application; a platform chosen from outside stays).
const bool telaDaLoja = [] {
  return setenv("QT_QPA_PLATFORM", "offscreen:configfile=" KV_TELA_LOJA, 0) == 0;
}();

using namespace kv::teste;

// The window of that kind the menu opened, laid out.
template <class Janela>
Janela* janelaAberta() {
  Janela* aberta = nullptr;
  for (TForm* f : Screen->ListaForms())
    if (auto* j = qobject_cast<Janela*>(f); j && j->isVisible()) aberta = j;
  QCoreApplication::processEvents();
  return aberta;
}

// The window's frame lies inside the screen's free area, and every widget named
// lies inside the window.
void esperaNaTela(QWidget* j, const QList<QWidget*>& dentro, const char* caso) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // On a display with a window manager the frame comes a moment after showing.
  kv::AguardaAte([&] { return area.contains(j->frameGeometry()); }, 1500);
  const QRect q = j->frameGeometry();
  EXPECT_TRUE(area.contains(q)) << caso << ": " << q.x() << "," << q.y() << " " << q.width() << "x" << q.height();
  for (QWidget* w : dentro) {
    const QRect r(w->mapTo(j, QPoint(0, 0)), w->size());
    EXPECT_TRUE(j->rect().contains(r)) << caso << ": " << qPrintable(w->objectName());
  }
}

class JanelasNaTelaDaLojaTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(telaDaLoja);
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1366, 768));
    ASSERT_TRUE(p_.iniciaDoModelo());
    p_.executa("delete from tributo");
    p_.executa("insert into tributo (codigo, empresa, descricao) values ('0102','LOJA','SIMPLES SEM CREDITO')");
    kvtest::DireitosDoLogado() = {"aeiincluircliente", "aeialterarcliente"};
    Variaveis->EmpresaGrupo = {QStringLiteral("LOJA")};
    Variaveis->EmpresaVisivel = Variaveis->EmpresaGrupo;
  }
  void TearDown() override { kvtest::DireitosDoLogado().clear(); }
  kvtest::Partida p_;
  kvtest::GuardaLogin login_{QStringLiteral("ANA")};
  kvtest::GuardaEmpresa empresa_{QStringLiteral("LOJA")};
};

TEST_F(JanelasNaTelaDaLojaTest, CadaJanelaAbreDentroDaTela) {
  // Forms of their own size: one taller than the screen, one that fits.
  struct Caso {
    const char* nome;
    QSize tamanho;
    bool cabe;
  } casos[] = {{"alta", {1200, 1087}, false}, {"larga", {1500, 500}, false}, {"pequena", {400, 300}, true}};
  for (const Caso& c : casos) {
    TForm f(nullptr, QString::fromLatin1(c.nome));
    f.resize(c.tamanho);
    f.SetPosition(poScreenCenter);
    f.Show();
    QCoreApplication::processEvents();
    esperaNaTela(&f, {}, c.nome);
    if (c.cabe) EXPECT_EQ(f.size(), c.tamanho) << c.nome;
    f.Close();
  }

  // The customer register, its lower page in reach.
  AbreCadastroCliente();
  auto* cliente = janelaAberta<TCadastroCliente>();
  ASSERT_NE(cliente, nullptr);
  esperaNaTela(cliente, {cliente->BtGravar, cliente->CkContribuinte}, "cadastro de clientes");
  cliente->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // The supplier register, as tall as the customers'.
  kvtest::DireitosDoLogado() << QStringLiteral("fornecedorver");
  AbreCadastroFornecedor();
  auto* fornecedor = janelaAberta<TCadastroFornecedor>();
  ASSERT_NE(fornecedor, nullptr);
  esperaNaTela(fornecedor, {fornecedor->BtGravar}, "cadastro de fornecedores");
  fornecedor->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // The tax-situation lookup of the product register (three columns at 100, 150
  // and 300 % of 550 px): the four buttons in sight.
  p_.roteiro.janela(comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) {
    QCoreApplication::processEvents();
    esperaNaTela(j, {j->ImSiga, j->ImAceitar, j->ImEditar, j->ImSaida, j->DbgF3}, "situação tributária");
    j->Close();
  }));
  AbreAjudaF3("tributo", "rede", "codigo", "empresa", "descricao", "Situação tributária - LOJA", 100, 150, 300, 550,
              nullptr, "codigo", "", nullptr, QString(), true, QString(), "vertributo");
  EXPECT_TRUE(p_.roteiro.falhas().isEmpty()) << p_.roteiro.falhas().join(u'\n').toStdString();
}

}  // namespace
