#pragma once
// The service and production orders captured into the till's sale, as their
// payment finds them. The capture keeps what it read of the order as it copied
// its items (its total, its items' count, total and quantity); the posting of
// the payment locks the order's row before its first read and refuses the
// payment, with a message naming what happened, when another till paid the
// order meanwhile, the order is gone, or the office changed it since the
// capture (the message names its amount now): nothing of the payment is
// written then.
#include <QString>

struct SessaoCaixa;
struct TVendaEmCurso;
class TZConnection;

// What a capture reads of the order as it copies its items, as one text: the
// header's total and the count, total and quantity of all its items, whatever
// workstation wrote them. Empty when the order is not there.
// The same text of any captured document: its header's total (as read) and its
// items' count, total and quantity in TabelaItens (a table name of the program,
// never outside input). Trava reads the items under a shared lock, inside a
// posting: an item another workstation is adding waits for it, or it for them.
QString VersaoDocumentoCapturado(TZConnection* Rede, const QString& TabelaItens, const QString& Empresa,
                                 const QString& Numero, double Total, bool Trava);
QString VersaoOrdemServico(TZConnection* Rede, const QString& Empresa, const QString& Numero);
// An order's header as the till's capture carries it into the sale (its client,
// seller, price type, note and discount; a production order has no price type),
// one text: the capture adds it from the list to the order's version ("#"
// between), the payment compares it with the locked order's.
QString CabecalhoOrdemCapturada(const QString& Cliente, const QString& Vendedor, const QString& TipoServico,
                                const QString& Observacao, double Desconto);
QString VersaoOrdemProducao(TZConnection* Rede, const QString& Empresa, const QString& Numero);

// The order's header of the session's company, locked inside the posting (a
// locking read: it takes no snapshot, so the posting's reads after it see what
// the posting that held it before stored).
struct OrdemTravada {
  bool Existe = false;
  double Total = 0;
  QString Situacao;
  QString Cabecalho;  // CabecalhoOrdemCapturada
};
OrdemTravada TravaOrdemServico(const SessaoCaixa& S, const QString& Numero);
OrdemTravada TravaOrdemProducao(const SessaoCaixa& S, const QString& Numero);

// The checks of the payment on the locked order (ERecusaLancamento with its
// message): a service order still open, a production order without a
// receivable or till movement of its number; either still as Venda captured it
// (Venda.VersaoCapturada; nothing compared when the capture read none).
void ConfereOrdemServicoPaga(const SessaoCaixa& S, const TVendaEmCurso& Venda, const QString& Numero,
                             const OrdemTravada& Ordem);
void ConfereOrdemProducaoPaga(const SessaoCaixa& S, const TVendaEmCurso& Venda, const QString& Numero,
                              const OrdemTravada& Ordem);
// A sale paid as neither the capture of a service order nor of a production
// order that carries lines of one still open (captured before the program was
// started again after a crash, what the capture held lost with it): sold as a
// sale of its own, the order would stay in the queue to be sold again, its
// goods taken from stock twice. ERecusaLancamento naming the order; checked on
// the order locked, inside the payment's posting.
void RecusaOrdemSemCaptura(const SessaoCaixa& S);
// True when Numero is a service order of the session's company closed (its
// state "OK") or a production order of it paid (a receivable or till movement
// carries its number): the till's payment of such an order writes no sale, and
// the order is what it stored. False for any other number, or no such order.
bool OrdemCapturadaPaga(const SessaoCaixa& S, const QString& Numero);
// The terms of the till's detailed payment of the document Numero (a sale, a
// service or production order), posted after the part of the payment stored
// before them: the refusal when the document is no longer there (reversed at
// another workstation meanwhile), or is a production order that part left
// unpaid and another till paid since (a receivable or till movement carries its
// number). Read on Rede, inside the terms' posting on the document's row
// locked; empty when the terms may go. Recno is the document's row as the
// terms window opened on it (RecnoDocumentoDoCaixa): a document gone from the
// company is told switched only while that row holds its number elsewhere.
QString RecusaPrazosDoCaixa(const SessaoCaixa& S, TZConnection* Rede, const QString& Numero, qint64 Recno);
// The row of the session company's document Numero (a sale, a service or
// production order), 0 when there is none.
qint64 RecnoDocumentoDoCaixa(const SessaoCaixa& S, const QString& Numero);
// The service order closed by its payment: only an order still open is closed,
// and ERecusaLancamento tells when another till closed it first.
void FechaOrdemServicoPaga(const SessaoCaixa& S, const QString& Numero);
