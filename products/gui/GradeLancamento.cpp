/*
 * Lets the user spread a movement item's quantity over the cells of its grid and returns the id
 * the rows were written under. The DistribuicaoGrade in d_ holds the rows and the rules; the
 * window sends it each pick, quantity or deletion and then redraws from it with mostraLinhas.
 * While a quantity remains the cell list opens for another row, and when Resta reaches zero
 * EfetivaTransferencia asks and writes. AbrirCamposGrade must run first, since it creates d_. The
 * answer in resultado_ comes from Confirma, or from OnClose when the window is left unconfirmed.
 */
#include "products/gui/GradeLancamento.h"
#include "db/UntFuncoesSql_Lancamento.h"

#include <QHeaderView>
#include <QTableWidget>

#include "app/core/FrmVariaveis.h"
#include "common/core/CasasDecimais.h"
#include "common/core/NumeroDigitado.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "platform/KvAbort.h"
#include "platform/KvSysUtils.h"
#include "platform/KvTeclas.h"
#include "platform/gui/KvControles.h"
#include "pos/CxArq.h"
#include "products/gui/GradeSaldo.h"

namespace {

// Cells are read-only unless asked otherwise; the quantity of a distributed row is the one
// editable kind. The table takes ownership of the item once it is set.
QTableWidgetItem* celula(const QString& t, bool editavel = false) {
  auto* i = new QTableWidgetItem(t);
  if (!editavel) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
  return i;
}

QString numero(double v) { return FloatToStr(v); }

}  // namespace

TGradeLancamento::TGradeLancamento(QWidget* owner) : TForm(owner, QStringLiteral("GradeLancamento")) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  KeyPreview = true;
  EnterMudaCampo = false;
  EscFechaModal = false;
  for (QTableWidget* g : {DbgGrade, DbgGradeNovo}) {
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    g->horizontalHeader()->setStretchLastSection(true);
  }
  PnItensGrade->hide();
  OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  // Closed without the confirmation (Esc, "Sair", the close box, or "NÃO" to the
  // final question and then the close box): no row was written, so the caller
  // gets no item to sell or post.
  OnClose = [this](QObject*, TCloseAction&) {
    // After a confirmation resultado_ already holds the id from Confirma and must not be replaced.
    if (confirmado_) return;
    if (d_ && d_->Chamada().Origem != u"estoque")
      MostraMensagem(GradeAbortadaTexto(ApelidoLogado), QStringLiteral("Atenção  !!!"), QStringLiteral("OK"), 0,
                     clRed, 0, 0);
    resultado_ = d_ ? d_->ResultadoSemConfirmar() : QStringLiteral("0");
  };
  BtIncluirItenGrade->OnClick = [this](QObject*) { MontaSelecao(-1); };
  // Writes nothing: it returns the focus to the rows, while BtSiga is the button that asks and
  // writes.
  BtSalvar->OnClick = [this](QObject*) { DbgGrade->setFocus(); };
  BtSiga->OnClick = [this](QObject*) { EfetivaTransferencia(); };
  BtExcluirIten->OnClick = [this](QObject* s) { BtExcluirItenClick(s); };
  BtSaldo->OnClick = [this](QObject* s) { BtSaldoClick(s); };
  BtSair->OnClick = [this](QObject* s) { BtSairClick(s); };
  BtEnter->OnClick = [this](QObject*) { EscolheCelulaAtual(); };
  connect(DbgGradeNovo, &QTableWidget::cellDoubleClicked, this,
          kv::protegido([this](int, int) { EscolheCelulaAtual(); }));
  // The table also emits cellChanged when code fills a cell, so qtdeMudou needs mostrando_ to tell
  // a redraw from typing.
  connect(DbgGrade, &QTableWidget::cellChanged, this, kv::protegido([this](int l, int c) { qtdeMudou(l, c); }));
  FormCreate(this);
}

TGradeLancamento::~TGradeLancamento() = default;

QString TGradeLancamento::AbrirCamposGrade(const ChamadaGrade& Chamada) {
  // Everything below, and the handlers once the window is shown, reads d_, so it is created before
  // anything else.
  d_ = std::make_unique<DistribuicaoGrade>(SessaoDoPrograma(), Chamada);
  SetCaption(d_->Titulo());
  const bool duas = GradeTemSegundaDimensao(d_->Celulas());
  DbgGrade->setHorizontalHeaderLabels({QStringLiteral("Descrição 1 [F3]"), QStringLiteral("Descrição 2"),
                                       QStringLiteral("Qtde")});
  DbgGradeNovo->setHorizontalHeaderLabels({TituloGrade1(), TituloGrade2(), QStringLiteral("Saldo")});
  // A grid with a single dimension has no second description, so that column is hidden in both
  // tables.
  DbgGrade->setColumnHidden(1, !duas);
  DbgGradeNovo->setColumnHidden(1, !duas);
  mostraLinhas();
  // A distribution not made before starts with the cell list open; an existing one shows its rows
  // first.
  if (!d_->Existente()) MontaSelecao(-1);
  ShowModal();
  return resultado_;
}

void TGradeLancamento::mostraLinhas() {
  // Held for the whole refill: without it each setItem would enter qtdeMudou, which redraws and
  // would come back here.
  mostrando_ = true;
  const bool duas = GradeTemSegundaDimensao(d_->Celulas());
  DbgGrade->setRowCount(int(d_->Linhas().size()));
  for (int i = 0; i < d_->Linhas().size(); ++i) {
    const LinhaGrade& l = d_->Linhas()[i];
    // A row whose cell is not in the product's grid is still listed, with blank descriptions.
    const CelulaGrade* c = d_->Celula(l.IdGrade);
    const QString d1 = c ? (duas ? PrimeiraMaiuscula(c->Descricao1) : c->Descricao1) : QString();
    DbgGrade->setItem(i, 0, celula(d1));
    DbgGrade->setItem(i, 1, celula(c ? c->Descricao2 : QString()));
    DbgGrade->setItem(i, 2, celula(numero(l.Qtde), true));
  }
  mostrando_ = false;
  EdtQtdeSolicitadaMovimento->setText(numero(d_->Resta()));
  // With 10 to spread, a single row of 6 leaves 4 and the button stays off; a second row of 4
  // brings the rest to 0 and turns it on. An empty list keeps it off even when nothing remains.
  BtSiga->setEnabled(d_->Resta() == 0 && !d_->Linhas().isEmpty());
}

// Linha is remembered until a cell is chosen: -1 makes the choice add a row, any other value
// changes the cell of that row.
void TGradeLancamento::MontaSelecao(int Linha) {
  linhaEscolha_ = Linha;
  DbgGradeNovo->setRowCount(int(d_->Celulas().size()));
  for (int i = 0; i < d_->Celulas().size(); ++i) {
    const CelulaGrade& c = d_->Celulas()[i];
    DbgGradeNovo->setItem(i, 0, celula(c.Descricao1));
    DbgGradeNovo->setItem(i, 1, celula(c.Descricao2));
    DbgGradeNovo->setItem(i, 2, celula(numero(c.Saldo)));
  }
  PnItensGrade->show();
  DbgGradeNovo->setCurrentCell(0, 0);
  DbgGradeNovo->setFocus();
}

// The texts from the distribution start with a comma because the user's name is put directly
// before them.
void TGradeLancamento::recusa(const QString& Texto) {
  MostraMensagem(ApelidoLogado + Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
}

void TGradeLancamento::EscolheCelulaAtual() {
  const int i = DbgGradeNovo->currentRow();
  // An empty list has no current row, so the choice is ignored.
  if (i < 0 || i >= d_->Celulas().size()) return;
  const QString r = d_->EscolheCelula(linhaEscolha_, d_->Celulas()[i].Recno);
  // A cell already launched keeps the list open for another choice.
  if (r.startsWith(QStringLiteral(", já existe"))) {
    recusa(r);
    return;
  }
  PnItensGrade->hide();
  if (!r.isEmpty()) {
    recusa(r);
    mostraLinhas();
    DbgGrade->setFocus();
    return;
  }
  mostraLinhas();
  // A new row is taken to be the last one: with three rows the selection goes to index 2, on its
  // quantity column.
  const int linha = linhaEscolha_ >= 0 ? linhaEscolha_ : int(d_->Linhas().size()) - 1;
  DbgGrade->setCurrentCell(linha, 2);
  DbgGrade->setFocus();
  depoisDeMudar();
}

void TGradeLancamento::qtdeMudou(int Linha, int Coluna) {
  if (mostrando_ || Coluna != 2 || !d_) return;
  // The text is copied because mostraLinhas replaces the table's item. A cleared cell counts as 0.
  const QString texto = DbgGrade->item(Linha, Coluna)->text().trimmed();
  // The quantity as typed ("2", "1,5", "1,2346": the places a quantity keeps);
  // "1.5" is refused naming the column and the row keeps its quantity, never
  // becoming 15. A negative one is read, to be refused by the distribution's
  // own rule.
  const NumeroDigitado n = LeNumeroDigitado(texto.isEmpty() ? QStringLiteral("0") : texto,
                                            LimitesNumero{CasasQuantidade, 99999999.9999, true});
  if (!n.Valido) {
    // Redrawing first puts the stored quantity back in the cell, so the refused text is gone when
    // the message appears.
    mostraLinhas();
    MostraMensagem(TextoNumeroRecusado(ApelidoLogado, QStringLiteral("Qtde"), n), QStringLiteral("Atenção"),
                   QStringLiteral("OK"), 0, clRed, 0, 0);
    DbgGrade->setFocus();
    return;
  }
  const QString r = d_->MudaQtde(Linha, n.Valor);
  if (!r.isEmpty()) {
    mostraLinhas();
    recusa(r);
    DbgGrade->setFocus();
    return;
  }
  mostraLinhas();
  // For an item of 10, typing 6 leaves 4 and opens the list for another row; typing 4 there leaves
  // 0 and goes on to the final question.
  if (d_->Resta() != 0) {
    MontaSelecao(-1);
    return;
  }
  depoisDeMudar();
}

// Picking a cell can leave a quantity still to spread, so the question waits for zero. Answering
// "NÃO" keeps the window open, where BtSiga can ask again.
void TGradeLancamento::depoisDeMudar() {
  if (d_->Resta() == 0) EfetivaTransferencia();
}

bool TGradeLancamento::EfetivaTransferencia() {
  if (MostraMensagem(PerguntaConcluirGrade(ApelidoLogado), QStringLiteral("Responda-me"), QStringLiteral("?"), 0,
                     clRed, 0, 0) != u"SIM")
    return false;
  try {
    resultado_ = d_->Confirma();
  } catch (const ERecusaLancamento& e) {
    MostraMensagem(ApelidoLogado + e.mensagem(), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return false;
  }
  // Must be set before Close, because OnClose would otherwise announce an aborted grid and
  // overwrite the id.
  confirmado_ = true;
  Close();
  return true;
}

void TGradeLancamento::BtSairClick(QObject*) {
  cancelado_ = true;
  Close();
}

// The table shows the rows in the distribution's order, so the row index serves for both. The
// redraw updates the remaining quantity and the state of BtSiga.
void TGradeLancamento::BtExcluirItenClick(QObject*) {
  const int i = DbgGrade->currentRow();
  if (i < 0) return;
  d_->Exclui(i);
  mostraLinhas();
}

void TGradeLancamento::BtSaldoClick(QObject*) {
  auto* f = new TGradeSaldoForm();
  f->ExibirSaldoGrade(d_->RecnoProduto());
  delete f;
}

// Esc works in two steps: the first closes an open cell list without adding a row, the next leaves
// the window.
void TGradeLancamento::FormKeyDown(QObject*, int& Key, TShiftState) {
  if (Key == VK_ESCAPE) {
    Key = 0;
    if (PnItensGrade->isVisible()) {
      PnItensGrade->hide();
      DbgGrade->setFocus();
    } else {
      BtSairClick(this);
    }
  } else if (Key == VK_F3 && !PnItensGrade->isVisible()) {
    Key = 0;
    // F3 changes the cell of the current row; with no rows, or none current, it starts a new one.
    MontaSelecao(DbgGrade->rowCount() == 0 ? -1 : DbgGrade->currentRow());
  } else if (Key == VK_RETURN && PnItensGrade->isVisible() && DbgGradeNovo->hasFocus()) {
    Key = 0;
    EscolheCelulaAtual();
  } else if (Key == VK_RETURN && DbgGrade->hasFocus() && DbgGrade->currentColumn() == 2) {
    // A quantity being typed is stored by its editor's own Enter (the editor
    // holds the focus); on a stored one Enter goes back to the first column.
    Key = 0;
    DbgGrade->setCurrentCell(DbgGrade->currentRow(), 0);
  }
}

// Each call gets a new window, so no distribution or confirmation carries over from one item to
// the next. The answer is copied out before the window is deleted.
void InstalaJanelaGrade() {
  DefineAberturaGradeLancamento([](const ChamadaGrade& Chamada) {
    auto* f = new TGradeLancamento();
    const QString r = f->AbrirCamposGrade(Chamada);
    delete f;
    return r;
  });
}

void TGradeLancamento::FormCreate(QObject*) { AjustaResolucao(this); }
