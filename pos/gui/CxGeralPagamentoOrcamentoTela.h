#pragma once
// What the payment screen (TCxPagamento) hands its own windows: the detailed
// payment of a till sale through the payment terms window, and the quotation
// issued instead of the payment ("F3 - Emitir Orçamento").
#include <QString>

struct SessaoCaixa;
class TCxPagamento;

// The payment terms of the sale Numero (its header and items already stored):
// the terms window opens again until the terms are posted (true); false when
// the document was reversed, or paid at another till, meanwhile (told).
bool PagamentoDetalhadoCaixa(const SessaoCaixa& S, const QString& Numero, const QString& Cliente,
                             const QString& Vendedor);

// Stores the sale on the payment screen as a quotation, announces its number and
// offers its note; the quotation's number (an empty text when nothing was
// stored: the screen stays open). PeloBotao: the button (not the key F3).
QString EmiteOrcamentoCaixa(TCxPagamento* Tela, bool PeloBotao);
