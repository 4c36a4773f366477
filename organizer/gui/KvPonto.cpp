/*
 * Runs the time clock: one page registers a punch, the other shows and corrects an employee's
 * sheet. On the first, the name loads the employee, the password leads to registraAgora, which
 * proposes a punch, and SigaClick stores it. On the second, folha_ holds the sheet and both grids
 * show it row for row; an edit goes to folha_ first and is stored when its row is left or saved.
 * pendentePonto_ and pendenteAjuste_ hold the edited row of each grid, -1 for none, and
 * preenchendo_ silences the grids while code changes them.
 */
#include "organizer/gui/KvPonto.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <memory>
#include <utility>

#include "app/core/FrmVariaveis.h"
#include "common/KvOcioso.h"
#include "common/SessaoPrograma.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/F3Sql.h"
#include "common/gui/KvCalendario.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "reports/LayoutRelatorio.h"
#include "reports/gui/PrGen01.h"
#include "reports/gui/PreImpNw.h"
#include "tables/gui/Tabelas.h"

namespace {

// The position of a title is the column number used further down: 6 to 9 are the planned times,
// the editable ones. Moving a title means changing preencheGrades, itemPontoMudou and
// gravaPrevisto as well.
const char* const TitulosPontoReal[] = {"Dia",          "Data",         "Entrada 1",     "Saída 1",      "Entrada 2",
                                        "Saída 2",      "Prev - Ent 1", "Prev - Saí 1",  "Prev - Ent  2", "Prev - Saí 2",
                                        "Prev.",        "Real",         "Fora hor",      "Saldo"};
const char* const TitulosPontoAjustado[] = {"Dia", "Data", "Entrada 1", "Saída 1", "Entrada 2", "Saída 2",
                                            "Motivo Ocorrência [ F3 ]"};
// Has to match the place of the reason among the titles above. Columns 2 to 5 are times, and
// itemAjusteMudou treats an editable column other than this one as a time.
constexpr int ColunaMotivoPonto = 6;

// Text that does not fit the format gives an invalid date, not an error.
QDate lePontoData(const QString& t) { return QDate::fromString(t, QStringLiteral("dd/MM/yyyy")); }

void avisoPonto(const QString& Texto) {
  MostraMensagem(Texto, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
}

// A period's start or end typed but no date ("5 /12/2026", 31/02/2026) is told
// naming its box, where the period check would say the end is not after the
// start; the box is given back, none when both are dates or left blank.
QLineEdit* dataDoPeriodoRecusada(const QString& Apelido, QLineEdit* Inicio, QLineEdit* Fim) {
  for (const auto& [campo, rotulo] : {std::pair{Inicio, "a data Início"}, std::pair{Fim, "a data Fim"}}) {
    // A blank box is passed over here and left to ChecaFolhaPonto, which both callers run next.
    if (DataNaoDigitada(TextoDoCampo(campo)) || DataDoCampo(campo).isValid()) continue;
    avisoPonto(TextoDataIncorreta(Apelido, QString::fromUtf8(rotulo)));
    return campo;
  }
  return nullptr;
}

QTableWidgetItem* celulaPonto(const QString& Texto, bool Editavel) {
  auto* i = new QTableWidgetItem(Texto);
  // A new table item is editable by default, so the flags are built from nothing and editing is
  // added only on request.
  Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  if (Editavel) f |= Qt::ItemIsEditable;
  i->setFlags(f);
  return i;
}

void preparaGradePonto(QTableWidget* t, const char* const* Titulos, int N) {
  QStringList l;
  for (int c = 0; c < N; ++c) l << QString::fromUtf8(Titulos[c]);
  t->setColumnCount(N);
  t->setHorizontalHeaderLabels(l);
  t->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background: navy; color: white; }"));
  t->verticalHeader()->hide();
}

// The report's rows: the work table with its dates and times as they print.
struct DadosFolhaPonto {
  explicit DadosFolhaPonto(TZConnection* c) : Consulta(c) {}
  TZQuery Consulta;
  // Holds the address of the query beside it, so the query is declared first and the object must
  // not be copied or moved.
  TDataSource Fonte{&Consulta};
};

}  // namespace

TPontoEletronico::TPontoEletronico(QWidget* owner) : TForm(owner) {
  setupUi(this);
  OnClose = [](QObject*, TCloseAction& Acao) { Acao = caFree; };
  // Enter acts in the name, password and employee fields (see eventFilter).
  EnterMudaCampo = false;
  for (QPushButton* b : {SigaEntradaManha, SigaSaidaManha, SigaEntradaTarde, SigaSaidaTarde, BtMontarFolhaPonto})
    b->setIcon(QIcon(CaminhoPrograma(QStringLiteral("\\bmp\\siga.bmp"))));
  Preview->setIcon(QIcon(CaminhoPrograma(QStringLiteral("\\bmp\\preview.bmp"))));
  Gravar->setIcon(QIcon(CaminhoPrograma(QStringLiteral("\\bmp\\gravar.bmp"))));
  BtOcorrencia->setIcon(QIcon(CaminhoPrograma(QStringLiteral("\\bmp\\modulo.bmp"))));
  Cancelar->setIcon(QIcon(CaminhoPrograma(QStringLiteral("\\bmp\\cancelar.bmp"))));
  for (QPushButton* b : {Saida, AutorizacaoSenhaSaida})
    b->setIcon(QIcon(CaminhoPrograma(QStringLiteral("\\bmp\\saida.bmp"))));
  preparaGradePonto(DbgPonto, TitulosPontoReal, 14);
  preparaGradePonto(DbgAjustado, TitulosPontoAjustado, 7);

  podeOcorrencia_ = TemDireito(QStringLiteral("pontoeletronicoocorrenciaver"));
  // Opens columns 6 to 9 of the first grid to editing. The second grid and the occurrence box ask
  // for alteraAjuste_ together with administra_, which showEvent reads.
  alteraPrevisto_ = TemDireito(QStringLiteral("pontoeletronicoalterarprevisto"));
  alteraAjuste_ = TemDireito(QStringLiteral("pontoeletronicoadministracaoalterar"));
  BtOcorrencia->setEnabled(podeOcorrencia_);

  const auto clique = [this](QPushButton* b, auto f) {
    connect(b, &QPushButton::clicked, this, [this, f](bool) { kv::protegido([this, f] { (this->*f)(); })(); });
  };
  for (QPushButton* b : {SigaEntradaManha, SigaSaidaManha, SigaEntradaTarde, SigaSaidaTarde})
    clique(b, &TPontoEletronico::SigaClick);
  clique(BtMontarFolhaPonto, &TPontoEletronico::BtMontarFolhaPontoClick);
  connect(Gravar, &QPushButton::clicked, this, [this](bool) { kv::protegido([this] { GravarClick(); })(); });
  clique(Cancelar, &TPontoEletronico::CancelarClick);
  clique(Preview, &TPontoEletronico::PreviewClick);
  clique(BtOcorrencia, &TPontoEletronico::BtOcorrenciaClick);
  connect(Saida, &QPushButton::clicked, this, [this](bool) { Close(); });
  connect(AutorizacaoSenhaSaida, &QPushButton::clicked, this, [this](bool) { Close(); });
  connect(ImInicio, &QToolButton::clicked, this, [this](bool) { MostraCalendario(DataInicio, nullptr, 0, 0); });
  connect(ImFim, &QToolButton::clicked, this, [this](bool) { MostraCalendario(DataFim, nullptr, 0, 0); });
  // The signal also fires while showEvent picks the first page. mostrado_ holds it back until
  // then, and showEvent calls pgChange itself, so the sheet is not built twice.
  connect(Pg, &QTabWidget::currentChanged, this, [this](int) {
    if (mostrado_) kv::protegido([this] { pgChange(); })();
  });
  connect(CbNome, &QComboBox::activated, this, [this](int) { kv::protegido([this] { cbNomeChange(); })(); });
  connect(CbFuncionario, &QComboBox::activated, this,
          [this](int) { kv::protegido([this] { cbFuncionarioChange(); })(); });
  connect(DbgPonto, &QTableWidget::itemChanged, this,
          [this](QTableWidgetItem* i) { kv::protegido([this, i] { itemPontoMudou(i); })(); });
  connect(DbgAjustado, &QTableWidget::itemChanged, this,
          [this](QTableWidgetItem* i) { kv::protegido([this, i] { itemAjusteMudou(i); })(); });
  // Leaving an edited row saves it, as a dataset posts when it scrolls; a refusal
  // keeps the row.
  connect(DbgPonto, &QTableWidget::currentCellChanged, this, [this](int l, int, int anterior, int) {
    // Moving inside the row leaves the edit waiting. A move made under preenchendo_ is ignored
    // too, because gravaPrevisto puts the cursor back on a refused row that way and would
    // otherwise be started again.
    if (l != anterior && pendentePonto_ >= 0 && !preenchendo_)
      kv::protegido([this] { gravaPrevisto(); })();
  });
  connect(DbgAjustado, &QTableWidget::currentCellChanged, this, [this](int l, int, int anterior, int) {
    if (preenchendo_) return;
    if (l != anterior && pendenteAjuste_ >= 0) kv::protegido([this] { GravarClick(); })();
    // Reads the current row afresh and not l, because a refused save has just moved the cursor
    // back to the row it came from.
    mostraDetalhe();
  });
  // textEdited fires for typing but not for setText, so mostraDetalhe can fill the box without
  // marking the day as changed.
  connect(DbOcorrencia, &QLineEdit::textEdited, this, [this](const QString& t) {
    const int l = DbgAjustado->currentRow();
    if (l < 0 || l >= folha_.Dias.size()) return;
    folha_.Dias[l].Ocorrencia = t;
    pendenteAjuste_ = l;
  });
  for (QWidget* w : std::initializer_list<QWidget*>{CbNome, EdSenha, CbFuncionario, DataPonto, DataInicio, DataFim,
                                                    DbgPonto, DbgAjustado, DbOcorrencia})
    w->installEventFilter(this);
  for (QLineEdit* e : {DbEntradaTurnoUm, DbSaidaTurnoUm, DbEntradaTurnoDois, DbSaidaTurnoDois}) e->installEventFilter(this);
}

// As the boxes show them: text() drops the mask's blanks (" 5/03/2026" was no date).
QDate TPontoEletronico::inicio() const { return DataDoCampo(DataInicio); }
QDate TPontoEletronico::fim() const { return DataDoCampo(DataFim); }

// Gives null when no field stands for the punch, which registraAgora takes as nothing to propose.
QLineEdit* TPontoEletronico::campoBatida(BatidaPonto b) const {
  switch (b) {
    case BatidaPonto::EntradaTurnoUm: return DbEntradaTurnoUm;
    case BatidaPonto::SaidaTurnoUm: return DbSaidaTurnoUm;
    case BatidaPonto::EntradaTurnoDois: return DbEntradaTurnoDois;
    case BatidaPonto::SaidaTurnoDois: return DbSaidaTurnoDois;
    default: return nullptr;
  }
}

// Has to cover the same punches as campoBatida: registraAgora tests only the field and then uses
// this button without a check of its own.
QPushButton* TPontoEletronico::sigaBatida(BatidaPonto b) const {
  switch (b) {
    case BatidaPonto::EntradaTurnoUm: return SigaEntradaManha;
    case BatidaPonto::SaidaTurnoUm: return SigaSaidaManha;
    case BatidaPonto::EntradaTurnoDois: return SigaEntradaTarde;
    case BatidaPonto::SaidaTurnoDois: return SigaSaidaTarde;
    default: return nullptr;
  }
}

void TPontoEletronico::showEvent(QShowEvent* e) {
  TForm::showEvent(e);
  // Qt sends a show event each time the window is shown again; the lists, the dates and the first
  // page are prepared only once.
  if (mostrado_) return;
  // Today's date is asked for over the database connection and not taken from the machine's own
  // clock.
  hoje_ = lePontoData(AgoraServidor(kvrede::rede()).DataTexto);
  const QStringList nomes = FuncionariosPonto(kvrede::rede());
  CbNome->addItems(nomes);
  CbFuncionario->addItems(nomes);
  // findText gives -1 when the logged user is not among the employees. The box then has no choice,
  // and cbNomeChange takes that as no employee.
  CbNome->setCurrentIndex(CbNome->findText(ApelidoLogado));
  CbFuncionario->setCurrentIndex(CbFuncionario->findText(ApelidoLogado));
  const PeriodoPonto p = PeriodoDoMes(hoje_);
  DataPonto->setText(p.MesAno);
  DataInicio->setText(p.Inicio.toString(QStringLiteral("dd/MM/yyyy")));
  DataFim->setText(p.Fim.toString(QStringLiteral("dd/MM/yyyy")));
  administra_ = TemDireito(QStringLiteral("pontoeletronicoadministracao"));
  const QString cor = administra_ ? QStringLiteral("background: white;") : QStringLiteral("background: silver;");
  DbgAjustado->setStyleSheet(QStringLiteral("QTableWidget { %1 }").arg(cor));
  DbOcorrencia->setReadOnly(!administra_ || !alteraAjuste_);
  CbFuncionario->setEnabled(true);
  // A machine that may not register punches loses the first page altogether and opens on the
  // sheet.
  if (!MicroRegistraPonto(MicrosDoPonto(), IdentificacaoMicro)) {
    avisoPonto(ApelidoLogado + QStringLiteral(", Este Micro não está Cadastrado para Lançamento de Ponto !!!"));
    Pg->setTabVisible(0, false);
    Pg->setCurrentIndex(1);
  } else {
    Pg->setCurrentIndex(0);
  }
  // From here on the tab signal runs pgChange. The first preparation is called by hand below, with
  // the employee loaded before the page decides where the focus goes.
  mostrado_ = true;
  if (Pg->currentIndex() == 0) cbNomeChange();
  pgChange();
}

void TPontoEletronico::pgChange() {
  const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
  // The hidden page gives up its size, so the registration page stays compact.
  for (int i = 0; i < Pg->count(); ++i) {
    const auto p = i == Pg->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored;
    Pg->widget(i)->setSizePolicy(p, p);
  }
  if (Pg->currentIndex() == 1) {
    // Takes nine tenths of the free screen, with 20 more in height, and centres the window. On a
    // free area of 1920 by 1040 that is 1728 by 956, placed 96 from the left and 42 from the top.
    resize(tela.width() * 9 / 10, tela.height() * 9 / 10 + 20);
    move(tela.x() + (tela.width() - width()) / 2, tela.y() + (tela.height() - height()) / 2);
    (CbFuncionario->isEnabled() ? static_cast<QWidget*>(CbFuncionario) : DataPonto)->setFocus();
    BtMontarFolhaPontoClick();
  } else {
    // The minimum size is dropped first, so that the window can shrink from the sheet's size to
    // what the registration page needs.
    setMinimumSize(0, 0);
    resize(minimumSizeHint());
    move(tela.x() + (tela.width() - width()) / 2, tela.y() + (tela.height() - height()) / 2);
    if (CbNome->currentIndex() >= 0) EdSenha->setFocus();
    else CbNome->setFocus();
  }
}

// ---------------------------------------------------------------------------
// Registering a punch
// ---------------------------------------------------------------------------

void TPontoEletronico::cbNomeChange() {
  // The punch prepared for the previous name goes, together with its times, highlight and buttons.
  // registraAgora fills them again, after the new employee's password was accepted.
  preparo_ = PreparoBatida();
  for (QLineEdit* e : {DbEntradaTurnoUm, DbSaidaTurnoUm, DbEntradaTurnoDois, DbSaidaTurnoDois,
                       DbEntradaPrevistaTurnoUm, DbSaidaPrevistaTurnoUm, DbEntradaPrevistaTurnoDois,
                       DbSaidaPrevistaTurnoDois}) {
    e->clear();
    e->setStyleSheet(QString());
  }
  for (QPushButton* b : {SigaEntradaManha, SigaSaidaManha, SigaEntradaTarde, SigaSaidaTarde}) b->setEnabled(false);
  EdSenha->clear();
  if (CbNome->currentIndex() < 0) {
    funcionario_ = FuncionarioPonto();
    ImFoto->clear();
    CbNome->setFocus();
    return;
  }
  funcionario_ = LeFuncionarioPonto(kvrede::rede(), CbNome->currentText());
  QPixmap foto;
  // loadFromData fails on bytes that are no picture; the label is then cleared, as for an employee
  // without a photo, so the previous face does not stay.
  if (!funcionario_.Foto.isEmpty() && foto.loadFromData(funcionario_.Foto))
    ImFoto->setPixmap(foto.scaled(ImFoto->minimumSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  else ImFoto->clear();
  EdSenha->setFocus();
}

void TPontoEletronico::EntraSenha() {
  if (EdSenha->text().trimmed().isEmpty()) {
    avisoPonto(QStringLiteral("Senha em Branco !!!"));
    EdSenha->setFocus();
    return;
  }
  if (!SenhaPontoConfere(EdSenha->text().toUpper(), funcionario_.Senha.toUpper(), funcionario_.DireitoSenha) &&
      !SenhaPontoConfere(EdSenha->text(), funcionario_.Senha, funcionario_.DireitoSenha)) {
    avisoPonto(QStringLiteral("Senha Incorreta para [") + CbNome->currentText() + QStringLiteral("] !!!"));
    EdSenha->setFocus();
    return;
  }
  // An accepted password only brings the proposal on screen. Storing it takes a second step,
  // SigaClick.
  registraAgora();
}

// Runs after the password and again when SigaClick could not store the proposal, so it reads the
// day anew each time and replaces preparo_ as a whole.
void TPontoEletronico::registraAgora() {
  preparo_ = PreparaBatida(kvrede::rede(), CbNome->currentText(), inicio(), fim());
  if (!preparo_.Mensagem.isEmpty()) {
    avisoPonto(preparo_.Mensagem);
    CbNome->setFocus();
    return;
  }
  const DiaPonto& d = preparo_.Dia;
  DbEntradaPrevistaTurnoUm->setText(d.EntradaPrevista[0]);
  DbSaidaPrevistaTurnoUm->setText(d.SaidaPrevista[0]);
  DbEntradaPrevistaTurnoDois->setText(d.EntradaPrevista[1]);
  DbSaidaPrevistaTurnoDois->setText(d.SaidaPrevista[1]);
  DbEntradaTurnoUm->setText(d.Entrada[0]);
  DbSaidaTurnoUm->setText(d.Saida[0]);
  DbEntradaTurnoDois->setText(d.Entrada[1]);
  DbSaidaTurnoDois->setText(d.Saida[1]);
  QLineEdit* campo = campoBatida(preparo_.Batida);
  // Without a field the day's times stay on view and no punch is proposed.
  if (!campo) {
    CbNome->setFocus();
    return;
  }
  // The proposed time is laid over the day's own values in yellow; it is not stored yet.
  campo->setText(preparo_.Hora);
  campo->setStyleSheet(QStringLiteral("background: yellow; color: black; font-weight: bold;"));
  sigaBatida(preparo_.Batida)->setEnabled(true);
  sigaBatida(preparo_.Batida)->setDefault(true);
  // With the focus here, Enter confirms the punch through eventFilter.
  campo->setFocus();
}

void TPontoEletronico::SigaClick() {
  if (preparo_.Batida == BatidaPonto::Nenhuma) return;
  // The planned times of the day are checked before the punch is stored, and a refusal there
  // leaves the proposal on screen.
  const RecusaPonto r = ChecaPrevistoPonto(preparo_.Dia);
  if (!r.Texto.isEmpty()) {
    avisoPonto(r.Texto);
    return;
  }
  const BatidaGravada g = GravaBatida(kvrede::rede(), preparo_);
  // Storing can fail in two ways: the proposed hour has passed, or another workstation has
  // registered the time meanwhile. Either way the user has to confirm a new proposal, and the old
  // one is not stored by force.
  if (g != BatidaGravada::Gravada) {
    avisoPonto(ApelidoLogado + (g == BatidaGravada::HoraMudou
                                    ? QStringLiteral(", o horário [") + preparo_.Hora +
                                          QStringLiteral("] já passou, confira o horário de agora e confirme de novo !!!")
                                    : QStringLiteral(", este horário acabou de ser registrado em outro micro, confira o "
                                                     "novo registro e confirme de novo !!!")));
    // Comes after the message, which quotes the hour of the old proposal; this call overwrites it.
    registraAgora();
    return;
  }
  // A stored punch closes the window, so one opening registers at most one punch.
  Close();
}

// ---------------------------------------------------------------------------
// The sheet
// ---------------------------------------------------------------------------

void TPontoEletronico::cbFuncionarioChange() {
  // Without the administration right the sheet stays the logged user's.
  if (!administra_) CbFuncionario->setCurrentIndex(CbFuncionario->findText(ApelidoLogado));
}

void TPontoEletronico::BtMontarFolhaPontoClick() {
  // The rows waiting to be saved belong to the sheet about to be replaced. Their numbers would
  // point at other days in the new one.
  pendentePonto_ = pendenteAjuste_ = -1;
  const QString nome = CbFuncionario->currentText();
  // The dates are judged only once an employee is chosen. Without one the check below refuses, and
  // the focus goes to the employee box.
  if (!nome.trimmed().isEmpty())
    if (QLineEdit* c = dataDoPeriodoRecusada(ApelidoLogado, DataInicio, DataFim)) {
      // A refused period empties the sheet and both grids, so the old rows are not taken for those
      // of the dates now in the boxes.
      folha_ = FolhaPonto();
      preencheGrades();
      c->setFocus();
      return;
    }
  const QString recusa = ChecaFolhaPonto(nome, inicio(), fim());
  if (!recusa.isEmpty()) {
    folha_ = FolhaPonto();
    preencheGrades();
    avisoPonto(recusa);
    (nome.trimmed().isEmpty() ? static_cast<QWidget*>(CbFuncionario) : DataInicio)->setFocus();
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Qt stacks override cursors, so each one set has to be taken off once. The exception is caught
  // only for that and then passed on.
  try {
    folha_ = MontaFolhaPonto(kvrede::rede(), nome, inicio(), fim());
  } catch (...) {
    QApplication::restoreOverrideCursor();
    throw;
  }
  QApplication::restoreOverrideCursor();
  // Read again with each sheet, because a window left open past midnight would go on totalling
  // with the day before. GravarClick uses this date.
  hoje_ = lePontoData(AgoraServidor(kvrede::rede()).DataTexto);
  preencheGrades();
}

void TPontoEletronico::preencheGrades() {
  // Setting items and moving the current cell fire the grids' signals. Without the flag, filling
  // would mark rows as edited and could start a save.
  preenchendo_ = true;
  const int n = int(folha_.Dias.size());
  DbgPonto->setRowCount(n);
  DbgAjustado->setRowCount(n);
  for (int l = 0; l < n; ++l) {
    const DiaPonto& d = folha_.Dias[l];
    // Days and calculations run in parallel, so folha_ must hold one calculation for each day, in
    // the same order.
    const CalculoDiaPonto& c = folha_.Calculos[l];
    const QString data = d.Data.toString(QStringLiteral("dd/MM/yyyy"));
    const QString real[14] = {c.Dia,        data,          d.Entrada[0],  d.Saida[0],   d.Entrada[1],
                              d.Saida[1],   d.EntradaPrevista[0], d.SaidaPrevista[0], d.EntradaPrevista[1],
                              d.SaidaPrevista[1], c.Previsto, c.Realizado, c.Descartado, c.Saldo};
    for (int col = 0; col < 14; ++col) {
      // Only the planned times can be typed over, and only with the right to change them; punches
      // and calculated columns are for reading.
      const bool editavel = alteraPrevisto_ && col >= 6 && col <= 9;
      auto* i = celulaPonto(real[col], editavel);
      const CorPonto cor = CorCelulaPonto(l, col, !editavel, c, d.Data);
      i->setBackground(QColor::fromRgb(cor.Fundo));
      i->setForeground(QColor::fromRgb(cor.Fonte));
      DbgPonto->setItem(l, col, i);
    }
    const QString ajuste[7] = {c.Dia, data, d.CorrecaoEntrada[0], d.CorrecaoSaida[0], d.CorrecaoEntrada[1],
                               d.CorrecaoSaida[1], d.Motivo};
    for (int col = 0; col < 7; ++col) {
      const bool editavel = administra_ && alteraAjuste_ && col >= 2;
      auto* i = celulaPonto(ajuste[col], editavel);
      // Cells that cannot be edited are grey. The others alternate by row: row 0 is white, row 1
      // light blue.
      i->setBackground(!editavel ? QColor(Qt::lightGray) : (l % 2 ? QColor(223, 239, 255) : QColor(Qt::white)));
      i->setForeground(Qt::black);
      DbgAjustado->setItem(l, col, i);
    }
  }
  DbgPonto->resizeColumnsToContents();
  DbgAjustado->resizeColumnsToContents();
  DbgAjustado->horizontalHeader()->setStretchLastSection(true);
  if (n) {
    DbgPonto->setCurrentCell(0, 0);
    DbgAjustado->setCurrentCell(0, 0);
  }
  // Totals and details follow by hand, since the signal that shows the details was silent when the
  // first cell was selected.
  preenchendo_ = false;
  mostraTotais();
  mostraDetalhe();
}

void TPontoEletronico::mostraTotais() {
  const TotaisPonto& t = folha_.Totais;
  LbPrevisto->setText(t.Previsto);
  LbRealizado->setText(t.Realizado);
  LbForaHorario->setText(t.ForaHorario);
  LbCredito->setText(t.Credito);
  LbDebito->setText(t.Debito);
  LbFaltas->setText(QString());
  LbAjustes->setText(folha_.Ajustes);
  LbPercentualAjustes->setText(folha_.PercentualAjustes);
}

void TPontoEletronico::mostraDetalhe() {
  const int l = DbgAjustado->currentRow();
  // An empty sheet has no current row; both boxes are then emptied and the user of the occurrence
  // is not looked up.
  const bool ha = l >= 0 && l < folha_.Dias.size();
  DbOcorrencia->setText(ha ? folha_.Dias[l].Ocorrencia : QString());
  DbUsuarioOcorrencia->setText(ha ? UsuarioOcorrenciaPonto(kvrede::rede(), folha_.Dias[l].Recno) : QString());
}

void TPontoEletronico::itemPontoMudou(QTableWidgetItem* i) {
  if (preenchendo_ || i->column() < 6 || i->column() > 9) return;
  // Columns 6 and 7 belong to the first turn, 8 and 9 to the second; even ones are entries, odd
  // ones exits. Column 9 gives (9 - 6) / 2 = 1 and is odd, so it goes to SaidaPrevista[1].
  const int l = i->row(), t = (i->column() - 6) / 2;
  if (!HoraPontoValida(i->text())) {
    avisoPonto(QStringLiteral("Horário Invalido !!!"));
    // The flag keeps setText from calling this method again. The emptied cell still counts as an
    // edit, so the day goes on with a blank time.
    preenchendo_ = true;
    i->setText(QString());
    preenchendo_ = false;
  }
  DiaPonto& d = folha_.Dias[l];
  (i->column() % 2 == 0 ? d.EntradaPrevista : d.SaidaPrevista)[t] = i->text().trimmed();
  pendentePonto_ = l;
}

// True means that no planned time is waiting any more, either because none was or because it was
// stored. After a failed check the row stays pending and keeps what was typed.
bool TPontoEletronico::gravaPrevisto() {
  if (pendentePonto_ < 0) return true;
  const int l = pendentePonto_;
  const RecusaPonto r = ChecaPrevistoPonto(folha_.Dias[l]);
  if (!r.Texto.isEmpty()) {
    avisoPonto(r.Texto);
    // The refusal names a field, and the cursor goes to an exit column: a name that starts with
    // Saida and ends with dois leads to column 9, anything else to column 7.
    const int col = r.Coluna.startsWith(QLatin1String("Saida")) && r.Coluna.endsWith(QLatin1String("dois")) ? 9 : 7;
    preenchendo_ = true;
    DbgPonto->setCurrentCell(l, col);
    preenchendo_ = false;
    DbgPonto->setFocus();
    return false;
  }
  try {
    // The day as it was read goes along with the day as edited, so the save can tell which columns
    // were changed here. value(l) gives an empty day if the list is shorter.
    GravaPrevistoPonto(kvrede::rede(), folha_.Lidos.value(l), folha_.Dias[l], SessaoDoPrograma().Apelido());
  } catch (const ERecusaLancamento& e) {
    return diaRecusadoPonto(e);
  }
  releDiaPonto(l);
  // Cleared last, so an exception while the row is read again leaves it marked as pending.
  pendentePonto_ = -1;
  return true;
}

void TPontoEletronico::itemAjusteMudou(QTableWidgetItem* i) {
  if (preenchendo_ || i->column() < 2) return;
  const int l = i->row();
  DiaPonto& d = folha_.Dias[l];
  if (i->column() == ColunaMotivoPonto) {
    d.Motivo = i->text().trimmed();
  } else {
    // A time that is not valid is told and emptied, as in the other grid, and the row is still
    // marked for saving.
    if (!HoraPontoValida(i->text())) {
      avisoPonto(QStringLiteral("Horário Invalido !!!"));
      preenchendo_ = true;
      i->setText(QString());
      preenchendo_ = false;
    }
    // Columns 2 and 3 are the first turn, 4 and 5 the second. Column 5 gives (5 - 2) / 2 = 1 and
    // is odd, so it goes to CorrecaoSaida[1].
    const int t = (i->column() - 2) / 2;
    (i->column() % 2 == 0 ? d.CorrecaoEntrada : d.CorrecaoSaida)[t] = i->text().trimmed();
  }
  pendenteAjuste_ = l;
}

// Saves what waits in both grids, the planned times first; if these are refused the adjustment is
// not tried. PreviewClick relies on the result to know whether it may go on.
bool TPontoEletronico::GravarClick() {
  if (pendentePonto_ >= 0 && !gravaPrevisto()) return false;
  if (pendenteAjuste_ < 0) return true;
  const int l = pendenteAjuste_;
  // This is a reference into folha_. releDiaPonto overwrites the day and diaRecusadoPonto replaces
  // the whole sheet, so d must not be used after either call.
  const DiaPonto& d = folha_.Dias[l];
  const RecusaPonto r = ChecaAjustePonto(kvrede::rede(), d, ApelidoLogado);
  // Puts the cursor back on the refused row, in the given column. The flag matters here: this code
  // often runs because the cursor left the row, and the move back must not start another save.
  const auto volta = [&](int col, QWidget* foco) {
    preenchendo_ = true;
    DbgAjustado->setCurrentCell(l, col);
    preenchendo_ = false;
    foco->setFocus();
  };
  // Some checks ask instead of refusing. Only the answer SIM goes on to the save; any other
  // returns to the first correction column with the edit still waiting.
  if (r.Pergunta) {
    if (MostraMensagem(r.Texto, QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clBlack, 0, 0) !=
        QStringLiteral("SIM")) {
      volta(2, DbgAjustado);
      return false;
    }
  } else if (!r.Texto.isEmpty()) {
    avisoPonto(r.Texto);
    // The reason's column is selected in both cases, but a missing or wrong occurrence puts the
    // focus in the box below the grid, where it is typed.
    if (r.Coluna == u"Ocorrencia") volta(ColunaMotivoPonto, DbOcorrencia);
    else volta(ColunaMotivoPonto, DbgAjustado);
    return false;
  }
  try {
    GravaAjustePonto(kvrede::rede(), folha_.Lidos.value(l), d, ApelidoLogado);
  } catch (const EOcorrenciaPontoExcluida& e) {
    // The day is still there: the adjustment stays as typed, on its occurrence.
    avisoPonto(ApelidoLogado + QStringLiteral(", ") + e.mensagem());
    volta(ColunaMotivoPonto, DbgAjustado);
    return false;
  } catch (const ERecusaLancamento& e) {
    return diaRecusadoPonto(e);
  }
  releDiaPonto(l);
  pendenteAjuste_ = -1;
  // When the save was caused by leaving the row, the cursor is already on another day, whose user
  // must not be overwritten; mostraDetalhe fills the box for that one.
  if (DbgAjustado->currentRow() == l) DbUsuarioOcorrencia->setText(ApelidoLogado);
  folha_.Totais = TotalizaPonto(folha_.Figuras, hoje_);
  mostraTotais();
  return true;
}

bool TPontoEletronico::diaRecusadoPonto(const ERecusaLancamento& e) {
  // The day is gone (deleted at another workstation): the user is told and the
  // sheet is built again, so no edit of it is left waiting to be saved.
  avisoPonto(ApelidoLogado + QStringLiteral(", ") + e.mensagem());
  BtMontarFolhaPontoClick();
  // The fixed answer lets gravaPrevisto and GravarClick return this call directly as their own
  // refusal.
  return false;
}

// Asks for the single day of the row and picks its record by Recno. If that record does not come
// back, the row stays as it is.
void TPontoEletronico::releDiaPonto(int l) {
  // The row as stored now (another workstation's columns kept by the save),
  // which the next save of this row compares with.
  for (const DiaPonto& d : DiasPonto(kvrede::rede(), CbFuncionario->currentText(), folha_.Dias[l].Data,
                                     folha_.Dias[l].Data))
    if (d.Recno == folha_.Dias[l].Recno) {
      folha_.Dias[l] = d;
      // Both copies become equal again, so from here on they differ only by what is typed next.
      if (l < folha_.Lidos.size()) folha_.Lidos[l] = d;
    }
}

void TPontoEletronico::CancelarClick() {
  // With no edit waiting there is nothing to undo, and the database is not read.
  if (pendentePonto_ < 0 && pendenteAjuste_ < 0) return;
  const QList<DiaPonto> lidos = DiasPonto(kvrede::rede(), CbFuncionario->currentText(), inicio(), fim());
  // Both grids get the same treatment through pointers to their pending rows. Days are matched by
  // Recno and not by position, so records added or removed since the sheet was built do not shift
  // the match.
  for (int* p : {&pendentePonto_, &pendenteAjuste_}) {
    if (*p < 0) continue;
    for (const DiaPonto& d : lidos)
      if (d.Recno == folha_.Dias[*p].Recno) {
        folha_.Dias[*p] = d;
        if (*p < folha_.Lidos.size()) folha_.Lidos[*p] = d;
      }
    *p = -1;
  }
  // Noted before the refill, which puts both cursors on the first row. Nothing is pending by the
  // time they are put back, so the moves save nothing.
  const int l = DbgPonto->currentRow(), la = DbgAjustado->currentRow();
  preencheGrades();
  if (l >= 0) DbgPonto->setCurrentCell(l, 0);
  if (la >= 0) DbgAjustado->setCurrentCell(la, 0);
}

void TPontoEletronico::ocorrenciaF3() {
  if (!alteraAjuste_ || !administra_) return;
  const int l = DbgAjustado->currentRow();
  // The help list opens only from the reason's column of an existing row.
  if (l < 0 || DbgAjustado->currentColumn() != ColunaMotivoPonto) return;
  const QString escolha = AbreAjudaF3(QStringLiteral("pontooco"), QStringLiteral("rede"), QStringLiteral("Descricao"),
                                      QString(), QString(), QStringLiteral("Tabela de Ocorrências"), 300, 0, 0, 350,
                                      nullptr, QStringLiteral("Descricao"), QString(), nullptr);
  // Leaving the list without a choice keeps the reason that was there.
  if (escolha.isEmpty()) return;
  // Set without preenchendo_ on purpose: the change runs through itemAjusteMudou as if typed,
  // which copies it to the day and marks the row for saving.
  DbgAjustado->item(l, ColunaMotivoPonto)->setText(escolha);
}

void TPontoEletronico::BtOcorrenciaClick() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  auto* t = new TTabelasAdmin();
  QApplication::restoreOverrideCursor();
  t->EditarPontoOco();
}

void TPontoEletronico::PreviewClick() {
  // Waiting edits are saved first, and a refusal stops the print, so the paper does not go out
  // while a correction is still unsaved.
  if (!GravarClick()) return;
  const QString nome = CbFuncionario->currentText();
  if (!nome.trimmed().isEmpty())
    if (QLineEdit* c = dataDoPeriodoRecusada(ApelidoLogado, DataInicio, DataFim)) {
      c->setFocus();
      return;
    }
  // The boxes may have changed since the sheet was built, so the period is checked again before it
  // is used for the print.
  const QString recusa = ChecaFolhaPonto(nome, inicio(), fim());
  if (!recusa.isEmpty()) {
    avisoPonto(recusa);
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const TotaisPonto totais = folha_.Totais;
  const QString mesAno = TextoDoCampo(DataPonto);  // as shown: text() drops a leading blank
  PreparaImpressaoPonto(
      kvrede::rede(), nome, inicio(), fim(), folha_.Figuras, [&](const QString& Tabela) {
        // The query and its source are shared with the handler connected below, so they stay alive
        // as long as the report that reads from them and go when it is destroyed.
        auto dados = std::make_shared<DadosFolhaPonto>(kvrede::rede());
        dados->Consulta.SQL.SetText(SelecaoImpressaoPonto(Tabela));
        dados->Consulta.Open();
        auto* g = new TGenerico01();
        QObject::connect(g, &QObject::destroyed, [dados]() mutable { dados.reset(); });
        g->PrGenerico01()->DataSource = &dados->Fonte;
        // The month and year are cut from the box by position: from 03/2026, left(2) takes 03 and
        // mid(3, 4) takes 2026, and the separator in between is written again.
        g->TituloPrincipal->Caption = QStringLiteral("Horas Trabalhadas de ") + nome + QStringLiteral(" Mês/Ano=") +
                                      mesAno.left(2) + u'/' + mesAno.mid(3, 4);
        // Without the program's variables the report keeps its own heading and picture.
        if (Variaveis) {
          g->TituloSecundario->Caption = Variaveis->EmpresaRazaoSocial;
          g->Imagem->Picture = Variaveis->LogoEmpresa.Picture();
        }
        g->TituloTerciario->Caption = QStringLiteral("Pv=Previsto Re=Real (1)=Turno");
        // The common font is set on all columns first; the loop below replaces it for the planned
        // ones, so this must stay before it.
        for (int n = 1; n <= g->Colunas(); ++n) g->Db(n)->SetFont(prgen::fonte(7));
        int n = 0;
        for (const ColunaImpressaoPonto& c : ColunasImpressaoPonto()) {
          // Raised before use because the report numbers its columns from 1.
          ++n;
          g->Lb(n)->Caption = c.Titulo;
          g->Lb(n)->Width = c.Largura;
          // A text column gets the field's name through its Hint, the other kind through DataField
          // with a source of its own. Only a text column can wrap its lines.
          if (g->ColunaDeTexto(n)) {
            g->DbTexto(n)->Hint = c.Campo;
            if (c.Cresce) g->DbTexto(n)->WordWrap = true;
          } else {
            g->DbCampo(n)->DataSource = &dados->Fonte;
            g->DbCampo(n)->DataField = c.Campo;
          }
          g->Db(n)->Alignment = c.Centro ? kv::rel::Alinhamento::Centro : kv::rel::Alinhamento::Esquerda;
          if (c.Previsto) {
            kv::rel::Fonte f = prgen::fonte(7);
            f.Italico = true;
            f.Cor = clGray;
            g->Db(n)->SetFont(f);
          }
        }
        // The balance shows the credit, or the debit when the credit is blank.
        const QString rotulos[] = {QStringLiteral("Horas Devidas = ") + totais.Previsto,
                                   QStringLiteral("Horas Trabalhadas = ") + totais.Realizado,
                                   QStringLiteral("Saldo = ") +
                                       (totais.Credito.trimmed().isEmpty() ? totais.Debito : totais.Credito)};
        const double esquerda[] = {50, 250, 450};
        // The labels count from 1 and the arrays from 0, hence k - 1. Each label is 190 wide and
        // ends before the next begins: the first runs from 50 to 240, the second starts at 250.
        for (int k = 1; k <= 3; ++k) {
          g->SomaLabel(k)->Caption = rotulos[k - 1];
          g->SomaLabel(k)->Left = esquerda[k - 1];
          g->SomaLabel(k)->Width = 190;
          g->Soma(k)->DataSource = &dados->Fonte;
          g->Soma(k)->DataField = QStringLiteral("devida");
          // With no width the sum takes no room, and the figure the reader sees is the one in the
          // label.
          g->Soma(k)->Width = 0;
        }
        if (g->QrMemo1) {
          g->QrMemo1->Lines.clear();
          g->QrMemo1->Lines.append(QStringLiteral("Ass: ") + nome +
                                   QStringLiteral("__________________           Ass: Gerente ______________________"));
        }
        // The wait cursor goes before the report is run, so the user does not work in it with an
        // hourglass.
        QApplication::restoreOverrideCursor();
        ExecutaRelatorioFortes(g, g->PrGenerico01());
      });
  // The cursor is still set if the function above was not called to build the report. The test
  // avoids a second restore when it was.
  if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

bool TPontoEletronico::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    ReiniciaTempoFilme();
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Escape) {
      Close();
      // For the keys handled here, returning true keeps the control from acting on the same key as
      // well.
      return true;
    }
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (enter && o == CbNome) {
      cbNomeChange();
      return true;
    }
    if (enter && o == EdSenha) {
      kv::protegido([this] { EntraSenha(); })();
      return true;
    }
    // Enter on the punched time confirms it, as its "&Siga".
    if (enter && (o == DbEntradaTurnoUm || o == DbSaidaTurnoUm || o == DbEntradaTurnoDois || o == DbSaidaTurnoDois)) {
      kv::protegido([this] { SigaClick(); })();
      return true;
    }
    if (enter && o == CbFuncionario) {
      DataPonto->setFocus();
      return true;
    }
    // Ctrl+Delete is swallowed on both grids, so it does nothing there.
    if ((o == DbgPonto || o == DbgAjustado) && k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier))
      return true;
    if (o == DbgAjustado && k->key() == Qt::Key_F3) {
      kv::protegido([this] { ocorrenciaF3(); })();
      return true;
    }
  } else if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
    // Leaving a field clears its whole style sheet, not just the yellow, so these fields cannot
    // carry a lasting style of their own.
    if (o == EdSenha || o == CbFuncionario || o == DataPonto || o == DataInicio || o == DataFim || o == DbOcorrencia)
      static_cast<QWidget*>(o)->setStyleSheet(e->type() == QEvent::FocusIn ? QStringLiteral("background: #FFFF80;")
                                                                           : QString());
  }
  return TForm::eventFilter(o, e);
}

void AbrePontoEletronico() {
  // Not deleted here, since the form frees itself through its OnClose.
  auto* f = new TPontoEletronico();
  f->ShowModal();
}
