/*
 * Drives two modal windows, one for service orders and one for quotations, on the same pattern:
 * the query Os fills the grid, a search replaces that query, and the row it stands on is the
 * document captured. Button, Enter in the list, double click and a search with a single result all
 * end in the window's Siga handler, which reads the current row of Os, so the query must be open
 * and positioned before it runs. Filters, SQL, questions and the copy itself are free functions
 * given the session and the sale. A refused capture leaves the window open for another try.
 */
#include "pos/gui/CxCaixaCapturaOs.h"

#include "common/core/UntFuncoesGenericas.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvTimer.h"
#include "pos/CxCaixaCapturaOsRegras.h"
#include "pos/CxCaixaCapturaComum.h"
#include "pos/gui/CxCapturaComum.h"

namespace {

// Widths are in average characters; the fourth value centres the column. The names must match
// fields that both the opening list and the search return, since the same columns serve both.
const QList<captura::ColunaLista> kColunasOs = {{"numero", "Número", 17},       {"maquina", "Cx", 4, true},
                                               {"data", "Data", 12, true},      {"cliente", "Nome do Cliente", 24},
                                               {"vendedor", "Vendedor", 15},    {"total", "Total", 12}};

// Called after each AbreConsulta, once the fields of the new result exist. A result without one of
// the columns is left as it is.
void formata(TZQuery& Os) {
  if (TField* f = Os.FindField(QStringLiteral("data"))) f->SetDisplayFormat(QStringLiteral("dd/mm/yy"));
  if (TField* f = Os.FindField(QStringLiteral("total"))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
}

// Upper case as the fields are typed.
void maiusculas(QObject*, QChar& Key) { Key = Key.toUpper(); }

}  // namespace

// ---- Service order ---------------------------------------------------------

TCaixaCapturarOrdemServico::TCaixaCapturarOrdemServico(const SessaoCaixa& Sessao, TVendaEmCurso& Venda,
                                                       QWidget* owner)
    : TForm(owner, QStringLiteral("CaixaCapturarOrdemServico")), Os(Sessao.Rede), sessao_(Sessao), venda_(Venda) {
  // The fields, buttons and grid exist only after setupUi, so all the wiring below has to follow
  // it.
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  // Enter is handled by KeyPress, which moves through the fields in its own order and searches
  // from the last one.
  EnterMudaCampo = false;
  // The 1 in the mask keeps the slashes in the text, so an untouched date is not an empty string;
  // the search reads the dates through DataDigitadaNoCampo instead of testing the text.
  for (TMaskEdit* d : {OrdemServicoInicio, OrdemServicoFim}) d->SetEditMask(QStringLiteral("99/99/9999;1;_"));
  for (QLineEdit* e : {OrdemServicoNumero, OrdemServicoCliente, static_cast<QLineEdit*>(OrdemServicoInicio),
                       static_cast<QLineEdit*>(OrdemServicoFim)}) {
    kv::Eventos(e)->OnKeyPress = [this](QObject* s, QChar& k) { KeyPress(s, k); };
    kv::Eventos(e)->OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { KeyDown(s, k, sh); };
  }
  // The grid shares KeyPress and KeyDown with the fields; the handlers tell them apart by Sender.
  kv::Eventos(DbgCapturarOs)->OnKeyPress = [this](QObject* s, QChar& k) { KeyPress(s, k); };
  kv::Eventos(DbgCapturarOs)->OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { KeyDown(s, k, sh); };
  kv::Eventos(DbgCapturarOs)->OnDblClick = [this](QObject* s) { CapturarOrdemSigaClick(s); };
  CapturarOrdemSiga->OnClick = [this](QObject* s) { CapturarOrdemSigaClick(s); };
  CapturarOrdemSaida->OnClick = [this](QObject*) { Close(); };
  OnShow = [this](QObject* s) { FormShow(s); };
  AjustaResolucao(this);
  captura::FigurasBotoes(CapturarOrdemSiga, CapturarOrdemSaida);
}

int TCaixaCapturarOrdemServico::CapturarOrdemServico() { return ShowModal(); }

void TCaixaCapturarOrdemServico::FormShow(QObject*) {
  // Loaded on show, so the window opens on the company's list whatever an earlier search left in
  // Os.
  AbreConsulta(&Os, sessao_.Rede, SqlListaOrdensServico(sessao_.Empresa));
  formata(Os);
  captura::MontaLista(DbgCapturarOs, &DsOs, kColunasOs, 0x400080);
  OrdemServicoNumero->setFocus();
}

// Validates the filter, counts the matches, and only then opens the result: none warns, one is
// captured at once, several are left in the grid to choose from.
void TCaixaCapturarOrdemServico::Busca() {
  const BuscaCaptura b = FiltroBuscaOrdemServico(sessao_, OrdemServicoNumero->text(),
                                                 OrdemServicoCliente->text(), DataDigitadaNoCampo(OrdemServicoInicio),
                                                 DataDigitadaNoCampo(OrdemServicoFim));
  // Follows the numeric order of b.Foco: 2 is the client, 4 the end date, and a value of 5 or more
  // falls back to the number. A change in the order of that enum must be repeated here.
  QWidget* foco[] = {nullptr, OrdemServicoNumero, OrdemServicoCliente, OrdemServicoInicio, OrdemServicoFim};
  if (!b.Ok()) {
    foco[int(b.Foco) < 5 ? int(b.Foco) : 1]->setFocus();
    return;
  }
  const QString sql = SqlBuscaOrdemServico(b.Filtro);
  // Counted before Os is reopened, so a search that finds nothing leaves the rows already in the
  // grid.
  const int achados = ContaDocumentos(sql, sessao_.Rede);
  if (achados == 0) {
    captura::AvisaNadaEncontrado(sessao_);
    OrdemServicoNumero->setFocus();
    return;
  }
  AbreConsulta(&Os, sessao_.Rede, sql);
  formata(Os);
  // Os stands on its only row, so the handler takes it without a choice in the grid; it still asks
  // its question.
  if (achados == 1) {
    CapturarOrdemSigaClick(this);
    return;
  }
  captura::AvisaMaisDeUm(sessao_);
  DbgCapturarOs->setFocus();
}

void TCaixaCapturarOrdemServico::CapturarOrdemSigaClick(QObject*) {
  const DocumentoOs os = LeDocumentoOs(Os);
  if (!os.Existe()) {
    captura::Atencao(sessao_, QStringLiteral(", defina o filtro da ordem de serviço a capturar depois Tecle Enter "
                                             "sobre ela !!!"));
    OrdemServicoNumero->setFocus();
    return;
  }
  // The question comes first and the copy runs only on a yes. A no and a failed copy end alike:
  // window open, focus on the number.
  if (!ConfirmaOrdemServico(sessao_, os) || !CapturaOrdemServico(sessao_, venda_, os, nullptr, ColunaPreco)) {
    OrdemServicoNumero->setFocus();
    return;
  }
  Close();
}

// Enter goes number, client, start date, end date, then search; in the grid it captures. Esc is
// tested first because it closes the window.
void TCaixaCapturarOrdemServico::KeyPress(QObject* Sender, QChar& Key) {
  if (captura::TeclaSaida(Key, this)) return;
  if (Key != QChar(13)) {
    if (Sender == OrdemServicoNumero || Sender == OrdemServicoCliente) maiusculas(Sender, Key);
    return;
  }
  // Clears the key so that the control does not process Enter as well.
  Key = QChar();
  if (Sender == OrdemServicoNumero) OrdemServicoCliente->setFocus();
  else if (Sender == OrdemServicoCliente) OrdemServicoInicio->setFocus();
  else if (Sender == OrdemServicoInicio) OrdemServicoFim->setFocus();
  else if (Sender == OrdemServicoFim) Busca();
  else if (Sender == DbgCapturarOs) CapturarOrdemSigaClick(Sender);
}

void TCaixaCapturarOrdemServico::KeyDown(QObject* Sender, int& Key, TShiftState Shift) {
  if (captura::TeclaBloqueada(Key, Shift)) return;
  // Down works from each of the four fields, as all but the grid count as a field here; Up on the
  // first row returns to the number.
  if (captura::SetaLista(Key, OrdemServicoNumero, DbgCapturarOs, Sender != DbgCapturarOs)) Key = 0;
}

// ---- Quotation -------------------------------------------------------------

TCaixaCapturarOrcamento::TCaixaCapturarOrcamento(const SessaoCaixa& Sessao, TVendaEmCurso& Venda, QWidget* owner)
    : TForm(owner, QStringLiteral("CaixaCapturarOrcamento")), Os(Sessao.Rede), sessao_(Sessao), venda_(Venda) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  EnterMudaCampo = false;
  OrcamentoData->SetEditMask(QStringLiteral("99/99/9999;1;_"));
  for (QLineEdit* e : {OrcamentoNumero, static_cast<QLineEdit*>(OrcamentoData), OrcamentoNome}) {
    kv::Eventos(e)->OnKeyPress = [this](QObject* s, QChar& k) { KeyPress(s, k); };
    kv::Eventos(e)->OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { KeyDown(s, k, sh); };
  }
  kv::Eventos(DbgCapturarOrcamento)->OnKeyPress = [this](QObject* s, QChar& k) { KeyPress(s, k); };
  kv::Eventos(DbgCapturarOrcamento)->OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { KeyDown(s, k, sh); };
  kv::Eventos(DbgCapturarOrcamento)->OnDblClick = [this](QObject* s) { DbgCapturarOrcamentoDblClick(s); };
  // The cells are painted by pintaCelula, which sets the colours and then lets the grid draw the
  // text.
  DbgCapturarOrcamento->DefaultDrawing = false;
  DbgCapturarOrcamento->OnDrawColumnCell = [this](QObject*, const QRect& r, int c, TColumn* col, TGridDrawState st) {
    pintaCelula(r, c, col, st);
  };
  CapturarOrcamentoSiga->OnClick = [this](QObject* s) { CapturarOrcamentoSigaClick(s); };
  CapturarOrcamentoSaida->OnClick = [this](QObject*) { Close(); };
  // Sets the focus only: CapturarOrcamento has already opened the list before ShowModal.
  OnShow = [this](QObject*) { OrcamentoNumero->setFocus(); };
  AjustaResolucao(this);
  captura::FigurasBotoes(CapturarOrcamentoSiga, CapturarOrcamentoSaida);
}

// The answer is Capturou, which a capture sets to true and nothing here sets back, so each call
// needs a new window. Leaving by Esc or by the exit button returns false.
bool TCaixaCapturarOrcamento::CapturarOrcamento(const QString& Origem, bool VerLista) {
  OrigemCaptura = Origem;
  AbreConsulta(&Os, sessao_.Rede, SqlListaOrcamentos(sessao_.Empresa));
  formata(Os);
  captura::MontaLista(DbgCapturarOrcamento, &DsOs,
                      {{"numero", "Número", 17},
                       {"maquina", "Cx", 4, true},
                       {"data", "Data", 12, true},
                       {"cliente", "Nome do cliente", 20},
                       {"vendedor", "Vendedor", 15},
                       {"total", "Total", 12}},
                      0x4080FF);
  // Starts on the last row, the one Siga reads until a search or a move in the grid changes it.
  Os.Last();
  DbgCapturarOrcamento->setVisible(VerLista);
  SetCaption(QStringLiteral("Capturar Orçamento"));
  ShowModal();
  return Capturou;
}

// Stripes the rows by their position in the grid: the top row gives rowAt 0, linha 1, white; the
// next gives linha 2, shaded. The colour is in TColor order (blue, green, red), so 0xFFEEDF is a
// light blue.
void TCaixaCapturarOrcamento::pintaCelula(const QRect& Rect, int DataCol, TColumn* Column, TGridDrawState State) {
  TCanvas* c = DbgCapturarOrcamento->Canvas();
  const int linha = DbgCapturarOrcamento->rowAt(Rect.center().y()) + 1;
  c->Brush.Color = linha % 2 == 0 ? 0xFFEEDF : clWhite;
  c->Font.Color = clBlack;
  // Tested after the stripes so that yellow replaces them, and only while the grid has the focus.
  if ((State & gdSelected) && (State & gdFocused)) c->Brush.Color = clYellow;
  DbgCapturarOrcamento->DefaultDrawColumnCell(Rect, DataCol, Column, State);
}

void TCaixaCapturarOrcamento::Busca() {
  const BuscaCaptura b =
      FiltroBuscaOrcamento(sessao_, OrcamentoNumero->text(), DataDigitadaNoCampo(OrcamentoData), OrcamentoNome->text());
  if (!b.Ok()) {
    (b.Foco == CampoCapturaOs::Data ? static_cast<QWidget*>(OrcamentoData) : OrcamentoNumero)->setFocus();
    return;
  }
  const QString sql = SqlBuscaOrcamento(b.Filtro);
  const int achados = ContaDocumentos(sql, sessao_.Rede);
  if (achados == 0) {
    captura::AvisaNadaEncontrado(sessao_);
    OrcamentoNumero->setFocus();
    return;
  }
  AbreConsulta(&Os, sessao_.Rede, sql);
  formata(Os);
  if (achados == 1) {
    // The question is asked here because CapturarOrcamentoSigaClick copies without asking. The
    // last argument separates this single result (true) from a row chosen in the list (false).
    if (ConfirmaOrcamento(sessao_, LeDocumentoOs(Os), true)) CapturarOrcamentoSigaClick(this);
    else OrcamentoNumero->setFocus();
    return;
  }
  captura::AvisaMaisDeUm(sessao_);
  // The list may be hidden by VerLista; the focus then stays in the field.
  if (DbgCapturarOrcamento->isVisible()) DbgCapturarOrcamento->setFocus();
}

void TCaixaCapturarOrcamento::DbgCapturarOrcamentoDblClick(QObject*) {
  const DocumentoOs o = LeDocumentoOs(Os);
  if (o.Existe() && ConfirmaOrcamento(sessao_, o, false)) CapturarOrcamentoSigaClick(this);
  else OrcamentoNumero->setFocus();
}

void TCaixaCapturarOrcamento::CapturarOrcamentoSigaClick(QObject*) {
  const DocumentoOs o = LeDocumentoOs(Os);
  if (!o.Existe()) {
    OrcamentoNumero->setFocus();
    return;
  }
  if (!CapturaOrcamento(sessao_, venda_, o, OrigemCaptura, nullptr, ColunaPreco)) {
    if (DbgCapturarOrcamento->isVisible()) DbgCapturarOrcamento->setFocus();
    return;
  }
  // Set only after a successful copy and before Close, since CapturarOrcamento reads it as soon as
  // ShowModal returns.
  Capturou = true;
  Close();
}

// Enter goes number, date, name, then search. In the grid it takes the double click's path, so the
// question is asked there too.
void TCaixaCapturarOrcamento::KeyPress(QObject* Sender, QChar& Key) {
  if (captura::TeclaSaida(Key, this)) return;
  if (Key != QChar(13)) {
    if (Sender == OrcamentoNumero || Sender == OrcamentoNome) maiusculas(Sender, Key);
    return;
  }
  Key = QChar();
  if (Sender == OrcamentoNumero) OrcamentoData->setFocus();
  else if (Sender == OrcamentoData) OrcamentoNome->setFocus();
  else if (Sender == OrcamentoNome) Busca();
  else if (Sender == DbgCapturarOrcamento) DbgCapturarOrcamentoDblClick(Sender);
}

void TCaixaCapturarOrcamento::KeyDown(QObject* Sender, int& Key, TShiftState Shift) {
  if (captura::TeclaBloqueada(Key, Shift)) return;
  // Unlike the service order window, only the number field and the grid answer to the arrows; the
  // date and the name keep theirs.
  if (Sender == OrcamentoNumero || Sender == DbgCapturarOrcamento)
    if (captura::SetaLista(Key, OrcamentoNumero, DbgCapturarOrcamento, Sender != DbgCapturarOrcamento)) Key = 0;
}
