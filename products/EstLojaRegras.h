#pragma once
// The outside programs of the online store, without widgets: the store's
// synchronisation program "lojakelvor.exe" and the product picture program
// "imagemestoque.exe" are not part of this system. Each lives in the program
// folder; a missing one is fetched as its package ("lojakelvor.zip") from the
// configured update server, under "/public/versao" + the update series, and
// unpacked there. The package is outside input: it is fetched only from the
// update server kelvor.ini names (nothing is fetched while none is set), bounded
// in size and time, and kept only when its SHA-256 is on the released list or the
// user accepts it (as every download of the update server is), before anything of
// it is unpacked; the archive is unpacked within the program folder only.
//
// The address handed to each program as its last argument is a setting of the
// program folder's kelvor.ini (empty by default):
//   <CHAVE>SERVIDOR=<address>
// with CHAVE "LOJAKELVOR" for the store and "IMAGEMESTOQUE" for the pictures.
#include <QString>
#include <QStringList>

#include "common/UntFuncoesGenericas_Pacotes.h"

struct ProgramaExterno {
  QString Programa;  // the program file in the program folder
  QString Servidor;
  // Whether the program file exists.
  bool Existe() const;
};
// The program of Chave ("LOJAKELVOR": the program folder's "lojakelvor.exe") and
// its server's address in the lines of kelvor.ini.
ProgramaExterno ProgramaExternoDe(const QStringList& Linhas, const QString& Chave);
// The same, the address read from kelvor.ini of the program folder.
ProgramaExterno ProgramaExternoConfigurado(const QString& Chave);

// Makes sure the program of Chave is in the program folder: when it is missing its
// package "<chave>.zip" is fetched from the update server and unpacked
// (PreparaProgramaDoServidor). Empty when the program is there; otherwise the
// message of the step that failed, beginning with Apelido.
QString PreparaProgramaExterno(const QString& Apelido, const QString& Chave,
                               const LimitesPacotePrograma& Limites = {});

// The store program's arguments: three empty positions, the company's record
// number, "0", an empty position and the store server's address.
QStringList ArgumentosLojaKelvor(const QString& RecnoEmpresa, const QString& Servidor);
