// The activity log: one row per operation in the table of the current month.
#include "db/UntFuncoesGenericas_Log.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/EstruturaTabelas.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Interno.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"

void GravaLogBanco(const AutorLog& Autor, const QString& Operacao, const QString& Detalhe) {
  // Without a database there is no log to write to.
  TZConnection* rede = Autor.Rede;
  if (!rede) return;
  const QString operacao = TiraEspacos(Operacao.left(30));
  // The row carries the time it is written.
  const MomentoServidor agora = AgoraServidor(rede);
  const QString detalhe = TiraEspacos(Detalhe);
  QString anterior;
  const bool novoMes = TrocaTabelaLogAtual(NomeTabelaLog(agora), &anterior);
  if (detalhe.isEmpty()) return;
  // A new month (the program ran past its end) gets its table before the first row,
  // made on this writer's connection (a worker thread has its own). Inside a
  // posting a table made would commit the transaction half-way: one missing is
  // made on a link of its own to the same server, with all of this link's
  // settings. When that fails (the link refused, the table not made) the
  // posting fails with it and the month counts as not yet begun, so that the
  // next entry, that of the posting tried again, makes the table.
  const bool noLancamento = kv::sql::emLancamento(rede);
  const auto desfazMes = [&] {
    if (novoMes && noLancamento) TrocaTabelaLogAtual(anterior);
  };
  try {
    if (novoMes && noLancamento) {
      const QString tabela = NomeTabelaLog(agora);
      TZQuery q(rede);
      if (!AbreConsultaParametros(&q, rede,
                                  QStringLiteral("select 1 from information_schema.tables where "
                                                 "table_schema=database() and table_name=:kvtabela"),
                                  {{QStringLiteral("kvtabela"), tabela}}) ||
          q.IsEmpty()) {
        TZConnection aParte;
        aParte.Assign(*rede);
        CriaTabelaLog(tabela, &aParte);
        aParte.Disconnect();
      }
    } else if (novoMes) {
      CriaTabelaLog(QString(), rede);
    }
  } catch (...) {
    desfazMes();
    throw;
  }
  const bool erro = operacao == QLatin1String("ERRO");
  const QString usuario = erro ? operacao : Autor.Usuario;
  const QString& modulo = Autor.Modulo;
  const QString& empresa = Autor.Empresa;
  const QString sql = QStringLiteral("insert into ") + NomeTabelaLog(agora) +
                      QStringLiteral(" (Sistema,Data,Usuario,Operacao,Detalhe,Empresa) ") +
                      QStringLiteral(" VALUES (") + EntreAspas(PrimeiraMaiuscula(modulo).left(20)) + u',' +
                      DataHoraSql(agora.DataHoraTexto) + u',' + EntreAspas(usuario) + u',' +
                      EntreAspas(erro ? operacao : PrimeiraMaiuscula(operacao).left(30)) + u',' +
                      EntreAspas(QStringLiteral("[Versão:") + VersaoPrograma + QStringLiteral("] [Micro:") +
                                 IdentificacaoMicro + QStringLiteral("]\r\n") + RetiraCaracteresSql(detalhe)) +
                      u',' + EntreAspas(empresa) + u')';
  try {
    ExecutaSqlSemReplicacao(sql, rede, !erro, false);
  } catch (...) {
    desfazMes();
    throw;
  }
}
