// The shop's price formulas applied to the products of a movement document,
// and the consignment return relation of a consigned sale or a rental.
#include <QSet>

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Numero.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvCor.h"
#include "products/EstCadFormulas.h"
#include "stock/EstMovDb.h"
#include "stock/EstMovDb_Interno.h"
#include "stock/UntFuncoesEstoque.h"

namespace precomov {

// Maps one row of estoque to the inputs of the price formulas. CalcularPreco hands in the row, so
// a column read here has to be in its select too; that select also brings recno and
// precovendaantigo, which are no formula inputs and which it uses itself.
ValoresPreco valoresDoProduto(const estmovdb::LinhaLida& p) {
  ValoresPreco v;
  v.PrecoCompra = p.Numero("precocompra");
  v.PrecoCusto = p.Numero("precocusto");
  v.CustoOperacional = p.Numero("custooperacional");
  v.CustoFrete = p.Numero("custofrete");
  v.ComissaoProduto = p.Numero("comissaoproduto");
  v.CreditoIcms = p.Numero("creditoicms");
  v.DebitoIcms = p.Numero("debitoicms");
  v.Impostos = p.Numero("impostos");
  v.Ipi = p.Numero("ipi");
  v.MargemLucro = p.Numero("margemlucro");
  v.MargemLucroRevenda = p.Numero("margemlucrorevenda");
  v.CustoMedio = p.Numero("customedio");
  v.PrecoVenda = p.Numero("precovenda");
  return v;
}

}  // namespace precomov

// Runs the formulas once for each item row of the open document and stores the results on the
// products in estoque; the item rows themselves are only read. PeloBotao changes nothing in the
// calculation, only whether the closing message is shown.
bool TEstoqueArq::CalcularPreco(bool PeloBotao) {
  const ConfiguracaoMovimento& c = sessao_.Config;
  // One formula of the three is enough to go on; the refusal is for a configuration where all are
  // empty.
  if (c.FormulaCalculo.isEmpty() && c.FormulaCalculoPro.isEmpty() && c.FormulaCalculoProRev.isEmpty())
    recusa(QStringLiteral(" essa função só pode ser executada se você definir no cadastro de Estoque a Fórmula de "
                          "Calculo Personalizada."),
           QStringLiteral("Atenção"), QStringLiteral("ERRO"));
  // With no document on screen the run ends silently with false, before anything is read or
  // written.
  if (!Venda.Active() || Venda.IsEmpty()) return false;
  TZConnection* rede = sessao_.Rede();
  const QString numero = texto("Numero"), empresa = texto("empresa");
  ExecutaLancamento(
      [&] {
        for (const estmovdb::LinhaLida& i :
             estmovdb::LeLinhas(rede,
                                QStringLiteral("select codigo,empresa from ") + NomeSqlSeguro(mov_.Tipo.TabelaDetalhe) +
                                    QStringLiteral(" where numero=:n and empresa=:e order by recno"),
                                {{QStringLiteral("n"), numero}, {QStringLiteral("e"), empresa}})) {
          // The product is read anew for each item row and locked for update. A product on two
          // rows is therefore calculated twice, the second time from what the first pass stored.
          const estmovdb::LinhaLida p = estmovdb::LeLinha(
              rede,
              QStringLiteral("select recno,precocompra,precovenda,precocusto,custooperacional,custofrete,"
                             "comissaoproduto,creditoicms,debitoicms,impostos,ipi,margemlucro,margemlucrorevenda,"
                             "customedio,precovendaantigo from estoque where codigo=:c and empresa=:e for update"),
              {{QStringLiteral("c"), i.Valor("codigo")}, {QStringLiteral("e"), i.Valor("empresa")}});
          // An item whose code has no product in that company is passed over and the rest of the
          // document still gets its prices.
          if (!p.Achou) continue;
          const ResultadosFormulas r =
              TestaFormulas(c.FormulaCalculo, c.FormulaCalculoPro, c.FormulaCalculoProRev, precomov::valoresDoProduto(p));
          // The price in force before the run becomes the old price, unless
          // it is already kept and the price does not change.
          if (!c.FormulaCalculo.isEmpty() &&
              !(p.Numero("precovendaantigo") != 0 && r.Venda &&
                ArredondaDuasCasas(r.Venda->Valor) == p.Numero("precovenda")))
            ExecutaSqlLancamento(QStringLiteral("update estoque set precovendaantigo=precovenda where recno=:r"),
                                 {{QStringLiteral("r"), p.Valor("recno")}}, rede);
          // Each price rounded to cents.
          QList<PrecoParaGravar> novos = PrecosParaGravar(r);
          for (PrecoParaGravar& n : novos) n.Valor = ArredondaDuasCasas(n.Valor);
          // Has to stay after the update of precovendaantigo: that statement copies precovenda
          // from the stored row, so with the new prices written first the old price would be lost.
          GravaPrecosFormula(rede, novos, p.Texto("recno"));
        }
      },
      rede);
  if (PeloBotao)
    MostraMensagem(sessao_.Apelido() + QStringLiteral(" Calculo de Preço de Produtos Realizado com Sucesso!!!"),
                   QStringLiteral("Sucesso"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
  // True means the run went through, even if no item had a product to update.
  return true;
}

// Rebuilds from the stored return documents what is left of a consigned sale, instead of adjusting
// an earlier result. It updates the sale's header and item rows, refills the work table and
// returns the returned value and the new total.
TEstoqueArq::RelacaoConsignacao TEstoqueArq::CriaRelacaoDevolucaoConsignacao(const QString& Empresa,
                                                                              const QString& Numero) {
  RelacaoConsignacao r;
  // A blank number leaves before the work table is emptied, so its rows stay as they were. On a
  // "Venda Consignada" this is no error and the empty result goes back; on other types it is
  // refused.
  if (Numero.trimmed().isEmpty()) {
    if (mov_.Tipo.Texto != QStringLiteral("Venda Consignada"))
      recusa(QStringLiteral(" o número da venda consignada deve ser colocada no objeto, Verifique !!!"),
             QStringLiteral("Atenção"), QStringLiteral("OK"));
    return r;
  }
  TZConnection* rede = sessao_.Rede();
  TZConnection* tmp = sessao_.Tmp() ? sessao_.Tmp() : rede;
  const QString detx = NomeSqlSeguro(TabelaDevolucoes());
  // Emptied before the sale is looked up, so a number with no sale leaves the work table without
  // rows rather than with those of the previous sale.
  ExecutaSql(QStringLiteral("delete from ") + detx, tmp, false);
  // What of each sale item is still with the customer, kept for the work table.
  // A removed line (of the sale or of a return) counts nothing, as in every
  // total of a movement: it is neither with the customer nor given back.
  struct Linha {
    estmovdb::LinhaLida Item;
    double Qtde = 0;
  };
  QList<Linha> linhas;
  ExecutaLancamento(
      [&] {
        // The block fills variables that live outside it. Clearing them first keeps a repeated run
        // from appending the same lines twice.
        linhas.clear();
        r = {};
        const estmovdb::LinhaLida venda = estmovdb::LeLinha(
            rede,
            QStringLiteral("select recno,cliente,acrescimototal,descontototal from venda where empresa=:e and "
                           "numero=:n for update"),
            {{QStringLiteral("e"), Empresa}, {QStringLiteral("n"), Numero}});
        if (!venda.Achou) return;
        r.Achou = true;
        for (const estmovdb::LinhaLida& i : estmovdb::LeLinhas(
                 rede,
                 QStringLiteral("select codigo,codigofornecedor,descricao,unidade,desconto,vldesconto,acrescimo,qtde,"
                                "qtderelacionada,recno,precovenda from vendadet where numero=:n and empresa=:e and tipo<>'R' order by "
                                "recno"),
                 {{QStringLiteral("n"), Numero}, {QStringLiteral("e"), Empresa}}))
          linhas.append({i, i.Numero("qtde")});
        // The sale line a return row gives back: the one it names, else (a
        // row that names none of them) the first line of its product.
        const auto linhaDevolvida = [&linhas](const estmovdb::LinhaLida& Devolvida) -> Linha* {
          const QString nomeada = Devolvida.Texto("classificacaofiscal").trimmed();
          Linha* primeira = nullptr;
          for (Linha& l : linhas) {
            if (l.Item.Texto("codigo") != Devolvida.Texto("codigo")) continue;
            if (!nomeada.isEmpty() && l.Item.Texto("recno") == nomeada) return &l;
            if (!primeira) primeira = &l;
          }
          return primeira;
        };
        QString lista;
        double devolvido = 0;
        // A return document is tied to its sale by placa, which holds the sale's number, and by
        // its own number starting with "CD-".
        for (const estmovdb::LinhaLida& d : estmovdb::LeLinhas(
                 rede,
                 QStringLiteral("select numero from venda where empresa=:e and placa=:p and substring(numero,1,3)='CD-' "
                                "order by recno"),
                 {{QStringLiteral("e"), Empresa}, {QStringLiteral("p"), Numero}})) {
          // Numbers are strung together in brackets, such as [CD-5][CD-8].
          lista += u'[' + d.Texto("numero") + u']';
          for (const estmovdb::LinhaLida& di :
               estmovdb::LeLinhas(rede, QStringLiteral("select codigo,classificacaofiscal,qtde,qtderelacionada,total from vendadet "
                                                       "where empresa=:e and numero=:n and tipo<>'R' order by recno"),
                                  {{QStringLiteral("e"), Empresa}, {QStringLiteral("n"), d.Valor("numero")}})) {
            Linha* alvo = linhaDevolvida(di);
            // A returned product that the sale doesn't have counts neither in the quantities nor
            // in the returned value.
            if (!alvo) continue;
            devolvido += di.Numero("total");
            // In the sale line's units: 6 units given back of a line of boxes
            // of 12 are half a box.
            alvo->Qtde -= di.Numero("qtde") * itensmov::fatorEstoque(di.Numero("qtderelacionada")) /
                          itensmov::fatorEstoque(alvo->Item.Numero("qtderelacionada"));
          }
        }
        // Lines marked 'R' are not in the list, so the loop below never reaches them; without this
        // reset they would keep the balance of an earlier run.
        ExecutaSqlLancamento(QStringLiteral("update vendadet set Qtde_vc_sd=0 where numero=:n and empresa=:e"),
                             {{QStringLiteral("n"), Numero}, {QStringLiteral("e"), Empresa}}, rede);
        for (const Linha& l : linhas)
          ExecutaSqlLancamento(QStringLiteral("update vendadet set Qtde_vc_sd=:q where recno=:r"),
                               {{QStringLiteral("q"), l.Qtde}, {QStringLiteral("r"), l.Item.Valor("recno")}}, rede);
        const double itens = estmovdb::LeLinha(rede,
                                               QStringLiteral("select coalesce(sum(total),0) s from vendadet where "
                                                              "numero=:n and empresa=:e and tipo<>'R'"),
                                               {{QStringLiteral("n"), Numero}, {QStringLiteral("e"), Empresa}})
                                 .Numero("s");
        // The consigned sale's own surcharge and discount, whichever document
        // the screen is on, and its items' ICMS-ST.
        const TotalCalculado calc = CalculaTotal(Numero, Empresa, venda.Texto("cliente"), ValoresCabecalho{}, false);
        // Items 500, returned 120, surcharge 10, discount 30 and ICMS-ST 15 give 10 + 380 - 30 +
        // 15 = 375. The sum starts from the item rows and not from the stored total, so running it
        // again doesn't take the returns off twice.
        const double total = venda.Numero("acrescimototal") + (itens - devolvido) - venda.Numero("descontototal") +
                             double(calc.Itens.IcmsSt);
        r.Devolvido = Currency(devolvido);
        r.Total = Currency(total);
        // On the sale's header IcmsFrete keeps the returned value and destinatario the bracketed
        // list of return documents.
        ExecutaSqlLancamento(QStringLiteral("update venda set IcmsFrete=:d,destinatario=:l,total=:t where recno=:r"),
                             {{QStringLiteral("d"), devolvido},
                              {QStringLiteral("l"), lista},
                              {QStringLiteral("t"), double(r.Total)},
                              {QStringLiteral("r"), venda.Valor("recno")}},
                             rede);
      },
      rede);
  // Filled after the block, through the work table's own connection when there is one. The
  // quantity is what remains, while price and discounts are the sale line's own; a line given back
  // in full is still listed, with zero.
  for (const Linha& l : linhas)
    ExecutaSqlLancamento(
        QStringLiteral("insert into ") + detx +
            QStringLiteral(" (codigo,CodigoFornecedor,descricao,unidade,desconto,vldesconto,acrescimo,qtde,"
                           "classificacaofiscal,precovenda) values (:c,:f,:d,:u,:de,:vd,:a,:q,:r,:p)"),
        {{QStringLiteral("c"), l.Item.Valor("codigo")},
         {QStringLiteral("f"), l.Item.Valor("codigofornecedor")},
         {QStringLiteral("d"), l.Item.Valor("descricao")},
         {QStringLiteral("u"), l.Item.Valor("unidade")},
         {QStringLiteral("de"), l.Item.Numero("desconto")},
         {QStringLiteral("vd"), l.Item.Numero("vldesconto")},
         {QStringLiteral("a"), l.Item.Numero("acrescimo")},
         {QStringLiteral("q"), l.Qtde},
         {QStringLiteral("r"), l.Item.Texto("recno")},
         {QStringLiteral("p"), l.Item.Numero("precovenda")}},
        tmp);
  return r;
}
