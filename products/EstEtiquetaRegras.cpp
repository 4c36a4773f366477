/*
 * Builds a batch of product labels in a work table, taking the products from estoque, where
 * codbarra holds how many labels each is to get. PreparaLote runs the whole path: it can first
 * fill codbarra from the period's documents or with one for every product, then reads the products
 * above zero, turns each into rows by related unit, by grid cell or as it stands, and writes the
 * rows through Tmp. Counts and products are handled through Rede, rows through Tmp, so the two
 * sides are posted separately. The remaining functions supply its conditions and column lists,
 * tell whether grids or related units exist, and keep two window openers that must be registered
 * before they can be called.
 */
#include "products/EstEtiquetaRegras.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "common/core/CasasDecimais.h"
#include "common/core/Dinheiro.h"
#include "db/GradeMovimentoLinha.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"

namespace etqcad {

namespace {

// The document kinds as one text for locate(m.tipo,:tipos)>0 in the grid query: in "4,2" kind 2 is
// found at position 3 and kind 3 at 0, so it is left out. With neither flag set the answer is
// still "4"; PreparaLote asks only when one of them is.
QString tiposEtq(const OpcoesLote& O) {
  if (O.Compras && O.EntradasInternas) return QStringLiteral("4,2");
  return O.Compras ? QStringLiteral("2") : QStringLiteral("4");
}

// The kinds and the period of the documents, with their values.
QString condicaoDocumentosEtq(const OpcoesLote& O, ParametrosSql& P, const QString& Alias) {
  // Alias goes in front of each column with its dot, as "v.". A date adds its marker and its
  // parameter together, so P matches the text returned; an invalid date adds neither and leaves
  // that side of the period open.
  QString c;
  if (O.Compras && O.EntradasInternas)
    c = QStringLiteral("(%1tipo='4' or %1tipo='2')").arg(Alias);
  else
    c = QStringLiteral("(%1tipo='%2')").arg(Alias, O.Compras ? QStringLiteral("2") : QStringLiteral("4"));
  if (O.Inicio.isValid()) {
    c += QStringLiteral(" and %1data>=:inicio").arg(Alias);
    P << ParametroSql{QStringLiteral("inicio"), O.Inicio};
  }
  if (O.Fim.isValid()) {
    c += QStringLiteral(" and %1data<=:fim").arg(Alias);
    P << ParametroSql{QStringLiteral("fim"), O.Fim};
  }
  return c;
}

// A column absent from the result set reads as empty, the same as a null one, so one row builder
// can serve queries with different columns.
QString textoEtq(TDataSet& d, const char* campo) {
  TField* f = d.FindField(QString::fromLatin1(campo));
  return f && !f->IsNull() ? f->AsString() : QString();
}
double numeroEtq(TDataSet& d, const char* campo) {
  TField* f = d.FindField(QString::fromLatin1(campo));
  return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

// The order here is a contract: PreparaLote splits this text at the commas and pairs each name by
// position with its array of values. A column added, removed or moved here needs the same change
// there.
const QString colunasLoteEtq = QStringLiteral(
    "empresa,codigo,codigofornecedor,descricao,local,fantasia,extra1,extra2,extra3,grupo,PrecoPromocao,PrecoRevenda,"
    "PrecoPromocaoRevenda,gradedesc1,gradedesc2,precovenda,qtde");

// One batch row.
struct LinhaLoteEtq {
  QString empresa, codigo, fornecedor, descricao, local, extra1, extra2, extra3, grupo, grade1, grade2;
  // The numbers start at zero. linhaDoProdutoEtq leaves qtde that way, and each branch of
  // PreparaLote sets it before keeping the row.
  double promocao = 0, revenda = 0, promocaoRevenda = 0, preco = 0, qtde = 0;
};

// Fills what all rows of one product share; the branches of PreparaLote copy the result and
// replace what the unit or the cell defines itself. With CodigoFabrica the code may already be the
// factory's here, so code that needs the internal one must read it from the product again.
LinhaLoteEtq linhaDoProdutoEtq(TDataSet& p, const OpcoesLote& O) {
  LinhaLoteEtq l;
  l.empresa = textoEtq(p, "empresa");
  l.codigo = O.CodigoFabrica ? CodigoNoLote(textoEtq(p, "codigofornecedor"), textoEtq(p, "codigo"))
                            : textoEtq(p, "codigo");
  l.fornecedor = textoEtq(p, "codigofornecedor");
  // The label's own description wins; one that is empty or only spaces gives way to the product's.
  const QString etiqueta = textoEtq(p, "descricaoetiqueta");
  l.descricao = etiqueta.trimmed().isEmpty() ? textoEtq(p, "descricao") : etiqueta;
  l.local = textoEtq(p, "localizacao");
  l.extra1 = textoEtq(p, "estoqueextra1");
  l.extra2 = textoEtq(p, "estoqueextra2");
  l.extra3 = textoEtq(p, "estoqueextra3");
  l.grupo = textoEtq(p, "grupo");
  l.promocao = numeroEtq(p, "precopromocao");
  l.revenda = numeroEtq(p, "precorevenda");
  l.promocaoRevenda = numeroEtq(p, "precopromocaorevenda");
  l.preco = numeroEtq(p, "precovenda");
  return l;
}

// A related unit's label shows what the till charges for its barcode: the
// unit's own prices, or, where it has no sale price of its own, the product's
// for the units it holds (a pack of 6 at 10,00 is 60,00, never 10,00).
void precosDaUnidadeEtq(TDataSet& u, LinhaLoteEtq& l) {
  // Pointers to the row's prices, in the same order as the columns below; the loop pairs them by
  // index, so both lists must change together.
  double* const precos[] = {&l.preco, &l.promocao, &l.revenda, &l.promocaoRevenda};
  // A sale price above zero switches all four prices to the unit's, so a promotion of zero there
  // replaces the product's promotion and is not filled in from it.
  if (numeroEtq(u, "uvenda") > 0) {
    const char* const colunas[] = {"uvenda", "upromocao", "urevenda", "upromocaorevenda"};
    for (int i = 0; i < 4; ++i) *precos[i] = numeroEtq(u, colunas[i]);
    return;
  }
  // The row still holds the product's prices at this point, so each is multiplied once by the
  // units held. A missing or zero relation leaves them as they are.
  const double relacao = numeroEtq(u, "relacao");
  if (relacao > 0)
    for (double* p : precos) *p = double(DinheiroVezes(Currency(*p), relacao));
}

}  // namespace

// The factory code is used only when it fits the batch column whole, never cut: one character over
// the width gives the internal code. An empty factory code fits too and is returned empty.
QString CodigoNoLote(const QString& Fabrica, const QString& Interno) {
  return Fabrica.size() <= LarguraCodigoLote ? Fabrica : Interno;
}

// The same width test as CodigoNoLote, written for SQL; the two must change together. A null code
// counts as empty and passes.
QString CondicaoFabricaCabeNoLote() {
  return QStringLiteral("char_length(coalesce(codigofornecedor,''))<=") + QString::number(LarguraCodigoLote);
}

QString CamposProdutoLote() {
  return QStringLiteral(
      "recno,empresa,codigo,codigofornecedor,descricao,descricaoetiqueta,localizacao,estoqueextra1,estoqueextra2,"
      "estoqueextra3,grupo,precovenda,precorevenda,precopromocao,precopromocaorevenda,saldo,codbarra");
}

bool TemGrade(TZConnection* Rede) {
  TZQuery q(Rede);
  AbreConsultaParametros(&q, Rede, QStringLiteral("select recno from grade limit 1"), {});
  return q.Active() && !q.IsEmpty();
}

// With IgnoraAusencia the answer is yes without a query; otherwise one row in estoqueunidade is
// enough.
bool UnidadesRelacionadasEmUsoEtiqueta(TZConnection* Rede, bool IgnoraAusencia) {
  if (IgnoraAusencia) return true;
  TZQuery q(Rede);
  AbreConsultaParametros(&q, Rede, QStringLiteral("select recno from estoqueunidade limit 1"), {});
  return q.Active() && !q.IsEmpty();
}

QString SemUnidadeRelacionadaTexto(const QString& Usuario) {
  return Usuario + QStringLiteral(", não existem itens definidos na tabela de unidade relacionada !!!");
}

QString CondicaoComEtiqueta(const QString& Condicao) {
  QString c = QStringLiteral(" where CodBarra>0");
  // Only the text after the first "where " is kept, 6 being the length of that word and its space.
  // For example, "where grupo='A' or grupo='B'" gives " where CodBarra>0 and (grupo='A' or
  // grupo='B')". Text without "where " adds no condition.
  const qsizetype w = Condicao.indexOf(QLatin1String("where "), 0, Qt::CaseInsensitive);
  const QString resto = w < 0 ? QString() : Condicao.mid(w + 6).trimmed();
  // The filter whole and apart, so an "or" in it cannot widen the list.
  if (!resto.isEmpty()) c += QStringLiteral(" and (") + resto + u')';
  return c;
}

QString SqlProdutosComEtiqueta(const QString& Condicao) {
  return QStringLiteral("select ") + CamposProdutoLote() + QStringLiteral(" from estoque") +
         CondicaoComEtiqueta(Condicao);
}

namespace {
// The opener lives in a function's static, built on first use, so it can be registered even while
// other globals are still being initialised.
AberturaGerador& aberturaGeradorEtq() {
  static AberturaGerador a;
  return a;
}
AberturaConfigEtiqueta& aberturaConfigEtq() {
  static AberturaConfigEtiqueta a;
  return a;
}
}  // namespace

void DefineAberturaGerador(AberturaGerador a) { aberturaGeradorEtq() = std::move(a); }
bool TemGerador() { return static_cast<bool>(aberturaGeradorEtq()); }
// Does nothing when no opener was registered; TemGerador tells beforehand.
void AbreGerador(bool CodigoFabrica) {
  if (aberturaGeradorEtq()) aberturaGeradorEtq()(CodigoFabrica);
}
void DefineAberturaConfigEtiqueta(AberturaConfigEtiqueta a) { aberturaConfigEtq() = std::move(a); }
bool TemConfigEtiqueta() { return static_cast<bool>(aberturaConfigEtq()); }
void AbreConfigEtiqueta() {
  if (aberturaConfigEtq()) aberturaConfigEtq()();
}

ResultadoLote PreparaLote(TZConnection* Rede, TZConnection* Tmp, const QString& TabelaLote,
                          const QString& TabelaCodBarra, const OpcoesLote& O,
                          const std::function<void(int, int)>& Progresso) {
  ResultadoLote r;
  ExecutaSqlLancamento(QStringLiteral("delete from ") + TabelaLote, {}, Tmp);
  ExecutaSqlLancamento(QStringLiteral("delete from ") + TabelaCodBarra, {}, Tmp);

  const bool documentos = O.Compras || O.EntradasInternas;
  if (documentos) {
    // Every product to zero and the period's quantities summed per product, together;
    // each item in its product's units, as it entered the stock (2 boxes of 12
    // are 24 labels); whole labels of each sum on the quantity's places (three
    // entries of 0,3, 2,3 and 0,4 are 3 labels, not the 2 of 2,9999999999999996).
    // A line removed from the document (kind R) brought nothing in.
    ParametrosSql p;
    // The prefix is needed because venda and vendadet are joined below and both have tipo and
    // data; without it the columns would be ambiguous. Here the document's own kind and date
    // decide.
    const QString cond = condicaoDocumentosEtq(O, p, QStringLiteral("v."));
    ExecutaLancamento(
        [&] {
          // The join below touches only products with lines in the period, so without this reset
          // the others would keep an earlier count and enter the batch.
          ExecutaSqlLancamento(QStringLiteral("update estoque set codbarra=0"), {}, Rede);
          ExecutaSqlLancamento(
              QStringLiteral("update estoque e join (select d.codigo,d.empresa,sum(d.qtde*if(d.qtderelacionada>0,"
                             "d.qtderelacionada,1)) as qtde from venda v "
                             "join vendadet d on d.numero=v.numero and d.empresa=v.empresa where "
                             "coalesce(d.tipo,'')<>'R' and ") +
                  cond +
                  QStringLiteral(" group by d.codigo,d.empresa) s on s.codigo=e.codigo and s.empresa=e.empresa "
                                 "set e.codbarra=truncate(round(s.qtde,4),0)"),
              p, Rede);
        },
        Rede);
  }
  // Runs after the documents' count and replaces it: every product then passes CodBarra>0, and
  // only Condicao narrows the list.
  if (O.UmaEtiqueta) ExecutaSqlLancamento(QStringLiteral("update estoque set codbarra=1"), {}, Rede);

  TZQuery produtos(Rede);
  AbreConsultaParametros(&produtos, Rede, SqlProdutosComEtiqueta(O.Condicao), {});
  const int total = produtos.RecordCount();
  // Counts the products read, not the labels' rows: 3 products with 4 kept cells each give
  // Produtos 3 and Linhas 12.
  r.Produtos = total;
  ExecutaSqlLancamento(QStringLiteral("delete from ") + TabelaLote, {}, Tmp);

  std::vector<LinhaLoteEtq> linhas;
  std::vector<std::pair<QString, double>> zerar;  // the product and the count read
  TZQuery detalhe(Rede);
  int n = 0;
  for (produtos.First(); !produtos.Eof(); produtos.Next()) {
    if (Progresso) Progresso(++n, total);
    const LinhaLoteEtq base = linhaDoProdutoEtq(produtos, O);
    const QString recno = textoEtq(produtos, "recno");
    // One row per related unit that has a factory code. The quantity is how many whole units the
    // balance fills: a balance of 25 in units of 12 is 2,0833, so 2 labels. A unit of size zero
    // makes the division null, which reads as 0.
    if (O.UnidadeRelacionada) {
      AbreConsultaParametros(
          &detalhe, Rede,
          QStringLiteral(
              "select u.codigofornecedor as ucf,u.descricao as udesc,truncate(round(e.saldo/u.qtde,4),0) as q,"
              "u.qtde as relacao,u.precovenda as uvenda,u.precopromocao as upromocao,u.precorevenda as urevenda,"
              "u.precopromocaorevenda as upromocaorevenda "
              "from estoque e inner join estoqueunidade u on u.id_estoque=e.recno and "
              "u.codigofornecedor<>'' where e.codigo=:codigo and e.empresa=:empresa order by u.recno"),
          {{QStringLiteral("codigo"), textoEtq(produtos, "codigo")},
           {QStringLiteral("empresa"), textoEtq(produtos, "empresa")}});
      for (detalhe.First(); !detalhe.Eof(); detalhe.Next()) {
        LinhaLoteEtq l = base;
        // The internal code again, since base may carry the product's factory code; the unit's own
        // goes in the supplier column.
        l.codigo = textoEtq(produtos, "codigo");
        l.fornecedor = textoEtq(detalhe, "ucf");
        const QString ud = textoEtq(detalhe, "udesc");
        l.descricao = ud.trimmed().isEmpty() ? textoEtq(produtos, "descricao") : ud;
        precosDaUnidadeEtq(detalhe, l);
        // Unless one label each was asked for, a balance too small for one whole unit gives 0 and
        // the unit gets no row.
        l.qtde = O.UmaEtiqueta ? 1 : numeroEtq(detalhe, "q");
        if (l.qtde > 0) linhas.push_back(l);
      }
      // Related units take precedence: neither the grid branch nor the Zerar list below is reached
      // for this product.
      continue;
    }
    if (O.PorGrade) {
      // ColunaOrdem is only compared with known names and never joined into the SQL; any other
      // name sorts by the first grid description.
      QString ordem = QStringLiteral(" order by DescGrade1");
      if (O.ColunaOrdem.compare(QLatin1String("saldo"), Qt::CaseInsensitive) == 0)
        ordem = QStringLiteral(" order by saldo");
      else if (O.ColunaOrdem.compare(QLatin1String("codigofornecedor"), Qt::CaseInsensitive) == 0)
        ordem = QStringLiteral(" order by codigofornecedor");
      ParametrosSql p{{QStringLiteral("recno"), recno}};
      bool abre = true;
      QString sql;
      if (documentos) {
        // Empty dates select no movement; a removed line's cells brought nothing in,
        // as in the per-product count.
        abre = O.Inicio.isValid() && O.Fim.isValid();
        // These parameters belong to the documents' query alone; the balance query below uses just
        // recno.
        p << ParametroSql{QStringLiteral("tipos"), tiposEtq(O)} << ParametroSql{QStringLiteral("inicio"), O.Inicio}
          << ParametroSql{QStringLiteral("fim"), O.Fim};
        sql = QStringLiteral(
            "select g.recno,g.codigofornecedor,sum(m.qtde) as saldo,d1.gradedesc1 as DescGrade1,"
            "d2.gradedesc2 as DescGrade2 from grademovimento m join vendadet d on m.tabela='vendadet' and "
            "d.recno=m.id_vendadet and "
            "coalesce(d.tipo,'')<>'R' and d.data>=:inicio and d.data<=:fim join grade g on g.recno=m.id_grade and g.id_estoque=:recno "
            "left join gradedesc1 d1 on d1.recno=g.id_gradedesc1 left join gradedesc2 d2 on "
            "d2.recno=g.id_gradedesc2 where locate(m.tipo,:tipos)>0 group by d1.gradedesc1,d2.gradedesc2");
      } else {
        // Each cell's balance as the grid counts it (its recounts included, a
        // production order's entry once concluded), each sum whole.
        sql = QStringLiteral(
                  "select g.recno,g.codigofornecedor,coalesce(round(s.entradas),0)-coalesce(round(s.saidas),0) as "
                  "saldo,d1.gradedesc1 as DescGrade1,d2.gradedesc2 as DescGrade2 from grade g left join (select "
                  "m.id_grade,") +
              gradelinha::SomasDaGrade(QStringLiteral("m"), QStringLiteral("pr")) +
              QStringLiteral(
                  " from grademovimento m inner join grade gm on gm.recno=m.id_grade and gm.id_estoque=:recno left "
                  "join produtos pr on pr.recno=m.id_vendadet and m.tabela='produtos' where m.tipo<>'' and "
                  "m.tipo<>3 group by m.id_grade) s on s.id_grade=g.recno left join gradedesc1 d1 on "
                  "d1.recno=g.id_gradedesc1 left join gradedesc2 d2 on d2.recno=g.id_gradedesc2 where "
                  "g.id_estoque=:recno");
      }
      if (abre && AbreConsultaParametros(&detalhe, Rede, sql + ordem, p))
        for (detalhe.First(); !detalhe.Eof(); detalhe.Next()) {
          LinhaLoteEtq l = base;
          const QString cf = textoEtq(detalhe, "codigofornecedor");
          // A cell's own factory code replaces the product's; a blank one keeps it.
          if (!cf.trimmed().isEmpty()) l.fornecedor = cf;
          l.grade1 = textoEtq(detalhe, "DescGrade1");
          l.grade2 = textoEtq(detalhe, "DescGrade2");
          // Whole labels of the balance the movements add up to, on its places.
          l.qtde = O.UmaEtiqueta ? 1 : std::trunc(NasCasas(numeroEtq(detalhe, "saldo"), CasasQuantidade));
          if (l.qtde > 0) linhas.push_back(l);
        }
    } else {
      LinhaLoteEtq l = base;
      // The count is above zero here, as the product query selected on it, so no test is needed
      // before keeping the row.
      l.qtde = numeroEtq(produtos, "codbarra");
      linhas.push_back(l);
    }
    // Keeps the count as read, for the comparison made when it is cleared at the end.
    if (O.Zerar && numeroEtq(produtos, "codbarra") > 0) zerar.emplace_back(recno, numeroEtq(produtos, "codbarra"));
  }

  // Written 500 rows a statement, every value bound.
  const QStringList colunas = colunasLoteEtq.split(u',');
  constexpr size_t porComando = 500;
  ExecutaLancamento(
      [&] {
        for (size_t ini = 0; ini < linhas.size(); ini += porComando) {
          // The last group takes what is left: 1200 rows go as 500, 500 and 200. With no rows the
          // loop sends nothing.
          const size_t fim = std::min(linhas.size(), ini + porComando);
          QStringList grupos;
          ParametrosSql ps;
          for (size_t i = ini; i < fim; ++i) {
            const LinhaLoteEtq& l = linhas[i];
            // The suffix counts from the start of the statement, so names such as codigo_0 are
            // unique within it and start over in the next.
            const QString n = QString::number(i - ini);
            QStringList marcas;
            for (const QString& c : colunas) marcas << u':' + c + u'_' + n;
            grupos << u'(' + marcas.join(u',') + u')';
            const QVariant valores[] = {l.empresa,  l.codigo,   l.fornecedor, l.descricao,       l.local,
                                        O.Fantasia, l.extra1,   l.extra2,     l.extra3,          l.grupo,
                                        l.promocao, l.revenda,  l.promocaoRevenda, l.grade1,     l.grade2,
                                        l.preco,    l.qtde};
            for (qsizetype k = 0; k < colunas.size(); ++k)
              ps << ParametroSql{colunas[k] + u'_' + n, valores[k]};
          }
          ExecutaSqlLancamento(QStringLiteral("insert into ") + TabelaLote + QStringLiteral(" (") + colunasLoteEtq +
                                   QStringLiteral(") values ") + grupos.join(u','),
                               ps, Tmp);
        }
      },
      Tmp);
  r.Linhas = static_cast<int>(linhas.size());
  // Clearing comes last: an exception while the rows are written leaves the function before this
  // point, with the counts still there for another try. A count read as 5 and since changed to 8
  // stays 8.
  if (!zerar.empty())
    ExecutaLancamento(
        [&] {
          // Only a count still as the batch read it: one another workstation
          // typed since is for its next batch and stays.
          for (const auto& [recno, lida] : zerar)
            ExecutaSqlLancamento(QStringLiteral("update estoque set codbarra=0 where recno=:recno and codbarra=:lida"),
                                 {{QStringLiteral("recno"), recno}, {QStringLiteral("lida"), lida}}, Rede);
        },
        Rede);
  return r;
}

}  // namespace etqcad
