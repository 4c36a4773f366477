#pragma once
// The NF-e/NFC-e SOAP clients: the NF-e layer over the call base and one client per
// service of the tax authority.
#include <QStringList>
#include <memory>

#include "fiscal/dfe/KvDFeWebService.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/dfeRetAdmCSCNFCe.h"
#include "fiscal/dfe/dfeRetConsCad.h"
#include "fiscal/dfe/dfeRetDistDFeInt.h"
#include "fiscal/dfe/dfeRetEnvEventoNFe.h"
#include "fiscal/dfeGerador.h"
#include "platform/KvDateTime.h"

class TNFeWebService : public TDFeWebService {
public:
  explicit TNFeWebService(TKvNFe* owner);

  TConfiguracoesNFe* ConfiguracoesNFe() const { return nfe_->Configuracoes(); }
  TKvNFe* NFe() const { return nfe_; }
  void Limpar() override;

  int CodigoStatus = 0;
  TdfeLayOut TipoServico = loNfeStatusServico;

protected:
  QString NomeClasse() const override { return QStringLiteral("TNFeWebService"); }
  void PrepararServico() override;
  void EncerrarServico() override;
  void DefinirURL() override;
  QString GerarVersaoDadosSoap() override;
  void PrepararIntegrador() override;
  void TransmitirRequisicao() override;

  // The NF-e layer's Integrador parameters, "versaoDados" of the configured layout and the method.
  void PrepararIntegradorMetodo(const QString& metodo);
  // Writer options of the configuration into a request writer.
  void AplicarOpcoesGerador(TGeradorOpcoes& opcoes);
  // Lookup bound to a document: model prefix, state code of the document (or the
  // contingency authoriser), environment and version.
  void DefinirURLDocumento(const QString& modelo, int cUF, TdfeTipoAmbiente ambiente, double versao);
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

// "DD/MM/YYYY hh:nn:ss", empty for the zero date.
QString DataHoraResumo(TDateTime dh);
