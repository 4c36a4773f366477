#pragma once
// The NF-e screen ("nfe"): the NF-e of the movement it was opened on (or those a
// filter chose) with their state, the data pages of the note being prepared
// (issuer, recipient, observations, import, referenced documents, XML readers,
// pickup and delivery places, carrier), the settings pages and the authority's
// answers. The document and the flows live in nfetela::FluxoNFe
// (fiscal/nfe/NfeFluxo.h); this form binds its controls to them by name and shows
// what the flows decide.
#include <QChar>
#include <memory>

#include "fiscal/gui/ui_Nfe.h"
#include "fiscal/gui/ui_NfePaineis.h"
#include "fiscal/nfce/NFCeLinhaComando.h"
#include "fiscal/nfe/NfeFluxo.h"
#include "platform/gui/KvForm.h"

class TModeloListaNFe;

class TNotaFiscalEletronica : public TForm, public Ui::TNotaFiscalEletronica {
  Q_OBJECT
public:
  // In the session given (the program's when none).
  explicit TNotaFiscalEletronica(QWidget* owner = nullptr, std::optional<SessaoCaixa> Sessao = std::nullopt);
  ~TNotaFiscalEletronica() override;

  std::unique_ptr<nfetela::FluxoNFe> Fluxo;
  QWidget* Chamador = nullptr;  // the calling screen, minimised while this one is up
  // The program's command line, read at creation and acted on at the first showing.
  nfcetela::LinhaComandoNFCe LinhaComando;

  // Prepares the screen for the stored movement; true when it may be shown. The
  // note number, the nature, the amounts and the origin word of the caller are
  // not used.
  bool MostrarNotaFiscal(QWidget* Chamador, const QString& NotaFiscal, const QString& Empresa, const QString& Numero,
                         const QString& Natureza, const QString& Cliente, const QString& Ordem);
  // The load of the selected list row.
  bool CarregarNotaSelecionada();

  // The document to the controls and back.
  void ParaTela();
  void DaTela();
  void AtualizaLista();

  void FormCreate(QObject* Sender);
  void FormShow(QObject* Sender);
  void FormClose(QObject* Sender, TCloseAction& Action);
  void KeyPress(QObject* Sender, QChar& Key);
  void SelecionarSaidaClick(QObject* Sender);
  void BtnConfigurarClick(QObject* Sender);
  void BtnSaidaClick(QObject* Sender);
  void btnCertificadoClick(QObject* Sender);
  void btnSalvarConfigClick(QObject* Sender);
  // List and filter.
  void DanfFiltroOffClick(QObject* Sender);
  void FiltroSaidaClick(QObject* Sender);
  void FiltroSigaClick(QObject* Sender);
  void ImExcluirClick(QObject* Sender);
  // Services.
  void btnStatusServClick(QObject* Sender);
  void btnConsultarClick(QObject* Sender);
  void KvNFe1StatusChange(int Status);
  // Referenced documents.
  void MontarReferencias();
  void ImIncluirReferenciadasClick(QObject* Sender);
  void ImReferenciadasExcluirClick(QObject* Sender);
  void ImgPesqChaveClick(QObject* Sender);
  void CbRefTipoConhecimentoChange(QObject* Sender);
  void Edtref01serieExit(QObject* Sender);
  void SpeedButton3Click(QObject* Sender);
  void CheckRefNFPIsentoClick(QObject* Sender);
  void SpeedReferenciasProdutorOKClick(QObject* Sender);
  void CbTipoIncCupomChange(QObject* Sender);
  void CbModeloCupomChange(QObject* Sender);
  void SpeedButton9Click(QObject* Sender);
  // "Sair e gerar nota fiscal": the data panel closed, and the note generated and
  // sent when the user says so.
  void ImSigaReferenciadasClick(QObject* Sender);
  // Authorised XML readers.
  void BtnIncluirAutXmlClick(QObject* Sender);
  void BtnExcluirAutXmlClick(QObject* Sender);
  // Pickup and delivery places (the sender tells which).
  void BtnLocalRetiradaLocalizarClick(QObject* Sender);
  void BtnLocalRetiradaAtualizarClick(QObject* Sender);
  void BtnLocalRetiradaLimparClick(QObject* Sender);
  // Carrier.
  void CaminhaoClick(QObject* Sender);
  void DbgTransportadoraCloseUp(QObject* Sender);
  void BtLimparDadosClick(QObject* Sender);
  void EdtFreteValorExit(QObject* Sender);
  // Issuing, DANFE, export, e-mail, correction letter, complementary note,
  // contingency sending.
  void btnCriarEnviarClick(QObject* Sender);
  void btnVisualizarNfeClick(QObject* Sender);
  void btnImprimirClick(QObject* Sender);
  void DanfExportarClick(QObject* Sender);
  void ImEmailClick(QObject* Sender);
  void ImCartaDeCorrecaoClick(QObject* Sender);
  // A purpose button clicked: the send button, the complementary values and the
  // purpose's page as it asks.
  void RdgTpEmissaoClick(QObject* Sender);
  void ImNotaComplementarClick(QObject* Sender);
  // The complementary values typed: the mode becomes an adjustment, the data
  // panel closes and the complementary send is switched on.
  void ImComplementarClick(QObject* Sender);
  // The only way to send a complementary note.
  void DanfEnviarComplementarClick(QObject* Sender);
  void DanfEnviaContingenciaClick(QObject* Sender);
  // Cancellation and voiding panels.
  void btnCancNFClick(QObject* Sender);
  // Cancel mode (the command line's "CANCELA"): the cancellation panel over the
  // movement loaded, its exit closing the screen.
  void CancelarNotaMovimento();
  void CancelamentoSigaClick(QObject* Sender);
  void CancelamentoSaidaClick(QObject* Sender);
  void btnInutilizarClick(QObject* Sender);
  void ImSigaInutilizarClick(QObject* Sender);
  void InutilizarSaidaClick(QObject* Sender);
  // The cancellation and voiding panels (their controls by their names).
  Ui::TPaineisNFe Paineis;

private:
  void cartasParaTela();
  void conferePastaEsquemasCarta();
  void aplicaFinalidade();
  void depoisDoFluxo();
  void ligaQuantidadeTransporte();
  void telaParaEnvio();
  TModeloListaNFe* modelo_ = nullptr;
  bool referenciasAbertas_ = false;
  void mostraPainel(QWidget* Painel, QWidget* Foco);
  void escondePaineis(QWidget* Foco);
  void transporteParaTela();
  void transporteDaTela();
  void configParaTela();
  // The settings pages into the flow; false, with the refusal told and its
  // field focused on the "Danfe" page, when a number there is none.
  bool configDaTela();
  void locaisParaTela();
  void respostasParaTela();
  void transportadoras();
  QString aviso(const QString& Texto, const QString& Tipo, QWidget* Foco = nullptr);
};

// Installs the NF-e screen as the opener of a movement's note
// (nfetela::AbreNotaFiscalEletronica) and the customer account centre it offers.
void InstalaAberturaNFe();
