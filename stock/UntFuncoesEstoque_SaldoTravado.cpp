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

namespace {

// The rows by their keys, bound one by one: "in (:t0,:t1,...)".
QString chavesLigadas(const QList<qint64>& Recnos, ParametrosSql& Parametros) {
  QStringList chaves;
  for (qsizetype k = 0; k < Recnos.size(); ++k) {
    chaves << QStringLiteral(":t%1").arg(k);
    Parametros.append({QStringLiteral("t%1").arg(k), Recnos[k]});
  }
  return QStringLiteral(" in (") + chaves.join(u',') + u')';
}

// The shortage of the first product whose balance, read under lock, does not
// cover what leaves (TextoSaldoTravadoInsuficiente); empty when all do.
QString faltaNosSaldosTravados(const QList<QPair<qint64, double>>& Saidas, SaldosConferidos Quais,
                               TZConnection* Conexao) {
  QMap<qint64, double> porRecno;
  for (const auto& [recno, qtde] : Saidas)
    if (qtde > 0) porRecno[recno] += qtde;
  if (porRecno.isEmpty()) return QString();
  ParametrosSql p;
  // By the key only and in ascending recno, as the balances' update takes them.
  const QList<Registro> travados = registros(
      QStringLiteral("select recno,codigo,descricao,saldo,tipoproduto from estoque force index (primary) where recno") +
          chavesLigadas(porRecno.keys(), p) + QStringLiteral(" order by recno for update"),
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
      return TextoSaldoTravadoInsuficiente(r[QStringLiteral("codigo")], r[QStringLiteral("descricao")], saldo, pedido);
  }
  return QString();
}

}  // namespace

void ConfereSaldosTravados(const QList<QPair<qint64, double>>& Saidas, SaldosConferidos Quais,
                           TZConnection* Conexao) {
  const QString falta = faltaNosSaldosTravados(Saidas, Quais, Conexao);
  if (!falta.isEmpty()) throw EDatabaseError(falta);
}

QMap<qint64, QString> UnidadesTravadas(const QList<qint64>& Recnos, TZConnection* Conexao) {
  QMap<qint64, QString> r;
  if (Recnos.isEmpty()) return r;
  ParametrosSql p;
  for (const Registro& l : registros(QStringLiteral("select recno,coalesce(unidade,'') as unidade from estoque force "
                                                    "index (primary) where recno") +
                                         chavesLigadas(Recnos, p) + QStringLiteral(" order by recno for update"),
                                     p, Conexao))
    r.insert(l[QStringLiteral("recno")].toLongLong(), l[QStringLiteral("unidade")]);
  return r;
}

void ConfereSaidasTravadas(const QList<MovimentoPrevisto>& Movimentos, const QString& Recusa, TZConnection* Conexao) {
  // What each product's row gives and takes, netted: a row that gets back what
  // leaves it (a document switched to its own company) loses nothing.
  QMap<qint64, double> liquido;
  for (const MovimentoPrevisto& m : Movimentos) {
    const QString direcao = DirecaoMovimento(m.Tipo, m.Operacao);
    if (m.Qtde <= 0 || (direcao != QLatin1String("-") && direcao != QLatin1String("+"))) continue;
    const Registro p = registros(QStringLiteral("select recno from estoque where codigo=:c and empresa=:e limit 1"),
                                 {{QStringLiteral("c"), m.Codigo}, {QStringLiteral("e"), m.Empresa}}, Conexao)
                           .value(0);
    if (!p.vazio())
      liquido[p[QStringLiteral("recno")].toLongLong()] += direcao == QLatin1String("-") ? -m.Qtde : m.Qtde;
  }
  QList<QPair<qint64, double>> saidas;
  for (auto i = liquido.cbegin(); i != liquido.cend(); ++i)
    if (i.value() < 0) saidas.append({i.key(), -i.value()});
  const QString falta = faltaNosSaldosTravados(saidas, SaldosConferidos::Estocaveis, Conexao);
  if (!falta.isEmpty()) throw ERecusaLancamento(Recusa + falta + QStringLiteral(" !!!"));
}
