#pragma once
#include <optional>
// The NFS-e screen ("Nota fiscal de Serviços") of a stored movement: the
// movement, its issuer and taker, the company's NFS-e settings with the
// certificate panel, and the RPS batch. It works on one TelaNFSe, made when it
// opens on the movement; the rules are in fiscal/nfse/NFSeTelaRegras and
// NFSeLote.
#include <functional>
#include <memory>

#include "app/core/SessaoCaixa.h"
#include "fiscal/gui/ui_NFSe.h"
#include "fiscal/nfse/NFSeEnvio.h"
#include "fiscal/nfse/NFSeTelaRegras.h"
#include "platform/KvRelatorioPaginas.h"
#include "platform/gui/KvForm.h"

class TNFSEletronica : public TForm, public Ui::TNFSEletronica {
  Q_OBJECT
public:
  explicit TNFSEletronica(const SessaoCaixa& Sessao, QWidget* Owner = nullptr);

  // Loads the movement; false when the screen closed itself (the header could
  // not be read, or the movement's total was refused).
  bool MostrarNotaFiscal(QWidget* Chamador, const QString& Empresa, const QString& Numero, const QString& Parte,
                         const QString& Ordem);

  void FormShow();
  void FormClose(TCloseAction& Action);
  void BtnSaidaClick();
  void btnSalvarConfigClick();
  void btnCertificadoClick();
  void cbListaCertificadosDropDown();
  void btValidarCertificadoClick();
  void btnSaidaCertClick();
  void ImLogoMarcaClick();
  void edtLogoMarcaChange();
  void btnGerarPreviaClick();
  void btnImprimirClick();
  void btConvetPdfClick();
  void ImEmailClick();
  // The note of mmXML in the print mode of rgImpressao, in the preview.
  void VisualizarNota();
  void btnCriarEnviarClick();
  void btnConsultarClick();
  // The batch written and made into the document in mmXML (signed for
  // sending); false when a check, the items or the document refused it.
  bool GerarLoteTx2(bool Assinar);
  // Each true when the authority took the document (and, for the query, gave
  // the note).
  bool EnviarRpsAssincrono();
  bool EnviarRpsSincrono();
  bool ConsultarNotaPorProtocolo();
  void MostrarResultadoEnvio(const nfse::ResultadoNFSe& R);
  void MostrarResultadoSincrono(const nfse::ResultadoNFSe& R);
  void MostrarResultadoConsulta(const nfse::ResultadoNFSe& R);
  void MostrarXml(const QString& Xml);

  // The movement in progress, as the screen shows it.
  nfse::TelaNFSe Tela;
  // The folder of the batch (the program folder).
  QString Pasta;
  // The preview the prints go to (the report preview window).
  std::function<void(const kv::rel::Paginas&)> Visualiza;
  // Where the NFS-e API is (the program's settings).
  nfse::EnderecosNFSe Enderecos;

private:
  // The settings as the screen read them (none when the company has no row).
  std::optional<nfse::ConfiguracaoNFSe> lida_;
  void mostraTela();
  void leConfiguracao();
  // The issuer's city key (its municipality's IBGE code) found again for the
  // city the settings show; the one the screen had stays when none is found.
  void localizarCidade();
  // The city key into the batch's issuer (what the settings apply before any
  // generation, sending, query or print).
  void aplicaConfiguracao();
  QString chaveCidade_;
  nfse::ConfiguracaoNFSe configuracaoDaTela() const;
  // Stores the settings; false after the message of a failed save.
  bool gravaConfiguracao();
  void leEdicoes();
  void mostraCertificado();
  QString mensagem(const nfse::MensagemNFSe& M, QWidget* Foco = nullptr);
  kv::rel::Paginas paginasNota();
  std::unique_ptr<nfse::ProvedorNFSe> provedor() const;
  QDateTime agoraDoLote() const;
  void textoResposta(const QString& Texto, const QColor& Cor);
  // The send's protocol stored on the movement and shown.
  void guardaProtocolo(const QString& Protocolo);

  SessaoCaixa s_;
  QWidget* chamador_ = nullptr;
};

// Installs the screen as the opener of the movement screen's NFS-e button.
void InstalaAberturaNFSe();
