/*
 * Checks the validation of Brazilian documents (CPF, CNPJ, state registrations, GTIN) and the
 * text, number, date and time-zone helpers of kvfiscal. Most document tests are tables run through
 * ValidarDocumento, which answers with an empty string for a good number and with a Portuguese
 * message for a bad one; valido turns that into a bool. Good and bad numbers sit side by side, so
 * a validator that accepts or refuses everything fails. The zone tests also depend on the current
 * date and on the machine's time-zone database.
 */
#include <gtest/gtest.h>

#include "platform/KvFiscalUtil.h"
#include "platform/KvValidador.h"

#include <QRegularExpression>
#include <QSet>
#include <QTimeZone>

namespace {
// An empty message means the document was accepted. The state matters to the registration tests;
// the other kinds are checked without one.
bool valido(TKvValTipoDocto tipo, const QString& doc, const QString& uf = QString()) {
  return ValidarDocumento(tipo, doc, uf).isEmpty();
}
}  // namespace

TEST(KvValidador, CPFeCNPJ) {
  struct Caso {
    TKvValTipoDocto tipo;
    const char* doc;
    bool ok;
  };
  // Repeated digits need a rule of their own, because their check digits are right: for
  // 111.111.111-11 the first sum is 10 + 9 + ... + 2 = 54 and 540 mod 11 = 1, the second is 65 and
  // 650 mod 11 = 1. Fourteen zeros satisfy the CNPJ sums in the same way. Numbers one digit short
  // must be refused, not padded.
  for (const Caso& c :
       {Caso{docCPF, "529.982.247-25", true}, Caso{docCPF, "11144477735", true}, Caso{docCPF, "52998224726", false},
        Caso{docCPF, "111.111.111-11", false}, Caso{docCPF, "5299822472", false},
        Caso{docCNPJ, "11.222.333/0001-81", true}, Caso{docCNPJ, "11444777000161", true},
        Caso{docCNPJ, "11444777000162", false}, Caso{docCNPJ, "00000000000000", false},
        Caso{docCNPJ, "1144477700016", false}, Caso{docCPF, "", false}})
    EXPECT_EQ(valido(c.tipo, c.doc), c.ok) << c.doc;
  EXPECT_EQ(ValidarDocumento(docCPF, "123"), "CPF inválido");
  // An empty document has its own message, which does not name the type as the one for a wrong
  // number does.
  EXPECT_EQ(ValidarDocumento(docCNPJ, ""), "Documento não informado");

  TKvValidador v;
  v.TipoDocto = docCNPJ;
  // Documento has not been set yet, so this flag alone decides the result.
  v.PermiteVazio = true;
  EXPECT_TRUE(v.Validar());
  // With this on, a refusal comes as an exception instead of a false result. PermiteVazio is still
  // on, but "123" is not empty and gets no help from it.
  v.RaiseExcept = true;
  v.Documento = "123";
  EXPECT_THROW(v.Validar(), EKvException);
}

// Published examples of each state's tax office; the invalid one changes a check digit.
TEST(KvValidador, InscricaoEstadualPorUF) {
  struct Caso {
    const char* uf;
    const char* valida;
    const char* invalida;
  };
  // States with two layouts have a row for each, and the two MT rows are one registration with and
  // without its zeros on the left. As an example of the sums, ES 99999999-0 takes weights 9 to 2:
  // 9 × 44 = 396, a multiple of 11, which gives digit 0, so the same number ending in 1 must fail.
  // In the SP number that starts with P the check digit is the one before the slash, so that is
  // the digit changed there.
  const Caso casos[] = {
      {"AC", "01.004.823/001-12", "0100482300113"},
      {"AL", "240000048", "240000049"},
      {"AP", "030123459", "030123458"},
      {"AM", "99.999.999-0", "999999991"},
      {"BA", "123456-63", "12345664"},
      {"BA", "61234557", "61234558"},
      {"BA", "1000003-06", "100000307"},
      {"CE", "06000001-5", "060000016"},
      {"DF", "07300001001-09", "0730000100108"},
      {"ES", "999999990", "999999991"},
      {"GO", "10.987.654-7", "109876548"},
      {"MA", "120000385", "120000386"},
      {"MT", "0013000001-9", "00130000018"},
      {"MT", "130000019", "130000018"},
      {"MS", "283115947", "283115948"},
      {"MG", "062.307.904/0081", "0623079040082"},
      {"PA", "15-999999-5", "159999996"},
      {"PB", "06000001-5", "060000016"},
      {"PR", "123.45678-50", "1234567851"},
      {"PE", "0321418-40", "032141841"},
      {"PE", "18.1.001.0000004-9", "18100100000048"},
      {"PI", "012345679", "012345678"},
      {"RJ", "99.999.99-3", "99999994"},
      {"RN", "20.040.040-1", "200400402"},
      {"RN", "20.0.040.040-0", "2000400401"},
      {"RS", "224/3658792", "2243658793"},
      {"RO", "0000000062521-3", "00000000625214"},
      {"RO", "101.62521-3", "101625214"},
      {"RR", "24006628-1", "240066282"},
      {"SC", "251.040.852", "251040853"},
      {"SP", "110.042.490.114", "110042490115"},
      {"SP", "P-01100424.3/002", "P-01100424.4/002"},
      {"SE", "27123456-3", "271234564"},
      {"TO", "29010227836", "29010227837"},
  };
  // A set, because states with two layouts appear twice in the table; its size proves that the 26
  // states and the Federal District each have a row.
  QSet<QString> ufs;
  for (const Caso& c : casos) {
    EXPECT_TRUE(valido(docInscEst, c.valida, c.uf)) << c.uf << " " << c.valida;
    EXPECT_FALSE(valido(docInscEst, c.invalida, c.uf)) << c.uf << " " << c.invalida;
    ufs.insert(c.uf);
  }
  EXPECT_EQ(ufs.size(), 27);
}

TEST(KvValidador, InscricaoEstadualRegrasGerais) {
  // The word for an exempt taxpayer stands in for a number, in either case and with spaces around
  // it. The four states have different layouts, so the word must be recognised before a state's
  // rule is applied.
  for (const char* uf : {"SP", "RS", "AC", "TO"}) {
    EXPECT_TRUE(valido(docInscEst, "ISENTO", uf));
    EXPECT_TRUE(valido(docInscEst, " isento ", uf));
  }
  EXPECT_FALSE(valido(docInscEst, "", "SP"));
  // The number is a good one for SP, so the refusal comes from the unknown state, and the message
  // has to say so.
  EXPECT_FALSE(valido(docInscEst, "110042490114", "XX"));
  EXPECT_TRUE(ValidarDocumento(docInscEst, "110042490114", "XX").contains("UF inválida"));
  EXPECT_FALSE(valido(docInscEst, "11004249011A", "SP"));
  EXPECT_TRUE(valido(docInscEst, "110042490114", "sp"));  // the state is taken in capitals
  // A registration valid in one state is not in another.
  EXPECT_FALSE(valido(docInscEst, "110042490114", "RJ"));
  // Wrong lengths and prefixes.
  EXPECT_FALSE(valido(docInscEst, "0130000019", "AC"));
  EXPECT_FALSE(valido(docInscEst, "230000048", "AL"));
  EXPECT_FALSE(valido(docInscEst, "9999999900", "ES"));
}

// Registrations the states issue today that the older rules refused, and numbers the
// older rules let through. Examples marked "rule" were made with the state's rule;
// the others are published.
TEST(KvValidador, InscricaoEstadualRegrasAtuais) {
  struct Caso {
    const char* uf;
    const char* ie;
    bool valida;
  };
  // The rows with a right check digit and a wrong prefix show that the prefix is tested by itself.
  // PA 74000001-2: 7×9 + 4×8 + 1×2 = 97, 97 mod 11 = 9 and 11 - 9 = 2, so the digit is right and
  // 74 alone condemns it. PA 75000001-5 gives 63 + 40 + 2 = 105, remainder 6, digit 5, and is
  // accepted.
  const Caso casos[] = {
      // Pará: 15 and, since October 2024, 75 to 79; modulus 11 over weights 9..2.
      {"PA", "15-999999-5", true},
      {"PA", "750000015", true},    // rule
      {"PA", "76.123456-0", true},  // rule
      {"PA", "799999997", true},    // rule
      {"PA", "750000016", false},
      {"PA", "740000012", false},  // rule: right check digit, prefix never issued
      {"PA", "800000013", false},  // rule
      {"PA", "169999998", false},  // rule
      // Distrito Federal: 07 and 08, two check digits.
      {"DF", "07300001001-09", true},
      {"DF", "0830000100172", true},     // rule
      {"DF", "08.123456.789-52", true},  // rule
      {"DF", "0830000100173", false},
      {"DF", "0930000100144", false},  // rule
      {"DF", "0630000100129", false},  // rule
      // Alagoas: 24 and the check digit, whatever the third digit.
      {"AL", "242009280", true},
      {"AL", "240000048", true},
      {"AL", "241000009", true},  // rule
      {"AL", "246000007", true},  // rule
      {"AL", "249000008", true},  // rule
      {"AL", "242009281", false},
      // Registrations of zeros: Mato Grosso pads them on the left, other states' sums give
      // a zero check digit.
      {"MT", "0", false},
      {"MT", "00", false},
      {"MT", "00000000", false},
      {"MT", "0000000000-0", false},
      {"MT", "130000019", true},
      {"ES", "000000000", false},
      {"CE", "00000000-0", false},
      {"MG", "0000000000000", false},
      {"SP", "000.000.000.000", false},
      {"SP", "P-00000000.0/000", false},
      {"TO", "000000000", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(valido(docInscEst, c.ie, c.uf), c.valida) << c.uf << " " << c.ie;
}

TEST(KvValidador, GTINePrefixo) {
  struct Caso {
    const char* gtin;
    bool digito;
    bool prefixo;
  };
  // The two checks are independent, so each row states both results. 4006381333931 sums to 89 with
  // weights 3 and 1 from the right, which needs a 1 to reach 90; ending in 2 it fails the digit
  // check but keeps a good prefix. 2000000000008 is the reverse: right digit, refused prefix. The
  // good rows cover the lengths 8, 12, 13 and 14.
  for (const Caso& c :
       {Caso{"4006381333931", true, true}, Caso{"036000291452", true, true}, Caso{"96385074", true, true},
        Caso{"10012345678902", true, true}, Caso{"7891000315508", false, true}, Caso{"4006381333932", false, true},
        Caso{"2000000000008", true, false}, Caso{"9800000000000", false, false}, Caso{"123", false, false},
        Caso{"40063813339X1", false, false}}) {
    EXPECT_EQ(valido(docGTIN, c.gtin), c.digito) << c.gtin;
    EXPECT_EQ(valido(docPrefixoGTIN, c.gtin), c.prefixo) << c.gtin;
  }
  EXPECT_EQ(ValidarDocumento(docGTIN, "4006381333932"), "GTIN inválido");
}

TEST(KvFiscalUtil, TextoENumero) {
  using namespace kvfiscal;
  EXPECT_EQ(SomenteDigitos("12.345-6/7a"), "1234567");
  EXPECT_EQ(PreencherEsquerda("12", 5), "00012");
  // A text longer than the width is cut and keeps its first characters.
  EXPECT_EQ(PreencherEsquerda("123456", 3), "123");
  EXPECT_EQ(PreencherDireita("ab", 4), "ab  ");
  struct Dec {
    const char* texto;
    double valor;
  };
  // Where both separators appear, the last one is the decimal mark and the other groups thousands,
  // so "1.234,56" and "1,234.56" are the same number. Text that is not a plain decimal gives 0,
  // including forms a C parser would take, such as exponents, hexadecimal, "nan" and "inf".
  for (const Dec& d : {Dec{"10.50", 10.5}, Dec{"10,50", 10.5}, Dec{"1.234,56", 1234.56}, Dec{"1,234.56", 1234.56},
                       Dec{"1.234.567,8", 1234567.8}, Dec{"", 0}, Dec{"abc", 0}, Dec{"-3,5", -3.5}, Dec{"nan", 0},
                       Dec{"inf", 0}, Dec{"-1e999", 0}, Dec{"1e5", 0}, Dec{"2,5E1", 0}, Dec{"+3", 0},
                       Dec{"0x1A", 0}, Dec{"1 000,00", 0}, Dec{"3-", 0}})
    EXPECT_DOUBLE_EQ(DecimalTolerante(d.texto), d.valor) << d.texto;
  // A character with no plain equivalent, here º, becomes a space, and so does the tab, which is
  // why three spaces stand before the x. Line breaks stay.
  EXPECT_EQ(RemoverAcentos("Ação é ÚNICA ç ñ º\tx\r\n"), "Acao e UNICA c n   x\r\n");
  EXPECT_EQ(EscaparXML("a&b<c>\"d'"), "a&amp;b&lt;c&gt;&quot;d&#39;");
  EXPECT_EQ(TextoEntre("xx[abc]yy]", "[", "]"), "abc");
  EXPECT_EQ(TextoEntre("xx[abc", "[", "]"), "");
  EXPECT_EQ(Aparar("\r\n\t a b \x01"), "a b");
  // The element is found whatever its namespace prefix and letter case.
  EXPECT_EQ(ConteudoElemento("<a><ns:NFe xmlns:ns=\"x\"><b/></ns:NFe></a>", "nfe"), "<b/>");
  // The whole name must match: NFeX begins with NFe but is another element.
  EXPECT_EQ(ConteudoElemento("<NFeX>1</NFeX><NFe>2</NFe>", "NFe"), "2");
  EXPECT_EQ(ConteudoElemento("<NFe/>", "NFe"), "");
  EXPECT_EQ(DigitoModulo11("3518"), DigitoModulo11("3518", 2, 9));
}

TEST(KvFiscalUtil, DataHora) {
  using namespace kvfiscal;
  EXPECT_DOUBLE_EQ(CodificarDataHora(1899, 12, 30), 0);
  // A TDateTime counts days from 30 December 1899: 1 January 1900 is two days later, and noon adds
  // half a day.
  EXPECT_DOUBLE_EQ(CodificarDataHora(1900, 1, 1, 12), 2.5);
  // 8:30:15 is 30615/86400 of a day, which a double cannot hold exactly, so decoding has to round
  // to the second or a part could come out one less.
  const TDateTime dt = CodificarDataHora(2020, 5, 10, 8, 30, 15);
  const PartesDataHora p = DecodificarDataHora(dt);
  EXPECT_EQ(p.ano, 2020);
  EXPECT_EQ(p.mes, 5);
  EXPECT_EQ(p.dia, 10);
  EXPECT_EQ(p.hora, 8);
  EXPECT_EQ(p.minuto, 30);
  EXPECT_EQ(p.segundo, 15);
  EXPECT_THROW(CodificarDataHora(2021, 2, 29), EConvertError);
  EXPECT_THROW(CodificarDataHora(2021, 2, 28, 24), EConvertError);
  // The offset depends on the machine, so just its form is checked.
  EXPECT_TRUE(FusoHorarioSistema().contains(QRegularExpression("^[+-]\\d\\d:\\d\\d$")));
}

// Without a state's zone in the time-zone database, each state keeps its own
// offset: the fixed zone of every state gives, this year, what its zone in the
// database gives (Acre five hours behind, the five western states four, the rest
// three).
TEST(KvFiscalUtil, FusoFixoDeCadaEstado) {
  using namespace kvfiscal;
  // One instant serves both sides of each comparison, so a change of offset during the run cannot
  // separate them.
  const QDateTime agora = QDateTime::currentDateTimeUtc();
  int oeste = 0;
  for (const char* uf : {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                         "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"}) {
    const QTimeZone base = FusoDoEstado(QLatin1String(uf));
    ASSERT_TRUE(base.isValid()) << uf;
    const int fixo = FusoFixoDoEstado(QLatin1String(uf)).offsetFromUtc(agora);
    EXPECT_EQ(fixo, base.offsetFromUtc(agora)) << uf;
    // Strictly west of three hours: AC at five, and AM, MS, MT, RO and RR at four, make the six
    // expected below.
    if (fixo < -3 * 3600) ++oeste;
  }
  EXPECT_EQ(oeste, 6);
  // A state's full name is taken as well as its two letters, and a code that is no state falls to
  // three hours behind.
  EXPECT_EQ(FusoFixoDoEstado(QStringLiteral("Acre")).offsetFromUtc(agora), -5 * 3600);
  EXPECT_EQ(FusoFixoDoEstado(QStringLiteral("EX")).offsetFromUtc(agora), -3 * 3600);
}

// The zone of a state from a time-zone database that lacks it falls back to the
// state's own offset; one that has it gives the capital's named zone.
TEST(KvFiscalUtil, FusoDoEstadoSemAZonaNaBase) {
  using namespace kvfiscal;
  const QDateTime agora = QDateTime::currentDateTimeUtc();
  // A default QTimeZone is invalid, which is how a lookup reports a zone the database does not
  // have.
  const auto semZonas = [](const QByteArray&) { return QTimeZone(); };
  QList<QByteArray> pedidas;
  // Notes each name asked for before looking it up, so the test can tell which zone was requested
  // even where this machine does not have it.
  const auto completa = [&pedidas](const QByteArray& nome) {
    pedidas << nome;
    return QTimeZone(nome);
  };
  const struct {
    const char* estado;
    int horas;
    const char* zona;
  } casos[] = {{"AC", -5, "America/Rio_Branco"}, {"Amazonas", -4, "America/Manaus"}, {"MT", -4, "America/Cuiaba"},
               {"RR", -4, "America/Boa_Vista"},  {"SP", -3, "America/Sao_Paulo"},   {"", -3, "America/Sao_Paulo"},
               {"pe", -3, "America/Recife"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.estado);
    const QTimeZone fixo = FusoDoEstado(QLatin1String(c.estado), semZonas);
    ASSERT_TRUE(fixo.isValid());
    EXPECT_EQ(fixo.offsetFromUtc(agora), c.horas * 3600);
    // The list is shared by the rounds; without this the names of earlier states would still be in
    // it.
    pedidas.clear();
    const QTimeZone nomeado = FusoDoEstado(QLatin1String(c.estado), completa);
    // Comparing the whole list also proves that the lookup ran exactly once.
    EXPECT_EQ(pedidas, QList<QByteArray>{QByteArray(c.zona)});
    if (nomeado.isValid()) EXPECT_EQ(nomeado.id(), QByteArray(c.zona));
  }
}
