#pragma once
// Paying a movement document on its screen: the payment button, the entries'
// grid (its colours, its order by a title click, receivables marked for the
// receipt by a double click), the receipt and the quotation's entry deletion
// of the receipt panel, the freight payable's panel and the header discount
// spread over the items. The rules are the data module's (ComoPagar ...) and
// stock/EstMovPagamentoRegras.h; the payment-terms window and the receipt come
// through the openers the higher screens install.
#include <functional>

class TEstoqueSaida;
class TColumn;
class QString;

void InstalaPagamentoMovimento();
void LigaPagamentoMovimento(TEstoqueSaida& Tela);

// The receipt of the marked receivables (the party and the entry's kind),
// installed by the receipts' screen; until then the receipt button stays
// disabled.
using AberturaReciboMovimento = std::function<void(const QString& Parte, const QString& Tipo)>;
void DefineAberturaReciboMovimento(AberturaReciboMovimento a);

// The consignment return relation of a consigned sale or rental made again
// (Empresa and the sale's number) and its returned value and new total shown in
// the totals panel, whichever way it was asked for.
void RelacaoDevolucaoConsignacao(TEstoqueSaida& Tela, const QString& Empresa, const QString& Numero);
void BtComoPagarClick(TEstoqueSaida& Tela);
void DbgRecPagDblClick(TEstoqueSaida& Tela);
void BtRecPagReciboClick(TEstoqueSaida& Tela);
void BtRecPagExcluirClick(TEstoqueSaida& Tela);
// Freight: the panel offered (PeloClique: the picture was clicked, an
// existing payable is then refused aloud), stored and left.
void ImFreteClick(TEstoqueSaida& Tela, bool PeloClique);
void SigaFreteClick(TEstoqueSaida& Tela);
void SaidaFreteClick(TEstoqueSaida& Tela);
void RatiarDescontoClick(TEstoqueSaida& Tela);
void DbDescontoTotalExit(TEstoqueSaida& Tela);
