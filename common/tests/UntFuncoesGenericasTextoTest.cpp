/*
 * Pins the exact results of the text helpers, from SQL quoting, character filters and number
 * readers to warning dialogs, password transforms and protected values. Most tests run a table of
 * inputs and expected results through one function and stream the input, so that a failing row can
 * be told. The number tests share one global watch, which SemVigiaNumeros takes away and puts
 * back. The protection tests work on key files in a temporary folder, where ProtegeTexto creates
 * the key that DesprotegeTexto later reads.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>

#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/tests/ApoioTeste.h"
#include "platform/KvAbort.h"
#include "platform/KvDialogo.h"
#include "platform/KvVigiaNumeros.h"
#include "tests/support/KvLoginTeste.h"

namespace {

struct Caso {
  QString entrada;
  QString esperado;
};

// The backslash has to be doubled along with the apostrophe: \' becomes \\'' in the literal.
// Doubling the apostrophe alone would give \'', where the backslash uses up the first apostrophe
// and the second ends the text. Line breaks, NUL and 0x1A are written as backslash escapes, while
// double quotes and backticks stay.
TEST(TextoSql, EntreAspasEscapesEverythingThatCouldEndTheLiteral) {
  const Caso casos[] = {
      {"O'Brien", "'O''Brien'"},
      {"", "''"},
      {"c:\\pasta\\a.txt", "'c:\\\\pasta\\\\a.txt'"},
      {"linha1\nlinha2\r\n", "'linha1\\nlinha2\\r\\n'"},
      {QStringLiteral("a") + QChar(0) + "b" + QChar(0x1A), "'a\\0b\\Z'"},
      {"\\'; drop table x; --", "'\\\\''; drop table x; --'"},
      {"aspas \"duplas\" e `crase`", "'aspas \"duplas\" e `crase`'"},
  };
  for (const auto& c : casos) EXPECT_EQ(EntreAspas(c.entrada), c.esperado) << c.entrada.toStdString();
  EXPECT_EQ(EscapaSql(QStringLiteral("d'água")), "d''água");
}

TEST(TextoSql, DoubledBackslashesHaveOneQuotingPath) {
  for (const QString& caminho : {QStringLiteral("c:\\kelvor\\nfe\\"), QStringLiteral("\\\\servidor\\dados"),
                                 QStringLiteral("pasta d'água\\x"), QStringLiteral("sem barras")}) {
    EXPECT_EQ(DuplicaBarras(caminho).count(QLatin1Char('\\')), 2 * caminho.count(QLatin1Char('\\')));
    // EntreAspasBarrasDuplicadas takes text that has been through DuplicaBarras and must keep each
    // pair as a pair; doubling again would store two backslashes for one.
    EXPECT_EQ(EntreAspasBarrasDuplicadas(DuplicaBarras(caminho)), EntreAspas(caminho));
  }
  // A lone backslash before an apostrophe cannot end the literal either.
  EXPECT_EQ(EntreAspasBarrasDuplicadas(QStringLiteral("a\\'")), "'a\\\\'''");
}

TEST(TextoSql, SqlPiecesAndNumbers) {
  EXPECT_EQ(RetiraCaracteresSql(QStringLiteral("a'b%c;d\"e\\f`g")), "abcdefg");
  EXPECT_EQ(TrocaApostrofo(QStringLiteral("d'água d'oeste")), "d\"água d\"oeste");
  // -0.0 has to lose its sign, and 0.1 + 0.2, held as 0.30000000000000004, has to come out as 0.3,
  // so the number is not written with all seventeen digits.
  const struct {
    double v;
    const char* esperado;
  } numeros[] = {{1234.5, "1234.5"}, {-0.25, "-0.25"},   {0, "0"},       {-0.0, "0"},
                 {1.5e20, "1.5E20"}, {0.1 + 0.2, "0.3"}, {1e-5, "1E-5"}, {-1234567.125, "-1234567.125"}};
  for (const auto& n : numeros) EXPECT_EQ(NumeroSql(n.v), n.esperado) << n.v;
}

TEST(TextoFiltros, TrimmingAndCharacterFilters) {
  // The filters differ in how they treat an unwanted character. RemoveAcentos drops an apostrophe
  // but turns ` and ~ into blanks, and it trims the start of the text but not the end.
  // RetiraCaracteresEspeciais removes ½ and keeps the blanks on both sides of it. RetiraNumeros
  // takes slashes away with the digits.
  const struct {
    QString (*f)(const QString&);
    Caso c;
  } casos[] = {
      {TiraEspacos, {QStringLiteral("\t  x y \r\n"), "x y"}},
      {RetiraCaracteresSql, {"50% d'água;", "50 dágua"}},
      {RemoveAcentos, {"'Ação'", "Acao"}},
      {RemoveAcentos, {"Ìcaro", "Ìcaro"}},  // Ì is not in the map
      {RemoveAcentos, {"  São João ", "Sao Joao "}},
      {RemoveAcentos, {"ÍÎÌ èëñ ü Ü", "IIÌ èëñ u U"}},
      {RemoveAcentos, {"a`b~c", "a b c"}},
      {LimpaCaracteresEspeciais, {"São Paulo/SP", "Sao Paulo SP"}},
      {LimpaCaracteresEspeciais, {"e-mail: jo_ao@x.com!", "e-mail  jo_ao@x.com"}},
      {RetiraCaracteresEspeciais, {"Nº 5 ½ ~x^| Ñ ¨ ' ", "N 5  x"}},
      {RetiraNumeros, {"Rua 7/B\\12", "Rua B"}},
      {MaiusculoSemAspas, {"  d'água ção ü ÿ ÷ 50% ", "DÁGUA ÇÃO ü ÿ ÷ 50"}},
      {MinusculoSemAspas, {"ÁRVORE ÄÖÜ Ñ ÇÃO Ê", "árvore ÄÖÜ Ñ ção ê"}},
  };
  // The case changes know a limited set of accents: MaiusculoSemAspas leaves ü and ÿ small and
  // MinusculoSemAspas leaves ÄÖÜ and Ñ large, where Qt's toUpper and toLower would change them.
  for (const auto& t : casos) EXPECT_EQ(t.f(t.c.entrada), t.c.esperado) << t.c.entrada.toStdString();
}

// The first word is raised whatever its length, so o gives O and ana gives Ana, while da, dos and
// de in the middle stay small. An apostrophe is dropped, so d'ávila gives Dávila.
TEST(TextoFiltros, PrimeiraMaiusculaCapitalisesWordsOfFourOrMoreAndTheLast) {
  const Caso casos[] = {
      {"maria da silva", "Maria da Silva"},
      {"ana de sa", "Ana de Sa"},
      {"JOSÉ DOS SANTOS", "José dos Santos"},
      {"o rei", "O Rei"},
      {"joão d'ávila", "João Dávila"},
      {"rua 7 de setembro", "Rua 7 de Setembro"},
      {"", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(PrimeiraMaiuscula(c.entrada), c.esperado) << c.entrada.toStdString();
  // A long text keeps all of its characters.
  const QString longo = QStringLiteral("casa ") + QString(400, QLatin1Char('x'));
  EXPECT_EQ(PrimeiraMaiuscula(longo), QStringLiteral("Casa X") + QString(399, QLatin1Char('x')));
}

TEST(TextoFiltros, Substitutions) {
  // Taking ab out of aabbcc leaves abcc, which holds a new ab, so one pass is not enough.
  EXPECT_EQ(RetiraTexto(QStringLiteral("aabbcc"), QStringLiteral("ab")), "cc");  // removed until none is left
  EXPECT_EQ(RetiraTexto(QStringLiteral("  x  "), QString()), "x");
  EXPECT_EQ(TrocaCaractere(QLatin1Char('.'), QString(), QStringLiteral(" 1.234.567 ")), "1234567");
  EXPECT_EQ(TrocaCaractere(QLatin1Char('a'), QStringLiteral("xy"), QStringLiteral("banana")), "bxynxynxy");
  const QString modelo = QStringLiteral("Olá [CLIENTE], [CLIENTE]");
  EXPECT_EQ(TrocaTexto(QStringLiteral("[CLIENTE]"), QStringLiteral("Ana"), modelo), "Olá Ana, [CLIENTE]");
  EXPECT_EQ(TrocaTexto(QStringLiteral("[X]"), QStringLiteral("Ana"), modelo), modelo);
  // Qt finds an empty text at the start of any text, so without a case of its own this would put
  // Ana in front.
  EXPECT_EQ(TrocaTexto(QString(), QStringLiteral("Ana"), modelo), modelo);
  // The rest of a long text (a contract, an e-mail body) is kept whole.
  const QString contrato = QStringLiteral("[CLIENTE]") + QString(5000, QLatin1Char('z'));
  EXPECT_EQ(TrocaTexto(QStringLiteral("[CLIENTE]"), QStringLiteral("Ana"), contrato).size(), 5003);
}

TEST(TextoFiltros, SoNumerosKeepsDigitsOrTheExemptWord) {
  EXPECT_EQ(SoNumeros(QStringLiteral("123.456.789-09")), "12345678909");
  EXPECT_EQ(SoNumeros(QStringLiteral("Isento")), "Isento");
  // The second argument is a least width, filled with blanks on the right; the exempt word keeps
  // the case it was typed in.
  EXPECT_EQ(SoNumeros(QStringLiteral("isento"), 8), "isento  ");
  EXPECT_EQ(SoNumeros(QStringLiteral("12a"), 5), "12   ");
  EXPECT_EQ(SoNumeros(QStringLiteral("123456"), 3), "123456");  // never cut
  EXPECT_EQ(SoNumeros(QStringLiteral("abc")), "");
}

// LimpaTexto trims the text, then cuts or fills it to exactly tamanho characters. With esquerda
// the start is kept and the fill goes on the right; without it the end is kept and the fill goes
// in front, so 1234567 at five gives 12345 or 34567. A tamanho of zero or less gives an empty
// field.
TEST(TextoFiltros, LimpaTextoBuildsFixedWidthFields) {
  const struct {
    QString texto;
    int tamanho;
    bool esquerda;
    // The fill is cleaned like the text: x comes out as X, and * as a blank.
    QChar fill;
    QString esperado;
  } casos[] = {
      {"José", 6, false, QLatin1Char('0'), "00JOSE"},
      {"José", 6, true, QLatin1Char(' '), "JOSE  "},
      {"1234567", 5, false, QLatin1Char('0'), "34567"},
      {"1234567", 5, true, QLatin1Char('0'), "12345"},
      {"", 3, false, QLatin1Char('0'), "000"},
      {"ação & cia", 12, true, QLatin1Char('x'), "ACAO & CIAXX"},
      {"ñandú?", 8, true, QLatin1Char('*'), "NANDU   "},  // ? and * are not kept
      {"straße", 6, true, QChar(), "STRA E"},             // ß stays one character, made a blank
      {"Åbo", 4, true, QLatin1Char('0'), " BO0"},
      {"  x  ", 3, false, QLatin1Char(' '), "  X"},
      {"abc", 0, true, QLatin1Char('0'), ""},
      {"abc", -2, false, QLatin1Char('0'), ""},
  };
  for (const auto& c : casos)
    EXPECT_EQ(LimpaTexto(c.texto, c.tamanho, c.esquerda, c.fill), c.esperado) << c.texto.toStdString();
}

// Runs a stretch without the test run's watch over the text readers, for the
// cases that hand them another form on purpose.
struct SemVigiaNumeros {
  // Members are initialised before the constructor body runs, so this holds the installed watch
  // before it is cleared. The watch is global: unless the destructor put it back, later tests
  // would run without it.
  kv::VigiaNumeros antes = kv::VigiaNumerosInstalada();
  SemVigiaNumeros() { kv::teste::defineVigiaNumeros(nullptr); }
  ~SemVigiaNumeros() { kv::teste::defineVigiaNumeros(antes); }
};

// An empty optional tells a text that is no number from a real 0. Points may only part full groups
// of three, so 1.234.567 reads as 1234567 and 1234.567 is refused. A comma needs a digit before it
// but none after it: 12, is taken and ,5 is not.
TEST(TextoNumeros, CheckedReadersTakeTheProgramsFormAlone) {
  const struct {
    const char* texto;
    std::optional<double> v;
  } decimais[] = {
      {"1.234,56", 1234.56}, {"1234,56", 1234.56},   {"-0,5", -0.5},       {" 3,25 ", 3.25},   {"0", 0},
      {"12,", 12},           {"1.234.567", 1234567}, {"-1.000,0001", -1000.0001},
      {"999.999.999.999,99", 999999999999.99},
      // What is no number in the program's form.
      {"", std::nullopt},    {"   ", std::nullopt},  {"abc", std::nullopt}, {"0.5", std::nullopt},
      {"12.34", std::nullopt}, {"1.5000", std::nullopt}, {"1234.567", std::nullopt}, {"1.23", std::nullopt},
      {"12.345.6", std::nullopt}, {"1,2,3", std::nullopt}, {"1,5E2", std::nullopt}, {"+7", std::nullopt},
      {",5", std::nullopt},  {"1.234,5.6", std::nullopt}, {".123", std::nullopt}, {"1 2", std::nullopt},
      {"R$ 1,00", std::nullopt}, {"-", std::nullopt}, {"12.", std::nullopt},
      // A first group that begins with a 0 is no thousand: a fraction of three
      // places written with a point (a weighed 0.125 kg once read 125).
      {"0.125", std::nullopt}, {"-0.500", std::nullopt}, {"01.234", std::nullopt}, {"10.125", 10125}};
  for (const auto& c : decimais) EXPECT_EQ(DecimalDoTexto(QString::fromUtf8(c.texto)), c.v) << c.texto;
  // A comma rules out an integer even when the decimals are zero, as in 12,0. 9223372036854775807
  // is the largest qint64, and one more must be refused, not wrap round.
  const struct {
    const char* texto;
    std::optional<qint64> v;
  } inteiros[] = {{"1.234", 1234},         {"1.234.567", 1234567}, {"-15", -15},           {" 42 ", 42},
                  {"9223372036854775807", 9223372036854775807LL},  {"12,5", std::nullopt}, {"12,0", std::nullopt},
                  {"12.5", std::nullopt},  {"1.2345", std::nullopt}, {"9223372036854775808", std::nullopt},
                  {"12/3", std::nullopt},  {"", std::nullopt},     {"4*2", std::nullopt},
                  {"0.125", std::nullopt}, {"0.000", std::nullopt}};
  for (const auto& c : inteiros) EXPECT_EQ(InteiroDoTexto(QString::fromUtf8(c.texto)), c.v) << c.texto;
}

// The answer is about the points alone, not about whether the text is a number: arquivo.txt gives
// true and abc gives false. In 1,5.000 the group has three digits but stands after the comma.
TEST(TextoNumeros, APointThatCannotMarkThousandsIsTold) {
  const struct {
    const char* texto;
    bool fora;
  } casos[] = {{"0.5", true},        {"12.34", true},      {"1.5000", true},     {"1234.567", true},
               {"1,5.000", true},    {"-.5", true},        {"12.", true},        {"192.168.0.1", true},
               {"01.02.2024", true}, {"arquivo.txt", true}, {"1.234", false},    {"1.234.567,89", false},
               {"12,5", false},      {"", false},          {"R$ 1.234,56", false}, {"abc", false},
               {"0.125", true},      {"-0.500", true},     {"10.125", false},    {"1.234.567", false}};
  for (const auto& c : casos) EXPECT_EQ(PontoForaDoMilhar(QString::fromUtf8(c.texto)), c.fora) << c.texto;

  // The test run's watch hears the readers given such a text, and only them.
  static QStringList ouvidos;
  // A static list can be reached by the lambda below without a capture, but it keeps its content
  // when the test is repeated in one run, so it is emptied first.
  ouvidos.clear();
  {
    // The order counts: sem stores and clears the run's watch before the recording one is set.
    // When the block ends, the stored watch is back.
    const SemVigiaNumeros sem;
    kv::teste::defineVigiaNumeros(
        [](const char* leitor, const QString& texto) { ouvidos << QString::fromLatin1(leitor) + u'|' + texto; });
    TextoParaDecimal(QStringLiteral("1.234,56"));
    TextoParaDecimal(QStringLiteral("0.5"));
    TextoParaInteiro(QStringLiteral("1.234"));
    TextoParaInteiro(QStringLiteral("12.5"));
  }
  EXPECT_EQ(ouvidos, QStringList({QStringLiteral("TextoParaDecimal|0.5"), QStringLiteral("TextoParaInteiro|12.5")}));
}

TEST(TextoNumeros, TolerantConversionsNeverRaise) {
  const SemVigiaNumeros sem;
  // 0 stands both for a real zero and for a text that cannot be read, so the result does not tell
  // them apart. A slash or asterisk between digits is skipped, as 12/3 gives 123, but 1.2/3 gives
  // 0. 12.0 is whole and gives 12.
  const struct {
    const char* texto;
    qint64 v;
  } inteiros[] = {
      {"", 0},      {"   ", 0},    {"abc", 0},   {"12,5", 0}, {"1.234.567", 1234567}, {"1.234", 1234},
      {"-15", -15}, {"12/3", 123}, {" 42 ", 42}, {"4*2", 42}, {"+7", 7},              {"9223372036854775808", 0},
      {"1.2/3", 0}, {"12.", 12},   {"1 2", 0},
      // A point that cannot mark thousands is a decimal point: a fraction is no
      // integer (it once read 125).
      {"12.5", 0},  {"12.0", 12},  {"-3.00", -3}, {"0.125", 0}, {"0.000", 0},
  };
  for (const auto& c : inteiros) EXPECT_EQ(TextoParaInteiro(QString::fromUtf8(c.texto)), c.v) << c.texto;
  // A single point is read by its place: 1.234 is a full group and gives 1234, while 1234.567
  // keeps its fraction. Unlike DecimalDoTexto, this reader takes an exponent, so 1,5E2 gives 150.
  const struct {
    const char* texto;
    double v;
  } decimais[] = {
      {"1.234,56", 1234.56}, {"", 0},      {"-0,5", -0.5},         {"abc", 0},      {" 3,25 ", 3.25},
      {"1,5E2", 150},        {"1,2,3", 0}, {"1.234.567", 1234567}, {"1.234", 1234},
      // A lone point that cannot mark thousands is the decimal point of a number
      // some routine wrote: 12.5 once read 125, 0.5 read 5.
      {"12.5", 12.5},        {"0.5", 0.5}, {"1.5000", 1.5},        {"-0.25", -0.25}, {"1234.567", 1234.567},
      {"0.125", 0.125},      {"-0.500", -0.5},
  };
  for (const auto& c : decimais) EXPECT_DOUBLE_EQ(TextoParaDecimal(QString::fromUtf8(c.texto)), c.v) << c.texto;
  EXPECT_EQ(InteiroParaTexto(-42), "-42");
  // The width counts the minus sign and the zeros go after it: -7 at three gives -07. A longer
  // number is kept whole.
  const struct {
    qint64 v, tamanho;
    const char* esperado;
  } zeros[] = {{7, 3, "007"}, {-7, 3, "-07"}, {0, 2, "00"}, {12345, 3, "12345"}, {-12345, 3, "-12345"}, {5, 0, "5"}};
  for (const auto& z : zeros) EXPECT_EQ(CompletaZeros(z.v, z.tamanho), z.esperado) << z.v << " " << z.tamanho;
  EXPECT_EQ(RepeteTexto(QStringLiteral("ab"), 3), "ababab");
  EXPECT_EQ(RepeteTexto(QStringLiteral("ab"), 0), "");
  EXPECT_EQ(RepeteTexto(QStringLiteral("ab"), -1), "");
}

TEST(TextoPosicoes, PositionsAndChoices) {
  // Positions here start at 1 and 0 means not found: the last slash of a/b/c has index 3 and gives
  // 4. PosicaoNaLista below counts from 0 and answers -1 instead.
  EXPECT_EQ(UltimaPosicao(QStringLiteral("a/b/c"), QLatin1Char('/')), 4);
  EXPECT_EQ(UltimaPosicao(QStringLiteral("abc"), QLatin1Char('/')), 0);
  EXPECT_EQ(UltimaPosicao(QString(), QLatin1Char('/')), 0);
  EXPECT_EQ(ParteDireita(QStringLiteral("abcdef"), 3), "def");
  EXPECT_EQ(ParteDireita(QStringLiteral("ab"), 5), "ab");
  EXPECT_EQ(ParteDireita(QStringLiteral("abc"), 0), "");
  EXPECT_EQ(ParteDireita(QStringLiteral("abc"), -1), "");
  EXPECT_EQ(PrimeiroPreenchido(QStringLiteral("  "), QString(), QStringLiteral(" x "), QStringLiteral("y")), " x ");
  EXPECT_EQ(PrimeiroPreenchido(QString(), QStringLiteral("BRASIL")), "BRASIL");
  EXPECT_EQ(PrimeiroPreenchido(QString(), QStringLiteral("\t")), "");
  // The first match wins with the case ignored, so BANANA at 1 is found before the exact banana at
  // 2.
  EXPECT_EQ(PosicaoNaLista(QStringLiteral("banana"), {"Maçã", "BANANA", "banana"}), 1);
  EXPECT_EQ(PosicaoNaLista(QStringLiteral("pera"), {"uva", "", "pera"}), -1);  // stops at the empty entry
  EXPECT_EQ(PosicaoNaLista(QStringLiteral("ÁGUA"), {"água"}), -1);             // A-Z only ignore case
  EXPECT_EQ(PosicaoNaLista(QStringLiteral("x"), {}), -1);
}

TEST(TextoAvisos, ForbiddenAndSpecialCharacters) {
  kvtest::GuardaLogin login_{QStringLiteral("ANA")};
  kv::teste::RoteiroDialogos roteiro;
  // The slash comes first in the text, but the one message names $, which comes first in the list
  // of forbidden characters.
  EXPECT_TRUE(VerificaCaracteresProibidos(ApelidoLogado, QStringLiteral("a/b$c"), QStringLiteral("$/")));
  ASSERT_EQ(roteiro.mensagens().size(), 1u);
  EXPECT_EQ(roteiro.ultima().texto, "ANA não é permitido usar [ $ ] por favor verifique !!!");
  EXPECT_EQ(roteiro.ultima().titulo, "Atenção");
  EXPECT_EQ(roteiro.ultima().tipo, "OK");
  EXPECT_EQ(roteiro.ultima().corFonte, clYellow);
  EXPECT_FALSE(VerificaCaracteresProibidos(ApelidoLogado, QStringLiteral("abc"), QStringLiteral("$")));
  EXPECT_EQ(roteiro.mensagens().size(), 1u);

  roteiro.limpa();
  for (const QString& t : {QStringLiteral("d'x"), QStringLiteral("a\"b"), QStringLiteral("a/b"),
                           QStringLiteral("c:\\x"), QStringLiteral("a`b")})
    EXPECT_TRUE(ValidaCaracteresEspeciais(ApelidoLogado, t)) << t.toStdString();
  EXPECT_FALSE(ValidaCaracteresEspeciais(ApelidoLogado, QStringLiteral("Rua 7, nº 5 - ação")));
  ASSERT_EQ(roteiro.mensagens().size(), 5u);
  EXPECT_EQ(roteiro.ultima().texto, "ANA não são permitidos Caracteres Especiais (\"\\/`) , Por Favor Verifique !!!");
  EXPECT_EQ(roteiro.ultima().corFonte, clRed);
}

TEST(TextoAvisos, ValidaEmail) {
  kvtest::GuardaLogin login_{QStringLiteral("ANA")};
  const QString formato = QStringLiteral("ANA formato do email incorreto !!!");
  const QString doisEmails = QStringLiteral(
      "ANA se você quer informar 2 ou mais  emails coloque [ ; ponto e virgula para separar ] nenhum caracter "
      "especial ou acentuado são permitidos!!!");
  // The text is lowered before it is searched, so a typed Ã is named as ã. A blank or an accent
  // brings a second message, an apostrophe does not. The semicolon parts the addresses and each
  // part is checked: a lone c after it fails, while an empty last part is let through.
  const struct {
    QString texto;
    bool obrigatorio;
    bool ok;
    QStringList avisos;
  } casos[] = {
      {"", false, true, {}},
      {"   ", false, true, {}},
      {"", true, false, {"ANA email não pode ficar em branco !!!"}},
      {"ana@loja.com.br", true, true, {}},
      {"a@b.com;c.d-e_f@g.com", false, true, {}},
      {"ana silva@loja.com", false, false, {"ANA não é permitido usar [   ] por favor verifique !!!", doisEmails}},
      {"JOÃO@loja.com", false, false, {"ANA não é permitido usar [ ã ] por favor verifique !!!", doisEmails}},
      {"o'neil@loja.com", false, false, {"ANA não é permitido usar [ apostrofo ] por favor verifique !!!"}},
      {"ana.loja.com", false, false, {formato}},
      // Every address has a name and a domain around its one at sign.
      {"ana@", false, false, {formato}},
      {"@loja.com", false, false, {formato}},
      {"ana@@loja.com", false, false, {formato}},
      {"a@b.com;c", false, false, {formato}},
      {"a@b.com;", false, true, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto.toStdString());
    kv::teste::RoteiroDialogos roteiro;
    EXPECT_EQ(ValidaEmail(ApelidoLogado, c.texto, c.obrigatorio), c.ok);
    EXPECT_EQ(roteiro.textos(), c.avisos);
  }
  kv::teste::RoteiroDialogos roteiro;
  ValidaEmail(ApelidoLogado, QStringLiteral("x"), false);
  EXPECT_EQ(roteiro.ultima().tipo, "Erro");
}

TEST(TextoSenhas, ScramblerRoundTripsAndKeepsItsConstants) {
  for (const QString& t : {QString(), QStringLiteral("senha123"), QStringLiteral("Ação € ÿ"), QStringLiteral("root")}) {
    const QString c = CodificaTexto(t);
    // Three digits are enough for a one-byte code, since 3 x 255 + 17 is 782. The Unicode number
    // of € would give 25109, so that sign has to pass through a smaller code for this length to
    // hold.
    EXPECT_EQ(c.size(), 3 * t.size());
    EXPECT_TRUE(std::all_of(c.begin(), c.end(), [](QChar d) { return d.isDigit(); }));
    EXPECT_EQ(DecodificaTexto(c), t);
  }
  EXPECT_EQ(CodificaTexto(QStringLiteral("A")), "212");          // 3 x 65 + 17
  // 212 gives (212 - 17) / 3 = 65, the A; the remaining 22 gives 5 / 3, cut to 1.
  EXPECT_EQ(DecodificaTexto(QStringLiteral("21222")), "A\x01");  // a short last group is read whole
  // The password transform's constants decide whether stored passwords still match.
  EXPECT_EQ(CodificaSenha(QStringLiteral("abc"), 20), "|J}T~N");
  // The second argument is an upper limit: abc gives six characters under 20 and the first three
  // of them under 3.
  EXPECT_EQ(CodificaSenha(QStringLiteral("abc"), 3), "|J}");
  EXPECT_EQ(CodificaSenha(QString(), 20), "");
  const QString longa = CodificaSenha(QStringLiteral("uma senha bem comprida"), 20);
  EXPECT_EQ(longa.size(), 20);
  for (const QChar c : longa) {
    EXPECT_TRUE(c.unicode() >= 48 && c.unicode() <= 126) << int(c.unicode());
    EXPECT_FALSE(c >= QLatin1Char('a') && c <= QLatin1Char('z'));
  }
}

// A verifier has five fields parted by $: scheme, hash name, rounds, salt and result.
// VerificaSenha also takes the older CodificaSenha form and tells the caller so through regrava.
TEST(TextoSenhas, VerifierAcceptsNewFormAndOldFormOnce) {
  const QString v = GeraVerificadorSenha(QStringLiteral("Segredo#1"));
  EXPECT_TRUE(v.startsWith(QLatin1String("PBKDF2$sha256$100000$")));
  EXPECT_NE(v, GeraVerificadorSenha(QStringLiteral("Segredo#1")));  // salted
  // Starts as true so that the check for false proves that VerificaSenha writes it.
  bool regrava = true;
  EXPECT_TRUE(VerificaSenha(QStringLiteral("Segredo#1"), v, &regrava));
  EXPECT_FALSE(regrava);
  EXPECT_FALSE(VerificaSenha(QStringLiteral("segredo#1"), v, &regrava));
  EXPECT_FALSE(regrava);

  const QString antiga = CodificaSenha(QStringLiteral("1234"), 20);
  EXPECT_TRUE(VerificaSenha(QStringLiteral("1234"), antiga, &regrava));
  EXPECT_TRUE(regrava);  // the caller stores GeraVerificadorSenha now
  EXPECT_FALSE(VerificaSenha(QStringLiteral("12345"), antiga, &regrava));
  // A refused password must clear the flag that the call before left true, or the caller would
  // store a verifier for the wrong password.
  EXPECT_FALSE(regrava);

  QString adulterado = v;
  // Swapping A and B makes sure that the character changes. The third from the end is used because
  // the last ones may be padding.
  adulterado[adulterado.size() - 3] =
      adulterado[adulterado.size() - 3] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
  EXPECT_FALSE(VerificaSenha(QStringLiteral("Segredo#1"), adulterado));
  for (const QString& ruim : {QStringLiteral("PBKDF2$sha256$x$AAAA$AAAA"), QStringLiteral("PBKDF2$md5$1000$AAAA$AAAA"),
                              QStringLiteral("PBKDF2$sha256$100000$@@@$AAAA"), QStringLiteral("PBKDF2$")})
    EXPECT_FALSE(VerificaSenha(QString(), ruim)) << ruim.toStdString();
}

TEST(TextoProtecao, RoundTripUnderTheInstallationKey) {
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const QString chave = pasta.filePath(QStringLiteral("kvchave.bin"));
  bool ok = false;
  // Reading a protected value never creates the key.
  EXPECT_EQ(DesprotegeTexto(QStringLiteral("KV1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"), chave, &ok), "");
  // A protected empty text also reads as empty, so ok is what tells a failure.
  EXPECT_FALSE(ok);
  EXPECT_FALSE(QFile::exists(chave));

  const QString claro = QStringLiteral("s3nh@ d'água €");
  // The key file did not exist until this call; ProtegeTexto creates it, and the checks below look
  // at its rights and size.
  const QString protegido = ProtegeTexto(claro, chave);
  EXPECT_TRUE(protegido.startsWith(QLatin1String("KV1:")));
  EXPECT_FALSE(protegido.contains(QLatin1String("s3nh")));
  EXPECT_NE(protegido, ProtegeTexto(claro, chave));  // a fresh nonce each time
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(chave).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_size, 32);
  EXPECT_EQ(DesprotegeTexto(protegido, chave, &ok), claro);
  EXPECT_TRUE(ok);
  EXPECT_EQ(DesprotegeTexto(ProtegeTexto(QString(), chave), chave, &ok), "");
  EXPECT_TRUE(ok);
}

TEST(TextoProtecao, RefusesTamperedOrForeignValuesAndReadsOlderForms) {
  QTemporaryDir pasta;
  const QString chave = pasta.filePath(QStringLiteral("kvchave.bin"));
  const QString protegido = ProtegeTexto(QStringLiteral("root"), chave);
  bool ok = true;
  // Starts at 4 to leave the KV1: mark whole, since a value without it is read as an older form
  // and returned with ok true. The last two characters are left out because they may be padding.
  for (int i = 4; i < protegido.size() - 2; i += 7) {  // flip characters of nonce, text and tag
    QString adulterado = protegido;
    adulterado[i] = adulterado[i] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    EXPECT_EQ(DesprotegeTexto(adulterado, chave, &ok), "") << i;
    EXPECT_FALSE(ok);
  }
  EXPECT_EQ(DesprotegeTexto(protegido.left(20), chave, &ok), "");
  EXPECT_FALSE(ok);
  EXPECT_EQ(DesprotegeTexto(QStringLiteral("KV1:não é base64"), chave, &ok), "");
  EXPECT_FALSE(ok);
  const QString outraChave = pasta.filePath(QStringLiteral("outra.bin"));
  // Called for the key file it creates; the protected text is not used.
  ProtegeTexto(QStringLiteral("x"), outraChave);
  EXPECT_EQ(DesprotegeTexto(protegido, outraChave, &ok), "");
  EXPECT_FALSE(ok);

  // A value without the KV1: mark is an older one: groups of three digits are unscrambled and
  // other text is returned as it stands. 12345 has five digits, which do not divide into groups of
  // three.
  const struct {
    QString armazenado;
    QString claro;
  } antigos[] = {
      {CodificaTexto(QStringLiteral("minhasenha")), "minhasenha"},
      {"minhasenha", "minhasenha"},
      {"12345", "12345"},  // digits, but not groups of scrambled characters
      {"", ""},
  };
  for (const auto& a : antigos) {
    EXPECT_EQ(DesprotegeTexto(a.armazenado, chave, &ok), a.claro) << a.armazenado.toStdString();
    EXPECT_TRUE(ok);
  }

  // A damaged key file is reported, never replaced.
  QFile danificada(pasta.filePath(QStringLiteral("danificada.bin")));
  ASSERT_TRUE(danificada.open(QIODevice::WriteOnly));
  danificada.write("curta");
  danificada.close();
  // Five bytes are not a 32-byte key. Writing a new key over the file would leave values protected
  // under the old one unreadable, so the call throws and the size stays.
  EXPECT_THROW(ProtegeTexto(QStringLiteral("x"), danificada.fileName()), EKvErro);
  EXPECT_EQ(danificada.size(), 5);
  EXPECT_THROW(ProtegeTexto(QStringLiteral("x"), pasta.filePath(QStringLiteral("nao/existe/chave.bin"))), EKvErro);
}

}  // namespace
