#pragma once
// The price formulas of the product register (TEstoqueCadastro): the fixed
// markup-on-price calculation "Calcular 1", the compound "Fórmula 2", and the
// custom formulas the shop types (sale and resale, promotion, promotional
// resale), without widgets.
//
// A custom formula is arithmetic over the letters of the product's values; it is
// evaluated by the expression edit's evaluator (kv::exp, common/EditExpRegras.h)
// and by nothing else: no formula text ever reaches a statement. The prices a
// formula gives are written with bound values, and only when above zero.
#include <QString>
#include <QStringList>
#include <optional>

class TZConnection;

// The product's values the formulas read (percentages as plain numbers, 12.5).
struct ValoresPreco {
  double PrecoCusto = 0;          // C
  double PrecoCompra = 0;         // P
  double CustoOperacional = 0;    // O
  double CustoFrete = 0;          // F
  double ComissaoProduto = 0;     // S
  double CreditoIcms = 0;         // G
  double DebitoIcms = 0;          // D
  double Impostos = 0;            // I
  double Ipi = 0;                 // H
  double MargemLucro = 0;         // M
  double MargemLucroRevenda = 0;  // K
  double CustoMedio = 0;          // Y
  double ValorAdicional = 0;      // added at the end of the fixed calculations
  double PrecoVenda = 0;
  double PrecoRevenda = 0;
};

// The prices a fixed calculation gives; the resale price only when it changes.
struct PrecosCalculados {
  double PrecoVenda = 0;
  std::optional<double> PrecoRevenda;
};

// "Calcular 1": the sale price marked up on the price from the cost, freight,
// IPI and ICMS credit; operating cost, commission, ICMS debit and taxes as
// shares of the price, then the margins; when the shares and the margin reach
// 100 the margins are markups on the price built instead.
PrecosCalculados Calcular1(const ValoresPreco& V);
// "Fórmula 2": each percentage compounded on the cost, then the margins.
PrecosCalculados Formula2(const ValoresPreco& V);
// The 25 lines that explain "Calcular 1" (notice " Fórmula de Cálculo de Preço !!!"),
// each ended by CR LF, with the shop's currency symbol.
QString ExplicacaoCalcular1(const QString& Simbolo);

// ---- Custom formulas

// A formula as stored: every blank removed, upper case.
QString NormalizaFormula(const QString& Formula);
// Each letter of the product's values (P, C, O, F, S, G, D, I, H, M, K, Y, in
// that order) replaced by the value with two fixed decimals, then every "," made
// a "." (the text the test shows in "Transformado").
QString TransformaFormula(const QString& Formula, const ValoresPreco& V);

// The sale and resale expressions of a transformed main formula: "V=...;R=...",
// "V=..." or "R=..." alone, or a bare expression (the sale price).
struct ExpressoesPrincipais {
  QString Venda;
  QString Revenda;
};
ExpressoesPrincipais SeparaFormulaPrincipal(const QString& Transformada);
// The expression of a transformed promotional formula: after Marcador ("X=" or
// "Z=") when present, else the whole text.
QString ExpressaoPromocional(const QString& Transformada, const QString& Marcador);

// One evaluated expression: its value (0 on an error the evaluator reports) and
// the text the result field shows ("#,##0.00").
struct ResultadoFormula {
  double Valor = 0;
  int CodigoErro = 0;
  QString Texto;
};
// Evaluates an expression through the expression edit's evaluator; an empty
// expression gives no result.
std::optional<ResultadoFormula> AvaliaExpressao(const QString& Expressao);

// The four results of a test of the three formulas.
struct ResultadosFormulas {
  QString Transformado, TransformadoPro, TransformadoProRev;
  std::optional<ResultadoFormula> Venda, Revenda, Promocao, PromocaoRevenda;
};
ResultadosFormulas TestaFormulas(const QString& Formula, const QString& FormulaPro, const QString& FormulaProRev,
                                 const ValoresPreco& V);

// The price columns a set of results writes: only results above zero.
struct PrecoParaGravar {
  QString Coluna;  // precovenda, precorevenda, precopromocao, precopromocaorevenda
  double Valor = 0;
};
QList<PrecoParaGravar> PrecosParaGravar(const ResultadosFormulas& R);
// Writes the prices into the product of that record number, all in one
// statement with bound values; a failure raises the database error and writes
// none of them. False, nothing written, when the product is no longer stored
// (deleted at another workstation since it was read).
bool GravaPrecosFormula(TZConnection* Conexao, const QList<PrecoParaGravar>& Precos, const QString& Recno);
// The three formulas of the global settings row (normalised).
struct FormulasPreco {
  QString Formula, FormulaPro, FormulaProRev;
};
// Stores in the global settings row, with bound values, the formulas the user
// changed since the screen read them (Lidas, as the screen shows them, against
// Novas), over the row read again under lock: a formula another workstation
// stored meanwhile and this user left alone stays; one both changed takes this
// user's, and Apelido is told once the save committed. Answers the formulas as
// stored now. A failure raises the database error and writes nothing.
FormulasPreco GravaFormulas(TZConnection* Conexao, const FormulasPreco& Lidas, const FormulasPreco& Novas,
                            const QString& Apelido);

// The notice of an empty main formula, after the user's nickname.
QString MensagemSemFormula(const QString& Apelido);
