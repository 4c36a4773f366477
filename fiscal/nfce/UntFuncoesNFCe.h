#pragma once
// Routines of the NFC-e issuing without a form of their own: the issue of the
// consumer note (model 65) of a stored sale or service order at the end of a till
// sale, the register of issued documents (danfe) and its XML files, the readiness
// checks, the NFC-e settings, the tax-burden table, the query by key, and the
// validation of the products and movements for fiscal documents with its integrity
// log.
//
// The validation scans the whole database for records that would make fiscal
// documents fail (a product without tax code, NCM, PIS or COFINS situation; a sale
// with a note and no nature, an inverted nature, a wrong model, no series; a
// nature without accounting code ...) and writes each problem once into sysint,
// open until a later validation finds the record corrected and marks it solved.
//
// Each issue works in a context of its own (nfce::ContextoNFCe,
// UntFuncoesNFCe_Interno.h): its connections, its NF-e component and DANFE, the
// settings read by the preparation and the state of the generation (what the
// issue was given, VendaNFCe, and the repair counter). The
// routines below are those of the program's context (the main thread's: the till
// and the screens); the values below are that context's. Every SQL literal goes
// through EntreAspas; the postings that write several tables run as one
// transaction (ExecutaLancamento), never held open across a call to the authority
// or a dialog.
#include <atomic>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "app/core/SessaoCaixa.h"
#include "db/FusoDaLoja.h"  // ArquivoIniPrograma
#include "platform/KvCurrency.h"

class TKvNFe;
class TZConnection;
class TKvNFeDANFCe;

// ---------------------------------------------------------------------------
// State of the issue
// ---------------------------------------------------------------------------

// Whether a note is being issued on the program's connections now (the till's
// generation or a screen's build): the background re-send leaves the pending rows
// alone meanwhile, since the one being issued is pending until its answer.
bool EmissaoNFCeEmAndamento();

// The program's NFC-e component and its DANFE NFC-e (created on first use).
TKvNFe& KvNFCe();
TKvNFeDANFCe& DanfeNFCe();

// The company's NFC-e settings as the last LeConfigFiscalNFCe read them (and as
// GravaConfigFiscalNFCe wrote them since).
struct ConfiguracaoFiscalNFCe {
  QString RecnoEmpresa;
  QString Crt = QStringLiteral("3");  // tax regime: "1" Simples Nacional, "3" normal
  int Ambiente = 0;                   // 0 production, otherwise homologation
  int TipoDanfe = 0;                  // tpImp code - 1
  int FormaEmissao = 0;               // tpEmis code - 1: 0 normal, 8 offline
  QString MotivoContingencia;
  QString DataHoraContingencia;  // as the server gives it, empty when none
};
extern ConfiguracaoFiscalNFCe& ConfigNFCe;

// Values the deployment gives to the issue. ServicosNFCe and ArquivoCANFCe, when
// set, replace the authorities' address table and the trusted CAs of the HTTPS
// exchange (a private authority); the responsible technician's four values fill
// infRespTec when the CNPJ is set. Empty by default.
struct TImplantacaoNFCe {
  QString ServicosNFCe;
  QString ArquivoCANFCe;
  QString RespTecCnpj, RespTecContato, RespTecEmail, RespTecFone;
};
extern TImplantacaoNFCe ImplantacaoNFCe;

// ---------------------------------------------------------------------------
// Issue of the NFC-e of a stored sale
// ---------------------------------------------------------------------------

// What the till hands the NFC-e of the sale it has just stored, beyond the stored
// rows: the change given at the payment (on the note's payment group and printed
// on the DANFE NFC-e), the consumer's CPF and name typed at the payment (used
// instead of the customer register; the CPF's digits are stored in the sale's
// destinatario) and the till's client (the recipient looked up when no CPF was
// typed), and the till's session (the system it runs as, which decides whether
// the DANFE is previewed, the recipient from the workstation's sale header and
// the items' descriptions; the workstation and the user the register rows and
// messages name; the connections and the settings the issue reads). Empty for
// every other caller (the re-sends, the contingency send, the cancellation):
// the document's own customer and the program's session (SessaoCaixaDosGlobais)
// serve, and the workstation's sale header, which holds the customer at the
// till now, is not read for them.
//
// Automatica: issued by an unattended caller (the payment terminal's request,
// the management menu's contingency send): no progress window is shown, an
// issued document is left alone (not printed again) and the DANFE of a note
// sent online is not printed. It holds for that issue only.
//
// RecipienteDaTela: the NFC-e screen's build, whose recipient is the one its
// load put on the screen (the load reads the workstation's sale header for a
// new note and never for a re-send): the preparation only sets the component
// up for it and neither reads the sale header nor writes the sale's recipient.
struct VendaNFCe {
  Currency Troco;
  QString CpfConsumidor;
  QString NomeConsumidor;
  QString ClienteCaixa;
  std::optional<SessaoCaixa> Sessao;
  bool Automatica = false;
  bool RecipienteDaTela = false;
};

// Issues the NFC-e of the stored sale (or service order, "OS" in the number) of
// Empresa (the company's description): checks it, decides online or offline
// (contingency) issuing, numbers it from the counter kind "NFCE", fills the note,
// signs and sends it, repairs an NCM or CFOP rejection by itself (at most four
// times), records the result in danfe and prints the DANFE NFC-e on the
// session's printer for consumer notes (raw ESC/POS) or as pages. Interativo is true when a
// person waits at the screen (the till); Venda is what the till adds of its sale.
// Reports by messages and stops; raises the silent abort where a question is
// refused.
void GerarNFCe(const QString& Empresa, const QString& Numero, bool Interativo, const VendaNFCe& Venda = {});
// Draws the document's NFC-e number (counter kind "NFCE") and writes it with the
// model and the type "E" to the document and to its receivables, as one posting on
// Conexao (Rede when null); the number with six digits.
QString NumeraDocumentoNFCe(const QString& Empresa, const QString& Numero, const QString& Modelo,
                            TZConnection* Conexao = nullptr);
// Loads an XML text into the component's note list (cleared first); nothing for a
// blank text.
void CarregaXmlNFCe(const QString& Xml);
// Sets up the component from the company's settings and loads the issuer, the
// recipient and the sale header of the document (with what the till adds of its
// sale, see VendaNFCe).
void PreparaNFCe(const QString& Empresa, const QString& Numero, const VendaNFCe& Venda = {});
// The server's instant now as "dd/mm/yyyy hh:nn:ss" in the issuer's zone: the zone of
// the state of the company of the note prepared last (PreparaNFCe), or the one the
// workstation names in its INI file ([Geral] FusoHorario, a zone such as
// "America/Manaus" or an offset such as "-04:00"). Every fiscal date-time of the NFC-e
// is the issuer's local time, whatever zone the server and this computer run in.
QString AgoraNFCe();

// ---------------------------------------------------------------------------
// Register of issued documents (danfe) and XML files
// ---------------------------------------------------------------------------

// Writes the component's note into the register row of the document: "Autorizado",
// "Cancelada", "Pendente Autorização", or the state of its emission type
// ("NFCEOFFLINE", "DPEC", "FSDA").
void GravaNotaDanfe(const QString& Empresa, const QString& Cliente, const QString& Numero);
// The state of an authority's reply ("Autorizado", "Cancelada", "Denegada") or "0"
// when the reply decides nothing; MostraMotivo shows its motive then.
QString TestaXmlNFCe(const QString& Xml, bool MostraMotivo);
// Inserts or updates the document's row with the state of the reply.
void RegistraDanfeNFCe(const QString& Empresa, const QString& Numero, const QStringList& Resposta);
// Fills the document's row from an XML file of "nfe\backup".
void GravaDanfeBackup(const QString& Arquivo, const QString& Empresa, const QString& Cliente, const QString& NotaFiscal,
                      const QString& Numero, const QString& Maquina);
// The name of the note's XML in "nfe\backup" (key + "-nfe.xml"), empty when none.
// The key must also hold the movement's series as the note takes it (none, 0 or
// no number being series 1) and its random code when it has one (Serie, Cnf:
// the movement's columns): the note of another series of the same number, or
// one of the homologation environment, is another note.
QString LocalizaXmlBackup(const QString& Cnpj, const QString& NotaFiscal, const QString& Modelo,
                          const QString& Serie = QString(), const QString& Cnf = QString());
// Writes a reply to the temporary reply file.
void SalvaXmlTemp(const QStringList& Linhas);
// Deletes every "*.xml" file of a sub-folder of the program folder.
void ApagaXmlPasta(const QString& SubPasta);

// ---------------------------------------------------------------------------
// Readiness checks and fiscal validations
// ---------------------------------------------------------------------------

namespace nfce {
// The notice that the company has no digital certificate and where to define it.
QString AvisoSemCertificado(const QString& Apelido, const QString& Empresa);
}  // namespace nfce

// True when the company, the settings and the document hold everything the NFC-e
// needs; otherwise the findings, one a line, shown when Mostra.
bool VerificaConfiguracaoNFCe(const QString& Empresa, const QString& Numero, bool Mostra, QString* Achados = nullptr);
// Spreads the total discount over the items and copies the product register's
// fiscal data into them.
void AjustaFiscalItensVenda(const QString& Empresa, const QString& Numero);
void PreencheSitTribItens(const QString& Empresa, const QString& Numero);
// True when the authority's status service answers.
bool ConsultaStatusServico();
// True when the authority answers; with a question, asks whether to enter
// contingency while it does not, a bounded number of times.
bool VerificaDisponibilidadeSefaz(const QString& Pergunta);
// Runs every check (Verificacao empty) or the check of that number, over every
// company (Empresa empty) or one.
void ValidaEmissaoFiscal(const QString& Verificacao, const QString& Empresa);
// Writes one open problem of a record into sysint, unless it is open already,
// naming the session's workstation (its address and number); without a session,
// the program's.
void RegistraIntegridade(const SessaoCaixa& Sessao, const QString& Tela, const QString& Empresa,
                         const QString& Registro, int Erro, const QString& Detalhe);
void RegistraIntegridade(const QString& Tela, const QString& Empresa, const QString& Registro, int Erro,
                         const QString& Detalhe);

// ---------------------------------------------------------------------------
// Settings
// ---------------------------------------------------------------------------

void LeConfigFiscalNFCe(const QString& Empresa);
// The company's logo as the DANFEs print it: "LogoNFd" + the company (without any
// folder in it) + ".bmp" in the program folder.
QString ArquivoLogoDanfe(const QString& Empresa);
// Writes the logo the company's register keeps into that file, byte for byte; the
// file written before goes first, so a logo taken out of the register stops printing.
void GravaLogoDanfe(TZConnection* Rede, const QString& Empresa);
// Writes one column of the company's configfiscal row and mirrors it in ConfigNFCe.
void GravaConfigFiscalNFCe(const QString& RecnoEmpresa, const QString& Coluna, const QString& Valor);
// The installation of the XML schemas into "Schemas\ve400" (the program's own
// package; InstalaSchemas of the program): true when the folder holds them then,
// what to tell the user in Aviso. The program installs it at its start.
using InstalacaoSchemas = std::function<bool(QString* Aviso)>;
void DefineInstalacaoSchemas(InstalacaoSchemas Instalacao);
// Runs the installation when the NFC-e is in use (issued at the till's end of sale,
// or a note registered) and the set is missing, or when forced ("Download
// schemas"); false when a schema is still missing. Aviso gets what to tell the
// user: what was installed, or where the schemas are looked for.
bool VerificaSchemas(bool Forca, QString* Aviso = nullptr);

// ---------------------------------------------------------------------------
// Tax-burden table
// ---------------------------------------------------------------------------

// No meaning on this system: returns false and does nothing.
bool InstalaDllsFiscais();
// Renews a state's table file (all states of the companies when empty) when
// missing, older than 180 days or expired, through the update server.
void AtualizaArquivoIBPTax(const QString& Estado);
// Loads a state's table file into the local table ibptax.
void ImportaTabelaIBPTax(const QString& Estado);
// The table file of a state in the program folder.
QString ArquivoIBPTax(const QString& Estado);
// The update server's download of a file (installed by the program; none: no download).
extern std::function<bool(const QString& Pasta, const QString& Caminho, const QString& Arquivo)> BaixaArquivoIBPTax;

// ---------------------------------------------------------------------------
// Query by key
// ---------------------------------------------------------------------------

// Queries the authority for the document's note (its register row), records the
// state of a conclusive answer and repairs a stored XML whose digest differs.
bool ConsultaChaveNFCe(bool Interativo, const QString& Versao, const QString& Empresa, const QString& Numero);

namespace kv::teste {
// Divides the fixed pauses of the issue by the factor (1 restores them).
void defineEscalaPausasNFCe(int fator);
// The milliseconds of the fixed pauses asked for so far (before the factor).
std::atomic<qint64>& pausasPedidasNFCe();
}  // namespace kv::teste
