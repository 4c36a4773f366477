#pragma once
// The product filter of the register (the floating panel PnFiltro of
// TEstoqueCadastro), without widgets: the values of the panel in, the statement
// of the product list, its where clause and the readable description of the
// filter out.
//
// Every typed value goes into the statement through the escaping helper
// (EntreAspas / EscapaSql): a quote in a value filters by the quote. The "%"
// the match method adds stays a wildcard.
#include <QString>
#include <QStringList>

// The radio group " Situação do Saldo ".
enum class SituacaoSaldo { Tudo, Positivo, Negativo, Zerado, DiferenteZero, AbaixoMinimo, IgualMinimo, CodFabCruzado };

struct ValoresFiltro {
  QString ComoFiltrar = QStringLiteral("Começando com");  // "Metodologia Filtro"
  QString Codigo;
  QString CodigoReferencia;
  QString CodigoFabrica;
  QString Descricao;
  QString Fornecedor;         // the single supplier field
  QStringList Fornecedores;   // the lines added with Enter
  bool EmpresasVisiveis = false;
  QStringList EmpresasMarcadas;
  int TotalEmpresas = 0;
  QString Grupo, SubGrupo;
  QString MenorVenda, MaiorVenda, MenorCompra, MaiorCompra;  // as typed, decimal comma
  QString TipoProduto;
  QString Local, Registro, Pesavel;
  QString Ativo = QStringLiteral("S");  // "S", "N" or "Ambos"
  QString Extra1, Extra2, Extra3;
  QString NomeExtra1, NomeExtra2, NomeExtra3;  // captions of the register's extra labels
  bool Promocao = false;
  QString InicioAtualizado, FimAtualizado;  // dd/mm/yyyy hh:nn
  QString InicioCompra, FimCompra;          // dd/mm/yyyy
  SituacaoSaldo Saldo = SituacaoSaldo::Tudo;
};

// The price limits of the panel with the names their refusals give.
struct LimitePreco {
  const QString* Texto;
  QString Nome;  // "O Menor Valor do Preço de Venda" ...
};
QList<LimitePreco> LimitesDePreco(const ValoresFiltro& V);

struct FiltroComposto {
  QString Sql;            // the statement of the product list
  bool MudaCondicao = false;  // the where clause and the description below replace the screen's
  QString Condicao;       // " where ..." or empty
  QString Resumo;         // the readable description for the printed listing
  // The message (after the user's nickname) when a date is typed in part and is
  // no date (that bound is left out): the panel's filter is then not to be run.
  QString Recusa;
};
// The filter of the panel's values over the list ordered by ColunaOrdem (a
// field name of the product list).
FiltroComposto ComporFiltro(const ValoresFiltro& V, const QString& ColunaOrdem);
// The list without a filter ("Cancelar").
QString SqlSemFiltro(const QString& ColunaOrdem);
// The caption of a filtered list.
QString TituloFiltrado(int Itens);
// The match operator and the value as a quoted SQL text, for the method chosen.
QString CondicaoTexto(const QString& Coluna, const QString& ComoFiltrar, const QString& Valor);
