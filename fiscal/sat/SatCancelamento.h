#pragma once
// The stored CF-e after the sale: the cancellation of a sale's CF-e through the SAT
// within its thirty minutes with the sale reversed (receivables, till rows, the
// exchange return, stock, grid rows, serials, the sale becoming a cancelled "CV"
// sale), the reprint of an extract in full or short form, and the contingency
// export of the authorised XML of a period.
//
// The cancellation CF-e exists in the device once it answers: it is stored first,
// by itself; the reversal then runs in one transaction. A row holding a
// cancellation whose sale was not reversed (a failure or a stop between the two)
// is reversed when the cancellation is asked for again, without a second command.
#include <QString>
#include <functional>

#include "fiscal/sat/SatCFeVenda.h"

// True when a cancellation was made (or completed) or a cancelled sale was found.
bool CancelarVendaSat(TrabalhoSat& Trabalho, const QString& Empresa, const QString& Numero);
void ReimprimirExtratoSat(TrabalhoSat& Trabalho, const QString& Empresa, bool Resumido, const QString& Numero);
// Writes "AD" + key + ".xml" for each authorised CF-e of the company in the period
// (dd/mm/yyyy hh:mm) into the program folder's "xml/CFe", read on the session's
// shared database; the message, naming the session's user, told.
bool ExportaContingenciaSat(const SessaoPrograma& Sessao, const QString& Empresa, const QString& Inicio,
                            const QString& Fim, const QString& Ambiente);

namespace kv::teste {
// Runs inside the reversal's transaction after its first statements (a fault in
// the middle of it); empty: nothing.
void defineFalhaEstornoSat(std::function<void()> f);
}  // namespace kv::teste
