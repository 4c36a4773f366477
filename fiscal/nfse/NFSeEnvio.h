#pragma once
// The NFS-e of a movement sent to the national NFS-e standard's API (the
// national environment's "Sefin Nacional") over HTTPS with the company's A1
// client certificate: the DPS made from the RPS batch, signed and checked
// against its schema, posted gzipped in Base64 (POST /nfse); the note read by
// its access key (GET /nfse/{key}) and the key by the DPS's identifier (GET
// /dps/{id}, not found while the DPS is in processing). "Síncrono" takes the
// note from the send's own answer; "Assíncrono" keeps the DPS's identifier as
// the protocol and the query fetches the note by it. Every answer is written to
// the log folder, so a failure names the file that holds it.
//
// Also the results the screen stores: the protocol, emission and kind of a
// sent movement, and the NFS-e number on the movement and its receivables,
// each in one transaction with bound values.
#include <QString>
#include <memory>

#include "fiscal/nfse/NFSeProvedor.h"

class TZConnection;

namespace nfse {

struct TelaNFSe;

// The API's addresses and the trusted CAs of its server: settings of the
// program's INI, section [NFSe] (EnderecoProducao, EnderecoHomologacao,
// ArquivoCA, TempoLimite in seconds), with the published addresses by default.
struct EnderecosNFSe {
  QString Producao = QStringLiteral("https://sefin.nfse.gov.br/SefinNacional");
  QString Homologacao = QStringLiteral("https://sefin.producaorestrita.nfse.gov.br/SefinNacional");
  QString ArquivoCA;  // empty: the system's CAs
  int TempoLimiteMs = 60000;
};
EnderecosNFSe EnderecosNFSeDoPrograma();

// Who sends, where to, and where the answers are written.
struct ContextoEnvioNFSe {
  TZConnection* Rede = nullptr;
  QString Empresa;           // its A1 certificate of configfiscal signs and authenticates
  int Ambiente = 1;          // the screen's rgTipoAmb: 0 production, 1 homologation
  QString PastaPrograma;     // the schemas (nfse/schemas) and the log folder (Arquivos/Log)
  EnderecosNFSe Enderecos;
  int DeslocamentoUtc = 0;   // seconds east of UTC of the clock that dated the batch
};
std::unique_ptr<ProvedorNFSe> ProvedorNacional(const ContextoEnvioNFSe& Contexto);

// The folder the answers are written to: "Arquivos/Log" of the program folder.
QString PastaLogNFSe(const QString& PastaPrograma);

// The note's items as the national NFS-e's XML carries them (empty when absent).
NotaNFSe NotaDoXmlNacional(const QString& Xml);

// The XML indented for reading (a line break between "><" when it does not
// parse).
QString XmlIndentadoNFSe(const QString& Xml);

// ---- What the screen stores

// The send's protocol on the movement's header row with the emission (the
// server's clock) and tiponota "E", only while its emissao is empty; one
// transaction. False with the reason when the database refused it; true also
// when the row already had an emission (nothing changes then).
bool GravaProtocoloNFSe(TZConnection* Rede, const TelaNFSe& T, const QString& Protocolo, QString* Erro = nullptr);
// The NFS-e number on the movement's header row and on the company's
// receivables whose documentoauxiliar is the movement's number (never the
// rows with an empty one), in one transaction.
bool GravaNumeroNFSe(TZConnection* Rede, const TelaNFSe& T, const QString& Numero, QString* Erro = nullptr);

// The screen's messages of sending and query (after the user's name).
QString TextoProducaoNFSe();
QString TextoErroEnvioSincronoNFSe(const QString& Erro);
QString TextoErroConsultaNFSe(const QString& Protocolo);
QString TextoSemProtocoloNFSe();
QString TextoVisualizarNFSe();
// The failed send's text: where the server's answer was written, or why it was not.
QString TextoFalhaEnvioNFSe(const ResultadoNFSe& R, bool Sincrono);

}  // namespace nfse
