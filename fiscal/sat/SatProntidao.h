#pragma once
// The check before an item enters a sale at the till: whether the CF-e SAT of that
// sale will be possible (the SAT configured here, the document model, the product's
// fiscal codes, the company's CNPJ and state, the SAT settings against the product's
// tax code). Each problem is told in a message that says where to fix it.
#include <QString>
#include <functional>

struct SessaoCaixa;
class TZConnection;

// The SAT window's configuration panel for a company (installed by the SAT window).
using AberturaConfiguracaoSat = std::function<void(const QString& Empresa)>;
void DefineAberturaConfiguracaoSat(AberturaConfiguracaoSat a);
const AberturaConfiguracaoSat& AberturaConfiguracaoSatInstalada();

namespace cfesat {
// True when the item (the product's code, for the session's company) may go on:
// the till's form, which takes the user, the connection and the settings
// (emitircfesatfinalvenda, modelodocfiscalcx, CaixaCfopNfcecab) from its session.
bool VerificaSatPronto(const SessaoCaixa& Sessao, const QString& Codigo);
// The same for the company given, in the till's session made of the program
// (SessaoCaixaDosGlobais: its logged user, connection and settings), for
// callers outside the till.
bool VerificaSatPronto(const QString& Empresa, const QString& Codigo);
}  // namespace cfesat
