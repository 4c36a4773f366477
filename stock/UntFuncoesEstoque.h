#pragma once
// The stock routine unit: routines of products, balances and the items of the
// documents.
#include <QString>

// Repairs the products' CEST codes: a filled code shorter than 7 digits gets
// leading zeros (in estoque and in tabcest); a product with an NCM and no valid
// CEST takes the 7-digit CEST that tabcest gives for its NCM, or loses a
// malformed one. Each change is logged ("Atualizado CEST"). Empresa and Codigo,
// when given, limit it to one company and product.
void PreencheCest(const QString& Empresa, const QString& Codigo);
