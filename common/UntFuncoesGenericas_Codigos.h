#pragma once
// Identifiers other than document numbers: the next free code of a product,
// customer or pet, the code customers and suppliers share, a proposed number
// tested against a table, a random number not handed out recently, the name of a
// scratch table, and the column behind a placeholder of user texts.
//
// A customer's code and the code customers and suppliers share come from their
// counter rows (db ProximoCodigo: one above the highest stored and the last
// drawn), so two workstations asking at the same moment never get the same
// code; the codes of products and pets are the highest stored value plus one.
#include <QString>
#include <QStringList>

class TZConnection;

// The next code of "estoque" (for Empresa; with Teto, never above it and all
// zeros when the next one would pass it or is taken), "cliente" or "pet"; empty
// for any other kind.
QString ProximoCodigoDoCadastro(TZConnection* Rede, const QString& TipoTabela, const QString& Empresa = QString(),
                                const QString& Teto = QString());
// The next code shared by customers and suppliers.
qint64 ProximoCodigoParticipante(TZConnection* Rede);
// The proposed number when no row of Tabela holds it in Coluna, else the highest
// value of Coluna plus one; 0 when Conexao is not "rede" or the table is empty.
// Waits a random moment first so that workstations asking together spread out.
qint64 ProximoNumeroLivre(TZConnection* Rede, const QString& Tabela, const QString& Conexao, const QString& Coluna,
                          const QString& Proposto);
// A random number from 0 to Limite - 1 not handed out in the last Dias days,
// recorded as handed out now; -1 (after telling the user Apelido) when every
// number of the range was handed out in that time.
qint64 NumeroAleatorio(TZConnection* Rede, const QString& Apelido, qint64 Limite, int Dias);
// A new scratch table name, "tmp" + the user's id (IdVendedor, letters and digits
// kept) + "g" + 7 random digits; a table of that name is dropped first on Rede.
QString NomeTabelaTemporaria(TZConnection* Rede, const QString& IdVendedor);
// The column behind a placeholder of the conversion lines given (the settings'
// CampoConversao: "documento" gives numero); empty when no line carries it.
QString ConverteCampo(const QStringList& Conversoes, const QString& Nome);

namespace kv::teste {
// Switches the random waits of ProximoNumeroLivre off (tests) or back on.
void semEsperasAleatorias(bool sem);
}  // namespace kv::teste
