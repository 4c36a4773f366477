#pragma once
// What the till screens (the cashier till TBalcao and the supermarket till
// TCaixaMercado) do alike with their controls: a key typed in the entry field,
// the seller through the lookup of sellers, the product list, the product
// register under its right, the product confirmation, leaving with a sale
// pending, and the serial barcode reader that types into the entry field.
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/KvTeclas.h"
#include "pos/CxCaixaRegras.h"

class TCaixaDb;
class TForm;
class TGeralBalanca;
class TLeitorSerial;

// A key typed in the entry field Entrada of the sale Venda: Esc dropped; without client or seller
// their choice opens (the key that brings up the seller list stays in the entry
// as the start of the code); "." the decimal comma; Enter runs Entra; other keys
// upper case without the characters unsafe in SQL.
void TeclaEntradaCaixa(QLineEdit* Entrada, const TVendaEmCurso& Venda, QChar& Key, const std::function<void()>& EscolheCliente,
                       const std::function<void()>& EscolheVendedor, const std::function<void()>& Entra);
// What a till screen does on the keys of its entry field and item list; a key
// whose action is unset does nothing. Ctrl combinations are dropped, and so is
// Alt+F4.
struct TeclasCaixa {
  std::function<void()> Sair, Foca, AltE, AltG, AltI, AltM, Mais, Insert, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11;
};
void TeclaCaixa(int& Key, TShiftState Shift, const TeclasCaixa& Acoes);
// Shows a message of the till's rules (nothing when it has no text); true when it
// was a question answered "SIM".
bool MostraAvisoCaixa(const AvisoCaixa& Aviso);
// The seller of the sale through the F3 lookup of sellers (the refusal shown
// when it is fixed by configuration).
void EscolheVendedorTela(TCaixaDb& Db);
// The same list brought up by a key typed in the entry field Entrada at a new
// sale: the till stays unblocked, and the keys of a code typed meanwhile (in the
// list or still at the till) go into Entrada while the others reach the list.
// True when the list was left with Enter after such a code: the caller enters it.
bool EscolheVendedorDaEntrada(TCaixaDb& Db, QLineEdit* Entrada);
// Whether that list is up over Entrada: the till's keys then do nothing of their
// own (the list routes them).
bool EntradaEscolhendoVendedor(const QLineEdit* Entrada);
// The removal of the current item (BtCxExcluir, F4): asked, then removed.
void ExcluiItemTela(TCaixaDb& Db, const EstadoCaixa& Estado);
// The till's product list (F2) in the till's session Sessao: the code chosen,
// empty when none. Without a session, the program's (the counter).
QString EscolheProdutoCaixa(TVendaEmCurso& Venda, const SessaoCaixa& Sessao);
QString EscolheProdutoCaixa(TVendaEmCurso& Venda);
// The product register opened from a till: refused and told without the
// session user's right to the stock file (false). Without a session, the
// program's (the counter).
bool AbreEstoqueDoCaixa(const SessaoCaixa& Sessao, TForm* Caixa);
bool AbreEstoqueDoCaixa(TForm* Caixa);
// Leaving the till with a sale pending (asked, and undone when confirmed):
// whether the screen may close.
bool PodeFecharCaixa(TCaixaDb& Db, EstadoCaixa& Estado);
// The product confirmation window for the items of Estado's sale.
void InstalaConfirmacaoProduto(EstadoCaixa& Estado);

// Opens the serial reader of Estado's settings on Entrada into Leitor (left empty
// when no reader is configured): each reading is written into Entrada and Enter
// pressed there. False, after telling the cashier (the session's user), when its
// port is missing or busy. The counter tells it in its own plain words (Aviso
// given); the tills name the cashier.
bool AbreLeitorCaixa(const SessaoCaixa& Sessao, const EstadoCaixa& Estado, QLineEdit* Entrada,
                     std::unique_ptr<TLeitorSerial>& Leitor, const QString& Aviso = {});

// The entry field's own events on a till screen: its key press and key down to
// the screen's handlers, the idle timers restarted on key up, and entering it
// lifts the item grid's insert guard of the data module Db gives (none yet
// while the screen opens).
void LigaEntradaCaixa(QLineEdit* Entrada, const std::function<void(QChar&)>& KeyPress,
                      const std::function<void(int&, TShiftState)>& KeyDown, const std::function<TCaixaDb*()>& Db);
// The entry of the text of Entrada (Enter, the reader, a search's choice): the
// field emptied, the item entered, the multiplier shown again in Qtde. True
// when the item waits for its factory code.
bool EntraTextoCaixa(TCaixaDb& Db, EstadoCaixa& Estado, QLineEdit* Entrada, QLabel* Qtde);
// A panel of the screen (the factory code, the serials) shown centred over Sobre.
void CentraPainelCaixa(QWidget* Painel, QWidget* Sobre);
// The work rows of an interrupted sale came back: the cashier is told.
void AvisaVendaRecuperada(const TCaixaDb& Db);
// The product list with its price panel for the items of Venda (the screen's
// entry, the exchange window's F2), opened over Pai in the session of the
// screen's data module Db as it stands then (its company follows a change made
// at the till); installed when the data module is made, which outlives it.
void InstalaListaProdutos(EstadoCaixa& Estado, TVendaEmCurso& Venda, QWidget* Pai, const TCaixaDb& Db);
// A till screen as it is made: borderless, its keys its own (no Esc closing,
// no Enter moving on, no focus colours, no key preview), the product
// confirmation and the rules' notes shown.
void PreparaTelaCaixa(TForm* Tela, EstadoCaixa& Estado, TVendaEmCurso& Venda);

// Whether a till's button is switched on by the screen, though its panel may
// be hidden (the supermarket screen's menu panel, its hidden capture buttons):
// its keys act on that.
bool BotaoLigado(const QWidget* Botao);

// Insert and the binoculars: the price-check window for the sale's client; the
// product it hands over (empty when none).
QString ConsultaPrecoCaixa(const SessaoCaixa& Sessao, QWidget* Pai, const QString& Cliente);
// The information panel (Alt+I, BtInfo) for the sale in progress of Db: the
// price column it chooses becomes the sale's (Estado.ColunaPrecoAtual).
void InformacoesCaixa(TCaixaDb& Db, EstadoCaixa& Estado);
// F10: the discount and surcharge of the current item; without a client or a
// seller their choice opens instead and nothing more.
// F3 (VerClienteClick): the customer account centre opened on the sale's client;
// a client chosen there goes on the sale (DefineClienteCaixa), with the codes
// the receipts print. Returns PnSaldo's text (empty: hidden) when one was chosen.
std::optional<QString> EscolheClienteCaixa(TCaixaDb& Db, EstadoCaixa& Estado, QWidget* Dono);
// After a counter note or a quotation is captured: the client's credit left, in
// PnSaldo, shown only when there is one to show.
void MostraSaldoAposCapturaTela(TCaixaDb& Db, const EstadoCaixa& Estado, QLabel* PnSaldo);

// F10: the item discount window on the current item; ColunaPreco, the client's
// price column, prices a product re-read there.
void DescontoCaixa(TCaixaDb& Db, const QString& Quantidade, const QString& ColunaPreco,
                   const std::function<void()>& EscolheCliente, const std::function<void()>& EscolheVendedor);
// F6: goods given back, credited against the sale; whether the exchange may open
// is asked in the till's session (its user and right; the cashier till refuses
// it with the CF-e SAT at the end of the sale: RecusaSat). A product its list
// takes from another company's stock is no capture of the sale's next item.
void TrocaCaixa(const SessaoCaixa& Sessao, const EstadoCaixa& Estado, TVendaEmCurso& Venda, bool RecusaSat,
                QWidget* Pai);
// F7: a quotation of the session's company captured into the sale; true when
// captured (its number in Venda.NumeroCapturado), its items at the sale's price
// column.
bool CapturaOrcamentoCaixa(const SessaoCaixa& Sessao, TVendaEmCurso& Venda, const EstadoCaixa& Estado, QWidget* Pai);
// F9: a counter note captured into the sale through the screen's data module
// (its item removal offered for the items the counter removed); true when
// captured, the note's number then in Venda.NumeroCapturado. A note taken drops
// the client's usual form of payment from Estado (the note brings its own).
bool CapturaNotaBalcaoCaixa(TCaixaDb& Db, EstadoCaixa& Estado, bool ItensNaTela, QWidget* Pai);

// The scale window of the session's settings placed inside Painel (the screen's
// scale panel), Largura wide; none without a scale configured.
TGeralBalanca* AbreBalancaCaixa(const SessaoCaixa& Sessao, QWidget* Painel, int Largura);
