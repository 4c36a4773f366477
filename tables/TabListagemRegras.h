#pragma once
// The listings of the lookup-table screen, without widgets: the column layouts of
// the generic listing by listing name, what the print command does for each table
// (the listing's name and how its rows are prepared), the packing of a table's
// rows two or four to a printed line, the print panel's choice by listing type,
// and the filling of the print scratch table "tempimptab" + workstation for the
// product kits, the raw-material recipes, the packed tables and the price-table
// items. The screen hands the finished request to a printer the program installs
// (the report forms sit above this library).
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QObject;
class TDataSet;
class TZQuery;
struct SessaoPrograma;

namespace tablist {

enum class Alinhamento { Esquerda, Centro, Direita };

// One column of a listing: slot 1..14 (15 in landscape), header caption, field,
// width in report units, alignment, number format ("#,##0.00" or empty), auto-size,
// font size and cell height (0: the form's own).
struct ColunaListagem {
  int Slot = 0;
  QString Titulo;
  QString Campo;
  double Largura = 0;
  Alinhamento Alinha = Alinhamento::Esquerda;
  QString Formato;
  bool AutoAjuste = false;
  double Fonte = 0;
  double Altura = 0;
  // A field cell computed from other columns instead of Campo.
  QString Formula;
};

// A total under a column of the listing: the sum of a field over the printed rows.
struct SomaListagem {
  int Slot = 0;
  QString Campo;
  double Desloca = 0;  // moved left of its column by that many units
};

// A text on the totals' line, placed at a column: right-aligned in the column, or
// from the column's left to the end of the line.
struct TextoTotal {
  int Slot = 0;
  QString Texto;
  Alinhamento Alinha = Alinhamento::Esquerda;
};

// Where a listing's rows come from: the screen's grid, the print scratch table or
// the general report scratch table (the vaccine doses).
enum class OrigemListagem { Grade, Rascunho, Geral };

struct LayoutListagem {
  QString Chave;
  bool Paisagem = false;
  OrigemListagem Origem = OrigemListagem::Grade;
  // The principal title instead of the screen's (empty: the screen's).
  QString TituloPrincipal;
  // The tertiary title given by the layout instead of the filter's description.
  bool TerciarioProprio = false;
  QString TituloTerciario;
  double FonteTerciario = 0;
  // The secondary title instead of the company's name.
  bool SecundarioProprio = false;
  QString TituloSecundario;
  // The report's font size (0: 8).
  double FonteRelatorio = 0;
  QList<ColunaListagem> Colunas;
  // A field printed under each row across the page (empty: none), as plain text
  // or as the field's rich text.
  QString Detalhe;
  bool DetalheRico = false;
  // A picture field stretched at the right edge of each row, its width, and the
  // row's height.
  QString Imagem;
  double LarguraImagem = 0;
  double AlturaLinha = 0;
  // The captions are the display labels of the listed dataset's fields.
  bool TitulosDoCampo = false;
  // The totals' line: sums under their columns, the caption that ends just left of
  // the first sum (empty: none) and texts placed at columns.
  QList<SomaListagem> Somas;
  QString RotuloSomas;
  QList<TextoTotal> Textos;
  // A closing line printed once after the last row (empty: none), its left and font.
  QString Rodape;
  double RodapeEsquerda = 0;
  double FonteRodape = 0;
};

// The layout of a listing name (compared exactly). A name without a layout gives
// one without columns: the listing prints its titles, header and footer only.
// Procedimento: the kit grid labels its product as a procedure (the dental kits).
LayoutListagem LayoutDaListagem(const QString& Chave, bool Procedimento = false);

// ---- What the print command does

enum class Preparo {
  Nenhum,         // the table has no listing
  Direta,         // the grid's rows as they are
  PorQuatro,      // one text per row, four rows to a printed line
  PorDois,        // two texts per row, two rows to a printed line
  Kit,            // the kit lines with their products into the scratch table
  Painel,         // the print panel's choice (SigaImprimir)
  FiltroExigido,  // direct, but only with a filter applied
  Certificado,    // the technical-intervention certificate of the current row
  Vacinas,        // the vaccine doses, with the owner's phone, into the general scratch table
};

struct DespachoListagem {
  Preparo Como = Preparo::Nenhum;
  QString Chave;
  bool Paisagem = false;
};

// By the grid's dedicated dataset (Kit, Saldo ...) when there is one, else by the
// generic dataset's table.
DespachoListagem DespachoDaImpressao(const QString& Dedicado, const QString& Tabela);

// The text(s) a row of that table gives to a packed listing (one for the packed by
// four, two for the packed by two). Simbolo: the currency symbol.
QStringList TextosDaLinha(const QString& Tabela, const TDataSet& Linha, const QString& Simbolo);

// The packing: Por 4 puts the first text of four consecutive rows on one line; Por
// 2 puts both texts of two consecutive rows. Every line has four cells; the cells
// without a row stay empty.
QList<QStringList> Empacota(const QList<QStringList>& Linhas, int Por);

// ---- The print panel's choice

enum class Painel {
  Nenhum,
  PapelTimbrado,
  Modulos,
  PrecoModelo1,
  PrecoModelo2,
  CentroAnalitico,
  CentroSintetico,
  PlanoAnalitico,
  PlanoSintetico,
  Sindicato,
  CodOrigFornec,
  Receitas,
};

struct EscolhaPainel {
  Painel Qual = Painel::Nenhum;
  QString Chave;
  bool Paisagem = false;
  bool SoAtual = false;  // the recipes: only the current one
};

// Tipo: the selected listing type (empty when the list is empty).
EscolhaPainel EscolhaDoPainel(const QString& Tipo, const QString& Dedicado, const QString& Tabela);

// ---- The print scratch table (of the session's workstation, on its work
// database; the products read on its shared database)

QString NomeRascunho(const SessaoPrograma& S);
// Empties the scratch table (created when missing).
void LimpaRascunho(const SessaoPrograma& S);
// The scratch rows opened for printing: in the order they were written, or by the
// kit code for the kit listing.
std::shared_ptr<TZQuery> AbreRascunho(const SessaoPrograma& S, bool PorKit = false);
// Writes the packed lines (four cells each) in their order.
void GravaLinhasEmpacotadas(const SessaoPrograma& S, const QList<QStringList>& Linhas);
// The kit lines of the grid's rows (product description and unit price from the
// product register; a price typed on the line wins). Leaves the grid on its first row.
void PreencheRascunhoKit(const SessaoPrograma& S, TDataSet& Kit);
// The unit price of a kit line: Valor when above 0, else the product's price by
// the first character of TipoPreco (1 sale, 2 promotion, 3 resale, 4 resale
// promotion); 0 for another kind or a product not found.
double PrecoLinhaKit(const SessaoPrograma& S, double Valor, const QString& TipoPreco, const QString& Empresa,
                     const QString& Codigo);
// The raw materials of the recipes of the grid (kitprima): only the current one
// with SoAtual, else every recipe; lines without a raw-material code are left out.
// The grid returns to the row it was on.
void PreencheRascunhoReceitas(const SessaoPrograma& S, TDataSet& Grade, bool SoAtual);
// The items of a price table (the detail rows open in Itens) for the second model;
// the product's description is the register's (descricaoestoque) when the row has one.
void PreencheRascunhoTabelaPreco(const SessaoPrograma& S, TDataSet& Itens);
// The closing line of the single recipe: total cost of the scratch rows, the
// product's sale price and the profit.
QString RodapeReceitaUnica(const SessaoPrograma& S, const TDataSet& Rascunho);
// The tertiary title of the single recipe, from the scratch row.
QString TerciarioReceitaUnica(const TDataSet& Rascunho);

// ---- The printer

struct PedidoListagem {
  LayoutListagem Layout;
  QString TituloPrincipal;
  QString TituloTerciario;
  TDataSet* Dados = nullptr;
  // Keeps the scratch rows alive while the listing's preview lives.
  std::shared_ptr<TZQuery> Proprios;
  // Focused again when the preview closes.
  QObject* Foco = nullptr;
};

using ImpressoraListagem = std::function<void(const PedidoListagem&)>;
void DefineImpressoraListagem(ImpressoraListagem Impressora);
// False when the program installed no printer.
bool ImprimeListagem(const PedidoListagem& Pedido);

}  // namespace tablist
