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
// So is the till's session (the user, company, workstation and connections):
// the module's (Db.Sessao()), or the first argument of the rules without it.
// The rules show nothing: they give their refusals, questions and lookups back
// as values (AvisoCaixa, EntradaCaixa, ConsultaVendedor) for the screen to show
// and answer, the step that follows a "SIM" being a rule of its own. A note that
// does not end the step (the product's note, each refusal of a range of codes)
// goes through the screen's Estado.Informa as the step goes on. The windows the
// item entry opens on its way (the product confirmation, the product list) are
// the screen's functions in EstadoCaixa too.
#include <QString>
#include <functional>

#include "app/core/FrmVariaveis_Venda.h"
#include "app/core/SessaoCaixa.h"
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
  int BitsDadosLeitor = 8;                         // its data bits (setting LeitorDataBits)
  QString BitsParadaLeitor = QStringLiteral("1");  // its stop bits (setting LeitorStopBits)
  // What the sale's client gives the entry, read again whenever the client
  // changes: the ICMS rate of his state, his form of payment and his price
  // column ("1" to "4").
  double IcmsCliente = 0;
  QString FormaPagamentoCliente, ColunaPrecoAtual;
  bool ExigeConfirmacao = false, PodeExcluirItem = false, PodeAbortarVenda = false, UsarVendedorCliente = false,
       ExibirLimite = false, PedeCodigoFabrica = false;
  // The product confirmation (the screen installs its window): true when confirmed.
  std::function<bool(const QString& Codigo, const QString& Descricao, const QString& Empresa, double Preco,
                     const QString& CodigoFabrica)>
      Confirma;
  // The product list with its price panel, for the code and the extra condition:
  // the code chosen, empty when none (the screen installs it; unset, nothing is
  // chosen).
  std::function<QString(const QString& Codigo, const QString& Condicao)> ListaProdutos;
  // Shows a note while the step goes on (the screen installs it; unset, the note
  // is not shown).
  std::function<void(const AvisoCaixa& Aviso)> Informa;
  // Asks a question of the step ("?") and answers whether the user said "SIM"
  // (the screen installs it; unset, the answer is "NAO").
  std::function<bool(const AvisoCaixa& Pergunta)> Pergunta;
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
// CF-e of the sale can be issued with the product. The check itself decides from
// the workstation's document model and the option emitircfesatfinalvenda whether
// the SAT is in use (a "SAT-CFE" model is checked with the option off too); with
// no check installed, nothing can be verified and the item passes. The check
// takes the till's session (its company, user, connection and those settings);
// it is a plain function, so that the SAT layer's overloaded name installs its
// session form.
using VerificacaoSat = bool (*)(const SessaoCaixa& Sessao, const QString& Codigo);
void DefineVerificaSatPronto(VerificacaoSat v);
bool VerificaSatPronto(const SessaoCaixa& Sessao, const QString& Codigo);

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
// The multiplier typed on the keypad over the quantity panel, read as the entry
// reads it ("2,5", "1.234,5"; a "." is a thousands separator; at most
// QtdeMaximaCaixa): nothing or 0 is 1; a text that is no quantity, or a negative
// one, is refused (Recusa names Apelido) and the multiplier stays 1.
struct QtdeDoTecladoCaixa {
  double Valor = 1;
  QString Recusa;
};
QtdeDoTecladoCaixa LeQtdeDoTecladoCaixa(const QString& Apelido, const QString& Texto);
// A refusal names the user Apelido.
TextoEntrada LeTextoEntrada(const QString& Apelido, const QString& Texto);
// The question before a quantity above what the till takes without asking
// (setting caixaqtdeconfirmar; 0 never asks); a question opens on "Não".
// Empty when the quantity needs none.
AvisoCaixa PerguntaQtdeCaixa(const SessaoCaixa& Sessao, double Qtde);
// The condition of the till's product list (F2): the company's products except
// fixed assets and goods for own use.
QString SqlListaProdutosCaixa(const QString& Empresa);
// The order of the item grid for the setting OrdemProdutos; Atual when unknown.
QString OrdemDosItens(const QString& OrdemProdutos, const QString& Atual);
// The baud rate for the setting LeitorBaudrate (9600 for any other value).
int VelocidadeDoLeitor(const QString& Texto);
// The reader's line for the settings LeitorDataBits ("5" to "8") and
// LeitorStopBits ("1", "1,5", "2"); other values keep what Bits and Parada hold.
void LinhaDoLeitor(const QString& DataBits, const QString& StopBits, int& Bits, QString& Parada);

// The product a code names at the till.
struct ProdutoCaixa {
  QString Recno;             // estoque.recno, empty when not found
  QString Tipo;              // "fabrica", "interno" or "referencia"
  QString CodigoReferencia;  // the reference barcode
  bool ItemBalanca = false;  // a scale barcode
  QString Recusa;            // the message for a scale barcode that names no product
};
// Looks the code up as the till does (factory code, scale barcode by the
// session's prefixes, internal code with up to five zeros in front, reference
// barcode); the scale barcode that names no product answers Recno empty with
// ItemBalanca set and its Recusa.
ProdutoCaixa LocalizaProdutoCaixa(const SessaoCaixa& Sessao, const QString& Codigo, const QString& Empresa);

// The weight or price of a scale label (its characters 8 to 12): five digits,
// no sign nor blank.
bool CincoDigitosDaBalanca(const QString& Valor);
// The refusal of a scale label whose weight (Peso) or price is not five digits,
// after the user's name.
QString ValorDaBalancaSemCincoDigitos(const QString& Codigo, bool Peso);

// The session a till screen opens in: the program's, with the till's network
// option caixavendasemserial read now (as each opening of a till reads it).
SessaoCaixa SessaoDeAberturaCaixa();
// The shop's receipt template for the session's till paper: the nomeformulario of
// the active impressaotipo row titled as CaixaPapel (empty when none).
QString FormularioDoPapelCaixa(const SessaoCaixa& S);
// The opening of the till: the workstation's settings into Estado, the client and
// seller of the sale Venda (a default client that is no longer registered is
// cleared, and the message returned), and the sale's header row.
// Before a till screen touches its workstation's tables: this program holds the
// workstation's lock (taken now when it did not). Otherwise the refusal to show,
// the screen staying closed: another program holds the number, or the lock could
// not be asked for (the reason named), so nothing would keep two programs from
// mixing one sale.
AvisoCaixa GuardaMaquinaCaixa(const SessaoCaixa& Sessao);

// The till opening its sale. The cashier screen checks the default client
// against the client register (ConfereClientePadrao); the supermarket screen
// takes it as configured.
AvisoCaixa CaixaAtende(const SessaoCaixa& Sessao, EstadoCaixa& Estado, TVendaEmCurso& Venda, bool AposLogin,
                       bool OperadorVendedor, bool ConfereClientePadrao = true);
// Makes sure the item table exists.
void GaranteTabelaItens(const SessaoCaixa& Sessao);
// Empties the sale: the items, the grid rows never sold, the header row back to
// the default client and seller.
void LimparDados(const SessaoCaixa& Sessao, EstadoCaixa& Estado, TVendaEmCurso& Venda, bool OperadorVendedor);

// What the entry of a text gave: whether an item entered, and the refusal for
// the screen to show (none when nothing is to be told, as for "*3" alone).
struct EntradaCaixa {
  bool Entrou = false;
  AvisoCaixa Recusa;
};
// The entry of the text of DEntrada. PeloSerial: the serial panel enters it, the
// serial-only check skipped. With PedeCodigoFabrica (and not PeloSerial) the row
// is left being inserted: the screen shows the factory-code panel, which posts it
// through GravaCodigoFabrica. The product's note, and the notice before the
// product list when prices go by the form of payment, go through Estado.Informa.
EntradaCaixa EntraItemCaixa(TCaixaDb& Db, EstadoCaixa& Estado, const QString& Texto, bool PeloSerial = false);
// Enters the codes of the range Primeiro to Ultimo in turn, each padded with
// zeros to the length of Primeiro, as if typed (so a code that is a serial
// number is refused as typed, each refusal through Estado.Informa), then
// re-totals.
void LancarSerial(TCaixaDb& Db, EstadoCaixa& Estado, const QString& Primeiro, const QString& Ultimo);
// The factory-code panel: a non-blank text becomes the factory code of the item
// being inserted; the row is posted either way.
void GravaCodigoFabrica(TCaixaDb& Db, EstadoCaixa& Estado, const QString& Texto);
// Esc on the factory-code panel: the item being inserted is not stored.
void AbandonaCodigoFabrica(TCaixaDb& Db, EstadoCaixa& Estado);

// The grid button: the size/colour grid window of the current item, for the
// movement kind Tipo ("1" at the till, "3" at the counter) in Empresa (the
// session's when empty); the refusal when the sale is empty or the item has no
// grid movement.
AvisoCaixa GradeDoItemCaixa(TCaixaDb& Db, const QString& Tipo = QStringLiteral("1"),
                            const QString& Empresa = QString());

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
QString TabelaSeriaisCaixa(const SessaoCaixa& Sessao);
TZConnection* ConexaoSeriaisCaixa(const SessaoCaixa& Sessao);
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
AvisoCaixa PerguntaEncerraSeriais(const TCaixaDb& Db);
void EncerraSeriaisCaixa(TCaixaDb& Db, EstadoCaixa& Estado);
// "Efetivar": the serials typed enter the sale (the panel closes); the refusal
// when none was typed. A product refused on the way is told through
// Estado.Informa.
AvisoCaixa EfetivaSeriaisCaixa(TCaixaDb& Db, EstadoCaixa& Estado);
// "Excluir": for the current serial of SerialTmp the refusal (already in the
// sale) or the question; nothing when there is none. On "SIM" ExcluiSerialCaixa
// removes it.
AvisoCaixa PerguntaExcluiSerial(TCaixaDb& Db);
void ExcluiSerialCaixa(TCaixaDb& Db);
// "Esc": the question; on "SIM" AbandonaSeriaisCaixa drops the serials not yet in
// the sale and the panel closes.
AvisoCaixa PerguntaAbandonaSeriais(const TCaixaDb& Db);
void AbandonaSeriaisCaixa(TCaixaDb& Db);

// The removal of the current item: the question (nothing when the sale is
// empty); on "SIM" ExcluiItemCaixa removes it, after the supervisor's release
// without the right; true when removed.
AvisoCaixa PerguntaExcluiItemCaixa(const TCaixaDb& Db);
bool ExcluiItemCaixa(TCaixaDb& Db, const EstadoCaixa& Estado);
// The seller of the sale: the refusal when it is fixed by configuration, or the
// caption and filter of the lookup of sellers the screen opens; the one chosen
// becomes the sale's seller through DefineVendedorCaixa (none chosen: nothing).
struct ConsultaVendedor {
  AvisoCaixa Recusa;
  QString Titulo, Filtro;
};
ConsultaVendedor ConsultaVendedorCaixa(const TCaixaDb& Db);
void DefineVendedorCaixa(TCaixaDb& Db, const QString& Escolhido);

// The client chosen in the customer account centre (F3, VerClienteClick): the
// sale's client, the header row's seller, price type and client, the client's
// seller as the sale's with UsarVendedorCliente, the client's ICMS rate and form
// of payment reloaded. Returns what PnSaldo shows with ExibirLimite and a credit
// above 0 ("Saldo = 1.234,56", also the sale's SaldoCliente); empty: PnSaldo
// hides. An empty client changes nothing (and returns empty).
QString DefineClienteCaixa(TCaixaDb& Db, EstadoCaixa& Estado, const QString& Cliente, const QString& Vendedor,
                           const QString& TipoPreco, Currency CreditoDisponivel);

// After a counter note or a quotation is captured: the sale's client's credit
// read again, and what PnSaldo shows as after a client choice (empty: hides).
QString SaldoAposCapturaCaixa(TCaixaDb& Db, const EstadoCaixa& Estado);

// Alt+G: with the workstation option GavetaNaoFiscal, logs and opens the cash
// drawer on the till's printer; false when the option is off.
bool AbreGavetaCaixa(const SessaoCaixa& Sessao);

// Leaving the till with Modo "?": an item being inserted is dropped; with a sale
// pending, the refusal (no right to leave it) or the question; nothing when the
// screen may close at once. On "SIM" FecharArquivos undoes the pending items
// (false: a captured quotation could not go back to its queue, told; the sale
// stays as it is and the till open).
AvisoCaixa PerguntaFecharArquivos(TCaixaDb& Db, const EstadoCaixa& Estado, const QString& Modo);
bool FecharArquivos(TCaixaDb& Db, EstadoCaixa& Estado, bool OperadorVendedor);
// A till screen that closes removes what the card payments' file exchange may
// have left behind (a reply of an earlier transaction must not be read as the
// next one's): "\result.001" and the TEF_DIAL request, reply and status files
// under the program folder. Missing files are no fault.
void ApagaSobrasTefCaixa();

// What the till hands the payment screen on F5: the sale's client and seller,
// its total (the items less the goods given back, as last summed), the captured
// document (its kind, the captured number and whether it shows, the
// popular-pharmacy sale) and the payment settings the data module read.
ArgumentosPagamento ArgumentosPagamentoCaixa(const TCaixaDb& Db, const EstadoCaixa& Estado, const QString& NumeroPainel,
                                             bool NumeroVisivel, bool FarmaciaPopular);
