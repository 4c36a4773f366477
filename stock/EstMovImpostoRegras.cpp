// The tax and cost composition of a purchase item.
#include "stock/EstMovImpostoRegras.h"

#include <cmath>

#include "app/core/SessaoCaixa.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvSysUtils.h"
#include "stock/EstMovDb_Interno.h"
#include "stock/UntFuncoesEstoque.h"

namespace impostomov {
namespace {

double quatroCasasComp(double v) { return std::round(v * 10000.0) / 10000.0; }
double numComp(const ValoresLinha& l, const char* c) { return l.value(QString::fromLatin1(c)).toDouble(); }

constexpr const char* kColunasRateio[] = {"qtde", "qtderelacionada", "total"};

// The post inside the caller's transaction, the item held: refused (thrown)
// when its quantity, related quantity or total are no longer those its shares
// were worked out on.
void gravaComposicao(const SessaoCaixa& S, ComposicaoItem& D) {
  TZConnection* c = S.Rede;
  const FigurasComposicao f = D.Figuras();
  ExecutaLancamento(
      [&] {
        const estmovdb::LinhaLida agora = estmovdb::LeLinha(
            c, QStringLiteral("select qtde,qtderelacionada,total from vendadet where recno=:r for update"),
            {{QStringLiteral("r"), D.Item.value(QStringLiteral("recno"))}});
        if (agora.Achou)
          for (const char* col : kColunasRateio)
            if (!MesmoValorAuditado(agora.Valor(col), D.BaseRateio.value(QString::fromLatin1(col))))
              throw ERecusaLancamento(
                  QStringLiteral(", o ítem foi alterado em outra estação depois que a janela o leu (quantidade ") +
                  FormatFloat(QStringLiteral("#,##0.###"), agora.Numero("qtde")) + QStringLiteral(", total ") +
                  FormatFloat(QStringLiteral("#,##0.00"), agora.Numero("total")) +
                  QStringLiteral("), os custos rateados sobre ele ficariam errados, nada foi gravado !!!"));
        // The header's expenses the shares were worked out on, read again in
        // share mode: a freight or import expense another workstation changed
        // since would leave the product's cost with the old share.
        QStringList colunas;
        for (const DespesaComposicao& e : DespesasComposicao()) colunas << QString::fromLatin1(e.Cabecalho);
        const estmovdb::LinhaLida cabecalho =
            estmovdb::LeLinha(c, QStringLiteral("select ") + colunas.join(u',') +
                                     QStringLiteral(" from venda where recno=:r lock in share mode"),
                              {{QStringLiteral("r"), D.Cabecalho.value(QStringLiteral("recno"))}});
        if (cabecalho.Achou)
          for (const QString& col : colunas)
            if (!MesmoValorAuditado(cabecalho.Valores.value(col), D.Cabecalho.value(col)))
              throw ERecusaLancamento(
                  QStringLiteral(", as despesas do movimento foram alteradas em outra estação depois que a janela "
                                 "as leu, os custos rateados sobre o ítem ficariam errados, nada foi gravado !!!"));
        if (D.RecnoProduto && D.Conta)
          ExecutaSqlLancamento(QStringLiteral("update estoque set precocusto=:p where recno=:r"),
                               {{QStringLiteral("p"), D.C + f.TotalImposto}, {QStringLiteral("r"), D.RecnoProduto}}, c);
        AtualizaAuditado(c, QStringLiteral("vendadet"), D.Item.value(QStringLiteral("recno")), D.ItemLido, D.Item,
                         AutorLogDaSessao(S), S.Apelido());
      },
      c);
}

// The item as stored now, what the window edits and is not a stored column
// kept as it was typed.
void releItem(const SessaoCaixa& S, ComposicaoItem& D) {
  D.ItemLido = LeLinhaAuditada(S.Rede, QStringLiteral("vendadet"), D.Item.value(QStringLiteral("recno")));
  for (auto it = D.ItemLido.cbegin(); it != D.ItemLido.cend(); ++it) D.Item.insert(it.key(), it.value());
}

}  // namespace

const QList<TaxaComposicao>& TaxasComposicao() {
  static const QList<TaxaComposicao> t{
      {"icms", "RsIcms", "% Icms", ""},
      {"reducaobase", "RsReducaobase", "% Redução icms", ""},
      {"mva", "RsMva", "MVA", ""},
      {"iss", "RsIss", "ISS", ""},
      {"pis", "RsPis", "PIS", ""},
      {"cofins", "RsCofins", "Cofins", ""},
      {"reducaoicmssubstituicao", "Rsreducaoicmssubstituicao", "% red Icms subs", ""},
      {"ipi", "RsIpi", "IPI %", ""},
      {"irpj", "RsIrpj", "IRPJ", ""},
      {"suframa", "RsSuframa", "Suframa", "Lb_Suframa"},
      {"cssl", "RsCssl", "CSSL", "Lb_Cssl"},
      {"uea", "RsUea", "UEA", "Lb_Uea"},
      {"fmpes", "RsFmpes", "% FMPES", "Lb_Fmpes"},
      {"creditoestimulo", "RsCreditoEstimulo", "% Créd estímulo", "Lb_CreditoEstimulo"},
      {"imp_fti", "RsFti", "% FTI", "Lb_Fti"},
      {"imp_ext01", "RsExtra1", "% Extra 1", "Lb_Ext01"},
      {"imp_ext02", "RsExtra2", "% Extra 2", "Lb_Ext02"},
      {"imp_ext03", "RsExtra3", "% Extra 3", "Lb_Ext03"},
      {"imp_ext04", "RsExtra4", "% Extra 4", "Lb_Ext04"}};
  return t;
}

const QList<DespesaComposicao>& DespesasComposicao() {
  static const QList<DespesaComposicao> d{
      {"imp_frete", "frete", "Frete ratiado", ""},
      {"imp_siscomex", "imp_siscomex", "% Siscomex", "Lb_Siscomex"},
      {"imp_seguro", "imp_seguro", "% Seguro", "Lb_Seguro"},
      {"imp_li", "imp_li", "% LI", "Lb_Li"},
      {"imp_armazenagem", "imp_armazenagem", "% Armazenagem", "Lb_Armazenagem"},
      {"imp_tfc", "imp_tfc", "% TFC", "Lb_Tfc"},
      {"imp_gru", "imp_gru", "% GRU", "Lb_Gru"},
      {"imp_juroscartacredito", "imp_juroscartacredito", "% Jur carta créd", "Lb_JurosCartaCredito"},
      {"imp_diferfreteinternacional", "imp_diferfreteinternacional", "% Dif frete inter", "Lb_DiferFreteinternacional"},
      {"imp_fininp", "imp_fininp", "% FININP", "Lb_Fininp"},
      {"imp_transportelocal", "imp_transportelocal", "% Transp local", "Lb_TransporteLocal"},
      {"imp_desembaracoaduaneiro", "imp_desembaracoaduaneiro", "% Desenbaraço", "Lb_DesembaracoAduaneiro"},
      {"imp_ext05", "imp_ext05", "% Extra 5", "Lb_Ext05"},
      {"imp_ext06", "imp_ext06", "% Extra 6", "Lb_Ext06"},
      {"imp_ext07", "imp_ext07", "% Extra 7", "Lb_Ext07"},
      {"imp_ext08", "imp_ext08", "% Extra 8", "Lb_Ext08"}};
  return d;
}

double UnidadesDoItem(const ValoresLinha& Item) {
  return numComp(Item, "qtde") * itensmov::fatorEstoque(numComp(Item, "qtderelacionada"));
}

double RateioPorUnidade(double DespesaCabecalho, double TotalItem, double TotalMovimento, double Unidades) {
  if (TotalMovimento == 0 || Unidades == 0) return 0;
  return DespesaCabecalho * (TotalItem / TotalMovimento) / Unidades;
}

FigurasComposicao CalculaFiguras(const ValoresLinha& Item, const ValoresLinha& Cabecalho, double P, double C,
                                 bool Rateado) {
  FigurasComposicao f;
  f.PrecoCompra = C;
  f.PrecoVendaAtual = P;
  double custos = numComp(Item, "valorfrete");
  for (const TaxaComposicao& t : TaxasComposicao()) {
    const double v = quatroCasasComp(numComp(Item, t.Coluna) * P / 100);
    f.Dinheiro.insert(QString::fromLatin1(t.Dinheiro), v);
    custos += v;
  }
  for (const DespesaComposicao& d : DespesasComposicao()) custos += numComp(Item, d.Coluna);
  // The share of the first header expense above 0.
  for (const char* c : {"frete", "imp_siscomex", "imp_seguro", "imp_li", "imp_armazenagem", "imp_tfc", "imp_gru"}) {
    const double cab = numComp(Cabecalho, c);
    if (cab <= 0) continue;
    const QString coluna = QString::fromLatin1(c) == u"frete" ? QStringLiteral("imp_frete") : QString::fromLatin1(c);
    f.PerRateio = Item.value(coluna).toDouble() * 100 / cab;
    break;
  }
  f.TotalImposto = quatroCasasComp(custos);
  if (!Rateado) {
    f.Mensagem = QStringLiteral("Impossível calcular lucro pois o movimento não tem total ou o item não tem quantidade...");
    return f;
  }
  if (C > 0) {
    f.LucroRs = P - (f.TotalImposto + C);
    f.LucroPer = *f.LucroRs / (C + f.TotalImposto) * 100;
  } else {
    f.LucroRs = 0;
    f.Mensagem = QStringLiteral("Impossível calcular lucro pois não tem preço de compra...");
  }
  if (f.LucroRs && *f.LucroRs < 0) f.Mensagem = QStringLiteral("Atenção lucro negativo...");
  return f;
}

std::optional<ComposicaoItem> CarregaComposicao(const SessaoCaixa& S, const QString& RecnoItem,
                                                const QString& RecnoCabecalho, double T) {
  TZConnection* c = S.Rede;
  ComposicaoItem d;
  bool achou = false;
  // The item held first: what the shares are worked out on is what the post
  // finds.
  ExecutaLancamento(
      [&] {
        achou = estmovdb::LeLinha(c, QStringLiteral("select recno from vendadet where recno=:r for update"),
                                  {{QStringLiteral("r"), RecnoItem}})
                    .Achou;
        if (!achou) return;
        // The header too, in share mode before anything is read: its expenses
        // read below are those stored, and stay so to the post.
        estmovdb::LeLinha(c, QStringLiteral("select recno from venda where recno=:r lock in share mode"),
                          {{QStringLiteral("r"), RecnoCabecalho}});
        d.ItemLido = LeLinhaAuditada(c, QStringLiteral("vendadet"), RecnoItem);
        d.Item = d.ItemLido;
        for (const char* col : kColunasRateio)
          d.BaseRateio.insert(QString::fromLatin1(col), d.ItemLido.value(QString::fromLatin1(col)));
        d.Cabecalho = LeLinhaAuditada(c, QStringLiteral("venda"), RecnoCabecalho);
        const estmovdb::LinhaLida p =
            estmovdb::LeLinha(c, QStringLiteral("select * from estoque where codigo=:c and empresa=:e limit 0,1"),
                              {{QStringLiteral("c"), d.Item.value(QStringLiteral("codigo"))},
                               {QStringLiteral("e"), d.Item.value(QStringLiteral("empresa"))}});
        d.RecnoProduto = p.Valor("recno").toLongLong();
        d.T = T;
        d.P = p.Numero("precovenda");
        d.C = p.Numero("precocompra");
        // An item without any rate of its own takes the product's.
        bool semTaxas = true;
        for (const TaxaComposicao& t : TaxasComposicao()) {
          const QVariant v = d.Item.value(QString::fromLatin1(t.Coluna));
          if (v.isValid() && !v.isNull()) semTaxas = false;
        }
        if (semTaxas && p.Achou)
          for (const TaxaComposicao& t : TaxasComposicao())
            if (p.Valores.contains(QString::fromLatin1(t.Coluna)))
              d.Item.insert(QString::fromLatin1(t.Coluna), p.Valor(t.Coluna));
        // A line that does not count in the movement (removed, or given back in an
        // exchange) is no part of the total the header's expenses are shared over,
        // and takes no share of them; nor is it what the product cost in this
        // purchase, so it leaves the product's cost price as the counting lines set it.
        d.Conta = estmovdb::LeLinha(c,
                                    QStringLiteral("select recno from vendadet where recno=:r and ") +
                                        QLatin1String(estmovdb::kLinhaQueConta),
                                    {{QStringLiteral("r"), RecnoItem}})
                      .Achou;
        const double u = UnidadesDoItem(d.Item), totalItem = d.Conta ? numComp(d.Item, "total") : 0;
        d.Rateado = T != 0 && u != 0;
        for (const DespesaComposicao& e : DespesasComposicao())
          d.Item.insert(QString::fromLatin1(e.Coluna),
                        quatroCasasComp(RateioPorUnidade(numComp(d.Cabecalho, e.Cabecalho), totalItem, T, u)));
        gravaComposicao(S, d);
      },
      c);
  if (!achou) return std::nullopt;
  releItem(S, d);
  return d;
}

QString GravaComposicao(const SessaoCaixa& S, ComposicaoItem& D) {
  try {
    gravaComposicao(S, D);
  } catch (const ERecusaLancamento& e) {
    releItem(S, D);
    return e.mensagem();
  }
  releItem(S, D);
  return {};
}

QString AtualizaPreco(const SessaoCaixa& S, ComposicaoItem& D, double NovoPreco) {
  if (NovoPreco <= 0) return QStringLiteral(" preço de venda não pode ser menor ou igual a zero.");
  TZConnection* c = S.Rede;
  // The product the window read, held in the posting: one deleted at another
  // workstation since (or never in this company's stock) takes no price, and
  // the user is told so rather than that the price was updated.
  const QString semProduto = QStringLiteral(", o produto [") + D.Item.value(QStringLiteral("codigo")).toString() +
                             QStringLiteral("] não está no cadastro do estoque da empresa [") +
                             D.Item.value(QStringLiteral("empresa")).toString() +
                             QStringLiteral("], foi excluído em outra estação: o preço não foi atualizado !!!");
  if (!D.RecnoProduto) return semProduto;
  const double anterior = D.P;
  D.P = NovoPreco;
  const FigurasComposicao f = D.Figuras();
  try {
    ExecutaLancamento(
        [&] {
          // The item, then the header in share mode, then the product, as the
          // opening and the save hold them: the product held while the header
          // was waited for met a freight save at another workstation, holding
          // the header and waiting for the product, in a cycle.
          estmovdb::LeLinha(c, QStringLiteral("select recno from vendadet where recno=:r for update"),
                            {{QStringLiteral("r"), D.Item.value(QStringLiteral("recno"))}});
          estmovdb::LeLinha(c, QStringLiteral("select recno from venda where recno=:r lock in share mode"),
                            {{QStringLiteral("r"), D.Cabecalho.value(QStringLiteral("recno"))}});
          if (!estmovdb::LeLinha(c, QStringLiteral("select recno from estoque where recno=:r for update"),
                                 {{QStringLiteral("r"), D.RecnoProduto}})
                   .Achou)
            throw ERecusaLancamento(semProduto);
          if (D.Conta)
            ExecutaSqlLancamento(QStringLiteral("update estoque set precovenda=:v,precocusto=:p where recno=:r"),
                                 {{QStringLiteral("v"), NovoPreco},
                                  {QStringLiteral("p"), D.C + f.TotalImposto},
                                  {QStringLiteral("r"), D.RecnoProduto}},
                                 c);
          else
            ExecutaSqlLancamento(QStringLiteral("update estoque set precovenda=:v where recno=:r"),
                                 {{QStringLiteral("v"), NovoPreco}, {QStringLiteral("r"), D.RecnoProduto}}, c);
          gravaComposicao(S, D);
        },
        c);
  } catch (const ERecusaLancamento& e) {
    D.P = anterior;
    releItem(S, D);
    return e.mensagem();
  }
  releItem(S, D);
  return {};
}

}  // namespace impostomov
