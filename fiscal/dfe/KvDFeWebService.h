#pragma once
// Base of every SOAP client of the fiscal components: one instance serves one
// service of the tax authority and runs each call through ExecutarChamada, a fixed
// template of virtual steps. The base supplies the SOAP 1.2 envelope, the
// transport (the component's OnTransmit, the MF-e Integrador or the HTTPS facade),
// the error handling, the log and the saving of the exchanged messages; each
// client supplies the address, the service names, the data message and the
// reading of the answer.
#include <QString>
#include <QStringList>
#include <exception>

class TKvDFe;
class TConfiguracoes;

class TDFeWebService {
public:
  explicit TDFeWebService(TKvDFe* owner);
  virtual ~TDFeWebService();
  TDFeWebService(const TDFeWebService&) = delete;
  TDFeWebService& operator=(const TDFeWebService&) = delete;

  // One complete call; true when the client's TratarResposta reports success.
  virtual bool ExecutarChamada();
  virtual void Limpar();
  bool UsaIntegrador() const;

  QString VersaoSoap;
  QString AtributosEnvelope;
  QString ElementoCabecalho;
  QString ElementoCorpo;
  QString DadosMsg;
  QString Envelope;
  QString RespostaSoap;
  QString RetornoServico;
  QString Mensagem;
  QString URL;
  QString VersaoDados;
  QString SufixoEnvio;
  QString SufixoResposta;
  QString Servico;
  QString SoapAction;
  QString MimeType;
  QString CabecalhoAutorizacao;

  TKvDFe* Owner() const { return owner_; }
  TConfiguracoes* Configuracoes() const { return configuracoes_; }

protected:
  // The class name used in the messages of the steps a client does not override.
  virtual QString NomeClasse() const { return QStringLiteral("TDFeWebService"); }

  virtual void RegistrarLog(const QString& texto, bool exibir);

public:
  virtual void LancarErro(const QString& texto, const std::exception* erro = nullptr);

protected:
  virtual void PrepararServico();
  virtual void DefinirServicoEAction();
  virtual void DefinirURL();
  virtual void DefinirDadosMsg();
  virtual void PrepararIntegrador();
  virtual void MontarEnvelopeSoap();
  virtual void GravarRequisicao();
  virtual void TransmitirRequisicao();
  virtual bool TratarResposta();
  virtual void GravarResposta();
  virtual void EncerrarServico();
  virtual void ConferirResposta();
  virtual QString NamespaceWsdl();
  // Signs and stores the signed text in DadosMsg.
  virtual void AssinarDados(const QString& xml, const QString& docElement, const QString& infElement,
                            const QString& msgErro, const QString& signatureNode = QString(),
                            const QString& selectionNamespaces = QString(), const QString& idSignature = QString());
  virtual QString ResumirRetorno();
  virtual QString PrefixoMsgErro(const std::exception* erro);
  virtual QString MontarCabecalhoSoap();
  virtual QString GerarVersaoDadosSoap();
  virtual QString MontarUFSoap();
  virtual QString PrefixoArquivo();

  // RetornoServico from the first of the element names whose trimmed content is not empty.
  void ExtrairRetorno(const QStringList& nomes);

private:
  void Grava(const QString& sufixo, const QString& complemento, const QString& conteudo, bool salvar);
  TKvDFe* owner_;
  TConfiguracoes* configuracoes_;
  QString envelopeMontado_;
};

// True when the text holds a signature element (any letter case).
bool XmlTemAssinatura(const QString& xml);
