/*
 * Shows till closings with their payment forms and lets them be counted, closed, supervised,
 * filtered and printed. One window serves three modes kept in modo_: operator, supervisor and
 * mother till; fechamentos() and formas() stand for the pair of datasets in use, so modo_ is set
 * before a list is opened. Opening a list formats its fields, ligaGrades ties the grids to it, and
 * each move to another closing makes scroll read that closing's forms. An edit passes a check on
 * the row shown, then a check against the database before it is saved.
 */
#include "pos/gui/CxGeralFechaCaixaSupervisor.h"

#include <QApplication>
#include <QLineEdit>
#include <QKeyEvent>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "common/SessaoPrograma.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/UntFuncoesGenericas_Impressao.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/gui/Calculo.h"
#include "common/gui/KvCalendario.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "customers/gui/GradeRegistro.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvGrade.h"
#include "pos/ApurarRegras.h"
#include "pos/CxGeralFechaCaixaMaeRegras.h"
#include "pos/gui/Apurar.h"
#include "pos/gui/CxGeralColunas.h"

namespace {

// The server's clock read at this moment: a closing carries the time it is made.
QString agora() { return AgoraServidor().DataHoraTexto; }

// The counted value ("R$ Operadora") in the form grid.
constexpr int ColunaContada = 3;

// The closings, the mother rows and the forms, in grid order.
const std::initializer_list<ColunaCaixa> kFechamentos = {{"empresa", "Empresa", ""},
                                                         {"numerocaixa", "Caixa", ""},
                                                         {"operador", "Operador", ""},
                                                         {"data", "Data", "dd/mm/yy"},
                                                         {"abertura", "Abertura", "dd/mm/yy hh:mm"},
                                                         {"fechamento", "Fechamento (Duplo Click)", "dd/mm/yy hh:mm"},
                                                         {"inicioturno", "Início turno", "dd/mm/yyyy hh:mm"},
                                                         {"fimturno", "Fim turno", "dd/mm/yyyy hh:mm"},
                                                         {"supervisao", "Fechar (Duplo Click)", "dd/mm/yy hh:mm"},
                                                         {"operadorsupervisor", "Supervisor", ""}};
// A mother row has no till, operator or fechamento column, so positions differ between the two
// lists: supervisao is column 5 here and 8 in kFechamentos. Code that addresses a column by number
// must know which list is on show.
const std::initializer_list<ColunaCaixa> kMae = {{"empresa", "Empresa", ""},
                                                 {"data", "Data", "dd/mm/yy"},
                                                 {"abertura", "Abertura", "dd/mm/yy hh:mm"},
                                                 {"inicioturno", "Início turno", "dd/mm/yyyy hh:mm"},
                                                 {"fimturno", "Fim turno", "dd/mm/yyyy hh:mm"},
                                                 {"supervisao", "Fechar (Duplo Click)", "dd/mm/yy hh:mm"},
                                                 {"operadorsupervisor", "Supervisor", ""}};
// The order is relied on elsewhere by number: ColunaContada is 3 (valoroperadora),
// EditarCaixaOperador hides 2 and 4 (valorsistema and valordiferenca), and FormCreate makes 5
// (datahora) read-only.
const std::initializer_list<ColunaCaixa> kFormas = {
    {"formapagamento", "Forma Pagamento", ""},      {"qtdesistema", "Qtde Sistema", ""},
    {"valorsistema", "R$ Sistema", "#,##0.00"},     {"valoroperadora", "R$ Operadora", "#,##0.00"},
    {"valordiferenca", "R$ Diferença", "#,##0.00"}, {"datahora", "Hora início", "dd/mm/yyyy hh:mm"}};

QString txtSupervisor(const TDataSet& q, const char* campo) { return TextoCampo(q, campo); }
// A column the query does not bring counts as 0, so a caller cannot tell it from a real zero.
double num(const TDataSet& q, const char* campo) {
  const TField* f = q.FindField(QString::fromLatin1(campo));
  return f ? f->AsFloat() : 0;
}
// A date-time column as 'yyyy-mm-dd hh:mm:ss' text for the rules.
QString iso(const TDataSet& q, const char* campo) {
  // A missing column and a null both give an empty text.
  const TField* f = q.FindField(QString::fromLatin1(campo));
  return f && !f->IsNull() ? DataHoraSqlSemAspas(f->AsString()) : QString();
}

// Reopens a dataset on the same row.
void reabre(TZQuery& q) {
  // A closed dataset stays closed: there is no row to come back to.
  if (!q.Active()) return;
  // The row is remembered by its recno and not by its position, because rows may have entered or
  // left the list meanwhile. If this one has left it, Locate finds nothing and the cursor stays
  // where the opening put it.
  const QString recno = txtSupervisor(q, "recno");
  q.Close();
  q.Open();
  if (!recno.isEmpty()) q.Locate(QStringLiteral("recno"), recno);
}

}  // namespace

// The dataset handlers are installed here, before any list is opened, because the locks and the
// reading of the forms depend on them from the first row on.
TCxFechaCaixaSupervidor::TCxFechaCaixaSupervidor(QWidget* owner)
    : TForm(owner, QStringLiteral("CxFechaCaixaSupervidor")) {
  setupUi(this);
  SetWindowState(wsMaximized);
  EnterMudaCampo = false;
  KeyPreview = true;
  DataInicio->SetEditMask(QStringLiteral("99/99/9999 99:99;1;_"));
  DataFim->SetEditMask(QStringLiteral("99/99/9999 99:99;1;_"));
  FtData->SetEditMask(QStringLiteral("99/99/9999;1;_"));
  for (TZQuery* q : std::initializer_list<TZQuery*>{&Apurado, &ApuradoDet, &ApuradoMae, &ApuradoMaeDet, &Caixa})
    q->SetConnection(&KvDb->Rede);
  // Closings and mother rows.
  // A list read again empty shows no forms: those on show belonged to a
  // closing the list no longer holds (closed, supervised, filtered out).
  Apurado.AfterOpen = [this](TDataSet*) {
    // Done at each opening because formats, read-only marks and handlers belong to the fields of
    // the query just opened, which change with its SQL.
    configuraFechamentos(Apurado, false);
    if (Apurado.IsEmpty()) ApuradoDet.Close();
  };
  ApuradoMae.AfterOpen = [this](TDataSet*) {
    configuraFechamentos(ApuradoMae, true);
    if (ApuradoMae.IsEmpty()) ApuradoMaeDet.Close();
  };
  ApuradoDet.AfterOpen = [this](TDataSet*) { configuraFormas(ApuradoDet); };
  ApuradoMaeDet.AfterOpen = [this](TDataSet*) { configuraFormas(ApuradoMaeDet); };
  for (TZQuery* q : {&Apurado, &ApuradoMae}) {
    // The forms shown are read again for the closing moved to: an amount typed
    // on a form of the closing left is posted first (its checks; refused, the
    // move does not happen), never dropped with the forms read again.
    q->BeforeScroll = [this](TDataSet*) {
      TZQuery& f = formas();
      if (f.Active() && (f.State() == dsEdit || f.State() == dsInsert)) f.Post();
    };
    q->AfterScroll = [this](TDataSet*) { scroll(); };
    q->BeforeEdit = [this](TDataSet* d) { travaFechamento(d); };
  }
  // A form is deleted under the same locks as it is edited.
  for (TZQuery* q : {&ApuradoDet, &ApuradoMaeDet}) {
    // The lock is judged on the current closing, not on the form row being edited, since closed
    // and supervised are states of the closing.
    q->BeforeEdit = [this](TDataSet*) { travaFechamento(&fechamentos()); };
    q->BeforeDelete = [this](TDataSet*) { travaFechamento(&fechamentos()); };
  }
  // A closing or its forms are saved only while the closing's row, as the
  // database holds it now, still allows it.
  for (TFechamentoConferido* q : {&Apurado, &ApuradoDet, &ApuradoMae, &ApuradoMaeDet}) {
    q->BeforePost = [this](TDataSet* d) { confereGravacao(*d); };
    // Checked again on the locked closing inside the write: another
    // workstation may close or supervise it between that check and the write.
    q->RecusaTravada = [this, q] { return recusaGravacao(*q); };
    q->AvisaRecusa = [](const QString& r) {
      MostraMensagem(r, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    };
  }
  // Rows come only from the closings; none is typed in.
  for (TZQuery* q : {&Apurado, &ApuradoDet, &ApuradoMae, &ApuradoMaeDet}) q->BeforeInsert = [](TDataSet*) { Abort(); };
  // Caixa feeds the movement and balance lists, which are only looked at.
  Caixa.SetReadOnly(true);

  kv::Eventos(BtFechar)->OnClick = [this](QObject* s) { BtFecharClick(s); };
  kv::Eventos(BtGravar)->OnClick = [this](QObject* s) { GravarClick(s); };
  kv::Eventos(BtCancelar)->OnClick = [this](QObject* s) { CancelarClick(s); };
  kv::Eventos(BtExcluir)->OnClick = [this](QObject* s) { ExcluirClick(s); };
  kv::Eventos(BtImprimir)->OnClick = [this](QObject* s) { ImprimirClick(s); };
  kv::Eventos(ImpressaoSiga)->OnClick = [this](QObject* s) { ImpressaoSigaClick(s); };
  kv::Eventos(ImpressaoSaida)->OnClick = [this](QObject* s) { ImpressaoSaidaClick(s); };
  kv::Eventos(BtSaida)->OnClick = [this](QObject*) { Close(); };
  kv::Eventos(BtCalculadora)->OnClick = [](QObject*) { AbreCalculadora(QString()); };
  kv::Eventos(BtCalendario)->OnClick = [](QObject*) { MostraCalendario(nullptr, nullptr, 0, 0); };
  kv::Eventos(BtEntradas)->OnClick = [this](QObject*) { ListaClick(ListaMovimentos::Entradas); };
  kv::Eventos(BtRetiradas)->OnClick = [this](QObject*) { ListaClick(ListaMovimentos::Retiradas); };
  kv::Eventos(BtTrocas)->OnClick = [this](QObject*) { ListaClick(ListaMovimentos::Trocas); };
  kv::Eventos(BtFormaPagamento)->OnClick = [this](QObject*) { ListaClick(ListaMovimentos::Forma); };
  kv::Eventos(BtSaldoForma)->OnClick = [this](QObject* s) { BtSaldoFormaClick(s); };
  kv::Eventos(BtSaidaCuca)->OnClick = [this](QObject* s) { BtSaidaCucaClick(s); };
  kv::Eventos(BtCaixaMae)->OnClick = [this](QObject* s) { BtCaixaMaeClick(s); };
  kv::Eventos(FechamentoSiga)->OnClick = [this](QObject* s) { FechamentoSigaClick(s); };
  kv::Eventos(FechamentoSaida)->OnClick = [this](QObject* s) { FechamentoSaidaClick(s); };
  kv::Eventos(BtFiltro)->OnClick = [this](QObject* s) { BtFiltroClick(s); };
  kv::Eventos(SigaFiltro)->OnClick = [this](QObject* s) { SigaFiltroClick(s); };
  kv::Eventos(CancelaFiltro)->OnClick = [this](QObject* s) { CancelaFiltroClick(s); };
  kv::Eventos(SaidaFiltro)->OnClick = [this](QObject*) { PnFiltro->hide(); };
  DbgApurado->OnTitleClick = [this](TColumn* c) { TitleClick(c->FieldName()); };
  kv::Eventos(DbgApurado)->OnDblClick = [this](QObject* s) { DbgApuradoDblClick(s); };
  // textActivated comes only from a choice made by the user, so ListaClick can fill the box and
  // preset its text without being called again from here.
  connect(CbForma, &QComboBox::textActivated, this, kv::protegido([this](const QString&) {
            if (listaAberta_) ListaClick(ListaMovimentos::Forma);
          }));
  OnKeyPress = [this](QObject* s, QChar& k) { FormKeyPress(s, k); };
  OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  PintaGradeCaixa(DbgApurado, CorCelulaFechamento);
  PintaGradeCaixa(DbgApuradoDet, CorCelulaFechamento);
  FormCreate(this);
}

// The handlers come off before each Close because they reach into the grids and the other
// datasets, which should not be worked on while the window is being taken down. Forms are closed
// before the closings they belong to.
TCxFechaCaixaSupervidor::~TCxFechaCaixaSupervidor() {
  for (TZQuery* q : std::initializer_list<TZQuery*>{&Caixa, &ApuradoMaeDet, &ApuradoMae, &ApuradoDet, &Apurado}) {
    q->ClearEvents();
    q->Close();
  }
}

void TCxFechaCaixaSupervidor::FormCreate(QObject*) {
  AjustaResolucao(this);
  // The button's enabled state stands for the right from here on: ExcluirClick tests it, and so
  // does the Alt+E shortcut.
  BtExcluir->setEnabled(TemDireito(QStringLiteral("fechacaixaexcluiritemoperador")));
  MostraFiltroRegistro(BtFiltro, false, BtFiltro->toolTip());
  // The grids' own delete question is switched off; ExcluirClick asks its own before deleting.
  for (TDBGrid* g : {DbgApurado, DbgApuradoDet}) g->SetOptions(g->Options() & ~dgConfirmDelete);
  MontaColunas(DbgApuradoDet, kFormas);
  // ligaGrades rebuilds the columns of DbgApurado only, so this mark on the forms grid is set once
  // and stays.
  DbgApuradoDet->Columns()[5]->ReadOnly = true;
}

// Prepares the fields of a list just opened. Each field is looked up and skipped when absent, so
// the same code serves closings and mother rows, whose columns differ.
void TCxFechaCaixaSupervidor::configuraFechamentos(TZQuery& q, bool mae) {
  FormataCampos(q, mae ? kMae : kFechamentos);
  for (const char* c : {"inicioturno", "fimturno"})
    if (TField* f = q.FindField(QString::fromLatin1(c))) f->SetReadOnly(true);
  for (const char* c : {"saldosistema", "saldooperadora", "diferencavalor", "apuradovalor"})
    if (TField* f = q.FindField(QString::fromLatin1(c))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
  // The columns that refuse typing. Their OnSetText shows a message and stores nothing, so the old
  // value stays. Assignments from code do not pass through OnSetText, which is how diferencavalor
  // can be in this list and still be filled when saldooperadora changes.
  const QStringList cinza =
      mae ? QStringList{"empresa",      "data",           "abertura",     "operadorsupervisor",
                        "saldosistema", "diferencavalor", "diferencaqtde"}
          : QStringList{"empresa",      "numerocaixa",    "operador",     "data", "supervisao", "operadorsupervisor",
                        "saldosistema", "diferencavalor", "diferencaqtde"};
  for (const QString& c : cinza)
    if (TField* f = q.FindField(c))
      f->OnSetText = [](TField*, const QString&) {
        MostraMensagem(TextoCampoCinza(SessaoDoPrograma().Apelido()), QStringLiteral("Atenção"), QStringLiteral("OK"),
                       0, clRed, 0, 0);
      };
  // The difference follows the typed balance at once, before the row is posted. s already holds
  // the new value, while saldosistema is read from the same row. Capturing q by reference holds
  // because the datasets are members of the window.
  if (TField* f = q.FindField(QStringLiteral("saldooperadora")))
    f->OnValidate = [&q](TField* s) {
      q.FieldByName(QStringLiteral("diferencavalor"))
          ->SetAsFloat(DiferencaFechamento(num(q, "saldosistema"), s->AsFloat()));
    };
}

// The same scheme for the forms: system columns refuse typing, and the counted value recalculates
// its difference.
void TCxFechaCaixaSupervidor::configuraFormas(TZQuery& q) {
  FormataCampos(q, kFormas);
  if (TField* f = q.FindField(QStringLiteral("datahora"))) f->SetReadOnly(true);
  for (const char* c : {"formapagamento", "qtdesistema", "qtdediferenca", "valordiferenca"})
    if (TField* f = q.FindField(QString::fromLatin1(c)))
      f->OnSetText = [](TField*, const QString&) {
        MostraMensagem(TextoCampoCinza(SessaoDoPrograma().Apelido()), QStringLiteral("Atenção"), QStringLiteral("OK"),
                       0, clRed, 0, 0);
      };
  // Unlike the difference of a whole closing, this one also depends on the form's name, which is
  // why formapagamento goes to DiferencaForma along with the two values.
  if (TField* f = q.FindField(QStringLiteral("valoroperadora")))
    f->OnValidate = [&q](TField* s) {
      q.FieldByName(QStringLiteral("valordiferenca"))
          ->SetAsFloat(DiferencaForma(txtSupervisor(q, "formapagamento"), num(q, "valorsistema"), s->AsFloat()));
    };
}

// Refuses work on a closing whose shown state forbids it. It returns quietly when the work may go
// on; otherwise it shows the reason and calls Abort, which also stops the caller, so the code
// after a call to it runs only for an allowed row. It reads the row as loaded on screen; the state
// in the database is checked later by confereGravacao.
void TCxFechaCaixaSupervidor::travaFechamento(TDataSet* DataSet) {
  QString recusa;
  // A mother row has a single lock: once supervisao holds anything, the row is closed.
  if (modo_ == Modo::Mae) {
    if (!txtSupervisor(*DataSet, "supervisao").trimmed().isEmpty())
      recusa = TextoMaeFechada(SessaoDoPrograma().Apelido());
  } else {
    // The operator types and closes only his own closings.
    if (modo_ == Modo::Operador)
      recusa = TravaOperador(SessaoDoPrograma().Apelido(), txtSupervisor(*DataSet, "operador"), operador_);
    // Ownership is judged first, so an operator on another's closing is told that and not whether
    // it is closed. The mode goes along because operator and supervisor are not held to the same
    // state.
    if (recusa.isEmpty())
      recusa = TravaFechamento(SessaoDoPrograma().Apelido(), modo_ == Modo::Operador,
                               txtSupervisor(*DataSet, "fechamento"), txtSupervisor(*DataSet, "supervisao"));
  }
  if (recusa.isEmpty()) return;
  MostraMensagem(recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  Abort();
}

// Asks the database whether the row may still be saved; an empty text means yes. The table is
// recognised by the address of Linha, so it must be one of the window's own datasets and not a
// copy. Forms are looked up by their keys and datahora, closings and mother rows by recno.
QString TCxFechaCaixaSupervidor::recusaGravacao(const TDataSet& Linha) {
  // Left empty outside operator mode, where the work is not bound to one operator.
  const QString operador = modo_ == Modo::Operador ? operador_ : QString();
  if (&Linha == &ApuradoMaeDet)
    return RecusaGravacaoFormaMae(SessaoDoPrograma(), txtSupervisor(Linha, "empresa"), iso(Linha, "datahora"));
  if (&Linha == &ApuradoDet)
    return RecusaGravacaoFormaFechamento(SessaoDoPrograma(), txtSupervisor(Linha, "empresa"),
                                         txtSupervisor(Linha, "numerocaixa"), txtSupervisor(Linha, "operador"),
                                         iso(Linha, "datahora"), operador);
  if (&Linha == &ApuradoMae) return RecusaGravacaoMae(SessaoDoPrograma(), txtSupervisor(Linha, "recno"));
  return RecusaGravacaoFechamento(SessaoDoPrograma(), txtSupervisor(Linha, "recno"), operador);
}

// Runs before each post. Abort keeps the row in edit state with what was typed, so the user can
// still correct or cancel it.
void TCxFechaCaixaSupervidor::confereGravacao(const TDataSet& Linha) {
  const QString recusa = recusaGravacao(Linha);
  if (recusa.isEmpty()) return;
  MostraMensagem(recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  Abort();
}

// Reads the forms of the current closing. It runs after each move in a list, and ligaGrades calls
// it once more after attaching the grids.
void TCxFechaCaixaSupervidor::scroll() {
  // While the forms grid is detached, as during a change of list, nothing is read.
  if (!DbgApuradoDet->DataSource()) return;
  TZQuery& f = fechamentos();
  if (!f.Active() || f.IsEmpty()) {
    formas().Close();
    return;
  }
  // A mother row's forms are found by company and start of shift alone; a closing's also need its
  // till and operator.
  if (modo_ == Modo::Mae)
    AbreConsulta(&ApuradoMaeDet, &KvDb->Rede,
                 SqlFormasMae(txtSupervisor(f, "empresa"), txtSupervisor(f, "inicioturno")));
  else
    AbreConsulta(&ApuradoDet, &KvDb->Rede,
                 SqlFormasFechamento(txtSupervisor(f, "empresa"), txtSupervisor(f, "numerocaixa"),
                                     txtSupervisor(f, "operador"), txtSupervisor(f, "inicioturno")));
  // The whole forms grid turns red when DiferencaAlerta finds the closing's difference worth a
  // warning, and goes back to the window colour on the next closing without one.
  DbgApuradoDet->SetColor(DiferencaAlerta(num(f, "diferencavalor")) ? clRed : clWindow);
}

// Points the grids, the summary boxes and the notes at the datasets of the current mode. The
// columns of DbgApurado are built anew here, so changes made to them earlier are lost.
void TCxFechaCaixaSupervidor::ligaGrades() {
  const bool mae = modo_ == Modo::Mae;
  MontaColunas(DbgApurado, mae ? kMae : kFechamentos);
  DbgApurado->SetDataSource(mae ? &DsApuradoMae : &DsApurado);
  DbgApuradoDet->SetDataSource(mae ? &DsApuradoMaeDet : &DsApuradoDet);
  TDataSource* resumo = mae ? &DsApuradoMae : &DsApurado;
  const std::pair<TDBEdit*, const char*> campos[] = {{DbSaldoSistema, "saldosistema"},
                                                     {DbSaldoOperadora, "saldooperadora"},
                                                     {DbDiferenca, "diferencavalor"},
                                                     {DbApurado, "apuradovalor"}};
  for (const auto& [e, c] : campos) {
    e->SetDataSource(resumo);
    e->SetDataField(QString::fromLatin1(c));
  }
  DbObs->SetDataSource(resumo);
  DbObs->SetDataField(QStringLiteral("observacao"));
  if (DbgApurado->Columns().Count() > 2) FormataTituloGrade(DbgApurado, clWhite, clMaroon, 3);
  // Needed because the list was opened while the grids could still be detached, and scroll had
  // returned without reading the forms.
  scroll();
}

// modo_ must already hold the mode of the list being opened: both the posting and the query work
// on that mode's datasets. A caller that changes mode therefore posts the old mode's edits itself
// beforehand, as FechamentoSigaClick does.
void TCxFechaCaixaSupervidor::abreFechamentos(const QString& Sql) {
  // The closings and their forms are read again: what is being typed on them
  // is posted first (its checks; refused, the list stays as it is).
  GravarClick(nullptr);
  AbreConsulta(&fechamentos(), &KvDb->Rede, Sql);
  ligaGrades();
}

// Builds the query for a new filter or a sort by Campo. In operator mode operador_ goes into the
// query in both cases, so neither filtering nor sorting shows the closings of others. The filter
// in force is kept when sorting.
QString TCxFechaCaixaSupervidor::sqlDoModo(const QString& Campo) const {
  if (modo_ == Modo::Operador) return SqlFechamentosDoOperador(operador_, filtro_, Campo);
  if (!Campo.isEmpty()) return SqlOrdemFechamentos(filtro_, Campo, modo_ == Modo::Mae);
  return SqlFiltroFechamentos(filtro_);
}

// Opens the screen for counting. The mode and the operator are set first, because the query and
// the locks read them.
void TCxFechaCaixaSupervidor::EditarCaixaOperador(const QString& Operador) {
  modo_ = Modo::Operador;
  operador_ = Operador;
  SetCaption(QStringLiteral(" Fechamento de caixa - ") + Operador);
  BtCaixaMae->setEnabled(false);
  BtFechar->setEnabled(true);
  // Whatever list the caller opened, the operator sees his own open closings.
  AbreConsulta(&Apurado, &KvDb->Rede, sqlDoModo());
  // Comes before the hiding below, since it rebuilds the columns that are then hidden by number.
  ligaGrades();
  // The operator counts without seeing what the system expects.
  DbgApuradoDet->Columns()[2]->SetVisible(false);
  DbgApuradoDet->Columns()[4]->SetVisible(false);
  // Columns 8 and 9 of kFechamentos are supervisao and operadorsupervisor, which are the
  // supervisor's part.
  DbgApurado->Columns()[8]->SetVisible(false);
  DbgApurado->Columns()[9]->SetVisible(false);
  for (QWidget* w : {static_cast<QWidget*>(LbSaldoSistema), static_cast<QWidget*>(DbSaldoSistema),
                     static_cast<QWidget*>(LbDiferenca), static_cast<QWidget*>(DbDiferenca),
                     static_cast<QWidget*>(LbApurado), static_cast<QWidget*>(DbApurado), static_cast<QWidget*>(PnUtil)})
    w->hide();
  QFont fonte = DbgApuradoDet->font();
  fonte.setPointSize(16);
  DbgApuradoDet->setFont(fonte);
  Show();
}

// Lists the closings not yet supervised. The text Show also blocks in ShowModal; BtCaixaMaeClick
// passes another one to bring this list back in a window already on show.
void TCxFechaCaixaSupervidor::EditarCaixaGerente(const QString& Modo) {
  modo_ = Modo::Supervisor;
  BtCaixaMae->setEnabled(true);
  BtFechar->setEnabled(false);
  for (QWidget* w : {static_cast<QWidget*>(LbApurado), static_cast<QWidget*>(DbApurado)}) w->hide();
  abreFechamentos(SqlNaoSupervisionados());
  // The count is read after the list has been opened, so the caption tells what is on show.
  SetCaption(QStringLiteral(" Fechamento de Caixa - ") + QString::number(Apurado.RecordCount()) +
             QStringLiteral(" Itens"));
  DbgApurado->setFocus();
  if (Modo == u"Show") ShowModal();
}

void TCxFechaCaixaSupervidor::BtFecharClick(QObject*) {
  // Only SIM goes on; any other result returns to the balance box with nothing posted or closed.
  if (MostraMensagem(ApelidoLogado + QStringLiteral(", deseja realmente fechar seu caixa ?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0) != QLatin1String("SIM")) {
    DbSaldoOperadora->setFocus();
    return;
  }
  if (!Apurado.Active() || Apurado.IsEmpty()) return;
  // Typed amounts are posted while the closing is still open, since the checks may refuse them
  // once it is closed. If the post or the lock refuses, its Abort keeps fecha from running.
  GravarClick(nullptr);
  travaFechamento(&Apurado);
  fecha(Apurado);
}

// Closes the current row at the server's present time. The operator's name goes along in operator
// mode only, where the closing must be his own.
void TCxFechaCaixaSupervidor::fecha(TZQuery& f) {
  const QString recusa = FechaFechamento(SessaoDoPrograma(), txtSupervisor(f, "recno"), agora(),
                                         modo_ == Modo::Operador ? operador_ : QString());
  // Read again before the outcome is examined: after a refusal too, the grid then shows the state
  // the database holds, for instance a closing made at another workstation.
  reabre(f);
  if (!recusa.isEmpty()) {
    MostraMensagem(recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    Abort();
  }
}

// A double click on a moment column carries out that step: fechamento closes the till, supervisao
// supervises it. Columns are told apart by field name, so hidden columns and the other list's
// order do not matter.
void TCxFechaCaixaSupervidor::DbgApuradoDblClick(QObject*) {
  TZQuery& f = fechamentos();
  TField* campo = DbgApurado->SelectedField();
  if (!campo || !f.Active() || f.IsEmpty()) return;
  const QString nome = campo->FieldName().toLower();
  // What is being typed is posted first, so the step works on stored amounts; a refused post stops
  // here.
  GravarClick(nullptr);
  if (modo_ == Modo::Mae) {
    if (nome != u"supervisao") return;
    travaFechamento(&f);
    QString recusa;
    // Two outcomes come back: recusa holds the text of a refusal, while pendente holds the recno
    // of a form that still has to be checked. With both empty the row was supervised.
    const QString pendente =
        SupervisionaMae(SessaoDoPrograma(), txtSupervisor(f, "recno"), agora(), ApelidoLogado, &recusa);
    if (!recusa.isEmpty()) {
      MostraMensagem(recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
      reabre(f);
      return;
    }
    if (!pendente.isEmpty()) {
      MostraMensagem(TextoFormasAConferir(SessaoDoPrograma().Apelido()), QStringLiteral("Atenção"),
                     QStringLiteral("OK"), 0, clRed, 0, 0);
      // Takes the user straight to the form still to be checked.
      ApuradoMaeDet.Locate(QStringLiteral("recno"), pendente);
      DbgApuradoDet->setFocus();
      return;
    }
    reabre(f);
    return;
  }
  if (nome == u"fechamento") {
    travaFechamento(&f);
    fecha(f);
    return;
  } else if (nome == u"supervisao") {
    // The lock on the loaded row comes first, so a refusal already visible on screen is told
    // without going to SupervisionaFechamento.
    travaFechamento(&f);
    const QString recusa =
        SupervisionaFechamento(SessaoDoPrograma(), txtSupervisor(f, "recno"), agora(), ApelidoLogado);
    reabre(f);
    if (!recusa.isEmpty()) {
      MostraMensagem(recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
      Abort();
    }
    return;
  } else {
    return;
  }
  reabre(f);
}

// Posts pending edits, the closing before its forms. It does nothing when neither is being edited,
// so other methods call it freely before they read lists again. A refused post aborts: the forms
// are then not posted and the caller does not go on.
void TCxFechaCaixaSupervidor::GravarClick(QObject*) {
  for (TZQuery* q : {&fechamentos(), &formas()})
    if (q->Active() && (q->State() == dsEdit || q->State() == dsInsert)) q->Post();
}

// Drops what was typed without any check, so a row whose post keeps being refused can be left this
// way.
void TCxFechaCaixaSupervidor::CancelarClick(QObject*) {
  for (TZQuery* q : {&fechamentos(), &formas()})
    if (q->Active() && q->State() != dsBrowse) q->Cancel();
}

// The right, the rows and the answer are tested here; the closing's lock comes after them, in the
// BeforeDelete handler.
void TCxFechaCaixaSupervidor::ExcluirClick(QObject*) {
  if (!BtExcluir->isEnabled() || !formas().Active() || formas().IsEmpty()) return;
  if (MostraMensagem(ApelidoLogado + QStringLiteral(", Deseja Excluir este Registro ?"), QStringLiteral("Responda-me"),
                     QStringLiteral("?"), 0, clYellow, 0, 0) == QLatin1String("SIM"))
    formas().Delete();
}

// Only opens the print panel; printing starts in ImpressaoSigaClick.
void TCxFechaCaixaSupervidor::ImprimirClick(QObject*) {
  if (!fechamentos().Active() || fechamentos().IsEmpty()) return;
  PnImpressao->show();
  ImpressaoSiga->setFocus();
}

void TCxFechaCaixaSupervidor::ImpressaoSaidaClick(QObject*) {
  PnImpressao->hide();
  DbgApurado->setFocus();
}

// Gathers the slip from the current closing and its forms. The panel is hidden first, so it is
// gone even when there is nothing to print.
void TCxFechaCaixaSupervidor::ImpressaoSigaClick(QObject*) {
  ImpressaoSaidaClick(nullptr);
  TZQuery& f = fechamentos();
  if (!f.Active() || f.IsEmpty()) return;
  ImpressaoFechamento d;
  d.NomeEmpresa = LinhaEmpresa1;
  d.Caixa = txtSupervisor(f, "numerocaixa");
  d.Operador = txtSupervisor(f, "operador");
  const MomentoServidor impressao = AgoraServidor();  // one reading for the whole slip
  d.Hora = impressao.HoraTexto;
  d.Emissao = impressao.DataTexto;
  d.InicioTurno = txtSupervisor(f, "inicioturno");
  d.FimTurno = txtSupervisor(f, "fimturno");
  d.Abertura = txtSupervisor(f, "abertura");
  d.Fechamento = txtSupervisor(f, "fechamento");
  d.SaldoOperadora = num(f, "saldooperadora");
  TZQuery& det = formas();
  // The loop walks the dataset behind the forms grid, which is therefore left on its last row. The
  // slip gets the counted value of each form, not the system's value or the difference.
  if (det.Active())
    for (det.First(); !det.Eof(); det.Next())
      d.Formas.append({txtSupervisor(det, "formapagamento"), static_cast<int>(num(det, "qtdesistema")),
                       num(det, "valoroperadora")});
  // The closing goes raw to the receipt printer (the non-fiscal one), one line
  // at a time; a print that did not go out is told, so it can be printed again.
  if (!ImprimeLinhasViewer(false, QString(), LinhasImpressaoFechamento(d, impressao.DataHoraTexto)))
    MostraMensagem(TextoFalhaImpressaoFechamento(SessaoDoPrograma().Apelido(), FalhaImpressao()),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
}

// Says whose movements a list must cover, taken from the current row; callers make sure there is
// one. A closing narrows it to its till and operator, a mother row to its company. A mother row
// whose company reads TOTAL gets no company at all.
ContextoFechamento TCxFechaCaixaSupervidor::contexto() {
  TZQuery& f = fechamentos();
  ContextoFechamento c;
  c.Inicio = iso(f, "inicioturno");
  c.Fim = iso(f, "fimturno");
  if (modo_ != Modo::Mae) {
    c.tipo = ContextoFechamento::Operador;
    c.Caixa = txtSupervisor(f, "numerocaixa");
    c.Operador_ = txtSupervisor(f, "operador");
  } else if (txtSupervisor(f, "empresa") == u"TOTAL") {
    c.tipo = ContextoFechamento::Total;
  } else {
    c.tipo = ContextoFechamento::Mae;
    c.Empresa = txtSupervisor(f, "empresa");
  }
  return c;
}

// Opens a read-only list over the main view. Colunas sets both the field formats and the grid's
// columns, so the two agree. The main grids and panels are hidden until BtSaidaCucaClick shows
// them again.
void TCxFechaCaixaSupervidor::mostraLista(const QString& Titulo, const ConsultaFechamento& Consulta,
                                          std::initializer_list<ColunaCaixa> Colunas) {
  AbreConsultaParametros(&Caixa, &KvDb->Rede, Consulta.Sql, Consulta.Parametros);
  FormataCampos(Caixa, Colunas);
  MontaColunas(DbgCuca, Colunas);
  DbgCuca->SetDataSource(&DsCaixa);
  FormataTituloGrade(DbgCuca, clWhite, clMaroon, 1);
  LbCuca->setText(Titulo);
  for (QWidget* w :
       {static_cast<QWidget*>(PnIconis), static_cast<QWidget*>(DbgApurado), static_cast<QWidget*>(DbgApuradoDet),
        static_cast<QWidget*>(PnResumo), static_cast<QWidget*>(PnUtil)})
    w->hide();
  PnCuca->show();
  // While this is set, Esc returns to the closings instead of closing the window, and the Alt
  // shortcuts do not click their buttons.
  listaAberta_ = true;
  DbgCuca->setFocus();
}

void TCxFechaCaixaSupervidor::ListaClick(ListaMovimentos Lista) {
  if (!fechamentos().Active() || fechamentos().IsEmpty()) return;
  if (Lista == ListaMovimentos::Forma) {
    // The box is filled only when coming from the closings, starting with the form of the current
    // row. With a list already open it is left alone, or choosing another form would be undone by
    // the refill.
    if (!listaAberta_) {
      CbForma->clear();
      TZQuery f(&KvDb->Rede);
      AbreConsulta(&f, &KvDb->Rede, QStringLiteral("select descricao from formapag order by descricao"));
      for (f.First(); !f.Eof(); f.Next()) CbForma->addItem(txtSupervisor(f, "descricao"));
      CbForma->setCurrentText(txtSupervisor(formas(), "formapagamento"));
    }
    CbForma->show();
  } else {
    CbForma->hide();
  }
  // The movements of a form name their client; cash in, cash out and exchanges
  // their purpose and the form the money moved in.
  const ConsultaFechamento sql = SqlListaMovimentos(Lista, contexto(), CbForma->currentText());
  // The same fields carry different things by list: among a form's movements formapagamento is the
  // form, while in the other lists it is the purpose and vendedor holds the form.
  if (Lista == ListaMovimentos::Forma)
    mostraLista(TituloLista(Lista), sql,
                {{"datahoraemissao", "Data e Hora", "dd/mm/yy hh:mm"},
                 {"cliente", "Cliente", ""},
                 {"formapagamento", "Forma Pagamento", ""},
                 {"operador", "Operador", ""},
                 {"numerocaixa", "Cx", ""},
                 {"valor", "Valor", "#,##0.00"}});
  else
    mostraLista(TituloLista(Lista), sql,
                {{"datahoraemissao", "Data e Hora", "dd/mm/yy hh:mm"},
                 {"formapagamento", "Finalidade", ""},
                 {"vendedor", "Forma Pagamento", ""},
                 {"operador", "Operador", ""},
                 {"numerocaixa", "Cx", ""},
                 {"valor", "Valor", "#,##0.00"}});
}

// The balance covers the forms together, so the box for choosing one is hidden.
void TCxFechaCaixaSupervidor::BtSaldoFormaClick(QObject*) {
  if (!fechamentos().Active() || fechamentos().IsEmpty()) return;
  CbForma->hide();
  mostraLista(QStringLiteral(" Saldo por Forma Pagamento"), SqlSaldoPorForma(contexto()),
              {{"formapagamento", "Forma Pagamento", ""}, {"valor", "Valor", "#,##0.00"}});
}

void TCxFechaCaixaSupervidor::BtSaidaCucaClick(QObject*) {
  // The grid is detached before its dataset closes, so it does not follow the closing of rows it
  // is showing.
  DbgCuca->SetDataSource(nullptr);
  Caixa.Close();
  PnCuca->hide();
  CbForma->hide();
  listaAberta_ = false;
  for (QWidget* w :
       {static_cast<QWidget*>(PnIconis), static_cast<QWidget*>(DbgApurado), static_cast<QWidget*>(DbgApuradoDet),
        static_cast<QWidget*>(PnResumo), static_cast<QWidget*>(PnUtil)})
    w->show();
  DbgApurado->setFocus();
}

// One button, two ways: from the closings it opens the panel asking a period, from the mother till
// it goes back to the closings.
void TCxFechaCaixaSupervidor::BtCaixaMaeClick(QObject*) {
  if (modo_ != Modo::Mae) {
    const QString hoje = AgoraServidor().DataTexto;
    // Only the day is filled in and the time stays blank, which is later read as the whole day, so
    // both boxes together suggest all of today.
    DataInicio->SetText(hoje);
    DataFim->SetText(hoje);
    GFechamento->SetProgress(0);
    PnFechamento->show();
    DataInicio->setFocus();
    return;
  }
  // Back to the closings: what is being typed on the mother rows is posted first.
  GravarClick(nullptr);
  // The grids let go of the mother rows before these close; EditarCaixaGerente sets the mode back
  // and attaches them to the closings.
  DbgApurado->SetDataSource(nullptr);
  DbgApuradoDet->SetDataSource(nullptr);
  ApuradoMae.Close();
  ApuradoMaeDet.Close();
  BtCaixaMae->setText(QStringLiteral("Caixa Mãe"));
  EditarCaixaGerente(QString());
}

void TCxFechaCaixaSupervidor::FechamentoSigaClick(QObject*) {
  // The closings give way to the mother till: what is being typed on them is
  // posted first.
  GravarClick(nullptr);
  // The period as its boxes show it (text() drops the mask's blanks): the day's
  // first place left blank (" 5/12/2026 08:00") is that day, a time left blank
  // the whole day; one typed but no moment ("5 /12/2026 08:00") is refused
  // naming its box, nothing built.
  QString periodo[2];
  if (!LimiteDigitadoNoCampo(DataInicio, true, SessaoDoPrograma().Apelido(), QStringLiteral("a data Início"),
                             periodo[0]) ||
      !LimiteDigitadoNoCampo(DataFim, true, SessaoDoPrograma().Apelido(), QStringLiteral("a data Fim"), periodo[1]))
    return;
  const QString inicio = periodo[0], fim = periodo[1];
  // The caption repeats the boxes as typed, while the queries use the limits read from them.
  SetCaption(QStringLiteral(" Caixa Mãe de ") + DataInicio->Text() + QStringLiteral(" até ") + DataFim->Text());
  BtCaixaMae->setText(QStringLiteral("Voltar Caixa Local"));
  BtFechar->setEnabled(false);
  // Detached for the length of the build; abreFechamentos attaches the grids to the mother rows at
  // the end.
  DbgApurado->SetDataSource(nullptr);
  DbgApuradoDet->SetDataSource(nullptr);
  // The mother rows are built first and then read back with the same limits, so the list shows
  // what this run has just put together.
  MontaCaixaMae(SessaoDoPrograma().Rede, inicio, fim, agora(), [this](int posicao, int maximo) {
    GFechamento->SetMaxValue(maximo);
    GFechamento->SetProgress(posicao);
  });
  PnFechamento->hide();
  // Changed only now, after the build and before the opening, because abreFechamentos picks its
  // dataset by the mode.
  modo_ = Modo::Mae;
  abreFechamentos(SqlCaixaMae(inicio, fim));
}

// Leaving the period panel reads the unsupervised closings again, except in the mother till, whose
// rows stay on show.
void TCxFechaCaixaSupervidor::FechamentoSaidaClick(QObject*) {
  PnFechamento->hide();
  if (modo_ == Modo::Mae) return;
  abreFechamentos(SqlNaoSupervisionados());
  DbgApurado->setFocus();
}

// A cell being edited has its editor focused, a child of the grid, so the grid's children count as
// the grid. Without any focus the answer is false.
bool TCxFechaCaixaSupervidor::naGrade(const QWidget* Grade) const {
  const QWidget* f = focusWidget();
  return f && (f == Grade || Grade->isAncestorOf(f));
}

void TCxFechaCaixaSupervidor::enterFormas() {
  // The counted value of each form in turn: posted, then the next form.
  if (DbgApuradoDet->SelectedIndex() != ColunaContada) {
    // The first Enter only brings the cursor to the counted value; the next one posts it and moves
    // down.
    DbgApuradoDet->SetSelectedIndex(ColunaContada);
    return;
  }
  TZQuery& q = formas();
  // If the post is refused, its Abort skips the move, so the cursor stays on the form to be
  // corrected.
  if (q.Active() && q.State() != dsBrowse) q.Post();
  if (q.Active()) q.Next();
}

void TCxFechaCaixaSupervidor::enterFechamentos() {
  // The next column; from the last one the row is posted and the first column
  // comes back.
  const int ultima = static_cast<int>(DbgApurado->ColunasVisiveis().size()) - 1;
  // A mother list shows 7 columns, so the last index is 6: Enter on 5 goes to 6, and Enter on 6
  // goes back to 0 and posts the row.
  if (DbgApurado->SelectedIndex() < ultima) {
    DbgApurado->SetSelectedIndex(DbgApurado->SelectedIndex() + 1);
    return;
  }
  DbgApurado->SetSelectedIndex(0);
  TZQuery& q = fechamentos();
  if (q.Active() && q.State() != dsBrowse) q.Post();
}

// Sees the keys before the focused control does, and clears Key for those it handles.
void TCxFechaCaixaSupervidor::FormKeyPress(QObject*, QChar& Key) {
  kv::ReiniciaOcioso();
  if (Key == QChar(27)) {
    Key = QChar();
    // Esc leaves one thing at a time: the print panel, then a movement list, then the period
    // panel, and with none of them open the window itself.
    if (PnImpressao->isVisible()) ImpressaoSaidaClick(ImpressaoSaida);
    else if (listaAberta_) BtSaidaCucaClick(BtSaidaCuca);
    else if (PnFechamento->isVisible()) FechamentoSaidaClick(FechamentoSaida);
    else Close();
    return;
  }
  if (Key == QChar(13)) {
    // With the print panel open Enter prints, wherever the focus is, so this test comes before
    // those on the focus.
    if (PnImpressao->isVisible()) {
      Key = QChar();
      ImpressaoSigaClick(ImpressaoSiga);
    } else if (focusWidget() == DbSaldoOperadora) {
      // From the remaining balance to the counted value of the forms.
      Key = QChar();
      DbgApuradoDet->setFocus();
      DbgApuradoDet->SetSelectedIndex(ColunaContada);
    } else if (naGrade(DbgApuradoDet)) {
      // In the grid or in its cell's editor, whose text has reached the row.
      Key = QChar();
      enterFormas();
    } else if (naGrade(DbgApurado)) {
      Key = QChar();
      enterFechamentos();
    } else if (auto* e = qobject_cast<QLineEdit*>(focusWidget()); e && !naGrade(DbgCuca)) {
      // A field of the panels: on to the next control.
      Key = QChar();
      kv::FocaProximo(e);
    }
    return;
  }
  // The numeric keypad's dot becomes the decimal comma, only in the two places where an amount is
  // typed. A dot from the main keyboard is left as it is.
  if (Key == u'.' && kv::TeclaDoTecladoNumerico() && (focusWidget() == DbSaldoOperadora ||
                      (focusWidget() == DbgApuradoDet && DbgApuradoDet->SelectedField() &&
                       DbgApuradoDet->SelectedField()->FieldName().toLower() == u"valoroperadora")))
    Key = u',';
}

bool TCxFechaCaixaSupervidor::event(QEvent* e) {
  // The tool bar's Alt keys come before the bottom bar's own letters.
  if (e->type() == QEvent::ShortcutOverride) {
    auto* k = static_cast<QKeyEvent*>(e);
    // Accepting the override makes Qt deliver the key as a normal key press instead of looking for
    // a shortcut, so it reaches FormKeyDown. The letters must match the table of shortcuts there.
    if (k->modifiers() == Qt::AltModifier && QByteArrayLiteral("CDELSP").contains(static_cast<char>(k->key()))) {
      e->accept();
      return true;
    }
  }
  return TForm::event(e);
}

void TCxFechaCaixaSupervidor::FormKeyDown(QObject*, int& Key, TShiftState Shift) {
  kv::ReiniciaOcioso();
  // Ctrl+Delete is the grid's own way to delete a row; it is swallowed so that a deletion goes
  // through ExcluirClick with its right and its question.
  if (Key == VK_DELETE && (Shift & ssCtrl)) {
    Key = 0;
    return;
  }
  // Exact comparison: Alt together with Ctrl or Shift is not a tool bar key.
  if (Shift != ssAlt) return;
  // The tool bar's keys, each only while its button is enabled.
  const std::pair<int, TButton*> atalhos[] = {{'C', BtCalculadora}, {'D', BtCalendario}, {'E', BtExcluir},
                                              {'L', BtCancelar},    {'S', BtGravar},     {'P', BtImprimir}};
  for (const auto& [tecla, botao] : atalhos)
    if (Key == tecla) {
      // The key is consumed even when the button is disabled or a list is open, so it does not
      // fall through to anything else.
      Key = 0;
      if (botao->isEnabled() && !listaAberta_) botao->click();
      return;
    }
}

void TCxFechaCaixaSupervidor::BtFiltroClick(QObject*) {
  // The filter works on the closings only, so the mother till does not offer it.
  if (modo_ == Modo::Mae) return;
  PnFiltro->show();
  SigaFiltro->setEnabled(true);
  FtEmpresa->setFocus();
}

void TCxFechaCaixaSupervidor::SigaFiltroClick(QObject*) {
  bool dataIncorreta = false;
  // The conditions and the date come back as one text for the query; a date that cannot be read is
  // reported through dataIncorreta.
  const QString filtro = CondicaoDoFiltroCaixa({{QStringLiteral("Empresa"), FtEmpresa->text()},
                                                {QStringLiteral("Operador"), FtOperador->text()},
                                                {QStringLiteral("NumeroCaixa"), FtNumeroCaixa->text()}},
                                               QStringLiteral("Data"), FtData->Text(), &dataIncorreta);
  if (dataIncorreta) {
    // The panel stays open with what was typed and the list as it was.
    MostraMensagem(TextoDataIncorreta(SessaoDoPrograma().Apelido(), QStringLiteral("a data")),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, FtData);
    return;
  }
  // Stored only once the date has passed, so a wrong date leaves the filter in force untouched.
  // Later sorting by a column uses this value again.
  filtro_ = filtro;
  MostraFiltroRegistro(BtFiltro, !filtro_.isEmpty(), QStringLiteral("Filtrar lançamentos"));
  abreFechamentos(sqlDoModo());
  SetCaption(QStringLiteral("Fechamento de Caixa - ") + QString::number(Apurado.RecordCount()) +
             QStringLiteral(" Itens"));
  PnFiltro->hide();
}

void TCxFechaCaixaSupervidor::CancelaFiltroClick(QObject*) {
  // Cleared before the query is built, since sqlDoModo reads it. The boxes of the panel keep their
  // text.
  filtro_.clear();
  MostraFiltroRegistro(BtFiltro, false, QStringLiteral("Filtrar lançamentos"));
  abreFechamentos(sqlDoModo());
  PnFiltro->hide();
}

// Sorts the list by the title clicked. It opens the query directly and not through
// abreFechamentos, so the grid's columns are not rebuilt, and then marks the title of the sorted
// column. Pending edits are posted first because the rows are read again.
void TCxFechaCaixaSupervidor::TitleClick(const QString& Campo) {
  GravarClick(nullptr);
  AbreConsulta(&fechamentos(), &KvDb->Rede, sqlDoModo(Campo));
  FormataTituloGrade(DbgApurado, clWhite, clMaroon, ColunaDoCampo(DbgApurado, Campo));
}
