#pragma once
// The smaller services of the NFC-e screen around an issued note: the question
// whether the authority's NFC-e service is up, and the export of the stored XML
// files of the listed notes for the accountant and the e-mail to the recipient. Widget-free: messages go through
// the program's dialog, or to the log when the flow runs unattended.
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/KvCor.h"

class TKvNFe;

namespace nfcetela {

class FluxoNFCe;

// A notice or question of these services with its colour (the answer, "SIM" or
// "NAO"); unattended it goes to the log and a question answers "NAO".
QString AvisaNFCe(const FluxoNFCe& F, const QString& Texto, const QString& Titulo, const QString& Tipo, TColor Cor);

// The status query of the authority's NFC-e service.
struct RespostaStatus {
  bool Ok = false;
  int cStat = 0;
  QString Mensagem;  // the service's reason, or the error text
  QString Retorno;   // the answer's XML, UTF-8 text (also kept in the flow's Respostas)
};

// An error text that comes from the secure channel (TLS, certificate).
bool ErroCanalSeguro(const QString& Erro);
// The help for a secure-channel failure: the error itself and what to check
// (clock, CA bundle, certificate); lines separated by CR LF.
QString AjudaCanalSeguro(const QString& Apelido, const QString& Erro);

// Runs the status client for the loaded movement's company and tells the
// answer; Clicado: the button started it (the message of a success is shown
// only then). Errors are always told.
RespostaStatus ConsultaStatusSefaz(FluxoNFCe& F, bool Clicado);

// Prints again the DANFE of the stored note of a movement (Empresa may be
// empty: any company). A note whose status is not authorised-like ("Autorizado",
// "Cancelada", "FSDA", "DPEC") asks first; a movement without a stored note is
// told. True when the DANFE was printed. Recno, when given, is the register row
// chosen in a list: that row's note is printed, not the movement's first.
bool ImprimeDanfeMovimento(FluxoNFCe& F, const QString& Empresa, const QString& Numero,
                           const QString& Recno = QString());

// The export (and e-mail attachment) file's name of a register row: its danfe
// value and ".xml" when that is a plain name (letters, digits, "-" and "_"); a
// value holding anything else (a folder, a dot) gives its key's digits and
// "-nfe.xml", or empty when it has no digits.
QString NomeArquivoExportacao(const QString& Danfe);

// The sentence that names the notes an export left out for having no XML stored
// (an empty file would pass for the note's), in the number of the notes, after
// a blank line; empty when none was left out.
QString TextoNotasSemXml(const QStringList& Notas);

// Writes the XML of every listed note that has a number and a key into the
// export folder ("\xml\contabilidade"): the cancelled XML when there is one,
// else the authorised one. A note with no XML stored gets no file and is named
// to the user (told as a warning; with no file written, as a failure). Asks
// first; returns the files written, -1 when nothing was done (empty list,
// refused question or a folder that cannot be written).
int ExportaXmlLista(FluxoNFCe& F);

// ---- e-mail ----
// The e-mail goes through the program's sender (common/UntFuncoesGenericas_Email.h).

// The security type of the global settings' text ("Não usar", "Implicit (TLS
// Connection)", "Explicit (STARTTLS)").
int SegurancaEmail(const QString& Protocolo);
// The HTML body of the note's e-mail; every value taken from the register, the
// recipient and the XML is escaped.
QString CorpoEmailNFCe(const QString& Assunto, const QString& Xml, const QString& RazaoSocial, const QString& Cnpj,
                       const QString& Endereco);

// E-mails the stored XML of the movement's note and a summary to the recipient
// loaded in the flow (Doc.EdtClienteEmail), with the global settings' account.
// True when sent; every refusal and failure is told.
bool EnviaEmailNFCe(FluxoNFCe& F, const QString& Empresa, const QString& Numero);

// ---- answers of the authority ----
// The text of the component's last authorisation answer (the batch's result,
// else the send's), and of its last query by key; empty when the component
// refused that answer as unreadable: read as text, it would give the note a
// state (authorised, with no protocol) the component did not take.
QString RespostaDoResultado(TKvNFe& Nfe);
QString RespostaDaConsulta(TKvNFe& Nfe);

}  // namespace nfcetela
