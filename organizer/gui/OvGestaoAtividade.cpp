/*
 * Runs the organizer window on the open or the archived tables, as Visao says. The filter becomes
 * SQL, MontaTree builds the tree from it, the chosen node loads one record into Atividade, and
 * montaAndamento loads its entries into Entradas, which feed the grid, the buttons and the
 * floating panels. Handlers that write check and refuse first, then write, then read the record
 * again, because other workstations change the same rows; an empty record after that means the
 * activity left this view. The free functions at the end open the window and hook it into other
 * modules.
 */
#include "organizer/gui/OvMenuOrvanta.h"
#include "organizer/gui/OvGestaoAtividade.h"
#include "organizer/gui/ListaMarcada.h"
#include "customers/gui/MkAgenda.h"
#include "customers/gui/VidaCliente.h"
#include "common/gui/F3Sql.h"
#include "common/gui/KvCalendario.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QScopeGuard>
#include <QStyledItemDelegate>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "common/UntFuncoesGenericas_Organizador.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/core/NumeroDigitado.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "finance/UntFuncoesFinanceiro.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoErro.h"
#include "platform/KvCor.h"
#include "platform/KvSysUtils.h"
#include "platform/KvTeclas.h"
#include "platform/gui/KvControles.h"
#include "tables/gui/KvAcessoMod.h"
#include "tables/gui/UntFuncoesTabelas.h"
#include "organizer/gui/KvEtapa.h"
#include "organizer/gui/KvMegafone.h"
#include "organizer/gui/KvProcedimento.h"
#include "organizer/OrganizadorArquivo.h"
#include "organizer/OrganizadorCaptura.h"
#include "organizer/OrganizadorExclusao.h"
#include "organizer/OrganizadorSql.h"
#include "organizer/gui/KvVelo.h"
#include "organizer/gui/OvImprimir.h"
#include "platform/KvAbort.h"

namespace {

// A label's lookup-table register, through the lookup's opener (Busca: the row
// to show); named by its signature, since the tables' own opener is in view too.
void abreTabelaDoRotulo(const QString& Tabela, const QString& Busca) {
  void (*abre)(const QString&, const QString&, const QString&, QWidget*, const QString&) = AbreTabela;
  abre(Tabela, QStringLiteral("M"), QString(), nullptr, Busca);
}

// Nome is the bare file name: "siga" becomes "\bmp\siga.bmp" before CaminhoPrograma resolves it.
QIcon figuraOrganizador(const char* Nome) {
  return QIcon(CaminhoPrograma(QStringLiteral("\\bmp\\") + QLatin1String(Nome) + QStringLiteral(".bmp")));
}

// The position in this array is the grid's column number. The header texts in the constructor, the
// textos array in montaAndamento, column 2 in marcaVisto and column 3 in DbgAcompanhamentoDblClick
// all rely on this order, so a change here has to be made there too.
const ColunaAndamento ColunasGradeOrganizador[] = {
    ColunaAndamento::Responsavel, ColunaAndamento::Inicio, ColunaAndamento::Lido,   ColunaAndamento::Ciente,
    ColunaAndamento::Fim,         ColunaAndamento::Alerta, ColunaAndamento::Prazo, ColunaAndamento::Tempo};

// The grid's cells drawn by the colour rules.
class DelegadoAndamento : public QStyledItemDelegate {
public:
  // The form is both parent and data source of the delegate, so f_ cannot outlive its target: the
  // form deletes the delegate with its other children.
  explicit DelegadoAndamento(TOrvantaOrganizerGestaoAtividade* f) : QStyledItemDelegate(f), f_(f) {}
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    // Entradas can be cleared while the grid still has its old rows, for instance in MontaTree.
    // Such rows are left undrawn instead of reading past the list.
    if (i.row() >= f_->Entradas.size() || i.column() >= int(std::size(ColunasGradeOrganizador))) return;
    // The selection colour is asked for just while the grid has the focus; afterwards the selected
    // cell goes back to its rule colour.
    const bool selecionada = (o.state & QStyle::State_Selected) && f_->DbgAcompanhamento->hasFocus();
    const CorCelula c =
        CorDaCelulaAndamento(f_->Entradas[i.row()], ColunasGradeOrganizador[i.column()], selecionada, f_->Quem());
    p->save();
    p->fillRect(o.rect, QColor::fromRgb(c.Fundo));
    p->setPen(QColor::fromRgb(c.Fonte));
    QRect texto = o.rect.adjusted(3, 0, -2, 0);
    // The icon is a square of at most 16 pixels, and less in a low row. The text moves right by
    // its side plus 2: with 16 pixels it starts 3 + 18 = 21 pixels from the cell's left edge.
    if (c.Icone != IconeCelula::Nenhum) {
      const QIcon icone = c.Icone == IconeCelula::Criador ? f_->BtCriador->icon() : f_->BtResponsavel->icon();
      const int lado = std::min(16, o.rect.height() - 2);
      icone.paint(p, QRect(o.rect.topLeft() + QPoint(1, 1), QSize(lado, lado)));
      texto.setLeft(texto.left() + lado + 2);
    }
    p->drawText(texto, Qt::AlignVCenter | Qt::AlignLeft, i.data().toString());
    p->restore();
  }

private:
  TOrvantaOrganizerGestaoAtividade* f_;
};

// The QPointer turns null by itself when the window is deleted, so AbreOrganizador can test it
// after a close without holding a dangling address.
QPointer<TOrvantaOrganizerGestaoAtividade>& organizadorAberto() {
  static QPointer<TOrvantaOrganizerGestaoAtividade> f;
  return f;
}

std::function<void()>& aberturaAgendaOrganizador() {
  static std::function<void()> f;
  return f;
}

}  // namespace

// Install the opener before the window is built. The constructor enables BtAgenda once, by whether
// an opener exists at that moment, so a window already open keeps its button disabled.
void DefineAberturaAgendaOrganizador(std::function<void()> Abertura) {
  aberturaAgendaOrganizador() = std::move(Abertura);
}

TOrvantaOrganizerGestaoAtividade::TOrvantaOrganizerGestaoAtividade(QWidget* owner) : TForm(owner) {
  setupUi(this);
  setObjectName(QStringLiteral("OrvantaOrganizerGestaoAtividade"));
  SetFormStyle(fsStayOnTop);
  OnClose = [this](QObject*, TCloseAction& Acao) { FormClose(Acao); };
  // Esc is handled in OnKeyDown below, which closes the open panel before it considers the window.
  EscFechaModal = false;
  // The form gets the keys ahead of the focused control, which OnKeyDown and OnKeyPress below
  // depend on.
  KeyPreview = true;
  // The filter panel floats over the window.
  for (QWidget* p : {static_cast<QWidget*>(PnFiltro), static_cast<QWidget*>(PnInclusao),
                     static_cast<QWidget*>(PnConclusao), static_cast<QWidget*>(PnPrimeiroLembrete),
                     static_cast<QWidget*>(PnAndamento), static_cast<QWidget*>(PnNovoAndamento)}) {
    // Out of the layout, the panel keeps the geometry that centraliza and dragging give it;
    // inside, the next layout pass would place it again.
    LayoutOrganizador->removeWidget(p);
    p->hide();
  }
  // Removing the parent takes the page out of its tab widget at once, while deleteLater frees the
  // object when control is back in the event loop.
  PgPerfil->setParent(nullptr);  // the tab "Perfil" is hidden
  PgPerfil->deleteLater();
  PnFiltroKelvor->hide();
  // Pictures of the program's library.
  for (auto [b, nome] : {std::pair<QAbstractButton*, const char*>{BtSalvar, "gravar"}, {BtPreview, "preview"},
                         {Incluir, "incluir"}, {FiltroOff, "filtroof"}, {FiltroOn, "filtroon"}, {BtAgenda, "agenda"},
                         {Velocidade, "rapidez"}, {BtVisita, "agendavisita"}, {BtSair, "saida"},
                         {Excluir, "excluir"}, {Refresh, "refresh"}, {BtCancelar, "cancelar"},
                         {BtCapturar, "captura"}, {BtExcluir, "excluir"}, {BtNovoAcompanhamento, "incluir"},
                         {BtEncaminhar, "indicador"}, {BtResponsavel, "vendedor22"}, {BtCriador, "autor"},
                         {Image7, "imtrue"}, {BtFiltroSiga, "siga"}, {BtFiltroEsc, "saida"},
                         {LimpaCampos, "del"}, {CancelaFiltro, "cancelar"}, {ImDocumentoAssociado, "elo"},
                         {ImDocumentoAssociado1, "elo"}, {ImDocumentoAssociado2, "elo"}})
    b->setIcon(figuraOrganizador(nome));
  // The list is indexed by the Imagem constants, so its size has to stay above the highest of
  // them. Places not assigned below hold a null icon.
  QList<QIcon> arvore(10);
  arvore[ImagemSetor] = figuraOrganizador("mediador");
  arvore[ImagemResponsavel] = figuraOrganizador("vendedor22");
  arvore[ImagemNoPrazo] = figuraOrganizador("relogio");
  arvore[ImagemAtrasada] = figuraOrganizador("aperto");
  arvore[ImagemPrivada] = figuraOrganizador("chave");
  arvore[ImagemConcluida] = figuraOrganizador("imtrue");
  // MontaTree reads this property back as QList<QIcon>. The stored type and the one asked for must
  // stay the same, or the tree would get an empty list and no pictures.
  TreeAtividade->setProperty("figuras", QVariant::fromValue(arvore));
  // Long nodes scroll sideways instead of being cut.
  TreeAtividade->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  TreeAtividade->header()->setStretchLastSection(false);
  for (QLabel* l : {LbFiltro, LbTitulo, LbConclusaoAtividade, PnDisplayAlerta, PnTitulo, LbNovoAndamento})
    l->setStyleSheet(QStringLiteral("background:#1c3f6e;color:white;font-weight:bold"));
  for (auto [b, nome] : {std::pair<QAbstractButton*, const char*>{SigaInclusao, "siga"}, {SaidaInclusao, "saida"},
                         {MarcarTodos, "baixa"}, {DesmarcarTodos, "del"}, {BtFechar, "saida"},
                         {SigaConclusao, "siga"}, {SaidaConclusao, "saida"}, {SigaPrevisaoAlerta, "siga"},
                         {SaidaPrevisaoAlerta, "saida"}, {SigaAndamento, "siga"}, {SaidaAndamento, "saida"},
                         {SigaNovoAndamento, "siga"}, {SaidaNovoAndamento, "saida"}})
    b->setIcon(figuraOrganizador(nome));
  // Parts whose routines come later stay disabled.
  BtAgenda->setEnabled(static_cast<bool>(aberturaAgendaOrganizador()));
  // The opener is fetched at the click, so the one installed last is used.
  connect(BtAgenda, &QAbstractButton::clicked, this, kv::protegido([](bool) {
            if (const auto f = aberturaAgendaOrganizador()) f();
          }));
  BtMenuSoftware->setEnabled(false);
  BtVisita->setEnabled(TemDireito(QStringLiteral("agendavisitaver")));
  instalaAnexos();
  // These labels send no click signal; eventFilter turns a mouse press on them into
  // AtividadeClick.
  for (QLabel* l : {LbAtividade, LbIncluirAtividade}) {
    l->setCursor(Qt::PointingHandCursor);
    l->installEventFilter(this);
  }
  instalaPagamento();

  DbgAcompanhamento->setColumnCount(int(std::size(ColunasGradeOrganizador)));
  DbgAcompanhamento->setHorizontalHeaderLabels({QStringLiteral("Responsável"), QStringLiteral("Ínicio"),
                                                QStringLiteral("Visto"), QStringLiteral("Ciente"),
                                                QStringLiteral("Conclusão"), QStringLiteral("Alerta"),
                                                QStringLiteral("Prazo"), QStringLiteral("Tempo")});
  DbgAcompanhamento->verticalHeader()->hide();
  // Single cells are selected, not rows, because the column decides what a double click does in
  // DbgAcompanhamentoDblClick.
  DbgAcompanhamento->setSelectionBehavior(QAbstractItemView::SelectItems);
  DbgAcompanhamento->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  DbgAcompanhamento->setItemDelegate(new DelegadoAndamento(this));
  // eventFilter needs the grid's focus-in, which marks the current entry as seen, and its keys, to
  // swallow those pressed with Ctrl.
  DbgAcompanhamento->installEventFilter(this);
  // The floating panels go where their title labels drag them.
  ArrastaPainel(LbFiltro, PnFiltro);
  ArrastaPainel(LbTitulo, PnInclusao);
  ArrastaPainel(LbNovoAndamento, PnNovoAndamento);
  ArrastaPainel(PnTitulo, PnAndamento);
  ArrastaPainel(PnDisplayAlerta, PnPrimeiroLembrete);
  // The conclusion panel and its title end a drag that reaches them, none begins there.
  for (QWidget* w : {static_cast<QWidget*>(LbConclusaoAtividade), static_cast<QWidget*>(PnConclusao)})
    w->installEventFilter(this);
  DbRetorno->installEventFilter(this);
  // Esc has to close the filter from whichever field has the focus. The loop reaches the children
  // that exist now; a field added to the panel later needs its own filter.
  for (QWidget* w : PnFiltro->findChildren<QWidget*>()) w->installEventFilter(this);
  // The hidden fields stay alive because other code still uses them: SigaInclusaoClick reads their
  // texts, and proximoPeloEnter asks whether IncluirSistema is shown.
  IncluirSistema->hide();
  IncluirVersao->hide();
  LbIncluirSistema->hide();
  LbIncluirVersao->hide();
  IncluirPerfil->hide();
  LbIncluirPerfil->hide();
  SpMeio->setStretchFactor(0, 65);
  SpMeio->setStretchFactor(1, 35);
  SpTopo->setStretchFactor(0, 35);
  SpTopo->setStretchFactor(1, 65);

  // Connects a button to a member function and passes the button itself as Sender. b and m are
  // captured by value, as the lambda outlives this scope.
  const auto clique = [this](QAbstractButton* b, void (TOrvantaOrganizerGestaoAtividade::*m)(QObject*)) {
    connect(b, &QAbstractButton::clicked, this, kv::protegido([this, b, m](bool) { (this->*m)(b); }));
  };
  clique(BtAtivo, &TOrvantaOrganizerGestaoAtividade::BtAtivoClick);
  // Both funnel pictures open the same filter panel. They differ in what they tell the user, and
  // BtFiltroEscClick shows one of them at a time.
  clique(FiltroOff, &TOrvantaOrganizerGestaoAtividade::FiltroOffClick);
  clique(FiltroOn, &TOrvantaOrganizerGestaoAtividade::FiltroOffClick);
  clique(BtFiltroSiga, &TOrvantaOrganizerGestaoAtividade::BtFiltroSigaClick);
  clique(BtFiltroEsc, &TOrvantaOrganizerGestaoAtividade::BtFiltroEscClick);
  clique(LimpaCampos, &TOrvantaOrganizerGestaoAtividade::LimparCamposClick);
  clique(CancelaFiltro, &TOrvantaOrganizerGestaoAtividade::BtAnulaFiltroClick);
  clique(BtSair, &TOrvantaOrganizerGestaoAtividade::BtSairClick);
  // The calendars under their pictures: the activity's deadline (its creator),
  // the include panel's deadline, the forwarding's and the comment's new
  // deadline, the alert's date and the filter's periods.
  for (QAbstractButton* b : {Image12, Image4, ImPrazoAndamento, ImNovoPrazo, Image1, Image5, Image6, Image2, Image3,
                             Image11, Image13, Image9, Image10})
    b->setIcon(figuraOrganizador("data22"));
  connect(Image12, &QAbstractButton::clicked, this, kv::protegido([this](bool) { Image12Click(); }));
  for (QAbstractButton* b : {CapturarCliente, CapturarAssunto, CapturarAtividade})
    b->setIcon(figuraOrganizador("f3dbedit"));
  ImagemIncluirCliente->setIcon(figuraOrganizador("busca"));
  // The handler is moved into the label's event record, since f is gone once this lambda returns.
  const auto rotulo = [](QLabel* l, std::function<void()> f) {
    l->setCursor(Qt::PointingHandCursor);
    kv::Eventos(l)->OnClick = [f = std::move(f)](QObject*) { f(); };
  };
  rotulo(LbPrioridade, [this] { LbPrioridadeClick(); });
  rotulo(LbPrioridadeVer, [this] { LbPrioridadeClick(); });
  rotulo(LbIncluirAssunto, [this] { AssuntoClick(IncluirAssunto->currentText()); });
  rotulo(LbFtAssunto, [this] { AssuntoClick(FtAssunto->currentText()); });
  // This label has no subject to look up, so the empty text opens the table without a row to find.
  rotulo(LbAssunto, [this] { AssuntoClick(QString()); });
  rotulo(LbIncluirPerfil, [this] { ImIncluirPerfilClick(); });
  LbAssunto->setToolTip(QStringLiteral("Click aqui para Editar a Tabela de Assunto"));
  for (QAbstractButton* b : {CapturarCliente, CapturarAssunto, CapturarAtividade, ImagemIncluirCliente})
    connect(b, &QAbstractButton::clicked, this, kv::protegido([this, b](bool) { CapturaClick(b); }));
  for (auto [b, e] : {std::pair<QAbstractButton*, QLineEdit*>{Image4, IncluirPrazo}, {ImPrazoAndamento, PrazoAcompanhamento},
                      {ImNovoPrazo, EdNovoPrazo}, {Image1, AlertaData}, {Image5, InicioAbertura},
                      {Image6, FimAbertura}, {Image2, InicioConclusao}, {Image3, FimConclusao}, {Image11, InicioPrazo},
                      {Image13, FimPrazo}, {Image9, Inicioalerta}, {Image10, FimAlerta}})
    connect(b, &QAbstractButton::clicked, this, kv::protegido([b = b, e = e](bool) {
              // The calendar would write into the field whatever its state, so locked fields are
              // stopped here. IncluirPrazo, for example, is disabled while the chosen activity
              // dictates the deadline.
              if (!e->isEnabled() || e->isReadOnly()) return;
              // The calendar opens at the lower left corner of its button. MostraCalendario takes
              // the vertical coordinate before the horizontal one.
              const QPoint p = b->mapToGlobal(QPoint(0, b->height()));
              MostraCalendario(e, nullptr, p.y(), p.x());
            }));
  clique(Incluir, &TOrvantaOrganizerGestaoAtividade::IncluirClick);
  InstalaImpressaoOrganizador(this);
  connect(Velocidade, &QAbstractButton::clicked, this, kv::protegido([](bool) { AbreVelocidadeAtividades(); }));
  // The sellers' visit agenda on the logged user's name, the open one brought forward.
  connect(BtVisita, &QAbstractButton::clicked, this, kv::protegido([](bool) {
            if (!FormularioAbertoNome(QStringLiteral("AgendaVisita"), wsMaximized, true))
              AbreAgendaVisita(NomeUsuarioLogado);
          }));
  clique(BtCapturar, &TOrvantaOrganizerGestaoAtividade::BtCapturarClick);
  clique(BtExcluir, &TOrvantaOrganizerGestaoAtividade::BtExcluirClick);
  clique(SigaConclusao, &TOrvantaOrganizerGestaoAtividade::SigaConclusaoClick);
  clique(SigaPrevisaoAlerta, &TOrvantaOrganizerGestaoAtividade::SigaPrevisaoAlertaClick);
  clique(SaidaPrevisaoAlerta, &TOrvantaOrganizerGestaoAtividade::SaidaPrevisaoAlertaClick);
  // The button stays off until AbreAlerta has recorded which entry the alert is for, and
  // SaidaPrevisaoAlertaClick turns it off again.
  SigaPrevisaoAlerta->setEnabled(false);
  clique(SaidaConclusao, &TOrvantaOrganizerGestaoAtividade::SaidaConclusaoClick);
  clique(Excluir, &TOrvantaOrganizerGestaoAtividade::ExcluirClick);
  clique(BtSalvar, &TOrvantaOrganizerGestaoAtividade::BtSalvarClick);
  clique(SigaAndamento, &TOrvantaOrganizerGestaoAtividade::SigaAndamentoClick);
  clique(BtNovoAcompanhamento, &TOrvantaOrganizerGestaoAtividade::BtNovoAcompanhamentoClick);
  clique(BtEncaminhar, &TOrvantaOrganizerGestaoAtividade::BtEncaminharClick);
  clique(EnvolvidosNovoAndamento, &TOrvantaOrganizerGestaoAtividade::MarcarAndamentoEnvolvidoClick);
  clique(SigaNovoAndamento, &TOrvantaOrganizerGestaoAtividade::SigaNovoAndamentoClick);
  clique(SaidaNovoAndamento, &TOrvantaOrganizerGestaoAtividade::SaidaNovoAndamentoClick);
  for (auto [b, marca] : {std::pair<QAbstractButton*, Qt::CheckState>{TodosNovoAndamento, Qt::Checked},
                          {NenhumNovoAndamento, Qt::Unchecked}})
    connect(b, &QAbstractButton::clicked, this, [this, marca = marca](bool) {
      // "All" and "None" act on the list of the page in front; ticks on the other page stay.
      QListWidget* l = PgEncaminhar->currentWidget() == PgPorSetor ? CbAcompanhamentoSetor : CbAcompanhamentoNome;
      for (int i = 0; i < l->count(); ++i) l->item(i)->setCheckState(marca);
    });
  clique(SaidaAndamento, &TOrvantaOrganizerGestaoAtividade::SaidaAndamentoClick);
  DbProblema->viewport()->installEventFilter(this);
  DBEdit4->installEventFilter(this);
  // The property marks the fields where a double click stamps the customer's return. eventFilter
  // tests DbResumoProblema and DbFim earlier, as a double click there concludes the activity.
  for (QWidget* w : std::initializer_list<QWidget*>{DbObjeto, DbPrioridade, DbTotal, DbSistema, DbAtendente,
                                                    DbResponsavel, DbPrevisaoConclusao, DbInicio, DbEmpresa,
                                                    DbNumero, DbPrazoConclusao, DbRetornoCliente, DbAlerta})
    w->setProperty("retornoAtividade", true);
  DbSistema->installEventFilter(this);
  // The system and version of an activity are not shown (their rules stand).
  LbSistema->hide();
  DbSistema->hide();
  clique(BtCancelar, &TOrvantaOrganizerGestaoAtividade::BtCancelarClick);
  // The property marks the fields that explain themselves: when one is read-only and the user
  // types in it, eventFilter shows the text from recusaDoCampo.
  for (QWidget* w : std::initializer_list<QWidget*>{
           DbCliente, DbContato, DbCobradoCalimo, DbAssunto, DbResumoProblema, DbPrioridade, DbObjeto, DbTotal,
           DbAtendente, DbResponsavel, DbPrevisaoConclusao, DbInicio, DbEmpresa, DbNumero, DbPrazoConclusao, DbFim,
           DbRetornoCliente, DbAlerta, DbSolucao}) {
    w->setProperty("campoAtividade", true);
    w->installEventFilter(this);
  }
  clique(SaidaInclusao, &TOrvantaOrganizerGestaoAtividade::SaidaInclusaoClick);
  clique(BtFechar, &TOrvantaOrganizerGestaoAtividade::SaidaInclusaoClick);
  clique(MarcarTodos, &TOrvantaOrganizerGestaoAtividade::MarcarTodosClick);
  clique(DesmarcarTodos, &TOrvantaOrganizerGestaoAtividade::DesmarcarTodosClick);
  // SigaInclusaoClick returns the new number, so its type does not fit clique and it is connected
  // by hand.
  connect(SigaInclusao, &QAbstractButton::clicked, this,
          kv::protegido([this](bool) { SigaInclusaoClick(SigaInclusao); }));
  IncluirCliente->installEventFilter(this);
  IncluirValor->installEventFilter(this);
  // currentTextChanged comes for typed letters and for changes made by code as well as for a
  // choice from the list, so the deadline is looked up again each time.
  connect(IncluirProblema, &QComboBox::currentTextChanged, this,
          kv::protegido([this](const QString&) { IncluirProblemaChange(); }));
  connect(IncluirAssunto, &QComboBox::currentTextChanged, this,
          kv::protegido([this](const QString&) { IncluirProblemaChange(); }));
  connect(IncluirPerfil, &QLineEdit::textChanged, this, kv::protegido([this](const QString&) { IncluirProblemaChange(); }));
  // activated comes from the user's choice alone. The setCurrentIndex(-1) in IncluirClick
  // therefore does not start the sector check.
  connect(IncluirResponsavel, &QComboBox::activated, this, kv::protegido([this](int) { IncluirResponsavelChange(); }));
  // Refresh builds the tree again from the filter in force; what is typed in the filter panel but
  // not applied does not count.
  connect(Refresh, &QAbstractButton::clicked, this, kv::protegido([this](bool) { MontaTree(); }));
  connect(TreeAtividade, &QTreeWidget::currentItemChanged, this,
          kv::protegido([this](QTreeWidgetItem*, QTreeWidgetItem*) { TreeAtividadeChange(); }));
  connect(DbgAcompanhamento->horizontalHeader(), &QHeaderView::sectionClicked, this,
          kv::protegido([this](int c) { DbgAcompanhamentoTitleClick(c); }));
  connect(DbgAcompanhamento, &QTableWidget::cellDoubleClicked, this,
          kv::protegido([this](int, int) { DbgAcompanhamentoDblClick(); }));
  connect(DbgAcompanhamento, &QTableWidget::currentCellChanged, this, kv::protegido([this](int r, int, int antes, int) {
            montaTextoAndamento();
            if (r != antes) marcaVisto();  // moving onto the user's own unseen entry stamps it
          }));
  connect(PgSub, &QTabWidget::currentChanged, this, kv::protegido([this](int) {
            if (PgSub->currentWidget() == PgAndamentoCompleto) {
              // The panes above give way (the divider brings them back).
              SpTopo->setMinimumHeight(1);
              const int baixo = std::min(AlturaDoHistoricoCompleto(PnTela->height()), SpMeio->height());
              // The two sizes plus the handle add up to the splitter's height: with a height of
              // 600, a handle of 5 and 400 for the history, the upper part gets 195.
              SpMeio->setSizes({SpMeio->height() - SpMeio->handleWidth() - baixo, baixo});
              QStringList t;
              for (const EntradaAndamento& e : Entradas) t << e.Andamento;
              RicAndamentoCompleto->setPlainText(t.join(QStringLiteral("\n")));
            }
          }));
  // radioEscolhido unchecks the other buttons, which sends toggled(false) for them. Reacting to
  // true alone keeps those signals from unchecking the button just chosen.
  for (QAbstractButton* r : radios())
    connect(r, &QAbstractButton::toggled, this, [this, r](bool ligado) {
      if (ligado) radioEscolhido(r);
    });
  for (QAbstractButton* b : {ImDocumentoAssociado, ImDocumentoAssociado1, ImDocumentoAssociado2})
    connect(b, &QAbstractButton::clicked, this, kv::protegido([this, b](bool) { LancaModulo(b); }));
  OnKeyDown = [this](QObject*, int& Key, unsigned) {
    // Each Esc closes one layer: the first visible panel in this order, then the print panel, and
    // the window itself when none is open. Setting Key to 0 marks the key as used.
    if (Key == VK_ESCAPE) {
      if (PnFiltro->isVisible()) BtFiltroEscClick(this);
      else if (PnInclusao->isVisible()) SaidaInclusaoClick(this);
      else if (PnConclusao->isVisible()) SaidaConclusaoClick(this);
      else if (PnPrimeiroLembrete->isVisible()) SaidaPrevisaoAlertaClick(this);
      else if (PnAndamento->isVisible()) SaidaAndamentoClick(this);
      else if (PnNovoAndamento->isVisible()) SaidaNovoAndamentoClick(this);
      else if (auto* p = findChild<TPainelImpressaoOrganizador*>(); p && p->isVisible()) p->SaidaImprimirClick();
      else BtSairClick(this);
      Key = 0;
    } else if (Key == VK_INSERT && Incluir->isVisible() && Incluir->isEnabled()) {
      // Insert does what the button does and under the same condition: BtAtivoClick disables
      // Incluir in the archived view, which blocks the key there too.
      IncluirClick(this);
      Key = 0;
    } else if (Key >= VK_F3 && Key <= VK_F6 && PnInclusao->isVisible() && IncluirCliente->hasFocus()) {
      // Key is a reference and is zeroed before the search opens other windows, so its value is
      // copied first.
      const int tecla = Key;
      Key = 0;
      PesquisaClienteInclusao(tecla);
    }
  };
  // The keypad's decimal key types the comma in the value field; Enter walks the
  // inclusion in the order it is typed, past the fields the settings hide.
  OnKeyPress = [this](QObject*, QChar& Key) {
    if (IncluirValor->hasFocus()) kv::VirgulaDoTecladoNumerico(Key);
    if (Key != QChar(13)) return;
    if (QWidget* proximo = proximoPeloEnter(QApplication::focusWidget())) {
      // A widget on a page behind cannot take the focus, so the names' page is brought to the
      // front first.
      if (proximo == IncluirAcompanhamentoNome) PgDistribuir->setCurrentWidget(PgNome);
      proximo->setFocus(Qt::TabFocusReason);
      // Enter is swallowed when the focus has moved on. Where proximoPeloEnter names no successor
      // it goes through, so a memo still gets its line break.
      Key = QChar();
    }
  };
  // This comes last, because FormCreate fills and hides controls and the order of the steps above
  // decides which signals are already connected.
  FormCreate(this);
}

void TOrvantaOrganizerGestaoAtividade::FormCreate(QObject*) {
  TZConnection* rede = kvrede::rede();
  const ListasOrganizador l = CarregaListasOrganizador(rede, ApelidoLogado);
  // Adding items to an empty combo box selects the first one. Index -1 takes that back, otherwise
  // the filter would start with the first user chosen.
  for (QComboBox* c : {FtOperador, FtAcompanhamento, CbTecnico}) {
    c->addItems(l.Usuarios);
    c->setCurrentIndex(-1);
  }
  FtAcompanhamento->model()->sort(0);
  FtSetor->addItems(l.Setores);
  FtSetor->setCurrentIndex(-1);
  FtResumoProblema->addItems(l.Atividades);
  FtResumoProblema->setCurrentIndex(-1);
  FtAssunto->addItems(l.Assuntos);
  FtAssunto->setCurrentIndex(-1);
  FtPrioridade->addItems(l.Prioridades);
  FtPrioridade->setCurrentIndex(-1);
  IncluirPrioridade->addItems(l.Prioridades);
  IncluirResponsavel->addItems(l.Usuarios);
  // New activities are offered the visible kinds, while the filter above lists them all, so
  // activities of a hidden kind can still be found.
  IncluirProblema->addItems(l.AtividadesVisiveis);
  IncluirAssunto->addItems(l.Assuntos);
  // NoInsert keeps a typed text from joining the list when Enter is pressed in the box.
  for (QComboBox* c : {IncluirProblema, IncluirAssunto}) {
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCurrentIndex(-1);
  }
  // The item belongs to the list it is built with. Qt draws a check box just for items that have a
  // check state, so setting Unchecked is what makes the box appear.
  for (const QString& u : l.Usuarios) {
    auto* i = new QListWidgetItem(u, IncluirAcompanhamentoNome);
    i->setCheckState(Qt::Unchecked);
  }
  for (const QString& t : l.Setores) {
    auto* i = new QListWidgetItem(t, IncluirAcompanhamentoSetor);
    i->setCheckState(Qt::Unchecked);
  }
  CbResponsavel->addItems(l.Usuarios);
  for (const auto& [lista, nomes] : {std::pair<QListWidget*, const QStringList*>{CbAcompanhamentoNome, &l.Usuarios},
                                     {CbAcompanhamentoSetor, &l.Setores}})
    for (const QString& n : *nomes) (new QListWidgetItem(n, lista))->setCheckState(Qt::Unchecked);
  for (QComboBox* c : {FtOperador, FtAcompanhamento, CbTecnico, FtSetor, FtResumoProblema, FtAssunto})
    c->setInsertPolicy(QComboBox::NoInsert);

  // The settings are read once per window. SigaInclusaoClick later hands the same flags to
  // ChecaInclusao, so what is shown here and what is checked there follow one source.
  Visivel = VisibilidadeDaConfiguracao(rede);
  PnFiltroAssunto->setVisible(Visivel.Assunto);
  PnVerAssunto->setVisible(Visivel.Assunto);
  PgEsquerdo->setTabVisible(PgEsquerdo->indexOf(PgSolucao), Visivel.Solucao);
  PnRetorno->setVisible(Visivel.Solucao);
  PnVerValor->setVisible(Visivel.Valor);
  PnVerPrioridade->setVisible(Visivel.Prioridade);
  PnVerContato->setVisible(Visivel.Contato);
  PnIncluirContato->setVisible(Visivel.Contato);
  PnIncluirPrioridade->setVisible(Visivel.Prioridade);
  PnIncluirAssunto->setVisible(Visivel.Assunto);
  PnIncluirDocumento->setVisible(Visivel.Relacionado);
  PnIncluirPrazo->setVisible(Visivel.Prazo);
  PnIncluirValor->setVisible(Visivel.Valor);
  Excluir->setEnabled(TemDireito(QStringLiteral("orvantaexcluir")));
}

// Brings the window to its first state and loads the tree. Filter fields that should count in this
// first load have to be filled before the call, as AbreOrganizador does through its preset.
void TOrvantaOrganizerGestaoAtividade::MostraTela() {
  PgSub->setCurrentWidget(PgAcompanhamento);
  OrdemAndamento = QStringLiteral("LIDO");
  ColunaMarcada = 3;
  PnFiltro->hide();
  // BtAtivoClick toggles on the button's text. Starting from "Atendimento" makes the call below
  // land on "Concluído", which is the view of the open activities.
  BtAtivo->setText(QStringLiteral("Atendimento"));
  BtAtivoClick(BtAtivo);
  SetWindowState(wsMaximized);
  Show();
  TreeAtividade->setFocus();
}

// The button's text is the switch's memory: "Concluído" stands there while the open activities are
// listed, "Atendimento" while the archived ones are. Changing these texts changes the logic, in
// MostraTela as well.
void TOrvantaOrganizerGestaoAtividade::BtAtivoClick(QObject*) {
  if (BtAtivo->text() != u"Concluído") {
    BtAtivo->setText(QStringLiteral("Concluído"));
    BtAtivo->setIcon(figuraOrganizador("imtrue"));
    Incluir->setEnabled(true);
    Visao = VisaoOrganizador::Ativa;
  } else {
    // The box goes on to MontaFiltro as Exibir50. It is ticked again on each entry into the
    // archive, even if the user had cleared it.
    CkFiltrar50->setChecked(true);
    BtAtivo->setText(QStringLiteral("Atendimento"));
    BtAtivo->setIcon(figuraOrganizador("pasta"));
    Incluir->setEnabled(false);
    Visao = VisaoOrganizador::Arquivada;
  }
  // Applying the filter rebuilds the tree from the tables of the new view, so the switch needs no
  // loading of its own.
  BtFiltroSigaClick(BtAtivo);
}

// Copies the panel as it stands, without judging it; MontaFiltro decides what is valid and
// supplies the refusal text.
CamposFiltro TOrvantaOrganizerGestaoAtividade::LeCamposFiltro() const {
  CamposFiltro c;
  c.Recno = FtRecno->text();
  c.Cliente = FtCliente->text();
  c.Contato = FtContato->text();
  c.Documento = FtDocumento->text();
  c.Prioridade = FtPrioridade->currentText();
  c.Versao = FtVersao->text();
  c.Numero = FtNumero->text();
  c.Operador = FtOperador->currentText();
  c.Aviso = FtAviso->text();
  c.Tecnico = CbTecnico->currentText();
  c.Atividade = FtResumoProblema->currentText();
  c.Assunto = FtAssunto->currentText();
  c.Sistema = FtSistema->text();
  // The dates as shown: text() drops the mask's blanks, and "5 /03/2026" became the 5th.
  c.InicioAbertura = DataDigitadaNoCampo(InicioAbertura);
  c.FimAbertura = DataDigitadaNoCampo(FimAbertura);
  c.InicioConclusao = DataDigitadaNoCampo(InicioConclusao);
  c.FimConclusao = DataDigitadaNoCampo(FimConclusao);
  c.InicioPrazo = DataDigitadaNoCampo(InicioPrazo);
  c.FimPrazo = DataDigitadaNoCampo(FimPrazo);
  c.Setor = FtSetor->currentText();
  c.Empresa = FtEmpresa->text();
  c.Atraso = CkAtraso->isChecked();
  c.NaoConcluido = CkNaoConcluido->isChecked();
  c.Exibir50 = CkFiltrar50->isChecked();
  c.Acompanhamento = FtAcompanhamento->currentText();
  // The first checked button in this order wins. radioEscolhido keeps at most one of them checked,
  // so the order has no effect in normal use.
  c.Situacao = NaoVisto->isChecked()            ? SituacaoAndamento::NaoVisto
               : PendenteConclusao->isChecked() ? SituacaoAndamento::PendenteConclusao
               : NaoCiente->isChecked()         ? SituacaoAndamento::NaoCiente
               : Concluido->isChecked()         ? SituacaoAndamento::Concluido
               : NaoConcluido->isChecked()      ? SituacaoAndamento::NaoConcluido
                                                : SituacaoAndamento::Nenhuma;
  // The alert's moments as shown, as the dates above.
  c.InicioAlerta = TextoDoCampo(Inicioalerta);
  c.FimAlerta = TextoDoCampo(FimAlerta);
  return c;
}

// Names the field Enter leads to from the one in focus, or null when Enter should keep its usual
// meaning. The first group counts while the inclusion panel is open.
QWidget* TOrvantaOrganizerGestaoAtividade::proximoPeloEnter(QWidget* Atual) const {
  if (!Atual) return nullptr;
  // The focus may sit on a child, such as the line edit inside an editable combo box, so an
  // ancestor counts as the field too.
  const auto em = [Atual](QWidget* w) { return Atual == w || w->isAncestorOf(Atual); };
  // Gives Campo if its panel is shown and the field is enabled, else the substitute. With the
  // subject panel hidden, for example, Enter goes from the activity straight to the description.
  const auto visivel = [](QWidget* Painel, QWidget* Campo, QWidget* Senao) {
    return Painel->isVisibleTo(Painel->parentWidget()) && Campo->isEnabled() ? Campo : Senao;
  };
  if (PnInclusao->isVisible()) {
    if (em(IncluirCliente)) return IncluirProblema;
    if (em(IncluirProblema)) return visivel(PnIncluirAssunto, IncluirAssunto, IncluirDescricaoProblema);
    if (em(IncluirPrioridade)) return visivel(PnIncluirContato, IncluirContato, IncluirResponsavel);
    if (em(IncluirContato)) return IncluirResponsavel;
    if (em(IncluirResponsavel)) return IncluirAcompanhamentoNome;
    if (em(IncluirAssunto)) return IncluirDescricaoProblema;
    if (em(IncluirValor))
      return IncluirSistema->isVisibleTo(PnInclusao) ? static_cast<QWidget*>(IncluirSistema)
                                                      : visivel(PnIncluirPrazo, IncluirPrazo, IncluirDescricaoProblema);
    if (em(IncluirSistema)) return IncluirVersao;
    if (em(IncluirVersao)) return IncluirDescricaoProblema;
  }
  if (PnNovoAndamento->isVisible() && em(CbResponsavel)) return MemoAndamento;
  if (PgEsquerdo->isVisible() && em(DbCliente)) return DbProblema;
  return nullptr;
}

// Shows a floating panel in the middle, no larger than the window: a panel of 400 x 300 in a
// window of 1000 x 700 goes to (300, 200). raise() is needed because the panels are siblings of
// the widgets they cover.
void TOrvantaOrganizerGestaoAtividade::centraliza(QWidget* Painel) {
  Painel->adjustSize();
  const QSize t = Painel->sizeHint().boundedTo(size());
  Painel->setGeometry(QRect(QPoint((width() - t.width()) / 2, (height() - t.height()) / 2), t));
  Painel->show();
  Painel->raise();
}

QList<QAbstractButton*> TOrvantaOrganizerGestaoAtividade::radios() const {
  return {NaoVisto, PendenteConclusao, NaoCiente, Concluido, NaoConcluido};
}

void TOrvantaOrganizerGestaoAtividade::radioEscolhido(QAbstractButton* Radio) {
  // At most one state at a time; a click on the chosen one leaves none.
  for (QAbstractButton* r : radios())
    if (r != Radio) r->setChecked(false);
}

void TOrvantaOrganizerGestaoAtividade::BtFiltroSigaClick(QObject*) {
  // The new filter is built apart from the one in force, so a refusal can leave Filtro untouched.
  // A supervisor is announced to MontaFiltro by the last argument.
  FiltroOrganizador f = MontaFiltro(LeCamposFiltro(), Visao, ApelidoLogado, TipoUsuarioLogado == u"SUPERVISOR");
  if (!f.Recusa.isEmpty()) {
    // The panel stays open with what was typed, the filter in force unchanged.
    MostraMensagem(ApelidoLogado + f.Recusa, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clBlack, 0, 0);
    return;
  }
  Filtro = std::move(f);
  // Salvos holds the record numbers BtSalvarClick collects for CaudaDoFiltro. It starts empty with
  // each applied filter, while Refresh calls MontaTree directly and keeps it.
  Salvos.clear();
  // The record number is a one-time preset written by the callers of AbreOrganizador. Left in
  // place, it would narrow each later filter to that record.
  FtRecno->clear();
  MontaTree();
  BtFiltroEscClick(BtFiltroSiga);
}

// Closes the panel, and ends BtFiltroSigaClick as well. Either way the funnel picture is chosen by
// the filter in force, not by what is typed in the panel.
void TOrvantaOrganizerGestaoAtividade::BtFiltroEscClick(QObject*) {
  PnFiltro->hide();
  BtFiltroSiga->setEnabled(false);
  const bool emVigor = Filtro.EmVigor();
  FiltroOn->setVisible(emVigor);
  FiltroOn->setEnabled(emVigor);
  FiltroOff->setVisible(!emVigor);
  FiltroOff->setEnabled(!emVigor);
  TreeAtividade->setFocus();
}

void TOrvantaOrganizerGestaoAtividade::FiltroOffClick(QObject*) {
  // Both pictures are disabled while the panel is open; BtFiltroEscClick enables the fitting one
  // again.
  FiltroOn->setEnabled(false);
  FiltroOff->setEnabled(false);
  BtFiltroSiga->setEnabled(true);
  centraliza(PnFiltro);
  FtCliente->setFocus();
}

void TOrvantaOrganizerGestaoAtividade::LimparCamposClick(QObject*) {
  for (QLineEdit* e : {FtCliente, FtContato, FtDocumento, FtNumero, FtSistema, FtVersao, FtAviso, InicioAbertura,
                       FimAbertura, InicioConclusao, FimConclusao})
    e->clear();
  for (QComboBox* c : {FtOperador, CbTecnico, FtPrioridade, FtAcompanhamento, FtResumoProblema, FtAssunto}) {
    // An editable box can hold typed text with its index already at -1, where setting the index
    // alone may leave the text. The edit text is therefore emptied as well.
    c->setCurrentIndex(-1);
    c->setEditText(QString());
  }
  for (QAbstractButton* r : radios())
    r->setChecked(false);
}

void TOrvantaOrganizerGestaoAtividade::BtAnulaFiltroClick(QObject*) {
  LimparCamposClick(CancelaFiltro);
  BtFiltroSigaClick(CancelaFiltro);
}

void TOrvantaOrganizerGestaoAtividade::MontaTree() {
  PgSub->hide();
  PgEsquerdo->hide();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Clearing the tree and setting its current item would each run TreeAtividadeChange, with its
  // database reads and the pages appearing. The signals stay blocked until the tree is complete.
  TreeAtividade->blockSignals(true);
  TreeAtividade->clear();
  // No node is chosen while the tree is rebuilt, so record and entries are emptied with it; the
  // two pages that show them are already hidden.
  Atividade.clear();
  Entradas.clear();
  // FiltroSql and ValoresFiltro belong together, the text and the values for it. They are renewed
  // in one step and passed on together below.
  FiltroSql = CaudaDoFiltro(Filtro, Visao, Salvos, ValoresFiltro);
  const auto figuras = TreeAtividade->property("figuras").value<QList<QIcon>>();
  auto* raiz = new QTreeWidgetItem(TreeAtividade, {QStringLiteral("Setor")});
  raiz->setIcon(0, figuras.value(ImagemSetor));
  Progresso->SetProgress(0);
  Progresso->show();
  try {
    const ArvoreOrganizador a = MontaArvoreOrganizador(
        kvrede::rede(), TabelasDaVisao(Visao).Atividade, FiltroSql, ValoresFiltro, Filtro.Rotulo,
        [this](int feito, int total) {
          // The maximum is at least 1, so an empty result does not leave the bar without a range.
          Progresso->SetMaxValue(std::max(1, total));
          Progresso->SetProgress(feito);
        });
    SetCaption(a.Legenda);
    const auto no = [&](QTreeWidgetItem* pai, const QString& texto, int figura) {
      auto* n = new QTreeWidgetItem(pai, {texto});
      n->setIcon(0, figuras.value(figura));
      return n;
    };
    // The tree has the root, the sectors, and in each sector one group of late activities followed
    // by one node per responsible. The late group is added even when s.Atrasadas is empty.
    for (const NoSetor& s : a.Setores) {
      QTreeWidgetItem* setor = no(raiz, s.Texto, ImagemSetor);
      QTreeWidgetItem* atrasado = no(setor, s.TextoAtrasado, ImagemAtrasada);
      for (const NoAtividade& n : s.Atrasadas) no(atrasado, n.Texto, n.Imagem);
      for (const NoResponsavel& r : s.Responsaveis) {
        QTreeWidgetItem* resp = no(setor, r.Texto, ImagemResponsavel);
        for (const NoAtividade& n : r.Atividades) no(resp, n.Texto, n.Imagem);
      }
    }
  } catch (...) {
    // A failed read has to undo the three states set above. With the signals still blocked, clicks
    // in the tree would load nothing any more. The exception then goes on to the caller.
    TreeAtividade->blockSignals(false);
    Progresso->hide();
    QApplication::restoreOverrideCursor();
    throw;
  }
  raiz->setExpanded(true);
  // The root becomes current while the signals are blocked, so the two pages hidden at the start
  // stay hidden until the user picks an activity.
  TreeAtividade->setCurrentItem(raiz);
  TreeAtividade->blockSignals(false);
  Progresso->hide();
  QApplication::restoreOverrideCursor();
  TreeAtividade->setFocus();
}

// Loads what the current node stands for. A node whose text yields no number, such as a sector,
// gives an empty record, and so does an activity no longer in this view's table; both end with the
// pages hidden.
void TOrvantaOrganizerGestaoAtividade::TreeAtividadeChange() {
  QTreeWidgetItem* i = TreeAtividade->currentItem();
  const QString numero = i ? NumeroDoNo(i->text(0)) : QString();
  Atividade = numero.isEmpty() ? AtividadeOrganizador()
                               : CarregaAtividadeOrganizador(kvrede::rede(), TabelasDaVisao(Visao).Atividade, numero);
  if (Atividade.isEmpty()) {
    Entradas.clear();
    PgEsquerdo->hide();
    PgSub->hide();
    return;
  }
  // The fields come first, then the choice of page, then the entries: montaAndamento takes the
  // number from Atividade and may stamp the current entry as seen.
  mostraAtividade();
  TreeAtividadeEnter();
  PgEsquerdo->show();
  PgSub->show();
  montaAndamento(0);
  // Attachments and payments are read here just when their page is in front, which saves two reads
  // while the user moves through the tree.
  if (PgEsquerdo->currentWidget() == PgAtendAnexo) listaAnexos();
  if (PgSub->currentWidget() == PgRecPag) Debitos();
}

void TOrvantaOrganizerGestaoAtividade::TreeAtividadeEnter() {
  PgEsquerdo->setCurrentWidget(Visivel.AtividadeNaDireita ? PgAtividade : PgDetalhada);
}

void TOrvantaOrganizerGestaoAtividade::mostraAtividade() {
  const auto v = [this](const char* c) { return Atividade.value(QLatin1String(c)); };
  // Field and column pairs. "objeto" feeds three boxes because the associated document is shown on
  // more than one page.
  const std::pair<QLineEdit*, const char*> campos[] = {
      {DbCliente, "cliente"},         {DbContato, "contato"},        {DbCobradoCalimo, "cobradocalimo"},
      {DbAssunto, "assunto"},         {DbResumoProblema, "resumoproblema"}, {DbPrioridade, "prioridade"},
      {DbObjeto, "objeto"},           {DbObjeto1, "objeto"},         {DbObjeto2, "objeto"},
      {DbTotal, "total"},             {DbAtendente, "atendente"},    {DbResponsavel, "responsavel"},
      {DbPrevisaoConclusao, "previsaoconclusao"}, {DbInicio, "inicio"}, {DbEmpresa, "empresa"},
      {DbNumero, "numero"},           {DbPrazoConclusao, "prazoconclusao"}, {DbFim, "fim"},
      {DbRetornoCliente, "retornocliente"}, {DbAlerta, "alerta"}};
  for (const auto& [e, c] : campos) {
    e->setText(v(c));
    // With the cursor at 0, a text longer than its box shows its beginning.
    e->setCursorPosition(0);
  }
  DbProblema->setPlainText(v("problema"));
  DbProblemaDetalhe->setPlainText(v("problema"));
  DbSistema->setText(v("sistema"));
  // The stamp belongs to the record shown before. Kept, it could pass as the conclusion date of
  // this one in BtSalvarClick when the texts agree.
  fimCarimbado_ = {};
  // "Duração": from the opening to now (open) or to the return (archived).
  const auto momento = [&v](const char* c) {
    return QDateTime::fromString(v(c), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  };
  // The columns ending in "_s" carry the seconds, in the format momento expects. An open activity
  // ages up to the server's present moment, an archived one stops at its return.
  DbTempo->setText(IdadeDaAtividade(momento("inicio_s"), Visao == VisaoOrganizador::Ativa
                                                             ? agoraServidor()
                                                             : momento("retornocliente_s")));
  DbSolucao->setPlainText(v("solucao"));
  // Grey fields stay read-only; the others open to whom their rule lets type.
  for (QLineEdit* e : {DbCliente, DbContato, DbResumoProblema, DbPrioridade, DbTotal, DbAtendente,
                       DbPrevisaoConclusao, DbEmpresa, DbPrazoConclusao, DbFim, DbRetornoCliente})
    e->setReadOnly(!recusaDoCampo(e).isEmpty());
  // DbSolucao is no QLineEdit, so it is handled outside the loop above and left out of the
  // colouring below.
  DbSolucao->setReadOnly(!recusaDoCampo(DbSolucao).isEmpty());
  // The cast is right just for line edits, so another kind of widget must not join this list. The
  // colour follows the read-only state, which includes fields the loop above does not touch.
  for (QWidget* e : std::initializer_list<QWidget*>{DbCliente, DbContato, DbCobradoCalimo, DbAssunto,
                                                    DbResumoProblema, DbPrioridade, DbObjeto, DbTotal, DbAtendente,
                                                    DbResponsavel, DbPrevisaoConclusao, DbInicio, DbEmpresa,
                                                    DbNumero, DbPrazoConclusao, DbFim, DbRetornoCliente, DbAlerta})
    e->setStyleSheet(static_cast<QLineEdit*>(e)->isReadOnly() ? QStringLiteral("background:rgb(232,232,232)")
                                                               : QString());
}

// The values are given by position, so their order has to follow the members of
// QuemEditaAtividade.
QuemEditaAtividade TOrvantaOrganizerGestaoAtividade::quemEdita() const {
  return {ApelidoLogado,
          TipoUsuarioLogado,
          Atividade.value(QStringLiteral("atendente")),
          Atividade.value(QStringLiteral("responsavel")),
          Visao == VisaoOrganizador::Arquivada,
          TemDireito(QStringLiteral("orvantaalteraratividade")),
          TemDireito(QStringLiteral("orvantaalterarprazo"))};
}

// Returns why the user may not change the field, or an empty text if they may. mostraAtividade
// turns the answer into the read-only state, eventFilter into the message shown while typing.
QString TOrvantaOrganizerGestaoAtividade::recusaDoCampo(QWidget* Campo) const {
  const QuemEditaAtividade q = quemEdita();
  // The rule for the activity as a whole comes first: if it refuses, the kind of the field no
  // longer matters.
  const QString edicao = RecusaEdicaoAtividade(ApelidoLogado, q.Arquivada,
                                               TemDireito(QStringLiteral("orvantaalterarconcluido")));
  if (!edicao.isEmpty()) return edicao;
  // Fields not named below stay Cinza. A new editable field has to be added to this chain, or it
  // keeps being treated as a grey one.
  CampoAtividade c = CampoAtividade::Cinza;
  if (Campo == DbResumoProblema) c = CampoAtividade::ResumoProblema;
  else if (Campo == DbPrazoConclusao) c = CampoAtividade::Prazo;
  else if (Campo == DbCliente || Campo == DbContato || Campo == DbPrioridade || Campo == DbTotal ||
           Campo == DbEmpresa)
    c = CampoAtividade::DoCriador;
  else if (Campo == DbSolucao || Campo == DbPrevisaoConclusao || Campo == DbRetornoCliente)
    c = CampoAtividade::Livre;
  else if (Campo == DbFim)
    c = q.Arquivada ? CampoAtividade::Cinza : CampoAtividade::Livre;  // only erasing counts, at the save
  else if (Campo == DbAtendente && !CriadorTravado(q.Criador))
    c = CampoAtividade::Livre;
  return RecusaCampoAtividade(c, q);
}

// Checks the changed fields one by one and returns at the first refusal, before
// GravaRegistroAtividade is reached. The tests compare with Atividade as it was loaded, so fields
// left alone are not checked again.
void TOrvantaOrganizerGestaoAtividade::BtSalvarClick(QObject*) {
  if (Atividade.isEmpty()) return;
  const QString numero = Atividade.value(QStringLiteral("numero"));
  const bool arquivada = Visao == VisaoOrganizador::Arquivada;
  const auto aviso = [](const QString& t, QWidget* foco) {
    MostraMensagem(t, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clBlack, 0, 0);
    if (foco) foco->setFocus();
  };
  const QString edicao =
      RecusaEdicaoAtividade(ApelidoLogado, arquivada, TemDireito(QStringLiteral("orvantaalterarconcluido")));
  if (!edicao.isEmpty()) {
    aviso(edicao, TreeAtividade);
    return;
  }
  TZConnection* rede = kvrede::rede();
  const auto mudou = [this](QLineEdit* e, const char* c) { return e->text() != Atividade.value(QLatin1String(c)); };
  // The conclusion date: erasing it re-opens the activity; a typed one is refused.
  const bool fimCarimbado = fimCarimbado_.isValid() && DbFim->text() == fimCarimbado_.toString(u"dd/MM/yy HH:mm");
  if (mudou(DbFim, "fim") && !fimCarimbado) {
    // The date box can be emptied to re-open the activity but not filled by hand. On a refusal the
    // stored date is put back, so the next save does not stumble over it again.
    if (AcaoDoFimDigitado(DbFim->text(), arquivada) == FimDigitado::Recusado) {
      DbFim->setText(Atividade.value(QStringLiteral("fim")));
      aviso(ApelidoLogado + QStringLiteral(" os Campos em Cinza não podem ser Alterados !!!"), DbFim);
      return;
    }
    // Re-opening is a save of its own: the record is read again and shown, and the rest of this
    // routine does not run. A false result means the record was no longer there to be re-opened.
    if (!ReabreAtividade(rede, Atividade.value(QStringLiteral("recno")).toInt()))
      MostraMensagem(ApelidoLogado + QStringLiteral(", a atividade [") + numero +
                         QStringLiteral("] foi arquivada ou excluída em outra estação: nada foi gravado !!!"),
                     QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clBlack, 0, 0);
    Atividade = CarregaAtividadeOrganizador(rede, TabelasDaVisao(Visao).Atividade, numero);
    if (Atividade.isEmpty()) {
      TreeAtividade->setFocus();
      return;
    }
    mostraAtividade();
    montaAndamento(0);
    return;
  }
  // The priority is looked up in the database just when it changed, so a record with a priority
  // since removed can still be saved for its other fields.
  if (mudou(DbPrioridade, "prioridade")) {
    const QString r = RecusaPrioridade(rede, DbPrioridade->text());
    if (!r.isEmpty()) {
      DbPrioridade->clear();
      aviso(r, DbPrioridade);
      return;
    }
  }
  // The value is read as the shop types it ("12.50" and "12,50" alike); a text
  // that is no amount is refused naming the field, nothing written.
  if (mudou(DbTotal, "total") && !DbTotal->text().trimmed().isEmpty()) {
    const NumeroDigitado n = LeNumeroDigitado(DbTotal->text());
    if (!n.Valido) {
      aviso(TextoNumeroRecusado(ApelidoLogado, QStringLiteral("Valor"), n), DbTotal);
      return;
    }
  }
  bool retornoNovo = false;
  if (mudou(DbRetornoCliente, "retornocliente")) {
    // Three outcomes: an unreadable date is refused, a valid one has to pass the return rules, and
    // an emptied box is neither and goes on as an erased date.
    const DataDigitadaAtividade d = LeDataDigitada(DbRetornoCliente->text());
    if (d.Invalida) {
      DbRetornoCliente->clear();
      aviso(QStringLiteral("Data Invalida !!!"), DbRetornoCliente);
      return;
    }
    if (d.Valor.isValid()) {
      // The activity counts as concluded when the stored date says so or when the date was stamped
      // on screen and is written by this same save.
      const RecusaRetorno r = ChecaRetornoCliente({ApelidoLogado, TipoUsuarioLogado,
                                                   Atividade.value(QStringLiteral("responsavel")),
                                                   Atividade.value(QStringLiteral("atendente")),
                                                   DbSolucao->toPlainText(),
                                                   !Atividade.value(QStringLiteral("fim")).isEmpty() ||
                                                       fimCarimbado});
      if (r.Recusou()) {
        DbRetornoCliente->setText(Atividade.value(QStringLiteral("retornocliente")));
        aviso(r.Texto, r.Destino == DestinoRecusaRetorno::Solucao ? static_cast<QWidget*>(DbSolucao)
                                                                  : static_cast<QWidget*>(TreeAtividade));
        return;
      }
      retornoNovo = true;
    }
  }
  // This is a notice, not a refusal: the save goes on after the message.
  if (mudou(DbResumoProblema, "resumoproblema") &&
      PerfilDoClienteAtividade(rede, DbCliente->text()).isEmpty())
    MostraMensagem(QStringLiteral("Cliente não tem Perfil, Informe a Gerente !!!"), QStringLiteral("Atenção"),
                   QStringLiteral("ERRO"), 0, clBlack, 0, 0);

  // A date left as shown keeps its seconds.
  const auto data = [this, &mudou](QLineEdit* e, const char* c) {
    return mudou(e, c) ? e->text() : Atividade.value(QLatin1String(c) + QStringLiteral("_s"));
  };
  const auto v = [this](const char* c) { return Atividade.value(QLatin1String(c)); };
  // Columns without a box of their own, such as version, sector and privacy, are copied from the
  // record as read, so the comparison in the save finds them unchanged.
  RegistroAtividade r;
  r.Numero = numero;
  r.Criador = DbAtendente->text();
  r.Cliente = DbCliente->text();
  r.Contato = DbContato->text();
  r.Sistema = DbSistema->text();  // written as it stands
  r.Versao = v("versao");
  r.Assunto = DbAssunto->text();
  r.Setor = v("setor");
  r.Privado = v("privado");
  r.Prioridade = DbPrioridade->text();
  r.Responsavel = DbResponsavel->text();
  r.Solucao = DbSolucao->toPlainText();
  r.Problema = DbProblema->toPlainText();
  r.Empresa = DbEmpresa->text();
  r.Objeto = DbObjeto->text();
  r.ResumoProblema = DbResumoProblema->text();
  r.Total = DbTotal->text();
  // DbFim shows minutes. For a stamped conclusion the seconds come from fimCarimbado_, otherwise
  // they would be lost on the way through the box.
  r.Fim = fimCarimbado ? fimCarimbado_.toString(u"dd/MM/yyyy HH:mm:ss") : data(DbFim, "fim");
  r.PrevisaoConclusao = data(DbPrevisaoConclusao, "previsaoconclusao");
  r.RetornoCliente = data(DbRetornoCliente, "retornocliente");
  r.PrazoConclusao = data(DbPrazoConclusao, "prazoconclusao");
  MostraAlerta(QStringLiteral("Gravando Registro"));
  // The guard takes the notice off the screen if an exception other than the one caught below
  // leaves the routine. On the normal way it is dismissed and the notice removed by hand.
  auto esconde = qScopeGuard([] { MostraAlerta(QString()); });
  // Only what this user changed since the window read the activity is written:
  // a column another workstation wrote meanwhile (its sector, its version ...)
  // keeps what it stored.
  try {
    GravaRegistroAtividade(rede, arquivada, r, RegistroLidoAtividade(Atividade), ApelidoLogado, quemEdita());
  } catch (const EDatabaseError& e) {
    // Nothing was written (refused, or the activity left this view meanwhile):
    // the pages keep what the user typed.
    MostraAlerta(QString());
    aviso(ApelidoLogado + QStringLiteral(", ") + e.Message() + QStringLiteral(" !!!"), TreeAtividade);
    return;
  }
  esconde.dismiss();
  MostraAlerta(QString());
  if (!arquivada) {
    // A return date already stored counts too, so saving a returned activity tries again to
    // archive it. If ArquivaAtividade does not archive it, the routine goes on and shows the
    // record as saved.
    if (retornoNovo || !r.RetornoCliente.trimmed().isEmpty()) {
      // Returned: archived once no entry of it is open.
      if (ArquivaAtividade(rede, numero) == ArquivoAtividade::Arquivada) {
        MontaTree();
        return;
      }
    } else if (FtAcompanhamento->currentText().trimmed().isEmpty()) {
      Salvos.insert(Atividade.value(QStringLiteral("recno")).toInt());  // still listed after the next filter
    }
  }
  // The record is read again, so the comparison values of the next save are those now stored. An
  // empty result leaves the fields as they are, with nothing reloaded.
  Atividade = CarregaAtividadeOrganizador(rede, TabelasDaVisao(Visao).Atividade, numero);
  if (!Atividade.isEmpty()) {
    mostraAtividade();
    montaAndamento(0);
  }
  TreeAtividade->setFocus();
}

void TOrvantaOrganizerGestaoAtividade::DbAndamentoDblClick(int Linha, bool ColunaPrazo) {
  if (Linha < 0 || Linha >= Entradas.size() || Visao != VisaoOrganizador::Ativa) return;
  // The panel serves two purposes, told apart by this number: an entry's record number means a
  // comment on that entry, 0 means a complement to the activity. SigaAndamentoClick branches on
  // it.
  recnoComentario_ = Entradas[Linha].Recno;
  comentarioNaColunaPrazo_ = ColunaPrazo;
  PnTitulo->setText(QStringLiteral("Comentários para ") + Entradas[Linha].Atendente);
  DadosAndamento->clear();
  EdNovoPrazo->clear();
  // The box for a new deadline depends on the column clicked and on the user's role.
  // SigaAndamentoClick ignores its content while it is hidden.
  PnPrazoComentario->setVisible(PrazoNoComentario(ColunaPrazo, ApelidoLogado,
                                                  Atividade.value(QStringLiteral("atendente")),
                                                  Atividade.value(QStringLiteral("responsavel"))));
  centraliza(PnAndamento);
  DadosAndamento->setFocus();
}

void TOrvantaOrganizerGestaoAtividade::DbProblemaDblClick() {
  if (Atividade.isEmpty() || Visao != VisaoOrganizador::Ativa) return;
  // The rule gets the user, whether the activity is concluded, its responsible and its creator; an
  // empty text means the complement may be typed.
  const QString recusa = RecusaComplemento(ApelidoLogado, !Atividade.value(QStringLiteral("fim")).isEmpty(),
                                           Atividade.value(QStringLiteral("responsavel")),
                                           Atividade.value(QStringLiteral("atendente")));
  if (!recusa.isEmpty()) {
    MostraMensagem(recusa, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clBlack, 0, 0);
    return;
  }
  // The 0 marks the complement, so the confirmation writes it to the activity and not to an entry
  // opened earlier.
  recnoComentario_ = 0;
  PnTitulo->setText(QStringLiteral("Complemento Atividade"));
  DadosAndamento->clear();
  EdNovoPrazo->clear();
  PnPrazoComentario->setVisible(
      MesmoUsuarioOrganizador(ApelidoLogado, Atividade.value(QStringLiteral("responsavel"))));
  centraliza(PnAndamento);
  DadosAndamento->setFocus();
}

void TOrvantaOrganizerGestaoAtividade::SigaAndamentoClick(QObject*) {
  PnAndamento->hide();
  const QString numero = Atividade.value(QStringLiteral("numero"));
  TZConnection* rede = kvrede::rede();
  // In both branches a refusal is shown and the routine goes on, so the record and its entries are
  // read again and the user sees what is stored now.
  if (recnoComentario_ == 0) {
    MostraAlerta(QStringLiteral("Gravando Registro"));
    auto esconde = qScopeGuard([] { MostraAlerta(QString()); });
    try {
      GravaComplemento(rede, numero, ApelidoLogado, DadosAndamento->toPlainText());
    } catch (const ERecusaLancamento& e) {
      MostraAlerta(QString());
      MostraMensagem(e.mensagem(), QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clBlack, 0, 0);
    }
  } else {
    // A new deadline counts when anything but zeros is typed of it: typed in part
    // it is read whole or refused, never dropped.
    // Read as shown (text() drops the mask's blanks, and "5 /01/2028" became the
    // 5th), and offered when its box is on the panel, hidden above by now.
    const QString prazo = TextoDoCampo(EdNovoPrazo);
    const DataDigitadaAtividade d = PnPrazoComentario->isVisibleTo(PnAndamento) && !DataSemValor(prazo)
                                        ? LeDataDigitada(prazo)
                                        : DataDigitadaAtividade{};
    if (d.Invalida) {
      // The panel comes back with what was typed, the focus on the deadline.
      PnAndamento->show();
      MostraMensagem(QStringLiteral("Data Invalida !!!"), QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clBlack,
                     0, 0);
      EdNovoPrazo->setFocus();
      return;
    }
    try {
      // An invalid d.Valor stands for no new deadline. It arises when the box is hidden or holds
      // no value, since an unreadable date has already returned above.
      GravaComentario(rede, numero, recnoComentario_, ApelidoLogado, DadosAndamento->toPlainText(), d.Valor,
                      comentarioNaColunaPrazo_);
    } catch (const ERecusaLancamento& e) {
      MostraMensagem(e.mensagem(), QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clBlack, 0, 0);
    }
  }
  Atividade = CarregaAtividadeOrganizador(rede, TabelasDaVisao(Visao).Atividade, numero);
  if (Atividade.isEmpty()) return;
  mostraAtividade();
  // After a comment the same entry is selected again. After a complement the number is 0, which
  // lets montaAndamento choose the user's own entry.
  montaAndamento(recnoComentario_);
  if (recnoComentario_) DbgAcompanhamento->setFocus();
}

void TOrvantaOrganizerGestaoAtividade::SaidaAndamentoClick(QObject*) {
  PnAndamento->hide();
  DbgAcompanhamento->setFocus();
}

namespace {
// With SoEstes the ticks become exactly Nomes, so an empty list clears everything; without it the
// names are added to the ticks present. With A ticked and Nomes = {B}, the first gives B, the
// second A and B.
void marca(QListWidget* Lista, const QStringList& Nomes, bool SoEstes) {
  for (int i = 0; i < Lista->count(); ++i)
    if (SoEstes || Nomes.contains(Lista->item(i)->text()))
      Lista->item(i)->setCheckState(Nomes.contains(Lista->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
}
}  // namespace

void TOrvantaOrganizerGestaoAtividade::BtNovoAcompanhamentoClick(QObject*) {
  if (Atividade.isEmpty()) return;
  PrazoAcompanhamento->clear();
  MemoAndamento->clear();
  // The hidden choice of a responsible is what tells SigaNovoAndamentoClick that this is a
  // follow-up without a change of responsible. BtEncaminharClick opens the same panel with the
  // choice.
  PnResponsavelEncaminhar->hide();
  CbResponsavel->setCurrentIndex(-1);
  marca(PgEncaminhar->currentWidget() == PgPorSetor ? CbAcompanhamentoSetor : CbAcompanhamentoNome, {}, true);
  PgEncaminhar->setCurrentWidget(PgPorNome);
  marca(CbAcompanhamentoSetor, {}, true);
  centraliza(PnNovoAndamento);
  MemoAndamento->setFocus();
}

void TOrvantaOrganizerGestaoAtividade::BtEncaminharClick(QObject*) {
  if (Atividade.isEmpty()) return;
  // Only the activity's responsible or its creator gets the choice of a new responsible; for
  // others the panel opens without it.
  PnResponsavelEncaminhar->setVisible(
      MesmoUsuarioOrganizador(ApelidoLogado, Atividade.value(QStringLiteral("responsavel"))) ||
      MesmoUsuarioOrganizador(ApelidoLogado, Atividade.value(QStringLiteral("atendente"))));
  MemoAndamento->clear();
  CbResponsavel->setCurrentIndex(-1);
  PgEncaminhar->setCurrentWidget(PgPorNome);
  marca(CbAcompanhamentoSetor, {}, true);
  centraliza(PnNovoAndamento);
  CbResponsavel->setFocus();
  marca(CbAcompanhamentoNome, {}, true);
}

// The entries are read afresh, so people added at another station are included. The user's own
// entries and names containing "CALIMO" are left out, and the rest are ticked in the names' list.
void TOrvantaOrganizerGestaoAtividade::MarcarAndamentoEnvolvidoClick(QObject*) {
  marca(PgEncaminhar->currentWidget() == PgPorSetor ? CbAcompanhamentoSetor : CbAcompanhamentoNome, {}, true);
  QStringList envolvidos;
  for (const EntradaAndamento& e :
       EntradasDaAtividade(kvrede::rede(), TabelasDaVisao(Visao).Andamento, Atividade.value(QStringLiteral("numero")),
                           OrdemAndamento))
    if (!e.Atendente.contains(QStringLiteral("CALIMO")) && !MesmoUsuarioOrganizador(e.Atendente, ApelidoLogado))
      envolvidos << e.Atendente;
  marca(CbAcompanhamentoNome, envolvidos, false);
}

void TOrvantaOrganizerGestaoAtividade::SigaNovoAndamentoClick(QObject*) {
  // isHidden() reads the widget's own flag, set when the panel was opened, independent of whether
  // its parents are on screen.
  const bool escolha = !PnResponsavelEncaminhar->isHidden();
  const bool porSetor = PgEncaminhar->currentWidget() == PgPorSetor;
  const RecusaEncaminhar r =
      ChecaEncaminhamento(ApelidoLogado, escolha, CbResponsavel->currentText(), porSetor,
                          int(ItensMarcados(CbAcompanhamentoNome).size()), int(ItensMarcados(CbAcompanhamentoSetor).size()),
                          MemoAndamento->toPlainText());
  if (!r.Texto.isEmpty()) {
    MostraMensagem(r.Texto, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clBlack, 0, 0);
    // Campo names the place of the refusal, and the focus goes there; a name not tested here leads
    // to the text.
    if (r.Campo == u"responsavel") CbResponsavel->setFocus();
    else if (r.Campo == u"acompanhamento") PgEncaminhar->currentWidget()->setFocus();
    else MemoAndamento->setFocus();
    return;
  }
  // The new deadline as its box shows it (text() drops the mask's blanks): one
  // typed in part is read whole or refused naming it, before a sector ticks its
  // users or anything is written; zeros or nothing give no deadline.
  const QString prazo = TextoDoCampo(PrazoAcompanhamento);
  const DataDigitadaAtividade novoPrazo = DataSemValor(prazo) ? DataDigitadaAtividade{} : LeDataDigitada(prazo);
  if (novoPrazo.Invalida) {
    MostraMensagem(TextoDataIncorreta(ApelidoLogado, QStringLiteral("a data do Novo Prazo")), QStringLiteral("Atenção"),
                   QStringLiteral("ERRO"), 0, clBlack, 0, 0);
    PrazoAcompanhamento->setFocus();
    return;
  }
  TZConnection* rede = kvrede::rede();
  // Whether the user was ticked by name is taken before a sector ticks its users.
  const QStringList marcadosPorNome = ItensMarcados(CbAcompanhamentoNome);
  if (porSetor && !ItensMarcados(CbAcompanhamentoSetor).isEmpty()) {
    QStringList todos;
    // UsuariosDosSetores gets the names in the list, and the result replaces the ticks made by
    // name. The number of names ticked by hand survives in marcadosPorNome alone.
    for (int i = 0; i < CbAcompanhamentoNome->count(); ++i) todos << CbAcompanhamentoNome->item(i)->text();
    marca(CbAcompanhamentoNome, UsuariosDosSetores(rede, ItensMarcados(CbAcompanhamentoSetor), todos), true);
  }
  PgEncaminhar->setCurrentWidget(PgPorNome);
  Encaminhamento e;
  e.Numero = Atividade.value(QStringLiteral("numero"));
  e.Apelido = ApelidoLogado;
  // An empty name means the responsible stays. The box's text is used just when the choice was on
  // offer.
  e.NovoResponsavel = escolha ? CbResponsavel->currentText() : QString();
  e.ResponsavelAtual = Atividade.value(QStringLiteral("responsavel"));
  e.AtividadeConcluida = !Atividade.value(QStringLiteral("fim")).isEmpty();
  e.Seguidores = ItensMarcados(CbAcompanhamentoNome);
  e.MarcadosPorNome = marcadosPorNome;
  e.Prazo = novoPrazo.Valor;
  e.Texto = MemoAndamento->toPlainText();
  // The refusal comes back as a text, not as an exception. The panel closes either way, and the
  // record is read again below.
  const QString recusa = GravaEncaminhamento(rede, e);
  PnNovoAndamento->hide();
  // Changed on another workstation meanwhile: nothing written, shown as it is now.
  if (!recusa.isEmpty())
    MostraMensagem(recusa, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clBlack, 0, 0);
  Atividade = CarregaAtividadeOrganizador(rede, TabelasDaVisao(Visao).Atividade, e.Numero);
  if (!Atividade.isEmpty()) {
    mostraAtividade();
    montaAndamento(0);
  }
  TreeAtividade->setFocus();
}

void TOrvantaOrganizerGestaoAtividade::SaidaNovoAndamentoClick(QObject*) {
  PnNovoAndamento->hide();
  DbgAcompanhamento->setFocus();
}

void TOrvantaOrganizerGestaoAtividade::BtCancelarClick(QObject*) {
  // The fields are filled again from the record in memory, without a read, so unsaved typing is
  // dropped and a stamped conclusion is forgotten.
  if (!Atividade.isEmpty()) mostraAtividade();
  TreeAtividade->setFocus();
}

// The colour rules and the double click use this one answer, so what a cell looks like and what it
// does follow the same people. The user chosen in the filter counts as well.
QuemDaGrade TOrvantaOrganizerGestaoAtividade::Quem() const {
  return {ApelidoLogado, Atividade.value(QStringLiteral("atendente")), Atividade.value(QStringLiteral("responsavel")),
          FtAcompanhamento->currentText()};
}

// Reads the entries again and selects one: the entry with the number Recno, or for 0 the user's
// first own entry. If neither is found, the first row is taken.
void TOrvantaOrganizerGestaoAtividade::montaAndamento(int Recno) {
  Entradas = EntradasDaAtividade(kvrede::rede(), TabelasDaVisao(Visao).Andamento,
                                 Atividade.value(QStringLiteral("numero")), OrdemAndamento);
  // The elapsed times are measured by the database server's clock, so stations with different
  // clocks show the same.
  const QDateTime agora = QDateTime::fromString(
      LinhasOrganizador(kvrede::rede(), QStringLiteral("select date_format(now(),'%Y-%m-%d %T')")).value(0).value(0),
      QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  // Filling the grid and moving its current cell would run the row-change handler on half-filled
  // data. The blocker lasts to the end of the method, which is why text and seen mark are handled
  // by direct calls below.
  QSignalBlocker b(DbgAcompanhamento);
  DbgAcompanhamento->setRowCount(Entradas.size());
  int linha = -1;
  for (int r = 0; r < Entradas.size(); ++r) {
    const EntradaAndamento& e = Entradas[r];
    // One text per column, in the order of ColunasGradeOrganizador.
    const QString textos[] = {e.Atendente,
                              TextoMomentoGrade(e.Inicio),
                              TextoMomentoGrade(e.Lido),
                              TextoMomentoGrade(e.Ciente),
                              TextoMomentoGrade(e.Fim),
                              TextoMomentoGrade(e.Alerta),
                              TextoMomentoGrade(e.Prazo),
                              TempoDaEntrada(e, agora)};
    for (int c = 0; c < int(std::size(textos)); ++c) {
      auto* it = new QTableWidgetItem(textos[c]);
      DbgAcompanhamento->setItem(r, c, it);
    }
    if (Recno ? e.Recno == Recno : (linha < 0 && EntradaPropria(e, ApelidoLogado))) linha = r;
  }
  for (int c = 0; c < DbgAcompanhamento->columnCount(); ++c) {
    QTableWidgetItem* h = DbgAcompanhamento->horizontalHeaderItem(c);
    QFont f = h->font();
    // The column the entries are sorted by is marked in bold and green; the others are set back,
    // as the mark may have moved.
    f.setBold(c == ColunaMarcada);
    h->setFont(f);
    h->setForeground(c == ColunaMarcada ? QColor(0, 128, 0) : QColor(Qt::black));
  }
  if (!Entradas.isEmpty()) DbgAcompanhamento->setCurrentCell(std::max(linha, 0), 0);
  montaTextoAndamento();
  marcaVisto();  // shown on the user's own entry: seen
}

// Sets the three buttons for the current row. It has to run after each change of row or record,
// which montaTextoAndamento sees to.
void TOrvantaOrganizerGestaoAtividade::habilitaExclusaoEntrada() {
  const int r = DbgAcompanhamento->currentRow();
  const QString responsavel = Atividade.value(QStringLiteral("responsavel"));
  // Forwarding is for open activities. The responsible may forward from any row, the creator just
  // from a row whose entry is not finished.
  BtEncaminhar->setEnabled(Visao == VisaoOrganizador::Ativa && !Atividade.isEmpty() &&
                           (MesmoUsuarioOrganizador(ApelidoLogado, responsavel) ||
                            (MesmoUsuarioOrganizador(ApelidoLogado, Atividade.value(QStringLiteral("atendente"))) &&
                             r >= 0 && r < Entradas.size() && !Entradas[r].Fim.isValid())));
  BtNovoAcompanhamento->setEnabled(Visao == VisaoOrganizador::Ativa && !Atividade.isEmpty());
  // The range test stands first, so Entradas[r] is not touched when no row is current.
  BtExcluir->setEnabled(r >= 0 && r < Entradas.size() &&
                        PodeExcluirEntrada(TemDireito(QStringLiteral("orvantaexcluir")), !Entradas[r].Fim.isValid(),
                                           ApelidoLogado, Atividade.value(QStringLiteral("responsavel")),
                                           Atividade.value(QStringLiteral("atendente"))));
}

// The activity's description heads the text even when no entry is chosen; the entry's text follows
// the dashed line if there is one.
void TOrvantaOrganizerGestaoAtividade::montaTextoAndamento() {
  habilitaExclusaoEntrada();
  const int r = DbgAcompanhamento->currentRow();
  QString t = QStringLiteral("  Descrição da Atividade  \n") + Atividade.value(QStringLiteral("problema")) +
              QStringLiteral("\n") + QString(36, u'-') + u'\n';
  if (r >= 0 && r < Entradas.size()) t += Entradas[r].Andamento;
  RicAndamento->setPlainText(t);
}

void TOrvantaOrganizerGestaoAtividade::DbgAcompanhamentoEnter() {
  // Entering the grid turns the left side to the entry's text, which is what makes the entry count
  // as seen.
  PgEsquerdo->setCurrentWidget(PgAndamento);
  marcaVisto();
}

void TOrvantaOrganizerGestaoAtividade::marcaVisto() {
  if (PnNovoAndamento->isVisible()) return;  // not while forwarding
  const int r = DbgAcompanhamento->currentRow();
  if (r < 0 || r >= Entradas.size()) return;
  // A false result means that nothing was stamped, and the second read of the entries is spared.
  if (!MarcaEntradaVista(kvrede::rede(), TabelasDaVisao(Visao).Andamento, Entradas[r], ApelidoLogado)) return;
  // The stamped entry is shown again in its row: the rows stay where the user
  // clicks until the grid is loaded again.
  for (const EntradaAndamento& e : EntradasDaAtividade(kvrede::rede(), TabelasDaVisao(Visao).Andamento,
                                                       Atividade.value(QStringLiteral("numero")), OrdemAndamento))
    if (e.Recno == Entradas[r].Recno) Entradas[r] = e;
  // Column 2 is Lido in ColunasGradeOrganizador.
  DbgAcompanhamento->item(r, 2)->setText(TextoMomentoGrade(Entradas[r].Lido));
  // The delegate takes its colours from Entradas, and a new stamp can change those of other cells
  // in the row. Setting one item's text would not repaint them, so the whole view is redrawn.
  DbgAcompanhamento->viewport()->update();
  montaTextoAndamento();
}

void TOrvantaOrganizerGestaoAtividade::DbgAcompanhamentoTitleClick(int Coluna) {
  if (Coluna < 0 || Coluna >= int(std::size(ColunasGradeOrganizador))) return;
  ColunaMarcada = Coluna;
  OrdemAndamento = CampoDaColuna(ColunasGradeOrganizador[Coluna]);
  const int r = DbgAcompanhamento->currentRow();
  // The sort moves the rows, so the entry is carried over by its record number and not by its row.
  montaAndamento(r >= 0 && r < Entradas.size() ? Entradas[r].Recno : 0);
}

void TOrvantaOrganizerGestaoAtividade::DbgAcompanhamentoDblClick() {
  const int r = DbgAcompanhamento->currentRow();
  const int c = DbgAcompanhamento->currentColumn();
  if (r < 0 || r >= Entradas.size() || c < 0 || c >= int(std::size(ColunasGradeOrganizador))) return;
  // The alert panel's deadline: the entry's own, else the activity's.
  EdPrazoAtividade->setText(Entradas[r].Prazo.isValid() ? TextoMomentoGrade(Entradas[r].Prazo)
                                                        : Atividade.value(QStringLiteral("prazoconclusao")));
  // The rule set decides by entry, column and user; this switch carries the decision out. A
  // refusal leaves the entry unchanged and puts the focus back in the grid.
  switch (AcaoDoDuploClique(Entradas[r], ColunasGradeOrganizador[c], Quem())) {
    case AcaoDuploClique::RecusaCriacao:
      MostraMensagem(MensagemRecusaCriacao(ApelidoLogado), QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0,
                     clBlack, 0, 0);
      DbgAcompanhamento->setFocus();
      return;
    case AcaoDuploClique::RecusaSemCiente:
      MostraMensagem(MensagemRecusaSemCiente(ApelidoLogado), QStringLiteral("Atenção"), QStringLiteral("OK"), 0,
                     clBlack, 0, 0);
      // The cell moves to column 3, Ciente, where the missing step can be taken.
      DbgAcompanhamento->setCurrentCell(r, 3);
      DbgAcompanhamento->setFocus();
      return;
    case AcaoDuploClique::Conclusao:
      ConcluiEntrada(r);
      return;
    // Both kinds open the same panel. The second call tells whether it is the first alert, which
    // AbrePainelAlerta needs.
    case AcaoDuploClique::Alerta:
    case AcaoDuploClique::PrimeiroAlerta:
      AbreAlerta(r, AcaoDoDuploClique(Entradas[r], ColunasGradeOrganizador[c], Quem()) ==
                        AcaoDuploClique::PrimeiroAlerta);
      return;
    case AcaoDuploClique::Comentarios:
    case AcaoDuploClique::NovoPrazo:
      // The flag separates a double click on the deadline column from one on a comment column; it
      // goes with the comment when that is saved.
      DbAndamentoDblClick(r, ColunasGradeOrganizador[c] == ColunaAndamento::Prazo);
      return;
    default:
      return;
  }
}

void TOrvantaOrganizerGestaoAtividade::LancaModulo(QWidget* Icone) {
  // Blanks around the reference are dropped first, so a field holding just blanks counts as no
  // document.
  const QString objeto = Atividade.value(QStringLiteral("objeto")).trimmed();
  if (objeto.isEmpty()) {
    MostraMensagem(ApelidoLogado + QStringLiteral(" não existem documentos associados a esta atividade !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clBlack, 0, 0);
    return;
  }
  const QPoint p = Icone->mapToGlobal(Icone->rect().center());
  (new TKvAcessoModulo(this))->VerificarModulos(objeto, QString(), p.x(), p.y(), this);
}

void TOrvantaOrganizerGestaoAtividade::BtSairClick(QObject*) { Close(); }

void TOrvantaOrganizerGestaoAtividade::FormClose(TCloseAction& Acao) {
  // The activity and its lists are let go under the alert; closing frees the form.
  MostraAlerta(QStringLiteral("Transferindo para Concluído"));
  PgEsquerdo->setEnabled(false);
  PgSub->setEnabled(false);
  Atividade.clear();
  Entradas.clear();
  MostraAlerta(QString());
  Acao = caFree;
}

// Ends one entry, in two ways: a follower's part is finished at once, while the responsible gets
// the panel to type the solution and the dates.
void TOrvantaOrganizerGestaoAtividade::ConcluiEntrada(int Linha) {
  // The entry is copied because the calls below replace Entradas. value() gives an empty entry for
  // a row out of range.
  const EntradaAndamento e = Entradas.value(Linha);
  const QString numero = Atividade.value(QStringLiteral("numero"));
  if (Visao != VisaoOrganizador::Ativa || numero.isEmpty()) return;
  // Both names go through the same conversion and lose outer blanks, so the way a name was typed
  // does not turn the responsible into a follower.
  if (MaiusculoSemAspas(ApelidoLogado).trimmed() !=
      MaiusculoSemAspas(Atividade.value(QStringLiteral("responsavel"))).trimmed()) {
    // A follower ends their part and the activity is saved as "Salvar" saves it,
    // what they typed included; a returned activity whose last entry this was is
    // archived by that save.
    const QString recusa = ConcluiParteDoSeguidor(kvrede::rede(), numero, e.Recno, ApelidoLogado);
    if (!recusa.isEmpty()) {
      // Handed to this user (or archived) at another workstation meanwhile.
      if (mostraRecusadaEmOutraEstacao(recusa, numero)) montaAndamento(e.Recno);
      return;
    }
    // The save may archive the activity and rebuild the tree, which empties Atividade. That is why
    // the next test comes before anything is shown for this entry.
    BtSalvarClick(this);
    if (Atividade.isEmpty() ||
        CarregaAtividadeOrganizador(kvrede::rede(), TabelasDaVisao(Visao).Atividade, numero).isEmpty()) {
      TreeAtividade->setFocus();
      return;
    }
    montaAndamento(e.Recno);
    DbgAcompanhamento->setFocus();
    return;
  }
  conclusao_ = AbrePainelConclusao(numero, e.Fim.isValid(), Atividade.value(QStringLiteral("solucao")));
  recnoConclusao_ = e.Recno;
  // What the record held when the panel opened goes along with the save, so GravaConclusao can
  // tell whether another station changed it while the user was typing.
  conclusaoLida_ = {ApelidoLogado, Atividade.value(QStringLiteral("fim_s")), Atividade.value(QStringLiteral("solucao"))};
  LbConclusaoAtividade->setText(conclusao_.Titulo);
  DadosConclusao->setPlainText(conclusao_.Solucao);
  const DatasPainelConclusao datas = DatasDoPainelConclusao(
      conclusao_, Atividade.value(QStringLiteral("fim")), Atividade.value(QStringLiteral("retornocliente")),
      agoraServidor(), ConfigRedeAtiva(QStringLiteral("orvantasolucaodataretorno"), QString(), kvrede::rede()));
  DBEdit4->setText(datas.Fim);
  DbRetorno->setText(datas.Retorno);
  centraliza(PnConclusao);
  DadosConclusao->setFocus();
}

// Checks the solution, then the dates, and keeps the panel open with its text until both pass.
// From the write on, the panel closes even if the write is refused.
void TOrvantaOrganizerGestaoAtividade::SigaConclusaoClick(QObject*) {
  const QString solucao = DadosConclusao->toPlainText();
  const QString recusa = RecusaConclusao(ApelidoLogado, conclusao_, solucao);
  if (!recusa.isEmpty()) {
    MostraMensagem(recusa, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clBlack, 0, 0);
    DadosConclusao->setFocus();
    return;
  }
  QDateTime fim, retorno;
  const RecusaRetorno datas = LeDatasPainelConclusao(DBEdit4->text(), DbRetorno->text(), fim, retorno);
  if (datas.Recusou()) {
    MostraMensagem(datas.Texto, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clBlack, 0, 0);
    (datas.Destino == DestinoRecusaRetorno::Conclusao ? DBEdit4 : DbRetorno)->setFocus();
    return;
  }
  const GravacaoConclusao g = GravaConclusao(kvrede::rede(), Atividade.value(QStringLiteral("numero")),
                                             recnoConclusao_, solucao, fim, retorno, conclusaoLida_);
  PnConclusao->hide();
  // Changed on another workstation meanwhile: nothing written, shown as it is now.
  if (!g.Recusa.isEmpty()) MostraMensagem(g.Recusa, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clBlack, 0, 0);
  // Runs after a refusal too, since the record has to be shown as it is now; archiving is tried
  // just when the activity counts as returned.
  depoisDaConclusao(recnoConclusao_, g.Retornada);
}

TClienteEscolhido TOrvantaOrganizerGestaoAtividade::escolheCliente(QLineEdit* Campo, bool Potencial) {
  // The account centre over the minimised organizer, which comes back as it was.
  const TWindowState estado = WindowState();
  // The guard runs on each way out, an exception included, and after VidaMostrar has returned its
  // result. Without it an error would leave the organizer minimised.
  auto volta = qScopeGuard([&] {
    SetWindowState(estado);
    activateWindow();
    Campo->setFocus();
  });
  SetWindowState(wsMinimized);
  return VidaMostrar(Campo->text().trimmed(), EmpresaLogada, QString(), QStringLiteral("orvanta"),
                     Potencial ? QStringLiteral("P") : QStringLiteral("C"), QString());
}

void TOrvantaOrganizerGestaoAtividade::PesquisaClienteInclusao(int Tecla) {
  // F5 searches the resellers and F6 the suppliers in a help list that writes into the field. F3
  // and F4 go on to the account centre, F4 for potential customers.
  if (Tecla == VK_F5 || Tecla == VK_F6) {
    const bool revenda = Tecla == VK_F5;
    AbreAjudaF3(revenda ? QStringLiteral("Revenda") : QStringLiteral("fornec"), QStringLiteral("rede"),
                QStringLiteral("Fantasia"), QString(), QString(),
                revenda ? QStringLiteral("Relação de Revendedor") : QStringLiteral("Relação de Fornecedores"), 300, 0,
                0, 450, nullptr, QStringLiteral("Fantasia"), QStringLiteral(" where Demissao='' or Demissao is null"),
                IncluirCliente);
    IncluirCliente->setFocus();
    return;
  }
  // From here a customer in debt is released with the right "contratosoftwarever".
  const bool potencial = Tecla == VK_F4;
  // DireitoLiberacao is shared beyond this window, so the old value is kept and the guard puts it
  // back even if the search fails.
  const QString direito = DireitoLiberacao;
  if (!potencial) DireitoLiberacao = QStringLiteral("contratosoftwarever");
  auto volta = qScopeGuard([&] { DireitoLiberacao = direito; });
  const TClienteEscolhido c = escolheCliente(IncluirCliente, potencial);
  if (c.Vazio()) return;
  IncluirCliente->setText(c.Nome);
  // A potential customer brings just the nickname; for a customer the business phone stands before
  // it, joined by a hyphen.
  IncluirContato->setText(potencial ? c.Apelido : c.FoneComercial + u'-' + c.Apelido);
}

void TOrvantaOrganizerGestaoAtividade::CapturaClick(QAbstractButton* Figura) {
  if (Figura == ImagemIncluirCliente) {
    IncluirCliente->setFocus();
    PesquisaClienteInclusao(VK_F3);
    return;
  }
  if (Atividade.isEmpty()) return;
  // Each picture fills its field as typing would: the field's rule first.
  QLineEdit* campo = Figura == CapturarCliente ? DbCliente : Figura == CapturarAssunto ? DbAssunto : DbResumoProblema;
  // DbAssunto is not among the fields recusaDoCampo knows and would be treated as a grey one. The
  // picture therefore asks the rule for the whole activity.
  const QString recusa = Figura == CapturarAssunto
                             ? RecusaEdicaoAtividade(ApelidoLogado, Visao == VisaoOrganizador::Arquivada,
                                                     TemDireito(QStringLiteral("orvantaalterarconcluido")))
                             : recusaDoCampo(campo);
  if (!recusa.isEmpty()) {
    MostraMensagem(recusa, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clBlack, 0, 0);
    return;
  }
  if (Figura == CapturarCliente) {
    const TClienteEscolhido c = escolheCliente(DbCliente, false);
    if (c.Vazio()) return;
    DbCliente->setText(c.Nome);
    DbContato->setText(c.FoneComercial + u'-' + c.Apelido);
    return;
  }
  const bool assunto = Figura == CapturarAssunto;
  // The help list writes the choice into campo. For activity names it offers just those not marked
  // as hidden; subjects have no such condition.
  AbreAjudaF3(assunto ? QStringLiteral("assunto") : QStringLiteral("icatividade"), QStringLiteral("rede"),
              assunto ? QStringLiteral("assunto") : QStringLiteral("nomeatividade"), QString(), QString(),
              assunto ? QStringLiteral("Relação de Assunto") : QStringLiteral("Relação de Atividades"), 300, 0, 0,
              450, nullptr, assunto ? QStringLiteral("assunto") : QStringLiteral("nomeatividade"),
              assunto ? QString() : QStringLiteral(" where visivel is null or visivel<>'N'"), campo);
  campo->setFocus();
}

void TOrvantaOrganizerGestaoAtividade::LbPrioridadeClick() {
  if (!TemDireito(QStringLiteral("orvantaprioridadever"))) {
    MostraMensagem(ApelidoLogado + QStringLiteral(", Você não tem Direito de Ver a Tabela de Prioridade !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clBlack, 0, 0);
    IncluirPrioridade->setFocus();
    return;
  }
  abreTabelaDoRotulo(QStringLiteral("priori"), QString());
}

void TOrvantaOrganizerGestaoAtividade::AssuntoClick(const QString& Assunto) {
  if (!TemDireito(QStringLiteral("orvantaassuntover"))) {
    MostraMensagem(ApelidoLogado +
                       QStringLiteral(", você não tem direito a ver a tabela de assuntos, fale com seu SUPERVISOR !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clBlack, 0, 0);
    return;
  }
  abreTabelaDoRotulo(QStringLiteral("assunto"), Assunto.trimmed());
  // The subjects again, each list keeping what it showed.
  const QStringList assuntos = CarregaListasOrganizador(kvrede::rede(), ApelidoLogado).Assuntos;
  for (QComboBox* c : {FtAssunto, IncluirAssunto}) {
    const QString atual = c->currentText();
    // Emptying IncluirAssunto would run IncluirProblemaChange, which clears a deadline the user
    // has typed. The blocker keeps that from happening while the list is exchanged.
    QSignalBlocker b(c);
    c->clear();
    c->addItems(assuntos);
    // A subject that no longer exists gives -1, and an editable box then gets its old text back
    // below.
    c->setCurrentIndex(c->findText(atual));
    if (c->isEditable()) c->setEditText(atual);
  }
}

void TOrvantaOrganizerGestaoAtividade::ImIncluirPerfilClick() {
  abreTabelaDoRotulo(QStringLiteral("perfilbase"), QString());
}

void TOrvantaOrganizerGestaoAtividade::Image12Click() {
  if (Atividade.isEmpty()) return;
  // Two rules apply in turn: who may change the deadline through the calendar, then whether the
  // activity may be edited at all. The first refusal is the one shown.
  QString recusa = RecusaPrazoPeloCalendario(ApelidoLogado, Atividade.value(QStringLiteral("atendente")));
  if (recusa.isEmpty())
    recusa = RecusaEdicaoAtividade(ApelidoLogado, Visao == VisaoOrganizador::Arquivada,
                                   TemDireito(QStringLiteral("orvantaalterarconcluido")));
  if (!recusa.isEmpty()) {
    MostraMensagem(recusa, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clBlack, 0, 0);
    DbgAcompanhamento->setFocus();
    return;
  }
  // The date picked is written by the next save.
  const QPoint p = Image12->mapToGlobal(QPoint(0, Image12->height()));
  MostraCalendario(DbPrazoConclusao, nullptr, p.y(), p.x());
}

void TOrvantaOrganizerGestaoAtividade::DbConcluidoDblClick() {
  // A date already in the box ends the double click at once, so an existing conclusion is not
  // stamped over.
  if (!Visivel.Solucao || Atividade.isEmpty() || !DbFim->text().trimmed().isEmpty()) return;
  const RecusaRetorno r = ChecaConclusaoDireta(kvrede::rede(), Atividade.value(QStringLiteral("numero")),
                                               DbSolucao->toPlainText(), LeNumeroDigitado(DbTotal->text()).Valor);
  if (r.Recusou()) {
    MostraMensagem(r.Texto, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clBlack, 0, 0);
    if (r.Destino == DestinoRecusaRetorno::Solucao) {
      PgEsquerdo->setCurrentWidget(PgSolucao);
      DbSolucao->setFocus();
    } else {
      PgEsquerdo->setCurrentWidget(PgPrazos);
      DbTotal->setFocus();
    }
    return;
  }
  // The full moment is kept beside the box, which shows minutes. BtSalvarClick recognises the
  // stamp by the equal text; a date altered by hand is no longer taken for it. Nothing is written
  // before the save.
  fimCarimbado_ = agoraServidor();
  DbFim->setText(fimCarimbado_.toString(u"dd/MM/yy HH:mm"));
}

void TOrvantaOrganizerGestaoAtividade::DbRetornoClienteDblClick() {
  if (!Visivel.Solucao || Atividade.isEmpty()) return;
  RetornoAtividade a{ApelidoLogado,
                     TipoUsuarioLogado,
                     Atividade.value(QStringLiteral("responsavel")),
                     Atividade.value(QStringLiteral("atendente")),
                     DbSolucao->toPlainText(),
                     !DbFim->text().trimmed().isEmpty()};
  // The double click has a rule of its own and must also pass the rule that BtSalvarClick applies
  // to a typed return date, so that the date set here is not turned down at the save for the same
  // reason.
  RecusaRetorno r = ChecaRetornoDuploClique(a);
  if (!r.Recusou()) r = ChecaRetornoCliente(a);  // the return date's own rule
  if (r.Recusou()) {
    MostraMensagem(r.Texto, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clBlack, 0, 0);
    // Each refusal names where it can be settled, and the page is turned before the focus is set,
    // as a field on a page behind cannot take it.
    switch (r.Destino) {
      case DestinoRecusaRetorno::Acompanhamento:
        PgSub->setCurrentWidget(PgAcompanhamento);
        DbgAcompanhamento->setFocus();
        break;
      case DestinoRecusaRetorno::Solucao:
        PgEsquerdo->setCurrentWidget(PgSolucao);
        DbSolucao->setFocus();
        break;
      case DestinoRecusaRetorno::Conclusao:
        PgEsquerdo->setCurrentWidget(PgPrazos);
        DbFim->setFocus();
        break;
      default:
        TreeAtividade->setFocus();
    }
    return;
  }
  DbRetornoCliente->setText(agoraServidor().toString(u"dd/MM/yy HH:mm"));
  // The problem text changes together with the return date and is stored by the same save. The
  // second box repeats it, so both pages agree.
  DbProblema->setPlainText(ProblemaComRetorno(DbProblema->toPlainText(), ApelidoLogado));
  DbProblemaDetalhe->setPlainText(DbProblema->toPlainText());
}

void TOrvantaOrganizerGestaoAtividade::DbRetornoDblClick() {
  if (!Visivel.Solucao || Atividade.isEmpty()) return;
  // Same rule as for the activity's own return date, but fed with the solution and the conclusion
  // date typed in the panel, which are not stored yet.
  const RetornoAtividade a{ApelidoLogado,
                           TipoUsuarioLogado,
                           Atividade.value(QStringLiteral("responsavel")),
                           Atividade.value(QStringLiteral("atendente")),
                           DadosConclusao->toPlainText(),
                           !DBEdit4->text().trimmed().isEmpty()};
  const RecusaRetorno r = ChecaRetornoDuploClique(a);
  if (r.Recusou()) {
    MostraMensagem(r.Texto, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clBlack, 0, 0);
    if (r.Destino == DestinoRecusaRetorno::Acompanhamento) {
      PgSub->setCurrentWidget(PgAcompanhamento);
      DbgAcompanhamento->setFocus();
    } else {
      DBEdit4->setFocus();
    }
    return;
  }
  DbRetorno->setText(agoraServidor().toString(u"dd/MM/yy HH:mm"));
}

// Registers a title as the handle of its panel. eventFilter finds the panel in alcas_ by the title
// pressed.
void TOrvantaOrganizerGestaoAtividade::ArrastaPainel(QWidget* Titulo, QWidget* Painel) {
  alcas_.insert(Titulo, Painel);
  Titulo->installEventFilter(this);
}

// Common end of a conclusion: a returned activity that can be archived leaves the tree; otherwise
// record and entries are read again and the concluded entry stays selected.
void TOrvantaOrganizerGestaoAtividade::depoisDaConclusao(int Recno, bool Retornada) {
  const QString numero = Atividade.value(QStringLiteral("numero"));
  if (Retornada && ArquivaAtividade(kvrede::rede(), numero) == ArquivoAtividade::Arquivada) {
    MontaTree();  // archived: it leaves the open activities
    return;
  }
  Atividade = CarregaAtividadeOrganizador(kvrede::rede(), TabelasDaVisao(Visao).Atividade, numero);
  if (Atividade.isEmpty()) {
    TreeAtividade->setFocus();
    return;
  }
  mostraAtividade();
  montaAndamento(Recno);
  DbgAcompanhamento->setFocus();
}

// The time comes from the database server, so a wrong clock at the station does not get into
// stored dates. If the query gives no row, the result is an invalid QDateTime.
QDateTime TOrvantaOrganizerGestaoAtividade::agoraServidor() const {
  return QDateTime::fromString(
      LinhasOrganizador(kvrede::rede(), QStringLiteral("select date_format(now(),'%Y-%m-%d %T')")).value(0).value(0),
      QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

namespace {
QDateTime prazoDaAtividadeOrganizador(const AtividadeOrganizador& a) {
  // "prazocompleto" holds the whole moment with seconds. An empty value gives an invalid
  // QDateTime, which the alert rules receive as it is.
  return QDateTime::fromString(a.value(QStringLiteral("prazocompleto")), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
}  // namespace

void TOrvantaOrganizerGestaoAtividade::AbreAlerta(int Linha, bool PrimeiroAlerta) {
  // An archived activity's entries take no alert, as they take no comment nor
  // conclusion: the panel would open on an entry its "Siga" cannot store.
  if (Linha < 0 || Linha >= Entradas.size() || Visao != VisaoOrganizador::Ativa) return;
  const EntradaAndamento& e = Entradas[Linha];
  // The entry's own deadline goes before the activity's.
  const QDateTime prazo = e.Prazo.isValid() ? e.Prazo : prazoDaAtividadeOrganizador(Atividade);
  // The box keeps its text as shown: text() drops the mask's blanks, and " 5/01"
  // written back came as "5 /01", no moment.
  const QString digitado = TextoDoCampo(AlertaData);
  const PainelAlerta p = AbrePainelAlerta(PrimeiroAlerta, prazo, digitado, agoraServidor());
  // Entry and activity are kept as copies, because the grid and the tree can be reloaded while the
  // panel is open. The row number serves afterwards just to show that a panel was opened.
  linhaAlerta_ = Linha;
  entradaAlerta_ = e;
  atividadeAlerta_ = Atividade;
  PnDisplayAlerta->setText(p.Titulo);
  if (p.Data != digitado) AlertaData->setText(p.Data);
  LbAlerta->setText(p.Vencido ? QStringLiteral("Prazo Vencido") : QStringLiteral("Prazo"));
  LbAlerta->setStyleSheet(p.Vencido ? QStringLiteral("color:rgb(255,0,0)") : QStringLiteral("color:rgb(0,64,0)"));
  SigaPrevisaoAlerta->setEnabled(true);
  centraliza(PnPrimeiroLembrete);
  AlertaData->setFocus();
}

void TOrvantaOrganizerGestaoAtividade::SigaPrevisaoAlertaClick(QObject*) {
  // A negative row means that no alert panel has been opened yet.
  if (linhaAlerta_ < 0) return;
  // Another activity or view may be on screen since the panel opened: the
  // alert is the entry's it opened on, never the one now in that row.
  const EntradaAndamento e = entradaAlerta_;
  // As shown: text() drops the mask's blanks, and " 5/01/2028 10:00" was refused as blank.
  const QString alerta = TextoDoCampo(AlertaData);
  // The alert is checked again with the current time, since the panel may have been open for a
  // while and its moment may have passed.
  const QString recusa = RecusaAlerta(ApelidoLogado, alerta, e.Prazo,
                                      prazoDaAtividadeOrganizador(atividadeAlerta_), agoraServidor());
  if (!recusa.isEmpty()) {
    MostraMensagem(recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clBlack, 0, 0);
    AlertaData->setFocus();
    return;
  }
  PnPrimeiroLembrete->hide();
  // Archived, or given a new deadline the alert passes, at another workstation
  // since the grid was read: told, and the entries shown as they are now.
  const QString naoGravado = GravaAlerta(kvrede::rede(), atividadeAlerta_.value(QStringLiteral("numero")), e.Recno,
                                         ApelidoLogado, e.Atendente, alerta);
  if (!naoGravado.isEmpty())
    MostraMensagem(naoGravado, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clBlack, 0, 0);
  // This loads the entries of the activity now on screen. If the entry with the alert is not among
  // them, the first row is selected.
  montaAndamento(e.Recno);
  SaidaPrevisaoAlertaClick(SigaPrevisaoAlerta);
}

void TOrvantaOrganizerGestaoAtividade::SaidaPrevisaoAlertaClick(QObject*) {
  SigaPrevisaoAlerta->setEnabled(false);
  PnPrimeiroLembrete->hide();
  DbgAcompanhamento->setFocus();
}

void TOrvantaOrganizerGestaoAtividade::SaidaConclusaoClick(QObject*) {
  PnConclusao->hide();
  TreeAtividade->setFocus();
}

void TOrvantaOrganizerGestaoAtividade::BtExcluirClick(QObject*) {
  const int r = DbgAcompanhamento->currentRow();
  // The state of the button carries the right to delete, worked out for the current row by
  // habilitaExclusaoEntrada; it is tested again for calls that do not come from a click.
  if (r < 0 || r >= Entradas.size() || !BtExcluir->isEnabled()) return;
  // Any answer other than "SIM", a closed message included, leaves the entry in place.
  if (MostraMensagem(PerguntaExcluirEntrada(ApelidoLogado, Entradas[r].Atendente), QStringLiteral("Responda-me"),
                     QStringLiteral("?"), 0, clBlack, 0, 0) != u"SIM")
    return;
  const QString numero = Atividade.value(QStringLiteral("numero"));
  const QString recusa =
      ExcluiEntrada(kvrede::rede(), TabelasDaVisao(Visao).Andamento, Entradas[r].Recno,
                    {TemDireito(QStringLiteral("orvantaexcluir")), ApelidoLogado, numero, Entradas[r].Atendente});
  // Changed on another workstation meanwhile: nothing deleted, shown as it is now.
  if (!recusa.isEmpty() && !mostraRecusadaEmOutraEstacao(recusa, numero)) return;
  // The deleted row cannot be selected again, so 0 lets the user's own entry become current.
  montaAndamento(0);
}

// Shows the refusal and then the record as stored. False means the activity is no longer in this
// view, and the callers then leave its entries alone.
bool TOrvantaOrganizerGestaoAtividade::mostraRecusadaEmOutraEstacao(const QString& Recusa, const QString& Numero) {
  MostraMensagem(Recusa, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clBlack, 0, 0);
  Atividade = CarregaAtividadeOrganizador(kvrede::rede(), TabelasDaVisao(Visao).Atividade, Numero);
  if (Atividade.isEmpty()) {
    TreeAtividade->setFocus();
    return false;
  }
  mostraAtividade();
  return true;
}

void TOrvantaOrganizerGestaoAtividade::ExcluirClick(QObject*) {
  if (!Excluir->isEnabled()) return;
  QTreeWidgetItem* no = TreeAtividade->currentItem();
  // An activity's node is known by "AT-" or "OV-" in its text. For the root, a sector or a person
  // the number stays empty, and ChecaExclusaoAtividade gets it so.
  const bool ehAtividade = no && (no->text(0).contains(QStringLiteral("AT-")) || no->text(0).contains(QStringLiteral("OV-")));
  const QString numero = ehAtividade ? Atividade.value(QStringLiteral("numero")) : QString();
  const TabelasOrganizador t = TabelasDaVisao(Visao);
  const RecusaExclusao r = ChecaExclusaoAtividade(kvrede::rede(), t.Andamento, numero, ApelidoLogado);
  const auto recusa = [this](const RecusaExclusao& x) {
    MostraMensagem(x.Texto, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clBlack, 0, 0);
    if (x.NaGrade) DbgAcompanhamento->setFocus();
    else TreeAtividade->setFocus();
  };
  if (!r.Texto.isEmpty()) return recusa(r);
  if (MostraMensagem(PerguntaExcluirAtividade(ApelidoLogado, numero, Atividade.value(QStringLiteral("cliente"))),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clBlack, 0, 0) != u"SIM")
    return;
  // A false result means the activity was not deleted. The reason is then looked up in a second
  // step, as the first check had found none.
  if (!ExcluiAtividade(kvrede::rede(), t.Atividade, t.Andamento, Atividade.value(QStringLiteral("recno")).toInt()))
    return recusa(RecusaAposExcluirAtividade(kvrede::rede(), t.Andamento, numero, ApelidoLogado));
  delete no;  // the tree moves to another node and shows it
  // The explicit call brings the pages in line with the node that is current now, whether or not
  // the removal sent a change signal.
  TreeAtividadeChange();
}

void TOrvantaOrganizerGestaoAtividade::BtCapturarClick(QObject*) {
  if (Atividade.isEmpty()) return;
  const QString numero = Atividade.value(QStringLiteral("numero"));
  const QString recusa = RecusaCaptura(ApelidoLogado, Atividade.value(QStringLiteral("responsavel")),
                                       !Atividade.value(QStringLiteral("fim")).isEmpty());
  if (!recusa.isEmpty()) {
    MostraMensagem(recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clBlack, 0, 0);
    TreeAtividade->setFocus();
    return;
  }
  if (MostraMensagem(PerguntaCaptura(ApelidoLogado, numero), QStringLiteral("Responda-me"), QStringLiteral("?"), 0,
                     clBlack, 0, 0) != u"SIM")
    return;
  // The responsible as read goes along, so a takeover by somebody else in the meantime can be
  // noticed and answered with a text.
  const QString recusada = CapturaResponsabilidade(kvrede::rede(), Visao, numero, ApelidoLogado,
                                                   Atividade.value(QStringLiteral("responsavel")));
  // Concluded, archived or taken over at another workstation meanwhile: told, and
  // the activity shown as it is now, not captured.
  if (!recusada.isEmpty())
    MostraMensagem(recusada, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clBlack, 0, 0);
  Atividade = CarregaAtividadeOrganizador(kvrede::rede(), TabelasDaVisao(Visao).Atividade, numero);
  if (Atividade.isEmpty()) {
    TreeAtividade->setFocus();
    return;
  }
  mostraAtividade();
  montaAndamento(0);
}

void TOrvantaOrganizerGestaoAtividade::IncluirClick(QObject*) {
  TZConnection* rede = kvrede::rede();
  // The setting is read when the panel opens and kept in a member, so the check on leaving the
  // field and the one in SigaInclusaoClick follow the same rule.
  ClienteObrigatorio = ConfigRedeAtiva(QStringLiteral("orvantaclienteobrigatorio"), QString(), rede);
  if (ClienteObrigatorio)
    LbNomePesquisaCliente->setText(QStringLiteral("[F3] Cliente ou Cliente Potencial, [F4] Fornecedor, [F5] Revenda"));
  for (QLineEdit* e : {IncluirCliente, IncluirContato, IncluirPrazo, IncluirVersao, IncluirDocumento}) e->clear();
  // Emptying the activity runs IncluirProblemaChange through its signal if the text changes, which
  // opens the deadline field again after a kind with a fixed number of days.
  IncluirProblema->setCurrentIndex(-1);
  IncluirProblema->setEditText(QString());
  IncluirDescricaoProblema->clear();
  for (QComboBox* c : {IncluirPrioridade, IncluirSistema, IncluirResponsavel}) c->setCurrentIndex(-1);
  // The sector belongs to the responsible chosen last, and that choice has just been removed.
  SetorResponsavel.clear();
  IncluirValor->setText(QStringLiteral("0,00"));
  CkPrivado->setChecked(false);
  DesmarcarTodosClick(Incluir);
  centraliza(PnInclusao);
  IncluirCliente->setFocus();
}

// Checks the customer when the field is left: first the refusals, then written-off debts, the
// customer's history and an activity that may be a duplicate.
void TOrvantaOrganizerGestaoAtividade::IncluirClienteExit() {
  // A message box moves the focus and could bring the field's focus-out again. The flag stops that
  // second run, and the guard resets it on each return.
  if (verificandoCliente_ || !PnInclusao->isVisible()) return;
  verificandoCliente_ = true;
  const auto fim = qScopeGuard([this] { verificandoCliente_ = false; });
  const ClienteInclusao c =
      ChecaClienteInclusao(kvrede::rede(), IncluirCliente->text(), ClienteObrigatorio, ApelidoLogado,
                           EmpresaDaAtividadeNova(kvrede::rede(), ApelidoLogado, EmpresaLogada, false));
  if (c.Recusa.Recusou()) {
    MostraMensagem(c.Recusa.Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clBlack, 0, 0, IncluirCliente);
    return;
  }
  if (c.Cliente) {
    IncluirContato->setText(c.Contato);
    // Debts written off to lost funds are told before the activity is typed.
    const QString perdidos = VerificaFundosPerdidos(SessaoDoPrograma(), IncluirCliente->text().trimmed());
    if (!perdidos.isEmpty())
      MostraMensagem(perdidos, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, IncluirCliente);
    // The history needs a "SIM" to go on, and the confirmation is logged. Any other answer leads
    // back to the customer field, with its text kept.
    if (!c.Historico.isEmpty()) {
      if (MostraMensagem(PerguntaHistoricoCliente(ApelidoLogado, c.Historico),
                         QStringLiteral("Aviso Importante, Responda !!!"), QStringLiteral("?"), 0, clBlack, 0, 0) !=
          u"SIM") {
        IncluirCliente->setFocus();
        return;
      }
      GravaLog(QStringLiteral("Aviso"), c.Historico);
    }
  }
  // If the user does not want a second activity, the customer is emptied, so the panel cannot be
  // confirmed with it by mistake.
  if (c.Duplicado && MostraMensagem(PerguntaAtendimentoDuplicado(ApelidoLogado), QStringLiteral("Responda-me"),
                                    QStringLiteral("?"), 0, clBlack, 0, 0) != u"SIM") {
    IncluirCliente->clear();
    IncluirCliente->setFocus();
  }
}

void TOrvantaOrganizerGestaoAtividade::IncluirProblemaChange() {
  TZConnection* rede = kvrede::rede();
  // More than 0 days means the kind of activity fixes the deadline: it is filled in and locked.
  // With 0 the field is opened and emptied, which also removes the deadline of the kind chosen
  // before.
  const int dias = PrazoDaAtividade(rede, IncluirProblema->currentText());
  if (dias > 0) {
    IncluirPrazo->setText(PrazoPredefinido(rede, dias));
    IncluirPrazo->setEnabled(false);
  } else {
    IncluirPrazo->setEnabled(true);
    IncluirPrazo->clear();
  }
}

void TOrvantaOrganizerGestaoAtividade::IncluirResponsavelChange() {
  // SetorResponsavel is filled by the call. The refusal shown here is a first warning;
  // SigaInclusaoClick asks again before writing.
  const RecusaOrganizador r =
      SetorDoResponsavel(kvrede::rede(), IncluirResponsavel->currentText(), ApelidoLogado, SetorResponsavel);
  if (r.Recusou())
    MostraMensagem(r.Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clBlack, 0, 0, IncluirResponsavel);
}

// Returns the number of the new activity, or an empty text after a refusal, in which case the
// panel stays open with what was typed.
QString TOrvantaOrganizerGestaoAtividade::SigaInclusaoClick(QObject*) {
  // The customer's own refusals stop "Siga" too, so that no activity is written
  // for a customer the field would refuse.
  const RecusaOrganizador cliente =
      ChecaClienteInclusao(kvrede::rede(), IncluirCliente->text(), ClienteObrigatorio, ApelidoLogado,
                           EmpresaDaAtividadeNova(kvrede::rede(), ApelidoLogado, EmpresaLogada, false)).Recusa;
  if (cliente.Recusou()) {
    MostraMensagem(cliente.Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clBlack, 0, 0, IncluirCliente);
    return QString();
  }
  InclusaoAtividade i;
  i.Cliente = IncluirCliente->text();
  i.Contato = IncluirContato->text();
  i.Prioridade = IncluirPrioridade->currentText();
  i.Assunto = IncluirAssunto->currentText();
  i.Atividade = IncluirProblema->currentText();
  i.Documento = IncluirDocumento->text();
  // As shown: text() drops the mask's blanks (" 5/01/2027" and "5 /01/2027" alike).
  i.Prazo = TextoDoCampo(IncluirPrazo);
  i.Valor = IncluirValor->text();
  i.Sistema = IncluirSistema->currentText();
  i.Versao = IncluirVersao->text();
  i.Perfil = IncluirPerfil->text();
  i.Descricao = IncluirDescricaoProblema->toPlainText();
  i.Responsavel = IncluirResponsavel->currentText();
  // This value is from the moment the responsible was chosen. It is replaced below, once the
  // sector has been looked up again.
  i.SetorResponsavel = SetorResponsavel;
  i.Situacao = QString();  // the situation note is emptied on leaving the customer
  i.Privado = CkPrivado->isChecked();
  i.ClienteObrigatorio = ClienteObrigatorio;
  // The check is told which panels are on screen, so that it can treat fields the user cannot see
  // accordingly.
  PaineisInclusao p;
  p.Contato = Visivel.Contato;
  p.Prioridade = Visivel.Prioridade;
  p.Assunto = Visivel.Assunto;
  p.Valor = Visivel.Valor;
  p.Prazo = Visivel.Prazo;
  const RecusaOrganizador r = ChecaInclusao(i, p, ApelidoLogado);
  if (r.Recusou()) {
    // Campo carries the object name of the field refused; the widget found by it is handed to the
    // message box.
    MostraMensagem(r.Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clBlack, 0, 0,
                   PnInclusao->findChild<QWidget*>(r.Campo));
    return QString();
  }
  TZConnection* rede = kvrede::rede();
  // A responsible without a sector was refused when chosen and stays refused: the
  // activity would land in no sector of the tree.
  const RecusaOrganizador setor = SetorDoResponsavel(rede, i.Responsavel, ApelidoLogado, SetorResponsavel);
  if (setor.Recusou()) {
    MostraMensagem(setor.Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clBlack, 0, 0, IncluirResponsavel);
    return QString();
  }
  i.SetorResponsavel = SetorResponsavel;
  // Followers by sector tick the users of the ticked sectors on the names' page.
  const QStringList setores = ItensMarcados(IncluirAcompanhamentoSetor);
  // The sectors count just when their page is in front. Then the ticks by name are replaced, so a
  // name ticked earlier stays only if it belongs to a ticked sector.
  if (PgDistribuir->currentWidget() == PgSetor && !setores.isEmpty()) {
    QStringList nomes;
    // nomes is built in list order, so nomes[k] in the next loop is the text of row k.
    for (int k = 0; k < IncluirAcompanhamentoNome->count(); ++k) nomes << IncluirAcompanhamentoNome->item(k)->text();
    const QStringList doSetor = SeguidoresDosSetores(rede, setores, nomes);
    for (int k = 0; k < IncluirAcompanhamentoNome->count(); ++k)
      IncluirAcompanhamentoNome->item(k)->setCheckState(doSetor.contains(nomes[k]) ? Qt::Checked : Qt::Unchecked);
  }
  PgDistribuir->setCurrentWidget(PgNome);
  i.Seguidores = ItensMarcados(IncluirAcompanhamentoNome);
  QString numero;
  // The checks above can be overtaken by another station, so the write can still refuse. Each kind
  // of refusal leads back to the field it concerns, and the panel closes just after a successful
  // write.
  try {
    numero = GravaInclusao(
        rede, i,
        {ApelidoLogado, EmpresaLogada, ConfigRedeAtiva(QStringLiteral("orvantareplicarprazo"), QString(), rede),
         SessaoDoPrograma().Maquina, NumeracaoMultiEmpresa});
  } catch (const ERecusaClienteInclusao& e) {
    // The customer deleted or renamed at another workstation since the check.
    MostraMensagem(e.mensagem(), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clBlack, 0, 0, IncluirCliente);
    return QString();
  } catch (const ERecusaPrioridadeInclusao& e) {
    // The priority deleted or renamed at another workstation since the list was
    // read: the list is read again for another choice.
    IncluirPrioridade->clear();
    IncluirPrioridade->addItems(CarregaListasOrganizador(rede, ApelidoLogado).Prioridades);
    IncluirPrioridade->setCurrentIndex(-1);
    MostraMensagem(e.mensagem(), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clBlack, 0, 0,
                   IncluirPrioridade);
    return QString();
  } catch (const ERecusaLancamento& e) {
    // The responsible deleted or left without a sector at another workstation
    // since the check: the panel stays as typed for another choice.
    MostraMensagem(e.mensagem(), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clBlack, 0, 0, IncluirResponsavel);
    return QString();
  }
  PnInclusao->hide();
  MontaTree();
  return numero;
}

void TOrvantaOrganizerGestaoAtividade::SaidaInclusaoClick(QObject*) {
  PnInclusao->hide();
  TreeAtividade->setFocus();
}

// Acts on the page in front. By name the logged user is left out, since they need not follow their
// own activity; by sector all are ticked.
void TOrvantaOrganizerGestaoAtividade::MarcarTodosClick(QObject*) {
  if (PgDistribuir->currentWidget() == PgNome) {
    for (int k = 0; k < IncluirAcompanhamentoNome->count(); ++k) {
      QListWidgetItem* i = IncluirAcompanhamentoNome->item(k);
      i->setCheckState(i->text() == ApelidoLogado ? Qt::Unchecked : Qt::Checked);
    }
  } else {
    for (int k = 0; k < IncluirAcompanhamentoSetor->count(); ++k)
      IncluirAcompanhamentoSetor->item(k)->setCheckState(Qt::Checked);
  }
}

void TOrvantaOrganizerGestaoAtividade::DesmarcarTodosClick(QObject*) {
  QListWidget* l = PgDistribuir->currentWidget() == PgNome ? IncluirAcompanhamentoNome : IncluirAcompanhamentoSetor;
  for (int k = 0; k < l->count(); ++k) l->item(k)->setCheckState(Qt::Unchecked);
}

// One chain of tests, in which the first match wins: the special double clicks stand before the
// general one for the "retornoAtividade" fields. Branches that return true keep the event from the
// widget; the others let it go on to TForm. In locked fields only printable characters bring the
// message, so arrow keys still work.
bool TOrvantaOrganizerGestaoAtividade::eventFilter(QObject* Objeto, QEvent* Evento) {
  if (Objeto == IncluirCliente && Evento->type() == QEvent::FocusOut) {
    // Leaving the customer field by Tab or the mouse for another field of the
    // panel checks it; "Siga" checks it itself, "Esc" leaves without a word.
    const auto razao = static_cast<QFocusEvent*>(Evento)->reason();
    QWidget* agora = QApplication::focusWidget();
    // The reason of the focus change matters: losing the focus to another window or a popup has a
    // different reason and does not start the check.
    if ((razao == Qt::TabFocusReason || razao == Qt::BacktabFocusReason || razao == Qt::MouseFocusReason) &&
        PnInclusao->isVisible() && agora && PnInclusao->isAncestorOf(agora) && agora != SaidaInclusao &&
        agora != BtFechar && agora != SigaInclusao)
      kv::protegido([this] { IncluirClienteExit(); })();
  } else if (Evento->type() == QEvent::KeyPress && Objeto->property("campoAtividade").toBool() &&
             Objeto->property("readOnly").toBool() && !Atividade.isEmpty() &&
             !static_cast<QKeyEvent*>(Evento)->text().isEmpty() &&
             static_cast<QKeyEvent*>(Evento)->text().at(0).isPrint()) {
    // Typing into a locked field of the activity says why and changes nothing.
    const QString r = recusaDoCampo(static_cast<QWidget*>(Objeto));
    if (!r.isEmpty()) {
      MostraMensagem(r, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clBlack, 0, 0);
      return true;
    }
  } else if (Evento->type() == QEvent::MouseButtonDblClick && Objeto == DBEdit4) {
    // The panel's conclusion date, when blank, takes the server's moment.
    if (DBEdit4->text().trimmed().isEmpty()) DBEdit4->setText(agoraServidor().toString(u"dd/MM/yy HH:mm"));
    return true;
  } else if (Evento->type() == QEvent::MouseButtonDblClick &&
             (Objeto == DbResumoProblema || Objeto == DbFim)) {
    kv::protegido([this] { DbConcluidoDblClick(); })();
    return true;
  } else if (Evento->type() == QEvent::MouseButtonDblClick && Objeto->property("retornoAtividade").toBool()) {
    kv::protegido([this] { DbRetornoClienteDblClick(); })();
    return true;
  } else if (Objeto == DbProblema->viewport() && Evento->type() == QEvent::MouseButtonDblClick) {
    kv::protegido([this] { DbProblemaDblClick(); })();
    return true;
  } else if ((Objeto == LbAtividade || Objeto == LbIncluirAtividade) &&
             Evento->type() == QEvent::MouseButtonPress) {
    kv::protegido([this] { AtividadeClick(); })();
    return true;
  } else if (Objeto == IncluirValor && Evento->type() == QEvent::FocusOut) {
    // Leaving the value shows it with thousands and two decimals; a value that is
    // no number stays as typed, for "Siga" to name it.
    const NumeroDigitado n = LeNumeroDigitado(IncluirValor->text());
    if (n.Valido) IncluirValor->setText(FormatFloat(QStringLiteral("#,##0.00"), n.Valor));
  } else if (Objeto == MemoObsAnexo && Evento->type() == QEvent::FocusOut) {
    kv::protegido([this] { gravaObsAnexo(); })();
  } else if (Objeto == DbgAcompanhamento && Evento->type() == QEvent::FocusIn) {
    kv::protegido([this] { DbgAcompanhamentoEnter(); })();
  } else if (Objeto == DbgAcompanhamento && Evento->type() == QEvent::KeyPress &&
             (static_cast<QKeyEvent*>(Evento)->modifiers() & Qt::ControlModifier)) {
    return true;  // Ctrl held down swallows the key
  } else if (Evento->type() == QEvent::MouseButtonDblClick && Objeto == DbRetorno) {
    kv::protegido([this] { DbRetornoDblClick(); })();
    return true;
  } else if (alcas_.contains(Objeto) || Objeto == LbConclusaoAtividade || Objeto == PnConclusao) {
    // The panel is dragged by its title, with an outline drawn by the window.
    auto* m = static_cast<QMouseEvent*>(Evento);
    // A drag starts with the left button on a registered title. The event is read as a mouse event
    // just after its type has been tested, since other events come through this branch too.
    if (Evento->type() == QEvent::MouseButtonPress && m->button() == Qt::LeftButton && alcas_.contains(Objeto)) {
      arrastado_ = alcas_.value(Objeto);
      inicioArraste_ = m->globalPosition().toPoint();
      // The outline is created at the first drag and used again for later ones; as a child of the
      // form it is freed with it.
      if (!contorno_) contorno_ = new QRubberBand(QRubberBand::Rectangle, this);
      contorno_->setGeometry(arrastado_->geometry());
      contorno_->show();
      contorno_->raise();
      return true;
    }
    if (Evento->type() == QEvent::MouseMove && arrastado_) {
      // The outline is placed from the panel's unchanged position plus the whole way since the
      // press, so no rounding adds up: from (100, 100) to (130, 90) it is shifted by 30 and -10.
      contorno_->setGeometry(arrastado_->geometry().translated(m->globalPosition().toPoint() - inicioArraste_));
      return true;
    }
    if (Evento->type() == QEvent::MouseButtonRelease && arrastado_) {
      // The panel itself moves once, on release, by the same difference. Setting arrastado_ to
      // null ends the drag and lets later mouse moves pass.
      arrastado_->move(arrastado_->pos() + (m->globalPosition().toPoint() - inicioArraste_));
      contorno_->hide();
      arrastado_ = nullptr;
      return true;
    }
  } else if (Evento->type() == QEvent::KeyPress && Objeto->isWidgetType() &&
             PnFiltro->isAncestorOf(static_cast<QWidget*>(Objeto))) {
    auto* k = static_cast<QKeyEvent*>(Evento);
    if (k->key() == Qt::Key_Escape) {
      kv::protegido([this] { BtFiltroEscClick(BtFiltroEsc); })();
      return true;
    }
  }
  return TForm::eventFilter(Objeto, Evento);
}

// Brings the open organizer to the front or builds a new one. Preset is run for a new window
// alone, so a caller who depends on it has to ask for Recria.
TOrvantaOrganizerGestaoAtividade* AbreOrganizador(const std::function<void(TOrvantaOrganizerGestaoAtividade*)>& Preset,
                                                   bool Recria) {
  if (auto* f = organizadorAberto().data(); f && !f->Liberado()) {
    if (!Recria) {
      f->SetWindowState(wsMaximized);
      f->BringToFront();
      return f;
    }
    // The old window is closed and deleted right here, so that it is gone before its successor is
    // built and registered.
    f->Close();
    delete f;
  }
  auto* f = new TOrvantaOrganizerGestaoAtividade;
  organizadorAberto() = f;
  // The preset fills the filter fields, and MostraTela applies them with its first load; in the
  // other order the first tree would ignore them.
  if (Preset) Preset(f);
  f->MostraTela();
  return f;
}

void TOrvantaOrganizerGestaoAtividade::AtividadeClick() {
  if (!TemDireito(QStringLiteral("orvantaatividadever"))) {
    MostraMensagem(ApelidoLogado + QStringLiteral(", você não tem direito a ver a tabela de atividade, fale com seu "
                                                  "SUPERVISOR !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clBlack, 0, 0);
    return;
  }
  // The window is modal, so the lists below are read after the user has finished editing the
  // table.
  AbreProcedimentosModal();
  // The kinds may have changed: the lists of activity names again.
  const ListasOrganizador listas = CarregaListasOrganizador(kvrede::rede(), ApelidoLogado);
  for (QComboBox* c : {FtResumoProblema, IncluirProblema}) {
    const QString antes = c->currentText();
    // Exchanging the items would otherwise run IncluirProblemaChange for IncluirProblema, with a
    // lookup for each passing text and the deadline emptied.
    QSignalBlocker b(c);
    c->clear();
    c->addItems(c == IncluirProblema ? listas.AtividadesVisiveis : listas.Atividades);
    c->setCurrentIndex(c->findText(antes));
  }
}

// Hands other modules the functions by which they open windows of the organizer. It has to run
// before they are used; AbreVelocidadeAtividades, for one, shows activities that do nothing on a
// double click until then.
void InstalaOrganizador() {
  // A discarded reservation opens its activity for the responsible.
  InstalaAnuncioReserva();
  // The lookup tables' document opener: "Projeto" opens the project-stage window.
  DefineAberturaProjeto([](TForm* Chamador) { AbreEtapaProjeto(Chamador); });
  DefineAberturaProcedimento(AbreProcedimentos);
  // The statistics' activity: a fresh organizer filtered by its number alone (an
  // open one's other filter fields could hide it), in the view it lives in.
  DefineAberturaAtividadeVelocidade([](const QString& Numero, bool Arquivada) {
    auto* f = AbreOrganizador([&](TOrvantaOrganizerGestaoAtividade* f) { f->FtNumero->setText(Numero); }, true);
    // The new window starts with the open activities, so one toggle leads to the archive. The
    // number is still in its filter field, as applying a filter empties just the record number,
    // and it is used again for the second tree.
    if (Arquivada) f->BtAtivoClick(f->BtAtivo);
  });
  DefineAbreAtividadeVinculada([](const QString& Documento, const QString& Cliente) {
    // Recno is 0 when the document has no activity, which the tests below rely on.
    const AtividadeDoDocumento a = ProcuraAtividadeDoDocumento(kvrede::rede(), Documento);
    // The Tovarin module types a document's new ticket in its compatibility dialog.
    if (!a.Recno && Variaveis && ModuloEmExecucao() == u"KELVOR HALVANI TOVARIN") {
      TOrvantaOrganizerGestaoIncluir d;
      d.IncluirDocumento->setText(Documento);
      d.IncluirCliente->setText(Cliente);
      d.ShowModal();
      return;
    }
    // Without an activity the list is empty ("0") and a new activity is typed for
    // the document.
    auto* f = AbreOrganizador(
        [&a](TOrvantaOrganizerGestaoAtividade* f) { f->FtRecno->setText(QString::number(a.Recno)); }, true);
    // When the activity was found through the short reference, the tree is opened fully so that
    // the matches are visible at once.
    if (a.PelaReferenciaCurta) f->TreeAtividade->expandAll();
    if (a.Recno) return;
    // IncluirClick empties the inclusion fields, so document and customer have to be set after it.
    f->IncluirClick(f);
    f->IncluirDocumento->setText(Documento);
    f->IncluirCliente->setText(Cliente);
    f->IncluirCliente->setFocus();
  });
}
