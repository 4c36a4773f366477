/*
 * Runs one window over a single dataset of batch rows in two ways: editing the batch of a movement
 * item, with a filter over the batches, or, when modo_ is "caixa", letting the till pick a batch.
 * abre reads a list and keeps its statement in sql_, so a title click or a save can read it again.
 * A save does not finish as an ordinary post: BeforePost hands the row to gravaLote, which stores
 * it, rereads the list and leaves by EAbort. The till's pick stays in LoteValidadeEscolhido, which
 * InstalaJanelaLote turns into the till's answer.
 */
#include "products/gui/GrValidade.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/CriadorTabelas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvSysUtils.h"
#include "platform/KvTeclas.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvGrade.h"
#include "products/EstCadTeclas.h"
#include "pos/CxArq.h"

namespace {

// A notice the callers go on after: EfetivaTransferencia still answers false and SairClick still
// closes the window once it has been shown.
void atencaoValidade(const QString& Texto) {
  MostraMensagem(Texto, QStringLiteral("Atenção  !!!"), QStringLiteral("OK"), 0, clRed, 0, 0);
}

}  // namespace

TGeralValidade::TGeralValidade(QWidget* owner) : TForm(owner, QStringLiteral("GeralValidade")) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  KeyPreview = true;
  // The form's own Enter and Esc handling is off because FormKeyDown gives both keys their meaning
  // here; with it on, Esc could close the till's window without setting the "0" result.
  EnterMudaCampo = false;
  EscFechaModal = false;
  Validade.SetConnection(&KvDb->Rede);
  for (auto [campo, titulo, largura] :
       {std::tuple{"empresa", "Empresa", 90}, std::tuple{"codigo", "Código", 90},
        std::tuple{"numeroserie", "Número Série", 120}, std::tuple{"lote", "Lote", 90},
        std::tuple{"VALIDADE", "Validade", 90}, std::tuple{"SALDO", "Saldo", 80}}) {
    TColumn* c = DbgValidade->Columns().Add();
    c->SetFieldName(QString::fromLatin1(campo));
    c->Title.Caption = QString::fromUtf8(titulo);
    c->SetWidth(largura);
  }
  // The members are read when the row is inserted, not when the handler is set, so they must hold
  // the item before Append runs.
  Validade.AfterInsert = [this](TDataSet* d) {
    d->FieldByName(QStringLiteral("Codigo"))->SetAsString(codigo_);
    d->FieldByName(QStringLiteral("Empresa"))->SetAsString(empresa_);
    d->FieldByName(QStringLiteral("Lote"))->SetAsString(lote_);
  };
  // Runs on every Post of this dataset, whichever button or key started it, so the date check and
  // the locked write cannot be bypassed by one of them.
  Validade.BeforePost = [this](TDataSet* d) {
    if (d->FieldByName(QStringLiteral("Validade"))->IsNull() ||
        d->FieldByName(QStringLiteral("Validade"))->AsString().trimmed().isEmpty()) {
      // The user lands on the date to type it.
      for (int i = 0; i < DbgValidade->Columns().Count(); ++i)
        if (DbgValidade->Columns()[i]->FieldName().compare(QStringLiteral("validade"), Qt::CaseInsensitive) == 0)
          DbgValidade->SetSelectedIndex(i);
      // No return follows the message: the "ERRO" kind itself has to end the post, and the row
      // stays in edit with the date column selected.
      MostraMensagem(ValidadeEmBrancoTexto(), QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0,
                     DbgValidade);
    }
    gravaLote();
  };
  // A title orders the list the window shows (the item's batch, the till's
  // batches of the product, or the filter's rows) by its column.
  DbgValidade->OnTitleClick = [this](TColumn* c) {
    if (!Validade.Active() || sql_.isEmpty()) return;
    // Sorting reopens the query, which would drop the row being typed, so a title click does
    // nothing until the row is saved or cancelled.
    if (Validade.State() == dsEdit || Validade.State() == dsInsert) return;
    // Clicking the fourth title gives ordem_ "lote" and destaque_ 3. The filter reuses ordem_, and
    // abre keeps the ordered statement, so the reread after a save retains the order.
    ordem_ = c->FieldName();
    destaque_ = c->Index();
    abre(SqlValidadeOrdenada(sql_, ordem_));
  };
  // The company, the batch and its balance stand out in silver; the cell being
  // typed in is yellow.
  DbgValidade->DefaultDrawing = false;
  DbgValidade->OnDrawColumnCell = [this](QObject*, const QRect& Rect, int DataCol, TColumn* Column,
                                         TGridDrawState State) {
    const QString campo = Column->FieldName().toLower();
    const bool prata = campo == u"empresa" || campo == u"lote" || campo == u"saldo";
    // The equality is exact: a cell that is selected but not focused, or that carries a further
    // state flag, does not count as the one being typed in.
    const CorCelulaEstoque cor = CorDaCelulaDetalhe(1, prata, State == (gdSelected | gdFocused), {clWindow, clBlack});
    TCanvas* tela = DbgValidade->Canvas();
    tela->Brush.Color = cor.Fundo;
    tela->Font.Color = cor.Fonte;
    DbgValidade->DefaultDrawColumnCell(Rect, DataCol, Column, State);
  };
  OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  ValidadeIncluir->OnClick = [this](QObject* s) { IncluirClick(s); };
  ValidadeSalvar->OnClick = [this](QObject* s) { SalvarClick(s); };
  ValidadeExcluir->OnClick = [this](QObject* s) { ExcluirClick(s); };
  ValidadeSair->OnClick = [this](QObject* s) { SairClick(s); };
  ValidadeBusca->OnClick = [this](QObject* s) { BuscaClick(s); };
  PreencheComboSql(CbEmpresaValidade, EscolheConexao(&KvDb->Tmp, &KvDb->Rede),
                   NomeTabelaMaquina(QStringLiteral("tempempresav")), QStringLiteral("Descricao"), QString(),
                   QString(), true, true);
  FormCreate(this);
}

// The handlers capture this window and its grid, so they are removed before Close and cannot run
// while the window is being torn down.
TGeralValidade::~TGeralValidade() {
  Validade.ClearEvents();
  Validade.Close();
}

void TGeralValidade::gravaLote() {
  // The row is written in a posting of its own, its batch read again under
  // lock; then the list is read again on it and the post ends silently.
  QString recno;
  const QString recusa = GravaLoteValidade(&Validade, ApelidoLogado, recno);
  if (!recusa.isEmpty())
    MostraMensagem(recusa, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0, DbgValidade);
  // The handlers are set aside while the pending row is cancelled and the list reopened, so
  // neither step can run them again from inside the post; they return before the row is looked up.
  const TDataSetEvents eventos = Validade.Events();
  Validade.ClearEvents();
  Validade.Cancel();
  Validade.Close();
  AbreConsulta(&Validade, &KvDb->Rede, sql_);
  Validade.SetEvents(eventos);
  if (!recno.isEmpty()) Validade.Locate(QStringLiteral("recno"), recno, loCaseInsensitive);
  // The row is already stored, so EAbort stops the dataset from posting it a second time. Whoever
  // calls Post or CheckBrowseMode gets this exception even after a successful save.
  Abort();
}

// Each list shown starts here. sql_ has to be set along with the query, since gravaLote rereads
// from it and an empty one disables sorting.
void TGeralValidade::abre(const QString& Sql) {
  sql_ = Sql;
  AbreConsulta(&Validade, &KvDb->Rede, Sql);
  DbgValidade->SetDataSource(&DsValidade);
  FormataTituloGrade(DbgValidade, clWhite, clMaroon, destaque_);
}

// Resultado is written only for a blank batch; in the other cases the caller's value is left as it
// was. modo_ is not touched, so a new window works in its editing mode.
void TGeralValidade::ExecutarValidade(const QString& Codigo, const QString& Empresa, const QString& Lote,
                                      const QString& TipoDocumento, QString& Resultado) {
  codigo_ = Codigo;
  empresa_ = Empresa;
  lote_ = Lote;
  if (Lote.trimmed().isEmpty()) {
    MostraMensagem(SemLoteTexto(ApelidoLogado), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    Resultado = QStringLiteral("LT");
    return;
  }
  abre(SqlValidadeItem(Empresa, Codigo, Lote));
  if (TipoDocumento != u"Venda") {
    // No row yet for this batch means a new one, filled by AfterInsert; otherwise the stored row
    // is opened for editing. A "Venda" document just views the list.
    if (Validade.IsEmpty()) Validade.Append();
    else Validade.Edit();
  }
  DbgValidade->setFocus();
  ShowModal();
}

// Any Modo other than "caixa" shows no window and hands back the current resultado_, which is
// empty in a new window.
void TGeralValidade::AbrirCamposLote(const QString& Codigo, const QString& Empresa, double Qtde, const QString& Modo,
                                     QString& Resultado) {
  modo_ = Modo;
  codigo_ = Codigo;
  empresa_ = Empresa;
  if (caixa()) {
    abre(SqlLotesProduto(Empresa, Codigo));
    qtde_ = Qtde;
    // The till may not change batches, so the grid is read-only and saving, deleting and the
    // filter are hidden. The include button remains and acts as the pick.
    DbgValidade->SetReadOnly(true);
    ValidadeExcluir->hide();
    ValidadeSalvar->hide();
    PnFiltroValidade->hide();
    DbgValidade->setFocus();
    ShowModal();
  }
  Resultado = resultado_;
}

// An empty or closed list answers false without a message. Otherwise the rule compares the row's
// balance with qtde_, and a refusal leaves LoteValidadeEscolhido unchanged.
bool TGeralValidade::EfetivaTransferencia() {
  if (!Validade.Active() || Validade.IsEmpty()) return false;
  const QString recusa = RecusaLoteCaixa(ApelidoLogado, Validade.FieldByName(QStringLiteral("Saldo"))->AsFloat(), qtde_);
  if (!recusa.isEmpty()) {
    atencaoValidade(recusa);
    return false;
  }
  LoteValidadeEscolhido = Validade.FieldByName(QStringLiteral("Lote"))->AsString();
  return true;
}

void TGeralValidade::IncluirClick(QObject*) {
  if (caixa()) {
    if (EfetivaTransferencia()) {
      resultado_.clear();
      Close();
    }
    return;
  }
  // A row being typed is stored first: its posting ends the post silently,
  // which would end the include too. A row its date check refuses stays in
  // edit.
  if (!Validade.Active()) return;
  try {
    Validade.CheckBrowseMode();
  } catch (const EAbort&) {
  }
  // After a successful save gravaLote has reopened the list, so the state is dsBrowse and a new
  // row may start; a refused row is still in dsEdit or dsInsert and keeps the user on it.
  if (Validade.State() == dsBrowse) Validade.Append();
  DbgValidade->setFocus();
}

// Post leaves by EAbort through BeforePost, so a statement placed after it here would not run.
void TGeralValidade::SalvarClick(QObject*) {
  if (Validade.State() == dsEdit || Validade.State() == dsInsert) Validade.Post();
}

void TGeralValidade::ExcluirClick(QObject*) {
  if (!Validade.Active() || Validade.IsEmpty()) return;
  // Any answer but "SIM" keeps the row.
  if (MostraMensagem(ApelidoLogado + QStringLiteral(", deseja excluir este registro ?"), QStringLiteral("Responda-me"),
                     QStringLiteral("?"), 0, clRed, 0, 0) == u"SIM")
    Validade.Delete();
}

// Esc comes here too. At the till the "0" marks the sale of the item as given up; elsewhere a row
// still being typed is discarded before closing.
void TGeralValidade::SairClick(QObject*) {
  if (caixa()) {
    atencaoValidade(TransacaoAbortadaTexto(ApelidoLogado));
    resultado_ = QStringLiteral("0");
  } else if (Validade.State() == dsEdit || Validade.State() == dsInsert) {
    Validade.Cancel();
  }
  Close();
}

void TGeralValidade::BuscaClick(QObject*) {
  // The search reads the list again: a row being typed is stored first (its
  // posting ends the post silently); a row its checks refuse stays in edit and
  // the search waits for it.
  if (Validade.Active()) {
    try {
      Validade.CheckBrowseMode();
    } catch (const EAbort&) {
    }
    if (Validade.State() == dsEdit || Validade.State() == dsInsert) return;
  }
  abre(SqlFiltroValidade(CbEmpresaValidade->currentText(), EdCodigoValidade->text(), EdSerieValidade->text(),
                         EdLoteValidade->text(), ordem_));
  DbgValidade->setFocus();
}

// Setting Key to 0 consumes the key so that the focused control does not act on it as well. The
// shortcuts for saving, deleting and searching are off at the till, matching the hidden controls.
void TGeralValidade::FormKeyDown(QObject*, int& Key, TShiftState Shift) {
  const bool alt = Shift & ssAlt;
  if (Key == VK_ESCAPE) {
    Key = 0;
    SairClick(this);
  } else if (alt && Key == VK_INSERT) {
    Key = 0;
    IncluirClick(this);
  } else if (alt && (Key == 'S' || Key == 's') && !caixa()) {
    Key = 0;
    SalvarClick(this);
  } else if (alt && (Key == 'E' || Key == 'e') && !caixa()) {
    Key = 0;
    ExcluirClick(this);
  } else if (alt && (Key == 'F' || Key == 'f') && !caixa()) {
    Key = 0;
    BuscaClick(this);
  } else if (Key == VK_RETURN && DbgValidade->hasFocus()) {
    Key = 0;
    const TField* f = DbgValidade->SelectedField();
    // Enter walks the columns up to the balance, the last one. There it saves a row in edit,
    // starts a new row when none is, or at the till picks the batch.
    if (f && f->FieldName().compare(QStringLiteral("saldo"), Qt::CaseInsensitive) == 0) {
      if (!caixa() && (Validade.State() == dsEdit || Validade.State() == dsInsert)) SalvarClick(this);
      else IncluirClick(this);
    } else {
      DbgValidade->SetSelectedIndex(DbgValidade->SelectedIndex() + 1);
    }
  } else if (Key == VK_RETURN && CbEmpresaValidade->hasFocus()) {
    Key = 0;
    EdCodigoValidade->setFocus();
  } else if (Key == VK_RETURN && EdCodigoValidade->hasFocus()) {
    Key = 0;
    // Enter goes from the code straight to the batch, passing over the serial number field.
    EdLoteValidade->setFocus();
  } else if (Key == VK_RETURN && EdLoteValidade->hasFocus()) {
    Key = 0;
    BuscaClick(this);
  }
}

void InstalaJanelaLote() {
  // The till's item answers "S" after a pick (any answer but "0" or empty keeps
  // the item) and leaves the batch in Lote.
  DefineAberturaLote([](const QString& Codigo, const QString& Empresa, const QString& Origem, double Qtde,
                        QString& Lote) {
    auto* f = new TGeralValidade();
    QString resultado;
    // Origem becomes the window's Modo, and the quantity comes before it here although the
    // callback receives them the other way round.
    f->AbrirCamposLote(Codigo, Empresa, Qtde, Origem, resultado);
    Lote = f->LoteValidadeEscolhido;
    delete f;
    // A picked batch "A1" with an empty result answers "S". Leaving by the exit button gives "0";
    // the close box leaves both the result and the batch empty, which the second test also turns
    // into "0".
    return resultado == u"0" || Lote.isEmpty() ? QStringLiteral("0") : QStringLiteral("S");
  });
}

void TGeralValidade::FormCreate(QObject*) { AjustaResolucao(this); }
