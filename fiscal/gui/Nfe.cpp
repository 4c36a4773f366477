/*
 * Runs the NF-e screen by turning its clicks into calls on one FluxoNFe, which holds the document,
 * the transport row, the settings, the filter, the list and the authority's replies. ParaTela
 * copies that state to the widgets and DaTela reads it back, so a handler reads the screen before
 * a call that uses or reloads the document and redraws afterwards. The flow answers with texts and
 * with the names of pages or controls, which are found by findChild, so renaming a widget in the
 * form can break a path silently. The opener at the end loads the movement first and shows the
 * window modally only when the load succeeded.
 */
#include "fiscal/gui/Nfe.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QPainter>
#include <QPointer>
#include <QTextCursor>
#include <utility>

#include "app/core/FrmVariaveis.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/gui/F3Sql.h"
#include "common/gui/KvCalendario.h"
#include "common/gui/KvTransfer.h"
#include "common/gui/UntFuncoesGenericasDireitosForm.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "customers/gui/VidaCliente.h"
#include "db/GenericoDb_Apoio.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/gui/CertificadoDigital.h"
#include "fiscal/gui/FiguraNota.h"
#include "fiscal/gui/KvXmlContador.h"
#include "fiscal/gui/NfeEntXml.h"
#include "fiscal/gui/Nfe_DownXmlInfManif.h"
#include "fiscal/gui/PaineisNota.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "fiscal/nfe/DanfeNFe.h"
#include "fiscal/nfe/NfeAbertura.h"
#include "fiscal/nfe/NfeEmissaoRegras.h"
#include "reports/gui/PreImp.h"
#include "reports/gui/PreImpNw.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvImageGen.h"
#include "stock/UntFuncoesEstoque.h"

using namespace nfetela;

// The list's columns over the flow's rows; the computed ones are asked for the
// painted rows only, each row once.
class TModeloListaNFe : public QAbstractTableModel {
public:
  // The list belongs to the flow; the model keeps a bare pointer to it and copies nothing, so
  // every change of the rows has to be followed by Recarrega.
  TModeloListaNFe(ListaNFCe* lista, QObject* pai) : QAbstractTableModel(pai), lista_(lista) {}
  // The rows change without the model taking part, so the view is told to forget all it knew. A
  // reset also drops the view's current row, which is why AtualizaLista selects one again
  // afterwards.
  void Recarrega() {
    beginResetModel();
    endResetModel();
  }
  // A table has no children: a valid parent means the view is asking below a cell, and the answer
  // must be zero.
  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : lista_->Quantidade(); }
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 10; }
  // The section indexes the titles without a check, which holds while columnCount returns their
  // number. The titles, the pointers in data() and the widths in the constructor are parallel
  // lists: a new column goes into all three and into columnCount.
  QVariant headerData(int s, Qt::Orientation o, int papel) const override {
    static const char* titulos[] = {"Empresa", "(Nfc / Nfe)", "Número",  "Nota Fiscal", "cliente",
                                    "Data mov", "Emissão",     "Status", "Ambiente",    "Danfe"};
    if (o == Qt::Horizontal && papel == Qt::DisplayRole) return QString::fromUtf8(titulos[s]);
    return QAbstractTableModel::headerData(s, o, papel);
  }
  QVariant data(const QModelIndex& i, int papel) const override {
    if (!i.isValid()) return {};
    const int c = i.column();
    // Column 3 carries the status picture beside the note number; it is chosen from the row's
    // authorisation text.
    if (papel == Qt::DecorationRole && c == 3)
      return ImagemDaFiguraNota(FiguraDoStatusNFe(lista_->Linha(i.row()).Autorizacao));
    if (papel != Qt::DisplayRole) return {};
    // Only the two date columns go through Calcula, so a row that is not painted does not cost its
    // computed values.
    if (c == 5 || c == 6) {
      const LinhaRegistro& l = lista_->Calcula(i.row());
      // The movement date keeps its first ten characters, the length of a dd/MM/yyyy date:
      // "05/03/2026 14:20" shows as "05/03/2026".
      return c == 5 ? l.DataVenda.left(10) : l.DataHoraEmissao;
    }
    const LinhaRegistro& l = lista_->Linha(i.row());
    // The two null entries stand for the computed columns answered above and keep the other
    // pointers at their column numbers.
    const QString* colunas[] = {&l.Empresa, &l.TipoNfcNfe, &l.Numero, &l.NotaFiscal, &l.Cliente,
                                nullptr,    nullptr,       &l.Autorizacao, &l.Ambiente, &l.Danfe};
    return colunas[c] ? *colunas[c] : QString();
  }

private:
  ListaNFCe* lista_;
};

namespace {

// The pictures of the command buttons, from the program's "\btn\" folder.
const std::pair<const char*, const char*> ImagensBotoesNFe[] = {
    {"DanfExportar", "NfeGerarXml"},       {"ImNotaComplementar", "NfeComplementar"},
    {"DanfEnviaContingencia", "NfeEnviarContingencia"}, {"btnCancNF", "NfeCancelar"},
    {"ImEmail", "NfeEnviarEmail"},         {"btnVisualizarNfe", "NfeGerarPrevia"},
    {"btnInutilizar", "NfeInutilizar"},    {"ImCartaDeCorrecao", "NfeCarCorrecao"},
    {"btnStatusServ", "NfeStatus"},        {"btnConsultar", "NfeConsulta"},
    {"btnImprimir", "PeqImprimir"},        {"BtnConfigurar", "PeqConfigurar"},
    {"DanfFiltroOff", "PeqFiltroOff"},     {"DanfFiltroOn", "PeqFiltroOn"},
    {"ImExcluir", "PeqExcluir"},           {"SelecionarSaida", "PeqSair"},
    {"btnCriarEnviar", "NfeGerar"}};

// The edits whose names differ from the document's field.
QString nomeDoControleNFe(const char* campo) {
  // findChild compares object names with their case, and this field's edit differs from it only in
  // case. Without the translation ParaTela and DaTela would find no control and skip the field
  // without a word.
  return qstrcmp(campo, "Edt_Cnf") == 0 ? QStringLiteral("Edt_cNF") : QString::fromLatin1(campo);
}

// The correction-letter grid's cells in the colours of their row and column;
// the current row counts as such while the grid has the focus.
class TDesenhoCartasCorrecao : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    const auto* grade = qobject_cast<const QAbstractItemView*>(o.widget);
    const bool atual = grade && grade->hasFocus() && grade->currentIndex().row() == i.row();
    const CoresCelulaCarta c = CoresDaCelulaCarta(i.row(), i.column(), atual);
    // The rule's colours over whatever the style drew for the row: neither the
    // selection's, the mouse's nor the focus frame's tint (the yellow row is
    // where the focus is).
    QStyleOptionViewItem op(o);
    op.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver | QStyle::State_HasFocus);
    // The background goes down before the inherited paint, so the text lands on it. A cell whose
    // rule gives no background takes the palette's base colour. fromRgb ignores the alpha byte, so
    // a colour with a zero top byte is still painted opaque.
    p->fillRect(o.rect, c.Fundo ? QColor::fromRgb(QRgb(*c.Fundo)) : o.palette.color(QPalette::Base));
    if (c.Texto) op.palette.setColor(QPalette::Text, QColor::fromRgb(QRgb(*c.Texto)));
    QStyledItemDelegate::paint(p, op, i);
  }
};

}  // namespace

// Builds the screen in a fixed order: the widgets, the two floating panels, the list model, the
// event handlers and last FormCreate, which looks up widgets by name. The flow is created before
// any of it because the model points into its list.
TNotaFiscalEletronica::TNotaFiscalEletronica(QWidget* owner, std::optional<SessaoCaixa> sessao)
    : TForm(owner, QStringLiteral("NotaFiscalEletronica")), Fluxo(std::make_unique<FluxoNFe>(std::move(sessao))) {
  setupUi(this);
  PalavrasInteirasBotoes(PnBotoes);
  {
    // The cancellation and voiding panels float over the list, as the others do.
    auto* suporte = new QWidget(this);
    // The second form needs a widget to be built on. Its two panels are then moved to the screen
    // itself, so they can be raised over the list and centred in the window, and the emptied
    // support stays hidden.
    Paineis.setupUi(suporte);
    for (QFrame* p : {Paineis.PnCancelamento, Paineis.PnInutiliza}) {
      p->setParent(this);
      p->setAutoFillBackground(true);
      p->hide();
    }
    suporte->hide();
    // 55 is the model number of an NF-e. Both presets remain editable, and ImSigaInutilizarClick
    // reads whatever the fields hold then.
    Paineis.EdInutilizaModelo->setText(QStringLiteral("55"));
    Paineis.EdInutilizaSerie->setText(QStringLiteral("1"));
  }
  SetBorderStyle(bsSizeable);
  SetPosition(poScreenCenter);
  EnterMudaCampo = false;
  modelo_ = new TModeloListaNFe(&Fluxo->Lista, this);
  DbgNFE->setModel(modelo_);
  DbgNFE->setItemDelegate(new TDesenhoListaNotas(3, DbgNFE));
  DbgCartaCorrecao->setItemDelegate(new TDesenhoCartasCorrecao(DbgCartaCorrecao));
  DbgCartaCorrecao->setSelectionBehavior(QAbstractItemView::SelectRows);
  DbgNFE->verticalHeader()->setDefaultSectionSize(24);
  // Widths in characters of the list's font.
  const int letra = DbgNFE->fontMetrics().averageCharWidth();
  // One width per column, in the order of the titles. With an average character of 7 pixels the
  // customer column gets 30 * 7 + 12 = 222 pixels.
  const int larguras[] = {10, 10, 16, 15, 30, 12, 18, 20, 13, 60};
  for (int c = 0; c < 10; ++c) DbgNFE->setColumnWidth(c, larguras[c] * letra + 12);
  for (QWidget* p : {static_cast<QWidget*>(PnFiltro), static_cast<QWidget*>(PnGeral),
                     static_cast<QWidget*>(PnReferencias), static_cast<QWidget*>(PnReferenciasProdutor),
                     static_cast<QWidget*>(PnReferenciasCupom)}) {
    // Each panel covers what lies under it.
    p->setAutoFillBackground(true);
    p->hide();
  }
  DanfFiltroOn->hide();
  const std::pair<QLabel*, nfcetela::Figura> legendas[] = {{BtImagemNfe, nfcetela::Figura::Emitida},
                                                           {NfeContingencia, nfcetela::Figura::Contingencia},
                                                           {NfePendente, nfcetela::Figura::Pendente},
                                                           {NfeCancelada, nfcetela::Figura::Cancelada}};
  for (const auto& [rotulo, f] : legendas) rotulo->setPixmap(ImagemDaFiguraNota(f));
  NotaFiscalStatus->setText(QStringLiteral("Autorizado"));
  // The tax page starts hidden; aplicaFinalidade shows it for the purposes that have one.
  PgDados1->setTabVisible(PgDados1->indexOf(TsCalculoImposto), false);
  edtProxySenha->setEchoMode(QLineEdit::Password);
  ItensDeclaracaoImport->setColumnCount(3);
  ItensDeclaracaoImport->setHorizontalHeaderLabels(
      {QStringLiteral("Cod.Fab."), QStringLiteral("Descrição"), QStringLiteral("Vl.Desc.")});
  ItensDeclaracaoImport->setColumnWidth(0, 150);
  ItensDeclaracaoImport->setColumnWidth(1, 350);
  ItensDeclaracaoImport->setColumnWidth(2, 90);

  OnShow = [this](QObject* s) { FormShow(s); };
  // The data panel covers the list, whatever the window's size.
  OnResize = [this](QObject*) { PnGeral->setGeometry(rect().adjusted(8, 8, -8, -8)); };
  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
  // The key handler hangs on the list only, so Esc typed in an edit of the data panel does not
  // reach it.
  kv::Eventos(DbgNFE)->OnKeyPress = [this](QObject* s, QChar& k) { KeyPress(s, k); };
  auto clique = [](QWidget* w, auto f) { kv::Eventos(w)->OnClick = f; };
  clique(SelecionarSaida, [this](QObject* s) { SelecionarSaidaClick(s); });
  clique(BtnConfigurar, [this](QObject* s) { BtnConfigurarClick(s); });
  clique(BtnSaida, [this](QObject* s) { BtnSaidaClick(s); });
  clique(DanfFiltroOff, [this](QObject* s) { DanfFiltroOffClick(s); });
  // Both filter pictures open the same panel: the "on" one does not clear the filter, it lets the
  // user change it.
  clique(DanfFiltroOn, [this](QObject* s) { DanfFiltroOffClick(s); });
  clique(FiltroSaida, [this](QObject* s) { FiltroSaidaClick(s); });
  clique(FiltroSiga, [this](QObject* s) { FiltroSigaClick(s); });
  clique(ImExcluir, [this](QObject* s) { ImExcluirClick(s); });
  clique(btnStatusServ, [this](QObject* s) { btnStatusServClick(s); });
  clique(btnConsultar, [this](QObject* s) { btnConsultarClick(s); });
  clique(btnCertificado, [this](QObject* s) { btnCertificadoClick(s); });
  clique(BtDownload, [](QObject*) {
    // The schemas installed again, whatever the folder holds, and what came of it said.
    QString aviso;
    const bool ok = VerificaSchemas(true, &aviso);
    MostraMensagem(aviso, QStringLiteral("Schemas"), QStringLiteral("OK"), 0, ok ? clBlack : clRed, 0, 0);
  });
  // The four buttons share one handler, so saving from any of these pages saves the values of all
  // of them.
  for (QPushButton* b : {btnSalvarConfig, btnSalvarProxy, btnSalvarDanfe, BtSalvarTransporte})
    clique(b, [this](QObject* s) { btnSalvarConfigClick(s); });
  for (const auto& [rotulo, edicao] : {std::pair{LbEmissaoInicio, EmissaoInicio}, std::pair{LbEmissaoFim, EmissaoFim}})
    clique(rotulo, [rotulo, edicao](QObject*) {
      // The calendar opens at the label's top right corner, in screen coordinates.
      // MostraCalendario takes the vertical position before the horizontal one.
      const QPoint p = rotulo->mapToGlobal(QPoint(rotulo->width(), 0));
      MostraCalendario(edicao, nullptr, p.y(), p.x());
    });
  kv::Eventos(btnImprimir)->OnMouseDown = [this](QObject* s, TMouseButton Botao, TShiftState, int, int) {
    AbreMenuAjuda(qobject_cast<QWidget*>(s), this, Botao, QStringLiteral("help_kelvor_operacional"));
  };
  // Referenced documents.
  kv::Eventos(CbTipoReferencia)->OnChange = [this](QObject*) {
    // Until the page has been opened for this movement there is nothing to rebuild:
    // MontarReferencias will choose the starting type itself.
    if (referenciasAbertas_) MontarReferencias();
  };
  kv::Eventos(PgDados1)->OnChange = [this](QObject*) {
    // The references and the letters are read when their page is entered, not when the movement
    // loads, so entering a page again also refreshes it.
    if (PgDados1->currentWidget() == NotaReferenciadas) MontarReferencias();
    if (PgDados1->currentWidget() == TsCartaCorrecao) {
      conferePastaEsquemasCarta();
      cartasParaTela();
    }
  };
  clique(ImIncluirReferenciadas, [this](QObject* s) { ImIncluirReferenciadasClick(s); });
  clique(ImReferenciadasExcluir, [this](QObject* s) { ImReferenciadasExcluirClick(s); });
  clique(ImgPesqChave, [this](QObject* s) { ImgPesqChaveClick(s); });
  kv::Eventos(CbRefTipoConhecimento)->OnChange = [this](QObject* s) { CbRefTipoConhecimentoChange(s); };
  for (QLineEdit* e : {Edtref01serie, Edtref01Numero})
    kv::Eventos(e)->OnExit = [this](QObject* s) { Edtref01serieExit(s); };
  clique(SpeedButton3, [this](QObject* s) { SpeedButton3Click(s); });
  // These three only hide the panels. What was typed stays in the fields, because the clearing
  // happens after a reference has been accepted.
  for (QWidget* b : {static_cast<QWidget*>(SpeedButton4), static_cast<QWidget*>(SpeedButton5),
                     static_cast<QWidget*>(SpeedReferenciasProdutorEsc)})
    clique(b, [this](QObject*) { escondePaineis(DBGrid1); });
  clique(CheckRefNFPIsento, [this](QObject* s) { CheckRefNFPIsentoClick(s); });
  clique(SpeedReferenciasProdutorOK, [this](QObject* s) { SpeedReferenciasProdutorOKClick(s); });
  kv::Eventos(CbTipoIncCupom)->OnChange = [this](QObject* s) { CbTipoIncCupomChange(s); };
  kv::Eventos(CbModeloCupom)->OnChange = [this](QObject* s) { CbModeloCupomChange(s); };
  kv::Eventos(ComboRefNFPModelo)->OnChange = [this](QObject* s) { CbModeloCupomChange(s); };
  clique(SpeedButton9, [this](QObject* s) { SpeedButton9Click(s); });
  clique(ImSigaReferenciadas, [this](QObject* s) { ImSigaReferenciadasClick(s); });
  // Readers, places, carrier.
  clique(BtnIncluirAutXml, [this](QObject* s) { BtnIncluirAutXmlClick(s); });
  clique(BtnExcluirAutXml, [this](QObject* s) { BtnExcluirAutXmlClick(s); });
  for (QPushButton* b : {BtnLocalRetiradaLocalizar, BtnLocalEntregaLocalizar})
    clique(b, [this](QObject* s) { BtnLocalRetiradaLocalizarClick(s); });
  for (QPushButton* b : {BtnLocalRetiradaAtualizar, BtnLocalEntregaAtualizar})
    clique(b, [this](QObject* s) { BtnLocalRetiradaAtualizarClick(s); });
  for (QPushButton* b : {BtnLocalRetiradaLimpar, BtnLocalEntregaLimpar})
    clique(b, [this](QObject* s) { BtnLocalRetiradaLimparClick(s); });
  clique(Caminhao, [this](QObject* s) { CaminhaoClick(s); });
  kv::Eventos(DbgTransportadora)->OnChange = [this](QObject* s) { DbgTransportadoraCloseUp(s); };
  clique(BtLimparDados, [this](QObject* s) { BtLimparDadosClick(s); });
  // Leaving either freight field, or Enter in it, puts the note's freight in its
  // money pattern.
  for (QLineEdit* e : {EdtFreteValor, EdtFreteValorComplementar}) {
    kv::Eventos(e)->OnExit = [this](QObject* s) { EdtFreteValorExit(s); };
    kv::Eventos(e)->OnKeyPress = [this](QObject* s, QChar& k) {
      if (k == QChar(13)) EdtFreteValorExit(s);
    };
  }
  clique(btnCriarEnviar, [this](QObject* s) { btnCriarEnviarClick(s); });
  clique(btnVisualizarNfe, [this](QObject* s) { btnVisualizarNfeClick(s); });
  kv::Eventos(btnImprimir)->OnClick = [this](QObject* s) { btnImprimirClick(s); };
  clique(DanfExportar, [this](QObject* s) { DanfExportarClick(s); });
  clique(ImEmail, [this](QObject* s) { ImEmailClick(s); });
  clique(ImCartaDeCorrecao, [this](QObject* s) { ImCartaDeCorrecaoClick(s); });
  // The purpose is handled on the click, not on the change of state. ParaTela sets these buttons
  // too, and reacting to that would call the handler that called ParaTela. Code that picks a
  // purpose therefore sets the button and then calls the handler itself.
  for (QRadioButton* r : {RdNotaNormal, RdNotaComplementar, RdDevolucao, RdNotaCartaDeCorrecao})
    clique(r, [this](QObject* s) { RdgTpEmissaoClick(s); });
  clique(ImNotaComplementar, [this](QObject* s) { ImNotaComplementarClick(s); });
  clique(ImComplementar, [this](QObject* s) { ImComplementarClick(s); });
  clique(DanfEnviarComplementar, [this](QObject* s) { DanfEnviarComplementarClick(s); });
  clique(DanfEnviaContingencia, [this](QObject* s) { DanfEnviaContingenciaClick(s); });
  clique(btnCancNF, [this](QObject* s) { btnCancNFClick(s); });
  clique(Paineis.CancelamentoSiga, [this](QObject* s) { CancelamentoSigaClick(s); });
  clique(Paineis.CancelamentoSaida, [this](QObject* s) { CancelamentoSaidaClick(s); });
  clique(btnInutilizar, [this](QObject* s) { btnInutilizarClick(s); });
  clique(Paineis.ImSigaInutilizar, [this](QObject* s) { ImSigaInutilizarClick(s); });
  clique(Paineis.InutilizarSaida, [this](QObject* s) { InutilizarSaidaClick(s); });
  connect(Paineis.EdMotivoCancelamento, &QPlainTextEdit::textChanged, this, kv::protegido([this] {
            Paineis.LbCaracteresCancelar->setText(ContadorMotivo(Paineis.EdMotivoCancelamento->toPlainText()));
          }));
  connect(Paineis.MeInutilizaMotivo, &QPlainTextEdit::textChanged, this, kv::protegido([this] {
            Paineis.Lbcaracteres->setText(ContadorMotivo(Paineis.MeInutilizaMotivo->toPlainText()));
            // The panel floats at the size it opened with: it widens for a longer count.
            QFrame* pn = Paineis.PnInutiliza;
            if (pn->isVisible() && pn->sizeHint().width() > pn->width())
              pn->resize(pn->sizeHint().width(), pn->height());
          }));
  // The letter's text: at most 1000 characters, its count beside it.
  connect(MemoCartaCorrecao, &QPlainTextEdit::textChanged, this, kv::protegido([this] {
            QString t = MemoCartaCorrecao->toPlainText();
            // A paste of 1200 characters is cut to the first 1000. Setting the text fires this
            // handler again, now with 1000 characters, so it stops there. Setting the text also
            // sends the cursor to the start, hence the move to the end.
            if (t.size() > 1000) {
              t.truncate(1000);
              MemoCartaCorrecao->setPlainText(t);
              MemoCartaCorrecao->moveCursor(QTextCursor::End);
            }
            LbCartaCorrecao->setText(FluxoNFe::ContadorCarta(t));
          }));
  kv::Eventos(EdtBuscaXml)->OnChange = [this](QObject*) { paineisnota::ProcuraNoXml(EdtBuscaXml->text(), WBResposta); };
  connect(DbgNFE->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          kv::protegido([this](const QModelIndex& atual, const QModelIndex&) {
            // The flow's current row follows the view's; ImExcluirClick acts on it. With no
            // current row the index is -1, and the bounds check shows an empty record instead of
            // reading outside the list.
            Fluxo->Lista.Atual = atual.row();
            const bool ok = atual.row() >= 0 && atual.row() < Fluxo->Lista.Quantidade();
            paineisnota::MostraLinha(this, ok ? Fluxo->Lista.Linha(atual.row()) : LinhaRegistro());
          }));
  // Last, because it looks for children by name and starts listening to the component's status,
  // which may draw on the status bar.
  FormCreate(this);
}

// The callback is removed while the screen is still whole. The QPointer it holds is cleared only
// by the base class, after the members are gone, so a status reported during the flow's own
// destruction would otherwise reach a half-destroyed screen.
TNotaFiscalEletronica::~TNotaFiscalEletronica() { Fluxo->KvNFe1().OnStatusChange = nullptr; }

void TNotaFiscalEletronica::FormCreate(QObject*) {
  Fluxo->GaranteTransporte();
  AjustaResolucao(this);
  // A button takes its picture only when the form has a control of that name and the first file of
  // the set exists, such as "NfeGerar1.bmp" for btnCriarEnviar. Otherwise it is left as the form
  // made it.
  for (const auto& [controle, imagem] : ImagensBotoesNFe) {
    auto* b = findChild<TImageGen*>(QLatin1String(controle));
    const QString base = CaminhoPrograma(QStringLiteral("\\btn\\") + QLatin1String(imagem));
    if (b && QFileInfo::exists(base + QStringLiteral("1.bmp"))) CarregaImagemBotao(b, base, nullptr, false, QString());
  }
  // Only read here; FormShow acts on it, once the window is being shown.
  LinhaComando = nfcetela::LeLinhaComando(nfcetela::ParametrosLinhaComando);
  NotaFiscalEmpresa->show();
  LbEmpresaFiltro->show();
  HabilitaBotao(BtnConfigurar, QStringLiteral("notaeletronicaconfigurar"), QString());
  HabilitaBotao(btnCriarEnviar, QStringLiteral("notaeletronicaemitir"), QString());
  // The carrier editor is a function another part installs. While none is installed the picture is
  // disabled, and CaminhaoClick checks again before calling it.
  Caminhao->setEnabled(static_cast<bool>(EdicaoTransportadora()));
  QPointer<TNotaFiscalEletronica> eu(this);
  Fluxo->KvNFe1().OnStatusChange = [eu] {
    if (eu) eu->KvNFe1StatusChange(eu->Fluxo->KvNFe1().Status());
  };
}

void TNotaFiscalEletronica::transportadoras() {
  // The name in the transport row is passed along with the list, so it has to be read from the
  // screen before a refill if the user may have changed it.
  paineisnota::PreencheTransportadoras(DbgTransportadora, Fluxo->NomesTransportadoras(), Fluxo->Trans.TransNome);
}

// The order matters: a command-line movement is loaded first, then the settings, then the quantity
// rule that depends on them, and only then is everything drawn. The cancellation panel comes last
// so it opens over a finished screen.
void TNotaFiscalEletronica::FormShow(QObject*) {
  Fluxo->LeTransporte();
  transportadoras();
  PgDados1->setCurrentWidget(TsDestinatario);
  // Command-line mode: the movement of the command line loaded.
  const nfcetela::LinhaComandoNFCe::Modo modo =
      std::exchange(LinhaComando.Acao, nfcetela::LinhaComandoNFCe::Modo::Nenhum);
  if (modo != nfcetela::LinhaComandoNFCe::Modo::Nenhum) {
    const nfcetela::LinhaComandoNFCe& l = LinhaComando;
    MostrarNotaFiscal(Chamador, l.NotaFiscal(), l.Empresa(), l.Numero(), l.Natureza(), l.Cliente(), l.Ordem());
  }
  Fluxo->LerConfiguracao();
  // When the settings say the transport quantity is not automatic, the loaded one is dropped
  // before ParaTela could show it.
  if (Fluxo->Config.TranspQtdeNaoAuto) Fluxo->AnulaQuantidadeTransporte();
  configParaTela();
  ParaTela();
  if (modo == nfcetela::LinhaComandoNFCe::Modo::Cancela) CancelarNotaMovimento();
}

// The cancellation asked for on the command line. It differs from btnCancNFClick in that it sets
// the mode and the panel's title, and that title later makes leaving the panel close the whole
// screen.
void TNotaFiscalEletronica::CancelarNotaMovimento() {
  Fluxo->Estado.Modo = QStringLiteral("Cancelar");
  PnTipo->setText(Fluxo->Estado.Modo);
  Paineis.EdMotivoCancelamento->clear();
  for (QRadioButton* r : {Paineis.CkManterNota, Paineis.CkApagarNota}) {
    // A radio button in an exclusive group cannot be unchecked by code, so exclusivity is lifted
    // for the moment. The clerk then starts with neither choice made, rather than with the one
    // left from the last cancellation.
    r->setAutoExclusive(false);
    r->setChecked(false);
    r->setAutoExclusive(true);
  }
  // This text doubles as a marker: CancelamentoSaidaClick compares the label with it letter for
  // letter and closes the screen when they match. Change both places together.
  Paineis.LbCancelamento->setText(QStringLiteral("Cencelamento - Motivo"));
  Paineis.PnCancelamento->setEnabled(true);
  mostraPainel(Paineis.PnCancelamento, Paineis.EdMotivoCancelamento);
  Fluxo->LerConfiguracao();
}

// Removes the report files, empties the boleto table when the session has a temporary database,
// and restores the caller's window that MostrarNotaFiscal minimised. caFree hands the window's
// deletion to the form, so nobody may use the pointer after it closes.
void TNotaFiscalEletronica::FormClose(QObject*, TCloseAction& Action) {
  for (const char* a : {"\\xmlrel.xml", "\\boletorel.pdf"}) QFile::remove(CaminhoPrograma(QLatin1String(a)));
  if (Fluxo->Sessao().Tmp) kvschema::Sql(QStringLiteral("delete from boleto"), Fluxo->Sessao().Tmp);
  if (auto* f = qobject_cast<TForm*>(Chamador)) f->SetWindowState(wsNormal);
  Action = caFree;
}

// ---------------------------------------------------------------------------
// Binding
// ---------------------------------------------------------------------------

void TNotaFiscalEletronica::ParaTela() {
  // Overwrites the widgets with the flow's document, so text typed since the last DaTela is lost
  // here. A field that has no line edit of its name is passed over, which lets the table of fields
  // hold more than the screen shows.
  const DocumentoNFe& d = Fluxo->Doc;
  for (const auto& [nome, campo] : CamposTextoNFe())
    if (auto* e = findChild<QLineEdit*>(nomeDoControleNFe(nome))) {
      e->setText(d.*campo);
      e->setCursorPosition(0);  // a value wider than its edit shows its start (a date, a key)
    }
  MemoObservacao->setPlainText(d.MemoObservacao.join(QStringLiteral("\r\n")));
  MemoNfe->setPlainText(Fluxo->MemoNfe.join(QStringLiteral("\r\n")));
  LboxCpjCnpjAutXml->clear();
  LboxCpjCnpjAutXml->addItems(d.LboxCpjCnpjAutXml);
  CkConsumidorFinal->setChecked(d.CkConsumidorFinal);
  CbIndPress->setCurrentText(d.CbIndPress);
  EdtFreteValor->setReadOnly(d.FreteDosItens);
  kv::DefineCorControle(EdtFreteValor, d.FreteDosItens ? clSilver : clWindow);
  for (QWidget* w :
       {static_cast<QWidget*>(GbExportacao), static_cast<QWidget*>(LbExportarUF), static_cast<QWidget*>(ExportarEdtUF)})
    w->setVisible(d.ExportacaoVisivel);
  PgDados1->setTabVisible(PgDados1->indexOf(TsImportacao), d.ImportacaoVisivel);
  ItensDeclaracaoImport->setRowCount(d.ItensImportacao.size());
  for (int r = 0; r < d.ItensImportacao.size(); ++r)
    for (int c = 0; c < 3; ++c) ItensDeclaracaoImport->setItem(r, c, new QTableWidgetItem(d.ItensImportacao[r].value(c)));
  // value() gives an empty text for a row with fewer than three entries, so a short row leaves
  // blank cells.
  CkDescResumida->setChecked(d.CkDescResumida);
  CkVendaVeiculos->setChecked(d.CkVendaVeiculos);
  CknumPedido->setChecked(d.CknumPedido);
  QRadioButton* fretes[] = {RdFrete0, RdFrete1, RdFrete2, RdFrete9};
  // rdTipoFrete is a position, not a freight code: position 3 is the button for code 9. The
  // position is kept within 0 to 3. transporteParaTela, called below, sets the same buttons from
  // the transport row, so that row has the last word.
  fretes[qBound(0, d.rdTipoFrete, 3)]->setChecked(true);
  QRadioButton* finalidades[] = {RdNotaNormal, RdNotaComplementar, RdDevolucao, RdNotaCartaDeCorrecao};
  // The enum's value is the position in this array, so the two orders have to stay the same.
  finalidades[static_cast<int>(d.Finalidade)]->setChecked(true);
  transporteParaTela();
  locaisParaTela();
  LbDadosCertificado->setText(Fluxo->DadosCertificado.isEmpty() ? QStringLiteral("Certificado não selecionado")
                                                                 : Fluxo->DadosCertificado);
  if (!Fluxo->StatusBarra.isEmpty()) Status->showMessage(Fluxo->StatusBarra);
}

// Reads the widgets into the document and the transport row in memory; nothing is written to a
// table. The authorised readers and the pickup and delivery places are not read here, because
// their buttons change them in the flow directly.
void TNotaFiscalEletronica::DaTela() {
  DocumentoNFe& d = Fluxo->Doc;
  for (const auto& [nome, campo] : CamposTextoNFe())
    if (auto* e = findChild<QLineEdit*>(nomeDoControleNFe(nome))) d.*campo = e->text();
  // Lines are split and blank ones dropped, so an observation of "A", an empty line and "B" comes
  // back as two lines.
  d.MemoObservacao = MemoObservacao->toPlainText().split(QStringLiteral("\n"), Qt::SkipEmptyParts);
  for (QString& l : d.MemoObservacao) l.remove(u'\r');
  d.CkConsumidorFinal = CkConsumidorFinal->isChecked();
  d.CbIndPress = CbIndPress->currentText();
  d.CkDescResumida = CkDescResumida->isChecked();
  d.CkVendaVeiculos = CkVendaVeiculos->isChecked();
  d.CknumPedido = CknumPedido->isChecked();
  // Gives back the position ParaTela expects: code 9 becomes 3, and no button checked counts as 0.
  d.rdTipoFrete = RdFrete1->isChecked() ? 1 : RdFrete2->isChecked() ? 2 : RdFrete9->isChecked() ? 3 : 0;
  d.Finalidade = RdNotaComplementar->isChecked()      ? FinalidadeNFe::Complementar
                 : RdDevolucao->isChecked()           ? FinalidadeNFe::Devolucao
                 : RdNotaCartaDeCorrecao->isChecked() ? FinalidadeNFe::CartaCorrecao
                                                      : FinalidadeNFe::Normal;
  transporteDaTela();
}

// What the screen shows is what a note is built from: the build reads the
// transport row again from its table, so the carrier page's values typed since
// the last save are stored first.
void TNotaFiscalEletronica::telaParaEnvio() {
  // DaTela has to come first, since it fills the transport row that the next call stores.
  DaTela();
  Fluxo->GravaTransporte();
}

void TNotaFiscalEletronica::transporteParaTela() {
  paineisnota::TransporteParaTela(this, Fluxo->Trans);
  // Codes 1, 2 and 9 have their own button. Anything else, a blank or a non-numeric text included,
  // selects RdFrete0, and the next transporteDaTela then writes "0" into the row.
  const int frete = Fluxo->Trans.Frete.trimmed().toInt();
  (frete == 1 ? RdFrete1 : frete == 2 ? RdFrete2 : frete == 9 ? RdFrete9 : RdFrete0)->setChecked(true);
}

void TNotaFiscalEletronica::transporteDaTela() {
  paineisnota::TransporteDaTela(this, Fluxo->Trans);
  Fluxo->Trans.Frete = RdFrete1->isChecked()   ? QStringLiteral("1")
                       : RdFrete2->isChecked() ? QStringLiteral("2")
                       : RdFrete9->isChecked() ? QStringLiteral("9")
                                               : QStringLiteral("0");
}

void TNotaFiscalEletronica::configParaTela() {
  const ConfiguracaoNFe& c = Fluxo->Config;
  edtPathLogs->setText(c.PathLogs);
  edtProxyHost->setText(c.ProxyHost);
  edtProxyPorta->setText(c.ProxyPorta);
  edtProxyUser->setText(c.ProxyUsuario);
  edtProxySenha->setText(c.ProxySenha);
  EdtMargemDireita->setText(TextoMargemDanfe(c.MargemDireita));
  EdtMargemEsquerda->setText(TextoMargemDanfe(c.MargemEsquerda));
  // The decimals shown have a floor: a stored quantity setting below 0 appears as 0, and a stored
  // sale-value setting of 0 or 1 appears as 2.
  EdtCasasDecimaisQTDE->setText(QString::number(std::max(0, c.CasasQtde)));
  EdtCasasDecimaisVLVenda->setText(QString::number(std::max(2, c.CasasVenda)));
  cbxAjustarAut->setChecked(c.AjustarAut);
  edtAguardar->setText(c.Aguardar);
  edtTentativas->setText(c.Tentativas);
  edtIntervalo->setText(c.Intervalo);
  ckVisualizar->setChecked(c.Visualizar);
  CkGerarPrevia->setChecked(c.GerarPrevia);
  CkInforDuplicata->setChecked(c.InforDuplicata);
  CkTranspQtdeNaoAuto->setChecked(c.TranspQtdeNaoAuto);
  CbSchemas->setCurrentText(QStringLiteral("4.00"));
  // The preview button is visible only while the setting allows previews, so it follows a save at
  // once.
  btnVisualizarNfe->setVisible(c.GerarPrevia);
}

// The four numbers go first because they can be refused. On a refusal the remaining fields are not
// copied, the page is opened and the focus goes to the edit the flow named. The log path and the
// schema version are shown by configParaTela but not read back here.
bool TNotaFiscalEletronica::configDaTela() {
  if (!Fluxo->LeNumerosDanfe({EdtMargemDireita->text(), EdtMargemEsquerda->text(), EdtCasasDecimaisQTDE->text(),
                              EdtCasasDecimaisVLVenda->text()})) {
    Page->setCurrentWidget(TsConfiguracao);
    PageConfiguracao->setCurrentWidget(TsDanfe);
    if (auto* e = findChild<QLineEdit*>(Fluxo->CampoRecusado)) e->setFocus();
    return false;
  }
  ConfiguracaoNFe& c = Fluxo->Config;
  c.ProxyHost = edtProxyHost->text();
  c.ProxyPorta = edtProxyPorta->text();
  c.ProxyUsuario = edtProxyUser->text();
  c.ProxySenha = edtProxySenha->text();
  c.AjustarAut = cbxAjustarAut->isChecked();
  c.Aguardar = edtAguardar->text();
  c.Tentativas = edtTentativas->text();
  c.Intervalo = edtIntervalo->text();
  c.Visualizar = ckVisualizar->isChecked();
  c.GerarPrevia = CkGerarPrevia->isChecked();
  c.InforDuplicata = CkInforDuplicata->isChecked();
  c.TranspQtdeNaoAuto = CkTranspQtdeNaoAuto->isChecked();
  return true;
}

void TNotaFiscalEletronica::locaisParaTela() {
  QLineEdit* campos[2][5] = {{EdtLocalRetiradaId, EdtLocalRetiradaNome, EdtLocalRetiradaCnpjCpf,
                              EdtLocalRetiradaInscEstadual, EdtLocalRetiradaCep},
                             {EdtLocalEntregaId, EdtLocalEntregaNome, EdtLocalEntregaCnpjCpf,
                              EdtLocalEntregaInscEstadual, EdtLocalEntregaCep}};
  for (int i = 0; i < 2; ++i) {
    // Position 0 is the pickup place and 1 the delivery place, while DefineLocal and LimpaLocal
    // count them as 1 and 2. The order of the five values has to match the order of the edits
    // above.
    const LocalNFe& l = Fluxo->Locais[i];
    const QString valores[] = {l.Id, l.Nome, l.CnpjCpf, l.Ie, l.Cep};
    for (int c = 0; c < 5; ++c) campos[i][c]->setText(valores[c]);
  }
}

void TNotaFiscalEletronica::respostasParaTela() {
  // The same replies twice: as received in the memo, and laid out as XML in the pane that the
  // search box looks through.
  MemoResp->setPlainText(Fluxo->Respostas);
  WBResposta->setPlainText(nfcetela::XmlFormatado(Fluxo->Respostas));
  if (!Fluxo->StatusBarra.isEmpty()) Status->showMessage(Fluxo->StatusBarra);
}

// Redraws the list and goes to its first row; the row the user was on is not kept. Setting the
// current index runs the row-change handler, which updates the flow's row and the details. An
// empty list gives no such event, so the details are cleared here.
void TNotaFiscalEletronica::AtualizaLista() {
  modelo_->Recarrega();
  if (Fluxo->Lista.Quantidade() > 0) DbgNFE->setCurrentIndex(modelo_->index(0, 3));
  else {
    paineisnota::MostraLinha(this, LinhaRegistro());
  }
}

// A question is drawn in yellow, any other notice in red. The answer is the text of the button, so
// a caller that asks compares it with "SIM".
QString TNotaFiscalEletronica::aviso(const QString& texto, const QString& tipo, QWidget* foco) {
  return MostraMensagem(texto, QStringLiteral("Atenção"), tipo, 0, tipo == u"?" ? clYellow : clRed, 0, 0, foco);
}

void TNotaFiscalEletronica::mostraPainel(QWidget* painel, QWidget* foco) {
  // The size is settled first because the centring works from it, and the panel is raised because
  // it shares the window with the list and the data panel.
  painel->adjustSize();
  painel->raise();
  CentralizaPainel(painel, foco, width(), height(), true, QString());
}

void TNotaFiscalEletronica::escondePaineis(QWidget* foco) {
  for (QWidget* p : {static_cast<QWidget*>(PnReferencias), static_cast<QWidget*>(PnReferenciasProdutor),
                     static_cast<QWidget*>(PnReferenciasCupom)})
    p->hide();
  // Null is allowed, for a caller that moves the focus itself, as the key look-up does.
  if (foco) foco->setFocus();
}

// ---------------------------------------------------------------------------
// Opening on a movement
// ---------------------------------------------------------------------------

bool TNotaFiscalEletronica::MostrarNotaFiscal(QWidget* chamador, const QString&, const QString& empresa,
                                              const QString& numero, const QString&, const QString& cliente,
                                              const QString& ordem) {
  Chamador = chamador;
  // The caller is minimised, unless the screen was opened by itself. FormClose restores it, and
  // the opener does so when the screen never gets to be shown.
  if (auto* f = qobject_cast<TForm*>(chamador); f && f != this) f->SetWindowState(wsMinimized);
  const FluxoNFe::Carga c = Fluxo->MostrarNotaFiscal(empresa, numero, cliente, ordem);
  // The e-mail composer of a preview offers the note's recipient and seller.
  NomeClienteEmail = cliente;
  NomeVendedorEmail = Fluxo->Doc.Vendedor;
  NotaFiscalEmpresa->setText(Fluxo->Filtro.Empresa);
  NotaFiscalStatus->setText(Fluxo->Filtro.Status);
  // Only ever disables: the button was enabled by the user's right in FormCreate, and a loaded
  // movement must not give back what the right refused.
  if (!Fluxo->CriarEnviarHabilitado) btnCriarEnviar->setEnabled(false);
  // A new movement starts with its own reference type, not with the one chosen for the previous
  // one.
  referenciasAbertas_ = false;
  ParaTela();
  AtualizaLista();
  // The window may be released by this Close, so nothing is touched after it and the caller gets
  // false. The opener asks Liberado before using the pointer again.
  if (c.Fechar) Close();
  return c.Pronta && !c.Fechar;
}

// Loads the document of the current row. The screen is redrawn even when the load fails, so it
// shows what the flow holds. Consulting and printing stop on false; cancelling and voiding open
// their panels whatever it returns.
bool TNotaFiscalEletronica::CarregarNotaSelecionada() {
  DaTela();
  const bool ok = Fluxo->CarregarNotaSelecionada();
  ParaTela();
  return ok;
}

// ---------------------------------------------------------------------------
// Panels and settings
// ---------------------------------------------------------------------------

void TNotaFiscalEletronica::KeyPress(QObject*, QChar& Key) {
  // Esc leaves one step at a time: an open filter panel is closed first, and with the data panel
  // hidden the question about leaving comes up. With the data panel open it does nothing. Clearing
  // Key marks the key as used.
  if (Key != QChar(27)) return;
  Key = QChar();
  if (PnFiltro->isVisible()) FiltroSaidaClick(this);
  else if (!PnGeral->isVisible()) SelecionarSaidaClick(this);
}

void TNotaFiscalEletronica::SelecionarSaidaClick(QObject*) {
  if (MostraMensagem(Fluxo->Msg(QStringLiteral(", deseja sair da nota fiscal eletrônica ?")),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0) == QLatin1String("SIM"))
    Close();
}

void TNotaFiscalEletronica::BtnConfigurarClick(QObject*) {
  // Checked here as well as by the control, because ImNotaComplementarClick calls the handler
  // directly.
  if (!BtnConfigurar->isEnabled()) return;
  Page->setCurrentWidget(TsDados);
  PgDados1->setCurrentWidget(TsEmitente);
  ligaQuantidadeTransporte();
  PnGeral->setGeometry(rect().adjusted(8, 8, -8, -8));
  PnGeral->raise();
  PnGeral->show();
  edtEmitCNPJ->setFocus();
}

// The transport quantity is typed only where the network option allows it.
void TNotaFiscalEletronica::ligaQuantidadeTransporte() {
  const bool qtde = ConfigRedeAtiva(QStringLiteral("nfqtdetransporte"), QString(), Fluxo->Rede());
  DbQuantidade->setEnabled(qtde);
  kv::DefineCorControle(DbQuantidade, qtde ? clWindow : clSilver);
}

// Leaving the data panel keeps what was typed in the document in memory. Nothing is stored by it.
void TNotaFiscalEletronica::BtnSaidaClick(QObject*) {
  DaTela();
  PnGeral->hide();
  DbgNFE->setFocus();
}

void TNotaFiscalEletronica::btnCertificadoClick(QObject*) {
  SetWindowState(wsMinimized);
  QString escolhida;
  EscolheEmpresa(QString(), QString(), QString(), QString(), EmpresaLogada, escolhida);
  if (!escolhida.isEmpty()) {
    // Guarded so that an exception in the certificate window does not leave this one minimised.
    kv::guarded([&] { MostrarCertificadoDigital(escolhida, this); });
    // The certificate may have changed: the component and its label read it again.
    DaTela();
    Fluxo->LerConfiguracao();
    ParaTela();
  }
  SetWindowState(wsNormal);
}

// Both reads come before the save and both redraws after it. The focus is set last: configParaTela
// has by then rewritten the fields, and the refused one is again found by the name the flow left
// in CampoRecusado.
void TNotaFiscalEletronica::btnSalvarConfigClick(QObject*) {
  DaTela();
  // A number of the "Danfe" page that is none: nothing of the pages is saved.
  if (!configDaTela()) return;
  const bool gravou = Fluxo->SalvarConfig();
  configParaTela();
  ParaTela();
  if (!gravou && !Fluxo->CampoRecusado.isEmpty()) {
    Page->setCurrentWidget(TsConfiguracao);
    PageConfiguracao->setCurrentWidget(TsDanfe);
    if (auto* e = findChild<QLineEdit*>(Fluxo->CampoRecusado)) e->setFocus();
  }
}

// ---------------------------------------------------------------------------
// List and filter
// ---------------------------------------------------------------------------

void TNotaFiscalEletronica::DanfFiltroOffClick(QObject*) { mostraPainel(PnFiltro, NotaFiscalStatus); }

void TNotaFiscalEletronica::FiltroSaidaClick(QObject*) {
  PnFiltro->hide();
  DbgNFE->setFocus();
}

void TNotaFiscalEletronica::FiltroSigaClick(QObject*) {
  nfcetela::FiltroLista& f = Fluxo->Filtro;
  f.Status = NotaFiscalStatus->text();
  f.Empresa = NotaFiscalEmpresa->text().toUpper();
  f.NotaFiscal = NotaFiscalNumero->text().toUpper();
  f.Cliente = NotaFiscalCliente->text().toUpper();
  // As shown: text() drops the mask's blanks, and "5 /03/2026" became the 5th.
  f.EmissaoInicio = TextoDoCampo(EmissaoInicio);
  f.EmissaoFim = TextoDoCampo(EmissaoFim);
  // A refused filter leaves the panel open and the list as it was, so the user can correct the
  // field.
  if (!Fluxo->Filtra()) return;
  AtualizaLista();
  DanfFiltroOn->show();
  DanfFiltroOff->hide();
  PnFiltro->hide();
  DbgNFE->setFocus();
}

// The list is read again only when the flow says the row was deleted.
void TNotaFiscalEletronica::ImExcluirClick(QObject*) {
  if (Fluxo->ExcluiLinha(Fluxo->Lista.Atual)) AtualizaLista();
}

// ---------------------------------------------------------------------------
// Services
// ---------------------------------------------------------------------------

void TNotaFiscalEletronica::btnStatusServClick(QObject*) {
  Page->setCurrentWidget(TsMensagens);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // An exception ends inside guarded, so the wait cursor set just before is always taken off
  // again. The other long calls of the screen follow the same pattern.
  kv::guarded([this] { Fluxo->StatusServico(); });
  QApplication::restoreOverrideCursor();
  respostasParaTela();
}

void TNotaFiscalEletronica::btnConsultarClick(QObject*) {
  // The query works on the loaded document, so the row is loaded first. The list is drawn again
  // afterwards because the query can change the status it shows.
  if (!CarregarNotaSelecionada()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  kv::guarded([this] { Fluxo->Consultar(); });
  QApplication::restoreOverrideCursor();
  respostasParaTela();
  AtualizaLista();
}

// Zero clears the bar, a status with a known text shows it, and an unknown one leaves the bar
// alone. The events are processed by hand because the flow's call holds the event loop, and the
// text would otherwise appear only after it ended.
void TNotaFiscalEletronica::KvNFe1StatusChange(int status) {
  QString texto, progresso;
  if (status == 0) Status->clearMessage();
  else if (nfcetela::TextoDoStatus(status, &texto, &progresso)) Status->showMessage(texto);
  QApplication::processEvents();
}

// ---------------------------------------------------------------------------
// Referenced documents
// ---------------------------------------------------------------------------

void TNotaFiscalEletronica::MontarReferencias() {
  // The starting type is set with the signals blocked: the change handler calls this method, and
  // the flag is already raised, so it would build the grid twice.
  if (!referenciasAbertas_) {
    referenciasAbertas_ = true;
    CbTipoReferencia->blockSignals(true);
    CbTipoReferencia->setCurrentIndex(Fluxo->TipoReferenciaInicial());
    CbTipoReferencia->blockSignals(false);
  }
  QStringList titulos;
  const QList<QStringList> linhas = Fluxo->Referencias(CbTipoReferencia->currentIndex(), &titulos);
  DBGrid1->clear();
  DBGrid1->setColumnCount(titulos.size());
  DBGrid1->setHorizontalHeaderLabels(titulos);
  DBGrid1->setRowCount(linhas.size());
  for (int r = 0; r < linhas.size(); ++r) {
    // The first value of a row is its identifier and is not shown. A row of "17", "55", "1234"
    // under two titles shows 55 and 1234, and 17 is kept in the row's header, whose visible text
    // is the row number counted from 1.
    for (int c = 0; c < titulos.size(); ++c) DBGrid1->setItem(r, c, new QTableWidgetItem(linhas[r].value(c + 1)));
    auto* cab = new QTableWidgetItem(QString::number(r + 1));
    cab->setData(Qt::UserRole, linhas[r].value(0));
    DBGrid1->setVerticalHeaderItem(r, cab);
  }
  DBGrid1->resizeColumnsToContents();  // the access key whole, the titles readable
}

void TNotaFiscalEletronica::ImIncluirReferenciadasClick(QObject*) {
  DaTela();
  switch (CbTipoReferencia->currentIndex()) {
    case 0:
      mostraPainel(PnReferencias, CbRefTipoConhecimento);
      break;
    case 1:
      ComboRefNFPUF->clear();
      ComboRefNFPUF->addItems(nfcetela::SiglasUF());
      mostraPainel(PnReferenciasProdutor, EdtRefNFPSerie);
      break;
    default: {
      // The period runs from the first of the month to today, by the server's clock rather than
      // the workstation's: on 17/03/2026 it proposes 01/03/2026 to 17/03/2026.
      const QDate hoje = QDate::fromString(AgoraServidor(Fluxo->Rede()).DataTexto, QStringLiteral("dd/MM/yyyy"));
      DocumentoInicio->setText(QDate(hoje.year(), hoje.month(), 1).toString(QStringLiteral("dd/MM/yyyy")));
      DocumentoFim->setText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
      // Called by hand so the fields suit the inclusion type already selected. It moves the focus,
      // so the panel, which sets its own, is shown after it.
      CbTipoIncCupomChange(this);
      mostraPainel(PnReferenciasCupom, CbTipoIncCupom);
    }
  }
}

void TNotaFiscalEletronica::ImReferenciadasExcluirClick(QObject*) {
  const int r = DBGrid1->currentRow();
  if (r < 0 || DBGrid1->rowCount() == 0) return;
  if (MostraMensagem(QStringLiteral(" ") + Fluxo->Apelido() + QStringLiteral(", deseja realmente excluir"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0) != QLatin1String("SIM"))
    return;
  // The identifier comes from the row's header, where MontarReferencias put it. The grid is then
  // built again, so the row numbers stay without gaps.
  Fluxo->ExcluiReferencia(DBGrid1->verticalHeaderItem(r)->data(Qt::UserRole).toString());
  MontarReferencias();
}

// The key look-up: the list shows the 50 newest NF-e so the user can read a key there.
void TNotaFiscalEletronica::ImgPesqChaveClick(QObject*) {
  Fluxo->ListaReferenciaveis();
  PnTipo->setText(Fluxo->Estado.Modo);
  escondePaineis(nullptr);
  PnGeral->hide();
  AtualizaLista();
  DbgNFE->setFocus();
}

void TNotaFiscalEletronica::CbRefTipoConhecimentoChange(QObject*) { paineisnota::MudaTipoConhecimento(this); }

void TNotaFiscalEletronica::Edtref01serieExit(QObject* s) {
  auto* e = qobject_cast<QLineEdit*>(s);
  // A blank field can be left without a complaint; only what was typed is checked.
  if (!e || e->text().trimmed().isEmpty()) return;
  QString t = e->text();
  // The sender tells the two fields apart: 3 for the series and 9 for the note number, the lengths
  // they have in an NF-e access key. A refused text stays as typed and the focus returns to it.
  if (!nfcetela::FormataNumeroReferencia(t, e == Edtref01serie ? 3 : 9)) {
    MostraMensagem(Fluxo->Msg(QStringLiteral(", erro na formatação do campo, é permitido apenas números!")),
                   QStringLiteral("ERRO"), QStringLiteral("OK"), 0, clRed, 0, 0, e);
    return;
  }
  e->setText(t);
}

void TNotaFiscalEletronica::SpeedButton3Click(QObject*) {
  // The flow answers with the reason for a refusal, and an empty text means the reference was
  // added. On a refusal the panel stays open with its values; they are cleared only after success.
  const QString recusa = Fluxo->IncluiReferencia(paineisnota::ReferenciaDigitada<FluxoNFe::Referencia>(this));
  if (!recusa.isEmpty()) {
    MostraMensagem(Fluxo->Msg(recusa), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  paineisnota::LimpaReferencia(this);
  escondePaineis(DBGrid1);
  MontarReferencias();
}

void TNotaFiscalEletronica::CheckRefNFPIsentoClick(QObject*) { paineisnota::MudaProdutorIsento(this); }

void TNotaFiscalEletronica::SpeedReferenciasProdutorOKClick(QObject*) {
  if (const QString recusa = Fluxo->IncluiReferenciaLivre(paineisnota::ProdutorDigitado<FluxoNFe::Referencia>(this));
      !recusa.isEmpty()) {
    MostraMensagem(Fluxo->Msg(recusa), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  paineisnota::LimpaProdutor(this);
  MontarReferencias();
  escondePaineis(DBGrid1);
}

void TNotaFiscalEletronica::CbTipoIncCupomChange(QObject*) {
  paineisnota::MudaInclusaoCupom(this);
  CbModeloCupom->setFocus();
}

void TNotaFiscalEletronica::CbModeloCupomChange(QObject*) {
  // The producer panel's model box uses this handler too, so it does nothing unless the coupon
  // panel is open.
  if (!PnReferenciasCupom->isVisible() || CbModeloCupom->currentText().isEmpty()) return;
  (CbTipoIncCupom->currentIndex() == 1 ? static_cast<QWidget*>(EdtNumEcf) : DocumentoInicio)->setFocus();
}

void TNotaFiscalEletronica::SpeedButton9Click(QObject*) {
  QString recusa;
  // Type 1 adds a single coupon from the typed numbers. Any other type adds those of a period for
  // the chosen model. Either way an empty refusal means the grid can be rebuilt and the panel
  // closed.
  if (CbTipoIncCupom->currentIndex() == 1) {
    FluxoNFe::Referencia r;
    r.Tipo = QStringLiteral("Cupom");
    r.Modelo = CbModeloCupom->currentText();
    r.Ecf = EdtNumEcf->text();
    r.Coo = EdtNumCOO->text();
    recusa = Fluxo->IncluiReferenciaLivre(r);
  } else {
    MostraAlerta(QStringLiteral("Incluindo registros..."));
    // As shown: text() drops the mask's blanks, and "5_/03/2024" became the 5th.
    Fluxo->IncluiCuponsPeriodo(CbModeloCupom->currentText(), TextoDoCampo(DocumentoInicio), TextoDoCampo(DocumentoFim),
                               &recusa);
    MostraAlerta(QString());
  }
  if (!recusa.isEmpty()) {
    MostraMensagem(Fluxo->Msg(recusa), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  MontarReferencias();
  escondePaineis(DBGrid1);
}

void TNotaFiscalEletronica::ImSigaReferenciadasClick(QObject*) {
  // Closing the panel reads the screen into the document, so this comes before the question. The
  // issue handler checks its own button and does nothing for a user without the right.
  BtnSaidaClick(this);
  if (MostraMensagem(Fluxo->Msg(QStringLiteral(", deseja gerar a nota fiscal ao fechar a tela de configuração?")),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0) == QLatin1String("SIM"))
    btnCriarEnviarClick(btnCriarEnviar);
}

// ---------------------------------------------------------------------------
// Authorised XML readers
// ---------------------------------------------------------------------------

void TNotaFiscalEletronica::BtnIncluirAutXmlClick(QObject*) {
  const QString recusa = Fluxo->IncluiLeitorXml(EdtCnpjCpfAutXML->text());
  if (!recusa.isEmpty()) {
    aviso(Fluxo->Msg(recusa), QStringLiteral("OK"), EdtCnpjCpfAutXML);
    return;
  }
  // The box is filled again from the document, so it shows the readers as the flow keeps them.
  LboxCpjCnpjAutXml->clear();
  LboxCpjCnpjAutXml->addItems(Fluxo->Doc.LboxCpjCnpjAutXml);
  EdtCnpjCpfAutXML->clear();
}

void TNotaFiscalEletronica::BtnExcluirAutXmlClick(QObject*) {
  const int i = LboxCpjCnpjAutXml->currentRow();
  if (i < 0) return;
  // The box and the document's list share their order, so the same position is removed from both.
  // takeItem hands the item over, and the caller has to delete it.
  Fluxo->ExcluiLeitorXml(i);
  delete LboxCpjCnpjAutXml->takeItem(i);
}

// ---------------------------------------------------------------------------
// Pickup and delivery places
// ---------------------------------------------------------------------------

namespace {
// Gives 2 when the sender is one of the three delivery buttons and 1 for any other. The callers
// pass all three, so one handler serves the pickup button and the delivery button.
int tipoDoLocalNFe(QObject* s, QObject* entrega1, QObject* entrega2, QObject* entrega3) {
  return s == entrega1 || s == entrega2 || s == entrega3 ? 2 : 1;
}
}  // namespace

void TNotaFiscalEletronica::BtnLocalRetiradaLocalizarClick(QObject* s) {
  const int tipo = tipoDoLocalNFe(s, BtnLocalEntregaLocalizar, BtnLocalEntregaAtualizar, BtnLocalEntregaLimpar);
  const bool fornecedor = Fluxo->TabelaLocais() == u"fornec";
  QLineEdit* id = tipo == 1 ? EdtLocalRetiradaId : EdtLocalEntregaId;
  const QString escolhido = AbreAjudaF3(
      fornecedor ? QStringLiteral("fornec") : QStringLiteral("cliente"), QStringLiteral("rede"), QStringLiteral("nome"),
      QStringLiteral("fantasia"), QString(),
      fornecedor ? QStringLiteral("Relação de Fornecedores") : QStringLiteral("Relação de clientes"), 300, 200, 0, 560,
      nullptr, fornecedor ? QStringLiteral("id_fornecedor") : QStringLiteral("id_cliente"), QString(), id);
  // Leaving the look-up without a choice keeps a typed identifier, which is then used. If the
  // field is blank as well, both places are loaded again instead.
  if (!escolhido.trimmed().isEmpty()) id->setText(escolhido.trimmed());
  if (!id->text().trimmed().isEmpty()) Fluxo->DefineLocal(tipo, id->text());
  else Fluxo->CarregarLocaisRetiradaEntrega();
  locaisParaTela();
}

void TNotaFiscalEletronica::BtnLocalRetiradaAtualizarClick(QObject*) {
  Fluxo->CarregarLocaisRetiradaEntrega();
  locaisParaTela();
}

void TNotaFiscalEletronica::BtnLocalRetiradaLimparClick(QObject* s) {
  Fluxo->LimpaLocal(tipoDoLocalNFe(s, BtnLocalEntregaLocalizar, BtnLocalEntregaAtualizar, BtnLocalEntregaLimpar));
  locaisParaTela();
}

// ---------------------------------------------------------------------------
// Carrier
// ---------------------------------------------------------------------------

void TNotaFiscalEletronica::CaminhaoClick(QObject*) {
  if (!EdicaoTransportadora()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  kv::guarded([] { EdicaoTransportadora()(); });
  QApplication::restoreOverrideCursor();
  // The typed values go into the transport row before the box is refilled, since the refill
  // selects the name held there.
  transporteDaTela();
  transportadoras();
}

void TNotaFiscalEletronica::DbgTransportadoraCloseUp(QObject*) {
  // Read first, so the other fields of the page survive the redraw that follows a chosen carrier.
  transporteDaTela();
  if (Fluxo->EscolheTransportadora(DbgTransportadora->currentText())) transporteParaTela();
}

void TNotaFiscalEletronica::BtLimparDadosClick(QObject*) {
  transporteDaTela();
  // The typed values are stored before the carrier is cleared from the row. The box is then set to
  // its first entry with the signals blocked, because its change handler would choose a carrier
  // again.
  Fluxo->GravaTransporte();
  Fluxo->LimpaTransportadora();
  DbgTransportadora->blockSignals(true);
  DbgTransportadora->setCurrentIndex(0);
  DbgTransportadora->blockSignals(false);
  transporteParaTela();
}

void TNotaFiscalEletronica::EdtFreteValorExit(QObject*) { EdtFreteValor->setText(FormataValor(EdtFreteValor->text())); }

// ---------------------------------------------------------------------------
// Issuing and what follows it
// ---------------------------------------------------------------------------

void TNotaFiscalEletronica::depoisDoFluxo() {
  // The common ending of issuing, previewing, contingency and the complementary note. The
  // document, list and replies are redrawn first and the requested page is opened over them, since
  // redrawing afterwards could move the focus away.
  ParaTela();
  AtualizaLista();
  respostasParaTela();
  if (!Fluxo->StatusBarra.isEmpty()) Status->showMessage(Fluxo->StatusBarra);
  // A step that sends the user to a page of the data panel, and to the field
  // that stopped it (the list of notes when no page is asked).
  const QString pagina = std::exchange(Fluxo->PaginaPedida, QString());
  const QString campo = std::exchange(Fluxo->CampoPedido, QString());
  if (auto* w = pagina.isEmpty() ? nullptr : findChild<QWidget*>(pagina)) {
    PnGeral->setGeometry(rect().adjusted(8, 8, -8, -8));
    PnGeral->raise();
    PnGeral->show();
    ligaQuantidadeTransporte();
    // The name may belong to any of three tab sets, two of them nested. For a nested page the
    // outer page is selected as well, or the inner one would change out of sight.
    if (PgDados1->indexOf(w) >= 0) {
      Page->setCurrentWidget(TsDados);
      PgDados1->setCurrentWidget(w);
    } else if (PageConfiguracao->indexOf(w) >= 0) {
      Page->setCurrentWidget(TsConfiguracao);
      PageConfiguracao->setCurrentWidget(w);
    } else if (Page->indexOf(w) >= 0) {
      Page->setCurrentWidget(w);
    }
    if (w == TsCartaCorrecao) MemoCartaCorrecao->setFocus();
  }
  // Last, once the page is visible; a field asked for by name also wins over the letter's text
  // focused above.
  if (auto* c = campo.isEmpty() ? nullptr : findChild<QWidget*>(campo)) c->setFocus();
}

void TNotaFiscalEletronica::btnCriarEnviarClick(QObject*) {
  // The check is needed because ImSigaReferenciadasClick calls this without going through the
  // button.
  if (!btnCriarEnviar->isEnabled()) return;
  telaParaEnvio();
  // The letter's text is not part of what DaTela reads, so it is handed to the flow here.
  Fluxo->CartaCorrecao = MemoCartaCorrecao->toPlainText();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  kv::guarded([this] { Fluxo->CriarEnviar(RemetenteNFe::CriarEnviar); });
  QApplication::restoreOverrideCursor();
  depoisDoFluxo();
  if (Fluxo->Doc.Finalidade == FinalidadeNFe::CartaCorrecao) cartasParaTela();
}

void TNotaFiscalEletronica::btnVisualizarNfeClick(QObject*) {
  telaParaEnvio();
  // The preview flag is on only for this call. Since guarded takes an exception, the flag is also
  // switched off after a failure and does not leak into a later issue. Printing does the same.
  Fluxo->DanfeNFe().MostraPreview = true;
  kv::guarded([this] { Fluxo->CriarEnviar(RemetenteNFe::Visualizar); });
  Fluxo->DanfeNFe().MostraPreview = false;
  DbgNFE->setFocus();
  depoisDoFluxo();
}

void TNotaFiscalEletronica::btnImprimirClick(QObject*) {
  if (!CarregarNotaSelecionada()) return;
  Fluxo->DanfeNFe().MostraPreview = true;
  SetWindowState(wsMinimized);
  kv::guarded([this] { Fluxo->ImprimirDanfe(); });
  SetWindowState(wsNormal);
  Fluxo->DanfeNFe().MostraPreview = false;
  DbgNFE->setFocus();
}

void TNotaFiscalEletronica::DanfExportarClick(QObject*) {
  // At least 1, because a progress bar whose range is zero shows an endless busy animation instead
  // of a position.
  XmlProgresso->setMaximum(std::max(1, Fluxo->Lista.Quantidade()));
  XmlProgresso->setValue(0);
  XmlProgresso->show();
  kv::guarded([this] { Fluxo->ExportarXml([this](int n) { XmlProgresso->setValue(n); }); });
  XmlProgresso->hide();
}

void TNotaFiscalEletronica::ImEmailClick(QObject*) {
  DaTela();
  kv::guarded([this] { Fluxo->EnviaEmailNFe(); });
  Status->clearMessage();
  ParaTela();
  AtualizaLista();
}

// The correction letter's schemas in the program's schema folder: each missing
// one is fetched from the update server without a question (nothing while
// downloads are off; a file whose hash is not released is not kept). The first
// that cannot be had ends the round: the others would fail alike.
void TNotaFiscalEletronica::conferePastaEsquemasCarta() {
  const QString pasta = CaminhoPrograma(QStringLiteral("\\Schemas\\"));
  for (const char* a :
       {"envCCe_v1.00.xsd", "retEnvCCe_v1.00.xsd", "procCCeNFe_v1.00.xsd", "leiauteCCe_v1.00.xsd", "CCe_v1.00.xsd"}) {
    const QString arquivo = QString::fromLatin1(a);
    if (!BaixaArquivoFaltante(pasta, QStringLiteral("/public/schemas/") + arquivo, arquivo, QStringLiteral("S"),
                              QStringLiteral("N"), false))
      break;
  }
}

void TNotaFiscalEletronica::cartasParaTela() {
  const QList<QStringList> l = Fluxo->CartasDaNota();
  DbgCartaCorrecao->clear();
  DbgCartaCorrecao->setColumnCount(3);
  DbgCartaCorrecao->setHorizontalHeaderLabels(
      {QStringLiteral("Evento"), QStringLiteral("Correção"), QStringLiteral("Resultado")});
  DbgCartaCorrecao->setRowCount(l.size());
  for (int r = 0; r < l.size(); ++r)
    for (int c = 0; c < 3; ++c) DbgCartaCorrecao->setItem(r, c, new QTableWidgetItem(l[r].value(c)));
  DbgCartaCorrecao->horizontalHeader()->setStretchLastSection(true);
  DbgCartaCorrecao->setColumnWidth(1, 500);
}

void TNotaFiscalEletronica::aplicaFinalidade() {
  // The purpose decides which fields can be typed and which pages exist. The tax fields are both
  // read-only and disabled unless the purpose uses them.
  const VisaoFinalidade v = VisaoDaFinalidade(Fluxo->Doc.Finalidade);
  btnCriarEnviar->setVisible(v.CriarEnviarVisivel);
  for (QLineEdit* e : {edtBaseCalcIcms, edtValoricms, EdtBaseCalcIcmsSt, edtValoricmsSt, EdtValorIPI, EdtTotalNota,
                       EdtFreteValorComplementar}) {
    e->setReadOnly(!v.CamposImposto);
    e->setEnabled(v.CamposImposto);
  }
  PgDados1->setTabVisible(PgDados1->indexOf(TsCalculoImposto), v.PaginaCalculo);
  PgDados1->setTabVisible(PgDados1->indexOf(TsCartaCorrecao), v.PaginaCarta);
  QWidget* pagina = v.PaginaCalculo ? static_cast<QWidget*>(TsCalculoImposto)
                    : v.PaginaCarta ? static_cast<QWidget*>(TsCartaCorrecao)
                                    : nullptr;
  // A purpose without a page of its own changes only the fields and tabs; the data panel is
  // neither opened nor closed.
  if (!pagina) return;
  if (OnResize) OnResize(this);  // the data panel laid over the whole window
  PnGeral->raise();
  PnGeral->show();
  Page->setCurrentWidget(TsDados);
  PgDados1->setCurrentWidget(pagina);
  if (v.PaginaCarta) {
    // Repeated here although entering the page does it too: when the page is already the current
    // one there is no change of tab, and the grid would keep its old rows.
    conferePastaEsquemasCarta();
    cartasParaTela();
    MemoCartaCorrecao->setFocus();
  }
}

void TNotaFiscalEletronica::RdgTpEmissaoClick(QObject*) {
  DaTela();
  // DaTela has already put the chosen button into the document. This call lets the flow apply what
  // the purpose changes in the values, and ParaTela then shows it.
  Fluxo->MudaFinalidade(Fluxo->Doc.Finalidade);
  ParaTela();
  aplicaFinalidade();
}

void TNotaFiscalEletronica::ImCartaDeCorrecaoClick(QObject*) {
  RdNotaCartaDeCorrecao->setChecked(true);
  RdgTpEmissaoClick(RdNotaCartaDeCorrecao);
}

void TNotaFiscalEletronica::ImNotaComplementarClick(QObject*) {
  BtnConfigurarClick(BtnConfigurar);
  // Passes through the normal purpose first, so the change to complementary is made from a normal
  // document even when the screen was already on complementary.
  RdNotaNormal->setChecked(true);
  RdgTpEmissaoClick(RdNotaNormal);
  RdNotaComplementar->setChecked(true);
  RdgTpEmissaoClick(RdNotaComplementar);
}

void TNotaFiscalEletronica::ImComplementarClick(QObject*) {
  DaTela();
  if (Fluxo->Doc.Finalidade != FinalidadeNFe::Complementar) {
    aviso(Fluxo->Msg(QStringLiteral(", o modo de emissão está definido para normal, verifique na aba de configuração "
                                    "o tipo de envio desejado ")),
          QStringLiteral("OK"));
    // Uses the same request a flow step would leave, so depoisDoFluxo opens the page where the
    // purpose is chosen.
    Fluxo->PaginaPedida = QStringLiteral("TsWebService");
    depoisDoFluxo();
    return;
  }
  Fluxo->Estado.Modo = QStringLiteral("Ajuste/Complementar");
  PnTipo->setText(Fluxo->Estado.Modo);
  PnGeral->hide();
  // The complementary send button is enabled only at this point, after the purpose was found to be
  // complementary.
  HabilitaBotao(DanfEnviarComplementar, QStringLiteral("true"), QString());
  DbgNFE->setFocus();
}

void TNotaFiscalEletronica::DanfEnviarComplementarClick(QObject*) {
  if (!DanfEnviarComplementar->isEnabled()) return;
  telaParaEnvio();
  // The values typed for the complementary note stay as they are: only a purpose
  // changed since then takes the note's freight again.
  if (Fluxo->Doc.Finalidade != FinalidadeNFe::Complementar) {
    RdNotaComplementar->setChecked(true);
    Fluxo->MudaFinalidade(FinalidadeNFe::Complementar);
    ParaTela();
    aplicaFinalidade();
    // Applying the purpose opens the data panel on the tax page. The user asked to send, so it is
    // hidden again.
    PnGeral->hide();
  }
  Fluxo->Estado.Modo = QStringLiteral("Ajuste/Complementar");
  QApplication::setOverrideCursor(Qt::WaitCursor);
  kv::guarded([this] { Fluxo->CriarEnviar(RemetenteNFe::Complementar); });
  QApplication::restoreOverrideCursor();
  depoisDoFluxo();
}

void TNotaFiscalEletronica::DanfEnviaContingenciaClick(QObject*) {
  kv::guarded([this] { Fluxo->EnviaContingencia(); });
  depoisDoFluxo();
}

void TNotaFiscalEletronica::btnCancNFClick(QObject*) {
  // With an empty list there is no row to load, and the panel opens on what the flow already
  // holds.
  if (Fluxo->Lista.Quantidade() > 0) CarregarNotaSelecionada();
  Paineis.EdMotivoCancelamento->clear();
  for (QRadioButton* r : {Paineis.CkManterNota, Paineis.CkApagarNota}) {
    r->setAutoExclusive(false);
    r->setChecked(false);
    r->setAutoExclusive(true);
  }
  Paineis.PnCancelamento->setEnabled(true);
  mostraPainel(Paineis.PnCancelamento, Paineis.EdMotivoCancelamento);
}

void TNotaFiscalEletronica::CancelamentoSigaClick(QObject*) {
  Fluxo->MotivoCancelamento = Paineis.EdMotivoCancelamento->toPlainText();
  Fluxo->ManterNota = Paineis.CkManterNota->isChecked();
  Fluxo->ApagarNota = Paineis.CkApagarNota->isChecked();
  // The flow answers with the name of the control that still needs an answer, or with an empty
  // text when the cancellation may go ahead. The name is looked up inside this panel.
  const QString foco = Fluxo->ConfereCancelamento();
  if (!foco.isEmpty()) {
    if (auto* w = Paineis.PnCancelamento->findChild<QWidget*>(foco)) w->setFocus();
    return;
  }
  Paineis.PnCancelamento->hide();
  // Disabled as well as hidden while the flow runs, since status changes process events during the
  // call. It is enabled again as soon as the call returns, because it may have to reopen.
  Paineis.PnCancelamento->setEnabled(false);
  // Emptied so that a field asked for by an earlier step is not taken for an answer to this
  // cancellation.
  Fluxo->CampoPedido.clear();
  kv::guarded([this] { Fluxo->CancelamentoSiga(); });
  Paineis.PnCancelamento->setEnabled(true);
  respostasParaTela();
  AtualizaLista();
  const QString pedido = std::exchange(Fluxo->CampoPedido, QString());
  if (pedido == u"EdMotivoCancelamento") {
    // A motive too short: the panel again, what was typed kept.
    mostraPainel(Paineis.PnCancelamento, Paineis.EdMotivoCancelamento);
    Paineis.EdMotivoCancelamento->moveCursor(QTextCursor::End);
    return;
  }
  // The flow can ask for the exit as if its button had been pressed; that closes the screen when
  // it was opened for the cancellation alone.
  if (pedido == u"CancelamentoSaida") {
    CancelamentoSaidaClick(nullptr);
    return;
  }
  DbgNFE->setFocus();
}

void TNotaFiscalEletronica::CancelamentoSaidaClick(QObject*) {
  Paineis.PnCancelamento->hide();
  if (Paineis.LbCancelamento->text() == u"Cencelamento - Motivo") Close();
  else DbgNFE->setFocus();
}

void TNotaFiscalEletronica::btnInutilizarClick(QObject*) {
  if (Fluxo->Lista.Quantidade() > 0) CarregarNotaSelecionada();
  // The panel opens wide enough for its widest count (a motive short of the
  // minimum), so it does not widen under the typing and move "Siga" away from
  // where the clerk is about to click.
  QLabel* lb = Paineis.Lbcaracteres;
  // The sample has 14 characters, one below the 15 an NF-e justification must have. The label's
  // own margins are added because the text width does not include them.
  lb->setMinimumWidth(lb->fontMetrics().horizontalAdvance(ContadorMotivo(QString(14, u'x'))) +
                      lb->contentsMargins().left() + lb->contentsMargins().right());
  mostraPainel(Paineis.PnInutiliza, Paineis.EdInutilizaAno);
}

void TNotaFiscalEletronica::ImSigaInutilizarClick(QObject*) {
  DaTela();
  nfcetela::PedidoInutilizacao p;
  p.Ano = Paineis.EdInutilizaAno->text();
  p.Modelo = Paineis.EdInutilizaModelo->text();
  p.Serie = Paineis.EdInutilizaSerie->text();
  p.Inicio = Paineis.EdInutilizaInicio->text();
  p.Fim = Paineis.EdInutilizaFim->text();
  p.Motivo = Paineis.MeInutilizaMotivo->toPlainText();
  QString foco;
  bool feito = false;
  // There are three outcomes. A named control means a refusal, and it gets the focus. Success
  // hides the panel. A failure without a name, an exception included, leaves feito false and the
  // panel open with its values.
  kv::guarded([&] { feito = Fluxo->Inutiliza(p, &foco); });
  respostasParaTela();
  if (!foco.isEmpty()) {
    if (auto* w = Paineis.PnInutiliza->findChild<QWidget*>(foco)) w->setFocus();
    return;
  }
  if (feito) Paineis.PnInutiliza->hide();
}

void TNotaFiscalEletronica::InutilizarSaidaClick(QObject*) {
  Paineis.PnInutiliza->hide();
  DbgNFE->setFocus();
}

// ---------------------------------------------------------------------------
// Opener
// ---------------------------------------------------------------------------

void InstalaAberturaNFe() {
  InstalaJanelaContabilidade();
  InstalaJanelaEntradaXml();
  InstalaJanelaManifesto();
  // The opener answers true only when the window was actually shown. A movement that is not found
  // returns false before any window exists.
  DefineAberturaNotaFiscalEletronica([](const MovimentoNFe& m) {
    const SessaoCaixa sessao = SessaoCaixaDosGlobais(SessaoDoPrograma());
    const AberturaNFe a = PreparaAberturaNFe(sessao, m.Empresa, m.Numero);
    if (!a.Achou) return false;
    auto* tela = new TNotaFiscalEletronica(nullptr, sessao);
    tela->Fluxo->DanfeNFe().Visualiza = [](const kv::rel::Paginas& p) {
      // The pages arrive by reference and are copied into shared ownership, so the preview window
      // does not depend on how long the flow keeps its own.
      MostraPreImpressao(std::make_shared<const kv::rel::Paginas>(p));
    };
    const bool pronta =
        tela->MostrarNotaFiscal(m.Chamador, a.NotaFiscal, m.Empresa, m.Numero, a.Natureza, a.Cliente, m.Ordem);
    // A refused load may have closed the window already. FormClose has then restored the caller,
    // so nothing is left to do and the pointer must not be used.
    if (tela->Liberado()) return false;  // it closed itself
    // Not loaded but still open: it was never closed, so FormClose did not run. The caller's
    // window is restored here and the screen released by hand.
    if (!pronta) {
      if (auto* f = qobject_cast<TForm*>(m.Chamador)) f->SetWindowState(wsNormal);
      tela->Release();
      return false;
    }
    // Blocks until the window closes. Closing frees it, so the pointer is not used after this
    // call.
    tela->ShowModal();
    return true;
  });
  DefineContaClienteNFe([](const QString& fantasia, const QString& empresa) {
    VidaMostrar(fantasia, empresa, QString(), QStringLiteral("nfe"), QStringLiteral("C"), QString());
  });
}
