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
