/*
 * Drives the panel that settles one instalment, and the function that chooses between that panel
 * and the distribution screen. The panel keeps no figures of its own: mostraBaixa copies the
 * shared BaixaVida into the boxes, leTela copies the boxes back, and the rule functions read or
 * change it in between. Leaving certain boxes updates their part of it early, and the proceed
 * button reads the whole panel and runs ExecutaBaixa. The modal result tells AbreBaixaVida whether
 * to report a settlement, give up or go on to the distribution.
 */
#include "customers/gui/VidaBaixa.h"

#include <QComboBox>
#include <QLineEdit>

#include "app/core/FrmVariaveis.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/gui/KvCalendario.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "customers/VidaDistribuirRegras.h"
#include "customers/gui/VidaDistribuir.h"
#include "db/KvConnect.h"
#include "platform/KvAbort.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvCorGui.h"

namespace {
TZConnection* redeVidaBaixa() { return &KvDb->Rede; }
QDate hojeVidaBaixa() {
  const MomentoServidor m = AgoraServidor();
  return QDate::fromString(m.DataTexto, QStringLiteral("dd/MM/yyyy"));
}
}  // namespace

// Baixa is kept by reference, so it must outlive the panel, and what the exit handlers wrote into
// it remains there even when the user cancels.
TVidaBaixa::TVidaBaixa(BaixaVida& Baixa, QWidget* owner) : TForm(owner, QStringLiteral("VidaBaixa")), b_(Baixa) {
  setupUi(this);
  SetPosition(poScreenCenter);
  KeyPreview = true;
  // BaixaKeyDown handles both keys itself, Enter in the settlement's own order and Esc through
  // SaidaBaixaClick, so the form's general handling stays off.
  EnterMudaCampo = false;
  EscFechaModal = false;
  BtSigaBaixa->SetDefault(false);
  OnShow = [this](QObject* s) { FormShow(s); };
  OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { BaixaKeyDown(s, k, sh); };
  OnKeyPress = [this](QObject* s, QChar& k) { BaixaKeyPress(s, k); };
  BtSigaBaixa->OnClick = [this](QObject* s) { SigaBaixaClick(s); };
  BtSaidaBaixa->OnClick = [this](QObject* s) { SaidaBaixaClick(s); };
  BtDistribuir->OnClick = [this](QObject* s) { DistribuirClick(s); };
  kv::Eventos(EdDataVencimento)->OnChange = [this](QObject* s) { EdDataVencimentoChange(s); };
  kv::Eventos(EdValorReal)->OnExit = [this](QObject* s) { EdValorRealExit(s); };
  kv::Eventos(EdBaixaDesconto)->OnExit = [this](QObject* s) { EdBaixaDescontoExit(s); };
  kv::Eventos(EdForma)->OnExit = [this](QObject* s) { EdFormaExit(s); };
  kv::Eventos(LbBaixaVencimento)->OnClick = [this](QObject*) { DataClick(EdDataVencimento, LbBaixaVencimento); };
  kv::Eventos(LbBaixaPagamento)->OnClick = [this](QObject*) { DataClick(EdDataPagamento, LbBaixaPagamento); };
  kv::Eventos(LbData)->OnClick = [this](QObject*) { DataClick(EdDataPagamentoDiferenca, LbData); };
  FormCreate(this);
}

void TVidaBaixa::FormCreate(QObject*) {
  const QStringList formas = FormasPagamento(redeVidaBaixa());
  EdForma->addItems(formas);
  DbFormaPagamentoDiferenca->addItems(formas);
  // The right only chooses the hint; a typed discount is put to SaidaDesconto when its box is
  // left.
  const bool comDireito = TemDireito(QStringLiteral("vidabaixareceberdesconto"));
  LbBaixaDesconto->setToolTip(comDireito ? QStringLiteral("desconto no pagamento")
                                         : QStringLiteral("usuário sem direito a fornecer desconto"));
  // Comes after the lists are filled, because setCurrentText on a combo box that is not editable
  // selects only an entry already there.
  mostraBaixa();
}

void TVidaBaixa::FormShow(QObject*) { EdDataPagamento->setFocus(); }

// Shows what the settlement holds.
void TVidaBaixa::mostraBaixa() {
  // Filling the due date fires its change handler, which would ask about an extension while the
  // code, not the user, is writing.
  vigiaVencimento_ = false;
  const ParcelaVida& p = b_.Parcela();
  DbValorPrevisto->setText(TextoValorBaixa(p.Valor));
  // Setting the same text again would still move the cursor to the end.
  if (TextoDoCampo(EdDataVencimento) != b_.Vencimento) EdDataVencimento->setText(b_.Vencimento);
  EdDataPagamento->setText(b_.Pagamento);
  EdDataPagamento->setVisible(!b_.Prorrogacao);
  LbBaixaPagamento->setVisible(!b_.Prorrogacao);
  EdBaixaDocumento->setText(b_.DocumentoPagamento);
  EdForma->setCurrentText(b_.Forma);
  EdQtde->setText(b_.Qtde);
  const bool qtdeLivre = QtdeEditavel(QString(), b_.Forma, EmpresaDaBaixa(b_), redeVidaBaixa());
  EdQtde->setReadOnly(!qtdeLivre);
  EdValorReal->setText(b_.ValorPago);
  EdBaixaDesconto->setText(b_.Desconto);
  EdBaixaDesconto->setReadOnly(b_.Prorrogacao);
  GrDiferenca->setVisible(b_.Diferenca);
  if (b_.Diferenca) GrDiferenca->setTitle(LegendaDiferenca(b_));
  DbFormaPagamentoDiferenca->setCurrentText(b_.FormaDiferenca);
  EdDataPagamentoDiferenca->setText(b_.VencimentoDiferenca);
  vigiaVencimento_ = !b_.Prorrogacao;
}

// What the user typed goes into the settlement.
void TVidaBaixa::leTela() {
  // The dates as shown: text() drops the mask's blanks, and "9 /12/2026" became the 9th.
  b_.Vencimento = TextoDoCampo(EdDataVencimento);
  // An extension has no payment date, whatever the hidden box still holds. A mask without a date
  // becomes empty too, so the rules meet one form of "no date".
  b_.Pagamento = b_.Prorrogacao ? QString() : TextoDoCampo(EdDataPagamento);
  if (DataNaoDigitada(b_.Pagamento)) b_.Pagamento.clear();
  b_.DocumentoPagamento = EdBaixaDocumento->text();
  b_.Forma = EdForma->currentText().trimmed();
  b_.Qtde = EdQtde->text();
  b_.ValorPago = EdValorReal->text();
  b_.Desconto = EdBaixaDesconto->text();
  b_.FormaDiferenca = DbFormaPagamentoDiferenca->currentText();
  b_.VencimentoDiferenca = TextoDoCampo(EdDataPagamentoDiferenca);
}

// Returns the user's answer; callers that ask a question compare it with "SIM".
QString TVidaBaixa::pergunta(const AvisoBaixa& a) {
  return MostraMensagem(a.Texto, a.Titulo, a.Tipo, 0, a.Tipo == QLatin1String("?") ? clYellow : clRed, 0, 0);
}

// The rules name the control to focus by its object name. An unknown name or a hidden control,
// such as the payment date in an extension, leaves the focus where it is.
void TVidaBaixa::focaNome(const QString& nome) {
  if (nome.isEmpty()) return;
  if (auto* w = findChild<QWidget*>(nome); w && w->isVisible()) w->setFocus();
}

// A new due date conflicts with a payment date already filled in, so the user must say which is
// meant. An untouched payment mask gives "//", which is empty once the slashes go, and then
// nothing is asked.
void TVidaBaixa::EdDataVencimentoChange(QObject*) {
  if (!vigiaVencimento_ || !isVisible() || EdDataPagamento->text().remove(u'/').trimmed().isEmpty()) return;
  if (pergunta(PerguntaProrrogacao(b_.Sessao)) == QLatin1String("SIM")) {
    // The user goes on typing the new due date: only what the mode changes is shown again.
    leTela();
    // The boxes were read just before, so the extension is accepted over what is on the screen,
    // the new due date included.
    AceitaProrrogacao(b_);
    vigiaVencimento_ = false;
    EdDataPagamento->setVisible(false);
    LbBaixaPagamento->setVisible(false);
    EdValorReal->setText(b_.ValorPago);
    EdBaixaDesconto->setReadOnly(true);
    GrDiferenca->setVisible(false);
    return;
  }
  // Refused: the stored due date returns, with the watch off so that this change does not repeat
  // the question.
  vigiaVencimento_ = false;
  EdDataVencimento->setText(b_.Vencimento);
  vigiaVencimento_ = true;
  EdDataVencimento->setFocus();
}

void TVidaBaixa::EdValorRealExit(QObject*) {
  if (EdValorReal->isReadOnly()) return;
  b_.ValorPago = EdValorReal->text();
  // This handler only ever switches the difference on; once it is on, leaving the box keeps the
  // group visible.
  const bool mostra = MostraDiferenca(b_);
  if (mostra) {
    b_.Diferenca = true;
    GrDiferenca->setTitle(LegendaDiferenca(b_));
  } else if (!b_.Diferenca) {
    GrDiferenca->setVisible(false);
  }
  GrDiferenca->setVisible(b_.Diferenca);
}

// SaidaDesconto works on the settlement, so the boxes are filled from it afterwards: the discount
// after a refusal, the amount paid after an acceptance.
void TVidaBaixa::EdBaixaDescontoExit(QObject*) {
  b_.Desconto = EdBaixaDesconto->text();
  const AvisoBaixa a = SaidaDesconto(b_, redeVidaBaixa());
  if (!a.vazio()) {
    EdBaixaDesconto->setText(b_.Desconto);
    pergunta(a);
    EdBaixaDesconto->setFocus();
    return;
  }
  // With a discount the amount is derived, so it and the due date are locked; removing the
  // discount unlocks both.
  const bool comDesconto = ComDesconto(b_);
  if (comDesconto) EdValorReal->setText(b_.ValorPago);
  EdValorReal->setReadOnly(comDesconto);
  EdDataVencimento->setReadOnly(comDesconto);
}

// An unchanged form returns early, which keeps a quantity typed by hand. Enter also calls this
// directly, and the focus change then fires it again without effect.
void TVidaBaixa::EdFormaExit(QObject*) {
  const QString forma = EdForma->currentText().trimmed();
  if (forma.isEmpty() || forma == b_.Forma) return;
  b_.Forma = forma;
  EdQtde->setText(QtdeDaForma(forma, EmpresaDaBaixa(b_), redeVidaBaixa()));
}

// A due date locked by a discount must not be changed through the calendar either.
void TVidaBaixa::DataClick(QLineEdit* Edicao, QWidget* Rotulo) {
  if (Edicao == EdDataVencimento && EdDataVencimento->isReadOnly()) return;
  const QPoint p = Rotulo->mapTo(PnBaixa, QPoint(Rotulo->width(), 0));
  MostraCalendario(Edicao, nullptr, p.y(), p.x());
}

void TVidaBaixa::BaixaKeyPress(QObject*, QChar& Key) {
  QWidget* f = focusWidget();
  if (Key == u'.' && kv::TeclaDoTecladoNumerico() && (f == EdValorReal || f == EdBaixaDesconto)) Key = u',';
}

// Enter walks due date, payment date, document, form, quantity and amount, then settles, passing
// through the two difference boxes when that group shows. On other controls Key is left untouched.
void TVidaBaixa::BaixaKeyDown(QObject*, int& Key, TShiftState) {
  if (Key == VK_ESCAPE) {
    Key = 0;
    SaidaBaixaClick(this);
    return;
  }
  if (Key != VK_RETURN) return;
  QWidget* f = focusWidget();
  QWidget* proximo = nullptr;
  bool executa = false;
  if (f == EdDataVencimento) proximo = EdDataPagamento->isVisible() ? static_cast<QWidget*>(EdDataPagamento) : EdBaixaDocumento;
  else if (f == EdBaixaDesconto) {
    EdBaixaDescontoExit(f);
    proximo = ComDesconto(b_) ? static_cast<QWidget*>(EdDataPagamento) : EdDataVencimento;
  } else if (f == EdDataPagamento) proximo = EdBaixaDocumento;
  else if (f == EdBaixaDocumento) proximo = EdForma;
  else if (f == EdForma || (EdForma->lineEdit() && f == EdForma->lineEdit())) {
    EdFormaExit(f);
    proximo = EdQtde;
  } else if (f == EdQtde) {
    if (EdValorReal->isReadOnly()) executa = true;
    else proximo = EdValorReal;
  } else if (f == EdValorReal) {
    EdValorRealExit(f);
    if (GrDiferenca->isVisible()) proximo = DbFormaPagamentoDiferenca;
    else executa = true;
  } else if (f == DbFormaPagamentoDiferenca) proximo = EdDataPagamentoDiferenca;
  else if (f == EdDataPagamentoDiferenca) executa = true;
  else return;
  Key = 0;
  if (executa) SigaBaixaClick(this);
  else if (proximo) proximo->setFocus();
}

void TVidaBaixa::SigaBaixaClick(QObject*) {
  leTela();
  const ResultadoBaixa r = ExecutaBaixa(b_, [this](const AvisoBaixa& a) { return pergunta(a); }, redeVidaBaixa());
  switch (r.Desfecho) {
    case DesfechoBaixa::Recusada:
      if (!r.Aviso.Texto.isEmpty()) pergunta(r.Aviso);
      // Shown before the focus is set, since the refill may reveal the box that focaNome is to
      // reach and it skips hidden ones.
      mostraBaixa();
      focaNome(r.Aviso.Foco);
      return;
    case DesfechoBaixa::Diferenca:
      mostraBaixa();
      focaNome(r.Aviso.Foco);
      return;
    default:
      SetModalResult(mrOk);
  }
}

void TVidaBaixa::SaidaBaixaClick(QObject*) { SetModalResult(mrCancel); }

void TVidaBaixa::DistribuirClick(QObject*) {
  leTela();
  // The amount typed is the total to distribute: one that is no amount is
  // refused here, not taken for the updated value, and so is one below what
  // the instalment is owed now (its rows replace it).
  if (const AvisoBaixa a = TotalDistribuirRecusado(b_, redeVidaBaixa()); !a.vazio()) {
    MostraMensagem(a.Texto, a.Titulo, a.Tipo, 0, clRed, 0, 0);
    EdValorReal->setFocus();
    return;
  }
  // Nothing is stored here; AbreBaixaVida sees this result and opens the distribution over the
  // same settlement.
  SetModalResult(mrDistribuir);
}

bool AbreBaixaVida(BaixaVida& B, QWidget* Pai) {
  if (B.Marcadas.isEmpty()) return false;
  const QDate hoje = hojeVidaBaixa();
  bool multipla = B.Marcadas.size() > 1;
  if (!multipla) {
    const AvisoBaixa a = AbreBaixaUnica(B, AgoraServidor());
    if (!a.vazio()) {
      MostraMensagem(a.Texto, a.Titulo, a.Tipo, 0, clRed, 0, 0);
      return false;
    }
    // The inner block destroys the panel before the distribution can open. One mark comes through
    // here; two or more go straight to the distribution.
    int resultado;
    {
      TVidaBaixa painel(B, Pai);
      resultado = painel.ShowModal();
    }
    if (resultado == mrOk) return true;
    if (resultado != TVidaBaixa::mrDistribuir) return false;
  }
  DistribuicaoVida d = AbreDistribuicao(B, multipla, hoje);
  TVidaDistribuir painel(B, d, Pai);
  return painel.ShowModal() == mrOk;
}
