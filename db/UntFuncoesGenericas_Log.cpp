// The activity log: one row per operation in the table of the current month.
#include "db/UntFuncoesGenericas_Log.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/EstruturaTabelas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"

void GravaLogBanco(const QString& Operacao, const QString& Detalhe, const QString& Usuario) {
  // Without the connection module there is no log to write to.
  if (!KvDb) return;
  const QString operacao = TiraEspacos(Operacao.left(30));
  AtualizaDataHoraServidor(&KvDb->Rede);
  const QString detalhe = TiraEspacos(Detalhe);
  const QString anterior = TabelaLogAtual;
  TabelaLogAtual = QStringLiteral("lg") + DataServidorTexto.mid(3, 2) + DataServidorTexto.mid(6, 4);
  if (detalhe.isEmpty()) return;
  // A new month (the program ran past its end) gets its table before the first row.
  if (TabelaLogAtual != anterior) CriaTabelaLog();
  const bool erro = operacao == QLatin1String("ERRO");
  const QString usuario = erro ? operacao : PrimeiroPreenchido(Usuario, PrimeiraMaiuscula(ApelidoLogado));
  const QString sql = QStringLiteral("insert into lg") + DataServidorTexto.mid(3, 2) + DataServidorTexto.mid(6, 4) +
                      QStringLiteral(" (Sistema,Data,Usuario,Operacao,Detalhe,Empresa) ") +
                      QStringLiteral(" VALUES (") + EntreAspas(PrimeiraMaiuscula(Variaveis->NomeModulo).left(20)) +
                      u',' + DataHoraSql(DataHoraServidorTexto) + u',' + EntreAspas(usuario) + u',' +
                      EntreAspas(erro ? operacao : PrimeiraMaiuscula(operacao).left(30)) + u',' +
                      EntreAspas(QStringLiteral("[Versão:") + VersaoPrograma + QStringLiteral("] [Micro:") +
                                 IdentificacaoMicro + QStringLiteral("]\r\n") + RetiraCaracteresSql(detalhe)) +
                      u',' + EntreAspas(EmpresaLogada) + u')';
  ExecutaSqlSemReplicacao(sql, &KvDb->Rede, !erro, false);
}
