#pragma once
// The rules of the counter sale screen "Balcão" (pos/gui/CxBalcao, TCaixaBalcao)
// without widgets: the settings of one opening, the price kind of the note (by
// the combo or by the customer), the entry of a code into the note (multiplier,
// scale barcode, internal code with zeros in front, reference barcode, factory
// code, kit, serial barcode) through the till's item routine, the totals, a new
// note, the company change, the item discount and surcharge panel, the switch
// between sale and promotion prices, item removal, the seller, the grid's
// columns and colours, leaving with items, and the print of a note sent to the
// till by the paper of the workstation.
//
// The note in progress is the screen's TVendaEmCurso (client, seller, the
// multiplier of the next item, the totals) held by its data module (Db.Venda);
// the work tables itbalcao/cfbalcao + machine are its durable store. Messages go
// through the shared message dialog; "stop" is a false answer with the message
// already shown.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

#include "app/core/FrmVariaveis_Venda.h"
#include "app/core/SessaoCaixa.h"
#include "app/core/TipoPrecoVenda.h"
#include "platform/KvCor.h"
#include "platform/KvCurrency.h"

class TCaixaDb;

// The settings the counter reads once per opening.
struct ConfigBalcao {
  // Serial reader: model, port and line settings.
  QString ModeloLeitor, PortaLeitor;
  int VelocidadeLeitor = 9600, BitsDados = 8;
  QString BitsParada = QStringLiteral("1");
  QString ClientePadrao, VendedorPadrao, NumeroCaixa;
  QString OrdemProdutos;   // the grid's extra order column ("", "codigo", "descricao", "codigofornecedor")
  QString OrdemImpressao;  // the order column of printed notes ("recno" when not set)
  QString CodigoPesagemAutomatico, ObsOrcamento;
  QString FormaPagamentoDias, FormaPagamentoPessoaFisica, FormaPagamentoSenha;
  double PerLiberacaoLimiteCredito = 0;
  QString FormasPreDatadas;  // "(FORMA)(FORMA)…" of the forms with days and no fee
  bool PrecoTodos = false;   // balcaoprecotodos: no "Todos" in the price combo
  bool JuntarItens = false, OperadorVendedor = false, ExibirLimite = false, AlternaPreco = false,
       UsarMetroCubico = false, CalculoCaixa = false, ExibirEmpresa = false, VerDesconto = false, Troca = false,
       CalculadoraVisivel = false, VendedorClienteFixo = false, PromocaoDesconto = false, EnviarCaixa = false,
       MouseVisivel = false, VendedorFixo = false, VerOrcamentoCapturar = false, RecebeVendaFutura = false;
  // caixausarvendedorcliente (a network option, as the till reads it): the
  // customer chosen brings his seller to the note.
  bool UsarVendedorCliente = false;
  bool PodeAlterarQtde = false, PodeExcluirItem = false, PodeAlterarPreco = false, AutorizaPessoaFisica = false,
       PodeVerMovimento = false;
  // Buttons the module and the tables show.
  bool Oculos = false, Temeri = false, Grade = false, Vidro = false;
  // The price combo: its items, the position the settings select and whether it
  // may be changed.
  QStringList ItensTipoPreco;
  int PosicaoTipoPreco = 0;
  bool TipoPrecoHabilitado = true;
};

// The note's totals as the item work table sums them.
struct TotaisBalcao {
  QString Itens;            // summed quantity ("" with no rows)
  Currency Produtos = 0;    // the items not returned and not removed
  Currency Desconto = 0;    // the items' discounts
  Currency Troca = 0;       // the goods returned (exchange credit)
  bool TemPercentual = false;
  double Percentual = 0;    // item discounts × 100 / (items + discounts)
  Currency Display() const { return Produtos - Troca; }
  Currency PreviaTotal() const { return Display() + Desconto; }
};

// What the counter keeps between entries of one note.
struct EstadoBalcao {
  ConfigBalcao Config;
  QString Empresa;            // the note's company
  QString TipoPreco = QStringLiteral("0");  // "0" all prices, "1" sale … "4" promotion resale
  int PosicaoLembrada = 0;    // the combo's position after the settings
  bool PessoaFisica = false;  // the customer is a natural person (payment checks)
  QString NumeroNota;         // the note brought back from the till or last sent
  bool PromocaoAplicada = false;  // DescontoEspecial moved the items to the promotion price
  Currency DescontoItens = 0;     // the sum of the items' discounts (last totalling)
  TotaisBalcao Totais;            // the note's totals (last totalling): what the screen shows and prints
};

// ---------------------------------------------------------------------------
// Settings and price kind
// ---------------------------------------------------------------------------

// The items of the price combo: "Todos" (only with PrecoTodos off) and the four
// price names.
QStringList ItensTipoPrecoBalcao(bool PrecoTodos, const QStringList& NomesPreco);
// The combo position of a price kind (the kind of a position and the setting's
// position: app/core/TipoPrecoVenda.h).
int PosicaoDoTipoPreco(const QString& TipoPreco, bool PrecoTodos);
// The price kind a customer's own price ("preco" of cliente) selects: the
// position, or -1 when the customer has none (the remembered position then).
int PosicaoDoPrecoCliente(int PrecoCliente, bool PrecoTodos);
// The order column of a setting text ("CRONOLÓGICA", "CÓDIGO INTERNO", …); empty
// for the chronological order.
QString ColunaDeOrdem(const QString& Texto);
// The grid's column widths for a grid W pixels wide, with or without "Cx".
QList<int> LargurasColunasBalcao(int Largura, bool ComCaixa, int Colunas);
// The column title the grid's order marks green: "código" (1) for codigo,
// "descrição do ítem" (2) for descricao, none (-1) otherwise.
int ColunaMarcadaDaOrdem(const QString& Ordem);
// The counter's settings, options and rights, as its session holds them (the
// workstation's row and options, the user's rights, the network options on its
// connection).
ConfigBalcao LeConfigBalcao(const SessaoCaixa& Sessao, const QString& Empresa);

// ---------------------------------------------------------------------------
// Opening, new note, company
// ---------------------------------------------------------------------------

// Opens the note: with Recupera (the first opening after login) the items and the
// header's customer and seller stay; otherwise a new note (LimparDadosBalcao).
void AbreNotaBalcao(TCaixaDb& Db, EstadoBalcao& Estado, bool Recupera);
// A new note: header emptied, items deleted, default customer and seller, totals
// 0, exchange credit 0.
void LimparDadosBalcao(TCaixaDb& Db, EstadoBalcao& Estado);
// The company of the note: refused with items in the note (told; false).
bool TrocaEmpresaBalcao(TCaixaDb& Db, EstadoBalcao& Estado, const QString& Empresa);
// The price kind chosen in the combo: refused with items (told; the position to
// go back to is returned), else applied (the position itself).
int EscolheTipoPrecoBalcao(TCaixaDb& Db, EstadoBalcao& Estado, int Posicao);
// The customer's price and natural-person flag: the position the combo takes
// and whether it stays enabled.
struct PrecoCliente {
  int Posicao = 0;
  bool Habilitado = true;
};
PrecoCliente DefinirPrecoBalcao(const SessaoCaixa& Sessao, EstadoBalcao& Estado, const QString& Cliente);
// The price kind a captured document was saved with (its text in the combo):
// applied to the note, whose items keep that kind's prices; the combo's
// position, or -1 when the text is none of the combo's (nothing changes).
int AplicaTipoPrecoCapturado(EstadoBalcao& Estado, const QString& Texto);

// ---------------------------------------------------------------------------
// Item entry
// ---------------------------------------------------------------------------

// The multiplier typed as "*n": its value (from the second character, read the
// Brazilian way: "." thousands in their places, "," decimals, at most three
// places and what one entry takes) and the refusal, naming the user Apelido.
struct Multiplicador {
  double Valor = 0;
  QString Recusa;
};
Multiplicador LeMultiplicadorBalcao(const QString& Apelido, const QString& Entrada);
// A key typed in DEntrada before it reaches the field: a "." (keypad or main
// keyboard) after a leading "*" becomes ","; blanks and characters unsafe in SQL are dropped; letters in upper
// case. Key 0 when dropped.
void TeclaEntradaBalcao(const QString& Texto, QChar& Key);
// The multiplier as the quantity panel shows it ("1", "2,5").
QString TextoMultiplicador(double Valor);

// The product an entry names at the counter.
struct ProdutoBalcao {
  QString Codigo;     // the product's code ("" when no rule found one)
  QString Entrada;    // what the entry field shows afterwards (the padded code …)
  bool Kit = false;   // the kit's components were entered
  bool Recusado = false;  // a scale code missing from the register (told)
};
ProdutoBalcao LocalizaProdutoBalcao(const SessaoCaixa& Sessao, const EstadoBalcao& Estado, TVendaEmCurso& Venda,
                                    const QString& Entrada, const QString& Empresa);
// Enter in DEntrada: a multiplier or an item code; true when the note changed.
// Entrada receives what the field shows afterwards (empty once entered).
bool EntraItemBalcao(TCaixaDb& Db, EstadoBalcao& Estado, QString& Entrada, const QString& EmpresaEscolhida = QString());
// A product chosen in a list (product list, quick search): entered with the
// multiplier; true when entered.
bool EntraEscolhidoBalcao(TCaixaDb& Db, EstadoBalcao& Estado, const QString& Codigo, const QString& EmpresaBaixa);

// ---------------------------------------------------------------------------
// Totals
// ---------------------------------------------------------------------------

// The totals of summed values.
TotaisBalcao TotaisDaSoma(double Qtde, bool TemLinhas, double Total, double Desconto, double Troca);
// Sums the item work table into the note (Venda's totals and exchange credit).
TotaisBalcao SomaBalcao(TCaixaDb& Db, EstadoBalcao& Estado);

// ---------------------------------------------------------------------------
// Item discount and surcharge panel
// ---------------------------------------------------------------------------

// The release of a discount above the limit (the screen installs the
// supervisor's window; the rules call it with the log text and percentage).
using LiberacaoDesconto = std::function<bool(const QString& Log, double Percentual)>;
// Whether a percentage of discount passes the limit (DescontoMaximo; 0 no limit).
bool AcimaDoLimite(double Percentual, double Limite);
// Leaving "Desconto %": the item's discount value from the percentage; a
// percentage above the limit asks the release (refused: 0). False when refused
// or the discount is not below the item's total (told).
bool DescontoPercentualItem(TCaixaDb& Db, EstadoBalcao& Estado, double Percentual, const LiberacaoDesconto& Libera);
// Leaving "Desconto R$": the item's discount value and its whole percentage.
bool DescontoValorItem(TCaixaDb& Db, EstadoBalcao& Estado, Currency Valor, const LiberacaoDesconto& Libera);
// Leaving "Acréscimo %": the surcharge value as a percentage of the unit price.
void AcrescimoPercentualItem(TCaixaDb& Db, double Percentual);
// The measurements of a product sold by volume: quantity = height × width ×
// thickness × count, and the suffix the description gets.
struct MedidasItem {
  double Qtde = 0;
  QString Sufixo;
};
MedidasItem MedidasDoItem(double Altura, double Largura, double Espessura, double Quantidade);
// Enter in the panel's last measurement: the item's quantity and description.
// The item's description holds 80 characters: the measurements stay whole and
// the description before them gives way. False when the stock has not the
// units the measured quantity takes (told): the item is left as it was.
bool AplicaMedidasItem(TCaixaDb& Db, double Altura, double Largura, double Espessura, double Quantidade,
                       const QString& Descricao);
// Leaving the panel's description: the text becomes the item's description.
void DescricaoDoItem(TCaixaDb& Db, const QString& Descricao);
// The characters the item's description holds (itbalcao.Descricao).
inline constexpr int kTamanhoDescricaoItem = 80;
// Closing the panel: posted (by the program) or cancelled (Saída, Esc); then the
// note is totalled.
void FechaPainelDesconto(TCaixaDb& Db, EstadoBalcao& Estado, bool Grava);
// The switch between sale and promotion price of every item (DescontoEspecial):
// the new caption of the button, "&Desconto" or "&Acrescimo".
QString DescontoEspecialBalcao(TCaixaDb& Db, EstadoBalcao& Estado, const QString& Legenda);

// ---------------------------------------------------------------------------
// Removal, seller, grid colours, leaving
// ---------------------------------------------------------------------------

// Removes the current item after the question (and the supervisor's release
// without the right); true when removed.
bool ExcluiItemBalcao(TCaixaDb& Db, EstadoBalcao& Estado);
// The seller of the note: refused when fixed; Escolhe (the F3 lookup with its
// caption and filter) chooses one. True when it changed.
bool EscolheVendedorBalcao(TCaixaDb& Db, EstadoBalcao& Estado, bool NotaCapturada,
                           const std::function<QString(const QString& Titulo, const QString& Filtro)>& Escolhe);

// A key on the item grid's price column: whether the till's price window opens
// for the current item. An empty note is told (the focus back to DEntrada) and
// so is a user without the right on the counter (SistemaAtivo the running
// system's text; without "Balcão" in it the right is not asked).
bool PodeAlterarPrecoBalcao(const TCaixaDb& Db, const EstadoBalcao& Estado, const QString& SistemaAtivo);
// After the window changed the price of the item Recno: the items read again,
// the note totalled and the same item current.
void PrecoAlteradoBalcao(TCaixaDb& Db, EstadoBalcao& Estado, const QString& Recno);

// The screen's theme: the labels that take the theme's colour as background
// and its font colour (object names), and the captions that end in the currency
// symbol (object name, caption).
QStringList RotulosDoTemaBalcao();
QList<std::pair<QString, QString>> LegendasMoedaBalcao(const QString& Simbolo);
// The colour of an edit of the discount panel or the preview at rest: silver
// when it only shows a value, the window's colour when it is typed into.
TColor CorCampoBalcao(bool SoLeitura);
// A panel dragged by its title: its new place when the mouse went from Inicio to
// Fim with the button down, kept inside the screen's area (Largura × Altura).
struct PontoBalcao {
  int X = 0, Y = 0;
};
PontoBalcao PosicaoArrastada(PontoBalcao Painel, PontoBalcao Inicio, PontoBalcao Fim, int LarguraPainel,
                             int AlturaPainel, int Largura, int Altura);

// How a cell of the counter's item grid is painted.
struct CelulaBalcao {
  TColor Fundo = 0, Letra = 0;
  unsigned Estilo = 1;  // 1 bold, 2 italic, 8 struck out
};
struct LinhaBalcao {
  int Linha = 1;
  QString TipoProduto, Empresa, Imprimiu, Tipo;
  bool Selecionada = false;
};
CelulaBalcao CelulaDoBalcao(const LinhaBalcao& Linha, const QString& EmpresaNota);

// Leaving with items in the note (the question); true when the screen may close.
// With a note brought back from the till the note goes back to the till through
// Devolve (the preview and the sending), which answers whether it went.
bool FecharArquivosBalcao(TCaixaDb& Db, EstadoBalcao& Estado, bool NotaCapturada,
                          const std::function<bool()>& Devolve);
// The screen closes: the header's discount 0 and the note's items deleted.
void DescartaNotaBalcao(TCaixaDb& Db);

// ---------------------------------------------------------------------------
// The note sent to the till, printed
// ---------------------------------------------------------------------------

enum class PapelNotaBalcao { Nenhum, Fr3, A5, A4, Personalizado, Termica48, TermicaFr3 };
PapelNotaBalcao PapelDaNotaBalcao(const QString& EnviarCaixaPapel);
// What the page notes print of the note (transito/ittrans).
struct NotaBalcaoImpressa {
  QString Numero, Cliente, CpfCnpjA5, CpfCnpjA4;
  Currency Soma = 0, Desconto = 0, Liquido = 0;
  double Peso = 0;
  QStringList Itens;  // "codigo|descricao|preco|qtde|desconto|acrescimo|total"
};
NotaBalcaoImpressa LeNotaBalcao(const SessaoCaixa& Sessao, const QString& Numero, const QString& Empresa,
                                const QString& Ordem);
// Prints the note Numero in the layout of the session's EnviarCaixaPapel, in
// Sessao (the counter's: its connections, heading lines, logo and title, and
// the receipt printing of the thermal papers); Pagamento is the preview's
// summary, Estado.Empresa the note's company, Vendedor, Itens and Total the
// note's own (its seller, quantity and total).
void NotaBalcao(const SessaoCaixa& Sessao, const EstadoBalcao& Estado, const QString& Numero,
                const QString& Pagamento, const QString& Vendedor, const QString& Itens, Currency Total);
// Registers the template of the paper "Nota balcão Fr3" ("notabalcao.fr3"), once.
void RegistraModeloNotaBalcao();
