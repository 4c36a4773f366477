/*
 * Composes both texts from their arguments alone; no state is kept.
 */
#include "pos/GrTrocoRegras.h"

#include "platform/KvSysUtils.h"

QString TextoTroco(const QString& Troco) { return QStringLiteral("R$ ") + Troco; }
QString LegendaContagem(int Segundos) { return QStringLiteral("Ok [ %1 seg ]").arg(Segundos); }
