/*
 * Lets the cashier find a production order and copies it into the sale. NumeroEnter is the centre:
 * it completes the number, searches for it, asks, and starts the copy. The button and the double
 * click put a number in the field and go through it, while the search by client and dates only
 * refills the grid. VendaX serves both the list and the number search, so after NumeroEnter it
 * holds just the order to be copied. Executar opens the list, shows the window and returns whether
 * a copy was completed.
 */
#include "pos/gui/CxCapturaProducao.h"

#include "common/core/UntFuncoesGenericas.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvTimer.h"
#include "pos/CxArq.h"
#include "pos/CxCaixaCapturaComum.h"
#include "pos/CxCapturaProducaoRegras.h"
#include "pos/gui/CxCapturaComum.h"

TCaixaCapturarProducao::TCaixaCapturarProducao(TCaixaDb& Db, TVendaEmCurso& Venda, const QString& OrdemItens,
                                               QWidget* owner)
    : TJanelaCaptura(Db, Venda, OrdemItens, owner, QStringLiteral("CaixaCapturarProducao")), VendaX(Db.Sessao().Rede) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  EnterMudaCampo = false;
  for (TMaskEdit* d : {OrdemProducaoInicio, OrdemProducaoFim}) d->SetEditMask(QStringLiteral("99/99/9999;1;_"));
  // Fields and grid share the same two handlers, which use Sender to decide what a key does.
  for (QWidget* w : {static_cast<QWidget*>(OrdemProducaoNumero), static_cast<QWidget*>(OrdemProducaoCliente),
                     static_cast<QWidget*>(OrdemProducaoInicio), static_cast<QWidget*>(OrdemProducaoFim),
                     static_cast<QWidget*>(DbgCapturarOrdemProducao)}) {
    kv::Eventos(w)->OnKeyPress = [this](QObject* s, QChar& k) { KeyPress(s, k); };
    kv::Eventos(w)->OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { KeyDown(s, k, sh); };
  }
  kv::Eventos(DbgCapturarOrdemProducao)->OnDblClick = [this](QObject* s) { DbgCapturarOrdemProducaoDblClick(s); };
  CapturarOP->OnClick = [this](QObject* s) { CapturarOPClick(s); };
  CapturarOpSaida->OnClick = [this](QObject*) { Close(); };
  OnShow = [this](QObject*) { OrdemProducaoNumero->setFocus(); };
  AjustaResolucao(this);
  captura::FigurasBotoes(CapturarOP, CapturarOpSaida);
}

bool TCaixaCapturarProducao::Executar() {
  AbreConsulta(&VendaX, db_.Sessao().Rede, SqlListaProducao(db_.Sessao().Empresa));
  if (TField* f = VendaX.FindField(QStringLiteral("total"))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
  captura::MontaLista(DbgCapturarOrdemProducao, &DsVendaX,
                      {{"numero", "Documento", 17},
                       {"DATA", "Data", 12, true},
                       {"cliente", "Nome do Cliente", 24},
                       {"vendedor", "Vendedor", 15},
                       {"TOTAL", "Total", 12}},
                      clGray);
  // Starts on the last row, whose number the button takes when the number field is empty.
  VendaX.Last();
  SetCaption(QStringLiteral("Capturar Ordem de Produção"));
  ShowModal();
  return Capturou;
}

void TCaixaCapturarProducao::NumeroEnter() {
  // Enter on an empty number is not an error: it moves on to the search by client.
  if (OrdemProducaoNumero->text().trimmed().isEmpty()) {
    OrdemProducaoCliente->setFocus();
    return;
  }
  const QString numero = CompletaNumeroProducao(OrdemProducaoNumero->text());
  // The completed number goes back to the field, so the cashier sees what was searched for.
  OrdemProducaoNumero->setText(numero);
  AbreConsulta(&VendaX, db_.Sessao().Rede, SqlBuscaNumeroProducao(db_.Sessao().Empresa, numero));
  if (VendaX.IsEmpty()) {
    // The field is cleared before the warning, which can still name the order because numero is a
    // separate copy.
    OrdemProducaoNumero->clear();
    AvisaProducaoNaoEncontrada(db_.Sessao(), numero);
    OrdemProducaoNumero->setFocus();
    return;
  }
  // A no closes the window with Capturou still false, so Executar returns false; an unknown
  // number, by contrast, keeps the window open.
  if (!ConfirmaProducao(db_.Sessao(), LeOrdemProducao(VendaX))) {
    OrdemProducaoNumero->setFocus();
    Close();
    return;
  }
  CapturarOrdemProducaoClick();
}

// sql and campo are filled by the rule function. When it refuses, campo 3 sends the focus to the
// start date, 4 to the end date, and any other value to the number.
void TCaixaCapturarProducao::BuscaCliente() {
  QString sql;
  int campo = 0;
  if (!SqlBuscaClienteProducao(db_.Sessao(), OrdemProducaoNumero->text(), OrdemProducaoCliente->text(),
                               DataDigitadaNoCampo(OrdemProducaoInicio), DataDigitadaNoCampo(OrdemProducaoFim), sql, campo)) {
    (campo == 3   ? static_cast<QWidget*>(OrdemProducaoInicio)
     : campo == 4 ? static_cast<QWidget*>(OrdemProducaoFim)
                  : static_cast<QWidget*>(OrdemProducaoNumero))
        ->setFocus();
    return;
  }
  AbreConsulta(&VendaX, db_.Sessao().Rede, sql);
  DbgCapturarOrdemProducao->setFocus();
}

void TCaixaCapturarProducao::CapturarOPClick(QObject*) {
  // Without a typed number the button takes the order of the current row; if that gives none
  // either, the warning below asks for a filter.
  if (OrdemProducaoNumero->text().trimmed().isEmpty())
    OrdemProducaoNumero->setText(LeOrdemProducao(VendaX).Numero);
  const auto semFiltro = [this] {
    captura::Atencao(db_.Sessao(), QStringLiteral(", defina o filtro da ordem de produção a capturar depois Tecle "
                                                  "Enter sobre ela !!!"));
    OrdemProducaoNumero->setFocus();
  };
  if (OrdemProducaoNumero->text().trimmed().isEmpty()) {
    semFiltro();
    return;
  }
  // Tests the number as it stands in the field. NumeroEnter then completes it and opens VendaX
  // again, and that second result is the one copied.
  AbreConsulta(&VendaX, db_.Sessao().Rede, SqlBuscaNumeroProducao(db_.Sessao().Empresa, OrdemProducaoNumero->text()));
  if (VendaX.IsEmpty()) {
    semFiltro();
    return;
  }
  NumeroEnter();
}

void TCaixaCapturarProducao::DbgCapturarOrdemProducaoDblClick(QObject*) {
  // Read into a local before NumeroEnter reopens VendaX. With no row the double click does
  // nothing.
  const OrdemProducao o = LeOrdemProducao(VendaX);
  if (!o.Existe()) return;
  OrdemProducaoNumero->setText(o.Numero);
  NumeroEnter();
}

void TCaixaCapturarProducao::CapturarOrdemProducaoClick() {
  const OrdemProducao o = LeOrdemProducao(VendaX);
  // Set before the copy, not after it: when the copy stops part-way, the till still needs this
  // number for the items already posted.
  NumeroOrdemProducao = o.Numero;
  // The lambda may hold o by reference because CopiaForaDeVista runs it before returning. On
  // failure the window is back in place, with Capturou unchanged.
  if (!captura::CopiaForaDeVista(this, OrdemProducaoNumero,
                                 [this, &o] { return CopiaOrdemProducao(db_, venda_, o, ordem_); }))
    return;
  Capturou = true;
  Close();
}

// Unlike the other capture windows, Enter in the number searches at once. From the client it goes
// through both dates to BuscaCliente; the final else is the grid, the only other control wired.
void TCaixaCapturarProducao::KeyPress(QObject* Sender, QChar& Key) {
  if (captura::TeclaSaida(Key, this)) return;
  if (Key != QChar(13)) {
    if (Sender == OrdemProducaoNumero || Sender == OrdemProducaoCliente) Key = Key.toUpper();
    return;
  }
  Key = QChar();
  if (Sender == OrdemProducaoNumero) NumeroEnter();
  else if (Sender == OrdemProducaoCliente) OrdemProducaoInicio->setFocus();
  else if (Sender == OrdemProducaoInicio) OrdemProducaoFim->setFocus();
  else if (Sender == OrdemProducaoFim) BuscaCliente();
  else DbgCapturarOrdemProducaoDblClick(Sender);
}

void TCaixaCapturarProducao::KeyDown(QObject* Sender, int& Key, TShiftState Shift) {
  if (captura::TeclaBloqueada(Key, Shift)) return;
  // Only the number field and the grid use the arrows to change places; in the client and date
  // fields they keep their usual effect.
  if (Sender == OrdemProducaoNumero || Sender == DbgCapturarOrdemProducao)
    if (captura::SetaLista(Key, OrdemProducaoNumero, DbgCapturarOrdemProducao, Sender == OrdemProducaoNumero))
      Key = 0;
}
