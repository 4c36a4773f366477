#pragma once
// The quotation issued from the payment screen instead of a payment: the items
// of the sale in progress stored as a quotation ("OR-" number, os of tipo "3"
// with its osdet rows), without stock, till movements or receivables. Each line
// keeps its stock company, batch and grid cells, so that captured back it is
// sold as it was entered. A
// quotation captured into the sale is stored again under its own number and
// date (unless convorcsemapagar keeps it and a new one is made).
#include <QString>
#include <QStringList>

#include "app/core/SessaoCaixa.h"
#include "pos/CxGeralPagamentoRegras.h"

struct DadosOrcamento {
  QString Cliente, Vendedor;
  Currency Desconto = 0;     // the header's discount in money
  QString NumeroDocumento;   // the quotation captured into the sale, when any
  QString DataCaptura;       // its date, dd/mm/yyyy
  // The header row it was captured from (0: none): stored again, its note's
  // places follow the quotation to its new row.
  qint64 RecnoCapturado = 0;
};

// True when the sale holds goods given back in an exchange (no quotation then).
bool OrcamentoComDevolucao(const SessaoCaixa& S);
// The payment typed on the screen, one line per form with an amount.
QStringList LinhasPagamentoOrcamento(const ValoresPagamento& v, const QString& Forma1);
// Stores the quotation of the sale in progress in session S (header and items in
// one posting, on the session's connection) and gives its number.
// A failure raises after the rollback: nothing is stored.
QString GravaOrcamento(const SessaoCaixa& S, const DadosOrcamento& d);
// The number announced to the user ("MINAS GERAIS" drops one leading zero).
QString NumeroAnunciadoOrcamento(const QString& Numero, const QString& Estado);
