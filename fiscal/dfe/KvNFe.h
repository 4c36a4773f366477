#pragma once
// The NF-e (model 55) and NFC-e (model 65) component: chooses the authoriser and
// the service addresses of each operation, builds the NFC-e consumer QR code and
// the contingency data, and runs the note list and the web-service clients.
#include <QDateTime>

#include "fiscal/dfe/KvDFe.h"
#include "fiscal/dfe/KvNFeConfiguracoes.h"
#include "fiscal/dfe/dfeEnvEventoNFe.h"
#include "fiscal/dfe/dfeInutNFe.h"

class TNotasFiscais;
class TWebServices;
class TNFe;

// What the component needs of a DANFE print component.
class TKvDFeDANFeReport {
public:
  virtual ~TKvDFeDANFeReport() = default;
  virtual TdfeTipoImpressao TipoDANFE() const = 0;
  // The print format chosen in the company's settings; a layout of one format
  // only keeps its own.
  virtual void DefineTipoDANFE(TdfeTipoImpressao) {}
  // Prints one note, or every note of the component when none is given.
  virtual void ImprimirDANFE(TNFe* nfe) = 0;
};

// Holder of a correction letter's own event batch.
class TCartaCorrecao {
public:
  TEventoNFe CCe;
};

class TKvNFe : public TKvDFe {
public:
  TKvNFe();
  ~TKvNFe() override;

  TKvDFeDANFeReport* DANFE = nullptr;
  TNotasFiscais& NotasFiscais() { return *notas_; }
  TWebServices& WebServices() { return *webServices_; }

  // Sends the listed notes as one lot; true on success. Raises on errors.
  bool Enviar(qint64 lote, bool imprimir = true, bool sincrono = false, bool zipado = false);
  bool Consultar(const QString& chave = QString(), bool extrairEventos = false);
  bool EnviarEvento(qint64 idLote);
  bool DistribuicaoDFe(int cUFAutor, const QString& CNPJCPF, const QString& ultNSU, const QString& NSU,
                       const QString& chave = QString());
  bool DistribuicaoDFePorUltNSU(int cUFAutor, const QString& CNPJCPF, const QString& ultNSU) {
    return DistribuicaoDFe(cUFAutor, CNPJCPF, ultNSU, QString(), QString());
  }
  // The 36-digit contingency data printed on the DANFE.
  // Needs nothing of the component: the DANFE of a note in contingency prints it.
  static QString GerarChaveContingencia(const TNFe& nfe);

  TConfiguracoesNFe* Configuracoes() { return static_cast<TConfiguracoesNFe*>(TKvDFe::Configuracoes()); }

  // The event batch sent by EnviarEvento, and the number-range voiding model.
  TEventoNFe EventoNFe;
  TinutNFe InutNFe;
  TCartaCorrecao CartaCorrecao;

  int Status() const { return status_; }
  void SetStatus(int s);

  QString NomeSchemaServico(const QString& servico) override;
  QString NomeModeloDFe() override;
  QString NameSpaceDFe() override;
  void EnviarEmail(const QString& para, const QString& assunto, const QStringList& mensagem, const QStringList& cc = {},
                   const QStringList& anexos = {}, const QByteArray* streamNFe = nullptr,
                   const QString& nomeStream = QString(), const QStringList& replyTo = {}) override;

  QString GetURLQRCode(int cUF, TdfeTipoAmbiente ambiente, const QString& chave, const QString& destinatario,
                       const QDateTime& dhEmi, double vNF, double vICMS, const QString& digestValue, double versaoNFe);
  QString GetURLConsultaNFCe(int cUF, TdfeTipoAmbiente ambiente, double versaoNFe);
  TdfeVersaoQrCode VersaoQRCodeEfetiva(double versaoNFe);
  void EnderecoServico(TdfeLayOut servico, double& versao, QString& url, QString& servicoNs, QString& soapAction);
  QString VersaoServico(TdfeLayOut servico);
  static bool CstatConfirmada(int cStat);
  static bool CstatProcessado(int cStat) { return CstatConfirmada(cStat); }
  static bool CstatCancelada(int cStat);
  // The protocol statuses after which the movement keeps the note's ICMS:
  // authorised in time (100) or out of it (150), in contingency (124), or no
  // answer yet (0, a note issued offline).
  static bool CstatGuardaIcms(int cStat) { return cStat == 100 || cStat == 150 || cStat == 124 || cStat == 0; }
  static bool UsaAutorizacao(TdfeVersaoDF versao, TdfeModeloDF modelo, int cUF);
  QString ArquivoSchemaServico(TdfeLayOut servico, double versao);
  QString ArquivoSchemaEvento(TSchemaNFe schema, double versao);

protected:
  std::unique_ptr<TConfiguracoes> CriarConfiguracoes() override;

private:
  int status_ = 0;
  std::unique_ptr<TNotasFiscais> notas_;
  std::unique_ptr<TWebServices> webServices_;
};
