#pragma once
// The rules of the stock listings screen (TEstoqueImpressao): the 45 report types
// with their captions, the road and template of each type, the company term put
// into the product register's query, the value products of types 32, 36 and 39,
// the subtitle and the messages. Widget-free; the screen only applies them.
#include <QString>
#include <QStringList>

namespace estimp {

// The names the captions insert: prices by the settings' names (the currency
// symbol and a default word when a name is blank), the three extra fields as named.
struct NomesColunas {
  QString V, P, R, PR, CP, CU, CM, E1, E2, E3;
};
struct NomesPrecoConfig {
  QString Simbolo;  // "R$", "Kz" or "¥"
  QString NomePrecoVenda, NomePrecoPromocao, NomePrecoRevenda, NomePrecoPromocaoRevenda;
  QString NomeExtra1, NomeExtra2, NomeExtra3;
};
NomesColunas NomesDasColunas(const NomesPrecoConfig& Config);
// The same names as the settings store them ("&" kept), for the captions the
// listing by group with the minimum price hands its template.
NomesColunas NomesArmazenados(const NomesPrecoConfig& Config);

// The 45 captions in list order ("Tipo 01 ( ... )" ... "Tipo 45 ...").
QStringList LegendasTipos(const NomesColunas& Nomes);
// The type a caption names by its first seven characters; 0 when none.
int TipoDaLegenda(const QString& Legenda);

enum class Caminho {
  Direto,            // the product query straight into the template
  DiretoComTotais,   // type 28: the product query and the totals work table
  TabelasTrabalho,   // copied into the workstation's work tables first
  GenericoAnalitico, // type 01 on the record-card list form
  GenericoGrupo,     // type 30 on the grouped list form
};
enum class Titulo { Empresa, Loja };
// The value products the template reads beside the rows (types 32, 36, 39).
enum class Valores { Nenhum, CompraCustoVenda, CustoVenda, MargemCompraCustoVenda };

struct Roteiro {
  Caminho caminho = Caminho::Direto;
  QString modelo;  // template name; empty on the generic list forms
  Titulo titulo = Titulo::Loja;
  Valores valores = Valores::Nenhum;
};
// The road of a type from 1 to 45 (a default Roteiro with no template otherwise).
Roteiro RoteiroDoTipo(int Tipo);

// The parameter the company term binds.
inline constexpr const char* ParametroEmpresa = "kvempresa";

// The register's query with the company term: " where empresa=:kvempresa" or,
// over an existing condition, " where (condition) and empresa=:kvempresa", placed
// before the query's own order (or limit) clause, found outside quoted text and
// parentheses in any letter case; the clause is kept whole.
QString ComCondicaoEmpresa(const QString& Consulta);

// The per-product value columns over the same products (types 32, 36, 39): the
// value select followed by the query's text after its first top-level "where".
// Empty for a type without values.
QString ConsultaValores(Valores Tipo, const QString& ConsultaComEmpresa);

// The company the list starts on: its only entry, else the workstation's
// company (any case), else none (-1).
template <typename Texto>
int EmpresaPreSelecionada(int Quantidade, const Texto& TextoDe, const QString& EmpresaLocal) {
  if (Quantidade == 1) return 0;
  for (int i = 0; i < Quantidade; ++i)
    if (TextoDe(i).compare(EmpresaLocal, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QString Subtitulo(const QString& Empresa, const QString& Filtro);
// The third title of the generic list forms (types 01 and 30): the subtitle and
// the order field; "Todo o Arquivo" when the register sent no query.
QString TituloOrdenado(const QString& Consulta, const QString& Subtitulo, const QString& Ordem);

// The rate in a tax code's display text "[reduction](rate)": the text between the
// first "(" and the first ")", "0" for a code not registered ("[-](-)").
QString AliquotaDaDescricao(const QString& Descricao);
// A rate's text as a number: the database's "12.5000" as much as a typed "12,5".
double NumeroDaAliquota(const QString& Aliquota);

// The product pictures' statement (type 41) over the same products as the
// company's query: its condition, order and limit kept whole.
QString ConsultaImagens(const QString& ConsultaComEmpresa);
// The record numbers of the company query's products (its condition, order and
// limit), a derived table the grid listing (type 44) joins.
QString ConsultaRecnos(const QString& ConsultaComEmpresa);
// The grid listing's statement: each grid cell of the selected products with its
// product and its two values; the selection binds the company.
QString ConsultaGrade(const QString& ConsultaComEmpresa);
// The grid listing's scratch table (type 44); a cell's balance is the sum of its
// movements, so it holds more than one movement's quantity.
QString CriaTabelaGrade(const QString& Nome);

// The serial's text in the serials listing (type 31): "(code expiry) ", or
// "(code) " without an expiry date.
QString TextoSerial(const QString& Codigo, const QString& Validade);
QString MensagemSemEmpresa(const QString& Usuario);
QString MensagemSemDados(const QString& Usuario);

}  // namespace estimp
