#pragma once
// The networks reached through the exchange-file protocol with no change to it but
// their files and identity; Auttar and PayGo add a few request lines of their own.
//
// Each network's files sit, by default, under the TEF root folder (the program
// folder unless the settings name another) in the layout its gateway uses on
// Windows ("C:\TEF_DIAL\req\intpos.001" is "TEF_DIAL/req/intpos.001" under the
// root, each existing folder found without regard to case); Auttar's integrator
// is under the Windows programs folder ("Program Files (x86)/Auttar/
// IntegradorTEF-IP.exe"). A site points each network at the folders its gateway
// watches through the TEF settings file, whose names are used byte for byte.
#include <QString>
#include <memory>
#include <vector>

#include "tef/KvTEFDClass.h"

// The default files of a network under the root folder.
struct ArquivosRedeTef {
  TKvTEFDTipo Tipo;
  const char* Nome;
  const char* ArqReq;
  const char* ArqResp;
  const char* ArqSTS;
  const char* ArqTemp;
  const char* GPExeName;
};
const std::vector<ArquivosRedeTef>& TabelaRedesArquivoTef();

class TKvTEFDAuttar : public TKvTEFDClassTXT {
public:
  TKvTEFDAuttar(TKvTEFD* Dono, const QString& Raiz);
  void FinalizarRequisicao() override;
};

// The PayGo response: the 7xx lines of the gateway.
class TKvTEFDRespPayGo : public TKvTEFDRespTXT {
public:
  void LerConteudo() override;
  void LerCampoExtra(const TKvTEFLinha& Linha) override;
  std::unique_ptr<TKvTEFDResp> Copia() const override;
};

class TKvTEFDPayGo : public TKvTEFDClassTXT {
public:
  TKvTEFDPayGo(TKvTEFD* Dono, const QString& Raiz);
  bool SuportaReajusteValor = false;
  bool SuportaNSUEstendido = true;
  bool SuportaViasDiferenciadas = true;
  void Inicializar() override;
  void AdicionarDadosAutomacao() override;
  void FinalizarRequisicao() override;
  void ProcessarResposta() override;
  std::unique_ptr<TKvTEFDResp> CriarResposta() const override;
  // The capabilities line (706-000).
  int Capacidades() const;

private:
  QString raiz_;
};

// Creates the exchange-file clients in the component's order of creation.
void CriaClientesArquivoTef(TKvTEFD* Dono, const QString& Raiz, std::vector<std::unique_ptr<TKvTEFDClass>>& Clientes);

// Applies the TEF settings file (an ini file: [Geral] PastaRaiz, and per network
// name ArqTemp, ArqReq, ArqSTS, ArqResp, GPExeName, GPExeArgs). Values absent keep the
// defaults under the root folder.
void AplicaConfiguracaoTef(TKvTEFD& Tef, const QString& ArquivoIni);
