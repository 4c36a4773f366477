#include "db/EstruturaTabelas.h"

#include <QStringList>

#include "app/core/FrmVariaveis.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Interno.h"
#include "platform/KvBancoQuery.h"

QString NomeTabelaLog(const MomentoServidor& Agora) {
  return QStringLiteral("lg") + Agora.DataTexto.mid(3, 2) + Agora.DataTexto.mid(6, 4);
}

void CriaTabelaLog(const QString&) {
  const MomentoServidor agora = AgoraServidor();
  // Without the server's answer the table named at the last reading stays.
  if (agora.DoServidor) TabelaLogAtual = NomeTabelaLog(agora);
  if (TabelaLogAtual.isEmpty()) return;
  TZConnection* rede = &kv::sql::modulo().Rede;
  const QString motor = MotorTabelas.isEmpty() ? QString() : QStringLiteral(" engine=") + MotorTabelas;
  ExecutaSql(QStringLiteral("create table if not exists ") + TabelaLogAtual +
                 QStringLiteral(" (Recno int not null auto_increment primary key, Sistema varchar(20), "
                                "Data datetime, Usuario varchar(40), Operacao varchar(30), Detalhe blob, "
                                "empresa varchar(15))") +
                 motor,
             rede, false);
  // A table of an older version gets the columns it lacks.
  static const char* const colunas[][2] = {{"Sistema", "varchar(20)"}, {"Data", "datetime"},
                                           {"Usuario", "varchar(40)"}, {"Operacao", "varchar(30)"},
                                           {"Detalhe", "blob"},        {"empresa", "varchar(15)"}};
  TZQuery q(rede);
  q.SetParamCheck(false);
  q.SQL.Add(QStringLiteral("select * from ") + TabelaLogAtual + QStringLiteral(" limit 0"));
  QString erro;
  if (kv::sql::abre(&q, &erro)) {
    for (const auto& c : colunas) {
      if (!q.FindField(QLatin1String(c[0])))
        ExecutaSql(QStringLiteral("alter table ") + TabelaLogAtual + QStringLiteral(" add ") + QLatin1String(c[0]) +
                       u' ' + QLatin1String(c[1]),
                   rede, false);
    }
  }
  AtualizaDataHoraServidor();
}
