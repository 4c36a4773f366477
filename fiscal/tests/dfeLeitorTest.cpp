/*
 * Checks how TLeitor takes typed values, attributes and nested groups out of fiscal XML.
 * LerArquivo fills Arquivo, rExtrai cuts a group out of the level above and puts it in Grupo, and
 * rCampo and rAtributo search Grupo, so an extraction has to come before the reads that depend on
 * it unless the test sets Grupo itself. Fixed examples cover conversions and refusals. The last
 * tests generate random, partly malformed documents from fixed seeds and compare the reader with a
 * slower reference written as plain text searches.
 */
#include <gtest/gtest.h>

#include "fiscal/dfeLeitor.h"
#include "fiscal/tests/KvTesteQString.h"
#include "platform/KvFiscalUtil.h"
#include "platform/KvObjectList.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <random>

namespace {
// Builds the expected date and time. The results are day counts held in a double, so the tests
// compare them as doubles.
TDateTime dh(int a, int m, int d, int h = 0, int n = 0, int s = 0) {
  return kvfiscal::CodificarDataHora(a, m, d, h, n, s);
}

// A processed note the way another issuer might write it: declaration with
// encoding, namespace prefix, line breaks and indentation, attributes in single
// quotes on one element, an empty optional group, UTF-8 accents.
const char* kNotaDeTerceiro = R"(<?xml version="1.0" encoding="UTF-8"?>
<nfe:nfeProc xmlns:nfe="http://www.portalfiscal.inf.br/nfe" versao="4.00">
  <nfe:NFe>
    <nfe:infNFe versao="4.00" Id="NFe35200511222333000181550010000001231123456796">
      <nfe:ide>
        <nfe:cUF>35</nfe:cUF>
        <nfe:natOp>Venda de mercadoria adquirida</nfe:natOp>
        <nfe:dhEmi>2020-05-10T08:30:15-03:00</nfe:dhEmi>
      </nfe:ide>
      <nfe:emit>
        <nfe:CNPJ>11222333000181</nfe:CNPJ>
        <nfe:xNome>Padaria São João &amp; Filhos</nfe:xNome>
        <nfe:enderEmit>
          <nfe:xMun>São Paulo</nfe:xMun>
          <nfe:cMun>35-50308</nfe:cMun>
        </nfe:enderEmit>
      </nfe:emit>
      <nfe:dest>
        <nfe:CPF>52998224725</nfe:CPF>
        <nfe:enderDest/>
      </nfe:dest>
      <nfe:det nItem='1'>
        <nfe:prod><nfe:vProd>10.50</nfe:vProd></nfe:prod>
      </nfe:det>
      <nfe:det nItem='2'>
        <nfe:prod><nfe:vProd>1.234,56</nfe:vProd></nfe:prod>
      </nfe:det>
    </nfe:infNFe>
  </nfe:NFe>
</nfe:nfeProc>
)";
}  // namespace

TEST(Leitor, ConversaoDosCampos) {
  TLeitor l;
  l.Grupo = R"(<prod><vProd>10.50</vProd><vFrete>10,50</vFrete><vSeg>1,234.56</vSeg><cMun>35-03</cMun>)"
            R"(<cMunFG></cMunFG><cBenef/><dhEmi>2020-05-10T08:30:15-03:00</dhEmi><dhCont>10/05/2020 08:30</dhCont>)"
            R"(<dhSaiEnt>10/05/202008:31:02</dhSaiEnt><dEmi>2020-05-10</dEmi><hSai>07:08:09</hSai><dc>20200510</dc>)"
            R"(<hc>070809</hc><db>10/05/2020</db><dhc>20200510070809</dhc><xNome> A &amp; B </xNome>)"
            R"(<vDesc moeda="BRL">3.5</vDesc><UFCons>SP</UFCons><n64>-12345678901</n64><ok>true</ok></prod>)";
  EXPECT_DOUBLE_EQ(l.rCampo(fcDecimal2, "vProd").toDouble(), 10.5);
  // A lone comma is the decimal separator. When both separators appear, as in vSeg, the last one
  // is the decimal and the other groups thousands: 1,234.56 reads as 1234.56.
  EXPECT_DOUBLE_EQ(l.rCampo(fcDecimal2, "vFrete").toDouble(), 10.5);
  EXPECT_DOUBLE_EQ(l.rCampo(fcDecimal4, "vSeg").toDouble(), 1234.56);
  EXPECT_DOUBLE_EQ(l.rCampo(fcDecimal2, "vDesc").toDouble(), 3.5);  // start tag with an attribute
  // What is no number raises, in place of a silent 0; an exponent is no amount a
  // document writes ("1e5" was read as 100000).
  for (const char* lixo : {"<v>1O.00</v>", "<v>R$ 10,00</v>", "<v>1-2</v>", "<v>abc</v>", "<v>1e5</v>", "<v>1E2</v>",
                           "<v>2,5e1</v>", "<v>1.234,5e1</v>", "<v>+3</v>"}) {
    TLeitor x;
    x.Grupo = QString::fromLatin1(lixo);
    EXPECT_THROW(x.rCampo(fcDecimal2, "v"), EConvertError) << lixo;
  }
  // A hyphen between digits is punctuation and is skipped, so 35-03 reads as 3503. A hyphen with
  // no digit is refused in the loop below.
  EXPECT_EQ(l.rCampo(fcInteiro, "cMun").toInt(), 3503);
  // A whole number with a letter in it, with no digit or beyond its type is refused: it
  // was read as the digits around the letter ("355O308" as 355308) or as 0.
  for (const char* lixo : {"<v>355O308</v>", "<v>1O</v>", "<v>abc</v>", "<v>-</v>", "<v>99999999999</v>"}) {
    TLeitor x;
    x.Grupo = QString::fromLatin1(lixo);
    EXPECT_THROW(x.rCampo(fcInteiro, "v"), EConvertError) << lixo;
  }
  {
    TLeitor x;
    // The first number has twenty digits and exceeds 64 bits. The postal code loses its hyphen and
    // its leading zero. The last value is made of character references, which have to be decoded
    // before the digits are checked.
    x.Grupo = QStringLiteral("<v>99999999999999999999</v><cep>01310-100</cep><uf>&#51;&#53;</uf>");
    EXPECT_THROW(x.rCampo(fcInteiro64, "v"), EConvertError);
    EXPECT_EQ(x.rCampo(fcInteiro, "cep").toInt(), 1310100);
    EXPECT_EQ(x.rCampo(fcInteiro, "uf").toInt(), 35);
  }
  // An empty pair, a self-closing tag and a tag that is not there all read alike: zero or empty
  // text for the type asked for, with no exception.
  for (const char* ausente : {"cMunFG", "cBenef", "cNaoExiste"}) {
    EXPECT_EQ(l.rCampo(fcInteiro, ausente).toInt(), 0) << ausente;
    EXPECT_EQ(l.rCampo(fcTexto, ausente).toString(), "") << ausente;
    EXPECT_DOUBLE_EQ(l.rCampo(fcDataHora, ausente).toDouble(), 0) << ausente;
  }
  EXPECT_EQ(l.rCampo(fcInteiro64, "n64").toLongLong(), 12345678901LL);
  // The offset -03:00 is ignored, not applied: the result is the clock time as written, 08:30:15.
  EXPECT_DOUBLE_EQ(l.rCampo(fcDataHora, "dhEmi").toDouble(), dh(2020, 5, 10, 8, 30, 15));
  // Missing seconds read as zero. The next value has no blank between date and time and must still
  // be split after the four-digit year.
  EXPECT_DOUBLE_EQ(l.rCampo(fcDataHora, "dhCont").toDouble(), dh(2020, 5, 10, 8, 30, 0));
  EXPECT_DOUBLE_EQ(l.rCampo(fcDataHora, "dhSaiEnt").toDouble(), dh(2020, 5, 10, 8, 31, 2));
  EXPECT_DOUBLE_EQ(l.rCampo(fcData, "dEmi").toDouble(), dh(2020, 5, 10));
  // A time without a date falls on day zero of TDateTime, which is 30 December 1899.
  EXPECT_DOUBLE_EQ(l.rCampo(fcHora, "hSai").toDouble(), dh(1899, 12, 30, 7, 8, 9));
  EXPECT_DOUBLE_EQ(l.rCampo(fcDataCompacta, "dc").toDouble(), dh(2020, 5, 10));
  EXPECT_DOUBLE_EQ(l.rCampo(fcHoraCompacta, "hc").toDouble(), dh(1899, 12, 30, 7, 8, 9));
  EXPECT_DOUBLE_EQ(l.rCampo(fcDataBarras, "db").toDouble(), dh(2020, 5, 10));
  EXPECT_DOUBLE_EQ(l.rCampo(fcDataHoraCompacta, "dhc").toDouble(), dh(2020, 5, 10, 7, 8, 9));
  EXPECT_EQ(l.rCampo(fcTexto, "xNome").toString(), "A & B");
  // fcDigitos returns the content without decoding entities. The random comparison near the end
  // uses this type for that reason: it sees the text as found.
  EXPECT_EQ(l.rCampo(fcDigitos, "xNome").toString(), "A &amp; B");
  EXPECT_EQ(l.rCampo(fcTexto, "UFcons").toString(), "SP");
  // Letters whose capitals are longer (ß, the ﬁ ligature) must not shift what follows.
  {
    TLeitor n;
    n.Grupo = QString::fromUtf8(
        "<prod><xProd>Straßenbahn ﬁo Großhandel</xProd><vProd>10.50</vProd>"
        "<qCom>3</qCom></prod>");
    EXPECT_EQ(n.rCampo(fcTexto, "xProd").toString(), QString::fromUtf8("Straßenbahn ﬁo Großhandel"));
    EXPECT_DOUBLE_EQ(n.rCampo(fcDecimal2, "vProd").toDouble(), 10.5);
    EXPECT_EQ(n.rCampo(fcInteiro, "qcom").toInt(), 3);
  }
  // The message matters as well as the exception type, hence the try block. The tag appears in
  // capitals in it although "ok" was asked for.
  try {
    l.rCampo(fcBooleano, "ok");
    FAIL();
  } catch (const EKvErro& e) {
    EXPECT_EQ(e.mensagem(), "Tag <OK> com conteúdo inválido. true");
  }
  // 30 February has the right form but does not exist, and "x8" is no hour; both must be refused,
  // not adjusted.
  l.Grupo = "<d>2020-02-30</d><h>2020-05-10Tx8:00:00</h>";
  EXPECT_THROW(l.rCampo(fcData, "d"), EConvertError);
  EXPECT_THROW(l.rCampo(fcDataHora, "h"), EConvertError);

  // In this mode an amount is written as digits only, the last two being the decimals: 12345 reads
  // as 123.45 and 5 as 0.05. A value with its own point is refused, while an absent tag still
  // reads as 0.
  l.FloatIsIntString = true;
  l.Grupo = "<a>12345</a><b>5</b><c>1.5</c>";
  EXPECT_DOUBLE_EQ(l.rCampo(fcDecimal2, "a").toDouble(), 123.45);
  EXPECT_DOUBLE_EQ(l.rCampo(fcDecimal2, "b").toDouble(), 0.05);
  EXPECT_DOUBLE_EQ(l.rCampo(fcDecimal2, "ausente").toDouble(), 0);
  EXPECT_THROW(l.rCampo(fcDecimal2, "c"), EConvertError);
}

// Field tags match whatever letters fold to theirs, and letters outside the basic plane
// before them shift nothing.
// The strict whole numbers and versions read every form a sound document writes
// (leading zeros, blanks around, a character reference) and refuse the rest naming
// where it stood; the amounts keep their sign and both separators.
TEST(Leitor, NumerosEstritosLeemOQueODocumentoEscreve) {
  struct Inteiro {
    const char* conteudo;
    int lido;  // -1: refused
  };
  // 2147483647 is the largest value a 32-bit int holds, and one more is refused. Empty content
  // reads as 0, whereas a sign, a separator, an inner blank or a letter O is refused.
  for (const Inteiro k : {Inteiro{"100", 100}, Inteiro{"0100", 100}, Inteiro{" 100 ", 100}, Inteiro{"\n107\n", 107},
                          Inteiro{"&#49;00", 100}, Inteiro{"0", 0}, Inteiro{"", 0}, Inteiro{"2147483647", 2147483647},
                          Inteiro{"2147483648", -1}, Inteiro{"10,0", -1}, Inteiro{"1.00", -1}, Inteiro{"+100", -1},
                          Inteiro{"-1", -1}, Inteiro{"1 00", -1}, Inteiro{"1O0", -1}}) {
    SCOPED_TRACE(k.conteudo);
    TLeitor l;
    l.Grupo = QStringLiteral("<ret><cStat>%1</cStat></ret>").arg(QString::fromLatin1(k.conteudo));
    if (k.lido >= 0) {
      EXPECT_EQ(l.rInteiroSoDigitos(u"cStat"), k.lido);
      continue;
    }
    try {
      l.rInteiroSoDigitos(u"cStat");
      // ADD_FAILURE records the failure without leaving the test, so the remaining cases still
      // run.
      ADD_FAILURE();
    } catch (const EConvertError& e) {
      EXPECT_TRUE(e.mensagem().endsWith(QStringLiteral("não é um valor numérico válido (<cStat>)")))
          << e.mensagem().toStdString();
    }
  }
  struct Decimal {
    const char* texto;
    double lido;  // -1: refused
  };
  // The strict decimal needs a digit on each side of the point and takes no sign, comma or
  // exponent. Empty text is refused here, unlike in rInteiroSoDigitos.
  for (const Decimal k : {Decimal{"0.08", 0.08}, Decimal{"00.07", 0.07}, Decimal{" 4.00 ", 4}, Decimal{"1", 1},
                          Decimal{"0,08", -1}, Decimal{"8e-2", -1}, Decimal{"-0.08", -1}, Decimal{".08", -1},
                          Decimal{"0.", -1}, Decimal{"", -1}}) {
    SCOPED_TRACE(k.texto);
    const QString texto = QString::fromLatin1(k.texto);
    // No accepted case is negative, so the sign of the expected value is enough to tell acceptance
    // from refusal.
    if (k.lido >= 0)
      EXPECT_DOUBLE_EQ(KvDecimalEstritoXML(texto, QStringLiteral("versao de <infCFe>")), k.lido);
    else
      EXPECT_THROW(KvDecimalEstritoXML(texto, QStringLiteral("versao de <infCFe>")), EConvertError);
  }
  // The same kinds of text go through rCampo, which is more lenient: it takes a minus sign and a
  // decimal comma, and in 1.234,56 treats the point as a thousands separator.
  for (const auto& [conteudo, valor] : std::initializer_list<std::pair<const char*, double>>{
           {"0.00", 0}, {"10", 10}, {"-0.01", -0.01}, {"1.234,56", 1234.56}, {"-1,5", -1.5}, {" 12.50 ", 12.5}}) {
    SCOPED_TRACE(conteudo);
    TLeitor l;
    l.Grupo = QStringLiteral("<ICMSTot><vNF>%1</vNF></ICMSTot>").arg(QString::fromLatin1(conteudo));
    EXPECT_DOUBLE_EQ(l.rCampo(fcDecimal2, "vNF").toDouble(), valor);
  }
}

TEST(Leitor, TagsCasamEmQualquerCaixa) {
  // Lower-casing alone would not do for the long s, which is already a lower-case letter and
  // becomes "s" only by case folding. The supplementary letters take two UTF-16 units each, so
  // positions counted in letters would be off for the tag after them.
  const struct {
    const char* grupo;
    const char* tag;
    const char* esperado;
  } casos[] = {
      {"<A><VBC>1</VBC></A>", "vBC", "1"},
      {"<A><vbc>2</vbc></A>", "VBC", "2"},
      {"<A><\u017Fig>3</\u017Fig></A>", "sig", "3"},             // long s folds to s
      {"<A><\u212Aey>4</\u212Aey></A>", "key", "4"},             // Kelvin sign folds to k
      {"<A><x>\U00010400\U00010428</x><y>5</y></A>", "y", "5"},  // supplementary letters before the tag
      {"<A><x>\U00010400</x></A>", "x", "\U00010400"},
      {"<A></q><q>6</q></A>", "q", ""},  // closed before it opens: absent
  };
  for (const auto& c : casos) {
    TLeitor l;
    l.Grupo = QString::fromUtf8(c.grupo);
    EXPECT_EQ(l.rCampo(fcTexto, QString::fromUtf8(c.tag)).toString(), QString::fromUtf8(c.esperado)) << c.grupo;
  }
}

TEST(Leitor, TagDeParadaECNPJCPF) {
  TLeitor l;
  l.Grupo = "<ICMS><vBC>1.00</vBC><ICMSCons><vBCSTCons>9.00</vBCSTCons></ICMSCons></ICMS>";
  // The third argument is a stop tag: a field that opens after it counts as absent. vBC stands
  // before ICMSCons and reads 1.00, vBCSTCons stands inside it and reads 0. A stop tag that is not
  // in the group sets no limit.
  EXPECT_DOUBLE_EQ(l.rCampo(fcDecimal2, "vBC", "ICMSCons").toDouble(), 1.0);
  EXPECT_DOUBLE_EQ(l.rCampo(fcDecimal2, "vBCSTCons", "ICMSCons").toDouble(), 0);
  EXPECT_DOUBLE_EQ(l.rCampo(fcDecimal2, "vBCSTCons", "NaoHa").toDouble(), 9.0);
  l.Grupo = "<dest><CPF>52998224725</CPF></dest>";
  EXPECT_EQ(l.rCampoCNPJCPF(), "52998224725");
  // When both tags are present the CNPJ wins; the CPF is read only in the absence of a CNPJ.
  l.Grupo = "<dest><CNPJ>11222333000181</CNPJ><CPF>1</CPF></dest>";
  EXPECT_EQ(l.rCampoCNPJCPF(), "11222333000181");
}

TEST(Leitor, ExtracaoDeGrupos) {
  TLeitor l;
  l.Arquivo =
      "<NFe><infNFe><det nItem=\"1\"><imposto><IPI><cEnq>1</cEnq></IPI></imposto>"
      "<impostoDevol><IPI><vIPIDevol>2</vIPIDevol></IPI></impostoDevol></det>"
      "<det nItem=\"2\"><x>2</x></det></infNFe></NFe>";
  EXPECT_FALSE(l.rExtrai(1, "infNFe").isEmpty());
  // Level 2 searches the text kept for level 1, here infNFe. The last argument is the occurrence,
  // counted from 1.
  EXPECT_TRUE(l.rExtrai(2, "det", "", 1).startsWith("<det nItem=\"1\">"));
  // Searches inside the first det, where two IPI groups exist; the first one is returned.
  EXPECT_EQ(l.rExtrai(3, "IPI"), "<IPI><cEnq>1</cEnq></IPI>");
  // Going back to level 2 works because reading level 3 left the text of level 1 untouched.
  EXPECT_EQ(l.rExtrai(2, "det", "", 2), "<det nItem=\"2\"><x>2</x></det>");
  EXPECT_EQ(l.rExtrai(2, "det", "", 3), "");
  // A failed extraction also empties Grupo, so later reads find nothing and cannot return values
  // of the previous group.
  EXPECT_EQ(l.Grupo, "");
  // Level 0 is the document itself and cannot be a target; 12 is beyond the range of levels.
  EXPECT_THROW(l.rExtrai(0, "det"), EKvListError);
  EXPECT_THROW(l.rExtrai(12, "det"), EKvListError);
  // Level 11 is refused only when a group is found (there is nothing to store it in).
  EXPECT_EQ(l.rExtrai(11, "det"), "");
  // Group names are matched with their case.
  EXPECT_EQ(l.rExtrai(1, "INFNFE"), "");
}

TEST(Leitor, Atributos) {
  TLeitor l;
  l.Grupo =
      "<nfeProc versao=\"4.10\"><NFe><infNFe versao=\"4.00\" Id=\"NFe1\"><ide/></infNFe></NFe>"
      "<protNFe versao='4.00'><infProt Id = ' ID1&amp;2 '></infProt></protNFe></nfeProc>";
  // Without a group the first match in the text wins, here the one on nfeProc. With a group name
  // the value comes from the start tag of that group. The "=" after the attribute name may be
  // given or left out.
  EXPECT_EQ(l.rAtributo("versao="), "4.10");
  EXPECT_EQ(l.rAtributo("versao=", "infNFe"), "4.00");
  // Blanks around the equals sign and single quotes are accepted; the value is then trimmed and
  // its entities decoded.
  EXPECT_EQ(l.rAtributo("Id", "infProt"), "ID1&2");
  EXPECT_EQ(l.rAtributo("naoExiste"), "");
  EXPECT_EQ(l.rAtributo(" "), "");
  // An attribute with no quoted value reads as empty and raises nothing.
  l.Grupo = "<a b=>";
  EXPECT_EQ(l.rAtributo("b"), "");
}

TEST(Leitor, DocumentoDeOutroEmissor) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString caminho = dir.filePath("nota.xml");
  {
    // The inner block closes the file, so its content is on disk before the reader opens it.
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kNotaDeTerceiro);
  }
  TLeitor l;
  ASSERT_TRUE(l.LerArquivo(caminho));
  // Line ends become CR LF on loading, while the namespace prefixes stay in Arquivo. The lookups
  // below use names without a prefix, so the reader has to remove prefixes for its searches.
  EXPECT_TRUE(l.Arquivo.endsWith("</nfe:nfeProc>\r\n"));
  EXPECT_FALSE(l.Arquivo.contains(QRegularExpression("[^\r]\n")));

  // Attributes are looked up in Grupo, which loading alone does not set to the document here, so
  // the test assigns it.
  l.Grupo = l.Arquivo;
  EXPECT_EQ(l.rAtributo("versao=", "infNFe"), "4.00");
  EXPECT_EQ(l.rAtributo("Id=", "infNFe"), "NFe35200511222333000181550010000001231123456796");
  ASSERT_FALSE(l.rExtrai(1, "infNFe").isEmpty());
  ASSERT_FALSE(l.rExtrai(2, "ide").isEmpty());
  EXPECT_EQ(l.rCampo(fcInteiro, "cUF").toInt(), 35);
  EXPECT_EQ(l.rCampo(fcTexto, "natOp").toString(), "Venda de mercadoria adquirida");
  EXPECT_DOUBLE_EQ(l.rCampo(fcDataHora, "dhEmi").toDouble(), dh(2020, 5, 10, 8, 30, 15));
  ASSERT_FALSE(l.rExtrai(2, "emit").isEmpty());
  EXPECT_EQ(l.rCampoCNPJCPF(), "11222333000181");
  EXPECT_EQ(l.rCampo(fcTexto, "xNome").toString(), "Padaria São João & Filhos");
  ASSERT_FALSE(l.rExtrai(3, "enderEmit").isEmpty());
  EXPECT_EQ(l.rCampo(fcTexto, "xMun").toString(), "São Paulo");
  EXPECT_EQ(l.rCampo(fcInteiro, "cMun").toInt(), 3550308);
  ASSERT_FALSE(l.rExtrai(2, "dest").isEmpty());
  EXPECT_EQ(l.rCampoCNPJCPF(), "52998224725");
  // A self-closing tag has no separate end tag, so it is not extracted as a group.
  EXPECT_EQ(l.rExtrai(3, "enderDest"), "");  // empty optional group
  QList<double> valores;
  // The empty result for the occurrence after the last ends the loop. Each successful call also
  // makes that item the current Grupo, which the two reads in the body rely on.
  for (int i = 1; !l.rExtrai(2, "det", "", i).isEmpty(); ++i) {
    EXPECT_EQ(l.rAtributo("nItem="), QString::number(i));
    valores << l.rCampo(fcDecimal2, "vProd").toDouble();
  }
  EXPECT_EQ(valores, (QList<double>{10.5, 1234.56}));

  // The same document without declaration encoding, written in Latin-1.
  {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // In Latin-1 the "ã" of "São" is the single byte E3 followed by a plain "o", which is not
    // valid UTF-8. With no encoding declared, the reader must recognise this and still return the
    // right accents.
    f.write(QString::fromUtf8(kNotaDeTerceiro).replace(" encoding=\"UTF-8\"", "").toLatin1());
  }
  ASSERT_TRUE(l.LerArquivo(caminho));
  // A level is a storage place, not a depth in the XML: emit can be cut from the whole document at
  // level 1. Reusing the same reader also shows that the second loading replaced the first
  // document.
  ASSERT_FALSE(l.rExtrai(1, "emit").isEmpty());
  EXPECT_EQ(l.rCampo(fcTexto, "xNome").toString(), "Padaria São João & Filhos");

  EXPECT_THROW(l.LerArquivo(dir.filePath("nao-existe.xml")), EKvErro);
}

// ---------------------------------------------------------------------------------
// The reader finds what plain searches of the text find
// ---------------------------------------------------------------------------------

namespace {

// The searches of the reader written plainly on the text, as the rules state them: the
// reference the reader's results are compared with.
namespace busca {

QString semPrefixos(const QString& xml) {
  // Removes one prefix per tag, and only when a letter or underscore follows the colon. <a:b:x>
  // becomes <b:x>, since the search goes on behind the replaced part. The captured slash is put
  // back so that end tags remain end tags.
  static const QRegularExpression prefixo(QStringLiteral("<(/?)[A-Za-z_][A-Za-z0-9_.\\-]*:(?=[A-Za-z_])"));
  return QString(xml).replace(prefixo, QStringLiteral("<\\1"));
}

// The text as an XML parser reads it: comments, processing instructions and the
// document type declaration removed, CDATA sections as escaped text, tags without
// blanks before ">" or around "=" and with one space before each attribute.
QString comoLido(const QString& xml) {
  const QString b = QStringLiteral("[ \\t\\r\\n]");
  const QString nome = QStringLiteral("[^ \\t\\r\\n<>/=\"']+");
  const QString valor = QStringLiteral("(?:\"[^\"<]*\"|'[^'<]*')");
  // One pass with ordered alternatives. Comments and CDATA sections match as a whole, so tags
  // inside them are never taken for markup. The captures are 1 CDATA content, 2 end tag name, 3
  // start tag name, 4 its attributes and 5 the self-closing slash.
  static const QRegularExpression marcacao("(?s)<!--.*?-->|<!\\[CDATA\\[(.*?)\\]\\]>|<!DOCTYPE[^\\[>]*(?:\\[.*?\\]" +
                                           b + "*)?>|<\\?.*?\\?>|</(" + nome + ")" + b +
                                           "*>|<([^ \\t\\r\\n<>/=\"'!?][^ \\t\\r\\n<>/=\"']*)((?:" + b + "+" + nome +
                                           b + "*=" + b + "*" + valor + ")*)" + b + "*(/?)>");
  static const QRegularExpression atributo(b + "+(" + nome + ")" + b + "*=" + b + "*(" + valor + ")");
  QString r;
  qsizetype copiado = 0;
  for (const QRegularExpressionMatch& m : marcacao.globalMatch(xml)) {
    // Text between matches is copied unchanged, and that includes malformed tags, which match no
    // alternative. Comments, processing instructions and the document type match but enter no
    // branch below, and so disappear.
    r += xml.mid(copiado, m.capturedStart() - copiado);
    copiado = m.capturedEnd();
    // The start position tells a capture that took part from one that did not. An empty CDATA
    // section captures an empty text, which the text alone could not distinguish.
    if (m.capturedStart(1) >= 0) {
      // The ampersand has to be replaced first; later it would also change the one in "&lt;" and
      // escape it twice.
      r += m.captured(1).replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;");
    } else if (m.capturedStart(2) >= 0) {
      r += "</" + m.captured(2) + ">";
    } else if (m.capturedStart(3) >= 0) {
      r += "<" + m.captured(3);
      // Rebuilds each attribute with one space before it and none around the equals sign, so <det
      // nItem = "1" > becomes <det nItem="1">. The quotes are part of the captured value and stay
      // as they were.
      for (const QRegularExpressionMatch& a : atributo.globalMatch(m.captured(4)))
        r += " " + a.captured(1) + "=" + a.captured(2);
      r += m.captured(5) + ">";
    }
  }
  return r + xml.mid(copiado);
}

QString extrai(QString t, const QString& ini, QString fim, int ocorrencia) {
  if (fim.isEmpty()) fim = ini;
  const QString fecho = "</" + fim + ">";
  // Occurrences are counted by end tags: for the third one, the text is dropped up to and
  // including the second end tag. If there is none, the name length plus two characters still go,
  // five for "det", and the reader has to agree.
  for (int i = 1; i < ocorrencia; ++i) {
    const qsizetype p = t.indexOf(fecho);
    t = t.mid(p >= 0 ? p + fecho.size() : fim.size() + 2);
  }
  // The normal end tag is preferred; the form with a colon after the name counts only when the
  // normal one is nowhere in the text.
  auto fechamento = [&](const QString& x) {
    const qsizetype p = x.indexOf(fecho);
    return p >= 0 ? p : x.indexOf("</" + fim + ":");
  };
  // Cuts the text one character behind the first end tag. In "</det><det>1</det>" the start tag
  // falls outside the cut, so occurrence 1 is empty and only occurrence 2 finds the group.
  t = t.left(fechamento(t) + 1 + fim.size() + 3);
  qsizetype s = -1;
  // The character after the name keeps "ICMS" from matching "ICMSCons". The forms are tried in
  // turn over the whole text, so a bare <det> wins over an earlier <det nItem="1">.
  for (const char* forma : {">", " ", "\r", "\n", "\t", ":"})
    if (s < 0) s = t.indexOf("<" + ini + QLatin1String(forma));
  if (s < 0) return QString();
  t = t.mid(s);
  // Searches again because cutting off the text before the start tag moved the position of the end
  // tag.
  const qsizetype c = fechamento(t);
  if (c < 0) return QString();
  QString r = t.left(c + fim.size() + 3);
  while (!r.isEmpty() && r.back().unicode() <= 32) r.chop(1);
  return r;
}

// The content of the tag as found (no decoding), tags compared in lower case (the
// documents here are ASCII).
QString campo(const QString& grupoLido, const QString& tagParam, const QString& paradaParam) {
  // Markup is normalised before prefixes are removed, so that CDATA content is already escaped and
  // its "<" cannot be taken for a prefixed tag.
  const QString grupo = semPrefixos(comoLido(grupoLido));
  const QString dobrado = grupo.toLower();
  const QString tag = tagParam.trimmed().toLower(), parada = paradaParam.trimmed().toLower();
  // Positions count from 1, and 0 means not found, thanks to the +1 on the -1 of indexOf.
  const qsizetype ini = dobrado.indexOf("<" + tag + ">") + 1, fim = dobrado.indexOf("</" + tag + ">") + 1;
  qsizetype limite = fim;
  if (!parada.isEmpty()) {
    limite = dobrado.indexOf("<" + parada + ">") + 1;
    // A stop tag that is missing must not restrict anything, so the limit is set equal to the
    // start and passes the check below.
    if (limite == 0) limite = ini;
  }
  // True when the field opens after the stop tag or, with no stop tag, when its end tag comes
  // before its start tag. Both count as absent.
  if (limite < ini) return QString();
  qsizetype de = 1;
  // A bare start tag puts the content right behind it. Otherwise the tag may carry attributes, and
  // the content begins after the last ">" before the limit. In <a b="1">7</a> the limit is 11, the
  // ">" stands at index 8, so de is 10 and the single character "7" is taken.
  if (ini > 0) de = ini + tag.size() + 2;
  else if (limite > 1 && grupo.lastIndexOf('>', limite - 2) >= 0) de = grupo.lastIndexOf('>', limite - 2) + 2;
  return fim - de > 0 ? kvfiscal::Aparar(grupo.mid(de - 1, fim - de)) : QString();
}

}  // namespace busca

// A text made of tags of a few names (some differing only in letter case, some with a
// prefix or two, attributes, line breaks and tabs after the name, self-closing, left
// open, closed with a prefix-like ":" or with blanks) and short contents, comments and
// processing instructions among them: mostly nested elements, now and then a loose tag.
QString documentoAleatorio(std::mt19937& g, int profundidade = 0) {
  static const char* const nomes[] = {"det", "DET", "prod", "vBC", "VBC", "vbc", "ICMS", "ICMSCons", "x", "total"};
  // The repeated empty entries leave four tags in seven without a prefix. "a:b:" tests that only
  // the first of two is removed.
  static const char* const prefixos[] = {"", "", "", "", "nfe:", "a:b:", "_p.1-x:"};
  static const char* const conteudos[] = {"",
                                          "1.50",
                                          " 2,5 ",
                                          "A &amp; B",
                                          "\r\n",
                                          "<![CDATA[<x>]]>",
                                          "7",
                                          ">",
                                          "<!-- <vBC>9</vBC> -->",
                                          "1<!-- x -->2",
                                          "<?pi <x>?>"};
  auto um = [&g](auto& lista) { return lista[g() % std::size(lista)]; };
  QString t;
  const int n = 1 + int(g() % (profundidade == 0 ? 8 : 4));
  for (int i = 0; i < n; ++i) {
    const QString nome = QLatin1String(um(prefixos)) + QLatin1String(um(nomes));
    // Four of the fourteen outcomes give loose pieces or bare content; the other ten give an
    // element with a start and an end tag.
    switch (g() % 14) {
      case 0:
        t += "</" + nome + (g() % 2 ? ">" : ":1>");  // a loose end tag
        break;
      case 1:
        t += "<" + nome + "/>";
        break;
      case 2:
        t += "<" + nome + ">";  // left open
        break;
      case 3:
        t += QLatin1String(um(conteudos));
        break;
      default: {
        static const char* const aposNome[] = {">",           ">",   ">",  " nItem=\"1\">",   " nItem=\"2\">",
                                               "\r\n a='1'>", "\t>", " >", " nItem = \"1\" >"};
        t += "<" + nome + QLatin1String(um(aposNome));
        // Nesting stops at depth 3, which keeps the recursion finite. Above that, about half of
        // the elements hold further elements and the others a short content.
        t += profundidade < 3 && g() % 2 ? documentoAleatorio(g, profundidade + 1)
                                         : QString(QLatin1String(um(conteudos)));
        // About one end tag in eight gets a newly drawn name, which leaves elements badly closed,
        // and one in six has blanks before its ">".
        t += "</" + (g() % 8 ? nome : QLatin1String(um(prefixos)) + QLatin1String(um(nomes))) +
             (g() % 6 ? ">" : " \r\n>");
      }
    }
  }
  return t;
}

// A name of a tag of the text, or one of the others.
QString umNome(std::mt19937& g, const QString& texto, const QStringList& outros) {
  // The name stops at a colon, so the texts passed in should have their prefixes removed for it to
  // give the element name; otherwise it gives the prefix.
  static const QRegularExpression tag(QStringLiteral("</?([^ >\r\n\t:/<]+)"));
  QStringList nomes;
  for (const QRegularExpressionMatch& m : tag.globalMatch(texto)) nomes << m.captured(1);
  // About one name in four comes from the fixed list even when the text has tags, so that searches
  // with no result are tested as well.
  if (nomes.isEmpty() || g() % 4 == 0) return outros[int(g() % outros.size())];
  return nomes[int(g() % nomes.size())];
}

}  // namespace

TEST(Leitor, AchaOQueABuscaNoTextoAcha) {
  // The fixed seed repeats the same number sequence in each run, so a failing document can be
  // produced again.
  std::mt19937 g(20240315);
  const QStringList tags = {"det", "DET", "prod", "vBC", "ICMS", "x", "det nItem=\"2\"", "x a", "", "/x"};
  const QStringList campos = {"vBC", "vbc", " VBC ", "x", "ICMSCons", "total", "y", "x a", "/x", ""};
  for (int doc = 0; doc < 1500; ++doc) {
    TLeitor l;
    l.Arquivo = documentoAleatorio(g);
    // Mirrors the reader's stored levels: index 0 is the normalised document and the others start
    // empty. A query at level n searches entry n - 1 on both sides.
    QString niveis[4] = {busca::semPrefixos(busca::comoLido(l.Arquivo))};
    for (int consulta = 0; consulta < 12; ++consulta) {
      const int nivel = 1 + int(g() % 3);
      QString ini = umNome(g, niveis[nivel - 1], tags);
      if (g() % 6 == 0) ini += QStringLiteral(" nItem=\"%1\"").arg(g() % 2 + 1);
      const QString fim = g() % 4 == 0 ? umNome(g, niveis[nivel - 1], tags) : QString();
      const int ocorrencia = 1 + int(g() % 3);
      const QString esperado = busca::extrai(niveis[nivel - 1], ini, fim, ocorrencia);
      const QString grupo = l.rExtrai(nivel, ini, fim, ocorrencia);
      ASSERT_EQ(grupo.toStdString(), esperado.toStdString())
          << l.Arquivo.toStdString() << " | " << nivel << " " << ini.toStdString() << "/" << fim.toStdString() << " #"
          << ocorrencia;
      ASSERT_EQ(l.Grupo, esperado);
      // Only a successful extraction replaces the stored level. After a failure the reader's Grupo
      // is empty, but deeper queries go on using the text found earlier.
      if (!esperado.isEmpty()) niveis[nivel] = esperado;
      // Now and then a group the caller sets: the whole document, or a level read before.
      if (g() % 5 == 0) l.Grupo = g() % 2 ? l.Arquivo : niveis[g() % 4];
      // Grupo may now be raw text, a stored level or empty. The reference normalises its input
      // itself, so both sides start from the same string.
      for (int c = 0; c < 4; ++c) {
        const QString tag = umNome(g, l.Grupo, campos);
        const QString parada = g() % 3 == 0 ? umNome(g, l.Grupo, campos) : QString();
        ASSERT_EQ(l.rCampo(fcDigitos, tag, parada).toString().toStdString(),
                  busca::campo(l.Grupo, tag, parada).toStdString())
            << l.Grupo.toStdString() << " | " << tag.toStdString() << " / " << parada.toStdString();
      }
    }
  }
}

TEST(Leitor, PrefixosRemovidosComoAExpressaoRegular) {
  std::mt19937 g(7);
  for (int i = 0; i < 500; ++i) {
    // The added tail holds the edge forms: <:x>, <a:> and <1:b> have no valid prefix or nothing
    // behind it and stay, </_:c> becomes </c>, and <a.b-c:d:e> loses only its first part and
    // becomes <d:e>.
    const QString t = documentoAleatorio(g) + "<:x><a:><1:b></_:c><a.b-c:d:e>";
    EXPECT_EQ(KvRemoverPrefixosXML(t).toStdString(), busca::semPrefixos(t).toStdString());
  }
}
