/*
 * Changes the price of one item of the sale in progress, from the check that it may be changed to
 * the payments that follow from it. PodeAlterarPrecoCaixa comes first; LeItemAlteraPreco then
 * takes a snapshot of the item and its product's prices, VerificaPrecoItem judges the new price
 * against it, and GravaPrecoItem writes it. PrecoAlteradoCaixa comes last, because the write
 * bypasses the grid's dataset and the sale's totals. Items live in the workstation's table on the
 * local connection, product prices on the network one.
 */
#include "pos/CxAlterarPrecoRegras.h"

#include "app/core/SessaoCaixa.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/core/CasasDecimais.h"
#include "common/core/Dinheiro.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/KvConnect.h"
#include "platform/KvBancoQuery.h"
#include "pos/CxArq.h"
#include "stock/UntFuncoesEstoque.h"

ItemAlteraPreco LeItemAlteraPreco(const SessaoCaixa& Sessao, const QString& Recno) {
  ItemAlteraPreco item;
  TZQuery i(Sessao.Local);
  i.SQL.SetText(QStringLiteral("select precovenda,codigo,tipopreco,empresa,empresabaixa,unidade,qtderelacionada from ") +
                Sessao.TabelaMaquina(QStringLiteral("itbalcao")) + QStringLiteral(" where recno=:recno"));
  i.ParamByName(QStringLiteral("recno"))->SetAsString(Recno);
  i.Open();
  // Achou stays false and all else keeps its defaults. A found item whose product row is missing
  // still returns with Achou true, its minimum and four reference prices at zero.
  if (i.IsEmpty()) return item;
  item.Achou = true;
  item.Recno = Recno;
  item.Preco = ArredondaDinheiro(i.FieldByName(QStringLiteral("precovenda"))->AsFloat());
  item.Codigo = i.FieldByName(QStringLiteral("codigo"))->AsString();
  // Trimmed because PrecoReferenciaItem compares the whole text: "2 " would miss the promotion
  // price.
  item.TipoPreco = i.FieldByName(QStringLiteral("tipopreco"))->AsString().trimmed();
  const QString baixa = i.FieldByName(QStringLiteral("empresabaixa"))->AsString();
  // A product has a row for each company, so the prices must come from the company whose stock the
  // line takes.
  item.Empresa = baixa.trimmed().isEmpty() ? i.FieldByName(QStringLiteral("empresa"))->AsString() : baixa;
  const double relacionada = i.FieldByName(QStringLiteral("qtderelacionada"))->AsFloat();
  const QString unidade = i.FieldByName(QStringLiteral("unidade"))->AsString();
  TZQuery e(Sessao.Rede);
  e.SQL.SetText(QStringLiteral("select recno,precominimo,PrecoVenda,precopromocao,precorevenda,precopromocaorevenda "
                               "from estoque where codigo=:codigo and empresa=:empresa"));
  e.ParamByName(QStringLiteral("codigo"))->SetAsString(item.Codigo);
  e.ParamByName(QStringLiteral("empresa"))->SetAsString(item.Empresa);
  e.Open();
  // The four prices of a row of estoque or estoqueunidade.
  const auto lePrecos = [&item](const TZQuery& q) {
    item.Venda = q.FieldByName(QStringLiteral("precovenda"))->AsFloat();
    item.Promocao = q.FieldByName(QStringLiteral("precopromocao"))->AsFloat();
    item.Revenda = q.FieldByName(QStringLiteral("precorevenda"))->AsFloat();
    item.PromocaoRevenda = q.FieldByName(QStringLiteral("precopromocaorevenda"))->AsFloat();
  };
  if (!e.IsEmpty()) {
    item.Minimo = e.FieldByName(QStringLiteral("precominimo"))->AsFloat();
    lePrecos(e);
    // An item in a related unit (a box of 12) is priced per box: its minimum is
    // the units' it holds, its prices the unit's own, else the product's for
    // those units.
    if (relacionada > 0) {
      // Scaled whichever prices are used below, since the minimum is read only from the product:
      // 5,00 a unit is 60,00 for a box of 12.
      item.Minimo *= relacionada;
      TZQuery u(Sessao.Rede);
      u.SQL.SetText(QStringLiteral("select precovenda,precopromocao,precorevenda,precopromocaorevenda from "
                                   "estoqueunidade where id_estoque=:id and unidade=:unidade limit 1"));
      u.ParamByName(QStringLiteral("id"))->SetAsString(e.FieldByName(QStringLiteral("recno"))->AsString());
      u.ParamByName(QStringLiteral("unidade"))->SetAsString(unidade);
      u.Open();
      // A unit row without a sale price of its own has no prices: the product's
      // for the units it holds, never a reference of 0,00.
      if (!u.IsEmpty() && u.FieldByName(QStringLiteral("precovenda"))->AsFloat() > 0) {
        // Overwrites all four product prices together. A promotion of zero in the unit's row
        // therefore stays zero, and PrecoReferenciaItem falls back to the unit's sale price.
        lePrecos(u);
      } else {
        for (double* p : {&item.Venda, &item.Promocao, &item.Revenda, &item.PromocaoRevenda})
          *p = PrecoDaUnidadeRelacionada(0, *p, relacionada);
      }
    }
  }
  return item;
}

double PrecoReferenciaItem(const ItemAlteraPreco& Item) {
  if (Item.TipoPreco == u"2" && Item.Promocao > 0) return Item.Promocao;
  if (Item.TipoPreco == u"3" && Item.Revenda > 0) return Item.Revenda;
  if (Item.TipoPreco == u"4" && Item.PromocaoRevenda > 0) return Item.PromocaoRevenda;
  return Item.Venda;
}

// The minimum is tested first, so a price that breaks both rules is reported as below the minimum.
RecusaPrecoItem VerificaPrecoItem(const ItemAlteraPreco& Item, Currency Novo, double DescontoMaximo) {
  const double novo = double(Novo);
  // On the price's places: a box's minimum is a product in double (1,10 × 3 is
  // 3,3000000000000003), and 3,30 is that minimum.
  if (ComparaNasCasas(Item.Minimo, novo, CasasPreco) > 0) return RecusaPrecoItem::AbaixoDoMinimo;
  if (DescontoMaximo > 0) {
    const double referencia = PrecoReferenciaItem(Item);
    // Compared at the hundredth of a percent, so 10 % of 20,00 is 18,00 exactly.
    if (referencia > 0 && qRound64((referencia - novo) * 100 / referencia * 100) > qRound64(DescontoMaximo * 100))
      return RecusaPrecoItem::DescontoAcima;
  }
  return RecusaPrecoItem::Nenhuma;
}

QString TextoRecusaPrecoItem(RecusaPrecoItem Recusa, const QString& Apelido) {
  switch (Recusa) {
    case RecusaPrecoItem::AbaixoDoMinimo:
      return Apelido + QStringLiteral(", Valor não pode ser menor ") +
             QStringLiteral("que o preço Mínimo definido no cadastro do Produto !!");
    case RecusaPrecoItem::DescontoAcima:
      return Apelido + QStringLiteral(", não é possível dar um desconto ") + QStringLiteral("acima do Permitido !!!");
    case RecusaPrecoItem::Nenhuma:
      break;
  }
  return {};
}

bool GravaPrecoItem(const SessaoCaixa& Sessao, const ItemAlteraPreco& Item, Currency Novo) {
  // Compared on the raw stored amounts, so no rounding of a double can make equal prices differ.
  // Leaving here also keeps the log free of changes that change nothing.
  if (Novo.bruto() == Item.Preco.bruto()) return false;
  GravaLog(AutorLogDaSessao(Sessao), QStringLiteral("Alterou preço Pdv"),
           QStringLiteral("Preço do produto ") + Item.Codigo + QStringLiteral(" foi alterado de ") +
               TextoDinheiro(Item.Preco) + QStringLiteral(" para ") + TextoDinheiro(Novo));
  TZQuery u(Sessao.Local);
  // Percentages and amounts are cleared together, since a discount worked out on the old price
  // would not fit the new one.
  u.SQL.SetText(QStringLiteral("update ") + Sessao.TabelaMaquina(QStringLiteral("itbalcao")) +
                QStringLiteral(" set precovenda=:preco,desconto=0,vldesconto=0,acrescimo=0,vlacrescimo=0 "
                               "where recno=:recno"));
  u.ParamByName(QStringLiteral("preco"))->SetAsFloat(double(Novo));
  u.ParamByName(QStringLiteral("recno"))->SetAsString(Item.Recno);
  u.ExecSQL();
  // The statement above leaves the line's total untouched, and being direct SQL it does not
  // trigger BalcaoMaqBeforePost, which computes it for grid edits. Hence this call, which must
  // come after the update.
  TotalizaLinhasCaixa(Sessao, Sessao.TabelaMaquina(QStringLiteral("itbalcao")), Item.Recno);
  return true;
}

bool PodeAlterarPrecoCaixa(const TCaixaDb& Db, const TVendaEmCurso& Venda) {
  if (!Db.BalcaoMaq.Active() || Db.BalcaoMaq.IsEmpty()) {
    MostraMensagem(
        Db.Sessao().Apelido() + QStringLiteral(", não existe lançamento para ") + QStringLiteral("alterar preço !!!"),
        QStringLiteral("Alerta"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    return false;
  }
  // Only a sale with a captured payment asks, and any answer but SIM keeps the price. Agreeing
  // changes nothing yet: the payments are rewritten in PrecoAlteradoCaixa.
  if (!Venda.PagamentoCapturado.isEmpty() &&
      MostraMensagem(Db.Sessao().Apelido() +
                         QStringLiteral(", alterar um movimento vindo do balcão, fará com que ele perca as ") +
                         QStringLiteral("informações de pagamento! Deseja continuar ?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clRed, 0, 0) != u"SIM")
    return false;
  if (!Db.Sessao().Config.TemDireito(QStringLiteral("caixaalterarpreco"))) {
    MostraMensagem(Db.Sessao().Apelido() + QStringLiteral(", você não tem direito para alterar o preço !"),
                   QStringLiteral("Alerta"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    return false;
  }
  return true;
}

void PrecoAlteradoCaixa(TCaixaDb& Db, const TVendaEmCurso& Venda, const QString& Recno) {
  // The price was written by a separate query, so the open grid still holds the old row until it
  // is read again.
  Db.BalcaoMaq.Refresh();
  // Must run before TotalCaixa is used below, as it renews the sums behind it. It writes them to
  // the sale Db refers to, so Venda has to be that same object.
  Db.SomaCaixa();
  Db.BalcaoMaq.Locate(QStringLiteral("recno"), Recno);
  if (Venda.PagamentoCapturado.isEmpty()) return;
  TZQuery u(Db.ConexaoLocal());
  // Payments of 50,00 and 30,00 on a sale now worth 70,00 become a first payment of 70,00 and
  // zeros, so the payments add up to the new total. There is no where clause: every row of this
  // workstation's header table is set.
  u.SQL.SetText(QStringLiteral("update ") + Db.TabelaCabecalho() +
                QStringLiteral(" set pagamento1=:total,pagamento2=0,pagamento3=0,pagamento4=0,forma1='',forma2='',"
                               "forma3='',forma4=''"));
  u.ParamByName(QStringLiteral("total"))->SetAsFloat(double(Venda.TotalCaixa()));
  u.ExecSQL();
}
