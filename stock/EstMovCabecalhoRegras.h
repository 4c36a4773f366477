#pragma once
// The rules of a movement document's header that need neither a window nor the
// database: the number a type draws, the one total every rule of the header
// writes, the fiscal number as the header keeps it, the arrears check of a
// customer, the maximum discount and the commission. The data module
// (stock/EstMovDb.h) reads the values, calls these and writes what they give.
#include <QList>
#include <QString>

#include "platform/KvCurrency.h"
#include "stock/EstMovTipos.h"

// The counter a type's new documents draw their number from ("VN" of the
// family "Venda"); an empty prefix: the type gets no number.
struct NumeracaoTipo {
  QString Prefixo, Familia;
  bool Vazia() const { return Prefixo.isEmpty(); }
};
NumeracaoTipo NumeracaoDoTipo(TipoMovimento Tipo);

// The sums of a document's counting items (neither of kind "R" nor marked
// "[Troca]") that its total is made of.
struct SomasItensMovimento {
  Currency Itens;       // their totals plus their freight
  Currency Descontos;   // their discounts
  Currency Ipi;         // their IPI
  Currency IcmsSt;      // their ICMS-ST: the retained total of the tax routine, or the estimate
  Currency Importacao;  // a purchase's import costs (customs, import value, and then PIS and COFINS)
};
// The header's own amounts.
struct ValoresCabecalho {
  Currency Desconto, Acrescimo, Frete, Importacao;
};
// "Devolução para Fornecedor", "Venda Consignada" and "Devolução do Cliente":
// their total adds the header's freight and takes no import costs.
bool TipoTotalComFrete(TipoMovimento Tipo);
// The one total of a document: items with freight + IPI + ICMS-ST + the header's
// import value + its surcharge - its discount; plus a purchase's import costs,
// or the header's freight for the three types above.
Currency TotalDoMovimento(TipoMovimento Tipo, const SomasItensMovimento& Itens, const ValoresCabecalho& Cabecalho);

// The ICMS-ST an item adds to the estimate: its rate over its total, freight and
// margin (icmssubstituicao x (total + valorfrete + mva x total) / 100).
double IcmsStEstimadoItem(double Aliquota, double Total, double ValorFrete, double Mva);

// The discount share shown beside the header: D x 100 / (D + the items' total),
// "0,00" when there is none.
QString PartilhaDesconto(Currency Desconto, Currency TotalItens);
// Whether a header discount needs the supervisor's release: for the types whose
// code is in "06135BDH", with a maximum above 0, when (D + R) x 100 / (R + I)
// exceeds it. Percentual receives that percentage.
bool DescontoPedeLiberacao(const QString& CodigoTipo, double Maximo, Currency Desconto,
                           const SomasItensMovimento& Itens, double* Percentual = nullptr);

// The commission value of a percentage over the total less the items' IPI, and
// the percentage a typed value makes of the total (0 when the total is not
// above 0).
Currency ValorComissao(Currency Total, Currency Ipi, double Percentual);
double PercentualComissao(Currency Valor, Currency Total);

// A typed fiscal number as the header keeps it: its digits as an integer,
// zero-padded to six places ("NF 45" is "000045", letters only "000000").
QString NumeroNotaFiscal(const QString& Digitado);
// The same digits padded to eight places, as the issued fiscal documents keep them.
QString NotaFiscalDanfe(const QString& Digitado);

// The arrears check of a customer's receivables. Tolerancia: the shop's days in
// arrears tolerated; DiasCliente: the customer's own; Atrasos: the days each
// receivable is past due (negative: not yet due). The first receivable that asks
// for a release, and which notice it shows.
struct AtrasoCliente {
  enum Aviso { Nenhum, DiasDoCliente, Tolerancia } Pede = Nenhum;
};
AtrasoCliente AvaliaAtrasoCliente(int Tolerancia, int DiasCliente, const QList<int>& Atrasos);
