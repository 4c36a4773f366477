#pragma once
// The MDF-e operations of the manifest register, without widgets: the current
// company (its settings and certificate into the component), the send (number,
// emission time, build, transmission, authorised XML, print), the service
// status, the query by key, the cancellation, the closing, the manifests the
// authority still lists as open with their closing without XML, the DAMDFE
// print and the export of the register's XML in a zip. The register screen's
// buttons call these with the focused row's Recno; each shows its messages
// (MostraMensagem) and writes the row's outcome with bound values.
#include <QDate>
#include <QString>
#include <QVariantMap>
#include <exception>
#include <functional>

#include "fiscal/mdfe/DamdfeMDFe.h"
#include "fiscal/mdfe/KvMDFeServicos.h"
#include "fiscal/mdfe/MdfeConfiguracao.h"

class TZConnection;

namespace mdfetela {

// What the screen holds while it is open: made when it opens, handed by
// reference to every operation.
struct SessaoMDFe {
  TZConnection* Rede = nullptr;
  QString PastaPrograma;
  QString Apelido;         // the user's name in front of the messages
  // The workstation's number ("" on a single workstation) and whether each
  // company keeps its own numbering: the draw of the fiscal number.
  QString Maquina;
  bool NumeracaoMultiEmpresa = false;
  QString VersaoPrograma;  // verProc
  mdfe::TKvMDFe Componente;
  TKvMDFeDAMDFe Damdfe;
  QString EmpresaAtual;
  ConfiguracaoEmpresaMDFe Config;
  EmitenteEmpresaMDFe Emitente;
  QDate ValidadeCertificado;
  // The answer views: the last service answer and the whole return.
  QString Resposta, RetornoCompleto;
  // The status bar's panel (the component's stages); empty: not shown.
  std::function<void(const QString&)> Estado;
};

// The text of each stage of the component for the status bar ("" when idle).
QString TextoEstadoMDFe(mdfe::EstadoMDFe E);

// Makes the company current unless it already is (case and quotes ignored).
void DefinirEmpresaMDFe(SessaoMDFe& S, const QString& Empresa);
// Reads the company's issuer data and settings and configures the component
// (the settings list's change): warnings for a missing certificate and one
// near its end.
void SelecionaEmpresaMDFe(SessaoMDFe& S, const QString& Empresa);

// The send of the row. A manifest "Autorizado", "Cancelado" or "Encerrado" is
// refused; a "Pendente" one is queried first and settled by the answer when the
// authority knows it. True when authorised.
bool EnviaManifestoMDFe(SessaoMDFe& S, int Recno);
void StatusServicoMDFe(SessaoMDFe& S);
void ConsultaManifestoMDFe(SessaoMDFe& S, int Recno);
// The counter under the reason of the cancellation.
QString CaracteresCancelamentoMDFe(int Digitados);
void CancelaManifestoMDFe(SessaoMDFe& S, int Recno, const QString& Motivo);
void EncerraManifestoMDFe(SessaoMDFe& S, int Recno);
// Asks, manifest by manifest, whether to close it, with the state and city
// code typed in two input boxes (cancelling either ends the whole run).
void ConsultaNaoEncerradosMDFe(SessaoMDFe& S);
// The DAMDFE of the row (the authorised XML, else built now), marked cancelled
// or closed by its status; through the Damdfe's preview, PDF or printer.
void ImprimeDamdfeMDFe(SessaoMDFe& S, int Recno);
// The XML of the rows the register shows (its select and bound values): one
// "<key>-mdfe.xml" a row with XML, in the folder + "Xml_<now>/", zipped into
// the folder as "Xml_<now>.zip". Returns the zip's path ("" when nothing).
QString ExportaXmlMDFe(SessaoMDFe& S, const QString& SqlRegistro, const QVariantMap& Parametros, const QString& Pasta);

// Fetches the update server's "/public/schemas/" + Arquivo into the folder Pasta
// (the screens' download, which keeps a file only when it is whole and its hash
// is released); true when the file is there afterwards.
using BaixaEsquemas = std::function<bool(const QString& Pasta, const QString& Arquivo)>;

// The schemas of a transport document in their folder: when Esquemas lacks the
// file Xsd, the folder is made, Baixa brings Zip into PastaZip (an archive
// already there is used as it is) and it is unpacked into Esquemas (an archive
// whose names would land outside it is refused whole, nothing written). Whether
// Xsd is there at the end.
bool ConfereEsquemasTransporte(const QString& Esquemas, const QString& Xsd, const QString& PastaZip, const QString& Zip,
                               const BaixaEsquemas& Baixa);

// The checks when the screen opens: the referenced documents' table upgraded
// when it lacks the second bar code's column, and the schemas in their folder
// (the program folder's "mdfe/schemas"; when missing, "mdfe.zip" is fetched with
// Baixa into "mdfe" and unpacked there, ConfereEsquemasTransporte): a red message
// names the folder when they are still missing. False then.
bool VerificacoesAberturaMDFe(SessaoMDFe& S, const BaixaEsquemas& Baixa = {});

// The screen's handler of unexpected errors: the message (yellow, 15 s) and
// the activity log ("MDFe-ERRO").
// A copy of a document in the program folder that could not be written (Falha
// not empty): the document stays in the database and at the authority, and the
// user is told which file and why.
void AvisaCopiaNaoGravada(const QString& Apelido, const QString& Documento, const QString& Falha);

void TrataErroMDFe(const SessaoMDFe& S, const std::exception& E);
// The same for any transport document's screen (the user's name given).
void TrataErroTransporte(const QString& Apelido, const std::exception& E);

// The XML of the rows of a register's select (its authorised XML, else its
// cancelled one; rows with neither are left out), one "<key digits><Sufixo>" a
// row in Pasta + "Xml_<now>/", zipped into Pasta as "Xml_<now>.zip" with the
// notices on the way. Nothing to export: no zip and an empty path, unless
// ZipVazio (then an archive without entries). The zip's name in *Nome. A file
// or the zip that could not be written stops the export: an empty path, and
// the reason in *Falha.
QString ExportaXmlEmZip(TZConnection* Rede, const QString& SqlRegistro, const QVariantMap& Parametros,
                        const QString& Pasta, const char* ColunaChave, const QString& Sufixo, bool ZipVazio,
                        QString* Nome, QString* Falha);

}  // namespace mdfetela
