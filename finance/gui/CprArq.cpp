/*
 * Runs the list screen of payables and receivables. Choosing a kind leads to EditarContasRecPag,
 * which prepares Estado, applies the kind's buttons, colours, columns and rights, and then has
 * FiltroSigaClick turn the filter panel into conditions and AbrirContas load the rows. Arquivos
 * holds the dataset the grid and the detail panel are bound to, so they must be detached before it
 * is destroyed. CprContas points at the current screen: AbreContasFinanceiro reuses it, while the
 * openers that serve another screen close it and make a new one, marked by a read-only
 * RegistroFilter. InstalaTelasFinanceiro registers callbacks through which other screens reach the
 * slips, receipts and entries handled here.
 */
#include "finance/gui/CprArq.h"
#include "finance/gui/ReciboNovo.h"
#include "stock/gui/EstMov.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QFileInfo>
#include <QListWidget>
#include <QMouseEvent>
#include <QRubberBand>
#include <QScreen>
#include <QSignalBlocker>

#include "common/gui/DireitosDoPrograma.h"
#include "finance/BoletoBancarioRegras.h"
#include "finance/gui/BaixaMultipla.h"
#include "customers/gui/VidaCliente.h"
#include "finance/gui/BoletoBancario.h"
#include "finance/gui/UntFuncoesFinanceiro_Impressao.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/Calculo.h"
#include "common/gui/KvCalendario.h"
#include "common/gui/UntFuncoesGenericasDireitosForm.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql.h"
#include "finance/CprDocumento.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvGrade.h"
#include "platform/gui/KvImageGen.h"
#include "platform/gui/KvLayoutFluxo.h"
#include "tables/gui/UntFuncoesTabelas.h"

// Set by the constructor and cleared by FormDestroy and the destructor, each only while it still
// points at that same instance, so an old screen going away does not erase the pointer to a newer
// one.
TCprContas* CprContas = nullptr;

namespace {

// The buttons the opening of a kind hides before it shows the kind's own.
const char* const kBotoesDoTipoCpr[] = {"BtBaixaMultipla", "BtClonar",    "BtRateio",        "BtNfeServico",
                                        "BtComissao",      "BtAgrupar",   "BtBoleto",        "BtHistorico",
                                        "BtPerdido",       "BtRecibo",    "BtCheque",        "BtCustodia",
                                        "BtAtivarPerdido", "BtDistribuir"};

// The detail panel's edits that turn silver in the archive view.
const char* const kEditsDetalheCpr[] = {"ECustoPrincipal", "ECustoSecundario", "EformaPagamento", "EContaCorrente",
                                        "EHistorico",      "ECheque",          "ELancamento"};

// Enables the button by a right the session holds (a missing one marks it),
// whatever an earlier opening left on it.
void habilitaCpr(TImageGen* b, bool Direito) {
  if (!b) return;
  HabilitaBotao(b, QStringLiteral("true"), QString());
  if (!Direito) HabilitaBotao(b, QStringLiteral("false"), QString());
}

// A panel's or a label's own colours (its palette, so the controls inside
// keep theirs).
void fundoCpr(QWidget* w, TColor Fundo, TColor Fonte) {
  if (!w) return;
  QPalette p = w->palette();
  p.setColor(QPalette::Window, kv::CorQt(Fundo));
  p.setColor(QPalette::WindowText, kv::CorQt(Fonte));
  w->setPalette(p);
  // Without this flag a plain child widget would not paint its Window colour. ColorirRecpag also
  // relies on it to tell which labels carry a coloured background.
  w->setAutoFillBackground(true);
}

// The colour an edit, memo or box paints its text area with; clWindow gives
// the usual one back.
void baseCpr(QWidget* w, TColor Cor) {
  if (!w) return;
  QPalette p = w->palette();
  p.setColor(QPalette::Base, Cor == clWindow ? QApplication::palette().color(QPalette::Base) : kv::CorQt(Cor));
  // The Button colour goes with Base because many styles paint a combo box with it, and these
  // helpers also serve boxes.
  p.setColor(QPalette::Button, Cor == clWindow ? QApplication::palette().color(QPalette::Button) : kv::CorQt(Cor));
  w->setPalette(p);
}

// The texts come in list order; with nothing ticked the result is empty, which is how
// ValoresFiltro passes on "no choice made".
QStringList marcadosCpr(const QListWidget* l) {
  QStringList r;
  for (int i = 0; i < l->count(); ++i)
    if (l->item(i)->checkState() == Qt::Checked) r << l->item(i)->text();
  return r;
}

void marcaTodosCpr(QListWidget* l, bool Marcado) {
  for (int i = 0; i < l->count(); ++i) l->item(i)->setCheckState(Marcado ? Qt::Checked : Qt::Unchecked);
}

// The comparison is exact and case-sensitive. A text the list does not hold changes nothing, so
// callers need not check that the item exists.
void marcaItemCpr(QListWidget* l, const QString& Texto, bool Marcado) {
  for (int i = 0; i < l->count(); ++i)
    if (l->item(i)->text() == Texto) l->item(i)->setCheckState(Marcado ? Qt::Checked : Qt::Unchecked);
}

QString textoDataCpr(const TMaskEdit* e) { return e->Text(); }

}  // namespace

// Takes a copy of the given session or, without one, the program's. The order matters: setupUi
// creates the controls, ligaEventos hooks them, and FormCreate comes last to create Arquivos and
// bind the data, so a handler that can fire earlier has to test Arquivos.
TCprContas::TCprContas(QWidget* owner, const SessaoFinanceiro* S)
    : TForm(owner, QStringLiteral("CprContas")), Sessao(S ? *S : SessaoFinanceiroDoPrograma(SessaoDoPrograma())) {
  setupUi(this);
  // The toolbar's buttons go on in a second row when the screen is too narrow for one.
  QList<QWidget*> botoes;
  // The exit button is left out of the flow, so it keeps its own place in the toolbar's layout.
  for (int i = 0; i < LayoutIconis->count(); ++i)
    if (QWidget* w = LayoutIconis->itemAt(i)->widget(); w && w != BtSair) botoes << w;
  // Taking an item out of a Qt layout does not destroy it, so the spacer is deleted by hand and
  // its pointer cleared.
  LayoutIconis->removeItem(EspacoIconis);
  delete EspacoIconis;
  EspacoIconis = nullptr;
  PoeEmFluxo(LayoutIconis, botoes, LayoutIconis->spacing());
  // Qt does not delete the window on close; FormClose decides that with caFree.
  setAttribute(Qt::WA_DeleteOnClose, false);
  KeyPreview = true;
  EscFechaModal = false;
  CprContas = this;
  ligaEventos();
  OnShow = [this](QObject* s) { FormShow(s); };
  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
  OnDestroy = [this](QObject* s) { FormDestroy(s); };
  // The widths follow the grid as the screen takes its size (they never shrink).
  OnResize = [this](QObject*) {
    // A resize can arrive before FormCreate has made Arquivos or while no list is open, and
    // MontaDbg needs the columns of an open list.
    if (Arquivos && Arquivos->RecPag.Active()) MontaDbg();
  };
  FormCreate(this);
}

TCprContas::~TCprContas() {
  if (CprContas == this) CprContas = nullptr;
  // The grid and the bound controls let go of their data source first, because DsRecPag belongs to
  // Arquivos and dies with it.
  DbgRecPag->SetDataSource(nullptr);
  for (QWidget* w : findChildren<QWidget*>())
    if (auto* l = dynamic_cast<TLigacaoControle*>(w)) l->SetDataSource(nullptr);
  // An exception leaving a destructor would end the program, so a failure while the data is closed
  // is swallowed.
  try {
    Arquivos.reset();
  } catch (...) {
  }
}

void TCprContas::ligaEventos() {
  const std::pair<QWidget*, kv::NotifyEvent> cliques[] = {
      {BtRefresh, [this](QObject*) { RefreshClick(); }},
      {BtHistorico, [this](QObject*) { HistoricoClick(); }},
      {BtAtivo, [this](QObject*) { AtivoClick(); }},
      {BtAgrupar, [this](QObject*) { BtAgruparClick(); }},
      {BtFiltro, [this](QObject*) { FiltroOffClick(); }},
      {BtSair, [this](QObject*) { SairClick(); }},
      {BtCalculadora, [this](QObject*) { BtCalculadoraClick(); }},
      {BtBoleto, [this](QObject*) { BtBoletoClick(); }},
      {NewLupa, [this](QObject*) { NewLupaClick(); }},
      {BtFiltroSiga, [this](QObject* s) { FiltroSigaClick(s); }},
      {BtLimparCampo, [this](QObject*) { LimpaCamposClick(); }},
      // Its hint and Alt+C say it: the click cancels the filter.
      {BtCancelarFiltro, [this](QObject*) { CancelaFiltroEstoqueClick(); }},
      {BtSaidaFiltro, [this](QObject* s) { SaidaObjetos(s); }},
  };
  for (const auto& [botao, acao] : cliques) kv::Eventos(botao)->OnClick = acao;
  // activated fires when the user picks an item, not on setCurrentIndex, so the openers that
  // select a kind by code must call CbTipoContaChange themselves. The guard keeps an exception
  // from escaping into Qt's event loop.
  QObject::connect(CbTipoConta, &QComboBox::activated, this, [this](int) { kv::guarded([this] { CbTipoContaChange(); }); });
  DbgRecPag->OnTitleClick = [this](TColumn* c) {
    if (c) DbgRecPagTitleClick(c->FieldName());
  };
  DbgRecPag->OnDrawColumnCell = [this](QObject*, const QRect& r, int col, TColumn* c, TGridDrawState e) {
    desenhaCelula(r, col, c, e);
  };
  // Both fields share one handler, which looks at FtCodigoCliente alone: leaving either of them
  // refreshes the customer name from that code.
  for (QLineEdit* e : {static_cast<QLineEdit*>(FtCodigoCliente), static_cast<QLineEdit*>(FtOperadorVenda)})
    kv::Eventos(e)->OnExit = [this](QObject*) { FtCodigoClienteExit(); };
  // The dates of the filter: Esc closes the panels, Enter goes to the next field.
  for (TMaskEdit* e : {InicioPrevisto, FimPrevisto, InicioRealizado, FimRealizado, InicioEmissao, FimEmissao,
                       InicioAtualizado, FimAtualizado})
    kv::Eventos(e)->OnKeyPress = [this](QObject* s, QChar& k) { teclaData(s, k); };
  // Leaving one of them with a day typed that makes no date says so and goes
  // back to it.
  for (TMaskEdit* e : {InicioPrevisto, FimPrevisto, InicioRealizado, FimRealizado, InicioEmissao, FimEmissao,
                       InicioAtualizado, FimAtualizado})
    kv::Eventos(e)->OnExit = [this, e](QObject*) { TesteData(e); };
  // "Início" and "Fim" of each period pop the calendar for their date.
  const std::pair<QLabel*, TMaskEdit*> calendarios[] = {{Image10, InicioPrevisto},  {Image11, FimPrevisto},
                                                        {Image12, InicioRealizado}, {Image13, FimRealizado},
                                                        {Image14, InicioEmissao},   {Image15, FimEmissao}};
  for (const auto& [rotulo, data] : calendarios) {
    rotulo->setCursor(Qt::PointingHandCursor);
    // The label and the date field are copied into the handler, which lives on after the loop. The
    // calendar opens at the top right corner of the label's parent, in screen coordinates.
    kv::Eventos(rotulo)->OnClick = [this, data = data, rotulo = rotulo](QObject*) {
      const QPoint p = rotulo->parentWidget()->mapToGlobal(rotulo->parentWidget()->rect().topRight());
      MostraCalendario(data, nullptr, p.y(), p.x());
    };
    kv::Eventos(rotulo)->OnDblClick = [](QObject*) {};
  }
  // The labels of the three lists tick or clear every item (a label takes no
  // click of its own: the press is its click).
  const std::pair<QLabel*, QListWidget*> listas[] = {
      {LbFiltroEmpresa, CbEmpresa}, {LbFiltroFormaPagamento, CbFormaPag}, {LbFiltroConta, CbContaBancaria}};
  for (const auto& [rotulo, lista] : listas)
    kv::Eventos(rotulo)->OnMouseDown = [this, rotulo = rotulo, lista = lista](QObject*, TMouseButton b, TShiftState,
                                                                            int, int) {
      if (b == mbLeft) alternaLista(rotulo, lista);
      else if (b == mbRight) ChamaAjuda(rotulo->objectName(), QString());
    };
  // The filter panel moves by its title or its own background, the
  // distribution panel by its title; the press captures the mouse for the
  // pressed control, whose moves and release then carry the panel.
  const std::pair<QWidget*, QWidget*> arrastaveis[] = {
      {PnFiltro, PnFiltro}, {LbFiltro, PnFiltro}, {PnLbDistribuir, PnDistribuir}};
  for (const auto& [w, painel] : arrastaveis) {
    auto* ev = kv::Eventos(w);
    ev->OnMouseDown = [this, w = w, painel = painel](QObject*, TMouseButton b, TShiftState, int X, int Y) {
      // childAt finds a control under the point when the press came from inside the panel; without
      // this test, clicking there would start a drag.
      if (w == PnFiltro && PnFiltro->childAt(X, Y)) return;  // a press passed on by a control of the panel
      if (b == mbLeft) arrasta(painel, 0, w->mapToGlobal(QPoint(X, Y)), w);
      else if (b == mbRight) ChamaAjuda(w->objectName(), QString());
    };
    // Moves and releases also arrive when no drag is on; arrasta ignores them then, so no test is
    // needed here.
    ev->OnMouseMove = [this, w = w](QObject*, TShiftState, int X, int Y) {
      arrasta(nullptr, 1, w->mapToGlobal(QPoint(X, Y)));
    };
    ev->OnMouseUp = [this, w = w](QObject*, TMouseButton b, TShiftState, int X, int Y) {
      if (b == mbLeft) arrasta(nullptr, 2, w->mapToGlobal(QPoint(X, Y)));
    };
  }
  // A right click on a control opens its help topic.
  for (QWidget* w : findChildren<QWidget*>()) {
    // Skips the drag handles, controls without a name, since the name is the help topic, and the
    // inner widgets Qt names itself, such as a scroll area's viewport.
    if (w == PnFiltro || w == LbFiltro || !w->objectName().size() || w->objectName().startsWith(QLatin1String("qt_")))
      continue;
    auto* ev = kv::Eventos(w);
    // Handlers set above stay in force, which is why this loop runs after them: run earlier, its
    // own handlers would be the ones overwritten.
    if (ev->OnMouseDown) continue;
    ev->OnMouseDown = [w](QObject*, TMouseButton b, TShiftState, int, int) {
      if (b == mbRight) ChamaAjuda(w->objectName(), QString());
    };
  }
  ligaLancamento();
  ligaOperacoes();
  ligaImpressao();
  ligaTeclado();
  // The handlers form a chain of priority: each returns true when it has used the key, and the
  // rest are not asked. The filter panel comes last, with Esc and Alt+C acting only while it is
  // visible; Key is set to 0 to mark the key as used.
  OnKeyDown = [this](QObject* Sender, int& Key, TShiftState Shift) {
    // The print panel's keys first: over it, Esc closes the panel, not the form.
    if (teclaImpressao(Key, Shift)) return;
    if (AtalhoDown(Sender, Key, Shift)) return;
    if (teclaOperacoes(Key, Shift)) return;
    if (teclaLancamento(Key, Shift)) return;
    if (!PnFiltro->isVisible()) return;
    if (Key == VK_ESCAPE) {
      Key = 0;
      SaidaObjetos(nullptr);
    } else if ((Shift & ssAlt) && Key == 'C') {
      Key = 0;
      CancelaFiltroEstoqueClick();
    }
  };
}

// ---- Creation, show, close

void TCprContas::FormCreate(QObject*) {
  Estado.RegistroGravado = false;
  // Must come before any binding below, since the grid and the detail controls take their data
  // source from it.
  Arquivos = std::make_unique<TCprArquivos>(Sessao, Estado, static_cast<TelaContas*>(this));
  DbgRecPag->SetDataSource(&Arquivos->DsRecPag);
  // The list and the detail panel edit the current entry; the stamps, the
  // record number, the first amount and the group code only show.
  DbgRecPag->SetOptions(DbgRecPag->Options() | dgEditing);
  // Cell painting is left to desenhaCelula, which picks colours by the entry's state.
  DbgRecPag->DefaultDrawing = false;
  // A double click is the list's own command, not the start of an edit.
  DbgRecPag->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
  for (QWidget* w : PnRodape->findChildren<QWidget*>()) {
    auto* l = dynamic_cast<TLigacaoControle*>(w);
    if (!l) continue;
    l->SetDataSource(&Arquivos->DsRecPag);
    // Each detail control names its column in the dynamic property "campo" set on the form, so a
    // new bound control in PnRodape needs that property and no code here.
    l->SetDataField(w->property("campo").toString());
    l->SetReadOnly(w == DbAtualizado || w == DbOperador || w == DbRegistro || w == DbValorOriginal ||
                   w == DbDocumentoAuxiliar || w == DbEcommerce);
  }
  ELancamento->SetItems({QStringLiteral("NORMAL"), QStringLiteral("DISTRIBUIDO"), QStringLiteral("DISTRIBUIDOR")});
  DfTipoLancamento->addItems({QStringLiteral("NORMAL"), QStringLiteral("DISTRIBUIDO"), QStringLiteral("DISTRIBUIDOR")});
  DfDataVencimento->SetEditMask(QStringLiteral("!99/99/9999;1;_"));
  fundoCpr(LbTituloDiferenca, Sessao.CorSolida, Sessao.CorFonteSolida);
  fundoCpr(PnLbDistribuir, Sessao.CorSolida, Sessao.CorFonteSolida);
  fundoCpr(LbTituloClonar, Sessao.CorSolida, Sessao.CorFonteSolida);
  for (TMaskEdit* e : {InicioPrevisto, FimPrevisto, InicioRealizado, FimRealizado, InicioEmissao, FimEmissao})
    e->SetEditMask(QStringLiteral("!99/99/9999;1;_"));
  // The last-update range carries a time and a two-digit year, unlike the other ranges; TesteData
  // makes the same distinction when it checks them.
  for (TMaskEdit* e : {InicioAtualizado, FimAtualizado}) e->SetEditMask(QStringLiteral("!99/99/99 99:99;1;_"));

  {
    // Signals are held back while the items change, so nothing listening to the box reacts to the
    // first item becoming current before the user has chosen.
    const QSignalBlocker b(CbTipoConta);
    CbTipoConta->clear();
    CbTipoConta->addItems(ItensTipoConta(Sessao));
  }
  // Both rights are read once, when the screen is created, so a right granted later shows after
  // the screen is made again.
  DesfazerRateio = Sessao.TemDireito(QStringLiteral("cprdesfazerrateio"));
  DesfazerDistribuir = Sessao.TemDireito(QStringLiteral("cprdesfazerdistribuir"));
  MostraAlerta(QStringLiteral("Fazendo Carga de Arquivos"));
  Estado.OrdemPadrao = QStringLiteral("desc");
  Estado.DescricaoFiltro = QStringLiteral("Todo o Arquivo");
  preencheListas();
  AjustaResolucao(this);
  limpaMarcas();
  MostraEstadoTeclado(StatusPainel1, StatusPainel2);
  MostraAlerta(QStringLiteral("Assimilando Configuração"));
  Estado.OrdemLista = QStringLiteral("recpag.documento");
  GbFaixa->setTitle(QStringLiteral(" Faixa de ") + Sessao.SimboloMoeda + u' ');
  LbCustoSecundario->setToolTip(QStringLiteral("Click aqui para Editar a Tabela de Plano de Contas"));
  LbForma->setToolTip(QStringLiteral("Click aqui para Editar a Tabela de Forma de Pagamento"));
  LbDeposito->setToolTip(QStringLiteral("Click aqui para Editar a Tabela de Conta Corrente"));
  // The property "imagem" holds what alternaLista does next: 5 means the list is ticked and a
  // click clears it, 6 that a click ticks everything. The companies start ticked, the other two
  // lists do not.
  LbFiltroEmpresa->setProperty("imagem", 5);
  LbFiltroFormaPagamento->setProperty("imagem", 6);
  LbFiltroConta->setProperty("imagem", 6);
  fundoCpr(LbFiltro, Sessao.CorSolida, Sessao.CorFonteSolida);
  // The stored document's deletion has no action: the button stays off.
  NewExcluir->setEnabled(false);
  BtAtivo->setVisible(false);
  // The document button waits for LiberaVerDoc and the grid panel for the first kind, which
  // EditarContasRecPag opens.
  NewLupa->setEnabled(false);
  PnDbgRecPag->setEnabled(false);
  MostraAlerta(QString());
}

void TCprContas::preencheListas() {
  TZConnection* rede = Sessao.Rede;
  PreencheListaDistintos(CbFormaPag, rede, QStringLiteral("formapag"), QStringLiteral("descricao"), QString(), false);
  CbTipoEspecial->clear();
  for (const QString& i : ItensTipoEspecial()) {
    auto* item = new QListWidgetItem(i, CbTipoEspecial);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Two of the special types start ticked; "Distribuidor" is added by FormShow or
    // EditarContasRecPag when the screen is not opened by another one.
    item->setCheckState(i == u"Normal" || i == u"Distribuído" ? Qt::Checked : Qt::Unchecked);
  }
  for (QComboBox* c : {EdVendedorFiltro, EdVendedorCliente}) {
    // The names come from two tables, revenda and then vendedor, for both boxes. People with a
    // Demissao stay out; in vendedor an empty text counts as none, and in revenda a filled
    // direitosenha is required as well.
    PreencheComboSql(c, rede, QStringLiteral("revenda"), QStringLiteral("nome"),
                     QStringLiteral("Demissao is null and direitosenha is not null"), QString(), true, true);
    PreencheComboSql(c, rede, QStringLiteral("vendedor"), QStringLiteral("nome"),
                     QStringLiteral("Demissao is null or Demissao=''"), QString(), false, false);
  }
  PreencheComboSql(EdAtividadeFiltro, rede, QStringLiteral("atividad"), QStringLiteral("atividade"), QString(), QString(),
                   true, true);
  PreencheComboSql(EdPrincipal, rede, QStringLiteral("ccustop"), QStringLiteral("Descricao"), QString(), QString(), true,
                   true);
  PreencheComboSql(EdSecundario, rede, QStringLiteral("ccustos"), QStringLiteral("Descricao"), QString(), QString(),
                   true, true);
  PreencheComboSql(EdConta, rede, QStringLiteral("Conta"), QStringLiteral("ClienteConta"),
                   QStringLiteral("ativa<>'N' or ativa is null"), QString(), true, true);
  PreencheListaDistintos(CbContaBancaria, rede, QStringLiteral("conta"), QStringLiteral("ClienteConta"),
                         QStringLiteral("ativa<>'N' or ativa is null"), false);
  // No item stays selected, so the first filter is not narrowed by whatever name happens to come
  // first in each box.
  for (QComboBox* c : {EdVendedorFiltro, EdVendedorCliente, EdAtividadeFiltro, EdPrincipal, EdSecundario, EdConta})
    c->setCurrentIndex(-1);
}

void TCprContas::preencheEmpresas() {
  // Reads the companies from a temporary table named for this machine. The list is emptied first
  // because this runs again on every show and field clearing, and the user's ticks are lost with
  // it.
  CbEmpresa->clear();
  PreencheListaDistintos(CbEmpresa, Sessao.Tmp, Sessao.TabelaMaquina(QStringLiteral("tempempresav")),
                         QStringLiteral("descricao"), QString(), true);
}

void TCprContas::limpaMarcas() { Arquivos->EncerraMarcasDaEstacao(); }

void TCprContas::FormShow(QObject*) {
  // From here on EditarContasRecPag only moves the focus instead of showing the form again. A
  // screen opened by another one skips the defaults below, since its opener has already filled the
  // companies.
  mostrada_ = true;
  if (!AbertaPorOutraTela()) {
    preencheEmpresas();
    marcaItemCpr(CbTipoEspecial, QStringLiteral("Distribuidor"), true);
  }
  SetWindowState(wsMaximized);
  DbgRecPag->setFocus();
}

void TCprContas::FormClose(QObject*, TCloseAction& Action) {
  SaidaObjetos(nullptr);
  SetWindowState(wsMinimized);
  // Runs while Arquivos still exists, and only if an entry was written during the life of the
  // screen.
  if (Estado.RegistroGravado) Arquivos->Translacao();
  Estado.JanelaDimensionada = false;
  // The filter's conditions, joins and parameters belong together: the parameters fill the
  // placeholders of the other two, so they are emptied as a set.
  Estado.CondicoesFiltro.clear();
  Estado.JuncoesFiltro.clear();
  Estado.ParametrosFiltro.clear();
  CbTipoConta->setEnabled(true);
  RegistroFilter->setReadOnly(false);
  baseCpr(RegistroFilter, clWindow);
  // The form is freed once closed; novaTelaCpr depends on this when it replaces an open screen.
  Action = caFree;
}

void TCprContas::FormDestroy(QObject*) {
  if (CprContas == this) CprContas = nullptr;
  // Does the destructor's clean-up ahead of time, so the data is closed before the caller comes
  // back. The destructor's second reset then finds nothing to do.
  try {
    DbgRecPag->SetDataSource(nullptr);
    Arquivos.reset();
  } catch (...) {
  }
  // The screen that opened this one is brought back maximised after the data has been released.
  if (Chamador) FormularioAberto(Chamador, wsMaximized, true);
}

// The read-only record field is itself the mark of a screen opened by another one; no separate
// flag exists. Making it read-only for another purpose would stop FormShow from filling the
// companies and LimpaCamposClick from clearing the dates, and would make the first showing modal.
bool TCprContas::AbertaPorOutraTela() const { return RegistroFilter->isReadOnly(); }

// ---- Opening a kind

void TCprContas::CbTipoContaChange() {
  const TipoConta tipo = TipoDoItem(CbTipoConta->currentText());
  // An item that matches no kind leaves the current list as it is. Otherwise the kind opens in its
  // own default order.
  if (tipo == TipoConta::Nenhum) return;
  EditarContasRecPag(tipo, DadosDoTipoConta(tipo).OrdemCampo);
}

// Turns the table of kinds into what the screen shows. One screen serves one kind after another,
// so each setting must be put back as well as set, or the kind before would show through. It reads
// Estado.Arquivo, so PreparaTipoConta and the archive flag come first.
void TCprContas::aplicaTipo(TipoConta Tipo) {
  const DadosTipo& d = DadosDoTipoConta(Tipo);
  for (const char* n : kBotoesDoTipoCpr)
    if (auto* b = findChild<TImageGen*>(QLatin1String(n))) b->setVisible(false);
  for (const BotaoTipo& bt : d.Botoes) {
    if (bt.Nome == u"BtHistorico") {
      // The history button is the exception: a missing right hides it instead of disabling it, and
      // it has no place in the archive, where the user already is.
      BtHistorico->setVisible(!Estado.Arquivo && Sessao.TemDireito(bt.Direito));
      continue;
    }
    auto* b = findChild<TImageGen*>(bt.Nome);
    if (!b) continue;
    const QString figura = Sessao.PastaPrograma + QStringLiteral("/btn/control/") + d.PalavraFigura + bt.Acao;
    // Figures come as files ending in "1.bmp" or "1.png"; when neither exists, the button keeps
    // the picture it has.
    if (QFileInfo::exists(figura + QStringLiteral("1.bmp")) || QFileInfo::exists(figura + QStringLiteral("1.png")))
      CarregaImagemBotao(b, figura, nullptr, false, QString());
    b->setVisible(true);
    // An empty right in the table means the button needs none.
    habilitaCpr(b, bt.Direito.isEmpty() || Sessao.TemDireito(bt.Direito));
  }
  if (!d.AtivoMantido) BtAtivo->setVisible(false);
  BtRealizado->setVisible(true);
  habilitaCpr(BtRealizado, Sessao.TemDireito(d.DireitoRealizado));
  habilitaCpr(BtConciliado, Sessao.TemDireito(d.DireitoConciliado));
  // A kind that names no right here leaves the box's enabled state untouched.
  if (!d.DireitoLancamento.isEmpty()) ELancamento->setEnabled(Sessao.TemDireito(d.DireitoLancamento));

  fundoCpr(PnIconis, d.CorPaineis, clBlack);
  fundoCpr(PnRodape, d.CorPaineis, clBlack);
  for (QWidget* w : {static_cast<QWidget*>(ImEcommerce), static_cast<QWidget*>(LbEcommerce),
                     static_cast<QWidget*>(DbEcommerce)})
    w->setVisible(d.Ecommerce);
  EHistorico->setMaximumHeight(d.AlturaHistorico);
  LbDeposito->setText(d.RotuloDeposito);
  LbAtividadeFiltro->setVisible(d.FiltroAtividade);
  EdAtividadeFiltro->setVisible(d.FiltroAtividade);
  // Mantida leaves the clone panel alone. Mostrada shows the copies page and opens on it, while
  // SoMarcar hides that page and opens on the marking page.
  if (d.Clone != PaginaClone::Mantida) {
    PgClone->setTabVisible(PgClone->indexOf(PgClonar), d.Clone == PaginaClone::Mostrada);
    // A kind that clones opens the panel on its copies again, whatever page the
    // received list left active.
    PgClone->setCurrentWidget(d.Clone == PaginaClone::SoMarcar ? PgMarcar : PgClonar);
  }

  // The columns of the kind; the editable fields and the rights on them.
  TZQuery& r = Arquivos->RecPag;
  for (const char* c : {"Loteconta", "Numeroprotocolo", "DiasAtraso", "Corrigido"})
    r.FieldByName(QLatin1String(c))->SetVisible(false);
  r.FieldByName(QStringLiteral("DiasAtraso"))->SetVisible(d.ColunaDias);
  r.FieldByName(QStringLiteral("Corrigido"))->SetVisible(d.ColunaCorrigido);
  // Lot and protocol need two yeses: the kind must have the column and the session's settings must
  // allow it.
  r.FieldByName(QStringLiteral("Loteconta"))->SetVisible(d.ColunaLote && Sessao.LoteBancoVisivel);
  r.FieldByName(QStringLiteral("Numeroprotocolo"))->SetVisible(d.ColunaNfse && Sessao.ProtocoloNfseVisivel);
  r.FieldByName(QStringLiteral("Cliente"))->SetDisplayLabel(d.TituloCliente);
  // The fields each kind lets the user type, with their rules; the others
  // refuse typing (painted silver).
  TCprArquivos* m = Arquivos.get();
  // Wraps a rule method of Arquivos as a field event. The plain pointer is enough because the
  // fields belong to the RecPag that Arquivos owns, so the event does not outlive its target.
  auto regra = [m](void (TCprArquivos::*Regra)(TField*, const QString&)) -> TFieldSetTextEvent {
    return [m, Regra](TField* f, const QString& t) { (m->*Regra)(f, t); };
  };
  // A refused field still gets a rule, ReadOnly, in place of the one passed in, so every call
  // leaves the field with a definite state whatever the kind before had set.
  auto editavel = [&r, &regra](const char* Campo, bool Sim, TFieldSetTextEvent Regra) {
    DefineCampoSetText(r.FieldByName(QLatin1String(Campo)), Sim ? QStringLiteral("S") : QStringLiteral("N"),
                       Sim ? std::move(Regra) : regra(&TCprArquivos::ReadOnly));
  };
  const TFieldSetTextEvent livre;
  // These defaults come first for every kind; without them the limits set for Receber would remain
  // when the user moves on to another one.
  editavel("Cliente", true, livre);
  editavel("DATAVENCIMENTO", true, regra(&TCprArquivos::DataValida));
  editavel("DATADOCUMENTO", true, regra(&TCprArquivos::DataValida));
  editavel("Documento", true, regra(&TCprArquivos::RecPagDocumentoSetText));
  r.FieldByName(QStringLiteral("Cliente"))->OnChange = nullptr;
  if (Tipo == TipoConta::Receber) {
    const bool cliente = Sessao.TemDireito(QStringLiteral("cpraltclireceber"));
    editavel("Cliente", cliente, livre);
    // Where the right to change the customer is missing, a change that reaches the field by
    // another route than typing is handed to Trocar.
    if (!cliente) r.FieldByName(QStringLiteral("Cliente"))->OnChange = [m](TField* f) { m->Trocar(f); };
    editavel("DATAVENCIMENTO", Sessao.TemDireito(QStringLiteral("cpraltdatavencimento")), regra(&TCprArquivos::DataValida));
    editavel("DATADOCUMENTO", Sessao.TemDireito(QStringLiteral("cpraltemireceber")), regra(&TCprArquivos::DataValida));
    editavel("Documento", Sessao.TemDireito(QStringLiteral("cpraltdocreceber")), regra(&TCprArquivos::RecPagDocumentoSetText));
  }
  editavel("Nf", !d.DireitoNf.isEmpty() && Sessao.TemDireito(d.DireitoNf), livre);
  editavel("Numeroprotocolo", !d.DireitoProtocolo.isEmpty() && Sessao.TemDireito(d.DireitoProtocolo), livre);
  // The column visibility, titles and editing rules were changed on the fields, and the grid takes
  // them up only when its columns are rebuilt.
  DbgRecPag->Columns().RebuildColumns();
  DbgRecPag->camposMudaram();
}

// The way into a list, used for a new kind, for the archive and back, and for a new order. Topo is
// the window's top edge: callers that reopen pass y() to keep the place, and a negative value also
// leaves it where it is.
void TCprContas::EditarContasRecPag(TipoConta Tipo, const QString& OrdemCampo, int Topo) {
  // A kind with no entry in the table stops here, before the cursor, the panel or Estado has been
  // touched.
  if (DadosDoTipoConta(Tipo).Tipo == TipoConta::Nenhum) return;
  Screen->SetCursor(crHourGlass);
  PnDbgRecPag->setEnabled(true);
  // Estado must hold the new kind before aplicaTipo, the colours and the filter read it; the
  // result tells whether the filter fields are to be cleared.
  const bool limpa = PreparaTipoConta(Estado, Sessao, Tipo, OrdemCampo);
  // The posting, edit and deletion rules are the list's again (another screen
  // may have replaced them); the archive's rows are not edited.
  Arquivos->LigaRegras();
  Arquivos->RecPag.SetReadOnly(Estado.Arquivo);
  aplicaTipo(Tipo);
  if (!Estado.Arquivo) BtAtivo->setVisible(false);
  // A screen another one opened keeps its presets, the first opening too.
  if (limpa && !AbertaPorOutraTela()) LimpaCamposClick();
  ColorirRecpag();
  DbgRecPag->SetColor(Estado.Arquivo ? clSilver : clWhite);
  // Sized and centred once; later openings keep the size the user gave the window until FormClose
  // lowers the flag.
  if (!Estado.JanelaDimensionada) {
    const QRect tela = screen() ? screen()->availableGeometry() : QRect(0, 0, 1366, 768);
    resize(std::min(tela.width(), PnDbgRecPag->sizeHint().width() + 6),
           std::min(tela.height(), PnDbgRecPag->sizeHint().height() + PnIconis->sizeHint().height() + 26));
    move(tela.x() + (tela.width() - width()) / 2, Topo >= 0 ? Topo : y());
    Estado.JanelaDimensionada = true;
  }
  // The first list already takes what the show ticks, so that it matches the
  // panel the user sees.
  if (!mostrada_ && !AbertaPorOutraTela()) {
    if (CbEmpresa->count() == 0) preencheEmpresas();
    marcaItemCpr(CbTipoEspecial, QStringLiteral("Distribuidor"), true);
  }
  try {
    // A null sender keeps Estado.OrdemPadrao, which the filter button would clear. A refused
    // filter leaves through an exception, so the cursor is put back before it goes on to the
    // caller.
    FiltroSigaClick(nullptr);
  } catch (...) {
    Screen->SetCursor(crDefault);
    throw;
  }
  Screen->SetCursor(crDefault);
  TituloFormulario();
  DbgRecPag->SetSelectedIndex(1);
  if (mostrada_) {
    DbgRecPag->setFocus();
  } else if (AbertaPorOutraTela()) {
    // ShowModal returns once the screen has been closed, so the functions that open it for another
    // screen make this call their last step and do not touch the form afterwards.
    ShowModal();
  } else {
    Show();
  }
}

void TCprContas::ColorirRecpag() {
  const DadosTipo& d = DadosDoTipoConta(Estado.Tipo);
  fundoCpr(LbTipoEvento, d.CorMarcador, clWhite);
  for (QWidget* painel : {static_cast<QWidget*>(PnRodape), static_cast<QWidget*>(PnFiltro)})
    for (QLabel* l : painel->findChildren<QLabel*>())
      if (l->autoFillBackground() && l != LbFiltro && l->objectName().startsWith(QLatin1String("Lb")))
        fundoCpr(l, d.CorMarcador, clWhite);
}

// ---- The list

void TCprContas::AbrirContas(const QString& Ordem) {
  // The two check boxes are copied into Estado at each load, so ticking one takes effect on the
  // next opening and not at once.
  Estado.Primeiros50 = CkFirst50->isChecked();
  Estado.Decrescente = CkSentido->isChecked();
  // The panel is disabled while the rows are fetched, so no entry is edited or command given on a
  // half-loaded list. Both ways out enable it again, the failing one before the exception goes on.
  PnDbgRecPag->setEnabled(false);
  Screen->SetCursor(crHourGlass);
  MostraAlerta(QStringLiteral("Capturando Dados..."));
  try {
    Arquivos->AbrirContas(Ordem);
  } catch (...) {
    MostraAlerta(QString());
    PnDbgRecPag->setEnabled(true);
    Screen->SetCursor(crDefault);
    throw;
  }
  MostraAlerta(QString());
  PnDbgRecPag->setEnabled(true);
  Screen->SetCursor(crDefault);
}

void TCprContas::MontaDbg() {
  const QList<TColumn*> colunas = DbgRecPag->ColunasVisiveis();
  QStringList campos;
  for (TColumn* c : colunas) campos << MaiusculoSemAspas(c->FieldName());
  // Names are compared in upper case and without quotes. If the order field is not among the
  // visible columns, the column highlighted before stays.
  const int coluna = ColunaDoCampoOrdem(campos, MaiusculoSemAspas(Estado.CampoOrdem));
  if (coluna >= 0) Estado.ColunaOrdem = coluna;
  FormataTituloGrade(DbgRecPag, DadosDoTipoConta(Estado.Tipo).CorMarcador, clWhite, Estado.ColunaOrdem);
  QList<int> atuais, memoria;
  for (TColumn* c : colunas) {
    atuais << c->Width();
    // The field's Tag carries one number per column from call to call: it goes into
    // LargurasColunasConta with the current widths and is written back below. Using these Tags for
    // anything else would upset the widths.
    memoria << (c->Field() ? c->Field()->Tag() : 0);
  }
  // Before the window is laid out the viewport can be a few pixels wide; at 100 or less the grid's
  // own width is used instead.
  const int largura = DbgRecPag->viewport()->width() > 100 ? DbgRecPag->viewport()->width() : DbgRecPag->width();
  const QList<int> larguras = LargurasColunasConta(Estado.Tipo, largura, atuais, memoria);
  for (int i = 0; i < colunas.size(); ++i) {
    // A column for which no width came back keeps the one it has.
    colunas[i]->SetWidth(larguras.value(i, colunas[i]->Width()));
    if (TField* f = colunas[i]->Field()) f->SetTag(memoria.value(i));
  }
}

void TCprContas::TituloFormulario() {
  SetCaption(Estado.Titulo(Sessao.SimboloMoeda));
  if (isVisible()) DbgRecPag->setFocus();
}

void TCprContas::RefreshClick() {
  Arquivos->EsqueceLinhasMantidas();
  AbrirContas(Estado.OrdemLista);
  TituloFormulario();
}

void TCprContas::HistoricoClick() {
  // A kind without an archive ignores the command.
  if (!DadosDoTipoConta(Estado.Tipo).TemArquivo) return;
  Estado.OrdemPadrao = QStringLiteral("desc");
  PnFiltro->setVisible(false);
  // Must be set before the reopening, which reads it to make the rows read-only and the grid
  // silver.
  Estado.Arquivo = true;
  BtAtivo->setVisible(true);
  EditarContasRecPag(Estado.Tipo, Estado.CampoOrdem, y());
  BtHistorico->setVisible(false);
  DbgRecPag->SetColor(clSilver);
  for (const char* n : kEditsDetalheCpr)
    if (auto* w = findChild<QWidget*>(QLatin1String(n))) baseCpr(w, clSilver);
  // Hidden after the reopening because aplicaTipo shows this button for every kind, archive or
  // not.
  BtRealizado->setVisible(false);
  DbgRecPag->setFocus();
}

void TCprContas::AtivoClick() {
  BtAtivo->setVisible(false);
  PnFiltro->setVisible(false);
  DbgRecPag->SetColor(clWhite);
  for (const char* n : kEditsDetalheCpr)
    if (auto* w = findChild<QWidget*>(QLatin1String(n))) baseCpr(w, clWindow);
  Estado.OrdemPadrao = QStringLiteral("desc");
  // Lowered before the reopening, so the list is editable again and aplicaTipo can offer the
  // history button.
  Estado.Arquivo = false;
  EditarContasRecPag(Estado.Tipo, Estado.CampoOrdem, y());
}

void TCprContas::BtAgruparClick() {
  // The request travels in Estado: the kind is simply opened again, in the same order and at the
  // same height on the screen.
  Estado.AgruparMarcados = true;
  EditarContasRecPag(Estado.Tipo, Estado.CampoOrdem, y());
}

void TCprContas::DbgRecPagTitleClick(const QString& Campo) {
  TZQuery& r = Arquivos->RecPag;
  // Sorting loads the list again and would drop an edit not yet posted, so the user is asked
  // first; any answer other than "SIM" leaves both the order and the edit alone.
  if (r.State() == dsEdit || r.State() == dsInsert) {
    const QString resposta = MostraMensagem(
        Sessao.Apelido() + QStringLiteral(", Atenção. você click no barra de títulos [") + Campo +
            QStringLiteral("] para ordenar por este campo porém ") + QStringLiteral(" você está no modo de [") +
            Status(0) +
            QStringLiteral("] de itens, se o sistema ordenar pelo título que clickou os dados alterados serão perdidos,  ") +
            QStringLiteral(" confirma operação ?"),
        QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clRed, 0, 0);
    if (resposta != u"SIM") {
      DbgRecPag->setFocus();
      return;
    }
  }
  QStringList colunas;
  for (const TFieldDef& d : r.FieldDefs()) colunas << d.Name;
  const OrdemTituloConta o = OrdemDoTitulo(Campo, Estado.Arquivo, colunas);
  // An empty order means this title cannot sort; Estado is still untouched at this point.
  if (o.OrdemLista.isEmpty()) return;
  Estado.OrdemPadrao.clear();
  // The reload puts the cursor elsewhere, so the record number is kept and looked for at the end;
  // the user stays on the same entry, now in its new place.
  const QVariant recno = r.Active() && !r.IsEmpty() ? r.FieldByName(QStringLiteral("recno"))->Value() : QVariant();
  if (o.ColunaOrdem >= 0) {
    Estado.ColunaOrdem = o.ColunaOrdem;
  } else {
    // When the rule gives no column number, the clicked field's position among the visible columns
    // is used, compared without regard to case.
    const QList<TColumn*> vis = DbgRecPag->ColunasVisiveis();
    for (int i = 0; i < vis.size(); ++i)
      if (vis[i]->FieldName().compare(Campo, Qt::CaseInsensitive) == 0) Estado.ColunaOrdem = i;
  }
  Estado.OrdemLista = o.OrdemLista;
  EditarContasRecPag(Estado.Tipo, o.CampoOrdem, y());
  if (recno.isValid() && r.Active() && !r.IsEmpty()) r.Locate(QStringLiteral("recno"), recno);
}

void TCprContas::desenhaCelula(const QRect& Rect, int DataCol, TColumn* Coluna, TGridDrawState E) {
  TCanvas* c = DbgRecPag->Canvas();
  TDataSet& r = Arquivos->RecPag;
  // The selected cell keeps the grid's own colours at this step; the others start from white, or
  // from silver in the archive, before the rules of the kind are applied.
  if (!(E & gdSelected)) {
    c->Brush.Color = Estado.Arquivo ? clSilver : clWhite;
    c->Font.Color = clBlack;
  }
  LinhaGradeConta l;
  l.Tipo = r.FieldByName(QStringLiteral("Tipo"))->AsString();
  const TField* venc = r.FieldByName(QStringLiteral("DATAVENCIMENTO"));
  const TField* pag = r.FieldByName(QStringLiteral("DATAPAGAMENTO"));
  // A null date becomes an invalid QDate, so the colour rules can tell "not paid" from a real day.
  l.Vencimento = venc->IsNull() ? QDate() : venc->Value().toDate();
  l.Pagamento = pag->IsNull() ? QDate() : pag->Value().toDate();
  l.ValorReal = r.FieldByName(QStringLiteral("VALORREAL"))->AsFloat();
  // This runs for every cell painted, so the search among the marks is skipped when it is known
  // that there are none.
  l.Marcada = !Estado.MarcasVazias && PosicaoMarca(r.FieldByName(QStringLiteral("recno"))->AsString()) >= 0;
  const TField* f = Coluna ? Coluna->Field() : nullptr;
  // A field whose Origin is "R" is coloured as read-only even if its ReadOnly flag is off.
  const bool soLeitura = f && (f->ReadOnly() || f->Origin() == u"R");
  const CoresCelula cores = CoresDaCelula(CoresDaLinha(Estado.Tipo, l, Arquivos->Hoje(), Estado.MarcasVazias), soLeitura,
                                          (E & gdSelected) && (E & gdFocused));
  if (!cores.Padrao) {
    c->Brush.Color = cores.Fundo;
    c->Font.Color = cores.Fonte;
  }
  DbgRecPag->DefaultDrawColumnCell(Rect, DataCol, Coluna, E);
}

// ---- The filter panel

void TCprContas::FiltroOffClick() {
  TZQuery& r = Arquivos->RecPag;
  // An edit in progress is stored before the panel opens, since applying the filter loads the rows
  // again.
  if (r.State() == dsEdit || r.State() == dsInsert) r.Post();
  PnFiltro->adjustSize();
  CentralizaPainel(PnFiltro, DocumentoFilter, width(), height(), true, QStringLiteral("N"));
}

ValoresFiltroContas TCprContas::ValoresFiltro() const {
  // A snapshot of the panel without any checking: texts and dates go as typed, and AplicaFiltro is
  // the one to accept or refuse them. Several text fields are put in upper case here, while
  // document, history and record number are not.
  ValoresFiltroContas v;
  v.Documento = DocumentoFilter->text();
  v.Cliente = ClienteFilter->text().toUpper();
  v.Cheque = ChequeFilter->text().toUpper();
  v.Principal = EdPrincipal->currentText();
  v.Secundario = EdSecundario->currentText();
  v.Conta = EdConta->currentText();
  v.Historico = HistoricoFilter->text();
  v.Lote = LoteFilter->text().toUpper();
  v.Registro = RegistroFilter->text();
  v.NotaFiscal = NotaFiscalFilter->text().toUpper();
  v.DocAuxiliar = DocAuxiliarFiltro->text().toUpper();
  v.Operador = EdOperador->text().toUpper();
  v.OperadorVenda = FtOperadorVenda->text().toUpper();
  v.Atividade = EdAtividadeFiltro->currentText();
  v.Indicacao = EdIndicacaoFiltro->text().toUpper();
  v.VendedorVenda = EdVendedorFiltro->currentText();
  v.VendedorCliente = EdVendedorCliente->currentText();
  v.InicioPrevisto = textoDataCpr(InicioPrevisto);
  v.FimPrevisto = textoDataCpr(FimPrevisto);
  v.InicioRealizado = textoDataCpr(InicioRealizado);
  v.FimRealizado = textoDataCpr(FimRealizado);
  v.InicioEmissao = textoDataCpr(InicioEmissao);
  v.FimEmissao = textoDataCpr(FimEmissao);
  v.InicioAtualizado = textoDataCpr(InicioAtualizado);
  v.FimAtualizado = textoDataCpr(FimAtualizado);
  v.MenorValor = FtMenorValor->text();
  v.MaiorValor = FtMaiorValor->text();
  v.Especiais = marcadosCpr(CbTipoEspecial);
  v.Empresas = marcadosCpr(CbEmpresa);
  v.FormasPagamento = marcadosCpr(CbFormaPag);
  v.Contas = marcadosCpr(CbContaBancaria);
  v.ChequeBranco = CkChequeBranco->isChecked();
  v.RazaoSocial = CkRazao->isChecked();
  return v;
}

void TCprContas::FiltroSigaClick(QObject* Sender) {
  // A filter confirmed by its button drops the default order; reopening a kind or cancelling the
  // filter passes a null sender and skips this line.
  if (Sender == BtFiltroSiga) Estado.OrdemPadrao.clear();
  TZQuery& r = Arquivos->RecPag;
  const QString documento =
      r.Active() && !r.IsEmpty() ? r.FieldByName(QStringLiteral("Documento"))->AsString() : QString();
  const FiltroContas f = Arquivos->AplicaFiltro(ValoresFiltro(), documento);
  if (f.Recusado()) {
    Screen->SetCursor(crDefault);
    MostraMensagem(f.Recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0,
                   findChild<QWidget*>(f.CampoRecusado));
    // Abort leaves by exception, so neither this method nor the one that called it goes on to load
    // a list with a refused filter.
    Abort();
  }
  // Printing and preview apply the filter too, but the panels stay open for them.
  if (Sender != BtImprime && Sender != BtPreview) SaidaObjetos(nullptr);
  // Switches the filter's picture on, not off; CancelaFiltroEstoqueClick does the opposite before
  // it calls this method.
  if (f.Ativo()) ImagemFiltro(true);
  AbrirContas(Estado.OrdemLista);
  MontaDbg();
  TituloFormulario();
}

void TCprContas::LimpaCamposClick() {
  for (QComboBox* c : {EdPrincipal, EdSecundario, EdAtividadeFiltro, EdConta, EdVendedorFiltro, EdVendedorCliente}) {
    // Both are needed in a box that takes typing: the index drops the chosen item and the edit
    // text drops what was typed by hand.
    c->setCurrentIndex(-1);
    c->setEditText(QString());
  }
  for (QLineEdit* e : {ClienteFilter, ChequeFilter, DocAuxiliarFiltro, HistoricoFilter, FtMenorValor, FtMaiorValor,
                       NotaFiscalFilter, LoteFilter, EdOperador, EdIndicacaoFiltro, FtOperadorVenda})
    e->clear();
  for (TMaskEdit* e : {InicioAtualizado, FimAtualizado}) e->SetText(QString());
  // From here on come the fields an opener presets: companies, record number and the planned and
  // realised periods. Clearing them would widen the list to entries the other screen did not ask
  // for.
  if (AbertaPorOutraTela()) return;
  preencheEmpresas();
  RegistroFilter->clear();
  for (TMaskEdit* e : {InicioPrevisto, FimPrevisto, InicioRealizado, FimRealizado}) e->SetText(QString());
}

void TCprContas::CancelaFiltroEstoqueClick() {
  Screen->SetCursor(crHourGlass);
  // The fields are emptied before the filter is applied again; otherwise FiltroSigaClick would
  // rebuild from them the conditions being cancelled.
  LimpaCamposClick();
  Estado.JuncoesFiltro.clear();
  Estado.CondicoesFiltro.clear();
  Estado.ParametrosFiltro.clear();
  Estado.OrdemPadrao.clear();
  CkFirst50->setChecked(false);
  ImagemFiltro(false);
  FiltroSigaClick(nullptr);
  SaidaObjetos(nullptr);
  Screen->SetCursor(crDefault);
}

void TCprContas::ImagemFiltro(bool Ligado) {
  Estado.FiltroAtivo = Ligado;
  // The figure's path may come with backslashes; they are turned into the separator that works on
  // every platform Qt runs on.
  const QString figura = Sessao.PastaPrograma + FiguraFiltro(Estado.Tipo, Ligado).replace(u'\\', u'/');
  if (QFileInfo::exists(figura + QStringLiteral("1.bmp")) || QFileInfo::exists(figura + QStringLiteral("1.png")))
    CarregaImagemBotao(BtFiltro, figura, nullptr, false, QString());
  BtFiltro->setText(Ligado ? QStringLiteral("Filtro\nativo") : QStringLiteral("Filtro"));
  BtFiltro->setToolTip(DicaFiltro(Ligado));
}

// The leading :: picks the free function of the same name; without it the method would hide that
// function.
QString TCprContas::EmpresaSelecionada() const { return ::EmpresaSelecionada(marcadosCpr(CbEmpresa)); }

void TCprContas::FtCodigoClienteExit() {
  // An empty code leaves the customer name as typed; a filled one replaces it with the name found
  // for that code.
  const QString codigo = FtCodigoCliente->text().trimmed();
  if (codigo.isEmpty()) return;
  ClienteFilter->setText(Arquivos->FantasiaDoCodigo(codigo));
}

// With "imagem" at 5 a click clears every item and stores 6, so the next click ticks them all and
// stores 5. The state belongs to the label: items ticked one by one do not change it.
void TCprContas::alternaLista(QLabel* Rotulo, QListWidget* Lista) {
  const bool limpa = Rotulo->property("imagem").toInt() == 5;
  Rotulo->setProperty("imagem", limpa ? 6 : 5);
  marcaTodosCpr(Lista, !limpa);
}

void TCprContas::TesteData(TMaskEdit* Campo) {
  // Only the last-update fields carry a time, so they alone are checked as date and time.
  const bool comHora = Campo == InicioAtualizado || Campo == FimAtualizado;
  if (!DataDoFiltroIncorreta(textoDataCpr(Campo), comHora)) return;
  MostraMensagem(Sessao.Apelido() + QStringLiteral(" a Data está Incorreta, por favor Verifique."),
                 QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, Campo);
}

void TCprContas::teclaData(QObject*, QChar& Key) {
  // Key is emptied so that the field does not also receive the Esc or Enter as typed text.
  if (Key == QChar(27)) {
    Key = QChar();
    SaidaObjetos(nullptr);
  } else if (Key == QChar(13)) {
    Key = QChar();
    kv::FocaProximo(QApplication::focusWidget());
  }
}

// Fase is 0 for the press, 1 for a move and 2 for the release. Only an outline follows the mouse,
// and the panel itself jumps on release: from (100,50), with the press at (400,300) and the
// release at (430,280), it lands at (130,30). Moves and releases without a started drag do
// nothing.
void TCprContas::arrasta(QWidget* Painel, int Fase, const QPoint& Global, QWidget* Pegador) {
  if (Fase == 0) {
    arrastado_ = Painel;
    pegador_ = Pegador ? Pegador : Painel;
    inicioArraste_ = Global;
    if (!faixa_) faixa_ = new QRubberBand(QRubberBand::Rectangle, this);
    faixa_->setGeometry(Painel->geometry());
    faixa_->show();
    // The mouse is held so that moves and the release still arrive when the pointer leaves the
    // control; every grab must be matched by the releaseMouse of phase 2.
    pegador_->grabMouse();
  } else if (arrastado_ && Fase == 1) {
    faixa_->setGeometry(arrastado_->geometry().translated(Global - inicioArraste_));
  } else if (arrastado_ && Fase == 2) {
    arrastado_->move(arrastado_->pos() + (Global - inicioArraste_));
    if (pegador_) pegador_->releaseMouse();
    faixa_->hide();
    arrastado_.clear();
    pegador_.clear();
  }
}

// ---- Panels and small handlers

void TCprContas::SaidaObjetos(QObject* Sender) {
  Screen->SetCursor(crDefault);
  // The distribution panel can refuse to close; everything else then stays as it is, rules
  // included.
  if (!fechaDistribuicao(Sender)) return;
  // Another panel may have put its own posting rules on the dataset; the list's come back before
  // the grid is enabled.
  Arquivos->LigaRegras();
  // The warning is for leaving the difference panel by its own exit button; closing it on the way
  // to something else is silent.
  if (Pndiferenca->isVisible() && Sender == SaidaDiferenca)
    MostraMensagem(QStringLiteral("O Lançamento da Diferença foi abortado, o evento não foi realizado, verifique !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  Pndiferenca->setVisible(false);
  PnFiltro->setVisible(false);
  PnClonar->setVisible(false);
  PnDbgRecPag->setEnabled(true);
  DbgRecPag->SetSelectedIndex(1);
  if (isVisible()) DbgRecPag->setFocus();
}

void TCprContas::SairClick() {
  TZQuery& r = Arquivos->RecPag;
  // Leaving throws away an edit in progress, whereas the filter and the slips post it.
  if (r.State() == dsEdit || r.State() == dsInsert) r.Cancel();
  Close();
}

void TCprContas::BtCalculadoraClick() { AbreCalculadora(QStringLiteral("N")); }

namespace {
// The receivables a list shows, in its order, by their record numbers (whole
// numbers, read as such): the statement the slips are checked and issued from.
// The receivables of the record numbers, in their order; with Abertos only
// those still owed (open, or open on the black list) as stored now: one
// another workstation settled since a screen listed it takes no slip.
QString sqlBoletoDosRecnos(const QStringList& Recnos, bool Abertos = false) {
  QStringList inteiros;
  for (const QString& r : Recnos) {
    bool ok = false;
    // Each number goes through an integer, so nothing but digits and a sign reaches the statement;
    // what does not convert is left out. "12", " 7 " and "x" give "recno in (12,7) order by
    // field(recno,12,7)".
    const qint64 n = r.trimmed().toLongLong(&ok);
    if (ok) inteiros << QString::number(n);
  }
  // With no number left, an "in ()" would be a syntax error; this condition gives a valid query
  // without rows.
  return inteiros.isEmpty()
             ? QStringLiteral("select * from recpag where 1=0")
             : QStringLiteral("select * from recpag where recno in (%1)%2 order by field(recno,%1)")
                   .arg(inteiros.join(u','),
                        Abertos ? QStringLiteral(" and tipo in ('2','8','B')") : QString());
}

QString sqlBoletoDaLista(TZQuery& r) {
  QStringList recnos;
  if (r.Active()) {
    // Walks the list to its end and leaves the cursor there, with the controls off so that the
    // grid does not scroll along. Callers that care for the current entry must note it first and
    // locate it again.
    r.DisableControls();
    for (r.First(); !r.Eof(); r.Next()) recnos << QString::number(r.FieldByName(QStringLiteral("recno"))->AsLargeInt());
    r.EnableControls();
  }
  return sqlBoletoDosRecnos(recnos);
}

// The movement screen's slips: the document's receivables as its entries grid
// lists them (none in the history, whose entries are no longer in recpag).
void boletoDoMovimento(TEstoqueSaida& T) {
  TZQuery& r = T.Arq->RecPag;
  const QString sql = T.Movimento.Historico ? QStringLiteral("select * from recpag where 1=0") : sqlBoletoDaLista(r);
  MontaBoletoBancario(SessaoFinanceiroDoPrograma(SessaoDoPrograma()), sql, &T);
  T.Arq->Debitos(T.CampoOrdemFinanceiro());
  // The screen takes the keyboard back from the slip window.
  T.BringToFront();
  T.DbgRecPag->setFocus();
}

// The entry under the cursor in the accounts screen, the movement screen
// minimised meanwhile; its entries read again after.
void editaFinanceiroDoMovimento(TEstoqueSaida& T) {
  TZQuery& r = T.Arq->RecPag;
  if (!r.Active() || r.IsEmpty()) return;
  // Taken before the other screen opens, because Debitos reads the entries again and the cursor
  // has to be led back to this one.
  const QString recno = r.FieldByName(QStringLiteral("recno"))->AsString();
  T.SetWindowState(wsMinimized);
  AbreDocumentoHistorico(QStringLiteral("Financeiro"), recno, &T);
  T.Arq->Debitos(T.CampoOrdemFinanceiro());
  r.Locate(QStringLiteral("recno"), recno);
}
}  // namespace

void TCprContas::BtBoletoClick() {
  TZQuery& r = Arquivos->RecPag;
  if (!r.Active()) return;
  // The slips read recpag by statement, not the rows on the screen, so an edit in progress must be
  // stored first.
  if (r.State() == dsEdit || r.State() == dsInsert) r.Post();
  // Noted before the statement is built, as that walk and the refresh after it both move the
  // cursor.
  const QVariant atual = !r.IsEmpty() ? r.FieldByName(QStringLiteral("recno"))->Value() : QVariant();
  MontaBoletoBancario(Sessao, sqlBoletoDaLista(r), this);
  RefreshClick();
  if (atual.isValid() && r.Active() && !r.IsEmpty()) r.Locate(QStringLiteral("recno"), atual);
  DbgRecPag->setFocus();
}

void TCprContas::NewLupaClick() {
  TZQuery& r = Arquivos->RecPag;
  if (!r.Active() || r.IsEmpty()) return;
  if (r.State() == dsEdit || r.State() == dsInsert) r.Post();
  const QString doc = r.FieldByName(QStringLiteral("DocFtp"))->AsString();
  // Checked before the screen is minimised, so a refusal shows over a screen still in place.
  const QString recusa = RecusaDocumentoFinanceiro(Sessao, doc);
  if (!recusa.isEmpty()) {
    MostraMensagem(recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, DbgRecPag);
    return;
  }
  // The screen steps aside while the document comes.
  SetWindowState(wsMinimized);
  const DocumentoFinanceiro d = BaixaDocumentoFinanceiro(Sessao, doc);
  SetWindowState(wsMaximized);
  BringToFront();
  // The download has a refusal of its own, shown after the screen is back so that its message is
  // seen.
  if (!d.Recusa.isEmpty()) {
    MostraMensagem(d.Recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, DbgRecPag);
    return;
  }
  if (!d.Pdf.isEmpty() && !AbreNoSistema(d.Pdf))
    MostraMensagem(Sessao.Apelido() + QStringLiteral(", não há programa para abrir o arquivo [") + d.Pdf +
                       QStringLiteral("] !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
}

// ---- TelaContas

void TCprContas::EscreveStatus(int Painel, const QString& Texto) {
  // The panel is found by its number: 2 stands for the label "StatusPainel2". A number without a
  // label is ignored, and Status gives an empty text for it.
  if (QLabel* l = findChild<QLabel*>(QStringLiteral("StatusPainel%1").arg(Painel))) l->setText(Texto);
}

QString TCprContas::Status(int Painel) const {
  const QLabel* l = findChild<QLabel*>(QStringLiteral("StatusPainel%1").arg(Painel));
  return l ? l->text() : QString();
}

// Visible and enabled are both required: AbrirContas disables the panel around the grid while it
// loads, and a grid in that state must not count as free.
bool TCprContas::GradeLiberada() const { return kv::Visivel(DbgRecPag) && DbgRecPag->isEnabled(); }
bool TCprContas::IncluirLiberado() const { return kv::Visivel(BtIncluir) && BtIncluir->isEnabled(); }
void TCprContas::FocaGrade() { FocaCampo(DbgRecPag, QStringLiteral("N")); }
void TCprContas::DicaRateio(const QString& Dica) { BtRateio->setToolTip(Dica); }
void TCprContas::DicaDistribuir(const QString& Dica) { BtDistribuir->setToolTip(Dica); }
void TCprContas::LiberaVerDoc(bool Liberado) { NewLupa->setEnabled(Liberado); }
bool TCprContas::SemLoteMarcado() const { return marcadosCpr(CbTipoEspecial).contains(QStringLiteral("Sem Lote")); }
void TCprContas::DesmarcaSemLote() { marcaItemCpr(CbTipoEspecial, QStringLiteral("Sem Lote"), false); }
void TCprContas::DefinePrimeiros50(bool Marcado) { CkFirst50->setChecked(Marcado); }

// ---- Openers

void AbreContasFinanceiro(const QString& Item) {
  // An open screen is used again and just changes its kind; there is at most one that CprContas
  // points at.
  TCprContas* t = CprContas;
  if (!t) {
    // A kind the user may not see opens nothing (and makes no screen).
    if (!ItensTipoConta(SessaoFinanceiroDoPrograma(SessaoDoPrograma())).contains(Item)) return;
    t = new TCprContas();
  }
  const int i = t->CbTipoConta->findText(Item, Qt::MatchExactly);
  if (i < 0) {
    // A screen made a moment ago and not yet shown would stay in memory unseen, so it is freed;
    // one already on display is left alone.
    if (!t->Mostrada()) t->Free();
    return;
  }
  t->CbTipoConta->setCurrentIndex(i);
  // Called by hand because selecting by code does not raise the signal a user's choice does.
  t->CbTipoContaChange();
}

namespace {

// The screen another one opens: the one open is closed first.
TCprContas* novaTelaCpr(TForm* Chamador) {
  if (CprContas) {
    CprContas->Close();
    // Closing only queues the deletion. Delivering it now completes FormDestroy of the old screen,
    // its data and its caller included, before the new one is built.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  auto* t = new TCprContas();
  t->Chamador = Chamador;
  // Marks the screen as opened by another one; it has to be done before the kind is opened, since
  // that is when AbertaPorOutraTela is first asked.
  t->RegistroFilter->setReadOnly(true);
  baseCpr(t->RegistroFilter, clSilver);
  return t;
}

}  // namespace

void AbreContasDoRegistro(const QString& Recno, const QString& Tipo, TForm* Chamador) {
  TCprContas* t = novaTelaCpr(Chamador);
  t->RegistroFilter->setText(Recno);
  // The companies the user sees, as the show of a screen of its own ticks them.
  PreencheListaDistintos(t->CbEmpresa, t->Sessao.Tmp, t->Sessao.TabelaMaquina(QStringLiteral("tempempresav")),
                         QStringLiteral("descricao"), QString(), true);
  // The record belongs to one kind, so the box is locked and the user cannot move this screen to
  // another list.
  t->CbTipoConta->setEnabled(false);
  const TipoConta tipo = TipoDoCodigo(Tipo);
  const int i = t->CbTipoConta->findText(DadosDoTipoConta(tipo).Item, Qt::MatchExactly);
  if (i >= 0) t->CbTipoConta->setCurrentIndex(i);
  // The box holds the kinds offered for this session. An unknown code or a kind not among them
  // frees the screen, which has not been shown yet.
  if (tipo == TipoConta::Nenhum || i < 0) {
    t->Free();
    return;
  }
  t->CbTipoContaChange();
}

// Opens the entries of one cost centre for a period. Periodo selects a row of the table below,
// which says which kinds the box offers, which one opens and whether the dates limit the planned
// or the realised range.
void AbreContasDoCentro(const QString& Centro, const QString& Periodo, const QString& Inicio, const QString& Fim,
                        TForm* Chamador) {
  TCprContas* t = novaTelaCpr(Chamador);
  t->EdPrincipal->setEditText(Centro);
  // Emptied so that the box offers only the kinds the period allows.
  t->CbTipoConta->clear();
  t->CbEmpresa->clear();
  PreencheListaDistintos(t->CbEmpresa, t->Sessao.Tmp, t->Sessao.TabelaMaquina(QStringLiteral("tempempresav")),
                         QStringLiteral("descricao"), QString(), false);
  // The companies are ticked as in the program's shared filter; without Variaveis none is ticked.
  const QStringList companhias = Variaveis ? Variaveis->CkFiltro : QStringList();
  for (int i = 0; i < t->CbEmpresa->count(); ++i)
    t->CbEmpresa->item(i)->setCheckState(companhias.contains(t->CbEmpresa->item(i)->text()) ? Qt::Checked
                                                                                            : Qt::Unchecked);
  struct PeriodoCpr {
    const char* Codigo;
    bool Vencimento;
    QStringList Itens;
    const char* Escolhido;
  };
  // Codes are matched whole: "24" offers Receber and Recebido, opens Receber and fills the planned
  // dates, while "36" opens Pagas on the realised ones.
  const PeriodoCpr periodos[] = {
      {"15", true, {QStringLiteral("Pagar"), QStringLiteral("Comiss Pagar")}, "Pagar"},
      {"36", false, {QStringLiteral("Pagas"), QStringLiteral("Comiss Paga")}, "Pagas"},
      {"1356",
       false,
       {QStringLiteral("Pagar"), QStringLiteral("Pagas"), QStringLiteral("Comiss Paga"), QStringLiteral("Comiss Pagar")},
       "Pagas"},
      {"24", true, {QStringLiteral("Receber"), QStringLiteral("Recebido")}, "Receber"},
      {"2", true, {QStringLiteral("Receber")}, "Receber"},
      {"4", false, {QStringLiteral("Recebido")}, "Recebido"},
  };
  for (const PeriodoCpr& p : periodos) {
    if (Periodo != QLatin1String(p.Codigo)) continue;
    (p.Vencimento ? t->InicioPrevisto : t->InicioRealizado)->SetText(Inicio);
    (p.Vencimento ? t->FimPrevisto : t->FimRealizado)->SetText(Fim);
    t->CbTipoConta->addItems(p.Itens);
    t->CbTipoConta->setCurrentIndex(t->CbTipoConta->findText(QLatin1String(p.Escolhido)));
  }
  // A code outside the table has added no kind, so there is nothing to open and the screen is
  // freed unseen.
  if (t->CbTipoConta->count() == 0) {
    t->Free();
    return;
  }
  t->CbTipoContaChange();
}

// Registers, by action name or through a dedicated hook, what other screens can ask of finance, so
// those screens need not include these ones. It must run before the actions are used. Most
// handlers run under kv::guarded, which takes care of exceptions at the edge of the event loop.
void InstalaTelasFinanceiro() {
  // The movement documents screen's receipt of its marked entries.
  DefineAcaoMovimento(QStringLiteral("BtRecPagRecibo"),
                      [](TEstoqueSaida& T) { ReciboDoMovimento(&T, T.Arq->Venda, T.Arq->RecPag, T.DbgRecPag); });
  // Its slips and the entry opened here.
  DefineAcaoMovimento(QStringLiteral("BtBoleto"), [](TEstoqueSaida& T) { kv::guarded([&] { boletoDoMovimento(T); }); });
  // Its deposit commitment of the document's receivables.
  DefineAcaoMovimento(QStringLiteral("CompromissoDeposito"), [](TEstoqueSaida& T) {
    kv::guarded([&] { ImprimeCompromissoDeposito(sqlBoletoDaLista(T.Arq->RecPag), QStringLiteral("movimento")); });
  });
  // The customer account centre's slips of its instalments.
  DefineEmissaoBoletosVida([](const QStringList& Recnos, TForm* Chamador) {
    kv::guarded([&] {
      // Passes Abertos because the numbers come from a screen that may have listed them a while
      // ago; what is no longer owed drops out when the statement runs.
      MontaBoletoBancario(SessaoFinanceiroDoPrograma(SessaoDoPrograma()), sqlBoletoDosRecnos(Recnos, true), Chamador);
    });
  });
  DefineAcaoMovimento(QStringLiteral("BtRecPagEditar"),
                      [](TEstoqueSaida& T) { kv::guarded([&] { editaFinanceiroDoMovimento(T); }); });
  DefineAberturaFinanceiro({[](const QString& Recno, const QString& Tipo, TForm* Chamador) {
                              AbreContasDoRegistro(Recno, Tipo, Chamador);
                            },
                            [](const QString& Centro, const QString& Periodo, const QString& Inicio,
                               const QString& Fim, TForm* Chamador) {
                              AbreContasDoCentro(Centro, Periodo, Inicio, Fim, Chamador);
                            }});
  // The automatic settlement of the bulk settlement dialog: the return file read and
  // settled in one transaction, its report written into the dialog's memo.
  DefineLeitorRetornoBaixa([](const PedidoRetornoBaixa& Pedido, QPlainTextEdit* Relatorio) {
    const SessaoFinanceiro s = SessaoFinanceiroDoPrograma(SessaoDoPrograma());
    boletobancario::OpcoesBaixaRetorno o;
    o.Arquivo = QDir(Pedido.Pasta).filePath(Pedido.Arquivo);
    o.Conta = Pedido.Conta;
    o.JurosCentro = Pedido.JurosCentro;
    o.JurosPlano = Pedido.JurosPlano;
    o.TarifaCentro = Pedido.TarifaCentro;
    o.TarifaPlano = Pedido.TarifaPlano;
    o.UsarDataCredito = Pedido.DataCredito;
    o.Interpretar = Pedido.Interpretar;
    // Read at each settlement, so a change of the setting applies to the next return file without
    // a restart.
    o.BaixaUsarValorPrevisto = ConfigRedeAtiva(QStringLiteral("baixausarvalorprevisto"), QString(), s.Rede);
    const boletobancario::ResultadoBaixaRetorno r = boletobancario::LerRetornoBaixa(s, o);
    // The settlement has been carried out by now; a null memo only means that nobody sees the
    // report.
    if (Relatorio) Relatorio->setPlainText(r.Relatorio.join(u'\n'));
  });
}
