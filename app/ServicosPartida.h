#pragma once
// The services that the schema module and the start-up maintenance reach above
// their own layer: the fiscal and stock routines they run at start-up. The program
// installs them once its schema module exists.
class TGenericoDb;

void InstalaServicosPartida(TGenericoDb& Modulo);
