#pragma once
// The services the program installs at start-up into the modules below it: the
// schema module's (the fiscal and stock routines of the start-up maintenance, the
// update server's files and packs) and those of the global state's routines and
// of the timer module (the timers the settings loaders switch, the backups of the
// module end, the settings the heartbeat reads).
#include <QString>
#include <functional>

class TGenericoDb;
class TKvTempo;

void InstalaServicosPartida(TGenericoDb& Modulo);
void InstalaServicosVariaveis(TKvTempo& Tempo);
// The schema installation of the NFC-e's schema check, and the check the settings
// load runs (part of InstalaServicosVariaveis).
void InstalaServicosSchemas();

// The tax-burden table of a state fetched from the update server's Caminho into
// Pasta + Arquivo (HTTPS and FTPS with the server's certificate verified): the
// file keeps its name only when it came whole within the limits (its size, the
// time to connect and the whole transfer's) and reads as a table with its
// validity dates; a failed, cut, oversized, slow or refused download leaves
// nothing, told in the log. False with downloads off.
struct LimitesIBPTax {
  qint64 Bytes = qint64(32) << 20;  // a state's table is a few megabytes
  int ConexaoMs = 15000;
  int Segundos = 300;
  // The milliseconds since the download began; empty: the transfer's own clock.
  std::function<qint64()> Decorrido;
};
bool BaixaTabelaIBPTax(const QString& Pasta, const QString& Caminho, const QString& Arquivo,
                       const LimitesIBPTax& Limites = {});
