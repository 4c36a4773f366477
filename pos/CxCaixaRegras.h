#pragma once
// The rules of the cashier till "Frente de Caixa" (pos/gui/CxCaixa, TBalcao)
// without widgets: the opening (settings of the workstation, default client and
// seller, the work tables), the entry of an item typed into DEntrada (quantity
// syntax, internal code with zero padding, factory code, reference barcode,
// scale barcode, kit, serial range), removal, the seller, and leaving with a
// sale pending.
//
// The sale in progress is the screen's value: the rules that take the data module
// work on the sale it was made over (Db.Venda), the others take it by reference.
// The serial panel, the grid button and the change of company give their
// messages and questions back as values (AvisoCaixa) for the screen to show;
// the item entry, the removal and the leaving still show theirs through the
// shared message dialog ("stop" is then a false answer with the message shown).
#include <QString>
#include <functional>

#include "app/core/FrmVariaveis_Venda.h"
#include "platform/KvCor.h"
#include "pos/CxGeralPagamentoRegras.h"

class TCaixaDb;
class TZConnection;

// A message of the till's rules for the screen to show: its text, title and kind
// ("OK", "ERRO", or "?" for a question the user answers "SIM" or "NAO"). No
// text: nothing to show.
struct AvisoCaixa {
  QString Texto;
  QString Titulo = QStringLiteral("Atenção");
  QString Tipo = QStringLiteral("OK");
  bool Vazio() const { return Texto.isEmpty(); }
};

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
  // The product list with its price panel, for the code and the extra condition:
  // the code chosen, empty when none (the screen installs it; unset, nothing is
  // chosen).
  std::function<QString(const QString& Codigo, const QString& Condicao)> ListaProdutos;
  // The commission of a fixed value per unit of the item being inserted, applied
  // once the row is posted (the factory-code panel posts it later).
  double ComissaoValorPendente = 0;
  // The sale kind of the workstation's header is already blank for this sale
  // (only the first item entered blanks it).
  bool TipoVendaEmBranco = false;
  // The kind of document captured into the sale (none until a capture brings one).
  CapturaVenda Captura = CapturaVenda::Nenhuma;
};

// The SAT readiness check of an item (the SAT layer installs it): true when the
// CF-e of the sale can be issued with the product. Without the option
// emitircfesatfinalvenda no CF-e is issued and every item passes; with it and no
// check installed, nothing can be verified and the item passes as well.
using VerificacaoSat = std::function<bool(const QString& Empresa, const QString& Codigo)>;
void DefineVerificaSatPronto(VerificacaoSat v);
bool VerificaSatPronto(const QString& Empresa, const QString& Codigo);

// The reading of the entry text: a multiplier alone ("*3"), or a code with the
// quantity after "*" ("12*3"), or a code.
struct TextoEntrada {
  bool SoMultiplicador = false;
  bool QtdeComCodigo = false;
  QString Codigo;
  double Qtde = 0;
  QString Recusa;  // the message when the quantity typed is no quantity the till holds
};
// The largest quantity one entry takes.
inline constexpr double QtdeMaximaCaixa = 99999.999;
TextoEntrada LeTextoEntrada(const QString& Texto);
// The condition of the till's product list (F2): the company's products except
// fixed assets and goods for own use.
QString SqlListaProdutosCaixa(const QString& Empresa);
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
// seller of the sale Venda (a default client that is no longer registered is
// cleared and told), and the sale's header row.
void CaixaAtende(EstadoCaixa& Estado, TVendaEmCurso& Venda, bool AposLogin, bool OperadorVendedor);
// Makes sure the item table exists.
void GaranteTabelaItens();
// Empties the sale: the items, the grid rows never sold, the header row back to
// the default client and seller.
void LimparDados(EstadoCaixa& Estado, TVendaEmCurso& Venda, bool OperadorVendedor);

// The entry of the text of DEntrada; false when nothing entered (told). PeloSerial:
// the serial panel enters it, the serial-only check skipped. With PedeCodigoFabrica
// (and not PeloSerial) the row is left being inserted: the screen shows the
// factory-code panel, which posts it through GravaCodigoFabrica.
bool EntraItemCaixa(TCaixaDb& Db, EstadoCaixa& Estado, const QString& Texto, bool PeloSerial = false);
// Enters the codes of the range Primeiro to Ultimo in turn, each padded with
// zeros to the length of Primeiro, as if typed (so a code that is a serial
// number is refused as typed), then re-totals.
void LancarSerial(TCaixaDb& Db, EstadoCaixa& Estado, const QString& Primeiro, const QString& Ultimo);
// The factory-code panel: a non-blank text becomes the factory code of the item
// being inserted; the row is posted either way.
void GravaCodigoFabrica(TCaixaDb& Db, EstadoCaixa& Estado, const QString& Texto);
// Esc on the factory-code panel: the item being inserted is not stored.
void AbandonaCodigoFabrica(TCaixaDb& Db, EstadoCaixa& Estado);

// The grid button: the size/colour grid window of the current item; the refusal
// when the sale is empty or the item has no grid movement.
AvisoCaixa GradeDoItemCaixa(TCaixaDb& Db);

// The special buttons that show for the active system, the module and the
// tables in use (the row shows when any of them, or the calculator, shows).
struct BotoesEspeciais {
  bool CapturarOp = false, Medicao = false, CapturarOrdemServico = false, FarmaConsulta = false, ImportarPreco = false,
       NumeroSerie = false, Grade = false;
  bool Algum() const {
    return CapturarOp || Medicao || CapturarOrdemServico || FarmaConsulta || ImportarPreco || NumeroSerie || Grade;
  }
};
BotoesEspeciais BotoesEspeciaisCaixa(const TCaixaDb& Db, const QString& SistemaAtivo, const QString& Modulo);

// The support row's buttons that depend on the settings: the NFC-e button in
// place of help when the NFC-e is issued by hand; the quotation capture hidden
// for the module TEMERI and, by the option capturarorcamento, switched off.
struct BotoesApoio {
  bool Nfce = false, Ajuda = true, CapturarOrcamento = true, CapturarOrcamentoHabilitado = true;
};
BotoesApoio BotoesApoioCaixa(const QString& Modulo, const QString& ModeloFiscal, bool NfceFinalVenda,
                             bool CapturarOrcamentoDesligado);

// The theme colour of the till's panels and grid: a light blue on the till
// itself, the theme's solid colour elsewhere.
TColor CorTemaCaixa(const QString& SistemaAtivo, TColor CorSolida);
// How a cell of the item grid is painted: the row's colours by the module, then
// the item's state (cancelled, marked, service, given back in an exchange), the
// selected cell black on yellow. Estilo holds the font style bits (1 bold,
// 2 italic, 8 struck out).
struct CelulaItemCaixa {
  TColor Fundo = 0, Letra = 0;
  unsigned Estilo = 1;
};
struct ItemDaGrade {
  int Linha = 1;  // the record number
  QString Imprimiu, TipoProduto, Tipo;
  bool Selecionada = false;
};
CelulaItemCaixa CelulaItem(const ItemDaGrade& Item, const QString& Modulo, TColor CorTema);
// The item-number cell of an item of another company (its own, or the stock's)
// is painted black on white.
bool ItemDeOutraEmpresa(const QString& Empresa, const QString& EmpresaBaixa, const QString& EmpresaLocal);

// A key typed in a column of the item grid: the discount and surcharge columns
// take none, the price and quantity columns take "." as the decimal comma.
void TeclaGradeItens(const QString& Campo, QChar& Key);

// Alt+E: only while the sale is empty, the company chosen becomes the
// workstation's company (the current one when none is chosen); with items, the
// refusal (nothing chosen).
AvisoCaixa TrocaEmpresaCaixa(TCaixaDb& Db);

// The serial panel "Lançamento de Serial": the serial numbers typed wait in the
// workstation's serial scratch table (SerialTmp) until they enter the sale.
QString TabelaSeriaisCaixa();
TZConnection* ConexaoSeriaisCaixa();
// Opens SerialTmp on the serials not yet in the sale.
void AbreSeriaisCaixa(TCaixaDb& Db);
// "Total a Lançar" (the current item's quantity) and "Falta Lançar" (less the
// serials typed).
struct TotaisSeriais {
  double Total = 0, Falta = 0;
};
TotaisSeriais TotaisSeriaisCaixa(TCaixaDb& Db);
// Enter in CodigoSerial: whether the field is to be emptied (a serial already
// typed, with its message; or a registered serial put into the scratch table),
// and the message to show.
struct SerialDigitado {
  bool LimpaCampo = false;
  AvisoCaixa Aviso;
};
SerialDigitado DigitaSerialCaixa(TCaixaDb& Db, const QString& Serial);
// Esc in CodigoSerial: the question before the serials typed enter the sale; no
// question when none waits (the panel just closes). On "SIM" EncerraSeriaisCaixa
// enters them, one item per product with their count.
AvisoCaixa PerguntaEncerraSeriais();
void EncerraSeriaisCaixa(TCaixaDb& Db, EstadoCaixa& Estado);
// "Efetivar": the serials typed enter the sale (the panel closes); the refusal
// when none was typed.
AvisoCaixa EfetivaSeriaisCaixa(TCaixaDb& Db, EstadoCaixa& Estado);
// "Excluir": for the current serial of SerialTmp the refusal (already in the
// sale) or the question; nothing when there is none. On "SIM" ExcluiSerialCaixa
// removes it.
AvisoCaixa PerguntaExcluiSerial(TCaixaDb& Db);
void ExcluiSerialCaixa(TCaixaDb& Db);
// "Esc": the question; on "SIM" AbandonaSeriaisCaixa drops the serials not yet in
// the sale and the panel closes.
AvisoCaixa PerguntaAbandonaSeriais();
void AbandonaSeriaisCaixa(TCaixaDb& Db);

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
// its total (the items less the goods given back, as last summed), the captured
// document (its kind, the captured number and whether it shows, the
// popular-pharmacy sale) and the payment settings the data module read.
ArgumentosPagamento ArgumentosPagamentoCaixa(const TCaixaDb& Db, const EstadoCaixa& Estado, const QString& NumeroPainel,
                                             bool NumeroVisivel, bool FarmaciaPopular);
