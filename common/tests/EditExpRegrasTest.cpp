// The expression edit's evaluator: a table of formulas with their values and
// error codes, the variables, and generated expressions checked against
// Python's evaluation of the same trees.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <cmath>
#include <random>

#include "common/EditExpRegras.h"

namespace {

using namespace kv::exp;

// The rows fix the grammar. Powers group to the left, so 2^3^2 is 8^2 = 64, and a leading minus
// applies after the power, so -2^2 is -4. A factorial binds tighter than a function without
// brackets: SQRT4! is the root of 24 only if read wrongly, and here it is 2! = 2. Blanks are
// dropped, making "1 2" twelve, and the three kinds of bracket are accepted.
TEST(EditExpRegras, FormulasValoresECodigos) {
  struct Caso {
    const char* formula;
    double valor;
    // 0 means success; a failing formula is expected to give the value 0 with its code. EXP(-90)
    // is no failure: it gives 0 with code 0, while EXP(90) overflows.
    int erro;
  } casos[] = {
      {"2+3*4", 14, 0},
      {"(2+3)*4", 20, 0},
      {"2^3^2", 64, 0},
      {"-2^2", -4, 0},
      {"2*-2^2", 8, 0},
      {"2PI", 6.283185307179586, 0},
      {"2(3)", 6, 0},
      {"(2)3", 6, 0},
      {"3SQRT4", 6, 0},
      {"5!", 120, 0},
      {"3!!", 720, 0},
      {"33!", 0, Estouro},
      {"2.5!", 0, FatorialInvalido},
      {"FACT(4)", 24, 0},
      {"fact 4", 24, 0},
      {"SQRT4!", 2, 0},
      {"1/0", 0, DivisaoPorZero},
      {"SQRT(-1)", 0, ForaDoDominio},
      {"0^2", 0, ForaDoDominio},
      {"(-8)^(1/3)", 0, ForaDoDominio},
      {"(-2)^3", -8, 0},
      {"(-2)^2", 4, 0},
      {"1E+3", 1000, 0},
      {"1E3", 1000, 0},
      {"2.5E-1", 0.25, 0},
      {"1EZ", 0, NumeroInvalido},
      {"1E", 0, NumeroInvalido},
      {"2EXP(0)", 2, 0},
      {".5+.5", 1, 0},
      {".", 0, NumeroInvalido},
      {"1,5", 0, CaractereInvalido},
      {"1 2", 12, 0},
      {"(2+3", 0, ParentesesAberto},
      {"(2+)", 0, ParentesesAberto},
      {"[1+{2*3}]", 7, 0},
      {"2+", 0, CaractereInesperado},
      {"2)", 0, CaractereInesperado},
      {"*2", 0, CaractereInesperado},
      {"FOO(1)", 0, FuncaoDesconhecida},
      {"", 0, CaractereInesperado},
      {"   ", 0, CaractereInesperado},
      {"EXP(-90)", 0, 0},
      {"EXP(90)", 0, Estouro},
      {"LNG(0)", 0, Estouro},
      {"LOG(-1)", 0, ForaDoDominio},
      {"LOG(1000)", 3, 0},
      {"SQR(1E19)", 0, Estouro},
      {"SIN 2+1", std::sin(2.0) + 1, 0},
      {"CSC(0)", 0, DivisaoPorZero},
      {"COT 0", 0, DivisaoPorZero},
      {"CSCH(0)", 0, DivisaoPorZero},
      {"SINH(86)", 0, Estouro},
      {"ASIN(1)", 3.141592653589793 / 2, 0},
      {"ASIN(-1)", -3.141592653589793 / 2, 0},
      {"ASIN(1.1)", 0, ForaDoDominio},
      {"ACOS(-1)", 3.141592653589793, 0},
      {"ACOS(-0.5)", std::acos(-0.5), 0},
      {"ACOS(0)", 3.141592653589793 / 2, 0},
      {"2^200", 0, Estouro},
      {"1E30*1E30", 0, Estouro},
      {"1E36+1E37", 0, Estouro},
      {"-1E36-1E37", 0, Estouro},
      {"10/1E-37", 0, Estouro},
      {"abs(-3)", 3, 0},
      {"2#3", 0, CaractereInvalido},
  };
  for (const auto& c : casos) {
    // Started at -1, which satisfies none of the checks below, so an output that Avalia left unset
    // would be noticed.
    int erro = -1, posicao = -1;
    const double v = Avalia(QString::fromLatin1(c.formula), erro, posicao);
    EXPECT_EQ(erro, c.erro) << c.formula;
    // The margin is absolute up to 1 and relative above it: for 120 it is 1.2e-7.
    EXPECT_NEAR(v, c.valor, 1e-9 * std::max(1.0, std::fabs(c.valor))) << c.formula;
    // Position 0 is kept for success, which is why positions of errors count from 1.
    if (c.erro == 0) EXPECT_EQ(posicao, 0) << c.formula;
    else EXPECT_GT(posicao, 0) << c.formula;
  }
}

// Positions count from 1. An unknown name is reported at its first letter (1+FOO gives 3), a
// division by zero at the divisor, and a formula that stops too early one place past its end, so
// "2+" gives 3.
TEST(EditExpRegras, PosicaoDoErro) {
  struct Caso {
    const char* formula;
    int posicao;
  } casos[] = {{"1,5", 2}, {"2+", 3}, {"1+FOO", 3}, {"2*3)", 4}, {"1/0", 3}};
  for (const auto& c : casos) {
    int erro = 0, posicao = 0;
    Avalia(QString::fromLatin1(c.formula), erro, posicao);
    EXPECT_EQ(posicao, c.posicao) << c.formula;
  }
}

TEST(EditExpRegras, VariaveisUmaPassadaPorVariavel) {
  // Names are matched without regard to case, as the mixed spellings show. The row with the empty
  // name ends the table, so DEPOIS is out of reach although it has a value.
  const QList<Variavel> vars = {{QStringLiteral("preco"), QStringLiteral("10")},
                                {QStringLiteral("QTD"), QStringLiteral("3")},
                                {QString(), QStringLiteral("99")},
                                {QStringLiteral("DEPOIS"), QStringLiteral("1")}};
  EXPECT_EQ(Calcula(QStringLiteral("[PRECO]*2"), true, vars).Valor, 20);
  // Both spellings of the same name are replaced: 10 * 3 + 10 = 40.
  EXPECT_EQ(Calcula(QStringLiteral("[preco]*[qtd]+[PRECO]"), true, vars).Valor, 40);
  // Off: the brackets stay, holding a name that is no function.
  EXPECT_EQ(Calcula(QStringLiteral("[PRECO]*2"), false, vars).CodigoErro, ParentesesAberto);
  // The first row without a name ends the table.
  EXPECT_EQ(SubstituiVariaveis(QStringLiteral("[DEPOIS]"), vars), u"[DEPOIS]");
  // A value holding its own name is put in once, and the replacement ends.
  EXPECT_EQ(SubstituiVariaveis(QStringLiteral("[X]+[X]"), {{QStringLiteral("X"), QStringLiteral("[X]1")}}),
            u"[X]1+[X]1");
  // The point in the mask marks the decimals, but the result is written with a comma.
  EXPECT_EQ(TextoResultado(Calcula(QStringLiteral("1/3")).Valor, QStringLiteral("0.00")), u"0,33");
  // A failed calculation has the value 0 and is formatted like any other zero; the failure itself
  // is told by CodigoErro.
  EXPECT_EQ(TextoResultado(Calcula(QStringLiteral("1/0")).Valor, QStringLiteral("0.00")), u"0,00");
}

// Generated expressions: one tree written twice, in the formula syntax with the
// fewest brackets its precedence needs and as a fully bracketed Python
// expression; Python's value and failure must match the evaluator's.
class Gerador {
public:
  // A fixed seed gives the same trees again on the same standard library, so a mismatch can be
  // reproduced.
  explicit Gerador(unsigned semente) : rng_(semente) {}

  // Both texts stand for the same value. precedencia is the level of the outermost operation in
  // formula, and the enclosing operation reads it to decide on brackets; python needs no such
  // care, being made of calls.
  struct No {
    QString formula, python;
    int precedencia;  // 0 sum, 1 product, 2 power, 3 operand
  };

  // Builds a tree from the top down, drawing each operand with a depth one smaller. Sums own two
  // of the thirteen choices and so come up twice as often as the other operations.
  No gera(int profundidade) {
    // At depth 0 the draw is limited to the three leaves, and this is what ends the recursion.
    const int escolha = profundidade <= 0 ? int(sorteia(0, 2)) : int(sorteia(0, 12));
    switch (escolha) {
      case 0: {
        // The ".0" makes Python calculate with floats like the evaluator; its integers have no
        // upper limit.
        const int n = int(sorteia(0, 9));
        return {QString::number(n), QString::number(n) + QStringLiteral(".0"), 3};
      }
      case 1: {
        const QString t = QString::number(sorteia(1, 99)) + u'.' + QString::number(sorteia(0, 9));
        return {t, t, 3};
      }
      case 2:
        return {QStringLiteral("PI"), QStringLiteral("math.pi"), 3};
      case 3:
      case 4:
        return binario(u'+', 0, profundidade);
      case 5:
        return binario(u'-', 0, profundidade);
      case 6:
        return binario(u'*', 1, profundidade);
      case 7:
        return binario(u'/', 1, profundidade);
      case 8:
        return binario(u'^', 2, profundidade);
      case 9: {
        // Each name is used unchanged in both texts, so a name added here also needs a function in
        // the Python script; without one the script stops with a NameError.
        static const char* const nomes[] = {"ABS",  "SQRT", "SQR",  "LNG",  "LOG",  "EXP",  "SINH",
                                            "COSH", "TANH", "SECH", "CSCH", "COTH", "SIN",  "COS",
                                            "TAN",  "SEC",  "CSC",  "COT",  "ASIN", "ACOS", "ATAN"};
        const QString f = QString::fromLatin1(nomes[sorteia(0, std::size(nomes) - 1)]);
        const No a = gera(profundidade - 1);
        return {f + u'(' + a.formula + u')', f + u'(' + a.python + u')', 3};
      }
      case 10: {
        // A leading minus negates the first term only: a sum goes in brackets.
        const No a = gera(profundidade - 1);
        // For the sum 1+2 this writes (-(1+2)), which is -3; without the inner brackets (-1+2)
        // would be 1. A product or a power can stay bare, as the minus then covers all of it.
        const QString f = a.precedencia == 0 ? u'(' + a.formula + u')' : a.formula;
        return {QStringLiteral("(-") + f + u')', QStringLiteral("(-(") + a.python + QStringLiteral("))"), 3};
      }
      case 11: {
        // Up to 7! = 5040, far below the overflow limit, so the factorial itself does not fail
        // here.
        const int n = int(sorteia(0, 7));
        return {QString::number(n) + u'!', QStringLiteral("FACT(%1.0)").arg(n), 3};
      }
      default: {
        // Implicit multiplication: a number before a bracket.
        const int n = int(sorteia(1, 9));
        const No a = gera(profundidade - 1);
        // Level 1, like a written product, so it gets brackets as an operand of a power: 2(3)
        // squared is written (2(3))^2, which is 36.
        return {QString::number(n) + u'(' + a.formula + u')', QStringLiteral("MUL(%1.0,%2)").arg(n).arg(a.python), 1};
      }
    }
  }

private:
  // Both ends are included, hence the size minus 1 when a name is picked from the list.
  unsigned sorteia(unsigned de, unsigned ate) { return std::uniform_int_distribution<unsigned>(de, ate)(rng_); }

  // The operands are drawn in two separate statements, which fixes their order; as arguments of
  // one call the order would be up to the compiler, and with it the tree.
  No binario(QChar op, int precedencia, int profundidade) {
    const No a = gera(profundidade - 1);
    const No b = gera(profundidade - 1);
    // Left-associative: a left operand of the same level needs no brackets, a
    // right one does.
    const QString esquerda = a.precedencia < precedencia ? u'(' + a.formula + u')' : a.formula;
    // Brackets on an equal level matter here: 8-(3-2) is 7, but 8-3-2 is 3. Likewise 2^(3^2) is
    // 512, but 2^3^2 is 64.
    const QString direita = b.precedencia <= precedencia ? u'(' + b.formula + u')' : b.formula;
    // Operators become calls so that the script can apply its limits to every step. It also keeps
    // out Python's own precedence, in which powers group to the right.
    static const QHash<QChar, QString> funcoes = {{u'+', QStringLiteral("ADD")},
                                                  {u'-', QStringLiteral("SUB")},
                                                  {u'*', QStringLiteral("MUL")},
                                                  {u'/', QStringLiteral("DIV")},
                                                  {u'^', QStringLiteral("POW")}};
    return {esquerda + op + direita, funcoes[op] + u'(' + a.python + u',' + b.python + u')', precedencia};
  }

  // Every draw moves this state on, so a tree depends on all those generated before it.
  std::mt19937 rng_;
};

// The reference: Python's math, with the guards the control announces (the
// overflow limit 1e37 and the powers' e^85, domain and division failures).
const char* const ReferenciaPython = R"PY(
import math, sys
L = 1e37
class Fat(Exception): pass
class Ovf(Exception): pass
class Dom(Exception): pass
def ADD(a, b):
    if (b > 0 and a > L - b) or (b <= 0 and a < -L - b): raise Ovf()
    return a + b
def SUB(a, b):
    if (b >= 0 and a < b - L) or (b < 0 and a > b + L): raise Ovf()
    return a - b
def MUL(a, b):
    if abs(a) > 1 and abs(b) > L / abs(a): raise Ovf()
    return a * b
def DIV(a, b):
    if b == 0: raise ZeroDivisionError()
    if abs(a) > 1 and abs(1 / b) > L / abs(a): raise Ovf()
    return a / b
def POW(a, b):
    if a == 0 or (a < 0 and b != int(b)): raise Dom()
    l = math.log(abs(a))
    if (abs(b) > 1 and abs(l) > L / abs(b)) or l * b > 85: raise Ovf()
    return math.pow(a, b)
def FACT(x):
    if x < 0 or x != int(x): raise Fat()
    if x >= 33: raise Ovf()
    return float(math.factorial(int(x)))
def ABS(x): return abs(x)
def SQRT(x):
    if x < 0: raise Dom()
    return math.sqrt(x)
def SQR(x):
    if abs(x) >= 1e19: raise Ovf()
    return x * x
def LNG(x):
    if x < 0: raise Dom()
    if x == 0: raise Ovf()
    return math.log(x)
def LOG(x): return LNG(x) / math.log(10)
def EXP(x):
    if abs(x) >= 85:
        if x > 0: raise Ovf()
        return 0.0
    return math.exp(x)
def HIP(x):
    if abs(x) > 85: raise Ovf()
    # As the control computes them, from e^x and e^-x.
    return (math.exp(x) - math.exp(-x)) / 2, (math.exp(x) + math.exp(-x)) / 2
def SINH(x): return HIP(x)[0]
def COSH(x): return HIP(x)[1]
def TANH(x): s, c = HIP(x); return DIV(s, c)
def SECH(x): s, c = HIP(x); return DIV(1.0, c)
def CSCH(x): s, c = HIP(x); return DIV(1.0, s)
def COTH(x): s, c = HIP(x); return DIV(c, s)
def SIN(x): return math.sin(x)
def COS(x): return math.cos(x)
def TAN(x): return math.tan(x)
def SEC(x): return 1 / math.cos(x)
def CSC(x):
    if math.sin(x) == 0: raise ZeroDivisionError()
    return 1 / math.sin(x)
def COT(x):
    if math.sin(x) == 0: raise ZeroDivisionError()
    return math.cos(x) / math.sin(x)
def ASIN(x):
    if abs(x) > 1: raise Dom()
    return math.asin(x)
def ACOS(x):
    if abs(x) > 1: raise Dom()
    return math.acos(x)
def ATAN(x): return math.atan(x)
for linha in open(sys.argv[1]):
    try:
        print(0, repr(float(eval(linha))))
    except Fat: print(6, 0)
    except Ovf: print(7, 0)
    except Dom: print(8, 0)
    except ZeroDivisionError: print(9, 0)
)PY";

// Trees go into a file, one Python expression per line; the script prints a code and a value for
// each, and the lines are matched to the trees by position.
TEST(EditExpRegras, DiferencialContraPython) {
  const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
  if (python.isEmpty()) GTEST_SKIP() << "python3 not installed";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  Gerador g(20261214);
  QList<Gerador::No> nos;
  // Depths run from 1 to 5 in turn, 600 trees of each.
  for (int i = 0; i < 3000; ++i) nos.append(g.gera(1 + i % 5));
  QFile expressoes(dir.filePath(QStringLiteral("e.txt")));
  ASSERT_TRUE(expressoes.open(QIODevice::WriteOnly));
  for (const auto& n : nos) expressoes.write((n.python + u'\n').toUtf8());
  // Closing writes out what is still buffered; Python could otherwise read a shortened file.
  expressoes.close();
  QFile script(dir.filePath(QStringLiteral("ref.py")));
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write(ReferenciaPython);
  script.close();
  QProcess p;
  // The order counts: the script reads the expressions from sys.argv[1], the argument after its
  // own name.
  p.start(python, {script.fileName(), expressoes.fileName()});
  ASSERT_TRUE(p.waitForFinished(120000));
  // The script catches its own three exceptions and the division by zero. Anything else ends it
  // with a nonzero code, and its error output is then shown.
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  const QStringList linhas = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  // A missing or extra line would pair the remaining trees with the wrong results.
  ASSERT_EQ(linhas.size(), nos.size());
  int comErro = 0;
  for (int i = 0; i < nos.size(); ++i) {
    const QStringList partes = linhas[i].split(u' ');
    // A line such as "0 14.0" is a success and "9 0" a division by zero. The script's codes 6 to 9
    // are compared with the evaluator's without translation, so renumbering one side means
    // changing the other.
    const int erroPython = partes[0].toInt();
    const double valorPython = partes[1].toDouble();
    int erro = 0, posicao = 0;
    const double v = Avalia(nos[i].formula, erro, posicao);
    if (erroPython != 0) ++comErro;
    ASSERT_EQ(erro, erroPython) << nos[i].formula.toStdString() << "  |  " << nos[i].python.toStdString();
    // Failures are compared too, both sides giving 0. The margin is wider than in the table of
    // formulas, as rounding can add up through nested operations.
    ASSERT_NEAR(v, valorPython, 1e-7 * std::max(1.0, std::fabs(valorPython)))
        << nos[i].formula.toStdString() << "  |  " << nos[i].python.toStdString();
  }
  // Both sides of the comparison are exercised: successes and failures.
  EXPECT_GT(comErro, 50);
  // Of 3000 trees at most 2499 may fail, so more than 500 values are really compared.
  EXPECT_LT(comErro, nos.size() - 500);
}

}  // namespace
