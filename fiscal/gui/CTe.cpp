/*
 * Runs the screen where transport bills (CT-e) are registered, detailed and issued. The register
 * is the dataset Danfe11 behind one grid, the lists under a bill live in Listas, and the issuing
 * functions work on sessao_, which also carries back their answers. The constructor wires the
 * controls, FormShow loads the register through abreRegistro, and DetalharClick opens the bill's
 * lists through abreLista, keyed by idCte. Operations on a bill pass through naLinha, which posts
 * the row, hands over its recno, shows the answer and reloads the register with the query kept in
 * consulta_. A bill has to be posted before its lists or an operation use it, since they work from
 * the stored row.
 */
#include "fiscal/gui/CTe.h"

#include <algorithm>

#include <QDesktopServices>
#include <QFocusEvent>
#include <QFileInfo>
#include <QPixmap>
#include <QTimer>
#include <QUrl>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/F3Combo.h"
#include "common/gui/F3Sql.h"
#include "common/gui/KvCalendario.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/CriadorTabelas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "fiscal/cte/CteOperacoes.h"
#include "fiscal/gui/CTeConfiguracao.h"
#include "fiscal/gui/EsquemasDoServidor.h"
#include "fiscal/gui/FiguraNota.h"
#include "fiscal/nfce/NFCeRegras.h"
#include "platform/KvAbort.h"
#include "platform/KvDialogo.h"
#include "platform/KvItemLista.h"
#include "platform/KvTeclas.h"
#include "platform/gui/KvCanvasGui.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvGrade.h"
#include "reports/gui/PreImp.h"
#include "tables/gui/Tabelas.h"

using namespace ctetela;

namespace {

// Holds the one open screen. QPointer turns null by itself when the form is deleted, so a stale
// address is never returned; the reference lets AbreFormCTe and the destructor assign to it.
QPointer<TFormCTe>& formCTeAberto() {
  static QPointer<TFormCTe> f;
  return f;
}

QString apelidoCTe() { return ApelidoLogado; }

// The status bar's stage is cleared when an operation ends, however it ends.
struct LimpaEtapaCTe {
  // Borrowed, not owned: the label has to outlive the guard, which holds as long as the guard is a
  // local of a method of the form.
  QLabel* Rotulo;
  // Being a destructor, it also runs when an exception leaves the operation.
  ~LimpaEtapaCTe() { Rotulo->clear(); }
};

// Opens the trade name's drop-down when the user enters the field (Tab, a
// click, the previous choice), not when the focus only comes back to it from
// a message or another window.
class EntradaFantasia : public QObject {
public:
  // The field is passed as Dono and becomes the QObject parent, so the filter is deleted with it;
  // installEventFilter itself takes no ownership.
  EntradaFantasia(QObject* Dono, std::function<void()> Abre) : QObject(Dono), abre_(std::move(Abre)) {}

protected:
  // Returns false in each case: the filter only watches, and the field must still receive its
  // focus event to show the cursor and start editing.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::FocusIn) {
      const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
      // Qt reports PopupFocusReason when a pop-up gives the focus back. Without this test, closing
      // a drop-down could open it again at once.
      if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) kv::guarded(abre_);
    }
    return false;
  }

private:
  std::function<void()> abre_;
};

// True while a row is being changed or added. Active() is tested first, so a closed dataset gives
// false.
bool editando(const TDataSet& d) { return d.Active() && (d.State() == dsEdit || d.State() == dsInsert); }

void confirmaGravacao() {
  MostraMensagem(apelidoCTe() + QStringLiteral(", alterações foram salvas!"), QStringLiteral("Sucesso"),
                 QStringLiteral("OK"), 0, clGreen, 5, 0);
}

// Asks a yes/no question. Only the answer text "SIM" counts as yes, so any other result, such as a
// dismissed message, means no.
bool pergunta(const QString& Texto) {
  return MostraMensagem(Texto, QStringLiteral("Responda"), QStringLiteral("?"), 0, clYellow, 0, 0) == u"SIM";
}

// The pictures of the buttons, from the program's "\btn\" folder (jpg: PNG pictures).
constexpr FiguraBotao FigurasCTe[] = {
    {"btnIncluir", "PeqIncluir", false},      {"Detalhar", "F3Editar", false},
    {"btnSalvarDanfe", "Peqgravar", false},   {"BtCancelar", "peqcancelar", false},
    {"ImExcluir", "PeqExcluir", false},       {"DanfFiltroOn", "PeqFiltroOn", false},
    {"btnCriarEnviar", "peqmdfegerar", true}, {"btnStatusServ", "NfeStatus", false},
    {"btnConsultar", "NfeConsulta", false},   {"btnCancNF", "NfeCancelar", false},
    {"btnImprimir", "PeqImprimir", false},    {"ImEmail", "NfeEnviarEmail", false},
    {"DanfExportar", "NfeGerarXml", false},   {"btnVeiculosMenu", "peqveiculo", true},
    {"BtnConfigurar", "PeqConfigurar", false}, {"SelecionarSaida", "PeqSair", false},
    {"btnSalvarDetalhe", "Peqgravar", false}, {"btnSaidaConfig", "PeqSair", false},
    {"imgGerarDentroDetalhe", "peqmdfegerar", true},
};

}  // namespace

TFormCTe* FormCTeAberto() { return formCTeAberto().data(); }

// Keeps a single screen: an open one is brought to the front, with its filter and row untouched. A
// form whose Liberado() is true is passed over and a new one takes its place in formCTeAberto().
void AbreFormCTe() {
  if (TFormCTe* f = FormCTeAberto(); f && !f->Liberado()) {
    f->Show();
    f->SetWindowState(wsMaximized);
    f->BringToFront();
    return;
  }
  // FormShow sets the cursor back to the default once the register is loaded.
  Screen->SetCursor(crHourGlass);
  auto* f = new TFormCTe();
  formCTeAberto() = f;
  f->Show();
}

// Builds the session, the data bindings and the event handlers, but reads no bill: the register is
// first queried in FormShow. Handlers that chain an earlier one copy it at the moment they are
// installed, so the order of those blocks matters.
TFormCTe::TFormCTe(QWidget* owner) : TForm(owner, QStringLiteral("FormCTe")) {
  // Creates the widgets, so it has to come before anything that touches a control.
  setupUi(this);
  // The session of the issuing operations: the component reports its stages
  // in the status bar and shows the DACTE in the report kit's preview.
  sessao_ = std::make_unique<SessaoCTe>();
  const SessaoPrograma programa = SessaoDoPrograma();
  sessao_->Rede = programa.Rede;
  sessao_->Maquina = programa.Maquina;
  sessao_->NumeracaoMultiEmpresa = NumeracaoMultiEmpresa;
  sessao_->PastaPrograma = PastaPrograma;
  sessao_->Apelido = apelidoCTe();
  sessao_->VersaoPrograma = VersaoPrograma;
  // setText only schedules a paint, and the operations run on the interface's thread without
  // returning to the event loop. repaint() draws the stage at once; without it the label would
  // change only after the operation had ended.
  sessao_->Estado = [this](const QString& Etapa) {
    LbEtapa->setText(Etapa);
    LbEtapa->repaint();
  };
  // The pages arrive by reference, so a copy is made for the preview to share; it does not depend
  // on how long the caller keeps its own.
  sessao_->Dacte.Visualiza = [](const kv::rel::Paginas& p) {
    MostraPreImpressao(std::make_shared<const kv::rel::Paginas>(p));
  };
  // The screen's own error handler while it is open; the one before it comes
  // back when the screen is freed.
  manipuladorAnterior_ = kv::manipuladorErroAtual();
  // The handler captures the bare session pointer, so it must be taken down before sessao_ is
  // destroyed; the destructor does that.
  kv::defineManipuladorErro([s = sessao_.get()](const QString& Mensagem) { TrataErroCTe(*s, EKvErro(Mensagem)); });
  SetFormStyle(fsStayOnTop);
  // Changing the flags of a visible window hides it in Qt, so this is done here, before
  // AbreFormCTe calls Show.
  setWindowFlags((windowFlags() & ~Qt::WindowMaximizeButtonHint) | Qt::WindowMinimizeButtonHint |
                 Qt::WindowSystemMenuHint);
  AbrePasta = [](const QString& Pasta) { QDesktopServices::openUrl(QUrl::fromLocalFile(Pasta)); };
  // KvDb may be null; the datasets then get no connection and the form can still be built.
  Danfe11.SetConnection(KvDb ? &KvDb->Rede : nullptr);
  Danfe11.SetName(QStringLiteral("Danfe11"));
  for (size_t i = 0; i < Listas.size(); ++i) {
    Listas[i].SetConnection(KvDb ? &KvDb->Rede : nullptr);
    // The data source keeps the index of its list. The same index is the numeric value of
    // ListaCTe, which is how the grids below find their source.
    FontesListas[i] = std::make_unique<TDataSource>(&Listas[i]);
  }
  for (QFrame* p : {PnFiltro, PnDetalhe, PnCancelamento}) {
    p->setAutoFillBackground(true);
    p->hide();
  }
  PgRespostas->hide();
  // These fields only display the issuer held by the session; MostraEmitente writes them and
  // nothing is read back from them.
  for (QLineEdit* e : TadDadosEmitente->findChildren<QLineEdit*>()) e->setReadOnly(true);
  NfeDenegada->hide();
  LbDenegada->hide();
  PalavrasInteirasBotoes(PnBotoes);
  LyPnBotoes->setSpacing(2);
  LyPnBotoes->setContentsMargins(4, 4, 4, 4);
  LogomarcaKelvor->setMaximumSize(110, 44);
  LogomarcaKelvor->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  const std::pair<QLabel*, nfcetela::Figura> legendas[] = {{BtImagemNfe, nfcetela::Figura::Emitida},
                                                           {NfeContingencia, nfcetela::Figura::Contingencia},
                                                           {NfePendente, nfcetela::Figura::Pendente},
                                                           {NfeCancelada, nfcetela::Figura::Cancelada}};
  for (const auto& [rotulo, f] : legendas) rotulo->setPixmap(ImagemDaFiguraNota(f));
  // The register's cells: the status picture before the number.
  DesenhaRegistroTransporte(DbgNFE, &Danfe11);
  // Hides the tab without removing the page, so its controls still exist and the other pages keep
  // their indexes.
  PgConfigurar->setTabVisible(PgConfigurar->indexOf(TabAquaviario), false);
  for (TMaskEdit* e : {EmissaoInicio, EmissaoFim}) e->SetEditMask(QStringLiteral("99/99/9999 99:99;1;_"));
  NotaFiscalStatus->addItems({QString(), mdfetela::StatusAutorizado, mdfetela::StatusCancelado,
                              QStringLiteral("Encerrado"), mdfetela::StatusPendente,
                              QStringLiteral("Contingência DPEC"), QStringLiteral("Contingência FSDA")});
  // Only presets the filter panel. The first load in FormShow does not read it, so the register
  // may open with bills of other statuses.
  NotaFiscalStatus->setCurrentText(mdfetela::StatusAutorizado);

  // The register and the detail panel's data-aware controls.
  DbgNFE->SetDataSource(&DsDanfe11);
  const std::pair<TDBGrid*, ListaCTe> grades[] = {
      {DBGCOndutores, ListaCTe::Condutores},
      {DbgReboque, ListaCTe::Veiculos},
      {DbgValePedagio, ListaCTe::ValesPedagio},
      {DbGridPassagem, ListaCTe::Passagens},
      {DBGridTabelaObsContribuinte, ListaCTe::ObsContribuinte},
      {DBGridObsfisco, ListaCTe::ObsFisco},
      {DBGridOrdemColeta, ListaCTe::OrdensColeta},
      {DbGridInfCarga, ListaCTe::Cargas},
      {DBGridTabelaSeguro, ListaCTe::Seguros},
      {DbgLacresCabecalho, ListaCTe::LacresCabecalho},
      {DbgNotareferenciada, ListaCTe::Referenciadas},
      {DbgUnidadeTransporte, ListaCTe::UnidadesTransporte},
      {DbgLacresUnidadeTransp, ListaCTe::LacresTransporte},
      {DbgTabelaUnidadeDeCarga, ListaCTe::UnidadesCarga},
      {DbgLacresUnidadeCarga, ListaCTe::LacresCarga},
      {DbgCpfCnpjAutDownload, ListaCTe::Autorizados}};
  for (const auto& [g, l] : grades) {
    g->SetDataSource(FontesListas[static_cast<size_t>(l)].get());
    // A list not edited in the panel is read-only in its grid and is changed through the buttons
    // that open the lookup-table screen.
    g->SetReadOnly(!EditadaNoPainel(l));
  }
  const std::pair<TLigacaoControle*, const char*> campos[] = {
      {DbSerie, "serie"},
      {DbNf, "nf"},
      {DbEmissao, "emissao"},
      {DbTipoServico, "tiposervico"},
      {DbModalidade, "modalidade"},
      {DbTipoEmissao, "tipoemissao"},
      {DbChaveReferenciada, "CHV_CTe_Referenciada"},
      {DbCidade, "cidade"},
      {DbUf, "uf"},
      {DbCidadeDescarga, "cidadedescarregamento"},
      {DbUfDescarga, "ufdescarregamento"},
      {DbCaracAd, "xCaracAd"},
      {DbCaracSer, "xCaracSer"},
      {DbRota, "xRota"},
      {DbOrig, "xOrig"},
      {DbDest, "xDest"},
      {DbTipoDataEntrega, "tipodataentrega"},
      {DbTipoHoraEntrega, "tipohoraentrega"},
      {DbDataEntregaInicio, "dataentregainicio"},
      {DbDataEntregaFim, "dataentregafim"},
      {DbHoraEntregaInicio, "horaentregainicio"},
      {DbHoraEntregaFim, "horaentregafim"},
      {DbDetalheRetirada, "detalheretirada"},
      {DbTipoTomador, "tipotomador"},
      {DbFantasiaTomador, "fantasiatomador"},
      {DbFantasiaRemetente, "fantasiaremetente"},
      {DbFantasiaExpedidor, "fantasiaexpedidor"},
      {DbFantasiaRecebedor, "fantasiarecebedor"},
      {DbFantasiaDestinatario, "fantasiadestinatario"},
      {DbRntrc, "rntrc"},
      {DbCiot, "ciot"},
      {DbLota, "lota"},
      {DbValorCarga, "valortotalcarga"},
      {DbProPred, "propred"},
      {DbOutCat, "xoutcat"},
      {DbVTPrest, "vTPrest"},
      {DbVRec, "vRec"},
      {DbObservacao, "observacao"}};
  for (const auto& [c, f] : campos) {
    // The controls share the register's data source, so the panel follows the current row of
    // Danfe11 and its edits belong to that same row. Posting it from the grid or from the panel is
    // one and the same save.
    c->SetDataSource(&DsDanfe11);
    c->SetDataField(QString::fromLatin1(f));
  }
  const std::pair<TDBComboBox*, QStringList> listas[] = {
      {DbTipoServico, TiposServico()},         {DbModalidade, Modalidades()},
      {DbTipoEmissao, TiposEmissao()},         {DbUf, UfsCTe()},
      {DbUfDescarga, UfsCTe()},                {DbTipoDataEntrega, TiposDataEntrega()},
      {DbTipoHoraEntrega, TiposHoraEntrega()}, {DbTipoTomador, TiposTomador()}};
  for (const auto& [c, l] : listas) c->SetItems(l);
  // The modal: only road for now.
  connect(DbModalidade, &QComboBox::textActivated, this, kv::protegido([this](const QString& Modal) {
            if (Modal == ModalRodoviario) return;
            MostraMensagem(apelidoCTe() + QStringLiteral(", no momento usar somente [RODOVIÁRIO]!"),
                           QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clYellow, 0, 0);
            // A field can only be assigned while the row is in edit or insert.
            if (!editando(Danfe11)) Danfe11.Edit();
            Danfe11.FieldByName(QStringLiteral("modalidade"))->SetAsString(ModalRodoviario);
            // textActivated is emitted for a choice made by the user, not for this call, so the
            // handler does not run again.
            DbModalidade->setCurrentText(ModalRodoviario);
          }));
  // The emission's double click: the server's clock now.
  kv::Eventos(DbEmissao)->OnDblClick = [this](QObject*) {
    if (!Danfe11.Active() || Danfe11.IsEmpty()) return;
    if (!editando(Danfe11)) Danfe11.Edit();
    Danfe11.FieldByName(QStringLiteral("emissao"))->SetAsDateTime(AgoraServidor(Danfe11.Connection()).DataHora);
  };
  // The trade names: the customers' drop-down under the field, then the next one.
  const std::array<QWidget*, 6> fantasias = {DbFantasiaTomador, DbFantasiaRemetente, DbFantasiaExpedidor,
                                             DbFantasiaRecebedor, DbFantasiaDestinatario, DbTipoTomador};
  // Stops one short of the end: the last entry, DbTipoTomador, is only a destination. With six
  // entries i runs from 0 to 4, and the last pair is DbFantasiaDestinatario followed by
  // DbTipoTomador. The entries before the last must be TDBEdit, as the cast below assumes.
  for (size_t i = 0; i + 1 < fantasias.size(); ++i) {
    auto* campo = static_cast<TDBEdit*>(fantasias[i]);
    QWidget* proximo = fantasias[i + 1];
    campo->installEventFilter(new EntradaFantasia(campo, [this, campo, proximo] {
      // Focus may reach the field with no bill loaded or with the panel hidden; no drop-down opens
      // then.
      if (!Danfe11.Active() || Danfe11.IsEmpty() || !PnDetalhe->isVisible()) return;
      // The field's lower left corner in screen coordinates, where the drop-down starts. It is as
      // wide as the field and ten times as high: a field 24 pixels high gives a list of 240.
      const QPoint p = campo->mapToGlobal(QPoint(0, campo->height()));
      MostraComboF3(QStringLiteral("cliente"), QStringLiteral("rede"), QStringLiteral("fantasia"), QString(),
                    campo->width(), p.x(), p.y(), campo->height() * 10, nullptr, false, campo->Field(), 0, proximo);
    }));
  }

  // The record rule before every post of the register.
  Danfe11.BeforePost = [this](TDataSet* d) {
    // Runs for each post of the register, whichever button, key or operation caused it. A refusal
    // points at the column, shows the reason and aborts, so callers such as recnoFocado or
    // DetalharClick stop there too.
    const RecusaConhecimento r = ConfereConhecimento(d, Danfe11.Connection(), apelidoCTe());
    if (r.vazia()) return;
    // The refused column may be one that only the detail panel shows and the grid lacks. The
    // lookup then fails, which must not keep the message below from appearing.
    try {
      DbgNFE->SetSelectedIndex(IndiceColunaGrade(DbgNFE, r.Coluna));
    } catch (const EKvErro&) {
    }
    MostraMensagem(apelidoCTe() + r.Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0,
                   r.Vermelha ? clRed : clYellow, 0, 0, DbgNFE);
    DbgNFE->setFocus();
    // Stops the post: the row stays in edit with what was typed, ready to be corrected.
    Abort();
  };
  OnShow = [this](QObject* s) { FormShow(s); };
  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
  kv::Eventos(DbgNFE)->OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { DbgNFEKeyDown(s, k, sh); };
  auto clique = [](QWidget* w, auto f) { kv::Eventos(w)->OnClick = f; };
  clique(btnIncluir, [this](QObject* s) { btnIncluirClick(s); });
  clique(Detalhar, [this](QObject* s) { DetalharClick(s); });
  // Both save buttons, in the toolbar and in the detail panel, share one handler, so pending list
  // rows are stored from either place.
  clique(btnSalvarDanfe, [this](QObject* s) { btnSalvarDetalheClick(s); });
  clique(btnSalvarDetalhe, [this](QObject* s) { btnSalvarDetalheClick(s); });
  clique(BtCancelar, [this](QObject*) {
    if (editando(Danfe11)) Danfe11.Cancel();
  });
  clique(ImExcluir, [this](QObject* s) { ImExcluirClick(s); });
  clique(SelecionarSaida, [this](QObject* s) { SelecionarSaidaClick(s); });
  clique(DanfFiltroOn, [this](QObject*) { mostraPainel(PnFiltro, NotaFiscalNumero); });
  clique(DanfExportar, [this](QObject* s) { DanfExportarClick(s); });
  clique(btnSaidaConfig, [this](QObject* s) { SaidaDetalheClick(s); });
  clique(btnCriarEnviar, [this](QObject* s) { btnCriarEnviarClick(s); });
  clique(imgGerarDentroDetalhe, [this](QObject* s) { btnCriarEnviarClick(s); });
  clique(btnImprimir, [this](QObject* s) { btnImprimirClick(s); });
  clique(btnStatusServ, [this](QObject* s) { btnStatusServClick(s); });
  clique(btnConsultar, [this](QObject* s) { btnConsultarClick(s); });
  clique(btnCancNF, [this](QObject* s) { btnCancNFClick(s); });
  clique(BtnConfigurar, [this](QObject* s) { BtnConfigurarClick(s); });
  clique(ImEmail, [this](QObject*) { naLinha([this](int Recno) { EnviaEmailCTe(*sessao_, Recno); }); });
  clique(CancelamentoSiga, [this](QObject* s) { CancelamentoSigaClick(s); });
  clique(CancelamentoSaida, [this](QObject*) { SaidaGeral(); });
  connect(EdMotivoCancelamento, &QPlainTextEdit::textChanged, this,
          kv::protegido([this] { EdMotivoCancelamentoChange(EdMotivoCancelamento); }));
  clique(btnVeiculosMenu, [](QObject*) { (new TTabelasAdmin())->EditarVeiculoFiscal(); });
  clique(FiltroSiga, [this](QObject* s) { FiltroSigaClick(s); });
  clique(CancelaFiltro, [this](QObject* s) { CancelaFiltroClick(s); });
  clique(FiltroSaida, [this](QObject*) { SaidaGeral(); });
  for (const auto& [rotulo, edicao] : {std::pair{LbEmissaoInicio, EmissaoInicio}, std::pair{LbEmissaoFim, EmissaoFim}})
    clique(rotulo, [rotulo, edicao](QObject*) {
      const QPoint p = rotulo->mapToGlobal(QPoint(rotulo->width(), 0));
      MostraCalendario(edicao, nullptr, p.y(), p.x());
    });
  for (QWidget* e : {static_cast<QWidget*>(NotaFiscalNumero), static_cast<QWidget*>(EdtChaveAcesso),
                     static_cast<QWidget*>(EmissaoInicio), static_cast<QWidget*>(EmissaoFim)}) {
    kv::Eventos(e)->OnEnter = [e](QObject*) { ColoreCampo(QStringLiteral("1"), e, clInfoBk, clWindow, clSilver, clSilver); };
    kv::Eventos(e)->OnExit = [e](QObject*) { ColoreCampo(QStringLiteral("0"), e, clInfoBk, clWindow, clSilver, clSilver); };
  }

  // Lists edited through the lookup-table screen.
  clique(BtnIncluirMotorista, [this](QObject*) {
    vinculo([this](TTabelasAdmin* t) { t->EditarCondutores(idCte(), TipoCTe); }, ListaCTe::Condutores);
  });
  clique(BtnReboque, [this](QObject*) {
    vinculo([this](TTabelasAdmin* t) { t->EditarRelacaoReboque(idCte(), TipoCTe); }, ListaCTe::Veiculos);
  });
  clique(btnIncluirValePedagio, [this](QObject*) {
    vinculo([this](TTabelasAdmin* t) { t->EditarValePedagio(idCte(), TipoCTe); }, ListaCTe::ValesPedagio);
  });
  clique(btnLacresCabecalho, [this](QObject*) {
    // The seals are stored under the bill's id; with no bill there is no owner to give them.
    if (idCte().isEmpty()) return;
    vinculo([this](TTabelasAdmin* t) { t->EditarLacres(idCte(), TipoCTe, QStringLiteral("Cabeçalho")); },
            ListaCTe::LacresCabecalho);
  });
  clique(btnIncluirDownloadAutorizados, [this](QObject*) {
    if (idCte().isEmpty()) return;
    vinculo([this](TTabelasAdmin* t) { t->EditarCpfCnpjAutorizado(idCte(), TipoCTe); }, ListaCTe::Autorizados);
  });
  const QString registro = QStringLiteral("Deseja excluir o registro selecionado?");
  clique(BtnExcluirMotorista, [this, registro](QObject*) { excluiLinha(ListaCTe::Condutores, registro); });
  clique(btnExcluirValePedagio, [this, registro](QObject*) { excluiLinha(ListaCTe::ValesPedagio, registro); });
  clique(btnExcluirLacresCabecalho, [this](QObject*) {
    excluiLinha(ListaCTe::LacresCabecalho, QStringLiteral("Excluir o lacre selecionado?"));
  });
  clique(btnExcluirDownloadAutorizados, [this](QObject*) {
    TZQuery& q = Lista(ListaCTe::Autorizados);
    // excluiLinha makes the same test, but the question built below already reads a field of the
    // current row.
    if (!q.Active() || q.IsEmpty()) return;
    excluiLinha(ListaCTe::Autorizados, apelidoCTe() + QStringLiteral(", deseja excluir o CPF/CNPJ [") +
                                           q.FieldByName(QStringLiteral("cpf_cnpj"))->AsString() + QStringLiteral("] ?"));
  });
  clique(BtnExcluirReboque, [this](QObject*) {
    // Only the link row goes; the vehicle stays in the register.
    TZQuery& r = Lista(ListaCTe::Veiculos);
    if (!r.Active() || r.IsEmpty() || !pergunta(QStringLiteral("Deseja excluir o reboque selecionado?"))) return;
    // The row's recnoreboque is the key of the link in relacaoreboque, so the delete goes straight
    // to that table instead of through the dataset.
    ExecutaSqlLancamento(QStringLiteral("delete from relacaoreboque where recno=:recno"),
                         {{QStringLiteral("recno"), r.FieldByName(QStringLiteral("recnoreboque"))->AsInteger()}},
                         Danfe11.Connection());
    // The delete did not pass through the dataset, which would go on showing the removed row until
    // reopened.
    abreLista(ListaCTe::Veiculos, idCte());
  });

  // Lists edited in place.
  ligaListaNoPainel(ListaCTe::Passagens, DbGridPassagem, btnIncluirPassagem, btnGravarPassagem, btnExcluirPassagem,
                    false, false);
  ligaListaNoPainel(ListaCTe::ObsContribuinte, DBGridTabelaObsContribuinte, btnIncluirObsContribuinte,
                    btnSalvarObsContribuinte, btnExcluirObsContribuinte, true, true);
  ligaListaNoPainel(ListaCTe::ObsFisco, DBGridObsfisco, btnIncluirObsFisco, btnSalvarObsFisco, btnExcluirObsFisco,
                    true, true);
  ligaListaNoPainel(ListaCTe::OrdensColeta, DBGridOrdemColeta, btnIncluirOrdemColeta, btnSalvarOrdemColeta,
                    btnExcluirOrdemColeta, true, true);
  ligaListaNoPainel(ListaCTe::Cargas, DbGridInfCarga, btnIncluirCarga, btnGravarCarga, btnExcluirCarga, true, true);
  ligaListaNoPainel(ListaCTe::Seguros, DBGridTabelaSeguro, btnIncluirSeguro, btnGravarSeguro, btnExcluirSeguro, true,
                    true);
  // guardaTeclas replaces a grid's OnKeyDown instead of chaining it. These calls must therefore
  // stay ahead of the insurer's F3 handler below, which keeps the handler found here and calls it
  // for the other keys.
  guardaTeclas(DBGridOrdemColeta, true);
  guardaTeclas(DBGridTabelaSeguro, true);
  guardaTeclas(DbGridInfCarga, false);
  guardaTeclas(DbGridPassagem, false);
  guardaTeclas(DBGridTabelaObsContribuinte, false);
  guardaTeclas(DBGridObsfisco, false);
  // F3 on the insurer's name: the suppliers by trade name.
  kv::Eventos(DBGridTabelaSeguro)->OnKeyDown = [this, anterior = kv::Eventos(DBGridTabelaSeguro)->OnKeyDown](
                                                   QObject* s, int& Key, TShiftState sh) {
    const TField* f = DBGridTabelaSeguro->SelectedField();
    // The field is compared by name, not by column position, so reordering the columns does not
    // move the shortcut.
    if (Key == VK_F3 && f && f->FieldName().compare(u"xSeg", Qt::CaseInsensitive) == 0) {
      Key = 0;
      TZQuery& q = Lista(ListaCTe::Seguros);
      // The help writes the chosen name into xSeg, which needs the row in edit or insert.
      if (!editando(q)) q.Edit();
      AbreAjudaF3(QStringLiteral("Fornec"), QStringLiteral("rede"), QStringLiteral("Fantasia"), QStringLiteral("cgc"),
                  QString(), QStringLiteral("Relação de Fornecedores"), 60, 35, 0, 450,
                  q.FieldByName(QStringLiteral("xSeg")), QStringLiteral("Fantasia"), QString(), nullptr);
      return;
    }
    if (anterior) anterior(s, Key, sh);
  };
  // The cargo quantities' first column and the insurance's pick lists.
  const std::tuple<TDBGrid*, ListaCTe, QStringList> picks[] = {
      {DbGridInfCarga, ListaCTe::Cargas, UnidadesCarga()}, {DBGridTabelaSeguro, ListaCTe::Seguros, ResponsaveisSeguro()}};
  for (const auto& [g, l, itens] : picks)
    Lista(l).AfterOpen = [g = g, itens = itens](TDataSet*) {
      // The list may open before its grid has columns. abreLista calls AfterOpen again after
      // rebuilding them, and the pick list is set at that point.
      if (g->Columns().Count() == 0) return;
      TColumn* c = g->Columns()[0];
      // The pick list belongs to the column object, and abreLista creates new columns at each
      // opening, so it has to be assigned each time.
      c->PickList = itens;
      // The column keeps one item of its list, as the build reads it: a text
      // typed is the item it stands for, or refused with the value kept.
      if (TField* f = c->Field())
        f->OnSetText = [itens](TField* Campo, const QString& Texto) {
          // Blank text is accepted and empties the field; only text that matches no item is
          // refused.
          if (Texto.trimmed().isEmpty()) return Campo->SetAsString(QString());
          // The list's own spelling is stored, not what was typed. A negative index means that no
          // item matched.
          if (const int i = kv::ItemDoTexto(itens, Texto); i >= 0) return Campo->SetAsString(itens.at(i));
          MostraMensagem(apelidoCTe() + QStringLiteral(" [") + Texto +
                             QStringLiteral("] está incorreto, esse campo só pode ser alterado clicando e escolhendo "
                                            "entre as opções disponíveis !!!"),
                         QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clYellow, 0, 0);
          Abort();  // the grid is told the text was not taken
        };
    };

  // The documents tab.
  clique(btnIncluirDocumento, [this](QObject* s) { IncluirDocumentoClick(s); });
  clique(btnExcluirDocumento, [this](QObject* s) { ExcluirDocumentoClick(s); });
  // Maps the grid last entered to the list that the Include and Delete buttons of the documents
  // tab act on. Entering the cargo grid also selects the referenced notes.
  const std::pair<TDBGrid*, AlvoDocumentos> alvos[] = {
      {DbgNotareferenciada, AlvoDocumentos::Referenciadas},
      {DbgUnidadeTransporte, AlvoDocumentos::UnidadesTransporte},
      {DbgLacresUnidadeTransp, AlvoDocumentos::LacresTransporte},
      {DbgTabelaUnidadeDeCarga, AlvoDocumentos::UnidadesCarga},
      {DbgLacresUnidadeCarga, AlvoDocumentos::LacresCarga},
      {DbGridInfCarga, AlvoDocumentos::Referenciadas}};
  for (const auto& [g, a] : alvos) {
    auto anterior = kv::Eventos(g)->OnEnter;
    kv::Eventos(g)->OnEnter = [this, a = a, anterior](QObject* s) {
      // The target has to be remembered because the shared buttons are not told which grid the
      // user came from.
      AlvoDocs = a;
      if (anterior) anterior(s);
    };
  }
  // The cascade: a scroll in a parent list reopens the lists under it (an
  // empty list scrolls nowhere, so its children are emptied with it).
  Lista(ListaCTe::Referenciadas).AfterScroll = [this](TDataSet*) {
    // For a note with transport units, the new list's own AfterScroll loads the seals and cargo
    // units, and the cargo units' scroll loads theirs. For a note without units none of that
    // happens, so the three lower lists are emptied here.
    abreLista(ListaCTe::UnidadesTransporte, chaveDaLista(ListaCTe::Referenciadas, "id_referencia"));
    if (Lista(ListaCTe::UnidadesTransporte).IsEmpty())
      for (ListaCTe l : {ListaCTe::LacresTransporte, ListaCTe::UnidadesCarga, ListaCTe::LacresCarga}) abreLista(l, {});
  };
  Lista(ListaCTe::UnidadesTransporte).AfterScroll = [this](TDataSet*) {
    // Read once, since the seals and the cargo units both hang from the same transport unit.
    const QString unidade = chaveDaLista(ListaCTe::UnidadesTransporte, "id_undtransporte");
    abreLista(ListaCTe::LacresTransporte, unidade);
    abreLista(ListaCTe::UnidadesCarga, unidade);
    if (Lista(ListaCTe::UnidadesCarga).IsEmpty()) abreLista(ListaCTe::LacresCarga, {});
  };
  Lista(ListaCTe::UnidadesCarga).AfterScroll = [this](TDataSet*) {
    // The key column of a cargo unit is also called id_undtransporte. The value must be taken from
    // the UnidadesCarga list; the column of the same name in UnidadesTransporte identifies a
    // different row.
    abreLista(ListaCTe::LacresCarga, chaveDaLista(ListaCTe::UnidadesCarga, "id_undtransporte"));
  };
  // Pages that load their lists when shown.
  kv::Eventos(PgRodoviario)->OnChange = [this](QObject*) {
    if (PgRodoviario->currentWidget() == TabVeiculoTracao) abreLista(ListaCTe::LacresCabecalho, idCte());
  };
  kv::Eventos(PgCTeNormal)->OnChange = [this](QObject*) {
    if (PgCTeNormal->currentWidget() == TabInfDocumentos) AbreDocumentos();
  };
  kv::Eventos(PgConfigurar)->OnChange = [this](QObject*) {
    if (PgConfigurar->currentWidget() == TabDownload) {
      // A failure here leaves the page empty.
      try {
        abreLista(ListaCTe::Autorizados, idCte());
      } catch (...) {
      }
    }
    // Changing the outer page does not fire the inner control's OnChange. If the inner page was
    // already on the vehicle or the documents, its lists must be loaded from here.
    if (PgConfigurar->currentWidget() == TabRodoviario && PgRodoviario->currentWidget() == TabVeiculoTracao)
      abreLista(ListaCTe::LacresCabecalho, idCte());
    if (PgConfigurar->currentWidget() == TabCTeNormal && PgCTeNormal->currentWidget() == TabInfDocumentos)
      AbreDocumentos();
  };


  // The company lists: the companies the user sees.
  if (KvDb) {
    TZConnection* tmp = EscolheConexao(&KvDb->Tmp, &KvDb->Rede);
    PreencheComboSql(NotaFiscalEmpresa, tmp, NomeTabelaMaquina(QStringLiteral("tempempresav")),
                     QStringLiteral("Descricao"), QString(), QString(), true, true);
  }
  CarregaFigurasBotoes(this, FigurasCTe);
  // The check at the opening: the schemas.
  // The schemas missing: the program offers their download from the update server.
  VerificacoesAberturaCTe(*sessao_, [](const QString& Pasta, const QString& Arquivo) {
    return BaixaEsquemasDoServidor(Pasta, Arquivo, true);
  });
}

TFormCTe::~TFormCTe() {
  // The destructor's body runs before the members are destroyed, so the handler that points at
  // sessao_ is gone before the session is.
  kv::defineManipuladorErro(manipuladorAnterior_);
  // Another screen may already have taken the slot while this one was waiting to be deleted; its
  // entry must not be cleared.
  if (formCTeAberto() == this) formCTeAberto() = nullptr;
}

// Unsaved edits are dropped without asking; the question about saving belongs to
// SelecionarSaidaClick, which runs before Close. caFree has the form deleted, and the destructor
// then restores the error handler.
void TFormCTe::FormClose(QObject*, TCloseAction& Action) {
  fechaListas();
  if (editando(Danfe11)) Danfe11.Cancel();
  Danfe11.Close();
  Action = caFree;
}

// Gives a list edited in its own grid the rules for posting, adding, saving and deleting. The
// handlers keep a reference to the query, which is an element of Listas and so lasts as long as
// the form. ConfirmaGravacao shows a message after a save; PerguntaExclusao asks before a delete.
void TFormCTe::ligaListaNoPainel(ListaCTe L, TDBGrid* Grade, QWidget* Incluir, QWidget* Gravar, QWidget* Excluir,
                                 bool ConfirmaGravacao, bool PerguntaExclusao) {
  TZQuery& q = Lista(L);
  q.BeforePost = [this, &q](TDataSet* d) {
    // Runs for new and changed rows alike, before the test below, so a row stored later already
    // carries the bill's id.
    CarimbaLinhaCTe(d, idCte());
    // A new row the grid posts on its own (the user leaving it) is stored as
    // Gravar stores it, in the posting that reads the bill under lock; the row
    // stays in insert until then.
    if (d->State() == dsInsert && !EmLancamento(Danfe11.Connection())) {
      // A dataset cannot start another post from inside BeforePost, so this one is aborted and the
      // save waits for the event loop. gravaLinhaDaLista then posts again inside a posting,
      // EmLancamento is true and the row goes through. The timer is bound to the form and is
      // dropped if the form is deleted first.
      QTimer::singleShot(0, this, kv::protegido([this, &q] { gravaLinhaDaLista(q); }));
      Abort();
    }
  };
  kv::Eventos(Incluir)->OnClick = [&q, Grade](QObject*) {
    if (!q.Active()) return;
    q.Append();
    Grade->setFocus();
    Grade->SetSelectedIndex(0);
  };
  kv::Eventos(Gravar)->OnClick = [this, &q, ConfirmaGravacao](QObject*) {
    // False when no row was being edited or when the bill no longer exists; neither may be
    // announced as saved.
    if (!gravaLinhaDaLista(q)) return;
    if (ConfirmaGravacao) confirmaGravacao();
  };
  kv::Eventos(Excluir)->OnClick = [this, &q, L, PerguntaExclusao](QObject*) {
    if (!q.Active() || q.IsEmpty()) return;
    if (PerguntaExclusao) excluiLinha(L, QStringLiteral("Deseja excluir o registro selecionado?"));
    else q.Delete();
  };
}

// Installs the key rules of a list grid, replacing its OnKeyDown. With EnterGrava, Enter walks
// through the columns and stores the row at the last one. Setting Key to 0 keeps the grid from
// acting on the key.
void TFormCTe::guardaTeclas(TDBGrid* Grade, bool EnterGrava) {
  kv::Eventos(Grade)->OnKeyDown = [this, Grade, EnterGrava](QObject*, int& Key, TShiftState Shift) {
    TDataSet* d = Grade->DataSet();
    // Combinations with Shift, Ctrl or Alt are left to the grid.
    if (!d || !d->Active() || Shift) return;
    const int colunas = Grade->QuantasColunasVisiveis();
    // SelectedIndex counts from 0: with three visible columns the last one is 2. The comparison
    // also holds when no column is visible.
    const bool ultimaColuna = Grade->SelectedIndex() >= colunas - 1;
    if (Key == VK_RETURN && EnterGrava) {
      Key = 0;
      if (!ultimaColuna) {
        Grade->SetSelectedIndex(Grade->SelectedIndex() + 1);
        return;
      }
      // With three columns, Enter goes from 0 to 1 and from 1 to 2; on 2 it returns to 0 and
      // stores the row.
      Grade->SetSelectedIndex(0);
      gravaLinhaDaLista(*d);
      return;
    }
    const TeclaGrade tecla = Key == VK_INSERT ? TeclaGrade::Insert
                             : Key == VK_DOWN ? TeclaGrade::Baixo
                             : Key == VK_TAB  ? TeclaGrade::Tab
                                              : TeclaGrade::Outra;
    // An empty grid counts as being on its last line. ActiveRow counts from 0, so with five rows
    // displayed the last is 4.
    const bool ultimaLinha = d->IsEmpty() || d->ActiveRow() >= d->DisplayRowCount() - 1;
    if (EngoleTeclaGrade(tecla, !Grade->ReadOnly(), ultimaLinha, ultimaColuna)) Key = 0;
  };
}

void TFormCTe::DefinirEmpresa(const QString& Empresa) {
  // The company must be set first, because MostraEmitente reads the issuer from the session.
  DefinirEmpresaCTe(*sessao_, Empresa);
  MostraEmitente();
}

void TFormCTe::MostraEmitente() {
  const cte::Emitente& e = sessao_->Emitente.Emitente;
  // A zero CEP or city code means not filled and shows as blank. Otherwise the CEP is padded to
  // eight digits, since the number loses its leading zero: 1310100 shows as "01310100".
  const std::pair<QLineEdit*, QString> campos[] = {
      {EdtEmitCnpj, e.CNPJ},
      {EdtEmitIE, e.IE},
      {EdtEmitIM, sessao_->Emitente.InscricaoMunicipal},
      {EdtEmitRazaoSocial, e.xNome},
      {EdtEmitFantasia, e.xFant},
      {EdtEmitTelefone, e.fone},
      {EdtEmitCep, e.CEP ? QStringLiteral("%1").arg(e.CEP, 8, 10, QChar(u'0')) : QString()},
      {EdtEmitEndereco, e.xLgr},
      {EdtEmitNumero, e.nro},
      {EdtEmitComplemento, e.xCpl},
      {EdtEmitBairro, e.xBairro},
      {EdtEmitCodigoCidade, e.cMun ? QString::number(e.cMun) : QString()},
      {EdtEmitCidade, e.xMun},
      {EdtEmitUF, e.UF}};
  for (const auto& [campo, valor] : campos) {
    campo->setText(valor);
    // Setting a text leaves the cursor at its end, which would show only the tail of a long name;
    // this brings its start into view.
    campo->setCursorPosition(0);
  }
}

// ---------------------------------------------------------------------------
// Register
// ---------------------------------------------------------------------------

void TFormCTe::abreRegistro(const ConsultaCTe& Consulta) {
  // Kept so that the register can be reloaded and exported with the same query. AtualizaRegistro
  // passes consulta_ itself, so the member must not be cleared before the argument has been read.
  consulta_ = Consulta;
  Danfe11.Close();
  AbreConsultaParametros(&Danfe11, Danfe11.Connection(), Consulta.Sql, Consulta.Parametros);
  struct Coluna {
    const char* campo;
    const char* titulo;
    int largura;
    bool leitura;
  };
  // The order here is the order of the grid's columns. leitura marks those the user cannot type
  // in.
  static const Coluna colunas[] = {
      {"operador", "Operador", 12, true},        {"empresa", "Empresa [F3]", 15, false},
      {"emissao", "Emissão", 16, false},          {"natureza", "Natureza [F3]", 12, false},
      {"serie", "Série", 4, false},               {"nf", "Número", 14, false},
      {"CHV_CTe", "Chave de acesso", 46, true},   {"autorizacao", "Autorização", 14, true},
      {"ambiente", "Ambiente", 12, true}};
  // Detached while the columns are rebuilt, so the grid does not work on a half-made set; it is
  // attached again at the end.
  DbgNFE->SetDataSource(nullptr);
  DbgNFE->Columns().Clear();
  for (const Coluna& c : colunas) {
    TField* f = Danfe11.FindField(QString::fromLatin1(c.campo));
    // A query without this column simply leaves it out of the grid.
    if (!f) continue;
    // Set before the grid's column is created, as its title is read back from the label.
    f->SetDisplayLabel(QString::fromUtf8(c.titulo));
    f->SetDisplayWidth(c.largura);
    // The operator is read-only in the grid only: the record rule writes it.
    f->SetReadOnly(c.leitura && f->FieldName().compare(u"operador", Qt::CaseInsensitive) != 0);
    TColumn* col = DbgNFE->Columns().Add();
    col->SetFieldName(f->FieldName());
    col->Title.Caption = f->DisplayLabel();
    col->ReadOnly = c.leitura;
    // Characters times the font's average width, plus 12 pixels of margin: 14 characters at 7
    // pixels give 110.
    col->SetWidth(c.largura * DbgNFE->fontMetrics().averageCharWidth() + 12);
  }
  TField* emissao = Danfe11.FieldByName(QStringLiteral("emissao"));
  // In this notation "nn" stands for the minutes, as "mm" is the month.
  emissao->SetDisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn"));
  emissao->SetEditMask(QStringLiteral("99/99/9999 99:99;1;_"));
  for (const char* c : {"valortotalcarga", "vTPrest", "vRec"})
    Danfe11.FieldByName(QString::fromLatin1(c))->SetDisplayFormat(QStringLiteral("#,##0.00"));
  // The company only through its lookup (F3).
  Danfe11.FieldByName(QStringLiteral("empresa"))->OnSetText = [](TField*, const QString&) {
    // This handler takes the place of storing the typed text and stores nothing, so the field
    // keeps the company it had.
    MostraMensagem(apelidoCTe() + QStringLiteral(", este campo só pode ser alterado por F3 !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  };
  DbgNFE->SetDataSource(&DsDanfe11);
  FormataTituloGrade(DbgNFE, clNavy, clWhite, -1);
}

void TFormCTe::AtualizaRegistro() {
  // The key is read before the reload, which closes the dataset and loses the current row.
  const QString recno =
      Danfe11.Active() && !Danfe11.IsEmpty() ? Danfe11.FieldByName(QStringLiteral("recno"))->AsString() : QString();
  abreRegistro(consulta_);
  // The bill may no longer match the query, for example after its status changed under a status
  // filter. Locate then finds nothing and the cursor stays where the reload left it.
  if (!recno.isEmpty()) Danfe11.Locate(QStringLiteral("recno"), recno, {});
}

void TFormCTe::FormShow(QObject*) {
  abreRegistro(SqlConhecimentosRecentes(EmpresaLogada));
  // The newest bill's company is made current (its certificate checked) as on
  // the MDF-e screen; an empty register waits for the first operation.
  if (!Danfe11.IsEmpty()) DefinirEmpresa(Danfe11.FieldByName(QStringLiteral("empresa"))->AsString());
  SetWindowState(wsMaximized);
  Screen->SetCursor(crDefault);
  if (Variaveis && !Variaveis->LogomarcaKelvor.Empty())
    LogomarcaKelvor->setPixmap(QPixmap::fromImage(Variaveis->LogomarcaKelvor.Picture())
                                   .scaled(LogomarcaKelvor->maximumSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  DbgNFE->setFocus();
}

// Posts the bill if it is being edited. The record rule in BeforePost may abort, which also stops
// the method that called.
void TFormCTe::posta() {
  if (editando(Danfe11)) Danfe11.Post();
}

// Stores rows still open in these five lists. The first that cannot be stored aborts, so
// btnSalvarDetalheClick does not go on to save the bill and report success.
void TFormCTe::postaListas() {
  for (ListaCTe l : {ListaCTe::ObsContribuinte, ListaCTe::ObsFisco, ListaCTe::OrdensColeta, ListaCTe::Cargas,
                     ListaCTe::Seguros})
    if (editando(Lista(l)) && !gravaLinhaDaLista(Lista(l))) Abort();
}

// Stores the row being edited and returns true only if it was written. A changed row is posted
// directly; a new one goes through GravaLinhaDoConhecimento under the bill's id, and if that
// refuses, the row is cancelled.
bool TFormCTe::gravaLinhaDaLista(TDataSet& Linha) {
  if (!editando(Linha)) return false;
  // Moves text still sitting in a grid's editor into the record; without it the last cell typed
  // could be missed.
  Linha.UpdateRecord();
  if (Linha.State() != dsInsert) {
    Linha.Post();
    return true;
  }
  if (GravaLinhaDoConhecimento(Danfe11.Connection(), &Linha, idCte())) return true;
  // The bill is gone: the row typed under it has nothing to be stored under.
  MostraMensagem(apelidoCTe() + RecusaConhecimentoExcluido(), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed,
                 0, 0);
  Linha.Cancel();
  return false;
}

void TFormCTe::fechaListas() {
  // The passages and the insurance stay open until the next opening reloads them.
  for (int i = 0; i < QuantasListasCTe; ++i) {
    // Relies on the ListaCTe values running from 0 to QuantasListasCTe - 1 without gaps, in the
    // order of Listas.
    const auto l = static_cast<ListaCTe>(i);
    if (l == ListaCTe::Passagens || l == ListaCTe::Seguros) continue;
    // Drops an unfinished row before the close, so it is not posted and BeforePost does not run.
    if (editando(Listas[static_cast<size_t>(i)])) Listas[static_cast<size_t>(i)].Cancel();
    Listas[static_cast<size_t>(i)].Close();
  }
}

// Adds a bill and opens the company lookup at once, since the company cannot be typed.
void TFormCTe::btnIncluirClick(QObject*) {
  if (!Danfe11.Active()) return;
  Danfe11.Append();
  DbgNFE->setFocus();
  DbgNFE->SetSelectedIndex(IndiceColunaGrade(DbgNFE, QStringLiteral("empresa")));
  // The key handler takes the key by reference and clears it, so a variable is needed rather than
  // the constant.
  int f3 = VK_F3;
  DbgNFEKeyDown(DbgNFE, f3, {});
}

// Key rules of the register. F3 opens the lookup of the nature or company column and moves on,
// Enter walks through the columns, and the remaining keys without a modifier go through
// EngoleTeclaGrade. A key handled here is set to 0 so the grid does not act on it as well.
void TFormCTe::DbgNFEKeyDown(QObject*, int& Key, TShiftState Shift) {
  if (!Danfe11.Active()) return;
  const TField* campo = DbgNFE->SelectedField();
  // Lower-cased so the comparisons below do not depend on how the query spells the column; empty
  // when no column is selected.
  const QString nome = campo ? campo->FieldName().toLower() : QString();
  auto vaiParaOLado = [this] {
    // Wraps from the last column to the first: with nine columns, index 8 goes to 0. The test on n
    // avoids a remainder by zero.
    const int n = DbgNFE->QuantasColunasVisiveis();
    if (n > 0) DbgNFE->SetSelectedIndex((DbgNFE->SelectedIndex() + 1) % n);
  };
  auto edita = [this] {
    if (!editando(Danfe11)) Danfe11.Edit();
  };
  if (Key == VK_F3 && nome == u"natureza") {
    Key = 0;
    edita();
    AbreAjudaF3(QStringLiteral("Natureza"), QStringLiteral("rede"), QStringLiteral("Codigo"),
                QStringLiteral("Descricao"), QString(), QStringLiteral("Natureza da Operação"), 20, 75, 0, 450,
                Danfe11.FieldByName(QStringLiteral("natureza")), QStringLiteral("Codigo"), QString(), nullptr,
                QString(), true, QStringLiteral("Natureza"), QStringLiteral("vernatureza"));
    vaiParaOLado();
  } else if (Key == VK_F3 && nome == u"empresa") {
    Key = 0;
    edita();
    AbreAjudaF3(NomeTabelaMaquina(QStringLiteral("tempempresav")), QStringLiteral("tmp"), QStringLiteral("Descricao"),
                QString(), QString(), QStringLiteral("Empresas do Grupo"), 300, 0, 0, 450,
                Danfe11.FieldByName(QStringLiteral("empresa")), QStringLiteral("Descricao"), QString(), nullptr);
    vaiParaOLado();
  } else if (Key == VK_RETURN) {
    Key = 0;
    const int n = DbgNFE->QuantasColunasVisiveis();
    if (DbgNFE->SelectedIndex() + 1 < n) {
      DbgNFE->SetSelectedIndex(DbgNFE->SelectedIndex() + 1);
      return;
    }
    DbgNFE->SetSelectedIndex(0);
    // On a new bill, Enter in the last column posts it and opens its details; on a stored one it
    // only returns to the first column.
    if (Danfe11.State() == dsInsert) DetalharClick(this);
  } else if (!Shift) {
    const TeclaGrade tecla = Key == VK_INSERT ? TeclaGrade::Insert
                             : Key == VK_DOWN ? TeclaGrade::Baixo
                             : Key == VK_TAB  ? TeclaGrade::Tab
                                              : TeclaGrade::Outra;
    const bool ultimaLinha = Danfe11.IsEmpty() || Danfe11.ActiveRow() >= Danfe11.DisplayRowCount() - 1;
    if (EngoleTeclaGrade(tecla, !DbgNFE->ReadOnly(), ultimaLinha,
                         DbgNFE->SelectedIndex() >= DbgNFE->QuantasColunasVisiveis() - 1))
      Key = 0;
  }
}

void TFormCTe::btnSalvarDetalheClick(QObject*) {
  // List rows come first: if one is refused, the abort leaves the bill unposted and still in edit.
  postaListas();
  if (!editando(Danfe11)) return;
  // Read before Post, which takes the dataset out of insert.
  const bool novo = Danfe11.State() == dsInsert;
  Danfe11.Post();
  if (novo) {
    // A new bill leads into its details, whose lists can be opened now that it is stored.
    DetalharClick(this);
    return;
  }
  confirmaGravacao();
}

void TFormCTe::ImExcluirClick(QObject*) {
  // A row still in insert is not stored yet; it is given up with Cancel instead.
  if (!Danfe11.Active() || Danfe11.IsEmpty() || Danfe11.State() == dsInsert) return;
  // Company and number are copied now, because the reload after the deletion replaces the current
  // row and the message still names the bill.
  const QString empresa = Danfe11.FieldByName(QStringLiteral("empresa"))->AsString();
  const QString nf = Danfe11.FieldByName(QStringLiteral("nf"))->AsString();
  // The row named in the release's detail, which its log writes (a refused
  // attempt's too); no text preset, so a holder of the right is let through.
  if (!LiberacaoSupervisor(QStringLiteral("Excluir danfe"), QStringLiteral("notaeletronicaexcluirdanfe"), QString(), 0,
                           Variaveis ? Variaveis->CorSolida.Color : clGray, 0,
                           QStringLiteral("excluído danfe do movimento [") + empresa + u' ' + nf + u']'))
    return;
  QString recusa;
  const bool excluido =
      ExcluiConhecimento(Danfe11.Connection(), Danfe11.FieldByName(QStringLiteral("recno"))->AsInteger(),
           Danfe11.FieldByName(QStringLiteral("autorizacao"))->AsString(), &recusa);
  // Reloaded on refusal as well, so the grid shows the bill as it is stored now.
  abreRegistro(consulta_);
  if (!excluido)
    MostraMensagem(apelidoCTe() + QStringLiteral(", o conhecimento [") + nf + u']' + recusa,
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clYellow, 0, 0);
}

void TFormCTe::SelecionarSaidaClick(QObject*) {
  // If the post is refused, the abort also prevents the close and the row can be corrected.
  // Answering no leaves it in edit, and FormClose cancels it.
  if (editando(Danfe11) && pergunta(QStringLiteral("salvar as alterações?"))) Danfe11.Post();
  Close();
}

// Shows one of the three panels laid over the register and hides the other two.
void TFormCTe::mostraPainel(QWidget* Painel, QWidget* Foco) {
  for (QWidget* p : {static_cast<QWidget*>(PnFiltro), static_cast<QWidget*>(PnDetalhe),
                     static_cast<QWidget*>(PnCancelamento)})
    if (p != Painel) p->hide();
  if (Painel == PnDetalhe) {
    // The detail panel fills the form less 8 pixels on each side: a form of 1000 by 700 gives a
    // panel of 984 by 684.
    PnDetalhe->setGeometry(rect().adjusted(8, 8, -8, -8));
    PnDetalhe->raise();
    PnDetalhe->show();
    if (Foco) Foco->setFocus();
    return;
  }
  // The size has to be settled before the panel is centred.
  Painel->adjustSize();
  Painel->raise();
  CentralizaPainel(Painel, Foco, width(), height(), true, QStringLiteral("N"));
}

// Closes whichever panel is open and returns to the register. Unsaved list rows are dropped by
// fechaListas, but an edit pending on the bill itself stays open in the grid.
void TFormCTe::SaidaGeral() {
  fechaListas();
  PnFiltro->hide();
  PnDetalhe->hide();
  PnCancelamento->hide();
  DbgNFE->setFocus();
}

void TFormCTe::FiltroSigaClick(QObject*) {
  const ConsultaCTe c = MontaFiltroCTe({NotaFiscalStatus->currentText(), NotaFiscalEmpresa->currentText(),
                                        NotaFiscalNumero->text(), EdtChaveAcesso->text(), EmissaoInicio->Text(),
                                        EmissaoFim->Text()});
  // A refused filter keeps the panel open and the register as it was, with the focus on the end
  // date.
  if (!c.Recusa.isEmpty()) {
    MostraMensagem(apelidoCTe() + c.Recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    EmissaoFim->setFocus();
    return;
  }
  abreRegistro(c);
  SaidaGeral();
}

void TFormCTe::CancelaFiltroClick(QObject*) {
  // Loads with a different query from the one FormShow starts with. The values typed in the panel
  // stay there for the next filter.
  abreRegistro({{}, SqlConhecimentosTodos(), {}});
  SaidaGeral();
}

void TFormCTe::DanfExportarClick(QObject*) {
  if (!pergunta(QStringLiteral("Será exportado os XML filtrados em tela, deseja continuar?"))) return;
  QString pasta = kv::DialogoEscolherPasta(QStringLiteral("Selecione a pasta gerar a exportação"));
  // An empty path means the user cancelled the choice.
  if (pasta.isEmpty()) return;
  if (!pasta.endsWith(u'/')) pasta += u'/';
  QVariantMap valores;
  // The export runs the register's query again, so it needs the same parameters by name.
  for (const ParametroSql& v : consulta_.Parametros) valores.insert(v.Nome, v.Valor);
  // An empty result means nothing to show, so the folder is not opened.
  if (ExportaXmlCTe(*sessao_, consulta_.Sql, valores, pasta).isEmpty()) return;
  if (AbrePasta) AbrePasta(pasta);
}

// ---------------------------------------------------------------------------
// Detail panel
// ---------------------------------------------------------------------------

QString TFormCTe::idCte() const {
  // Owner key of the bill's lists. Empty when the register is closed or has no row, which callers
  // use as the sign that there is no bill.
  return Danfe11.Active() && !Danfe11.IsEmpty() ? Danfe11.FieldByName(QStringLiteral("id_cte"))->AsString()
                                                : QString();
}

QString TFormCTe::chaveDaLista(ListaCTe L, const char* Campo) {
  // An empty result travels down the cascade: the lists opened with it have no parent row.
  TZQuery& q = Lista(L);
  return q.Active() && !q.IsEmpty() ? q.FieldByName(QString::fromLatin1(Campo))->AsString() : QString();
}

// Reopens one list for the given owner and rebuilds the columns of the grids that show it. A row
// still being edited in the list is discarded, so pending rows must be stored before this is
// called.
void TFormCTe::abreLista(ListaCTe L, const QString& Dono) {
  TZQuery& q = Lista(L);
  const ConsultaCTe c = SqlListaCTe(L, Dono);
  if (editando(q)) q.Cancel();
  q.Close();
  AbreConsultaParametros(&q, q.Connection(), c.Sql, c.Parametros);
  const QList<ColunaCTe> colunas = ColunasDaListaCTe(L);
  // The grids are found by their dataset, so a grid bound in the constructor needs no further
  // registration here. The register's grid is left out because abreRegistro builds its columns.
  for (TDBGrid* g : findChildren<TDBGrid*>()) {
    if (g == DbgNFE || g->DataSet() != &q) continue;
    g->Columns().Clear();
    for (const ColunaCTe& c : colunas) {
      if (!q.FindField(c.Campo)) continue;
      TColumn* col = g->Columns().Add();
      col->SetFieldName(c.Campo);
      col->Title.Caption = c.Titulo;
      // At least as wide as the title: a title of 90 pixels needs 106, so a column of 64 grows to
      // that and one of 150 stays.
      col->SetWidth(std::max(col->Width(), g->fontMetrics().horizontalAdvance(c.Titulo) + 16));
    }
    FormataTituloGrade(g, clNavy, clWhite, -1);
    // The opening took place before these columns were built; the pick lists have to be set again
    // on the new ones.
    if (q.AfterOpen) q.AfterOpen(&q);
  }
}

void TFormCTe::DetalharClick(QObject*) {
  if (!Danfe11.Active() || Danfe11.IsEmpty()) return;
  // The post comes before the id is read and the lists are opened, so a new bill exists when rows
  // are put under it. If the post is refused, the panel does not open.
  posta();
  fechaListas();
  // Forgets the documents grid used on the previous bill, so Include does not act on a target the
  // user has not chosen here.
  AlvoDocs = AlvoDocumentos::Nenhum;
  const QString id = idCte();
  // The other lists are not opened here: the header seals, the documents and the authorised
  // downloads load when their pages are shown.
  for (ListaCTe l : {ListaCTe::Condutores, ListaCTe::Veiculos, ListaCTe::ValesPedagio, ListaCTe::Passagens,
                     ListaCTe::ObsContribuinte, ListaCTe::ObsFisco, ListaCTe::OrdensColeta, ListaCTe::Cargas,
                     ListaCTe::Seguros})
    abreLista(l, id);
  // Besides starting at the first pages, this makes the later-loading lists work: fechaListas has
  // closed them, and they reload on a change of page. Left on one of those pages, the control
  // would report no change and the lists would stay closed.
  PgConfigurar->setCurrentWidget(TabDados);
  PgDados->setCurrentWidget(TabDadosCTe);
  PgRodoviario->setCurrentWidget(TabDadosGerais);
  PgCTeNormal->setCurrentWidget(TabInfCarga);
  PgObservacoes->setCurrentWidget(TabContribuinte);
  PgDocumentos->setCurrentWidget(TabNFe);
  mostraPainel(PnDetalhe, DbSerie);
}

void TFormCTe::SaidaDetalheClick(QObject*) {
  if (editando(Danfe11) && pergunta(QStringLiteral("salvar as alterações?"))) Danfe11.Post();
  SaidaGeral();
}

void TFormCTe::AbreDocumentos() {
  // When notes are found, the scroll handler of this list loads the levels below; the block that
  // follows covers a bill without notes, where nothing scrolls.
  abreLista(ListaCTe::Referenciadas, idCte());
  if (Lista(ListaCTe::Referenciadas).IsEmpty()) {
    for (ListaCTe l : {ListaCTe::UnidadesTransporte, ListaCTe::LacresTransporte, ListaCTe::UnidadesCarga,
                       ListaCTe::LacresCarga})
      abreLista(l, QString());
  }
}

// Opens a lookup-table screen and then reloads the list it edits. The reload shows the user's
// changes only if Abre returns after the editing is done, so an opener passed here must wait for
// it.
void TFormCTe::vinculo(const std::function<void(TTabelasAdmin*)>& Abre, ListaCTe Atualiza) {
  Abre(new TTabelasAdmin());
  abreLista(Atualiza, idCte());
}

void TFormCTe::excluiLinha(ListaCTe L, const QString& Pergunta) {
  TZQuery& q = Lista(L);
  // Tested before asking, so the user is not questioned about a row that does not exist.
  if (!q.Active() || q.IsEmpty()) return;
  if (!pergunta(Pergunta)) return;
  q.Delete();
}

void TFormCTe::IncluirDocumentoClick(QObject*) {
  QString pai;
  // Finds the parent row by the level of the target: a transport unit hangs from a note, its seals
  // and the cargo units hang from the transport unit, and cargo seals hang from the cargo unit.
  // For a note no parent is set, since it belongs to the bill itself.
  switch (AlvoDocs) {
    case AlvoDocumentos::UnidadesTransporte:
      pai = chaveDaLista(ListaCTe::Referenciadas, "id_referencia");
      break;
    case AlvoDocumentos::LacresTransporte:
    case AlvoDocumentos::UnidadesCarga:
      pai = chaveDaLista(ListaCTe::UnidadesTransporte, "id_undtransporte");
      break;
    case AlvoDocumentos::LacresCarga:
      pai = chaveDaLista(ListaCTe::UnidadesCarga, "id_undtransporte");
      break;
    default:
      break;
  }
  const mdfetela::InclusaoDocumento i = InclusaoNoAlvo(AlvoDocs, idCte(), pai);
  if (!i.Recusa.isEmpty()) {
    MostraMensagem(apelidoCTe() + i.Recusa, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    return;
  }
  // No refusal and no opener: there is nothing to open for this target.
  if (i.Abridor.isEmpty()) return;
  auto* t = new TTabelasAdmin();
  // The opener is chosen by name, so these texts must match those InclusaoNoAlvo returns; a name
  // not listed here opens nothing.
  if (i.Abridor == u"EditarReferenciada") t->EditarReferenciada(i.Dono, TipoCTe);
  else if (i.Abridor == u"EditarunidadeTransporteCarga") t->EditarunidadeTransporteCarga(i.Dono, TipoCTe, i.Terceiro);
  else if (i.Abridor == u"EditarLacres") t->EditarLacres(i.Dono, TipoCTe, i.Terceiro);
  // The list of the target shows what was included (and what hangs under it).
  ListaCTe l;
  // A new note may change the whole tree, so all levels are reloaded. For the other targets,
  // reloading under the same parent is enough, and the scroll handlers refresh what lies below.
  if (AlvoDocs == AlvoDocumentos::Referenciadas) AbreDocumentos();
  else if (ListaDoAlvo(AlvoDocs, &l)) abreLista(l, pai);
}

void TFormCTe::ExcluirDocumentoClick(QObject*) {
  ListaCTe l;
  // l is set by ListaDoAlvo and may be read only when it returns true; with no target nothing is
  // deleted.
  if (ListaDoAlvo(AlvoDocs, &l)) excluiLinha(l, PerguntaExclusaoNoAlvo(AlvoDocs));
}

// ---------------------------------------------------------------------------
// The issuing operations
// ---------------------------------------------------------------------------

int TFormCTe::recnoFocado() {
  if (!Danfe11.Active() || Danfe11.IsEmpty()) return 0;
  posta();
  return Danfe11.FieldByName(QStringLiteral("recno"))->AsInteger();
}

// Common path of the operations on the current bill: post it, run the operation, show the answer
// and reload the register. With no bill the operation is not called.
void TFormCTe::naLinha(const std::function<void(int Recno)>& Operacao) {
  const int recno = recnoFocado();
  if (!recno) return;
  // Declared outside the try, so the stage text goes away both on success and when the error is
  // thrown on.
  const LimpaEtapaCTe limpa{LbEtapa};
  try {
    Operacao(recno);
  } catch (...) {
    // What the operation wrote before failing is shown, so a later save of the
    // row does not put back what was on screen.
    AtualizaRegistro();
    // Passed on after the reload so the error still reaches the user; the answer fields keep their
    // former content.
    throw;
  }
  MostraResposta();
  AtualizaRegistro();
}

void TFormCTe::MostraResposta() {
  // The answer appears twice, as received here and indented as XML below; the middle field takes
  // the complete return.
  MemoResp->setPlainText(sessao_->Resposta);
  memoRespWS->setPlainText(sessao_->RetornoCompleto);
  WBResposta->setPlainText(nfcetela::XmlFormatado(sessao_->Resposta));
}

void TFormCTe::btnCriarEnviarClick(QObject*) {
  naLinha([this](int Recno) {
    EnviaConhecimentoCTe(*sessao_, Recno);
    // Reads the issuer from the session after the sending, so the fields show the one it holds by
    // then.
    MostraEmitente();
  });
}

void TFormCTe::btnImprimirClick(QObject*) {
  naLinha([this](int Recno) { ImprimeDacteCTe(*sessao_, Recno); });
}

void TFormCTe::btnStatusServClick(QObject*) {
  // The service status concerns no bill, so this does not pass through naLinha: it works with an
  // empty register and needs its own guard for the stage text.
  const LimpaEtapaCTe limpa{LbEtapa};
  StatusServicoCTe(*sessao_);
  MostraResposta();
  PgRespostas->setCurrentWidget(TabDadosResposta);
}

void TFormCTe::btnConsultarClick(QObject*) {
  naLinha([this](int Recno) { ConsultaConhecimentoCTe(*sessao_, Recno); });
}

// Only opens the panel that asks for the reason; the cancellation itself is sent by
// CancelamentoSigaClick.
void TFormCTe::btnCancNFClick(QObject*) {
  if (!Danfe11.Active() || Danfe11.IsEmpty()) {
    MostraMensagem(apelidoCTe() + QStringLiteral(", não existem registros em tela para serem cancelados !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clYellow, 0, 0, DbgNFE);
    DbgNFE->setFocus();
    return;
  }
  // Emptied so that the reason typed for another bill is not sent with this one.
  EdMotivoCancelamento->clear();
  LbCaracteresCancelar->setText(QStringLiteral("Caracteres digitados: 0 , mínimo de 15"));
  mostraPainel(PnCancelamento, EdMotivoCancelamento);
}

void TFormCTe::EdMotivoCancelamentoChange(QObject*) {
  // The size counts the raw text, spaces and line breaks included.
  LbCaracteresCancelar->setText(CaracteresCancelamentoCTe(EdMotivoCancelamento->toPlainText().size()));
}

void TFormCTe::CancelamentoSigaClick(QObject*) {
  naLinha([this](int Recno) {
    CancelaConhecimentoCTe(*sessao_, Recno, EdMotivoCancelamento->toPlainText());
    // Reached only when the cancellation does not throw. On an error the panel stays open with the
    // reason typed, ready for another attempt.
    SaidaGeral();
  });
}

void TFormCTe::BtnConfigurarClick(QObject*) {
  // The companies come from the filter's combo box, without blank entries, so the configuration
  // offers the ones the user can see.
  QStringList empresas;
  for (int i = 0; i < NotaFiscalEmpresa->count(); ++i)
    if (!NotaFiscalEmpresa->itemText(i).trimmed().isEmpty()) empresas << NotaFiscalEmpresa->itemText(i);
  AbreConfiguracaoCTe(*sessao_, empresas);
  // The configuration works on the same session, so the issuer is shown again from it.
  MostraEmitente();
}
