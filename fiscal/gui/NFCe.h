#pragma once
// The NFC-e screen ("Nfc-e"): the register's NFC-e list with its filter, the
// movement loaded for issuing with its data and carrier pages, the referenced
// documents and the XML download parties. The document and the flows live in
// nfcetela::FluxoNFCe (fiscal/nfce/NFCeFluxo.h); this form binds its controls to
// them by name and shows what the flows decide.
#include <QChar>
#include <memory>

#include "fiscal/gui/ui_NFCe.h"
#include "fiscal/nfce/NFCeContingencia.h"
#include "fiscal/nfce/NFCeFluxo.h"
#include "fiscal/nfce/NFCeLinhaComando.h"
#include "platform/KvAbort.h"
#include "platform/gui/KvForm.h"

class TModeloListaNFCe;

class TNotaFiscalEletronicaConsumidor : public TForm, public Ui::TNotaFiscalEletronicaConsumidor {
  Q_OBJECT
public:
  explicit TNotaFiscalEletronicaConsumidor(QWidget* owner = nullptr);
  ~TNotaFiscalEletronicaConsumidor() override;

  std::unique_ptr<nfcetela::FluxoNFCe> Fluxo;
  QWidget* Chamador = nullptr;  // the calling form, minimised while the screen is up
  // The program's command line, read at creation; its mode is acted on at the
  // first showing only (the automatic send shows the screen again).
  nfcetela::LinhaComandoNFCe LinhaComando;
  // Shown on its settings panel (the settings opener): acted on at the showing.
  bool AbreNaConfiguracao = false;

  // Loads the stored movement (Empresa, Numero) for issuing; true when it can be
  // built. Chamador: the calling form (its object name decides what follows).
  bool MostrarNotaFiscal(QWidget* Chamador, const QString& NotaFiscal, const QString& Empresa, const QString& Numero,
                         const QString& Natureza, const QString& Cliente, const QString& Ordem, bool MostraModal,
                         const QString& Observacao);
  // The load of the selected list row.
  bool MostrarNotaSelecionada();

  // Screen values to the document and back.
  void ParaTela();
  void DaTela();
  // Shows the list of the flow again (after a filter, a load or a write).
  void AtualizaLista();

  void FormCreate(QObject* Sender);
  void FormShow(QObject* Sender);
  void FormClose(QObject* Sender, TCloseAction& Action);
  void KeyPress(QObject* Sender, QChar& Key);
  void SelecionarSaidaClick(QObject* Sender);
  void BtnConfigurarClick(QObject* Sender);
  void BtnSaidaClick(QObject* Sender);
  void DanfFiltroOffClick(QObject* Sender);
  void FiltroSaidaClick(QObject* Sender);
  void FiltroSigaClick(QObject* Sender);
  void ImExcluirClick(QObject* Sender);
  // Query by key of the selected row's note.
  void btnConsultarClick(QObject* Sender);
  // Build and send (btnCriarEnviar), or only the preview (btnVisualizarNfe).
  void btnCriarEnviarClick(QObject* Sender);
  void KvNFe1StatusChange(int Status);
  void TrataExcecao(const QString& Mensagem);
  // Carrier page.
  void CaminhaoClick(QObject* Sender);
  void DbgTransportadoraCloseUp(QObject* Sender);
  void BtLimparDadosClick(QObject* Sender);
  void BtSalvarTransporteClick(QObject* Sender);
  // Referenced documents and XML download parties.
  void MostraReferencias();
  void SpeedButton2Click(QObject* Sender);
  void SpeedButton7Click(QObject* Sender);
  void CbRefTipoConhecimentoChange(QObject* Sender);
  void SpeedButton3Click(QObject* Sender);
  void ImgPesqChaveClick(QObject* Sender);
  void Edtref01serieExit(QObject* Sender);
  void CbTipoIncCupomChange(QObject* Sender);
  void BtCupomVinculadoOkClick(QObject* Sender);
  void CheckRefNFPIsentoClick(QObject* Sender);
  void SpeedReferenciasProdutorOKClick(QObject* Sender);
  void BtnIncluirAutXmlClick(QObject* Sender);
  void BtnExcluirAutXmlClick(QObject* Sender);
  void EdtBuscaXmlChange(QObject* Sender);
  // The four "Salvar" of the settings and carrier pages.
  void btnSalvarConfigClick(QObject* Sender);
  // "Definir Certificado": the company chosen, its certificate window.
  void btnCertificadoClick(QObject* Sender);
  // The contingency panel: the later send of offline and contingency notes.
  nfcetela::EnvioContingencia Contingencia;
  void DanfEnviaContingenciaClick(QObject* Sender);
  void CkEnviarContingenciaFocadaClick(QObject* Sender);
  void LbDataEnvContingenciaClick(QObject* Sender);
  void ImgSairContingenciaClick(QObject* Sender);
  void ImCancelarEnvioLoteClick(QObject* Sender);
  void ImgEnviarContigenciaClick(QObject* Sender);

private:
  void releLista(const nfcetela::LinhaRegistro& L);
  TModeloListaNFCe* modelo_ = nullptr;
  kv::ManipuladorErro anterior_;
  void mostraPainel(QWidget* Painel, QWidget* Foco);
  void escondePaineis(QWidget* Foco);
  void emitenteParaTela();
  void transporteParaTela();
  void configParaTela();
  // The settings pages into the flow; false, with the refusal told and its
  // field focused on the "Danfe" page, when a number there is none.
  bool configDaTela();
  void transporteDaTela();
  QString aviso(const QString& Texto, const QString& Tipo, QWidget* Foco = nullptr);
};

// Opens the NFC-e screen on its settings panel for the company Empresa, whatever
// the state of its settings (a new shop has none yet: the panel's "Salvar" makes
// them). Chamador: the window that opened it.
void AbreConfiguracaoNFCe(const QString& Empresa, QWidget* Chamador);

// Opens the NFC-e screen on a stored sale or service order (the till's NFC-e
// dialog, the supermarket till): repairs the sale's note number from the register,
// completes the items' fiscal data, runs the readiness check and loads the screen.
void AbreNFCeVenda(const QString& Numero, const QString& Empresa, const QString& Tabela, bool Minimiza,
                   QWidget* Chamador);

// Installs the opener of the screen on a stored movement (nfcetela::AbreNFCeMovimento)
// that the movement documents screen's NFC-e button calls.
void InstalaAberturaNFCeMovimento();
