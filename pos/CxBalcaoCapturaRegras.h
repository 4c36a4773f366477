#pragma once
// The rules of the counter's capture window (TBalcaoCapturar,
// pos/gui/CxBalcaoCaptura.h): a counter note sent to the till ("transito"
// origin B with its "ittrans" items) or a quotation ("os" type 3 with its
// "osdet" items) becomes the counter sale in progress of this workstation. The
// items are copied into the work tables first; then the document is claimed by
// one conditional delete inside a posting, so that of two workstations
// capturing the same document only one gets it: the other is told it is gone
// and its copied rows are removed again. A quotation kept by convorcsemapagar
// is not claimed (it stays to be captured again).
#include <QDate>
#include <QString>

#include "pos/CxBalcaoPrevia.h"

class TCaixaDb;
class TDataSet;

// The suffix of a short counter-note number: the till number shown (NumCaixa),
// else the last two digits of the server's year.
QString SufixoNumeroBalcao(const QString& NumeroCaixa, const QDate& DataServidor);
// A typed number completed: with "OR" as typed; without "/" "OR-" + eight
// digits + "/" + Sufixo; with "/" "OR-" + the part before it in eight digits +
// the three characters from the "/" on. Used for notes and quotations alike.
QString CompletaNumeroBalcao(const QString& Digitado, const QString& Sufixo);

// The question of a note or quotation found (M1, M7), the client and total shown.
bool ConfirmaCapturaBalcao(const SessaoCaixa& Sessao, const QString& Cliente, Currency Total, bool Orcamento);

// What the capture needs of the counter screen.
struct ContextoCapturaBalcao {
  QString NomeCliente;  // the client shown on the counter (trimmed; empty: none)
  QString OrdemItens;   // the screen's extra item order column (empty: none)
};

// The outcome of a capture.
enum class CapturaBalcao {
  Capturada,  // copied into the work tables and taken from the queue
  Recusada,   // refused before anything was written (told: other client, pending items)
  Sumiu,      // another workstation took it first, or changed its items meanwhile (told); nothing stays
};

// Captures the note the list Db.Transito stands on (step C): the client guard,
// the header's preview columns, the items (a product short of balance told,
// logged and left out unless estoquenegativoorcamento), the claim. Venda gets
// the note's client and seller and NumeroCapturado; Previa the note's preview
// (LePreviaCabecalho) and NumeroEmMaos. Db.BalcaoMaq is reopened afterwards.
// A line left out stays in the queue with the note's header (its total theirs,
// in cash, no discount; Venda.RecnoNotaCapturada that header), and the
// payments the counter takes are the note's less that total: the note sent
// again takes that header's place.
CapturaBalcao CapturaNotaBalcao(TCaixaDb& Db, TVendaEmCurso& Venda, TPreviaBalcao& Previa,
                                const ConfigPreviaBalcao& Config, const ContextoCapturaBalcao& Contexto);

// Captures the quotation the list Db.VendaX stands on (step D): refused with
// pending items (M10); the header's discount and observations, the items
// (balance and serial checks), the claim (unless convorcsemapagar). Venda gets
// the client, seller, NumeroCapturado and DataCapturada; Previa its price kind
// (TipoPrecoTexto) and no number in hand (the items carry the quotation's).
// Orcamento: the kind is "Orçamento" (items from "osdet").
CapturaBalcao CapturaOrcamentoBalcao(TCaixaDb& Db, TVendaEmCurso& Venda, TPreviaBalcao& Previa,
                                     const ConfigPreviaBalcao& Config, const ContextoCapturaBalcao& Contexto,
                                     bool Orcamento = true);

// A quotation captured and taken out of the queue, neither saved again nor
// sent to the till (Db.Venda.OrcamentoCapturado): put back in "os"/"osdet"
// under its number, company and rows as the capture took them, in one
// posting, and told. False, told, and still held when it could not go back
// (another workstation wrote a quotation under its number meanwhile, or the
// posting failed); true when it went back or none was held. NovoNumeroSeOcupado
// (the counter holds none of its items any more, nothing to save it from): a
// number another workstation took meanwhile gives it a new number of its
// company's quotation series instead, told with both numbers, and a failed
// posting tells it is still held here to be tried again.
bool DevolveOrcamentoCapturado(TCaixaDb& Db, bool NovoNumeroSeOcupado = false);
// The same for the sale in progress of a till (Venda) in session S.
bool DevolveOrcamentoCapturado(const SessaoCaixa& S, TVendaEmCurso& Venda, bool NovoNumeroSeOcupado);

// The searches of the window: the note by its completed number in the company
// (false: M2 told, the list reopened on every company's notes); quotations by
// number (current company) or by date and name start (every company). The
// quotation search answers how many rows Db.VendaX holds (-1: refused, told).
bool BuscaNotaBalcao(TCaixaDb& Db, const QString& Numero, const QString& Empresa);
int BuscaOrcamentoBalcao(TCaixaDb& Db, const QString& Numero, const QString& DataMinima, const QString& Nome,
                         const QString& Empresa);
