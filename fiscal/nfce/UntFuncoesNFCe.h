#pragma once
// Routines of the NFC-e issuing that work on the database alone: the validation
// of the products and movements for fiscal documents and its integrity log.
//
// The validation scans the whole database for records that would make fiscal
// documents fail (a product without tax code, NCM, PIS or COFINS situation; a sale
// with a note and no nature, an inverted nature, a wrong model, no series; a
// nature without accounting code ...) and writes each problem once into sysint,
// open until a later validation finds the record corrected and marks it solved.
#include <QString>

// Runs every check (Verificacao empty) or the check of that number, over every
// company (Empresa empty) or one.
void ValidaEmissaoFiscal(const QString& Verificacao, const QString& Empresa);
// Writes one open problem of a record into sysint, unless it is open already.
void RegistraIntegridade(const QString& Tela, const QString& Empresa, const QString& Registro, int Erro,
                         const QString& Detalhe);
