/*
 * Runs the NFC-e screen: a register of notes with a data panel, a filter, a contingency panel and
 * panels for referenced documents. One FluxoNFCe holds the list, the loaded document, the carrier
 * and the settings, and the screen copies between it and the controls: DaTela before an operation,
 * ParaTela after it. Services on a note start from the row the grid last made current, and some
 * load that row's movement first. Replies travel through Fluxo->Respostas to the answer panes, and
 * the list model is then reset. While the screen lives it also receives the program's error
 * messages. The openers at the end create or reuse the screen, which frees itself on closing.
 */
#include "fiscal/gui/NFCe.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QHeaderView>
#include <QIcon>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTextCursor>
#include <QTimer>
#include <utility>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/SessaoPrograma.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/core/UntFuncoesGenericas_Progresso.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/gui/KvCalendario.h"
#include "common/gui/UntFuncoesGenericasDireitosForm.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/gui/FiguraNota.h"
#include "fiscal/gui/NFCeCancelamento.h"
#include "fiscal/gui/NFCeInutilizacao.h"
#include "fiscal/gui/PaineisNota.h"
#include "fiscal/nfce/DanfeNFCe.h"
#include "fiscal/nfce/NFCeAbertura.h"
#include "fiscal/nfce/NFCeRegras.h"
#include "fiscal/nfce/NFCeServicos.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "fiscal/nfce/UntFuncoesNFCe_Interno.h"
#include "platform/KvArquivos.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvImageGen.h"

using namespace nfcetela;

// The list's columns over the flow's rows. The computed columns are asked for
// the painted rows only, each row once.
class TModeloListaNFCe : public QAbstractTableModel {
public:
  // The list is borrowed from the screen's flow; the model reads it in place and keeps no copy of
  // the rows.
  TModeloListaNFCe(ListaNFCe* lista, QObject* pai) : QAbstractTableModel(pai), lista_(lista) {}
  // The flow replaces rows without telling the model, so this full reset must follow each change
  // of the list or the grid would keep the old row count. A reset also drops the current row,
  // which AtualizaLista sets again.
  void Recarrega() {
    beginResetModel();
    endResetModel();
  }
  // A valid parent gives 0 rows because the table is flat, as Qt expects of a table model.
  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : lista_->Quantidade(); }
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 6; }
  QVariant headerData(int s, Qt::Orientation o, int papel) const override {
    static const char* titulos[] = {"Número", "Nota Fiscal", "Cliente", "Data mov", "Emissão", "Status"};
    if (o == Qt::Horizontal && papel == Qt::DisplayRole) return QString::fromUtf8(titulos[s]);
    return QAbstractTableModel::headerData(s, o, papel);
  }
  QVariant data(const QModelIndex& i, int papel) const override {
    if (!i.isValid()) return {};
    const int c = i.column();
    if (papel == Qt::TextAlignmentRole && (c == 3 || c == 4)) return int(Qt::AlignCenter);
    // The status picture sits beside the note number in column 1, while the status text has its
    // own last column.
    if (papel == Qt::DecorationRole && c == 1)
      return ImagemDaFiguraNota(FiguraDoStatus(lista_->Linha(i.row()).Autorizacao));
    if (papel != Qt::DisplayRole) return {};
    // The two date columns are the ones that go through Calcula; the others read the row as it was
    // loaded, so painting them does not ask for the computed values.
    if (c == 3 || c == 4) {
      const LinhaRegistro& l = lista_->Calcula(i.row());
      return c == 3 ? l.DataVenda : l.DataHoraEmissao;
    }
    const LinhaRegistro& l = lista_->Linha(i.row());
    switch (c) {
      case 0:
        return l.Numero;
      case 1:
        return l.NotaFiscal;
      case 2:
        return l.Cliente;
      // The remaining column is 5, the status.
      default:
        return l.Autorizacao;
    }
  }

private:
  ListaNFCe* lista_;
};

// Builds the controls, connects the events and ends with FormCreate. No note is loaded here: the
// settings arrive in FormShow and the rows in MostrarNotaFiscal.
TNotaFiscalEletronicaConsumidor::TNotaFiscalEletronicaConsumidor(QWidget* owner)
    : TForm(owner, QStringLiteral("NotaFiscalEletronicaConsumidor")), Fluxo(std::make_unique<FluxoNFCe>(false)) {
  setupUi(this);
  SetBorderStyle(bsSizeable);
  SetPosition(poScreenCenter);
  EnterMudaCampo = false;
  modelo_ = new TModeloListaNFCe(&Fluxo->Lista, this);
  DbgNFE->setModel(modelo_);
  DbgNFE->setItemDelegate(new TDesenhoListaNotas(1, DbgNFE));
  DbgNFE->verticalHeader()->setDefaultSectionSize(24);
  DbgNFE->setColumnWidth(0, 150);
  DbgNFE->setColumnWidth(1, 130);
  DbgNFE->setColumnWidth(2, 260);
  DbgNFE->setColumnWidth(3, 100);
  DbgNFE->setColumnWidth(4, 150);
  // Column 5 has no width of its own because it takes what is left of the grid.
  DbgNFE->horizontalHeader()->setStretchLastSection(true);
  for (QWidget* p : {static_cast<QWidget*>(PnFiltro), static_cast<QWidget*>(PnGeral),
                     static_cast<QWidget*>(PnReferencias), static_cast<QWidget*>(PnReferenciasProdutor),
                     static_cast<QWidget*>(PnReferenciasCupom), static_cast<QWidget*>(PnContingencia)})
    p->hide();
  // The two filter buttons stand for the state of the filter: this one replaces DanfFiltroOff once
  // a filter has been applied.
  DanfFiltroOn->hide();
  const std::pair<QLabel*, Figura> legendas[] = {{ImLegendaEmitida, Figura::Emitida},
                                                 {ImLegendaContingencia, Figura::Contingencia},
                                                 {ImLegendaPendente, Figura::Pendente},
                                                 {ImLegendaCancelada, Figura::Cancelada}};
  for (const auto& [rotulo, f] : legendas) rotulo->setPixmap(ImagemDaFiguraNota(f));
  // This status is the filter's starting value on the screen; a load replaces it with the one held
  // by the flow.
  NotaFiscalStatus->setText(QStringLiteral("Autorizado"));

  OnShow = [this](QObject* s) { FormShow(s); };
  // Back in front: a certificate set meanwhile elsewhere shows in the summary.
  OnActivate = [this](QObject*) {
    // The label is rewritten only when the flow reports a change, as activation happens each time
    // the window comes back to the front.
    if (Fluxo->AtualizaCertificado()) LbDadosCertificado->setText(Fluxo->DadosCertificado);
  };
  // The data panel covers the list, whatever the window's size.
  OnResize = [this](QObject*) { PnGeral->setGeometry(rect().adjusted(8, 8, -8, -8)); };
  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
  kv::Eventos(DbgNFE)->OnKeyPress = [this](QObject* s, QChar& k) { KeyPress(s, k); };
  auto clique = [](QWidget* w, auto f) { kv::Eventos(w)->OnClick = f; };
  clique(SelecionarSaida, [this](QObject* s) { SelecionarSaidaClick(s); });
  clique(BtnConfigurar, [this](QObject* s) { BtnConfigurarClick(s); });
  clique(BtnSaida, [this](QObject* s) { BtnSaidaClick(s); });
  clique(DanfFiltroOff, [this](QObject* s) { DanfFiltroOffClick(s); });
  clique(DanfFiltroOn, [this](QObject* s) { DanfFiltroOffClick(s); });
  clique(FiltroSaida, [this](QObject* s) { FiltroSaidaClick(s); });
  clique(FiltroSiga, [this](QObject* s) { FiltroSigaClick(s); });
  clique(ImExcluir, [this](QObject* s) { ImExcluirClick(s); });
  clique(btnCriarEnviar, [this](QObject* s) { btnCriarEnviarClick(s); });
  clique(btnConsultar, [this](QObject* s) { btnConsultarClick(s); });
  // The services of the selected note: each shows the authority's reply and
  // reads the list again afterwards.
  const auto servico = [this](std::function<void(const LinhaRegistro&)> f, bool Espera) {
    return [this, f, Espera](QObject*) {
      const int i = Fluxo->Lista.Atual;
      // The row is copied, not referenced, because the list is read again further down while the
      // row is still needed. With no valid current row a blank one is passed, and the services
      // recognise it by its empty Numero or Empresa.
      const LinhaRegistro l = i >= 0 && i < Fluxo->Lista.Quantidade() ? Fluxo->Lista.Linha(i) : LinhaRegistro();
      if (Espera) QApplication::setOverrideCursor(Qt::WaitCursor);
      kv::guarded([&] { f(l); });
      // Qt stacks override cursors, so each one set needs exactly one restore.
      if (Espera) QApplication::restoreOverrideCursor();
      MemoResp->setPlainText(Fluxo->Respostas);
      WBResposta->setPlainText(XmlFormatado(Fluxo->Respostas));
      // The order matters: the rows are first read again from the database, then the model is
      // reset over them.
      releLista(l);
      AtualizaLista();
    };
  };
  // The service status does not depend on a note, so the row is ignored and the button works on an
  // empty list.
  clique(btnStatusServ, servico([this](const LinhaRegistro&) { nfcetela::ConsultaStatusSefaz(*Fluxo, true); }, true));
  clique(btnCancNF, servico(
                        [this](const LinhaRegistro& l) {
                          // The authority's answer goes to the response panes.
                          QString resposta;
                          // The answer goes into a local text first. If the window returns
                          // nothing, the reply already held by the flow stays in the panes.
                          if (!l.Numero.isEmpty()) AbreCancelamentoNFCe(l.Empresa, l.Numero, false, {}, &resposta, l.Recno);
                          if (!resposta.isEmpty()) Fluxo->Respostas = resposta;
                        },
                        false));
  clique(btnInutilizar,
         servico(
             [this](const LinhaRegistro& l) {
               QString resposta;
               // Without a selected row there is no company to take from it, so the local one is
               // used.
               AbreInutilizacaoNFCe(l.Empresa.isEmpty() ? EmpresaLocal : l.Empresa, &resposta);
               if (!resposta.isEmpty()) Fluxo->Respostas = resposta;
             },
             false));
  clique(btnImprimir, servico(
                          [this](const LinhaRegistro& l) {
                            if (!l.Numero.isEmpty()) nfcetela::ImprimeDanfeMovimento(*Fluxo, l.Empresa, l.Numero);
                          },
                          false));
  clique(DanfExportar, servico([this](const LinhaRegistro&) { nfcetela::ExportaXmlLista(*Fluxo); }, true));
  // The selected row's movement is loaded first: its recipient, name and CNPJ
  // go with its XML, never those of the movement loaded before.
  clique(ImEmail, servico(
                      [this](const LinhaRegistro& l) {
                        if (!l.Numero.isEmpty() && MostrarNotaSelecionada())
                          nfcetela::EnviaEmailNFCe(*Fluxo, l.Empresa, l.Numero);
                      },
                      true));
  // The date labels open the calendar beside them; a right click on the print
  // button opens the screen's help.
  for (const auto& [rotulo, edicao] : {std::pair{LbEmissaoInicio, EmissaoInicio}, std::pair{LbEmissaoFim, EmissaoFim}})
    clique(rotulo, [rotulo, edicao](QObject*) {
      const QPoint p = rotulo->mapToGlobal(QPoint(rotulo->width(), 0));
      MostraCalendario(edicao, nullptr, p.y(), p.x());
    });
  kv::Eventos(btnImprimir)->OnMouseDown = [this](QObject* s, TMouseButton Botao, TShiftState, int, int) {
    AbreMenuAjuda(qobject_cast<QWidget*>(s), this, Botao, QStringLiteral("help_nfce"));
  };
  // The three buttons sit on different settings pages but share one handler, which saves all the
  // pages together.
  for (QPushButton* b : {btnSalvarConfig, btnSalvarProxy, btnSalvarDanfe})
    clique(b, [this](QObject* s) { btnSalvarConfigClick(s); });
  clique(BtDownload, [](QObject*) {
    // The schemas installed again, whatever the folder holds, and what came of it said.
    QString aviso;
    const bool ok = VerificaSchemas(true, &aviso);
    MostraMensagem(aviso, QStringLiteral("Schemas"), QStringLiteral("OK"), 0, ok ? clBlack : clRed, 0, 0);
  });
  clique(btnCertificado, [this](QObject* s) { btnCertificadoClick(s); });
  edtProxySenha->setEchoMode(QLineEdit::Password);
  // Preview and sending share a handler, which tells them apart by the button that was clicked.
  clique(btnVisualizarNfe, [this](QObject* s) { btnCriarEnviarClick(s); });
  clique(DanfEnviaContingencia, [this](QObject* s) { DanfEnviaContingenciaClick(s); });
  for (QWidget* w :
       {static_cast<QWidget*>(CkEnviarContingenciaFocada), static_cast<QWidget*>(CkRemontarXmlPeloMovimento),
        static_cast<QWidget*>(CkEnviarContingenciaPeriodo)})
    clique(w, [this](QObject* s) { CkEnviarContingenciaFocadaClick(s); });
  clique(LbDataEnvContingencia, [this](QObject* s) { LbDataEnvContingenciaClick(s); });
  clique(ImgSairContingencia, [this](QObject* s) { ImgSairContingenciaClick(s); });
  clique(ImCancelarEnvioLote, [this](QObject* s) { ImCancelarEnvioLoteClick(s); });
  clique(ImgEnviarContigencia, [this](QObject* s) { ImgEnviarContigenciaClick(s); });
  clique(Caminhao, [this](QObject* s) { CaminhaoClick(s); });
  clique(BtLimparDados, [this](QObject* s) { BtLimparDadosClick(s); });
  clique(BtSalvarTransporte, [this](QObject* s) { BtSalvarTransporteClick(s); });
  clique(SpeedButton2, [this](QObject* s) { SpeedButton2Click(s); });
  clique(SpeedButton7, [this](QObject* s) { SpeedButton7Click(s); });
  clique(SpeedButton3, [this](QObject* s) { SpeedButton3Click(s); });
  clique(ImgPesqChave, [this](QObject* s) { ImgPesqChaveClick(s); });
  // Closing a reference panel this way adds nothing, and what was typed stays in its fields.
  clique(SpeedButton4, [this](QObject*) { escondePaineis(DBGrid1); });
  clique(SpeedButton5, [this](QObject*) { escondePaineis(DBGrid1); });
  clique(SpeedReferenciasProdutorEsc, [this](QObject*) { escondePaineis(DBGrid1); });
  clique(SpeedReferenciasProdutorOK, [this](QObject* s) { SpeedReferenciasProdutorOKClick(s); });
  clique(BtCupomVinculadoOk, [this](QObject* s) { BtCupomVinculadoOkClick(s); });
  clique(CheckRefNFPIsento, [this](QObject* s) { CheckRefNFPIsentoClick(s); });
  clique(BtnIncluirAutXml, [this](QObject* s) { BtnIncluirAutXmlClick(s); });
  clique(BtnExcluirAutXml, [this](QObject* s) { BtnExcluirAutXmlClick(s); });
  kv::Eventos(CbTipoReferencia)->OnChange = [this](QObject*) { MostraReferencias(); };
  // The references page shows the loaded movement's rows each time it is shown.
  kv::Eventos(PageDados)->OnChange = [this](QObject*) {
    if (PageDados->currentWidget() == NotaReferenciadas) MostraReferencias();
  };
  kv::Eventos(CbRefTipoConhecimento)->OnChange = [this](QObject* s) { CbRefTipoConhecimentoChange(s); };
  kv::Eventos(CbTipoIncCupom)->OnChange = [this](QObject* s) { CbTipoIncCupomChange(s); };
  kv::Eventos(DbgTransportadora)->OnChange = [this](QObject* s) { DbgTransportadoraCloseUp(s); };
  kv::Eventos(EdtBuscaXml)->OnChange = [this](QObject* s) { EdtBuscaXmlChange(s); };
  for (QLineEdit* e : {Edtref01serie, Edtref01Numero})
    kv::Eventos(e)->OnExit = [this](QObject* s) { Edtref01serieExit(s); };
  connect(DbgNFE->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          kv::protegido([this](const QModelIndex& atual, const QModelIndex&) {
            // Lista.Atual follows the grid here, and the services, the deletion and
            // MostrarNotaSelecionada rely on it. An invalid index has row -1, which shows a blank
            // line in the detail fields.
            Fluxo->Lista.Atual = atual.row();
            const bool ok = atual.row() >= 0 && atual.row() < Fluxo->Lista.Quantidade();
            paineisnota::MostraLinha(this, ok ? Fluxo->Lista.Linha(atual.row()) : LinhaRegistro());
          }));
  Fluxo->AoRegistrarLog = [this](const QString& linha) { MemoNfe->appendPlainText(linha); };
  // Comes last because it works on the finished controls and installs callbacks into this screen.
  FormCreate(this);
}

TNotaFiscalEletronicaConsumidor::~TNotaFiscalEletronicaConsumidor() {
  // The error handler of the program comes back: a freed screen receives nothing.
  kv::defineManipuladorErro(anterior_);
  // The printer is restored here too, for a screen destroyed without passing through FormClose.
  // The flow still exists at this point, as members are destroyed after this body.
  Fluxo->RestaurarImpressora();
}

// Prepares what lasts for the screen's whole life: the error handler, the pictures, the user's
// rights and the component's status callback.
void TNotaFiscalEletronicaConsumidor::FormCreate(QObject*) {
  AjustaResolucao(this);
  Fluxo->GaranteTransporte();
  // The current handler must be read before the new one is installed, otherwise the destructor
  // would put back this screen's own.
  anterior_ = kv::manipuladorErroAtual();
  // The handler and the status callback can be called after the screen is gone; the QPointer then
  // reads null and they do nothing.
  QPointer<TNotaFiscalEletronicaConsumidor> eu(this);
  kv::defineManipuladorErro([eu](const QString& m) {
    if (eu) eu->TrataExcecao(m);
  });
  // The pictures of the program's picture library, where installed.
  for (const auto& [controle, imagem] : ImagensBotoes()) {
    // Pictures are matched by control name. A control or file that is not found is skipped and the
    // button keeps the picture it had.
    auto* b = findChild<TImageGen*>(QLatin1String(controle));
    const QString base = CaminhoPrograma(QStringLiteral("\\btn\\") + QLatin1String(imagem));
    if (b && QFileInfo::exists(base + QStringLiteral("1.bmp"))) CarregaImagemBotao(b, base, nullptr, false, QString());
  }
  for (const auto& [controle, arquivo] : ImagensBotoesPaineis()) {
    auto* b = findChild<QAbstractButton*>(QLatin1String(controle));
    const QString caminho = CaminhoPrograma(QLatin1String(arquivo));
    if (b && QFileInfo::exists(caminho)) b->setIcon(QIcon(caminho));
  }
  // The command line is only parsed here. FormShow acts on it, once the window has its settings.
  LinhaComando = LeLinhaComando(ParametrosLinhaComando);
  HabilitaBotao(BtnConfigurar, QStringLiteral("nfceconfigurar"), QString());
  HabilitaBotao(btnCriarEnviar, QStringLiteral("nfceemitir"), QString());
  // The editors for carriers and certificates are functions installed from outside; an empty one
  // disables its button.
  Caminhao->setEnabled(static_cast<bool>(EdicaoTransportadora()));
  btnCertificado->setEnabled(static_cast<bool>(EdicaoCertificadoDigital()));
  Fluxo->Contexto().DanfeNFCe().ItemUmaLinha = ConfigLocalAtiva(QStringLiteral("nfceimpitemumalinha"));
  Fluxo->Contexto().KvNFCe().OnStatusChange = [eu] {
    if (eu) eu->KvNFe1StatusChange(eu->Fluxo->Contexto().KvNFCe().Status());
  };
}

// Fills the settings, issuer and carrier controls, then carries out a pending command-line action.
// MostrarNotaFiscal also calls it directly when it creates and sends a note, so it must bear being
// run more than once.
void TNotaFiscalEletronicaConsumidor::FormShow(QObject*) {
  // The component is configured first because the certificate text read below comes from the flow.
  Fluxo->ConfiguraComponente();
  emitenteParaTela();
  LbDadosCertificado->setText(Fluxo->DadosCertificado);
  configParaTela();
  // The carrier must be read before the list is filled, since its name is the one to be selected.
  Fluxo->LeTransporte();
  paineisnota::PreencheTransportadoras(DbgTransportadora, Fluxo->NomesTransportadoras(), Fluxo->Trans.TransNome);
  transporteParaTela();
  PageDados->setCurrentWidget(TsDestinatario);
  // The settings panel takes the screen's final size: laid out once shown.
  if (std::exchange(AbreNaConfiguracao, false))
    QTimer::singleShot(0, this, kv::protegido([this] { BtnConfigurarClick(BtnConfigurar); }));
  // Command-line mode: the movement of the command line loaded (and, by the
  // caller, built and sent), then its cancellation for "CANCELA".
  const LinhaComandoNFCe::Modo modo = std::exchange(LinhaComando.Acao, LinhaComandoNFCe::Modo::Nenhum);
  // The action was swapped for Nenhum before the load that follows. That load can call FormShow
  // again, and the inner pass stops here instead of loading the same movement without end.
  if (modo == LinhaComandoNFCe::Modo::Nenhum) return;
  const LinhaComandoNFCe& l = LinhaComando;
  MostrarNotaFiscal(Chamador, l.NotaFiscal(), l.Empresa(), l.Numero(), l.Natureza(), l.Cliente(), l.Ordem(), true,
                    QString());
  Fluxo->ConfiguraComponente();
  // The movement is already loaded at this point; the cancellation then opens on the same company
  // and number.
  if (modo == LinhaComandoNFCe::Modo::Cancela) AbreCancelamentoNFCe(l.Empresa(), l.Numero());
}

void TNotaFiscalEletronicaConsumidor::FormClose(QObject*, TCloseAction& Action) {
  if (!ImpressoraNotaConsumidor.trimmed().isEmpty()) kv::guarded([this] { Fluxo->RestaurarImpressora(); });
  // The component may report a status after closing, so the callback is removed before the screen
  // is freed.
  Fluxo->Contexto().KvNFCe().OnStatusChange = nullptr;
  // MostrarNotaFiscal minimised the calling window, and this brings it back.
  if (auto* f = qobject_cast<TForm*>(Chamador)) f->SetWindowState(wsNormal);
  // The screen is freed once closed. Code that continues after a call able to close it must check
  // that it still exists, as InstalaAberturaNFCeMovimento does.
  Action = caFree;
}

// ---------------------------------------------------------------------------
// Binding
// ---------------------------------------------------------------------------

void TNotaFiscalEletronicaConsumidor::ParaTela() {
  const DocumentoNFCe& d = Fluxo->Doc;
  // CamposTexto pairs a control's name with a member of the document. DaTela walks the same pairs
  // in the other direction, so a new text field needs only an entry there and an edit of that
  // name. Names with no edit on this form are skipped.
  for (const auto& [nome, campo] : CamposTexto())
    if (auto* e = findChild<QLineEdit*>(QLatin1String(nome))) e->setText(d.*campo);
  MemoObservacao->setPlainText(d.MemoObservacao.join(QStringLiteral("\r\n")));
  LboxCpjCnpjAutXml->clear();
  LboxCpjCnpjAutXml->addItems(d.LboxCpjCnpjAutXml);
  // When the freight comes from the items it is a result, so the field is locked and greyed.
  EdtFreteValor->setReadOnly(d.FreteDosItens);
  kv::DefineCorControle(EdtFreteValor, d.FreteDosItens ? clSilver : clWindow);
  for (QWidget* w : {static_cast<QWidget*>(LbExportarUF), static_cast<QWidget*>(ExportarEdtUF),
                     static_cast<QWidget*>(LbExportarLocal), static_cast<QWidget*>(ExportarEdtLocalEmbarq)})
    w->setVisible(d.ExportacaoVisivel);
  PageDados->setTabVisible(PageDados->indexOf(TsImportacao), d.ImportacaoVisivel);
  // The import page lists the items (factory code, description, discount).
  GradeImportacao->clear();
  GradeImportacao->setColumnCount(3);
  GradeImportacao->setHorizontalHeaderLabels({QStringLiteral("Cod.Fab."), QStringLiteral("Descrição"),
                                              QStringLiteral("Vl.Desc.")});
  const int larguras[] = {150, 350, 90};
  for (int c = 0; c < 3; ++c) GradeImportacao->setColumnWidth(c, larguras[c]);
  GradeImportacao->setRowCount(int(d.ItensImportacao.size()));
  for (int r = 0; r < d.ItensImportacao.size(); ++r)
    for (int c = 0; c < 3; ++c) {
      // value(c) gives an empty text for a row with fewer than three columns, where plain indexing
      // would go out of range.
      const QString v = d.ItensImportacao[r].value(c);
      GradeImportacao->setItem(r, c, new QTableWidgetItem(v));
    }
  CknumPedido->setChecked(d.CknumPedido);
  CkDescResumida->setChecked(d.CkDescResumida);
  CkVendaVeiculos->setChecked(d.CkVendaVeiculos);
  QRadioButton* fretes[] = {RdFrete0, RdFrete1, RdFrete2, RdFrete9};
  // rdTipoFrete is the index in this array, not the number in the button's name: 3 marks RdFrete9.
  // Values outside the range are brought to its ends, so -1 marks RdFrete0 and 7 marks RdFrete9.
  fretes[qBound(0, d.rdTipoFrete, 3)]->setChecked(true);
  // The document can take the button away but not give it: a user without the right to issue keeps
  // it disabled even when the flow allows sending.
  btnCriarEnviar->setEnabled(btnCriarEnviar->isEnabled() && Fluxo->CriarEnviarHabilitado);
  transporteParaTela();
}

// Copies the controls into the document and the carrier data. An operation that reads the document
// must call it first, or it works with the values from before the user's typing.
void TNotaFiscalEletronicaConsumidor::DaTela() {
  DocumentoNFCe& d = Fluxo->Doc;
  for (const auto& [nome, campo] : CamposTexto())
    if (auto* e = findChild<QLineEdit*>(QLatin1String(nome))) d.*campo = e->text();
  // The memo is split into lines and blank ones are dropped: "A", an empty line and "B" become two
  // lines. Carriage returns are removed next, because ParaTela joins the lines with its own.
  d.MemoObservacao = MemoObservacao->toPlainText().split(QStringLiteral("\n"), Qt::SkipEmptyParts);
  for (QString& l : d.MemoObservacao) l.remove(u'\r');
  d.LboxCpjCnpjAutXml.clear();
  for (int i = 0; i < LboxCpjCnpjAutXml->count(); ++i) d.LboxCpjCnpjAutXml << LboxCpjCnpjAutXml->item(i)->text();
  d.CknumPedido = CknumPedido->isChecked();
  d.CkDescResumida = CkDescResumida->isChecked();
  d.CkVendaVeiculos = CkVendaVeiculos->isChecked();
  // Reverses the array in ParaTela, so RdFrete9 gives 3. With nothing marked the result is 0, the
  // same as RdFrete0.
  d.rdTipoFrete = RdFrete1->isChecked() ? 1 : RdFrete2->isChecked() ? 2 : RdFrete9->isChecked() ? 3 : 0;
  transporteDaTela();
}

// Only the issuer's fields the company's register fills: the ST registration is
// not in the register, so it and what else the pages hold stay as typed.
void TNotaFiscalEletronicaConsumidor::emitenteParaTela() {
  const DocumentoNFCe& d = Fluxo->Doc;
  for (const auto& [nome, campo] : CamposTexto()) {
    const QLatin1String n(nome);
    // The prefix of the control's name selects the issuer's fields, so a new one must begin with
    // "edtEmit" to be filled here.
    if (!n.startsWith(QLatin1String("edtEmit")) || n == QLatin1String("edtEmitIESubstituicao")) continue;
    if (auto* e = findChild<QLineEdit*>(n)) e->setText(d.*campo);
  }
}

void TNotaFiscalEletronicaConsumidor::transporteParaTela() { paineisnota::TransporteParaTela(this, Fluxo->Trans); }

void TNotaFiscalEletronicaConsumidor::transporteDaTela() { paineisnota::TransporteDaTela(this, Fluxo->Trans); }

void TNotaFiscalEletronicaConsumidor::configParaTela() {
  const ConfiguracaoNFCeTela& c = Fluxo->Config;
  edtPathSalvar->setText(c.PathSalvar);
  ckVisualizar->setChecked(c.Visualizar);
  ckContingenciaAuto->setChecked(c.ContingenciaAuto);
  ckGerarPrevia->setChecked(c.GerarPrevia);
  edtProxyHost->setText(c.ProxyHost);
  edtProxyPorta->setText(c.ProxyPorta);
  edtProxyUser->setText(c.ProxyUsuario);
  edtProxySenha->setText(c.ProxySenha);
  edtLarguraPagina->setText(QString::number(c.LarguraPagina));
  edtMargemDireita->setText(QString::number(c.MargemDireita));
  edtMargemEsquerda->setText(QString::number(c.MargemEsquerda));
  edtCasasQtde->setText(QString::number(c.CasasQtde));
  edtCasasVenda->setText(QString::number(c.CasasVenda));
  // This box and the one on the data page show the same field of the document, as do
  // ckEnviaNumPedido and CknumPedido. When both are read, the one read last decides.
  ckDescricaoResumida->setChecked(Fluxo->Doc.CkDescResumida);
  ckNumeroDuplicata->setChecked(c.NumeroDuplicata);
  ckEnviaNumPedido->setChecked(Fluxo->Doc.CknumPedido);
  // The preview button exists for the user only while the preview setting is on.
  btnVisualizarNfe->setVisible(c.GerarPrevia);
}

// Reads the settings pages into the flow and returns false when one of the five numbers is
// refused. That check comes first, so a refusal leaves the assignments below undone.
bool TNotaFiscalEletronicaConsumidor::configDaTela() {
  if (!Fluxo->LeNumerosDanfe({edtLarguraPagina->text(), edtMargemDireita->text(), edtMargemEsquerda->text(),
                              edtCasasQtde->text(), edtCasasVenda->text()})) {
    // Both page levels are brought forward before the focus moves, so that the refused field can
    // be seen.
    Page->setCurrentWidget(TsConfiguracao);
    PageConfiguracao->setCurrentWidget(TsDanfe);
    if (auto* e = findChild<QLineEdit*>(Fluxo->CampoRecusado)) e->setFocus();
    return false;
  }
  ConfiguracaoNFCeTela& c = Fluxo->Config;
  c.PathSalvar = edtPathSalvar->text();
  c.Visualizar = ckVisualizar->isChecked();
  c.ContingenciaAuto = ckContingenciaAuto->isChecked();
  c.GerarPrevia = ckGerarPrevia->isChecked();
  c.ProxyHost = edtProxyHost->text();
  c.ProxyPorta = edtProxyPorta->text();
  c.ProxyUsuario = edtProxyUser->text();
  c.ProxySenha = edtProxySenha->text();
  c.NumeroDuplicata = ckNumeroDuplicata->isChecked();
  Fluxo->Doc.CkDescResumida = ckDescricaoResumida->isChecked();
  Fluxo->Doc.CknumPedido = ckEnviaNumPedido->isChecked();
  return true;
}

void TNotaFiscalEletronicaConsumidor::btnSalvarConfigClick(QObject*) {
  // DaTela runs before configDaTela, so the settings page has the last word on the two boxes
  // shared with the data page.
  DaTela();
  // A number of the "Danfe" page that is none: nothing of the pages is saved.
  if (!configDaTela()) return;
  EdtFreteValor->setFocus();
  Fluxo->SalvarConfig();
  LbDadosCertificado->setText(Fluxo->DadosCertificado);
  // The controls are filled again from the flow, so the screen shows the values as the flow holds
  // them after saving.
  configParaTela();
  ParaTela();
}

void TNotaFiscalEletronicaConsumidor::btnCertificadoClick(QObject*) {
  if (!EdicaoCertificadoDigital()) return;
  // The window steps aside while the company and its certificate are chosen. It returns to normal
  // at the end, also when no company is chosen.
  SetWindowState(wsMinimized);
  QString escolhida;
  EscolheEmpresa(QString(), QString(), QString(), QString(), EmpresaLogada, escolhida);
  if (!escolhida.isEmpty()) {
    kv::guarded([&] { EdicaoCertificadoDigital()(escolhida, this); });
    // The certificate may have changed: the component and its label read it again.
    Fluxo->ConfiguraComponente();
    emitenteParaTela();
    LbDadosCertificado->setText(Fluxo->DadosCertificado);
  }
  SetWindowState(wsNormal);
}

// The rows as the database holds them after a service (a note cancelled shows
// as such). A row that left the list's condition (its movement given the
// cancelled copy's number, when the sale was not kept) on a list it alone made
// is listed by its own row, never left shown as it was.
void TNotaFiscalEletronicaConsumidor::releLista(const LinhaRegistro& L) {
  // An empty statement means the list has not been opened yet, so there is nothing to repeat.
  if (Fluxo->Lista.UltimoSql().isEmpty()) return;
  kv::guarded([&] {
    // The reopening replaces the rows while L is still used below, so L must not be a reference
    // into the list. The service wrapper passes its own copy.
    Fluxo->Lista.Abre(Fluxo->Lista.UltimoSql(), Fluxo->Lista.UltimosParametros());
    // A Recno that is empty or not a number counts as 0 and skips the second query. The value
    // joins the statement as a converted integer, so no other text can enter it.
    if (Fluxo->Lista.Quantidade() == 0 && InteiroDoTexto(L.Recno).value_or(0) > 0)
      Fluxo->Lista.Abre(SqlLista(QStringLiteral("where recno=") + QString::number(*InteiroDoTexto(L.Recno))));
  });
}

// Resets the grid over the rows the flow now holds and makes the first one current. It reads
// nothing from the database, and the earlier selection is lost, so code that needs the old row
// must copy it beforehand.
void TNotaFiscalEletronicaConsumidor::AtualizaLista() {
  modelo_->Recarrega();
  // Making row 0 current fires the selection handler, which updates Lista.Atual and the detail
  // fields.
  if (Fluxo->Lista.Quantidade() > 0) DbgNFE->setCurrentIndex(modelo_->index(0, 0));
  else {
    // An empty list has no row to make current, so the selection handler does not run and the
    // detail fields are blanked here.
    paineisnota::MostraLinha(this, LinhaRegistro());
  }
}

QString TNotaFiscalEletronicaConsumidor::aviso(const QString& texto, const QString& tipo, QWidget* foco) {
  // In silent mode no window may open, so the flow takes the message and supplies the answer.
  if (Fluxo->Silencioso()) return Fluxo->Mensagem(texto, QStringLiteral("Atenção"), tipo);
  return MostraMensagem(texto, QStringLiteral("Atenção"), tipo, 0, tipo == u"?" ? clBlack : clRed, 0, 0, foco);
}

void TNotaFiscalEletronicaConsumidor::mostraPainel(QWidget* painel, QWidget* foco) {
  painel->raise();
  // Callers adjust the panel's size before this call, since the centring works with the size it
  // has now.
  CentralizaPainel(painel, foco, width(), height(), true, QString());
}

void TNotaFiscalEletronicaConsumidor::escondePaineis(QWidget* foco) {
  for (QWidget* p : {static_cast<QWidget*>(PnReferencias), static_cast<QWidget*>(PnReferenciasProdutor),
                     static_cast<QWidget*>(PnReferenciasCupom)})
    p->hide();
  // A null focus lets the caller choose where the focus goes afterwards.
  if (foco) foco->setFocus();
}

// ---------------------------------------------------------------------------
// Loading
// ---------------------------------------------------------------------------

bool TNotaFiscalEletronicaConsumidor::MostrarNotaFiscal(QWidget* chamador, const QString&, const QString& empresa,
                                                        const QString& numero, const QString&, const QString& cliente,
                                                        const QString& ordem, bool mostraModal,
                                                        const QString& observacao) {
  // Loads one movement into the flow, shows it and then carries out the final action the flow
  // chose. The caller's object name is handed to the flow with the data; without a caller it is
  // empty.
  const QString nome = chamador ? chamador->objectName() : QString();
  Chamador = chamador;
  // MostrarNotaSelecionada passes this screen as the caller, and the test keeps the screen from
  // minimising itself.
  if (auto* f = qobject_cast<TForm*>(chamador); f && f != this) f->SetWindowState(wsMinimized);
  const FluxoNFCe::Carga c = Fluxo->MostrarNotaFiscal(nome, empresa, numero, cliente, ordem, mostraModal, observacao);
  // The filter fields follow the flow, whose filter may have changed with the load.
  NotaFiscalEmpresa->setText(Fluxo->Filtro.Empresa);
  NotaFiscalStatus->setText(Fluxo->Filtro.Status);
  // The log pane starts again for each movement loaded.
  MemoNfe->clear();
  ParaTela();
  AtualizaLista();
  switch (c.Acao) {
    case FluxoNFCe::AcaoFinal::Fechar:
      Close();
      break;
    case FluxoNFCe::AcaoFinal::MostrarModal:
      // Shown already when the load comes from the command line.
      if (!isVisible()) ShowModal();
      break;
    case FluxoNFCe::AcaoFinal::CriarEnviar:
      MostraAlerta(QStringLiteral("Gerando NFCe movimento de número: ") + numero);
      // This path may run without the window being shown, so the settings and carrier that
      // FormShow reads are loaded by hand before sending.
      FormShow(this);
      // The guarded call is followed by an empty alert, which takes down the "Gerando" message.
      kv::guarded([this] { btnCriarEnviarClick(btnCriarEnviar); });
      MostraAlerta(QString());
      break;
    case FluxoNFCe::AcaoFinal::Nenhuma:
      break;
  }
  // The result comes from a local copy, as the screen may have been closed by now.
  return c.Pronta;
}

void TNotaFiscalEletronicaConsumidor::btnCriarEnviarClick(QObject* Sender) {
  DaTela();
  // The refresh sits in a destructor so that it also runs when CriarEnviar throws. It happens as
  // the function ends, after the Close below, so the screen must still exist at that moment.
  struct Mostra {
    TNotaFiscalEletronicaConsumidor* f;
    ~Mostra() {
      // What the run left, whether it ended or stopped.
      f->ParaTela();
      f->AtualizaLista();
      f->MemoResp->setPlainText(f->Fluxo->Respostas);
      f->WBResposta->setPlainText(XmlFormatado(f->Fluxo->Respostas));
    }
  } mostra{this};
  // The argument is true for the preview button and false for any other sender, including the call
  // made by MostrarNotaFiscal.
  Fluxo->CriarEnviar(Sender == btnVisualizarNfe);
  // A checkout system that issues at the end of the sale needs the screen no longer, so it closes.
  // Silent runs are left to their caller.
  if (SistemaDeCaixa(SistemaEmExecucao(), false) && emitirnfcefinalvenda && !Fluxo->Silencioso()) Close();
}

void TNotaFiscalEletronicaConsumidor::btnConsultarClick(QObject*) {
  // The query works on the loaded movement, so the selected row is loaded first. Without a valid
  // row nothing is asked.
  if (!MostrarNotaSelecionada()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Starts as false, so a query stopped by an error is reported as not concluded.
  bool respondeu = false;
  kv::guarded([this, &respondeu] { respondeu = Fluxo->Consultar(true); });
  QApplication::restoreOverrideCursor();
  MemoResp->setPlainText(Fluxo->Respostas);
  WBResposta->setPlainText(XmlFormatado(Fluxo->Respostas));
  AtualizaLista();
  Status->showMessage(respondeu ? QStringLiteral("Consulta concluída") : QStringLiteral("Consulta não concluída"));
}

bool TNotaFiscalEletronicaConsumidor::MostrarNotaSelecionada() {
  const int i = Fluxo->Lista.Atual;
  if (i < 0 || i >= Fluxo->Lista.Quantidade()) return false;
  // The row is copied because the load can replace the list it came from.
  const LinhaRegistro l = Fluxo->Lista.Linha(i);
  // The false argument asks for a load without the modal window, as this screen is already open.
  // The order is the one in the flow, or the one in the field when the flow has none.
  return MostrarNotaFiscal(this, l.NotaFiscal, l.Empresa, l.Numero, QString(), l.Cliente,
                           Fluxo->Doc.EdtOrdem.isEmpty() ? EdtOrdem->text() : Fluxo->Doc.EdtOrdem, false, QString());
}

// ---------------------------------------------------------------------------
// List, filter and panels
// ---------------------------------------------------------------------------

void TNotaFiscalEletronicaConsumidor::KeyPress(QObject*, QChar& Key) {
  // Character 27 is Escape; other keys pass through untouched.
  if (Key != QChar(27)) return;
  // Clearing the key marks it as used, so the grid does not act on it too.
  Key = QChar();
  // Escape closes the innermost thing first: the filter panel, then the screen after a question.
  // With the data panel open it does neither.
  if (PnFiltro->isVisible()) FiltroSaidaClick(this);
  else if (PnEscolherNota->isVisible() && !PnGeral->isVisible()) SelecionarSaidaClick(this);
}

void TNotaFiscalEletronicaConsumidor::SelecionarSaidaClick(QObject*) {
  if (MostraMensagem(ApelidoLogado + QStringLiteral(", deseja sair da Nota Fiscal do Consumidor ?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clBlack, 0, 0) == QLatin1String("SIM"))
    Close();
}

void TNotaFiscalEletronicaConsumidor::BtnConfigurarClick(QObject*) {
  Page->setCurrentWidget(TsDados);
  PageDados->setCurrentWidget(TsEmitente);
  const bool qtde = ConfigRedeAtiva(QStringLiteral("nfqtdetransporte"));
  // The quantity can be typed only where the network setting allows it; grey shows that it is
  // locked.
  DbQuantidade->setEnabled(qtde);
  kv::DefineCorControle(DbQuantidade, qtde ? clWindow : clSilver);
  // Same margins as in OnResize: a window of 1000 by 700 gives a panel of 984 by 684.
  PnGeral->setGeometry(rect().adjusted(8, 8, -8, -8));
  PnGeral->raise();
  PnGeral->show();
}

void TNotaFiscalEletronicaConsumidor::BtnSaidaClick(QObject*) {
  // Leaving the panel keeps the typed document data in the flow. The settings pages are not read
  // here; their own buttons do that.
  DaTela();
  PnGeral->hide();
  DbgNFE->setFocus();
}

void TNotaFiscalEletronicaConsumidor::DanfFiltroOffClick(QObject*) {
  PnFiltro->adjustSize();
  mostraPainel(PnFiltro, NotaFiscalStatus);
}

void TNotaFiscalEletronicaConsumidor::FiltroSaidaClick(QObject*) {
  PnFiltro->hide();
  DbgNFE->setFocus();
}

void TNotaFiscalEletronicaConsumidor::FiltroSigaClick(QObject*) {
  // A reference, so the values below go straight into the flow's filter before Filtra uses it.
  FiltroLista& f = Fluxo->Filtro;
  f.Status = NotaFiscalStatus->text().toUpper();
  f.Empresa = NotaFiscalEmpresa->text().toUpper();
  f.NotaFiscal = NotaFiscalNumero->text().toUpper();
  f.Cliente = NotaFiscalCliente->text().toUpper();
  // As shown: text() drops the mask's blanks, and "5 /04/2024" became the 5th.
  f.EmissaoInicio = TextoDoCampo(EmissaoInicio);
  f.EmissaoFim = TextoDoCampo(EmissaoFim);
  // A refused filter leaves the panel open with its values, so the user can correct them.
  if (!Fluxo->Filtra()) return;
  AtualizaLista();
  DanfFiltroOn->show();
  DanfFiltroOff->hide();
  PnFiltro->hide();
}

// ---------------------------------------------------------------------------
// Contingency panel
// ---------------------------------------------------------------------------

void TNotaFiscalEletronicaConsumidor::DanfEnviaContingenciaClick(QObject*) {
  CbEmpresaContingencia->clear();
  CbEmpresaContingencia->addItems(EmpresasContingencia(SessaoDoPrograma()));
  CbEmpresaContingencia->setCurrentText(EdtEmpresa->text());
  MkEdtEvioContingencia->setText(RelogioDaLoja().toString(QStringLiteral("dd/MM/yyyy")));
  CkEnviarContingenciaFocada->setChecked(true);
  // setChecked does not produce a click, so the handler is called by hand. It hides the batch
  // controls before the panel is measured below.
  CkEnviarContingenciaFocadaClick(CkEnviarContingenciaFocada);
  PnContingencia->adjustSize();
  mostraPainel(PnContingencia, ImgEnviarContigencia);
}

void TNotaFiscalEletronicaConsumidor::CkEnviarContingenciaFocadaClick(QObject* Sender) {
  // Rebuilding and sending by period work on many notes and need a date and a company; sending the
  // focused note needs neither, so those controls disappear.
  const bool lote = CkRemontarXmlPeloMovimento->isChecked() || CkEnviarContingenciaPeriodo->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(LbDataEnvContingencia), static_cast<QWidget*>(MkEdtEvioContingencia),
                     static_cast<QWidget*>(EnvioContStatus), static_cast<QWidget*>(CbEmpresaContingencia),
                     static_cast<QWidget*>(LbEmpresaContingencia)})
    w->setVisible(lote);
  // The panel takes the size of what it shows now.
  if (PnContingencia->isVisibleTo(this)) {
    // Reached when an option is changed with the panel open. During the opening the panel is still
    // hidden and the caller sizes it.
    PnContingencia->adjustSize();
    mostraPainel(PnContingencia, qobject_cast<QWidget*>(Sender));
  }
}

void TNotaFiscalEletronicaConsumidor::LbDataEnvContingenciaClick(QObject*) {
  const QPoint p = LbDataEnvContingencia->mapToGlobal(QPoint(LbDataEnvContingencia->width(), 0));
  MostraCalendario(MkEdtEvioContingencia, nullptr, p.y(), p.x());
}

void TNotaFiscalEletronicaConsumidor::ImgSairContingenciaClick(QObject*) {
  DbgNFE->setFocus();
  PnContingencia->hide();
}

// Only lowers a flag. The click can arrive during a batch because Respira lets the event loop run.
void TNotaFiscalEletronicaConsumidor::ImCancelarEnvioLoteClick(QObject*) { Contingencia.Executando = false; }

void TNotaFiscalEletronicaConsumidor::ImgEnviarContigenciaClick(QObject*) {
  DaTela();
  // A reference to the screen's member, not a local copy, so that the cancel button changes the
  // same object the running batch received.
  EnvioContingencia& e = Contingencia;
  // Rebuilding is tested before the period, and the focused note is what remains when neither is
  // marked.
  e.Modo = CkRemontarXmlPeloMovimento->isChecked()    ? ModoContingencia::Remontar
           : CkEnviarContingenciaPeriodo->isChecked() ? ModoContingencia::Periodo
                                                      : ModoContingencia::Focada;
  e.Empresa = CbEmpresaContingencia->currentText();
  // As typed: a two-digit year is 20yy.
  e.Data = DataDoCampo(MkEdtEvioContingencia);
  e.Sincrono = CkSicrono->isChecked();
  e.Progresso = [this](int posicao, int maximo) {
    // A negative maximum hides the bar. It also stays hidden for the focused note, which has no
    // batch to measure.
    EnvioContStatus->setVisible(maximo >= 0 && !CkEnviarContingenciaFocada->isChecked());
    // The maximum is kept at 1 or more and the position at 0 or more, so an empty batch reported
    // as 0 of 0 shows as 0 of 1.
    EnvioContStatus->SetMaxValue(std::max(1, maximo));
    EnvioContStatus->SetProgress(std::max(0, posicao));
  };
  // Events processed here keep the window painted and let the cancel button work. Other clicks are
  // delivered as well while the batch runs.
  e.Respira = [] { QCoreApplication::processEvents(); };
  // For the focused note the batch calls back into the screen, which loads the row current in the
  // grid.
  e.CarregaSelecionada = [this] { return MostrarNotaSelecionada(); };
  kv::guarded([&] { EnviaContingencia(*Fluxo, e); });
  ParaTela();
  AtualizaLista();
}

void TNotaFiscalEletronicaConsumidor::ImExcluirClick(QObject*) {
  // The grid is reset only if the flow reports the row as deleted.
  if (Fluxo->ExcluiLinha(Fluxo->Lista.Atual)) AtualizaLista();
}

void TNotaFiscalEletronicaConsumidor::KvNFe1StatusChange(int status) {
  QString texto, progresso;
  // A status without a text leaves the previous message in place.
  if (!TextoDoStatus(status, &texto, &progresso)) return;
  Status->showMessage(texto);
  if (!progresso.isEmpty() && !Fluxo->Silencioso())
    MostraProgresso(QStringLiteral("Gerando NFCe..."), QStringLiteral("criar"), progresso, 0, 1);
  // The component reports from inside its own work, so without this the message would not be
  // painted until that work ended.
  QApplication::processEvents();
}

// Receives the messages of the program's error handler while this screen has it installed. A
// silent run has nobody to answer a window, so the text goes to the log.
void TNotaFiscalEletronicaConsumidor::TrataExcecao(const QString& m) {
  if (Fluxo->Silencioso()) {
    GravaLog(QStringLiteral("NFCe"), m.trimmed());
    return;
  }
  MostraMensagem(ApelidoLogado + QStringLiteral(", aconteceu o seguinte erro: \r\n") + m.trimmed(),
                 QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clBlack, 0, 0);
}

void TNotaFiscalEletronicaConsumidor::EdtBuscaXmlChange(QObject*) {
  paineisnota::ProcuraNoXml(EdtBuscaXml->text(), WBResposta);
}

// ---------------------------------------------------------------------------
// Carrier page
// ---------------------------------------------------------------------------

void TNotaFiscalEletronicaConsumidor::CaminhaoClick(QObject*) {
  if (!EdicaoTransportadora()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The first pair of parentheses fetches the installed editor and the second runs it.
  kv::guarded([] { EdicaoTransportadora()(); });
  QApplication::restoreOverrideCursor();
  // The editor may have added or renamed carriers, so the list is filled again, with the name
  // shown until now passed as the one to select.
  paineisnota::PreencheTransportadoras(DbgTransportadora, Fluxo->NomesTransportadoras(),
                                       DbgTransportadora->currentText());
}

void TNotaFiscalEletronicaConsumidor::DbgTransportadoraCloseUp(QObject*) {
  // The typed values go to the flow first. Otherwise transporteParaTela would write the older ones
  // over them when the choice is accepted.
  transporteDaTela();
  if (Fluxo->EscolheTransportadora(DbgTransportadora->currentText())) transporteParaTela();
}

void TNotaFiscalEletronicaConsumidor::BtLimparDadosClick(QObject*) {
  transporteDaTela();
  Fluxo->LimpaTransportadora();
  // The signals are blocked because moving the list to its first entry would otherwise run the
  // choice handler on data that has just been cleared.
  DbgTransportadora->blockSignals(true);
  DbgTransportadora->setCurrentIndex(0);
  DbgTransportadora->blockSignals(false);
  transporteParaTela();
}

void TNotaFiscalEletronicaConsumidor::BtSalvarTransporteClick(QObject*) {
  transporteDaTela();
  Fluxo->Trans.Frete = RdFrete1->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
  Fluxo->GravaTransporte();
}

// ---------------------------------------------------------------------------
// Referenced documents
// ---------------------------------------------------------------------------

void TNotaFiscalEletronicaConsumidor::MostraReferencias() {
  QStringList nomes;
  // Each row brings its key in position 0 and the visible values from position 1. A row "15",
  // "Cupom", "123" with two names shows "Cupom" and "123".
  const QList<QStringList> linhas = Fluxo->Referencias(ColunasReferencia(CbTipoReferencia->currentText()), &nomes);
  DBGrid1->clear();
  DBGrid1->setColumnCount(nomes.size());
  DBGrid1->setHorizontalHeaderLabels(nomes);
  DBGrid1->setRowCount(linhas.size());
  for (int r = 0; r < linhas.size(); ++r) {
    for (int c = 0; c < nomes.size(); ++c) DBGrid1->setItem(r, c, new QTableWidgetItem(linhas[r].value(c + 1)));
    // clear() also removed the header items, so one is created where it is missing.
    DBGrid1->verticalHeaderItem(r) ? void() : DBGrid1->setVerticalHeaderItem(r, new QTableWidgetItem(QString()));
    // The key is kept out of sight in the row's header, where the deletion reads it back.
    DBGrid1->verticalHeaderItem(r)->setData(Qt::UserRole, linhas[r].value(0));
  }
}

void TNotaFiscalEletronicaConsumidor::SpeedButton2Click(QObject*) {
  const int tipo = CbTipoReferencia->currentIndex();
  // The position in the list of types picks the panel: 0 the general one, 1 the producer's, and
  // any other the coupon's.
  if (tipo == 0) {
    PnReferencias->adjustSize();
    mostraPainel(PnReferencias, CbRefTipoConhecimento);
  } else if (tipo == 1) {
    // Cleared first, so the states are not repeated at each opening.
    ComboRefNFPUF->clear();
    ComboRefNFPUF->addItems(SiglasUF());
    PnReferenciasProdutor->adjustSize();
    mostraPainel(PnReferenciasProdutor, EdtRefNFPSerie);
  } else {
    const QDate hoje = RelogioDaLoja().date();
    // The period offered runs from the first of the month to today: on 17/03/2024 it is 01/03/2024
    // to 17/03/2024.
    DocumentoInicio->setText(QDate(hoje.year(), hoje.month(), 1).toString(QStringLiteral("dd/MM/yyyy")));
    DocumentoFim->setText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
    // Called by hand so that the panel shows the fields of the current option before it is
    // measured.
    CbTipoIncCupomChange(this);
    PnReferenciasCupom->adjustSize();
    mostraPainel(PnReferenciasCupom, CbTipoIncCupom);
  }
}

// The key search: the register list shows the latest NFC-e so the user can read a
// key there; nothing is copied back into the key field.
void TNotaFiscalEletronicaConsumidor::ImgPesqChaveClick(QObject*) {
  setWindowTitle(QStringLiteral("Referênciadas"));
  // The register's own rows are replaced by these, and stay so until another load or filter.
  Fluxo->Lista.Abre(SqlListaReferenciaveis());
  escondePaineis(nullptr);
  PnEscolherNota->show();
  PnEscolherNota->raise();
  AtualizaLista();
  DbgNFE->setFocus();
}

void TNotaFiscalEletronicaConsumidor::SpeedButton7Click(QObject*) {
  const int r = DBGrid1->currentRow();
  // A grid without a current row gives -1, and the header item read below would not exist.
  if (r < 0 || DBGrid1->rowCount() == 0) return;
  if (MostraMensagem(QStringLiteral(" ") + ApelidoLogado + QStringLiteral(", deseja realmente excluir"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0) != QLatin1String("SIM"))
    return;
  // The key comes from the row's header, where MostraReferencias stored it, and not from a visible
  // column.
  Fluxo->ExcluiReferencia(DBGrid1->verticalHeaderItem(r)->data(Qt::UserRole).toString());
  MostraReferencias();
}

void TNotaFiscalEletronicaConsumidor::CbRefTipoConhecimentoChange(QObject*) { paineisnota::MudaTipoConhecimento(this); }

void TNotaFiscalEletronicaConsumidor::Edtref01serieExit(QObject* s) {
  auto* e = qobject_cast<QLineEdit*>(s);
  if (!e) return;
  QString t = e->text();
  // The text is formatted in place, with size 3 for the series and 9 for the number. When it is
  // refused the field keeps what was typed and is passed as the place for the focus.
  if (!FormataNumeroReferencia(t, e == Edtref01serie ? 3 : 9)) {
    aviso(ApelidoLogado + QStringLiteral(", erro na formatação do campo, é permitido apenas números!"),
          QStringLiteral("OK"), e);
    return;
  }
  e->setText(t);
}

void TNotaFiscalEletronicaConsumidor::SpeedButton3Click(QObject*) {
  const QString recusa = Fluxo->IncluiReferencia(paineisnota::ReferenciaDigitada<FluxoNFCe::Referencia>(this));
  // An empty text means accepted. A refusal leaves the panel open with its fields filled.
  if (!recusa.isEmpty()) {
    aviso(ApelidoLogado + recusa, QStringLiteral("OK"));
    return;
  }
  paineisnota::LimpaReferencia(this);
  escondePaineis(DBGrid1);
  MostraReferencias();
}

void TNotaFiscalEletronicaConsumidor::CbTipoIncCupomChange(QObject*) { paineisnota::MudaInclusaoCupom(this); }

void TNotaFiscalEletronicaConsumidor::BtCupomVinculadoOkClick(QObject*) {
  QString recusa;
  // Position 1 adds the single coupon typed; any other adds the coupons of a period.
  if (CbTipoIncCupom->currentIndex() == 1) {
    FluxoNFCe::Referencia r;
    r.Tipo = QStringLiteral("Cupom");
    r.Modelo = CbModeloCupom->currentText();
    r.Ecf = EdtNumEcf->text();
    r.Coo = EdtNumCOO->text();
    recusa = Fluxo->IncluiReferencia(r);
  } else {
    MostraAlerta(QStringLiteral("Incluindo registros..."));
    // As shown: text() drops the mask's blanks, and "5_/03/2024" became the 5th.
    Fluxo->IncluiCuponsPeriodo(CbModeloCupom->currentText(), TextoDoCampo(DocumentoInicio), TextoDoCampo(DocumentoFim),
                               &recusa);
    // The empty text takes the alert down before a possible refusal is shown.
    MostraAlerta(QString());
  }
  if (!recusa.isEmpty()) {
    aviso(ApelidoLogado + recusa, QStringLiteral("OK"));
    return;
  }
  MostraReferencias();
  escondePaineis(DBGrid1);
}

void TNotaFiscalEletronicaConsumidor::CheckRefNFPIsentoClick(QObject*) { paineisnota::MudaProdutorIsento(this); }

void TNotaFiscalEletronicaConsumidor::SpeedReferenciasProdutorOKClick(QObject*) {
  const QString recusa = Fluxo->IncluiReferencia(paineisnota::ProdutorDigitado<FluxoNFCe::Referencia>(this));
  // As with the other references, the fields are cleared only after the inclusion was accepted.
  if (!recusa.isEmpty()) {
    aviso(ApelidoLogado + recusa, QStringLiteral("OK"));
    return;
  }
  paineisnota::LimpaProdutor(this);
  MostraReferencias();
  escondePaineis(DBGrid1);
}

void TNotaFiscalEletronicaConsumidor::BtnIncluirAutXmlClick(QObject*) {
  QStringList lista;
  // The entries already listed go into the check together with the new one, which comes back in
  // digitos.
  for (int i = 0; i < LboxCpjCnpjAutXml->count(); ++i) lista << LboxCpjCnpjAutXml->item(i)->text();
  QString digitos;
  const QString recusa = RecusaAutXml(EdtCnpjCpfAutXML->text(), lista, &digitos);
  if (!recusa.isEmpty()) {
    aviso(ApelidoLogado + recusa, QStringLiteral("OK"), EdtCnpjCpfAutXML);
    return;
  }
  LboxCpjCnpjAutXml->addItem(digitos);
  // The document's list is updated along with the control. Both must stay in the same order,
  // because the removal uses one index for the two.
  Fluxo->Doc.LboxCpjCnpjAutXml = lista << digitos;
  EdtCnpjCpfAutXML->clear();
}

void TNotaFiscalEletronicaConsumidor::BtnExcluirAutXmlClick(QObject*) {
  const int i = LboxCpjCnpjAutXml->currentRow();
  if (i < 0) return;
  // takeItem hands the item over to the caller, so it has to be deleted here.
  delete LboxCpjCnpjAutXml->takeItem(i);
  // The control's index is valid for the document because BtnIncluirAutXmlClick and ParaTela keep
  // the two lists alike.
  Fluxo->Doc.LboxCpjCnpjAutXml.removeAt(i);
}

// ---------------------------------------------------------------------------
// Opener
// ---------------------------------------------------------------------------

void AbreConfiguracaoNFCe(const QString& Empresa, QWidget* Chamador) {
  // Nothing is deleted here: FormClose asks for the screen to be freed.
  auto* tela = new TNotaFiscalEletronicaConsumidor();
  tela->Chamador = Chamador;
  tela->Fluxo->Empresa = Empresa;
  tela->NotaFiscalEmpresa->setText(Empresa);
  // Must be set before ShowModal, since FormShow reads the flag and clears it.
  tela->AbreNaConfiguracao = true;
  tela->ShowModal();
}

void InstalaAberturaNFCeMovimento() {
  // Registers how a movement's screen is opened. The function returns true when the note was ready
  // and the screen was brought up.
  nfcetela::DefineAberturaNFCeMovimento([](const nfcetela::MovimentoNFCe& m) {
    // The readiness check lists what is missing; the screen opens all the same.
    const AberturaNFCeVenda a = PreparaAberturaNFCeVenda(m.Numero, m.Empresa, QString());
    // A screen already made (not yet freed) is brought up again, else a new one.
    TNotaFiscalEletronicaConsumidor* tela = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* t = qobject_cast<TNotaFiscalEletronicaConsumidor*>(w); t && !t->Liberado()) tela = t;
    if (tela)
      tela->SetWindowState(wsMaximized);
    else
      tela = new TNotaFiscalEletronicaConsumidor();
    // The load below can close and free the screen, so it is followed through a QPointer.
    QPointer<TNotaFiscalEletronicaConsumidor> viva(tela);
    const bool pronta =
        tela->MostrarNotaFiscal(m.Chamador, a.NotaFiscal, m.Empresa, m.Numero, a.Natureza, a.Cliente,
                                m.Ordem.isEmpty() ? QStringLiteral("codigo") : m.Ordem, true, QString());
    if (!viva || viva->Liberado()) return false;  // it closed itself
    if (!pronta) {
      // The load minimised the calling window, and as this screen is given up the caller is shown
      // again.
      if (auto* f = qobject_cast<TForm*>(m.Chamador)) f->SetWindowState(wsNormal);
      tela->Release();
      return false;
    }
    // A reused screen may already be on display and then only needs to come to the front;
    // otherwise it is opened modally.
    if (tela->isVisible()) {
      tela->raise();
      tela->activateWindow();
    } else {
      tela->ShowModal();
    }
    return true;
  });
}

void AbreNFCeVenda(const QString& Numero, const QString& Empresa, const QString& Tabela, bool Minimiza,
                   QWidget* Chamador) {
  if (Chamador && Minimiza)
    if (auto* f = qobject_cast<TForm*>(Chamador)) f->SetWindowState(wsMinimized);
  const AberturaNFCeVenda a = PreparaAberturaNFCeVenda(Numero, Empresa, Tabela);
  // Here a sale that is not ready stops the opening, unlike the function installed above, which
  // goes on to load it.
  if (!a.Pode) return;
  auto* tela = new TNotaFiscalEletronicaConsumidor();
  // No ShowModal follows, because MostrarNotaFiscal shows, sends or closes according to the flow's
  // final action.
  tela->MostrarNotaFiscal(Chamador, a.NotaFiscal, Empresa, Numero, a.Natureza, a.Cliente, QStringLiteral("codigo"),
                          true, QString());
}
