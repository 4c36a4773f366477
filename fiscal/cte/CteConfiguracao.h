#pragma once
// The CT-e settings of each group company: the settings file
// "KelvorCTeConfig.ini" of the program folder (one section per company, named
// by its description), the issuer's data from table empresa, and the
// configuration of the component from them with the company's A1 certificate
// of configfiscal. The proxy and the SMTP server keep keys of their own
// (Host/User/Pass and SmtpHost/SmtpUser/SmtpPass); both passwords are kept
// protected under the installation's key; the certificate's path and password
// are not written (the certificate is the company's of configfiscal).
#include <QDate>
#include <QDateTime>
#include <QString>

#include "fiscal/cte/KvCTe.h"

class TZConnection;

namespace cte {
class TKvCTe;
}

namespace ctetela {

// A company's section, as the settings panel shows it (integers are the
// positions of the choices).
struct ConfiguracaoEmpresaCTe {
  QString NumSerie;
  int DACTE = 0;         // 0 "Retrato", 1 "Paisagem"
  int FormaEmissao = 0;  // 0 normal, 1 EPEC, 2 FS-DA, 3 SVC-RS, 4 SVC-SP
  QString LogoMarca;
  bool Salvar = true;
  QString PathSalvar;
  int Ambiente = 0;  // 0 production, 1 homologation
  bool Visualizar = false;
  QString ProxyHost, ProxyPorta, ProxyUsuario, ProxySenha;  // passwords in clear here only
  QString SmtpHost, SmtpPorta, SmtpUsuario, SmtpSenha;
  QString Assunto;
  bool SSL = false;
  QString ContingenciaMotivo;
  QDateTime ContingenciaDataHora;  // invalid: none
  QString Mensagem;                // the e-mail's text
};

QString ArquivoConfiguracaoCTe(const QString& PastaPrograma);
QString PastaSchemasPadraoCTe(const QString& PastaPrograma);
// The tpEmis of a "Forma de Emissão" position (1, 4, 5, 7, 8).
int TipoEmissaoDaForma(int FormaEmissao);
// The company's section (defaults for a missing section or key).
ConfiguracaoEmpresaCTe LeConfiguracaoCTe(const QString& PastaPrograma, const QString& Empresa);
// Writes the company's section; false with the reason. No company: false with
// the Part's message, nothing written.
bool GravaConfiguracaoCTe(const QString& PastaPrograma, const QString& Empresa, const ConfiguracaoEmpresaCTe& C,
                          QString* Erro = nullptr);

// The issuer of the company (empresa.descricao), with its tax regime (1 for a
// company in the Simples Nacional, 3 otherwise); Achou false when none.
struct EmitenteEmpresaCTe {
  bool Achou = false;
  cte::Emitente Emitente;
  QString InscricaoMunicipal;
};
EmitenteEmpresaCTe LeEmitenteCTe(TZConnection* Conexao, const QString& Empresa);

// Configures the component for the company: environment, form of emission,
// state, schemas (the field, or the program folder's "cte/schemas"), the
// per-month folder of the exchanged files under the program folder's "cte",
// the view of the services' answers, the proxy, the mail settings of the
// CT-e's e-mail, and the company's certificate (configfiscal). Returns the
// certificate's expiry date (invalid when none could be read).
QDate ConfiguraComponenteCTe(cte::TKvCTe& Componente, const ConfiguracaoEmpresaCTe& C, const QString& Uf,
                             const QString& PastaPrograma, const QString& PastaSchemas, TZConnection* Conexao,
                             const QString& Empresa);

// The expiry warning: when today + 10 days is later than the expiry date; empty otherwise.
QString AvisoVencimentoCTe(const QDate& Validade, const QDate& Hoje);

}  // namespace ctetela
