#include "db/FechamentoCaixaMarcas.h"

#include <QList>
#include <QStringList>

#include "db/GenericoDb_Apoio.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvBancoQuery.h"

namespace {

// What every closing leaves out, those made before the marks existed among
// them (they counted the change vouchers given, and are marked with what they
// counted). The change handed back stays in: it left the till's cash, as the
// till's balance per form and the balance of a withdrawal count it.
QString exclusoesDeTodoFechamento() {
  return QStringLiteral(
      " and left(coalesce(Documento,''),4)<>'CV -' and coalesce(Documento,'') not like '%CV(%'"
      " and coalesce(FormaPagamento,'')<>'( # ) Troca de Mercadoria'");
}

}  // namespace

QString ExclusoesFechamentoCaixa() { return exclusoesDeTodoFechamento() + ForaDosValesTrocaDados(); }

QString ForaDosValesTrocaDados() { return QStringLiteral(" and coalesce(NumeroDocumento,'')<>'VALE TROCA'"); }

QString MovimentoDoFechamento(const QString& Movimento, const QString& Fechamento) {
  return QStringLiteral(" and %1.Operador=%2.Operador and %1.NumeroCaixa=%2.NumeroCaixa and "
                        "%1.ApuradoTurno=%2.inicioturno")
      .arg(Movimento, Fechamento);
}

int MarcaMovimentosDeFechamentosSemMarca(TZConnection* Conexao, const QString& Empresa, const QString& Inicio,
                                         const QString& Fim) {
  if (!kvschema::TemColuna(Conexao, QStringLiteral("caixa"), QStringLiteral("ApuradoTurno")) ||
      !kvschema::TemColuna(Conexao, QStringLiteral("apurado"), QStringLiteral("fimturno")))
    return 0;
  const bool daEmpresa = !Empresa.isEmpty();
  // The closings without a marked movement, read first: the movements are then
  // marked closing by closing, in the order they were made.
  QString quais;
  if (daEmpresa) quais = QStringLiteral(" and a.Empresa=:e");
  if (daEmpresa && !Inicio.isEmpty()) quais += QStringLiteral(" and a.Data>=:di");
  if (daEmpresa && !Fim.isEmpty()) quais += QStringLiteral(" and a.Data<=:df");
  TZQuery semMarca(Conexao);
  semMarca.SQL.SetText(QStringLiteral(
      "select Operador,NumeroCaixa,date_format(inicioturno,'%Y-%m-%d %H:%i:%s') as inicio,"
      "date_format(fimturno,'%Y-%m-%d %H:%i:%s') as fim from apurado a where inicioturno is not null and fimturno "
      "is not null") + quais + QStringLiteral(" and not exists (select 1 from caixa c where 1=1") +
                       (daEmpresa ? QStringLiteral(" and c.Empresa=a.Empresa") : QString()) +
                       MovimentoDoFechamento(QStringLiteral("c"), QStringLiteral("a")) +
                       QStringLiteral(") order by recno"));
  if (daEmpresa) semMarca.ParamByName(QStringLiteral("e"))->SetAsString(Empresa);
  if (daEmpresa && !Inicio.isEmpty()) semMarca.ParamByName(QStringLiteral("di"))->SetAsString(Inicio);
  if (daEmpresa && !Fim.isEmpty()) semMarca.ParamByName(QStringLiteral("df"))->SetAsString(Fim);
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
  const auto marca = [&] {
    marcados = 0;
    for (const Fechamento& f : fechamentos) {
      TZQuery m(Conexao);
      m.SQL.SetText(QStringLiteral("update caixa set ApuradoTurno=:ini where Operador=:op and NumeroCaixa=:cx "
                                   "and ApuradoTurno is null and DataHoraEmissao>=:ini and DataHoraEmissao<=:fim") +
                    (daEmpresa ? QStringLiteral(" and Empresa=:e") : QString()) + exclusoesDeTodoFechamento());
      m.ParamByName(QStringLiteral("ini"))->SetAsString(f.Inicio);
      m.ParamByName(QStringLiteral("op"))->SetAsString(f.Operador);
      m.ParamByName(QStringLiteral("cx"))->SetAsString(f.Caixa);
      m.ParamByName(QStringLiteral("fim"))->SetAsString(f.Fim);
      if (daEmpresa) m.ParamByName(QStringLiteral("e"))->SetAsString(Empresa);
      m.ExecSQL();
      marcados += int(m.RowsAffected());
    }
  };
  // A capture or an incorporation marks inside the transaction that brought
  // the rows in.
  if (Conexao->InTransaction() && !EmLancamento(Conexao)) marca();
  else ExecutaLancamento(marca, Conexao);
  return marcados;
}
