/*
 * Turns a product's related units into a choice of unit, quantity and price, either from a read
 * barcode or from a grid row. Both ways end in a filled LinhaUnidadeRelacionada that
 * EscolheLinhaUnidade reduces to one result, its price picked through the kind-to-column mapping.
 * The queries run on the shared connection from rede(), while the mapping, choice and presentation
 * functions work only on their arguments. No state is kept between calls.
 */
#include "products/EstUnidadeRelacionadaRegras.h"

#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"

namespace {

using kvrede::rede;

}  // namespace

// The codes here and in TipoDaColuna mirror each other, so a new price kind has to be added to
// both and to PrecoDoTipo.
QString ColunaDoTipoPreco(const QString& Tipo) {
  if (Tipo == QLatin1String("2")) return QStringLiteral("precopromocao");
  if (Tipo == QLatin1String("3")) return QStringLiteral("precorevenda");
  if (Tipo == QLatin1String("4")) return QStringLiteral("precopromocaorevenda");
  return QStringLiteral("precovenda");
}

// Compares whole names after lowercasing, so PrecoRevenda gives "3", while a column such as
// descricao leaves the kind already in force.
QString TipoDaColuna(const QString& Campo, const QString& Atual) {
  const QString c = Campo.toLower();
  if (c == QLatin1String("precopromocaorevenda")) return QStringLiteral("4");
  if (c == QLatin1String("precorevenda")) return QStringLiteral("3");
  if (c == QLatin1String("precopromocao")) return QStringLiteral("2");
  if (c == QLatin1String("precovenda")) return QStringLiteral("1");
  return Atual;
}

double PrecoDoTipo(const LinhaUnidadeRelacionada& Linha, const QString& Tipo) {
  const QString coluna = ColunaDoTipoPreco(Tipo);
  // Choosing by column name rather than by kind lets an unknown or empty Tipo inherit the
  // precovenda default of ColunaDoTipoPreco.
  double preco = coluna == QLatin1String("precopromocao")          ? Linha.PrecoPromocao
                 : coluna == QLatin1String("precorevenda")         ? Linha.PrecoRevenda
                 : coluna == QLatin1String("precopromocaorevenda") ? Linha.PrecoPromocaoRevenda
                                                                   : Linha.PrecoVenda;
  // Zero counts as not priced: kind "3" with PrecoRevenda 0 and PrecoVenda 12.50 gives 12.50. The
  // result is still 0 when PrecoVenda is 0 too.
  if (preco == 0) preco = Linha.PrecoVenda;
  return preco;
}

ResultadoUnidadeRelacionada EscolheLinhaUnidade(const LinhaUnidadeRelacionada& Linha, const QString& Tipo) {
  ResultadoUnidadeRelacionada r;
  r.Descricao = Linha.Descricao.trimmed();
  r.IdEstoque = Linha.IdEstoque;
  r.Unidade = Linha.Unidade;
  r.Qtde = Linha.Qtde;
  r.Preco = PrecoDoTipo(Linha, Tipo);
  return r;
}

ResultadoUnidadeRelacionada UnidadePeloCodigo(const QString& Empresa, const QString& Codigo, const QString& Tipo) {
  // The unit's product is of the company as it stands now: the company the row
  // copied when it was made stays behind when the product moves to another
  // company, and the barcode would sell that company's product here (the same
  // place the barcode checks look in).
  TZQuery q(rede());
  // Ordering by recno makes a repeated barcode resolve the same way each time: of rows 7 and 12
  // with one code, row 7 wins.
  AbreConsultaParametros(
      &q, rede(),
      QStringLiteral("select u.descricao,u.id_estoque,u.unidade,u.qtde,u.precovenda,u.precopromocao,u.precorevenda,"
                     "u.precopromocaorevenda from estoqueunidade u inner join estoque e on e.recno=u.id_estoque "
                     "where e.empresa=:empresa and u.codigofornecedor=:codigo order by u.recno limit 0,1"),
      {{QStringLiteral("empresa"), Empresa}, {QStringLiteral("codigo"), Codigo}});
  // A query that did not open and a code with no match look the same to the caller: a default
  // result, for which vazio() is true.
  if (!q.Active() || q.IsEmpty()) return {};
  LinhaUnidadeRelacionada l;
  l.Descricao = q.FieldByName(QStringLiteral("descricao"))->AsString();
  l.IdEstoque = q.FieldByName(QStringLiteral("id_estoque"))->AsString();
  l.Unidade = q.FieldByName(QStringLiteral("unidade"))->AsString();
  l.Qtde = q.FieldByName(QStringLiteral("qtde"))->AsFloat();
  l.PrecoVenda = q.FieldByName(QStringLiteral("precovenda"))->AsFloat();
  l.PrecoPromocao = q.FieldByName(QStringLiteral("precopromocao"))->AsFloat();
  l.PrecoRevenda = q.FieldByName(QStringLiteral("precorevenda"))->AsFloat();
  l.PrecoPromocaoRevenda = q.FieldByName(QStringLiteral("precopromocaorevenda"))->AsFloat();
  return EscolheLinhaUnidade(l, Tipo);
}

// Needs just one row, so it stops at the first instead of counting.
bool TemUnidadesRelacionadas(const QString& Recno) {
  return !PegaValorSql(QStringLiteral("select recno from estoqueunidade where id_estoque=") + EntreAspas(Recno) +
                           QStringLiteral(" limit 0,1"),
                       rede())
              .isEmpty();
}

QString SqlUnidadesRelacionadas(const QString& Recno, const QString& UnidadeProduto) {
  // The product's unit is a quoted constant repeated on each row, not a column: for UN, UndRelacao
  // reads " x UN".
  return QStringLiteral("select *,") + EntreAspas(QStringLiteral(" x ") + UnidadeProduto) +
         QStringLiteral(" as UndRelacao from estoqueunidade where id_estoque=") + EntreAspas(Recno) +
         QStringLiteral(" order by unidade");
}

ApresentacaoUnidades ApresentaUnidades(const QString& DescricaoProduto, const LinhaUnidadeRelacionada& Primeira) {
  ApresentacaoUnidades a;
  a.Cabecalho = QStringLiteral("Unidades relacionadas a [") + DescricaoProduto + u']';
  // Only the first row is weighed, so a promotional price found solely on a later row does not
  // turn this flag on.
  a.Promocao = Primeira.PrecoPromocao > 0;
  a.Revenda = Primeira.PrecoRevenda > 0;
  a.PromocaoRevenda = Primeira.PrecoPromocaoRevenda > 0;
  a.Aviso = QStringLiteral("Para utilizar a unidade padrão cadastrada no estoque tecle (esc)");
  // The hint about placing the cursor on a price is added only when there is an extra price column
  // to choose from.
  if (a.Promocao || a.Revenda || a.PromocaoRevenda)
    a.Aviso += QStringLiteral("\nPosicione o cursor no preço desejado e tecle <enter>");
  return a;
}
