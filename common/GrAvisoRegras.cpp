/*
 * Settles from the kind's text, and from whether a box is open, what a notice call does and shows,
 * keeping no state between calls.
 */
#include "common/GrAvisoRegras.h"

AcaoCaixaAviso AcaoDaCaixaAviso(bool Aberta, const QString& Tipo) {
  if (!Aberta) return AcaoCaixaAviso::Criar;
  if (Tipo == QLatin1String("x")) return AcaoCaixaAviso::Fechar;
  // Case matters here: over an open box "ok" gives Renovar but "OK" gives Usar, although
  // ConteudoDoAviso shows the Ok button for both.
  if (Tipo == QLatin1String("ok")) return AcaoCaixaAviso::Renovar;
  return AcaoCaixaAviso::Usar;
}

bool AvisoMostraLinha(const QString& Tipo) { return Tipo != QLatin1String("x"); }

ConteudoAviso ConteudoDoAviso(const QString& Tipo) {
  ConteudoAviso c;
  c.ok = Tipo.toUpper() == QLatin1String("OK") || Tipo == QLatin1String("ERRO");
  c.simNao = !c.ok && Tipo == QLatin1String("ERRO1");
  c.modal = Tipo != QLatin1String("+");
  return c;
}

QString LegendaSimContagemAviso(int Segundos) { return QStringLiteral("&Sim [ %1 seg ]").arg(Segundos); }

QString LegendaOkContagemAviso(int Segundos) { return QStringLiteral("Ok [ %1 seg ]").arg(Segundos); }
