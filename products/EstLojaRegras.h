#pragma once
// The outside programs of the online store, without widgets: the store's
// synchronisation program and the product picture program are not part of this
// system. Each is named by a setting of the program folder's "kelvor.ini" (empty
// by default, so nothing starts until a shop sets it):
//   <CHAVE>=<program file>          the program to start
//   <CHAVE>SERVIDOR=<address>       the address handed to it as its last argument
// with CHAVE "LOJAKELVOR" for the store and "IMAGEMESTOQUE" for the pictures.
// Nothing is downloaded for them: a program fetched from the update server and
// started at once would run code nobody checked; the shop installs it and names it.
#include <QString>
#include <QStringList>

struct ProgramaExterno {
  QString Programa;
  QString Servidor;
  // Whether the program file is set and exists.
  bool Existe() const;
};
// The setting of Chave in the lines of kelvor.ini.
ProgramaExterno ProgramaExternoDe(const QStringList& Linhas, const QString& Chave);
// The setting of Chave read from kelvor.ini of the program folder.
ProgramaExterno ProgramaExternoConfigurado(const QString& Chave);

// The refusal when the program is missing: "não foi encontrado o software (arquivo)".
QString SemProgramaExterno(const QString& Apelido, const QString& Arquivo);

// The store program's arguments: three empty positions, the company's record
// number, "0", an empty position and the store server's address.
QStringList ArgumentosLojaKelvor(const QString& RecnoEmpresa, const QString& Servidor);
