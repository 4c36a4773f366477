#pragma once
// The work of the MDF-e register's buttons that the issuing component does (the
// build and send, the print, the service status, the query, the cancellation,
// the closing, the manifests not closed, the settings and the certificate), and
// the company made current in the component. The component's module installs
// them (DefineAcoesMDFe); a button whose work is not installed tells the user
// "Operação não disponível nesta instalação" and does nothing else.
#include <QString>
#include <functional>

class QWidget;
class TDataSet;
class TZConnection;

namespace mdfeacoes {

// What an operation gets of the register: the window (parent of its dialogs),
// the shared connection, the register's dataset on the focused manifest, the
// refresh of the register's list and the status bar's line.
struct ContextoMDFe {
  QWidget* Tela = nullptr;
  TZConnection* Rede = nullptr;
  TDataSet* Manifesto = nullptr;
  std::function<void()> Atualiza;
  std::function<void(const QString& Etapa)> Etapa;
};

using AcaoMDFe = std::function<void(ContextoMDFe& Contexto)>;

struct AcoesMDFe {
  AcaoMDFe GeraEnvia;       // btnCriarEnviar, imgGerarDentroDetalhe
  AcaoMDFe Imprime;         // btnImprimir
  AcaoMDFe StatusServico;   // btnStatusServ
  AcaoMDFe Consulta;        // btnConsultar
  AcaoMDFe Cancela;         // btnCancNF
  AcaoMDFe Encerra;         // BtnEncerrar
  AcaoMDFe NaoEncerrados;   // btnConsultarNaoEncerrado
  AcaoMDFe Configura;       // BtnConfigurar
  AcaoMDFe Certificado;     // the settings' certificate button
  // The company whose settings the component carries (the newest manifest's at
  // the opening).
  std::function<void(ContextoMDFe& Contexto, const QString& Empresa)> DefinirEmpresa;
};

void DefineAcoesMDFe(AcoesMDFe Acoes);
const AcoesMDFe& AcoesInstaladas();

// The text shown for a button whose work is not installed.
inline QString TextoIndisponivel() { return QStringLiteral("Operação não disponível nesta instalação"); }

}  // namespace mdfeacoes
