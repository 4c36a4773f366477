#pragma once
// The IBGE code of a city: the fiscal documents name each city by its seven-digit
// code, the first two digits being its state's.
#include <QString>

class TZConnection;

// The two-digit IBGE code of a state abbreviation ("SP" gives "35", "EX" abroad
// "99"), exact case; empty for any other text.
QString CodigoEstadoIbge(const QString& Uf);
// The code (cidadecodigo) of the city of the state in table cidade of the shared
// database given; empty when the state is not known or the city is not there.
QString CodigoMunicipio(TZConnection* Rede, const QString& Uf, const QString& Cidade);
