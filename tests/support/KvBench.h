#pragma once
// What the benchmarks share: one shop database per run started from the schema
// template, the percentiles of single repetitions, and the main that runs them
// headless. Benchmarks are built, not run by CTest: run one with the test server
// started (scripts/testdb.sh start <folder>) and KV_TESTDB_INFO=<folder>/info.
#include <benchmark/benchmark.h>

#include <QString>
#include <functional>
#include <vector>

#include "tests/support/KvPartidaTeste.h"

class TZConnection;

namespace kvbench {

double percentil(const std::vector<double>& v, double p);

// A benchmark run as single repetitions whose median and 95th percentile are reported.
benchmark::internal::Benchmark* comPercentis(benchmark::internal::Benchmark* b, int Repeticoes);

// The shop database of the run: the first call starts it from the schema template
// (the run stops with a message when the test server cannot be reached), logs
// `Apelido` in and runs `Prepara` once; later calls return the same shop.
kvtest::Partida& Loja(const std::function<void(kvtest::Partida&)>& Prepara = {},
                      const QString& Apelido = QStringLiteral("Bench"));

// The rows of a table as one text: every column but the row's id, a date only
// as whether it is set, the text Numero (a document's number) as <N>; for a
// benchmark's check that a fast road leaves the rows the plain one left.
QString RetratoDaTabela(kvtest::Partida& p, const QString& Tabela, const QString& Onde, const QString& Ordem,
                        const QString& Numero);

// The floor of a road on the same server: Comandos single-row statements in one
// transaction on the program's connection Rede, in milliseconds (the rows
// removed afterwards).
double PisoDeComandos(TZConnection* Rede, int Comandos);

// Runs the benchmarks of the command line under an offscreen application and drops
// the shop database's connections before the application ends.
int executa(int argc, char** argv);

}  // namespace kvbench
