/*
 * Runs one screen for many lookup tables. A named opener goes through Editar, which finds its
 * Abridor, resets the screen with Geral, sets buttons and statement, lets preparaAbridor request
 * the pages, and has DefineTabela open the data, lay out the grid and show the window. The
 * commands and key handlers then act on whatever dataset Grid1 shows: the module's shared TabGen,
 * known by the table in its SQL, or a dedicated dataset, known by its name. JuncaoTabela keeps the
 * active condition and CampoOrdem the order field; title clicks and filters build a new statement
 * and read it through reabre.
 */
#include "tables/gui/Tabelas.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/gui/F3Sql.h"
#include "common/gui/KvCalendario.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/GenericoDb.h"
#include "db/KvConnect.h"
#include "db/TabelaSaldo.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvTeclas.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvCorGui.h"
#include "tables/TabFiltroRegras.h"
#include "tables/TabelasRegras.h"
#include "tables/gui/TabCatalogoGrade.h"

using namespace Qt::StringLiterals;

namespace {

QString apelido() { return ApelidoLogado; }

// Grey and white stand in while Variaveis does not exist, so the painting code can ask for the
// theme at any time.
TColor corSolida() { return Variaveis ? Variaveis->CorSolida.Color : clGray; }
TColor corSolidaFonte() { return Variaveis ? Variaveis->CorSolida.FontColor : clWhite; }
// Labels in the theme's colours.
QString estiloTema() {
  return QStringLiteral("background-color: %1; color: %2;")
      .arg(kv::CorQt(corSolida()).name(), kv::CorQt(corSolidaFonte()).name());
}

// A null picture leaves the button with the icon it has.
void poeFigura(QAbstractButton* b, const TFigura& f) {
  if (!f.Picture().isNull()) b->setIcon(QPixmap::fromImage(f.Picture()));
}

// A picture of the program folder's "\bmp\" folder, where installed.
void poeBmp(QAbstractButton* b, const QString& Nome) {
  const QString arquivo = CaminhoPrograma(QStringLiteral("\\bmp\\") + Nome);
  if (QFileInfo::exists(arquivo)) b->setIcon(QIcon(arquivo));
}

// The calendar picture of the program folder's "\bmp\" folder, or the theme's.
void poeCalendario(QLabel* l) {
  const QString arquivo = CaminhoPrograma(QStringLiteral("\\bmp\\data22.bmp"));
  QPixmap figura = QFileInfo::exists(arquivo) ? QPixmap(arquivo) : QPixmap();
  if (figura.isNull()) figura = QIcon::fromTheme(QStringLiteral("office-calendar")).pixmap(22, 22);
  // With neither picture found the label shows three dots, so there is still something to click.
  if (figura.isNull()) l->setText(QStringLiteral("..."));
  else l->setPixmap(figura);
}

// The hook lives in a function-local static, built on first use, so it can be set from another
// unit's start-up code whatever order the units initialise in. It is empty until
// DefineAberturaCadastroEstoque fills it.
std::function<void(const QString&)>& aberturaCadastroEstoque() {
  static std::function<void(const QString&)> a;
  return a;
}

}  // namespace

// Replaces the opener set before. An empty function takes it away: TemAberturaCadastroEstoque then
// answers false and abreCadastroDoRegistro does nothing.
void DefineAberturaCadastroEstoque(std::function<void(const QString& Registro)> Abertura) {
  aberturaCadastroEstoque() = std::move(Abertura);
}

bool TemAberturaCadastroEstoque() { return static_cast<bool>(aberturaCadastroEstoque()); }

TTabelasAdmin::TTabelasAdmin(QWidget* owner) : TForm(owner, u"TabelasAdmin"_s) {
  setupUi(this);
  // The form is freed through the caFree that FormClose answers, so Qt's own deletion on close is
  // switched off.
  setAttribute(Qt::WA_DeleteOnClose, false);
  SetFormStyle(fsStayOnTop);
  SetPosition(poScreenCenter);
  SetTag(1);
  // The form sees the keys before its controls do. Enter and Esc lose their general meaning here
  // because KeyDown and KeyPress give them their own in the grids and the data edits.
  KeyPreview = true;
  EnterMudaCampo = false;
  EscFechaModal = false;
  // A read-only edit stays light grey, focused or not; an editable one turns
  // light yellow while focused, an editable rich-text editor the window colour.
  CorFocoSoLeitura = CorSaidaSoLeitura = TColor(cores::SoLeitura);
  CorFocoTextoRico = clWindow;
  BtExcluir->OnClick = [this](QObject* s) { ExcluirClick(s); };
  BtCancelar->OnClick = [this](QObject* s) { CancelarClick(s); };
  BtIncluir->OnClick = [this](QObject* s) { IncluirClick(s); };
  BtGravar->OnClick = [this](QObject* s) { GravarClick(s); };
  BtEditar->OnClick = [this](QObject* s) { AlterarClick(s); };
  BtRefresh->OnClick = [this](QObject* s) { RefreshClick(s); };
  BtSaida->OnClick = [this](QObject* s) { Saida(s); };
  BtFiltro->OnClick = [this](QObject* s) { FiltroClick(s); };
  BtImprimir->OnClick = [this](QObject* s) { ImprimirClick(s); };
  BtGeraNumero->OnClick = [this](QObject* s) { BtGeraNumeroClick(s); };
  BtBloqueio->OnClick = [this](QObject* s) { BtBloqueioClick(s); };
  BtDesbloqueio->OnClick = [this](QObject* s) { BtDesbloqueioClick(s); };
  kv::Eventos(BtValidar)->OnClick = [this](QObject* s) { BtValidarClick(s); };
  SigaFiltrar->OnClick = [this](QObject* s) { SigaFiltrarClick(s); };
  FtCancelar->OnClick = [this](QObject* s) { FtCancelarClick(s); };
  SaidaFiltrar->OnClick = [this](QObject* s) { SaidaFiltrarClick(s); };
  BtSaidaImprimir->OnClick = [this](QObject* s) { SaidaFiltrarClick(s); };
  BtPreview->OnClick = [this](QObject* s) { SigaImprimirClick(s); };
  ligaDocumento();
  BtIncluirAux->OnClick = [this](QObject* s) { IncluirAuxClick(s); };
  BtSalvarAux->OnClick = [this](QObject* s) { SalvarAuxClick(s); };
  BtAlterarAux->OnClick = [this](QObject* s) { AlterarAuxClick(s); };
  BtExcluirAux->OnClick = [this](QObject* s) { ExcluirAuxClick(s); };
  BtCancelarAux->OnClick = [this](QObject* s) { CancelarAuxClick(s); };
  // The grid leaves its cells to DesenhaCelula, which sets the colours, fills the background and
  // then asks for the default drawing of the text.
  Grid1->DefaultDrawing = false;
  Grid1->OnTitleClick = [this](TColumn* c) { Grid1TitleClick(c); };
  Grid1->OnDrawColumnCell = [this](QObject* s, const QRect& r, int d, TColumn* c, TGridDrawState e) {
    DesenhaCelula(s, r, d, c, e);
  };
  kv::Eventos(Grid1)->OnDblClick = [this](QObject* s) { Grid1DblClick(s); };
  kv::Eventos(Grid1)->OnEnter = [this](QObject* s) { Grid1Enter(s); };
  kv::Eventos(Pg)->OnChange = [this](QObject* s) { PgChange(s); };
  ligaDetalhe();
  ligaImagens();
  ligaFiltrosModulos();
  // Each pair is the handle that is grabbed and the panel that moves: a panel can be dragged by
  // its own surface or by its title label.
  arrastaPaineis({{PnFiltrar, PnFiltrar}, {LbFiltro, PnFiltrar}, {PnImprimir, PnImprimir}, {LbImprimir, PnImprimir}});
  // The calendar pictures beside the filter's dates.
  for (const auto& [imagem, data] : {std::pair{Image4, EdInicio}, std::pair{Image5, EdFim}}) {
    poeCalendario(imagem);
    // The calendar opens under the picture, at its lower left corner in screen coordinates; the
    // call takes the vertical position before the horizontal one. The pointers are captured by
    // value because the loop's bindings are gone when the click comes.
    kv::Eventos(imagem)->OnClick = [imagem, data](QObject*) {
      const QPoint p = imagem->mapToGlobal(QPoint(0, imagem->height()));
      MostraCalendario(data, nullptr, p.y(), p.x());
    };
  }
  // Every mouse movement over the screen, as every key, restarts the idle timer.
  QList<QWidget*> controles = findChildren<QWidget*>();
  controles << this;
  for (QWidget* w : controles) {
    kv::TEventosControle* e = kv::Eventos(w);
    // Wraps the handler already there instead of replacing it, so it has to run after
    // arrastaPaineis, whose mouse-move handlers drag the panels. A handler assigned plainly to one
    // of these controls later on would lose the timer restart, and a control created later has
    // none.
    e->OnMouseMove = [antes = e->OnMouseMove](QObject* s, TShiftState sh, int x, int y) {
      kv::ReiniciaOcioso();
      if (antes) antes(s, sh, x, y);
    };
  }
  // A right click on a command button or a filter edit opens its help topic,
  // named after the control.
  QList<QWidget*> comAjuda;
  for (QAbstractButton* b : PnIcones->findChildren<QAbstractButton*>()) comAjuda << b;
  comAjuda << QList<QWidget*>{BtIncluirAux,  BtSalvarAux,   BtAlterarAux,    BtExcluirAux,
                              BtCancelarAux, BtImportarAux, AdicionarImagem, LimparImagem};
  for (QLineEdit* e : PnFiltrar->findChildren<QLineEdit*>()) comAjuda << e;
  AjudaNoCliqueDireito(comAjuda);
  OnResize = [this](QObject* s) { FormResize(s); };
  OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { KeyDown(s, k, sh); };
  OnKeyPress = [this](QObject* s, QChar& k) { KeyPress(s, k); };
  OnShow = [this](QObject* s) { FormShow(s); };
  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
  // Comes last: it dresses the controls and creates the data module that the handlers above use
  // once the screen is open.
  FormCreate(this);
}

TTabelasAdmin::~TTabelasAdmin() {
  // The grid lets go of its data source before the module that owns the source is destroyed;
  // otherwise it would be left pointing at a dead object. An exception from closing the module is
  // swallowed because none may leave a destructor.
  Grid1->SetDataSource(nullptr);
  try {
    Tabela.reset();
  } catch (...) {
  }
}

void TTabelasAdmin::FormCreate(QObject*) {
  if (Variaveis) {
    const struct {
      QAbstractButton* botao;
      const TVariaveis::TBotaoPadrao& figura;
    } glifos[] = {{BtExcluir, Variaveis->NewExcluir},
                  {BtCancelar, Variaveis->NewCancel},
                  {BtIncluir, Variaveis->NewIncluir},
                  {BtEditar, Variaveis->NewAlterar},
                  {BtGravar, Variaveis->NewGravar},
                  {BtImprimir, Variaveis->NewPreview},
                  {BtSaida, Variaveis->NewSaida},
                  {BtClonar, Variaveis->NewClonar},
                  {BtRefresh, Variaveis->NewRefresh},
                  {BtFiltro, Variaveis->NewFiltro},
                  {BtLimpar, Variaveis->NewLimpa},
                  {BtImportar, Variaveis->NewImporta},
                  {BtOrvantaOrganizer, Variaveis->NewOrvanta},
                  {BtDefinirImpressora, Variaveis->NewPrintSetup},
                  {BtPreview, Variaveis->NewPreview},
                  {BtSaidaImprimir, Variaveis->NewSaida},
                  {SaidaFiltrar, Variaveis->NewSaida},
                  {FtCancelar, Variaveis->NewCancel},
                  {SigaFiltrar, Variaveis->NewFiltro}};
    for (const auto& g : glifos) poeFigura(g.botao, g.figura.Glyph);
  }
  // poeBmp changes a button only when the bitmap is installed, so a missing file leaves the form's
  // own look.
  for (const auto& [botao, figura] : {std::pair<QAbstractButton*, const char*>{BtGeraNumero, "contagem.bmp"},
                                      {BtSalvarAux, "gravar.bmp"},
                                      {BtIncluirAux, "incluir.bmp"},
                                      {BtCancelarAux, "cancelar.bmp"},
                                      {BtExcluirAux, "excluir.bmp"},
                                      {BtImportarAux, "captura.bmp"},
                                      {BtAlterarAux, "alterar.bmp"},
                                      {AdicionarImagem, "camera.bmp"},
                                      {LimparImagem, "del.bmp"},
                                      {ImLocArq, "camera.bmp"},
                                      {ImLocalFoto, "f3dbedit.bmp"},
                                      {CapturarFoto1, "pasta.bmp"},
                                      {LimparImagem1, "del.bmp"},
                                      {BtSigaClonar, "siga.bmp"},
                                      {BtSaidaClonar, "saida.bmp"}})
    poeBmp(botao, QString::fromLatin1(figura));
  // The rich-text pages' toolbars: the gradient strip behind them, and their
  // buttons (the page of fields has no preview).
  QList<QAbstractButton*> botoesDegradee{BtSalvarAux,  BtIncluirAux, BtCancelarAux, BtExcluirAux,
                                         BtImportarAux, BtAlterarAux, BtSigaClonar,  BtSaidaClonar};
  // The four toolbars are found by name plus number, such as WPToolPanel1 or BtWordFoto1; a button
  // the form lacks is skipped. The strip is painted through the palette's window brush, which
  // needs the automatic background fill switched on.
  for (int k = 1; k <= 4; ++k) {
    const QString n = QString::number(k);
    if (auto* faixa = findChild<QFrame*>(u"WPToolPanel"_s + n); faixa && Variaveis &&
                                                                 !Variaveis->DegradeePadrao.Picture().isNull()) {
      faixa->setAutoFillBackground(true);
      QPalette cores = faixa->palette();
      cores.setBrush(QPalette::Window, QBrush(Variaveis->DegradeePadrao.Picture()));
      faixa->setPalette(cores);
    }
    for (const auto& [nome, figura] : {std::pair{u"BtWordFoto"_s, "foto.bmp"},
                                       {u"BtWordImprimir"_s, "print.bmp"},
                                       {u"BtWordImpressora"_s, "setup.bmp"},
                                       {u"BtWordPreview"_s, "preview.bmp"}}) {
      auto* b = findChild<QAbstractButton*>(nome + n);
      if (!b) continue;
      if (k != 3 || nome != u"BtWordPreview"_s) poeBmp(b, QString::fromLatin1(figura));
      botoesDegradee << b;
    }
  }
  if (Variaveis)
    for (QAbstractButton* b : botoesDegradee) {
      QPalette cores = b->palette();
      cores.setColor(QPalette::ButtonText, kv::CorQt(Variaveis->CorLetraDegradee.FontColor));
      b->setPalette(cores);
    }
  // Zero means that no share of the window is set aside for the pages, and aplicaParte then leaves
  // their size alone. preparaAbridor sets it from the opener's page set.
  ParteDasPaginas = 0;
  // The Sintegra page's dates.
  for (TMaskEdit* e : {EdInicio, EdFim}) e->SetEditMask(u"99/99/9999;1;_"_s);
  BtFiltro->setToolTip(u"Filtrar"_s);
  // The filter pages start hidden; FiltroClick and BtGeraNumeroClick show the one that belongs to
  // the table or command in use.
  for (int i = 0; i < PgFiltro->count(); ++i) PgFiltro->setTabVisible(i, false);
  JuncaoTabela.clear();
  // A list of fixed length with one empty text per slot: the position is the slot number, and an
  // empty text means the slot is unused.
  CamposComplementares = QStringList(SlotsComplementares);
  // The module receives this screen as its view and calls back the methods near the end of the
  // class. It must exist before an opener runs, since the openers take their datasets and sources
  // from it.
  Tabela = std::make_unique<TTabela>(SessaoDoPrograma(), this);
  if (Variaveis) {
    Tabela->EmpresasVisiveis = Variaveis->EmpresaVisivel;
    Tabela->FigurasGrupo = Variaveis->GrupoBase.size();
    Tabela->FigurasAlimentos = Variaveis->AlimentosBase.size();
  }
  MostraEstadoTeclado(StatusPainel1, StatusPainel2);
  AjustaResolucao(this);
}

// ---- Reset, opening and set-up

void TTabelasAdmin::Geral() {
  // Brings the screen back to a neutral state between two openings: editors lose their source and
  // column, pages hide, and the buttons that depend on rights go off. It has to run before an
  // opener sets sources or requests pages, because it would wipe them.
  PlataformaFiltro.clear();
  pintor_ = Pintor::Basico;
  CbTipoListagem->clear();
  Grid1->setVisible(true);
  // The picture page.
  PnImagemCaminho->setVisible(false);
  DbNomeImagem->SetDataSource(nullptr);
  ImFoto->setVisible(true);
  AdicionarImagem->setVisible(true);
  LimparImagem->setVisible(true);
  ImFotoProduto->setVisible(false);
  // The complementary page.
  CamposComplementares = QStringList(SlotsComplementares);
  mostraAba(PgComplemento, false);
  for (QWidget* l : {Pn1, Pn2, Pn3, Pn4, Pn5}) l->setVisible(false);
  for (int i = 0; i < SlotsComplementares; ++i) {
    // The controls are looked up by slot number, Lb0 with Db0, Lb1 with Db1 and so on, so the form
    // has to hold such a pair for each slot below SlotsComplementares.
    findChild<QLabel*>(u"Lb"_s + QString::number(i))->setVisible(false);
    auto* e = findChild<TDBEdit*>(u"Db"_s + QString::number(i));
    e->setVisible(false);
    e->SetDataSource(nullptr);
    e->SetDataField(QString());
  }
  LayoutCorpo->setDirection(QBoxLayout::TopToBottom);
  Pg->setVisible(false);
  // Undoes the fixed sizes a previous table gave the pages. In Qt a fixed size is an equal minimum
  // and maximum, so both must be released before the next table can size them.
  Pg->setMinimumSize(0, 0);
  Pg->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  // Editors and pages.
  for (TLigacaoControle* m : std::initializer_list<TLigacaoControle*>{
           DbMemo, DBMemo1, DBMemo2, DBMemo3, DBMemo4, DBMemo5, DbWord1, DbWord2, DbWord3, DbWord4, MemoAux1,
           RichAux2, DbWordAux3}) {
    m->SetDataSource(nullptr);
    m->SetDataField(QString());
    m->SetReadOnly(false);
  }
  // Forgets which column each editor was asked to show. PedePagina fills this map and
  // mostraPaginas reads it, so an entry left behind would bring up a page of the previous table.
  pedidos_.clear();
  paginas_ = nullptr;
  ImFoto->SetDataSource(nullptr);
  ImFoto->SetDataField(QString());
  for (int i = 0; i < Pg->count(); ++i) Pg->setTabVisible(i, false);
  DbgQuery->setVisible(false);
  DbgQuery->SetDataSource(nullptr);
  PgAux->setVisible(false);
  for (int i = 0; i < PgAux->count(); ++i) PgAux->setTabVisible(i, false);
  PnAjustarPreco->setVisible(false);
  BtImportarAux->setVisible(false);
  for (TDBEdit* e : {DbImagemTablet}) e->SetDataSource(nullptr);
  ImTablet->SetDataSource(nullptr);
  ImTablet->SetDataField(QString());
  for (QWidget* p : {static_cast<QWidget*>(PnClonar), static_cast<QWidget*>(PnImportarCsv),
                     static_cast<QWidget*>(PnProgresso)})
    p->setVisible(false);
  Grid1->SetReadOnly(false);
  // These start disabled and aplicaBotoes switches on what the opener and the user's rights allow,
  // so a button whose state is Manter stays off after a reset.
  for (QWidget* b :
       {static_cast<QWidget*>(BtEditar), static_cast<QWidget*>(BtIncluir), static_cast<QWidget*>(BtExcluir),
        static_cast<QWidget*>(BtFiltro), static_cast<QWidget*>(BtClonar), static_cast<QWidget*>(BtImprimir)})
    b->setEnabled(false);
  // Saving and cancelling work the other way round: they start enabled, and a read-only opener
  // switches them off.
  BtGravar->setEnabled(true);
  BtCancelar->setEnabled(true);
  for (QWidget* b :
       {static_cast<QWidget*>(BtValidar), static_cast<QWidget*>(BtLimpar), static_cast<QWidget*>(BtOrvantaOrganizer),
        static_cast<QWidget*>(BtImportar), static_cast<QWidget*>(BtGeraNumero), static_cast<QWidget*>(BtDesbloqueio),
        static_cast<QWidget*>(BtBloqueio)})
    b->setVisible(false);
}

void TTabelasAdmin::centralizaPainel(QWidget* Painel, QWidget* Foco) {
  // In the middle of the screen's window, never above or left of it.
  CentralizaPainel(Painel, Foco, width(), height(), true, u"N"_s);
  // A panel larger than the window would be centred at a negative position; -30 becomes 0, which
  // keeps its title and first fields within reach.
  Painel->move(std::max(0, Painel->x()), std::max(0, Painel->y()));
}

// The caller need not know which of the three tab widgets holds the page: indexOf gives -1 in the
// others. This shows the tab alone; the tab widget has to be made visible separately.
void TTabelasAdmin::mostraAba(QWidget* Pagina, bool Visivel) {
  for (QTabWidget* t : {Pg, PgAux, PgFiltro}) {
    const int i = t->indexOf(Pagina);
    if (i >= 0) t->setTabVisible(i, Visivel);
  }
}

// Records the request and binds nothing: mostraPaginas connects the editor once the dataset is
// open. The caption is set at once, and just for pages that sit directly in Pg; a document page
// has it replaced later by the field's label.
void TTabelasAdmin::PedePagina(QWidget* Editor, const QString& Coluna, const QString& Legenda) {
  pedidos_[Editor] = Coluna;
  QWidget* pagina = Editor->parentWidget();
  if (!Legenda.isEmpty() && Pg->indexOf(pagina) >= 0) Pg->setTabText(Pg->indexOf(pagina), Legenda);
}

// Turns the opener's button states into enabled or disabled controls. The order counts: the
// read-only and no-reset parts come after the general states so that they have the last word, and
// preparaAbridor may still switch the filter off for a table that has no filter page.
void TTabelasAdmin::aplicaBotoes(const Abridor& A) {
  auto aplica = [](QWidget* b, const EstadoBotao& e) {
    switch (e.tipo) {
      case EstadoBotao::Manter:
        break;
      case EstadoBotao::Direito:
        b->setEnabled(TemDireito(e.Chave));
        break;
      case EstadoBotao::Ligado:
        b->setEnabled(true);
        break;
      case EstadoBotao::Desligado:
        b->setEnabled(false);
        break;
      case EstadoBotao::Supervisor:
        b->setEnabled(TipoUsuarioLogado == u"SUPERVISOR");
        break;
    }
  };
  aplica(BtExcluir, A.Excluir);
  aplica(BtIncluir, A.Incluir);
  aplica(BtEditar, A.Alterar);
  aplica(BtImprimir, A.Imprimir);
  if (A.Filtro) BtFiltro->setEnabled(true);
  if (A.SomenteLeitura) {
    BtGravar->setEnabled(false);
    BtCancelar->setEnabled(false);
    Grid1->SetReadOnly(true);
  }
  // An opener without a reset did not pass through Geral, so what a previous table may have left
  // on is switched off here.
  if (A.SemReset) {
    BtOrvantaOrganizer->setVisible(false);
    BtFiltro->setEnabled(false);
    BtLimpar->setVisible(false);
  }
}

// The common path of the named openers. An unknown name returns without showing anything. The
// order is fixed: reset, buttons, dataset and statement, preparaAbridor, DefineTabela,
// concluiAbridor. A modal DefineTabela returns only after the user has left the screen, so
// whatever the user must find in place belongs before it.
void TTabelasAdmin::Editar(const QString& Nome, const QString& Modo, const QString& Sufixo, const QString& Registro) {
  const Abridor* a = AbridorDe(Nome);
  if (!a) return;
  if (!a->SemReset) Geral();
  aplicaBotoes(*a);
  // The dental tables keep a symbol picture: "Limpar" empties it (the procedures
  // keep theirs).
  if (PintorDaTabela(a->Tabela) == Pintor::Dental && a->Tabela != u"procede") BtLimpar->setVisible(true);
  // The opener decides how much the caller's mode counts: it is passed on as given, replaced by
  // "M", or dropped to an empty text.
  const QString modo = a->Modo == ModoAbridor::Argumento ? Modo : a->Modo == ModoAbridor::M ? u"M"_s : QString();
  TZQuery* dados = &Tabela->TabGen;
  TDataSource* fonte = &Tabela->DsTabGen;
  if (!a->Dedicado.isEmpty()) {
    if (a->Dedicado == u"Saldo" && KvDb) {
      // The balances are in this workstation's work table, its fields declared from it.
      const QString saldo = (u"tempsaldo"_s + NumeroMaquina).toLower();
      TZConnection* tmp = EscolheConexao(&KvDb->Tmp, &KvDb->Rede);
      dados = Tabela->Dedicado(a->Dedicado, a->Ordem, tmp, saldo);
      dados->SetConnection(tmp);
      dados->SQL.SetText(u"select * from "_s + NomeTabelaSeguro(saldo) + u" order by clienteconta"_s);
      // Changes the text shown and not the value kept: the field still holds the account as
      // stored, and the order by clienteconta still follows the stored value.
      if (TField* conta = dados->FindField(u"clienteconta"_s))
        conta->OnGetText = [](TField* f, QString& Texto, bool) { Texto = ContaSaldoMostrada(f->AsString()); };
    } else {
      dados = Tabela->Dedicado(a->Dedicado, a->Ordem);
    }
    fonte = Tabela->FonteDedicado(a->Dedicado);
  } else {
    // The tax-burden table lives in the workstation's database.
    if (a->ConexaoLocal && KvDb) dados->SetConnection(EscolheConexao(&KvDb->Local, &KvDb->Rede));
    dados->SQL.SetText(a->Statement());
  }
  // Has to precede DefineTabela, which reads the page requests, complementary slots and direction
  // set here.
  preparaAbridor(*a, modo);
  QString modoFinal = modo;
  if (paginas_ && paginas_->Registro && !modo.isEmpty()) {
    // One record: the number reaches the database only as a bound value, and the
    // statement shown holds the number the database gave back (none: no row).
    const QString tabela = a->Dedicado.toLower();
    TZQuery busca(&KvDb->Rede);
    AbreConsultaParametros(&busca, &KvDb->Rede,
                           u"select recno from "_s + NomeTabelaSeguro(tabela) + u" where recno=:recno"_s,
                           {{u"recno"_s, Registro}});
    const QString achado = busca.Active() && !busca.IsEmpty() ? busca.Fields(0)->AsString() : QString();
    // With no record found the statement is built from an empty number, so the screen opens on an
    // empty list instead of on another record.
    dados->SQL.SetText(StatementDoRegistro(tabela, achado));
    AbreConsulta(dados, &KvDb->Rede, dados->SQL.Text());
    Grid1->SetDataSource(fonte);
    // DefineTabela judges by the mode both whether to open the statement again and whether to show
    // modally. That is why modoFinal is kept apart from modo.
    if (paginas_->SemModoNoFim) modoFinal.clear();
  }
  // The extra lists take the names the settings give them, read each time.
  QString sufixo = Sufixo;
  if (Nome == u"EditarExtra1") sufixo = NomeExtra1;
  else if (Nome == u"EditarExtra2") sufixo = NomeExtra2;
  else if (Nome == u"EditarExtra3") sufixo = NomeExtra3;
  if (Nome == u"EditarExtra1") {
    PgFiltro->setTabText(PgFiltro->indexOf(PgExtra1), NomeExtra1);
    // The tool tip also serves as storage: SigaFiltrarClick builds the caption of a filtered list
    // from it.
    LbExtra1->setToolTip(NomeExtra1);
  }
  DefineTabela(dados, fonte, a->Titulo + sufixo, modoFinal, QString(), false, a->Janela ? u"max"_s : QString(),
               a->NomeTabela(), 0);
  concluiAbridor(*a);
  // After a modal run the screen has already closed, so it is maximised only when it is still
  // alive and showing.
  if (a->MaximizaDepois && !Liberado() && isVisible()) SetWindowState(wsMaximized);
}

void TTabelasAdmin::preparaAbridor(const Abridor& A, const QString&) {
  // A table without a filter page keeps the filter button off.
  if (!PaginaDoFiltro(A.Tabela, A.Dedicado)) BtFiltro->setEnabled(false);
  // Applies what the page catalogue holds for this opener; the chain of names further down adds
  // what the catalogue does not express. paginas_ keeps the entry because Editar reads its
  // Registro and SemModoNoFim after this method returns.
  if (const PaginasAbridor* p = PaginasDe(A.Nome)) {
    paginas_ = p;
    for (const PaginaMemo& m : p->Memos)
      if (auto* e = findChild<QWidget*>(m.Editor); e && dynamic_cast<TLigacaoControle*>(e))
        PedePagina(e, m.Coluna, m.Legenda);
    // Spreads the catalogue's rows over the numbered slots that MontaPaginaComplementar reads; an
    // opener without rows keeps the empty list from the reset.
    if (!p->Linhas.empty()) CamposComplementares = SlotsDasLinhas(p->Linhas);
    if (p->FonteComplemento > 0)
      for (QWidget* l : {Pn1, Pn2, Pn3, Pn4, Pn5}) {
        QFont f = l->font();
        f.setPointSize(p->FonteComplemento);
        l->setFont(f);
      }
    LayoutCorpo->setDirection(p->Direita ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    ParteDasPaginas = p->Parte;
    if (!p->Listagens.isEmpty()) {
      CbTipoListagem->addItems(p->Listagens);
      // A negative index leaves the list of printouts with no choice made.
      if (p->ListagemEscolhida >= 0) CbTipoListagem->setCurrentRow(p->ListagemEscolhida);
    }
    if (p->Organizador) {
      BtOrvantaOrganizer->setVisible(true);
      // An empty right means the organizer is open to whoever sees the table.
      BtOrvantaOrganizer->setEnabled(p->DireitoOrganizador.isEmpty() || TemDireito(p->DireitoOrganizador));
    }
    if (p->ProgramasEFigura) preparaDsst();
  }
  auto direitoAux = [](const char* chave) { return TemDireito(QString::fromLatin1(chave)); };
  // Gives the detail buttons their rights. Both a new row and a changed one end in a save, so
  // saving is allowed when either right is there.
  auto botoesAux = [&](const char* incluir, const char* excluir, const char* alterar) {
    BtIncluirAux->setEnabled(direitoAux(incluir));
    BtExcluirAux->setEnabled(direitoAux(excluir));
    BtAlterarAux->setEnabled(direitoAux(alterar));
    BtSalvarAux->setEnabled(BtIncluirAux->isEnabled() || BtAlterarAux->isEnabled());
  };
  const QString& n = A.Nome;
  if (n == u"EditarGrupo") {
    mostraAba(PgTreeView, true);
    mostraAba(PgTablet, true);
    DbImagemTablet->SetDataSource(&Tabela->DsTabGen);
    DbImagemTablet->SetDataField(u"codimgtablet"_s);
    ImTablet->SetDataSource(&Tabela->DsTabGen);
    ImTablet->SetDataField(u"imgtablet"_s);
    MontaImagensFast();
  } else if (n == u"EditarCcustoS") {
    CbTipoListagem->addItems({u"Listagem Plano de Contas"_s, u"Listagem Plano de Contas(Analítica)"_s});
  } else if (n == u"EditarCcustoP") {
    CbTipoListagem->addItems({u"Listagem Centro de Resultados"_s, u"Listagem Centro de Resultados(Analítica)"_s});
    CbTipoListagem->setCurrentRow(0);
    botoesAux("CprIncluirPriSec", "CprExcluirPriSec", "CprAlterarPriSec");
    Pg->setTabText(Pg->indexOf(PgQuery), u"Plano de Contas"_s);
    // The accounts of a result centre are ordered by secundario. Column 0 is the one
    // coloreTitulosDetalhe marks in the detail grid, while ColunaDestaque marks one in the main
    // grid.
    CampoOrdemAux = u"secundario"_s;
    ColunaOrdemAux = 0;
    DbgQuery->SetDataSource(&Tabela->DsAuxPriSec);
    ColunaDestaque = 2;
    // A refused account row points at its account column.
    auto antes = Tabela->AuxPrisec.BeforePost;
    // Keeps the module's own check and runs it first. When that check aborts while the row is
    // still being typed, the account column is selected and the abort is thrown again; swallowing
    // it would let the refused row be posted.
    Tabela->AuxPrisec.BeforePost = [this, antes](TDataSet* d) {
      try {
        if (antes) antes(d);
      } catch (const EAbort&) {
        if (d->State() == dsInsert || d->State() == dsEdit) {
          const int i = IndiceColunaGrade(DbgQuery, u"secundario"_s);
          if (i >= 0) DbgQuery->SetSelectedIndex(i);
        }
        throw;
      }
    };
  } else if (n == u"EditarPesquisaPer") {
    for (QWidget* b :
         {BtExcluir, BtIncluir, BtImprimir, BtEditar, BtIncluirAux, BtExcluirAux, BtAlterarAux, BtSalvarAux})
      b->setEnabled(true);
    // The statement is only set here. mostraPaginas opens a detail query that is still closed and
    // has a statement.
    Tabela->AuxGen.SQL.SetText(u"select * from pesquisaperdet"_s);
    Pg->setTabText(Pg->indexOf(PgQuery), u"Perguntas"_s);
    DbgQuery->SetDataSource(&Tabela->DsAuxGen);
    MemoAux1->SetDataSource(&Tabela->DsAuxGen);
    MemoAux1->SetDataField(u"pergunta"_s);
    PgAux->setTabText(PgAux->indexOf(PgAux1), u"Descrição da pergunta"_s);
    // A new question is typed in its description first.
    auto depois = Tabela->AuxGen.AfterInsert;
    // AuxGen serves several master and detail tables, so the handler checks which table it holds
    // before taking the focus to the question's memo, and it calls the earlier handler first.
    Tabela->AuxGen.AfterInsert = [this, depois](TDataSet* d) {
      if (depois) depois(d);
      if (TTabela::TabelaDe(d) == u"pesquisaperdet") FocaCampo(MemoAux1, u"N"_s);
    };
  } else if (n == u"EditarEstoquePreco") {
    botoesAux("estoquemultiploincluir", "estoquemultiploexcluir", "estoquemultiploalterar");
    PnAjustarPreco->setVisible(true);
    BtImportarAux->setVisible(true);
    // Filling the table with the products includes rows and the adjustments change its
    // prices: a user who may only see the table has neither command.
    BtImportarAux->setEnabled(BtIncluirAux->isEnabled());
    PnAjustarPreco->setEnabled(BtAlterarAux->isEnabled());
    Pg->setTabText(Pg->indexOf(PgQuery), u"Itens relacionados"_s);
    // A statement already in the query is kept; the plain one is for a query that has none yet.
    if (Tabela->AuxGen.SQL.Text().isEmpty()) Tabela->AuxGen.SQL.SetText(u"select * from estoquepreco"_s);
    DbgQuery->SetDataSource(&Tabela->DsAuxGen);
    for (TDBGrid* g : {Grid1, DbgQuery}) {
      QFont f = g->font();
      f.setPointSize(g == Grid1 ? 10 : 9);
      g->setFont(f);
    }
    CbTipoListagem->addItems({u"Tabela de Preço modelo 1"_s, u"Tabela de Preço modelo 2"_s});
  } else if (n == u"EditarUsuarios") {
    poeBmp(BtBloqueio, u"bloqueio.bmp"_s);
    poeBmp(BtDesbloqueio, u"Desbloqueio.bmp"_s);
    BtBloqueio->setVisible(true);
    BtDesbloqueio->setVisible(true);
    BtGravar->setEnabled(false);
  } else if (n == u"EditarSysInt") {
    const QString base = u"\\btn\\"_s + ChaveModulo + u"\\validarerro"_s;
    if (QFileInfo::exists(CaminhoPrograma(base + u"1.bmp"_s)))
      CarregaImagemBotao(BtValidar, CaminhoPrograma(base), nullptr, false, QString());
    BtValidar->setVisible(true);
  } else if (n == u"EditarCorreio") {
    // The filter starts as the statement lists: pending confirmation only.
    mostraAba(PgCorreio, true);
    CkConfirmado->setChecked(false);
    CkPendenteConfirmacao->setChecked(true);
  } else if (n == u"EditarModulosHalvani") {
    RbWebProducao->setChecked(true);
  } else if (n == u"EditarPerfilBancoStr") {
    // A clone is a new row: the table's include right.
    BtClonar->setEnabled(BtIncluir->isEnabled());
  } else if (n == u"EditarCalimoPerfil") {
    // Only a user with the right switches an activity on or off.
    if (TField* f = Tabela->Dedicado(u"CalimoPerfil"_s, A.Ordem)->FindField(u"ativo"_s))
      f->SetReadOnly(!TemDireito(u"calimoperfilatvdesativar"_s));
  } else if (n == u"EditarEnvelope") {
    BtGeraNumero->setVisible(true);
    BtGeraNumero->setEnabled(TemDireito(u"caixaenvelopegerarnumeracao"_s));
  }
}

// The last touches after DefineTabela. On a modal opening they run once the screen has closed,
// which is why the subject search asks first whether the screen is visible.
void TTabelasAdmin::concluiAbridor(const Abridor& A) {
  const QString& n = A.Nome;
  if (n == u"EditarEstoquePreco") FormataTituloGrade(DbgQuery, corSolida(), corSolidaFonte(), 0);
  if (n == u"EditarSysInt") {
    // Three tenths of the screen's height: 324 pixels on a screen 1080 high.
    Pg->setFixedHeight(Screen->Height() * 30 / 100);
  } else if (n == u"EditarAssunto" && !assunto_.isEmpty() && isVisible()) {
    // Only the subject asked for.
    mostraAba(PgAssunto, true);
    // Goes through the filter's own page and button, so the list, condition and caption end up as
    // if the user had typed the subject.
    PgFiltro->setCurrentWidget(PgAssunto);
    FtAssunto->setText(assunto_);
    SigaFiltrarClick(this);
  }
}

// Binds the grid to Dados, opens the statement when the mode asks for it, lays out the columns,
// sizes the window and shows it. Fonte is kept in fonte_, from which the editors and the record
// count are fed later.
void TTabelasAdmin::DefineTabela(TZQuery* Dados, TDataSource* Fonte, const QString& Titulo, const QString& Modo,
                                 const QString& Complemento, bool LarguraFixa, const QString& Janela,
                                 const QString& NomeTabela, int AlturaPaginas) {
  // FormShow reads this when the window appears, so it has to be set before Show or ShowModal.
  ModoJanela = Janela.toLower();
  if (!Titulo.isEmpty()) TituloTabela = Titulo;
  fonte_ = Fonte;
  Fonte->SetDataSet(Dados);
  Grid1->SetDataSource(Fonte);
  ImFoto->SetDataSource(nullptr);
  ImFoto->SetDataField(QString());
  // With a dedicated dataset in the grid, TabGen's statement is emptied so that no earlier table's
  // name can be read from it.
  if (Dados != &Tabela->TabGen) Tabela->TabGen.SQL.Clear();
  if (ModoAbreDados(Modo)) {
    Dados->Close();
    // The dataset's own connection comes first and the network one is the fallback, so a table
    // assigned to the workstation's database is opened there.
    AbreConsulta(Dados, Dados->Connection() ? Dados->Connection() : &KvDb->Rede, Dados->SQL.Text() + Complemento);
    const int registros = Dados->Active() ? Dados->RecordCount() : 0;
    if (Dados->Active()) Dados->First();
    SetCaption(LegendaTabela(Titulo, registros, true));
    // Bound after the opening, here and in reabre alike, because the validators hang on the fields
    // of the dataset just read.
    if (Dados == &Tabela->TabGen) Tabela->LigaValidadores();
  } else {
    SetCaption(LegendaTabela(Titulo, 0, false));
  }
  // Taking the source again makes the grid rebuild its columns and lose their pick lists, so the
  // layout below must come after this line.
  Grid1->SetDataSource(Fonte);
  if (!NomeTabela.isEmpty()) {
    MontaColunas(NomeTabela);
  } else {
    AplicaLayoutAbertura(Grid1, Tabela.get());
    AplicaListasGrade(Grid1);
  }
  // The shared dataset is judged by the table it holds and a dedicated one by its own name, the
  // same split that tabelaMostrada and dedicadoMostrado make.
  pintor_ = PintorDaTabela(Dados == &Tabela->TabGen ? NomeTabela : Dados->Name());
  FormataTituloGrade(Grid1, corSolida(), corSolidaFonte(), ColunaDestaque);
  // An empty title means the screen is already open and just needs its columns again, as after a
  // title click. Pages, size and showing are skipped; going on would show the window a second
  // time.
  if (Titulo.isEmpty()) return;
  mostraPaginas(Dados, NomeTabela);
  const int altura = Screen->Height() * 60 / 100;
  int largura = width();
  if (!LarguraFixa) {
    QList<int> larguras;
    for (TColumn* c : Grid1->ColunasVisiveis()) larguras << c->Width();
    // The width follows the visible columns, within what LarguraTabela allows for this screen; a
    // caller asking for a fixed width keeps the present one.
    largura = LarguraTabela(larguras, Screen->Width());
  }
  if (Dados->Name() == u"Saldo" || Dados->Name() == u"SindicatoLicitacao" || Dados->Name() == u"SindicatoHomologacao")
    largura = Screen->Width() * 90 / 100;
  else if (NomeTabela == u"envelope") largura = BtGeraNumero->geometry().right() + 1 + 5;
  // Never narrower than the toolbar: the exit button stays in sight.
  largura = std::max(largura, PnIcones->sizeHint().width() + 20);
  resize(largura, altura);
  PnGeral->setVisible(true);
  SetBorderStyle(bsSizeable);
  Status->setVisible(true);
  Grid1->setVisible(true);
  PnIcones->setVisible(true);
  if (AlturaPaginas != 0) Pg->setFixedHeight(AlturaPaginas * Screen->Height() / 100);
  // Until a title is clicked, the first field is the order that a filter's statement uses.
  if (Dados->FieldCount() > 0) CampoOrdem = Dados->Fields(0)->FieldName();
  // The complementary page is built before the screen shows, modal or not.
  bool complementar = false;
  for (const QString& c : CamposComplementares) complementar = complementar || !c.isEmpty();
  if (complementar) MontaPaginaComplementar();
  // Comes after MontaPaginaComplementar and the fixed height above, since each of them sets the
  // height of the pages; when the opener asks for a share of the window, the share has to win.
  aplicaParte();
  ativaPagina();
  // Show returns at once, so the focus is placed here. ShowModal holds the call until the screen
  // closes.
  if (ModoNaoModal(Modo)) {
    Show();
    FocaCampo(Grid1, u"N"_s);
  } else {
    ShowModal();
  }
}

// Decides which pages appear under or beside the grid and binds their editors. It runs with the
// dataset already open, since the document pages take their captions from its fields, and it
// relies on the reset having hidden the pages of the table before.
void TTabelasAdmin::mostraPaginas(TDataSet* Dados, const QString& NomeTabela) {
  struct Figura {
    const char* legenda;
    const char* coluna;
  };
  const QString t = NomeTabela.toLower();
  // The breed table shows the animal's photo, whichever dataset holds it.
  if (Dados->Name() == u"PetRaca" || (Dados == &Tabela->TabGen && t == u"petraca")) {
    Pg->setVisible(true);
    mostraAba(PgImagem, true);
    Pg->setTabText(Pg->indexOf(PgImagem), u"Imagem do Animal"_s);
    ImFoto->SetDataSource(fonte_);
    ImFoto->SetDataField(u"fotoraca"_s);
    DbNomeImagem->SetDataSource(fonte_);
    Pg->setCurrentWidget(PgImagem);
  } else if (Dados == &Tabela->TabGen) {
    // Stays empty for a table without a picture, and then the picture page remains hidden. The
    // shared dataset alone is looked at here, by the lower-case name of its table.
    std::optional<Figura> f;
    if (t == u"grupo") f = Figura{"Imagem do Grupo", "jpeg"};
    else if (t == u"imgfastfood" || t == u"imggrupofastfood") f = Figura{"Imagem Fast Food", "imreal"};
    else if (t == u"subgrupo") f = Figura{"Imagem do Sub Grupo", "jpeg"};
    else if (PintorDaTabela(t) == Pintor::Dental) f = Figura{"Imagem", "simbolo"};
    if (f) {
      Pg->setVisible(true);
      mostraAba(PgImagem, true);
      Pg->setTabText(Pg->indexOf(PgImagem), QString::fromUtf8(f->legenda));
      ImFoto->SetDataSource(fonte_);
      ImFoto->SetDataField(QString::fromLatin1(f->coluna));
      DbNomeImagem->SetDataSource(fonte_);
      // Just the group table brings its picture to the front; the others leave the current page as
      // it is.
      if (t == u"grupo") Pg->setCurrentWidget(PgImagem);
    }
  }
  // The colour of an editor as it stands: the palette, so that the focus
  // colours of the screen's edits take it over while it has the focus.
  auto cinza = [](QWidget* w, bool soLeitura) {
    kv::DefineCorControle(w, soLeitura ? TColor(cores::SoLeitura) : clWindow);
  };
  // The detail page and its editors.
  for (TDBMemo* m : {RichAux2, MemoAux1}) {
    // A source on the editor is the sign that the opener wants it: the reset clears both sources,
    // and preparaAbridor or the opener sets them again.
    if (!m->DataSource()) continue;
    PgAux->setVisible(true);
    QWidget* pagina = m == RichAux2 ? PgAux2 : PgAux1;
    mostraAba(pagina, true);
    PgAux->setCurrentWidget(pagina);
    cinza(m, m->ReadOnly());
  }
  if (pedidos_.contains(DbWordAux3)) {
    mostraAba(PgAux3, true);
    // This editor follows the detail rows, so it takes the detail grid's source and not the main
    // one.
    DbWordAux3->SetDataSource(DbgQuery->DataSource());
    DbWordAux3->SetDataField(pedidos_.value(DbWordAux3));
  }
  if (TDataSource* d = DbgQuery->DataSource()) {
    DbgQuery->setVisible(true);
    mostraAba(PgQuery, true);
    Pg->setVisible(true);
    Pg->setCurrentWidget(PgQuery);
    // The detail rows are read once here; each main row narrows them as it scrolls.
    if (d->DataSet() && !d->DataSet()->Active())
      if (auto* q = dynamic_cast<TZQuery*>(d->DataSet()); q && !q->SQL.Text().isEmpty())
        AbreConsulta(q, q->Connection() ? q->Connection() : &KvDb->Rede, q->SQL.Text());
    coloreTitulosDetalhe();
  }
  // The memo pages and the document pages.
  struct PaginaDeEditor {
    // ligacao and editor are the same control seen through two base classes: one binds it to a
    // column, the other is the key in pedidos_ and the widget to colour.
    TLigacaoControle* ligacao;
    QWidget* editor;
    QWidget* pagina;
    bool documento;
  };
  const PaginaDeEditor memos[] = {
      {DbMemo, DbMemo, PgMemo, false},    {DBMemo1, DBMemo1, PgMemo1, false}, {DBMemo2, DBMemo2, PgMemo2, false},
      {DBMemo3, DBMemo3, PgMemo3, false}, {DBMemo4, DBMemo4, PgMemo4, false}, {DBMemo5, DBMemo5, PgMemo5, false},
      {DbWord1, DbWord1, PgWord1, true},  {DbWord2, DbWord2, PgWord2, true},  {DbWord3, DbWord3, PgWord3, true},
      {DbWord4, DbWord4, PgWord4, true}};
  bool documento = false;
  for (const PaginaDeEditor& m : memos) {
    // An editor nobody asked for gives an empty column and is passed over, so its page stays
    // hidden.
    const QString coluna = pedidos_.value(m.editor);
    if (coluna.isEmpty()) continue;
    m.ligacao->SetDataSource(fonte_);
    m.ligacao->SetDataField(coluna);
    mostraAba(m.pagina, true);
    Pg->setVisible(true);
    if (m.documento) {
      const TField* f = Dados->FindField(coluna);
      // The caption is the field's label, or the column's own name when the dataset lacks that
      // field.
      Pg->setTabText(Pg->indexOf(m.pagina), f ? f->DisplayLabel() : coluna);
      documento = true;
    }
    // The first memo and the document pages come to the front, the last one in the table winning;
    // the numbered memos show their tab without taking the place of the current page.
    if (m.editor == DbMemo || m.documento) Pg->setCurrentWidget(m.pagina);
    // The editor is grey when it is read-only itself or when the whole grid is, so its colour
    // tells whether typing will be accepted.
    cinza(m.editor, m.ligacao->ReadOnly() || Grid1->ReadOnly());
  }
  if (documento) iniciaTamanhoDocumento();
}

void TTabelasAdmin::MontaColunas(const QString& NomeTabela) {
  // The column catalogue lays the columns out (a table without an entry shows its
  // columns under their names), then the pick lists of what the grid shows.
  AplicaCatalogoGrade(Grid1, Tabela.get(), NomeTabela, CamposCriados, ContextoCatalogo::DaSessao(Tabela->Sessao()),
                      DbgQuery);
  // The transport units' kinds follow the destination their opener received.
  ContextoListas listas = ContextoListas::DaSessao(Tabela->Sessao());
  listas.TipoTransporte = Tabela->Dono.Destino;
  AplicaListasGrade(Grid1, listas);
}

// Builds the complementary page in two passes: the first binds each named slot and measures it,
// the second narrows the rows that do not fit the screen. Without an open grid dataset no slot is
// looked at and no row is shown.
void TTabelasAdmin::MontaPaginaComplementar() {
  TDataSet* d = DadosDaGrade();
  QList<QWidget*> linhas = {Pn1, Pn2, Pn3, Pn4, Pn5};
  QList<std::pair<QLabel*, TDBEdit*>> campos[5];
  int ultima = 0;
  for (int i = 0; i < SlotsComplementares && d; ++i) {
    const QString coluna = CamposComplementares.value(i);
    if (coluna.isEmpty()) continue;
    const int linha = LinhaComplementar(i);
    // A row shows only when its first slot names a column.
    static const int primeiro[] = {0, 11, 21, 31, 41};
    // Rows count from 1 and the array from 0. Row 2 hangs on slot 11: with that slot empty, the
    // other columns of the row are not shown either.
    if (CamposComplementares.value(primeiro[linha - 1]).isEmpty()) continue;
    // A slot whose column the table lacks is left out (logged), the rest shown.
    TField* f = d->FindField(coluna);
    if (!f) {
      GravaLog(u"Dados complementares"_s, u"A tabela não tem a coluna "_s + coluna + u"; campo não mostrado"_s);
      continue;
    }
    auto* l = findChild<QLabel*>(u"Lb"_s + QString::number(i));
    auto* e = findChild<TDBEdit*>(u"Db"_s + QString::number(i));
    l->setText(f->DisplayLabel());
    // The field's display width; never narrower than its caption nor than what
    // its value needs (a text up to 24 characters, a mask, a number).
    const QFontMetrics fm = e->fontMetrics();
    int conteudo = 0;
    // Measures the mask's first part, which is what the user sees: "99/99/9999;1;_" is measured as
    // "99/99/9999".
    if (!f->EditMask().isEmpty()) conteudo = fm.horizontalAdvance(f->EditMask().section(u';', 0, 0)) + 14;
    else if (IsNumericType(f->DataType())) conteudo = fm.horizontalAdvance(u"000.000.000,00"_s) + 10;
    else if (f->DataType() == ftDate || f->DataType() == ftDateTime)
      conteudo = fm.horizontalAdvance(f->DataType() == ftDate ? u"00/00/0000"_s : u"00/00/0000 00:00"_s) + 14;
    else if (f->Size() > 0) conteudo = fm.averageCharWidth() * std::min(f->Size(), 24) + 10;
    // Takes the largest of three widths. A field 40 wide, with a caption needing 61 and a value
    // needing 90, gets 90, and the edit below takes the same width so that the two stay aligned.
    l->setFixedWidth(
        std::max({f->DisplayWidth(), l->fontMetrics().horizontalAdvance(l->text()) + 6, conteudo}));
    e->setFixedWidth(l->width());
    e->SetDataSource(fonte_);
    e->SetDataField(coluna);
    l->setVisible(true);
    e->setVisible(true);
    linhas[linha - 1]->setVisible(true);
    ultima = std::max(ultima, linha);
    // Kept per row because the narrowing further down needs the widths of the whole row at once.
    campos[linha - 1].append({l, e});
  }
  // A row wider than the screen would widen the window past it: its fields are
  // narrowed to fit, a shortened caption keeping its whole text as a tooltip.
  const int disponivel = Screen->Width() - 60;
  for (int r = 0; r < 5; ++r) {
    QList<int> larguras;
    for (const auto& [l, e] : campos[r]) larguras << l->width();
    auto* grade = qobject_cast<QGridLayout*>(linhas[r]->layout());
    const int espaco = grade ? std::max(0, grade->horizontalSpacing()) : 10;
    const QList<int> cabem = LargurasLinhaComplementar(larguras, espaco, disponivel, 40);
    for (int k = 0; k < cabem.size(); ++k) {
      auto [l, e] = campos[r][k];
      // A field that kept its width keeps its full caption; just the narrowed ones are shortened
      // and given a tooltip.
      if (cabem[k] == larguras[k]) continue;
      const QString legenda = l->text();
      l->setFixedWidth(cabem[k]);
      e->setFixedWidth(cabem[k]);
      // The 6 pixels are the same margin that was added when the caption's width was measured, so
      // a shortened caption is not cut again by the label.
      l->setText(l->fontMetrics().elidedText(legenda, Qt::ElideRight, cabem[k] - 6));
      l->setToolTip(legenda);
    }
  }
  if (ultima > 0) {
    Pg->setVisible(true);
    mostraAba(PgComplemento, true);
  }
  // The height follows the last row used, so an empty row between two used ones still counts.
  // aplicaParte may replace it afterwards.
  Pg->setFixedHeight(AlturaPaginaComplementar(ultima, Pn1->maximumHeight(), height()));
}

// Gives the pages their percentage of the window along the layout's direction: with 40 and a
// window 1200 wide, pages to the right get 480. The other dimension is released first, since a
// fixed value from an earlier layout would hold it. isVisibleTo is used because DefineTabela calls
// this before the window is on screen, when isVisible would still be false.
void TTabelasAdmin::aplicaParte() {
  if (!Pg->isVisibleTo(this) || ParteDasPaginas <= 0) return;
  if (LayoutCorpo->direction() == QBoxLayout::LeftToRight) {
    Pg->setMinimumHeight(0);
    Pg->setMaximumHeight(QWIDGETSIZE_MAX);
    Pg->setFixedWidth(width() * ParteDasPaginas / 100);
  } else {
    Pg->setMinimumWidth(0);
    Pg->setMaximumWidth(QWIDGETSIZE_MAX);
    Pg->setFixedHeight(height() * ParteDasPaginas / 100);
  }
}

// The share is a percentage of the window, so it is worked out again at each new size.
void TTabelasAdmin::FormResize(QObject*) { aplicaParte(); }

void TTabelasAdmin::PgChange(QObject*) {
  // The fast-food picture of the group or kit in focus.
  TDataSet* d = DadosDaGrade();
  // Nothing is loaded while another page is in front; changing to this page calls the method
  // again, and so does LinhaMudou when the row changes.
  if (Pg->currentWidget() != PgTreeView || !d || !d->Active()) return;
  const bool kit = d->Name().toLower() == u"kit";
  if (!kit && !(d == &Tabela->TabGen && tabelaMostrada() == u"grupo")) return;
  const TField* f = d->FindField(u"imfast"_s);
  // "-1" is passed when the dataset has no imfast column at all, which keeps that case apart from
  // a row whose column is empty.
  ColocaImagem(f ? f->AsString() : u"-1"_s);
}

// ---- Commands

TDataSet* TTabelasAdmin::DadosDaGrade() const { return Grid1->DataSet(); }

QString TTabelasAdmin::TextoStatus(int Painel) const {
  const auto* l = findChild<QLabel*>(u"StatusPainel"_s + QString::number(Painel));
  return l ? l->text() : QString();
}

void TTabelasAdmin::IncluirClick(QObject*) {
  auto* d = dynamic_cast<TZQuery*>(DadosDaGrade());
  if (!d || !d->Active()) return;
  // The include check is bound for this one Append. Straight after it the refusing handler goes
  // back, so that moving past the last row in the grid cannot start a record by itself.
  d->BeforeInsert = [this](TDataSet* x) { Tabela->AntesIncluir(x); };
  d->Append();
  d->BeforeInsert = [this](TDataSet* x) { Tabela->AborteInclusao(x); };
  // The first column the user can type into: a read-only id shown first would
  // swallow the keys typed right after Incluir.
  int coluna = 0;
  while (coluna + 1 < Grid1->QuantasColunasVisiveis() && !Grid1->podeEditarColuna(coluna)) ++coluna;
  // The search stops at the last column even when that one is closed too; the selection then falls
  // back to the first column.
  Grid1->SetSelectedIndex(Grid1->podeEditarColuna(coluna) ? coluna : 0);
  Grid1->setFocus();
}

void TTabelasAdmin::AlterarClick(QObject*) {
  TDataSet* d = DadosDaGrade();
  if (!d || !d->Active()) return;
  d->Edit();
  Grid1->setFocus();
}

void TTabelasAdmin::GravarClick(QObject*) {
  // The text still open in a cell is what the user sees: it is handed to its
  // field first, as Enter would, and a refusal of it ends the save there.
  for (TDBGrid* g : {Grid1, DbgQuery})
    if (!g->EntregaEdicao()) return;
  TDataSet* d = DadosDaGrade();
  // The main row goes first. A refusal thrown by its Post leaves the method, so the detail row
  // below is not stored without its main row.
  if (d && (d->State() == dsInsert || d->State() == dsEdit)) {
    d->Post();
    MostraAlerta(QString());
  }
  TDataSet* a = DbgQuery->DataSet();
  // The detail row is posted here just while its page is in front; on another page it keeps its
  // state.
  if (Pg->currentWidget() == PgQuery && a && (a->State() == dsInsert || a->State() == dsEdit)) a->Post();
}

void TTabelasAdmin::CancelarClick(QObject*) {
  TDataSet* d = DadosDaGrade();
  // Cancel is called for a row being typed and for no other state, so the button does nothing on a
  // list that is only being read.
  if (d && (d->State() == dsInsert || d->State() == dsEdit)) d->Cancel();
}

void TTabelasAdmin::RefreshClick(QObject*) {
  TDataSet* d = DadosDaGrade();
  if (d && d->Active()) d->Refresh();
}

void TTabelasAdmin::Saida(QObject*) { Close(); }

void TTabelasAdmin::ExcluirClick(QObject*) {
  TDataSet* d = DadosDaGrade();
  if (!d || !d->Active() || d->IsEmpty()) return;
  // Empty for a dedicated dataset, so the special messages and the price-table deletion below
  // apply to the shared dataset alone.
  const QString tabela = d == &Tabela->TabGen ? TTabela::TabelaDe(d) : QString();
  if (confirmaexclusao) {
    if (tabela == u"usuario")
      MostraMensagem(apelido() +
                         u", atenção. Excluir um usuário não bloqueia o mesmo para uso do sistema. Se você vai "
                         u"atualizar versão use a função de [BLOQUEIO] e não esqueça de desbloqueiar depois !!!"_s,
                     u"Informativo"_s, u"OK"_s, 0, clRed, 0, 0);
    else if (tabela == u"estoquepreco")
      MostraMensagem(
          apelido() + u", atenção. Excluir a tabela todos os produtos associados serão excluídos tambem !!!"_s,
          u"Informativo"_s, u"OK"_s, 0, clRed, 0, 0);
    // The earlier messages merely inform. This answer decides: anything but "SIM" leaves the
    // record, and with confirmaexclusao off neither the warnings nor the question appear.
    if (MostraMensagem(apelido() + u", deseja excluir este registro ?"_s, u"Responda-me"_s, u"?"_s, 0, clYellow, 0,
                       0) != u"SIM")
      return;
  }
  if (tabela == u"estoquepreco") {
    // The rows of a price table go with it, in one statement.
    ExecutaSql(
        u"delete from estoquepreco where tabelacodigo="_s + EntreAspas(d->FieldByName(u"tabelacodigo"_s)->AsString()),
        &KvDb->Rede);
    // The statement went round the dataset, so the list and its open detail are read again and the
    // caption's count is corrected by hand.
    d->Refresh();
    if (Tabela->AuxGen.Active()) Tabela->AuxGen.Refresh();
    RecontaRegistros();
    return;
  }
  d->Delete();
}

// Routes the keys by where the focus is. Setting Key to 0 marks a key as dealt with; left
// unchanged, it goes on to the control. The blocks run from general to particular: keys of the
// whole screen, Alt commands, Esc, the detail grid and last the main grid.
void TTabelasAdmin::KeyDown(QObject*, int& Key, TShiftState Shift) {
  kv::ReiniciaOcioso();
  QWidget* foco = QApplication::focusWidget();
  const bool naGrade = foco && (foco == Grid1 || Grid1->isAncestorOf(foco));
  TDataSet* d = DadosDaGrade();
  // Ctrl+Delete goes no further than this, so deleting passes through ExcluirClick with its
  // question and the button's right.
  if (Key == VK_DELETE && (Shift & ssCtrl)) {
    Key = 0;
    return;
  }
  if (Key == VK_F1) {
    Key = 0;
    // "How to use" is a topic of the operational help, not a file of its own.
    ChamaAjuda(u"COMOUSAR"_s, QString());
    return;
  }
  MostraEstadoTeclado(StatusPainel1, StatusPainel2);
  // An exact comparison: Alt together with Ctrl or Shift does not count. The letters repeat the
  // buttons' enabled state, since a shortcut must not do what the button refuses; with the button
  // off the key is left as it was.
  if (Shift == ssAlt) {
    const int k = Key;
    bool tratou = true;
    if (k == 'R') RefreshClick(this);
    else if (k == 'F' && BtFiltro->isEnabled() && !PnFiltrar->isVisible()) FiltroClick(this);
    else if (k == 'P' && BtImprimir->isEnabled()) ImprimirClick(this);
    else if (k == 'S' && BtGravar->isEnabled()) GravarClick(this);
    else if (k == 'L' && BtCancelar->isEnabled()) CancelarClick(this);
    else if (k == 'E' && BtExcluir->isEnabled()) ExcluirClick(this);
    else tratou = false;
    if (tratou) Key = 0;
    return;
  }
  if (Key == VK_F3 && foco == FtClienteVacina) {
    // The vaccine filter's customer, picked by its trade name.
    Key = 0;
    AbreAjudaF3(u"Cliente"_s, u"rede"_s, u"Fantasia"_s, u"Nome"_s, QString(), u"Relação de Clientes"_s, 60, 40, 0, 600,
                nullptr, u"Fantasia"_s, QString(), FtClienteVacina, QString(), true, u"cliente"_s, u"aeivercliente"_s);
    return;
  }
  // From here on the keys act on records, so an open dataset is needed.
  if (!d || !d->Active()) return;
  // Taken over just while no row is being typed, so that Esc in a cell can still undo the typing.
  // An open panel closes first, and the next Esc leaves the screen.
  if (Key == VK_ESCAPE && d->State() == dsBrowse) {
    Key = 0;
    if (PnImprimir->isVisible() || PnFiltrar->isVisible()) SaidaFiltrarClick(this);
    else Saida(this);
    return;
  }
  const bool naDetalhe = foco && (foco == DbgQuery || DbgQuery->isAncestorOf(foco));
  if (naDetalhe) {
    TDataSet* a = DbgQuery->DataSet();
    if (!a || !a->Active()) return;
    // On a row just started, the up arrow drops the row instead of moving off it; the main grid
    // does the same further down.
    if (Key == VK_UP && a->State() == dsInsert) {
      Key = 0;
      a->Cancel();
    } else if (Key == VK_INSERT) {
      Key = 0;
      if (BtIncluirAux->isEnabled()) IncluirAuxClick(this);
    } else if (Key == VK_F3) {
      Key = 0;
      // The picker writes into the row, so it is held to the same rights as typing: changing for a
      // row in edit, including for a new one.
      if (!BtAlterarAux->isEnabled() && a->State() == dsEdit) {
        MostraMensagem(u"você não tem direito a alterar essa tabela !!!"_s, u"Atenção"_s, u"Erro"_s, 0, clRed, 0, 0);
        return;
      }
      if (!BtIncluirAux->isEnabled() && a->State() == dsInsert) {
        MostraMensagem(u"você não tem direito a incluir nessa tabela !!!"_s, u"Atenção"_s, u"Erro"_s, 0, clRed, 0, 0);
        return;
      }
      abreSeletor(DbgQuery);
    } else if (Key == VK_RETURN) {
      Key = 0;
      const int colunas = DbgQuery->ColunasVisiveis().size();
      const int atual = DbgQuery->SelectedIndex();
      // Enter moves one column to the right. With five visible columns index 4 is the last: there
      // the row is posted and a new one begun. A refused Post aborts before Append, so no new row
      // starts, and the selection returns to the first column either way.
      if (atual >= colunas - 1) {
        try {
          if (a->State() == dsInsert || a->State() == dsEdit) a->Post();
          a->Append();
        } catch (const EAbort&) {
        }
        DbgQuery->SetSelectedIndex(0);
      } else {
        DbgQuery->SetSelectedIndex(atual + 1);
      }
    }
    return;
  }
  // With the focus outside both grids, in a filter edit for instance, the keys belong to that
  // control.
  if (!naGrade) return;
  if (Key == VK_UP && d->State() == dsInsert) {
    Key = 0;
    d->Cancel();
  } else if (Key == VK_INSERT) {
    Key = 0;
    if (BtIncluir->isEnabled()) IncluirClick(this);
  } else if (Key == VK_F3) {
    Key = 0;
    abreSeletor(Grid1);
  } else if (Key == VK_RETURN) {
    Key = 0;
    const int colunas = Grid1->ColunasVisiveis().size();
    const int atual = Grid1->SelectedIndex();
    if (atual >= colunas - 1) {
      try {
        // Post needs a row in edit or insert state, so a row that was only being read is put in
        // edit first.
        if (d->State() == dsBrowse) d->Edit();
        d->Post();
      } catch (const EAbort&) {
      }
      Grid1->setFocus();
      // The row's first column is usually its key: the selection goes on at the second.
      Grid1->SetSelectedIndex(colunas > 1 ? 1 : 0);
    } else {
      Grid1->SetSelectedIndex(atual + 1);
    }
  }
}

// Opens the F3 picker that belongs to the selected column and lets it write the choice into the
// row. Kits and apportionments get a picker worked out from the row itself; the other cases look
// one up by table, or dataset name, and column. A column without a picker does nothing.
void TTabelasAdmin::abreSeletor(TDBGrid* Grade) {
  TDataSet* d = Grade->DataSet();
  const TColumn* c = Grade->SelectedColumn();
  if (!d || !c) return;
  const SeletorF3* s = nullptr;
  // Storage for the pickers worked out here. It stands at this level because s points to it until
  // the end of the method.
  SeletorF3 kit;
  if (d->Name() == u"Kit" && c->FieldName().compare(u"codigoproduto"_s, Qt::CaseInsensitive) == 0) {
    // A kit's product belongs to its company: the company comes first.
    const int empresa = IndiceColunaGrade(Grade, u"empresa"_s);
    if (empresa >= 0 && d->FieldByName(u"empresa"_s)->AsString().isEmpty()) {
      Grade->SetSelectedIndex(empresa);
      MostraMensagem(apelido() + u", defina primeiro qual a empresa !!!"_s, u"Atenção"_s, u"ERRO"_s, 0, clRed, 0, 0);
      return;
    }
    const TField* f = c->Field();
    kit = SeletorDoKit(
        f && f->DisplayLabel() != u"Código do Produto [ F3 ]", [](const QString& o) { return ConfigRedeAtiva(o); },
        d->FindField(u"empresa"_s) ? d->FieldByName(u"empresa"_s)->AsString() : QString());
    s = &kit;
  } else if (d->Name() == u"Rateio" && c->FieldName().compare(u"secundarioratiar"_s, Qt::CaseInsensitive) == 0) {
    const TField* principal = d->FindField(u"principalratiar"_s);
    TZQuery q(&KvDb->Rede);
    // The account typed in the row goes in as a bound parameter, and one row is enough because the
    // question is merely whether the principal has accounts of its own.
    q.SQL.SetText(u"select principal from prisec where principal=:principal limit 1"_s);
    q.ParamByName(u"principal"_s)->SetAsString(principal ? principal->AsString() : QString());
    q.Open();
    kit = SeletorSecundarioRatiar(principal && !principal->AsString().isEmpty() && !q.IsEmpty());
    s = &kit;
  } else if (Grade == DbgQuery) {
    s = SeletorDoDetalhe(d == &Tabela->AuxPrisec ? u"AuxPrisec"_s : TTabela::TabelaDe(d), c->FieldName());
  } else if (d != &Tabela->TabGen) {
    s = SeletorDoDedicado(d->Name(), c->FieldName());
  } else {
    s = SeletorDaColuna(TTabela::TabelaDe(d), c->FieldName());
  }
  if (!s) return;
  // The row goes into edit before the picker writes to it. The travel's funcionario column is left
  // out and keeps the row's state.
  if (d->State() == dsBrowse && !(d->Name() == u"SindicatoViagem" && c->FieldName() == u"funcionario")) d->Edit();
  if (d->Name() == u"Intervencao" && c->FieldName().compare(u"placa"_s, Qt::CaseInsensitive) == 0 &&
      d->FieldByName(u"cliente"_s)->AsString().isEmpty()) {
    MostraMensagem(u"Defina primeiro o nome do Cliente !!!"_s, u"Atenção"_s, u"Erro"_s, 0, clRed, 0, 0);
    return;
  }
  // A picker may fill another column than the one it was opened on; without a Destino it fills its
  // own.
  TField* destino = d->FindField(s->Destino.isEmpty() ? c->FieldName() : s->Destino);
  // The condition takes its values from the row through this reader, by column name; a column the
  // dataset lacks reads as an empty text.
  const QString condicao = CondicaoSeletor(s->Condicao, [this, d, Grade](const QString& Coluna) {
    // The detail of a price table takes its company from the price table row.
    TDataSet* fonte = Grade == DbgQuery && TTabela::TabelaDe(d) == u"estoquepreco" ? &Tabela->TabGen : d;
    const TField* f = fonte->FindField(Coluna);
    return f ? f->AsString() : QString();
  });
  // The companies a picker lists are the workstation's visible ones.
  const QString busca = s->TabelaBusca.isEmpty() ? u"tempempresav"_s + NumeroMaquina : s->TabelaBusca;
  static const int larguras[3][3] = {{100, 0, 0}, {60, 40, 0}, {40, 30, 30}};
  // The widths are percentages chosen by the number of listed columns: one takes 100, two take 60
  // and 40, three take 40, 30 and 30. The clamp sends an empty list to the first line and a longer
  // one to the third.
  const int* l = larguras[std::clamp(static_cast<int>(s->Lista.size()), 1, 3) - 1];
  AbreAjudaF3(busca, s->Banco, s->Lista.value(0), s->Lista.value(1), s->Lista.value(2), s->Titulo, l[0], l[1], l[2],
              600, destino, s->Copiada, condicao, nullptr, QString(), true,
              s->Direito.isEmpty() ? QString() : s->TabelaBusca.toLower(), s->Direito);
  // The picker brings the account's description, and its id is looked up by that description so
  // that the row keeps the two together.
  if (d == &Tabela->AuxPrisec && destino && Tabela->AuxPrisec.FindField(u"id_planoconta"_s))
    Tabela->AuxPrisec.FieldByName(u"id_planoconta"_s)
        ->SetAsString(
            LocalizaCampo(u"ccustos"_s, &KvDb->Rede, u"descricao"_s, destino->AsString(), u"id_planoconta"_s));
  // Some pickers hand the selection on to the next column, so the user can go on typing there.
  if (s->Proxima) Grade->SetSelectedIndex(Grade->SelectedIndex() + 1);
}

void TTabelasAdmin::KeyPress(QObject*, QChar& Key) {
  // Enter in a data edit (the complementary rows, the picture's name) moves to the
  // next control, as the screen keeps Enter for its grids.
  if (Key == QChar(13)) {
    QWidget* foco = QApplication::focusWidget();
    if (auto* edicao = foco ? qobject_cast<TDBEdit*>(kv::ControleDe(foco)) : nullptr) {
      // The key is emptied so that the edit does not act on Enter as well as losing the focus.
      Key = QChar();
      kv::FocaProximo(edicao, true);
    }
    return;
  }
  if (Key != u'.') return;
  QWidget* foco = QApplication::focusWidget();
  if (!foco || (foco != Grid1 && !Grid1->isAncestorOf(foco) && foco != DbgQuery && !DbgQuery->isAncestorOf(foco)))
    return;
  TDBGrid* grade = foco == DbgQuery || DbgQuery->isAncestorOf(foco) ? DbgQuery : Grid1;
  const TField* f = grade->SelectedField();
  // The point of the numeric keypad becomes the decimal comma: typing 12.5 in a numeric column
  // enters 12,5. In a text column the point stays a point.
  if (f && (f->DataType() == ftFloat || f->DataType() == ftCurrency || f->DataType() == ftBCD)) Key = u',';
}

void TTabelasAdmin::FormShow(QObject*) {
  if (ModoJanela == u"max") {
    // The state passes through normal, so maximising is a real change even when the form was
    // already maximised.
    SetWindowState(wsNormal);
    SetWindowState(wsMaximized);
  }
}

void TTabelasAdmin::FormClose(QObject*, TCloseAction& Action) {
  if (auto* q = dynamic_cast<TZQuery*>(DadosDaGrade())) {
    const QString tabela = NomeTabelaSql(q->SQL.Text());
    // Condition, joins and order are dropped from the statement before the dataset closes, leaving
    // the plain list of its table. A statement with no recognisable table is left alone.
    if (!tabela.isEmpty()) q->SQL.SetText(u"select * from "_s + tabela);
    q->Close();
  }
  PnGeral->setVisible(false);
  Action = caFree;
}

// ---- Grid: ordering by a title, double click, painting

QString TTabelasAdmin::tabelaMostrada() const {
  // The name by which the rules know what is in the grid: the table in TabGen's statement, or a
  // dedicated dataset's name in lower case. Empty with no dataset.
  TDataSet* d = DadosDaGrade();
  if (!d) return QString();
  if (d == &Tabela->TabGen) return NomeTabelaSql(Tabela->TabGen.SQL.Text());
  return d->Name().toLower();
}

// The counterpart of tabelaMostrada, empty for the shared dataset and in its original case for a
// dedicated one. The filter rules receive both names.
QString TTabelasAdmin::dedicadoMostrado() const {
  TDataSet* d = DadosDaGrade();
  return d && d != &Tabela->TabGen ? d->Name() : QString();
}

void TTabelasAdmin::reabre(TZQuery* Dados, const QString& Sql) {
  // The list read again (an order, a filter) reads its detail rows again: the
  // one being typed is posted first (its checks; refused, the list stays).
  Tabela->GravaDetalhes();
  Dados->Close();
  // Reads through the connection the dataset already has, so a table of the workstation's database
  // is not looked for on the network.
  AbreConsulta(Dados, Dados->Connection() ? Dados->Connection() : &KvDb->Rede, Sql);
  if (Dados == &Tabela->TabGen) Tabela->LigaValidadores();
}

void TTabelasAdmin::Grid1TitleClick(TColumn* Column) {
  auto* d = dynamic_cast<TZQuery*>(DadosDaGrade());
  if (!Column || !d || !d->Active()) return;
  // The database-wait cursor while the order is re-read, put back however the click ends.
  struct CursorDoBanco {
    CursorDoBanco() { Screen->SetCursor(crSQLWait); }
    ~CursorDoBanco() { Screen->SetCursor(crDefault); }
  } const cursor;
  // Posted before the order changes, so a refused detail row leaves it as it was.
  Tabela->GravaDetalhes();
  ColunaOrdem = Column->Index();
  const QString campo = Column->FieldName();
  // A new order reads the list again and would lose the row being typed, so the user is asked. Any
  // answer but "SIM" returns to the row as it stands.
  if (d->State() == dsInsert || d->State() == dsEdit) {
    if (MostraMensagem(apelido() + PerguntaOrdemEmEdicao(campo, TextoStatus(0)), u"Responda-me"_s, u"?"_s, 0, clYellow,
                       0, 0) != u"SIM") {
      FocaCampo(Grid1, u"N"_s);
      return;
    }
    d->Cancel();
  }
  // Calculated and lookup fields exist in the dataset and not in the table, so the rule that
  // builds the order has to know about them.
  const TField* f = d->FindField(campo);
  const bool calculado = f && (f->Calculated() || f->Lookup());
  const bool generico = d == &Tabela->TabGen;
  const QString tabela = tabelaMostrada();
  // The rule also learns whether the dataset has an id column beside this one: a click on cidade
  // asks about id_cidade. It answers with an action and never touches the screen itself.
  const OrdemTitulo o = OrdemPeloTitulo(tabela, d->SQL.Text(), campo, calculado,
                                        d->FindField(u"id_"_s + campo) != nullptr, JuncaoTabela, generico);
  // The highlight and the order field are taken before the action is looked at, so they also hold
  // for the answers that read nothing again.
  if (o.Destaca) ColunaDestaque = ColunaOrdem;
  if (!o.CampoOrdem.isEmpty()) CampoOrdem = o.CampoOrdem;
  switch (o.acao) {
    case OrdemTitulo::Recusa:
      MostraMensagem(apelido() + o.Mensagem, u"Atenção"_s, u"ERRO"_s, 0, clRed, 0, 0);
      return;
    case OrdemTitulo::Nada:
    case OrdemTitulo::SoCampo:
      return;
    case OrdemTitulo::Reabre:
      break;
  }
  // A plain column that brings no condition of its own leaves JuncaoTabela alone, so the active
  // filter survives the new order. A calculated column replaces it, even with an empty text.
  if (!o.Juncao.isEmpty() || calculado) JuncaoTabela = o.Juncao;
  // The record's number is noted before the list is read again, because the row's position will no
  // longer mean the same record.
  const QString recno = d->FindField(u"recno"_s) ? d->FieldByName(u"recno"_s)->AsString() : QString();
  if (generico || tabela == u"perfilbancostr") {
    TZQuery* alvo = &Tabela->TabGen;
    alvo->SQL.SetText(o.Sql);
    reabre(alvo, o.Sql);
    if (generico) {
      // Called with an empty title, so it lays the columns out again and returns before touching
      // pages, size or window.
      DefineTabela(alvo, &Tabela->DsTabGen, QString(), QString(), QString(), false, QString(), tabela, 0);
    } else {
      FormataTituloGrade(Grid1, corSolida(), corSolidaFonte(), 0);
      SetCaption(u" Dicionário de dados estrutura - "_s + QString::number(alvo->RecordCount()) + u" Registro(s)"_s);
    }
  } else {
    d->SQL.SetText(o.Sql);
    reabre(d, o.Sql);
    FormataTituloGrade(Grid1, corSolida(), corSolidaFonte(), ColunaOrdem);
    MontaColunas(QString());
  }
  // Goes back to the record that was selected before the new order; a table without recno stays
  // where the reading left it.
  if (!recno.isEmpty()) DadosDaGrade()->Locate(u"recno"_s, recno, loCaseInsensitive);
  FocaCampo(Grid1, u"N"_s);
}

// With the focus in the grid, moving past its last row starts no record: only an
// empty table takes its first row there. "Incluir" binds its own check for the
// one row it appends.
void TTabelasAdmin::Grid1Enter(QObject*) {
  Screen->SetCursor(crDefault);
  TDataSet* d = DadosDaGrade();
  if (!d) return;
  d->BeforeInsert = [this](TDataSet* x) { Tabela->AborteInclusao(x); };
}

void TTabelasAdmin::Grid1DblClick(QObject*) {
  TDataSet* d = DadosDaGrade();
  if (!d || !d->Active()) return;
  if (d != &Tabela->TabGen) {
    // On a dedicated dataset a double click stands for F3. KeyDown takes the key by reference,
    // hence the variable, and it checks the focus itself.
    int tecla = VK_F3;
    KeyDown(Grid1, tecla, 0);
    return;
  }
  if (tabelaMostrada() == u"sysint") {
    abreCadastroDoRegistro();
    return;
  }
  if (tabelaMostrada() != u"correio" || d->IsEmpty()) return;
  // Stamps the sending, or the confirmation with who confirmed.
  const TColumn* c = Grid1->SelectedColumn();
  const QString campo = c ? c->FieldName().toLower() : QString();
  // A stamp is given just to an empty column, so a second double click does not move the time of
  // the first. The time is the server's, so workstations with different clocks agree. Nothing is
  // posted here: the row stays in edit until it is saved.
  auto vazio = [d](const QString& n) { return d->FieldByName(n)->AsString().trimmed().isEmpty(); };
  if (campo == u"datahoraenvio" && vazio(u"DataHoraEnvio"_s)) {
    if (d->State() == dsBrowse) d->Edit();
    d->FieldByName(u"DataHoraEnvio"_s)->SetAsString(AgoraServidor().DataHoraTexto);
  } else if (campo == u"datahoraconfirmacao" && vazio(u"DataHoraConfirmacao"_s)) {
    if (d->State() == dsBrowse) d->Edit();
    d->FieldByName(u"DataHoraConfirmacao"_s)->SetAsString(AgoraServidor().DataHoraTexto);
    // The column is closed to typing, not to this stamp.
    TField* quem = d->FieldByName(u"quemconfirmou"_s);
    const bool fechado = quem->ReadOnly();
    quem->SetReadOnly(false);
    quem->SetAsString(apelido());
    quem->SetReadOnly(fechado);
  }
}

void TTabelasAdmin::abreCadastroDoRegistro() {
  TDataSet* d = DadosDaGrade();
  // Needs a row and an opener set through DefineAberturaCadastroEstoque. The row must also name
  // estoque as its screen, compared without outer spaces and in any case; other screens are passed
  // over.
  if (d->IsEmpty() || !aberturaCadastroEstoque()) return;
  const TField* tela = d->FindField(u"descricaotela"_s);
  if (!tela || tela->AsString().trimmed().compare(u"estoque"_s, Qt::CaseInsensitive) != 0) return;
  const QString registro = d->FieldByName(u"id_registro"_s)->AsString();
  Screen->SetCursor(crSQLWait);
  try {
    aberturaCadastroEstoque()(registro);
  } catch (...) {
    // The waiting cursor is put back before the exception travels on, so a failed opening does not
    // leave it showing.
    Screen->SetCursor(crDefault);
    throw;
  }
  Screen->SetCursor(crDefault);
  Grid1->setFocus();
}

// Gathers what the painting rules need in a CelulaPintada, lets PintaCelula decide, and carries
// the decision out on the canvas. The rules read the row through two functions and so need no
// access to the grid.
void TTabelasAdmin::DesenhaCelula(QObject*, const QRect& Rect, int DataCol, TColumn* Column, TGridDrawState State) {
  TDataSet* d = Grid1->DataSet();
  if (!d || !Column) return;
  TCanvas* tela = Grid1->Canvas();
  CelulaPintada c;
  // The painted row: the grid shows the dataset's rows in order.
  c.Registro = Grid1->rowAt(Rect.center().y()) + 1;
  // An exact match: the cell must be selected and focused with no other state set.
  c.Focada = State == (gdSelected | gdFocused);
  const TField* campo = Column->Field();
  c.SoLeitura = campo && campo->ReadOnly();
  c.Campo = Column->FieldName();
  c.Valor = [d](const QString& n) {
    const TField* f = d->FindField(n);
    return f ? f->AsString() : QString();
  };
  c.Numero = [d](const QString& n) {
    const TField* f = d->FindField(n);
    return f ? f->AsFloat() : 0.0;
  };
  PintaCelula(pintor_, c);
  // The rules may ask for the cell to be left undrawn; nothing is filled or written then.
  if (c.SemDesenho) return;
  // A negative colour means the rules have no opinion, and the canvas keeps the colour the grid
  // had set.
  if (c.Fundo >= 0) tela->Brush.Color = static_cast<TColor>(c.Fundo);
  if (c.Fonte >= 0) tela->Font.Color = static_cast<TColor>(c.Fonte);
  tela->FillRect(Rect);
  QRect r = Rect;
  // The margin moves the text alone; the background above was filled over the whole cell.
  r.setLeft(r.left() + c.Margem);
  Grid1->DefaultDrawColumnCell(r, DataCol, Column, State);
}

// ---- The filter and print panels

void TTabelasAdmin::PanelPega(QWidget* Painel, TMouseButton Button, int X, int Y) {
  // Just the left button starts a drag. The grab point is kept relative to the handle, the same
  // frame in which PanelMove receives its coordinates.
  if (Button != mbLeft) return;
  arrastado_ = Painel;
  pega_ = QPoint(X, Y);
}

// Grabbed at 10,5 and now reported at 14,5, the panel moves 4 to the right; the handle moves with
// it, so the next position is measured from its new place. With no panel grabbed the movement is
// ignored.
void TTabelasAdmin::PanelMove(int X, int Y) {
  // The panel moves live: the grab point stays under the mouse.
  if (arrastado_) arrastado_->move(arrastado_->pos() + QPoint(X, Y) - pega_);
}

void TTabelasAdmin::PanelSolta() { arrastado_ = nullptr; }

void TTabelasAdmin::arrastaPaineis(const QList<std::pair<QWidget*, QWidget*>>& Alcas) {
  for (const auto& [alca, painel] : Alcas) {
    kv::TEventosControle* e = kv::Eventos(alca);
    e->OnMouseDown = [this, painel = painel](QObject*, TMouseButton b, TShiftState, int x, int y) {
      PanelPega(painel, b, x, y);
    };
    e->OnMouseMove = [this](QObject*, TShiftState, int x, int y) { PanelMove(x, y); };
    e->OnMouseUp = [this](QObject*, TMouseButton, TShiftState, int, int) { PanelSolta(); };
  }
}

void TTabelasAdmin::FiltroClick(QObject*) {
  // Put back on each call because BtGeraNumeroClick uses the same panel under another title.
  LbFiltro->setText(u" Filtrar"_s);
  const QString estilo = estiloTema();
  for (QLabel* l : {LbEmpresa, LbDataInicio, LbDataFim}) l->setStyleSheet(estilo);
  // The page is chosen by what the grid shows at this moment; a table without one leaves the panel
  // closed.
  const PaginaFiltro* p = PaginaDoFiltro(tabelaMostrada(), dedicadoMostrado());
  if (!p) return;
  QWidget* pagina = PgFiltro->findChild<QWidget*>(p->Pagina);
  mostraAba(pagina, true);
  PgFiltro->setCurrentWidget(pagina);
  ocultaCamposSemColuna(*p);
  QWidget* foco = p->Foco.isEmpty() ? nullptr : PnFiltrar->findChild<QWidget*>(p->Foco);
  centralizaPainel(PnFiltrar, foco);
  PnFiltrar->raise();
}

void TTabelasAdmin::SigaFiltrarClick(QObject*) {
  JuncaoTabela.clear();
  SubtituloFiltro.clear();
  if (Variaveis) poeFigura(SigaFiltrar, Variaveis->FiltroAtivo.Glyph);
  // The numbering of envelopes shares this panel and this button. Its page has to be both in front
  // and visible to count, and this branch returns without reaching the filter below.
  if (PgFiltro->currentWidget() == PgEnvelope && PgFiltro->isTabVisible(PgFiltro->indexOf(PgEnvelope))) {
    // The envelope numbering.
    // Whole numbers as typed ("1.000"); a text that is no number is refused, never read as 0.
    const LimitesNumero limites{0, 2147483647.0, false};
    for (const auto& [campo, nome] :
         {std::pair{NumeroInicial, u"Número Inicial"_s}, std::pair{NumeroFinal, u"Número Final"_s}})
      if (const NumeroDigitado n = LeNumeroDigitado(campo->text(), limites); !n.Valido) {
        MostraMensagem(TextoNumeroRecusado(apelido(), nome, n), u"Atenção"_s, u"Erro"_s, 0, clRed, 0, 0);
        FocaCampo(campo, u"N"_s);
        return;
      }
    // Both texts are read again here, now that the loop has shown them to be valid numbers.
    const qint64 inicial = qint64(LeNumeroDigitado(NumeroInicial->text(), limites).Valor);
    const qint64 final = qint64(LeNumeroDigitado(NumeroFinal->text(), limites).Valor);
    const RecusaFaixa r = ValidaFaixaEnvelope(inicial, final, apelido());
    if (!r.Mensagem.isEmpty()) {
      MostraMensagem(r.Mensagem, u"Atenção"_s, u"Erro"_s, 0, clRed, 0, 0);
      // The rule names the control at fault, so the focus goes to the end of the range that has to
      // be corrected.
      FocaCampo(PnFiltrar->findChild<QWidget*>(r.Foco), u"N"_s);
      return;
    }
    MemoNumeros->clear();
    // Returns the numbers that were already there, which fill the memo one to a line.
    const QStringList existentes = GeraEnvelopes(SessaoDoPrograma().Rede, inicial, final);
    MemoNumeros->setPlainText(existentes.join(u'\n'));
    GravaLog(u"Númeração de Envelope"_s,
             u"Geração de Numeração de "_s + NumeroInicial->text() + u" até "_s + NumeroFinal->text());
    if (TDataSet* d = DadosDaGrade(); d && d->Active()) d->Refresh();
    MostraMensagem(apelido() + u", Geração de Números concluída com sucesso !!!"_s, u"Atenção"_s, u"Erro"_s, 0, clGreen,
                   0, 0);
    SaidaFiltrarClick(this);
    return;
  }
  auto* d = dynamic_cast<TZQuery*>(DadosDaGrade());
  const QString tabela = tabelaMostrada();
  const PaginaFiltro* p = PaginaDoFiltro(tabela, dedicadoMostrado());
  if (d && p) {
    auto valor = [this](const QString& Controle) -> QString {
      QWidget* w = PnFiltrar->findChild<QWidget*>(Controle);
      // The mask edit is tried first because it is also a QLineEdit: the general test would catch
      // it and take the text the other way. A ticked box reads as "S", an unticked one or an
      // unknown name as an empty text.
      if (auto* e = qobject_cast<TMaskEdit*>(w)) return e->Text();
      if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
      if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->isChecked() ? u"S"_s : QString();
      return QString();
    };
    if (p->especial == PaginaFiltro::Modulos) {
      // The platform is kept beside the condition, and the modules are listed by modulo whatever
      // order was chosen before.
      PlataformaFiltro = PlataformaDoFiltro(valor);
      CampoOrdem = u"modulo"_s;
    }
    if (p->especial == PaginaFiltro::DoseVacina) {
      // The vaccine doses are filtered by their own routine. When it answers false the method
      // stops and the panel stays open; otherwise only columns, titles and caption remain to be
      // done here.
      if (!filtraDoseVacina(d, *p)) return;
      if (d == &Tabela->TabGen) MontaColunas(tabela);
      FormataTituloGrade(Grid1, corSolida(), corSolidaFonte(), 0);
      SetCaption(p->Legenda + QString::number(d->Active() ? d->RecordCount() : 0) + u" Registro(s)"_s);
      SaidaFiltrarClick(this);
      return;
    }
    QString dataIncorreta;
    const QString juncao = CondicaoFiltro(*p, valor, camposFora_, &dataIncorreta);
    // The first pass may find a date it cannot read; the condition built with it is then thrown
    // away.
    if (!dataIncorreta.isEmpty()) {
      // The panel stays open with what was typed, the focus on that date, and the
      // list as it was.
      MostraMensagem(TextoDataIncorreta(apelido(), u"a data"_s), u"Atenção"_s, u"Erro"_s, 0, clRed, 0, 0);
      FocaCampo(PnFiltrar->findChild<QWidget*>(dataIncorreta), u"N"_s);
      return;
    }
    JuncaoTabela = juncao;
    // The Sintegra page without any condition reads nothing again.
    if (!(p->especial == PaginaFiltro::Sintegra && JuncaoTabela.isEmpty())) {
      // Built from the condition and the current order field, so a filter keeps the order chosen
      // by a title.
      const QString sql = StatementFiltro(*p, JuncaoTabela, CampoOrdem);
      d->SQL.SetText(sql);
      reabre(d, sql);
      // The fields were read again, so the catalogue lays the columns out once more; the
      // database-structure page keeps the columns it has.
      if (p->especial != PaginaFiltro::BancoStr && d == &Tabela->TabGen) MontaColunas(tabela);
      FormataTituloGrade(Grid1, corSolida(), corSolidaFonte(), 0);
      // The first extra list has its name from the settings, which Editar left in the label's tool
      // tip.
      const QString prefixo = p->Pagina == u"PgExtra1" ? LbExtra1->toolTip() + u" - "_s : p->Legenda;
      SetCaption(prefixo + QString::number(d->Active() ? d->RecordCount() : 0) + u" Registro(s)"_s);
    }
  }
  SaidaFiltrarClick(this);
}

void TTabelasAdmin::FtCancelarClick(QObject*) {
  JuncaoTabela.clear();
  for (QLineEdit* e :
       {static_cast<QLineEdit*>(EdEmpresa), static_cast<QLineEdit*>(EdInicio), static_cast<QLineEdit*>(EdFim)})
    e->clear();
  // Every table is read again without its condition.
  if (auto* d = dynamic_cast<TZQuery*>(DadosDaGrade()); d && d->Active()) {
    const QString dedicado = dedicadoMostrado();
    // JuncaoTabela was emptied above, but the order field is kept, so the list comes back whole in
    // the order the user had chosen.
    const QString sql = StatementSemFiltro(tabelaMostrada(), dedicado, CampoOrdem);
    d->SQL.SetText(sql);
    reabre(d, sql);
    if (d == &Tabela->TabGen) MontaColunas(tabelaMostrada());
    FormataTituloGrade(Grid1, corSolida(), corSolidaFonte(), ColunaOrdem);
    SetCaption(LegendaSemFiltro(dedicado.isEmpty() ? tabelaMostrada() : dedicado.toLower(),
                                d->Active() ? d->RecordCount() : 0));
  }
  if (Variaveis) poeFigura(SigaFiltrar, Variaveis->NewFiltro.Glyph);
  SaidaFiltrarClick(this);
}

void TTabelasAdmin::SaidaFiltrarClick(QObject*) {
  // DisableControls is counted, so one EnableControls may not be enough; the loop goes on until
  // the grid follows its dataset again. Otherwise it would stay frozen behind the closed panel.
  if (TDataSet* d = DadosDaGrade()) {
    while (d->ControlsDisabled()) d->EnableControls();
  }
  PnFiltrar->setVisible(false);
  PnImprimir->setVisible(false);
  PnClonar->setVisible(false);
  // A condition still in JuncaoTabela is what tells an active filter, so the button's picture and
  // hint are right however the panel was left.
  const bool ativo = !JuncaoTabela.isEmpty();
  BtFiltro->setToolTip(ativo ? u"Filtro ativo"_s : u"Filtrar"_s);
  if (Variaveis) poeFigura(BtFiltro, ativo ? Variaveis->FiltroAtivo.Glyph : Variaveis->NewFiltro.Glyph);
  FocaCampo(Grid1, u"N"_s);
}

void TTabelasAdmin::BtGeraNumeroClick(QObject*) {
  const QString estilo = estiloTema();
  for (QLabel* l : {LbInicial, LbFinal, LbExistente}) l->setStyleSheet(estilo);
  // Uses the filter panel under another title. SigaFiltrarClick recognises the numbering by this
  // page being in front.
  mostraAba(PgEnvelope, true);
  LbFiltro->setText(u"Gerar Números"_s);
  PgFiltro->setCurrentWidget(PgEnvelope);
  centralizaPainel(PnFiltrar, NumeroInicial);
  PnFiltrar->raise();
}

// ---- Blocking users and validating the fiscal data

void TTabelasAdmin::BtBloqueioClick(QObject*) {
  TDataSet* d = DadosDaGrade();
  if (!d || !d->Active() || d->IsEmpty()) return;
  // Compared in upper case and without quotes, so a different spelling of the logged user's own
  // name is still recognised and refused.
  if (MaiusculoSemAspas(d->FieldByName(u"Usuario"_s)->AsString()) == MaiusculoSemAspas(apelido())) {
    MostraMensagem(apelido() + u", você não pode se bloquear !!!"_s, u"Atenção"_s, u"ERRO"_s, 0, clRed, 0, 0, Grid1);
    return;
  }
  const QString recno = d->FieldByName(u"Recno"_s)->AsString();
  // Written straight to the table and not through the row, which the grid does not open for it;
  // hence the reading and the search for the same record afterwards.
  ExecutaSql(u"update usuario set bloqueio="_s + EntreAspas(u"S"_s) + u" where recno="_s + EntreAspas(recno),
             &KvDb->Rede);
  d->Refresh();
  d->Locate(u"recno"_s, recno, loCaseInsensitive);
}

void TTabelasAdmin::BtDesbloqueioClick(QObject*) {
  TDataSet* d = DadosDaGrade();
  if (!d || !d->Active() || d->IsEmpty()) return;
  const QString recno = d->FieldByName(u"Recno"_s)->AsString();
  // Unblocking stores a single space, not an empty text or a null.
  ExecutaSql(u"update usuario set bloqueio="_s + EntreAspas(u" "_s) + u" where recno="_s + EntreAspas(recno),
             &KvDb->Rede);
  d->Refresh();
  d->Locate(u"recno"_s, recno, loCaseInsensitive);
}

void TTabelasAdmin::BtValidarClick(QObject*) {
  if (MostraMensagem(apelido() + u", deseja validar os arquivos ?"_s, u"Responda-me"_s, u"?"_s, 0, clYellow, 0, 0) !=
      u"SIM")
    return;
  // The validation is a hook that may not be set, and then nothing is validated. The list is read
  // again in either case, to show what the table holds now.
  if (GenericoDb && GenericoDb->ValidaEmissaoFiscal) GenericoDb->ValidaEmissaoFiscal();
  if (Tabela->TabGen.Active()) Tabela->TabGen.Refresh();
}

// ---- The data module's view of the screen

bool TTabelasAdmin::BotaoLiberado(const QString& Botao) const {
  // A name the form does not have counts as not allowed, and so does a button that is hidden or
  // disabled; the module can ask for a right by the button's name alone.
  const auto* b = findChild<QWidget*>(Botao);
  return b && kv::Visivel(b) && b->isEnabled();
}

QWidget* TTabelasAdmin::GradePrincipal() const { return Grid1; }
QWidget* TTabelasAdmin::GradeDetalhe() const { return DbgQuery; }
QWidget* TTabelasAdmin::MemoDetalhe() const { return MemoAux1; }

void TTabelasAdmin::EscreveStatus(int Painel, const QString& Texto) {
  if (auto* l = findChild<QLabel*>(u"StatusPainel"_s + QString::number(Painel))) l->setText(Texto);
}

void TTabelasAdmin::CancelaEdicao() { CancelarClick(this); }

// The detail grid is chosen when it is shown, has the field and has a row being typed; otherwise
// the main grid is. A column present in both is therefore resolved by which row is in edit.
void TTabelasAdmin::SelecionaColuna(const QString& Campo) {
  // A refused detail row selects its column in the detail grid.
  TDBGrid* grade = DbgQuery->isVisibleTo(this) && DbgQuery->DataSet() && DbgQuery->DataSet()->FindField(Campo) &&
                           (DbgQuery->DataSet()->State() == dsInsert || DbgQuery->DataSet()->State() == dsEdit)
                       ? DbgQuery
                       : Grid1;
  const int i = IndiceColunaGrade(grade, Campo);
  if (i >= 0) grade->SetSelectedIndex(i);
}

void TTabelasAdmin::SelecionaColunaDetalhe(const QString& Campo) {
  // A field edited outside the grid (the question's memo) has no column to select.
  try {
    DbgQuery->SetSelectedIndex(IndiceColunaGrade(DbgQuery, Campo));
  } catch (const EKvErro&) {
  }
}

QStringList TTabelasAdmin::ListaDaColuna(const TField* Campo) const {
  // A field of another dataset has no list here, even if a column of the main grid bears the same
  // name. Names are compared in any case, and a column not found gives an empty list.
  if (!Campo || Grid1->DataSet() != Campo->DataSet()) return {};
  for (int i = 0; i < Grid1->Columns().Count(); ++i)
    if (Grid1->Columns()[i]->FieldName().compare(Campo->FieldName(), Qt::CaseInsensitive) == 0)
      return Grid1->Columns()[i]->PickList;
  return {};
}

void TTabelasAdmin::DesligaGrade() {
  // Each call needs its ReligaGrade, as the dataset counts them; the grid does not follow the
  // dataset in between.
  if (TDataSet* d = DadosDaGrade()) d->DisableControls();
}

void TTabelasAdmin::ReligaGrade() {
  TDataSet* d = DadosDaGrade();
  if (d) d->EnableControls();
  // The rows read again after a save are new fields: they take the columns'
  // formats, alignments and order again, as when the screen opened.
  if (d && d == &Tabela->TabGen && d->Active()) {
    MontaColunas(tabelaMostrada());
    // The complementary page's boxes showed the new fields before they had
    // their formats: they show them again, formatted.
    d->DisableControls();
    d->EnableControls();
  }
  FormataTituloGrade(Grid1, Variaveis ? Variaveis->CorSolida.Color : clGray,
                     Variaveis ? Variaveis->CorSolida.FontColor : clWhite, -1);
}

void TTabelasAdmin::coloreTitulosDetalhe() {
  // Only a result centre's accounts show the column they are ordered by.
  FormataTituloGrade(DbgQuery, corSolida(), corSolidaFonte(),
                     DbgQuery->DataSet() == &Tabela->AuxPrisec ? ColunaOrdemAux : -1);
}

// DetalheReaberto tells that the detail rows were read again, which gave the grid fresh titles to
// colour. A change in a dataset other than the main one does not touch the picture.
void TTabelasAdmin::LinhaMudou(TDataSet* Dados, bool DetalheReaberto) {
  if (DetalheReaberto) coloreTitulosDetalhe();
  if (Dados && Dados == DadosDaGrade()) PgChange(this);
}

void TTabelasAdmin::RecontaRegistros() {
  // Counts the dataset behind fonte_ and rewrites the number in the present caption, so the title
  // and a filter's prefix stay.
  TDataSet* d = fonte_ ? fonte_->DataSet() : nullptr;
  if (d && d->Active()) SetCaption(RecontaLegenda(windowTitle(), d->RecordCount()));
}

// ---- The openers

void TTabelasAdmin::EditarGrupo(const QString& Modo) { Editar(u"EditarGrupo"_s, Modo); }
void TTabelasAdmin::EditarSubGrupo() { Editar(u"EditarSubGrupo"_s); }
void TTabelasAdmin::EditarGruSub() { Editar(u"EditarGruSub"_s); }
void TTabelasAdmin::EditarUnidade(const QString& Modo) { Editar(u"EditarUnidade"_s, Modo); }
void TTabelasAdmin::EditarEstoquePreco(const QString& Modo) { Editar(u"EditarEstoquePreco"_s, Modo); }
void TTabelasAdmin::EditarGradeMovimento(const QString& Modo) { Editar(u"EditarGradeMovimento"_s, Modo); }
// The period goes in as the suffix, so it ends up in the window's title; it does not narrow the
// rows.
void TTabelasAdmin::EditarSaldo(const QString& Periodo) { Editar(u"EditarSaldo"_s, QString(), Periodo); }
void TTabelasAdmin::EditarGradeDesc1() { Editar(u"EditarGradeDesc1"_s); }
void TTabelasAdmin::EditarGradeDesc2() { Editar(u"EditarGradeDesc2"_s); }
void TTabelasAdmin::EditarCodOrigFornec(const QString& Modo) { Editar(u"EditarCodOrigFornec"_s, Modo); }
void TTabelasAdmin::EditarRelacaoEntradaXML(const QString& Modo) { Editar(u"EditarRelacaoEntradaXML"_s, Modo); }
void TTabelasAdmin::EditarImgFastFood() { Editar(u"EditarImgFastFood"_s); }
void TTabelasAdmin::EditarImgGrupoFastFood() { Editar(u"EditarImgGrupoFastFood"_s); }
void TTabelasAdmin::EditarMargem() { Editar(u"EditarMargem"_s); }
void TTabelasAdmin::EditarPreco() { Editar(u"EditarPreco"_s); }
void TTabelasAdmin::EditarDestino(const QString& Modo) { Editar(u"EditarDestino"_s, Modo); }
void TTabelasAdmin::EditarOperador(const QString& Modo) { Editar(u"EditarOperador"_s, Modo); }
void TTabelasAdmin::EditarProdAtiv(const QString& Modo) { Editar(u"EditarProdAtiv"_s, Modo); }
void TTabelasAdmin::EditarProdComplexidade(const QString& Modo) { Editar(u"EditarProdComplexidade"_s, Modo); }
void TTabelasAdmin::EditarMaquina(const QString& Modo) { Editar(u"EditarMaquina"_s, Modo); }
void TTabelasAdmin::EditarTipoImp() { Editar(u"EditarTipoImp"_s); }
void TTabelasAdmin::EditarTributo(const QString& Modo) { Editar(u"EditarTributo"_s, Modo); }
void TTabelasAdmin::EditarTribPisCofins(const QString& Modo) { Editar(u"EditarTribPisCofins"_s, Modo); }
void TTabelasAdmin::EditarIpi(const QString& Modo) { Editar(u"EditarIpi"_s, Modo); }
void TTabelasAdmin::EditarNatureza(const QString& Modo) { Editar(u"EditarNatureza"_s, Modo); }
void TTabelasAdmin::EditarTabCEST() { Editar(u"EditarTabCEST"_s); }
void TTabelasAdmin::EditarPisServico() { Editar(u"EditarPisServico"_s); }
void TTabelasAdmin::EditarPisAnp() { Editar(u"EditarPisAnp"_s); }
void TTabelasAdmin::EditarPisCredito() { Editar(u"EditarPisCredito"_s); }
void TTabelasAdmin::EditarPisRetencao() { Editar(u"EditarPisRetencao"_s); }
void TTabelasAdmin::EditarGeneroItem() { Editar(u"EditarGeneroItem"_s); }
void TTabelasAdmin::EditarIbpTax(const QString& Modo, const QString& Versao) {
  // The version is a title suffix too: "25.1.A" is shown after the table's title.
  Editar(u"EditarIbpTax"_s, Modo, Versao);
}
void TTabelasAdmin::EditarSint60A() { Editar(u"EditarSint60A"_s); }
void TTabelasAdmin::EditarIntervencao() { Editar(u"EditarIntervencao"_s); }
void TTabelasAdmin::EditarAfere() { Editar(u"EditarAfere"_s); }
void TTabelasAdmin::EditarBomba() { Editar(u"EditarBomba"_s); }
void TTabelasAdmin::EditarConta() { Editar(u"EditarConta"_s); }
void TTabelasAdmin::EditarBanco() { Editar(u"EditarBanco"_s); }
void TTabelasAdmin::EditarFormaPag(const QString& Modo) { Editar(u"EditarFormaPag"_s, Modo); }
void TTabelasAdmin::EditarCcustoP(const QString& Modo) { Editar(u"EditarCcustoP"_s, Modo); }
void TTabelasAdmin::EditarCcustoS(const QString& Modo) { Editar(u"EditarCcustoS"_s, Modo); }
void TTabelasAdmin::EditarMaster(const QString& Modo) { Editar(u"EditarMaster"_s, Modo); }
void TTabelasAdmin::EditarRateio(const QString& Modo) { Editar(u"EditarRateio"_s, Modo); }
void TTabelasAdmin::EditarBordero() { Editar(u"EditarBordero"_s); }
void TTabelasAdmin::EditarTabOco(const QString& Modo) { Editar(u"EditarTabOco"_s, Modo); }
void TTabelasAdmin::EditarOcorreuHst() { Editar(u"EditarOcorreuHst"_s); }
void TTabelasAdmin::EditarDolar(const QString& Modo) { Editar(u"EditarDolar"_s, Modo); }
void TTabelasAdmin::EditarDescConvenio(const QString& Modo) { Editar(u"EditarDescConvenio"_s, Modo); }
void TTabelasAdmin::EditarEnvelope() { Editar(u"EditarEnvelope"_s); }
void TTabelasAdmin::EditarEstado(const QString& Modo) { Editar(u"EditarEstado"_s, Modo); }
void TTabelasAdmin::EditarCidade() { Editar(u"EditarCidade"_s); }
void TTabelasAdmin::EditarBairro() { Editar(u"EditarBairro"_s); }
void TTabelasAdmin::EditarLogradouro() { Editar(u"EditarLogradouro"_s); }
void TTabelasAdmin::EditarCep(const QString& Modo) { Editar(u"EditarCep"_s, Modo); }
void TTabelasAdmin::EditarPais(const QString& Modo) { Editar(u"EditarPais"_s, Modo); }
void TTabelasAdmin::EditarProfissao() { Editar(u"EditarProfissao"_s); }
void TTabelasAdmin::EditarCivil() { Editar(u"EditarCivil"_s); }
void TTabelasAdmin::EditarSituacao() { Editar(u"EditarSituacao"_s); }
void TTabelasAdmin::EditarTipoSer(const QString& Modo) { Editar(u"EditarTipoSer"_s, Modo); }
void TTabelasAdmin::EditarTipoCli(const QString& Modo) { Editar(u"EditarTipoCli"_s, Modo); }
void TTabelasAdmin::EditarAtividad() { Editar(u"EditarAtividad"_s); }
void TTabelasAdmin::EditarIndica(const QString& Modo) { Editar(u"EditarIndica"_s, Modo); }
void TTabelasAdmin::EditarCiente() { Editar(u"EditarCiente"_s); }
void TTabelasAdmin::EditarMotivoCancela(const QString& Modo) { Editar(u"EditarMotivoCancela"_s, Modo); }
void TTabelasAdmin::EditarTabOcor(const QString& Modo) { Editar(u"EditarTabOcor"_s, Modo); }
void TTabelasAdmin::EditarTransportadora() { Editar(u"EditarTransportadora"_s); }
void TTabelasAdmin::EditarOrgaoExpedidor() { Editar(u"EditarOrgaoExpedidor"_s); }
void TTabelasAdmin::Editardocumento() { Editar(u"Editardocumento"_s); }
void TTabelasAdmin::EditarSetor(const QString& Modo) { Editar(u"EditarSetor"_s, Modo); }
void TTabelasAdmin::EditarDepartamento(const QString& Modo) { Editar(u"EditarDepartamento"_s, Modo); }
void TTabelasAdmin::EditarOrvantaOrganizerDepartamento(const QString& Modo) {
  Editar(u"EditarOrvantaOrganizerDepartamento"_s, Modo);
}
void TTabelasAdmin::EditarFuncao() { Editar(u"EditarFuncao"_s); }
void TTabelasAdmin::EditarVendedorGrupoSalario() { Editar(u"EditarVendedorGrupoSalario"_s); }
void TTabelasAdmin::EditarVendedorSalario() { Editar(u"EditarVendedorSalario"_s); }
void TTabelasAdmin::EditarTreinamento(const QString& Modo) { Editar(u"EditarTreinamento"_s, Modo); }
void TTabelasAdmin::EditarPontoOco() { Editar(u"EditarPontoOco"_s); }
void TTabelasAdmin::EditarFeriado(const QString& Modo) { Editar(u"EditarFeriado"_s, Modo); }
void TTabelasAdmin::EditarPriori() { Editar(u"EditarPriori"_s); }
void TTabelasAdmin::EditarAssunto(const QString& Assunto) {
  // Kept in the screen because Editar has no place for it; concluiAbridor filters by it once the
  // list is open. An empty text lists the subjects unfiltered.
  assunto_ = Assunto;
  Editar(u"EditarAssunto"_s);
}
void TTabelasAdmin::EditarCorreio() { Editar(u"EditarCorreio"_s); }
void TTabelasAdmin::EditarAgendaHistorico() { Editar(u"EditarAgendaHistorico"_s); }
void TTabelasAdmin::EditarQuastroAlerta() { Editar(u"EditarQuastroAlerta"_s); }
void TTabelasAdmin::EditarPesquisaPer() { Editar(u"EditarPesquisaPer"_s); }
void TTabelasAdmin::EditarMesas() { Editar(u"EditarMesas"_s); }
void TTabelasAdmin::EditarObsCoz() { Editar(u"EditarObsCoz"_s); }
void TTabelasAdmin::EditarGrupoBens() { Editar(u"EditarGrupoBens"_s); }
void TTabelasAdmin::EditarSubGrupoBens() { Editar(u"EditarSubGrupoBens"_s); }
void TTabelasAdmin::EditarUsuarios() { Editar(u"EditarUsuarios"_s); }
void TTabelasAdmin::EditarSysInt(const QString& Modo) { Editar(u"EditarSysInt"_s, Modo); }
void TTabelasAdmin::EditarVeiculoFiscal() { Editar(u"EditarVeiculoFiscal"_s); }
void TTabelasAdmin::EditarReceitabruta() { Editar(u"EditarReceitabruta"_s); }

// The variant of Editar for rows that belong to another document. Statement, title and table come
// from AbridorVinculado, worked out from the owner, and the mode is fixed at "M". An unknown name
// or an empty statement opens nothing.
void TTabelasAdmin::editarVinculado(const QString& Nome, const DonoDocumento& Dono) {
  const Abridor* a = AbridorDe(Nome);
  const AberturaVinculada v = AbridorVinculado(Nome, Dono);
  if (!a || v.Sql.isEmpty()) return;
  Geral();
  aplicaBotoes(*a);
  // The owner the before-post rule stamps on every row stored here.
  Tabela->Dono = Dono;
  Tabela->TabGen.SQL.SetText(v.Sql);
  preparaAbridor(*a, u"M"_s);
  DefineTabela(&Tabela->TabGen, &Tabela->DsTabGen, v.Titulo, u"M"_s, QString(), false, QString(), v.Tabela, 0);
  concluiAbridor(*a);
}

void TTabelasAdmin::Editarlocalcargadescarga(const QString& IdVinculo, const QString& TipoDocumento,
                                             const QString& CargaDescarga) {
  // The owner is filled by position: link, document type, destination, then loading or unloading.
  // This opener leaves the destination empty; the transport units and the seals fill it and leave
  // the last one empty.
  editarVinculado(u"Editarlocalcargadescarga"_s, {IdVinculo, TipoDocumento, QString(), CargaDescarga});
}
void TTabelasAdmin::EditarRelacaoReboque(const QString& IdVinculo, const QString& TipoDocumento) {
  editarVinculado(u"EditarRelacaoReboque"_s, {IdVinculo, TipoDocumento, {}, {}});
}
void TTabelasAdmin::EditarCondutores(const QString& IdVinculo, const QString& TipoDocumento) {
  editarVinculado(u"EditarCondutores"_s, {IdVinculo, TipoDocumento, {}, {}});
}
void TTabelasAdmin::EditarValePedagio(const QString& IdVinculo, const QString& TipoDocumento) {
  editarVinculado(u"EditarValePedagio"_s, {IdVinculo, TipoDocumento, {}, {}});
}
void TTabelasAdmin::EditarUfPercurso(const QString& IdVinculo, const QString& TipoDocumento) {
  editarVinculado(u"EditarUfPercurso"_s, {IdVinculo, TipoDocumento, {}, {}});
}
void TTabelasAdmin::EditarReferenciada(const QString& IdVinculo, const QString& TipoDocumento) {
  editarVinculado(u"EditarReferenciada"_s, {IdVinculo, TipoDocumento, {}, {}});
}
void TTabelasAdmin::EditarCpfCnpjAutorizado(const QString& IdVinculo, const QString& TipoDocumento) {
  editarVinculado(u"EditarCpfCnpjAutorizado"_s, {IdVinculo, TipoDocumento, {}, {}});
}
void TTabelasAdmin::EditarunidadeTransporteCarga(const QString& IdVinculo, const QString& TipoDocumento,
                                                 const QString& DestinoVinculo) {
  editarVinculado(u"EditarunidadeTransporteCarga"_s, {IdVinculo, TipoDocumento, DestinoVinculo, {}});
}
void TTabelasAdmin::EditarLacres(const QString& IdVinculo, const QString& TipoDocumento,
                                 const QString& DestinoVinculo) {
  editarVinculado(u"EditarLacres"_s, {IdVinculo, TipoDocumento, DestinoVinculo, {}});
}
void TTabelasAdmin::EditarModulosHalvani(const QString& Modo) { Editar(u"EditarModulosHalvani"_s, Modo); }
void TTabelasAdmin::EditarPerfilBancoStr(const QString& Modo) { Editar(u"EditarPerfilBancoStr"_s, Modo); }
void TTabelasAdmin::EditarCalimoPerfil() { Editar(u"EditarCalimoPerfil"_s); }
// Binds nothing: the screen closes at once.
void TTabelasAdmin::EditarPerfilBase() { Close(); }
