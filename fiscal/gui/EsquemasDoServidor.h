#pragma once
// The schema archives of the transport documents fetched from the update server
// by their screens.
#include <QString>

// Fetches "/public/schemas/" + Arquivo of the update server into the folder
// Pasta: silently (Pergunta false: nothing said when downloads are off), or after
// the program's offer of the download of a missing file; the file is kept only
// when it is whole and its hash is released. True when it is there afterwards.
bool BaixaEsquemasDoServidor(const QString& Pasta, const QString& Arquivo, bool Pergunta);
