#pragma once
// The e-mail list of a register's listed rows: every row with an e-mail gives
// trade name + "<" + e-mail + ">;", written into the program folder's txt folder
// under the name typed in the panel, with the registers' messages.
#include <QString>

class QLineEdit;
class TDataSet;

// True when the file was written (the success notice shown); false after the
// refusal (no name: TextoSemNome after the user's name) with the focus on Nome.
// The list's position is kept.
bool GeraListaEmailDaLista(TDataSet* Dados, QLineEdit* Nome, const QString& TextoSemNome);
