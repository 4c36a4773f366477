#pragma once
// The conflicts of a save between workstations (common/core/AlteracoesRegistro.h)
// logged and told: the log row "Alteração Simultânea" is written now (inside the
// posting that holds the save, so it stays only when the save does), the notice
// once that posting has ended, never while its transaction is open.
#include <QString>

#include "common/core/AlteracoesRegistro.h"
#include "db/UntFuncoesSql_Lancamento.h"

struct AutorLog;

// The assignments of an update that writes Colunas: "nome=:nome" each, its value
// appended to Parametros under the column's name.
QStringList AtribuicoesDasColunas(const ColunasAlteradas& Colunas, ParametrosSql& Parametros);

// Nothing when there is no conflict. Registro names the record in the notice
// and the log ("Venda VN-00000001/07"); Apelido begins the notice. Autor
// without a connection logs as the program's user.
void AvisaConflitosAlteracao(const AutorLog* Autor, const QString& Apelido, const QString& Registro,
                             const ConflitosColunas& Conflitos);

// Counters a user typed over the values a screen showed (Lido: as shown, Atual:
// as typed), read again under the lock of the row of Tabela that Onde picks
// with the values of Chave (Onde empty: the table's only row), inside the
// caller's posting on Conexao: a counter another workstation drew from since
// the screen read it keeps its value, since the number typed was chosen against
// one no longer there (typed back under it, the next draws would hand out
// numbers already used). Writes nothing. Empty when every counter still holds
// what was shown; else the refusal, begun with Usuario (when given), and the
// counter as stored in *Gravado; a row no longer there is refused too. A row
// that cannot be read raises ERecusaLancamento, undoing the posting. Depois
// ends the refusal: what the user does next, as the screen allows.
QString ContadorMovidoNoLancamento(TZConnection* Conexao, const QString& Usuario, const QString& Tabela,
                                   const QString& Onde, const ParametrosSql& Chave,
                                   const ColunasAlteradas& Contadores, QVariant* Gravado = nullptr,
                                   const QString& Depois = QStringLiteral("confira e digite novamente"));
