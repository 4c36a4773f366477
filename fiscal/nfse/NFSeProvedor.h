#pragma once
// What stands behind the NFS-e screen's document calls: the RPS batch made into
// the authority's document (signed for sending), its synchronous and
// asynchronous send and the query by protocol. Each answer comes back as one
// result: its status, reason, protocol, the notes it carries and the CSV text
// of the "CSV" tab. One provider exists, the national NFS-e standard's
// (NFSeEnvio.h); the screen only sees this interface.
#include <QList>
#include <QString>
#include <QStringList>

namespace nfse {

// The status of a result: the same three codes for every call (for a query or
// a synchronous send "success" means the notes came back).
enum StatusNFSe : int { StatusSucesso = 0, StatusEmProcessamento = 1, StatusErro = 2 };

// One NFS-e of an answer, with the thirteen items the screen lists.
struct NotaNFSe {
  QString Cnpj, InscricaoMunicipal, SerieRps, NumeroRps, NumeroNFSe, DataEmissao, CodigoVerificacao, Situacao,
      DataCancelamento, ChaveCancelamento, Tipo, Motivo, Xml;
};

struct ResultadoNFSe {
  int Status = StatusErro;
  QString Motivo;
  QString Protocolo;  // the send's protocol (the identifier the authority keeps the RPS by)
  QList<NotaNFSe> Notas;
  QString Csv;        // ";" between fields, CR LF between lines
  // What the call hands back as text: the protocol (asynchronous send), the
  // note's XML (synchronous send, query), or "-1;" followed by the file the
  // authority's answer (or the failure to reach it) was written to.
  QString Retorno;
  QString ArquivoResposta;  // that file, for every call that got this far
  QString FalhaArquivo;     // why that file could not be written (empty: it was)
  bool Falhou() const { return Retorno.startsWith(QLatin1String("-1;")); }
};

// The batch made into the document: Ok with the XML, else the reason nothing
// can be sent; SemLugar lists the batch's entries the document has no place for.
struct ConversaoNFSe {
  bool Ok = false;
  QString Xml;
  QString Erro;
  QStringList SemLugar;
};

class ProvedorNFSe {
public:
  virtual ~ProvedorNFSe() = default;
  // The batch file of the program folder made into the document; signed (and
  // checked against the document's schema) when Assinar, as sending needs it.
  virtual ConversaoNFSe ConverteLote(const QString& ArquivoLote, bool Assinar) = 0;
  // Sends the signed document and waits for the note.
  virtual ResultadoNFSe EnviaSincrono(const QString& Xml) = 0;
  // Sends the signed document and keeps its protocol; the note comes by query.
  virtual ResultadoNFSe EnviaAssincrono(const QString& Xml) = 0;
  virtual ResultadoNFSe ConsultaProtocolo(const QString& Protocolo) = 0;
};

// The lines of "Respostas" for a send's result ("Status: …", "Motivo: ",
// "Protocolo: "), and for the notes of a synchronous send or a query (the
// thirteen items of each note, or the status and reason when none came).
QStringList LinhasResultadoEnvio(const ResultadoNFSe& R);
QStringList LinhasResultadoNotas(const ResultadoNFSe& R);

}  // namespace nfse
