#pragma once
// The rules of the capture of a production order into the sale at the cashier
// till ("Capturar Ordem de Produção", TCaixaCapturarProducao): a "producao" row
// of Tipo "Z" ("OP-" number) with its "produtos" items, listed while no
// receivable or till movement carries its number. The copy brings the order's
// client, seller, date, discount and observation into the sale and its header
// work row, and each item into the item work table through the till's data
// module (the item rules apply), and keeps what it read of the order for its
// payment (VersaoOrdemProducao). The order itself is never changed: the paid
// sale's receivables and till movements carry its number, which drops it from
// the lists.
#include <QString>

struct SessaoCaixa;
struct TVendaEmCurso;
class TCaixaDb;
class TDataSet;

// The condition that keeps only orders nobody paid: without receivables or
// till movements of their number.
QString SemRecebimentoProducao();
// The company's orders (the last one current).
QString SqlListaProducao(const QString& Empresa);
// Whether the session's company has an order to capture; told when not. The
// notices of these rules name the session's user.
bool ExisteProducaoPendente(const SessaoCaixa& S);
// The cashier till refuses the capture while items are on it (told).
bool CaixaVazioParaProducao(const SessaoCaixa& S, bool ItensNaTela);

// The number as typed: "12/26" becomes "OP-00000012/26"; anything else (an
// "OP" number, a number without "/") stands as typed.
QString CompletaNumeroProducao(const QString& Texto);
// The order by company and number.
QString SqlBuscaNumeroProducao(const QString& Empresa, const QString& Numero);
// The search by client and dates; false (told) when there is nothing to search
// by: neither a number nor a client, or a number with neither client nor dates.
// Campo tells the field of the refusal: 1 the number, 3 the start, 4 the end.
bool SqlBuscaClienteProducao(const SessaoCaixa& S, const QString& Numero, const QString& Cliente, const QString& Inicio,
                             const QString& Fim, QString& Sql, int& Campo);

// The "producao" row the list stands on.
struct OrdemProducao {
  QString Numero, Empresa, Cliente, Vendedor, Data, Observacao;
  double Total = 0, DescontoTotal = 0;
  bool Existe() const { return !Numero.isEmpty(); }
};
OrdemProducao LeOrdemProducao(TDataSet& VendaX);
// The not-found notice of a number (the session's company, then the number sought).
void AvisaProducaoNaoEncontrada(const SessaoCaixa& S, const QString& Numero);
// The question before the copy; true on "SIM".
bool ConfirmaProducao(const SessaoCaixa& S, const OrdemProducao& Op);
// The copy of the order into the sale, in the module's session; false (told) when it has no items. An
// item the item rules refuse stops the copy there (EAbort; the items before it
// stay).
bool CopiaOrdemProducao(TCaixaDb& Db, TVendaEmCurso& Venda, const OrdemProducao& Op, const QString& OrdemItens);
