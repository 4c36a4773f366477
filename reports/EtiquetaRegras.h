#pragma once
// Product labels without widgets: the label types, the settings the generator works
// with, the spreading of a label batch over rows of up to seven labels side by side
// (the label data table), and the statements that read the batch and write the table.
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <optional>
#include <vector>

#include "common/core/NumeroDigitado.h"

class TZConnection;
class TDataSet;

namespace etiqueta {

// The label types of the workstation's setting ImpressoraBarra.
enum class Layout {
  Generica,
  VariosPrecos,
  JetForm2Linhas,
  JetForm3Linhas,
  JetForm3LinhasII,
  JetForm3LinhasGrade,
  JetForm3BarrasGrade,
  JetForm2Colunas,
  Formulario  // a template registered in impressaotipo under that title
};
Layout LayoutDoNome(const QString& Nome);
// The fixed names, in the order of the settings screen's list.
const std::vector<QString>& NomesDosLayouts();
// How many slots of a row the layout fills (2, 4, 6 or 7).
int SlotsDoLayout(Layout L);

// The workstation's label settings and the generator's options over them.
struct Config {
  QString ImpressoraBarra;
  int QtdeColunas = 0, AlturaBarra = 0, ComprimentoBarra = 0, DistanciaBarras = 0;
  double AlturaPapelBarra = 0;
  int TopoBarra = 0, LeftBarra = 0, AlturaEtiqueta = 0, DistanciaLinhas = 0, AlturaRodape = 0;
  QString ImprimeNomeBarra, ImprimePrecoDireitaBarra, TipoEanCodBarra;
  // The generator's controls.
  bool SemPreco = true, PrecoAcima = true, PrecoAbaixo = true;
  int FontSize = 7, FontPreco = 7;
  bool Linha = false, Local = false, CodigoFabricaNaBarra = false;
  bool CodigoFabrica = false;  // "Em Função do Código Fábrica"
  bool InibeExtras = true;     // "Inibir Campo Extras e Fantasia"
  std::array<QString, 4> TitulosPrecos{QStringLiteral("Preço de Venda"), QStringLiteral("Preço Promoção"),
                                       QStringLiteral("Preço de Revenda"), QStringLiteral("Promoção de Revenda")};
  std::array<int, 4> Parcelas{1, 1, 1, 1};
  Layout TipoLayout() const { return LayoutDoNome(ImpressoraBarra); }
};
// The columns the loader reads of the workstation's settings table.
QString CamposConfig();
// The settings of the first row of Tabela on the connection (a missing row or NULLs
// give the defaults: prices off, prices above and below on, fonts 7).
Config CarregaConfig(TZConnection* Conexao, const QString& Tabela);
// The font size edit on leaving it: the larger of 4 and its whole value.
int TamanhoFonteDigitado(const QString& Texto);

// One label.
struct Etiqueta {
  QString Cod, Descricao, Fab, Local, Fantasia, Extra1, Extra2, Extra3, Grupo, GradeDesc1, GradeDesc2;
  std::array<double, 4> Precos{};  // price 1 and the typed prices 2 to 4
  double PrecoPromocao = 0, PrecoRevenda = 0, PrecoPromocaoRevenda = 0;
};
struct ItemLote {
  Etiqueta E;
  double Qtde = 0;
};
// One row of the label data table: slots 1 to 7.
struct LinhaEtiquetas {
  std::array<std::optional<Etiqueta>, 7> Slot;
  bool Vazia() const;
};

// Labels a batch quantity gives: a whole number, else none (2.5 gives 0).
int EtiquetasDaQuantidade(double Qtde);
// The batch spread over rows as the layout fills them; labels per row below 1
// count as 1. A row left empty at the end is not returned.
std::vector<LinhaEtiquetas> DistribuiEtiquetas(Layout L, int QtdeColunas, const std::vector<ItemLote>& Lote);

// A label of a batch row (the dataset's current row): the factory code as code when
// the option asks, the company's full name as shop name, the prices divided by the
// instalment counts for "Vários Preços".
Etiqueta EtiquetaDaLinha(TDataSet& Linha, const Config& C, const QString& Fantasia);

// The batch's columns as the print run reads them, in the order the generator's grid
// shows them (code, factory code, company, text, quantity, the four prices ...).
QString CamposLote();
// Empties the label data table and writes the rows (bound values).
void GravaLinhas(TZConnection* Conexao, const QString& Tabela, const std::vector<LinhaEtiquetas>& Linhas);
// The print run over the batch dataset as the screen holds it (its order and its
// rows): spread and written to the label data table. The dataset is left on its
// first row.
void PreparaTabela(TZConnection* Conexao, const QString& TabelaCodBarra, TDataSet& Lote, const Config& C,
                   const QString& Fantasia);
// The batch screen.
// The statement of the batch in the order asked (a column of the batch, else numero).
QString SqlLote(const QString& Tabela, const QString& Ordem = QString());
// "Apagar Tudo": every row of the batch.
void ApagaLote(TZConnection* Conexao, const QString& Tabela);
// "Em Função do Código Fábrica": every row's code becomes its factory code, for
// later openings too, where the factory code fits the code column (a longer one
// leaves the row its own code; the labels carry the factory code all the same).
void AplicaCodigoFabrica(TZConnection* Conexao, const QString& Tabela);
// Rows without a text are dropped when the screen opens.
void ApagaLinhasSemTexto(TZConnection* Conexao, const QString& Tabela);
// A quantity refused on saving a row (empty: accepted): below 1 once rounded.
QString RecusaQuantidade(const QString& Apelido, double Qtde);
// A product found by its code (or factory code) in a company.
struct ProdutoEtiqueta {
  bool Achou = false;
  QString Recno, Codigo, CodigoFornecedor, Descricao;
  double PrecoVenda = 0, PrecoPromocao = 0, PrecoRevenda = 0, PrecoPromocaoRevenda = 0;
};
ProdutoEtiqueta ProdutoPorCodigo(TZConnection* Rede, const QString& Codigo, const QString& Empresa);
ProdutoEtiqueta ProdutoPorFabrica(TZConnection* Rede, const QString& CodigoFornecedor, const QString& Empresa);
// The related unit of a product (its values over the product's, the description only
// when the unit has one; a unit without a sale price of its own takes the product's
// prices for the units it holds); false when the product has no such unit.
bool AplicaUnidade(TZConnection* Rede, const QString& RecnoProduto, const QString& Unidade, ProdutoEtiqueta& P);
bool TemUnidadesRelacionadas(TZConnection* Rede, const QString& RecnoProduto);
QString NaoEncontradoTexto(const QString& Apelido, bool Fabrica);
QString ApagarTudoTexto(const QString& Apelido);
// Replaces each row of a document by one row per serial number of its own product
// bought in that document; rows already of serials stay. The rows written.
int ExpandeSeriais(TZConnection* Rede, TZConnection* Tmp, const QString& Tabela);

// A cell of the generator's grid: white with black text, a read-only column's cells
// silver, the current cell of the focused grid yellow.
struct CorCelulaEtiqueta {
  unsigned fundo, fonte;  // TColor values
};
CorCelulaEtiqueta CorDaCelulaEtiqueta(bool SomenteLeitura, bool SelecionadaEFocada);

// The settings screen: the row's columns as the screen edits them (texts; a check
// box "T" or "F"), by column name.
struct CampoTelaConfig {
  const char* coluna;
  const char* controle;
  bool marca;    // a check box
  bool numero;   // a number column (an empty text stores NULL)
  bool ligada = false;  // a check box on unless saved "F" (the label generator's reading)
};
const std::vector<CampoTelaConfig>& CamposTelaConfig();
// Whether the settings screen ticks a check box for its stored value: "T", or for
// one on by default anything but "F" (a workstation that never saved its settings).
bool MarcadaNaTelaConfig(const CampoTelaConfig& Campo, const QString& Valor);
// The number settings as typed, read the shop's way (whole numbers; the page
// height with up to 4 decimals): each valid one is rewritten as a plain number,
// an empty one stays empty. The first one refused gives its column and reason,
// and then nothing is to be saved.
struct NumeroConfigRecusado {
  QString Coluna;
  NumeroDigitado Numero;
};
std::optional<NumeroConfigRecusado> LeNumerosConfig(std::map<QString, QString>& Valores);
std::map<QString, QString> LeTelaConfig(TZConnection* Conexao, const QString& Tabela);
// Writes the row (adding it when the table has none).
void GravaTelaConfig(TZConnection* Conexao, const QString& Tabela, const std::map<QString, QString>& Valores);
// Which geometry controls the type shows: the three JetForm grid and line types
// hide the barcode, page and line geometry and three check boxes.
struct VisibilidadeConfig {
  bool Geometria = true;  // barcode height/width/distance, page height, line distance, label height
  bool Marcas = true;     // CkPreco, CkNomeBarra, CkPrecoLado
  bool Simbologia = false;
};
VisibilidadeConfig VisibilidadeDoTipo(const QString& Tipo);
// The warning of a symbology other than Code 39 (empty: none).
QString AvisoSimbologia(const QString& Login, const QString& Simbologia);
// The type list: an empty entry, the fixed types, an empty entry, the active
// templates' titles.
QStringList ListaDeTipos(TZConnection* Rede);

// A template layout: the file name registered in impressaotipo under that title
// (empty when none).
QString FormularioDoLayout(TZConnection* Rede, const QString& Titulo);
// The settings a template reads beside the label data table (first row only).
QString SqlConfigFormulario(const QString& Tabela);

// The test print's seven full rows.
void GravaAmostra(TZConnection* Conexao, const QString& TabelaCodBarra);

}  // namespace etiqueta
