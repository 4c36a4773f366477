#pragma once
// Unpacking archives and the manual backup: the routines of files that stop the
// timers of the timer module while they work or hand over to its services.
#include <QString>

// Unpacks Pasta + Zip into Destino, overwriting files of the same name, with the
// alert "Descomprimindo " + Zip meanwhile; the messenger and clock timers are
// stopped while it works. An archive whose entries would land outside Destino
// (absolute names, "..") is refused whole with a notice. True when every entry
// was written.
bool DescomprimeArquivo(const QString& Pasta, const QString& Zip, const QString& Destino);

// Recommends a backup outside the computer and, on "SIM", starts the backup
// window of the configured kind (zip or script) on the program folder.
void FazBackup();
