#pragma once
// The services the program installs at start-up into the modules below it: the
// schema module's (the fiscal and stock routines of the start-up maintenance, the
// update server's files and packs) and those of the global state's routines and
// of the timer module (the timers the settings loaders switch, the backups of the
// module end, the settings the heartbeat reads).
class TGenericoDb;
class TKvTempo;

void InstalaServicosPartida(TGenericoDb& Modulo);
void InstalaServicosVariaveis(TKvTempo& Tempo);
