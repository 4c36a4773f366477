#pragma once
// The four contract templates of the shop's contract models (configveltrane).
// They read the template pool (reports/DbFastReport.h): Frx01 the model row
// (its clauses, its top picture and the header kind), Frx02 the customer and,
// for model 4, Frx03 the sale's items, Frx04 its instalments and Frx05 the
// company; the variables TituloPrincipal (the shop's name), TituloSecundario
// (place and date) and TituloTerciario ("CGC" or "CPF", the customer's document).
#include <QString>

// The template file of contract model 1 to 4; model 1 has two headers ("1" and
// any other header kind).
QString ArquivoModeloContrato(int Modelo, const QString& TipoCabecalho);

// Registers the contract templates (once).
void RegistraModelosContrato();
