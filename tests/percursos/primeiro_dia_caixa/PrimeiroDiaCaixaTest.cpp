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

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "app/FrMenuCaixa.h"
#include "app/FrSenhaEn.h"
#include "app/FrSubMenu.h"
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
#include "fiscal/gui/NFCe.h"
#include "fiscal/gui/NFCeMenuGeral.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "platform/KvArquivos.h"
#include "products/gui/EstCad.h"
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
#include "tests/support/KvProcessoNovoTeste.h"
#include "tests/support/KvProgressoTeste.h"
#include "tests/support/KvRelogioTeste.h"

namespace {

// The headless screen of the road is a shop's, 1366×768 (set before the test
// main creates the application; a platform chosen from outside stays).
const bool telaDoCaixa = [] {
  return setenv("QT_QPA_PLATFORM", "offscreen:configfile=" KV_TELA_CAIXA, 0) == 0;
}();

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

// The lines "Total por Forma de Pagamento" of the cash report's pages: "form value".
QStringList formas(const QString& listagem) {
  QStringList r;
  for (const QString& l : listagem.split(u'\n')) {
    if (l.contains(u" texto FormaNome ")) r << l.section(u'"', 1, 1);
    else if (l.contains(u" texto FormaValor ") && !r.isEmpty()) r.last() += u' ' + l.section(u'"', 1, 1);
  }
  return r;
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

  // Logs out through the icon bar and leaves the program from the login with
  // Esc (the timers' ticks driven): the program's end is reached.
  void saiDoPrograma(TMenuPrincipal* menu, RoteiroDialogos& r) {
    bool encerrou = false;
    menu->OnEncerra = [&encerrou] { encerrou = true; };
    naFrente(menu);
    ASSERT_TRUE(menu->SubMenu());
    r.janela(responde(QStringLiteral("Gostaria de fazer backup para fora do computador Agora ?"), "BtNao"));
    clicaEm(menu->SubMenu()->ImMenuSaida);
    // The timers tick after 5 ms: on a slow machine the events processed while a
    // click or key is handled may already have delivered the tick, so it is
    // driven here only when it is still due; either way its work must be done.
    if (menu->TimerSubMenu->Enabled()) menu->TimerSubMenu->OnTimer(menu->TimerSubMenu);
    ASSERT_TRUE(menu->FrameSenha() && menu->FrameSenha()->isVisible());
    EXPECT_TRUE(ApelidoLogado.isEmpty());
    naFrente(menu);
    teclaNa(menu, Qt::Key_Escape);
    if (menu->TimerSaidaSenha->Enabled()) menu->TimerSaidaSenha->OnTimer(menu->TimerSaidaSenha);
    EXPECT_TRUE(encerrou);
  }

  kvtest::Partida p_;
  std::unique_ptr<kvtest::GuardaGlobal> kvdb_;
  kvtest::GuardaGlobal ativo_{BancoAtivado}, chave_{ChaveModulo};
  kvtest::SemPausaDoProgresso semPausa_;
};

// What a new process of the program starts with (its main form, made anew, has
// opened no till yet).
void comoProcessoNovo() { kvtest::ComoProcessoNovo(); }

TEST_F(PrimeiroDiaCaixa, DaAberturaAoRelatorioEDeNovoAPartida) {
  InstalaTelasDoPrograma();
  RoteiroDialogos r(true);
  {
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
    // A second seller of the shop, after ANA in the seller list.
    p_.executa("insert into vendedor (Nome,Apelido,Empresa,tipo) values ('BRUNO','BRUNO','Empresa','vendedor')");

    // The till from the sales menu: the opening balance of the day first, in
    // front of the notice "Aguarde abertura", confirmed with Alt+S.
    kvtest::FixaRelogio(QStringLiteral("14/12/2026 08:00:00"));
    r.janela(responde(QStringLiteral("pela Primeira vez hoje"), "BtSim"));
    r.janela(comoJanela<TCaixaGeralEntradaDinheiro>([](TCaixaGeralEntradaDinheiro* j) {
      naFrente(j);
      EXPECT_TRUE(!FrmAlerta || !FrmAlerta->isVisible() || (j->windowFlags() & Qt::WindowStaysOnTopHint));
      EXPECT_EQ(j->LbRecebimento->text(), u"Saldo Inicial Caixa");
      EXPECT_EQ(j->FormaReceber->text(), u"DINHEIRO");
      foco(j->ValorReceber);
      digitaNa(j, QStringLiteral("50,00"));
      teclaNa(j, Qt::Key_S, Qt::AltModifier);
    }));
    r.janela(responde(QStringLiteral("Confirma Recebimento de (50,00) Finalidade (CAIXA INICIAL)"), "BtSim"));

    std::vector<Acao> caixa;
    caixa.push_back(comoJanela<TBalcao>([this](TBalcao* j) {
      naFrente(j);
      EXPECT_TRUE(!FrmAlerta || !FrmAlerta->isVisible());
      EXPECT_EQ(j->windowTitle(), u"Frente de Caixa");
      EXPECT_EQ(j->PnProduto->text(), u"  Caixa Livre");
      EXPECT_EQ(j->TotalDisplay->text(), u"0,00");
      foco(j->DEntrada);
      EXPECT_EQ(linhas("select FormaPagamento,concat(cast(Valor as double)),DataHoraEmissao,Operador from caixa"),
                QStringList{" CAIXA INICIAL|50|2026-12-14 08:00:00|ANA"});
    }));

    // The NFC-e settings of a shop that never saved them, reached from the
    // till's menus (F11, "NFC-e", "Configurar NFC-e"): the screen opens on its
    // settings, and saving them writes the company's section.
    caixa.push_back(comoJanela<TBalcao>([&r](TBalcao* j) {
      // The program's ini file (kelvor.ini, named after the program).
      const auto ini = [] {
        QFile f(ArquivoIniPrograma());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
      };
      EXPECT_FALSE(ini().contains(QStringLiteral("[Empresa]")));
      r.janela(comoJanela<TCaixaGeralUtilitario>([&r](TCaixaGeralUtilitario* u) {
        naFrente(u);
        r.janela(comoJanela<TNFCeMenuFuncoes>([&r](TNFCeMenuFuncoes* m) {
          naFrente(m);
          r.janela(comoJanela<TNotaFiscalEletronicaConsumidor>([&r](TNotaFiscalEletronicaConsumidor* n) {
            naFrente(n);
            // The screen lays its settings panel out once shown.
            ASSERT_TRUE(QTest::qWaitFor([n] { return n->PnGeral->isVisible(); }));
            // Its page "Configuração", tab by tab as the mouse picks them.
            for (QTabWidget* abas : {static_cast<QTabWidget*>(n->Page), static_cast<QTabWidget*>(n->PageConfiguracao)}) {
              QWidget* pagina = abas == n->Page ? n->TsConfiguracao : n->TsWebService;
              QTabBar* barra = abas->tabBar();
              QTest::mouseClick(janelaDe(barra), Qt::LeftButton, Qt::NoModifier,
                                barra->mapTo(barra->window(), barra->tabRect(abas->indexOf(pagina)).center()));
              processa();
              ASSERT_EQ(abas->currentWidget(), pagina);
            }
            ASSERT_TRUE(n->btnSalvarConfig->isVisible());
            clicaEm(n->btnSalvarConfig);
            processa();
            naFrente(n);
            clicaEm(n->BtnSaida);
            r.janela(responde(QStringLiteral("deseja sair da Nota Fiscal do Consumidor ?"), "BtSim"));
            teclaNa(n, Qt::Key_Escape);
          }));
          ASSERT_TRUE(m->btnConfigurarMenu->isVisible() && m->btnConfigurarMenu->isEnabled());
          clicaEm(m->btnConfigurarMenu);
          naFrente(m);
          clicaEm(m->btnSaidaMenu);
        }));
        clicaEm(u->Botao(QStringLiteral("BtNfce")));
        naFrente(u);
        teclaNa(u, Qt::Key_Escape);
      }));
      teclaNa(j, Qt::Key_F11);
      naFrente(j);
      EXPECT_TRUE(ini().contains(QStringLiteral("[Empresa]"))) << ini().toStdString();
    }));

    // The sale at 08:05. No default seller yet: the first key brings up the
    // seller list and stays as the start of the code. The list does not block
    // the till: what the cashier types before the list has the keyboard still
    // counts (a code's keys into the entry, Down to the list); in the list Down
    // moves to BRUNO, and the Enter that ends "0001*3" picks him and enters it.
    caixa.push_back(comoJanela<TBalcao>([&r](TBalcao* j) {
      kvtest::FixaRelogio(QStringLiteral("14/12/2026 08:05:00"));
      r.janela(comoJanela<TF3AjudaSql>([j](TF3AjudaSql* v) {
        naFrente(v);
        digitaNa(j, QStringLiteral("001*3"));
        teclaNa(j, Qt::Key_Down);
        teclaNa(v, Qt::Key_Down);
        EXPECT_EQ(j->DEntrada->text(), u"0001*3");
        EXPECT_EQ(v->Query.FieldByName(QStringLiteral("Nome"))->AsString(), u"BRUNO");
        teclaNa(v, Qt::Key_Return);
      }));
      digitaNa(j, QStringLiteral("0"));
      naFrente(j);
      foco(j->DEntrada);
      EXPECT_EQ(j->Venda.Vendedor, u"BRUNO");
      EXPECT_EQ(j->PnProduto->text(), u"  Arroz tipo 1 5 kg x 3 = 38,70");
      EXPECT_EQ(j->TotalDisplay->text(), u"38,70");
      EXPECT_EQ(j->DEntrada->text(), u"");
    }));
    // "+": the product register over the till, modal; when it closes the code
    // field has the keyboard again, and the EAN-13 typed at once is entered.
    caixa.push_back(comoJanela<TBalcao>([&r](TBalcao* j) {
      r.janela(comoJanela<TEstoqueCadastro>([](TEstoqueCadastro* cad) {
        EXPECT_EQ(QApplication::activeModalWidget(), cad);
        naFrente(cad);
        clicaEm(cad->BtSaida);
      }));
      teclaNa(j, Qt::Key_Plus, Qt::KeypadModifier);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      processa();
      naFrente(j);
      foco(j->DEntrada);
      digitaNa(j, QStringLiteral("7891000100103"));
      teclaNa(j, Qt::Key_Return);
      EXPECT_EQ(j->TotalDisplay->text(), u"51,37");
      EXPECT_EQ(j->DbgVenda->DataSet()->RecordCount(), 2);
    }));

    // F5: 100,00 in cash, F2, the change; the receipt's preview in front while
    // the payment waits, printed on the workstation's file target.
    caixa.push_back(comoJanela<TBalcao>([&r](TBalcao* j) {
      r.janela(comoJanela<TCxPagamento>([&r](TCxPagamento* p) {
        naFrente(p);
        EXPECT_EQ(p->ValorTotal->text(), u"Total R$ 51,37");
        EXPECT_EQ(p->Valor1->text(), u"51,37");
        foco(p->Valor1);
        digitaNa(p, QStringLiteral("100"));
        r.janela(comoJanela<TGeralTroco>([](TGeralTroco* t) {
          naFrente(t);
          EXPECT_EQ(t->PnLbTroco->text(), u"R$ 48,63");
          clicaEm(t->TrocoOk);
        }));
        r.janela(responde(QStringLiteral("deseja imprimir A4 ?"), "BtSim"));
        r.janela(comoJanela<TPreImprimeNovo>([](TPreImprimeNovo* v) {
          naFrente(v);
          ASSERT_TRUE(v->Paginas());
          const QString folha = v->Paginas()->Listagem();
          EXPECT_EQ(resumo(folha, QStringLiteral("EmpresaVenda")), u"Mercearia Boa Vista");
          EXPECT_EQ(resumo(folha, QStringLiteral("QrNumero")), u"VN-00000001/a0");
          EXPECT_EQ(resumo(folha, QStringLiteral("Liquido")), u"51,37");
          clicaEm(v->ImprimirPreImpressao);
          ASSERT_TRUE(v->EscolherImpressora->isVisible());
          EXPECT_EQ(v->NomeImpressora->currentText(), u"ARQUIVO PDF");
          clicaEm(v->SigaImpressao);
          naFrente(v);
          clicaEm(v->BtSair);
        }));
        // The shop has no certificate nor CSC yet: the till says the sale went
        // without an NFC-e, what is missing and where to define it.
        r.janela(responde(QStringLiteral("foi gravada sem NFC-e: falta o certificado digital e o CSC"), "BtOk"));
        teclaNa(p, Qt::Key_F2);
      }));
      teclaNa(j, Qt::Key_F5);
      naFrente(j);
      EXPECT_EQ(j->TotalDisplay->text(), u"0,00");
      EXPECT_EQ(j->PnProduto->text(), u"  Venda VN-00000001/a0 gravada sem NFC-e");
      foco(j->DEntrada);
    }));
    caixa.push_back(comoJanela<TBalcao>([this](TBalcao*) {
      EXPECT_EQ(linhas("select numero,tipo,vendedor,operador,maquina,emissao,concat(cast(total as double)) from venda"),
                QStringList{"VN-00000001/a0|1|BRUNO|ANA|a0|2026-12-14 08:05:00|51.37"});
      EXPECT_EQ(linhas("select codigo,concat(cast(qtde as double)),concat(cast(total as double)),data from vendadet "
                       "order by codigo"),
                (QStringList{"00001|3|38.7|2026-12-14", "00002|1|12.67|2026-12-14"}));
      EXPECT_EQ(linhas("select codigo,concat(cast(saldo as double)) from estoque order by codigo"),
                (QStringList{"00001|17", "00002|19"}));
      QFile pdf(p_.amb.pasta() + QStringLiteral("/impressao/relatorio-0001.pdf"));
      ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << pdf.fileName().toStdString();
      EXPECT_TRUE(pdf.read(5) == "%PDF-");
    }));

    // A withdrawal at 08:10 from the till's utilities (F11, a click on
    // "Retirada"): the amount, the form from the list under the field (typed
    // "DIN", Enter), the purpose, Enter; then the closing at 08:20 (Alt+F).
    caixa.push_back(comoJanela<TBalcao>([&r, this](TBalcao* j) {
      kvtest::FixaRelogio(QStringLiteral("14/12/2026 08:10:00"));
      r.janela(comoJanela<TCaixaGeralUtilitario>([&r](TCaixaGeralUtilitario* u) {
        naFrente(u);
        r.janela(comoJanela<TCaixaGeralSaidaDinheiro>([&r](TCaixaGeralSaidaDinheiro* s) {
          naFrente(s);
          foco(s->ValorRetirada);
          digitaNa(s, QStringLiteral("20,00"));
          teclaNa(s, Qt::Key_Return);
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
        }));
        clicaEm(u->Botao(QStringLiteral("BtCaixaRetirada")));
        naFrente(u);
        kvtest::FixaRelogio(QStringLiteral("14/12/2026 08:20:00"));
        teclaNa(u, Qt::Key_F, Qt::AltModifier);
      }));
      teclaNa(j, Qt::Key_F11);
      EXPECT_EQ(linhas("select FormaPagamento,Vendedor,concat(cast(Valor as double)),DataHoraEmissao from caixa "
                       "order by DataHoraEmissao"),
                (QStringList{" CAIXA INICIAL|DINHEIRO|50|2026-12-14 08:00:00",
                             "DINHEIRO|BRUNO|51.37|2026-12-14 08:05:00",
                             "( - ) SANGRIA COFRE|DINHEIRO|-20|2026-12-14 08:10:00"}));

      // "Fechar Caixa Operador" in front of the full-screen till, the period of
      // the movements not closed yet; Alt+S runs it.
      auto* fecha = qobject_cast<TCxFechaCaixaOperador*>(QApplication::activeWindow());
      ASSERT_TRUE(fecha) << nome(QApplication::activeWindow()).toStdString();
      naFrente(fecha);
      EXPECT_EQ(fecha->FechamentoInicio->Text(), u"14/12/2026 08:00");
      EXPECT_EQ(fecha->FechamentoFim->Text(), u"14/12/2026 08:10");
      EXPECT_EQ(fecha->FechamentoOperador->text(), u"ANA");
      // It takes the clicks: one on the end of the period gives that field the keyboard.
      clicaEm(fecha->FechamentoFim);
      foco(fecha->FechamentoFim);
      teclaNa(fecha, Qt::Key_S, Qt::AltModifier);
      // The operator's count, closed with a click on "Fechar" and "Sim".
      auto* conta = qobject_cast<TCxFechaCaixaSupervidor*>(QApplication::activeWindow());
      ASSERT_TRUE(conta) << nome(QApplication::activeWindow()).toStdString();
      naFrente(conta);
      r.janela(responde(QStringLiteral("deseja realmente fechar seu caixa ?"), "BtSim"));
      clicaEm(conta->BtFechar);
      naFrente(conta);
      EXPECT_EQ(linhas("select inicioturno,fimturno,fechamento,concat(cast(saldosistema as double)) from apurado"),
                QStringList{"2026-12-14 08:00:00|2026-12-14 08:10:59|2026-12-14 08:20:00|81.37"});
      clicaEm(conta->BtSaida);
      naFrente(j);
    }));

    // The operator's cash report (utilities, "Relatório"): released by the
    // supervisor with a reason, the report of the day with the sales totals.
    caixa.push_back(comoJanela<TBalcao>([&r](TBalcao* j) {
      r.janela(comoJanela<TCaixaGeralUtilitario>([&r](TCaixaGeralUtilitario* u) {
        naFrente(u);
        r.janela(comoJanela<TSenhaLiberacao>([](TSenhaLiberacao* l) {
          naFrente(l);
          // The user list is open on entry: the name typed highlights ANA, Enter
          // picks her and closes the list, Enter again goes to the password.
          EXPECT_TRUE(l->ApelidoAutorizacaoSenha->view()->isVisible());
          digitaNa(l, QStringLiteral("ANA"));
          teclaNa(l, Qt::Key_Return);
          EXPECT_EQ(l->ApelidoAutorizacaoSenha->currentText(), u"ANA");
          foco(l->ApelidoAutorizacaoSenha);
          teclaNa(l, Qt::Key_Return);
          foco(l->SenhaAutorizacaoSenha);
          digitaNa(l, QStringLiteral("segredo1"));
          teclaNa(l, Qt::Key_Return);
          foco(l->MemoLiberacao);
          digitaNa(l, QStringLiteral("Conferencia do dia"));
          teclaNa(l, Qt::Key_S, Qt::AltModifier);
        }));
        r.janela(comoJanela<TCaixaGeralRelatorio>([&r](TCaixaGeralRelatorio* d) {
          naFrente(d);
          EXPECT_TRUE(d->CkCaixaFast->isChecked());
          EXPECT_EQ(d->DataInicioSangria->text(), u"14/12/2026 00:00");
          EXPECT_EQ(d->CbOperador->text(), u"ANA");
          EXPECT_EQ(d->EdCaixa->text(), u"a0");
          r.janela(comoJanela<TPreImprimeFast>([](TPreImprimeFast* v) {
            naFrente(v);
            ASSERT_TRUE(v->Paginas());
            const QString folha = v->Paginas()->Listagem();
            EXPECT_EQ(formas(folha), (QStringList{" CAIXA INICIAL 50,00", "DINHEIRO 81,37",
                                                  "( - ) SANGRIA COFRE -20,00"}));
            EXPECT_EQ(resumo(folha, QStringLiteral("Vendas")), u"51,37");
            EXPECT_EQ(resumo(folha, QStringLiteral("QtdeVendas")), u"1");
            EXPECT_EQ(resumo(folha, QStringLiteral("ItensVendidos")), u"4");
            clicaEm(v->BtSair);
          }));
          clicaEm(d->BtSangriaSiga);
          naFrente(d);
          clicaEm(d->BtSangriaSaida);
        }));
        clicaEm(u->Botao(QStringLiteral("BtRelatorio")));
        naFrente(u);
        teclaNa(u, Qt::Key_Escape);
      }));
      teclaNa(j, Qt::Key_F11);
      naFrente(j);
      foco(j->DEntrada);
    }));

    // Leaving the till with "Saída".
    caixa.push_back(comoJanela<TBalcao>([](TBalcao* j) { clicaEm(j->BtCxSaida); }));
    r.janela(caixa);
    clicaEm(vendas->ImMenuCaixa);
    EXPECT_EQ(r.passosRestantes(), 0);
    const QWidgetList janelas = QApplication::topLevelWidgets();
    EXPECT_FALSE(std::any_of(janelas.begin(), janelas.end(),
                             [](QWidget* w) { return w->isVisible() && qobject_cast<TBalcao*>(w); }));
    saiDoPrograma(menu, r);
  }

  // Started again: the same user, the till opens free (the sale is no longer in
  // progress) and the day's rows stay.
  comoProcessoNovo();
  r.limpa();
  {
    TPartidaKelvor partida(p_.amb.pasta());
    partida.Executa();
    TMenuPrincipal* menu = partida.MenuPrincipal();
    kvtest::FixaRelogio(QStringLiteral("14/12/2026 08:30:00"));
    menu->Show();
    processa();
    entra(menu);
    auto* vendas = dynamic_cast<TFrameMenuCaixa*>(menu->FrameModulo());
    ASSERT_TRUE(vendas);
    // A new shift after the closing: its opening balance is asked again (none).
    r.janela(responde(QStringLiteral("nesse horário pela primeira vez hoje"), "BtNao"));
    r.janela(comoJanela<TBalcao>([](TBalcao* j) {
      naFrente(j);
      EXPECT_EQ(j->PnProduto->text(), u"  Caixa Livre");
      EXPECT_EQ(j->TotalDisplay->text(), u"0,00");
      EXPECT_EQ(j->DbgVenda->DataSet()->RecordCount(), 0);
      foco(j->DEntrada);
      clicaEm(j->BtCxSaida);
    }));
    clicaEm(vendas->ImMenuCaixa);
    EXPECT_EQ(r.passosRestantes(), 0);
    saiDoPrograma(menu, r);
  }
  // No message of a sale cut short; the day's rows as they were, and the new
  // shift's opening.
  for (const QString& t : r.textos()) EXPECT_FALSE(t.contains(u"desligamento anormal")) << t.toStdString();
  EXPECT_EQ(linhas("select numero,concat(cast(total as double)) from venda"), QStringList{"VN-00000001/a0|51.37"});
  EXPECT_EQ(linhas("select FormaPagamento,concat(cast(Valor as double)),DataHoraEmissao from caixa order by "
                   "DataHoraEmissao"),
            (QStringList{" CAIXA INICIAL|50|2026-12-14 08:00:00", "DINHEIRO|51.37|2026-12-14 08:05:00",
                         "( - ) SANGRIA COFRE|-20|2026-12-14 08:10:00", " CAIXA INICIAL|0|2026-12-14 08:30:00"}));
}

}  // namespace
