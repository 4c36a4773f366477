#pragma once
// What the till screens (the cashier till TBalcao and the supermarket till
// TCaixaMercado) do alike with their controls: a key typed in the entry field,
// the seller through the lookup of sellers, the product list, the product
// register under its right, the product confirmation, leaving with a sale
// pending, and the serial barcode reader that types into the entry field.
#include <QLineEdit>
#include <QString>
#include <functional>
#include <memory>

#include "platform/KvTeclas.h"
#include "pos/CxCaixaRegras.h"

class TCaixaDb;
class TForm;
class TLeitorSerial;

// A key typed in the entry field Entrada of the sale Venda: Esc dropped; without client or seller
// their choice opens (the key that brought up the seller list starts the code
// once a seller is chosen); "." the decimal comma; Enter runs Entra; other keys
// upper case without the characters unsafe in SQL.
void TeclaEntradaCaixa(QLineEdit* Entrada, const TVendaEmCurso& Venda, QChar& Key, const std::function<void()>& EscolheCliente,
                       const std::function<void()>& EscolheVendedor, const std::function<void()>& Entra);
// What a till screen does on the keys of its entry field and item list; a key
// whose action is unset does nothing. Ctrl combinations are dropped, and so is
// Alt+F4.
struct TeclasCaixa {
  std::function<void()> Sair, Foca, AltE, AltG, AltI, AltM, Mais, Insert, F2, F3, F4, F5, F6, F7, F8, F9, F11;
};
void TeclaCaixa(int& Key, TShiftState Shift, const TeclasCaixa& Acoes);
// The seller of the sale through the F3 lookup of sellers.
void EscolheVendedorTela(TCaixaDb& Db);
// The till's product list (F2): the code chosen, empty when none.
QString EscolheProdutoCaixa();
// The product register opened from a till: refused and told without the right
// to the stock file (false).
bool AbreEstoqueDoCaixa(TForm* Caixa);
// Leaving the till with a sale pending (asked, and undone when confirmed):
// whether the screen may close.
bool PodeFecharCaixa(TCaixaDb& Db, EstadoCaixa& Estado);
// The product confirmation window for the items of Estado's sale.
void InstalaConfirmacaoProduto(EstadoCaixa& Estado);

// Opens the serial reader of Estado's settings on Entrada into Leitor (left empty
// when no reader is configured): each reading is written into Entrada and Enter
// pressed there. False, after telling the cashier, when its port is missing or
// busy.
bool AbreLeitorCaixa(const EstadoCaixa& Estado, QLineEdit* Entrada, std::unique_ptr<TLeitorSerial>& Leitor);
