#pragma once
// Archiving a returned activity: once it has its return to the customer and no
// entry of its own is open, the activity row moves to concluid, its entries to
// andamhs and its attachment rows to concluidanexo under the archive row's key,
// all in one transaction.
#include <QString>

class TZConnection;

enum class ArquivoAtividade {
  NaoEncontrada,  // no open activity has the number (already archived, say)
  Aguardando,     // not returned yet, or an entry of it still open
  Arquivada,
};

// A failure rolls every table back and reaches the caller (EDatabaseError).
ArquivoAtividade ArquivaAtividade(TZConnection* Rede, const QString& Numero);
