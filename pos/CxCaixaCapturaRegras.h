#pragma once
// The rules of the capture of a counter note ("Capturar Balcão", TCaixaCapturar):
// a pre-sale the counter sent to the till (a "transito" header with its
// "ittrans" items and the payment split the seller agreed) is copied into the
// sale in progress: client, seller and payment split into the sale and its
// header work row, each item into the item work table through the till's data
// module, so that the item rules apply. The note stays until the sale is paid;
// the posting of the paid sale removes it inside the sale's transaction
// (FechaNotaBalcaoCapturada), and a note already removed by another till's
// payment fails the posting.
//
// The capture works in the session of the till's data module (Db.Sessao()): its
// company, work tables, connections, settings and user; the posting in the
// payment's (Args.Sessao).
#include <QString>
#include <QVariant>
#include <array>

#include "platform/KvCurrency.h"

#include "pos/CxGeralPagamentoRegras.h"

struct SessaoCaixa;
struct TVendaEmCurso;
class TCaixaDb;
class TDataSet;
class TZConnection;

// The company's notes, oldest first.
QString SqlListaNotasBalcao(const QString& Empresa);
// The search by the number typed (its digits with eight places, any part of the number).
QString SqlBuscaNotaBalcao(const QString& Empresa, const QString& Numero);
// Whether the session's company has a note to capture; told when not.
bool ExisteNotaBalcaoPendente(const SessaoCaixa& Sessao);

// The "transito" row the list stands on.
struct NotaBalcaoCapturada {
  QString Numero, Maquina, Cliente, Vendedor, Empresa, TipoPreco;
  double Total = 0;
  bool Existe() const { return !Numero.isEmpty(); }
};
NotaBalcaoCapturada LeNotaBalcao(TDataSet& Transito);

// The question of a search that found one note; true on "SIM".
bool ConfirmaNotaBalcao(const SessaoCaixa& Sessao, const NotaBalcaoCapturada& Nota);
// A note of another client while items of ClienteEmAndamento are on the till is
// refused (told).
bool ClienteDaNotaAceito(const SessaoCaixa& Sessao, const NotaBalcaoCapturada& Nota,
                         const QString& ClienteEmAndamento, bool ItensNaTela);

// The copy of the note at the current row of Transito into the sale. An item
// short of balance (with negative stock off) is told, logged and left out. An
// item the item rules refuse stops the copy there (EAbort, the items before it
// stay); a fractional quantity of a unit that takes whole quantities stops it
// before anything is copied (told, false). The lines copied are kept in
// Venda.LinhasNotaLevadas; with lines not copied (short of balance, or not
// reached when the item rules stopped the copy), the sale's header takes the
// note's payments less their value (cash first): they stay in the queue, in
// cash, when the sale is paid. A note every line of which is short of balance
// is not captured (false): the sale's header and Venda stay as they were and
// the note stays in the queue. Items the counter had removed
// (tipo "E") are offered to the screen's item removal. True when copied. The
// note's number is in Venda.PagamentoCapturado as soon as the note is taken (the
// till then drops its client's usual form of payment: the note brings its own).
bool CopiaNotaBalcao(TCaixaDb& Db, TVendaEmCurso& Venda, TDataSet& Transito, const QString& OrdemItens);

// A counter note taken in part, its lines short of balance refused and left in
// the queue (at the counter when it captures the note back, at the till when
// the sale is paid): the header (transito.recno Recno) stays with them, its
// total theirs (Numero, Empresa; removed lines count nothing, returned ones are
// taken off, as in the note's total) less the part of the note's discount
// Desconto the lines taken could not take (DescontoQueFica with Levado, their
// value), that part its discount, and that total in cash (the rest of the
// discount and the payments went with the lines taken). Runs in the posting in
// progress on Rede. Answers that total.
Currency RestauraTotalNotaBalcao(TZConnection* Rede, const QVariant& Recno, const QString& Numero,
                                 const QString& Empresa, Currency Desconto, Currency Levado);
// A document taken in part: the capture takes its discount Desconto up to the
// value Levado of the lines it took (a sale is never left owing less than
// nothing); what it cannot take stays with the lines left in the queue.
Currency DescontoQueFica(Currency Desconto, Currency Levado);
// What a line of tipo Tipo and total Total adds to its note's total.
Currency ValorNaNotaBalcao(const QString& Tipo, Currency Total);
// The note's payments (pagamento1 to pagamento4 of Nota, indexes 1 to 4) less
// Ficou, the total that stayed in the queue in cash: taken off cash first,
// then each other form in turn.
std::array<Currency, 5> PagamentosSemOQueFicou(const TDataSet& Nota, Currency Ficou);

// The posting of a paid sale that carries a captured counter note: its header
// and items leave "transito" and "ittrans" inside the sale's transaction. The
// note closed is the header row Venda captured (Venda.RecnoNotaCapturada),
// locked, with its items read under a shared lock and found as captured, and
// its client, seller and payment as the capture copied them from the list
// (Venda.VersaoCapturada). Only the lines the capture took
// (Venda.LinhasNotaLevadas) leave: with a line refused there, the header stays
// with it (RestauraTotalNotaBalcao); with none taken, the note stays as it is.
// The notes of the same client captured into the sale before it
// (Venda.NotasAnteriores) are closed the same way, each as it was copied.
// A note no longer there was paid at another till; a
// note the counter changed or posted again after the capture was not what the
// till charged: the posting is refused (ERecusaLancamento with a message naming
// which) and nothing of the sale is stored. A sale restored without what the
// capture read, or showing another note's number, closes the note of its
// number. A sale without a captured note (a quotation's number shown, among
// others) changes nothing.
void FechaNotaBalcaoCapturada(const TVendaEmCurso& Venda, const ArgumentosPagamento& Args);
// Whether the sale carries a counter note the posting closes: the kind says so;
// without a kind (a screen that does not tell it), a number of the counter
// ("PV", "OR") shown on the till.
bool TemNotaBalcao(const ArgumentosPagamento& Args);
