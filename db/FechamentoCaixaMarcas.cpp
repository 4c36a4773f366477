#include "db/FechamentoCaixaMarcas.h"

#include <QList>
#include <QStringList>

#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvBancoQuery.h"

QString ExclusoesFechamentoCaixa() {
  // The change handed back stays in: it left the till's cash, as the till's
  // balance per form and the balance of a withdrawal count it.
  return QStringLiteral(
      " and left(coalesce(Documento,''),4)<>'CV -' and coalesce(Documento,'') not like '%CV(%'"
      " and coalesce(FormaPagamento,'')<>'( # ) Troca de Mercadoria'");
}

QString MovimentoDoFechamento(const QString& Movimento, const QString& Fechamento) {
  return QStringLiteral(" and %1.Operador=%2.Operador and %1.NumeroCaixa=%2.NumeroCaixa and "
                        "%1.ApuradoTurno=%2.inicioturno")
      .arg(Movimento, Fechamento);
}

int MarcaMovimentosDeFechamentosSemMarca(TZConnection* Conexao) {
  // The closings without a marked movement, read first: the movements are then
  // marked closing by closing, in the order they were made.
  TZQuery semMarca(Conexao);
  semMarca.SQL.SetText(QStringLiteral(
      "select Operador,NumeroCaixa,date_format(inicioturno,'%Y-%m-%d %H:%i:%s') as inicio,"
      "date_format(fimturno,'%Y-%m-%d %H:%i:%s') as fim from apurado a where inicioturno is not null and fimturno "
      "is not null and not exists (select 1 from caixa c where 1=1") +
                       MovimentoDoFechamento(QStringLiteral("c"), QStringLiteral("a")) +
                       QStringLiteral(") order by recno"));
  semMarca.Open();
  struct Fechamento {
    QString Operador, Caixa, Inicio, Fim;
  };
  QList<Fechamento> fechamentos;
  for (semMarca.First(); !semMarca.Eof(); semMarca.Next())
    fechamentos.append({semMarca.Fields(0)->AsString(), semMarca.Fields(1)->AsString(), semMarca.Fields(2)->AsString(),
                        semMarca.Fields(3)->AsString()});
  semMarca.Close();
  int marcados = 0;
  ExecutaLancamento(
      [&] {
        marcados = 0;
        for (const Fechamento& f : fechamentos) {
          TZQuery marca(Conexao);
          marca.SQL.SetText(QStringLiteral("update caixa set ApuradoTurno=:ini where Operador=:op and NumeroCaixa=:cx "
                                           "and ApuradoTurno is null and DataHoraEmissao>=:ini and "
                                           "DataHoraEmissao<=:fim") +
                            ExclusoesFechamentoCaixa());
          marca.ParamByName(QStringLiteral("ini"))->SetAsString(f.Inicio);
          marca.ParamByName(QStringLiteral("op"))->SetAsString(f.Operador);
          marca.ParamByName(QStringLiteral("cx"))->SetAsString(f.Caixa);
          marca.ParamByName(QStringLiteral("fim"))->SetAsString(f.Fim);
          marca.ExecSQL();
          marcados += int(marca.RowsAffected());
        }
      },
      Conexao);
  return marcados;
}
