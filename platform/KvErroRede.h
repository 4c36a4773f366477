#pragma once
// What the user reads when a transfer with a server fails (HTTP, HTTPS, FTP,
// SMTP): what failed, with which server, and what to do, in the user's words,
// chosen by the network library's code (CURLcode). The library's own text is
// technical and in English: it goes to the program's log, never to the user.
// The connection module installs the log's writer (DefineRegistroErroRede);
// until then, and after an empty function, the technical text is dropped.
#include <QString>
#include <functional>

namespace kv {

// What failed and what to do, by the library's code, as the end of a sentence
// that names the server ("Erro de comunicação com <endereço>: o servidor não foi
// encontrado. Verifique ..."); a code of no known failure reads as a general
// communication failure.
QString MotivoErroRede(int CodigoCurl);

// Hands the technical text of a failure with Servidor (the library's text, with
// its code and the address) to the log's writer.
void RegistraErroRede(int CodigoCurl, const QString& Servidor, const QString& TextoTecnico);
// Both: logs the technical text and gives the user's reason back.
QString ErroDeRede(int CodigoCurl, const QString& Servidor, const QString& TextoTecnico);

using RegistroErroRede = std::function<void(const QString& Detalhe)>;
void DefineRegistroErroRede(RegistroErroRede Registro);

}  // namespace kv
