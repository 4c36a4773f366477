#pragma once
// Base of every fiscal-document component: the configuration, the certificate/
// signature/HTTPS facade, the table of service addresses, the schema-file lookup,
// the saving of XML files, the log and error channel and e-mail sending.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>

#include "fiscal/KvDFeException.h"
#include "platform/KvIniMemoria.h"
#include "fiscal/pcnConversao.h"
#include "platform/KvDFeSSL.h"

class TConfiguracoes;

// What the component needs of a mail component.
class TKvMail {
public:
  virtual ~TKvMail() = default;
  virtual void Clear() = 0;
  virtual void AddAddress(const QString& endereco) = 0;
  virtual void SetSubject(const QString& assunto) = 0;
  virtual void SetBody(const QString& corpo, const QString& corpoTexto) = 0;
  virtual void ClearAttachments() = 0;
  virtual void AddAttachment(const QByteArray& dados, const QString& nome) = 0;
  virtual void AddAttachmentFile(const QString& arquivo) = 0;
  virtual void AddCC(const QString& endereco) = 0;
  virtual void AddReplyTo(const QString& endereco) = 0;
  virtual void Send() = 0;
};

// What the web-service base needs of the MF-e Integrador command.
class TKvIntegradorDFe {
public:
  virtual ~TKvIntegradorDFe() = default;
  virtual void Clear() = 0;
  virtual void SetNomeComponente(const QString& nome) = 0;
  virtual void SetNomeMetodo(const QString& nome, bool homologacao) = 0;
  virtual void SetParametro(const QString& nome, const QString& valor) = 0;
  // Sends the command and returns the reply split on "|"; raises on no reply.
  virtual QStringList Enviar() = 0;
};

using TKvGravarLog = std::function<void(const QString& ALogLine, bool& Tratado)>;
using TKvDFeOnTransmit =
    std::function<void(const QByteArray& Dados, const QString& URL, const QString& SoapAction, const QString& MimeType,
                       QByteArray& Resposta, int& HTTPResultCode, int& InternalErrorCode)>;
using TKvDFeOnTransmitError =
    std::function<void(int HttpError, int InternalError, const QString& URL, const QByteArray& DadosEnviados,
                       const QString& SoapAction, bool& Retentar, bool& Tratado)>;

class TKvDFe {
public:
  TKvDFe();
  virtual ~TKvDFe();
  TKvDFe(const TKvDFe&) = delete;
  TKvDFe& operator=(const TKvDFe&) = delete;

  // Created at the first use through CriarConfiguracoes.
  TConfiguracoes* Configuracoes();
  TDFeSSL* SSL() { return &ssl_; }

  TKvMail* MAIL = nullptr;
  TKvIntegradorDFe* Integrador = nullptr;
  TKvDFeOnTransmit OnTransmit;
  TKvDFeOnTransmitError OnTransmitError;
  std::function<void()> OnStatusChange;
  TKvGravarLog OnGerarLog;
  void SetOnAntesDeAssinar(TDFeSSLAntesDeAssinar f) { ssl_.OnAntesDeAssinar = std::move(f); }
  bool TemAntesDeAssinar() const { return static_cast<bool>(ssl_.OnAntesDeAssinar); }

  virtual void CarregarTabelaServicos(bool somenteSeNaoCarregada = true);
  virtual QString NomeSchemaServico(const QString& servico);
  virtual QString VersaoDoNomeSchema(const QString& arquivo);
  virtual QString VersaoParaTexto(double versao);
  virtual double TextoParaVersao(const QString& texto);
  virtual QString AcharArquivoSchema(const QString& nomeSchema, double& versao);
  virtual QString NomeModeloDFe();
  virtual QString NameSpaceDFe();
  virtual void EnviarEmail(const QString& para, const QString& assunto, const QStringList& mensagem,
                           const QStringList& cc = {}, const QStringList& anexos = {},
                           const QByteArray* streamNFe = nullptr, const QString& nomeStream = QString(),
                           const QStringList& replyTo = {});

  // version in/out; raises EKvDFeException on an empty model or state, a loop of
  // "Usar" lines, a missing section or a service without address.
  void LerServicoIni(const QString& modelo, const QString& uf, TdfeTipoAmbiente ambiente, const QString& servico,
                     double& versao, QString& url, QString& servicoNs, QString& soapAction);
  void LerServico(const QString& modelo, const QString& uf, TdfeTipoAmbiente ambiente, const QString& servico,
                  double& versao, QString& url);
  double LerVersaoServico(const QString& modelo, const QString& uf, TdfeTipoAmbiente ambiente, const QString& servico,
                          double versaoBase);
  QString LerURLServico(const QString& modelo, const QString& uf, TdfeTipoAmbiente ambiente, const QString& servico,
                        double versaoBase);

  bool GravarArquivo(const QString& nomeArquivo, const QString& conteudoXML, const QString& pasta = QString(),
                     bool ehUTF8 = true);
  bool GerarLog(const QString& linha);
  // Logs "ERRO: " + the text and raises EKvDFeException unless the log handler took it.
  void GerarExcecao(const QString& mensagem, const std::exception* erro = nullptr);

protected:
  virtual std::unique_ptr<TConfiguracoes> CriarConfiguracoes();
  // The configuration groups exist from here on (hook of the specialisations).
  virtual void AposCriarConfiguracoes() {}

private:
  void LerChaveServico(const QString& secao, const QString& servico, double& versao, QString& url);
  std::unique_ptr<TConfiguracoes> conf_;
  TDFeSSL ssl_;
  TKvIniMemoria servicos_;
  bool servicosCarregados_ = false;
  QStringList cacheSchemas_;
  QString pastaCacheSchemas_;
  bool criando_ = false;
};

// Text of a services resource held in the program, by name (case ignored); empty when unknown.
QString RecursoServicos(const QString& nome);
