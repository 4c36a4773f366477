#pragma once
// Puts a password on a PDF file already written: the file is encrypted in place
// (AES 256) by the qpdf tool, so that a reader asks for the password to open it.
#include <QString>

namespace kvboleto {

// True when the file now asks for Senha. On failure the file is removed (a slip
// meant to be protected never stays readable without it) and Erro, when given, says
// why in Portuguese; the password never appears in it nor on qpdf's command line.
bool ProtegePdfComSenha(const QString& Arquivo, const QString& Senha, QString* Erro = nullptr);

}  // namespace kvboleto
