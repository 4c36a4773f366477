#pragma once
// The rules of the cashier till "Frente de Caixa" (pos/gui/CxCaixa, TBalcao)
// without widgets: the opening (settings of the workstation, default client and
// seller, the work tables), the entry of an item typed into DEntrada (quantity
// syntax, internal code with zero padding, factory code, reference barcode,
// scale barcode, kit, serial range), removal, the seller, and leaving with a
// sale pending.
//
// Messages go through the shared message dialog; "stop" is a false answer with
// the message already shown.
#include <QString>
#include <functional>

#include "pos/CxGeralPagamentoRegras.h"

class TCaixaDb;

// What the till screen keeps between entries.
struct EstadoCaixa {
  QString ClientePadrao, VendedorPadrao;
  QString OrdemItens;    // extra order of the item grid ("", "codigo", "descricao", "codigofornecedor")
  QString ModeloLeitor;  // the serial reader model (setting LeitorSerial)
  QString PortaLeitor;   // its port (setting LeitorPorta)
  int VelocidadeLeitor = 9600;
  double IcmsCliente = 0;
  bool ExigeConfirmacao = false, PodeExcluirItem = false, PodeAbortarVenda = false, UsarVendedorCliente = false,
       ExibirLimite = false, PedeCodigoFabrica = false;
  // The product confirmation (the screen installs its window): true when confirmed.
  std::function<bool(const QString& Codigo, const QString& Descricao, const QString& Empresa, const QString& Preco,
                     const QString& CodigoFabrica)>
      Confirma;
};

// The reading of the entry text: a multiplier alone ("*3"), or a code with the
// quantity after "*" ("12*3"), or a code.
struct TextoEntrada {
  bool SoMultiplicador = false;
  bool QtdeComCodigo = false;
  QString Codigo;
  double Qtde = 0;
};
TextoEntrada LeTextoEntrada(const QString& Texto);
// The order of the item grid for the setting OrdemProdutos; Atual when unknown.
QString OrdemDosItens(const QString& OrdemProdutos, const QString& Atual);
// The baud rate for the setting LeitorBaudrate (9600 for any other value).
int VelocidadeDoLeitor(const QString& Texto);

// The product a code names at the till.
struct ProdutoCaixa {
  QString Recno;             // estoque.recno, empty when not found
  QString Tipo;              // "fabrica", "interno" or "referencia"
  QString CodigoReferencia;  // the reference barcode
  bool ItemBalanca = false;  // a scale barcode
};
// Looks the code up as the till does (factory code, scale barcode, internal code
// with up to five zeros in front, reference barcode); the scale barcode that
// names no product is told here and answers Recno empty with ItemBalanca set.
ProdutoCaixa LocalizaProdutoCaixa(const QString& Codigo, const QString& Empresa);
// Whether the code begins with one of the scale barcode prefixes.
bool CodigoDeBalanca(const QString& Codigo);

// The opening of the till: the workstation's settings into Estado, the client and
// seller of the sale (a default client that is no longer registered is cleared
// and told), and the sale's header row.
void CaixaAtende(EstadoCaixa& Estado, bool AposLogin, bool OperadorVendedor);
// Makes sure the item table exists.
void GaranteTabelaItens();
// Empties the sale: the items, the grid rows never sold, the header row back to
// the default client and seller.
void LimparDados(EstadoCaixa& Estado, bool OperadorVendedor);

// The entry of the text of DEntrada; false when nothing entered (told). PeloSerial:
// the serial panel enters it, the serial-only check skipped.
bool EntraItemCaixa(TCaixaDb& Db, EstadoCaixa& Estado, const QString& Texto, bool PeloSerial = false);
// Enters every serial of the range Primeiro to Ultimo that is registered.
void LancarSerial(TCaixaDb& Db, EstadoCaixa& Estado, const QString& Primeiro, const QString& Ultimo);

// Removes the current item after the question (and the supervisor's release
// without the right); true when removed.
bool ExcluiItemCaixa(TCaixaDb& Db, const EstadoCaixa& Estado);
// The seller of the sale: refused when fixed by configuration; otherwise the
// lookup Escolhe (the F3 lookup's caption and filter given) chooses one.
void EscolheVendedorCaixa(TCaixaDb& Db,
                          const std::function<QString(const QString& Titulo, const QString& Filtro)>& Escolhe);

// Alt+G: with the workstation option GavetaNaoFiscal, logs and opens the cash
// drawer on the till's printer; false when the option is off.
bool AbreGavetaCaixa();

// Leaving the till with Modo "?": false when the sale pending keeps the screen
// open (no right, or the question answered "NAO"); true after the pending items
// were undone.
bool FecharArquivos(TCaixaDb& Db, EstadoCaixa& Estado, const QString& Modo, bool OperadorVendedor);

// What the till hands the payment screen on F5: the sale's client and seller,
// the total shown, the capture state of the screen (the hint of the service-order
// capture, the captured number and whether it shows, the popular-pharmacy sale)
// and the payment settings the data module read.
ArgumentosPagamento ArgumentosPagamentoCaixa(const TCaixaDb& Db, const EstadoCaixa& Estado, const QString& TotalDisplay,
                                             const QString& EstadoCaptura, const QString& NumeroPainel,
                                             bool NumeroVisivel, bool FarmaciaPopular);
