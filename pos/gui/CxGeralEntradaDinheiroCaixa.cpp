/*
 * Records money put into the till, either as an ordinary entry or as the day's opening balance,
 * and prints a voucher when the session calls for one. Executar shows the window for an ordinary
 * entry; SaldoInicial first asks whether the opening balance is to be informed and then shows the
 * same window with the purpose locked, or writes the balance without showing it. Both paths meet
 * in BtSigaClick, where a null Sender stands for the declined balance. The read-only state of
 * FinalidadeReceber carries the choice from SaldoInicial to the row that is written.
 */
#include "pos/gui/CxGeralEntradaDinheiroCaixa.h"

#include <QLineEdit>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesImpressao.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/gui/F3Combo.h"
#include "common/gui/KvFaceBotao.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvArquivos.h"
#include "platform/KvSysUtils.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvImageGen.h"
#include "pos/CxCaixaImp.h"
#include "pos/CxGeralEntradaDinheiroCaixaRegras.h"
#include "pos/CxSessaoCaixa.h"

void AjudaPeloNomeDoControle(std::initializer_list<QWidget*> Controles) {
  // The handler copies the pointer w, not the list, which is gone once this call ends. The
  // control's object name is the help topic.
  for (QWidget* w : Controles)
    kv::Eventos(w)->OnMouseDown = [w](QObject*, TMouseButton b, TShiftState, int, int) {
      if (b == mbRight) ChamaAjuda(w->objectName(), QString());
    };
}

TCaixaGeralEntradaDinheiro::TCaixaGeralEntradaDinheiro(QWidget* owner)
    : TForm(owner, QStringLiteral("CaixaGeralEntradaDinheiro")) {
  setupUi(this);
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  // The form sees keys before the boxes do, so Alt+S in FormKeyDown works whichever box has the
  // focus.
  KeyPreview = true;
  CorFoco = false;
  for (QLineEdit* e : {EdCaixa, ValorReceber, FormaReceber, FinalidadeReceber}) {
    kv::Eventos(e)->OnKeyPress = [this](QObject* s, QChar& k) { KeyPress(s, k); };
    kv::Eventos(e)->OnEnter = [this](QObject* s) { CorEntrada(s); };
    kv::Eventos(e)->OnExit = [this](QObject* s) { CorSaida(s); };
  }
  kv::Eventos(BtSiga)->OnClick = [this](QObject* s) {
    if (BtSiga->isEnabled()) BtSigaClick(s);
  };
  kv::Eventos(BtSaida)->OnClick = [this](QObject* s) { BtSairClick(s); };
  kv::Eventos(PnReceber)->OnMouseMove = [](QObject*, TShiftState, int, int) { kv::ReiniciaOcioso(); };
  AjudaPeloNomeDoControle({LbCaixa, LbValorRecebimento, LbFormaRecebimento, LbFinalidadeRecebimento, EdCaixa,
                           ValorReceber, FormaReceber, FinalidadeReceber});
  OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  FormCreate(this);
}

TCaixaGeralEntradaDinheiro::TCaixaGeralEntradaDinheiro(const SessaoCaixa& Sessao, QWidget* owner)
    : TCaixaGeralEntradaDinheiro(owner) {
  // Set after the delegated constructor, and so after FormCreate, has run: code there that called
  // sessao() would get the program's session instead of this one.
  sessao_ = Sessao;
}

SessaoCaixa TCaixaGeralEntradaDinheiro::sessao() const { return sessao_ ? *sessao_ : SessaoCaixaDoPrograma(); }

void TCaixaGeralEntradaDinheiro::FormCreate(QObject*) {
  AjustaResolucao(this);
  // Without Variaveis the window keeps its default colours and height; the buttons below are still
  // dressed.
  if (Variaveis) {
    for (QLabel* l : {LbCaixa, LbValorRecebimento, LbFormaRecebimento, LbFinalidadeRecebimento}) {
      kv::DefineCorControle(l, Variaveis->CorSolida.Color);
      kv::DefineCorFonteControle(l, Variaveis->CorSolida.FontColor);
    }
    QPalette p = LbRecebimento->palette();
    const QImage degradee = Variaveis->DegradeePadrao.Picture();
    if (!degradee.isNull())
      p.setBrush(QPalette::Window, QBrush(QPixmap::fromImage(degradee).scaled(width(), LbRecebimento->height())));
    p.setColor(QPalette::WindowText, SistemaEmExecucao() == u"Sardeno" ? Qt::black : Qt::white);
    LbRecebimento->setPalette(p);
    PnBotoes->setMinimumHeight(Variaveis->BtBase32.Picture().height() + 6);
  }
  CarregaImagemBotao(BtSiga, CaminhoPrograma(QStringLiteral("\\btn\\") + ChaveModulo + QStringLiteral("\\Peqsiga")),
                     nullptr, true, QString());
  CarregaImagemBotao(BtSaida, CaminhoPrograma(QStringLiteral("\\btn\\") + ChaveModulo + QStringLiteral("\\PeqSair")),
                     nullptr, true, QString());
  FaceLegendaBotao(BtSiga, QStringLiteral("Executar"), 90, 32, QStringLiteral("desenho-certo"));
  FaceLegendaBotao(BtSaida, QStringLiteral("Saída"), 90, 32, QStringLiteral("desenho-errado"));
}

int TCaixaGeralEntradaDinheiro::Executar() {
  EdCaixa->setText(sessao().Maquina);
  adjustSize();
  return ShowModal();
}

// With no balance pending this goes straight to Close. An answer other than "SIM" counts as
// declining and writes the opening balance at once.
void TCaixaGeralEntradaDinheiro::SaldoInicial() {
  const MomentoServidor agora = AgoraServidor();
  const SessaoCaixa s = sessao();
  const PedidoSaldoInicial pedido = VerificaSaldoInicial(s.Rede, s.Empresa, s.Maquina, s.Apelido(), agora.DataTexto);
  if (pedido != PedidoSaldoInicial::Nenhum) {
    EdCaixa->setText(s.Maquina);
    const QString resposta =
        MostraMensagem(TextoPerguntaSaldoInicial(pedido, s.Maquina, s.Apelido()),
                       QStringLiteral("Saldo Inicial do Caixa"), QStringLiteral("?"), 0, clYellow, 0, 0);
    if (resposta != QLatin1String("SIM")) {
      BtSigaClick(nullptr);
    } else {
      LbRecebimento->setText(QStringLiteral("Saldo Inicial Caixa"));
      FinalidadeReceber->setText(QStringLiteral("CAIXA INICIAL"));
      // More than a lock: BtSigaClick reads this flag to mark the row as an opening balance, so
      // unlocking the box would turn it into an ordinary entry.
      FinalidadeReceber->setReadOnly(true);
      kv::DefineCorControle(FinalidadeReceber, clSilver);
      FormaReceber->setText(QStringLiteral("DINHEIRO"));
      Executar();
    }
  }
  Close();
}

// Checks run from the amount to the purpose and the form, then comes the confirmation, and the
// server's time is read last, just before the write.
void TCaixaGeralEntradaDinheiro::BtSigaClick(QObject* Sender) {
  const SessaoCaixa s = sessao();
  EntradaDinheiro e;
  e.Caixa = EdCaixa->text();
  e.Empresa = s.Empresa;
  e.Operador = s.Apelido();
  // The row carries the moment it is written: read once the questions are
  // answered, however long the operator took over them.
  const auto agora = [&e] {
    const MomentoServidor m = AgoraServidor();
    e.Data = m.DataTexto;
    e.DataHora = m.DataHoraTexto;
  };
  if (!Sender) {
    // The opening balance declined: the till starts at zero.
    e.SaldoInicial = true;
    agora();
    // Not written: no voucher; the next start asks again.
    if (!GravaEntradaDinheiro(e, s.Rede)) {
      Close();
      return;
    }
  } else {
    // The click handler and Alt+S test this state, so neither starts a second entry while this one
    // is asking its questions.
    BtSiga->setEnabled(false);
    // Whatever stops the entry for a correction (a refusal, a question not
    // answered "Sim") gives the button back: the field the focus returns to may
    // be the one that had it, whose entry would not enable it again.
    struct DevolveBotaoEntrada {
      QWidget* botao;
      ~DevolveBotaoEntrada() { botao->setEnabled(true); }
    } devolveBotao{BtSiga};
    // A value that is no amount is refused (a "-" is never dropped into a positive
    // amount) and nothing is written.
    LimitesNumero limites;
    limites.Negativo = true;  // a negative amount gets the rule's own message below
    // An empty box is taken as a valid 0 and left to ValidaEntradaDinheiro to judge, not reported
    // as an unreadable number.
    const NumeroDigitado digitado = ValorReceber->text().trimmed().isEmpty()
                                        ? NumeroDigitado{true, 0, QString()}
                                        : LeNumeroDigitado(ValorReceber->text(), limites);
    // No return follows the refusals in this branch: the steps below count on MostraMensagem, when
    // given a box, and on FocaCampo to leave the method.
    if (!digitado.Valido)
      MostraMensagem(TextoNumeroRecusado(sessao().Apelido(), LbValorRecebimento->text(), digitado),
                     QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0, ValorReceber);
    e.Valor = digitado.Valor;
    // This first pass is for the amount alone: form and purpose get "-" as filler, and a refusal
    // of another field is not acted on. The full check follows below.
    const RecusaEntrada valor = ValidaEntradaDinheiro(e.Valor, QStringLiteral("-"), QStringLiteral("-"), e.Operador);
    if (valor.Campo == CampoEntrada::Valor)
      MostraMensagem(valor.Texto, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0, ValorReceber);
    // The confirmation and the voucher show this text, 1234,5 having become 1.234,50. After a
    // declined confirmation it is read again, so LeNumeroDigitado has to accept the thousands
    // point.
    ValorReceber->setText(FormatFloat(QStringLiteral("#,##0.00"), e.Valor));
    if (VerificaCaracteresProibidos(SessaoDoPrograma().Apelido(), FinalidadeReceber->text(), QStringLiteral("'")))
      FocaCampo(FinalidadeReceber, QStringLiteral("S"));
    e.Forma = FormaReceber->text();
    // KeyPress capitalises typed keys; this also covers text that got into the box another way,
    // such as by pasting.
    e.Finalidade = FinalidadeReceber->text().toUpper();
    const RecusaEntrada recusa = ValidaEntradaDinheiro(e.Valor, e.Forma, e.Finalidade, e.Operador);
    if (recusa.Campo != CampoEntrada::Nenhum)
      MostraMensagem(recusa.Texto, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0,
                     recusa.Campo == CampoEntrada::Forma ? FormaReceber : FinalidadeReceber);
    if (MostraMensagem(TextoConfirmaEntrada(ValorReceber->text(), e.Finalidade, e.Operador), QStringLiteral("Responda-me"),
                       QStringLiteral("?"), 0, clYellow, 0, 0) != QLatin1String("SIM")) {
      // Back to the amount, selected, so the corrected one is typed over it.
      ValorReceber->selectAll();
      FocaCampo(ValorReceber, QStringLiteral("S"));
    }
    e.SaldoInicial = FinalidadeReceber->isReadOnly();
    agora();
    // Not written: no voucher for money the till does not hold; the window
    // stays with what was typed, to confirm again.
    if (!GravaEntradaDinheiro(e, s.Rede))
      MostraMensagem(TextoEntradaNaoGravada(e.Operador), QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0,
                     0, ValorReceber);
  }
  // The row stays written whatever the voucher does.
  if (ImprimeComprovanteDaEntrada(s)) ImprimeComprovanteEntrada(s, ValorReceber->text(), e.Forma, e.Finalidade);
  Close();
}

void TCaixaGeralEntradaDinheiro::BtSairClick(QObject*) { Close(); }

void TCaixaGeralEntradaDinheiro::KeyPress(QObject* Sender, QChar& Key) {
  kv::ReiniciaOcioso();
  if (Key == QChar(13) && Sender == FinalidadeReceber) {
    Key = QChar();
    // Enter in the last box confirms the entry. The non-null argument matters, as a null one would
    // write a declined opening balance.
    BtSigaClick(BtSiga);
    return;
  }
  // Has to come before the filter below, which lets a comma through but drops a point.
  kv::VirgulaDoTecladoNumerico(Key);
  // The purpose is kept in capitals, as the till's other movements are.
  if (Sender == FinalidadeReceber) Key = Key.toUpper();
  // A "-" stays in the field, so a negative amount is told, not turned positive.
  if (Sender == ValorReceber && !Key.isDigit() && Key != u',' && Key != u'-' && Key != QChar(8) &&
      Key != QChar(13) && Key != QChar(27))
    Key = QChar();
}

void TCaixaGeralEntradaDinheiro::FormKeyDown(QObject*, int& Key, TShiftState Shift) {
  // The comparison is exact, so Alt together with Shift or Ctrl does not confirm. Clearing Key
  // marks the stroke as used.
  if (Shift == ssAlt && Key == 'S') {
    Key = 0;
    if (BtSiga->isEnabled()) BtSigaClick(BtSiga);
  }
}

void TCaixaGeralEntradaDinheiro::CorEntrada(QObject* Sender) {
  auto* e = static_cast<QLineEdit*>(Sender);
  e->selectAll();
  if (!e->isReadOnly()) kv::DefineCorControle(e, TColor(0x80FFFF));
  BtSiga->setEnabled(true);
  // Entering the payment form opens its list right under the box, as wide as the box and eight
  // times its height. The description TROCA and those starting with SANGRIA are left out.
  if (e == FormaReceber && !e->isReadOnly()) {
    const QPoint p = e->mapToGlobal(QPoint(0, e->height()));
    MostraComboF3(QStringLiteral("formapag"), QStringLiteral("rede"), QStringLiteral("descricao"),
                  QStringLiteral(" where Descricao<>") + EntreAspas(QStringLiteral("TROCA")) +
                      QStringLiteral(" and Descricao not like ") + EntreAspas(QStringLiteral("SANGRIA%")),
                  e->width(), p.x(), p.y(), e->height() * 8, e, true, nullptr, 0, FinalidadeReceber);
  }
}

void TCaixaGeralEntradaDinheiro::CorSaida(QObject* Sender) {
  auto* e = static_cast<QLineEdit*>(Sender);
  // A read-only box keeps its colour, so the locked purpose stays silver after the focus passes
  // through it.
  if (!e->isReadOnly()) kv::DefineCorControle(e, clWhite);
}
