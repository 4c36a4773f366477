#pragma once
// "Ver doc" of the accounts screen without widgets: the scanned document of an
// entry, kept zipped on the finance FTP folder, fetched into the program
// folder's "nuvem/finpdf", unpacked by the safe unzip, and the one PDF it names
// handed back for the desktop's viewer.
#include <QString>

struct SessaoFinanceiro;

struct DocumentoFinanceiro {
  QString Pdf;     // the PDF to open (empty when there is none)
  QString Recusa;  // why nothing is opened: a message for the user (empty after a download the unzip refused: it told)
  bool Baixado = false;  // the zip came
};

// The folder the documents are fetched into (program folder + "nuvem/finpdf").
QString PastaDocumentosFinanceiro(const SessaoFinanceiro& S);
// Why the document cannot be fetched: the finance FTP settings incomplete
// (address, folder, user and a readable password), or the entry's DocFtp no
// plain file name (a value with a folder part or ".." is refused). Empty when
// it can.
QString RecusaDocumentoFinanceiro(const SessaoFinanceiro& S, const QString& DocFtp);
// The bounds of a document's download: a scanned document is far smaller, and
// a server that sends more, or stalls, is not waited for.
inline constexpr qint64 kLimiteBytesDocumentoFinanceiro = qint64(64) << 20;
inline constexpr int kLimiteSegundosDocumentoFinanceiro = 300;
// After those checks, fetches DocFtp + ".zip" (refused past the bounds above),
// unpacks it and gives back DocFtp + ".pdf" of the folder.
DocumentoFinanceiro BaixaDocumentoFinanceiro(const SessaoFinanceiro& S, const QString& DocFtp);

// "Enviar": uploads the chosen PDF as the document of the entry Recno. The
// entry without an id_recpag gets one first; the PDF is copied into the folder
// as "doc_id<id_recpag>.pdf" and packed alone into a fresh zip of that name,
// which is sent to the finance FTP folder; only when the server took it is
// DocFtp set. The message for the user when it was not done (empty on
// success); *Nome takes the stored name.
QString EnviaDocumentoFinanceiro(const SessaoFinanceiro& S, qint64 Recno, const QString& Pdf, QString* Nome = nullptr);
