#pragma once
// The label batch of the product register: how many labels each product gets (its
// label count, the purchases or internal entries of a period, the balance of each
// grid cell, the balance in related sales units) written to the workstation's batch
// table for the label generator.
#include <QDate>
#include <QString>
#include <functional>

class TZConnection;

namespace etqcad {

struct OpcoesLote {
  bool Compras = false;           // "Gerar em Função das Compras"
  bool EntradasInternas = false;  // "Gerar em Função das Entradas Internas"
  QDate Inicio, Fim;              // the period; an invalid date is no bound
  bool PorGrade = false;
  bool UnidadeRelacionada = false;
  bool UmaEtiqueta = false;
  bool CodigoFabrica = false;  // "Em Função do Código Fábrica"
  bool Zerar = false;
  QString ColunaOrdem;  // the register list's order
  QString Condicao;     // the register's filter (" where ..." or empty), carried whole
  QString Fantasia;     // the company's full name
};

struct ResultadoLote {
  int Produtos = 0;  // products listed with labels
  int Linhas = 0;    // batch rows written
};

// The batch's own code column holds 11 characters; a factory code takes its place
// only when it fits (an EAN-13 does not): the row keeps its internal code then,
// never a cut one, and the label still carries the whole factory code, which the
// generator reads in "Em Função do Código Fábrica".
constexpr int LarguraCodigoLote = 11;
QString CodigoNoLote(const QString& Fabrica, const QString& Interno);
// The condition of the rows whose factory code fits the batch's code column.
QString CondicaoFabricaCabeNoLote();

// The products' columns the list reopened on the labelled products reads.
QString CamposProdutoLote();
// The product list's statement after the batch: the products with labels, in the
// register's filter.
QString SqlProdutosComEtiqueta(const QString& Condicao);

// Whether any product has grid cells ("Gerar por grade" is shown only then).
bool TemGrade(TZConnection* Rede);
// Whether related sales units are in use for the labels: some product has one, or
// the shop said to ignore their absence.
bool UnidadesRelacionadasEmUsoEtiqueta(TZConnection* Rede, bool IgnoraAusencia);
// The refusal of "Gerar por código de unidade relacionada" when they are not.
QString SemUnidadeRelacionadaTexto(const QString& Usuario);
// The register's list after the batch: the products with labels within its filter.
QString CondicaoComEtiqueta(const QString& Condicao);

// The label generator and the label settings screen live on a higher rung: their
// screens install the openers; until then the register's buttons stay off.
using AberturaGerador = std::function<void(bool CodigoFabrica)>;
void DefineAberturaGerador(AberturaGerador a);
bool TemGerador();
void AbreGerador(bool CodigoFabrica);
using AberturaConfigEtiqueta = std::function<void()>;
void DefineAberturaConfigEtiqueta(AberturaConfigEtiqueta a);
bool TemConfigEtiqueta();
void AbreConfigEtiqueta();

// Builds the batch: counts from documents (one transaction), the list of products
// with labels, one of the three ways of filling, the counts zeroed when asked.
// Progresso(position, maximum) follows the products.
ResultadoLote PreparaLote(TZConnection* Rede, TZConnection* Tmp, const QString& TabelaLote,
                          const QString& TabelaCodBarra, const OpcoesLote& O,
                          const std::function<void(int, int)>& Progresso = {});

}  // namespace etqcad
