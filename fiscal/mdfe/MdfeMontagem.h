#pragma once
// The build of a stored manifest: the row of danfemdfe and its related rows of
// kind "MDFe" (places, route states, vehicle, drivers, trailers, toll
// vouchers, referenced documents with their transport and cargo units and
// seals, seals, downloaders) become the component's one manifest, generated,
// signed and validated; the key and the signed XML go back into the row.
// Every value reaches the database as a bound parameter.
#include <QString>
#include <QVariantMap>
#include <initializer_list>

#include "db/UntFuncoesGenericas_Contador.h"
#include "fiscal/mdfe/KvMDFe.h"
#include "fiscal/mdfetela/MDFeRegras.h"

class TTravaRede;
class TZConnection;

namespace mdfe {
class TKvMDFe;
}

namespace mdfetela {

// Text-to-code tables of the manifest's texts (whole text, exact case and
// accents; anything else takes the "other" code).
int CodigoTpEmit(const QString& Texto);
int CodigoModal(const QString& Texto);
QString CodigoTpRod(const QString& Texto);
QString CodigoTpCar(const QString& Texto);
int CodigoTpUnidTransp(const QString& Texto);
int CodigoTpUnidCarga(const QString& Texto);
QString CodigoUnidadePeso(const QString& Texto);

// What the build takes besides the manifest's number.
struct DadosMontagem {
  mdfe::Emitente Emitente;  // the current company's emitter data
  QString UfWebService;     // the authoriser's state (cUF)
  QString VersaoPrograma;   // verProc: its first four characters
};

// The rows of a select with bound values, each as column (lower case) -> value.
QList<QVariantMap> LinhasMDFe(TZConnection* Conexao, const QString& Sql, const QVariantMap& Parametros = {});

// The document's amounts (a column of the row Linha and the label its screen
// gives it) are sent as stored, never below zero: a negative one stops the build
// with a message naming it (Prefixo: the user's name and ", " or empty;
// Documento: "do CT-e", "do manifesto"), where it would go as 0 or be left out.
struct ValorDoDocumento {
  const char* Coluna;
  const char* Rotulo;
};
void RecusaValorNegativo(const QVariantMap& Linha, std::initializer_list<ValorDoDocumento> Valores,
                         const QString& Prefixo, const QString& Documento);

// Writes columns of the row of that Recno in the table (each a bound value).
void GravaColunasLinha(TZConnection* Rede, const QString& Tabela, int Recno, const QVariantMap& Colunas);

// The number of kind Tipo (the counter of Empresa) drawn for the row Recno of
// Tabela (a manifest's, a bill's) that had none when it was read, and written
// to its "nf" in one posting on Quem's connection, only while the row still has
// none. Empty when no number could be drawn (why in *Erro), or when another
// workstation numbered the row since it was read: that number in *Outro, this
// draw undone with the posting.
QString NumeraLinhaFiscal(const SorteioNumero& Quem, const QString& Empresa, const QString& Tipo,
                          const QString& Tabela, int Recno, QString* Outro, QString* Erro);
// Why NumeraLinhaFiscal gave no number, after the user's name: the number
// another workstation gave the document (Documento: "o manifesto", "o CT-e")
// meanwhile, or why no number of kind Tipo could be drawn.
QString RecusaNumeracaoFiscal(const QString& Documento, const QString& Tipo, const QString& Outro,
                              const QString& Erro);
// Writes the columns of the row Recno of Tabela (a manifest's, a bill's) as
// GravaColunasLinha does, in one posting, only while the row, read again under
// lock, still holds the state Lida (its autorizacao as read before asking the
// authority): a state another workstation stored meanwhile (a cancellation, a
// closing) stays. Empty when written; otherwise the state the row holds now
// ("excluído" for a row deleted meanwhile).
QString GravaColunasNaSituacao(TZConnection* Rede, const QString& Tabela, int Recno, const QString& Lida,
                               const QVariantMap& Colunas);
// Why an answer of the authority was not stored, after the user's name: the
// document (Documento: "o manifesto", "o CT-e") of that number moved to the
// state Agora at another workstation while the authority was asked, and the
// state Resposta of the answer was left out.
QString RecusaSituacaoDaConsulta(const QString& Documento, const QString& Numero, const QString& Agora,
                                 const QString& Resposta);
// Why the authorisation of a send was not stored, after the user's name: the
// document of that number moved to the state Agora (a cancellation) at another
// workstation while it was being sent.
QString RecusaSituacaoDoEnvio(const QString& Documento, const QString& Numero, const QString& Agora);
// Marks the row Recno of Tabela with the state Estado (a send left without an
// answer: "Pendente") only while it holds no state: a state another workstation
// stored meanwhile (the same document authorised there) stays. True when marked.
bool MarcaSemSituacao(TZConnection* Rede, const QString& Tabela, int Recno, const QString& Estado);

// Takes the lock of a document's transmission (NomeTravaTransmissao) with Trava (made with NomeTravaTransmissao) on Rede, held until
// Trava ends. Empty when taken; otherwise why not, after the user's name:
// another workstation is transmitting the document (Documento: "o manifesto",
// "o CT-e"), nothing was sent here; or the server refused the lock.
QString TomaTransmissao(TTravaRede& Trava, TZConnection* Rede, const QString& Tabela, int Recno,
                        const QString& Documento);
// The row Recno of Tabela claimed for a send before it reaches the authority,
// Lida its state as read under the lock: a row with no state becomes "Pendente"
// (a send whose answer is not known yet: a workstation that stops in the middle
// of the send leaves it so, and the next send asks the authority first); a row
// with a state (a send retried, a contingency) keeps it. Empty when claimed;
// otherwise the state another workstation gave the row since it was read
// ("excluído" for a row deleted), and nothing is to be sent.
QString ReservaEnvioTransporte(TZConnection* Rede, const QString& Tabela, int Recno, const QString& Lida);
// Why a send claimed nothing, after the user's name: the document of that
// number moved to the state Agora at another workstation.
QString RecusaSituacaoAntesDoEnvio(const QString& Documento, const QString& Numero, const QString& Agora);
// A send the authority answered without authorising: the row claimed by
// ReservaEnvioTransporte goes back to the state Lida it had, while it is still
// "Pendente" (a state written meanwhile stays).
void DevolveEnvioTransporte(TZConnection* Rede, const QString& Tabela, int Recno, const QVariant& Lida);

// The transport units of a referenced document (its id_referencia) with their
// cargo units and seals, from unidadetransportecarga and lacres; Tipo ("CTe")
// keeps to that document kind's rows (empty: every row, as the MDF-e reads them).
std::vector<mdfe::UnidadeTransporte> UnidadesDaReferencia(TZConnection* Rede, const QVariant& IdReferencia,
                                                          const QString& Tipo = QString());

// Builds the manifest of that id_mdfe into the component (its list then holds
// exactly it), generates, signs and validates it and stores chv_mdfe and xml in
// the row. False (the list empty) when no row has that number; the component's
// and the conversions' errors reach the caller, the row then unchanged.
// SoSemEnvio (the print's build) stores them only while the row has no state:
// a manifest sent (pending its answer, authorised, closed or cancelled, here or
// at another workstation) keeps the XML that went to the authority, which its
// protocol pairs with.
bool GerarMDFe(TZConnection* Rede, mdfe::TKvMDFe& Componente, const DadosMontagem& Dados, int IdMdfe,
               bool SoSemEnvio = false);
// The manifest of that id_mdfe as the model only (nothing generated or stored).
bool MontaManifesto(TZConnection* Rede, const DadosMontagem& Dados, int IdMdfe, int Ambiente, int FormaEmissao,
                    mdfe::Manifesto& M);

}  // namespace mdfetela
