/*
 * Checks the fiscal helper functions against fixed inputs: state codes, XML text, access keys,
 * validators and time zone offsets. Tests share only the four access keys at the top and otherwise
 * carry their own tables, whose loops print the failing input. The offset tests depend on the
 * process-wide TimeZoneConf, so they hold a guard for it and choose a detection mode before asking
 * for an offset. Within them the order of calls matters, because later expectations rest on the
 * mode and text set before.
 */
#include <gtest/gtest.h>

#include "fiscal/dfeAuxiliar.h"
#include "platform/KvFiscalUtil.h"
#include "tests/support/KvFusoTeste.h"
#include "tests/support/KvGuardaGlobal.h"

using kvfiscal::CodificarDataHora;

namespace {
// Reads as 35 (state), 2005 (year and month), 14 digits of CNPJ, 55 (model), 001 (series),
// 000000123 (number), 1 (emission type), 12345679 (code) and 6 (check digit). The extraction tests
// below rely on these positions.
const QString kChaveCNPJ = "35200511222333000181550010000001231123456796";
// The 11 digits of the CPF fill the 14-digit field behind three zeros, and the series is 920. The
// extraction must drop those zeros.
const QString kChaveCPF = "35200500052998224725559200000001231123456793";
const QString kChaveMod58 = "35200511222333000181589150000001231123456799";
// Model 59 divides the digits after the model differently: 123456789 (serial number), 000123
// (number), 456789 (code), then the check digit 2.
const QString kChaveSAT = "43191211444777000161591234567890001234567892";
}  // namespace

TEST(DfeAuxiliar, CodigosDeUFETextos) {
  EXPECT_EQ(CodigoParaUF(35), "SP");
  // 90 and 91 are not the code of a single state, yet both resolve to DF, while an unknown code
  // gives an empty text.
  EXPECT_EQ(CodigoParaUF(91), "DF");
  EXPECT_EQ(CodigoParaUF(90), "DF");
  EXPECT_EQ(CodigoParaUF(99), "");
  EXPECT_EQ(UFparaCodigo("SP"), 35);
  // State letters are case-sensitive. EX is accepted as a state further down but has no numeric
  // code, so the two answers differ.
  EXPECT_EQ(UFparaCodigo("sp"), 0);
  EXPECT_EQ(UFparaCodigo("EX"), 0);
  EXPECT_TRUE(ValidarCodigoUF(91));
  EXPECT_FALSE(ValidarCodigoUF(10));
  EXPECT_TRUE(ValidarUF("EX"));
  EXPECT_FALSE(ValidarUF("sp"));
  EXPECT_FALSE(ValidarUF("C.D"));

  EXPECT_EQ(DateTimeTodh(CodificarDataHora(2020, 5, 10, 8, 3, 5)), "2020-05-10T08:03:05");
  EXPECT_EQ(IntToStrZero(42, 5), "00042");
  // A number longer than the width keeps its last digits: 123456 in width 3 gives 456, so callers
  // must pick a width that fits.
  EXPECT_EQ(IntToStrZero(123456, 3), "456");
  // Padding to three digits happens only with the flag on and numeric text; surrounding spaces are
  // dropped first. Longer numbers and mixed text such as A1 stay as they are.
  EXPECT_EQ(AjustarTagNro(true, " 7 "), "007");
  EXPECT_EQ(AjustarTagNro(true, "1234"), "1234");
  EXPECT_EQ(AjustarTagNro(true, "A1"), "A1");
  EXPECT_EQ(AjustarTagNro(false, "7"), "7");
  EXPECT_EQ(IIf(false, 1, "x").toString(), "x");
  EXPECT_TRUE(TextoNumerico("0123"));
  EXPECT_FALSE(TextoNumerico(""));
  EXPECT_FALSE(TextoNumerico("12 "));
  EXPECT_TRUE(IniciaComItemDaLista("NFe xmlns=...", "|?xml version|NFe xmlns|"));
  // The text has to start with a whole item of the list; being the beginning of an item is not
  // enough.
  EXPECT_FALSE(IniciaComItemDaLista("NF", "|?xml version|NFe xmlns|"));
  // Positions count from 1, so 0 is free to mean not found. Starting at 4 skips the match at 3 and
  // finds the one at 7.
  EXPECT_EQ(PosicaoDesde("ab", "xxabxxab", 1), 3);
  EXPECT_EQ(PosicaoDesde("ab", "xxabxxab", 4), 7);
  EXPECT_EQ(PosicaoDesde("", "xxab", 1), 0);
  EXPECT_EQ(PosicaoDesde("zz", "xxab", 1), 0);
}

// Plain text passes the filter unchanged; one character more or less than plain gets
// the whole treatment.
TEST(DfeAuxiliar, FiltroDeTextoNaFronteiraDoTextoSimples) {
  // One literal in the table is split after \x7f because a hex escape takes in every hex digit
  // that follows, and the b would become part of it.
  const struct {
    bool retirarEspacos;
    const char* texto;
    const char* filtrado;
  } casos[] = {
      {true, "Produto 123 ~!#$%()*+,-./:;=?@[]^_`{|}", "Produto 123 ~!#$%()*+,-./:;=?@[]^_`{|}"},
      {true, "a  b", "a b"},
      {false, "a  b", "a  b"},
      {true, " a", "a"},
      {true, "a ", "a"},
      {true, "O'Brien \"Ltda\"", "O&#39;Brien &quot;Ltda&quot;"},
      {true, "x>y", "x&gt;y"},
      {true, "x\ty", "x y"},
      {true,
       "a\x7f"
       "b",
       "a b"},
      {true, "a\nb", "a;b"},
  };
  // Only the space flag varies between the cases; accent removal, line break replacement and the
  // ";" are the same for all.
  for (const auto& c : casos)
    EXPECT_EQ(FiltrarTextoXML(c.retirarEspacos, QString::fromUtf8(c.texto), true, true, ";"), c.filtrado) << c.texto;
}

TEST(DfeAuxiliar, FiltrarEDecodificarTextoXML) {
  // Combines the steps: accents go, runs of spaces shrink to one, the ends are trimmed and the
  // ampersand is escaped. The next call turns the first two flags off, which keeps the double
  // space while the escaping still happens.
  EXPECT_EQ(FiltrarTextoXML(true, "  Ação  &   Cia   ", true, true, ";"), "Acao &amp; Cia");
  EXPECT_EQ(FiltrarTextoXML(false, "a  b<", false, false), "a  b&lt;");
  // A carriage return followed by a line feed counts as one break, so three kinds of line end give
  // one ";" each.
  EXPECT_EQ(FiltrarTextoXML(true, "linha1\r\nlinha2\rlinha3\nfim", true, true, ";"), "linha1;linha2;linha3;fim");
  EXPECT_EQ(FiltrarTextoXML(true, "l1\nl2", true, true, ""), "l1l2");
  // With the fourth argument false the break stays and the ";" is ignored.
  EXPECT_EQ(FiltrarTextoXML(true, "l1\nl2", true, false, ";"), "l1\nl2");
  EXPECT_EQ(FiltrarTextoXML(true, "é", false), "é");

  // Every well-formed escape gives its character, references of any length included.
  const struct {
    const char* texto;
    QString decodificado;
  } casos[] = {
      {"&#x41;", "A"},
      {" A &amp; B &lt;C&gt; &quot;D&quot; &#39;E&#39; ", "A & B <C> \"D\" 'E'"},
      {"D&apos;AVILA", "D'AVILA"},
      {"A&#231;ucar", "Açucar"},
      {"&#039;x&#039;", "'x'"},
      {"A&#x00E7;ucar &#xe7;&#XE7;", "Açucar ç&#XE7;"},
      {"x&#x4142;y&#0000000065;", QStringLiteral("x\u4142yA")},
      {"&#x1F600;", QString::fromUcs4(U"\U0001F600")},
      // Decoded once: what an escape gives is not read again.
      {"&amp;lt; &amp;#231; &#x26;#x41;", "&lt; &#231; &#x41;"},
      // No well-formed escape: kept as written.
      {"&#x4", "&#x4"},
      {"&#xZZ; &#; &#x; &#-1; &#12a; &nbsp; & ; a&b", "&#xZZ; &#; &#x; &#-1; &#12a; &nbsp; & ; a&b"},
      {"&#0; &#x1; &#xD800; &#xFFFE; &#x110000; &#x262378343131;",
       "&#0; &#x1; &#xD800; &#xFFFE; &#x110000; &#x262378343131;"},
      {"sem escape", "sem escape"},
  };
  // The table pins some limits: hex references need a lower-case x, leading zeros are allowed, and
  // values that are not XML characters stay as text. The 12-digit reference, cut to 16 bits, would
  // be the valid character U+3131, so its range has to be checked before the value is narrowed.
  for (const auto& c : casos) EXPECT_EQ(DecodificarTextoXML(QString::fromUtf8(c.texto)), c.decodificado) << c.texto;
  // Inside CDATA the text is literal: the wrapper goes, but the escape in it is not decoded.
  EXPECT_EQ(DecodificarTextoXML("<![CDATA[a &amp; <b>]]>"), "a &amp; <b>");
}

TEST(DfeAuxiliar, ChaveDeAcesso) {
  EXPECT_TRUE(ValidarChave(kChaveCNPJ));
  EXPECT_TRUE(ValidarChave(kChaveCPF));
  EXPECT_TRUE(ValidarChave(kChaveSAT));
  QString pontuada = kChaveCNPJ;
  // Works from the back so that an insertion does not shift the places still to come. Spaces fall
  // at multiples of 8 and dots at the other multiples of 4, which splits the key into groups of
  // four digits.
  for (int i = 40; i > 0; i -= 4) pontuada.insert(i, i % 8 == 0 ? QStringLiteral(" ") : QStringLiteral("."));
  EXPECT_TRUE(ValidarChave(pontuada));
  EXPECT_FALSE(ValidarChave(kChaveCNPJ.left(43)));
  EXPECT_FALSE(ValidarChave(kChaveCNPJ.left(43) + "7"));                       // check digit
  // The final 1 is the right check digit for these 43 digits, so the month alone makes the key
  // invalid.
  EXPECT_FALSE(ValidarChave("35201311222333000181550010000001231123456791"));  // month 13
  // Zeros pass the modulus 11 rule (sum 0, digit 0), so the other fields have to refuse this key.
  EXPECT_FALSE(ValidarChave(QString(44, '0')));

  EXPECT_EQ(ExtrairModeloChaveAcesso(kChaveCNPJ), "55");
  EXPECT_EQ(ExtrairUFChaveAcesso(kChaveCNPJ), 35);
  EXPECT_EQ(ExtrairCNPJCPFChaveAcesso(kChaveCNPJ), "11222333000181");
  EXPECT_EQ(ExtrairCNPJCPFChaveAcesso(kChaveCPF), "52998224725");
  // Series 915 and model 58 do not change how the tax number is read: it keeps all 14 digits.
  EXPECT_EQ(ExtrairCNPJCPFChaveAcesso(kChaveMod58), "11222333000181");
  EXPECT_EQ(ExtrairSerieChaveAcesso(kChaveCNPJ), 1);
  EXPECT_EQ(ExtrairSerieChaveAcesso(kChaveCPF), 920);
  EXPECT_EQ(ExtrairCodigoNumericoChaveAcesso(kChaveCNPJ), 12345679);
  EXPECT_EQ(ExtrairTipoEmissaoChaveAcesso(kChaveCNPJ), 1);
  EXPECT_EQ(DigitoVerificadorDaChave(kChaveCNPJ), 6);
  // Text that is no key gives 0, which is also a possible check digit, so 0 alone does not signal
  // an error.
  EXPECT_EQ(DigitoVerificadorDaChave("abc"), 0);
  // CF-e SAT: serial number, number and code sit elsewhere; no emission type.
  EXPECT_EQ(ExtrairSerieChaveAcesso(kChaveSAT), 123456789);
  EXPECT_EQ(ExtrairCodigoNumericoChaveAcesso(kChaveSAT), 456789);
  EXPECT_EQ(ExtrairTipoEmissaoChaveAcesso(kChaveSAT), 0);
  EXPECT_EQ(ExtrairUFChaveAcesso("xx"), 0);
}

TEST(DfeAuxiliar, Validadores) {
  EXPECT_TRUE(ValidarCNPJouCPF("11.222.333/0001-81"));
  EXPECT_TRUE(ValidarCNPJouCPF("529.982.247-25"));
  EXPECT_FALSE(ValidarCNPJouCPF("11222333000182"));
  EXPECT_TRUE(ValidarIE("ISENTO", "SP"));
  EXPECT_TRUE(ValidarIE("110042490114", "SP"));
  EXPECT_TRUE(ValidarGTIN("4006381333931"));
  EXPECT_TRUE(ValidarPrefixoGTIN("7891234567895"));

  struct Municipio {
    int codigo;
    bool valido;
  };
  // The usual digit rule weighs 220191 by 1,2,1,2,1,2 and gets 2+4+0+2+9+2 = 19, hence digit 1.
  // The official code 2201919 does not follow it, so it needs an exception that accepts this digit
  // and no other. 9999999 is accepted as the code for places abroad.
  for (const Municipio& m :
       {Municipio{9999999, true}, Municipio{3550308, true}, Municipio{4314902, true}, Municipio{5300108, true},
        Municipio{3550309, false}, Municipio{2201919, true}, Municipio{2201918, false}, Municipio{2201910, false},
        Municipio{355030, false}, Municipio{1000008, false}, Municipio{3500003, false}})
    EXPECT_EQ(ValidarMunicipio(m.codigo), m.valido) << m.codigo;

  // The answers are three: 1 for an accepted code, 0 for 9997 although its check digit fits, and
  // -1 for a wrong digit. Short codes count as having a leading zero: 132 is 0132, 1x3 + 3x2 = 9,
  // digit 2.
  EXPECT_EQ(VerificarCodigoPais(1058), 1);
  EXPECT_EQ(VerificarCodigoPais(132), 1);
  // 999x: weights 4,3,2 give 81, remainder 4, check digit 7.
  EXPECT_EQ(VerificarCodigoPais(9997), 0);
  EXPECT_EQ(VerificarCodigoPais(9999), -1);

  // The number is item x 100 + sub-item, so 1724 means 17.24. A range check would not do: 713 and
  // 716 are valid while 714 between them is not.
  for (int c : {101, 423, 713, 716, 1217, 1724, 2504, 4001}) EXPECT_TRUE(ValidarCListServ(c)) << c;
  for (int c : {109, 202, 301, 714, 1707, 4002}) EXPECT_FALSE(ValidarCListServ(c)) << c;

  EXPECT_EQ(IEParaXML("110.042.490.114"), "110042490114");
  for (const char* isento : {"ISENTO", "isento", " Isento "}) EXPECT_EQ(IEParaXML(isento), "ISENTO") << isento;
  EXPECT_TRUE(ValidarIE("isento", "PA"));

  // Two digits of year, then two of month: 2012 is December 2020, while 2013 and 2000 have months
  // 13 and 0.
  EXPECT_TRUE(ValidarAnoMes("2012"));
  EXPECT_FALSE(ValidarAnoMes("2013"));
  EXPECT_FALSE(ValidarAnoMes("2000"));
  EXPECT_FALSE(ValidarAnoMes("201"));
  // Model 2 is accepted from layout 4.0 on; under 3.1 only model 1 of these two passes.
  EXPECT_TRUE(ValidarModeloNFReferenciada(2, 4.0));
  EXPECT_FALSE(ValidarModeloNFReferenciada(2, 3.1));
  EXPECT_TRUE(ValidarModeloNFReferenciada(1, 3.1));

  // Refused are zero, one digit repeated eight times and runs of consecutive digits, also where 9
  // is followed by 0. 1234567 counts as 01234567, since the code has eight digits.
  for (qint64 proibido : {0LL, 11111111LL, 99999999LL, 12345678LL, 90123456LL, 1234567LL, 89012345LL})
    EXPECT_FALSE(ValidarCodigoDFe(proibido, 1)) << proibido;
  // A code equal to the document number is refused, whatever its digits.
  EXPECT_FALSE(ValidarCodigoDFe(123, 123));
  EXPECT_TRUE(ValidarCodigoDFe(12345679, 1));
}

// Modulus 11 over the first eight digits, weights 9 down to 2; the ninth is the check
// digit. 123456789 and 143456784 are published; 200106015 was made with the rule, and
// 200106018 passed a rule that weighed the check digit itself. The invalid ones change
// a check digit. The registration has nine digits: a tenth makes it wrong even when
// the first nine are right.
TEST(DfeAuxiliar, InscricaoSuframa) {
  struct Caso {
    const char* inscricao;
    bool valida;
  };
  // For 12345678 the weighted sum is 9+16+21+24+25+24+21+16 = 156; 156 mod 11 = 2 and 11 - 2 = 9,
  // the ninth digit. The trailing space in the last case is ignored rather than counted as a tenth
  // character.
  for (const Caso& c :
       {Caso{"123456789", true}, Caso{"143456784", true}, Caso{"200106015", true}, Caso{"123456780", false},
        Caso{"143456789", false}, Caso{"200106018", false}, Caso{"1234", false}, Caso{"12345678", false},
        Caso{"1234567890", false}, Caso{"1234567891", false}, Caso{"123456789 ", true}})
    EXPECT_EQ(ValidarInscricaoSuframa(c.inscricao), c.valida) << c.inscricao;
  // Text with a dot throws instead of giving false, so callers with free input have to expect the
  // exception.
  EXPECT_THROW(ValidarInscricaoSuframa("1010.101054"), EConvertError);
}

TEST(DfeAuxiliar, FusoHorarioPorUFEData) {
  // Holds the process-wide setting for the length of the test, so the modes set below do not leak
  // into other tests.
  kvtest::GuardaGlobal fuso(TimeZoneConf());
  TimeZoneConf().SetModoDeteccao(tzPCN);
  const TDateTime jan2019 = CodificarDataHora(2019, 1, 1, 10);
  const TDateTime jan2020 = CodificarDataHora(2020, 1, 1, 10);
  struct Caso {
    const char* uf;
    TDateTime quando;
    const char* utc;
  };
  // January 2019 lies in the last summer time season and January 2020 in none, so SP and MT move
  // by an hour while AM, AC and BA do not. An empty state behaves like SP, 91 like DF, and an
  // unknown one gives -03:00 even in that summer.
  for (const Caso& c : {Caso{"SP", jan2019, "-02:00"}, Caso{"SP", jan2020, "-03:00"}, Caso{"MT", jan2019, "-03:00"},
                        Caso{"MT", jan2020, "-04:00"}, Caso{"AM", jan2019, "-04:00"}, Caso{"AC", jan2019, "-05:00"},
                        Caso{"", jan2019, "-02:00"}, Caso{"91", jan2020, "-03:00"}, Caso{"BA", jan2019, "-03:00"},
                        Caso{"XX", jan2019, "-03:00"}})
    EXPECT_EQ(GetUTC(c.uf, c.quando), c.utc) << c.uf;

  // Third Sunday of October 2017 (15th) to the third Sunday of February 2018 (18th) at midnight.
  EXPECT_FALSE(IsHorarioDeVerao("SP", CodificarDataHora(2017, 10, 14, 23, 59)));
  // Midnight itself already belongs to the season, while one minute before it does not.
  EXPECT_TRUE(IsHorarioDeVerao("SP", CodificarDataHora(2017, 10, 15)));
  EXPECT_TRUE(IsHorarioDeVerao("SP", CodificarDataHora(2018, 2, 17, 12)));
  EXPECT_FALSE(IsHorarioDeVerao("SP", CodificarDataHora(2018, 2, 18, 0, 0, 1)));
  // 2018: from the first Sunday of November (4th); none after February 2019.
  EXPECT_FALSE(IsHorarioDeVerao("SP", CodificarDataHora(2018, 11, 3, 12)));
  EXPECT_TRUE(IsHorarioDeVerao("SP", CodificarDataHora(2018, 11, 4)));
  EXPECT_FALSE(IsHorarioDeVerao("SP", CodificarDataHora(2019, 11, 10)));
  EXPECT_FALSE(IsHorarioDeVerao("BA", CodificarDataHora(2018, 12, 1)));
  // 2012: the third Sunday of February (19th) was Carnival Sunday; the season ended a week later.
  EXPECT_TRUE(IsHorarioDeVerao("RS", CodificarDataHora(2012, 2, 25)));
  EXPECT_FALSE(IsHorarioDeVerao("RS", CodificarDataHora(2012, 2, 26, 12)));

  // The database's rules, not this computer's zone: a state's offset is the same
  // whatever zone the process runs in.
  struct Estado {
    const char* estado;
    TDateTime quando;
    const char* utc;
  };
  for (const char* processo : {"UTC", "America/Manaus", "Asia/Tokyo"}) {
    // Declared inside the loop, so each process zone is undone before the next one is set.
    kvtest::GuardaFusoDoProcesso guarda(processo);
    // States may be given by full name in any letter case, accents included, as well as by
    // abbreviation.
    for (const Estado& c : {Estado{"Amazonas", jan2020, "-04:00"}, Estado{"SÃO PAULO", jan2019, "-02:00"},
                            Estado{"rio grande do sul", jan2020, "-03:00"}, Estado{"RO", jan2020, "-04:00"},
                            Estado{"Acre", CodificarDataHora(2010, 6, 1), "-04:00"},  // Acre's zone 2008-2013
                            Estado{"BA", CodificarDataHora(2012, 1, 1), "-02:00"},  // Bahia's one summer
                            Estado{"EX", jan2019, "-03:00"}})
      EXPECT_EQ(GetUTC(c.estado, c.quando), c.utc) << c.estado << " " << processo;
  }

  // The mode has to come before the text, as a text set outside manual mode is not kept. The fixed
  // offset then applies to SP even in summer time.
  TimeZoneConf().SetModoDeteccao(tzManual);
  TimeZoneConf().SetTimeZoneStr("-05:00");
  EXPECT_EQ(GetUTC("SP", jan2019), "-05:00");
  // A zone named by the setting, with its own rules.
  TimeZoneConf().SetTimeZoneStr("America/Manaus");
  EXPECT_EQ(GetUTC("SP", jan2019), "-04:00");
  TimeZoneConf().SetTimeZoneStr("America/Cuiaba");
  // The named zone replaces that of the state passed in, but its own summer time still counts:
  // -03:00 in 2019 and -04:00 in 2020.
  EXPECT_EQ(GetUTC("SP", jan2019), "-03:00");
  EXPECT_EQ(GetUTC("SP", jan2020), "-04:00");
  TimeZoneConf().SetModoDeteccao(tzSistema);
  // In system mode neither the state nor the zone named before has any effect.
  EXPECT_EQ(GetUTC("SP", jan2019), FusoHorarioSistema());
}

TEST(DfeAuxiliar, ConfiguracaoDoFuso) {
  kvtest::GuardaGlobal fuso(TimeZoneConf());
  // A separate object: the changes below go to it and not to the process-wide setting.
  TTimeZoneConf c;
  EXPECT_EQ(c.ModoDeteccao(), tzPCN);  // the state's zone unless a setting names another
  c.SetTimeZoneStr("-03:00");
  EXPECT_EQ(c.TimeZoneStr(), "");  // not manual: stays empty
  c.SetModoDeteccao(tzManual);
  // Manual mode without a text of its own starts from the system's offset.
  EXPECT_EQ(c.TimeZoneStr(), FusoHorarioSistema());
  struct Erro {
    const char* texto;
    const char* mensagem;
  };
  // The message shows which check fails first: length, sign, colon, hour, then minute. "03:000"
  // has six characters and so gets as far as the sign. An unknown zone name is judged as an offset
  // and fails on its length.
  for (const Erro& e : {Erro{"-3:00", "Tamanho de TimeZone deve ser 6. Ex: -03:00"},
                        Erro{"03:000", "Primeiro caractere deve ser \"+,-\". Ex: -03:00"},
                        Erro{"-03-00", "Quarto caractere deve ser \":\". Ex: -03:00"},
                        Erro{"+15:00", "Hora deve estar entre -11 a +14. Ex: -03:00"},
                        Erro{"-0x:00", "Hora deve estar entre -11 a +14. Ex: -03:00"},
                        Erro{"-03:60", "Minuto deve estar entre 0 a 59. Ex: -03:00"},
                        Erro{"America/Atlantida", "Tamanho de TimeZone deve ser 6. Ex: -03:00"}}) {
    try {
      c.SetTimeZoneStr(e.texto);
      // Reached only when nothing was thrown; it records the failure and lets the remaining cases
      // run.
      ADD_FAILURE() << e.texto;
    } catch (const EKvException& x) {
      EXPECT_EQ(x.mensagem(), QString::fromUtf8(e.mensagem)) << e.texto;
    }
  }
  EXPECT_EQ(c.TimeZoneStr(), FusoHorarioSistema());  // unchanged by the failures
  c.SetTimeZoneStr("+05:30");
  EXPECT_EQ(c.TimeZoneStr(), "+05:30");
  // Blank text in manual mode is no error: it drops +05:30 and returns to the system's offset.
  c.SetTimeZoneStr("  ");
  EXPECT_EQ(c.TimeZoneStr(), FusoHorarioSistema());
  c.SetModoDeteccao(tzPCN);
  // Leaving manual mode empties the text again.
  EXPECT_EQ(c.TimeZoneStr(), "");
}
