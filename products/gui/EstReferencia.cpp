/*
 * Edits the reference codes of one product in a grid bound to a live dataset. The buttons only
 * start an operation; rights, product link, storing and the row count hang on the dataset's
 * events, so a change begun from the grid meets the same rules. Executar must set the product
 * before opening the query, because new rows take their link from it. Escape in the grid or the
 * exit button ends the modal window.
 */
#include "products/gui/EstReferencia.h"

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvTeclas.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvGrade.h"

TEstoqueReferencia::TEstoqueReferencia(QWidget* owner) : TForm(owner, QStringLiteral("EstoqueReferencia")) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  KeyPreview = true;
  EnterMudaCampo = false;
  EscFechaModal = false;
  Referencia.SetConnection(&KvDb->Rede);
  TColumn* coluna = Dbg->Columns().Add();
  coluna->SetFieldName(QStringLiteral("codigobarra"));
  coluna->Title.Caption = QStringLiteral("Referência");
  // A row starts only from "Incluir": not from the grid's Insert or Down. The
  // rights hold on the rows themselves, whatever starts the change.
  Referencia.BeforeInsert = [this](TDataSet*) {
    // Two conditions must hold: the insert comes from BtIncluirClick, which raises incluindo_
    // around Append, and the user has the right. Abort raises an exception, which stops the
    // dataset before the row exists.
    if (!incluindo_ || !TemDireito(QStringLiteral("estreferenciaincluir"))) Abort();
  };
  Referencia.BeforeDelete = [](TDataSet*) {
    if (TemDireito(QStringLiteral("estreferenciaexcluir"))) return;
    MostraMensagem(ApelidoLogado + QStringLiteral(", você não tem direito a excluir referências !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    Abort();
  };
  // Links the new row to the product on display; the grid has no column for this field, so the
  // user couldn't fill it in.
  Referencia.AfterInsert = [this](TDataSet* d) { d->FieldByName(QStringLiteral("id_estoque"))->SetAsString(recno_); };
  Referencia.BeforePost = [this](TDataSet*) { antesDeGravar(); };
  Referencia.AfterPost = [this](TDataSet*) { mostraQtde(); };
  Referencia.AfterDelete = [this](TDataSet*) { mostraQtde(); };
  OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  BtIncluir->OnClick = [this](QObject* s) { BtIncluirClick(s); };
  BtSalvar->OnClick = [this](QObject* s) { BtSalvarClick(s); };
  BtExcluir->OnClick = [this](QObject* s) { BtExcluirClick(s); };
  BtSaida->OnClick = [this](QObject* s) { BtSaidaClick(s); };
  // The right button asks for help on the widget pressed, by its object name. The pointer is
  // captured by value because it changes with each turn of the loop.
  for (QWidget* w : {static_cast<QWidget*>(PnReferencia), static_cast<QWidget*>(BtIncluir),
                     static_cast<QWidget*>(BtSalvar), static_cast<QWidget*>(BtExcluir), static_cast<QWidget*>(BtSaida)})
    kv::Eventos(w)->OnMouseDown = [w](QObject*, TMouseButton b, TShiftState, int, int) {
      if (b == mbRight) ChamaAjuda(w->objectName(), QString());
    };
  FormCreate(this);
}

// The dataset's handlers capture this window and write to its widgets, so they are detached before
// the close can set any of them off.
TEstoqueReferencia::~TEstoqueReferencia() {
  Referencia.ClearEvents();
  Referencia.Close();
}

// Disabling the buttons shows the user's rights up front; the dataset events check the same two
// rights again when a row is really added or deleted.
void TEstoqueReferencia::FormCreate(QObject*) {
  AjustaResolucao(this);
  BtIncluir->setEnabled(TemDireito(QStringLiteral("estreferenciaincluir")));
  BtExcluir->setEnabled(TemDireito(QStringLiteral("estreferenciaexcluir")));
}

// The query is opened before the grid is bound and the rows are counted. ShowModal comes last,
// since it returns only when the window closes.
void TEstoqueReferencia::Executar(const QString& Recno, const QString& Descricao) {
  recno_ = Recno;
  AbreConsulta(&Referencia, &KvDb->Rede, SqlReferencias(Recno));
  Dbg->SetDataSource(&DsReferencia);
  FormataTituloGrade(Dbg, clWhite, clMaroon, -1);
  mostraQtde();
  SetCaption(TituloReferencias(Descricao));
  Dbg->setFocus();
  ShowModal();
}

void TEstoqueReferencia::mostraQtde() { EdtQtde->setText(QString::number(Referencia.RecordCount())); }

void TEstoqueReferencia::antesDeGravar() {
  QString tipo;
  // An empty return means the reference was accepted; otherwise it is the text to show, with tipo
  // set by the call to choose the kind of message box.
  const QString recusa = GravaReferencia(SessaoDoPrograma(), &Referencia, &tipo);
  if (!recusa.isEmpty()) MostraMensagem(recusa, QStringLiteral("Atenção"), tipo, 0, clRed, 0, 0, Dbg);
  // Stored and read again: the post has nothing left to write.
  mostraQtde();
}

// The flag is up only while Append runs, since BeforeInsert fires inside it. The catch lowers it
// again when the insert is aborted; left up, it would let the grid's own Insert or Down key start
// rows.
void TEstoqueReferencia::BtIncluirClick(QObject*) {
  if (!BtIncluir->isEnabled()) return;
  incluindo_ = true;
  try {
    Referencia.Append();
  } catch (...) {
    incluindo_ = false;
    throw;
  }
  incluindo_ = false;
  Dbg->setFocus();
}

void TEstoqueReferencia::BtSalvarClick(QObject*) {
  // Post is valid only with a row being edited or inserted, so in browse state the button does
  // nothing.
  if (Referencia.State() == dsEdit || Referencia.State() == dsInsert) Referencia.Post();
}

void TEstoqueReferencia::BtExcluirClick(QObject*) {
  if (!Referencia.Active() || Referencia.IsEmpty()) return;
  // A row still being inserted isn't stored yet, so it is simply dropped, without a question or a
  // check of the delete right.
  if (Referencia.State() == dsInsert) {
    Referencia.Cancel();
    return;
  }
  // After a "SIM", Delete still passes through BeforeDelete, which can refuse it for lack of the
  // right.
  if (MostraMensagem(
          PerguntaExcluirReferencia(ApelidoLogado, Referencia.FieldByName(QStringLiteral("codigobarra"))->AsString()),
          QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clRed, 0, 0) == QLatin1String("SIM"))
    Referencia.Delete();
}

void TEstoqueReferencia::BtSaidaClick(QObject*) {
  Referencia.Close();
  SetModalResult(mrCancel);
}

// Escape closes the window only when the focus is in the grid or in a child of it, such as an open
// cell editor. Elsewhere the key is left untouched.
void TEstoqueReferencia::FormKeyDown(QObject*, int& Key, TShiftState) {
  if (Key != VK_ESCAPE) return;
  QWidget* foco = focusWidget();
  if (foco && (foco == Dbg || Dbg->isAncestorOf(foco))) {
    Key = 0;
    SetModalResult(mrCancel);
  }
}

// The window is a local object: the modal run ends inside Executar, and the destructor then closes
// the dataset.
void AbreReferenciasEstoque(const QString& Recno, const QString& Descricao) {
  TEstoqueReferencia janela;
  janela.Executar(Recno, Descricao);
}
