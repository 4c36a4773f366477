#include "common/UntFuncoesGenericas_Reservas.h"

#include "db/KvConnect.h"
#include "db/TabelaTrabalho.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoConexao.h"

void RecalculaReservado() {
  TZConnection propria;
  CopiaConexaoRede(&propria);
  const auto sql = [&](const QString& s) { return ExecutaSqlSemReplicacao(s, &propria); };
  sql(QStringLiteral("drop table if exists saldoreserva"));
  sql(QStringLiteral("update estoque set reservadotmp=0,reservado=0"));
  if (!CriaTabelaTrabalho(QStringLiteral("saldoreserva"),
                          QStringLiteral("select codigo,empresa,unidade,numero,converte,icms, SUM(qtde) as qtde from "
                                         "vendadet where empresa<>'' and empresa is not null and tipo='H' group by "
                                         "codigo,empresa"),
                          sql)) {
    propria.Disconnect();
    return;
  }
  sql(
      QStringLiteral("update saldoreserva inner join venda on saldoreserva.empresa=venda.empresa and "
                     "saldoreserva.numero=venda.numero set converte=1 where venda.pedidofim is not null and "
                     "venda.pedidofim>=venda.data"));
  sql(QStringLiteral("delete from saldoreserva where converte<>'1'"));
  sql(
      QStringLiteral("update estoque inner join saldoreserva on estoque.codigo=saldoreserva.codigo and "
                     "estoque.empresa=saldoreserva.empresa set estoque.reservado=saldoreserva.qtde"));
  propria.Disconnect();
}
