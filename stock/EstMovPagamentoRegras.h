#pragma once
// Paying a movement document and its financial entries, without widgets: what
// the payment-terms window is opened with (receivables or payables, the
// defaults of each, the items' discount), the opener the payment's own screen
// installs, the colours of an entry in the entries' grid, and the freight
// payable's row.
#include <QDate>
#include <QString>
#include <functional>

#include "app/core/SessaoCaixa.h"
#include "platform/KvCurrency.h"

// What the payment-terms window of a document is opened with.
struct PagamentoMovimento {
  bool Recebimentos = true;  // receivables (else payables, the customer-account page hidden)
  QString Tabela;            // the header's table (venda, os)
  QString Empresa, Numero, Maquina, Vendedor, Cliente;
  Currency DescontoItens;
  QDate Emissao;
  QString Paginas = QStringLiteral("Vista-Pre-Cartao-Conta");
  QString Forma, Conta, CustoSecundario, CustoPrincipal;
  SessaoCaixa Sessao;
};
// The payment's screen installs the window (true when entries were written);
// until then the payment button stays disabled.
using AberturaPagamentoMovimento = std::function<bool(const PagamentoMovimento&)>;
void DefineAberturaPagamentoMovimento(AberturaPagamentoMovimento a);
bool TemAberturaPagamentoMovimento();
bool AbrePagamentoMovimento(const PagamentoMovimento& P);

// The types whose documents are paid to the shop (receivables): the defaults of
// a sale, its customer-account page and the window's "receber" caption.
bool TipoDeRecebimento(const QString& NomeTipo);
// Whether the payment-terms window of a document posts receivables: when the
// document names its party and its kind's code (the "tipo" column) is empty or
// none of the supply side's ("S29F4Z"), or else when its type is one the shop
// is paid for. Pré-Pedido, Transportes and Perdas of a client are received.
bool PagamentoEmRecebimentos(const QString& NomeTipo, const QString& CodigoTipo, const QString& Parte);

// The colours of an entry's cell (BGR, as the grids take them).
struct CoresFinanceiro {
  unsigned Fundo = 0xFFFFFF, Fonte = 0x000000;
};
// Historico: the entries come from the history table; Marcado: a receivable
// ticked for the receipt; Focada: the selected cell of the focused grid.
CoresFinanceiro CoresDoFinanceiro(bool Historico, const QString& Tipo, const QDate& Vencimento, bool Pago,
                                  const QDate& Hoje, bool Marcado, bool Focada);

// The freight payable of a document (its number followed by "-FR"), open or
// paid as the payment date says.
struct FretePagar {
  QString Empresa, Numero, Fornecedor, Conta, Forma, Cheque, Principal, Secundario, Historico;
  QString Vencimento, Pagamento;  // as typed, dd/mm/yyyy (a blank first character: none)
  bool Conciliado = false;
  Currency Valor;
};
// The refusal of the typed values (empty when none) and the control to focus.
struct RecusaFrete {
  QString Texto, Controle;
  bool Vazia() const { return Texto.isEmpty(); }
};
RecusaFrete ConfereFrete(const FretePagar& F, const QString& Apelido);
