#pragma once
// The sale in progress at this workstation, as the till screens, their windows
// and the payment screen share it for the whole run: client and seller, the
// multiplier of the next item, the totals, the captured document and the
// results of the product and price choosers. The rows of the sale live in the
// workstation's work tables; these are the values around them.
//
// ClienteVenda and VendedorVenda (app/core/FrmVariaveis_Recibos.h) are the names
// the receipts read the client and seller by: the same values as Cliente and
// Vendedor here. The product chosen by the product windows is
// CodigoProdutoEscolhido (app/core/FrmVariaveis.h), the price chosen by the
// price windows PrecoVendaEscolhido (stock/UntFuncoesEstoque.h).
#include <QString>

#include "platform/KvCurrency.h"

struct TVendaEmCurso {
  QString Cliente;             // the client, by trade name (cliente.fantasia)
  QString Vendedor;            // the seller
  double QtdeMultiplicar = 1;  // quantity of the next item
  QString NumeroUltimaVenda;   // number of the workstation's last sale
  Currency SomaVendaCaixa = 0;  // sum of the sale lines
  Currency SomaTrocaCaixa = 0;  // sum of the lines given back in an exchange
  Currency CreditoTroca = 0;    // the exchange credit the payment takes off the amount to pay
  // The till's total: the sale lines less the lines given back.
  Currency TotalCaixa() const { return Currency::deBruto(SomaVendaCaixa.bruto() - SomaTrocaCaixa.bruto()); }
  QString SaldoCliente;        // the client's remaining credit ("0" or empty: none shown)
  // The document captured into the sale.
  QString NumeroCapturado, PagamentoCapturado, MaquinaCapturada, DataCapturada, TipoPrecoCapturado;
  // The product chooser's other results.
  QString CodigoFabricaEscolhido, EmpresaCaptura, FormaPrecoEscolhida, PrecoListaEscolhido;
  QString PagamentoDetalhadoLancado = QStringLiteral("N");  // "S" once the detailed payment was posted
  // "S" from a login until a till screen closes: the first till opening after a
  // login keeps the sale the work tables hold.
  QString MarcaLogin;

  // Forgets the captured document (a new sale).
  void LimpaCaptura();
};

// The single sale in progress of the run.
extern TVendaEmCurso VendaEmCurso;
