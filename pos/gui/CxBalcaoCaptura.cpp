/*
 * Runs one modal window in two modes: each opening method binds its list, shows its own panel,
 * hides the other and enters ShowModal. Enter in the typed fields leads to a search, the search
 * asks for a confirmation, and a yes goes to the same Siga handler that the button and a list row
 * use. That handler hands the sale in progress to the capture rules, leaves the outcome in
 * Resultado and, on success, rebuilds the caller's screen through MontaTela and closes with mrOk.
 * Transito serves the note mode and VendaX the quotation mode, and both must be open on a row
 * before a capture can start.
 */
#include "pos/gui/CxBalcaoCaptura.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvSysUtils.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvCorGui.h"
#include "pos/CxArq.h"
#include "pos/CxBalcaoLancamento.h"
#include "pos/CxCaixaImpComum.h"
#include "pos/gui/CxCapturaComum.h"

namespace {
// A TColor holds blue, green and red from the high byte to the low one: blue 0x80, green 0xFF and
// red 0xFF give the yellow.
constexpr TColor kCorEntrada = 0x80FFFF;  // light yellow
}

TBalcaoCapturar::TBalcaoCapturar(TCaixaDb& Db, TPreviaBalcao& Previa, const ConfigPreviaBalcao& Config,
                                 const ContextoCapturaBalcao& Contexto, QWidget* owner)
    : TForm(owner, QStringLiteral("BalcaoCapturar")), db_(Db), previa_(Previa), config_(Config), contexto_(Contexto) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  SetFormStyle(fsStayOnTop);
  EnterMudaCampo = false;
  OrcamentoData->SetEditMask(QStringLiteral("99/99/9999;1;_"));
  QWidget* campos[] = {BalcaoNumero, OrcamentoNumero, OrcamentoData, OrcamentoNome};
  // The two lists take part in the keys and in restarting the idle count, but not in the colouring
  // on entry and exit, which is for the typed fields alone.
  QWidget* todos[] = {BalcaoNumero, OrcamentoNumero, OrcamentoData, OrcamentoNome, DbgCapturarBalcao,
                      DbgCapturarOrcamento};
  for (QWidget* w : todos) {
    kv::Eventos(w)->OnKeyPress = [this](QObject* s, QChar& k) { KeyPress(s, k); };
    kv::Eventos(w)->OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { KeyDown(s, k, sh); };
    kv::Eventos(w)->OnMouseMove = [](QObject*, TShiftState, int, int) { kv::ReiniciaOcioso(); };
  }
  for (QWidget* w : campos) {
    // w is captured by value: each handler must keep its own field after the loop variable has
    // moved on.
    kv::Eventos(w)->OnEnter = [w](QObject*) { kv::DefineCorControle(w, kCorEntrada); };
    kv::Eventos(w)->OnExit = [w](QObject*) { kv::DefineCorControle(w, clWhite); };
  }
  // A double click on a list captures its row, as the message of a search that
  // found several rows asks.
  kv::Eventos(DbgCapturarBalcao)->OnDblClick = [this](QObject* s) {
    if (!capturando_) CapturarBalcaoSigaClick(s);
  };
  kv::Eventos(DbgCapturarOrcamento)->OnDblClick = [this](QObject* s) { CapturarOrcamentoSigaClick(s); };
  CapturarBalcaoSiga->OnClick = [this](QObject* s) { CapturarBalcaoSigaClick(s); };
  CapturarOrcamentoSiga->OnClick = [this](QObject* s) { CapturarOrcamentoSigaClick(s); };
  CapturarBalcaoSaida->OnClick = [this](QObject*) { Close(); };
  CapturarOrcamentoSaida->OnClick = [this](QObject*) { Close(); };
  // The focus goes by the panel that is visible, so the opening method must have chosen the panel
  // before it calls ShowModal.
  OnShow = [this](QObject*) {
    if (PnCapturarBalcao->isVisible()) BalcaoNumero->setFocus();
    else if (PnCapturarOrcamento->isVisible()) OrcamentoNumero->setFocus();
  };
  AjustaResolucao(this);
  captura::FigurasBotoes(CapturarBalcaoSiga, CapturarBalcaoSaida);
  captura::FigurasBotoes(CapturarOrcamentoSiga, CapturarOrcamentoSaida);
}

int TBalcaoCapturar::CapturarBalcao(bool MostraLista) {
  if (TField* f = db_.Transito.FindField(QStringLiteral("total"))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
  captura::MontaLista(DbgCapturarBalcao, &db_.DsTransito,
                      {{"numero", "Número", 18},
                       {"DATA", "Data", 11, true},
                       {"cliente", "Cliente", 26},
                       {"vendedor", "Vendedor", 16},
                       {"TOTAL", "Total", 12}},
                      0x008000);
  DbgCapturarBalcao->setVisible(MostraLista);
  PnCapturarOrcamento->hide();
  PnCapturarBalcao->show();
  SetCaption(QStringLiteral("Capturar Balcão"));
  adjustSize();
  if (db_.Transito.Active()) db_.Transito.First();
  return ShowModal();
}

int TBalcaoCapturar::CapturarOrcamento(const QString& Tipo, bool MostraLista) {
  // Kept beyond the caption: CapturarOrcamentoSigaClick looks for "Orçamento" in it to tell the
  // capture rule which kind of document this is.
  tipo_ = Tipo;
  captura::MontaLista(DbgCapturarOrcamento, &db_.DsVendaX,
                      {{"numero", "Documento", 17},
                       {"DATA", "Data", 9, true},
                       {"cliente", "Nome do Cliente [ F3 ]", 30},
                       {"nf", "N. Fiscal", 9},
                       {"placa", "Venda", 15}},
                      0x0080FF);
  if (TField* f = db_.VendaX.FindField(QStringLiteral("data"))) f->SetDisplayFormat(QStringLiteral("dd/mm/yy"));
  DbgCapturarOrcamento->setVisible(MostraLista);
  PnCapturarBalcao->hide();
  PnCapturarOrcamento->show();
  SetCaption(QStringLiteral("Capturar ") + Tipo);
  adjustSize();
  if (db_.VendaX.Active()) db_.VendaX.First();
  return ShowModal();
}

// The ending that completes a short number, made from the till number and the date. The date is
// the server's, so workstations with different clocks complete the same number alike.
QString TBalcaoCapturar::sufixo() const {
  return SufixoNumeroBalcao(previa_.NumeroCaixa, DateToQDate(AgoraServidor(db_.Sessao().Rede).Data));
}

// Completes the number, writes it back so that the user sees what was searched, and opens the note
// in Transito. A note not found returns to the field; a refused confirmation closes the window,
// unlike in buscaOrcamento, where it stays open.
void TBalcaoCapturar::buscaNota() {
  const QString numero = CompletaNumeroBalcao(BalcaoNumero->text(), sufixo());
  BalcaoNumero->setText(numero);
  if (!BuscaNotaBalcao(db_, numero, db_.Sessao().Empresa)) {
    BalcaoNumero->setFocus();
    return;
  }
  if (ConfirmaCapturaBalcao(db_.Sessao(), recibo::Txt(db_.Transito, QStringLiteral("cliente")),
                            recibo::Num(db_.Transito, QStringLiteral("total")), false)) {
    CapturarBalcaoSigaClick(BalcaoNumero);
    return;
  }
  BalcaoNumero->setFocus();
  Close();
}

// Searches by number, date and name together. An empty number stays empty instead of being
// completed, so that a search by date or name alone is not narrowed by a number nobody typed.
void TBalcaoCapturar::buscaOrcamento() {
  QString numero = OrcamentoNumero->text().trimmed();
  if (!numero.isEmpty()) {
    numero = CompletaNumeroBalcao(numero, sufixo());
    OrcamentoNumero->setText(numero);
  }
  const int achados =
      BuscaOrcamentoBalcao(db_, numero, DataDigitadaNoCampo(OrcamentoData), OrcamentoNome->text(), db_.Sessao().Empresa);
  // The result is a count or a code: -2 sends the user back to the date, any other value up to 0
  // back to the number, and from 1 on there is something to capture.
  if (achados == -2) {
    OrcamentoData->setFocus();
    return;
  }
  if (achados <= 0) {
    OrcamentoNumero->setFocus();
    return;
  }
  // With the list on screen the user must pick the row. With the list hidden there is nothing to
  // pick from, so the search goes on with the first row: 3 found and no list means that row 1 is
  // offered for confirmation.
  if (achados > 1 && DbgCapturarOrcamento->isVisible()) {
    MostraMensagem(db_.Sessao().Apelido() + QStringLiteral(", foram encontrados mais de 1 resultado na pesquisa duplo click "
                                                  "sobre o número desejado para continuar."),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    DbgCapturarOrcamento->setFocus();
    return;
  }
  db_.VendaX.First();
  if (ConfirmaCapturaBalcao(db_.Sessao(), recibo::Txt(db_.VendaX, QStringLiteral("cliente")),
                            recibo::Num(db_.VendaX, QStringLiteral("total")), true)) {
    CapturarOrcamentoSigaClick(OrcamentoNumero);
    return;
  }
  OrcamentoNumero->setFocus();
}

// Captures the note in Transito. Without an open, filled data set it returns before touching
// Resultado or the window.
void TBalcaoCapturar::CapturarBalcaoSigaClick(QObject*) {
  if (!db_.Transito.Active() || db_.Transito.IsEmpty()) return;
  capturando_ = true;
  const QPoint onde = pos();
  // The window stays modal but is moved down to y 30000, out of sight, while the capture runs;
  // onde keeps the place it returns to when nothing is captured.
  move(x(), 30000);
  try {
    Resultado = CapturaNotaBalcao(db_, db_.Venda, previa_, config_, contexto_);
  } catch (const EAbort&) {
    Resultado = CapturaBalcao::Recusada;
  }
  if (Resultado != CapturaBalcao::Capturada) {
    move(onde);
    if (Resultado == CapturaBalcao::Sumiu) {
      // The list again, without the note another workstation took.
      capturando_ = false;
      AbreNotasBalcao(db_, db_.Sessao().Empresa);
      if (!db_.Transito.Active() || db_.Transito.IsEmpty()) {
        Close();
        return;
      }
    }
    (DbgCapturarBalcao->isVisible() ? static_cast<QWidget*>(DbgCapturarBalcao) : BalcaoNumero)->setFocus();
    return;
  }
  capturando_ = false;
  // MontaTela runs before the modal result is set, so the caller's screen already shows the
  // captured items when ShowModal returns.
  if (MontaTela) MontaTela();
  SetModalResult(mrOk);
}

void TBalcaoCapturar::CapturarOrcamentoSigaClick(QObject*) {
  if (!db_.VendaX.Active() || db_.VendaX.IsEmpty()) return;
  const QPoint onde = pos();
  move(x(), 30000);
  try {
    Resultado = CapturaOrcamentoBalcao(db_, db_.Venda, previa_, config_, contexto_,
                                       tipo_.contains(QStringLiteral("Orçamento")));
  } catch (const EAbort&) {
    Resultado = CapturaBalcao::Recusada;
  }
  if (Resultado != CapturaBalcao::Capturada) {
    move(onde);
    // A quotation that is gone closes VendaX. The test at the top of this method then stops any
    // further capture until a new search opens the data set again.
    if (Resultado == CapturaBalcao::Sumiu) db_.VendaX.Close();
    OrcamentoNumero->setFocus();
    return;
  }
  if (MontaTela) MontaTela();
  SetModalResult(mrOk);
}

// The exit key is tried first. Letters typed in the number and name fields become capitals, while
// the date is left to its mask. Enter is consumed and walks number, date, name; the quotation
// search starts from the name, the note search straight from its number field.
void TBalcaoCapturar::KeyPress(QObject* Sender, QChar& Key) {
  if (captura::TeclaSaida(Key, this)) return;
  if (Key != QChar(13)) {
    if (Sender == BalcaoNumero || Sender == OrcamentoNumero || Sender == OrcamentoNome) Key = Key.toUpper();
    return;
  }
  Key = QChar();
  if (capturando_) return;
  if (Sender == DbgCapturarBalcao) CapturarBalcaoSigaClick(Sender);
  else if (Sender == DbgCapturarOrcamento) CapturarOrcamentoSigaClick(Sender);
  else if (Sender == OrcamentoNumero) OrcamentoData->setFocus();
  else if (Sender == OrcamentoData) OrcamentoNome->setFocus();
  else if (Sender == OrcamentoNome) buscaOrcamento();
  else if (Sender == BalcaoNumero) buscaNota();
}

void TBalcaoCapturar::KeyDown(QObject* Sender, int& Key, TShiftState Shift) {
  if (captura::TeclaBloqueada(Key, Shift)) return;
  // The date and name fields fall into the second branch and fail its Sender test, so the arrows
  // keep their usual effect there. Key is set to 0 when SetaLista has used the arrow, which stops
  // the field or list from acting on it too.
  const bool orcamento = Sender == OrcamentoNumero || Sender == DbgCapturarOrcamento;
  if (orcamento ? captura::SetaLista(Key, OrcamentoNumero, DbgCapturarOrcamento, Sender == OrcamentoNumero)
                : (Sender == BalcaoNumero || Sender == DbgCapturarBalcao) &&
                      captura::SetaLista(Key, BalcaoNumero, DbgCapturarBalcao, Sender == BalcaoNumero))
    Key = 0;
}
