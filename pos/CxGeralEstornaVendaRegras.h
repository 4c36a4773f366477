#pragma once
// The rules of the sale reversal (pos/gui/CxGeralEstornaVenda,
// TCxGeralEstornaVendaFrm) without widgets: a stored sale goes back into the
// sale in progress so that the cashier can correct it and pay it again.
//
// The stored sale is taken apart item by item through the movement routines,
// so its stock, raw materials, serials and grid rows come back, and the sale,
// its receivables, its till movements and the internal entries and exits the
// till wrote for its items taken from another company's stock (each company's
// stock given back) are deleted in one posting. Such an item goes back onto
// the till as taken from that company's stock, so paying it again takes it
// from there once more. The
// items are copied into the work table first; when a copy is refused or the
// removal fails, the copied items are taken out again: the sale is never both
// stored and in progress.
#include <QStringList>
#include <optional>

class TCaixaDb;
class TZConnection;

// The number the window starts with: "VN-00000000/" and the machine id, or
// "VN-00000000/00" and the two last digits of the year without one.
QString NumeroEstornoInicial(const QString& Maquina, const QString& AnoCurto);

// The stored sale of a company by number, read on Rede (the till session's
// shared connection); empty when not found. Lancamentos: its receivables as
// read when it was found (none read: EstornaVenda reads them as it starts).
// Nota: the number of its fiscal note (NFC-e, SAT, NF-e), empty when none.
struct VendaEstornada {
  bool Existe = false;
  QString Cliente, Vendedor;
  std::optional<QStringList> Lancamentos;
  QString Nota;
};
// Whether a sale with that note number may be reversed: one whose note was
// issued is cancelled instead (deleting it would leave the note without its
// sale, and paying it again would issue a second note for the same goods).
bool NotaImpedeEstorno(const QString& Nota);
VendaEstornada LocalizaVendaEstorno(TZConnection* Rede, const QString& Empresa, const QString& Numero);
QString TextoVendaNaoEncontrada(const QString& Numero);
QString TextoPerguntaEstorno(const QString& Numero, const QString& Cliente);
QString TextoVendaJaEstornada(const QString& Apelido, const QString& Numero);
QString TextoVendaMudouNoEstorno(const QString& Apelido, const QString& Numero);
QString TextoParcelaMudouNoEstorno(const QString& Apelido, const QString& Numero, const QString& Parcela);
QString TextoVendaComNotaNoEstorno(const QString& Apelido, const QString& Numero);

// Copies the sale's items into the sale in progress of Db (through its item
// rules), makes its client and seller those of the sale in progress, removes
// the stored sale and logs the reversal, on the connections of Db's session.
// The removal reads the sale and its items again under lock: when another
// workstation reversed it meanwhile (TextoVendaJaEstornada) or changed its
// items or internal entries and exits (TextoVendaMudouNoEstorno), or settled,
// changed, removed or added one of its receivables since the sale was found
// (TextoParcelaMudouNoEstorno: a payment received meanwhile is never deleted
// with the sale), or its fiscal note was issued (TextoVendaComNotaNoEstorno),
// nothing is removed and that is told. False
// when an item was refused or the removal refused (told); a failure of the
// removal is raised. Either way nothing of the copy stays in the sale in
// progress and the stored sale stays whole.
bool EstornaVenda(TCaixaDb& Db, const QString& Empresa, const QString& Numero, const VendaEstornada& Venda);
