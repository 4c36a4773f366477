/*
 * Names, creates and completes the monthly activity log table. CriaTabelaLog takes the name from
 * the server's date, runs the create statement, then compares the table's columns with a fixed
 * list. TabelaLogAtual is shared between threads, so this code reads and writes it under one
 * mutex.
 */
#include "db/EstruturaTabelas.h"

#include <QMutex>
#include <QStringList>

#include "app/core/FrmVariaveis.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Interno.h"
#include "platform/KvBancoQuery.h"

QString NomeTabelaLog(const MomentoServidor& Agora) {
  // The positions fit a dd/mm/yyyy text: "05/03/2024" gives "03" and "2024", hence "lg032024".
  return QStringLiteral("lg") + Agora.DataTexto.mid(3, 2) + Agora.DataTexto.mid(6, 4);
}

namespace {
QMutex& travaTabelaLog() {
  static QMutex trava;
  return trava;
}

// A copy taken under the lock: another thread may be naming the new month's table.
QString tabelaLogLida() {
  QMutexLocker l(&travaTabelaLog());
  return TabelaLogAtual;
}
}  // namespace

bool TrocaTabelaLogAtual(const QString& Nome, QString* Anterior) {
  QMutexLocker l(&travaTabelaLog());
  // Filled before the empty check, so a call with an empty Nome reads the current name and changes
  // nothing.
  if (Anterior) *Anterior = TabelaLogAtual;
  if (Nome.isEmpty()) return false;
  const bool outra = TabelaLogAtual != Nome;
  if (outra) TabelaLogAtual = Nome;
  return outra;
}

QString ComandoCriaTabelaLog(const QString& Tabela) {
  // With no engine set, the clause is left out and the server's default applies.
  const QString motor = MotorTabelas.isEmpty() ? QString() : QStringLiteral(" engine=") + MotorTabelas;
  return QStringLiteral("create table if not exists ") + Tabela +
         QStringLiteral(" (Recno int not null auto_increment primary key, Sistema varchar(20), "
                        "Data datetime, Usuario varchar(40), Operacao varchar(30), Detalhe blob, "
                        "empresa varchar(15))") +
         motor;
}

void CriaTabelaLog(const QString& Tabela, TZConnection* Conexao) {
  TZConnection* global = &kv::sql::modulo().Rede;
  TZConnection* rede = Conexao ? Conexao : global;
  QString tabela = Tabela;
  if (tabela.isEmpty()) {
    const MomentoServidor agora = AgoraServidor(rede);
    // Without the server's answer the table named at the last reading stays.
    if (agora.DoServidor) TrocaTabelaLogAtual(NomeTabelaLog(agora));
    tabela = agora.DoServidor ? NomeTabelaLog(agora) : tabelaLogLida();
  }
  // Still empty when the server gave no date and no table had been named before.
  if (tabela.isEmpty()) return;
  ExecutaSql(ComandoCriaTabelaLog(tabela), rede, false);
  // A table of an older version gets the columns it lacks.
  static const char* const colunas[][2] = {{"Sistema", "varchar(20)"}, {"Data", "datetime"},
                                           {"Usuario", "varchar(40)"}, {"Operacao", "varchar(30)"},
                                           {"Detalhe", "blob"},        {"empresa", "varchar(15)"}};
  TZQuery q(rede);
  q.SetParamCheck(false);
  // No rows are needed: the empty result still carries the columns, which FindField looks up
  // below.
  q.SQL.Add(QStringLiteral("select * from ") + tabela + QStringLiteral(" limit 0"));
  QString erro;
  if (kv::sql::abre(&q, &erro)) {
    for (const auto& c : colunas) {
      if (!q.FindField(QLatin1String(c[0])))
        ExecutaSql(QStringLiteral("alter table ") + tabela + QStringLiteral(" add ") + QLatin1String(c[0]) +
                       u' ' + QLatin1String(c[1]),
                   rede, false);
    }
  }
  // The program's clock follows the main connection's server only.
  if (rede == global) AtualizaDataHoraServidor();
}
