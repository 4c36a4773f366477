#pragma once
// The expressions of the report definitions: field values, numbers, texts in
// single quotes, + - * / and parentheses ("((VendaBruta-ImpDesconto)-(ImpCancelamento))",
// "'Total: ' + total"). A "+" with a text on either side joins texts; anything
// else is arithmetic on numbers (a field that is not a number counts as 0, a
// division by zero gives 0). Nothing else runs: no functions, no assignments.
#include <QString>
#include <QVariant>
#include <functional>

namespace kv::rel {

// The value of a field by name; an invalid QVariant for a name that is no field.
using LeitorCampo = std::function<QVariant(const QString& nome)>;

// Evaluates the expression. A malformed expression or an unknown field raises
// EKvErro with a message that names it.
QVariant AvaliaExpressao(const QString& expressao, const LeitorCampo& campo);

}  // namespace kv::rel
