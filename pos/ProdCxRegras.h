#pragma once
// The rules of the product list of the sales screens "Relação de Produtos e
// Serviços" (pos/gui/ProdCx, TListaProdutosCaixa) without widgets: the product
// statements of the search fields and filter modes, the sorting, the reader and
// reference searches, the balances in the other companies, the prices by form of
// payment and the colours of the product rows.
//
// Every text the user types reaches SQL quoted by EntreAspas (escaped); the
// caller's extra condition is the caller's own SQL.
#include <QList>
#include <QString>
#include <optional>

#include "platform/KvCor.h"

class TZConnection;

struct FiltroLista;

// What the list hands back when it closes (empty Produto: nothing chosen).
struct EscolhaListaProdutos {
  QString Produto;         // the code of the product chosen
  QString CodigoFabrica;   // its factory code, empty when it has none
  QString EmpresaCaptura;  // the company whose stock it is taken from, empty: the list's company
  QString FormaPreco;      // with the price panel: the form of payment whose price was chosen
  std::optional<double> PrecoLista;  // and that price, with every place it has (none: none chosen)
};

// The columns every product statement selects, in this order.
QString ColunasListaProdutos();
// "where Empresa='..' and Ativo<>'N'" and the caller's extra condition.
QString OndeListaProdutos(const QString& Empresa, const QString& CondicaoExtra);
// "select <columns> from estoque <where> <condition> order by <order> <limit>";
// with PeloIndiceDescricao the rows are read through the description index.
QString SqlListaProdutos(const QString& Onde, const QString& Condicao, const QString& Ordem,
                         const QString& Limite = QString(), bool PeloIndiceDescricao = false);
// Whether a search reads through the description index: the description's start
// typed and the rows in description order. A first letter finds a large share of
// the catalogue, which the server would otherwise read whole and sort.
bool BuscaPeloIndiceDescricao(const FiltroLista& Filtro, const QString& Descricao, const QString& Ordem,
                              bool Detalhada);
// The first order: "saldo desc,descricao" with listaprodutosaldomaior, else "descricao".
QString OrdemInicialLista(bool SaldoMaior);
// The order after a click on a column title.
QString OrdemDaColunaProduto(const QString& Campo, bool SaldoMaior);

// The filter modes of ComoFiltrar.
struct FiltroLista {
  QString Operador = QStringLiteral(" like "), Prefixo, Sufixo = QStringLiteral("%");
};
// The modes' names, in the combo's order.
QStringList ModosFiltroLista();
// The filter of a mode; "descrição detalhada" keeps the one before.
FiltroLista FiltroDoModo(const QString& Modo, const FiltroLista& Anterior);
// The value of a search text as SQL: quoted and escaped, with the mode's wildcards.
QString ValorFiltro(const FiltroLista& Filtro, const QString& Texto);

// The search fields, in the order their conditions are joined.
enum class CampoBusca { Descricao, Codigo, SubGrupo, Extra1, CodigoFabrica, Fornecedor };
struct TextosBusca {
  QString Descricao, Codigo, SubGrupo, Extra1, CodigoFabrica, Fornecedor;
  QString& de(CampoBusca c);
  const QString& de(CampoBusca c) const;
};
// The incremental search's condition (" and ..."): each non-empty field (and the
// one typed in) joined by " and "; in the detailed mode the detailed description only.
QString CondicaoIncremental(const TextosBusca& Textos, CampoBusca Digitado, const FiltroLista& Filtro,
                            bool Detalhada);
// The optimised search's condition and order on Enter: the first non-empty of
// description, code and factory code alone; false when all three are empty.
bool CondicaoOtimizada(const TextosBusca& Textos, const FiltroLista& Filtro, const QString& OrdemAtual,
                       QString& Condicao, QString& Ordem);
// The reader field: the code or the factory code equal to the text.
QString CondicaoLeitor(const QString& Texto);
// The reference barcode's products, within the window's where clause (its
// company, active products and the caller's condition) like every other search.
QString SqlReferenciaLista(const QString& Onde, const QString& Referencia, const QString& Ordem);
// A reference barcode serves once when the shop says so (estoqueexcluirreferencia,
// passed as Consome): the row of that barcode for the chosen product (its recno)
// is removed from the shared database Rede. A barcode of another product, or
// one the shop keeps, stays. False when the shop consumes it and another till
// took it first (nothing was removed): the choice is refused.
bool ConsomeReferencia(TZConnection* Rede, bool Consome, const QString& Referencia, const QString& RecnoProduto);
// The product of company Empresa a reference barcode names (its estoque recno),
// empty when none: the group's companies may register the same barcode for
// products of their own, another company's row first.
QString ProdutoDaReferencia(TZConnection* Rede, const QString& Referencia, const QString& Empresa);
// The refusal of a reference barcode another till took first.
QString TextoReferenciaUsada(const QString& Apelido, const QString& Referencia);

// The balances of the product in the other companies, largest first; with
// EstoqueNegativo the companies without balance as well.
struct SaldoEmpresa {
  QString Empresa;
  double Saldo = 0;
};
QList<SaldoEmpresa> SaldosOutrasEmpresas(TZConnection* Rede, const QString& Codigo, const QString& Empresa,
                                         bool ComSaldoNegativo);
// The refusals of the balances panel, told to the user Apelido.
QString TextoSemSaldoOutrasEmpresas(const QString& Apelido, const QString& Descricao);
QString TextoCapturaProibida(const QString& Apelido);

// The prices by form of payment: one row per form, the sale and the resale price
// raised by the form's percentage, at the cent as the grid shows it: the price
// chosen is the one the cashier saw, and the item's total follows from it.
struct PrecoForma {
  QString Forma;
  double Venda = 0, Revenda = 0;
};
struct FormaPagamentoPreco {
  QString Descricao;
  double Percentual = 0;
};
// The forms of payment of the company Empresa by description (in the
// workstation's database Conexao), each once: its own row, else the row of no
// company.
QList<FormaPagamentoPreco> FormasPagamentoPreco(TZConnection* Conexao, const QString& Empresa);
QList<PrecoForma> PrecosPorForma(double Venda, double Revenda, const QList<FormaPagamentoPreco>& Formas);
// The price a key chooses on a row: "1" the sale price, "2" the resale price when
// above zero (else the sale price), Enter the resale price when the cursor is on
// its column and it is above zero (else the sale price); none for other keys.
std::optional<double> PrecoDaForma(const PrecoForma& Linha, QChar Tecla, int ColunaCursor);
// The row a typed letter moves to (the first whose form starts with it); -1.
int LinhaDaLetra(const QList<PrecoForma>& Linhas, QChar Letra);

// The colours of a product row, in the order the rules apply.
struct CorProduto {
  TColor Fundo = clWhite, Letra = clBlack;
};
CorProduto CorLinhaProduto(double Saldo, double Minimo, const QString& TipoProduto, bool CelulaPromocao,
                           double PrecoPromocao, bool Selecionada);

// The widths of the visible columns for a grid Largura pixels wide (the first
// six by their share, the rest 9 % each).
QList<int> LargurasListaProdutos(int Largura, int Colunas);

// The related units of a product (estoqueunidade), when the setting uses them.
struct UnidadeRelacionadaLista {
  QString Unidade, Relacao, Descricao;
  double Venda = 0, Promocao = 0, Revenda = 0, PromocaoRevenda = 0;
};
QList<UnidadeRelacionadaLista> UnidadesRelacionadasLista(TZConnection* Rede, const QString& Recno,
                                                         const QString& UnidadeProduto);
