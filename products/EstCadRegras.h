#pragma once
// The rules of the product register screen (TEstoqueCadastro,
// products/gui/EstCad.h) without widgets: which detail tabs the settings and the
// trade profile show, the statement and caption of the product list, when the
// list is filtered by company, what a tab change does, the price captions, the
// validation each product field gets and the order in which a save posts the
// datasets.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// ---- Tabs

// A tab shown only while its setting is on.
struct AbaPorConfiguracao {
  const char* Pagina;  // object name of the tab ("PgGrade")
  const char* Chave;   // setting key ("estoqueabagradever")
};
const std::vector<AbaPorConfiguracao>& AbasPorConfiguracao();

// The trade profile of the running module: the till, the restaurant, the
// workshop or any other. NomeNuvem is the running module's name in cloud mode
// (empty otherwise); the first test that holds decides.
enum class PerfilCadastro { Caixa, Restaurante, Oficina, Outro };
PerfilCadastro PerfilDoModulo(const QString& NomeModulo, const QString& NomeNuvem);
// The tabs the profile hides whatever their settings say.
QStringList AbasOcultasDoPerfil(PerfilCadastro Perfil);
// Every tab the screen hides: those whose setting is off (Opcao answers a setting
// key) and those of the profile.
QStringList AbasOcultas(const std::function<bool(const QString& Chave)>& Opcao, const QString& NomeModulo,
                        const QString& NomeNuvem);

// What a change to a tab does: the dataset the include, delete and cancel act on
// from then on, whether the product is saved first and which detail loads.
struct AcaoAba {
  enum Dados { Estoque, GradeNovo, Cotacao, EstUnidade, PrecoHora, VendedorCom };
  Dados Ativa = Estoque;
  bool GravaProdutoAntes = false;
};
AcaoAba AcaoDaAba(const QString& Pagina);

// ---- Product list

// How many products the list shows when no filter is applied.
constexpr int LimiteListaEstoque = 100;
// The statement of the product list: with a filter condition (" where ...") the
// filtered products ordered by ColunaOrdem; without one the last 100 updated.
QString SqlListaEstoque(const QString& CondicaoFiltro, const QString& ColunaOrdem);
// The caption of the unfiltered list with the total count of products.
QString TituloListaEstoque(int Contagem);
// Whether the list needs the company record filter: the user sees fewer
// companies than the group has.
bool FiltraPorEmpresa(const QStringList& EmpresasVisiveis, const QStringList& EmpresasDoGrupo);

// ---- Captions

struct LegendasPrecos {
  QString Compra, Custo, CustoMedio, ComissaoValor;
  QString Venda, Promocao, Revenda, PromocaoRevenda;
};
// The price captions from the currency symbol (default "R$"), the four price
// names (empty: symbol + " Venda", " Promoção", " Revenda", " Prom Revenda") and
// whether the dollar table is not used (off: the four prices read US$; purchase
// and cost keep the symbol). The default sale caption carries the Alt+V
// accelerator.
LegendasPrecos LegendasDosPrecos(const QString& Simbolo, const QString& NomeVenda, const QString& NomePromocao,
                                 const QString& NomeRevenda, const QString& NomePromocaoRevenda,
                                 bool SemConversaoDolar);
// The four price names themselves (the defaults for empty names), also the
// titles of the related-unit and hourly-price columns.
QStringList NomesDosPrecos(const QString& Simbolo, const QString& NomeVenda, const QString& NomePromocao,
                           const QString& NomeRevenda, const QString& NomePromocaoRevenda);

// ---- Fields

// The validation a product field gets when the list opens: kept as the data
// module bound it, refused (a user without the right to alter products), the
// field's own rule (the prices), or none.
enum class ValidacaoCampo { Manter, Negada, Propria, Nenhuma };
ValidacaoCampo ValidacaoDoCampo(const QString& Campo, bool PodeAlterar, bool PodeAlterarMinimo);

// The kinds of product (tipoproduto), as the register's drop-downs offer them:
// the till, the movements and the save compare the column with them.
const QStringList& TiposDeProduto();
// The kind a typed text stands for ("servico" is "Serviço", "mat" "Matéria
// Prima"); empty when it stands for none.
QString TipoDeProdutoDigitado(const QString& Texto);

// ---- Save

// The datasets a save posts, in order (each only while in edit or insert).
QStringList OrdemDeGravacao();
