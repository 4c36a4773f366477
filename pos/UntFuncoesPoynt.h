#pragma once
// Sales made on Poynt payment terminals and the terminals' NFC-e requests. The
// terminals share the database: they write each sale into pyvenda (header),
// pydetalhe (items, Tipo "D" for an item taken back in an exchange) and pyrecpag
// (payments), and ask for the NFC-e of a stored sale with a row of nfenfc. A
// workstation with the option poyntativo imports them from the timer module's
// Poynt timer, one terminal sale and one request per tick, oldest first.
//
// A terminal sale is claimed and imported in one posting: the claim is a single
// conditional update (captura set where still empty) whose changed rows are
// checked, so of several workstations polling at once exactly one imports it,
// and an import that fails leaves the terminal sale pending with nothing written.
// A sale the shop's registers refuse (its company or a product not registered,
// an item the movement refuses) would fail again at every tick and hold up the
// ones after it: nothing of it is written, its capture is stamped with no sale
// number (numeroservidor stays empty) and the log says so once.
#include <QList>
#include <QString>

#include "platform/KvCurrency.h"

class TKvTempo;
struct SessaoCaixa;

enum class ResultadoCapturaPoynt {
  Nenhuma,       // no terminal sale pending with an item sold and a payment
  Importada,     // imported: the sale, its items, receivables and exchange
  OutraEstacao,  // another workstation claimed it first: nothing written here
  Falhou,        // the import failed: nothing written, the sale stays pending
  Recusada,      // refused by the registers: nothing written, set aside for good
};

// The routines below work in the till session they are given: on its shared
// connection, the documents numbered as its workstation and user, its
// workstation and user on the rows, its log rows naming them.
// Imports the oldest pending terminal sale (a failure is logged, not shown).
ResultadoCapturaPoynt CapturaVendasPoynt(const SessaoCaixa& Sessao);
// The exchange document of a terminal sale with items given back: the customer
// return ("DV") with the returned items back in stock, the exchange movement of
// the till and the sale pointing to it, all in company Empresa and numbered by
// its counter. Runs inside the import's posting.
void LancaTrocaPoynt(const SessaoCaixa& Sessao, const QString& NumeroVenda, const QString& Empresa,
                     const QString& Vendedor, const QString& Cliente, const QString& Ordem, int RecnoPyvenda);

// The instalments of a terminal payment of Valor in Parcelas (below 2: one),
// each rounded to the cent, the last one taking what rounding left over.
QList<Currency> ParcelasPoynt(Currency Valor, int Parcelas);

enum class ResultadoSolicitacaoNFCe { Nenhuma, Atendida, OutraEstacao };
// Serves the oldest pending NFC-e request: issues the note unattended and writes
// its outcome (or the error's text) into the request, which is served once.
ResultadoSolicitacaoNFCe ProcessaSolicitacaoNFCe(const SessaoCaixa& Sessao);

// Installs both routines as the timer module's Poynt services, each tick in the
// till session the program stands in then.
void InstalaCapturaPoynt(TKvTempo& Tempo);
