#pragma once
// The association of a supplier's item codes with the shop's products
// (codorigfornec), without widgets: the rows of one note found or made (known
// codes keep their product, unit and related quantity), the checks of the
// conclusion, and the products registered for the rows still without one.
// Every value reaches SQL bound.
#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "db/UntFuncoesSql_Lancamento.h"

class TNFe;
class TZConnection;

namespace nfeassocia {

// A number read from a column's text, whose decimal separator may be the
// program's comma.
double NumeroDoBanco(const QString& Texto);

// The CFOP of the purchase for the supplier's CFOP of its sale: an exit within
// the state (5xxx), to another state (6xxx) or abroad (7xxx) is entered as the
// entry of the same kind (1xxx, 2xxx, 3xxx); any other code is kept as it is.
QString CfopDeEntrada(const QString& CfopFornecedor);

// One association row as the grid shows it.
struct LinhaAssociacao {
  QString Recno, Empresa, Codigo, CodigoBarra, DescricaoFornec, Cst, Cfop, Unidade, UnidadeXml, Cean, Ncm, CstPis,
      CstCofins;
  double QtdeRelacionada = 0, PrecoVenda = 0, PrecoCompra = 0, QtdeXml = 0, VunCom = 0, QtdeTotal = 0;
  int NItem = 0, Relacao = 0;
  QString DescricaoProduto, Ativo;  // of the product of Codigo (empty: none)
};

// An item's barcode that names none: "SEM GTIN" or nothing.
bool SemGtin(const QString& Ean);

// The rows of one note: company, supplier key, and each item's code, EAN and CFOP.
struct FiltroAssociacao {
  QString Empresa, Fornecedor;
  QStringList CProd, CEan, Cfop;
};
FiltroAssociacao FiltroDaNota(const TNFe& Nota, const QString& Empresa, const QString& Fornecedor);

struct OpcoesAssociacao {
  bool AtualizaPisCofins = false;  // "xmlatualizepiscofins"
  bool CadastroDireto = false;     // "xmlcadastrodireto"
  bool Extra1ComCprod = false;     // the entry window's Extra1 option
};
OpcoesAssociacao LeOpcoesAssociacao(TZConnection* Conexao, bool Extra1ComCprod);

// "with x (Colunas) as (values ...) ": the rows, bound, as a table x that a
// statement joins, so that the server compares them as its columns do.
QString TabelaDeValores(const QList<QVariantList>& Linhas, const QStringList& Colunas, ParametrosSql& Parametros);

// Many rows' updates "update Tabela set <Partes> where recno=:r" (each row's
// Partes with its ":name" placeholders, its values in its Parametros, r its id)
// written a hundred rows to a statement, the rows of the same Partes joined to
// their values; when one id comes twice, row by row in order. The Partes of a
// row read no column another of its Partes assigns, since a joined update sets
// its columns in no promised order.
void AtualizaPorRecno(TZConnection* Conexao, const QString& Tabela,
                      const QList<QPair<QString, ParametrosSql>>& Atualizacoes);

// The association's own tables repaired before a note is associated: the
// supplier codes made again (columns added, indexes rebuilt, no row lost) when
// they lack the PIS column, the XML relation table when it cannot be read, and
// both whenever the program was started with a parameter. Nothing is done inside
// a posting, where a change of structure would end it.
void ReparaTabelasAssociacao(TZConnection* Conexao);
// Finds or makes the row of every item (position n from 1), rebuilding the
// rows when the database holds more of the note's codes than it has items; the
// note's rows, products and rules are read once, and the rows written as one
// posting (inside an open one, as part of it).
void PreparaAssociacao(TZConnection* Conexao, const TNFe& Nota, const FiltroAssociacao& Filtro,
                       const OpcoesAssociacao& Opcoes);
QList<LinhaAssociacao> LinhasAssociacao(TZConnection* Conexao, const FiltroAssociacao& Filtro);
// Drops the note's rows still without a stock code (a posting's statement
// when one is open). Only this note's: another note of the same supplier,
// whose rows another workstation's window may still be filling, keeps its own.
void ApagaLinhasSemCodigo(TZConnection* Conexao, const FiltroAssociacao& Filtro);

// A row edited in the grid: the purchase price per stock unit cut to four
// decimals and the total quantity, then the row written: given the row as the
// grid read it (Lida), only the columns its user changed since. False, nothing
// written, when the row is gone (another workstation rebuilt the code's rows).
void CompletaLinha(LinhaAssociacao& Linha);
bool GravaLinha(TZConnection* Conexao, const LinhaAssociacao& Linha, const LinhaAssociacao* Lida = nullptr);
// The refusal of a grid row another workstation's rebuild removed.
QString TextoLinhaRemovida(const QString& Apelido, const LinhaAssociacao& Linha);

// The grid's columns, in order: field, title and whether the user edits it.
struct ColunaAssociacao {
  const char* Campo;
  const char* Titulo;
  bool Editavel;
};
const std::vector<ColunaAssociacao>& ColunasAssociacao();
// The text of a row's cell.
QString TextoDaCelula(const LinhaAssociacao& Linha, int Coluna);

// The colours of a cell: even rows light blue, non-editable cells grey (the
// supplier's code of a row without product excepted); a row without product
// red with bold white text in its supplier columns; a sale price of 0 or less
// red; other editable cells yellow for an inactive product, green for an
// associated one.
struct CorCelula {
  QColor Fundo, Texto;
  bool Negrito = false;
};
CorCelula CorDaCelulaAssociacao(const LinhaAssociacao& Linha, int Coluna, bool LinhaPar);

// The units a row may take: the related units' (and, with
// "xmlignoraunidrelacionada", the unit table's); a typed unit is one of them,
// compared upper-cased without quotes.
QStringList UnidadesPermitidas(TZConnection* Conexao, bool IgnoraUnidadeRelacionada);
bool UnidadeValida(const QString& Texto, const QStringList& Permitidas);

// The checks of "Efetivar importação": the first row (index) that fails, -1 none.
bool ItensAtivos(const QList<LinhaAssociacao>& Linhas);
int PrimeiroSemUnidade(const QList<LinhaAssociacao>& Linhas);
int PrimeiroSemPrecoVenda(const QList<LinhaAssociacao>& Linhas);

// Links or registers a product for every row without one: a product whose
// supplier code is the row's EAN, else a new one (the unit registered when
// missing, "UND" when the row has none). Without CadastroDireto the product
// register completes the new product (Completa; none: left as inserted). A new
// product whose sale price stays 0 is deleted again and the row unlinked.
// Empty when every row is linked, else the index of the row at fault.
struct ResultadoCadastro {
  int LinhaComFalha = -1;
  QStringList Cadastrados;  // the codes registered
};
using CompletaProduto = std::function<void(const QString& Codigo, const QString& Empresa)>;
// Apelido: the user the refusal names (and its log row).
ResultadoCadastro CadastraFaltantes(TZConnection* Conexao, const QString& Apelido, const FiltroAssociacao& Filtro,
                                    const OpcoesAssociacao& Opcoes, const CompletaProduto& Completa = {});

}  // namespace nfeassocia

namespace kv::teste {
// The purchase from a supplier's XML written step by step, for a benchmark's
// check that the fast road writes the same rows: each row of the association
// and each product's data in a statement of its own, each item through the
// routine of one item, each item's values in an update of its own. Off unless
// set.
void definePassoAPassoCompra(bool PassoAPasso);
bool passoAPassoCompra();
}  // namespace kv::teste
