#pragma once
// Reserved stock and the fiscal key of a movement.
//
// A reservation is a venda row of type "H" with an end date pedidofim; its items
// (vendadet, type "H") moved their quantities from estoque.saldo into
// estoque.reservado when it was made.
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "app/core/FrmVariaveis.h"

class TZConnection;
struct SessaoPrograma;

// What an item reserves: its quantity in its product's units (quantity times
// its related quantity: 2 boxes of 12 reserve 24), as its posting took it out
// of the balance, in the company whose stock it took (its stock company,
// EmpresaBaixa, else the document's company). Every count below keeps this rule.
//
// Rebuilds estoque.reservado from the open reservations (without an end date,
// or whose end date is not before their date; each reservation tested on its
// own before the quantities of a product are summed). The scratch table saldoreserva is remade
// first; zeroing and rewriting the
// reserved quantities then commit together, so no till reads every product at
// zero halfway. One run at a time across the shop (a travarede lock); a run
// that finds another under way waits for it. It runs on a connection of its
// own: called inside a posting of this workstation, it runs after the commit
// (it would otherwise wait for the posting's own rows).
void RecalculaReservado();
// The same rule for the stock rows Recnos alone, inside the posting open on
// Conexao (a posting of its own otherwise): a posting that moved reservations
// sets those products' reserved quantities with the rows it wrote.
void RecalculaReservadoDosProdutos(const QList<qint64>& Recnos, TZConnection* Conexao);

// The reserved quantity of one product of a company by the same rule: the sum of
// its items in open reservations. Read on the given connection.
double ReservadoDoProduto(const QString& Codigo, const QString& Empresa, TZConnection* Conexao);
// The condition of an item d of vendadet that belongs to a reservation still
// open, its reserved quantity and the company whose stock it reserves (the
// rule of the routines above), for a statement that sums them itself.
QString CondicaoItemDeReservaAberta();
QString QtdeReservadaDoItem();
QString EmpresaReservadaDoItem();

// Discards the reservations whose end date has come (only when the setting
// DiasReservaCancelar is above 0): each one gets its own "RC" number and, in
// one posting of its own, its items go back to the balance (relative updates of
// saldo and reservado, by the rule above) and it and its items take the new
// number with type "J". Each reservation is read again under lock in its
// posting: two workstations logging in at once discard it once. With Avisos
// the notice box shows what is done, in those colours. Then RecalculaReservado
// runs. On Conexao (the session's shared connection when null), the numbers
// drawn as the session's workstation and user.
void DescartaReservasVencidas(const SessaoPrograma& Sessao, const std::optional<TVariaveis::TCorPainel>& Avisos,
                              TZConnection* Conexao = nullptr);

// "key(AUTHORISATION)" of the NF-e of a movement: looked up in danfe by the
// movement number, then by the note number with two, three and four leading
// zeros (by the note number only a note of the movement's model in venda, 55 or
// 65); empty when none. Of several rows found, the movement's note (as
// OrdemNotasDoMovimentoSql puts it first). On the shared connection given.
QString ChaveNfeMovimento(TZConnection* Rede, const QString& Empresa, const QString& Numero, const QString& NotaFiscal,
                          bool Trava = false);

// The order of a movement's register rows (danfe) that puts its note first: the
// one the authority answered (authorised, cancelled, denied), then one issued in
// contingency, then any other (a note rejected, still pending, voided), each
// kind by age. A movement whose first note was rejected and a second one
// authorised holds the authorised one as its note. Begins with " order by".
QString OrdemNotasDoMovimentoSql();
// The condition that the danfe row named Alias is its movement's note of its
// kind (NF-e or NFC-e), as OrdemNotasDoMovimentoSql orders them: no other row
// of that movement and kind comes before it. A list of the movements whose note
// stands in a state takes each movement once, by its note, never by a note
// rejected or left pending before the one the authority answered.
QString NotaDoMovimentoSql(const QString& Alias);

// The announcement of a discarded reservation to the responsible of the
// activity "Descartar Reserva": the organizer installs its quick activity form,
// which opens an activity for him. Without one the line is only logged.
using AnuncioReserva = std::function<void(const QString& Responsavel, const QString& Texto)>;
void DefineAnuncioReserva(AnuncioReserva a);
bool TemAnuncioReserva();

// A sold serial's way back to the stock: shared by the stock's undoing of a
// line and by the discard of an expired reservation.
// Puts a sold serial of the product Codigo back in Empresa's stock, with its
// latest purchase of that product, unless the stock holds it already (read
// under lock: another workstation may give it back now) or no purchase of that
// product knows it; the same barcode of another product is not this one.
void DevolveSerialAoEstoque(TZConnection* Conexao, const QString& Empresa, const QString& Codigo,
                            const QString& Serial);
// Whether a sale written after the sale row RecnoVenda holds the serial of the
// product Codigo of Empresa now (sold again after a return), read under a
// shared lock; with RecnoVenda empty (that document's row already gone), any
// sale row of the serial holds it.
bool SerialVendidoDepois(TZConnection* Conexao, const QString& Empresa, const QString& Codigo, const QString& Serial,
                         const QString& RecnoVenda);
// Whether a sale later than the document Numero's holds the serial a line of
// Numero sold: the document's own last sale row of it (read under lock) says
// what is later.
bool SerialDaLinhaVendidoDepois(TZConnection* Conexao, const QString& Empresa, const QString& Codigo,
                                const QString& Serial, const QString& Numero);
// That serial back on hand, as DevolveSerialAoEstoque puts it, unless a later
// sale holds it.
void DevolveSerialDaLinha(TZConnection* Conexao, const QString& Empresa, const QString& Codigo, const QString& Serial,
                          const QString& Numero);
