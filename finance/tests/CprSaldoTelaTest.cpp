// The balance screen and the transfer dialog driven by keys as a clerk would,
// against the test server: the transfer typed and posted with Alt+S ("." typed
// as ","), a refusal that keeps the dialog and writes nothing, the balances run
// with Alt+S into the read-only viewer and a wrong date refused.
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include "common/gui/UntFuncoesGenericasForm.h"

#include "finance/gui/CprDoc.h"
#include "finance/gui/CprSaldo.h"
#include "finance/tests/CprContasTeste.h"
#include "platform/gui/KvDialogoGui.h"
#include "tables/gui/Tabelas.h"
#include "tests/support/KvEntradaReal.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvDireitosTeste.h"

namespace kvtest {
namespace {
using namespace kv::teste;

class CprSaldoTela : public CprContasTeste {
protected:
  void SetUp() override {
    CprContasTeste::SetUp();
    cadastros();
  }
  // The balance screen open over accounts of the company LOJA with a limit of
  // 100 and 40,00 received into CAIXA on 03/06/2026.
  QPointer<TFrmCprSaldo> saldosComUmRecebimento() {
    p.executa("update conta set empresa='LOJA',limite=100");
    p.executa("insert into recpag (empresa,clienteconta,tipo,valorprevisto,valorreal,datavencimento,datapagamento,"
              "conciliado,tipolancamento) values ('LOJA','CAIXA','4',40,40,'2026-06-03','2026-06-03','SIM','NORMAL')");
    QPointer<TFrmCprSaldo> f = new TFrmCprSaldo();
    f->DadosEntradaSaldo();
    ativa(f.data());
    return f;
  }
  // The balances viewer the run opens: its title and the accounts with their
  // balances as the work table holds them, the viewer then closed.
  void esperaOsSaldos(QString& Titulo, QStringList& Linhas) {
    p.roteiro.janela({comoJanela<TTabelasAdmin>([this, &Titulo, &Linhas](TTabelasAdmin* j) {
      Titulo = j->windowTitle();
      Linhas = linhas("select concat(clienteconta,'|',saldo) from " + p.amb.bancoTmp() +
                      ".tempsaldoa0 order by recno");
      j->Close();
    })});
  }
  template <class T>
  static void ativa(T* f) {
    f->activateWindow();
    QApplication::setActiveWindow(f);
    QCoreApplication::processEvents();
  }
};

TEST_F(CprSaldoTela, TransferenciaDigitadaESalvaComAltS) {
  QPointer<TFrmCprDoc> f = new TFrmCprDoc();
  f->Doc();
  ativa(f.data());
  EXPECT_EQ(QApplication::activeWindow(), f.data());
  EXPECT_EQ(f->windowTitle(), "DOC - Transferência entre Contas");
  EXPECT_EQ(f->DataTransferencia->text(), "15/06/2026");
  EXPECT_EQ(f->ContaSaque->currentText(), "BANCO 1");
  EXPECT_TRUE(f->ContaSaque->hasFocus());
  // Enter walks the fields: the reference, the flag, the deposit account, the date, the amount.
  for (int i = 0; i < 5; ++i) teclaPeloTeclado(Qt::Key_Return);
  ASSERT_TRUE(f->ValorTransferencia->hasFocus());
  // A zero amount is refused and nothing is written; the dialog stays.
  digitaPeloTeclado("0");
  teclaPeloTeclado(Qt::Key_S, Qt::AltModifier);
  ASSERT_EQ(p.roteiro.textos(), QStringList{"Valor não pode ser menor ou igual a Zero !!!"});
  ASSERT_TRUE(f);
  EXPECT_EQ(valor("select count(*) from recpag"), "0");
  p.roteiro.limpa();
  f->ValorTransferencia->setFocus();
  f->ValorTransferencia->selectAll();
  digitaPeloTeclado("250.75");
  EXPECT_EQ(f->ValorTransferencia->text(), "250,75");
  // The reference takes no more than the 30 characters the entries keep: what
  // is typed beyond is refused in the field, not lost on saving.
  f->ChequeTransferencia->setFocus();
  digitaPeloTeclado("CHQ 123456 BANCO DO BRASIL AG 0001");
  EXPECT_EQ(f->ChequeTransferencia->text(), "CHQ 123456 BANCO DO BRASIL AG ");
  f->ContaDeposito->setCurrentIndex(f->ContaDeposito->findText("CAIXA"));
  f->CbEmpresaDestino->setCurrentIndex(f->CbEmpresaDestino->findText("FILIAL"));
  teclaPeloTeclado(Qt::Key_S, Qt::AltModifier);
  ASSERT_EQ(p.roteiro.textos().size(), 1);
  EXPECT_TRUE(p.roteiro.textos().first().startsWith("DOC - Transferência entre contas foi efetivada com Sucesso, número DOC-"))
      << p.roteiro.textos().first().toStdString();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(f);
  EXPECT_EQ(linhas("select concat(tipo,'|',empresa,'|',clienteconta,'|',valorreal,'|',numerodocumento) from recpag "
                   "order by tipo"),
            (QStringList{"3|LOJA|BANCO 1|250.7500|CHQ 123456 BANCO DO BRASIL AG ",
                         "4|FILIAL|CAIXA|250.7500|CHQ 123456 BANCO DO BRASIL AG "}));
}

// The transfer date typed with a two-digit year, or the day's first place left
// blank, is the date posted, where it was refused as incorrect; a blank inside a
// number is still refused.
TEST_F(CprSaldoTela, TransferenciaComDataDeAnoCurto) {
  const struct {
    int cursor;          // where the typing starts in the emptied field
    const char* digita;  // digits typed, a "|" moving the cursor to the month
    const char* mostra;
    const char* fica;  // the date posted, "" when refused
  } casos[] = {
      {0, "200626", "20/06/26__", "2026-06-20"},
      {1, "50726", "_5/07/26__", "2026-07-05"},
      {0, "5|072026", "5_/07/2026", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mostra);
    p.executa("delete from recpag");
    p.roteiro.limpa();
    QPointer<TFrmCprDoc> f = new TFrmCprDoc();
    f->Doc();
    ativa(f.data());
    f->ValorTransferencia->setText("10,00");
    f->ContaDeposito->setCurrentIndex(f->ContaDeposito->findText("CAIXA"));
    f->CbEmpresaDestino->setCurrentIndex(f->CbEmpresaDestino->findText("FILIAL"));
    f->DataTransferencia->setFocus();
    f->DataTransferencia->clear();
    f->DataTransferencia->setCursorPosition(c.cursor);
    const QStringList partes = QString::fromLatin1(c.digita).split(u'|');
    digitaPeloTeclado(partes[0]);
    if (partes.size() > 1) {
      f->DataTransferencia->setCursorPosition(3);
      digitaPeloTeclado(partes[1]);
    }
    ASSERT_EQ(f->DataTransferencia->displayText(), QString::fromLatin1(c.mostra));
    teclaPeloTeclado(Qt::Key_S, Qt::AltModifier);
    ASSERT_EQ(p.roteiro.textos().size(), 1);
    if (!*c.fica) {
      EXPECT_EQ(p.roteiro.textos().first(), "Data Incorreta !!!");
      EXPECT_EQ(valor("select count(*) from recpag"), "0");
      ASSERT_TRUE(f);
      f->close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      continue;
    }
    EXPECT_TRUE(p.roteiro.textos().first().startsWith("DOC - Transferência entre contas foi efetivada com Sucesso"))
        << p.roteiro.textos().first().toStdString();
    EXPECT_EQ(linhas("select concat(tipo,'|',datavencimento,'|',datapagamento) from recpag order by tipo"),
              (QStringList{QStringLiteral("3|%1|%1").arg(c.fica), QStringLiteral("4|%1|%1").arg(c.fica)}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// A right click on a title button opens the help topic named after that button;
// the help button's own click opens the usage page.
TEST_F(CprSaldoTela, BotoesDaTransferenciaAbremSuaAjuda) {
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  ASSERT_TRUE(QDir().mkpath(pasta.path() + "/help"));
  for (const char* nome : {"help_kelvor_operacional.html", "COMOUSAR.html"}) {
    QFile pagina(pasta.path() + "/help/" + nome);
    ASSERT_TRUE(pagina.open(QIODevice::WriteOnly));
    pagina.write("<html/>");
  }
  GuardaGlobal unidade(UnidadePrograma, QString()), programa(PastaPrograma, pasta.path());
  QStringList abertos;
  kv::teste::defineAbridorSistema([&](const QUrl& u) {
    abertos << u.fileName() + u'#' + u.fragment();
    return true;
  });
  QPointer<TFrmCprDoc> f = new TFrmCprDoc();
  f->Doc();
  ativa(f.data());
  for (QWidget* b : {static_cast<QWidget*>(f->SigaDoc), static_cast<QWidget*>(f->DocHelp),
                     static_cast<QWidget*>(f->SaidaDoc)})
    QTest::mousePress(b, Qt::RightButton);
  QTest::mouseClick(f->DocHelp, Qt::LeftButton);
  kv::teste::defineAbridorSistema({});
  EXPECT_EQ(abertos, (QStringList{"help_kelvor_operacional.html#SigaDoc", "help_kelvor_operacional.html#DocHelp",
                                   "help_kelvor_operacional.html#SaidaDoc", "COMOUSAR.html#"}));
  EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join(u'|').toStdString();
  ASSERT_TRUE(f);
  EXPECT_EQ(valor("select count(*) from recpag"), "0");
  f->close();
}

// "Conta Corrente" opens the account register (its right asked for first) and the
// list then offers the accounts registered there; a right click on "Data Início"
// opens the help menu of the operational help.
TEST_F(CprSaldoTela, ContaCorrenteAbreOCadastroEDataInicioAAjuda) {
  QPointer<TFrmCprSaldo> f = new TFrmCprSaldo();
  f->DadosEntradaSaldo();
  ativa(f.data());
  kvtest::DireitosDoLogado().removeAll(QStringLiteral("cprverconta"));
  clicaPelaTela(f->LbConta);
  ASSERT_EQ(p.roteiro.textos().size(), 1);  // no right: refused
  EXPECT_TRUE(p.roteiro.janelas().isEmpty());
  kvtest::DireitosDoLogado() << QStringLiteral("cprverconta");
  ativa(f.data());
  clicaPelaTela(f->LbConta);
  TTabelasAdmin* registro = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* t = qobject_cast<TTabelasAdmin*>(w); t && t->isVisible()) registro = t;
  ASSERT_NE(registro, nullptr);
  EXPECT_TRUE(registro->windowTitle().contains(QStringLiteral("Conta"))) << registro->windowTitle().toStdString();
  p.executa("insert into conta (clienteconta,ativa) values ('BANCO NOVO','S')");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->DblConta->findText("BANCO NOVO"), -1);
  registro->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(f);
  EXPECT_GE(f->DblConta->findText("BANCO NOVO"), 0);
  GuardaGlobal foco(GuardaGlobal::servico(AjudaEmFoco, DefineAjudaEmFoco)), total(Variaveis->HelpTotal);
  Variaveis->HelpTotal.Hint.clear();
  const QPointF c(5, 5);
  QMouseEvent direito(QEvent::MouseButtonPress, c, f->LbPeriodoInicio->mapToGlobal(c), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
  QApplication::sendEvent(f->LbPeriodoInicio, &direito);
  EXPECT_EQ(Variaveis->HelpTotal.Hint, QStringLiteral("help_kelvor_operacional"));
  EXPECT_TRUE(CursoMenu()->isVisible());
  CursoMenu()->close();
  f->close();
}

TEST_F(CprSaldoTela, SaldosComAltSNoVisualizador) {
  QPointer<TFrmCprSaldo> f = saldosComUmRecebimento();
  EXPECT_EQ(f->InicioSaldo->text(), "01/06/2026");
  EXPECT_EQ(f->FimSaldo->text(), "15/06/2026");
  EXPECT_FALSE(f->CkInvestimento->isEnabled());
  // Enter from the end date goes back to the start date.
  f->FimSaldo->setFocus();
  teclaPeloTeclado(Qt::Key_Return);
  EXPECT_TRUE(f->InicioSaldo->hasFocus());
  QStringList linhasVistas, naTela;
  QString titulo;
  p.roteiro.janela({comoJanela<TTabelasAdmin>([&](TTabelasAdmin* j) {
    titulo = j->windowTitle();
    linhasVistas = linhas("select concat(clienteconta,'|',saldo,'|',saldorealcomlimite) from " + p.amb.bancoTmp() +
                          ".tempsaldoa0 order by recno");
    // What the user reads: the account, the conciliated balance and the balance with limit.
    QAbstractItemModel* m = j->Grid1->model();
    const QList<TColumn*> colunas = j->Grid1->ColunasVisiveis();
    for (int l = 0; l < m->rowCount(); ++l) {
      QStringList celulas;
      for (const char* campo : {"clienteconta", "saldo", "saldorealcomlimite"})
        for (int c = 0; c < colunas.size(); ++c)
          if (colunas[c]->FieldName().compare(QLatin1String(campo), Qt::CaseInsensitive) == 0)
            celulas << m->data(m->index(l, c), Qt::DisplayRole).toString().trimmed();
      naTela << celulas.join('|');
    }
    j->Close();
  })});
  teclaPeloTeclado(Qt::Key_S, Qt::AltModifier);
  EXPECT_EQ(p.roteiro.janelas().size(), 1);
  EXPECT_TRUE(titulo.contains("Saldo de Conta Bancária 01/06/2026 até 15/06/2026")) << titulo.toStdString();
  EXPECT_EQ(linhasVistas, (QStringList{"BANCO 1|0.00|100.00", "CAIXA|40.00|140.00", "ZZ ( Total ) ZZ|40.00|240.00"}));
  // The total row reads "Total" and the amounts show their cents.
  EXPECT_EQ(naTela, (QStringList{"BANCO 1|0,00|100,00", "CAIXA|40,00|140,00", "Total|40,00|240,00"}));
  ASSERT_TRUE(f);
  EXPECT_EQ(f->WindowState(), wsNormal);
  ativa(f.data());
  // A start date that is no date stops the run with its message.
  f->InicioSaldo->SetText("31/02/2026");
  teclaPeloTeclado(Qt::Key_S, Qt::AltModifier);
  EXPECT_EQ(p.roteiro.textos(), QStringList{"ANA a data Início está Incorreta, por favor Verifique."});
  EXPECT_TRUE(f->InicioSaldo->hasFocus());
  teclaPeloTeclado(Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(f);
}

// The start date typed with a two-digit year, or its day's first place left
// blank, passed the check and then ran the balances from no date at all; read
// now as the check reads it, a blank inside a number still refused.
TEST_F(CprSaldoTela, DataDeAnoCurtoOuDiaDeUmAlgarismoNosSaldos) {
  p.executa("update conta set empresa='LOJA',limite=100");
  p.executa("insert into recpag (empresa,clienteconta,tipo,valorprevisto,valorreal,datavencimento,datapagamento,"
            "conciliado,tipolancamento) values ('LOJA','CAIXA','4',40,40,'2026-06-03','2026-06-03','SIM','NORMAL')");
  const struct {
    int cursor;          // where the typing starts in the emptied field
    const char* digita;  // digits typed, a "|" moving the cursor to the month
    const char* titulo;  // the viewer's period, "" when refused
  } casos[] = {
      {0, "010626", "01/06/2026 até 15/06/2026"},
      {1, "20626", "02/06/2026 até 15/06/2026"},
      {0, "2|062026", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.digita);
    QPointer<TFrmCprSaldo> f = new TFrmCprSaldo();
    f->DadosEntradaSaldo();
    ativa(f.data());
    digitaDataNoCampo(f->InicioSaldo, c.cursor, QString::fromLatin1(c.digita));
    QString titulo;
    QStringList linhasVistas;
    p.roteiro.limpa();
    if (*c.titulo) esperaOsSaldos(titulo, linhasVistas);
    teclaPeloTeclado(Qt::Key_S, Qt::AltModifier);
    if (!*c.titulo) {
      EXPECT_EQ(p.roteiro.textos(), QStringList{"ANA a data Início está Incorreta, por favor Verifique."});
      EXPECT_TRUE(f->InicioSaldo->hasFocus());
    } else {
      EXPECT_EQ(p.roteiro.textos(), QStringList{});
      EXPECT_TRUE(titulo.contains(QString::fromUtf8(c.titulo))) << titulo.toStdString();
      EXPECT_EQ(linhasVistas, (QStringList{"BANCO 1|0.00", "CAIXA|40.00", "ZZ ( Total ) ZZ|40.00"}));
    }
    ASSERT_TRUE(f);
    ativa(f.data());
    teclaPeloTeclado(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(f);
  }
}

// The period typed with a two-digit year, which the check before the run takes
// as 20yy, is the period of the balances, where it ran with no period at all.
TEST_F(CprSaldoTela, SaldosDoPeriodoDeAnoCurto) {
  QPointer<TFrmCprSaldo> f = saldosComUmRecebimento();
  for (TMaskEdit* e : {f->InicioSaldo, f->FimSaldo}) {
    e->setFocus();
    e->clear();
    e->setCursorPosition(0);
    digitaPeloTeclado(e == f->InicioSaldo ? "010626" : "150626");
  }
  ASSERT_EQ(f->InicioSaldo->displayText(), "01/06/26__");
  QStringList linhasVistas;
  QString titulo;
  esperaOsSaldos(titulo, linhasVistas);
  teclaPeloTeclado(Qt::Key_S, Qt::AltModifier);
  EXPECT_EQ(p.roteiro.textos(), QStringList{});
  EXPECT_TRUE(titulo.contains("Saldo de Conta Bancária 01/06/2026 até 15/06/2026")) << titulo.toStdString();
  EXPECT_EQ(linhasVistas, (QStringList{"BANCO 1|0.00", "CAIXA|40.00", "ZZ ( Total ) ZZ|40.00"}));
  ASSERT_TRUE(f);
  f->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace kvtest
