#pragma once
// The official NF-e 4.00 schemas in the program folder: the fiscal documents are
// checked against the files of "\Schemas\ve400". The repository carries them
// (data/schemas/nfe/PL_009_V4); the installation of the program copies them here,
// and the program carries them too, to put them back when they are missing.
#include <QString>

// The program folder's schema folder ("<program folder>/schemas/ve400").
QString PastaSchemasNfe();
// Copies every .xsd file of Origem into PastaSchemasNfe(), making the folder and
// replacing older copies. False, with the reason in Erro, when Origem holds no
// schema or a file could not be written.
bool CopiaSchemasNfe(const QString& Origem, QString* Erro = nullptr);
// The program's own schema package (data/schemas/nfe/PL_009_V4, carried by the
// program) put into PastaSchemasNfe(); false, with the reason, when it could not.
bool InstalaSchemasDoPrograma(QString* Erro = nullptr);
