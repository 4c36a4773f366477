#pragma once
// The SAT component's binding for the MF-e: each SAT command becomes a method call
// of the Integrador's "MF-e" component, sent through the Integrador linked to the
// SAT component. The Integrador's session number is the SAT component's, and its
// log lines go to the SAT component's log while this binding exists.
//
// The Integrador is held through a guarded reference: once it is destroyed a command
// raises "Componente KvIntegrador não atribuido a KvSAT" instead of reaching it.
#include <QPointer>

#include "fiscal/sat/KvIntegrador.h"
#include "fiscal/sat/KvSATClass.h"

class TKvSATMFe_integrador_XML : public TKvSATClass {
public:
  explicit TKvSATMFe_integrador_XML(TKvSAT* dono);
  ~TKvSATMFe_integrador_XML() override;

  void LoadDLLFunctions() override {}
  void UnloadDLLFunctions() override {}

  QString AssociarAssinatura(const QString& cnpjValue, const QString& assinaturaCNPJs) override;
  QString AtivarSAT(int subComando, const QString& CNPJ, int cUF) override;
  QString AtualizarSoftwareSAT() override;
  QString BloquearSAT() override;
  QString CancelarUltimaVenda(const QString& chave, const QString& dadosCancelamento) override;
  QString ComunicarCertificadoICPBRASIL(const QString& certificado) override;
  QString ConfigurarInterfaceDeRede(const QString& dadosConfiguracao) override;
  QString ConsultarNumeroSessao(int cNumeroDeSessao) override;
  QString ConsultarSAT() override;
  QString ConsultarStatusOperacional() override;
  QString DesbloquearSAT() override;
  QString EnviarDadosVenda(const QString& dadosVenda) override;
  QString ExtrairLogs() override;
  QString TesteFimAFim(const QString& dadosVenda) override;
  QString TrocarCodigoDeAtivacao(const QString& codigoDeAtivacao, int opcao, const QString& novoCodigo) override;

private:
  QPointer<TKvIntegrador> integrador_;
  TKvIntegradorGetNumeroSessao numeroSessaoAnterior_;
  TKvGravarLog gravarLogAnterior_;

  // Clear, component "MF-e", the method, then the parameters in order (empty ones
  // are not sent), and the exchange.
  QString Chamar(const QString& metodo, const std::vector<std::pair<QString, QString>>& parametros);
  TKvIntegrador& Integrador();
};

// A text put on one line (line breaks removed, blanks single, no blank between ">"
// and "<") inside a CDATA section closed by the text given.
QString KvSATMFeEmbrulhar(const QString& texto, const QString& fecho = QStringLiteral("]]>"));
