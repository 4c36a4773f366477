#pragma once
// Writing a whole file so that a failure never leaves it half written.
#include <QByteArray>
#include <QString>

// Puts the bytes in place of the file's contents all at once: a temporary file in
// the same folder, written whole (a short write, as on a full disk, counts as a
// failure), flushed, then renamed over the file; the file's permissions are kept
// (owner-only with Privado). On any failure the old file stays as it was and
// false is returned, with the reason in *Erro.
bool GravaArquivoInteiro(const QString& Caminho, const QByteArray& Dados, QString* Erro = nullptr,
                         bool Privado = false);

// The same, for a caller that tells someone: empty when the file was written,
// else "não foi possível gravar o arquivo <Caminho>: <motivo>".
QString FalhaAoGravarArquivo(const QString& Caminho, const QByteArray& Dados, bool Privado = false);
