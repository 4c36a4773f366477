// The settlement panels driven as a cashier would, on a whole schema: the single
// panel settling in full, the extension started by a new due date, and a
// distribution of one instalment into two new ones.
#include <functional>

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTableWidget>

#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/gui/DisPlay.h"
#include "platform/KvAbort.h"
#include "platform/KvDialogo.h"

#include "customers/gui/VidaBaixa.h"
#include "customers/gui/VidaCliente.h"
#include "customers/gui/VidaDistribuir.h"
#include "customers/tests/VidaBaixaTeste.h"
#include "platform/gui/KvDialogoGui.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvDireitosTeste.h"
#include "tests/support/KvEntradaReal.h"

namespace {

using namespace kvtest::vida;
using namespace kv::teste;

class VidaBaixaTela : public VidaBaixa {
protected:
  // Types the amount paid, presses "Distribuir valores" (the focus must stay on
  // the amount) and leaves the panel.
  void distribuiDigitado(const QString& Valor) {
    p_.roteiro.janela({comoJanela<TVidaBaixa>([](TVidaBaixa* t) {
                         t->EdValorReal->setFocus();
                         t->EdValorReal->selectAll();
                       }),
                       digita(Valor), comoJanela<TVidaBaixa>([](TVidaBaixa* t) {
                         kvtest::clica(t->BtDistribuir);
                         EXPECT_EQ(QApplication::focusWidget(), t->EdValorReal);
                       }),
                       tecla(Qt::Key_Escape)});
  }
  // A new row of the distribution with its forecast and due date, posted.
  static void linha(TVidaDistribuir* t, const QString& previsto, const QString& vencimento) {
    kvtest::clica(t->Incluir);
    const int l = t->DbgPagarTmp->rowCount() - 1;
    t->DbgPagarTmp->item(l, TVidaDistribuir::CPrevisto)->setText(previsto);
    t->DbgPagarTmp->item(l, TVidaDistribuir::CVencimento)->setText(vencimento);
    kvtest::clica(t->Gravar);
  }
};

TEST_F(VidaBaixaTela, PainelUnicoBaixaEmDinheiro) {
  BaixaVida b = baixa();
  p_.roteiro.janela(comoJanela<TVidaBaixa>([](TVidaBaixa* t) {
    EXPECT_TRUE(t->isActiveWindow() || QApplication::activeModalWidget() == t);
    EXPECT_EQ(t->EdValorReal->text(), QStringLiteral("103,00"));
    EXPECT_EQ(t->DbValorPrevisto->text(), QStringLiteral("100,00"));
    EXPECT_EQ(t->EdDataPagamento->text(), QStringLiteral("15/12/2026"));
    EXPECT_EQ(t->EdForma->currentText(), QStringLiteral("CREDIARIO"));
    EXPECT_FALSE(t->GrDiferenca->isVisible());
    t->EdForma->setCurrentText(QStringLiteral("DINHEIRO"));
    kvtest::clica(t->BtSigaBaixa);
  }));
  p_.roteiro.responde("SIM");  // more than the instalment's value
  p_.roteiro.responde("NAO");  // no receipt
  EXPECT_TRUE(AbreBaixaVida(b));
  EXPECT_EQ(p_.roteiro.textos().value(1), QStringLiteral("ANA, Deseja imprimir recibo de pagamento ? "));
  EXPECT_EQ(valor("select concat(tipo,'|',valorreal) from recpag where recno=11"), "4|103");
  EXPECT_EQ(caixa().size(), 1);
}

// The payment date typed by keys into its emptied box is read as the box shows
// it: the day's first place left blank is that day; a blank inside the day is
// refused as an incorrect date and nothing is written, where the instalment was
// settled on the 9th.
TEST_F(VidaBaixaTela, DataDoPagamentoLidaComoMostrada) {
  const struct {
    int cursor;
    const char *mostra, *gravado;
    bool recusa;
  } casos[] = {{0, "9 /12/2026", "", true}, {1, " 9/12/2026", "4|2026-12-09", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mostra);
    BaixaVida b = baixa();
    const QStringList antes = recpag();
    p_.roteiro.limpa();
    p_.roteiro.janela(comoJanela<TVidaBaixa>([&](TVidaBaixa* t) {
      t->EdForma->setCurrentText(QStringLiteral("DINHEIRO"));
      kvtest::digitaDataNoCampo(t->EdDataPagamento, c.cursor, QStringLiteral("9/12/2026"));
      ASSERT_EQ(t->EdDataPagamento->displayText(), QString::fromLatin1(c.mostra));
      kvtest::clica(t->BtSigaBaixa);
      if (c.recusa && t->isVisible()) t->Close();
    }));
    p_.roteiro.responde("SIM");  // more than the instalment's value
    p_.roteiro.responde("NAO");  // no receipt
    EXPECT_EQ(AbreBaixaVida(b), !c.recusa);
    if (c.recusa) {
      EXPECT_TRUE(p_.roteiro.textos().contains(
          QStringLiteral("ANA a data do Pagamento está Incorreta, por favor Verifique.")))
          << p_.roteiro.textos().join(u'|').toStdString();
      EXPECT_EQ(recpag(), antes);
    } else {
      EXPECT_EQ(valor("select concat(tipo,'|',datapagamento) from recpag where recno=11"), c.gravado);
    }
  }
}

TEST_F(VidaBaixaTela, NovoVencimentoPerguntaEProrroga) {
  BaixaVida b = baixa();
  p_.roteiro.janela({comoJanela<TVidaBaixa>([](TVidaBaixa* t) {
                       t->EdDataVencimento->setFocus();
                       t->EdDataVencimento->selectAll();
                     }),
                     digita(QStringLiteral("15012027")), comoJanela<TVidaBaixa>([](TVidaBaixa* t) {
                       EXPECT_FALSE(t->EdDataPagamento->isVisible());
                       EXPECT_TRUE(t->EdBaixaDesconto->isReadOnly());
                       EXPECT_EQ(t->EdValorReal->text(), QStringLiteral("103,00"));
                       EXPECT_EQ(t->EdDataVencimento->text(), QStringLiteral("15/01/2027"));
                       kvtest::clica(t->BtSigaBaixa);
                     })});
  p_.roteiro.responde("SIM");  // the extension
  p_.roteiro.responde("NAO");  // no receipt
  EXPECT_TRUE(AbreBaixaVida(b));
  EXPECT_TRUE(p_.roteiro.textos().value(0).contains(QStringLiteral("caracteriza Prorrogação")));
  EXPECT_EQ(valor("select concat(tipo,'|',datavencimento,'|',valorprevisto) from recpag where recno=11"),
            "2|2027-01-15|103");
}

TEST_F(VidaBaixaTela, SaidaDepoisDaPerguntaNaoMudaNada) {
  BaixaVida b = baixa();
  const QStringList antes = recpag();
  p_.roteiro.janela({comoJanela<TVidaBaixa>([](TVidaBaixa* t) {
                       t->EdDataVencimento->setFocus();
                       t->EdDataVencimento->selectAll();
                     }),
                     digita(QStringLiteral("1")), tecla(Qt::Key_Escape)});
  p_.roteiro.responde("SIM");
  EXPECT_FALSE(AbreBaixaVida(b));
  EXPECT_EQ(recpag(), antes);
}

TEST_F(VidaBaixaTela, VariasMarcasAbremADistribuicao) {
  BaixaVida b = baixa({QStringLiteral("12"), QStringLiteral("13")});
  const QStringList antes = recpag();
  p_.roteiro.janela({comoJanela<TVidaDistribuir>([](TVidaDistribuir* t) {
                       EXPECT_EQ(QApplication::activeModalWidget(), t);
                       EXPECT_FALSE(t->PnParcela->isVisible());
                       EXPECT_EQ(t->DtValorAtual->text(), QStringLiteral("120,00"));
                       EXPECT_EQ(t->DtValorDistribuir->text(), QStringLiteral("120"));
                       EXPECT_FALSE(t->SigaDistribuir->isEnabled());
                       EXPECT_EQ(t->DbgPagarTmp->rowCount(), 0);
                     }),
                     foca(QStringLiteral("DbgPagarTmp")), tecla(Qt::Key_Escape)});
  EXPECT_FALSE(AbreBaixaVida(b));
  EXPECT_EQ(recpag(), antes);
}

TEST_F(VidaBaixaTela, DistribuiUmaParcelaEmDuasNovas) {
  BaixaVida b = baixa({QStringLiteral("12")});
  p_.roteiro.janela(comoJanela<TVidaBaixa>([](TVidaBaixa* t) { kvtest::clica(t->BtDistribuir); }));
  p_.roteiro.janela(comoJanela<TVidaDistribuir>([&](TVidaDistribuir* t) {
    EXPECT_EQ(t->DtValorAtual->text(), QStringLiteral("50,00"));
    linha(t, QStringLiteral("20,00"), QStringLiteral("15/01/27"));
    EXPECT_EQ(t->DtValorDistribuir->text(), QStringLiteral("30"));
    EXPECT_FALSE(t->SigaDistribuir->isEnabled());
    linha(t, QStringLiteral("30,00"), QStringLiteral("15/02/27"));
  }));
  p_.roteiro.responde("SIM");  // distribute now
  p_.roteiro.responde("NAO");  // no extension receipt
  EXPECT_TRUE(AbreBaixaVida(b));
  EXPECT_EQ(linhas("select documento,tipo,datavencimento,valorprevisto from recpag where documento like "
                      "'VN-00001-F02D%' order by documento"),
            (QStringList{"VN-00001-F02D01|2|2027-01-15|20", "VN-00001-F02D02|2|2027-02-15|30"}));
  EXPECT_EQ(valor("select count(*) from recpag where recno=12"), "0");
}

// "&Siga" pressed while a row is being changed posts the row as the grid shows
// it: the due date typed over the first new instalment (15/03/27) is the one
// stored, where the posting took the row as it was before the user typed.
TEST_F(VidaBaixaTela, SigaComLinhaEmEdicaoGravaALinhaComoAGradeMostra) {
  BaixaVida b = baixa({QStringLiteral("12")});
  p_.roteiro.janela(comoJanela<TVidaBaixa>([](TVidaBaixa* t) { kvtest::clica(t->BtDistribuir); }));
  p_.roteiro.janela(comoJanela<TVidaDistribuir>([&](TVidaDistribuir* t) {
    linha(t, QStringLiteral("20,00"), QStringLiteral("15/01/27"));
    p_.roteiro.responde("NAO");  // not now: the panel stays with its rows
    linha(t, QStringLiteral("30,00"), QStringLiteral("15/02/27"));
    ASSERT_TRUE(t->SigaDistribuir->isEnabled());
    t->DbgPagarTmp->setCurrentCell(0, TVidaDistribuir::CVencimento);
    t->DbgPagarTmp->item(0, TVidaDistribuir::CVencimento)->setText(QStringLiteral("15/03/27"));
    p_.roteiro.responde("SIM");  // distribute now
    p_.roteiro.responde("NAO");  // no extension receipt
    kvtest::clica(t->SigaDistribuir);
  }));
  EXPECT_TRUE(AbreBaixaVida(b));
  EXPECT_EQ(linhas("select documento,datavencimento,valorprevisto from recpag where documento like "
                   "'VN-00001-F02D%' order by documento"),
            (QStringList{"VN-00001-F02D01|2027-03-15|20", "VN-00001-F02D02|2027-02-15|30"}));
}

// A row changed (its due date moved to 15/03/27) and then, with the cursor on
// the other row, that one deleted, typed into or given a form by F3: the
// changed row is posted first and keeps what the user typed, where it went back
// to 15/01/27 without a word (or took the form chosen for the other row).
// Changed to a past date it is refused: the other row is neither deleted nor
// changed, and the changed row stays in edit with its date.
TEST_F(VidaBaixaTela, OutraLinhaExcluidaOuAlteradaGravaALinhaEmEdicaoAntes) {
  BaixaVida b = baixa({QStringLiteral("12")});
  p_.roteiro.janela(comoJanela<TVidaBaixa>([](TVidaBaixa* t) { kvtest::clica(t->BtDistribuir); }));
  p_.roteiro.janela(comoJanela<TVidaDistribuir>([&](TVidaDistribuir* t) {
    const auto grade = [t] {
      QStringList r;
      for (int l = 0; l < t->DbgPagarTmp->rowCount(); ++l)
        r << t->DbgPagarTmp->item(l, TVidaDistribuir::CVencimento)->text() + u'|' +
                 t->DbgPagarTmp->item(l, TVidaDistribuir::CPrevisto)->text() + u'|' +
                 t->DbgPagarTmp->item(l, TVidaDistribuir::CForma)->text();
      return r.join(u';');
    };
    const struct {
      const char* Caso;
      const char* Data;    // typed over the first row's due date
      const char* Aviso;   // the refusal shown ("" none)
      const char* Grade;   // the grid after the action, then after "Cance&Lar"
      const char* Cancelada;
      std::function<void()> Acao;  // with the cursor on the second row
    } casos[] = {
        {"excluir", "15/03/27", "", "15/03/27|20,00|CREDIARIO", "15/03/27|20,00|CREDIARIO",
         [t] { kvtest::clica(t->Excluir); }},
        {"digitar", "15/03/27", "", "15/03/27|20,00|CREDIARIO;20/03/27|30,00|CREDIARIO",
         "15/03/27|20,00|CREDIARIO;15/02/27|30,00|CREDIARIO",
         [t] { t->DbgPagarTmp->item(1, TVidaDistribuir::CVencimento)->setText(QStringLiteral("20/03/27")); }},
        {"F3", "15/03/27", "", "15/03/27|20,00|CREDIARIO;15/02/27|30,00|DINHEIRO",
         "15/03/27|20,00|CREDIARIO;15/02/27|30,00|CREDIARIO",
         [this, t] {
           t->DbgPagarTmp->setCurrentCell(1, TVidaDistribuir::CForma);
           p_.roteiro.janela({digita(QStringLiteral("DIN")), tecla(Qt::Key_Return)});
           kvtest::teclaEm(t->DbgPagarTmp, Qt::Key_F3);
         }},
        {"recusada", "15/01/20", "ANA, Data de Vencimento não pode ser menor que a data de hoje !!!",
         "15/01/20|20,00|CREDIARIO;15/02/27|30,00|CREDIARIO", "15/01/27|20,00|CREDIARIO;15/02/27|30,00|CREDIARIO",
         [t] { kvtest::clica(t->Excluir); }},
    };
    for (const auto& c : casos) {
      while (t->DbgPagarTmp->rowCount() > 0) {
        t->DbgPagarTmp->setCurrentCell(0, 0);
        kvtest::clica(t->Excluir);
      }
      linha(t, QStringLiteral("20,00"), QStringLiteral("15/01/27"));
      p_.roteiro.responde("NAO");  // not now: the panel stays with its rows
      linha(t, QStringLiteral("30,00"), QStringLiteral("15/02/27"));
      ASSERT_EQ(grade(), QStringLiteral("15/01/27|20,00|CREDIARIO;15/02/27|30,00|CREDIARIO")) << c.Caso;
      t->DbgPagarTmp->setCurrentCell(0, TVidaDistribuir::CVencimento);
      t->DbgPagarTmp->item(0, TVidaDistribuir::CVencimento)->setText(QString::fromUtf8(c.Data));
      t->DbgPagarTmp->setCurrentCell(1, TVidaDistribuir::CVencimento);
      p_.roteiro.limpa();
      if (*c.Aviso) p_.roteiro.responde("OK");
      c.Acao();
      EXPECT_EQ(p_.roteiro.textos().join(u'|'), QString::fromUtf8(c.Aviso)) << c.Caso;
      EXPECT_EQ(grade(), QString::fromUtf8(c.Grade)) << c.Caso;
      kvtest::clica(t->Cancelar);
      EXPECT_EQ(grade(), QString::fromUtf8(c.Cancelada)) << c.Caso;
    }
    kvtest::clica(t->SaidaDistribuir);
  }));
  EXPECT_FALSE(AbreBaixaVida(b));
}

// An amount typed past the cent is no amount to distribute: the distribution is
// refused with the focus on the amount, and the panel closed writes nothing.
TEST_F(VidaBaixaTela, DistribuicaoDeValorAlemDoCentavoRecusada) {
  BaixaVida b = baixa({QStringLiteral("12")});
  const QStringList antes = recpag();
  distribuiDigitado(QStringLiteral("30,255"));
  EXPECT_FALSE(AbreBaixaVida(b));
  ASSERT_EQ(p_.roteiro.textos().size(), 1);
  EXPECT_EQ(p_.roteiro.textos().value(0), QStringLiteral("ANA, o valor pago digitado não é um valor (até os centavos) !!!"));
  EXPECT_EQ(recpag(), antes);
}

// Part of an overdue instalment typed and distributed: the rows would replace
// the instalment of 103,00 owed with 50,00, the rest no longer owed. The button
// refuses it naming both, the focus on the amount, and nothing is written.
TEST_F(VidaBaixaTela, DistribuicaoAbaixoDoValorAtualizadoRecusada) {
  BaixaVida b = baixa();
  const QStringList antes = recpag();
  distribuiDigitado(QStringLiteral("50,00"));
  EXPECT_FALSE(AbreBaixaVida(b));
  ASSERT_EQ(p_.roteiro.textos().size(), 1);
  EXPECT_EQ(p_.roteiro.textos().value(0),
            QStringLiteral("ANA, o valor a distribuir [50,00] é menor que o valor atualizado da parcela [103,00]: "
                           "distribua o valor todo deixando em aberto o que não foi pago, e para abater use o "
                           "desconto !!!"));
  EXPECT_EQ(recpag(), antes);
}

// A discount taken back to zero however it is typed ("0", "0,0" as "0,00") leaves
// the amount paid and the due date open to typing and Enter goes back to the due
// date: "0" was taken as a discount, the amount paid stayed at the value minus
// the discount typed before, read-only, and the due date could not be changed.
TEST_F(VidaBaixaTela, DescontoZeradoDeQualquerFormaLiberaValorEVencimento) {
  kvtest::DireitosDoLogado() << QStringLiteral("vidabaixareceberdesconto");
  kvtest::GuardaGlobal maximo(DescontoMaximo, 10.0);
  for (const char* zero : {"0", "0,0", "0,00"}) {
    SCOPED_TRACE(zero);
    BaixaVida b = baixa();
    const QStringList antes = recpag();
    const auto noDesconto = comoJanela<TVidaBaixa>([](TVidaBaixa* t) {
      t->EdBaixaDesconto->setFocus();
      t->EdBaixaDesconto->selectAll();
    });
    p_.roteiro.janela({noDesconto, digita(QStringLiteral("5,00")), tecla(Qt::Key_Return),
                       comoJanela<TVidaBaixa>([](TVidaBaixa* t) {
                         EXPECT_EQ(t->EdValorReal->text(), QStringLiteral("95,00"));
                         EXPECT_TRUE(t->EdValorReal->isReadOnly());
                         EXPECT_EQ(QApplication::focusWidget(), t->EdDataPagamento);
                       }),
                       noDesconto, digita(QString::fromLatin1(zero)), tecla(Qt::Key_Return),
                       comoJanela<TVidaBaixa>([](TVidaBaixa* t) {
                         EXPECT_FALSE(t->EdValorReal->isReadOnly());
                         EXPECT_FALSE(t->EdDataVencimento->isReadOnly());
                         EXPECT_EQ(QApplication::focusWidget(), t->EdDataVencimento);
                       }),
                       tecla(Qt::Key_Escape)});
    EXPECT_FALSE(AbreBaixaVida(b));
    EXPECT_EQ(recpag(), antes);
  }
  kvtest::DireitosDoLogado().removeAll(QStringLiteral("vidabaixareceberdesconto"));
}

// With KV_CAPTURA_TELAS naming a folder, the window as the cashier sees it is
// saved there (for a person to look at; nothing is checked).
void capturaConta(QWidget* w, const char* nome) {
  const QString pasta = qEnvironmentVariable("KV_CAPTURA_TELAS");
  if (pasta.isEmpty()) return;
  QCoreApplication::processEvents();
  w->window()->grab().save(pasta + u'/' + QString::fromLatin1(nome) + QStringLiteral(".png"));
}

// The account centre on MARIA with the settlement's right: the marks, the
// settlement button and the rates driven as the cashier does.
class VidaBaixaNaConta : public VidaBaixa {
protected:
  void SetUp() override {
    VidaBaixa::SetUp();
    p_.executa("update cliente set ativo='S'");
    kvtest::DireitosDoLogado() = {"vidaverfinanceiro", "geralestbaixarecebimento"};
    DefineLiberacaoSupervisor({});
  }
  void TearDown() override {
    DefineLiberacaoSupervisor({});
    kvtest::DireitosDoLogado().clear();
    VidaBaixa::TearDown();
  }
  static void teclaConta(QWidget* w, int tecla, const QString& texto, Qt::KeyboardModifiers mod = Qt::NoModifier) {
    kvtest::teclaEm(w, tecla, texto, mod);
  }
  // The centre opens on MARIA's account (the name found as typed).
  static void mostra(TVidaCliente* t) { ASSERT_TRUE(t->ContaMostrada()); }
  static void espaco(TVidaCliente* t, const char* recno) {
    ASSERT_TRUE(t->RecPag.Locate(QStringLiteral("recno"), QString::fromLatin1(recno)));
    teclaConta(t->DbgDebitos, Qt::Key_Space, QStringLiteral(" "));
  }
  static void sai(TVidaCliente* t) { teclaConta(t->DbgDebitos, Qt::Key_Escape, QString(QChar(27))); }
  // Opens the centre on MARIA; the windows' steps were scripted before.
  void conta() {
    VidaMostrar(QStringLiteral("MARIA"), QStringLiteral("LOJA"), QString(), QStringLiteral("Caixa"),
                QStringLiteral("NAO"), QString());
  }
  QString anexado(int recno) const { return p_.valor(QStringLiteral("select anexado from recpag where recno=%1").arg(recno)); }

  kvtest::GuardaGlobal multa_{MultaAtraso, 2.0};
  kvtest::GuardaGlobal juros_{JurosMora, 0.1};
};

TEST_F(VidaBaixaNaConta, EspacoMarcaBaixaEmDinheiroEAContaVoltaPaga) {
  p_.roteiro.janela(comoJanela<TVidaCliente>([this](TVidaCliente* t) {
           EXPECT_TRUE(t->ImBaixa->isEnabled());
           EXPECT_FALSE(t->ImBoleto->isEnabled());
           mostra(t);
           EXPECT_EQ(t->RecPag.RecordCount(), 3);
           // The space bar marks and unmarks: the list, anexado and the total.
           espaco(t, "11");
           EXPECT_EQ(t->ParcelasMarcadas(), QStringList{"11"});
           EXPECT_EQ(anexado(11), "C");
           EXPECT_EQ(t->EdSelecionado->text(), "100,00");
           EXPECT_EQ(t->RecPag.FieldByName(QStringLiteral("recno"))->AsString(), "11");
           espaco(t, "11");
           EXPECT_TRUE(t->ParcelasMarcadas().isEmpty());
           EXPECT_EQ(anexado(11), "");
           EXPECT_EQ(p_.valor("select anexado is null from recpag where recno=11"), "0");
           EXPECT_EQ(t->EdSelecionado->text(), "0,00");
           espaco(t, "11");
           capturaConta(t, "conta_marcada");
           kvtest::clica(t->ImBaixa);
           capturaConta(t, "conta_depois");
           // Settled: the account read again without the instalment.
           EXPECT_EQ(t->RecPag.RecordCount(), 2);
           EXPECT_FALSE(t->RecPag.Locate(QStringLiteral("recno"), QStringLiteral("11")));
           EXPECT_EQ(t->Saldo->text(), "120,00 ");
           EXPECT_TRUE(t->ParcelasMarcadas().isEmpty());
           EXPECT_EQ(t->EdSelecionado->text(), "0,00");
           sai(t);
         }));
  p_.roteiro.janela(comoJanela<TVidaBaixa>([](TVidaBaixa* t) {
    EXPECT_EQ(QApplication::activeModalWidget(), t);
    EXPECT_EQ(t->EdValorReal->text(), QStringLiteral("103,00"));
    t->EdForma->setCurrentText(QStringLiteral("DINHEIRO"));
    capturaConta(t, "painel_baixa");
    kvtest::clica(t->BtSigaBaixa);
  }));
  p_.roteiro.responde("SIM");  // more than the instalment's value
  p_.roteiro.responde("NAO");  // no receipt
  conta();
  EXPECT_EQ(valor("select concat(tipo,'|',valorreal,'|',operador) from recpag where recno=11"), "4|103|ANA(" + NumeroMaquina + ")");
  EXPECT_EQ(caixa().size(), 1);
}

// The account shown at a0 while 12 settles an instalment of it: the space bar
// on that instalment says so, marks nothing and leaves the stamp 12 wrote.
TEST_F(VidaBaixaNaConta, EspacoEmParcelaBaixadaEmOutraEstacaoAvisaENaoMarca) {
  kvtest::DuasEstacoes e(p_.amb);
  p_.roteiro.janela(comoJanela<TVidaCliente>([&](TVidaCliente* t) {
    mostra(t);
    ASSERT_TRUE(t->RecPag.Locate(QStringLiteral("recno"), QStringLiteral("12")));
    e.B.executa("update recpag set tipo='4',valorreal=50,anexado='12' where recno=12");
    espaco(t, "12");
    EXPECT_TRUE(p_.roteiro.textos().contains(
        "ANA, a parcela [VN-00001-F02] foi baixada ou excluída em outra estação: nada foi marcado !!!"))
        << p_.roteiro.textos().join('|').toStdString();
    EXPECT_TRUE(t->ParcelasMarcadas().isEmpty());
    EXPECT_EQ(anexado(12), "12");
    EXPECT_EQ(t->EdSelecionado->text(), "0,00");
    sai(t);
  }));
  conta();
}

TEST_F(VidaBaixaNaConta, SemContaRecusaEVariasMarcasAbremADistribuicao) {
  p_.roteiro.janela(comoJanela<TVidaCliente>([this](TVidaCliente* t) {
           // Back in the name box the account is hidden: refused.
           t->activateWindow();
           t->NomePesquisaCliente->setFocus();
           QCoreApplication::processEvents();
           ASSERT_FALSE(t->ContaMostrada());
           kvtest::clica(t->ImBaixa);
           EXPECT_EQ(p_.roteiro.textos().value(0),
                     "ANA, defina Primeiro o [" + t->LbFantasia->text() + "] pressionando (Enter) sobre o nome !!!");
           teclaConta(t->NomePesquisaCliente, Qt::Key_Return, QStringLiteral("\r"));
           teclaConta(t->DbgCliente, Qt::Key_Return, QStringLiteral("\r"));
           mostra(t);
           // A toggle asked while one runs (here from the list's reading) is ignored.
           ASSERT_TRUE(t->RecPag.Locate(QStringLiteral("recno"), QStringLiteral("12")));
           t->RecPag.AfterScroll = [t](TDataSet*) { t->MarcaParcela(QStringLiteral("13")); };
           teclaConta(t->DbgDebitos, Qt::Key_Space, QStringLiteral(" "));
           t->RecPag.AfterScroll = nullptr;
           EXPECT_EQ(t->ParcelasMarcadas(), QStringList{"12"});
           EXPECT_EQ(anexado(13), "");
           espaco(t, "13");
           EXPECT_EQ(t->EdSelecionado->text(), "120,00");
           teclaConta(t->DbgDebitos, Qt::Key_X, QStringLiteral("x"), Qt::AltModifier);  // Alt+X
           EXPECT_EQ(t->ParcelasMarcadas(), (QStringList{"12", "13"}));
           sai(t);
         }));
  p_.roteiro.janela({comoJanela<TVidaDistribuir>([](TVidaDistribuir* t) {
                       EXPECT_EQ(QApplication::activeModalWidget(), t);
                       EXPECT_EQ(t->DtValorAtual->text(), QStringLiteral("120,00"));
                     }),
                     foca(QStringLiteral("DbgPagarTmp")), tecla(Qt::Key_Escape)});
  conta();
  EXPECT_EQ(linhas("select concat(tipo,'|',valorprevisto,'|',anexado) from recpag order by recno"),
            (QStringList{"2|100|", "2|50|C", "2|70|C"}));
  EXPECT_TRUE(caixa().isEmpty());
}

TEST_F(VidaBaixaNaConta, BotaoSemMarcaMarcaAParcelaAtual) {
  p_.roteiro.janela(comoJanela<TVidaCliente>([this](TVidaCliente* t) {
           mostra(t);
           ASSERT_TRUE(t->RecPag.Locate(QStringLiteral("recno"), QStringLiteral("12")));
           kvtest::clica(t->ImBaixa);
           EXPECT_EQ(t->ParcelasMarcadas(), QStringList{"12"});
           EXPECT_EQ(anexado(12), "");
           sai(t);
         }));
  p_.roteiro.janela(comoJanela<TVidaBaixa>([](TVidaBaixa* t) {
    EXPECT_EQ(t->DbValorPrevisto->text(), QStringLiteral("50,00"));
    kvtest::clica(t->BtSaidaBaixa);
  }));
  conta();
  EXPECT_EQ(p_.amb.valor(QStringLiteral("select group_concat(marca) from ") + p_.amb.bancoTmp() + u'.' +
                         TabelaMarca(SessaoDoPrograma())),
            "12");
}

TEST_F(VidaBaixaNaConta, TaxasSoMudamComLiberacao) {
  QStringList pedidos;
  bool libera = false;
  // The title, the text preset for the releaser (none) and the detail the log writes.
  DefineLiberacaoSupervisor(
      [&](const QString& Titulo, const QString&, const QString& Previo, quint8, int, double, const QString& Detalhe) {
        pedidos << Titulo + u'|' + Previo + u'|' + Detalhe;
        return libera;
      });
  const auto muda = [](TVidaCliente* t, QLineEdit* e, const QString& texto) {
    t->activateWindow();
    e->setFocus();
    QCoreApplication::processEvents();
    e->setText(texto);
    t->DbgDebitos->setFocus();
    QCoreApplication::processEvents();
  };
  p_.roteiro.janela(comoJanela<TVidaCliente>([&](TVidaCliente* t) {
           mostra(t);
           EXPECT_FALSE(t->EdJuros->isReadOnly());
           const QString juros = t->EdJuros->text();
           muda(t, t->EdJuros, QStringLiteral("0,30"));  // refused: the message and the old rate
           EXPECT_EQ(t->EdJuros->text(), TextoTaxa(LeTaxa(juros)));
           EXPECT_EQ(p_.roteiro.textos().value(0), "ANA, Juros não foi alterado !!!");
           muda(t, t->EdMulta, t->EdMulta->text());  // the same fine: nothing asked
           EXPECT_EQ(pedidos.size(), 1);
           libera = true;
           muda(t, t->EdMulta, QStringLiteral("3,5"));  // released: kept through the analysis
           EXPECT_EQ(t->EdMulta->text(), "3,5");
           EXPECT_EQ(t->EdJuros->text(), TextoTaxa(LeTaxa(juros)));
           espaco(t, "11");
           kvtest::clica(t->ImBaixa);  // the panel charges the released fine
           sai(t);
         }));
  p_.roteiro.janela(comoJanela<TVidaBaixa>([](TVidaBaixa* t) {
    EXPECT_EQ(t->EdValorReal->text(), QStringLiteral("104,50"));
    kvtest::clica(t->BtSaidaBaixa);
  }));
  conta();
  ASSERT_EQ(pedidos.size(), 2);
  EXPECT_TRUE(pedidos[0].startsWith("Liberação de Juros||Alteração do % de Juros de ["));
  EXPECT_EQ(pedidos[1], "Liberação de Multa||Alteração do % da Multa de [2,00] para [3,50] para Cliente MARIA");
  EXPECT_EQ(p_.roteiro.textos().size(), 1);
}

TEST_F(VidaBaixaNaConta, ProjetaAMultaNasParcelasListadas) {
  p_.roteiro.responde("SIM");
  p_.roteiro.janela(comoJanela<TVidaCliente>([](TVidaCliente* t) {
    kvtest::clica(t->CkProjetar);
    EXPECT_TRUE(t->CkProjetar->isChecked());
    ASSERT_TRUE(t->RecPag.Locate(QStringLiteral("recno"), QStringLiteral("11")));
    EXPECT_EQ(t->RecPag.FieldByName(QStringLiteral("valorprevisto"))->AsFloat(), 103.0);
    sai(t);
  }));
  conta();
  EXPECT_EQ(p_.roteiro.textos().value(0), "ANA, deseja que projete a multa direto no Financeiro ?");
  // Ten days late: fine and interest; not yet due: the fine.
  EXPECT_EQ(linhas("select concat(valorprevisto,'|',operador) from recpag order by recno"),
            (QStringList{"103|ANA(" + NumeroMaquina + ")", "51|ANA(" + NumeroMaquina + ")",
                         "71.4|ANA(" + NumeroMaquina + ")"}));
}

// 12 projected the fine on MARIA's first instalment after a0 listed it: a0's
// projection, worked out from the listed 100,00, is refused naming the new
// amount, and no fine is charged a second time.
TEST_F(VidaBaixaNaConta, ProjecaoSobreParcelaQueOutraEstacaoMudouNaoSeSoma) {
  kvtest::DuasEstacoes e(p_.amb);
  p_.roteiro.responde("SIM");
  p_.roteiro.janela(comoJanela<TVidaCliente>([&](TVidaCliente* t) {
    mostra(t);
    e.B.executa("update recpag set valorprevisto=103,operador='BIA(12)' where recno=11");
    kvtest::clica(t->CkProjetar);
    sai(t);
  }));
  conta();
  ASSERT_EQ(p_.roteiro.textos().size(), 2);
  EXPECT_EQ(p_.roteiro.textos()[1],
            "ANA, a multa não foi projetada: o valor da parcela [VN-00001-F01] foi alterado em outra estação de "
            "R$ 100,00 para R$ 103,00; nada foi gravado, confira as parcelas e projete a multa de novo !!!");
  EXPECT_EQ(linhas("select concat(valorprevisto,'|',coalesce(operador,'-')) from recpag order by recno"),
            (QStringList{"103|BIA(12)", "50|-", "70|-"}));
}

// Not part of the suite: the panels on a real screen, for a person to look at
// (run with --gtest_also_run_disabled_tests, a display, and KV_CAPTURA_TELAS
// naming the folder of the screenshots).
void capturaTela(const char* nome) {
  const QString pasta = qEnvironmentVariable("KV_CAPTURA_TELAS");
  if (pasta.isEmpty()) return;
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                               pasta + u'/' + QString::fromLatin1(nome) + QStringLiteral(".png")});
}

TEST_F(VidaBaixaTela, DISABLED_TelasParaVer) {
  InstalaTelasDeMensagem();
  {
    RoteiroDialogos r(true);
    r.janela({comoJanela<TVidaBaixa>([](TVidaBaixa* t) {
                capturaTela("1_painel_baixa");
                t->EdDataVencimento->setFocus();
                t->EdDataVencimento->selectAll();
              }),
              digita(QStringLiteral("1")), comoJanela<TVidaBaixa>([](TVidaBaixa*) { capturaTela("3_painel_prorrogacao"); }),
              tecla(Qt::Key_Escape)});
    r.janela({[](QObject*) { capturaTela("2_pergunta_prorrogacao"); }, pressiona(QStringLiteral("BtSim"))});
    BaixaVida b = baixa();
    AbreBaixaVida(b);
  }
  {
    RoteiroDialogos r(true);
    r.janela({comoJanela<TVidaDistribuir>([](TVidaDistribuir* t) {
                kvtest::clica(t->Incluir);
                t->DbgPagarTmp->item(0, TVidaDistribuir::CPrevisto)->setText(QStringLiteral("50,00"));
                capturaTela("4_distribuicao");
              }),
              pressiona(QStringLiteral("SaidaDistribuir"))});
    Variaveis->CbMarca.clear();
    BaixaVida b = baixa({QStringLiteral("12"), QStringLiteral("13")});
    AbreBaixaVida(b);
  }
  MontaRecPagTp(SessaoDoPrograma(), QStringLiteral("VN-00001-F01"), QDate(2026, 11, 5), QDate(2026, 12, 5), 103,
                QStringLiteral("NORMAL"));
  QPlainTextEdit previa;
  previa.setWindowTitle(QStringLiteral("Recibo de Pagamento de Faturas"));
  previa.setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 10));
  previa.setPlainText(LinhasReciboTotal(DadosReciboDe(baixa()), 103, agora()).join(u'\n'));
  previa.resize(460, 720);
  previa.show();
  if (const QString pasta = qEnvironmentVariable("KV_CAPTURA_TELAS"); !pasta.isEmpty())
    previa.grab().save(pasta + QStringLiteral("/5_recibo.png"));
  kv::defineApresentadorMensagem({});
  kv::defineApresentadorAviso({});
  kv::defineApresentadorAlerta({});
  kv::defineApresentadorDialogo({});
  kv::defineManipuladorErro({});
}

}  // namespace
