// The purchase cost and the average cost checked against a second computation:
// generated purchases, entries, sales and service orders are costed by the
// routines and, independently, by statements that work the figures out in the
// database from the stored rows; both must agree to the fourth decimal.
#include "stock/tests/EstoqueTeste.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <random>

#include "app/core/FrmVariaveis_Configuracao.h"
#include "stock/UntFuncoesEstoque_Custo.h"

namespace kvtest {
namespace {

// The unit cost of each item of a purchase, from the stored rows alone, with
// the document's value (each line's price times its quantity bought) as the
// divisor of the items without MVA.
QString custoCompraEsperado(const QString& Numero) {
  // The steps run in order: a turns nulls into 0, b and c bring price and discount to stock units,
  // d2 works out the tax substitution s, e2 the line's share of the document, f the header charges
  // per unit. With 2 boxes of 12 at 120, qs is 24 and pb is 10. A lone item (um) takes a header
  // charge whole; with several, lines with MVA use share sha and the others shb. Each step rounds
  // to four places where written, so moving a round can shift the last place. The result is one
  // 'code=cost' row per item.
  return QStringLiteral(R"(
with a as (
  select d.recno, d.codigo, d.qtde q, coalesce(d.qtderelacionada,0) rel, d.precovenda p, d.total t,
         coalesce(d.ipi,0) ipi, coalesce(d.icmssubstituicao,0) qsr, coalesce(d.icms,0) qi,
         coalesce(d.reducaoicmssubstituicao,0) red, coalesce(d.mva,0) mva, coalesce(d.vlacrescimo,0) va,
         coalesce(d.vldesconto,0) vd, coalesce(h.frete,0) fh, coalesce(h.acrescimototal,0) ah,
         coalesce(h.importacao,0) ih, coalesce(h.descontototal,0) dh, coalesce(e.pis,0) pis, coalesce(e.cofins,0) cof,
         (select sum(x.precovenda*x.qtde) from vendadet x
           where x.empresa=d.empresa and x.numero=d.numero and x.maquina<=>d.maquina) n,
         if(h.frete>0 or h.acrescimototal>0 or h.importacao>0,
            (select sum(coalesce(x.total,0)) from vendadet x where x.tipo<>'R' and x.numero=d.numero
              and x.empresa=d.empresa), 0) ti,
         (select count(*) from vendadet x where x.empresa=d.empresa and x.numero=d.numero
           and x.maquina<=>d.maquina)=1 um,
         if(d.icms>0 and e.dificmscusto='T' and est.icmsvenda>0 and d.icms<est.icmsvenda,
            (est.icmsvenda-d.icms)*d.precovenda/100, 0) dif
  from vendadet d join venda h on h.empresa=d.empresa and h.numero=d.numero and h.maquina<=>d.maquina
  join estoque e on e.codigo=d.codigo and e.empresa=d.empresa
  join empresa emp on emp.descricao=d.empresa left join estado est on est.codigo=emp.siglaestado
  where d.numero=')") +
         Numero + QStringLiteral(R"('),
b as (
  select a.*, if(rel>0, q*rel, q) qs,
         if(rel>0, round(p/rel,4), p) pb,
         if(rel>0, round(vd/(q*rel),4), round(vd/q,4)) db from a),
c as (
  select b.*,
         if(rel>0, if(qs>0, round(vd/qs,4), 0), round(vd/q,4)) da,
         if(rel>0, round((pb-db+va/q)*ipi/100/(q*rel),4), round((pb-db+va/q)*ipi/100,4)) ib,
         if(qs>0, t/qs, 0) s1 from b),
d2 as (
  select c.*,
         if(rel>0, if(qs>0, round((p-da)*ipi/100/qs,4), 0), round((p-da)*ipi/100,4)) ia,
         qsr*((s1+s1*mva)-(s1+s1*mva)*red/100)/100 - if(qs<>0,t/qs,0)*qi/100 s from c),
e2 as (
  select d2.*, round(if(ti<>0, if(s>0,s,t)/ti*100, 0),4) sha, if(ti<>0, t/ti, 0)*100 shb from d2),
f as (
  select e2.*,
         if(fh>0, if(um, round(fh/qs,4), round(round(fh*sha/100,4)/qs,4)), 0) fa,
         if(ah>0, if(um, round(ah/qs,4), round(round(ah*sha/100,4)/qs,4)), 0) aa,
         if(ih>0, if(um, round(ih/qs,4), round(round(ih*sha/100,4)/qs,4)), 0) ma,
         if(fh>0, if(um, round(fh/n,4), round(fh*shb/100/n,4)), 0) fb,
         if(ah>0, if(um, round(ah/n,4), round(ah*shb/100/n,4)), 0) ab,
         if(ih>0, if(um, round(ih/n,4), round(ih*shb/100/n,4)), 0) mb from e2)
select concat(codigo,'=',round(
  case when mva>0 then
    case when s>=1 and qs*s>0 then t/qs+s+fa+aa+ma+ia+va+(p-da)*pis/100+(p-da)*cof/100-dh/qs/s
         when s<1 and qs>0 then t/qs+s+fa+aa+ma+ia+va+(p-da)*pis/100+(p-da)*cof/100-dh/qs
         else 0 end
  when p<=0 then 0
  else dh/n*pb+fb+mb+ab-db+pb+va/(q*if(rel<>0,rel,1))+pis*pb/100+cof*pb/100+qsr*pb/100+ib end
  + if(dif>0,dif,0), 4)) from f order by codigo)");
}

// The entries of one pair of movement tables, one row per item in stock units
// with its unit cost per stock unit.
QString entradasConferencia(const QString& Itens, const QString& Cabecalhos, const QString& Codigo) {
  // Each charge is divided by the stock units and rounded by itself before the sum. The header's
  // acrescimototal and descontototal go whole to each line, with no sharing among the items, while
  // freight and import come from the line's own columns. A null or zero qtderelacionada counts as
  // 1.
  const QString sql =
      QStringLiteral(R"(
  select d.data, d.qtde*if(d.qtderelacionada>0,d.qtderelacionada,1) qe, d.total,
         round(if(d.icms>0, d.icms*d.total/(d.qtde*if(d.qtderelacionada>0,d.qtderelacionada,1))/100, 0),4) icms,
         round(if(d.icmssubstituicao>0, d.icmssubstituicao*((d.precovenda/if(d.qtderelacionada>0,d.qtderelacionada,1)
               + d.vlipi/(d.qtde*if(d.qtderelacionada>0,d.qtderelacionada,1)))*d.mva
               + d.precovenda/if(d.qtderelacionada>0,d.qtderelacionada,1)
               + d.vlipi/(d.qtde*if(d.qtderelacionada>0,d.qtderelacionada,1)))/100, 0),4) st,
         round(d.vlipi/@qe,4) + round(d.pisppis*(d.total/@qe)/100,4) + round(d.cofpcofins*(d.total/@qe)/100,4)
           + round(d.valorfrete/@qe,4) + round(d.vlacrescimo/@qe,4) + round(d.valorimportacao/@qe,4)
           + round(h.acrescimototal/@qe,4) mais,
         round(d.vldesconto/@qe,4) + round(h.descontototal/@qe,4) menos
  from )") +
      Itens + QStringLiteral(" d join ") + Cabecalhos +
      QStringLiteral(" h on h.empresa=d.empresa and h.numero=d.numero and h.maquina<=>d.maquina where d.codigo='") +
      Codigo + QStringLiteral("' and d.empresa='LOJA' and d.tipo in ('2','4')");
  // The marker is replaced in the text before the database sees it; left in, MySQL would read it
  // as a user variable. The parentheses matter: total/(2*12) divides by 24 units, while total/2*12
  // would multiply by 12.
  return QString(sql).replace(QStringLiteral("@qe"),
                              QStringLiteral("(d.qtde*if(d.qtderelacionada>0,d.qtderelacionada,1))"));
}

// The exits of one pair of movement tables, in stock units as the entries.
QString saidasConferencia(const QString& Itens, const QString& Cabecalhos, const QString& Tipos,
                          const QString& Codigo) {
  // Tipos goes into the in list as it is, so the caller supplies the quotes and commas. Rows
  // stored without qtderelacionada, such as the service orders below, count as single units.
  return QStringLiteral("select d.data, d.qtde*if(d.qtderelacionada>0,d.qtderelacionada,1) qtde from ") + Itens + QStringLiteral(" d join ") + Cabecalhos +
         QStringLiteral(" h on h.empresa=d.empresa and h.numero=d.numero and h.maquina<=>d.maquina where d.codigo='") +
         Codigo + QStringLiteral("' and d.empresa='LOJA' and d.tipo in (") + Tipos + QStringLiteral(")");
}

// The average cost after the last date with entries: the stock before that date
// at the average of all earlier entries, plus that date's entries.
QString custoMedioEsperado(const QString& Codigo) {
  // w holds one row per day and kind, exits negative; r takes the latest day with entries. For 10
  // in at 4, 5 out the next day, then 10 in at 7: ant is 5, ma 4, acum 15, giving (5*4 + 10*7)/15
  // = 6. Exits on the last entry day lower acum but not ant. With no earlier entries ma is null
  // and the day's own cost c1 stands; with no entries at all the result is 0. Substitution tax
  // adds to c1 just the part above the line's ICMS, and nothing when ICMS is 0.
  return QStringLiteral("with l as (") +
         entradasConferencia(QStringLiteral("vendadet"), QStringLiteral("venda"), Codigo) +
         QStringLiteral(" union all ") +
         entradasConferencia(QStringLiteral("dethst"), QStringLiteral("movihst"), Codigo) +
         QStringLiteral("), s as (") +
         saidasConferencia(QStringLiteral("vendadet"), QStringLiteral("venda"), QStringLiteral("'1','5'"), Codigo) +
         QStringLiteral(" union all ") +
         saidasConferencia(QStringLiteral("dethst"), QStringLiteral("movihst"), QStringLiteral("'1','5'"), Codigo) +
         QStringLiteral(" union all ") +
         saidasConferencia(QStringLiteral("osdet"), QStringLiteral("os"), QStringLiteral("'0'"), Codigo) +
         QStringLiteral(" union all ") +
         saidasConferencia(QStringLiteral("osdethst"), QStringLiteral("oshst"), QStringLiteral("'0'"), Codigo) +
         QStringLiteral(R"(),
w as (
  select data, 'E' tipomov,
         sum((total/qe + if(st>0, if(icms>0, st-icms, 0), 0) + mais - menos)*qe)/sum(qe) c1, sum(qe) q1 from l
   group by data
  union all select data, 'S', 0, -sum(qtde) from s group by data),
r as (
  select e.c1, e.q1,
         (select coalesce(sum(x.q1),0) from w x where x.data<e.data) ant,
         (select sum(x.q1) from w x where x.data<=e.data) acum,
         (select sum(x.c1*x.q1)/sum(x.q1) from w x where x.data<e.data and x.tipomov='E') ma
  from w e where e.tipomov='E' order by e.data desc limit 1)
select coalesce((select round(if(ma>0 and acum<>0, (ant*ma+q1*c1)/acum, c1),4) from r),0))");
}

// Gives both computations the same starting rows: empty history tables, one company LOJA in a
// state with a known sale rate, and the two cost options set.
class CustoConferenciaTest : public EstoqueTeste {
protected:
  void SetUp() override {
    EstoqueTeste::SetUp();
    // The history tables feed the average as entries and exits, so rows left in them would change
    // the expected figures.
    for (const char* t : {"dethst", "movihst", "osdethst", "oshst", "kitprima", "estado"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    // The expected cost joins empresa by descricao, so a second LOJA row would return each item
    // twice.
    p.executa("delete from empresa where descricao='LOJA'");
    p.executa("insert into empresa (descricao,siglaestado) values ('LOJA','BA')");
    // At a sale rate of 18, lines with ICMS of 7 or 12 gain the rate difference when their product
    // has dificmscusto 'T'; those with 0, 18 or 25 do not.
    p.executa("insert into estado (codigo,icmsvenda) values ('BA',18)");
    // With this off, AtualizaCustoCompra leaves the product's costs as they were and there would
    // be nothing to compare.
    CustoMudaValor = true;
    metodocalculocustomedio = false;
  }
  // Members are built before SetUp runs, so the guards take the globals as they stood before the
  // assignments above.
  GuardaGlobal gc1{CustoMudaValor}, gc2{metodocalculocustomedio};
};

// Each purchase is checked right after it is costed, because a later purchase of the same product
// overwrites precocusto. The averages are checked once at the end, over all the stored movements.
TEST_F(CustoConferenciaTest, CustosDasComprasGeradasConferemComOCalculoNoBanco) {
  // The fixed seed makes a failure repeatable. All draws share this generator, so adding, removing
  // or reordering one changes every document generated after it.
  std::mt19937 gerador(4449);
  // Repeating a value in the list weights it: {0, 0, x} gives x one time in three. A faixa call in
  // the list consumes a draw even when its value is not picked.
  const auto um = [&](std::initializer_list<double> v) {
    return *(v.begin() + std::uniform_int_distribution<int>(0, int(v.size()) - 1)(gerador));
  };
  // Rounds to cents, so prices and charges have two decimals.
  const auto faixa = [&](double de, double ate) {
    return std::round(std::uniform_real_distribution<double>(de, ate)(gerador) * 100) / 100;
  };
  const QStringList codigos{"P1", "P2", "P3", "P4", "P5", "P6"};
  for (const QString& c : codigos)
    produto(c, 0,
            QStringLiteral("pis=%1,cofins=%2,dificmscusto='%3'")
                .arg(um({0, 1.65}))
                .arg(um({0, 7.6}))
                .arg(um({0, 1}) ? "T" : "F"));
  // One item of a document: its columns, as a purchase or entry carries them.
  const auto item = [&](const QString& itens, const QString& numero, const QString& tipo, const QString& data,
                        const QString& codigo) {
    // The quantity is at least 1, which keeps the divisions by quantity in the expected queries
    // defined. Three times in five the line has no related unit.
    const double q = um({1, 2, 3, 5, 10, 12, 24}), rel = um({0, 0, 0, 6, 12}), preco = faixa(0.5, 80);
    const double ipi = um({0, 0, 5, 10}), total = std::round(q * preco * 100) / 100;
    // The first arg call fills %1 to %5, and each later one fills the lowest number left, so the
    // chain must follow the column order. The IPI value comes from rounding total times rate and
    // then dividing by 100: 33.33 at 5 gives 166.65, then 167, then 1.67. The mva is a factor, 0.4
    // meaning 40 per cent, while the tax rates are percentages.
    p.executa(QStringLiteral("insert into %1 (numero,empresa,maquina,tipo,data,codigo,qtde,qtderelacionada,precovenda,"
                             "total,ipi,vlipi,icms,icmssubstituicao,reducaoicmssubstituicao,mva,vldesconto,vlacrescimo,"
                             "valorfrete,valorimportacao,pisppis,cofpcofins) values ('%2','LOJA','a0','%3','%4','%5',"
                             "%6,%7,%8,%9,%10,%11,%12,%13,%14,%15,%16,%17,%18,%19,%20,%21)")
                  .arg(itens, numero, tipo, data, codigo)
                  .arg(q)
                  .arg(rel)
                  .arg(preco)
                  .arg(total)
                  .arg(ipi)
                  .arg(std::round(total * ipi) / 100)
                  .arg(um({0, 7, 12, 18, 25}))
                  .arg(um({0, 0, 18}))
                  .arg(um({0, 0, 10}))
                  .arg(um({0, 0, 0.4}))
                  .arg(um({0, 0, faixa(0, 5)}))
                  .arg(um({0, 0, faixa(0, 2)}))
                  .arg(um({0, 0, faixa(0, 8)}))
                  .arg(um({0, 0, faixa(0, 8)}))
                  .arg(um({0, 1.65}))
                  .arg(um({0, 7.6})));
  };
  // The header charges are drawn apart from the lines' own freight and import values: the purchase
  // cost reads the header's, the average reads the lines'.
  const auto cabecalho = [&](const QString& tabela, const QString& numero, const QString& tipo, const QString& data) {
    p.executa(QStringLiteral("insert into %1 (numero,empresa,maquina,tipo,data,frete,acrescimototal,importacao,"
                             "descontototal) values ('%2','LOJA','a0','%3','%4',%5,%6,%7,%8)")
                  .arg(tabela, numero, tipo, data)
                  .arg(um({0, 0, faixa(1, 40)}))
                  .arg(um({0, 0, faixa(1, 10)}))
                  .arg(um({0, 0, 0, faixa(1, 30)}))
                  .arg(um({0, 0, faixa(1, 10)})));
  };
  for (int n = 1; n <= 40; ++n) {
    // Purchases fall an even number of days after 1 January, which leaves the odd days free for
    // the other movements.
    const QString data = QDate(2026, 1, 1).addDays(n * 2).toString(Qt::ISODate);
    const QString numero = QStringLiteral("CP-%1").arg(n);
    cabecalho("venda", numero, "2", data);
    // Shuffling a copy gives a purchase distinct products. A product on two lines would have two
    // expected costs but a single stored one.
    QStringList escolhidos = codigos;
    std::shuffle(escolhidos.begin(), escolhidos.end(), gerador);
    // Half of the purchases have one item, which covers the path where a header charge goes whole
    // to the line.
    const int k = int(um({1, 1, 2, 3}));
    for (int i = 0; i < k; ++i) item("vendadet", numero, "2", data, escolhidos[i]);
    AtualizaCustoCompra("LOJA", numero, "a0", QString());
    // Neither precocusto nor customedio is read by this query, so running it after the routine
    // does not let the routine's result into the expected one.
    const QStringList esperado = linhas(custoCompraEsperado(numero));
    // Catches a join that drops or doubles an item, which the loop below would not notice.
    EXPECT_EQ(esperado.size(), k);
    for (const QString& e : esperado) {
      const QString codigo = e.section(u'=', 0, 0);
      SCOPED_TRACE(QString(numero + u' ' + e).toStdString());
      // The tolerance leaves room for a difference in the fourth place, since both sides round
      // intermediate steps.
      EXPECT_NEAR(valor("select precocusto from estoque where codigo='" + codigo + "'").toDouble(),
                  e.section(u'=', 1).toDouble(), 0.0002);
    }
    // Internal entries kept in the history, sales, and service orders, on other days.
    if (n % 3 == 0) {
      // The day after the purchase, so this entry forms an entry day of its own in the average.
      const QString d1 = QDate(2026, 1, 1).addDays(n * 2 + 1).toString(Qt::ISODate);
      cabecalho("movihst", "EI-" + QString::number(n), "4", d1);
      item("dethst", "EI-" + QString::number(n), "4", d1, escolhidos[0]);
    }
    // Even n puts the exit on the purchase's own day and odd n on the day after, so exits sharing
    // a day with entries are covered too.
    const QString d2 = QDate(2026, 1, 1).addDays(n * 2 + (n % 2)).toString(Qt::ISODate);
    // Every fourth exit goes to the history tables. The item below repeats the same condition, as
    // header and item must land in matching tables for the join to find them.
    cabecalho(n % 4 ? "venda" : "movihst", "VN-" + QString::number(n), n % 2 ? "1" : "5", d2);
    item(n % 4 ? "vendadet" : "dethst", "VN-" + QString::number(n), n % 2 ? "1" : "5", d2, escolhidos[0]);
    if (n % 5 == 0) {
      const bool hst = n % 10 == 0;
      p.executa(QStringLiteral("insert into %1 (numero,empresa,maquina,data) values ('OS-%2','LOJA','a0','%3')")
                    .arg(hst ? "oshst" : "os")
                    .arg(n)
                    .arg(d2));
      // This takes the second shuffled product, which the purchase may not include, so its stock
      // can go below zero before its first entry.
      p.executa(QStringLiteral("insert into %1 (numero,empresa,maquina,tipo,data,codigo,qtde) values "
                               "('OS-%2','LOJA','a0','0','%3','%4',%5)")
                    .arg(hst ? "osdethst" : "osdet")
                    .arg(n)
                    .arg(d2, escolhidos[1])
                    .arg(um({1, 2})));
    }
  }
  for (const QString& c : codigos) {
    SCOPED_TRACE(c.toStdString());
    const double esperado = valor(custoMedioEsperado(c)).toDouble();
    // A 0 here would mean the product had no entries, and the comparisons below would then prove
    // little.
    EXPECT_GT(esperado, 0);
    // Null header and item mean no line is being typed, so the average comes from the stored rows
    // alone.
    EXPECT_NEAR(double(CalculaCustoMedio("LOJA", c, nullptr, nullptr, false)), esperado, 0.0002);
    // CalculaCustoMedio also stores its result, replacing the average left by the purchases, so
    // this check has to follow the call.
    EXPECT_NEAR(valor("select customedio from estoque where codigo='" + c + "'").toDouble(), esperado, 0.0002);
  }
}

}  // namespace
}  // namespace kvtest
