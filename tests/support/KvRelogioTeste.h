#pragma once
// Stops the server's clock, as the program's shared connection reads it, at a
// given moment: records written from then on carry that time (AgoraServidor),
// whatever the day the tests run.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QString>

#include "app/core/FrmVariaveis.h"
#include "db/EstruturaTabelas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"

namespace kvtest {

// The program, started at the stopped clock, logs in that month's table and has
// made it (as its start does), whatever the real month the tests run in.
inline void TabelaLogDoRelogio() {
  TabelaLogAtual = NomeTabelaLog(AgoraServidor());
  if (!VerificaTabela(&KvDb->Rede, TabelaLogAtual, QStringLiteral("empresa"))) CriaTabelaLog();
}

// DataHora as "dd/mm/yyyy hh:mm:ss", the shop's local time (the zone the session works in).
inline void FixaRelogio(const QString& DataHora) {
  const QDateTime t = QDateTime::fromString(DataHora, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  ASSERT_TRUE(t.isValid()) << DataHora.toStdString();
  TZQuery q(&KvDb->Rede);
  q.SQL.Add(QStringLiteral("set timestamp=unix_timestamp('%1')").arg(t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
  q.ExecSQL();
  TabelaLogDoRelogio();
}

// The server's clock stopped at an instant (seconds since 1970 UTC), whatever zone
// the server and this process run in.
inline void FixaRelogioNoInstante(qint64 Segundos) {
  TZQuery q(&KvDb->Rede);
  q.SQL.Add(QStringLiteral("set timestamp=%1").arg(Segundos));
  q.ExecSQL();
  TabelaLogDoRelogio();
}

}  // namespace kvtest
