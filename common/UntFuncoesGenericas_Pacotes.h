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

// How big and how long the download of a program, or of its package, may be.
struct LimitesPacotePrograma {
  qint64 Bytes = qint64(256) << 20;
  int Segundos = 600;
};
// A program of the system kept in the program folder (Programa, "kelvorsped.exe")
// and fetched when it is missing from the configured update server, under
// "/public/versao" + the update series: Arquivo itself when it is the program,
// else Arquivo is its package (a zip), unpacked in the program folder. The
// download is outside input: it comes only from the update server kelvor.ini
// names (nothing is fetched while none is set), bounded by Limites, and is kept
// only when its SHA-256 is on the released list (LiberaProgramaBaixado: code is
// never run on the user's word), before anything of it is unpacked or run; a
// package left from an earlier try is never unpacked. Empty when the program is
// there (and may be started); otherwise the message of the step that failed
// ("não foi possível fazer download do software", "não está na lista de arquivos
// liberados", "não foi possível descompactar o arquivo", "não foi encontrado o
// software"), beginning with Apelido.
QString PreparaProgramaDoServidor(const QString& Apelido, const QString& Programa, const QString& Arquivo,
                                  const LimitesPacotePrograma& Limites = {});
// The refusal when the program is missing: "não foi encontrado o software (arquivo)".
QString SemProgramaExterno(const QString& Apelido, const QString& Arquivo);

// Recommends a backup outside the computer and, on "SIM", starts the backup
// window of the configured kind (zip or script) on the program folder.
void FazBackup();
