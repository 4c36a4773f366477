/*
 * Posts seller commissions worked out of one source document, through a modal dialog. Executar
 * reads the source row into origem_ and its amount into base_, DentroComissao fills the controls
 * with the proposed values, and the events then drive the form. Saving goes through
 * SigaComissaoClick, which repeats the checks of the exit handlers, gathers the controls with
 * Comissao() and hands the result to GravaComissao. After a saved row the form either closes or
 * goes back through DentroComissao, which restarts previsto_ and conciliado_ while origem_ and
 * base_ stay as they were.
 */
#include "finance/gui/CprLancarComissao.h"

#include <QApplication>

#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/KvCalendario.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/UntFuncoesSql.h"
#include "finance/CprLancamentoRegras.h"
#include "finance/SituacaoLancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvCorGui.h"

namespace {
// The list starts with an empty entry, so index 0 stands for "nothing chosen" in every combo
// filled from here; the resets to index 0 rely on it. When the query doesn't open, that blank is
// all the list holds.
QStringList colunaCom(TZConnection* Rede, const QString& Sql) {
  QStringList l{QString()};
  TZQuery q(Rede);
  if (AbreConsulta(&q, Rede, Sql))
    for (q.First(); !q.Eof(); q.Next()) l << q.Fields(0)->AsString();
  return l;
}
QDate dataCom(const QString& Texto) { return DataDigitadaComissao(Texto); }
QString textoDataCom(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
// A value the list lacks is appended and selected, so what the source row holds isn't lost. For an
// account left out by the query's filter, a list of 3 entries grows to 4 and index 3 is chosen.
void escolheCom(QComboBox* c, const QString& Valor) {
  int i = c->findText(Valor);
  if (i < 0 && !Valor.isEmpty()) {
    c->addItem(Valor);
    i = c->count() - 1;
  }
  // An empty value that isn't in the list leaves i at -1, which becomes the first entry.
  c->setCurrentIndex(std::max(0, i));
}
}  // namespace

TFrmCprLancarComissao::TFrmCprLancarComissao(QWidget* owner, const SessaoFinanceiro* S)
    : TForm(owner, QStringLiteral("FrmCprLancarComissao")),
      Sessao(S ? *S : SessaoFinanceiroDoPrograma(SessaoDoPrograma())) {
  setupUi(this);
  SetPosition(poOwnerFormCenter);
  KeyPreview = true;
  // Escape is handled in tecla, which closes the form itself.
  EscFechaModal = false;
  OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { tecla(s, k, sh); };
  // A dot typed in whichever control has the focus becomes the decimal comma.
  OnKeyPress = [](QObject*, QChar& k) {
    if (k == u'.') k = u',';
  };
  kv::Eventos(SigaComissao)->OnClick = [this](QObject*) { SigaComissaoClick(); };
  kv::Eventos(SaidaComissao)->OnClick = [this](QObject*) { Close(); };
  // "Não Conciliado" clicked stores "NÃO" whether or not the source row is paid.
  connect(RadioButton2, &QRadioButton::clicked, this,
          kv::protegido([this](bool) { conciliado_ = QStringLiteral("NÃO"); }));
  kv::Eventos(Percentual)->OnExit = [this](QObject*) { PercentualExit(); };
  kv::Eventos(CbVendedor)->OnExit = [this](QObject*) { CbVendedorExit(); };
  kv::Eventos(DtPagamento)->OnExit = [this](QObject*) { DtPagamentoExit(); };
  const std::pair<QLabel*, TMaskEdit*> calendarios[] = {
      {Image19, DtDocumento}, {LbVencimento, DtVencimento}, {LbPagamento, DtPagamento}};
  // The pointers are copied into each handler because the array is local to the constructor and
  // the handlers run long after it.
  for (const auto& [rotulo, data] : calendarios)
    kv::Eventos(rotulo)->OnClick = [rotulo = rotulo, data = data](QObject*) {
      // Screen coordinates of the label's lower left corner, so the calendar opens right under it.
      const QPoint p = rotulo->mapToGlobal(QPoint(0, rotulo->height()));
      MostraCalendario(data, nullptr, p.y(), p.x());
    };
  FormCreate(this);
}

TFrmCprLancarComissao::~TFrmCprLancarComissao() = default;

void TFrmCprLancarComissao::FormCreate(QObject*) {
  AjustaResolucao(this);
  for (TMaskEdit* e : {DtDocumento, DtVencimento, DtPagamento}) e->SetEditMask(QStringLiteral("!99/99/9999;1;_"));
  TZConnection* r = Sessao.Rede;
  CbVendedor->addItems(colunaCom(r, QStringLiteral("select nome from vendedor order by nome")));
  DblPrincipal->addItems(
      colunaCom(r, QStringLiteral("select descricao from ccustop where tipox='D' or tipox='A' order by descricao")));
  DblSecundario->addItems(
      colunaCom(r, QStringLiteral("select descricao from ccustos where tipox='D' or tipox='A' order by descricao")));
  DblForma->addItems(colunaCom(r, QStringLiteral("select descricao from formapag order by descricao")));
  // There is no blank entry here: index 0 is NORMAL, which is also what escolheCom picks for an
  // empty type.
  DBLancamento->addItems({QStringLiteral("NORMAL"), QStringLiteral("DISTRIBUIDO"), QStringLiteral("DISTRIBUIDOR")});
  // An account whose ativa is NULL is left out too, since in SQL the comparison is then not true.
  DBlConta->addItems(colunaCom(
      r, QStringLiteral("select clienteconta from conta where tipo='C' and ativa<>'N' order by clienteconta")));
  // The title in the theme's colours.
  QPalette titulo = LbTituloComissao->palette();
  titulo.setColor(QPalette::Window, kv::CorQt(Sessao.CorSolida));
  titulo.setColor(QPalette::WindowText, kv::CorQt(Sessao.CorFonteSolida));
  LbTituloComissao->setPalette(titulo);
  LbValorBase->setText(QStringLiteral("Valor Base ") + Sessao.SimboloMoeda);
  LbValorComissao->setText(QStringLiteral("Valor Comissão ") + Sessao.SimboloMoeda);
}

// Base is shown as received and also parsed; a text that is no number counts as 0. Call this once
// per document: it is what sets origem_, on which the other methods depend.
void TFrmCprLancarComissao::Executar(const QString& Base, const QString& Recno, bool Arquivo) {
  ValorBase->setText(Base);
  const NumeroDigitado b = LeNumeroDigitado(Base);
  base_ = b.Valido ? b.Valor : 0.0;
  origem_ = LeOrigemComissao(Sessao, Recno.toLongLong(), Arquivo);
  // The row the list showed is gone (deleted at another workstation since it was
  // listed): there is no document to link a commission to, nor an amount to work
  // it out of.
  if (origem_.Recno == 0) {
    SituacaoLancamento lida;
    lida.Recno = Recno.toLongLong();
    MostraMensagem(Sessao.Apelido() + QStringLiteral(", ") + MudancaDoLancamento(lida, SituacaoLancamento()),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    // The dialog is never shown in this case, so nothing can be posted without a source row.
    return;
  }
  DentroComissao();
  ShowModal();
}

// Runs before the form is shown and again after each saved commission. The seller, rate, amount,
// cheque number and history are emptied so that nothing of the previous seller carries over.
void TFrmCprLancarComissao::DentroComissao() {
  const ComissaoNova c = PreparaComissao(Sessao, origem_, DateToQDate(AgoraServidor(Sessao.Rede).Data));
  Percentual->clear();
  previsto_ = 0;
  DbValorPrevisto->setText(MilharesCpr(0));
  DBEdit8->setText(c.Documento);
  DtDocumento->SetText(textoDataCom(c.Emissao));
  DtVencimento->SetText(textoDataCom(c.Vencimento));
  DtPagamento->SetText(textoDataCom(c.Pagamento));
  CbVendedor->setCurrentIndex(0);
  escolheCom(DblPrincipal, c.CustoPrincipal);
  escolheCom(DblSecundario, c.CustoSecundario);
  escolheCom(DblForma, c.FormaPagamento);
  escolheCom(DBLancamento, c.TipoLancamento);
  escolheCom(DBlConta, c.ClienteConta);
  DBEdit3->clear();
  DBMemo1->clear();
  RadioButton2->setChecked(true);
  // setChecked doesn't emit clicked, so the handler that stores "NÃO" isn't run by the line above
  // and the prepared value stands.
  conciliado_ = c.Conciliado;
  DtDocumento->setFocus();
}

// The amount is previsto_, not the text shown, so PercentualExit must have run since the rate last
// changed. Company, document and origin come from origem_, as no control edits them.
ComissaoNova TFrmCprLancarComissao::Comissao() const {
  ComissaoNova c;
  c.Empresa = origem_.Empresa;
  c.Documento = origem_.Documento;
  c.Origem = origem_.Recno;
  c.OrigemArquivo = origem_.Arquivo;
  c.Cliente = CbVendedor->currentText();
  c.CustoPrincipal = DblPrincipal->currentText();
  c.CustoSecundario = DblSecundario->currentText();
  c.FormaPagamento = DblForma->currentText();
  c.ClienteConta = DBlConta->currentText();
  c.TipoLancamento = DBLancamento->currentText();
  c.NumeroDocumento = DBEdit3->text();
  c.Historico = DBMemo1->toPlainText();
  // With RadioButton1 unchecked the stored text goes out, which may be empty: that differs from an
  // explicit "NÃO".
  c.Conciliado = RadioButton1->isChecked() ? QStringLiteral("SIM") : conciliado_;
  // The texts with their blanks (Text()): the day's place left blank is told apart
  // from the other, which the edit's own text() drops.
  c.Emissao = dataCom(DtDocumento->Text());
  c.Vencimento = dataCom(DtVencimento->Text());
  c.Pagamento = dataCom(DtPagamento->Text());
  c.Previsto = previsto_;
  return c;
}

// Accepts a rate of up to four decimals. A rate that can't be read makes the amount 0, and the
// screen shows it at once.
void TFrmCprLancarComissao::PercentualExit() {
  LimitesNumero l;
  l.Casas = 4;
  const NumeroDigitado p = LeNumeroDigitado(Percentual->text(), l);
  previsto_ = p.Valido ? ComissaoSobreBase(base_, p.Valor) : Currency(0.0);
  DbValorPrevisto->setText(MilharesCpr(previsto_));
}

// An empty message means the seller may be used; otherwise the choice goes back to the blank
// entry.
void TFrmCprLancarComissao::CbVendedorExit() {
  const QString m = ComissaoJaExiste(Sessao, CbVendedor->currentText(), origem_.Empresa, origem_.Documento);
  if (m.isEmpty()) return;
  CbVendedor->setCurrentIndex(0);
  MostraMensagem(m, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
}

// A date left untouched is accepted, as it means a commission still to pay. A valid one is written
// back in the full dd/MM/yyyy form.
void TFrmCprLancarComissao::DtPagamentoExit() {
  const QString t = DtPagamento->Text();
  if (DataNaoDigitada(t)) return;
  const QDate d = dataCom(t);
  if (!d.isValid()) {
    MostraMensagem(Sessao.Apelido() + QStringLiteral(" data está Incorreta, por favor Verifique."),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, DtPagamento);
    return;
  }
  DtPagamento->SetText(textoDataCom(d));
}

void TFrmCprLancarComissao::SigaComissaoClick() {
  // Alt+S arrives with the focus still in the rate field, whose exit handler hasn't run, so
  // previsto_ could belong to the rate before.
  PercentualExit();
  // A date typed but no date (its day left blank, "32/06/2026") is told here: taken
  // for none, a commission paid was posted as one to pay without a word.
  for (TMaskEdit* e : {DtDocumento, DtVencimento, DtPagamento})
    if (!DataNaoDigitada(e->Text()) && !dataCom(e->Text()).isValid()) {
      MostraMensagem(Sessao.Apelido() + QStringLiteral(" data está Incorreta, por favor Verifique."),
                     QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, e);
      return;
    }
  // A seller chosen and left without leaving the list is checked here too.
  const QString existe = ComissaoJaExiste(Sessao, CbVendedor->currentText(), origem_.Empresa, origem_.Documento);
  if (!existe.isEmpty()) {
    CbVendedor->setCurrentIndex(0);
    MostraMensagem(existe, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, CbVendedor);
    return;
  }
  RecusaComissao r;
  // A refusal by the rules comes back in r, a database failure as an exception. Both leave the
  // form open with what was typed.
  try {
    r = GravaComissao(Sessao, Comissao(), base_, DateToQDate(AgoraServidor(Sessao.Rede).Data));
  } catch (const EDatabaseError& e) {
    MostraMensagem(Sessao.Apelido() + QStringLiteral(", não foi possível gravar a comissão !!!\r\n\r\n") + e.Message(),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  if (!r.Texto.isEmpty()) {
    // r.Foco is the object name of the control to correct; findChild gives null when the form has
    // none by that name.
    MostraMensagem(Sessao.Apelido() + r.Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0,
                   findChild<QWidget*>(r.Foco));
    return;
  }
  ++gravadas_;
  // Only the answer "NAO" closes the form; any other one prepares the next commission.
  if (MostraMensagem(Sessao.Apelido() + QStringLiteral(", Comissão efetivada. Deseja lançar comissão p/ outro vendedor "
                                                       "neste mesmo documento ?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clRed, 0, 0) == u"NAO") {
    Close();
    return;
  }
  DentroComissao();
}

// Setting Key to 0 marks the key as used, so the focused control doesn't act on it as well.
void TFrmCprLancarComissao::tecla(QObject*, int& Key, TShiftState Shift) {
  if (Key == VK_ESCAPE) {
    Key = 0;
    Close();
    return;
  }
  if ((Shift & ssAlt) && Key == 'S') {
    Key = 0;
    SigaComissaoClick();
    return;
  }
  QWidget* w = QApplication::focusWidget();
  // Index 0 is the blank entry in these three lists. The comparison also makes the cast valid, as
  // w can only be one of those combos.
  if (Key == VK_DELETE && (w == DblPrincipal || w == DblSecundario || w == DBlConta)) {
    Key = 0;
    static_cast<QComboBox*>(w)->setCurrentIndex(0);
    return;
  }
  if (Key == VK_RETURN && !(Shift & (ssAlt | ssCtrl))) {
    // Enter keeps its own meaning on a button, which it presses, and in the history memo, where it
    // breaks the line; elsewhere it moves on like Tab.
    if (!w || qobject_cast<QPushButton*>(w) || qobject_cast<QPlainTextEdit*>(w)) return;
    Key = 0;
    focusNextChild();
  }
}
