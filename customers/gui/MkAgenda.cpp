/*
 * Runs the weekly visit agenda: a day, a seller and a sector build Semana, which mostraSemana
 * draws as a grid of nine columns. A double click or the include button opens a panel over the
 * grid on a working copy, Edicao; saving hands over both the typed values and that copy, then
 * rebuilds the week and closes the panel. Semana and Edicao hold the state, and the grid's items
 * are just a picture of the first. The listing and the document screens are reached through
 * callbacks that must be installed beforehand; without them those actions open nothing.
 */
#include "customers/gui/MkAgenda.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidgetItem>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/SessaoPrograma.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/gui/F3Combo.h"
#include "common/gui/KvCalendario.h"
#include "common/gui/KvVisualizador.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "customers/RegistroSql.h"
#include "db/GenericoDb.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvCor.h"
#include "platform/KvSysUtils.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvCorGui.h"

namespace {

TZConnection* redeAgenda() { return &KvDb->Rede; }

QString textoMomentoAgenda(const QDateTime& d) {
  return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString();
}

// The one agenda window in use, or null. AbreAgendaVisita sets it, and closing or destroying the
// window clears it, so the next call creates a new one.
TAgendaVisita* agendaAberta = nullptr;

std::function<void(const ListagemAgenda&)>& listagemAgendaInstalada() {
  // A static inside the function exists from its first use, so a callback can be installed
  // whatever the start-up order of the units. Until then it is empty, and callers test it before
  // calling.
  static std::function<void(const ListagemAgenda&)> f;
  return f;
}
std::function<void(const QString&)>& organizadorAgendaInstalado() {
  static std::function<void(const QString&)> f;
  return f;
}
std::function<void(QWidget*)>& movimentoAgendaInstalado() {
  static std::function<void(QWidget*)> f;
  return f;
}

// The theme's gradient behind a banner, stretched to the screen's width.
void pintaDegradeAgenda(QWidget* w) {
  if (!Variaveis) return;
  const QImage& g = Variaveis->DegradeePadrao.Picture();
  if (g.isNull()) return;
  QPalette p = w->palette();
  // The picture is stretched once to 1920 pixels wide and to the banner's preferred height, with
  // 24 as the least: a hint of 18 gives 24, a hint of 40 gives 40.
  p.setBrush(QPalette::Window, QBrush(g.scaled(1920, std::max(w->sizeHint().height(), 24))));
  p.setColor(QPalette::WindowText, kv::CorQt(Variaveis->CorLetraDegradee.FontColor));
  w->setPalette(p);
  // Without this the widget would not paint the background brush that was just set.
  w->setAutoFillBackground(true);
}

// The week grid paints the current cell yellow on black letters only while the
// grid holds the focus; a selected cell otherwise keeps its own state colour.
class DelegadoCelulaAgenda : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

protected:
  void initStyleOption(QStyleOptionViewItem* Opcao, const QModelIndex& Indice) const override {
    // The base call fills the option from the item, colours included, so the changes must follow
    // it.
    QStyledItemDelegate::initStyleOption(Opcao, Indice);
    const bool comFoco = Opcao->state.testFlag(QStyle::State_HasFocus);
    // Dropping the selected state keeps the style from drawing its highlight over the item's own
    // colour. The focused cell then gets its look from CorDaCelulaAgenda, called with the focus
    // flag on.
    Opcao->state &= ~QStyle::State_Selected;
    if (!comFoco) return;
    const CorCelulaAgenda cor = CorDaCelulaAgenda(Indice.row(), Indice.column(), LinhaSemanaAgenda{}, true);
    Opcao->backgroundBrush = QColor::fromRgb(cor.Fundo);
    Opcao->palette.setColor(QPalette::Text, QColor::fromRgb(cor.Texto));
  }
};

// Read-only on silver, editable with the window's colour.
void documentoEditavelAgenda(QLineEdit* Campo, bool Editavel) {
  Campo->setReadOnly(!Editavel);
  QPalette p = Campo->palette();
  p.setColor(QPalette::Base, Editavel ? QApplication::palette().color(QPalette::Base) : QColor(192, 192, 192));
  Campo->setPalette(p);
}

// A panel shown over the week grid instead of in the form's column.
void flutuaPainelAgenda(QWidget* Forma, QLayout* Layout, QWidget* Painel) {
  // Out of the layout the panel takes no room in the column, and mostraPainel can size and place
  // it freely. It stays a child of the form, so findChild still reaches its fields and it is
  // destroyed with the form.
  Layout->removeWidget(Painel);
  Painel->setParent(Forma);
  Painel->hide();
}

}  // namespace

void DefineListagemAgenda(std::function<void(const ListagemAgenda&)> Listagem) {
  // A later call replaces the callback, and an empty function takes it away again.
  listagemAgendaInstalada() = std::move(Listagem);
}

void DefineDocumentosAgenda(std::function<void(const QString&)> Organizador, std::function<void(QWidget*)> Movimento) {
  organizadorAgendaInstalado() = std::move(Organizador);
  movimentoAgendaInstalado() = std::move(Movimento);
}

TAgendaVisita::TAgendaVisita(QWidget* owner) : TForm(owner, QStringLiteral("AgendaVisita")) {
  setupUi(this);
  KeyPreview = true;
  for (QWidget* p : std::initializer_list<QWidget*>{PnDados, PnAndamento, PnImprimir, PnFiltro})
    flutuaPainelAgenda(this, LayoutPrincipal, p);
  // Column 0 is the seller, column 1 the hour, and columns 2 to 8 are the seven days from Monday.
  DbgAgenda->setColumnCount(9);
  DbgAgenda->verticalHeader()->hide();
  DbgAgenda->setItemDelegate(new DelegadoCelulaAgenda(DbgAgenda));
  // Decided once for the window and before its first uses: it chooses the labels below, the
  // sellers listed and the week that is built.
  Medico = TipoClinica == QStringLiteral("Médica");
  pintaDegradeAgenda(ImIcones);
  pintaDegradeAgenda(ImFiltro);
  // The toolbar's standard glyphs, the panels' pictures of the program folder.
  if (Variaveis)
    for (const auto& [botao, figura] : {std::pair<QPushButton*, const TFigura*>{BtFiltro, &Variaveis->NewFiltro.Glyph},
                                        {BtRefresh, &Variaveis->NewRefresh.Glyph},
                                        {BtImprimir, &Variaveis->NewPrint.Glyph},
                                        {BtSaida, &Variaveis->NewSaida.Glyph},
                                        {BtMontar, &Variaveis->NewSiga.Glyph},
                                        {BtIncluirAgenda, &Variaveis->NewIncluir.Glyph}})
      if (!figura->Picture().isNull()) botao->setIcon(QPixmap::fromImage(figura->Picture()));
  // A picture that cannot be loaded gives a null pixmap; the buttons below then keep the icon they
  // were designed with.
  const auto figuraBmp = [](const char* Nome) {
    return QPixmap(CaminhoPrograma(QStringLiteral("\\bmp\\") + QString::fromLatin1(Nome)));
  };
  for (const auto& [botao, nome] : {std::pair<QPushButton*, const char*>{SigaDados, "siga.bmp"},
                                    {SaidaDados, "saida.bmp"},
                                    {BtExcluir, "del.bmp"},
                                    {CancelaFiltro, "cancelar.bmp"},
                                    {SigaImprimir, "siga.bmp"},
                                    {SaidaImprimir, "saida.bmp"},
                                    {SigaAndamento, "siga.bmp"},
                                    {SaidaAndamento, "saida.bmp"},
                                    {SigaFiltro, "siga.bmp"},
                                    {SaidaFiltrar, "saida.bmp"}})
    if (const QPixmap f = figuraBmp(nome); !f.isNull()) botao->setIcon(f);
  for (QLabel* l : {ImVerObs, ImVerConclusao}) {
    const QPixmap oculos = figuraBmp("oculos.bmp");
    l->setPixmap(!oculos.isNull() ? oculos : style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(24, 24));
  }
  for (QLabel* l : {Image3, Image4}) l->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(18, 18));
  CbTipoListagem->clear();
  CbTipoListagem->addItems(TiposListagemAgenda());
  {
    // The listing's period: the month so far.
    const QString hoje = AgoraServidor().DataTexto;
    // The first two characters, the day, are replaced: on 20/06/2026 the period runs from
    // "01/06/2026 00:00" to "20/06/2026 23:59".
    DataInicioImp->setText(QStringLiteral("01") + hoje.mid(2) + QStringLiteral(" 00:00"));
    DataFimImp->setText(hoje + QStringLiteral(" 23:59"));
  }
  // Both listing queries share this connection; SigaImprimirClick takes it back from TotalMkt to
  // create and fill the tables they read.
  TZConnection* tmp = EscolheConexao(&KvDb->Tmp, &KvDb->Rede);
  TotalMkt.SetConnection(tmp);
  RelMkt.SetConnection(tmp);
  OnClose = [this](QObject*, TCloseAction& Acao) {
    Acao = caFree;
    // The handler goes before the query closes, so no late scroll can reopen RelMkt.
    TotalMkt.AfterScroll = nullptr;
    TotalMkt.Close();
    RelMkt.Close();
    if (agendaAberta == this) agendaAberta = nullptr;
  };
  // Esc closes the form, but only the note panel from its memo and only the
  // filter panel from its edits.
  OnKeyPress = [this](QObject*, QChar& Key) {
    if (Key != QChar(27)) return;
    // The key is used up here, whichever window or panel it closes, so the focused control does
    // not act on it as well.
    Key = QChar();
    QWidget* foco = focusWidget();
    if (PnAndamento->isVisible() && foco && PnAndamento->isAncestorOf(foco)) {
      SaidaAndamentoClick();
    } else if (PnFiltro->isVisible() && foco && PnFiltro->isAncestorOf(foco)) {
      PnFiltro->hide();
      DbgAgenda->setFocus();
    } else {
      Close();
    }
  };
  connect(BtMontar, &QPushButton::clicked, this, kv::protegido([this](bool) { BtMontarClick(); }));
  connect(BtSaida, &QPushButton::clicked, this, kv::protegido([this](bool) { Close(); }));
  connect(BtIncluirAgenda, &QPushButton::clicked, this, kv::protegido([this](bool) {
            // AbrePainel works out the day from Semana.Segunda, so a week must exist first. Line
            // -1 means no row: the panel opens for a new appointment without a seller filled in.
            if (!SemanaMontada) BtMontarClick();
            AbrePainel(-1, DbgAgenda->currentColumn(), false);
          }));
  connect(DbgAgenda, &QTableWidget::cellDoubleClicked, this,
          kv::protegido([this](int l, int c) { AbrePainel(l, c, true); }));
  connect(DbgAgenda->horizontalHeader(), &QHeaderView::sectionClicked, this,
          kv::protegido([this](int c) { DbgAgendaTitleClick(c); }));
  connect(SigaDados, &QPushButton::clicked, this, kv::protegido([this](bool) { SigaDadosClick(false); }));
  connect(IncluirNovo, &QPushButton::clicked, this, kv::protegido([this](bool) { SigaDadosClick(true); }));
  connect(SaidaDados, &QPushButton::clicked, this, kv::protegido([this](bool) { SaidaDadosClick(); }));
  connect(BtConfirmado, &QPushButton::clicked, this, kv::protegido([this](bool) { BtConfirmadoClick(); }));
  connect(BtExcluir, &QPushButton::clicked, this, kv::protegido([this](bool) { BtExcluirClick(); }));
  connect(SigaAndamento, &QPushButton::clicked, this, kv::protegido([this](bool) { SigaAndamentoClick(); }));
  connect(SaidaAndamento, &QPushButton::clicked, this, kv::protegido([this](bool) { SaidaAndamentoClick(); }));
  connect(BtImprimir, &QPushButton::clicked, this, kv::protegido([this](bool) { BtImprimirClick(); }));
  connect(SigaImprimir, &QPushButton::clicked, this, kv::protegido([this](bool) { SigaImprimirClick(); }));
  connect(SaidaImprimir, &QPushButton::clicked, this, kv::protegido([this](bool) { SaidaImprimirClick(); }));
  connect(BtFiltro, &QPushButton::clicked, this, kv::protegido([this](bool) { FiltroOffClick(); }));
  connect(LimparCampos, &QPushButton::clicked, this, kv::protegido([this](bool) { LimparCamposClick(); }));
  connect(CancelaFiltro, &QPushButton::clicked, this, kv::protegido([this](bool) { CancelaFiltroClick(); }));
  connect(SaidaFiltrar, &QPushButton::clicked, this, kv::protegido([this](bool) { SaidaFiltrarClick(); }));
  // The filter collects its fields; no filter is defined for its "Siga".
  connect(SigaFiltro, &QPushButton::clicked, this, [](bool) {});
  kv::Eventos(DbDataConclusao)->OnDblClick = [this](QObject*) { DbDataConclusaoDblClick(); };
  kv::Eventos(DocumentoAssociado)->OnClick = [this](QObject*) { DocumentoAssociadoClick(); };
  kv::Eventos(ImVerObs)->OnClick = [this](QObject*) { ImVerObsClick(); };
  kv::Eventos(ImVerConclusao)->OnClick = [this](QObject*) { ImVerConclusaoClick(); };
  // Enter in a filled observation opens the note panel; in an empty one it is a
  // line break.
  kv::Eventos(EdObservacao)->OnKeyPress = [this](QObject*, QChar& Key) {
    if ((Key == QChar(13) || Key == QChar(10)) && !EdObservacao->toPlainText().trimmed().isEmpty()) {
      Key = QChar();
      AbreAndamento();
    }
  };
  // Enter in the filter's situation goes back to the customer's name.
  kv::Eventos(FtSituacao)->OnKeyPress = [this](QObject*, QChar& Key) {
    if (Key == QChar(13)) {
      Key = QChar();
      FtNomeCliente->setFocus();
    }
  };
  // The date pickers: the toolbar's day, the start of a visit (its time kept),
  // the listing's period and the filter's periods.
  const auto calendario = [](QWidget* Rotulo, QLineEdit* Edicao, bool MantemHora) {
    // The handler outlives this call, so the label and the edit are captured by value. The
    // calendar opens 10 pixels below the label.
    kv::Eventos(Rotulo)->OnClick = [Rotulo, Edicao, MantemHora](QObject*) {
      const QPoint p = Rotulo->mapToGlobal(QPoint(0, Rotulo->height() + 10));
      if (MantemHora) MostraCalendarioMantendoHora(Edicao, p.y(), p.x());
      else MostraCalendario(Edicao, nullptr, p.y(), p.x());
    };
  };
  calendario(LbEscolherDia, DataInicial, false);
  calendario(LbDataInicio, DbHoraInicio, true);
  calendario(LbImpressaoInicio, DataInicioImp, true);
  calendario(LbImpressaoFim, DataFimImp, true);
  calendario(Image5, AgendadoInicio, true);
  calendario(Image7, AgendadoFim, true);
  calendario(Image3, VisitadoInicio, true);
  calendario(Image4, VisitadoFim, true);
  // The panel's lookups as each field is entered, the customer's data as it is left.
  for (QWidget* w : std::initializer_list<QWidget*>{EdCliente, EdClientePotencial, EdVendedor, DbHoraInicio,
                                                    DbAtividade, DbAssunto})
    w->installEventFilter(this);
  // A name the lookup writes (the field is not being typed in) shows its data.
  for (QLineEdit* e : {EdCliente, EdClientePotencial})
    connect(e, &QLineEdit::textChanged, this, [this, e](const QString& t) {
      // QLineEdit drops isModified on setText, so a name set by code passes this test. While
      // AbrePainel fills a hidden panel the visibility test holds the lookup back, since that
      // method loads the customer's data itself.
      if (PnDados->isVisible() && !t.trimmed().isEmpty() && !e->isModified())
        kv::guarded([&] { mostraCliente(t.trimmed(), e == EdClientePotencial); });
    });
  // The grid taking the focus closes the panel.
  DbgAgenda->installEventFilter(this);
  // Names are typed in upper case.
  for (QLineEdit* e : {EdCliente, EdClientePotencial, EdVendedor, FtNomeCliente, FtVendedor, FtSituacao, FtAtividade,
                       FtBairro, FtCidade})
    connect(e, &QLineEdit::textEdited, this, [e](const QString& t) {
      // Writing the text back does not raise textEdited again; the cursor is restored because
      // setText moves it to the end.
      if (t == t.toUpper()) return;
      const int cursor = e->cursorPosition();
      e->setText(t.toUpper());
      e->setCursorPosition(cursor);
    });
  // Delete clears the toolbar's choices.
  for (QComboBox* c : {CbVendedor, CbSetor})
    kv::Eventos(c)->OnKeyDown = [c](QObject*, int& Key, TShiftState) {
      // Index -1 leaves the box's text empty, which BtMontarClick then passes on as no choice.
      if (Key == Qt::Key_Delete) c->setCurrentIndex(-1);
    };
  // The status bar: a change in the panel, then the save.
  for (QLineEdit* e : {EdCliente, EdClientePotencial, EdVendedor, DbHoraInicio, DbDocumento, DbValor, DbContato, DbLocal})
    connect(e, &QLineEdit::textEdited, this, [this] { Status0->setText(QStringLiteral("Alteração")); });
  for (QPlainTextEdit* m : {EdObservacao, DbConclusao})
    connect(m, &QPlainTextEdit::textChanged, this, [this, m] {
      // Text set by code reaches a memo without the focus and is not taken for a change by the
      // user.
      if (m->hasFocus()) Status0->setText(QStringLiteral("Alteração"));
    });
  if (Medico) {
    if (pais == QStringLiteral("ANGOLA")) LbIdentidade->setText(AngolaNif.isEmpty() ? QStringLiteral("NIF") : AngolaNif);
    LbFimConsulta->setText(QStringLiteral("Fim consulta ( Duplo click )"));
    PgDados->setTabText(PgDados->indexOf(PgConclusao), QStringLiteral("Receituário"));
    PgDados->setTabText(PgDados->indexOf(PgObservacao), QStringLiteral("Objetivo"));
    CkSemVendedor->setText(QStringLiteral("Agenda sem médico"));
    LbCliente->setText(QStringLiteral("Digite nome do paciente + (Enter)"));
    LbClientePotencial->setText(QStringLiteral("Digite nome do paciente potencial + (Enter)"));
    GbCliente->setTitle(QStringLiteral(" Dados do Paciente "));
    LbDadFuncionario->setText(QStringLiteral("Médico"));
    LbImpFuncionario->setText(QStringLiteral("Médico"));
    LbVendedor->setText(QStringLiteral("Médico"));
    LbSetor->setText(QStringLiteral("Especialidade"));
    setWindowTitle(QStringLiteral(" Marcação Consulta"));
  }
  // A blank setting keeps the label's designed text.
  if (!ClienteExtra1.isEmpty()) LbExtra1->setText(ClienteExtra1);
  if (!ClienteExtra2.isEmpty()) LbExtra2->setText(ClienteExtra2);
}

TAgendaVisita::~TAgendaVisita() {
  // Covers a window destroyed without passing through OnClose, which would leave the pointer
  // dangling.
  if (agendaAberta == this) agendaAberta = nullptr;
}

QString TAgendaVisita::login() const { return ApelidoLogado; }

// Fills the choices, sets today's date and shows the window. On a window already visible it stops
// there: the lists and the day are new, but the week drawn stays until it is built again.
void TAgendaVisita::AgendaExecutar(const QString& Vendedor) {
  CbVendedor->clear();
  CbVendedor->addItems(VendedoresDaAgenda(redeAgenda(), Medico));
  // A name not in the list gives index -1, so no seller is chosen and no week is built on opening.
  CbVendedor->setCurrentIndex(CbVendedor->findText(Vendedor));
  CbSetor->clear();
  // The blank first entry stands for no sector; blank sectors coming from the table are skipped
  // below, so it appears once.
  CbSetor->addItem(QString());
  TZQuery q(redeAgenda());
  q.SQL.SetText(QStringLiteral("select distinct setor from vendedor where (demissao='' or demissao is null)") +
                (Medico ? QStringLiteral(" and tipo='Medico'") : QString()) + QStringLiteral(" order by setor"));
  if (AbreConsulta(&q, redeAgenda(), q.SQL.Text()))
    for (q.First(); !q.Eof(); q.Next())
      if (!q.Fields(0)->AsString().isEmpty()) CbSetor->addItem(q.Fields(0)->AsString());
  DataInicial->setText(AgoraServidor().DataTexto);
  // Read before Show, which would make the answer true in both cases.
  const bool jaVisivel = isVisible();
  Show();
  if (jaVisivel) return;
  SetWindowState(wsMaximized);
  CbTipoListagem->setCurrentRow(0);
  documentoEditavelAgenda(DbDocumento, TemDireito(QStringLiteral("agendavisitaalteradoc")));
  if (!CbVendedor->currentText().isEmpty()) BtMontarClick();
}

void TAgendaVisita::BtMontarClick() {
  // The day as typed ("20/06/26" is in 2026); what is no date shows this week.
  const QDate dia = DataDoCampo(DataInicial);
  Semana = MontaSemanaAgenda(redeAgenda(), dia.isValid() ? dia : QDate::fromString(AgoraServidor().DataTexto, "dd/MM/yyyy"),
                             CbVendedor->currentText(), CbSetor->currentText(), Medico);
  SemanaMontada = true;
  {
    // The print panel offers the toolbar's sellers. A seller already chosen there survives the
    // rebuild; the first time, the toolbar's seller is taken.
    const QString escolhido = CbVendedorImpressao->currentText();
    CbVendedorImpressao->clear();
    for (int i = 0; i < CbVendedor->count(); ++i) CbVendedorImpressao->addItem(CbVendedor->itemText(i));
    CbVendedorImpressao->setCurrentIndex(
        CbVendedorImpressao->findText(escolhido.isEmpty() ? CbVendedor->currentText() : escolhido));
  }
  // The new rows arrive in their own order, so the column last clicked is applied again before
  // drawing.
  OrdenaSemanaAgenda(Semana, ColunaOrdenada);
  mostraSemana();
}

void TAgendaVisita::mostraSemana() {
  QStringList titulos{Medico ? QStringLiteral("Médico") : QStringLiteral("Vendedor / Funcionário"),
                      QStringLiteral("Hora")};
  for (int d = 0; d < 7; ++d) titulos << Semana.TituloDia(d);
  DbgAgenda->setHorizontalHeaderLabels(titulos);
  // The header items exist once the labels above are set; their colours show which column the week
  // is sorted by.
  for (int c = 0; c < titulos.size(); ++c)
    if (QTableWidgetItem* t = DbgAgenda->horizontalHeaderItem(c)) {
      const CorCelulaAgenda cor = CorDoTituloAgenda(c, ColunaOrdenada);
      t->setBackground(QColor::fromRgb(cor.Fundo));
      t->setForeground(QColor::fromRgb(cor.Texto));
      t->setTextAlignment(Qt::AlignCenter);
    }
  DbgAgenda->setRowCount(int(Semana.Linhas.size()));
  for (int l = 0; l < Semana.Linhas.size(); ++l) {
    const LinhaSemanaAgenda& linha = Semana.Linhas[l];
    for (int c = 0; c < 9; ++c) {
      // Day columns start at 2, so column 2 reads Dias[0] and column 8 reads Dias[6]. A row
      // without a valid start shows a blank hour.
      const QString texto = c == 0   ? linha.Vendedor
                            : c == 1 ? (linha.Inicio.isValid() ? linha.Inicio.toString(QStringLiteral("HH:mm")) : QString())
                                     : linha.Dias[c - 2].Cliente;
      auto* item = new QTableWidgetItem(texto);
      // Asked for without the focus: the look of the focused cell is added while painting, by
      // DelegadoCelulaAgenda.
      const CorCelulaAgenda cor = CorDaCelulaAgenda(l, c, linha, false);
      item->setBackground(QColor::fromRgb(cor.Fundo));
      item->setForeground(QColor::fromRgb(cor.Texto));
      if (c == 1) item->setTextAlignment(Qt::AlignCenter);
      // The grid owns the item from here and deletes the one it replaces, so redrawing the week
      // does not pile up items.
      DbgAgenda->setItem(l, c, item);
    }
  }
  DbgAgenda->resizeColumnsToContents();
}

void TAgendaVisita::DbgAgendaTitleClick(int Coluna) {
  ColunaOrdenada = Coluna;
  // The week itself is sorted, not just the grid, so grid row l stays Semana.Linhas[l]; AbrePainel
  // depends on that match to find the row that was clicked.
  OrdenaSemanaAgenda(Semana, Coluna);
  mostraSemana();
}

void TAgendaVisita::AbrePainel(int Linha, int Coluna, bool DaGrade) {
  PgDados->setCurrentIndex(0);
  const bool colunaDia = Coluna >= 2 && Coluna <= 8;
  // Column 4 gives Monday plus 2 days, Wednesday. The include button with the current cell outside
  // the day columns gives Monday.
  const QDate dia = Semana.Segunda.addDays(colunaDia ? Coluna - 2 : 0);
  // These three act on a stored appointment, so they stay off until one has been found below.
  IncluirNovo->setEnabled(false);
  BtConfirmado->setEnabled(false);
  BtExcluir->setEnabled(false);
  Marcou->clear();
  Confirmou->clear();
  EdCliente->clear();
  EdClientePotencial->clear();
  // A double click on the seller or the hour names no day, so the panel is not opened.
  if (DaGrade && !colunaDia) return;
  // The organizer's fields live in the working copy only: empty at each opening.
  DbAtividade->clear();
  DbAssunto->clear();
  DbAtendimento->clear();
  mostraCliente(QString(), false);
  // Points into Semana, so the week must not be rebuilt or sorted while this method runs.
  const LinhaSemanaAgenda* linha = Linha >= 0 && Linha < Semana.Linhas.size() ? &Semana.Linhas[Linha] : nullptr;
  // Stays null for the include button, which therefore adds a new appointment even with a filled
  // cell selected.
  const CelulaAgenda* celula = DaGrade && linha ? &linha->Dias[Coluna - 2] : nullptr;
  Edicao = {};
  if (celula && !celula->Cliente.isEmpty()) {
    Alteracao = true;
    PnTitulo->setText(Medico ? QStringLiteral("  Alteração de Consulta") : QStringLiteral("  Alteração de Visita"));
    BtExcluir->setEnabled(TemDireito(QStringLiteral("agendavisitaexcluir")));
    IncluirNovo->setEnabled(true);
    BtConfirmado->setEnabled(true);
    // Read again by record number and not taken from the drawn week, which another workstation may
    // have outdated. This copy is what the save is later given as the earlier state.
    const AgendamentoLido lido = LeAgendamento(redeAgenda(), celula->Recno);
    Edicao = lido.A;
    Marcou->setText(lido.Marcou);
    Marcou->setToolTip(lido.Marcou);
    Confirmou->setText(lido.Confirmou);
    Confirmou->setToolTip(lido.Confirmou);
    // The appointment carries just a name. Found in the customer table it goes to the customer's
    // field, otherwise to the potential customer's; one of the two stays empty.
    const bool cliente = !PrimeiroValorSql(redeAgenda(), QStringLiteral("select recno from cliente where fantasia=:f"),
                                           {{QStringLiteral("f"), Edicao.Cliente}})
                              .isEmpty();
    (cliente ? EdCliente : EdClientePotencial)->setText(Edicao.Cliente);
    mostraCliente(Edicao.Cliente, !cliente);
  } else {
    Alteracao = false;
    PnTitulo->setText(Medico ? QStringLiteral("  Inclusão de Consulta") : QStringLiteral("  Inclusão de agenda"));
    Edicao.Vendedor = DaGrade && linha ? linha->Vendedor : QString();
    // A new appointment takes the clicked day with the server's time of day, not the hour of the
    // clicked row: the last 8 characters of "20/06/2026 14:05:09" give 14:05:09.
    Edicao.Inicio = QDateTime(dia, QTime::fromString(AgoraServidor().DataHoraTexto.right(8), QStringLiteral("HH:mm:ss")));
  }
  EdVendedor->setText(Edicao.Vendedor);
  DbHoraInicio->setText(textoMomentoAgenda(Edicao.Inicio));
  DbDataConclusao->setText(textoMomentoAgenda(Edicao.Fim));
  DbDocumento->setText(Edicao.Documento);
  documentoEditavelAgenda(DbDocumento, TemDireito(QStringLiteral("agendavisitaalteradoc")));
  // A zero value is shown blank, and lePainel reads a blank back as zero, so an untouched field
  // keeps its value.
  DbValor->setText(Edicao.Valor == Currency() ? QString() : FormatFloat(QStringLiteral("0.00"), double(Edicao.Valor)));
  DbContato->setText(Edicao.Contato);
  DbLocal->setText(Edicao.Local);
  EdObservacao->setPlainText(Edicao.Observacao);
  DbConclusao->setPlainText(Edicao.Conclusao);
  // A stored appointment that already has an end can be read but not typed in; a new one is open
  // for typing.
  habilitaCampos(!(Alteracao && Edicao.Fim.isValid()));
  // Cleared after the fields are filled, because a memo that holds the focus would have marked a
  // change.
  Status0->clear();
  mostraPainel(PnDados, Alteracao ? static_cast<QWidget*>(DbDataConclusao) : EdCliente);
}

QList<QLineEdit*> TAgendaVisita::camposCliente() const {
  // The order is a contract: DadosClienteAgenda answers with a plain list, and mostraCliente pairs
  // the two by position.
  return {CliApelido,    CliFoneComercial, CliFoneResidencial, CliFax,     CliEndereco, CliBairro,
          CliCidade,     CliEstado,        CliEmail,           CliAtividadeCli, CliReferencia, CliTipoCli,
          CliIdentidade, CliExtra1,        CliExtra2,          CliCodigo};
}

void TAgendaVisita::mostraCliente(const QString& Nome, bool Potencial) {
  const QStringList dados = DadosClienteAgenda(redeAgenda(), Nome, Potencial);
  const QList<QLineEdit*> campos = camposCliente();
  // value(i) gives an empty text past the end of the list, so a short answer blanks the remaining
  // fields and does not leave the previous customer's data in them.
  for (int i = 0; i < campos.size(); ++i) campos[i]->setText(dados.value(i));
}

void TAgendaVisita::habilitaCampos(bool Habilita) {
  for (QWidget* c : std::initializer_list<QWidget*>{EdCliente, EdClientePotencial, EdVendedor, DbHoraInicio,
                                                    DbDataConclusao, DbDocumento, DbValor, DbContato, DbLocal,
                                                    EdObservacao, DbConclusao, DbAtividade, DbAssunto})
    c->setEnabled(Habilita);
}

void TAgendaVisita::mostraPainel(QWidget* Painel, QWidget* Foco) {
  Painel->adjustSize();
  // The panel is cut to the form's size, so it cannot be larger than the space it is centred in.
  Painel->resize(std::min(Painel->width(), width()), std::min(Painel->height(), height()));
  CentralizaPainel(Painel, Foco, width(), height(), true, QStringLiteral("N"));
}

bool TAgendaVisita::eventFilter(QObject* Objeto, QEvent* Evento) {
  auto* campo = qobject_cast<QWidget*>(Objeto);
  if (Objeto == DbgAgenda) {
    // Only a mouse click on the grid closes the panel. SaidaDadosClick focuses the grid itself,
    // with another focus reason, and so does not come back here.
    if (Evento->type() == QEvent::FocusIn && PnDados->isVisible() &&
        static_cast<QFocusEvent*>(Evento)->reason() == Qt::MouseFocusReason)
      kv::guarded([&] { SaidaDadosClick(); });
    return TForm::eventFilter(Objeto, Evento);
  }
  if (campo && Evento->type() == QEvent::FocusIn) {
    // A field is entered once: the window given back its focus (a list or a
    // message closing) on the field last entered enters nothing again.
    if (campo != campoEntrado_) {
      campoEntrado_ = campo;
      // Entering a field may open a list or move the focus, so it waits until Qt has finished the
      // present focus change. By then the field may have been destroyed or left, which the guarded
      // pointer and the focus test check.
      QMetaObject::invokeMethod(this, [this, c = QPointer<QWidget>(campo)] {
        if (c && c->window()->focusWidget() == c) kv::guarded([&] { entraNoCampo(c); });
      }, Qt::QueuedConnection);
    }
  } else if (campo && Evento->type() == QEvent::FocusOut) {
    const Qt::FocusReason r = static_cast<QFocusEvent*>(Evento)->reason();
    // Losing the focus to another window or a popup is not leaving the field: campoEntrado_ stays
    // set, and the list does not open again on return.
    if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) {
      campoEntrado_ = nullptr;
      kv::guarded([&] { saiDoCampo(campo); });
    }
  }
  return TForm::eventFilter(Objeto, Evento);
}

void TAgendaVisita::listaF3(QLineEdit* Campo, const QString& Tabela, const QString& Coluna, const QString& Filtro,
                            int Linhas, QWidget* Proximo) {
  // The list opens at the field's lower left corner, as wide as the field; 9 lines over a field 24
  // pixels high make it 216 pixels tall.
  const QPoint abaixo = Campo->mapToGlobal(QPoint(0, Campo->height()));
  MostraComboF3(Tabela, QStringLiteral("rede"), Coluna, Filtro, Campo->width(), abaixo.x(), abaixo.y(),
                Linhas * Campo->height(), Campo, true, nullptr, 0, Proximo);
}

void TAgendaVisita::entraNoCampo(QWidget* Campo) {
  // A call queued before the panel was closed ends here, as does one for a field locked by a
  // concluded visit.
  if (!PnDados->isVisible() || !Campo->isEnabled()) return;
  if (Campo == EdCliente) {
    listaF3(EdCliente, QStringLiteral("cliente"), QStringLiteral("fantasia"), QString(), 9, EdClientePotencial);
  } else if (Campo == EdClientePotencial) {
    // With a customer given, the potential customer is passed over. The setFocus raises its own
    // FocusIn, so eventFilter opens the list of the seller field it lands on.
    if (!EdCliente->text().trimmed().isEmpty()) {
      EdVendedor->setFocus(Qt::TabFocusReason);
      return;
    }
    listaF3(EdClientePotencial, QStringLiteral("clipot"), QStringLiteral("fantasia"), QString(), 9, EdVendedor);
  } else if (Campo == EdVendedor) {
    // The order customer, seller, start is enforced by sending the focus back: no seller is picked
    // before there is a customer, and the start waits for the seller.
    if (EdCliente->text().trimmed().isEmpty() && EdClientePotencial->text().trimmed().isEmpty()) {
      EdCliente->setFocus(Qt::TabFocusReason);
      return;
    }
    listaF3(EdVendedor, QStringLiteral("vendedor"), QStringLiteral("nome"),
            QStringLiteral(" where (exibiragendavisita<>'N' or exibiragendavisita is null) and (demissao='' or "
                           "demissao is null)"),
            9, DbHoraInicio);
  } else if (Campo == DbHoraInicio) {
    if (EdVendedor->text().trimmed().isEmpty()) {
      EdVendedor->setFocus(Qt::TabFocusReason);
      return;
    }
    PgDados->setCurrentIndex(0);
  } else if (Campo == DbAtividade) {
    listaF3(DbAtividade, QStringLiteral("icatividade"), QStringLiteral("nomeatividade"),
            QStringLiteral(" where visivel<>'N'"), 8, DbAssunto);
  } else if (Campo == DbAssunto) {
    listaF3(DbAssunto, QStringLiteral("assunto"), QStringLiteral("assunto"), QString(), 8, SigaDados);
  }
}

void TAgendaVisita::saiDoCampo(QWidget* Campo) {
  if (!PnDados->isVisible()) return;
  // Serves names that were typed, for which textChanged may not have loaded the data. An emptied
  // field leaves the data shown as it was.
  if (Campo == EdCliente && !EdCliente->text().trimmed().isEmpty())
    mostraCliente(EdCliente->text().trimmed(), false);
  else if (Campo == EdClientePotencial && !EdClientePotencial->text().trimmed().isEmpty())
    mostraCliente(EdClientePotencial->text().trimmed(), true);
}

Agendamento TAgendaVisita::lePainel() const {
  // Starting from the working copy carries over whatever the panel does not edit.
  Agendamento a = Edicao;
  // A name in the customer's field wins; the potential customer counts when that one is blank.
  a.Cliente = !EdCliente->text().trimmed().isEmpty() ? EdCliente->text().trimmed() : EdClientePotencial->text().trimmed();
  a.Vendedor = EdVendedor->text().trimmed();
  a.Contato = DbContato->text();
  // The value is checked before the save (SigaDadosClick); blank is no value.
  const NumeroDigitado v = LeNumeroDigitado(DbValor->text().trimmed());
  a.Valor = v.Valido ? Currency(v.Valor) : Currency();
  // As shown: text() drops the mask's blanks. The save refuses first what reads as no moment.
  LeMomentosAgenda(login(), TextoDoCampo(DbHoraInicio), TextoDoCampo(DbDataConclusao), a.Inicio, a.Fim);
  a.Documento = DbDocumento->text().trimmed();
  a.Local = DbLocal->text();
  a.Observacao = EdObservacao->toPlainText();
  a.Conclusao = DbConclusao->toPlainText();
  return a;
}

void TAgendaVisita::SigaDadosClick(bool IncluirNovoHorario) {
  // The value and the two moments are checked here, before lePainel, because lePainel has no way
  // to report a refusal: a value it cannot read becomes zero there.
  if (const QString valor = DbValor->text().trimmed(); !valor.isEmpty()) {
    const NumeroDigitado n = LeNumeroDigitado(valor);
    if (!n.Valido) {
      PgDados->setCurrentWidget(PgComplemento);
      MostraMensagem(TextoNumeroRecusado(SessaoDoPrograma().Apelido(), QStringLiteral("Valor"), n),
                     QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, DbValor);
      return;
    }
  }
  // A start or an end typed in part, or no moment, was stored as none.
  QDateTime de, ate;
  if (const RecusaAgenda r =
          LeMomentosAgenda(login(), TextoDoCampo(DbHoraInicio), TextoDoCampo(DbDataConclusao), de, ate);
      r.Recusou()) {
    QWidget* foco = findChild<QWidget*>(r.Foco);
    MostraMensagem(r.Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, foco);
    if (foco) foco->setFocus();
    return;
  }
  const Agendamento a = lePainel();
  // The new-appointment button wins over Alteracao, so an appointment opened for a change can be
  // stored as a further one.
  const ModoGravacaoAgenda modo = IncluirNovoHorario ? ModoGravacaoAgenda::IncluirNovo
                                  : Alteracao        ? ModoGravacaoAgenda::Alteracao
                                                     : ModoGravacaoAgenda::Inclusao;
  // Both the typed values and Edicao, the appointment as opened, are passed on. The callback asks
  // the user during the save, and any answer but "SIM" counts as no.
  const ResultadoAgenda r = GravaAgendamento(
      redeAgenda(), a, modo,
      {login(), TemDireito(QStringLiteral("agendavisitaincluir")), EmpresaLocal, SessaoDoPrograma().Maquina,
       NumeracaoMultiEmpresa},
      [](const QString& t) {
        return MostraMensagem(t, QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clBlack, 0, 0) ==
               QStringLiteral("SIM");
      },
      Edicao);
  if (!r.Gravado) {
    // The page is found by its tab's visible title, so a retitled tab must keep in step with the
    // names the rules return. A name without a match leaves the current page.
    if (!r.Recusa.Pagina.isEmpty())
      for (int i = 0; i < PgDados->count(); ++i)
        if (PgDados->tabText(i) == r.Recusa.Pagina) PgDados->setCurrentIndex(i);
    QWidget* foco = r.Recusa.Foco.isEmpty() ? nullptr : findChild<QWidget*>(r.Recusa.Foco);
    // A refusal by the rules is shown as it comes, a database error with an introduction. With
    // neither, nothing is shown; in all three cases the panel stays open with what was typed.
    if (r.Recusa.Recusou())
      MostraMensagem(r.Recusa.Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, foco);
    else if (!r.Erro.isEmpty())
      MostraMensagem(login() + QStringLiteral(", não foi possível gravar o agendamento: ") + r.Erro,
                     QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    if (foco) foco->setFocus();
    return;
  }
  BtMontarClick();
  SaidaDadosClick();
  Status0->setText(QStringLiteral("Gravado"));
}

bool TAgendaVisita::direitoAlterar() {
  // The right is asked for a stored appointment only; a new one passes, since SigaDadosClick hands
  // the right to include to the save. On a refusal the user has already been told when this
  // returns false, so callers just leave.
  if (!Alteracao || TemDireito(QStringLiteral("agendavisitaalterar"))) return true;
  MostraMensagem(login() + QStringLiteral(" você não tem direito a alterar Agendanento !!!"), QStringLiteral("Atenção"),
                 QStringLiteral("OK"), 0, clRed, 0, 0, DbHoraInicio);
  DbHoraInicio->setFocus();
  return false;
}

void TAgendaVisita::BtConfirmadoClick() {
  if (!direitoAlterar()) return;
  QString erro;
  // Works on the appointment as it was opened; what was typed in the panel since then is not
  // handed over.
  if (!ConfirmaAgendamento(redeAgenda(), Edicao, login(), &erro)) {
    MostraMensagem(login() + QStringLiteral(", não foi possível confirmar: ") + erro, QStringLiteral("Atenção"),
                   QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  SaidaDadosClick();
}

void TAgendaVisita::DbDataConclusaoDblClick() {
  if (!direitoAlterar()) return;
  // The first 16 characters drop the seconds: "20/06/2026 14:05:09" gives "20/06/2026 14:05". This
  // fills the field, and the end is stored by the later save.
  DbDataConclusao->setText(AgoraServidor().DataHoraTexto.left(16));
}

void TAgendaVisita::BtExcluirClick() {
  if (MostraMensagem(login() + QStringLiteral(", tem certeza que deseja cancelar o Agendamento de [") + Edicao.Cliente +
                         QStringLiteral("] ?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clBlack, 0, 0) != QStringLiteral("SIM"))
    return;
  QString erro;
  // The returned text is the message to show; an empty one means failure, with the reason in erro.
  // The week is rebuilt in both cases, so the grid shows what the database holds.
  const QString texto = ExcluiAgendamento(redeAgenda(), Edicao, login(), &erro);
  MostraMensagem(texto.isEmpty() ? login() + QStringLiteral(", não foi possível excluir: ") + erro : texto,
                 QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  BtMontarClick();
  SaidaDadosClick();
}

void TAgendaVisita::SaidaDadosClick() {
  // Lifts the lock AbrePainel puts on a concluded visit, so the fields are usable when the panel
  // is next opened. The note panel lies over this one and is hidden with it.
  habilitaCampos(true);
  PnAndamento->hide();
  PnDados->hide();
  DbgAgenda->setFocus();
}

void TAgendaVisita::DocumentoAssociadoClick() {
  const QString documento = DbDocumento->text().trimmed();
  if (documento.isEmpty()) return;
  // A number containing "AT" opens in the organizer; the others go to the stock movement, which is
  // given this window and not the number.
  if (documento.contains(QStringLiteral("AT"))) {
    if (organizadorAgendaInstalado()) organizadorAgendaInstalado()(documento);
    return;
  }
  if (movimentoAgendaInstalado()) movimentoAgendaInstalado()(this);
}

void TAgendaVisita::ampliaTexto(QPlainTextEdit* Memo, const QString& Titulo) {
  // The edited text comes back through the callback, which marks the change itself because the
  // memo need not have the focus then.
  VisualizarTexto(Memo->toPlainText(), Titulo, Memo, [this, Memo](const QString& Texto) {
    if (!Memo->isEnabled()) return;  // a concluded visit's text is only shown
    Memo->setPlainText(Texto);
    Status0->setText(QStringLiteral("Alteração"));
  });
}

void TAgendaVisita::ImVerObsClick() { ampliaTexto(EdObservacao, QStringLiteral("Observações do agendamento")); }

void TAgendaVisita::ImVerConclusaoClick() { ampliaTexto(DbConclusao, QStringLiteral("Conclusão do agendamento")); }

void TAgendaVisita::AbreAndamento() {
  PnTituloObs->setText(QStringLiteral("Observação"));
  // A note starts empty, since it is added to the observation and does not edit what is there.
  DadosObservacao->clear();
  mostraPainel(PnAndamento, DadosObservacao);
}

void TAgendaVisita::SigaAndamentoClick() {
  if (!direitoAlterar()) return;
  const QString nota = DadosObservacao->toPlainText();
  // The note goes on a new line after the existing text: "a" and "b" give "a", a line break, "b".
  // It reaches the database with the panel's save.
  EdObservacao->setPlainText(EdObservacao->toPlainText() + QStringLiteral("\n") + nota);
  Status0->setText(QStringLiteral("Alteração"));
  PnAndamento->hide();
  DbHoraInicio->setFocus();
}

void TAgendaVisita::SaidaAndamentoClick() {
  PnAndamento->hide();
  DbHoraInicio->setFocus();
}

void TAgendaVisita::BtImprimirClick() { mostraPainel(PnImprimir, CbVendedorImpressao); }

void TAgendaVisita::SaidaImprimirClick() {
  PnImprimir->hide();
  DbgAgenda->setFocus();
}

void TAgendaVisita::SigaImprimirClick() {
  const PedidoListagemAgenda pedido = ChecaListagemAgenda(login(), CbVendedorImpressao->currentText(),
                                                          TextoDoCampo(DataInicioImp), TextoDoCampo(DataFimImp));
  if (pedido.Recusa.Recusou()) {
    QWidget* foco = findChild<QWidget*>(pedido.Recusa.Foco);
    MostraMensagem(pedido.Recusa.Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, foco);
    if (foco) foco->setFocus();
    return;
  }
  PnImprimir->hide();
  // The second line of the list asks for the observations; any other row, or none selected, gives
  // the plain layout.
  const LayoutListagemAgenda layout =
      CbTipoListagem->currentRow() == 1 ? LayoutListagemAgenda::ComObservacao : LayoutListagemAgenda::Agendados;
  TZConnection* tmp = TotalMkt.Connection();
  // The machine number in the names keeps workstations on one database from writing over each
  // other's listing: machine "7" uses temptotalmkt7 and tempmkt7.
  const QString totais = QStringLiteral("temptotalmkt") + NumeroMaquina;
  const QString visitas = QStringLiteral("tempmkt") + NumeroMaquina;
  // The tables are created at the first listing and reused afterwards; GravaListagemAgenda below
  // fills them.
  if (GenericoDb && !VerificaTabela(tmp, visitas, QStringLiteral("Recno"))) GenericoDb->CriaTmpRelMkt(nullptr, tmp);
  if (GenericoDb && !VerificaTabela(tmp, totais, QStringLiteral("Recno"))) GenericoDb->CriaTmpTotalMkt(nullptr, tmp);
  // The handler and the queries of an earlier listing are let go before the tables they read are
  // written again.
  TotalMkt.AfterScroll = nullptr;
  TotalMkt.Close();
  RelMkt.Close();
  QString erro;
  if (!GravaListagemAgenda(tmp, visitas, totais,
                           VisitasAbertasAgenda(redeAgenda(), CbVendedorImpressao->currentText().trimmed(),
                                                pedido.Inicio, pedido.Fim, layout),
                           &erro)) {
    MostraMensagem(login() + QStringLiteral(", não foi possível montar a listagem: ") + erro,
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  // The visits follow the seller whose group is printed.
  const auto segueVendedor = [this, tmp, visitas](TDataSet* Totais) {
    RelMkt.Close();
    AbreConsultaParametros(&RelMkt, tmp,
                           QStringLiteral("select * from ") + visitas +
                               QStringLiteral(" where vendedor=:v order by data"),
                           {{QStringLiteral("v"), Totais->Eof() && Totais->Bof()
                                                      ? QString()
                                                      : Totais->FieldByName(QStringLiteral("Vendedor"))->AsString()}});
  };
  AbreConsulta(&TotalMkt, tmp, QStringLiteral("select * from ") + totais + QStringLiteral(" order by vendedor"));
  TotalMkt.First();
  // Called by hand for the first group because AfterScroll is connected just after it; from then
  // on each move in the totals reloads the visits.
  segueVendedor(&TotalMkt);
  TotalMkt.AfterScroll = segueVendedor;
  ListagemAgenda l;
  // The listing gets pointers to this window's data sources, so the window has to live as long as
  // the listing reads them.
  l.Tela = this;
  l.Totais = &DsTotalMkt;
  l.Visitas = &DsRelMkt;
  l.TituloPrincipal = QStringLiteral("Clientes Agendados");
  l.TituloSecundario = NomeEmpresa;
  l.TituloTerciario = TituloListagem;
  l.Colunas = ColunasListagemAgenda(layout);
  l.Foco = DbgAgenda;
  if (listagemAgendaInstalada()) listagemAgendaInstalada()(l);
}

void TAgendaVisita::FiltroOffClick() { mostraPainel(PnFiltro, FtNomeCliente); }

void TAgendaVisita::LimparCamposClick() {
  for (QLineEdit* e : {FtNomeCliente, FtVendedor, FtSituacao, FtAtividade, FtBairro, FtCidade, AgendadoInicio,
                       AgendadoFim, VisitadoInicio, VisitadoFim})
    e->clear();
  CkSemVendedor->setChecked(false);
}

void TAgendaVisita::CancelaFiltroClick() {
  // The typed filter fields are kept for the next opening; LimparCamposClick is what empties them.
  PnFiltro->hide();
  Screen->SetCursor(crDefault);
  DbgAgenda->setFocus();
}

void TAgendaVisita::SaidaFiltrarClick() {
  SigaFiltro->setEnabled(false);
  PnFiltro->hide();
  DbgAgenda->setFocus();
}

void AbreAgendaVisita(const QString& Vendedor) {
  // One window serves all calls: a second call reuses it with the new seller. It has no owner and
  // is freed by the action its OnClose sets.
  if (!agendaAberta) agendaAberta = new TAgendaVisita;
  agendaAberta->AgendaExecutar(Vendedor);
  agendaAberta->activateWindow();
}
