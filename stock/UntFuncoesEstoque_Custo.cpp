// The costs of what comes into stock: item unit cost, purchase costs, average cost.
#include "stock/UntFuncoesEstoque_Custo.h"

#include <QDate>
#include <cmath>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/CasasDecimais.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "stock/UntFuncoesEstoque_Interno.h"

using namespace kv::estoque;

namespace {

// A value held with four decimals, as the money type holds it.
double quatroCasasCusto(double v) { return double(Currency(v)); }
// A division whose divisor 0 (or a result that is no number) gives 0.
double divideCusto(double a, double b) {
  if (b == 0) return 0;
  const double r = a / b;
  return std::isfinite(r) ? r : 0;
}
double finitoCusto(double v) { return std::isfinite(v) ? v : 0; }

// The ICMS rate difference of a marked product: the state's internal rate over
// the item's rate, on the unit price.
double diferencaIcmsCusto(const ItemCusto& I) {
  if (I.Icms <= 0) return 0;
  const Registro p = registro(QStringLiteral("select dificmscusto from estoque where") +
                              chaveProduto(I.Codigo, I.Empresa));
  if (p[QStringLiteral("dificmscusto")].trimmed().toUpper() != u"T") return 0;
  const QString uf = valor(QStringLiteral("select siglaestado from empresa where descricao=") + q(I.Empresa)).trimmed();
  if (uf.isEmpty()) return 0;
  const double icv = numeroDaConsulta(QStringLiteral("select icmsvenda from estado where codigo=") + q(uf));
  if (icv <= 0 || I.Icms >= icv) return 0;
  return (icv - I.Icms) * double(I.PrecoVenda) / 100;
}

// The document's items total (when a header amount is to be shared).
double totalItensCusto(const CabecalhoCusto& H, const ItemCusto& I) {
  if (!(double(H.Frete) > 0 || double(H.AcrescimoTotal) > 0 || double(H.Importacao) > 0)) return 0;
  return quatroCasasCusto(SomaCampo(NomeSqlSeguro(I.Tabela), QStringLiteral("coalesce(total,0)"),
                                    QStringLiteral("where tipo<>'R' and Numero=") + q(H.Numero) +
                                        QStringLiteral(" and empresa=") + q(H.Empresa),
                                    QStringLiteral("rede")));
}

}  // namespace

Currency TotalizaImpostosMovimento(const CabecalhoCusto& H, const ItemCusto& I, bool Guarda, double N, double M,
                                   double Pis, double Cofins) {
  const double ti = totalItensCusto(H, I);
  const double dif = diferencaIcmsCusto(I);
  const double fh = double(H.Frete), ah = double(H.AcrescimoTotal), ih = double(H.Importacao), dh = double(H.DescontoTotal);
  const double qt = I.Qtde, rel = I.QtdeRelacionada, p0 = double(I.PrecoVenda), t = double(I.Total), ipi = I.Ipi,
               qs = I.IcmsSubstituicao, qi = I.Icms, red = I.ReducaoIcmsSubstituicao;
  const double va = double(I.VlAcrescimo), vd = double(I.VlDesconto);
  const double pis = Pis, cofins = Cofins;
  const bool umItem = I.ItensDocumento == 1;
  double custo = 0;
  if (M > 0) {
    double qtdeEstoque, d = 0, i = 0;
    if (rel > 0) {
      qtdeEstoque = qt * rel;
      if (qtdeEstoque > 0) {
        d = quatroCasasCusto(vd / qtdeEstoque);
        i = quatroCasasCusto((p0 - d) * ipi / 100 / qtdeEstoque);
      }
    } else {
      qtdeEstoque = qt;
      d = quatroCasasCusto(divideCusto(vd, qt));
      i = quatroCasasCusto((p0 - d) * ipi / 100);
    }
    double s = qtdeEstoque > 0 ? t / qtdeEstoque : 0;
    s = s + s * I.Mva;
    s = s - s * red / 100;
    s = qs * s / 100 - divideCusto(t, qtdeEstoque) * qi / 100;
    const auto parte = [&](double x) {
      if (!(x > 0)) return 0.0;
      if (umItem) return quatroCasasCusto(divideCusto(x, qtdeEstoque));
      const double sh = quatroCasasCusto(divideCusto(s > 0 ? s : t, ti) * 100);
      return quatroCasasCusto(divideCusto(quatroCasasCusto(x * sh / 100), qtdeEstoque));
    };
    const double f = parte(fh), a = parte(ah), m = parte(ih);
    const double base = divideCusto(t, qtdeEstoque) + s + f + a + m + i + va + (p0 - d) * pis / 100 +
                        (p0 - d) * cofins / 100;
    if (s >= 1 && qtdeEstoque * s > 0) custo = base - divideCusto(divideCusto(dh, qtdeEstoque), s);
    else if (s < 1 && qtdeEstoque > 0) custo = base - divideCusto(dh, qtdeEstoque);
  } else {
    const auto parte = [&](double x) {
      if (!(x > 0)) return 0.0;
      if (umItem) return quatroCasasCusto(divideCusto(x, N));
      const double sh = divideCusto(t, ti) * 100;
      return quatroCasasCusto(divideCusto(x * sh / 100, N));
    };
    const double f = parte(fh), a = parte(ah), m = parte(ih);
    if (p0 > 0) {
      double p, d, i;
      if (rel > 0) {
        p = quatroCasasCusto(p0 / rel);
        d = quatroCasasCusto(vd / (qt * rel));
        i = quatroCasasCusto((p - d + va / qt) * ipi / 100 / (qt * rel));
      } else {
        p = p0;
        d = quatroCasasCusto(vd / qt);
        i = quatroCasasCusto((p - d + va / qt) * ipi / 100);
      }
      const double r = rel != 0 ? rel : 1;
      const double av = va / (qt * r);
      custo = divideCusto(dh, N) * p + f + m + a - d + p + av + pis * p / 100 + cofins * p / 100 + qs * p / 100 + i;
      // A quantity of 0 leaves no unit cost: with the guard it is 0, and never
      // a value that is no number.
      if (!std::isfinite(custo) || (Guarda && qt == 0)) custo = 0;
    }
  }
  custo = finitoCusto(custo);
  return dif > 0 ? Currency(custo + dif) : Currency(custo);
}

namespace {

ItemCusto itemDeRegistroCusto(const Registro& r) {
  ItemCusto i;
  i.Tipo = r[QStringLiteral("tipo")];
  i.Data = r[QStringLiteral("data")];
  i.Numero = r[QStringLiteral("numero")];
  i.Maquina = r[QStringLiteral("maquina")];
  i.Codigo = r[QStringLiteral("codigo")];
  i.Empresa = r[QStringLiteral("empresa")];
  i.Recno = r[QStringLiteral("recno")];
  i.Qtde = r.num(QStringLiteral("qtde"));
  i.QtdeRelacionada = r.num(QStringLiteral("qtderelacionada"));
  i.PrecoVenda = r.num(QStringLiteral("precovenda"));
  i.Total = r.num(QStringLiteral("total"));
  i.VlIpi = r.num(QStringLiteral("vlipi"));
  i.VlDesconto = r.num(QStringLiteral("vldesconto"));
  i.VlAcrescimo = r.num(QStringLiteral("vlacrescimo"));
  i.Ipi = r.num(QStringLiteral("ipi"));
  i.Icms = r.num(QStringLiteral("icms"));
  i.IcmsSubstituicao = r.num(QStringLiteral("icmssubstituicao"));
  i.ReducaoIcmsSubstituicao = r.num(QStringLiteral("reducaoicmssubstituicao"));
  i.Mva = r.num(QStringLiteral("mva"));
  return i;
}

}  // namespace

void AtualizaCustoCompra(const QString& Empresa, const QString& Numero, const QString& Maquina,
                         const QString& Recno) {
  ExecutaLancamento([&] {
    const QString colunas = QStringLiteral(
        "select recno,tipo,data,numero,maquina,qtde,precovenda,mva,unidade,codigo,empresa,icmssubstituicao,"
        "reducaoicmssubstituicao,vldesconto,qtderelacionada,vlacrescimo,ipi,total,icms from vendadet where ");
    const QList<Registro> itens =
        !Recno.trimmed().isEmpty()
            ? registros(colunas + QStringLiteral("recno=") + q(Recno))
            : registros(colunas + QStringLiteral("empresa=") + q(Empresa) + QStringLiteral(" and numero=") +
                        q(Numero) + QStringLiteral(" and coalesce(maquina,'')=") + q(Maquina));
    if (itens.isEmpty()) return;
    QString empresa = Empresa, numero = Numero, maquina = Maquina;
    if (!Recno.trimmed().isEmpty()) {
      empresa = itens.first()[QStringLiteral("empresa")];
      numero = itens.first()[QStringLiteral("numero")];
      maquina = itens.first()[QStringLiteral("maquina")];
    }
    const Registro h = registro(
        QStringLiteral("select tipo,numero,maquina,empresa,data,emissao,AcrescimoTotal ,DescontoTotal ,importacao, "
                       "Frete from venda where numero=") +
        q(numero) + QStringLiteral(" and empresa=") + q(empresa) +
        (maquina.isEmpty() ? QString() : QStringLiteral(" and maquina=") + q(maquina)));
    if (!CustoMudaValor || h[QStringLiteral("tipo")] != u"2") return;
    CabecalhoCusto cab;
    cab.Numero = numero;
    cab.Empresa = empresa;
    cab.Tipo = h[QStringLiteral("tipo")];
    cab.Data = h[QStringLiteral("data")];
    cab.Maquina = maquina;
    cab.Frete = h.num(QStringLiteral("frete"));
    cab.AcrescimoTotal = h.num(QStringLiteral("acrescimototal"));
    cab.Importacao = h.num(QStringLiteral("importacao"));
    cab.DescontoTotal = h.num(QStringLiteral("descontototal"));
    // The purchase's value: each line's price (of the unit bought, a box of
    // 12 at the box's price) times the quantity bought, never again times the
    // units a box holds.
    double v = 0;
    for (const Registro& i : itens) v += i.num(QStringLiteral("precovenda")) * i.num(QStringLiteral("qtde"));
    const MomentoServidor agora = AgoraServidor();
    for (const Registro& r : itens) {
      ItemCusto it = itemDeRegistroCusto(r);
      it.ItensDocumento = int(itens.size());
      // The product as stored now, held: the costs start from what another
      // workstation wrote since this posting's first read.
      const Registro p = registro(
          QStringLiteral("select recno,codigo,empresa,unidade,tipoproduto,precocompra,validade,pis,atualizado,cofins,"
                         "customedio,precocusto,saldo,precocustoantigo,icms from estoque where codigo=") +
          q(it.Codigo) + QStringLiteral(" and empresa=") + q(it.Empresa) +
          QStringLiteral(" and coalesce(tipoproduto,'')<>'Serviço' for update"));
      if (p.vazio()) continue;
      const double c = double(TotalizaImpostosMovimento(cab, it, false, v, it.Mva, p.num(QStringLiteral("pis")),
                                                        p.num(QStringLiteral("cofins"))));
      const qint64 recno = p[QStringLiteral("recno")].toLongLong();
      const double custo = p.num(QStringLiteral("precocusto")), medio = p.num(QStringLiteral("customedio")),
                   saldo = p.num(QStringLiteral("saldo")), antigo = p.num(QStringLiteral("precocustoantigo"));
      const auto gravaMedio = [&](double m) {
        ExecutaSqlLancamento(QStringLiteral("update estoque set CustoMedio=:m where recno=:r"),
                             {{QStringLiteral("m"), double(Currency(m))}, {QStringLiteral("r"), recno}}, rede());
      };
      const bool mesmoCusto = Currency(custo).bruto() == Currency(c).bruto();
      if (metodocalculocustomedio && saldo > 0) {
        // The units the line brought into the balance: a related unit holds
        // its own quantity of them, below one as well (500 g of a product kept
        // in kilos are 0,5), as the posting moved the stock.
        const double k = it.Qtde * (it.QtdeRelacionada > 0 ? it.QtdeRelacionada : 1);
        gravaMedio((custo * (saldo - k) + k * c) / saldo);
      } else if (mesmoCusto || medio == 0) {
        if (medio == 0) gravaMedio(c);
      } else if (custo <= 0) {
        gravaMedio(c);
      } else if (Currency(double(it.PrecoVenda)).bruto() == Currency(p.num(QStringLiteral("precocompra"))).bruto() &&
                 p[QStringLiteral("atualizado")] == it.Data) {
        gravaMedio(c);
      } else {
        gravaMedio((medio + c) / 2);
      }
      const QDate hoje = QDate::fromString(agora.DataTexto, QStringLiteral("dd/MM/yyyy"));
      const QString at = p[QStringLiteral("atualizado")].left(10);
      QDate atualizado = QDate::fromString(at, QStringLiteral("dd/MM/yyyy"));
      if (!atualizado.isValid()) atualizado = QDate::fromString(at, QStringLiteral("yyyy-MM-dd"));
      if (!(antigo != 0 && mesmoCusto) && atualizado != hoje)
        ExecutaSqlLancamento(
            QStringLiteral("update estoque set PrecoCustoAntigo=precocusto,Atualizado=:hoje where recno=:r"),
            {{QStringLiteral("hoje"), hoje}, {QStringLiteral("r"), recno}}, rede());
      ExecutaSqlLancamento(QStringLiteral("update estoque set PrecoCusto=:c where recno=:r"),
                           {{QStringLiteral("c"), double(Currency(c))}, {QStringLiteral("r"), recno}}, rede());
      AtualizaCustoKitPrima(it.Empresa, it.Codigo, c);
    }
  }, rede());
}

namespace {

// The entries of one movement pair (items and headers) per stock unit, by date,
// read under a shared lock as stored now (the exits below too): inside a
// posting whose first read came before another workstation's purchase was
// committed, a plain read would still see the movements without it.
QString entradasCusto(const QString& Itens, const QString& Cabecalhos, const QString& Codigo,
                      const QString& Empresa, const QString& Exclui) {
  const QString qe = QStringLiteral("(d.qtde*if(d.qtderelacionada>0,d.qtderelacionada,1))");
  const auto porUnidade = [&](const QString& x) -> QString { return QStringLiteral("coalesce(") + x + QStringLiteral("/") + qe + QStringLiteral(",0)"); };
  const QString ipiUnidade = porUnidade(QStringLiteral("d.vlipi"));
  const QString precoUnidade = QStringLiteral("coalesce(d.precovenda/if(d.qtderelacionada>0,d.qtderelacionada,1),0)");
  return QStringLiteral("(select d.data, cast(") + qe + QStringLiteral(" as decimal(16,4)) qtde, cast(d.total as decimal(16,4)) total, ") +
         QStringLiteral("cast(if(d.icms>0,d.icms*") + porUnidade(QStringLiteral("d.total")) +
         QStringLiteral("/100,0) as decimal(16,4)) icms, cast(if(d.icmssubstituicao>0,d.icmssubstituicao*((") +
         precoUnidade + QStringLiteral("+") + ipiUnidade + QStringLiteral(")*coalesce(d.mva,0)+") + precoUnidade +
         QStringLiteral("+") + ipiUnidade + QStringLiteral(")/100,0) as decimal(16,4)) icmssubstituicao, cast(") +
         ipiUnidade + QStringLiteral(" as decimal(16,4)) vlipi, cast(coalesce(d.pisppis,0)*") +
         porUnidade(QStringLiteral("d.total")) + QStringLiteral("/100 as decimal(16,4)) pis, cast(coalesce(d.cofpcofins,0)*") +
         porUnidade(QStringLiteral("d.total")) + QStringLiteral("/100 as decimal(16,4)) cofins, cast(") +
         porUnidade(QStringLiteral("coalesce(d.valorfrete,0)")) + QStringLiteral(" as decimal(16,4)) valorfrete, cast(") +
         porUnidade(QStringLiteral("coalesce(d.vlacrescimo,0)")) + QStringLiteral(" as decimal(16,4)) acrescimo, cast(") +
         porUnidade(QStringLiteral("coalesce(d.vldesconto,0)")) + QStringLiteral(" as decimal(16,4)) desconto, cast(") +
         porUnidade(QStringLiteral("coalesce(d.valorimportacao,0)")) + QStringLiteral(" as decimal(16,4)) valorimportacao, cast(") +
         porUnidade(QStringLiteral("coalesce(h.descontototal,0)")) + QStringLiteral(" as decimal(16,4)) descontototal, cast(") +
         porUnidade(QStringLiteral("coalesce(h.acrescimototal,0)")) + QStringLiteral(" as decimal(16,4)) acrescimototal from ") +
         Itens + QStringLiteral(" d inner join ") + Cabecalhos +
         QStringLiteral(" h on h.empresa=d.empresa and h.numero=d.numero and h.maquina<=>d.maquina where d.codigo=") +
         q(Codigo) + QStringLiteral(" and d.empresa=") + q(Empresa) + QStringLiteral(" and d.tipo in ('2','4')") +
         Exclui + QStringLiteral(" lock in share mode)");
}

// The exits of one movement pair by date, in stock units as the entries are: 2
// boxes of 12 sold take 24 from the quantity the average runs over, not 2. An
// exit counts in the company whose stock it left: one taken from another
// company's stock (empresabaixa) leaves that company's quantity, as the
// posting and the recounts move it.
QString saidasCusto(const QString& Itens, const QString& Cabecalhos, const QString& Tipos, const QString& Codigo,
                    const QString& Empresa) {
  return QStringLiteral("(select d.data, 'S' tipomov, 0 c1, sum(d.qtde*if(d.qtderelacionada>0,d.qtderelacionada,1))*-1 "
                        "q1 from ") +
         Itens +
         QStringLiteral(" d inner join ") + Cabecalhos +
         QStringLiteral(" h on h.empresa=d.empresa and h.numero=d.numero and h.maquina<=>d.maquina where d.codigo=") +
         q(Codigo) + QStringLiteral(" and coalesce(nullif(trim(d.empresabaixa),''),d.empresa)=") + q(Empresa) +
         QStringLiteral(" and d.tipo in (") + Tipos +
         QStringLiteral(") group by d.data lock in share mode)");
}

// The average as CalculaCustoMedio gives it, inside its posting.
Currency custoMedioNoLancamento(const QString& Empresa, const QString& Codigo, const CabecalhoCusto* Cabecalho,
                                const ItemCusto* Item, bool Recalcula) {
  const bool entradaItem = Item && (Item->Tipo == u"2" || Item->Tipo == u"4");
  QString exclui;
  if (Item && (Item->EmEdicao || Recalcula) && entradaItem && !Item->Recno.isEmpty())
    exclui = QStringLiteral(" and d.recno<>") + q(Item->Recno);
  // Per date: the entries' unit cost (weighted by their stock quantity) and
  // quantity, the exits' quantity (negative).
  const QString entradas = entradasCusto(QStringLiteral("vendadet"), QStringLiteral("venda"), Codigo, Empresa, exclui) +
                           QStringLiteral(" union all ") +
                           entradasCusto(QStringLiteral("dethst"), QStringLiteral("movihst"), Codigo, Empresa, exclui);
  const QString sql =
      QStringLiteral("select data,tipomov,sum(c1) c1,sum(q1) q1 from (select data,'E' tipomov, "
                     "sum(total)/sum(qtde)+sum((if(icmssubstituicao>0,if(icms>0,(icmssubstituicao-icms),0),0)+vlipi+"
                     "pis+cofins+valorfrete+valorimportacao+acrescimo+acrescimototal-(desconto+descontototal))*qtde)/"
                     "sum(qtde) c1, sum(qtde) q1 from (") +
      entradas + QStringLiteral(") e where qtde<>0 group by data union all ") +
      saidasCusto(QStringLiteral("vendadet"), QStringLiteral("venda"), QStringLiteral("'1','5'"), Codigo, Empresa) +
      QStringLiteral(" union all ") +
      saidasCusto(QStringLiteral("dethst"), QStringLiteral("movihst"), QStringLiteral("'1','5'"), Codigo, Empresa) +
      QStringLiteral(" union all ") +
      saidasCusto(QStringLiteral("osdet"), QStringLiteral("os"), QStringLiteral("'0'"), Codigo, Empresa) +
      QStringLiteral(" union all ") +
      saidasCusto(QStringLiteral("osdethst"), QStringLiteral("oshst"), QStringLiteral("'0'"), Codigo, Empresa) +
      QStringLiteral(") total group by data,tipomov order by data,tipomov");
  const QList<Registro> dias = registros(sql);
  // The average after the last date with entries: the quantity before it at the
  // average of the earlier entries, plus that date's entries.
  double media = 0, acumulado = 0, somaTotal = 0, somaQtde = 0;
  for (int i = 0; i < dias.size();) {
    const QString data = dias[i][QStringLiteral("data")];
    double c1 = 0, q1Entradas = 0, q1Dia = 0;
    bool entrou = false;
    for (; i < dias.size() && dias[i][QStringLiteral("data")] == data; ++i) {
      const double q1 = dias[i].num(QStringLiteral("q1"));
      q1Dia += q1;
      if (dias[i][QStringLiteral("tipomov")] == u"E") {
        entrou = true;
        c1 = dias[i].num(QStringLiteral("c1"));
        q1Entradas = q1;
      }
    }
    const double anterior = acumulado;
    acumulado += q1Dia;
    if (entrou) {
      const double mediaAnterior = divideCusto(somaTotal, somaQtde);
      // The running quantity on its places: entries and exits that cancel out
      // leave nothing to divide by.
      media = mediaAnterior > 0 && ComparaNasCasas(acumulado, 0, CasasQuantidade) != 0
                  ? quatroCasasCusto((anterior * mediaAnterior + q1Entradas * c1) / acumulado)
                  : c1;
      somaTotal += c1 * q1Entradas;
      somaQtde += q1Entradas;
    }
  }
  if (Item && !Recalcula && Item->EmEdicao && !TiposSaidaEstoque.contains(Item->Tipo) && entradaItem) {
    const Registro p = registro(QStringLiteral("select pis,cofins from estoque where codigo=") + q(Codigo) +
                                QStringLiteral(" and empresa=") + q(Empresa));
    const double pis = p.num(QStringLiteral("pis")), cofins = p.num(QStringLiteral("cofins"));
    const CabecalhoCusto h = Cabecalho ? *Cabecalho : CabecalhoCusto();
    // The units the line brings into the balance: a related unit holds its own
    // quantity of them, below one as well (500 g of a product kept in kilos are
    // 0,5), as the posting moves the stock.
    const double fator = Item->QtdeRelacionada > 0 ? Item->QtdeRelacionada : 1;
    const double k = Item->Qtde * fator;
    const double preco = double(Item->PrecoVenda), nq = Item->Qtde, total = double(Item->Total);
    double u;
    if (Item->Mva > 0) {
      double s = divideCusto(total, nq) + preco * Item->Ipi / 100;
      s = s + Item->Mva * s;
      if (Item->Icms > 0) s = Item->IcmsSubstituicao * s / 100 - divideCusto(total, nq) * Item->Icms / 100;
      const double comum = divideCusto(total, nq) + preco * Item->Ipi / 100 + double(Item->VlAcrescimo) +
                           preco * pis / 100 + preco * cofins / 100;
      if (s >= 1)
        u = s + divideCusto(divideCusto(double(h.Frete), nq), s) + divideCusto(divideCusto(double(h.AcrescimoTotal), nq), s) +
            divideCusto(divideCusto(double(h.Importacao), nq), s) + comum - divideCusto(divideCusto(double(h.DescontoTotal), nq), s);
      else
        u = divideCusto(double(h.Frete), nq) + s + divideCusto(double(h.AcrescimoTotal), nq) + divideCusto(double(h.Importacao), nq) + comum -
            divideCusto(double(h.DescontoTotal), nq);
    } else {
      u = preco * divideCusto(double(h.Frete), k) + preco * divideCusto(double(h.Importacao), k) +
          preco * divideCusto(double(h.AcrescimoTotal), k) - preco * divideCusto(double(h.DescontoTotal), k) -
          double(Item->VlDesconto) + preco + double(Item->VlAcrescimo) + preco * pis / 100 + preco * cofins / 100 +
          preco * Item->IcmsSubstituicao / 100 + preco * Item->Ipi / 100;
    }
    // u is the cost of one of the line's units (a box, a pack of 500 g): the
    // average runs over the product's units, each at u over the units it holds.
    // The stock after the line on the quantity's places: a running sum that
    // cancels out (0,1 + 0,2 − 0,6 + 0,3) leaves nothing to divide by.
    const double numerador = acumulado * media + u / fator * k;
    const double estoque = acumulado + k;
    media = ComparaNasCasas(estoque, 0, CasasQuantidade) == 0 ? numerador : numerador / estoque;
  }
  media = finitoCusto(media);
  ExecutaSql(QStringLiteral("update estoque set customedio=") + NumeroSql(double(Currency(media))) +
                 QStringLiteral(" where codigo=") + q(Codigo) + QStringLiteral(" and empresa=") + q(Empresa),
             rede());
  return Currency(media);
}

}  // namespace

Currency CalculaCustoMedio(const QString& Empresa, const QString& Codigo, const CabecalhoCusto* Cabecalho,
                           const ItemCusto* Item, bool Recalcula) {
  // One posting (the caller's when one is open): the product held first, then
  // every movement of it read as stored, the average written over nothing newer.
  Currency media;
  ExecutaLancamento(
      [&] {
        registros(QStringLiteral("select recno from estoque where codigo=:c and empresa=:e for update"),
                  {{QStringLiteral("c"), Codigo}, {QStringLiteral("e"), Empresa}});
        media = custoMedioNoLancamento(Empresa, Codigo, Cabecalho, Item, Recalcula);
      },
      rede());
  return media;
}
