/*
 * Runs the screen on which MDF-e manifests are listed, edited, sent, consulted, cancelled and
 * closed. The register DanfeMdfe holds the manifest in hand as its current row, and the queries in
 * Listas hang from that row or from one another by a parent key. Operations on one manifest pass
 * through naLinha, which posts the row, runs an mdfetela function on its recno with the shared
 * session, shows the answer and rereads the register. consulta_ keeps the register's last query,
 * so rereading and exporting use the same set. The detail panel opens parent lists before their
 * children.
 */
#include "fiscal/gui/MDFe.h"

#include <algorithm>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QUrl>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/F3Sql.h"
#include "common/gui/KvCalendario.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/CriadorTabelas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "fiscal/gui/EsquemasDoServidor.h"
#include "fiscal/gui/FiguraNota.h"
#include "fiscal/gui/MDFeConfiguracao.h"
#include "fiscal/mdfe/MdfeOperacoes.h"
#include "fiscal/nfce/NFCeRegras.h"
#include "platform/KvDialogo.h"
#include "platform/KvTeclas.h"
#include "platform/gui/KvCanvasGui.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvGrade.h"
#include "reports/gui/PreImp.h"
#include "tables/gui/Tabelas.h"

using namespace mdfetela;

namespace {

// The open screen, held in a QPointer so that it reads null once the window is destroyed. Being
// local, the static is built on first use and does not depend on the initialisation order of other
// files.
QPointer<TFormMDFe>& formMDFeAberto() {
  static QPointer<TFormMDFe> f;
  return f;
}

// Read afresh at each call, so a message names the user logged in at that moment, while the
// session's copy is filled in the constructor.
QString apelidoMDFe() { return ApelidoLogado; }

// The status bar's stage is cleared when an operation ends, however it ends.
struct LimpaEtapa {
  // The label is borrowed and must still exist when the guard goes out of scope.
  QLabel* Rotulo;
  ~LimpaEtapa() { Rotulo->clear(); }
};

// The pictures of the buttons, from the program's "\btn\" folder (jpg: PNG pictures).
constexpr FiguraBotao FigurasMDFe[] = {
    {"btnIncluir", "PeqIncluir", false},         {"Detalhar", "F3Editar", false},
    {"btnSalvarDanfe", "Peqgravar", false},      {"BtCancelar", "peqcancelar", false},
    {"ImExcluir", "PeqExcluir", false},          {"btnCriarEnviar", "peqmdfegerar", true},
    {"btnImprimir", "PeqImprimir", false},       {"btnStatusServ", "NfeStatus", false},
    {"btnConsultar", "NfeConsulta", false},      {"btnCancNF", "NfeCancelar", false},
    {"BtnEncerrar", "peqencerrar", true},        {"btnConsultarNaoEncerrado", "peqmdfenaoencerrado", true},
    {"DanfFiltroOn", "PeqFiltroOn", false},      {"DanfExportar", "NfeGerarXml", false},
    {"btnVeiculosMenu", "peqveiculo", true},     {"BtnConfigurar", "PeqConfigurar", false},
    {"ImEmail", "NfeEnviarEmail", false},        {"SelecionarSaida", "PeqSair", false},
    {"btnSalvarDetalhe", "Peqgravar", false},    {"btnSaidaConfig", "PeqSair", false},
    {"imgGerarDentroDetalhe", "peqmdfegerar", true},
    // The filter and cancellation panels.
    {"FiltroSiga", "PeqSiga", false},            {"CancelaFiltro", "Peqcancelar", false},
    {"FiltroSaida", "PeqSair", false},           {"CancelamentoSiga", "PeqSiga", false},
    {"CancelamentoSaida", "PeqSair", false},
    // The detail panel's includes and deletes.
    {"btnIncluirCarregamento", "PeqIncluir", false},        {"btnExcluirCarregamento", "PeqExcluir", false},
    {"ImgIncluirUfPercurso", "PeqIncluir", false},          {"ImgExcluirUfPercurso", "PeqExcluir", false},
    {"BtnIncluirMotorista", "PeqIncluir", false},           {"BtnExcluirMotorista", "PeqExcluir", false},
    {"BtnReboque", "PeqIncluir", false},                    {"BtnExcluirReboque", "PeqExcluir", false},
    {"btnIncluirValePedagio", "PeqIncluir", false},         {"btnExcluirValePedagio", "PeqExcluir", false},
    {"btnLocalDescarregamento", "PeqIncluir", false},       {"imgExcluirAbaDescarrega", "PeqExcluir", false},
    {"btnLacresCabecalho", "peqlacre", true},               {"btnExcluirLacresCabecalho", "PeqExcluir", false},
    {"btnIncluirDownloadAutorizados", "PeqIncluir", false}, {"btnExcluirDownloadAutorizados", "PeqExcluir", false},
    {"btnVeiculoTracao", "F3Editar", false},
};

}  // namespace

TFormMDFe* FormMDFeAberto() { return formMDFeAberto().data(); }

void AbreFormMDFe() {
  // Reuse needs both a live pointer and a window not yet released; a released one is passed over
  // and the new screen takes its place in the pointer.
  if (TFormMDFe* f = FormMDFeAberto(); f && !f->Liberado()) {
    f->Show();
    f->SetWindowState(wsMaximized);
    f->BringToFront();
    return;
  }
  // The hourglass stays on through the construction and the first query; FormShow puts the default
  // cursor back.
  Screen->SetCursor(crHourGlass);
  auto* f = new TFormMDFe();
  formMDFeAberto() = f;
  f->Show();
}

// Builds the screen in an order that matters: the session and the connections first, then the data
// sources on the controls, then the event handlers, and last the opening checks, which work with
// the finished session and its stage callback. The register is not opened here; that is left to
// FormShow.
TFormMDFe::TFormMDFe(QWidget* owner) : TForm(owner, QStringLiteral("FormMDFe")) {
  setupUi(this);
  // The session of the issuing operations: the component reports its stages
  // in the status bar and shows the DAMDFE in the report kit's preview.
  sessao_ = std::make_unique<SessaoMDFe>();
  const SessaoPrograma programa = SessaoDoPrograma();
  sessao_->Rede = programa.Rede;
  sessao_->Maquina = programa.Maquina;
  sessao_->NumeracaoMultiEmpresa = NumeracaoMultiEmpresa;
  sessao_->PastaPrograma = PastaPrograma;
  sessao_->Apelido = apelidoMDFe();
  sessao_->VersaoPrograma = VersaoPrograma;
  // The operations are called synchronously from the handlers, so the label is repainted at once;
  // with setText alone the stage would wait for the event loop and show only after the work.
  sessao_->Estado = [this](const QString& Etapa) {
    LbEtapa->setText(Etapa);
    LbEtapa->repaint();
  };
  // The pages arrive by reference, so the preview gets its own shared copy and can outlive the
  // call that produced them.
  sessao_->Damdfe.Visualiza = [](const kv::rel::Paginas& p) {
    MostraPreImpressao(std::make_shared<const kv::rel::Paginas>(p));
  };
  // The screen's own error handler while it is open; the one before it comes
  // back when the screen is freed.
  manipuladorAnterior_ = kv::manipuladorErroAtual();
  // The handler holds a bare pointer to the session, so it must be replaced before sessao_ dies.
  // The destructor's body does that, as it runs before the members are destroyed.
  kv::defineManipuladorErro([s = sessao_.get()](const QString& Mensagem) { TrataErroMDFe(*s, EKvErro(Mensagem)); });
  SetFormStyle(fsStayOnTop);
  setWindowFlags((windowFlags() & ~Qt::WindowMaximizeButtonHint) | Qt::WindowMinimizeButtonHint |
                 Qt::WindowSystemMenuHint);
  EnterMudaCampo = false;
  // Held in a callable member and tested before use in DanfExportarClick, so an empty one means
  // that the folder is not opened after an export.
  AbrePasta = [](const QString& Pasta) { QDesktopServices::openUrl(QUrl::fromLocalFile(Pasta)); };
  // Without KvDb the data sets are given a null connection, not an address taken through a null
  // pointer. The company list further down is skipped on the same condition.
  DanfeMdfe.SetConnection(KvDb ? &KvDb->Rede : nullptr);
  DanfeMdfe.SetName(QStringLiteral("DanfeMdfe"));
  for (size_t i = 0; i < Listas.size(); ++i) {
    Listas[i].SetConnection(KvDb ? &KvDb->Rede : nullptr);
    // Each source sits at the index of its query, so a ListaMDFe value cast to size_t picks the
    // right one when the controls are bound below.
    FontesListas[i] = std::make_unique<TDataSource>(&Listas[i]);
  }
  for (QFrame* p : {PnFiltro, PnDetalhe, PnCancelamento}) {
    // The panels are child frames lying over the grid; without a background of their own the
    // register would show through them.
    p->setAutoFillBackground(true);
    p->hide();
  }
  // The answer views keep the last answer out of sight.
  PgRespostas->hide();
  // MostraEmitente fills these fields from the session and nothing reads them back, so typing in
  // them would have no effect.
  for (QLineEdit* e : TadDadosEmitente->findChildren<QLineEdit*>()) e->setReadOnly(true);
  NfeDenegada->hide();
  LbDenegada->hide();
  PalavrasInteirasBotoes(PnBotoes);
  // The bar fits a screen of 1366 pixels: tight spacing, and the logo gives way.
  LyBotoes->setSpacing(2);
  LyBotoes->setContentsMargins(4, 4, 4, 4);
  LogomarcaKelvor->setMaximumSize(110, 44);
  LogomarcaKelvor->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  const std::pair<QLabel*, nfcetela::Figura> legendas[] = {{BtImagemNfe, nfcetela::Figura::Emitida},
                                                           {NfeContingencia, nfcetela::Figura::Contingencia},
                                                           {NfePendente, nfcetela::Figura::Pendente},
                                                           {NfeCancelada, nfcetela::Figura::Cancelada}};
  for (const auto& [rotulo, f] : legendas) rotulo->setPixmap(ImagemDaFiguraNota(f));
  // The register's cells: the status picture before the number.
  DesenhaRegistroTransporte(DbgNFE, &DanfeMdfe);
  PgConfigurar->setTabVisible(PgConfigurar->indexOf(TabAquaviario), false);
  for (TMaskEdit* e : {EmissaoInicio, EmissaoFim}) e->SetEditMask(QStringLiteral("99/99/9999 99:99;1;_"));
  NotaFiscalStatus->setCurrentText(StatusAutorizado);

  // The register and the detail panel's data-aware controls.
  DbgNFE->SetDataSource(&DsDanfeMdfe);
  const std::pair<TDBGrid*, ListaMDFe> grades[] = {
      {DbgLocalCarregamento, ListaMDFe::Carregamento},      {DbgUfPercursos, ListaMDFe::UfPercurso},
      {DBGCOndutores, ListaMDFe::Condutores},               {DbgReboque, ListaMDFe::Reboques},
      {DbgValePedagio, ListaMDFe::ValesPedagio},            {DbgLocalDescarregamento, ListaMDFe::Descarregamento},
      {DbgNotareferenciada, ListaMDFe::Referenciadas},      {DbgUnidadeTransporte, ListaMDFe::UnidadesTransporte},
      {DbgLacresUnidadeTransp, ListaMDFe::LacresTransporte}, {DbgTabelaUnidadeDeCarga, ListaMDFe::UnidadesCarga},
      {DbgLacresUnidadeCarga, ListaMDFe::LacresCarga},      {DbgLacresCabecalho, ListaMDFe::LacresCabecalho},
      {DbgCpfCnpjAutDownload, ListaMDFe::Autorizados}};
  for (const auto& [g, l] : grades) {
    g->SetDataSource(FontesListas[static_cast<size_t>(l)].get());
    // Rows of these lists are added through the TTabelasAdmin editors and removed by the delete
    // buttons, not typed in the grid.
    g->SetReadOnly(true);
  }
  const std::pair<TLigacaoControle*, const char*> campos[] = {
      {DbSerie, "serie"},           {DbNf, "nf"},
      {DbEmissao, "emissao"},       {DbInicioViagem, "inicioviagem"},
      {DbUf, "uf"},                 {DbTipoEmitente, "emitprestaservicotransp"},
      {DbModalidade, "modalidade"}, {DbUfDescarga, "ufdescarregamento"},
      {DbRntrc, "rntrc"},           {DbCiot, "ciot"},
      {DbCodPorto, "codagendamentoporto"}, {DbValorCarga, "valortotalcarga"},
      {DbUnidadePeso, "undmedidapeso"},    {DbPesoCarga, "pesototalcarga"},
      {DbObsFisco, "observacaofisco"},     {DbObs, "observacao"}};
  // These fields write straight into the current register row and share its edit state: what is
  // typed here is saved by the same Post and undone by the same Cancel as a change in the grid.
  for (const auto& [c, f] : campos) {
    c->SetDataSource(&DsDanfeMdfe);
    c->SetDataField(QString::fromLatin1(f));
  }
  const std::pair<TDBEdit*, const char*> veiculo[] = {
      {DbVeicId, "id_veiculo"},     {DbVeicUf, "ufveiculo"},   {DbVeicCarroceria, "tipocarroceria"},
      {DbVeicPlaca, "placa"},       {DbVeicRodado, "tiporodado"}, {DbVeicCapKg, "capacidadekg"},
      {DbVeicTara, "tarakg"},       {DbVeicRenavam, "renavam"}, {DbVeicCapM3, "capacidadem3"}};
  // Bound to the vehicle query and not to the register, so they change only when that list is
  // reopened, as DetalharClick and vinculo do with the row's current id_veiculo.
  for (const auto& [c, f] : veiculo) {
    c->SetDataSource(FontesListas[static_cast<size_t>(ListaMDFe::Veiculo)].get());
    c->SetDataField(QString::fromLatin1(f));
  }

  // The record rule before every post of the register.
  DanfeMdfe.BeforePost = [this](TDataSet* d) {
    // An empty refusal lets the post go on. Otherwise the column concerned is selected, the text
    // is shown and Abort() leaves by exception, so the row stays unposted and callers such as
    // posta, recnoFocado and btnSalvarDanfeClick do not go past their Post.
    const RecusaManifesto r = ConfereManifesto(d, DanfeMdfe.Connection());
    if (r.vazia()) return;
    // An EKvErro while selecting the column is dropped, so a column that the grid does not show
    // cannot hide the refusal message below.
    try {
      DbgNFE->SetSelectedIndex(IndiceColunaGrade(DbgNFE, r.Coluna));
    } catch (const EKvErro&) {
    }
    MostraMensagem(apelidoMDFe() + r.Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clYellow, 0, 0,
                   DbgNFE);
    Abort();
  };
  OnShow = [this](QObject* s) { FormShow(s); };
  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
  kv::Eventos(DbgNFE)->OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { DbgNFEKeyDown(s, k, sh); };
  auto clique = [](QWidget* w, auto f) { kv::Eventos(w)->OnClick = f; };
  clique(btnIncluir, [this](QObject* s) { btnIncluirClick(s); });
  clique(Detalhar, [this](QObject* s) { DetalharClick(s); });
  clique(btnSalvarDanfe, [this](QObject* s) { btnSalvarDanfeClick(s); });
  // The save button inside the detail panel shares the handler of the one in the bar, since both
  // post the same register row.
  clique(btnSalvarDetalhe, [this](QObject* s) { btnSalvarDanfeClick(s); });
  clique(BtCancelar, [this](QObject*) {
    if (DanfeMdfe.Active() && (DanfeMdfe.State() == dsEdit || DanfeMdfe.State() == dsInsert)) DanfeMdfe.Cancel();
  });
  clique(ImExcluir, [this](QObject* s) { ImExcluirClick(s); });
  clique(SelecionarSaida, [this](QObject* s) { SelecionarSaidaClick(s); });
  clique(DanfFiltroOn, [this](QObject*) { mostraPainel(PnFiltro, NotaFiscalNumero); });
  clique(DanfExportar, [this](QObject* s) { DanfExportarClick(s); });
  clique(btnSaidaConfig, [this](QObject*) { SaidaGeral(); });
  clique(btnCriarEnviar, [this](QObject* s) { btnCriarEnviarClick(s); });
  clique(imgGerarDentroDetalhe, [this](QObject* s) { btnCriarEnviarClick(s); });
  clique(btnImprimir, [this](QObject* s) { btnImprimirClick(s); });
  clique(btnStatusServ, [this](QObject* s) { btnStatusServClick(s); });
  clique(btnConsultar, [this](QObject* s) { btnConsultarClick(s); });
  clique(btnCancNF, [this](QObject* s) { btnCancNFClick(s); });
  clique(BtnEncerrar, [this](QObject* s) { BtnEncerrarClick(s); });
  clique(btnConsultarNaoEncerrado, [this](QObject* s) { btnConsultarNaoEncerradoClick(s); });
  clique(BtnConfigurar, [this](QObject* s) { BtnConfigurarClick(s); });
  // Cancellation panel.
  clique(CancelamentoSiga, [this](QObject* s) { CancelamentoSigaClick(s); });
  clique(CancelamentoSaida, [this](QObject*) { SaidaGeral(); });
  connect(EdMotivoCancelamento, &QPlainTextEdit::textChanged, this,
          kv::protegido([this] { EdMotivoCancelamentoChange(EdMotivoCancelamento); }));
  // The e-mail button has no action on this screen.
  clique(btnVeiculosMenu, [](QObject*) { (new TTabelasAdmin())->EditarVeiculoFiscal(); });
  // Filter panel.
  clique(FiltroSiga, [this](QObject* s) { FiltroSigaClick(s); });
  clique(CancelaFiltro, [this](QObject* s) { CancelaFiltroClick(s); });
  clique(FiltroSaida, [this](QObject*) { SaidaGeral(); });
  for (const auto& [rotulo, edicao] : {std::pair{LbEmissaoInicio, EmissaoInicio}, std::pair{LbEmissaoFim, EmissaoFim}})
    clique(rotulo, [rotulo, edicao](QObject*) {
      // The label's top right corner in screen coordinates, so the calendar opens beside the
      // label; the call passes the vertical value before the horizontal one.
      const QPoint p = rotulo->mapToGlobal(QPoint(rotulo->width(), 0));
      MostraCalendario(edicao, nullptr, p.y(), p.x());
    });

  // Detail panel: the lists' includes and deletes.
  clique(btnIncluirCarregamento, [this](QObject*) {
    // The lambda only picks the editor; vinculo supplies the TTabelasAdmin and then reopens the
    // list named as second argument. idMdfe() is read at the click, so it is the manifest current
    // at that time.
    vinculo([this](TTabelasAdmin* t) { t->Editarlocalcargadescarga(idMdfe(), TipoMDFe, QStringLiteral("C")); },
            ListaMDFe::Carregamento);
  });
  clique(ImgIncluirUfPercurso, [this](QObject*) {
    vinculo([this](TTabelasAdmin* t) { t->EditarUfPercurso(idMdfe(), TipoMDFe); }, ListaMDFe::UfPercurso);
  });
  clique(BtnIncluirMotorista, [this](QObject*) {
    vinculo([this](TTabelasAdmin* t) { t->EditarCondutores(idMdfe(), TipoMDFe); }, ListaMDFe::Condutores);
  });
  clique(BtnReboque, [this](QObject*) {
    vinculo([this](TTabelasAdmin* t) { t->EditarRelacaoReboque(idMdfe(), TipoMDFe); }, ListaMDFe::Reboques);
  });
  clique(btnIncluirValePedagio, [this](QObject*) {
    vinculo([this](TTabelasAdmin* t) { t->EditarValePedagio(idMdfe(), TipoMDFe); }, ListaMDFe::ValesPedagio);
  });
  clique(btnVeiculoTracao, [this](QObject*) {
    // The vehicle register is edited as a whole, so no manifest key is passed. The list is still
    // reread, because the data of this manifest's vehicle may be what was changed.
    vinculo([](TTabelasAdmin* t) { t->EditarVeiculoFiscal(); }, ListaMDFe::Veiculo);
  });
  clique(btnLacresCabecalho, [this](QObject*) {
    // In an empty register idMdfe() is an empty text, and the seal would be entered with no owner.
    if (DanfeMdfe.IsEmpty()) return;
    vinculo([this](TTabelasAdmin* t) { t->EditarLacres(idMdfe(), TipoMDFe, QStringLiteral("Cabeçalho")); },
            ListaMDFe::LacresCabecalho);
  });
  clique(btnIncluirDownloadAutorizados, [this](QObject*) {
    if (DanfeMdfe.IsEmpty()) return;
    vinculo([this](TTabelasAdmin* t) { t->EditarCpfCnpjAutorizado(idMdfe(), TipoMDFe); }, ListaMDFe::Autorizados);
  });
  // One question for several buttons. The lambdas copy it, because this local is gone by the time
  // a button is clicked.
  const QString registro = QStringLiteral("Deseja excluir o registro selecionado?");
  clique(btnExcluirCarregamento, [this, registro](QObject*) { excluiLinha(ListaMDFe::Carregamento, registro); });
  clique(ImgExcluirUfPercurso, [this, registro](QObject*) { excluiLinha(ListaMDFe::UfPercurso, registro); });
  clique(BtnExcluirMotorista, [this, registro](QObject*) { excluiLinha(ListaMDFe::Condutores, registro); });
  clique(btnExcluirValePedagio, [this, registro](QObject*) { excluiLinha(ListaMDFe::ValesPedagio, registro); });
  clique(btnExcluirLacresCabecalho, [this](QObject*) {
    excluiLinha(ListaMDFe::LacresCabecalho, QStringLiteral("Excluir o lacre selecionado?"));
  });
  clique(btnExcluirDownloadAutorizados, [this](QObject*) {
    excluiLinha(ListaMDFe::Autorizados, QStringLiteral("Deseja excluir o CPF/CNPJ autorizado selecionado?"));
  });
  clique(BtnExcluirReboque, [this](QObject*) {
    // Only the link row goes; the vehicle stays in the register.
    if (MostraMensagem(QStringLiteral("Deseja excluir o reboque selecionado?"), QStringLiteral("Responda"),
                       QStringLiteral("?"), 0, clYellow, 0, 0) != u"SIM")
      return;
    TZQuery& r = Lista(ListaMDFe::Reboques);
    // The link is deleted by its own key, which the list brings as recnoreboque, and not by a
    // Delete on the list's query as excluiLinha does.
    if (r.Active() && !r.IsEmpty())
      ExecutaSqlLancamento(QStringLiteral("delete from relacaoreboque where recno=:recno"),
                           {{QStringLiteral("recno"), r.FieldByName(QStringLiteral("recnoreboque"))->AsInteger()}},
                           DanfeMdfe.Connection());
    // The statement above went round the open query, which would go on showing the deleted row
    // until it is reopened.
    abreLista(ListaMDFe::Reboques, idMdfe());
  });
  clique(btnLocalDescarregamento, [this](QObject* s) { IncluirDocumentoClick(s); });
  clique(imgExcluirAbaDescarrega, [this](QObject* s) { ExcluirDocumentoClick(s); });
  // Entering a grid of the documents tab sets the mode of the shared buttons.
  const std::pair<TDBGrid*, ModoDocumentos> modos[] = {
      {DbgLocalDescarregamento, ModoDocumentos::Descarregamento},
      {DbgNotareferenciada, ModoDocumentos::Referenciadas},
      {DbgUnidadeTransporte, ModoDocumentos::UnidadesTransporte},
      {DbgLacresUnidadeTransp, ModoDocumentos::LacresTransporte},
      {DbgTabelaUnidadeDeCarga, ModoDocumentos::UnidadesCarga},
      {DbgLacresUnidadeCarga, ModoDocumentos::LacresCarga}};
  // The capture m = m makes a copy of the structured binding, which C++17 does not let a lambda
  // capture by name. ModoDocs then decides which list IncluirDocumentoClick and
  // ExcluirDocumentoClick work on.
  for (const auto& [g, m] : modos) kv::Eventos(g)->OnEnter = [this, m = m](QObject*) { ModoDocs = m; };
  // The cascade: a scroll in a parent list reopens the lists under it.
  Lista(ListaMDFe::Descarregamento).AfterScroll = [this](TDataSet*) { AbreCascata(ListaMDFe::Referenciadas); };
  Lista(ListaMDFe::Referenciadas).AfterScroll = [this](TDataSet*) { AbreCascata(ListaMDFe::UnidadesTransporte); };
  Lista(ListaMDFe::UnidadesTransporte).AfterScroll = [this](TDataSet*) {
    // Seals and cargo units hang from the same transport unit. With no unit the key is empty, and
    // both lists are opened with an empty owner.
    const QString unidade = chaveDaLista(ListaMDFe::UnidadesTransporte, "id_undtransporte");
    abreLista(ListaMDFe::LacresTransporte, unidade);
    abreLista(ListaMDFe::UnidadesCarga, unidade);
  };
  // Cargo seals hang from the id_undtransporte of the cargo row, the same field that
  // IncluirDocumentoClick takes as their parent; the two must stay in step or a new seal would not
  // appear in its list.
  Lista(ListaMDFe::UnidadesCarga).AfterScroll = [this](TDataSet* d) {
    abreLista(ListaMDFe::LacresCarga,
              d->Active() && !d->IsEmpty() ? d->FieldByName(QStringLiteral("id_undtransporte"))->AsString() : QString());
  };
  kv::Eventos(PgConfigurar)->OnChange = [this](QObject*) {
    // The totals are worked out at each visit to the tab, so they take in documents included or
    // deleted since the last one.
    if (PgConfigurar->currentWidget() == TabTotalizadores) TotaisShow();
    if (PgConfigurar->currentWidget() == TabInfoDocs) {
      DbgLocalDescarregamento->setFocus();
      // Set here as well, so the mode does not depend on the grid's OnEnter being fired by the
      // focus change.
      ModoDocs = ModoDocumentos::Descarregamento;
    }
  };

  // The company lists: the companies the user sees.
  if (KvDb) {
    TZConnection* tmp = EscolheConexao(&KvDb->Tmp, &KvDb->Rede);
    PreencheComboSql(NotaFiscalEmpresa, tmp, NomeTabelaMaquina(QStringLiteral("tempempresav")),
                     QStringLiteral("Descricao"), QString(), QString(), true, true);
  }
  CarregaFigurasBotoes(this, FigurasMDFe);
  // The checks at the opening: the referenced documents' table and the schemas.
  // The schemas missing are fetched from the update server without a question.
  VerificacoesAberturaMDFe(*sessao_, [](const QString& Pasta, const QString& Arquivo) {
    return BaixaEsquemasDoServidor(Pasta, Arquivo, false);
  });
}

TFormMDFe::~TFormMDFe() {
  kv::defineManipuladorErro(manipuladorAnterior_);
  // Only this window's own entry is cleared: if a newer screen was opened while this one waited to
  // be freed, the pointer stays on the newer one.
  if (formMDFeAberto() == this) formMDFeAberto() = nullptr;
}

// Closing drops a pending edit without a question; the offer to save is made earlier, in
// SelecionarSaidaClick. With caFree the window is freed after closing, and the destructor then
// gives back the error handler.
void TFormMDFe::FormClose(QObject*, TCloseAction& Action) {
  for (TZQuery& l : Listas) l.Close();
  if (DanfeMdfe.Active() && (DanfeMdfe.State() == dsEdit || DanfeMdfe.State() == dsInsert)) DanfeMdfe.Cancel();
  DanfeMdfe.Close();
  Action = caFree;
}

// The session holds one issuer at a time, so the issuer's tab is redrawn as soon as the company
// changes.
void TFormMDFe::DefinirEmpresa(const QString& Empresa) {
  DefinirEmpresaMDFe(*sessao_, Empresa);
  MostraEmitente();
}

void TFormMDFe::MostraEmitente() {
  const mdfe::Emitente& e = sessao_->Emitente.Emitente;
  // The CEP is held as a number and is padded back to eight digits: 1234567 shows as 01234567. A
  // zero CEP or city code means that there is none and leaves its field blank, not filled with
  // zeros.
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
    // After setText the cursor is at the end, and a long value would show only its tail; moving it
    // to 0 shows the beginning.
    campo->setCursorPosition(0);
  }
}

// Returns 0 when there is no row to work on. A pending edit is posted before recno is read, so the
// operation finds in the database what is on screen, and a row being inserted is saved first. A
// post refused by BeforePost leaves here by exception.
int TFormMDFe::recnoFocado() {
  if (!DanfeMdfe.Active() || DanfeMdfe.IsEmpty()) return 0;
  posta();
  return DanfeMdfe.FieldByName(QStringLiteral("recno"))->AsInteger();
}

// With no row the operation is not called and no message is given. On success the answer is shown
// and the register reread; on failure the register is still reread, the answer views keep what
// they had and the exception goes on to the caller.
void TFormMDFe::naLinha(const std::function<void(int Recno)>& Operacao) {
  const int recno = recnoFocado();
  if (!recno) return;
  const LimpaEtapa limpa{LbEtapa};
  try {
    Operacao(recno);
  } catch (...) {
    // What the operation wrote before failing (a number drawn, a key, a status)
    // is shown, so a later save of the row does not put back what was on screen.
    AtualizaRegistro();
    throw;
  }
  MostraResposta();
  AtualizaRegistro();
}

void TFormMDFe::MostraResposta() {
  // The texts are taken from the session, where the last operation left them, so this has to run
  // after the operation.
  MemoResp->setPlainText(sessao_->Resposta);
  memoRespWS->setPlainText(sessao_->RetornoCompleto);
  // The answer as indented XML text (no browser view here).
  WBResposta->setPlainText(nfcetela::XmlFormatado(sessao_->Resposta));
}

void TFormMDFe::btnCriarEnviarClick(QObject*) {
  naLinha([this](int Recno) {
    EnviaManifestoMDFe(*sessao_, Recno);
    // Redrawn after sending, so the tab shows the issuer that the session ended up with.
    MostraEmitente();
  });
}

void TFormMDFe::btnImprimirClick(QObject*) {
  naLinha([this](int Recno) { ImprimeDamdfeMDFe(*sessao_, Recno); });
}

// Asks about the service and not about a manifest, so it works with an empty register and does not
// go through naLinha. It therefore needs its own LimpaEtapa, and there is no row to reread.
void TFormMDFe::btnStatusServClick(QObject*) {
  const LimpaEtapa limpa{LbEtapa};
  StatusServicoMDFe(*sessao_);
  MostraResposta();
  PgRespostas->setCurrentWidget(TabDadosResposta);
}

void TFormMDFe::btnConsultarClick(QObject*) {
  naLinha([this](int Recno) { ConsultaManifestoMDFe(*sessao_, Recno); });
}

void TFormMDFe::btnCancNFClick(QObject*) {
  if (!DanfeMdfe.Active() || DanfeMdfe.IsEmpty()) {
    MostraMensagem(apelidoMDFe() + QStringLiteral(", não existem registros em tela para serem cancelados !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clYellow, 0, 0, DbgNFE);
    DbgNFE->setFocus();
    return;
  }
  EdMotivoCancelamento->clear();
  // Written here too, so the counter is right even if clearing a box that was already empty brings
  // no textChanged.
  LbCaracteresCancelar->setText(QStringLiteral("Caracteres digitados: 0 , mínimo de 15"));
  mostraPainel(PnCancelamento, EdMotivoCancelamento);
}

void TFormMDFe::EdMotivoCancelamentoChange(QObject*) {
  LbCaracteresCancelar->setText(CaracteresCancelamentoMDFe(EdMotivoCancelamento->toPlainText().size()));
}

// SaidaGeral is reached only when the cancellation returns normally. A failure passes over it, so
// the panel stays open with the typed reason, ready for another try.
void TFormMDFe::CancelamentoSigaClick(QObject*) {
  naLinha([this](int Recno) {
    CancelaManifestoMDFe(*sessao_, Recno, EdMotivoCancelamento->toPlainText());
    SaidaGeral();
  });
}

void TFormMDFe::BtnEncerrarClick(QObject*) {
  naLinha([this](int Recno) { EncerraManifestoMDFe(*sessao_, Recno); });
}

// Needs no current row, as the query is made with the session alone. Unlike the service status, it
// ends by rereading the register, so that any manifest changed on the way is shown as it now
// stands.
void TFormMDFe::btnConsultarNaoEncerradoClick(QObject*) {
  const LimpaEtapa limpa{LbEtapa};
  ConsultaNaoEncerradosMDFe(*sessao_);
  MostraResposta();
  AtualizaRegistro();
}

void TFormMDFe::BtnConfigurarClick(QObject*) {
  // The companies come from the filter's combo, loaded in the constructor; blank entries, which
  // serve the filter only, are left out.
  QStringList empresas;
  for (int i = 0; i < NotaFiscalEmpresa->count(); ++i)
    if (!NotaFiscalEmpresa->itemText(i).trimmed().isEmpty()) empresas << NotaFiscalEmpresa->itemText(i);
  AbreConfiguracaoMDFe(*sessao_, empresas);
  // The configuration works on the same session, so the issuer shown may no longer be the current
  // one.
  MostraEmitente();
}

// The key under which the detail lists are stored. It is empty when there is no row, and abreLista
// then opens its list with an empty owner.
QString TFormMDFe::idMdfe() const {
  return DanfeMdfe.Active() && !DanfeMdfe.IsEmpty() ? DanfeMdfe.FieldByName(QStringLiteral("id_mdfe"))->AsString()
                                                     : QString();
}

// ---------------------------------------------------------------------------
// Register
// ---------------------------------------------------------------------------

void TFormMDFe::abreRegistro(const ConsultaManifestos& Consulta) {
  // Remembered for AtualizaRegistro and for the export. The argument may be consulta_ itself, as
  // when AtualizaRegistro calls, so changing consulta_ further down would change Consulta too.
  consulta_ = Consulta;
  DanfeMdfe.Close();
  AbreConsultaParametros(&DanfeMdfe, DanfeMdfe.Connection(), Consulta.Sql, Consulta.Parametros);
  // The grid's columns, in the register's order; the rest stay hidden.
  struct Coluna {
    const char* campo;
    const char* titulo;
    int largura;
    bool leitura;
  };
  static const Coluna colunas[] = {
      {"empresa", "Empresa [F3]", 15, false},     {"id_veiculo", "id_veiculo [F3]", 16, false},
      {"emissao", "Emissão", 16, false},          {"inicioviagem", "Início Viagem", 16, false},
      {"serie", "Série", 4, false},               {"nf", "Nota fiscal", 25, false},
      {"autorizacao", "Autorização", 14, true},   {"ambiente", "Ambiente", 12, true},
      {"chv_mdfe", "Chave de acesso", 50, true}};
  // The grid is detached while its columns are rebuilt, so it does not draw from a half-built set;
  // it is attached again at the end, before its titles are formatted.
  DbgNFE->SetDataSource(nullptr);
  DbgNFE->Columns().Clear();
  for (const Coluna& c : colunas) {
    TField* f = DanfeMdfe.FindField(QString::fromLatin1(c.campo));
    // A column absent from the statement is skipped, so queries with fewer fields can still fill
    // the grid.
    if (!f) continue;
    f->SetDisplayLabel(QString::fromUtf8(c.titulo));
    f->SetDisplayWidth(c.largura);
    f->SetReadOnly(c.leitura);
    TColumn* col = DbgNFE->Columns().Add();
    col->SetFieldName(f->FieldName());
    col->Title.Caption = f->DisplayLabel();
    col->ReadOnly = c.leitura;
    // Widths in the table are counted in characters. A width of 16 with an average character of 7
    // pixels gives 16 * 7 + 12 = 124 pixels.
    col->SetWidth(c.largura * DbgNFE->fontMetrics().averageCharWidth() + 12);
  }
  // These fields, valortotalcarga, empresa and id_veiculo are fetched with FieldByName and used
  // without a test, so each statement given to this method has to bring them, unlike the optional
  // columns above.
  for (const char* c : {"emissao", "inicioviagem"}) {
    TField* f = DanfeMdfe.FieldByName(QString::fromLatin1(c));
    f->SetDisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn"));
    f->SetEditMask(QStringLiteral("99/99/9999 99:99;1;_"));
  }
  DanfeMdfe.FieldByName(QStringLiteral("valortotalcarga"))->SetDisplayFormat(QStringLiteral("#,##0.00"));
  // Company and vehicle only through their lookups (F3).
  for (const char* c : {"empresa", "id_veiculo"})
    DanfeMdfe.FieldByName(QString::fromLatin1(c))->OnSetText = [](TField*, const QString&) {
      // The handler warns and writes nothing to the field, so typed text is dropped and the old
      // value stays. The F3 lookups in DbgNFEKeyDown are handed the field itself.
      MostraMensagem(apelidoMDFe() + QStringLiteral(", este campo só pode ser alterado por F3 !!!"),
                     QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    };
  DbgNFE->SetDataSource(&DsDanfeMdfe);
  FormataTituloGrade(DbgNFE, clNavy, clWhite, -1);
}

void TFormMDFe::AtualizaRegistro() {
  // Remembered before the register is closed, since reopening loses the position. If the row no
  // longer fits the query, for example a manifest just cancelled under a filter for another
  // status, Locate finds nothing and the cursor stays where the opening left it.
  const QString recno = DanfeMdfe.Active() && !DanfeMdfe.IsEmpty()
                            ? DanfeMdfe.FieldByName(QStringLiteral("recno"))->AsString()
                            : QString();
  abreRegistro(consulta_);
  if (!recno.isEmpty()) DanfeMdfe.Locate(QStringLiteral("recno"), recno, {});
}

void TFormMDFe::FormShow(QObject*) {
  abreRegistro({{}, SqlManifestosRecentes(), {}});
  // The session starts with the company of the first row; with an empty register no company is set
  // here.
  if (!DanfeMdfe.IsEmpty()) DefinirEmpresa(DanfeMdfe.FieldByName(QStringLiteral("empresa"))->AsString());
  SetWindowState(wsMaximized);
  Screen->SetCursor(crDefault);
  if (Variaveis && !Variaveis->LogomarcaKelvor.Empty())
    LogomarcaKelvor->setPixmap(QPixmap::fromImage(Variaveis->LogomarcaKelvor.Picture())
                                   .scaled(LogomarcaKelvor->maximumSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  DbgNFE->setFocus();
}

// Does nothing outside edit and insert, so callers need not test the state first.
void TFormMDFe::posta() {
  if (!DanfeMdfe.Active()) return;
  if (DanfeMdfe.State() == dsEdit || DanfeMdfe.State() == dsInsert) DanfeMdfe.Post();
}

void TFormMDFe::btnIncluirClick(QObject*) {
  if (!DanfeMdfe.Active()) return;
  DanfeMdfe.Append();
  DbgNFE->setFocus();
  // Column 1 is id_veiculo in the order set by abreRegistro, after empresa at 0, so the F3 sent
  // next opens the vehicle lookup at once on the new row.
  DbgNFE->SetSelectedIndex(1);
  // The handler takes the key by reference and zeroes it when used, so the constant has to go in a
  // variable.
  int f3 = VK_F3;
  DbgNFEKeyDown(DbgNFE, f3, {});
}

// A key used here is set to 0 so that the grid does not act on it as well; other keys pass
// untouched. The lookups go by the field's name and not by its position, so reordering the columns
// does not detach them.
void TFormMDFe::DbgNFEKeyDown(QObject*, int& Key, TShiftState) {
  if (!DanfeMdfe.Active()) return;
  const TField* campo = DbgNFE->SelectedField();
  const QString nome = campo ? campo->FieldName().toLower() : QString();
  auto vaiParaOLado = [this] {
    // The step wraps round: with 9 columns, index 8 goes to (8 + 1) % 9 = 0. The test of n keeps
    // the remainder from dividing by zero in a grid without columns.
    const int n = DbgNFE->QuantasColunasVisiveis();
    if (n > 0) DbgNFE->SetSelectedIndex((DbgNFE->SelectedIndex() + 1) % n);
  };
  // The lookup writes its choice in a field, which needs the data set in edit or insert. A row
  // already being inserted must stay so, hence the test before Edit().
  auto edita = [this] {
    if (DanfeMdfe.State() != dsEdit && DanfeMdfe.State() != dsInsert) DanfeMdfe.Edit();
  };
  if (Key == VK_F3 && nome == u"id_veiculo") {
    Key = 0;
    // Owner and plate share the lookup's width (percentages of it): both in sight.
    edita();
    AbreAjudaF3(QStringLiteral("veiculofiscal"), QStringLiteral("rede"), QStringLiteral("proprietario"),
                QStringLiteral("placa"), QString(), QStringLiteral("Veículo"), 70, 25, 0, 450,
                DanfeMdfe.FieldByName(QStringLiteral("id_veiculo")), QStringLiteral("id_veiculo"),
                QStringLiteral(" where tipoveiculo='Veículo Tração'"), nullptr, QStringLiteral("id_veiculo"));
    vaiParaOLado();
  } else if (Key == VK_F3 && nome == u"empresa") {
    Key = 0;
    edita();
    AbreAjudaF3(NomeTabelaMaquina(QStringLiteral("tempempresav")), QStringLiteral("tmp"), QStringLiteral("Descricao"),
                QString(), QString(), QStringLiteral("Empresas do Grupo"), 300, 0, 0, 450,
                DanfeMdfe.FieldByName(QStringLiteral("empresa")), QStringLiteral("Descricao"), QString(), nullptr);
    vaiParaOLado();
  } else if (Key == VK_RETURN) {
    Key = 0;
    // Enter does not walk past an empty vehicle: it calls this handler again as F3. That call
    // takes the F3 branch and not this one, so the recursion goes one level deep.
    if (nome == u"id_veiculo" && DanfeMdfe.FieldByName(QStringLiteral("id_veiculo"))->AsString().isEmpty()) {
      int f3 = VK_F3;
      DbgNFEKeyDown(DbgNFE, f3, {});
      return;
    }
    const int n = DbgNFE->QuantasColunasVisiveis();
    // With 9 columns, Enter at index 7 goes to 8, and at 8 it goes back to 0. On a row being
    // inserted, the end of the line also opens the detail panel, and DetalharClick posts the row
    // first.
    if (DbgNFE->SelectedIndex() + 1 < n) {
      DbgNFE->SetSelectedIndex(DbgNFE->SelectedIndex() + 1);
      return;
    }
    DbgNFE->SetSelectedIndex(0);
    if (DanfeMdfe.State() == dsInsert) DetalharClick(this);
  }
}

void TFormMDFe::btnSalvarDanfeClick(QObject*) {
  if (!DanfeMdfe.Active() || (DanfeMdfe.State() != dsEdit && DanfeMdfe.State() != dsInsert)) return;
  // Read before the Post, which takes the data set out of insert. A new row goes straight on to
  // its details, while a changed one only gets the message.
  const bool novo = DanfeMdfe.State() == dsInsert;
  DanfeMdfe.Post();
  if (novo) {
    DetalharClick(this);
    return;
  }
  MostraMensagem(apelidoMDFe() + QStringLiteral(", alterações foram salvas!"), QStringLiteral("Atenção"),
                 QStringLiteral("OK"), 0, clGreen, 5, 0);
}

void TFormMDFe::ImExcluirClick(QObject*) {
  // A row still being inserted is not in the table yet; it is given up with BtCancelar, not
  // deleted.
  if (!DanfeMdfe.Active() || DanfeMdfe.IsEmpty() || DanfeMdfe.State() == dsInsert) return;
  // Both values are copied now because the register is reopened before the last message, and the
  // current row may by then be another manifest.
  const QString empresa = DanfeMdfe.FieldByName(QStringLiteral("empresa"))->AsString();
  const QString nf = DanfeMdfe.FieldByName(QStringLiteral("nf"))->AsString();
  // The row named in the release's detail, which its log writes (a refused
  // attempt's too); no text preset, so a holder of the right is let through.
  if (!LiberacaoSupervisor(QStringLiteral("Excluir danfe"), QStringLiteral("notaeletronicaexcluirdanfe"), QString(), 0,
                           Variaveis ? Variaveis->CorSolida.Color : clGray, 0,
                           QStringLiteral("excluído danfe do movimento [") + empresa + u' ' + nf + u']'))
    return;
  QString recusa;
  const bool excluido =
      ExcluiManifesto(DanfeMdfe.Connection(), DanfeMdfe.FieldByName(QStringLiteral("recno"))->AsInteger(),
           DanfeMdfe.FieldByName(QStringLiteral("autorizacao"))->AsString(), &recusa);
  // Reread whether or not the deletion was accepted, and without returning to the row as
  // AtualizaRegistro does, since after a deletion it is gone.
  abreRegistro(consulta_);
  if (!excluido)
    MostraMensagem(apelidoMDFe() + QStringLiteral(", o manifesto [") + nf + u']' + recusa,
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clYellow, 0, 0);
}

void TFormMDFe::SelecionarSaidaClick(QObject*) {
  // An answer other than SIM goes on to Close, and FormClose drops the edit. If BeforePost refuses
  // the Post, the exception skips Close and the screen stays open with the edit pending.
  if (DanfeMdfe.Active() && (DanfeMdfe.State() == dsEdit || DanfeMdfe.State() == dsInsert) &&
      MostraMensagem(QStringLiteral("salvar as alterações?"), QStringLiteral("Responda"), QStringLiteral("?"), 0,
                     clYellow, 0, 0) == u"SIM")
    DanfeMdfe.Post();
  Close();
}

// Shows one of the three panels and hides the other two, so they never overlap. The detail panel
// takes the whole window less 8 pixels on each side, set again at each opening to follow the
// window's size; the others shrink to their content and are centred by CentralizaPainel, which
// also receives the widget to focus.
void TFormMDFe::mostraPainel(QWidget* Painel, QWidget* Foco) {
  for (QWidget* p : {static_cast<QWidget*>(PnFiltro), static_cast<QWidget*>(PnDetalhe),
                     static_cast<QWidget*>(PnCancelamento)})
    if (p != Painel) p->hide();
  if (Painel == PnDetalhe) {
    PnDetalhe->setGeometry(rect().adjusted(8, 8, -8, -8));
    PnDetalhe->raise();
    PnDetalhe->show();
    if (Foco) Foco->setFocus();
    return;
  }
  Painel->adjustSize();
  Painel->raise();
  CentralizaPainel(Painel, Foco, width(), height(), true, QStringLiteral("N"));
}

// The way back to the register from the three panels. The lists are closed too, so none stays open
// on a manifest that the user has left; DetalharClick opens them afresh. A pending edit of the
// register row is neither posted nor cancelled here.
void TFormMDFe::SaidaGeral() {
  for (TZQuery& l : Listas) l.Close();
  PnFiltro->hide();
  PnDetalhe->hide();
  PnCancelamento->hide();
  DbgNFE->setFocus();
}

void TFormMDFe::FiltroSigaClick(QObject*) {
  const ConsultaManifestos c = MontaFiltro({NotaFiscalStatus->currentText(), NotaFiscalEmpresa->currentText(),
                                            NotaFiscalNumero->text(), EdtChaveAcesso->text(), EmissaoInicio->Text(),
                                            EmissaoFim->Text()});
  // On a refusal the method ends before abreRegistro, so the panel stays open with what was typed,
  // and both the register and consulta_ keep the previous query.
  if (!c.Recusa.isEmpty()) {
    MostraMensagem(apelidoMDFe() + c.Recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  abreRegistro(c);
  SaidaGeral();
}

void TFormMDFe::CancelaFiltroClick(QObject*) {
  // Opens with SqlManifestosTodos, not with the SqlManifestosRecentes used by FormShow. It also
  // replaces consulta_, so later rereads and exports follow the unfiltered set; what was typed in
  // the filter panel stays there.
  abreRegistro({{}, SqlManifestosTodos(), {}});
  SaidaGeral();
}

void TFormMDFe::DanfExportarClick(QObject*) {
  if (MostraMensagem(QStringLiteral("Será exportado os XML filtrados em tela, deseja continuar?"),
                     QStringLiteral("Responda"), QStringLiteral("?"), 0, clYellow, 0, 0) != u"SIM")
    return;
  QString pasta = kv::DialogoEscolherPasta(QStringLiteral("Selecione a pasta gerar a exportação"));
  if (pasta.isEmpty()) return;
  // Qt writes paths with '/' on Windows too. One is added only when missing, so a drive root that
  // already ends in it is not given a second.
  if (!pasta.endsWith(u'/')) pasta += u'/';
  // The set the register shows, read again with its statement and values.
  QVariantMap valores;
  // The parameters are turned into a map by name for ExportaXmlMDFe; of two with the same name,
  // the later value would stay.
  for (const ParametroSql& v : consulta_.Parametros) valores.insert(v.Nome, v.Valor);
  // An empty result means that nothing was exported, and the folder is then not opened.
  if (ExportaXmlMDFe(*sessao_, consulta_.Sql, valores, pasta).isEmpty()) return;
  if (AbrePasta) AbrePasta(pasta);
}

// ---------------------------------------------------------------------------
// Detail panel
// ---------------------------------------------------------------------------

void TFormMDFe::abreLista(ListaMDFe L, const QString& Dono) {
  // Reopens one list for the owner key Dono and rebuilds the columns of the grids that show it.
  // Opening a query can fire its AfterScroll, so reopening a parent list may reopen the lists
  // under it as well; callers count on this in the cascade.
  TZQuery& q = Lista(L);
  const ConsultaManifestos c = SqlLista(L, Dono);
  q.Close();
  AbreConsultaParametros(&q, q.Connection(), c.Sql, c.Parametros);
  const QList<ColunaLista> colunas = ColunasDaLista(L);
  // Grids are found by the data set they are bound to, so a new grid on the same list is served
  // without a change here. The vehicle list has edit fields and no grid, so the loop finds nothing
  // for it.
  for (TDBGrid* g : findChildren<TDBGrid*>()) {
    if (g == DbgNFE || g->DataSet() != &q) continue;
    g->Columns().Clear();
    for (const ColunaLista& c : colunas) {
      if (!q.FindField(c.Campo)) continue;
      TColumn* col = g->Columns().Add();
      col->SetFieldName(c.Campo);
      col->Title.Caption = c.Titulo;
      // The title stays whole.
      col->SetWidth(std::max(col->Width(), g->fontMetrics().horizontalAdvance(c.Titulo) + 16));
    }
    FormataTituloGrade(g, clNavy, clWhite, -1);
  }
}

// Gives an empty text when the list is closed or has no row. Callers pass it on as it is, so a
// child list without a parent is opened with an empty owner instead of keeping old rows.
QString TFormMDFe::chaveDaLista(ListaMDFe L, const char* Campo) {
  TZQuery& q = Lista(L);
  return q.Active() && !q.IsEmpty() ? q.FieldByName(QString::fromLatin1(Campo))->AsString() : QString();
}

// Desde is the first list to reopen: Referenciadas reopens it and those beneath, while
// UnidadesTransporte leaves the referenced documents and their cursor alone. Other values do
// nothing. The parent keys are read from the current rows, so the lists above must already be in
// place.
void TFormMDFe::AbreCascata(ListaMDFe Desde) {
  auto chave = [this](ListaMDFe L, const char* Campo) { return chaveDaLista(L, Campo); };
  if (Desde == ListaMDFe::Referenciadas)
    abreLista(ListaMDFe::Referenciadas, chave(ListaMDFe::Descarregamento, "recno"));
  if (Desde == ListaMDFe::Referenciadas || Desde == ListaMDFe::UnidadesTransporte) {
    // Opening the transport units reopens their seals and cargo units (their scroll).
    abreLista(ListaMDFe::UnidadesTransporte, chave(ListaMDFe::Referenciadas, "id_referencia"));
    // Without a transport unit there is no row whose scroll would refresh the lists beneath, so
    // they are reopened by hand with an empty owner; otherwise they could go on showing the seals
    // and cargo of the previous document.
    if (Lista(ListaMDFe::UnidadesTransporte).IsEmpty()) {
      abreLista(ListaMDFe::LacresTransporte, QString());
      abreLista(ListaMDFe::UnidadesCarga, QString());
      abreLista(ListaMDFe::LacresCarga, QString());
    }
  }
}

void TFormMDFe::DetalharClick(QObject*) {
  if (!DanfeMdfe.Active() || DanfeMdfe.IsEmpty()) return;
  // Posted first, so the keys read below are those of a saved row; a refused post leaves before
  // any list is touched.
  posta();
  for (TZQuery& l : Listas) l.Close();
  // The mode goes back to the top list, in step with the tab change below, so the shared buttons
  // do not keep the mode of the manifest seen before.
  ModoDocs = ModoDocumentos::Descarregamento;
  const QString id = idMdfe();
  abreLista(ListaMDFe::Carregamento, id);
  abreLista(ListaMDFe::Veiculo, DanfeMdfe.FieldByName(QStringLiteral("id_veiculo"))->AsString());
  abreLista(ListaMDFe::Condutores, id);
  abreLista(ListaMDFe::Reboques, id);
  abreLista(ListaMDFe::ValesPedagio, id);
  abreLista(ListaMDFe::Descarregamento, id);
  // When there are rows, the scroll on opening starts the cascade. With none it is started here,
  // so the lists beneath are opened empty and do not stay closed.
  if (Lista(ListaMDFe::Descarregamento).IsEmpty()) AbreCascata(ListaMDFe::Referenciadas);
  abreLista(ListaMDFe::UfPercurso, id);
  PgConfigurar->setCurrentWidget(TabDados);
  PgRodoviario->setCurrentWidget(TabVeiculoTracao);
  mostraPainel(PnDetalhe, DbSerie);
}

// Opens an editor and rereads the list that it may have changed. The rereading comes as soon as
// Abre returns, so an editor must have finished by then for its changes to show. The vehicle has a
// branch of its own because its key is the row's id_veiculo and not the manifest.
void TFormMDFe::vinculo(const std::function<void(TTabelasAdmin*)>& Abre, ListaMDFe Atualiza) {
  Abre(new TTabelasAdmin());
  if (Atualiza == ListaMDFe::Veiculo)
    abreLista(ListaMDFe::Veiculo, DanfeMdfe.FieldByName(QStringLiteral("id_veiculo"))->AsString());
  else if (Atualiza == ListaMDFe::Descarregamento) {
    abreLista(ListaMDFe::Descarregamento, idMdfe());
    if (Lista(ListaMDFe::Descarregamento).IsEmpty()) AbreCascata(ListaMDFe::Referenciadas);
  } else
    abreLista(Atualiza, idMdfe());
}

// A closed or empty list asks nothing, and only the answer SIM deletes. Delete acts on the query's
// current row, which is the one selected in the grid, so the cursor must not be moved between the
// question and the deletion.
void TFormMDFe::excluiLinha(ListaMDFe L, const QString& Pergunta) {
  TZQuery& q = Lista(L);
  if (!q.Active() || q.IsEmpty()) return;
  if (MostraMensagem(Pergunta, QStringLiteral("Responda"), QStringLiteral("?"), 0, clYellow, 0, 0) != u"SIM") return;
  q.Delete();
}

void TFormMDFe::IncluirDocumentoClick(QObject*) {
  auto chave = [this](ListaMDFe L, const char* Campo) { return chaveDaLista(L, Campo); };
  // The switch chooses the parent row's key and the list to reread. In LacresCarga mode, pai is
  // the id_undtransporte of the current cargo unit and the cargo seals are reread with it. In
  // Descarregamento mode pai stays empty, because the owner is the manifest, passed separately.
  QString pai;
  ListaMDFe atualiza = ListaMDFe::Descarregamento;
  switch (ModoDocs) {
    case ModoDocumentos::Descarregamento:
      break;
    case ModoDocumentos::Referenciadas:
      if (DanfeMdfe.IsEmpty()) return;
      pai = chave(ListaMDFe::Descarregamento, "recno");
      atualiza = ListaMDFe::Referenciadas;
      break;
    case ModoDocumentos::UnidadesTransporte:
      pai = chave(ListaMDFe::Referenciadas, "id_referencia");
      atualiza = ListaMDFe::UnidadesTransporte;
      break;
    case ModoDocumentos::LacresTransporte:
      pai = chave(ListaMDFe::UnidadesTransporte, "id_undtransporte");
      atualiza = ListaMDFe::LacresTransporte;
      break;
    case ModoDocumentos::UnidadesCarga:
      pai = chave(ListaMDFe::UnidadesTransporte, "id_undtransporte");
      atualiza = ListaMDFe::UnidadesCarga;
      break;
    case ModoDocumentos::LacresCarga:
      pai = chave(ListaMDFe::UnidadesCarga, "id_undtransporte");
      atualiza = ListaMDFe::LacresCarga;
      break;
  }
  // InclusaoNoModo decides from the mode and the keys: it gives either a text of refusal, which
  // ends the click here, or the name of an editor with its arguments.
  const InclusaoDocumento i = InclusaoNoModo(ModoDocs, idMdfe(), pai);
  if (!i.Recusa.isEmpty()) {
    MostraMensagem(apelidoMDFe() + i.Recusa, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    return;
  }
  // Abridor is compared with the method names below, so the spelling here has to match what
  // InclusaoNoModo returns; a name without a branch opens no editor, and the list is still reread.
  if (!i.Abridor.isEmpty()) {
    auto* t = new TTabelasAdmin();
    if (i.Abridor == u"Editarlocalcargadescarga") t->Editarlocalcargadescarga(i.Dono, TipoMDFe, i.Terceiro);
    else if (i.Abridor == u"EditarReferenciada") t->EditarReferenciada(i.Dono, TipoMDFe);
    else if (i.Abridor == u"EditarunidadeTransporteCarga") t->EditarunidadeTransporteCarga(i.Dono, TipoMDFe, i.Terceiro);
    else if (i.Abridor == u"EditarLacres") t->EditarLacres(i.Dono, TipoMDFe, i.Terceiro);
  }
  // The list of the mode shows what was included (and what hangs under it).
  switch (atualiza) {
    case ListaMDFe::Descarregamento:
      abreLista(ListaMDFe::Descarregamento, idMdfe());
      if (Lista(ListaMDFe::Descarregamento).IsEmpty()) AbreCascata(ListaMDFe::Referenciadas);
      break;
    case ListaMDFe::Referenciadas:
      AbreCascata(ListaMDFe::Referenciadas);
      break;
    case ListaMDFe::UnidadesTransporte:
      AbreCascata(ListaMDFe::UnidadesTransporte);
      break;
    default:
      // The seal lists have nothing beneath them, and for cargo units the AfterScroll set in the
      // constructor takes care of their seals. pai is the key read before the editor opened, so
      // the list returns to the same parent.
      abreLista(atualiza, pai);
  }
}

void TFormMDFe::ExcluirDocumentoClick(QObject*) {
  // Ties each mode to the list that its grid shows. A mode occurs once here, so the loop below is
  // a lookup; a new mode needs a line in this table as well as a case in IncluirDocumentoClick.
  static const std::pair<ModoDocumentos, ListaMDFe> listas[] = {
      {ModoDocumentos::Descarregamento, ListaMDFe::Descarregamento},
      {ModoDocumentos::Referenciadas, ListaMDFe::Referenciadas},
      {ModoDocumentos::UnidadesTransporte, ListaMDFe::UnidadesTransporte},
      {ModoDocumentos::LacresTransporte, ListaMDFe::LacresTransporte},
      {ModoDocumentos::UnidadesCarga, ListaMDFe::UnidadesCarga},
      {ModoDocumentos::LacresCarga, ListaMDFe::LacresCarga}};
  for (const auto& [m, l] : listas)
    if (m == ModoDocs) excluiLinha(l, PerguntaExclusaoNoModo(m));
}

void TFormMDFe::TotaisShow() {
  // The zeros come first, so that a closed register or a count that fails does not leave the
  // figures of the manifest seen before.
  EdtQtdeCTe->setText(QStringLiteral("0"));
  EdtQtdeNFe->setText(QStringLiteral("0"));
  if (!DanfeMdfe.Active()) return;
  // What fails here leaves the tab as far as it got.
  try {
    // These are the two lists that DetalharClick does not open; they are filled when this tab is
    // entered. They come before the count, so they are shown even if the count fails.
    abreLista(ListaMDFe::Autorizados, idMdfe());
    abreLista(ListaMDFe::LacresCabecalho, idMdfe());
    const ContagemDocumentos c = ContaDocumentos(DanfeMdfe.Connection(), idMdfe());
    EdtQtdeCTe->setText(QString::number(c.CTe));
    EdtQtdeNFe->setText(QString::number(c.NFe));
  } catch (...) {
  }
}
