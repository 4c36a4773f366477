#pragma once
// The tax and cost composition of a purchase item ("Custos de impostos"): what
// each tax rate and each import expense of the header costs per unit of the
// item, the total cost per unit, and the profit the product's sale price
// leaves; the item's rates edited, a sale price tried, the new sale and cost
// prices written to the product. Every post writes the product's cost price
// (purchase price plus the costs) and the item's changed columns through the
// audited update, together.
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "stock/EstMovAuditoria.h"

struct SessaoCaixa;

namespace impostomov {

// A rate column of the item, its money column and caption (with the
// configsped column that may rename it, empty for none).
struct TaxaComposicao {
  const char *Coluna, *Dinheiro, *Legenda, *Config;
};
const QList<TaxaComposicao>& TaxasComposicao();
// An import expense allocated per unit: the item column, the header column it
// comes from, the caption and its configsped column.
struct DespesaComposicao {
  const char *Coluna, *Cabecalho, *Legenda, *Config;
};
const QList<DespesaComposicao>& DespesasComposicao();

// The units an item's expenses are shared by: the stocked units it holds (its
// quantity times its related quantity, when it has one), the units the
// purchase and cost prices are for.
double UnidadesDoItem(const ValoresLinha& Item);
// The share of a header expense per unit: expense × (item total / T) / U; 0
// when T or U is 0.
double RateioPorUnidade(double DespesaCabecalho, double TotalItem, double TotalMovimento, double Unidades);

// The figures the window shows for the item and a working sale price P with
// the purchase price C.
struct FigurasComposicao {
  QHash<QString, double> Dinheiro;  // the money column of each rate (4 places)
  std::optional<double> PerRateio;  // the share of the first header expense above 0, percent
  double TotalImposto = 0;
  double PrecoCompra = 0, PrecoVendaAtual = 0;
  std::optional<double> LucroRs, LucroPer;  // none when the profit is not computed
  QString Mensagem;                         // LbMensagem
};
// Rateado: whether the item's expenses could be shared (T and U not 0).
FigurasComposicao CalculaFiguras(const ValoresLinha& Item, const ValoresLinha& Cabecalho, double P, double C,
                                 bool Rateado);

// The window's document: the item (as read and as edited), its header and
// product, the movement total T and the prices.
struct ComposicaoItem {
  ValoresLinha ItemLido, Item, Cabecalho;
  qint64 RecnoProduto = 0;
  double T = 0, P = 0, C = 0;
  bool Rateado = false;
  // The line counts in the movement (neither removed nor given back in an
  // exchange): only then does it set the product's cost price.
  bool Conta = true;
  // The item's quantity, related quantity and total its expense shares were
  // worked out on.
  ValoresLinha BaseRateio;
  FigurasComposicao Figuras() const { return CalculaFiguras(Item, Cabecalho, P, C, Rateado); }
};
// Loads the item, its header and product: the product's rates taken when every
// rate column of the item is empty, the expenses shared out, then posted, the
// item held from its reading to the post. Empty (no item) when the item does
// not exist.
std::optional<ComposicaoItem> CarregaComposicao(const SessaoCaixa& S, const QString& RecnoItem,
                                                const QString& RecnoCabecalho, double T);
// A post: the product's cost price (from a line that counts) and the item's
// changed columns, together; the refusal's text (after the user's name, empty
// when saved): nothing is written when another workstation changed the item's
// quantity, related quantity or total since its shares were worked out
// (checked on the item locked in the post), as the costs would be the old
// ones'.
QString GravaComposicao(const SessaoCaixa& S, ComposicaoItem& D);
// "Atualizar Preço": the typed price refused when not above 0 (the text after
// the user's name), and so is a product no longer in the stock register (read
// under lock in the posting); else the product's sale and cost prices (the cost
// from a line that counts) written with the item in one transaction, P the new
// price.
QString AtualizaPreco(const SessaoCaixa& S, ComposicaoItem& D, double NovoPreco);

}  // namespace impostomov
