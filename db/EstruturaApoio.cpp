#include "db/EstruturaApoio.h"

#include "common/core/UntFuncoesGenericas.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoErro.h"

namespace kv::estrutura {

TZConnection* local() { return EscolheConexao(&KvDb->Local, &KvDb->Rede); }
TZConnection* tmp() { return EscolheConexao(&KvDb->Tmp, &KvDb->Rede); }

bool executaLocal(const QString& sql) {
  try {
    return ExecutaSqlLocal(sql);
  } catch (const EDatabaseError& e) {
    GravaLog(QStringLiteral("Executa Sql Local"), sql + QStringLiteral("\r\n") + e.Message());
    return false;
  }
}

bool executaLocalEstrutura(const QString& sql) {
  TZConnection* c = local();
  kvschema::ExecutaDireto(c,
                          QStringLiteral("SET @kv_rigor=@@SESSION.innodb_strict_mode, SESSION innodb_strict_mode=0"));
  const bool ok = executaLocal(sql);
  kvschema::ExecutaDireto(c, QStringLiteral("SET SESSION innodb_strict_mode=@kv_rigor"));
  return ok;
}

}  // namespace kv::estrutura
