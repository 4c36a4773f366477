#pragma once
// The MDF-e settings of each group company: the settings file
// "KelvorMDFeConfig.ini" of the program folder (one section per company,
// named by its description; the proxy's password protected under the
// installation's key, a plain value of an older file still read), the issuer's
// data from table empresa, and the configuration of the component from them
// with the company's A1 certificate of configfiscal.
#include <QDate>
#include <QString>

#include "fiscal/mdfe/KvMDFe.h"

class TZConnection;
class TDFeSSL;

namespace mdfe {
class TKvMDFe;
}

namespace mdfetela {

// A company's section, as the settings panel shows it (integers are the
// positions of the radio groups).
struct ConfiguracaoEmpresaMDFe {
  QString NumSerie;
  int FormaEmissao = 0;  // 0 normal, 1 contingency
  bool Salvar = true;
  bool ExpandirLogo = false;
  int VersaoDF = 1;  // only 3.00 (1) is built: a stored 1.00 (0) reads as 3.00
  int Ambiente = 1;  // 0 production, 1 homologation
  bool Visualizar = false;
  QString ProxyHost, ProxyPorta, ProxyUsuario, ProxySenha;  // the password in clear here
  int DAMDFe = 0;                                           // 0 portrait, 1 landscape
  QString LogoMarca;
  QString PathSchemas;  // empty on read: the program folder's "mdfe/schemas"
};

QString ArquivoConfiguracaoMDFe(const QString& PastaPrograma);
QString PastaSchemasPadraoMDFe(const QString& PastaPrograma);
// The company's section (defaults for a missing section or key).
ConfiguracaoEmpresaMDFe LeConfiguracaoMDFe(const QString& PastaPrograma, const QString& Empresa);
// Writes the fourteen keys of the company's section; false with the reason.
bool GravaConfiguracaoMDFe(const QString& PastaPrograma, const QString& Empresa, const ConfiguracaoEmpresaMDFe& C,
                           QString* Erro = nullptr);

// The issuer's data of the company (empresa.descricao); Achou false when none.
struct EmitenteEmpresaMDFe {
  bool Achou = false;
  mdfe::Emitente Emitente;
  QString InscricaoMunicipal;
};
EmitenteEmpresaMDFe LeEmitenteMDFe(TZConnection* Conexao, const QString& Empresa);

// Configures the component for the company: environment, emission, state,
// schemas and the per-month folder of the exchanged files under the program
// folder's "mdfe", the proxy, and the company's certificate (configfiscal).
// Returns the certificate's expiry date (invalid when none could be read).
QDate ConfiguraComponenteMDFe(mdfe::TKvMDFe& Componente, const ConfiguracaoEmpresaMDFe& C, const QString& Uf,
                              const QString& PastaPrograma, TZConnection* Conexao, const QString& Empresa);

// Loads the company's A1 certificate of configfiscal into the facade (the PFX
// kept in the row or on disk, the proxy left as set) with the serial number
// kept; returns its expiry date (invalid when none could be read).
QDate CarregaCertificadoEmpresa(TDFeSSL& SSL, const QString& NumSerie, TZConnection* Conexao, const QString& Empresa);

// The help after the certificate could not be chosen or read: the four lines of
// what to check, the last naming the e-CAC page (EnderecoEcac) the window opens.
QString AjudaCertificadoMDFe();
// The expiry warning: when today + 10 days is later than the expiry date (the
// user's name goes in front); empty otherwise or without a date.
QString AvisoVencimentoMDFe(const QDate& Validade, const QDate& Hoje);
// Two company names are the same current company (case and quotes ignored).
bool MesmaEmpresaMDFe(const QString& A, const QString& B);

}  // namespace mdfetela
