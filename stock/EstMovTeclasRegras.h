#pragma once
// The keyboard of the movement screen without widgets: which toolbar button an
// Alt key runs and under which state, what F3 and F4 do on each header column
// (the lookups with their filters bound by name), what Enter does in the grids
// and edits, where a typed point becomes the decimal comma, and the margin
// recalculation of F11/F12. The screen reads its controls, asks these rules and
// applies the answer.
#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>

#include "stock/EstMovConsultaRegras.h"
#include "stock/EstMovTipos.h"

class TZConnection;
class TDataSet;

namespace teclasmov {

// ---- Alt shortcuts

// When a shortcut's button may run: always, while shown, while enabled.
enum class CondicaoAtalho { Sempre, Visivel, Habilitado };
struct AtalhoAlt {
  QString Botao;
  CondicaoAtalho Condicao = CondicaoAtalho::Habilitado;
};
// The button of Alt plus that key (a virtual-key letter); none for other keys.
std::optional<AtalhoAlt> AtalhoDaTecla(int Tecla);

// ---- F3 and F4 on the header grid

struct ConsultaCabecalho {
  enum class Acao {
    Nenhuma,        // not a lookup here
    SemEmpresa,     // the company is still blank: the notice, first column
    ListaVendedores,// F4 seller: the workstation's seller list, then Consulta
    ClientePotencial,// F4 client of a quotation or test: the customer chooser, kind "P"
    Empresa,        // the company chooser
    Cliente,        // the customer chooser, kind "C"
    Destinatario,   // the customer chooser, kind "C", into destinatario
    Tabela,         // the lookup of Consulta
  };
  Acao Tipo = Acao::Nenhuma;
  ConsultaItemMovimento Consulta;  // the lookup (Tabela, ListaVendedores)
  bool Engole = false;             // the key is swallowed
  int ColunasDepois = 0;           // the grid moves that many columns right afterwards
  // A chosen supplier's trade name goes into cliente and nomecliente; a chosen
  // consigned sale lists its return.
  bool CopiaFornecedor = false, VendaConsignada = false;
};
// Tecla VK_F3 or VK_F4; Coluna the header column selected and TituloColuna its
// caption (the client column tells the register by it: "Cliente [F3]" or
// "Fornecedor [F3]"); EmpresaVazia whether the header's company
// is blank. Lista: the workstation's seller list table. Empresa: the header's
// company, whose documents alone a lookup of document numbers lists.
ConsultaCabecalho ConsultaColunaCabecalho(int Tecla, const QString& Coluna, const QString& TituloColuna,
                                          TipoMovimento Tipo, bool EmpresaVazia, const QString& Lista,
                                          const QString& Empresa = QString());
// The trade name of the supplier of that id (empty: none).
QString FantasiaFornecedor(TZConnection* Rede, const QString& Id);
// F3 not taken by a column: a client column captioned "Revenda [F4]" opens the
// resellers; in every case the grid goes to the seller column.
std::optional<ConsultaItemMovimento> ConsultaRevenda(const QString& TituloCliente);

// The consigned sale's items still to return, for a consignment return's code
// column: the fully returned rows leave the return relation's work table
// Tabela (temporary database) and the lookup over the rest is given.
ConsultaItemMovimento PreparaItensConsignados(TZConnection* Tmp, const QString& Tabela, const QString& Placa);
// The item takes the chosen row's code, supplier code, unit, discounts,
// surcharge, price, description and fiscal class, the related quantity and
// stock company of the consigned sale's item (on Rede), and quantity 0. False when the row is not
// there.
bool CopiaItemConsignado(TZConnection* Tmp, TZConnection* Rede, const QString& Tabela, const QString& Chave,
                         TDataSet& Item);

// ---- Pick lists

struct ListasEscolha {
  std::optional<QStringList> TipoEmissao;  // header column tipoemissaonota
  std::optional<QStringList> MotivoPerda;  // item column motivoperda
};
ListasEscolha ListasEscolhaDoTipo(TipoMovimento Tipo);

// ---- Enter

struct ContextoEnter {
  enum class Controle { GradeCabecalho, GradeItens, ChaveAcesso, DescontoTotal, Memo, Outro } Onde = Controle::Outro;
  QString Coluna;          // the selected column's field
  int Indice = 0, Colunas = 0;  // its place among the visible columns and their count
  bool DescricaoVazia = false;  // the item's description is blank
  TipoMovimento Tipo = TipoMovimento::Nenhum;
  bool TemFinanceiro = false;   // the document has financial entries
  bool PodeMudarPaga = false;   // the right VendaMudaVendaPaga
  bool FreteVisivel = false;    // DbFrete is shown
};
struct AcaoEnter {
  enum class Tipo {
    Nada,
    FocoItens,          // the item grid takes the focus (its first column when Coluna is empty)
    ColunaCliente,      // the header grid selects nomecliente
    ProximaColuna,
    ItensPrimeiraColuna,// the item grid on its first column, the pick lists prepared
    CancelaItem,        // the item row cancelled, the focus to Foco
    IncluiItem,         // a new item row included
    FocoCabecalho,      // the header grid takes the focus
    ProximoControle,
  } Acao = Tipo::Nada;
  QString Foco;
  bool Engole = false;
};
AcaoEnter EnterMovimento(const ContextoEnter& C);

// ---- The decimal point

enum class LugarDecimal { ColunaItem, GradeFlutuante, EditValor, Outro };
// The character typed in its place: in the item column "Ítem" both "," and "."
// become "."; on a floating-point column of the grids and in the amount edits
// "." becomes ","; elsewhere unchanged.
QChar TeclaDecimal(QChar Tecla, LugarDecimal Lugar);

// ---- Margins (F11/F12 in the discount total)

struct ItemMargem {
  QString Codigo, Empresa;
};
// Each product of the items gets its sale and resale margins over its cost,
// cut to two places; products without cost are passed over. The products
// changed.
int RecalculaMargens(TZConnection* Rede, const QList<ItemMargem>& Itens);

}  // namespace teclasmov
