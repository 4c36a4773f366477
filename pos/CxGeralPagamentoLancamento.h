#pragma once
// The posting of a paid sale (FinalizarPagamento): the sale header with its
// transfers between companies, the items with their stock, serials, grids,
// batches and taxes, the receivables with card fees, the loyalty bonus used,
// the captured documents closed, the raw materials, the till movements (the
// change among them), the envelope and the goods given back, all in one
// posting on the shared database: the sale is stored whole or not at all.
// Before it, the header work row records the number the sale is becoming, so
// that work rows of a sale already stored are never sold again. After the
// commit come the receipt, the drawer, the debt acknowledgements, the
// workstation's last sale and the clearing of the work tables; a printer
// failure never touches the stored sale.
#include <QString>
#include <functional>
#include <optional>

#include "app/core/FrmVariaveis_Venda.h"
#include "pos/CxGeralPagamentoRegras.h"

struct DadosFinalizacao {
  QString Numero;  // the sale number fixed by the completion
  ArgumentosPagamento Args;
  ValoresPagamento Valores;  // the header work row's payment as posted
  Currency Troco = 0;        // the change of the payment (0: none)
  QString ObservacaoCupom, ObservacaoDigitada, Envelope;
  bool Detalhado = false;  // the detailed payment box
  // Set by the posting: a sale header was written in venda (none for a sale
  // without items, a production order's payment or a service order paid here).
  bool CabecalhoGravado = false;
  // Set by the posting once something of the sale committed: the whole sale,
  // or, with the detailed payment, its header and items before the terms.
  bool AlgoGravado = false;
  // The client's credit left before this sale, printed less each instalment on
  // its debt acknowledgement (read by FinalizarPagamento when a form prints one);
  // none for a client without a credit limit.
  std::optional<Currency> CreditoDisponivel;
  // The detailed payment: run with the sale's number once its header and items
  // are committed, it returns true when the payment terms are posted; the rest
  // of the sale is posted after it. False (told to the cashier): the document
  // was reversed, or paid at another till, meanwhile, and its terms are not
  // posted here.
  std::function<bool(const QString& Numero)> PagamentoDetalhado;
  // Set by the posting when the detailed payment ended without its terms: the
  // payment is not concluded here (no change, receipt, drawer, acknowledgement
  // nor fiscal document), only the work rows of the stored part are cleared.
  bool SemPrazos = false;
  // With Numero empty, the sale's new number is drawn by the posting, inside
  // its transaction: the counter moves only with a stored sale.
  bool SorteiaNumero = false;
  // The instalments the payment made for this sale, handed to the posting and
  // to the debt acknowledgements as they are; without them both read the
  // workstation's instalment table.
  std::optional<QList<Parcela>> Parcelas;
  // The header work row takes Valores in the posting, with the sale's mark
  // (the payment screen's F2 hands them here instead of writing them first),
  // and the activity log takes LogOperacao/LogDetalhe (none when empty) inside
  // the sale's transaction: a sale that is not stored leaves neither.
  bool GravaValoresCabecalho = false;
  QString LogOperacao, LogDetalhe;
};

// The whole posting. False when it was refused (told, nothing written): the
// loyalty bonus does not cover its form, an amount is negative, the amounts do
// not cover the sale, or what the payment checked changed at another till
// meanwhile (the captured order paid there or changed at the office, the bonus
// spent, the customer's credit used, a serial sold). A database failure raises
// after the rollback: nothing of the sale is stored and the work tables keep it.
bool FinalizarPagamento(TVendaEmCurso& venda, DadosFinalizacao& d);

// The posting itself, without what follows the commit (prints, work tables).
// A refusal (told) ends it with EAbort before anything is written. The checks
// of the payment are made again inside it on the rows it locks (the captured
// order, the customer, the bonus, the serials): one that no longer holds
// raises ERecusaLancamento with its message, the posting undone.
void LancaVendaPaga(TVendaEmCurso& venda, DadosFinalizacao& d);
// What follows the commit: the receipt (with its question), the drawer and the
// debt acknowledgements; the clearing (LimparDadosVendaPaga, which writes the
// workstation's last sale) comes after it.
void ConcluiVendaPaga(const TVendaEmCurso& venda, const DadosFinalizacao& d);

// The clearing of a paid sale: the item and serial work rows, the header row,
// the grid rows of the unfinished sale, the customer's values; with UltimaVenda,
// the workstation's last sale, in the same transaction as the work rows.
void LimparDadosVendaPaga(const SessaoCaixa& Sessao, TVendaEmCurso& venda, const QString& UltimaVenda = QString());

// True when the work tables belong to a sale already stored (a crash came
// between the commit and the clearing): they are cleared then, with the sale's
// values.
bool LimpaVendaJaGravada(const SessaoCaixa& Sessao, TVendaEmCurso& venda, const QString& UltimaVenda = QString());

namespace kv::teste {
// Counts the whole postings run again after a deadlock (for the reports).
int repeticoesLancamento();
}  // namespace kv::teste
