#pragma once
// The NF-e/NFC-e SOAP clients: the NF-e layer over the call base and one client per
// service of the tax authority.
#include <QStringList>
#include <memory>

#include "fiscal/dfe/KvDFeWebService.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/KvNFeNotasFiscais.h"
#include "fiscal/dfe/dfeRetAdmCSCNFCe.h"
#include "fiscal/dfe/dfeRetConsCad.h"
#include "fiscal/dfe/dfeRetConsReciDFe.h"
#include "fiscal/dfe/dfeRetConsSitNFe.h"
#include "fiscal/dfe/dfeRetDistDFeInt.h"
#include "fiscal/dfe/dfeRetEnvEventoNFe.h"
#include "fiscal/dfe/dfeRetEnvNFe.h"
#include "fiscal/dfeGerador.h"
#include "platform/KvDateTime.h"

class TNFeWebService : public TDFeWebService {
  friend class TWebServices;

public:
  explicit TNFeWebService(TKvNFe* owner);

  TConfiguracoesNFe* ConfiguracoesNFe() const { return nfe_->Configuracoes(); }
  TKvNFe* NFe() const { return nfe_; }
  void Limpar() override;

  int CodigoStatus = 0;
  TdfeLayOut TipoServico = loNfeStatusServico;
  // The last answer could not be read whole (a value that is no number, an
  // authorisation with no protocol number): it was refused and nothing was
  // stored, and no state may be read from its text in RetornoServico either.
  bool RespostaIlegivel = false;

protected:
  // Refuses the answer just read as not readable whole.
  [[noreturn]] void RecusaRespostaIlegivel(const QString& Texto);
  QString NomeClasse() const override { return QStringLiteral("TNFeWebService"); }
  void PrepararServico() override;
  void EncerrarServico() override;
  void DefinirURL() override;
  QString GerarVersaoDadosSoap() override;
  void PrepararIntegrador() override;
  void TransmitirRequisicao() override;

  // The NF-e layer's Integrador parameters, "versaoDados" of the configured layout and the method.
  void PrepararIntegradorMetodo(const QString& metodo);
  // The Integrador's method name, marked for homologation when so configured.
  void MetodoIntegrador(const QString& metodo);
  // The Integrador parameters of a note: its version, key, emission time and total.
  void ParametrosNotaIntegrador(const TNFe& nota);
  // Writer options of the configuration into a request writer.
  void AplicarOpcoesGerador(TGeradorOpcoes& opcoes);
  // Lookup bound to a document: model prefix, state code of the document (or the
  // contingency authoriser), environment and version.
  void DefinirURLDocumento(const QString& modelo, int cUF, TdfeTipoAmbiente ambiente, double versao);
  // The note becomes its processed document (nfeProc) built from the protocol XML,
  // and is saved as the configuration says.
  void ArmazenarProcessada(NotaFiscal& nota, const QString& xmlNota, const QString& xmlProt, const QString& versaoProc,
                           bool condicaoApenasProcessadas = true);
  // Address of a lot's service: model, state and environment of the first note (which
  // must be of the configured environment), the authorisation kind for layouts that have it.
  void DefinirURLLote(TNotasFiscais* notas, TdfeVersaoDF versaoLote, TdfeLayOut autorizacao, TdfeLayOut antigo);
  void DefinirNomesLote(TdfeLayOut antigo, const QString& nomeAntigo, const QString& nomeAutorizacao,
                        const QString& nome40, const QString& operacao40);
  // Layout 4.00 names: the table's, else namespace + service and + operation path.
  void DefinirNomes40(const QString& servico, const QString& operacao);
  bool Layout40() const { return ConfiguracoesNFe()->Geral()->VersaoDF == ve400; }
  TdfeModeloDF ModeloDaChave(const QString& chave) const;
  QString TpAmbTexto(TdfeTipoAmbiente a) const { return TpAmbToStr(a); }

  TSSLType SSLTypeSalvo = LT_all;
  QString CabecalhoSalvo;

private:
  TKvNFe* nfe_;
};

class TNFeStatusServico : public TNFeWebService {
public:
  explicit TNFeStatusServico(TKvNFe* owner);
  void Limpar() override;

  QString versao;
  TdfeTipoAmbiente tpAmb = taHomologacao;
  QString verAplic;
  int cStat = 0;
  QString xMotivo;
  int cUF = 0;
  TDateTime dhRecbto = 0;
  int TMed = 0;
  TDateTime dhRetorno = 0;
  QString xObs;

protected:
  QString NomeClasse() const override { return QStringLiteral("TNFeStatusServico"); }
  void DefinirServicoEAction() override;
  void PrepararIntegrador() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  QString ResumirRetorno() override;
  QString PrefixoMsgErro(const std::exception*) override;
};

class TNFeInutilizacao : public TNFeWebService {
public:
  explicit TNFeInutilizacao(TKvNFe* owner);
  void Limpar() override;
  void SetJustificativa(const QString& texto);
  const QString& Justificativa() const { return justificativa_; }

  QString CNPJ;
  int Modelo = 0, Serie = 0, Ano = 0, NumeroInicial = 0, NumeroFinal = 0;
  QString ID, versao;
  TdfeTipoAmbiente tpAmb = taHomologacao;
  QString verAplic;
  int cStat = 0;
  QString xMotivo;
  int cUF = 0;
  TDateTime dhRecbto = 0;
  QString Protocolo, NomeArquivo, XMLProcInutNFe;

protected:
  QString NomeClasse() const override { return QStringLiteral("TNFeInutilizacao"); }
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void PrepararIntegrador() override;
  void DefinirDadosMsg() override;
  QString PrefixoArquivo() override;
  bool TratarResposta() override;
  QString ResumirRetorno() override;

private:
  QString justificativa_;
};

class TNFeConsultaCadastro : public TNFeWebService {
public:
  explicit TNFeConsultaCadastro(TKvNFe* owner);
  void Limpar() override;

  QString UF, IE, CNPJ, CPF;
  QString versao, verAplic;
  int cStat = 0;
  QString xMotivo;
  TDateTime dhCons = 0;
  int cUF = 0;
  std::unique_ptr<TRetConsCad> RetConsCad;

protected:
  QString NomeClasse() const override { return QStringLiteral("TNFeConsultaCadastro"); }
  void PrepararServico() override;
  void EncerrarServico() override;
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void PrepararIntegrador() override;
  QString MontarUFSoap() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  QString ResumirRetorno() override;

private:
  QString elementoCorpoSalvo_;
};

class TAdministrarCSCNFCe : public TNFeWebService {
public:
  explicit TAdministrarCSCNFCe(TKvNFe* owner);
  void Limpar() override;

  QString raizCNPJ;
  TdfeIndOperacaoCSC indOp = iocConsultaCSC;
  int idCsc = 0;
  QString codigoCsc;
  std::unique_ptr<TRetAdmCSCNFCe> retAdmCSCNFCe;

protected:
  QString NomeClasse() const override { return QStringLiteral("TAdministrarCSCNFCe"); }
  void GravarRequisicao() override;
  void GravarResposta() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  QString ResumirRetorno() override;
  QString PrefixoMsgErro(const std::exception*) override;
};

class TDistribuicaoDFe : public TNFeWebService {
public:
  explicit TDistribuicaoDFe(TKvNFe* owner);
  void Limpar() override;

  int cUFAutor = 0;
  QString CNPJCPF, ultNSU, NSU, chNFe;
  QString NomeArq;
  QStringList ListaArqs;
  std::unique_ptr<TRetDistDFeInt> retDistDFeInt;

protected:
  QString NomeClasse() const override { return QStringLiteral("TDistribuicaoDFe"); }
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  QString ResumirRetorno() override;
  QString PrefixoMsgErro(const std::exception*) override;
};

class TNFeEnvEvento : public TNFeWebService {
public:
  explicit TNFeEnvEvento(TKvNFe* owner);
  void Limpar() override;

  qint64 idLote = 0;
  int cStat = 0;
  QString xMotivo;
  TdfeTipoAmbiente tpAmb = taHomologacao;
  QString CNPJ, IE;
  std::unique_ptr<TRetEventoNFe> EventoRetorno;

protected:
  QString NomeClasse() const override { return QStringLiteral("TNFeEnvEvento"); }
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void PrepararIntegrador() override;
  void DefinirDadosMsg() override;
  QString PrefixoArquivo() override { return QString::number(idLote); }
  bool TratarResposta() override;
  QString ResumirRetorno() override;
};

// The schema of an event type's detail; schErro for types without one.
TSchemaNFe SchemaDoEvento(TdfeTpEvento tipo);

class TNFeEnvioWebService : public TNFeWebService {
public:
  explicit TNFeEnvioWebService(TKvNFe* owner);
  void Limpar() override;

  QString XMLEnvio, URLEnvio, SoapActionEnvio, Versao;

protected:
  QString NomeClasse() const override { return QStringLiteral("TNFeEnvioWebService"); }
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  QString GerarVersaoDadosSoap() override;
  bool TratarResposta() override;
  QString PrefixoMsgErro(const std::exception*) override;
};

class TNFeRecepcao : public TNFeWebService {
public:
  TNFeRecepcao(TKvNFe* owner, TNotasFiscais* notas);
  void Limpar() override;

  QString Lote;
  bool Sincrono = false, Zipado = false;
  QString versao;
  TdfeTipoAmbiente tpAmb = taHomologacao;
  QString verAplic;
  int cStat = 0;
  QString xMotivo;
  int cUF = 0;
  QString Recibo;
  TDateTime dhRecbto = 0;
  int TMed = 0;
  QString Protocolo;
  TdfeVersaoDF VersaoDFLote = ve400;
  std::unique_ptr<TRetConsSitNFe> RetConsSitNFe;
  std::unique_ptr<TretEnvNFe> RetEnvNFe;

protected:
  QString NomeClasse() const override { return QStringLiteral("TNFeRecepcao"); }
  void PrepararServico() override;
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void PrepararIntegrador() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  QString PrefixoArquivo() override;
  QString ResumirRetorno() override;

private:
  TNotasFiscais* notas_;
};

// Shared by the batch result and the receipt query: version, model, state and
// environment of the first note, the service kind of an authorised batch.
class TNFeConsultaLote : public TNFeWebService {
public:
  TNFeConsultaLote(TKvNFe* owner, TNotasFiscais* notas);

  QString Recibo;
  QString versao;
  TdfeTipoAmbiente tpAmb = taHomologacao;
  QString verAplic;
  int cStat = 0;
  QString xMotivo;
  int cUF = 0;
  int cMsg = 0;
  QString xMsg;
  TdfeVersaoDF VersaoDFLote = ve400;
  std::unique_ptr<TRetConsReciDFe> RetConsReciDFe;

protected:
  void PrepararServico() override;
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void PrepararIntegrador() override;
  void DefinirDadosMsg() override;
  // Reads the answer and copies its head; false when there is no answer element.
  void LerResposta();
  void LimparResultados();
  TNotasFiscais* notas_;
};

class TNFeRetRecepcao : public TNFeConsultaLote {
public:
  TNFeRetRecepcao(TKvNFe* owner, TNotasFiscais* notas);
  void Limpar() override;
  // Queries until the batch leaves processing (at most Tentativas + 1 queries).
  bool ExecutarChamada() override;

  QString ChaveNFe, Protocolo;

protected:
  QString NomeClasse() const override { return QStringLiteral("TNFeRetRecepcao"); }
  bool TratarResposta() override;
  void EncerrarServico() override;
  QString PrefixoArquivo() override { return Recibo.trimmed(); }
  QString ResumirRetorno() override;

private:
  bool AplicarProtocolos();
};

class TNFeRecibo : public TNFeConsultaLote {
public:
  TNFeRecibo(TKvNFe* owner, TNotasFiscais* notas);
  void Limpar() override;

protected:
  QString NomeClasse() const override { return QStringLiteral("TNFeRecibo"); }
  bool TratarResposta() override;
  QString ResumirRetorno() override;
};

class TNFeConsulta : public TNFeWebService {
public:
  TNFeConsulta(TKvNFe* owner, TNotasFiscais* notas);
  void Limpar() override;
  void SetNFeChave(const QString& chave);
  const QString& NFeChave() const { return chave_; }

  bool ExtrairEventos = false;
  QString versao;
  TdfeTipoAmbiente tpAmb = taHomologacao;
  QString verAplic;
  int cStat = 0;
  QString xMotivo;
  int cUF = 0;
  QString Protocolo;
  TDateTime DhRecbto = 0;
  QString XMLNFeDFe;
  std::unique_ptr<TProcNFe> protNFe;
  TRetCancNFe retCancNFe;
  std::unique_ptr<TRetEventoNFeCollection> procEventoNFe;
  // The last answer named another note (it was refused, nothing was stored): its
  // text in RetornoServico tells nothing of the note queried, and no state may be
  // read from it.
  bool RespostaDeOutraChave = false;

protected:
  QString NomeClasse() const override { return QStringLiteral("TNFeConsulta"); }
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void PrepararIntegrador() override;
  QString MontarUFSoap() override;
  void DefinirDadosMsg() override;
  QString PrefixoArquivo() override { return chave_.trimmed(); }
  bool TratarResposta() override;
  QString ResumirRetorno() override;

private:
  void SalvarEventos(const QString& eventos);
  TNotasFiscais* notas_;
  QString chave_;
};

// The component's eleven clients.
class TWebServices {
public:
  explicit TWebServices(TKvNFe* owner);
  ~TWebServices();

  bool Envia(const QString& lote, bool sincrono = false, bool zipado = false);
  bool Inutiliza(const QString& CNPJ, const QString& justificativa, int ano, int modelo, int serie, int numeroInicial,
                 int numeroFinal);

  TKvNFe* Owner;
  std::unique_ptr<TNFeStatusServico> StatusServico;
  std::unique_ptr<TNFeRecepcao> Recepcao;
  std::unique_ptr<TNFeRetRecepcao> RetRecepcao;
  std::unique_ptr<TNFeRecibo> Recibo;
  std::unique_ptr<TNFeConsulta> Consulta;
  std::unique_ptr<TNFeInutilizacao> Inutilizacao;
  std::unique_ptr<TNFeConsultaCadastro> ConsultaCadastro;
  std::unique_ptr<TNFeEnvEvento> EnvEvento;
  std::unique_ptr<TAdministrarCSCNFCe> AdministrarCSCNFCe;
  std::unique_ptr<TDistribuicaoDFe> DistribuicaoDFe;
  std::unique_ptr<TNFeEnvioWebService> EnvioWebService;
};

// "DD/MM/YYYY hh:nn:ss", empty for the zero date.
QString DataHoraResumo(TDateTime dh);
