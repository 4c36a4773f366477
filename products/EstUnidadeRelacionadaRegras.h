#pragma once
// The rules of the related-unit chooser (TEstoqueUnidadeRelacionada, "Estoque
// Unidade Relacionada"), without widgets: the unit of a read barcode, the
// units of a product, what the grid shows and what a choice returns.
#include <QString>

// What the chooser leaves to the caller; all empty tells it to use the
// product's own unit.
struct ResultadoUnidadeRelacionada {
  QString Descricao, IdEstoque, Unidade;
  double Qtde = 0, Preco = 0;  // the stock units the unit holds; its price of the kind
  bool vazio() const { return Unidade.isEmpty() && IdEstoque.isEmpty(); }
};

// One related unit as the grid holds it.
struct LinhaUnidadeRelacionada {
  QString Descricao, IdEstoque, Unidade;
  double Qtde = 0;
  double PrecoVenda = 0, PrecoPromocao = 0, PrecoRevenda = 0, PrecoPromocaoRevenda = 0;
};

// The price column of a price kind ("1" precovenda, "2" precopromocao, "3"
// precorevenda, "4" precopromocaorevenda); precovenda for any other kind.
QString ColunaDoTipoPreco(const QString& Tipo);
// The kind the focused column chooses; Atual when the column is none of the four.
QString TipoDaColuna(const QString& Campo, const QString& Atual);
// The price of the kind, a price of 0 falling back to precovenda.
double PrecoDoTipo(const LinhaUnidadeRelacionada& Linha, const QString& Tipo);
// What choosing the row with that price kind returns.
ResultadoUnidadeRelacionada EscolheLinhaUnidade(const LinhaUnidadeRelacionada& Linha, const QString& Tipo);

// The related unit of the company whose barcode is Codigo, with its price of the
// kind; empty when there is none.
ResultadoUnidadeRelacionada UnidadePeloCodigo(const QString& Empresa, const QString& Codigo, const QString& Tipo);
// Whether the product (its estoque.recno) has related units.
bool TemUnidadesRelacionadas(const QString& Recno);
// The statement of the grid: the product's related units by unit, with the
// product's unit after " x " as UndRelacao.
QString SqlUnidadesRelacionadas(const QString& Recno, const QString& UnidadeProduto);

// What the window shows for a product: its heading, which of the three extra
// prices have a column (by the first row's values) and the notice.
struct ApresentacaoUnidades {
  QString Cabecalho, Aviso;
  bool Promocao = false, Revenda = false, PromocaoRevenda = false;
};
ApresentacaoUnidades ApresentaUnidades(const QString& DescricaoProduto, const LinhaUnidadeRelacionada& Primeira);
