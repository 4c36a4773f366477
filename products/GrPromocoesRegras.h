#pragma once
// The rules of the promotions screen (TPromocoesTela, "Promoções"), without
// widgets: the statements of its lists and filter, the refusals of a promotion
// and of an item, and the writes that keep a promotion and its items together.
//
// A promotion is its own row (no product code) plus one row per item with the
// same company and name, each carrying a copy of the promotion's period.
#include <QString>

class TZQuery;

// The 50 most recently created promotions.
QString SqlPromocoesAbertura();
// Every promotion (the filter's "Anular").
QString SqlPromocoesTodas();
// The items of the promotion of that company and name.
QString SqlItensPromocao(const QString& Empresa, const QString& Nome);

// The filter panel's boxes: the name's start and two date ranges (dd/mm/yyyy; a
// range counts only with both days typed).
struct FiltroPromocoes {
  QString Nome, InicioDe, InicioAte, FimDe, FimAte;
};
QString SqlPromocoesFiltradas(const FiltroPromocoes& Filtro);
// The first date box (0 to 3, in the struct's order) typed in part and no date,
// which the filter must not run without; -1 when every box is a date or empty.
int DataIncompletaFiltroPromocoes(const FiltroPromocoes& Filtro);

// A promotion's own row as the screen holds it (dates dd/mm/yyyy).
struct DadosPromocao {
  QString Recno, Empresa, Nome, DataInicio, HoraInicio, DataFim, HoraFim, Operador, DataCriacao;
  // The name and company the stored row had (empty for a new promotion).
  QString NomeGravado, EmpresaGravada;
};
// The refusal of a promotion row (empty when it may be stored); *Cancela when the
// row is to be cancelled as well.
QString RecusaPromocao(const DadosPromocao& P, bool* Cancela = nullptr);
// Stores the promotion row (insert or update by its recno) and gives every row of
// its company and name (its items) the period, the user and the time of the
// change; a renamed promotion takes its items along. One posting: all or nothing.
// A stored row gets only the columns the user changed since Lida, the row as
// the screen read it: a column another workstation changed meanwhile stays;
// one both changed takes the user's value and he is told once the posting
// ended. Returns the row's recno.
QString GravaPromocao(const DadosPromocao& P, const QString& Usuario, const DadosPromocao& Lida);
// Stores the item row Item holds in insert or edit, the item of the promotion
// whose own row is RecnoPromocao, with that row read under lock inside the
// posting: the item takes the promotion's company, name, period, creator and
// creation as stored now, so a period or name another workstation changed since
// the screen read the promotion reaches the item too, and an item of a
// promotion deleted meanwhile is refused (the till would sell it at the
// promotional price under no promotion). An edit writes only what its user
// changed. Gives the refusal (nothing written) or, when stored, an empty text
// and *Recno the item's recno.
QString GravaItemPromocao(const QString& Usuario, TZQuery* Item, const QString& RecnoPromocao, QString* Recno);
// Marks every row of the promotion as changed by the user now.
void MarcaAlteracaoPromocao(const QString& Empresa, const QString& Nome, const QString& Usuario);
// Deletes the promotion whose own row is Recno and its items in one posting,
// while that row, read under lock, still has the company and name the list
// showed. Gives the refusal (nothing deleted) when another workstation deleted
// or renamed it meanwhile, else an empty text; raises when a delete failed.
QString ExcluiPromocao(const QString& Usuario, const QString& Recno, const QString& Empresa, const QString& Nome);
// Whether the promotion has items.
bool PromocaoTemItens(const QString& Empresa, const QString& Nome);

// The product an item's typed code names in the company: by its own code, else by
// its supplier code. False when neither exists.
struct ProdutoPromocao {
  QString Codigo, Descricao;
  double PrecoVenda = 0;
};
bool ProcuraProdutoPromocao(const QString& Empresa, const QString& Codigo, ProdutoPromocao& Produto);
// The refusal of an item (empty when it may be stored).
QString RecusaItemPromocao(const QString& Codigo, const QString& Descricao, double Preco);

// The message texts the screen shows.
QString TextoProdutoNaoEncontrado();
QString TextoEmpresaComItens();
QString TextoSemDadosParaExcluir(const QString& Usuario);
QString TextoPerguntaExcluir(const QString& Usuario, const QString& Nome);

// The colours of a cell of the promotions' grids (-1 leaves the grid's own):
// even records light blue, the selected and focused cell yellow with black
// text, read-only columns grey with black text.
struct CorCelulaPromocao {
  int Fundo = -1, Fonte = -1;
};
CorCelulaPromocao CorDaCelulaPromocao(int Registro, bool Focada, bool SoLeitura);
