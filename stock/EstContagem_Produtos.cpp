// The recount of chosen products of one company, counted straight from the
// movement tables: a few grouped reads over the products' rows and the writes
// of their balances, batches and reserved quantities, in one transaction.
#include <QRegularExpression>
#include <QSet>

#include "app/core/FrmVariaveis.h"
#include "common/UntFuncoesGenericas_Reservas.h"
#include "common/core/TextoComoBanco.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvBancoQuery.h"
#include "stock/EstContagem.h"
#include "stock/UntFuncoesEstoque_Interno.h"

namespace {

// The values a statement names: each of Todos whose ":name" Sql uses (a
// statement binds exactly its own names). The names are read from the text once.
ParametrosSql parametrosDaContagem(const QString& Sql, const ParametrosSql& Todos) {
  static const QRegularExpression marca(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
  QSet<QString> usados;
  for (auto m = marca.globalMatch(Sql); m.hasNext();) usados.insert(m.next().captured(1));
  ParametrosSql r;
  for (const ParametroSql& p : Todos)
    if (usados.contains(p.Nome)) r << p;
  return r;
}

// The unit an item row d counts in: a row with a related quantity of its own
// (above 0 and other than 1, a fraction as well as a multiple) counts in the unit
// of its product's first stock row of the company whose stock it moves (the
// row's company, or Estoque's).
QString unidadeDoItemContado(const QString& Estoque) {
  return QStringLiteral(
             "if(d.qtderelacionada>0 and d.qtderelacionada<>1 and exists (select 1 from estoque s where "
             "s.codigo=d.codigo and s.empresa=%1),(select s.unidade from estoque s where s.codigo=d.codigo and "
             "s.empresa=%1 order by s.recno limit 1),d.unidade)")
      .arg(Estoque);
}
const QString UnidadeDoItem = unidadeDoItemContado(QStringLiteral("d.empresa"));
// The item's quantity in units of its stock row: a related quantity of none counts as 1.
const QString QtdeDoItem =
    QStringLiteral("d.qtde*if(d.qtderelacionada is null or d.qtderelacionada=0,1,d.qtderelacionada)");

// The related units: a unit description with a relation above 0, its base unit
// and relation (the first row of a description repeated).
const QString UnidadesRelacionadas = QStringLiteral(
    "(select u.descricao,u.unidade,u.relacao from unidade u where u.relacao>0 and not exists (select 1 from unidade "
    "o where o.descricao=u.descricao and o.relacao>0 and o.recno<u.recno))");

// The rows (codigo, unidade, v) of a grouped table g of columns (codigo, un,
// plano, conv): plano moves the stock row of the group's own unit; when that unit
// is a related one, conv times its relation moves the row of its base unit.
QString comConversao(const QString& Grupos) {
  return QStringLiteral(
             "select g.codigo,if(k.k=1,g.un,x.unidade) as unidade,if(k.k=1,g.plano,g.conv*x.relacao) as "
             "v from (") +
         Grupos + QStringLiteral(") g join (select 1 as k union all select 2) k left join ") + UnidadesRelacionadas +
         QStringLiteral(" x on k.k=2 and x.descricao=g.un where k.k=1 or x.descricao is not null");
}

// The items of table T (vendadet or produtos) of the company, grouped by code,
// unit and, with Lotes, batch: ent what enters its stock, sai what leaves it
// (the items' own entries and exits, not those moving another company's
// stock), entl and sail every entry and exit (a batch's), pe and ps the recno
// of the first own entry and exit. The rows are first summed by what
// decides how they count (type, date, company of the stock), so the rules run
// once per group, not once per row.
QString itensAgrupados(const QString& Tabela, const QString& Codigos, bool Producao, bool Lotes) {
  const QString lote = Lotes ? QStringLiteral("lote,") : QString();
  const QString linhas =
      QStringLiteral("select d.codigo,") + UnidadeDoItem + QStringLiteral(" as un,") +
      (Lotes ? QStringLiteral("d.") : QString()) + lote +
      QStringLiteral(
          "d.tipo,(d.data is null or d.data<=:limite) as nadata,(d.empresabaixa='' or d.empresabaixa is "
          "null) as propria,") +
      (Producao ? QStringLiteral("d.dataconclusao is not null as concluida,") : QString()) + QStringLiteral("sum(") +
      QtdeDoItem + QStringLiteral(") as q,min(d.recno) as pr") + QStringLiteral(" from ") + Tabela +
      QStringLiteral(" d where d.empresa=:empresa and d.codigo in (") + Codigos +
      QStringLiteral(") group by d.codigo,un,") + (Lotes ? QStringLiteral("d.lote,") : QString()) +
      QStringLiteral("d.tipo,nadata,propria") + (Producao ? QStringLiteral(",concluida") : QString());
  const QString conta = QStringLiteral("locate(tipo,:semestoque)=0 and nadata and ");
  const QString entra =
      conta + QStringLiteral("locate(tipo,:entradas)>0") + (Producao ? QStringLiteral(" and concluida") : QString());
  const QString sai = conta + QStringLiteral("locate(tipo,:saidas)>0");
  const QString daPropria = Producao ? QString() : QStringLiteral(" and propria");
  const QString propria = sai + daPropria, entraPropria = entra + daPropria;
  const auto soma = [&](const QString& Condicao, const QString& Nome) -> QString {
    return QStringLiteral("sum(if(") + Condicao + QStringLiteral(",q,0)) as ") + Nome;
  };
  const auto menor = [&](const QString& Condicao, const QString& Nome) -> QString {
    return QStringLiteral("min(if(") + Condicao + QStringLiteral(",pr,null)) as ") + Nome;
  };
  return QStringLiteral("select codigo,un,") + lote + soma(entraPropria, QStringLiteral("ent")) + u',' +
         soma(entra, QStringLiteral("entl")) + u',' + soma(propria, QStringLiteral("sai")) + u',' +
         soma(sai, QStringLiteral("sail")) + u',' + menor(entraPropria, QStringLiteral("pe")) + u',' +
         menor(propria, QStringLiteral("ps")) + QStringLiteral(" from (") +
         linhas + QStringLiteral(") i group by codigo,un") + (Lotes ? QStringLiteral(",lote") : QString());
}

// What the grouped items of table T move by (code, unit): a group whose first
// row (by recno) carries an ICMS relation above 0 is already counted in its
// base unit and takes no conversion.
QString movimentoDosItens(const QString& Tabela, const QString& Grupos) {
  return comConversao(
      QStringLiteral("select t.codigo,t.un,t.ent-t.sai as plano,if(t.pe is not null and coalesce(fe.icms,0)<=0,t.ent,"
                     "0)-if(t.ps is not null and coalesce(fs.icms,0)<=0,t.sai,0) as conv from (select codigo,un,"
                     "sum(ent) as ent,sum(sai) as sai,min(pe) as pe,min(ps) as ps from (") +
      Grupos + QStringLiteral(") i group by codigo,un) t left join ") + Tabela +
      QStringLiteral(" fe on fe.recno=t.pe left join ") + Tabela + QStringLiteral(" fs on fs.recno=t.ps"));
}

// The code as the server compares codes.
QString codigoComparado(const QString& Codigo) { return ChaveComoBanco(Codigo); }

// The sales' items of the products, read once per recount into a table of the
// recount's connection alone.
const QString ItensDaContagem = QStringLiteral("contagemitens");

}  // namespace

std::optional<QHash<QString, double>> TContagemEstoque::ContaProdutos(const QStringList& Codigos,
                                                                      const QString& Empresa) {
  if (Codigos.isEmpty()) return QHash<QString, double>{};
  if (!Reserva()) return std::nullopt;
  TZConnection* c = Conexao();
  ParametrosSql par{{QStringLiteral("empresa"), Empresa},
                    {QStringLiteral("semestoque"), TiposSemEstoque},
                    {QStringLiteral("entradas"), TiposEntradaEstoque},
                    {QStringLiteral("saidas"), TiposSaidaEstoque},
                    {QStringLiteral("limite"), QStringLiteral("9999-12-30")}};
  QStringList nomes;
  for (qsizetype k = 0; k < Codigos.size(); ++k) {
    nomes << QStringLiteral(":c") + QString::number(k);
    par.append({QStringLiteral("c") + QString::number(k), Codigos[k]});
  }
  const QString lista = nomes.join(u',');
  const auto executa = [&](const QString& s) { ExecutaSqlLancamento(s, parametrosDaContagem(s, par), c); };
  // Every movement table there is, empty or not: a row posted before the
  // counts read is counted, one posted after keeps what it moved.
  const auto existe = [&](const char* Tabela) {
    return VerificaTabela(c, QString::fromLatin1(Tabela), QStringLiteral("codigo"));
  };
  const bool comOs = existe("osdet"), comProducao = existe("produtos"), comMateria = existe("matprima");
  const QString doEstoque = QStringLiteral(" where empresa=:empresa and codigo in (") + lista + u')';
  const QString daData = QStringLiteral(" and (data is null or data<=:limite)");

  // Items of other companies that move this company's stock, by what the
  // posting moved: sales taken from it (Sinal "-", the exits), consignment
  // returns given back to it (Sinal "+", the entries); the quantity times the
  // row's related quantity, in this company's unit of the product; a unit's
  // relation converted as the company's own items (a group whose first row
  // carries an ICMS relation is counted as it stands).
  const auto deOutraEmpresa = [&](const QString& Sinal, const QString& Tipos) {
    return comConversao(
        QStringLiteral("select t.codigo,t.un,") + Sinal + QStringLiteral("t.q as plano,") + Sinal +
        QStringLiteral("if(coalesce(f.icms,0)<=0,t.q,0) as conv from (select d.codigo,") +
        unidadeDoItemContado(QStringLiteral("d.empresabaixa")) + QStringLiteral(" as un,sum(") + QtdeDoItem +
        QStringLiteral(") as q,min(d.recno) as pr from vendadet d where d.empresabaixa=:empresa and d.codigo in (") +
        lista +
        QStringLiteral(") and d.empresa<>:empresa and locate(d.tipo,:semestoque)=0 and locate(d.tipo,:") + Tipos +
        QStringLiteral(")>0 and (d.data is null or d.data<=:limite) group by d.codigo,un) t left join vendadet f on "
                       "f.recno=t.pr"));
  };
  // What moves each stock row of the company, by (code, unit).
  QStringList partes{movimentoDosItens(QStringLiteral("vendadet"), QStringLiteral("select * from ") + ItensDaContagem),
                     deOutraEmpresa(QStringLiteral("-"), QStringLiteral("saidas")),
                     deOutraEmpresa(QStringLiteral("+"), QStringLiteral("entradas"))};
  if (comProducao)
    partes << movimentoDosItens(QStringLiteral("produtos"),
                                itensAgrupados(QStringLiteral("produtos"), lista, true, false));
  if (comMateria)
    partes << QStringLiteral("select codigo,unidade,-sum(qtde) as v from matprima") + doEstoque +
                  QStringLiteral(" and tipo in ('0','1')") + daData + QStringLiteral(" group by codigo,unidade");
  if (comOs)
    // Service orders: an area row takes its own area times its quantity; a
    // row's related quantity counts as the sales' does.
    partes << comConversao(
        QStringLiteral("select codigo,un,-(qa+qb) as plano,-(qa+qb) as conv from (select d.codigo,") + UnidadeDoItem +
        QStringLiteral(" as un,sum(if(d.tipo=0 and d.metroquadrado>0,d.metroquadrado*") + QtdeDoItem +
        QStringLiteral(",0)) as qa,sum(if(d.tipo=0 and (d.metroquadrado<=0 or d.metroquadrado is null),") +
        QtdeDoItem + QStringLiteral(",0)) as qb from osdet d where d.empresa=:empresa and d.codigo in (") + lista +
        QStringLiteral(") and locate(d.tipo,:semestoque)=0 and (d.data is null or d.data<=:limite) group by "
                       "d.codigo,un) t"));
  // Each stock row: the history balance of the product plus what moves its unit;
  // the product's balance is the sum over its rows (a service's rows count 0).
  const QString saldos =
      QStringLiteral(
          "select x.codigo,sum(if(x.tipoproduto='Serviço',0,coalesce(h.saldo,0)+coalesce(m.v,0))) as "
          "saldo from estoque x left join (select h.codigo,h.saldo from saldohst h where "
          "h.empresa=:empresa and h.codigo in (") +
      lista +
      QStringLiteral(
          ") and not exists (select 1 from saldohst o where o.codigo=h.codigo and o.empresa=h.empresa and "
          "o.recno<h.recno)) h on h.codigo=x.codigo left join (select mm.codigo,mm.unidade,sum(mm.v) as v "
          "from (") +
      partes.join(QStringLiteral(" union all ")) +
      QStringLiteral(
          ") mm group by mm.codigo,mm.unidade) m on m.codigo=x.codigo and m.unidade=x.unidade where "
          "x.empresa=:empresa and x.codigo in (") +
      lista + QStringLiteral(") group by x.codigo");

  // The batches: entries less exits of each batch, the production's own (no
  // batch) in place of the sales' when it has any; a batch with none is 0.
  QString lotes = QStringLiteral("select codigo,lote,0 as producao,sum(entl-sail) as q from ") + ItensDaContagem +
                  QStringLiteral(" group by codigo,lote");
  if (comProducao)
    lotes += QStringLiteral(
                 " union all select d.codigo,'' as lote,1 as producao,sum(if(locate(d.tipo,:entradas)>0,1,"
                 "-1)*") +
             QtdeDoItem + QStringLiteral(") as q from produtos d where d.empresa=:empresa and d.codigo in (") + lista +
             QStringLiteral(
                 ") and locate(d.tipo,:semestoque)=0 and ((locate(d.tipo,:entradas)>0 and "
                 "d.dataconclusao is not null) or locate(d.tipo,:saidas)>0) and (d.data is null or "
                 "d.data<=:limite) group by d.codigo");
  const QString validade =
      QStringLiteral(
          "update validade v left join (select b.codigo,b.lote,if(sum(b.producao)>0,sum(if(b.producao=1,b.q,"
          "0)),sum(b.q)) as saldo from (") +
      lotes +
      QStringLiteral(
          ") b group by b.codigo,b.lote) s on s.codigo=v.codigo and s.lote=v.lote set "
          "v.saldo=coalesce(s.saldo,0) where v.empresa=:empresa and v.codigo in (") +
      lista + u')';

  QHash<QString, double> resultado;
  const QString descarta = QStringLiteral("drop temporary table if exists ") + ItensDaContagem;
  try {
    // Long lists of codes are estimated by reading the index, not by its
    // statistics, which may still tell of a table of other companies' rows.
    ExecutaSqlLancamento(QStringLiteral("set session eq_range_index_dive_limit=0"), {}, c);
    ExecutaLancamento(
        [&] {
          resultado.clear();
          ExecutaSqlLancamento(descarta, {}, c);
          // Items that name their own company as the one whose stock they take
          // take their own stock.
          executa(QStringLiteral("update vendadet set empresabaixa='' where empresabaixa=:empresa and "
                                 "empresa=:empresa and codigo in (") +
                  lista + u')');
          if (comOs)
            executa(QStringLiteral("update osdet set empresabaixa='' where empresabaixa=:empresa and "
                                   "empresa=:empresa and codigo in (") +
                    lista + u')');
          const QString itens = QStringLiteral("create temporary table ") + ItensDaContagem + u' ' +
                                itensAgrupados(QStringLiteral("vendadet"), lista, false, true);
          executa(itens);
          TZQuery s(c);
          AbreConsultaParametros(&s, c, saldos, parametrosDaContagem(saldos, par));
          for (s.First(); !s.Eof(); s.Next())
            resultado.insert(s.FieldByName(QStringLiteral("codigo"))->AsString(),
                             s.FieldByName(QStringLiteral("saldo"))->AsFloat());
          s.Close();
          // The stock rows as the counts read them: what moved them since (a
          // document posted meanwhile) stays on them.
          QHash<qint64, double> lidos;
          QHash<qint64, QString> codigoDaLinha;
          const QString linhasLidas = QStringLiteral("select recno,codigo,saldo from estoque") + doEstoque;
          AbreConsultaParametros(&s, c, linhasLidas, parametrosDaContagem(linhasLidas, par));
          for (s.First(); !s.Eof(); s.Next()) {
            const qint64 r = s.FieldByName(QStringLiteral("recno"))->AsLargeInt();
            lidos.insert(r, s.FieldByName(QStringLiteral("saldo"))->AsFloat());
            codigoDaLinha.insert(r, s.FieldByName(QStringLiteral("codigo"))->AsString());
          }
          s.Close();
          executa(validade);
          if (resultado.isEmpty()) return;
          // What the open reservations of any company's documents hold of this
          // company's stock, by the reservations' own rule, read in two parts each
          // narrowed by an index, so that the products' rows of the other
          // companies are not all read: the company's own items, and the other
          // companies' items that take its stock (a stock company written with
          // leading blanks among them).
          QHash<QString, double> reservado;
          const QString reservadas = QStringLiteral("select d.codigo,sum(") + QtdeReservadaDoItem() +
                                     QStringLiteral(") as res from vendadet d where d.codigo in (") + lista +
                                     QStringLiteral(") and ") + EmpresaReservadaDoItem() +
                                     QStringLiteral("=:empresa and ") + CondicaoItemDeReservaAberta();
          const QString reservas =
              reservadas + QStringLiteral(" and d.empresa=:empresa group by d.codigo union all ") + reservadas +
              QStringLiteral(" and (d.empresabaixa=:empresa or d.empresabaixa like ' %') and not (d.empresa<=>:empresa) "
                             "group by d.codigo");
          AbreConsultaParametros(&s, c, reservas, parametrosDaContagem(reservas, par));
          for (s.First(); !s.Eof(); s.Next())
            reservado[codigoComparado(s.FieldByName(QStringLiteral("codigo"))->AsString())] +=
                s.FieldByName(QStringLiteral("res"))->AsFloat();
          s.Close();
          QHash<QString, double> contado;
          for (auto i = resultado.cbegin(); i != resultado.cend(); ++i) contado.insert(codigoComparado(i.key()), i.value());
          QList<QVariantList> linhas;
          for (auto i = lidos.cbegin(); i != lidos.cend(); ++i) {
            const QString codigo = codigoComparado(codigoDaLinha.value(i.key()));
            if (contado.contains(codigo))
              linhas << QVariantList{i.key(), contado.value(codigo), i.value(), reservado.value(codigo)};
          }
          if (linhas.isEmpty()) return;
          ParametrosSql valores{{QStringLiteral("empresa"), Empresa}};
          const QString tabela =
              LinhasDeValores(linhas,
                              {QStringLiteral("recno"), QStringLiteral("saldo"), QStringLiteral("lido"),
                               QStringLiteral("reservado")},
                              valores);
          ExecutaSqlLancamento(
              QStringLiteral("update estoque e join (") + tabela +
                  QStringLiteral(") x on e.recno=x.recno set e.saldo=e.saldo+x.saldo-x.lido,e.reservado=x.reservado,"
                                 "e.saldohistorico=0,e.saldotmp=0 where e.empresa=:empresa"),
              valores, c);
          // The balance after: each product's first stock row as it now stands.
          const QString depois = QStringLiteral("select codigo,saldo from estoque") + doEstoque +
                                 QStringLiteral(" order by recno desc");
          AbreConsultaParametros(&s, c, depois, parametrosDaContagem(depois, par));
          for (s.First(); !s.Eof(); s.Next())
            resultado.insert(s.FieldByName(QStringLiteral("codigo"))->AsString(),
                             s.FieldByName(QStringLiteral("saldo"))->AsFloat());
          s.Close();
        },
        c);
  } catch (const std::exception& e) {
    GravaLog(AutorLogDe(sessao_), QStringLiteral("Contagem de estoque"),
             Empresa + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    ExecutaSql(descarta, c, false);
    Libera();
    return std::nullopt;
  }
  ExecutaSql(descarta, c, false);
  Libera();
  return resultado;
}
