// Merging sales or production orders into one pre-order.
#include "stock/GrUnirVendaRegras.h"

#include "app/core/SessaoCaixa.h"
#include "common/core/Dinheiro.h"
#include "common/core/TextoComoBanco.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoErro.h"
#include "stock/EstMovDb_Interno.h"
#include "stock/UntFuncoesEstoque.h"

namespace unirvenda {
namespace {

using estmovdb::LeLinha;
using estmovdb::LeLinhas;
using estmovdb::LinhaLida;

TZConnection* tmpUniao(const SessaoCaixa& S) { return S.Tmp ? S.Tmp : S.Rede; }

// The columns a sale's item brings into the pre-order as they stand. Its kind
// is the pre-order's ("D", or "R" for a line that counts for nothing), never the sale's: the
// sale already took the stock out, and a recount counts items by their kind.
constexpr const char* ColunasItemUniao[] = {
    "codigo", "descricao", "codigofornecedor", "classificacaofiscal", "precovenda", "total", "icms",
    "reducaobase", "qtde", "desconto", "acrescimo", "vldesconto", "vlacrescimo", "sittrib", "unidade", "vendedor",
    "totalizador", "indicador_cancelado", "qtd_cancelado", "valor_cancelado", "canc_acres_item", "iss",
    "indic_arrend_truc", "indic_producao", "comissao", "vlcomissao", "natureza", "ipi", "vlipi", "qtderelacionada"};
// The columns a production order's item brings.
constexpr const char* ColunasProducaoUniao[] = {"codigo", "descricao", "detalhada", "precovenda", "codigofornecedor",
                                                "icms", "ipi", "vlipi", "sittrib", "vendedor", "comissao",
                                                "vlcomissao", "qtde", "total", "unidade", "qtderelacionada"};

// A sale's line that counts for nothing: one removed from the stored sale ("R")
// or given back in an exchange ("X", or its detail marked "[Troca]"), which the
// sale's total leaves out. It comes into the pre-order as a removed line, so
// that no total, invoice or conversion of the pre-order takes it as sold.
bool linhaSemValorUniao(const LinhaLida& i) {
  const QString tipo = i.Texto("tipo").trimmed().toUpper();
  return tipo == u"R" || tipo == u"X" || i.Texto("detalhada").contains(QLatin1String("[Troca]"));
}

// The pre-order's row of the same product (the first one), when its price,
// discount and surcharge are the item's. A removed item ("R") joins only a
// removed row, so that it never enters a counting row's total; and only a row of
// the same unit and related quantity takes its quantity, counted in those units.
LinhaLida linhaIgualUniao(TZConnection* c, const QString& Numero, const QString& Empresa, const LinhaLida& i) {
  const LinhaLida l = LeLinha(c,
                              QStringLiteral("select recno,precovenda,vldesconto,vlacrescimo,qtde from vendadet where "
                                             "numero=:n and empresa=:e and codigo=:c and (tipo='R')=:r and "
                                             "coalesce(unidade,'')=:u and coalesce(qtderelacionada,0)=:q order by "
                                             "recno limit 0,1"),
                              {{QStringLiteral("n"), Numero}, {QStringLiteral("e"), Empresa},
                               {QStringLiteral("c"), i.Valor("codigo")}, {QStringLiteral("r"), linhaSemValorUniao(i) ? 1 : 0},
                               {QStringLiteral("u"), i.Texto("unidade")},
                               {QStringLiteral("q"), i.Numero("qtderelacionada")}});
  if (!l.Achou) return {};
  for (const char* col : {"precovenda", "vldesconto", "vlacrescimo"})
    if (Currency(l.Numero(col)) != Currency(i.Numero(col))) return {};
  return l;
}

// The captured document read again under lock inside the merge's posting: one
// another workstation cancelled, converted or changed since the capture (its
// kind, total or discount no longer what was captured, or its customer no
// longer the merge's) refuses the merge.
void confereCapturadoUniao(TZConnection* c, bool Producao, const Capturado& d, const QString& Cliente,
                           const QString& Apelido) {
  const LinhaLida l = LeLinha(c,
                              QStringLiteral("select tipo,total,descontototal,cliente from ") +
                                  (Producao ? QStringLiteral("producao") : QStringLiteral("venda")) +
                                  QStringLiteral(" where empresa=:e and numero=:n order by recno limit 1 for update"),
                              {{QStringLiteral("e"), d.Empresa}, {QStringLiteral("n"), d.Numero}});
  const QString fim = QStringLiteral(": nada foi unido, capture os movimentos de novo !!!");
  if (!l.Achou || l.Texto("tipo") != (Producao ? QStringLiteral("Z") : QStringLiteral("1")))
    throw ERecusaLancamento(Apelido + QStringLiteral(", o movimento [") + d.Numero +
                            QStringLiteral("] foi cancelado ou convertido em outra estação depois da captura") + fim);
  // As the capture's own filter compares it: the database's text equality
  // ("JOSÉ" is the "JOSE" typed).
  if (!IgualComoBanco(l.Texto("cliente"), Cliente))
    throw ERecusaLancamento(Apelido + QStringLiteral(", o movimento [") + d.Numero +
                            QStringLiteral("] foi passado ao cliente [") + l.Texto("cliente") +
                            QStringLiteral("] em outra estação depois da captura") + fim);
  const Currency total(l.Numero("total")), desconto(l.Numero("descontototal"));
  if (total != d.Total || desconto != d.Desconto)
    throw ERecusaLancamento(Apelido + QStringLiteral(", o movimento [") + d.Numero +
                            QStringLiteral("] foi alterado em outra estação depois da captura (total ") +
                            TextoDinheiro(d.Total) + QStringLiteral(" capturado, ") + TextoDinheiro(total) +
                            QStringLiteral(" agora)") + fim);
}

}  // namespace

RecusaUniao ChecaFiltro(const SessaoCaixa& S, const FiltroUniao& F) {
  const QString& u = S.Login.Apelido;
  if (F.Cliente.trimmed().isEmpty())
    return {u + QStringLiteral(", Cliente não pode ficar em branco !!!"), QStringLiteral("EdUnirVendaCliente")};
  if (!LeLinha(S.Rede, QStringLiteral("select recno from cliente where fantasia=:f limit 0,1"),
               {{QStringLiteral("f"), F.Cliente}})
           .Achou)
    return {u + QStringLiteral(", Cliente não encontrado !!!"), QStringLiteral("EdUnirVendaCliente")};
  if (!F.Inicio.isValid())
    return {u + QStringLiteral(" a data do Início está Incorreta, por favor Verifique."),
            QStringLiteral("EdUnirVendaInicio")};
  if (!F.Fim.isValid())
    return {u + QStringLiteral(" a data do Fim está Incorreta, por favor Verifique."), QStringLiteral("EdUnirVendaFim")};
  if (F.Empresa.trimmed().isEmpty())
    return {u + QStringLiteral(", empresa não pode ficar em branco !!!"), QStringLiteral("CbUniaoEmpresa")};
  return {};
}

QString TabelaUniao(const SessaoCaixa& S) { return NomeSqlSeguro(S.TabelaMaquina(QStringLiteral("tempvenda"))); }

void LimpaUniao(const SessaoCaixa& S) {
  ExecutaSqlLancamento(QStringLiteral("delete from ") + TabelaUniao(S), {}, tmpUniao(S));
}

int CapturaUniao(const SessaoCaixa& S, const FiltroUniao& F, const std::function<void(int, int)>& Progresso) {
  LimpaUniao(S);
  const bool producao = F.Modo == ModoUniao::Producao;
  const QString sql =
      producao ? QStringLiteral("select empresa,numero,data,total,nf,cupomfiscal,descontototal,acrescimototal from "
                                "producao where data between :i and :f and empresa=:e and tipo='Z' and cliente=:c order "
                                "by recno")
               : QStringLiteral("select empresa,numero,data,total,nf,cupomfiscal,descontototal,acrescimototal from venda "
                                "where data between :i and :f and tipo='1'") +
                     (F.SoComCupom ? QStringLiteral(" and cupomfiscal>0") : QString()) +
                     QStringLiteral(" and empresa=:e and cliente=:c order by recno");
  const QList<LinhaLida> docs = LeLinhas(S.Rede, sql,
                                         {{QStringLiteral("i"), F.Inicio},
                                          {QStringLiteral("f"), F.Fim},
                                          {QStringLiteral("e"), F.Empresa},
                                          {QStringLiteral("c"), F.Cliente}});
  int n = 0;
  for (const LinhaLida& d : docs) {
    ExecutaSqlLancamento(QStringLiteral("insert into ") + TabelaUniao(S) +
                             QStringLiteral(" (numero,data,descontototal,acrescimototal,total,nf,empresa,cupomfiscal) "
                                            "values (:n,:d,:desc,:acr,:t,:nf,:e,:cf)"),
                         {{QStringLiteral("n"), d.Valor("numero")},
                          {QStringLiteral("d"), d.Valor("data")},
                          {QStringLiteral("desc"), d.Numero("descontototal")},
                          {QStringLiteral("acr"), d.Numero("acrescimototal")},
                          {QStringLiteral("t"), d.Numero("total")},
                          {QStringLiteral("nf"), d.Valor("nf")},
                          {QStringLiteral("e"), d.Valor("empresa")},
                          {QStringLiteral("cf"), d.Valor("cupomfiscal")}},
                         tmpUniao(S));
    if (Progresso) Progresso(++n, int(docs.size()));
  }
  return int(docs.size());
}

QList<Capturado> Capturados(const SessaoCaixa& S) {
  QList<Capturado> r;
  for (const LinhaLida& l :
       LeLinhas(tmpUniao(S), QStringLiteral("select recno,empresa,numero,data,descontototal,acrescimototal,total,nf,"
                                            "cupomfiscal from ") +
                                 TabelaUniao(S) + QStringLiteral(" order by recno"))) {
    Capturado c;
    c.Recno = l.Valor("recno").toLongLong();
    c.Empresa = l.Texto("empresa");
    c.Numero = l.Texto("numero");
    c.Nf = l.Texto("nf");
    c.Cupom = l.Texto("cupomfiscal");
    c.Data = l.Valor("data").toDate();
    c.Desconto = l.Numero("descontototal");
    c.Acrescimo = l.Numero("acrescimototal");
    c.Total = l.Numero("total");
    r << c;
  }
  return r;
}

void ExcluiCapturado(const SessaoCaixa& S, qint64 Recno) {
  ExecutaSqlLancamento(QStringLiteral("delete from ") + TabelaUniao(S) + QStringLiteral(" where recno=:r"),
                       {{QStringLiteral("r"), Recno}}, tmpUniao(S));
}

double PercentualSobreBruto(double Valor, double Qtde, double Preco) {
  const double bruto = Qtde * Preco;
  return bruto == 0 ? 0 : Valor / bruto * 100;
}

ResultadoUniao Une(const SessaoCaixa& S, ModoUniao Modo, const QString& Empresa, const QString& Cliente, bool Juntar) {
  ResultadoUniao r;
  TZConnection* c = S.Rede;
  const QList<Capturado> docs = Capturados(S);
  if (docs.isEmpty()) {
    r.Erro = S.Login.Apelido + QStringLiteral(", não existem movimentos capturados para unir !!!");
    return r;
  }
  QString numero;
  const bool producao = Modo == ModoUniao::Producao;
  const QString vendedor = producao ? QStringLiteral("Kelvor")
                                    : LeLinha(c, QStringLiteral("select nome from vendedor where id_vendedor=:i limit 0,1"),
                                              {{QStringLiteral("i"), S.Login.IdVendedor}})
                                          .Texto("nome");
  r.Erro = estmovdb::TentaLancamento(
        [&] {
          // The customer as the capture checked him, held: one another
          // workstation deleted or renamed since (its sales now under the new
          // name) would get a pre-order under a name no register holds.
          if (!LeLinha(c, QStringLiteral("select recno from cliente where fantasia=:f limit 0,1 lock in share mode"),
                       {{QStringLiteral("f"), Cliente}})
                   .Achou)
            throw ERecusaLancamento(S.Login.Apelido + QStringLiteral(", Cliente não encontrado !!!"));
          // Drawn in the posting: a merge refused below, or one that fails,
          // takes no number from the counter.
          QString erro;
          numero = ProximoNumero(SorteioDaSessao(S), Empresa, QStringLiteral("PP"), QStringLiteral("Venda"), &erro);
          if (numero.isEmpty())
            throw ERecusaLancamento(S.Login.Apelido + QStringLiteral(", não foi possível gerar o número do Pré-Pedido: ") +
                                    erro + QStringLiteral(" !!!"));
          const QDate hoje = QDate::fromString(AgoraServidor(c).DataTexto, QStringLiteral("dd/MM/yyyy"));
          ExecutaSqlLancamento(
              QStringLiteral("insert into venda (numero,data,empresa,maquina,cliente,operador,vendedor,tipo,total,"
                             "descontototal,acrescimototal) values (:n,:d,:e,:m,:c,:o,:v,'D',0,0,0)"),
              {{QStringLiteral("n"), numero}, {QStringLiteral("d"), hoje}, {QStringLiteral("e"), Empresa},
               {QStringLiteral("m"), S.Maquina}, {QStringLiteral("c"), Cliente}, {QStringLiteral("o"), S.Login.Apelido},
               {QStringLiteral("v"), vendedor}},
              c);
          const QString recno = UltimoRecnoMySql(c);
          Currency desconto, acrescimo, totalProducao;
          for (const Capturado& d : docs) {
            confereCapturadoUniao(c, producao, d, Cliente, S.Login.Apelido);
            desconto += d.Desconto;
            acrescimo += d.Acrescimo;
            const QString nota = d.Cupom.trimmed().isEmpty() ? QString() : QStringLiteral(" Cupom Fiscal = ") + d.Cupom;
            const QList<LinhaLida> itens = LeLinhas(
                c,
                producao ? QStringLiteral("select * from produtos where empresa=:e and numero=:n order by recno")
                         : QStringLiteral("select * from vendadet where numero=:n and empresa=:e order by recno"),
                {{QStringLiteral("e"), d.Empresa}, {QStringLiteral("n"), d.Numero}});
            for (const LinhaLida& i : itens) {
              totalProducao += Currency(i.Numero("total"));
              const LinhaLida igual = Juntar ? linhaIgualUniao(c, numero, Empresa, i) : LinhaLida();
              if (igual.Achou) {
                // The joined row carries the item's IPI and commission amounts
                // too, as the item's own row would: the pre-order's sale
                // charges and pays them.
                const QString valoresDaLinha =
                    QStringLiteral(",vlipi=coalesce(vlipi,0)+:ipi,vlcomissao=coalesce(vlcomissao,0)+:com");
                const ParametroSql ipi{QStringLiteral("ipi"), i.Numero("vlipi")},
                    comissao{QStringLiteral("com"), i.Numero("vlcomissao")};
                if (producao) {
                  ExecutaSqlLancamento(QStringLiteral("update vendadet set qtde=qtde+:q,total=precovenda*(qtde)") +
                                           valoresDaLinha + QStringLiteral(" where recno=:r"),
                                       {{QStringLiteral("q"), i.Numero("qtde")}, ipi, comissao,
                                        {QStringLiteral("r"), igual.Valor("recno")}},
                                       c);
                  continue;
                }
                ExecutaSqlLancamento(
                    QStringLiteral("update vendadet set qtde=qtde+:q,total=total+:t,vldesconto=vldesconto+:d,"
                                   "vlacrescimo=vlacrescimo+:a") +
                        valoresDaLinha + QStringLiteral(" where recno=:r"),
                    {{QStringLiteral("q"), i.Numero("qtde")}, {QStringLiteral("t"), i.Numero("total")},
                     {QStringLiteral("d"), i.Numero("vldesconto")}, {QStringLiteral("a"), i.Numero("vlacrescimo")},
                     ipi, comissao, {QStringLiteral("r"), igual.Valor("recno")}},
                    c);
                // The joined row's percentages from its amounts over its gross value.
                const LinhaLida j = LeLinha(c, QStringLiteral("select qtde,precovenda,vldesconto,vlacrescimo from vendadet where recno=:r"),
                                            {{QStringLiteral("r"), igual.Valor("recno")}});
                ExecutaSqlLancamento(
                    QStringLiteral("update vendadet set desconto=:d,acrescimo=:a where recno=:r"),
                    {{QStringLiteral("d"), PercentualSobreBruto(j.Numero("vldesconto"), j.Numero("qtde"), j.Numero("precovenda"))},
                     {QStringLiteral("a"), PercentualSobreBruto(j.Numero("vlacrescimo"), j.Numero("qtde"), j.Numero("precovenda"))},
                     {QStringLiteral("r"), igual.Valor("recno")}},
                    c);
                continue;
              }
              QList<QPair<QString, QVariant>> v{{QStringLiteral("numero"), numero},
                                                {QStringLiteral("empresa"), Empresa},
                                                {QStringLiteral("maquina"), S.Maquina},
                                                {QStringLiteral("data"), hoje}};
              if (producao) {
                for (const char* col : ColunasProducaoUniao)
                  if (i.Valores.contains(QString::fromLatin1(col))) v.append({QString::fromLatin1(col), i.Valor(col)});
                v.append({QStringLiteral("tipo"), QStringLiteral("D")});
              } else {
                for (const char* col : ColunasItemUniao)
                  if (i.Valores.contains(QString::fromLatin1(col))) v.append({QString::fromLatin1(col), i.Valor(col)});
                v.append({QStringLiteral("tipo"), linhaSemValorUniao(i) ? QStringLiteral("R") : QStringLiteral("D")});
                v.append({QStringLiteral("detalhada"), nota.isEmpty() ? i.Valor("detalhada") : QVariant(i.Texto("detalhada") + u' ' + nota)});
              }
              estmovdb::InsereColunas(c, QStringLiteral("vendadet"), v);
            }
          }
          if (producao) {
            // The orders' header discounts and surcharges come into the total as
            // into a sales merge's: the pre-order's payment and invoice charge
            // what the orders charged (items of 80,00 less 2,00 are 78,00, where
            // the payment asked the items' 80,00 until an item was posted again).
            ExecutaSqlLancamento(
                QStringLiteral("update venda set total=:t,descontototal=:d,acrescimototal=:a where recno=:r"),
                {{QStringLiteral("t"), double(totalProducao - desconto + acrescimo)},
                 {QStringLiteral("d"), double(desconto)},
                 {QStringLiteral("a"), double(acrescimo)},
                 {QStringLiteral("r"), recno}},
                c);
            return;
          }
          // The PIS and COFINS of every line, as an item written into a
          // document gets them: a copied line had none, a joined one kept
          // those of the first line it holds.
          QStringList linhasDoPrePedido;
          for (const LinhaLida& l :
               LeLinhas(c, QStringLiteral("select recno from vendadet where numero=:n and empresa=:e order by recno"),
                        {{QStringLiteral("n"), numero}, {QStringLiteral("e"), Empresa}}))
            linhasDoPrePedido << l.Texto("recno");
          CalculaPisCofinsMovimentos(linhasDoPrePedido, QStringLiteral("D"));
          // The ICMS of all the pre-order's lines, now that they are in, and its
          // header's from them (no single line: recno is the header's).
          CalculaIcmsMovimento(S.Config, QStringLiteral("vendadet"), Cliente, Empresa, numero, 0, 0, QString(), c);
          const LinhaLida soma =
              LeLinha(c, QStringLiteral("select coalesce(sum(total),0) s from vendadet where tipo<>'R' and numero=:n and empresa=:e"),
                      {{QStringLiteral("n"), numero}, {QStringLiteral("e"), Empresa}});
          // The sales' header surcharges come with their discounts: the pre-order
          // invoices what the sales charged.
          const Currency total = Currency(soma.Numero("s")) - desconto + acrescimo;
          ExecutaSqlLancamento(
              QStringLiteral("update venda set total=:t,descontototal=:d,acrescimototal=:a where recno=:r"),
              {{QStringLiteral("t"), double(total)}, {QStringLiteral("d"), double(desconto)},
               {QStringLiteral("a"), double(acrescimo)}, {QStringLiteral("r"), recno}},
              c);
        },
        c);
  if (!r.Erro.isEmpty()) return r;
  r.Numero = numero;
  LimpaUniao(S);
  return r;
}

}  // namespace unirvenda
