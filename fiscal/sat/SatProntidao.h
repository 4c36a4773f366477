#pragma once
// The check before an item enters a sale at the till: whether the CF-e SAT of that
// sale will be possible (the SAT configured here, the document model, the product's
// fiscal codes, the company's CNPJ and state, the SAT settings against the product's
// tax code). Each problem is told in a message that says where to fix it.
#include <QString>
#include <functional>

// The SAT window's configuration panel for a company (installed by the SAT window).
using AberturaConfiguracaoSat = std::function<void(const QString& Empresa)>;
void DefineAberturaConfiguracaoSat(AberturaConfiguracaoSat a);
const AberturaConfiguracaoSat& AberturaConfiguracaoSatInstalada();

namespace cfesat {
// True when the item (the product's code, for the company) may go on.
bool VerificaSatPronto(const QString& Empresa, const QString& Codigo);
}  // namespace cfesat
