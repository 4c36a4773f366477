// The activity log: one row per operation in the table of the current month.
#include "db/UntFuncoesGenericas_Log.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/EstruturaTabelas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Interno.h"

void GravaLogBanco(const QString& Operacao, const QString& Detalhe, const QString& Usuario) {
  // Without the connection module there is no log to write to.
  if (!KvDb) return;
  const QString operacao = TiraEspacos(Operacao.left(30));
  // The row carries the time it is written.
  const MomentoServidor agora = AgoraServidor(&KvDb->Rede);
  const QString detalhe = TiraEspacos(Detalhe);
  const QString anterior = TabelaLogAtual;
  TabelaLogAtual = NomeTabelaLog(agora);
  if (detalhe.isEmpty()) return;
  // A new month (the program ran past its end) gets its table before the first row.
  if (TabelaLogAtual != anterior) CriaTabelaLog();
  const bool erro = operacao == QLatin1String("ERRO");
  const QString usuario = erro ? operacao : PrimeiroPreenchido(Usuario, PrimeiraMaiuscula(ApelidoLogado));
  const QString sql = QStringLiteral("insert into ") + NomeTabelaLog(agora) +
                      QStringLiteral(" (Sistema,Data,Usuario,Operacao,Detalhe,Empresa) ") +
                      QStringLiteral(" VALUES (") + EntreAspas(PrimeiraMaiuscula(Variaveis->NomeModulo).left(20)) +
                      u',' + DataHoraSql(agora.DataHoraTexto) + u',' + EntreAspas(usuario) + u',' +
                      EntreAspas(erro ? operacao : PrimeiraMaiuscula(operacao).left(30)) + u',' +
                      EntreAspas(QStringLiteral("[Versão:") + VersaoPrograma + QStringLiteral("] [Micro:") +
                                 IdentificacaoMicro + QStringLiteral("]\r\n") + RetiraCaracteresSql(detalhe)) +
                      u',' + EntreAspas(EmpresaLogada) + u')';
  ExecutaSqlSemReplicacao(sql, &KvDb->Rede, !erro, false);
}
