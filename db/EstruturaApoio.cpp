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

}  // namespace kv::estrutura
