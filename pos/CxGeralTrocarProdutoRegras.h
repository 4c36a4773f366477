#pragma once
// The rules of the exchange of goods (" Trocar Produto", TCxTrocarProduto): the
// goods a client brings back are entered as returned lines of the sale in
// progress (item work rows of Tipo "D", positive quantity and total), which the
// till takes off the sale's total. Nothing is posted here: the posting of the
// paid sale stores them as the customer's return with its till movement.
//
// Each rule takes the session of the till (or counter) the window works in: its
// user, connections, workstation, rights and scale prefixes.
#include <QString>

#include "platform/KvCurrency.h"

struct SessaoCaixa;
struct ConfiguracaoCaixa;

// The cashier till's checks before the window: something sold first, and no
// CF-e SAT issued at the end of the sale (each told).
bool PodeAbrirTroca(const SessaoCaixa& Sessao, bool SatFinalVenda);
// The right CaixaTrocaProduto, else the supervisor's release asked in the
// session.
bool LiberaTroca(const SessaoCaixa& Sessao, const QString& Cliente);

// Which column the code names a product by.
struct CodigoLidoTroca {
  QString Codigo;         // the code to look up (a padded internal code, a scale barcode's product)
  QString Coluna;         // "CodigoFornecedor" or "codigo"; empty when refused (told)
  bool Balanca = false;   // a scale barcode: the field shows the barcode again
};
// Enter in the code field: by factory code, by scale barcode, by the internal
// code with up to four zeros in front.
CodigoLidoTroca LeCodigoTroca(const SessaoCaixa& Sessao, const QString& Texto, const QString& Empresa);

// The product the window shows.
struct ProdutoTroca {
  bool Existe = false;
  QString Codigo;       // the code the field shows (a grid cell's product code)
  QString CodigoGrade;  // the grid cell's barcode typed, when one was
  QString Descricao, Detalhada;
  Currency Preco = 0;
};
// Looks the product up (a grid cell's barcode names its product) and its price:
// the price chooser opens at the sale's price column ColunaPreco when a
// promotion or resale price is set (unless the workstation option
// PagamentoPrecoPercentual is on). Not found: told.
ProdutoTroca LocalizaProdutoTroca(const SessaoCaixa& Sessao, const QString& Codigo, const QString& Coluna,
                                  const QString& Empresa, const QString& ColunaPreco);

// The returned line's discount value: the discount typed for each unit times
// the quantity, at the cent.
Currency DescontoTroca(double Qtde, Currency DescontoUnidade);
// The returned line's total by the rule of every line of the sale (the shop's
// method, cut or rounded to the cent, on the quantity times the price less the
// line's discount value), so the goods given back credit what the same goods
// were charged and an edit or re-total of the line leaves it as entered.
Currency TotalTroca(const ConfiguracaoCaixa& Config, double Qtde, Currency Preco, Currency DescontoUnidade);

// The quantity and total of a returned line of a scale barcode (Filizola: the
// total in characters 8 to 12 as "ddd,dd"; Toledo: characters 8 to 12 / 100).
struct LinhaTroca {
  double Qtde = 0;
  Currency Preco = 0, Total = 0, VlDesconto = 0;
};
// Qtde: the quantity field as read; one, however it was typed ("1", "1,000"),
// leaves the quantity to the label's total over the price.
LinhaTroca LinhaBalancaTroca(const QString& Codigo, bool Filizola, Currency Preco, double Qtde);

// The entry of a returned line (Enter in the quantity or total field, or the
// "Executar" picture). Returns what the window does next.
enum class ResultadoTroca {
  Lancado,           // the line is in the sale (told ", ítem lançado !!!")
  FocaCodigo,        // refused, the code field takes the focus (told)
  FocaDesconto,      // refused, the discount field takes the focus (told)
  Nada,              // nothing entered, nothing told (the grid given up, the product not found)
};
struct EntradaTroca {
  QString Codigo, CodigoGrade, Vendedor, Empresa;
  double Qtde = 1;
  Currency Preco = 0, DescontoUnidade = 0;
};
ResultadoTroca LancaTroca(const SessaoCaixa& Sessao, const EntradaTroca& Entrada);
