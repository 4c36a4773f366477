#pragma once
// The audited update of a row the side windows of a movement edit (the item's
// taxes, the import expenses, the product's prices): only the columns whose
// value changed are written, by one update of the row's recno with every value
// bound, and each change is logged ("Alteração Arquivo"); nothing is written or
// logged when nothing changed. It joins the caller's posting.
#include <QHash>
#include <QString>
#include <QVariant>

class TZConnection;
struct AutorLog;

// A row's columns by lower-case name.
using ValoresLinha = QHash<QString, QVariant>;
// Whether two values of a column are the same (numbers as numbers, a null as
// an empty text or 0 of the other side's kind).
bool MesmoValorAuditado(const QVariant& A, const QVariant& B);
// The columns of Depois that differ from Antes (the row as the window read
// it), written to the row Recno of Tabela; how many were. A column another
// workstation changed too since the read keeps Depois's value and the user is
// told which, after the posting (Apelido begins the notice); a row deleted
// meanwhile raises EDatabaseError.
int AtualizaAuditado(TZConnection* Conexao, const QString& Tabela, const QVariant& Recno, const ValoresLinha& Antes,
                     const ValoresLinha& Depois, const AutorLog& Autor, const QString& Apelido);
// The row Recno of Tabela read whole.
ValoresLinha LeLinhaAuditada(TZConnection* Conexao, const QString& Tabela, const QVariant& Recno);
