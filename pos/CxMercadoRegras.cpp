/*
 * Supplies the market till's screen with plain values: the item list's columns, a row's colours
 * and picture, sizes and titles for the screen's width, the menu's button names, the texts of the
 * item on display and the payment options. The functions don't call one another and keep no sale
 * state; the column and button lists are built on first use and then shared as constants.
 */
#include "pos/CxMercadoRegras.h"

#include "common/core/Dinheiro.h"
#include "platform/KvSysUtils.h"
#include "stock/UntFuncoesEstoque.h"

// The order of the calls below is the order of the columns, hidden ones included, so an insertion
// shifts the index of every column after it.
const QList<ColunaMercado>& ColunasMercado() {
  static const QList<ColunaMercado> c = [] {
    QList<ColunaMercado> l;
    const auto mostra = [&](const char* campo, const char* titulo, int vezes) {
      l.append({QString::fromLatin1(campo), QString::fromUtf8(titulo), true, vezes, 0});
    };
    const auto esconde = [&](const char* campo) { l.append({QString::fromLatin1(campo), QString(), false, 0, 0}); };
    mostra("recno", "it", 5);
    mostra("codigo", "código", 7);
    esconde("codigofornecedor");
    mostra("descricao", "descrição", 4);
    mostra("unidade", "un", 20);
    esconde("icms");
    mostra("precovenda", "R$", 10);
    mostra("vldesconto", "desc", 10);
    mostra("sittrib", "ST", 10);
    esconde("vlacrescimo");
    mostra("qtde", "qt", 6);
    mostra("total", "R$ total", 10);
    for (const char* campo :
         {"tipo", "checado", "desconto", "acrescimo", "comissao", "vlcomissao", "vendedor", "numero", "tipoproduto",
          "empresabaixa", "tipopreco", "imprimiu", "formapagamento", "altura", "largura", "metroquadrado",
          "precounitario", "inicioservico", "fimservico", "ipi", "tanque", "bico", "empresa", "classificacaofiscal",
          "reducaobase", "detalhada", "numero_item", "totalizador", "indicador_cancelado", "qtd_cancelado",
          "valor_cancelado", "canc_acres_item", "indic_arrend_truc", "indic_producao", "local", "maquina"})
      esconde(campo);
    // Has no field name, so code that looks columns up by field must allow for an empty one.
    l.append({QString(), QString(), true, 0, 30});  // the picture column
    return l;
  }();
  return c;
}

LinhaMercado LinhaDaLista(int Linha, const QString& Imprimiu, const QString& Tipo) {
  LinhaMercado l;
  l.Fundo = Linha % 2 == 0 ? clActiveBorder : clWindow;
  // Tested before the type: a row with both "E" and "D" gets the red face. Both comparisons are
  // exact, so a lowercase or padded value keeps the default letter.
  if (Imprimiu == u"E") {
    l.Letra = clRed;
    l.Estilo = 8;
    l.Figura = 14;
  } else if (Tipo == u"D") {
    l.Letra = clGreen;
    l.Estilo = 1;
    l.Figura = 2;
  }
  return l;
}

LayoutMercado LayoutDaTela(int LarguraTela) {
  LayoutMercado l;
  // Widths are tested from the widest down and each limit belongs to the narrower band: 1440 gets
  // detail font 22 with the other defaults, 1024 gets fonts 12 and 18, 800 gets 10 and 14.
  if (LarguraTela > 1440) return l;
  if (LarguraTela > 1024) {
    l.FonteDetalhe = 22;
    return l;
  }
  l.PercentualDescricao = 45;
  l.FonteLista = LarguraTela > 800 ? 12 : 10;
  l.FonteDetalhe = LarguraTela > 800 ? 18 : 14;
  l.TituloPreco = QStringLiteral(" Preço un...");
  l.TituloTotal = QStringLiteral(" Total ít...");
  return l;
}

const QStringList& BotoesMenuMercado() {
  static const QStringList b{QStringLiteral("BtCxHelp"),     QStringLiteral("BtCxProduto"), QStringLiteral("BtCliente"),
                             QStringLiteral("BtCxExcluir"),  QStringLiteral("BtCxPagar"),   QStringLiteral("BtTroca"),
                             QStringLiteral("BtVendedor"),   QStringLiteral("BtCxDesconto"), QStringLiteral("BtCxUtil"),
                             QStringLiteral("BtKit"),        QStringLiteral("BtCxSaida"),   QStringLiteral("BtCalculadora")};
  return b;
}

DetalheItemMercado DisplayItem(const ConfiguracaoCaixa& Config, const QString& Unidade, const QString& Descricao,
                               Currency Preco, double Qtde) {
  DetalheItemMercado d;
  d.Descricao = Descricao;
  d.Qtde = FormatFloat(QStringLiteral("#,##0.000"), Qtde) + QStringLiteral("  ") + Unidade;
  d.Preco = TextoDinheiro(Preco);
  // Worked from the unrounded quantity, not from the three-decimal text above.
  d.Total = TextoDinheiro(TotalDaLinhaCaixa(Config, Preco, Qtde));
  return d;
}

OpcoesComoPagar OpcoesPagamentoMercado(const EmissaoFiscal& AberturaNFCe) {
  OpcoesComoPagar o;
  o.ExigeCliente = false;
  o.CpfComSat = false;
  o.DocumentoFiscal = AberturaNFCe;
  return o;
}
