#pragma once
// The e-mail list of a register's listed rows: every row with an e-mail gives
// trade name + "<" + address + ">;" for each of its addresses, written into the
// program folder's txt folder under the name typed in the panel, with the
// registers' messages.
#include <QString>
#include <QStringList>
#include <functional>

class QLineEdit;
class TDataSet;

// True when the file was written (the success notice shown); false after the
// refusal (no name: TextoSemNome after the user's name) with the focus on Nome.
// The list's position is kept.
bool GeraListaEmailDaLista(TDataSet* Dados, QLineEdit* Nome, const QString& TextoSemNome);
// The same over entries already made (Entradas given only once the name is
// there), one after the other or one per line.
bool GravaListaEmailTela(const std::function<QStringList()>& Entradas, bool UmPorLinha, QLineEdit* Nome,
                         const QString& TextoSemNome);
