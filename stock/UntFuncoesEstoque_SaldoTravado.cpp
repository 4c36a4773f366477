// The balance check a posting makes on the rows it is about to move: what the
// screens checked when the items were entered is read again under lock, so two
// workstations taking the last unit cannot both pass.
#include <QMap>

#include "common/core/CasasDecimais.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/UntFuncoesEstoque_Interno.h"

using namespace kv::estoque;

QString TextoSaldoTravadoInsuficiente(const QString& Codigo, const QString& Descricao, double Saldo, double Pedido) {
  return QStringLiteral("saldo insuficiente do produto [") + Codigo + u' ' + Descricao.trimmed() +
         QStringLiteral("]: Disponível [ ") + numeroTexto(Saldo) + QStringLiteral(" ] Solicitado [ ") +
         numeroTexto(Pedido) + QStringLiteral(" ]");
}

void ConfereSaldosTravados(const QList<QPair<qint64, double>>& Saidas, SaldosConferidos Quais,
                           TZConnection* Conexao) {
  QMap<qint64, double> porRecno;
  for (const auto& [recno, qtde] : Saidas)
    if (qtde > 0) porRecno[recno] += qtde;
  if (porRecno.isEmpty()) return;
  ParametrosSql p;
  QStringList chaves;
  int k = 0;
  for (auto i = porRecno.cbegin(); i != porRecno.cend(); ++i, ++k) {
    chaves << QStringLiteral(":t%1").arg(k);
    p.append({QStringLiteral("t%1").arg(k), i.key()});
  }
  // By the key only and in ascending recno, as the balances' update takes them.
  const QList<Registro> travados = registros(
      QStringLiteral("select recno,codigo,descricao,saldo,tipoproduto from estoque force index (primary) where recno "
                     "in (") +
          chaves.join(u',') + QStringLiteral(") order by recno for update"),
      p, Conexao);
  for (const Registro& r : travados) {
    const QString tipo = r[QStringLiteral("tipoproduto")];
    const bool conta = Quais == SaldosConferidos::ProdutosEMateriasPrimas
                           ? tipo == QLatin1String("Produto") || tipo == QStringLiteral("Matéria Prima")
                           : tipo.compare(QStringLiteral("Serviço"), Qt::CaseInsensitive) != 0;
    if (!conta) continue;
    const double pedido = porRecno.value(r[QStringLiteral("recno")].toLongLong());
    const double saldo = r.num(QStringLiteral("saldo"));
    if (ComparaNasCasas(saldo, pedido, CasasQuantidade) < 0)
      throw EDatabaseError(
          TextoSaldoTravadoInsuficiente(r[QStringLiteral("codigo")], r[QStringLiteral("descricao")], saldo, pedido));
  }
}
