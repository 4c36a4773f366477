#pragma once
// The CT-e operations of the transport bill register, without widgets: the
// current company (its settings and certificate into the component), the send
// (number, emission time, build, transmission, authorised XML, DACTE), the
// service status, the query by key, the cancellation with its event print,
// the DACTE print and the export of the register's XML in a zip. The register
// screen's buttons call these with the focused row's Recno; each shows its
// messages (MostraMensagem) and writes the row's outcome with bound values.
#include <QDate>
#include <QString>
#include <QVariantMap>
#include <exception>
#include <functional>

#include "fiscal/cte/CteConfiguracao.h"
#include "fiscal/cte/DacteCTe.h"
#include "fiscal/cte/KvCTeServicos.h"

class TZConnection;

namespace ctetela {

// What the screen holds while it is open: made when it opens, handed by
// reference to every operation.
struct SessaoCTe {
  TZConnection* Rede = nullptr;
  QString PastaPrograma;
  QString Apelido;         // the user's name in front of the messages
  // The workstation's number ("" on a single workstation) and whether each
  // company keeps its own numbering: the draw of the fiscal number.
  QString Maquina;
  bool NumeracaoMultiEmpresa = false;
  QString VersaoPrograma;  // verProc
  QString PastaSchemas;    // the settings' schema field (empty: the program folder's "cte/schemas")
  cte::TKvCTe Componente;
  TKvCTeDACTe Dacte;
  QString EmpresaAtual;
  ConfiguracaoEmpresaCTe Config;
  EmitenteEmpresaCTe Emitente;
  QDate ValidadeCertificado;
  // The answer views: the last service answer and the whole return.
  QString Resposta, RetornoCompleto;
  // The status bar's panel (the component's stages); empty: not shown.
  std::function<void(const QString&)> Estado;
};

QString TextoEstadoCTe(cte::EstadoCTe E);

// Makes the company current unless it already is (case and quotes ignored).
void DefinirEmpresaCTe(SessaoCTe& S, const QString& Empresa);
// Reads the company's issuer data and settings and configures the component:
// warnings for a missing certificate and one near its end.
void SelecionaEmpresaCTe(SessaoCTe& S, const QString& Empresa);

// The send of the row. A bill "Autorizado", "Cancelado" or "Encerramento" is
// refused; one another workstation is transmitting too. A failed
// send marks a blank status "Pendente" and keeps any other. True when authorised.
// Under the forms of emission EPEC and FS-DA the bill is issued in
// contingency: its EPEC event registered (EPEC), or nothing sent (FS-DA), the
// DACTE printed with its mark and the status "Contingência DPEC" or
// "Contingência FSDA" (true then); the next send of such a bill asks the
// authority first (a transmission stopped midway leaves that state), as it
// asks for a "Pendente" one, and transmits the CT-e as it was signed when the
// authority has none.
bool EnviaConhecimentoCTe(SessaoCTe& S, int Recno);
void StatusServicoCTe(SessaoCTe& S);
void ConsultaConhecimentoCTe(SessaoCTe& S, int Recno);
// The counter under the reason of the cancellation.
QString CaracteresCancelamentoCTe(int Digitados);
void CancelaConhecimentoCTe(SessaoCTe& S, int Recno, const QString& Motivo);
// The DACTE of the row (the authorised XML, else built now), marked cancelled
// by its status; through the Dacte's preview, PDF or printer.
void ImprimeDacteCTe(SessaoCTe& S, int Recno);
// The XML of the rows the register shows (its select and bound values): one
// "<key>-cte.xml" a row with authorised or cancelled XML, in the folder +
// "Xml_<now>/", zipped into the folder as "Xml_<now>.zip" (an empty zip when
// no row has XML). Returns the zip's path.
QString ExportaXmlCTe(SessaoCTe& S, const QString& SqlRegistro, const QVariantMap& Parametros, const QString& Pasta);
// The e-mail button: the row's authorised XML (and its cancellation event, if
// any) sent to the address the user types, through the company's mail
// settings (server, port, 25 when empty, user, password, SSL, subject and
// message). A bill without authorised XML, or settings without a server, are
// refused with a message. True when sent.
bool EnviaEmailCTe(SessaoCTe& S, int Recno);

// The check when the screen opens: the schemas in their folder (the settings',
// else the program folder's "cte/schemas"); when missing, "cte.zip" is fetched
// with Baixa into the program folder's "cte" and unpacked there
// (mdfetela::ConfereEsquemasTransporte): a red message names the folder when they
// are still missing. False then.
bool VerificacoesAberturaCTe(SessaoCTe& S, const std::function<bool(const QString&, const QString&)>& Baixa = {});

// The screen's handler of unexpected errors: the message (yellow, 15 s) and
// the activity log ("MDFe-ERRO", as the MDF-e screen's).
void TrataErroCTe(const SessaoCTe& S, const std::exception& E);

}  // namespace ctetela
