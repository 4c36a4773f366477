/*
 * Runs the window where professionals are registered with their weekly hours, and where agenda
 * slots are generated from those hours. carrega reads the list into dentistas_, and atual() gives
 * the row selected in it, or novo_ during an addition; showing, saving, deleting and generating
 * all work on that record. Editing is a mode switched by editando, and a completed save or a
 * cancel ends it and reads the list again. While preenchendo_ is set, the grids' change signals
 * are ignored, so that filling them from code is not taken for the user's input.
 */
#include "organizer/gui/ClDentista.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QIntValidator>
#include <QStyledItemDelegate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QRegularExpression>
#include <QScreen>

#include "app/core/FrmVariaveis.h"
#include "common/KvOcioso.h"
#include "common/SessaoPrograma.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/gui/F3Sql.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvSysUtils.h"
#include "platform/KvTeclas.h"
#include "tables/gui/UntFuncoesTabelas.h"

namespace {

const char* const DiasDentista[] = {"Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado", "Domingo"};
// Without accents, since they are read as Latin-1 for the tabs. The order is that of DiasDentista,
// and the tab's index is the weekday passed to the agenda queries, 0 being Monday.
const char* const AbasSemana[] = {"Segunda", "Terca", "Quarta", "Quinta", "Sexta", "Sabado", "Domingo"};
// The position is the second index of Horario: Horario[2][1] is Wednesday afternoon.
const char* const PeriodosDentista[] = {"Manhã", "Tarde", "Noite"};

void avisoDentista(const QString& Texto, const QString& Titulo = QStringLiteral("Atenção")) {
  MostraMensagem(Texto, Titulo, QStringLiteral("ERRO"), 0, clRed, 0, 0);
}
// Only the answer "SIM" counts as a yes; whatever else the message returns is a no.
bool perguntaDentista(const QString& Texto) {
  return MostraMensagem(Texto, QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clBlack, 0, 0) == u"SIM";
}
QTableWidgetItem* celulaDentista(const QString& Texto, bool Editavel) {
  auto* i = new QTableWidgetItem(Texto);
  i->setFlags(Editavel ? (Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable)
                       : (Qt::ItemIsSelectable | Qt::ItemIsEnabled));
  return i;
}
// An invalid date becomes an empty text, so that a date not filled in shows as a blank field.
QString dataDentistaTexto(QDate d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
// A date box as it shows it (text() drops the mask's blanks): the day's first
// place left blank is that day; invalid when it holds no date.
QDate leDataDentista(const QLineEdit* Campo) { return DataDoCampo(Campo); }
// Typed in part, or wholly but no date: never stored as no date.
bool dataDentistaRecusada(const QLineEdit* Campo) {
  return !DataNaoDigitada(TextoDoCampo(Campo)) && !DataDoCampo(Campo).isValid();
}
// A typed time: blank or an hour 00 leaves the period unworked.
QString horaDentista(const QString& t) {
  const QString h = t.trimmed();
  // toInt gives 0 for text that is no number, so an empty cell and "00:30" both end here.
  if (h.left(2).toInt() <= 0) return QString();
  // Four characters are taken as a time without its colon: "0830" becomes "08:30".
  const QTime tm = QTime::fromString(h.size() == 4 ? h.left(2) + u':' + h.mid(2) : h, QStringLiteral("HH:mm"));
  // An impossible time such as "25:00" also comes back blank. The result is thus either empty or
  // exactly HH:mm, and minutosDentista reads its digits by position.
  return tm.isValid() ? tm.toString(QStringLiteral("HH:mm")) : QString();
}
// "13:30" gives 13*60+30 = 810. A blank gives 0, which makes a blank end fail the comparison with
// any start in horaMudou.
int minutosDentista(const QString& h) { return h.isEmpty() ? 0 : h.left(2).toInt() * 60 + h.mid(3, 2).toInt(); }

// The columns of a grid other than the one that takes the room left: each at
// least as wide as its title, so that no title is cut.
void colunasNoTituloDentista(QTableWidget* Grade) {
  // Call it after the titles and the stretched column are set: the widths come from the titles,
  // and only columns still in Interactive mode are touched.
  QHeaderView* h = Grade->horizontalHeader();
  for (int c = 0; c < Grade->columnCount(); ++c)
    if (h->sectionResizeMode(c) == QHeaderView::Interactive)
      h->resizeSection(c, std::max(h->sectionSize(c), h->sectionSizeHint(c)));
}

// The interval column: the usual lengths to pick, any other number typed.
class IntervaloDentistaDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* Pai, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* c = new QComboBox(Pai);
    c->setObjectName(QStringLiteral("CbIntervalo"));
    c->setEditable(true);
    // A typed length is used for its cell but not added to the list of usual ones.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(IntervalosDentista());
    // The same range, 0 to 9999, that horaMudou accepts. The box owns the validator and deletes it
    // with itself.
    c->setValidator(new QIntValidator(0, 9999, c));
    return c;
  }
  void setEditorData(QWidget* Editor, const QModelIndex& i) const override {
    static_cast<QComboBox*>(Editor)->setCurrentText(i.data().toString());
  }
  void setModelData(QWidget* Editor, QAbstractItemModel* m, const QModelIndex& i) const override {
    // Writing to the model makes the grid emit itemChanged, and it is horaMudou that checks the
    // text and stores it in the record.
    m->setData(i, static_cast<QComboBox*>(Editor)->currentText().trimmed());
  }
};

}  // namespace

TTabelaDentista::TTabelaDentista(QWidget* owner) : TForm(owner) {
  setupUi(this);
  EnterMudaCampo = false;
  // Closing frees the window. InstalaEditarDentista creates it with new and keeps no pointer, so
  // nothing else deletes it.
  OnClose = [](QObject*, TCloseAction& Acao) { Acao = caFree; };
  // Variaveis may be null; the profile is then chosen with an empty module name. The profile
  // supplies the labels, the rights asked for and whether chairs are used.
  perfil_ = PerfilDoDentista(Variaveis ? QString(ModuloEmExecucao()) : QString(),
                             SistemaEmExecucao());
  LbCro->setText(perfil_.RotuloRegistro);
  DbgDentista->setColumnCount(4);
  DbgDentista->setHorizontalHeaderLabels({QStringLiteral("Registro"), QStringLiteral("Nome"), perfil_.RotuloRegistro,
                                          QStringLiteral("Especialidade [F3]")});
  DbgDentista->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  DbgDentista->verticalHeader()->hide();
  colunasNoTituloDentista(DbgDentista);
  DbgHorario->setColumnCount(5);
  DbgHorario->setHorizontalHeaderLabels({QStringLiteral("Dia"), QStringLiteral("Início"), QStringLiteral("às"),
                                         QStringLiteral("Interv."), QStringLiteral("Cad.")});
  // Seven days by three periods, with row = day * 3 + period. Row 10 is Thursday (10 / 3 = 3)
  // afternoon (10 % 3 = 1). mostraAtual, horaMudou and SigaMontagemClick all depend on this
  // layout.
  DbgHorario->setRowCount(21);
  DbgHorario->setItemDelegateForColumn(3, new IntervaloDentistaDelegate(DbgHorario));
  // Hidden, not removed, so that the column numbers stay the same for all profiles.
  DbgHorario->setColumnHidden(4, !perfil_.ComCadeiras);
  DbgHorario->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  DbgHorario->verticalHeader()->hide();
  colunasNoTituloDentista(DbgHorario);
  DbgAgenda->setColumnCount(4);
  DbgAgenda->setHorizontalHeaderLabels({QStringLiteral("Data e Hora da Consulta"), QStringLiteral("Paciente Marcado"),
                                        QStringLiteral("Quem Gerou"), QStringLiteral("Data Hora Gerou")});
  DbgAgenda->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  DbgAgenda->verticalHeader()->hide();
  colunasNoTituloDentista(DbgAgenda);
  // The tabs are added before currentChanged is connected below; adding the first one emits that
  // signal and would query the agenda while the window is still being built.
  for (const char* a : AbasSemana) PgSemana->addTab(QString::fromLatin1(a));

  // Wires a button to a method of this class, run through kv::protegido like the other handlers
  // that reach the database.
  const auto clique = [this](QPushButton* b, auto f) {
    connect(b, &QPushButton::clicked, this, [this, f](bool) { kv::protegido([this, f] { (this->*f)(); })(); });
  };
  clique(PeqIncluir, &TTabelaDentista::IncluirClick);
  clique(PeqEditar, &TTabelaDentista::EditarClick);
  connect(PeqGravar, &QPushButton::clicked, this, [this](bool) { kv::protegido([this] { GravarClick(); })(); });
  clique(PeqCancelar, &TTabelaDentista::CancelarClick);
  clique(PeqExcluir, &TTabelaDentista::ExcluirClick);
  clique(PeqMontarAgenda, &TTabelaDentista::MontarClick);
  clique(SigaMontagem, &TTabelaDentista::SigaMontagemClick);
  clique(BtExcluirAgenda, &TTabelaDentista::ExcluirAgendaClick);
  clique(PeqBusca, &TTabelaDentista::PesquisarClick);
  clique(SigaPesquisar, &TTabelaDentista::SigaPesquisarClick);
  clique(PeqImprimir, &TTabelaDentista::ImprimirClick);
  // The patient listings the print panel offers have no report here: confirming
  // closes the panel, as leaving it does.
  for (QPushButton* b : {SigaImprimir, SaidaImprimir})
    connect(b, &QPushButton::clicked, this, [this](bool) { fechaPainel(PnImprimir); });
  connect(SaidaPesquisar, &QPushButton::clicked, this, [this](bool) { fechaPainel(PnPesquisar); });
  // The name searched is typed in upper case.
  connect(EdCliente, &QLineEdit::textEdited, this, [this](const QString& t) {
    // setText moves the cursor to the end, so its place is kept and put back; otherwise a
    // correction in the middle of the name would jump. setText doesn't emit textEdited, so this
    // doesn't call itself.
    const int c = EdCliente->cursorPosition();
    EdCliente->setText(t.toUpper());
    EdCliente->setCursorPosition(c);
  });
  connect(PeqSair, &QPushButton::clicked, this, [this](bool) { Close(); });
  connect(SaidaMontagem, &QPushButton::clicked, this, [this](bool) {
    PnMontarAgenda->hide();
    DbgDentista->setFocus();
  });
  // Choosing another row during an edit drops the edit. CancelarClick reads the list again and
  // selects the edited professional, so the selection goes back to that one; after an addition the
  // newly chosen row stays.
  connect(DbgDentista, &QTableWidget::currentCellChanged, this, [this](int l, int, int anterior, int) {
    if (preenchendo_ || l == anterior) return;
    kv::protegido([this] {
      if (emEdicao_) CancelarClick();
      mostraAtual();
    })();
  });
  connect(DbgHorario, &QTableWidget::itemChanged, this,
          [this](QTableWidgetItem* i) { kv::protegido([this, i] { horaMudou(i); })(); });
  connect(PgSemana, &QTabBar::currentChanged, this, [this](int) { kv::protegido([this] { mostraAgenda(); })(); });
  connect(PgDentista, &QTabWidget::currentChanged, this, [this](int) { kv::protegido([this] { mostraAgenda(); })(); });
  for (QWidget* w : std::initializer_list<QWidget*>{DbgDentista, DbNome, DbCro, DbEspecialidade, DbEmail, DbgHorario,
                                                    EdCliente, CkAnalitico, CkSintetico, MontaInicio, MontaFim,
                                                    DbNascimento, DbDemissao})
    w->installEventFilter(this);
  // F1 opens "how to use" of the operational help; a right click on a control
  // opens the help topic named after it.
  KeyPreview = true;
  OnKeyDown = [](QObject*, int& Key, TShiftState) {
    if (Key != VK_F1) return;
    // A zeroed key counts as handled, so F1 goes no further.
    Key = 0;
    ChamaAjuda(QStringLiteral("COMOUSAR"), QString());
  };
  QList<QWidget*> comAjuda;
  // Taken after setupUi, when the controls exist. Names beginning with "qt_" belong to Qt's own
  // inner widgets, and a control without a name has no topic to look up.
  for (QWidget* w : findChildren<QWidget*>())
    if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))) comAjuda << w;
  AjudaNoCliqueDireito(comAjuda);
  editando(false);
}

// Opens the window for the logged user: the right to see is asked first, the buttons follow the
// other rights, and only then are the data read and the window shown.
void TTabelaDentista::EditarDentista() {
  if (!TemDireito(perfil_.DireitoVer)) {
    avisoDentista(ApelidoLogado + perfil_.RecusaVer);
    // Closing frees the window, so nothing may use it after this.
    Close();
    return;
  }
  // The enabled state also stands for the right itself: the Insert key reaches IncluirClick
  // without the button, and the handlers test isEnabled() before acting.
  PeqExcluir->setEnabled(TemDireito(perfil_.DireitoExcluir));
  PeqIncluir->setEnabled(TemDireito(perfil_.DireitoIncluir));
  PeqEditar->setEnabled(TemDireito(perfil_.DireitoAlterar));
  // Filled before carrega, which selects each professional's state in these boxes. The empty first
  // entry stands for no state.
  const QStringList estados = EstadosDentista(kvrede::rede());
  for (QComboBox* uf : {DbResidencialUf, DbComercialUf}) {
    uf->clear();
    uf->addItem(QString());
    uf->addItems(estados);
  }
  carrega();
  // Not modal: the clinic's other screens stay usable while the register is open.
  Show();
  activateWindow();
  DbgDentista->setFocus();
}

// The record the window works on, or null when no row is selected. The pointer leads into
// dentistas_, so don't use it after carrega, which replaces that list.
Dentista* TTabelaDentista::atual() {
  if (incluindo_) return &novo_;
  const int l = DbgDentista->currentRow();
  return l >= 0 && l < dentistas_.size() ? &dentistas_[l] : nullptr;
}

// Reads the list again and selects the professional with the given name, or the first row when
// none has it; among equal names the last one is selected.
void TTabelaDentista::carrega(const QString& Nome) {
  dentistas_ = LeDentistas(kvrede::rede());
  // Keeps the row changes below from running the selection handler, which would show records half
  // way through the filling. mostraAtual is called once at the end instead.
  preenchendo_ = true;
  DbgDentista->setRowCount(int(dentistas_.size()));
  int escolhida = 0;
  for (int l = 0; l < dentistas_.size(); ++l) {
    const Dentista& d = dentistas_[l];
    const QString t[4] = {QString::number(d.Id), d.Nome, d.Cro, d.Especialidade};
    for (int c = 0; c < 4; ++c) DbgDentista->setItem(l, c, celulaDentista(t[c], false));
    if (d.Nome == Nome) escolhida = l;
  }
  if (!dentistas_.isEmpty()) DbgDentista->setCurrentCell(escolhida, 1);
  preenchendo_ = false;
  if (!perfil_.Singular.isEmpty()) SetCaption(TituloDentista(perfil_, int(dentistas_.size())));
  mostraAtual();
}

// Shows the current record, or an empty one when there is none. The hour cells take their
// editability from emEdicao_, so callers switch the mode with editando first.
void TTabelaDentista::mostraAtual() {
  const Dentista* d = atual();
  const Dentista vazio;
  const Dentista& v = d ? *d : vazio;
  DbNome->setText(v.Nome);
  DbCro->setText(v.Cro);
  DbEspecialidade->setText(v.Especialidade);
  DbTelefoneResidencial->setText(v.TelefoneResidencial);
  DbTelefoneComercial->setText(v.TelefoneComercial);
  DbNascimento->setText(dataDentistaTexto(v.Nascimento));
  DbCpf->setText(v.Cpf);
  DbIdentidade->setText(v.Identidade);
  DbEmail->setText(v.Email);
  // Brazilian form with two decimals: 1234.5 shows as "1.234,50".
  DbComissao->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.Comissao, 'f', 2));
  DbDemissao->setText(dataDentistaTexto(v.Demissao));
  for (const ColunaEnderecoDentista& c : ColunasEnderecoDentista()) {
    // The address fields are found by name, "Db" plus the column's name. Renaming a control in the
    // form therefore disconnects it silently from its column, both here and in GravarClick.
    const QString nome = QLatin1String(c.Nome), valor = v.Endereco.value(nome);
    if (auto* e = findChild<QLineEdit*>(QStringLiteral("Db") + nome)) e->setText(valor);
    else if (auto* uf = findChild<QComboBox*>(QStringLiteral("Db") + nome)) {
      // A state no longer listed is still shown as stored.
      if (uf->findText(valor) < 0) uf->addItem(valor);
      uf->setCurrentIndex(uf->findText(valor));
    }
  }
  // Creating the cells emits itemChanged, which horaMudou must not take for typed hours.
  preenchendo_ = true;
  for (int dia = 0; dia < 7; ++dia)
    for (int p = 0; p < 3; ++p) {
      const int l = dia * 3 + p;
      const PeriodoAtendimento& a = v.Horario[dia][p];
      DbgHorario->setItem(l, 0,
                          celulaDentista(QString::fromUtf8(DiasDentista[dia]) + u' ' + QString::fromUtf8(PeriodosDentista[p]),
                                         false));
      DbgHorario->setItem(l, 1, celulaDentista(a.Ini, emEdicao_));
      DbgHorario->setItem(l, 2, celulaDentista(a.Fim, emEdicao_));
      // Zero minutes or chairs show as a blank cell, and a blank cell is stored as zero.
      DbgHorario->setItem(l, 3, celulaDentista(a.Int ? QString::number(a.Int) : QString(), emEdicao_));
      DbgHorario->setItem(l, 4, celulaDentista(a.Cad ? QString::number(a.Cad) : QString(), emEdicao_));
    }
  preenchendo_ = false;
  mostraAgenda();
}

// Reads the slots of the selected professional for the weekday tab in front. With no professional,
// or one without a name, the grid is emptied with no query.
void TTabelaDentista::mostraAgenda() {
  const Dentista* d = atual();
  // agenda_ keeps the order of the grid's rows, so that ExcluirAgendaClick can use the row as its
  // index.
  agenda_ =
      d && !d->Nome.isEmpty() ? AgendaDoDentista(kvrede::rede(), PgSemana->currentIndex(), d->Nome) : QList<SlotAgenda>();
  const QList<SlotAgenda>& l = agenda_;
  DbgAgenda->setRowCount(int(l.size()));
  for (int i = 0; i < l.size(); ++i) {
    const QString t[4] = {l[i].Data, l[i].Paciente, l[i].QuemGerou, l[i].DataHoraGerou};
    for (int c = 0; c < 4; ++c) {
      auto* item = celulaDentista(t[c], false);
      item->setData(Qt::UserRole, l[i].Recno);
      DbgAgenda->setItem(i, c, item);
    }
  }
}

void TTabelaDentista::editando(bool Sim) {
  emEdicao_ = Sim;
  for (QLineEdit* e : {DbNome, DbCro, DbEspecialidade, DbTelefoneResidencial, DbTelefoneComercial, DbNascimento, DbCpf,
                       DbIdentidade, DbEmail, DbComissao, DbDemissao})
    e->setReadOnly(!Sim);
  for (const ColunaEnderecoDentista& c : ColunasEnderecoDentista()) {
    const QString nome = QStringLiteral("Db") + QLatin1String(c.Nome);
    if (auto* e = findChild<QLineEdit*>(nome)) e->setReadOnly(!Sim);
    else if (auto* uf = findChild<QComboBox*>(nome)) uf->setEnabled(Sim);
  }
  PeqGravar->setEnabled(Sim);
  PeqCancelar->setEnabled(Sim);
  // The text depends on incluindo_, so an addition sets that flag before calling this.
  LbStatus->setText(!Sim ? QString() : incluindo_ ? QStringLiteral("Inclusão") : QStringLiteral("Alteração"));
  // Column 0 holds the day and period and is left read-only. The first call comes from the
  // constructor, when the cells don't exist yet, hence the test for a missing item.
  for (int l = 0; l < DbgHorario->rowCount(); ++l)
    for (int c = 1; c < 5; ++c)
      if (QTableWidgetItem* i = DbgHorario->item(l, c))
        i->setFlags(Sim ? (i->flags() | Qt::ItemIsEditable) : (i->flags() & ~Qt::ItemIsEditable));
}

void TTabelaDentista::IncluirClick() {
  if (!PeqIncluir->isEnabled()) return;
  // An edit still open is dropped first, without asking.
  if (emEdicao_) CancelarClick();
  novo_ = Dentista();
  incluindo_ = true;
  // An empty old name marks an addition: GravarClick then gives no notice of a rename, and
  // CancelarClick goes back to the selected row.
  antigo_.clear();
  lido_ = Dentista();
  editando(true);
  mostraAtual();
  DbNome->setFocus();
}

void TTabelaDentista::EditarClick() {
  if (!PeqEditar->isEnabled()) {
    avisoDentista(ApelidoLogado + QStringLiteral(" Você não tem Direito a Alterar este arquivo, operação Abortada !!!"));
    DbgDentista->setFocus();
    return;
  }
  if (!atual()) return;
  antigo_ = atual()->Nome;
  // A copy taken before the first change, since horaMudou writes typed hours straight into the
  // list's record. GravaDentista gets it next to the new values.
  lido_ = *atual();
  editando(true);
  mostraAtual();
  DbNome->setFocus();
}

// Gives false when a field is refused, with the edit left open, and true once stored or when there
// is nothing to save.
bool TTabelaDentista::GravarClick() {
  Dentista* d = atual();
  if (!emEdicao_ || !d) return true;
  // The fields are gathered in a copy, so a refusal further down leaves the listed record's names,
  // dates and address as they were. The hours come along with the copy, as horaMudou already put
  // them there.
  Dentista v = *d;
  v.Nome = DbNome->text().trimmed();
  v.Cro = DbCro->text().trimmed();
  v.Especialidade = DbEspecialidade->text().trimmed();
  v.TelefoneResidencial = DbTelefoneResidencial->text().trimmed();
  v.TelefoneComercial = DbTelefoneComercial->text().trimmed();
  for (QLineEdit* c : {DbNascimento, DbDemissao})
    if (dataDentistaRecusada(c)) {
      MostraMensagem(QStringLiteral("Data Invalida !!!"), QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0,
                     0);
      c->setFocus();
      return false;
    }
  v.Nascimento = leDataDentista(DbNascimento);
  v.Demissao = leDataDentista(DbDemissao);
  // The mask's blank form holds no digit: no CPF typed.
  v.Cpf = DbCpf->text().contains(QRegularExpression(QStringLiteral("\\d"))) ? DbCpf->text() : QString();
  v.Identidade = DbIdentidade->text().trimmed();
  v.Email = DbEmail->text().trimmed();
  for (const ColunaEnderecoDentista& c : ColunasEnderecoDentista()) {
    const QString nome = QLatin1String(c.Nome);
    if (auto* e = findChild<QLineEdit*>(QStringLiteral("Db") + nome)) v.Endereco.insert(nome, e->text().trimmed());
    else if (auto* uf = findChild<QComboBox*>(QStringLiteral("Db") + nome)) v.Endereco.insert(nome, uf->currentText());
  }
  const QString comissao = DbComissao->text().trimmed();
  // An empty commission is read as 0 and not refused.
  const NumeroDigitado n = LeNumeroDigitado(comissao.isEmpty() ? QStringLiteral("0") : comissao);
  if (!n.Valido) {
    avisoDentista(TextoNumeroRecusado(SessaoDoPrograma().Apelido(), QStringLiteral("% Comissão"), n));
    DbComissao->setFocus();
    return false;
  }
  v.Comissao = n.Valor;
  // Checked here but told only after the e-mail check, so when both fail the user hears about the
  // e-mail first.
  const RecusaDentista r = ChecaDentista(kvrede::rede(), v.Nome, v.Especialidade, v.Cpf);
  // An e-mail the shared check refuses (it tells why) stops the save at once, on
  // its field of the complementary page.
  if (!v.Email.isEmpty() && !ValidaEmail(SessaoDoPrograma().Apelido(), v.Email, false)) {
    PgDentista->setCurrentWidget(PgComplemento);
    DbEmail->setFocus();
    return false;
  }
  if (!r.Texto.isEmpty()) {
    avisoDentista(r.ComApelido ? ApelidoLogado + r.Texto : r.Texto);
    (r.Coluna == u"Especialidade" ? DbEspecialidade : r.Coluna == u"Cpf" ? DbCpf : DbNome)->setFocus();
    return false;
  }
  // Only a changed name on an existing professional shows this notice. It is taken down again on
  // all three ways out: stored, refused and failed.
  if (!antigo_.isEmpty() && antigo_ != v.Nome)
    MostraAlerta(QStringLiteral("Alterando Nome do Dentistas nos Agendamentos, Aguarde..."));
  try {
    GravaDentista(kvrede::rede(), SessaoDoPrograma().Apelido(), v, lido_);
  } catch (const ERecusaLancamento& e) {
    // Refused on what another workstation changed meanwhile: nothing stored,
    // the edit stays for another choice.
    MostraAlerta(QString());
    avisoDentista(e.mensagem());
    DbEspecialidade->setFocus();
    return false;
  } catch (...) {
    MostraAlerta(QString());
    throw;
  }
  MostraAlerta(QString());
  // Cleared before carrega, since atual() would otherwise go on giving novo_ instead of the row
  // just stored.
  incluindo_ = false;
  editando(false);
  carrega(v.Nome);
  // Must follow editando(false), which blanks this label.
  LbStatus->setText(QStringLiteral("Gravado"));
  DbgDentista->setFocus();
  return true;
}

void TTabelaDentista::CancelarClick() {
  // Cleared first, so that atual() in the next call to carrega means the selected row and not the
  // dropped addition.
  incluindo_ = false;
  editando(false);
  // After an edit the edited name is selected again, after an addition the row that was selected.
  // Reading the list again also undoes the hours horaMudou had already changed in memory.
  carrega(antigo_.isEmpty() && atual() ? atual()->Nome : antigo_);
  DbgDentista->setFocus();
}

void TTabelaDentista::ExcluirClick() {
  if (!PeqExcluir->isEnabled()) return;
  if (dentistas_.isEmpty()) {
    avisoDentista(ApelidoLogado + QStringLiteral(", Impossível Excluir, Arquivo Vazio !!!"));
    return;
  }
  Dentista* d = atual();
  if (!d || !perguntaDentista(ApelidoLogado + QStringLiteral(", Deseja Excluir este Registro ?"))) return;
  // Existing agenda entries stop the deletion and leave the list as it is. A record already
  // deleted elsewhere is told, and the list is then read again as after a normal deletion.
  switch (ExcluiDentista(kvrede::rede(), *d)) {
    case ExclusaoDentista::ComAgenda:
      avisoDentista(ApelidoLogado + QStringLiteral(", Impossível Excluir, Pois existem dados em Marcação de Agenda, "
                                                   "exclua primeiro estes depois volte e exclua !!!"));
      return;
    case ExclusaoDentista::JaExcluido:
      avisoDentista(ApelidoLogado + QStringLiteral(", o profissional ") + d->Nome +
                    QStringLiteral(" foi excluído por outra estação !!!"));
      break;
    case ExclusaoDentista::Excluido:
      break;
  }
  carrega();
}

// Checks a typed cell of the hours grid and stores it at once in the record in memory; the
// database sees it only when GravarClick runs.
void TTabelaDentista::horaMudou(QTableWidgetItem* i) {
  if (preenchendo_ || !emEdicao_) return;
  Dentista* d = atual();
  if (!d) return;
  // The inverse of the row layout: row 7 gives day 2 and period 1, Wednesday afternoon.
  const int dia = i->row() / 3, p = i->row() % 3;
  PeriodoAtendimento& a = d->Horario[dia][p];
  // The setText calls below emit itemChanged again; without this flag they would call this method
  // from within itself.
  preenchendo_ = true;
  if (i->column() == 1) {
    a.Ini = horaDentista(i->text());
    i->setText(a.Ini);
    // Clearing a start clears its end.
    if (a.Ini.isEmpty()) {
      a.Fim.clear();
      DbgHorario->item(i->row(), 2)->setText(QString());
    }
  } else if (i->column() == 2) {
    const QString fim = horaDentista(i->text());
    // The end must be later than the start on the same day: 13:00 (780) to 12:00 (720) is refused,
    // and so are equal times and 22:00 to 02:00. A refused end goes back to the one held before.
    if (!a.Ini.isEmpty() && minutosDentista(a.Ini) >= minutosDentista(fim)) {
      preenchendo_ = false;
      avisoDentista(ApelidoLogado + QStringLiteral(", A Hora Fim não Pose ser menor ou igual a Inicial !!!"),
                    QStringLiteral("Erro"));
      preenchendo_ = true;
      i->setText(a.Fim);
    } else {
      a.Fim = fim;
      i->setText(fim);
    }
  } else if (i->column() == 3 || i->column() == 4) {
    // Minutes and chairs typed the shop's way ("1.000" is a thousand); one that
    // is no whole number is told and the cell keeps what it held.
    int& guardado = i->column() == 3 ? a.Int : a.Cad;
    const QString texto = i->text().trimmed();
    // Whole numbers from 0 to 9999. An empty text is accepted whatever the reading says, as a way
    // to clear the cell.
    const NumeroDigitado lido = LeNumeroDigitado(texto, LimitesNumero{0, 9999, false});
    if (texto.isEmpty() || lido.Valido) {
      guardado = int(lido.Valor);
      i->setText(guardado ? QString::number(guardado) : QString());
    } else {
      // The old value is put back before the message, while the flag still covers the change.
      i->setText(guardado ? QString::number(guardado) : QString());
      preenchendo_ = false;
      avisoDentista(TextoNumeroRecusado(ApelidoLogado, DbgHorario->horizontalHeaderItem(i->column())->text(), lido),
                    QStringLiteral("Erro"));
      return;
    }
  }
  preenchendo_ = false;
}

void TTabelaDentista::MontarClick() {
  const Dentista* d = atual();
  // Not offered during an edit, when the record in memory may hold hours that are not stored yet.
  if (!d || emEdicao_) return;
  // Today's date comes from the server and not from this computer's clock. Both fields start with
  // it, so confirming unchanged covers a single day.
  const QString hoje = AgoraServidor(kvrede::rede()).DataTexto;
  MontaInicio->setText(hoje);
  MontaFim->setText(hoje);
  LbCabecalhoAgenda->setText(perfil_.Cabecalho + d->Nome);
  PnMontarAgenda->show();
  MontaInicio->setFocus();
  MontaInicio->setCursorPosition(0);
}

void TTabelaDentista::SigaMontagemClick() {
  const Dentista* d = atual();
  if (!d) return;
  // Both dates through the shared date check, which tells a wrong one, focuses
  // it and ends the generation.
  // Each read as shown: a two-digit year is 20yy, the day's first place left
  // blank that day, a blank inside the day ("1 /12/2026", which the field's
  // text gives as "1/12/2026") no date.
  const auto dataMontagem = [](QLineEdit* Campo, const QString& Rotulo) {
    return ValidaDataDigitada(SessaoDoPrograma().Apelido(), TextoDoCampo(Campo), Rotulo, Campo);
  };
  const QDate inicio = dataMontagem(MontaInicio, QStringLiteral("a data Início"));
  const QDate fim = dataMontagem(MontaFim, QStringLiteral("a data Fim"));
  const RecusaMontagemAgenda r = ChecaMontagemAgenda(d->Horario, perfil_.ComCadeiras);
  if (!r.Texto.isEmpty()) {
    // The panel gives way to the hours page, so that the cell at fault can be seen and selected.
    PnMontarAgenda->hide();
    PgDentista->setCurrentWidget(PgHorario);
    avisoDentista(ApelidoLogado + u' ' + r.Texto);
    // Friday night is row 4*3+2 = 14; the column is 4 when the chairs are at fault and 3 for the
    // interval.
    DbgHorario->setCurrentCell(r.Dia * 3 + r.Periodo, r.Cadeiras ? 4 : 3);
    DbgHorario->setFocus();
    return;
  }
  const QString recusa = GeraAgenda(kvrede::rede(), d->Recno, d->Nome, d->Horario, inicio, fim, ApelidoLogado, [this](QDate dia) {
    LbCabecalhoAgenda->setText(dia.toString(QStringLiteral("dd/MM/yyyy")));
    // Drawn at once: a plain update would wait for the event loop, which gets control back only
    // after the generation.
    LbCabecalhoAgenda->repaint();
  });
  if (!recusa.isEmpty()) {
    // The progress dates have overwritten the heading, so it is restored; the panel stays open for
    // other dates.
    LbCabecalhoAgenda->setText(perfil_.Cabecalho + d->Nome);
    avisoDentista(ApelidoLogado + u' ' + recusa);
    MontaFim->setFocus();
    return;
  }
  PnMontarAgenda->hide();
  MostraMensagem(ApelidoLogado + QStringLiteral(", Geração de Agenda realizada com Sucesso !!!"),
                 QStringLiteral("Sucesso"), QStringLiteral("OK"), 0, clGreen, 0, 0);
  mostraAgenda();
  DbgDentista->setFocus();
}

void TTabelaDentista::PesquisarClick() {
  if (emEdicao_) return;
  EdCliente->clear();
  PnPesquisar->show();
  EdCliente->setFocus();
}

void TTabelaDentista::SigaPesquisarClick() {
  // The position found in dentistas_ is also the grid's row, as carrega fills the two in step; a
  // negative one means no match, and the selection stays.
  const int l = LocalizaDentista(dentistas_, EdCliente->text());
  fechaPainel(PnPesquisar);
  // The row change runs the selection handler, which shows the professional found.
  if (l >= 0) DbgDentista->setCurrentCell(l, 1);
}

void TTabelaDentista::ImprimirClick() {
  CkSintetico->setChecked(true);
  SigaImprimir->setEnabled(true);
  PnImprimir->show();
  CkSintetico->setFocus();
}

void TTabelaDentista::fechaPainel(QWidget* Painel) {
  Painel->hide();
  DbgDentista->setFocus();
}

void TTabelaDentista::dataNula(QLineEdit* Campo) {
  // The mask's blank form holds no date: the date is cleared.
  if (!dataDentistaRecusada(Campo)) return;
  // Cleared before the message opens, so that a further loss of focus finds a blank field and
  // doesn't tell the same date again.
  Campo->clear();
  MostraMensagem(QStringLiteral("Data Invalida !!!"), QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
}

void TTabelaDentista::ExcluirAgendaClick() {
  const int l = DbgAgenda->currentRow();
  if (l < 0 || l >= agenda_.size()) return;
  if (!perguntaDentista(ApelidoLogado + QStringLiteral(", Deseja Excluir este Registro ?"))) return;
  // The weekday tab and agenda_ belong together, because changing the tab reads the list again.
  const QString recusa = ExcluiSlotAgenda(kvrede::rede(), PgSemana->currentIndex(), agenda_[l], ApelidoLogado);
  if (!recusa.isEmpty()) avisoDentista(recusa);
  // Read again even after a refusal, so that the grid shows what is stored now.
  mostraAgenda();
}

bool TTabelaDentista::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    ReiniciaTempoFilme();
    auto* k = static_cast<QKeyEvent*>(e);
    // Escape leaves one level at a time: an open panel first, then the edit, and only then the
    // window.
    if (k->key() == Qt::Key_Escape) {
      if (PnPesquisar->isVisible()) fechaPainel(PnPesquisar);
      else if (PnImprimir->isVisible()) fechaPainel(PnImprimir);
      else if (PnMontarAgenda->isVisible()) fechaPainel(PnMontarAgenda);
      else if (emEdicao_) CancelarClick();
      else Close();
      return true;
    }
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && o == EdCliente) {
      SigaPesquisarClick();
      return true;
    }
    // Same as the include button; IncluirClick itself tests whether the user may add.
    if (k->key() == Qt::Key_Insert && o == DbgDentista) {
      kv::protegido([this] { IncluirClick(); })();
      return true;
    }
    if (k->key() == Qt::Key_F3 && o == DbEspecialidade && emEdicao_) {
      kv::protegido([this] {
        const QString e = AbreAjudaF3(QStringLiteral("espdente"), QStringLiteral("rede"), QStringLiteral("Descricao"),
                                      QString(), QString(), QStringLiteral("Especialidades"), 300, 0, 0, 350, nullptr,
                                      QStringLiteral("Descricao"), QString(), nullptr, QString(), true, QString(),
                                      perfil_.DireitoEspecialidade);
        // Leaving the list without a choice gives an empty text, and the specialty typed before is
        // kept.
        if (!e.isEmpty()) DbEspecialidade->setText(e);
      })();
      return true;
    }
    // Enter on the e-mail field saves the record, as the save button does.
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && o == DbEmail && emEdicao_) {
      kv::protegido([this] { GravarClick(); })();
      return true;
    }
  }
  // Checked on leaving the field, and only during an edit. The event still goes on to the base
  // class, so the change of focus takes place as usual.
  if (e->type() == QEvent::FocusOut && (o == DbNascimento || o == DbDemissao) && emEdicao_)
    kv::protegido([this, o] { dataNula(static_cast<QLineEdit*>(o)); })();
  return TForm::eventFilter(o, e);
}

void InstalaEditarDentista() {
  // The text passed by the caller is not used: each opening creates a new window with the whole
  // list.
  DefineAberturaRegistroTabela(QStringLiteral("dentista"),
                               [](const QString&) { (new TTabelaDentista())->EditarDentista(); });
}
