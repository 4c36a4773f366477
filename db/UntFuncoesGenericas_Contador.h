#pragma once
// Document counters: the next number of a kind of document.
//
// Each kind (Tipo: "VN" sale, "OS" service order, "NFCE" NF-C-e ...) has a counter
// in the single row of contador, or, with the network option
// numeracaomultiempresa on and a company given, in that company's row of
// empresa. A draw advances the counter in one statement on the server, so
// workstations drawing at the same moment never get the same value; the number
// is then formed with the kind's prefix, width and this workstation's suffix
// (NumeroMaquina, or the two-digit year when it is empty), and checked against
// the stored documents: a number already stored is skipped and the next drawn.
//
// Forms: "VN-00000125/a3" (most kinds), "RTA-00042/a3" (five digits), "000125"
// (fiscal documents), "PV0000000042" (pre-sale, DAV), "-00000042" (collection),
// "42" (contract), "PESQ-00000042/a3" (survey).
#include <QString>
#include <QStringList>

class TZConnection;

// Who draws a number: the connection, the numbering kept per company, the
// workstation's number that ends the document's number ("" : the two-digit year)
// and the user a failure message names. The caller hands its own (the till's
// session, a screen's program session).
struct SorteioNumero {
  TZConnection* Conexao = nullptr;
  bool MultiEmpresa = false;
  QString Maquina;
  QString Apelido;
};

// A draw as Quem says runs inside a posting: one open on this thread, or a
// transaction open on Quem's connection. Its rows are held while it runs, so
// no window may wait on the user then.
bool SorteioEmLancamento(const SorteioNumero& Quem);

// The next free number of kind Tipo for company Empresa, drawn as Quem says;
// Tabela is the document table the duplicate check looks in (and selects the
// variants "Producao", "concluid", "pesquisa", "pelcontrato"). An empty text when
// no number could be drawn (unknown kind, missing counter row or company, no table
// to check, no free number found): the failure is logged and its reason given in
// *Erro. Outside every posting the user is also told in the counter's window;
// inside one (a posting open on this thread, or a transaction open on Quem's
// connection) no window waits on the user while it holds its rows: the caller
// undoes the posting and tells the reason once, in its own message. A
// draw that meets another one (two tills, two nodes of a cluster) runs again under
// the transactions' rule (RepeteEmConflito): only a conflict that outlasts its time
// budget comes back empty. Inside a transaction of the caller's, the conflict
// raises EDatabaseError instead, so that the whole transaction runs again.
QString ProximoNumero(const SorteioNumero& Quem, const QString& Empresa, const QString& Tipo, const QString& Tabela,
                      QString* Erro = nullptr);

// The draw itself (used by ProximoNumero). Shows nothing and writes no
// program-wide value; on failure returns an empty text and the reason in *Erro.
QString ProximoNumeroConexao(const SorteioNumero& Quem, const QString& Empresa, const QString& Tipo,
                             const QString& Tabela, QString* Erro = nullptr);

// Gives back the number Numero of kind Tipo that a document drew and will not use
// (a note refused by the program's own checks before anything was sent): the
// counter steps back to the number before it, in one statement, only while it
// still stands at Numero. True when it stepped back; false when another draw came
// after it (the number stays the document's, to be used when it is sent) or the
// kind is unknown.
bool DevolveNumeroConexao(const SorteioNumero& Quem, const QString& Empresa, const QString& Tipo,
                          const QString& Tabela, qint64 Numero);

// The numbers of kind Tipo for a run of documents numbered at once, one for each
// entry of Empresas (each document's company, in the order the documents would draw
// them one at a time): the same numbers, in the same order, as those draws, each
// counter advanced by one statement. Kinds whose numbers are checked against the
// stored documents are drawn one at a time. An empty list when they could not be
// drawn: ProximosNumeros logs, tells the user (outside every posting) and gives
// the reason as ProximoNumero does, ProximosNumerosConexao only gives the reason
// in *Erro.
QStringList ProximosNumeros(const SorteioNumero& Quem, const QStringList& Empresas, const QString& Tipo,
                            const QString& Tabela, QString* Erro = nullptr);
QStringList ProximosNumerosConexao(const SorteioNumero& Quem, const QStringList& Empresas, const QString& Tipo,
                                   const QString& Tabela, QString* Erro = nullptr);

// The next code of a register whose rows are numbered one above the last
// (Tabela.Coluna: a company's id, a table's code): one above both the highest
// code the register holds and the last code drawn for it. The draw advances the
// column's row of contadorcodigo in one statement on the server, so workstations
// drawing at the same moment, on one server or on any node of a cluster, never
// take the same code. A draw that meets another one runs again as a number's
// draw does (above). 0 when it could not be drawn (the reason in *Erro).
// AcimaDe names other columns ("revenda.id_revenda") whose codes the drawn one
// also stays above (registers that share one numbering).
qint64 ProximoCodigo(TZConnection* Conexao, const QString& Tabela, const QString& Coluna, QString* Erro = nullptr,
                     const QStringList& AcimaDe = {});
// A block of Quantidade consecutive codes drawn as one draw (a file of many rows
// numbered at once): the first of them, the others following it; 0 when they
// could not be drawn.
qint64 ProximosCodigos(TZConnection* Conexao, const QString& Tabela, const QString& Coluna, qint64 Quantidade,
                       QString* Erro = nullptr, const QStringList& AcimaDe = {});
// Gives each row of Tabela (by its recno) whose Coluna is empty (null or 0) a
// code drawn as above, so that rows inserted without one are numbered like the
// rest. The rows numbered, or -1 when a draw or a write failed (logged).
int NumeraCodigosVazios(TZConnection* Conexao, const QString& Tabela, const QString& Coluna,
                        const QStringList& AcimaDe = {});
// Sellers and resellers share one numbering: what a seller's id stays above
// besides the sellers' own (the resellers' ids, where that table exists).
QStringList AcimaDosVendedores(TZConnection* Conexao);
// The statement that makes contadorcodigo: one row per numbered column.
QString SqlCriaContadorCodigo();
