/*
 * Runs a modal grid over one dataset, Caixa, whose events hold the rules: whichever button or key
 * starts a change, BeforeInsert, BeforePost and BeforeDelete check or log it. tabela_ names the
 * table a changed row is written back to, so a reload first posts the pending row, then changes
 * tabela_, then opens the new query. filtro_ keeps the last accepted condition, which sorting by a
 * column title uses again. EditarCaixa is the way in and also serves the switch between active and
 * archived movements.
 */
#include "pos/gui/Apurar.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/gui/KvCalendario.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvGrade.h"
#include "pos/gui/CxGeralColunas.h"

namespace {
// Used both to build the grid's columns and to format the fields, so the two stay in step. The
// third text is the display format, empty where the value needs none.
const std::initializer_list<ColunaCaixa> kColunas = {{"empresa", "Empresa", ""},
                                                     {"documento", "Documento", ""},
                                                     {"dataemissao", "Emissão", "dd/mm/yy"},
                                                     {"datahoraemissao", "Hora", "dd/mm hh:mm"},
                                                     {"formapagamento", "Forma", ""},
                                                     {"valor", "Valor", "#,##0.00"},
                                                     {"desconto", "Desconto", "#,##0.00"},
                                                     {"operador", "Operador", ""},
                                                     {"numerodocumento", "Mesa", ""},
                                                     {"numerocaixa", "Caixa", ""}};
QString txt(const TDataSet& q, const char* campo) { return TextoCampo(q, campo); }
}  // namespace

void PintaGradeCaixa(TDBGrid* Grade, CorCelulaCaixa (*Cor)(int, bool, bool)) {
  // With default drawing off, the handler below has to draw the cell itself. It sets the colours
  // first and then calls DefaultDrawColumnCell, which paints with them.
  Grade->DefaultDrawing = false;
  Grade->OnDrawColumnCell = [Grade, Cor](QObject*, const QRect& Rect, int DataCol, TColumn* Column,
                                         TGridDrawState State) {
    const TField* campo = Column ? Column->Field() : nullptr;
    // rowAt counts from 0 and the colour rule gets the row counted from 1, so the top row is
    // passed as 1. The cell counts as focused when its state is exactly selected plus focused, and
    // as read-only when either the field or the column is.
    const CorCelulaCaixa c = Cor(Grade->rowAt(Rect.center().y()) + 1, State == (gdSelected | gdFocused),
                                 (campo && campo->ReadOnly()) || (Column && Column->ReadOnly));
    TCanvas* tela = Grade->Canvas();
    // A negative colour means that the rule has no opinion and the canvas keeps its own.
    if (c.Fundo >= 0) tela->Brush.Color = c.Fundo;
    if (c.Fonte >= 0) tela->Font.Color = c.Fonte;
    Grade->DefaultDrawColumnCell(Rect, DataCol, Column, State);
  };
}

TApuracaoCaixa::TApuracaoCaixa(QWidget* owner) : TForm(owner, QStringLiteral("ApuracaoCaixa")) {
  setupUi(this);
  EnterMudaCampo = false;
  // The form sees a key before the focused control does, which FormKeyPress needs for Esc and for
  // the numeric keypad's point.
  KeyPreview = true;
  FtDataEmissao->SetEditMask(QStringLiteral("99/99/9999;1;_"));
  Caixa.SetConnection(&KvDb->Rede);
  MontaColunas(Grid1, kColunas);
  // Tied to the opening of the dataset, not to abre(), because Grid1TitleClick opens it without
  // going through abre().
  Caixa.AfterOpen = [this](TDataSet*) { FormataCampos(Caixa, kColunas); };
  Caixa.AfterScroll = [this](TDataSet*) { scroll(); };
  Caixa.BeforePost = [this](TDataSet* d) { antesDeGravar(d); };
  // Logged before the deletion, while the row's values can still be read.
  Caixa.BeforeDelete = [](TDataSet* d) {
    GravaLog(QStringLiteral("Arquivo Caixa"),
             DetalheExclusaoMovimento(txt(*d, "documento"), txt(*d, "formapagamento"),
                                      d->FieldByName(QStringLiteral("valor"))->AsFloat()));
  };
  // Rows are added through "Ins" only, or into an empty table.
  Caixa.BeforeInsert = [this](TDataSet*) {
    const bool pode = Incluir->isVisible() && Incluir->isEnabled();
    // incluindo_ is true just while IncluirClick appends, so an insert that the grid starts by
    // itself, such as moving below the last row, is aborted unless the table is empty.
    if (!(pode && (incluindo_ || Caixa.IsEmpty()))) Abort();
  };
  kv::Eventos(Sair)->OnClick = [this](QObject*) { Close(); };
  kv::Eventos(Gravar)->OnClick = [this](QObject* s) { GravarClick(s); };
  kv::Eventos(Cancelar)->OnClick = [this](QObject* s) { CancelarClick(s); };
  kv::Eventos(Excluir)->OnClick = [this](QObject* s) { ExcluirClick(s); };
  kv::Eventos(Incluir)->OnClick = [this](QObject* s) { IncluirClick(s); };
  kv::Eventos(Historico)->OnClick = [this](QObject* s) { HistoricoClick(s); };
  kv::Eventos(Ativo)->OnClick = [this](QObject* s) { AtivoClick(s); };
  // FiltroOff and FiltroOn act as two faces of one button: which of them shows tells whether a
  // filter is in force, and both open the same panel.
  kv::Eventos(FiltroOff)->OnClick = [this](QObject* s) { FiltroOffClick(s); };
  kv::Eventos(FiltroOn)->OnClick = [this](QObject* s) { FiltroOffClick(s); };
  kv::Eventos(SigaFiltro)->OnClick = [this](QObject* s) { SigaFiltroClick(s); };
  kv::Eventos(CancelaFiltro)->OnClick = [this](QObject* s) { CancelaFiltroClick(s); };
  kv::Eventos(SaidaFiltrar)->OnClick = [this](QObject* s) { SaidaFiltrarClick(s); };
  kv::Eventos(Calendario)->OnClick = [](QObject*) { MostraCalendario(nullptr, nullptr, 0, 0); };
  Grid1->OnTitleClick = [this](TColumn* c) { Grid1TitleClick(c->FieldName()); };
  PintaGradeCaixa(Grid1, CorCelulaMovimento);
  // Each key in the grid shows the keyboard's lock state; Enter walks the
  // columns (from a cell's editor too, once its text has reached the row) and
  // Insert adds a row as "Ins" does.
  kv::Eventos(Grid1)->OnKeyDown = [this](QObject*, int& Key, TShiftState Shift) {
    MostraEstadoTeclado(StatusMaiusculas, StatusNumerico);
    if (Shift != 0) return;
    if (Key == VK_RETURN) {
      Key = 0;
      enterNaGrade();
    } else if (Key == VK_INSERT) {
      Key = 0;
      if (Incluir->isEnabled()) IncluirClick(Incluir);
    }
  };
  // Has to come after setupUi, since it reaches the controls that exist at this moment.
  for (QWidget* w : findChildren<QWidget*>())
    if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || w == Grid1)
      kv::Eventos(w)->OnMouseDown = [this](QObject* s, TMouseButton b, TShiftState, int, int) { Socorro(s, b); };
  // textActivated fires on a choice made by the user, not on setCurrentText, so scroll() can show
  // a row's form without putting the row in edit. The choice is stored in the vendedor column,
  // which holds a form of payment in the movements that show this box.
  connect(CbForma, &QComboBox::textActivated, this, kv::protegido([this](const QString& forma) {
            if (!Caixa.Active() || Caixa.IsEmpty()) return;
            if (Caixa.State() == dsBrowse) Caixa.Edit();
            Caixa.FieldByName(QStringLiteral("vendedor"))->SetAsString(forma);
          }));
  OnKeyPress = [this](QObject* s, QChar& k) { FormKeyPress(s, k); };
  OnShow = [this](QObject* s) { FormShow(s); };
  // Matches the initial state: filtro_ empty and tabela_ on the active movements.
  FiltroOn->hide();
  Ativo->hide();
  MostraEstadoTeclado(StatusMaiusculas, StatusNumerico);
  AjustaResolucao(this);
}

TApuracaoCaixa::~TApuracaoCaixa() {
  // The handlers capture this and touch the form's controls, so they are removed before closing
  // the dataset can set one off during destruction.
  Caixa.ClearEvents();
  Caixa.Close();
}

// The enabled state of these buttons is also where the rights are read from later: antesDeGravar
// asks Gravar, BeforeInsert asks Incluir and ExcluirClick asks Excluir. Disabling one for another
// reason therefore also withdraws the right.
void TApuracaoCaixa::direitos() {
  Excluir->setEnabled(TemDireito(QStringLiteral("caixaeditaexcluir")));
  Incluir->setEnabled(TemDireito(QStringLiteral("caixaeditaincluir")));
  Gravar->setEnabled(TemDireito(QStringLiteral("caixaeditaeditar")));
}

void TApuracaoCaixa::FormShow(QObject*) { direitos(); }

// Leaves tabela_ alone: the caller sets it beforehand to the table that Sql reads, or changes
// would be written to the wrong one. The closing scroll() brings the form panel in line with the
// new current row, or hides it when the list is empty.
void TApuracaoCaixa::abre(const QString& Sql, bool Ultimos) {
  AbreConsulta(&Caixa, &KvDb->Rede, Sql);
  Grid1->SetDataSource(&DsCaixa);
  SetCaption(Ultimos ? TituloUltimosMovimentos(Caixa.RecordCount()) : TituloMovimentos(Caixa.RecordCount()));
  FormataTituloGrade(Grid1, clWhite, clMaroon, 1);
  scroll();
}

void TApuracaoCaixa::abreAtivos(const QString& Sql) {
  // The list is read again: a row being changed is posted first, on the table
  // it was read from (its checks; refused, the list stays as it is).
  GravarClick(nullptr);
  // The filter lists the active movements, the history shown or not: a row
  // changed there is saved on its own movement, never on the archived movement
  // that bears its number.
  tabela_ = TabelaMovimento(QStringLiteral("caixa"));
  abre(Sql, false);
}

void TApuracaoCaixa::EditarCaixa(const QString& Tabela) {
  // Has to come first: antesDeGravar writes to tabela_, still the table the row came from, and
  // refuses the row once Gravar is disabled below. A refusal aborts the reload as well.
  GravarClick(nullptr);
  tabela_ = TabelaMovimento(Tabela);
  Gravar->setEnabled(false);
  Incluir->setEnabled(false);
  Excluir->setEnabled(false);
  // Rebuilt at each load, which also drops the unregistered forms that scroll() added.
  CbForma->clear();
  TZQuery formas(&KvDb->Rede);
  AbreConsulta(&formas, &KvDb->Rede, QStringLiteral("select * from formapag order by Descricao"));
  for (formas.First(); !formas.Eof(); formas.Next()) CbForma->addItem(txt(formas, "descricao"));
  direitos();
  abre(SqlUltimosMovimentos(tabela_), true);
  // Historico and Ativo call this method from inside the open window. The reload is then complete,
  // and a second ShowModal would nest in the first.
  if (aberta_) return;
  aberta_ = true;
  ShowModal();
  aberta_ = false;
}

// Shows the form-of-payment box for movements that RotuloFormaMovimento gives a label, and hides
// it for the others. It is hidden first, so that the early returns leave no value of the previous
// row on screen.
void TApuracaoCaixa::scroll() {
  PnForma->hide();
  if (!Caixa.Active() || Caixa.IsEmpty()) return;
  const QString rotulo = RotuloFormaMovimento(txt(Caixa, "formapagamento"));
  if (rotulo.isEmpty()) return;
  LbForma->setText(rotulo);
  // A form no longer in the register is shown as stored.
  const QString forma = txt(Caixa, "vendedor");
  if (CbForma->findText(forma) < 0) CbForma->addItem(forma);
  CbForma->setCurrentText(forma);
  PnForma->show();
}

void TApuracaoCaixa::antesDeGravar(TDataSet* DataSet) {
  // The check covers new rows too: someone with the right to include but not to edit is refused
  // here. Cancel drops what was typed and Abort stops the post under way.
  if (!Gravar->isEnabled()) {
    MostraMensagem(TextoSemDireitoAlterar(SessaoDoPrograma().Apelido()), QStringLiteral("Atenção"),
                   QStringLiteral("OK"), 0, clRed, 0, 0);
    DataSet->Cancel();
    Abort();
  }
  // A new row is just logged; returning lets the dataset's own post insert it.
  if (DataSet->State() == dsInsert) {
    GravaLog(QStringLiteral("Inclusão de Caixa"),
             DetalheInclusaoMovimento(txt(*DataSet, "recno"), txt(*DataSet, "documento")));
    return;
  }
  // Each changed column is written and logged against the stored row; a write
  // that did not happen keeps the row as typed, in edit.
  const AlteracaoRegistro r =
      RegistraAlteracao(SessaoDoPrograma().Apelido(), &Caixa, tabela_, txt(*DataSet, "recno"), &KvDb->Rede);
  if (!r.Gravou()) {
    MostraMensagem(ApelidoLogado + QStringLiteral(", o lançamento não foi gravado: ") + r.Motivo() +
                       QStringLiteral(" !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    Abort();
  }
}

void TApuracaoCaixa::enterNaGrade() {
  // The next column; from the last one the row is posted (a refusal reverts
  // it) and the first column comes back. The focus stays in the grid.
  const int ultima = static_cast<int>(Grid1->ColunasVisiveis().size()) - 1;
  if (Grid1->SelectedIndex() < ultima) {
    Grid1->SetSelectedIndex(Grid1->SelectedIndex() + 1);
    return;
  }
  // Goes before Post, which may abort: the first column is then selected whatever becomes of the
  // row. With all ten columns visible, Enter moves from index 8 to 9, and from 9 back to 0.
  Grid1->SetSelectedIndex(0);
  if (Caixa.Active() && Caixa.State() != dsBrowse) Caixa.Post();
}

// Also the "save what is pending" step of the reloads. It does nothing in browse state, and when
// antesDeGravar refuses the row its Abort passes through here and stops the caller before tabela_
// or the query changes.
void TApuracaoCaixa::GravarClick(QObject*) {
  if (Caixa.Active() && Caixa.State() != dsBrowse) Caixa.Post();
}

void TApuracaoCaixa::CancelarClick(QObject*) {
  if (Caixa.Active() && Caixa.State() != dsBrowse) Caixa.Cancel();
}

void TApuracaoCaixa::ExcluirClick(QObject*) {
  if (!Excluir->isEnabled() || !Caixa.Active() || Caixa.IsEmpty()) return;
  if (MostraMensagem(TextoExcluirMovimento(SessaoDoPrograma().Apelido()), QStringLiteral("Responda-me"),
                     QStringLiteral("?"), 0, clYellow, 0, 0) == QLatin1String("SIM"))
    Caixa.Delete();
}

void TApuracaoCaixa::IncluirClick(QObject*) {
  if (!Incluir->isVisible() || !Incluir->isEnabled() || !Caixa.Active()) return;
  // Opens the gate in BeforeInsert for this one Append. It has to close again on an exception too,
  // or later inserts begun in the grid would get through.
  incluindo_ = true;
  try {
    Caixa.Append();
  } catch (...) {
    incluindo_ = false;
    throw;
  }
  incluindo_ = false;
  Grid1->SetSelectedIndex(0);
  Grid1->setFocus();
}

void TApuracaoCaixa::HistoricoClick(QObject*) {
  // The grey grid tells the archive from the active movements; AtivoClick puts the normal colour
  // back.
  Grid1->SetColor(clSilver);
  Historico->hide();
  Ativo->show();
  EditarCaixa(QStringLiteral("caixahst"));
}

void TApuracaoCaixa::AtivoClick(QObject*) {
  Grid1->SetColor(clWindow);
  Ativo->hide();
  Historico->show();
  EditarCaixa(QStringLiteral("caixa"));
}

void TApuracaoCaixa::FiltroOffClick(QObject*) {
  PnFiltro->show();
  SigaFiltro->setEnabled(true);
  // Both buttons stay disabled while the panel is open; SaidaFiltrarClick enables the visible one
  // again.
  FiltroOff->setEnabled(false);
  FiltroOn->setEnabled(false);
  FtEmpresa->setFocus();
}

void TApuracaoCaixa::SigaFiltroClick(QObject*) {
  bool dataIncorreta = false;
  const QString filtro = CondicaoFiltroMovimento(
      {FtEmpresa->text(), FtDocumento->text(), FtDataEmissao->Text(), FtForma->text(), FtOperador->text(),
       FtNumeroCaixa->text()},
      &dataIncorreta);
  if (dataIncorreta) {
    // The panel stays open with what was typed and the list as it was.
    MostraMensagem(TextoDataIncorreta(SessaoDoPrograma().Apelido(), QStringLiteral("a data de emissão")),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, FtDataEmissao);
    return;
  }
  // Stored after the date has passed its check, so a refused filter doesn't alter what a title
  // click sorts.
  filtro_ = filtro;
  FiltroOn->setVisible(!filtro_.isEmpty());
  FiltroOff->setVisible(filtro_.isEmpty());
  // isVisibleTo(this) asks whether the button is shown within the form, so the answer doesn't
  // depend on the form itself being on screen.
  FiltroOn->setEnabled(FiltroOn->isVisibleTo(this));
  FiltroOff->setEnabled(FiltroOff->isVisibleTo(this));
  abreAtivos(SqlFiltroMovimento(filtro_));
  SaidaFiltrarClick(nullptr);
}

void TApuracaoCaixa::CancelaFiltroClick(QObject*) {
  filtro_.clear();
  FiltroOff->show();
  FiltroOn->hide();
  FiltroOff->setEnabled(true);
  // Reads the list with no condition instead of returning to the latest movements that EditarCaixa
  // opens.
  abreAtivos(SqlFiltroMovimento(QString()));
  SaidaFiltrarClick(nullptr);
}

void TApuracaoCaixa::SaidaFiltrarClick(QObject*) {
  PnFiltro->hide();
  FiltroOff->setEnabled(FiltroOff->isVisibleTo(this));
  FiltroOn->setEnabled(FiltroOn->isVisibleTo(this));
  Grid1->setFocus();
}

void TApuracaoCaixa::Grid1TitleClick(const QString& Campo) {
  GravarClick(nullptr);
  // The active movements, as the filter lists them: their changes go to them.
  tabela_ = TabelaMovimento(QStringLiteral("caixa"));
  // filtro_ goes along, so sorting keeps the filter in force. The caption isn't rewritten here.
  AbreConsulta(&Caixa, &KvDb->Rede, SqlOrdemMovimento(filtro_, Campo));
  FormataTituloGrade(Grid1, clWhite, clMaroon, ColunaDoCampo(Grid1, Campo));
}

void TApuracaoCaixa::FormKeyPress(QObject*, QChar& Key) {
  kv::ReiniciaOcioso();
  // Esc closes the filter panel first and the window at the next press. While a row is being
  // changed the key is left to the focused control.
  if (Key == QChar(27) && Caixa.State() == dsBrowse) {
    Key = QChar();
    if (PnFiltro->isVisible()) SaidaFiltrarClick(nullptr);
    else Close();
    return;
  }
  // Turns the keypad's point into a decimal comma in the two money columns: 12.50 typed there
  // arrives as 12,50. In other columns, such as documento, the point stays.
  if (Key == u'.' && kv::TeclaDoTecladoNumerico() && focusWidget() == Grid1 && Grid1->SelectedField()) {
    const QString campo = Grid1->SelectedField()->FieldName().toLower();
    if (campo == u"valor" || campo == u"desconto") Key = u',';
  }
}

void TApuracaoCaixa::Socorro(QObject* Sender, TMouseButton Button) {
  const int topico = kv::Tag(qobject_cast<QWidget*>(Sender));
  if (Button == mbRight && topico > 0) ChamaAjuda(QString::number(topico), QStringLiteral("help_kelvor_operacional"));
}
