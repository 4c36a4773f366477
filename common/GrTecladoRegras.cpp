/*
 * Answers the keypad's questions from the values passed in, without state.
 */
#include "common/GrTecladoRegras.h"

#include "common/core/UntFuncoesGenericas_Texto.h"

bool TecladoAbre(bool UsoToque, const QString& Forcar, bool CaixaCombinacao) {
  if (!UsoToque && Forcar != QLatin1String("S")) return false;
  return !CaixaCombinacao;
}

QString LegendaTeclado(const QString& Dica) { return QStringLiteral("Digite ") + PrimeiraMaiuscula(Dica); }

QString BaseBotaoTeclado(const QString& Nome, bool Letras, const QString& SistemaAtivo, const QString& Tema) {
  // The search is case-sensitive: "BALCÃO" does not match and falls through to the picture of
  // Tema.
  if (!Letras && SistemaAtivo.contains(QStringLiteral("Balcão"))) return QStringLiteral("\\btn\\pet\\") + Nome;
  return QStringLiteral("\\btn\\") + Tema + u'\\' + Nome;
}
