/*
 * Turns a schema folder and file name into one call of BaixaArquivoFaltante, which does the
 * fetching; Pergunta becomes two opposite S/N answers.
 */
#include "fiscal/gui/EsquemasDoServidor.h"

#include <QDir>

#include "common/gui/KvTransfer.h"

bool BaixaEsquemasDoServidor(const QString& Pasta, const QString& Arquivo, bool Pergunta) {
  return BaixaArquivoFaltante(QDir::fromNativeSeparators(Pasta) + QLatin1Char('/'),
                              QStringLiteral("/public/schemas/") + Arquivo, Arquivo,
                              Pergunta ? QStringLiteral("N") : QStringLiteral("S"),
                              Pergunta ? QStringLiteral("S") : QStringLiteral("N"), true);
}
