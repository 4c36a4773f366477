#pragma once
// Our template of the labour-expense reports of the employees register: one line
// per person of the template pool's first query (name, the twelve amounts and
// the total), the column sums at the end, the run's title on top with the
// company's legal name the run is given (value EmpresaRazaoSocial).
#include <QString>

// The template's file name, as the register runs it.
QString ModeloDespesaFuncionario();
// Registers the template (once).
void RegistraModeloDespesaFuncionario();
