#pragma once
// The shop of the CT-e tests on the test server: company TRANSP of RS in the
// Simples Nacional with the test certificate in configfiscal, the nature of
// the service, cities, countries, the five parties by trade name, a traction
// vehicle and a trailer, and bills with every detail list in their tables.
#include <QString>

#include "tests/support/KvPartidaTeste.h"

namespace kvtest::cte {

// Company TRANSP with its certificate, and the city of Porto Alegre.
void preparaEmpresaCTe(kvtest::Partida& p);
// The nature 5353, the cities and countries, the parties ZE (sender with a CPF
// only), EXP, REC (of an unknown country), DEST and TOMA, the vehicles 7 and 8,
// and every table of bills emptied.
void preparaCadastrosCTe(kvtest::Partida& p);
// A bill id of TRANSP with every detail list, its taker as given.
void conhecimentoCTe(kvtest::Partida& p, int id, const QString& tomador = QStringLiteral("Outros"),
                     const QString& fantasiaTomador = QStringLiteral("TOMA"));

}  // namespace kvtest::cte
