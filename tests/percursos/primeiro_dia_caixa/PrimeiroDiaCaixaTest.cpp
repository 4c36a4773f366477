// A shop's first day at the till, driven through the real program as a cashier
// does it, from a program folder and database the program's own start made, with
// the shop set up and two products: login, the till from the sales menu, the
// opening balance, a sale of both products typed by their codes and paid in cash
// with change, the receipt on the file target, a withdrawal, the closing, the
// operator's cash report, leaving the till, and the program started again.
//
// Every key and click goes through the window system to the window on screen (a
// window blocked by a modal one gets none of them); at each step the window the
// cashier needs must be the active one, and the rows written carry the server's
// time of their own event.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QWindow>
#include <iostream>
#include <memory>

#include "app/FrMenuCaixa.h"
#include "app/FrSenhaEn.h"
#include "app/GrLiberarSenha.h"
#include "app/Menu.h"
#include "app/Partida.h"
#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "app/core/FrmVariaveis_Venda.h"
#include "common/gui/DisPlay.h"
#include "common/gui/F3Combo.h"
#include "common/gui/F3Sql.h"
#include "common/gui/KvAlerta.h"
#include "db/KvConnect.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvImageGen.h"
#include "pos/gui/CxCaixa.h"
#include "pos/gui/CxGeralEntradaDinheiroCaixa.h"
#include "pos/gui/CxGeralFechaCaixaOperador.h"
#include "pos/gui/CxGeralFechaCaixaSupervisor.h"
#include "pos/gui/CxGeralPagamento.h"
#include "pos/gui/CxGeralRelatorioCaixa.h"
#include "pos/gui/CxGeralSaidaDinheiroCaixa.h"
#include "pos/gui/CxGeralUtilitario.h"
#include "pos/gui/GrTroco.h"
#include "reports/gui/PreImpFast.h"
#include "reports/gui/PreImpNw.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvRelogioTeste.h"

namespace {

using namespace kv::teste;
using Acao = RoteiroDialogos::Acao;

// Lets what the event loop would run meanwhile run (zero timers, posted events).
void processa() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

QWindow* janelaDe(QWidget* w) { return w->window()->windowHandle(); }

// Keys and clicks through the window system on the window of the given widget:
// keys reach that window's focused control, clicks the control under the point.
void teclaNa(QWidget* janela, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
  QTest::keyClick(janelaDe(janela), k, m);
}
void digitaNa(QWidget* janela, const QString& texto) {
  for (QChar c : texto) QTest::keyClick(janelaDe(janela), c.toLatin1());
}
void clicaEm(QWidget* w) {
  QTest::mouseClick(janelaDe(w), Qt::LeftButton, Qt::NoModifier, w->mapTo(w->window(), w->rect().center()));
}

QString nome(const QWidget* w) { return w ? kv::DescricaoJanela(w) : QStringLiteral("nenhuma"); }

// The window is on screen, active, and no modal window blocks it: it is the
// modal window waiting, or one that window opened.
void naFrente(QWidget* j) {
  ASSERT_TRUE(j->isVisible()) << nome(j).toStdString();
  QWidget* modal = QApplication::activeModalWidget();
  const bool livre =
      !modal || modal == j || modal->windowHandle()->isAncestorOf(j->windowHandle(), QWindow::IncludeTransients);
  EXPECT_TRUE(livre) << nome(j).toStdString() << " bloqueada por " << nome(modal).toStdString();
  // The headless platform has no window manager to give the keyboard back when
  // the window on top closes: the cashier's click on the window does, unless a
  // modal window blocks it (then the modal window takes it).
  if (!QApplication::activeWindow()) {
    (livre ? j : modal)->activateWindow();
    processa();
  }
  EXPECT_EQ(QApplication::activeWindow(), j) << "ativa: " << nome(QApplication::activeWindow()).toStdString();
}

// The control has the keyboard.
void foco(QWidget* w) {
  EXPECT_EQ(QApplication::focusWidget(), w) << "foco em " << nome(QApplication::focusWidget()).toStdString() << " / "
                                            << (QApplication::focusWidget()
                                                    ? QApplication::focusWidget()->objectName().toStdString()
                                                    : "");
}

// A message window: in front, its text, answered with a click on the button.
Acao responde(const QString& trecho, const char* botao) {
  return comoJanela<TDisplayKelvor>([trecho, botao](TDisplayKelvor* j) {
    naFrente(j);
    EXPECT_TRUE(j->MemoMensagem->toPlainText().contains(trecho)) << j->MemoMensagem->toPlainText().toStdString();
    auto* b = j->findChild<QWidget*>(QString::fromLatin1(botao));
    ASSERT_TRUE(b && b->isVisible()) << botao;
    clicaEm(b);
  });
}

// The summary value of a field of the cash report's pages ("texto <Campo> \"valor\"").
QString resumo(const QString& listagem, const QString& campo) {
  for (const QString& l : listagem.split(u'\n'))
    if (l.contains(QStringLiteral(" texto %1 ").arg(campo))) return l.section(u'"', 1, 1);
  return QStringLiteral("<sem %1>").arg(campo);
}

class PrimeiroDiaCaixa : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    p_.modulo.reset();
    // This workstation prints to files, as the run command sets a machine up.
    p_.amb.escreve(QStringLiteral("impressoras.ini"), {QStringLiteral("ARQUIVO PDF=arquivo:impressao/relatorio.pdf")});
    // No user yet: the first login makes the supervisor. The shop and its two
    // products, one sold by its EAN-13.
    p_.executa("delete from vendedor");
    p_.executa("delete from vensenblob");
    p_.executa(
        "update empresa set razaosocial='Mercearia Boa Vista Ltda',fantasia='Mercearia Boa Vista',"
        "cnpj='11.222.333/0001-81',endereco='Rua das Flores',numero='12',bairro='Centro',cidade='Campinas',"
        "siglaestado='SP',cep='13010-000' where descricao='Empresa'");
    p_.executa(
        "update configgeral set Empresa='Mercearia Boa Vista',EnderecoEmpresa1='Rua das Flores, 12 - Centro',"
        "EnderecoEmpresa2='Campinas - SP',CnpjEmpresa='11.222.333/0001-81',CidadeEmpresa='Campinas',"
        "EstadoEmpresa='SP'");
    p_.executa("delete from estoque");
    p_.executa(
        "insert into estoque (empresa,codigo,codigofornecedor,descricao,unidade,saldo,tipoproduto,ativo,precovenda) "
        "values ('Empresa','00001','','Arroz tipo 1 5 kg','UN',20,'Produto','S',12.90),"
        "('Empresa','00002','7891000100103','Café torrado 500 g','UN',20,'Produto','S',12.67)");
    // The program starts as a process of its own: its connection module is its
    // own, and the fixture's lets go of the workstation it held.
    p_.amb.db().Rede.Disconnect();
    p_.amb.db().Local.Disconnect();
    kvdb_ = std::make_unique<kvtest::GuardaGlobal>(KvDb, nullptr);
  }

  QStringList linhas(const QString& sql) const { return p_.linhas(sql); }
  QString valor(const QString& sql) const { return p_.valor(sql); }

  // Logs in on the main form's login frame by the keyboard.
  void entra(TMenuPrincipal* menu) {
    ASSERT_TRUE(menu->FrameSenha());
    naFrente(menu);
    foco(menu->FrameSenha()->ApelidoAcesso);
    digitaNa(menu, QStringLiteral("ANA"));
    teclaNa(menu, Qt::Key_Return);
    foco(menu->FrameSenha()->SenhaAcesso);
    digitaNa(menu, QStringLiteral("segredo1"));
    teclaNa(menu, Qt::Key_Return);
    processa();
    ASSERT_EQ(ApelidoLogado, u"ANA");
  }

  kvtest::Partida p_;
  std::unique_ptr<kvtest::GuardaGlobal> kvdb_;
};

TEST_F(PrimeiroDiaCaixa, DaAberturaAoRelatorioEDeNovoAPartida) {
  InstalaTelasDoPrograma();
  RoteiroDialogos r(true);
  TPartidaKelvor partida(p_.amb.pasta());
  partida.Executa();
  TMenuPrincipal* menu = partida.MenuPrincipal();
  kvtest::FixaRelogio(QStringLiteral("14/12/2026 07:55:00"));

  // The first login: the welcome notice, then the user made.
  r.janela(responde(QStringLiteral("Bem Vindo"), "BtOk"));
  menu->Show();
  processa();
  entra(menu);
  auto* vendas = dynamic_cast<TFrameMenuCaixa*>(menu->FrameModulo());
  ASSERT_TRUE(vendas);
  ASSERT_TRUE(vendas->ImMenuCaixa->isVisible() && vendas->ImMenuCaixa->isEnabled());

  // The till from the sales menu: the opening balance of the day first.
  kvtest::FixaRelogio(QStringLiteral("14/12/2026 08:00:00"));
  r.janela(responde(QStringLiteral("pela Primeira vez hoje"), "BtSim"));
  r.janela({comoJanela<TCaixaGeralEntradaDinheiro>([](TCaixaGeralEntradaDinheiro* j) {
              naFrente(j);
              // "Aguarde abertura" never covers the form that waits.
              EXPECT_TRUE(!FrmAlerta || !FrmAlerta->isVisible() || (j->windowFlags() & Qt::WindowStaysOnTopHint));
              EXPECT_EQ(j->LbRecebimento->text(), u"Saldo Inicial Caixa");
              EXPECT_EQ(j->FormaReceber->text(), u"DINHEIRO");
              foco(j->ValorReceber);
              digitaNa(j, QStringLiteral("50,00"));
            }),
            // Alt+S is "Executar".
            comoJanela<TCaixaGeralEntradaDinheiro>(
                [](TCaixaGeralEntradaDinheiro* j) { teclaNa(j, Qt::Key_S, Qt::AltModifier); })});
  r.janela(responde(QStringLiteral("50,00"), "BtSim"));

  TBalcao* caixa = nullptr;
  std::vector<Acao> noCaixa;
  noCaixa.push_back(comoJanela<TBalcao>([&](TBalcao* j) {
    caixa = j;
    naFrente(j);
    EXPECT_EQ(j->windowTitle(), u"Frente de Caixa");
    EXPECT_EQ(j->PnProduto->text(), u"  Caixa Livre");
    EXPECT_EQ(j->TotalDisplay->text(), u"0,00");
    foco(j->DEntrada);
    EXPECT_TRUE(!FrmAlerta || !FrmAlerta->isVisible());
    EXPECT_EQ(linhas("select FormaPagamento,concat(cast(Valor as double)),DataHoraEmissao,Operador,NumeroCaixa from caixa"),
              QStringList{" CAIXA INICIAL|50|2026-12-14 08:00:00|ANA|a0"});
  }));
  // The sale: the first key brings up the seller list (no default seller yet)
  // and stays as the start of the code.
  noCaixa.push_back([&r](QObject*) {
    kvtest::FixaRelogio(QStringLiteral("14/12/2026 08:05:00"));
    r.janela({comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) {
                naFrente(j);
                teclaNa(j, Qt::Key_Return);
              })});
  });
  noCaixa.push_back(comoJanela<TBalcao>([](TBalcao* j) {
    digitaNa(j, QStringLiteral("0"));
    EXPECT_EQ(VendedorVenda, u"ANA");
    EXPECT_EQ(j->DEntrada->text(), u"0");
    naFrente(j);
    foco(j->DEntrada);
    // Three of the first product: its code, "*" and the quantity.
    digitaNa(j, QStringLiteral("0001*3"));
    teclaNa(j, Qt::Key_Return);
    EXPECT_EQ(j->TotalDisplay->text(), u"38,70");
    naFrente(j);
    foco(j->DEntrada);
    digitaNa(j, QStringLiteral("7891000100103"));
    teclaNa(j, Qt::Key_Return);
    EXPECT_EQ(j->TotalDisplay->text(), u"51,37");
    EXPECT_EQ(j->DbgVenda->DataSet()->RecordCount(), 2);
    EXPECT_TRUE(j->BtCxPagar->isEnabled());
  }));
  // F5: the payment; 100,00 in cash, the change shown, then the receipt.
  noCaixa.push_back([&r](QObject*) {
    r.janela({comoJanela<TCxPagamento>([](TCxPagamento* j) {
      naFrente(j);
      EXPECT_EQ(j->ValorTotal->text(), u"Total R$ 51,37");
      EXPECT_EQ(j->Valor1->text(), u"51,37");
      foco(j->Valor1);
      digitaNa(j, QStringLiteral("100"));
      teclaNa(j, Qt::Key_F2);
    })});
    r.janela({comoJanela<TGeralTroco>([](TGeralTroco* j) {
      naFrente(j);
      EXPECT_EQ(j->PnLbTroco->text(), u"R$ 48,63");
      clicaEm(j->TrocoOk);
    })});
    r.janela(responde(QStringLiteral("deseja imprimir A4 ?"), "BtSim"));
    // The receipt's preview, in front while the payment waits: printed on the
    // workstation's file target, then closed.
    r.janela({comoJanela<TPreImprimeNovo>([](TPreImprimeNovo* j) {
                naFrente(j);
                ASSERT_TRUE(j->Paginas());
                const QString folha = j->Paginas()->Listagem();
                EXPECT_TRUE(folha.contains(u"Mercearia Boa Vista")) << folha.left(2000).toStdString();
                EXPECT_TRUE(folha.contains(u"51,37")) << folha.left(2000).toStdString();
                clicaEm(j->ImprimirPreImpressao);
                ASSERT_TRUE(j->EscolherImpressora->isVisible());
                EXPECT_EQ(j->NomeImpressora->currentText(), u"ARQUIVO PDF");
                clicaEm(j->SigaImpressao);
                naFrente(j);
                clicaEm(j->BtSair);
              })});
  });
  noCaixa.push_back(comoJanela<TBalcao>([](TBalcao* j) {
    teclaNa(j, Qt::Key_F5);
    EXPECT_EQ(PreImprimeNovo, nullptr);
    naFrente(j);
    EXPECT_EQ(j->TotalDisplay->text(), u"0,00");
    EXPECT_EQ(j->PnProduto->text(), u"  Caixa Livre");
    foco(j->DEntrada);
  }));
  // A withdrawal from the till's utilities (F11).
  noCaixa.push_back(comoJanela<TBalcao>([&r, this](TBalcao* j) {
    for (const QString& l : linhas("select numero,tipo,cliente,vendedor,operador,maquina,data,emissao,concat(cast(total as double)) from venda")) std::cerr << "venda: " << l.toStdString() << "\n";
    for (const QString& l : linhas("select numero,codigo,concat(cast(qtde as double)),concat(cast(total as double)),data from vendadet")) std::cerr << "vendadet: " << l.toStdString() << "\n";
    for (const QString& l : linhas("select FormaPagamento,Documento,concat(cast(Valor as double)),DataHoraEmissao,Operador,Vendedor,Cliente from caixa order by recno")) std::cerr << "caixa: " << l.toStdString() << "\n";
    for (const QString& l : QDir(p_.amb.pasta() + "/impressao").entryList(QDir::Files)) std::cerr << "impressao: " << l.toStdString() << "\n";
    kvtest::FixaRelogio(QStringLiteral("14/12/2026 08:10:00"));
    r.janela({comoJanela<TCaixaGeralUtilitario>([&r](TCaixaGeralUtilitario* u) {
      naFrente(u);
      r.janela({comoJanela<TCaixaGeralSaidaDinheiro>([&r](TCaixaGeralSaidaDinheiro* s) {
        naFrente(s);
        foco(s->ValorRetirada);
        digitaNa(s, QStringLiteral("20,00"));
        teclaNa(s, Qt::Key_Return);
        // The forms of payment drop down under the field: "DIN" and Enter.
        auto* formas = qobject_cast<TF3ComboSql*>(QApplication::activeWindow());
        ASSERT_TRUE(formas) << nome(QApplication::activeWindow()).toStdString();
        foco(formas->EditF2);
        digitaNa(formas, QStringLiteral("DIN"));
        teclaNa(formas, Qt::Key_Return);
        EXPECT_EQ(s->FormaRetirada->text(), u"DINHEIRO");
        naFrente(s);
        foco(s->FinalidadeRetirada);
        digitaNa(s, QStringLiteral("sangria cofre"));
        r.janela(responde(QStringLiteral("confirma retira de (20,00) finalidade (SANGRIA COFRE)"), "BtSim"));
        r.janela(responde(QStringLiteral("Sangria Efetivada, Doc Financeiro Saída = DC-"), "BtOk"));
        teclaNa(s, Qt::Key_Return);
      })});
      clicaEm(u->Botao(QStringLiteral("BtCaixaRetirada")));
      naFrente(u);
      // The closing (Alt+F): "Fechar Caixa Operador" in front of the till.
      kvtest::FixaRelogio(QStringLiteral("14/12/2026 08:20:00"));
      teclaNa(u, Qt::Key_F, Qt::AltModifier);
    })});
    teclaNa(j, Qt::Key_F11);
    auto* fecha = qobject_cast<TCxFechaCaixaOperador*>(QApplication::activeWindow());
    ASSERT_TRUE(fecha) << nome(QApplication::activeWindow()).toStdString();
    naFrente(fecha);
    // The period of the day's movements not closed yet, and Alt+S runs it.
    EXPECT_EQ(fecha->FechamentoInicio->Text(), u"14/12/2026 08:00");
    EXPECT_EQ(fecha->FechamentoFim->Text(), u"14/12/2026 08:10");
    EXPECT_EQ(fecha->FechamentoOperador->text(), u"ANA");
    teclaNa(fecha, Qt::Key_S, Qt::AltModifier);
    // The count of the operator: closed with "Fechar".
    auto* conta = qobject_cast<TCxFechaCaixaSupervidor*>(QApplication::activeWindow());
    ASSERT_TRUE(conta) << nome(QApplication::activeWindow()).toStdString();
    naFrente(conta);
    for (const QString& l : linhas("select * from apurado")) std::cerr << "apurado: " << l.toStdString() << "\n";
    for (const QString& l : linhas("select * from apuradodet")) std::cerr << "apuradodet: " << l.toStdString() << "\n";
    r.janela({[](QObject* o) { auto* w = static_cast<QWidget*>(o); std::cerr << "pai msg: " << (w->windowHandle()->transientParent() ? w->windowHandle()->transientParent()->title().toStdString() : "-") << " ativa " << nome(QApplication::activeWindow()).toStdString() << "\n"; }, responde(QStringLiteral("deseja realmente fechar seu caixa ?"), "BtSim")});
    std::cerr << "pai conta: " << (conta->windowHandle()->transientParent() ? conta->windowHandle()->transientParent()->title().toStdString() : "-") << " ativa " << nome(QApplication::activeWindow()).toStdString() << "\n";
    clicaEm(conta->BtFechar);
    for (const QString& l : linhas("select * from apurado")) std::cerr << "apurado: " << l.toStdString() << "\n";
    naFrente(conta);
    clicaEm(conta->BtSaida);
    processa();
    std::cerr << "ativa: " << nome(QApplication::activeWindow()).toStdString() << " modal " << nome(QApplication::activeModalWidget()).toStdString() << "\n";
    for (QWidget* w : QApplication::topLevelWidgets()) if (w->isVisible()) std::cerr << "visivel: " << nome(w).toStdString() << "\n";
    naFrente(j);
  }));
  // Leaving the till.
  noCaixa.push_back(comoJanela<TBalcao>([](TBalcao* j) { clicaEm(j->BtCxSaida); }));
  r.janela(noCaixa);
  clicaEm(vendas->ImMenuCaixa);
  processa();
  for (const QString& j : r.janelas()) std::cerr << "janela: " << j.toStdString() << "\n";
  for (const QString& t : r.textos()) std::cerr << "texto: " << t.toStdString() << "\n";
  for (const QString& t : r.alertas()) std::cerr << "alerta: " << t.toStdString() << "\n";
}

}  // namespace
