#pragma once
// The arithmetic of the expression edit (TEditExp): a recursive-descent
// evaluator of the price, commission and release formulas, with twenty-three
// named functions, postfix factorial and implicit multiplication. An evaluation
// never throws: a failure gives 0 and an error code.
#include <QList>
#include <QPair>
#include <QString>

namespace kv::exp {

// Error codes of an evaluation.
enum CodigoErroExpressao {
  SemErro = 0,
  CaractereInvalido = 1,    // a character outside the allowed set
  CaractereInesperado = 2,  // an operand is missing, or text remains after the expression
  ParentesesAberto = 3,     // a bracket is not closed
  NumeroInvalido = 4,
  FuncaoDesconhecida = 5,
  FatorialInvalido = 6,  // factorial of a negative or fractional value
  Estouro = 7,
  ForaDoDominio = 8,  // also 0 raised to a power
  DivisaoPorZero = 9,
};

// Evaluates the formula (letters are read in upper case). CodigoErro receives the
// error code and Posicao the 1-based position of the error (0 without one); the
// value is 0 on any error.
double Avalia(const QString& Formula, int& CodigoErro, int& Posicao);

// A variable of the formula: its name and its value as text.
using Variavel = QPair<QString, QString>;

// Puts each variable's value in place of every "[NAME]" of the expression (the
// name in upper case). Each variable is replaced in one pass, so a value that
// holds its own bracketed name is left as it is and the replacement ends.
QString SubstituiVariaveis(const QString& Expressao, const QList<Variavel>& Valores);

// The outcome of TEditExp.Calcula.
struct ResultadoExpressao {
  double Valor = 0;
  int CodigoErro = 0;
};

// Evaluates the text of an expression edit: upper case, the variables replaced
// when UsaVariaveis is on.
ResultadoExpressao Calcula(const QString& Texto, bool UsaVariaveis = false, const QList<Variavel>& Valores = {});

// What went wrong in an evaluation, for the user ("parêntese não fechado");
// empty without an error.
QString TextoErroExpressao(int CodigoErro);

// The value formatted with the edit's mask (FormatFloat; an empty mask gives the
// general format).
QString TextoResultado(double Valor, const QString& Mascara);

}  // namespace kv::exp
