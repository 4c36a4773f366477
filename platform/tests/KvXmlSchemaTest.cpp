/*
 * Checks that XML is validated against an XSD with findings in Portuguese, one per line, and that
 * markup with too many attributes is refused before it is parsed. The schema tests share a fixture
 * that writes a small schema to a temporary folder, then call KvXmlSchema::validar and compare the
 * result and the list of findings. The attribute tests build texts with a chosen number of
 * attributes, in elements or in a document type, and run them through the document readers and
 * through ExcessoDeAtributosXml, whose empty answer means the text may be read.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/KvXmlAtributos.h"
#include "platform/KvXmlSchema.h"
#include "tests/support/KvTestPaths.h"

using kv::KvXmlSchema;

// GoogleTest finds PrintTo through the namespace of the argument's type, so it has to be declared
// where QString lives; these macros open that namespace when Qt is built with one and expand to
// nothing otherwise. With it, a failed comparison prints the text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// Each element breaks in its own way: cliente by length (2 to 10 characters), uf by a closed list,
// valor by a pattern with a point and two decimals. The sequence fixes their order and versao is
// required, so the tests can provoke one kind of finding at a time.
const char* const kEsquemaPedido = R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns="urn:kv:pedido"
           targetNamespace="urn:kv:pedido" elementFormDefault="qualified">
  <xs:element name="pedido">
    <xs:complexType>
      <xs:sequence>
        <xs:element name="cliente">
          <xs:simpleType>
            <xs:restriction base="xs:string"><xs:minLength value="2"/><xs:maxLength value="10"/></xs:restriction>
          </xs:simpleType>
        </xs:element>
        <xs:element name="uf">
          <xs:simpleType>
            <xs:restriction base="xs:string"><xs:enumeration value="SP"/><xs:enumeration value="RJ"/></xs:restriction>
          </xs:simpleType>
        </xs:element>
        <xs:element name="valor">
          <xs:simpleType>
            <xs:restriction base="xs:string"><xs:pattern value="[0-9]{1,13}\.[0-9]{2}"/></xs:restriction>
          </xs:simpleType>
        </xs:element>
      </xs:sequence>
      <xs:attribute name="versao" type="xs:string" use="required"/>
    </xs:complexType>
  </xs:element>
</xs:schema>
)";

// GoogleTest builds a new fixture for each test, so each has its own folder and schema file and
// may rewrite the schema without disturbing the others. The folder is deleted with the fixture.
class XmlSchemaTeste : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(pasta_.isValid());
    xsd_ = pasta_.filePath(QStringLiteral("pedido.xsd"));
    gravar(xsd_, kEsquemaPedido);
  }
  // The file is closed, and so flushed, when f goes out of scope, before the validator opens it. A
  // failed ASSERT here leaves this function but not the test that called it.
  static void gravar(const QString& caminho, const QByteArray& texto) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto);
  }
  QTemporaryDir pasta_;
  QString xsd_;
};

TEST_F(XmlSchemaTeste, ValidDocumentPassesWithoutFindings) {
  // The list starts with an old entry to show that a call clears it, even when the document is
  // valid and adds nothing.
  QStringList erros{QStringLiteral("resto")};
  EXPECT_TRUE(
      KvXmlSchema::validar(QStringLiteral("<pedido xmlns=\"urn:kv:pedido\" versao=\"1\"><cliente>Zé Ávila</cliente>"
                                          "<uf>SP</uf><valor>10.50</valor></pedido>"),
                           xsd_, &erros));
  EXPECT_TRUE(erros.isEmpty());
}

TEST_F(XmlSchemaTeste, EveryFindingIsOnePortugueseLineWithItsLineNumber) {
  const QString xml = QStringLiteral(
      "<?xml version=\"1.0\"?>\n"
      "<pedido xmlns=\"urn:kv:pedido\">\n"
      "  <cliente>Nome comprido demais</cliente>\n"
      "  <uf>MG</uf>\n"
      "  <valor>10,5</valor>\n"
      "</pedido>\n");
  QStringList erros;
  EXPECT_FALSE(KvXmlSchema::validar(xml, xsd_, &erros));
  // One fault must give one finding, in document order. This is an ASSERT because the lines below
  // index the list.
  ASSERT_EQ(erros.size(), 4) << erros.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(erros[0],
            QStringLiteral("Linha 2: Elemento 'pedido': o atributo 'versao' é obrigatório e não foi informado."));
  EXPECT_EQ(erros[1], QStringLiteral("Linha 3: Elemento 'cliente': o conteúdo tem tamanho 20, "
                                     "acima do máximo permitido de 10."));
  // The beginning is enough here; the rest of the wording is left free to change without breaking
  // the test.
  EXPECT_TRUE(erros[2].startsWith(QStringLiteral("Linha 4: Elemento 'uf': o valor 'MG' não está entre os permitidos")));
  EXPECT_TRUE(erros[3].startsWith(QStringLiteral("Linha 5: Elemento 'valor': o valor '10,5' não atende ao formato")));
}

TEST_F(XmlSchemaTeste, OrderAndMissingElementsAreNamedWithoutTheNamespace) {
  QStringList erros;
  // Both elements are valid by themselves but swapped, so the finding is about the place of uf and
  // names cliente as the element expected there.
  EXPECT_FALSE(KvXmlSchema::validar(
      QStringLiteral("<pedido xmlns=\"urn:kv:pedido\" versao=\"1\"><uf>SP</uf><cliente>Ana</cliente></pedido>"), xsd_,
      &erros));
  ASSERT_FALSE(erros.isEmpty());
  EXPECT_EQ(erros[0], QStringLiteral("Linha 1: Elemento 'uf': elemento não esperado neste lugar; esperado: cliente."));
  // The schema's elements belong to a namespace, but no finding may show its address to the user.
  EXPECT_FALSE(erros.join(QString()).contains(QStringLiteral("urn:kv")));
}

TEST_F(XmlSchemaTeste, BrokenOrMissingInputsAreReportedNotCrashed) {
  QStringList erros;
  EXPECT_FALSE(
      KvXmlSchema::validar(QStringLiteral("<pedido xmlns=\"urn:kv:pedido\">\n<cliente>x</pedido>"), xsd_, &erros));
  ASSERT_FALSE(erros.isEmpty());
  EXPECT_TRUE(erros[0].startsWith(QStringLiteral("Linha 2: a marca de abertura 'cliente'"))) << erros[0].toStdString();

  EXPECT_FALSE(KvXmlSchema::validar(QString(), xsd_, &erros));
  EXPECT_FALSE(erros.isEmpty());

  EXPECT_FALSE(KvXmlSchema::validar(QStringLiteral("<a/>"), pasta_.filePath(QStringLiteral("nao-existe.xsd")), &erros));
  // The same list has been through the calls above, so a size of one also shows that their
  // findings were cleared.
  ASSERT_EQ(erros.size(), 1);
  EXPECT_TRUE(erros[0].startsWith(QStringLiteral("Arquivo de esquema não encontrado: ")));

  const QString ruim = pasta_.filePath(QStringLiteral("ruim.xsd"));
  // A top-level xs:element needs a name. This file is well-formed XML but no valid schema, and the
  // finding must blame the schema rather than the document.
  gravar(ruim, "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element/></xs:schema>");
  EXPECT_FALSE(KvXmlSchema::validar(QStringLiteral("<a/>"), ruim, &erros));
  ASSERT_FALSE(erros.isEmpty());
  EXPECT_TRUE(erros[0].startsWith(QStringLiteral("Esquema inválido: ")));
}

TEST_F(XmlSchemaTeste, ExternalEntitiesAreNotExpanded) {
  // The entity stands where only "SP" or "RJ" are accepted: an expanded file
  // would show up in the finding on that element.
  const QString segredo = pasta_.filePath(QStringLiteral("segredo.txt"));
  // The file exists and can be read, so an expansion would succeed and put its text in uf, where
  // the enumeration would quote it in a finding.
  gravar(segredo, "SEGREDO");
  const QString xml = QStringLiteral(
                          "<?xml version=\"1.0\"?>\n<!DOCTYPE pedido [<!ENTITY e SYSTEM \"file://%1\">]>\n"
                          "<pedido xmlns=\"urn:kv:pedido\" versao=\"1\"><cliente>Ana</cliente>"
                          "<uf>&e;</uf><valor>1.00</valor></pedido>")
                          .arg(segredo);
  QStringList erros;
  EXPECT_FALSE(KvXmlSchema::validar(xml, xsd_, &erros));
  ASSERT_EQ(erros.size(), 1) << erros.join(QLatin1Char('\n')).toStdString();
  // Left as a reference, the entity stops the check on its line; the file's text
  // never reaches the finding.
  EXPECT_EQ(erros[0], QStringLiteral("Linha 3: o documento usa entidades declaradas nele mesmo, que não são aceitas; "
                                     "escreva o texto sem entidades."));
}

TEST_F(XmlSchemaTeste, BytesFollowTheirDeclaredEncoding) {
  // The byte E3 is ã in ISO-8859-1 but, followed by a plain o, is not valid UTF-8, so the document
  // passes only if its declared encoding is honoured. The bytes go in through validarBytes because
  // a QString would already have been decoded.
  QByteArray latin1 =
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><pedido xmlns=\"urn:kv:pedido\" versao=\"1\">"
      "<cliente>Jo\xE3o</cliente><uf>RJ</uf><valor>0.01</valor></pedido>";
  QStringList erros;
  EXPECT_TRUE(KvXmlSchema::validarBytes(latin1, xsd_, &erros)) << erros.join(QLatin1Char('\n')).toStdString();
}

TEST_F(XmlSchemaTeste, SchemaChangedOnDiskIsParsedAgain) {
  const QString xml = QStringLiteral(
      "<pedido xmlns=\"urn:kv:pedido\" versao=\"1\"><cliente>Ana</cliente>"
      "<uf>MG</uf><valor>1.00</valor></pedido>");
  // The first call reads the schema as written by SetUp, which refuses MG. It also runs without a
  // list, since the findings are optional.
  EXPECT_FALSE(KvXmlSchema::validar(xml, xsd_));
  QByteArray novo(kEsquemaPedido);
  novo.replace("<xs:enumeration value=\"RJ\"/>", "<xs:enumeration value=\"RJ\"/><xs:enumeration value=\"MG\"/>");
  // Same path, new content: a schema kept from the first call and looked up by path alone would go
  // on refusing MG.
  gravar(xsd_, novo);
  EXPECT_TRUE(KvXmlSchema::validar(xml, xsd_));
}

TEST_F(XmlSchemaTeste, ConcurrentCallersGetTheirOwnFindings) {
  // The threads count their failures here and the main thread checks the total after joining them.
  std::atomic<int> falhas{0};
  std::vector<std::thread> linhas;
  for (int t = 0; t < 4; ++t) {
    // t is captured by value because the loop changes it while the threads run; the other captures
    // are references, which stay good because the threads are joined before the test ends.
    linhas.emplace_back([&, t] {
      for (int i = 0; i < 25; ++i) {
        // At the same i, neighbouring threads expect opposite results, so a finding that leaked
        // from one call to another would show up as a wrong count. Thread 0 starts with a valid
        // document, thread 1 with an invalid one.
        const bool deveValer = (i + t) % 2 == 0;
        const QString uf = deveValer ? QStringLiteral("SP") : QStringLiteral("XX");
        QStringList erros;
        const bool ok =
            KvXmlSchema::validar(QStringLiteral("<pedido xmlns=\"urn:kv:pedido\" versao=\"1\"><cliente>Ana</cliente>"
                                                "<uf>%1</uf><valor>1.00</valor></pedido>")
                                     .arg(uf),
                                 xsd_, &erros);
        if (ok != deveValer || erros.size() != (deveValer ? 0 : 1)) ++falhas;
      }
    });
  }
  for (auto& l : linhas) l.join();
  EXPECT_EQ(falhas.load(), 0);
}

TEST(XmlSchemaOficial, StatusRequestAgainstTheOfficialSchema) {
  // The macro declares xsd with the path of the official schema, which lives among the shared
  // files rather than in this test.
  KV_REQUER_COMPARTILHADO(xsd, "schemas/nfe/PL_009_V4/consStatServ_v4.00.xsd");
  QStringList erros;
  EXPECT_TRUE(
      KvXmlSchema::validar(QStringLiteral("<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                                          "<tpAmb>2</tpAmb><cUF>35</cUF><xServ>STATUS</xServ></consStatServ>"),
                           xsd, &erros))
      << erros.join(QLatin1Char('\n')).toStdString();
  // The same request with tpAmb changed from 2 to 3, so the one finding can only be about that
  // value.
  EXPECT_FALSE(
      KvXmlSchema::validar(QStringLiteral("<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                                          "<tpAmb>3</tpAmb><cUF>35</cUF><xServ>STATUS</xServ></consStatServ>"),
                           xsd, &erros));
  ASSERT_EQ(erros.size(), 1);
  EXPECT_TRUE(
      erros[0].startsWith(QStringLiteral("Linha 1: Elemento 'tpAmb': o valor '3' não está entre os permitidos")));
}

}  // namespace

namespace {
// An element with N attributes inside the root.
QByteArray comAtributos(int N, const QByteArray& Antes = QByteArray()) {
  QByteArray b = Antes + "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">\n<infNFe";
  for (int i = 0; i < N; ++i) b += " a" + QByteArray::number(i) + "=\"1\"";
  return b + "/></NFe>";
}
}  // namespace

// An element with attributes by the thousand held the parser for minutes (its
// check of each attribute against the ones before is quadratic): it is refused
// by one pass over the markup before any parser sees it, naming the element, its
// line and its count. What only looks like attributes (a comment, a CDATA
// section, an "=" in a quoted value) does not count.
TEST(XmlAtributos, ElementoComAtributosDemaisERecusadoAntesDeLido) {
  QStringList erros;
  EXPECT_EQ(kv::KvXmlSchema::lerDocumento(comAtributos(200000), nullptr, &erros), nullptr);
  EXPECT_EQ(erros, QStringList(QStringLiteral("o elemento <infNFe> da linha 2 tem 200000 atributos, mais do que um "
                                              "documento fiscal traz (até 64): o documento foi recusado sem ser lido")));
  // The attributes in an entity's text, which the parser reads where the entity
  // is used, and the line of the entity's declaration.
  erros.clear();
  // The entity's value is written between double quotes, so those of the attributes are turned
  // into single ones; otherwise the value would end at the first of them.
  EXPECT_EQ(kv::KvXmlSchema::lerDocumento("<?xml version=\"1.0\"?>\n<!DOCTYPE NFe [<!ENTITY e \"" +
                                              comAtributos(40000).replace('"', '\'') + "\">]><a>&e;</a>",
                                          nullptr, &erros),
            nullptr);
  // value(0) gives an empty string when the list is empty, so a missing finding fails the
  // comparison instead of stopping the program.
  EXPECT_TRUE(erros.value(0).startsWith(u"a declaração da linha 2 traz um texto de ")) << qPrintable(erros.value(0));
  kv::KvXmlSchema::DocumentoDelimitado d;
  // The list still holds the finding about the entity, so this also shows that the call replaces
  // what was there.
  EXPECT_FALSE(kv::KvXmlSchema::delimitarDocumento(comAtributos(100000), {"infNFe"}, d, &erros));
  EXPECT_TRUE(erros.value(0).startsWith(u"o elemento <infNFe> da linha 2 tem 100000 atributos")) << qPrintable(erros.value(0));

  // 64 and 65 pin the limit from both sides. In the comment case mid(60) drops the root, the name
  // infNFe and the beginning of a0, which leaves 99 whole attributes that must not count. One
  // entity spells its markup with character references, where &#60; is "<" and &#39; is an
  // apostrophe, so it becomes an element of 65 attributes once expanded. The last case has lone
  // quotes in a comment and an instruction, which must not be taken for the start of a value.
  struct Caso {
    const char* nome;
    QByteArray xml;
    bool recusado;
  } casos[] = {
      {"64", comAtributos(64), false},
      {"65", comAtributos(65), true},
      {"num comentário", "<!-- <x" + comAtributos(100).mid(60) + " -->" + comAtributos(3), false},
      {"numa seção CDATA", "<a><![CDATA[<x" + QByteArray(200, '=') + "]]></a>", false},
      {"num valor entre aspas", "<a b=\"" + QByteArray(200, '=') + "\" c='" + QByteArray(200, '=') + "'/>", false},
      {"numa instrução", "<?x " + QByteArray(200, '=') + "?><a/>", false},
      {"depois da declaração", comAtributos(65, "<?xml version=\"1.0\"?>"), true},
      {"numa entidade declarada", "<!DOCTYPE NFe [<!ENTITY e \"" + comAtributos(65).replace('"', '\'') + "\">]><a>&e;</a>",
       true},
      {"numa entidade que os escreve como referências",
       "<!DOCTYPE a [<!ENTITY e '&#60;x" + QByteArray(" a=&#39;&#39;").repeated(65) + "/&#62;'>]><a>&e;</a>", true},
      {"entidade curta, comentário e instrução no DTD",
       "<!DOCTYPE a [<!-- it's \" --><?x y='?><!ENTITY e 'ok'>]>\n" + comAtributos(3), false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // An answer that is not empty is a refusal. The bytes and the decoded text must get the same
    // verdict.
    EXPECT_EQ(!kv::ExcessoDeAtributosXml(c.xml).isEmpty(), c.recusado);
    EXPECT_EQ(!kv::ExcessoDeAtributosXml(QString::fromUtf8(c.xml)).isEmpty(), c.recusado);
  }
  // The same text in UTF-16 with its byte order mark.
  const QString largo = QString::fromUtf8(comAtributos(100));
  // FF FE marks little-endian UTF-16. The units are copied in the machine's own order, so the mark
  // is true on a little-endian machine; size() counts units of two bytes, hence the doubling.
  QByteArray utf16("\xFF\xFE");
  utf16.append(reinterpret_cast<const char*>(largo.utf16()), largo.size() * 2);
  EXPECT_TRUE(kv::ExcessoDeAtributosXml(utf16).startsWith(u"o elemento <infNFe> da linha 2 tem 100 atributos"));
}

namespace {
// A document type that declares N attributes of the root, with their values
// ("a0 CDATA '1'") or without ("a0 CDATA #IMPLIED").
QByteArray comDeclaracaoDeAtributos(int N, const QByteArray& Definicao = "CDATA '1'") {
  QByteArray b = "<?xml version=\"1.0\"?>\n<!DOCTYPE NFe [\n<!ATTLIST NFe";
  for (int i = 0; i < N; ++i) b += " a" + QByteArray::number(i) + " " + Definicao;
  return b + ">\n]>\n<NFe/>";
}
}  // namespace

// The attributes a document type declares with their values are added by the
// parser to every element they name, each checked against the ones before (and
// those it declares are listed one by one): a text declaring them by the
// thousand is refused before any parser sees it, as an element carrying them
// is. So is a reference to a parameter entity between the declarations, whose
// text (its characters written as references) may declare them out of sight.
TEST(XmlAtributos, DeclaracaoDeAtributosDemaisERecusadaAntesDeLida) {
  // The clock covers both refusals below. A check whose cost grew with the square of 100000
  // attributes would go far past the two seconds allowed.
  QElapsedTimer relogio;
  relogio.start();
  QStringList erros;
  EXPECT_EQ(kv::KvXmlSchema::lerDocumento(comDeclaracaoDeAtributos(100000), nullptr, &erros), nullptr);
  EXPECT_EQ(erros, QStringList(QStringLiteral("a declaração de tipo da linha 2 declara 100000 atributos, mais do que "
                                              "um documento fiscal traz (até 64): o documento foi recusado sem ser "
                                              "lido")));
  kv::KvXmlSchema::DocumentoDelimitado d;
  // Attributes declared without a value count too, although the parser would not add them to the
  // element.
  EXPECT_FALSE(kv::KvXmlSchema::delimitarDocumento(comDeclaracaoDeAtributos(100000, "CDATA #IMPLIED"), {"NFe"}, d, &erros));
  EXPECT_TRUE(erros.value(0).startsWith(u"a declaração de tipo da linha 2 declara 100000 atributos"))
      << qPrintable(erros.value(0));
  EXPECT_LT(relogio.elapsed(), 2000);

  // The declarations, in as many ATTLISTs, add up.
  QByteArray emPartes = "<!DOCTYPE NFe [";
  // One attribute in each of 65 declarations: a count that started again at each ATTLIST would see
  // one at a time and accept the text.
  for (int i = 0; i < 65; ++i) emPartes += "<!ATTLIST NFe a" + QByteArray::number(i) + " CDATA #FIXED \"1\">";
  emPartes += "]><NFe/>";
  // Once %p; is replaced, the references become a whole ATTLIST. It declares a single attribute,
  // far below the limit, so the refusal is for the reference itself.
  const QByteArray entidades = "<!DOCTYPE a [<!ENTITY % p '&#60;!ATTLIST a b CDATA \"1\"&#62;'>%p;]><a/>";
  // A keyword such as #IMPLIED inside a quoted value is plain text, and so are quotes of the other
  // kind. A parameter entity that is declared but not referred to brings nothing in, so it is
  // accepted.
  struct Caso {
    const char* nome;
    QByteArray xml;
    bool recusado;
  } casos[] = {
      {"64 declarados", comDeclaracaoDeAtributos(64), false},
      {"65 declarados", comDeclaracaoDeAtributos(65), true},
      {"65 sem valor", comDeclaracaoDeAtributos(65, "CDATA #REQUIRED"), true},
      {"65 enumerados", comDeclaracaoDeAtributos(65, "(s|n) 's'"), true},
      {"em 65 declarações", emPartes, true},
      {"valor com # e aspas da outra espécie", "<!DOCTYPE a [<!ATTLIST a b CDATA '#IMPLIED \"x\"'>]><a/>", false},
      {"entidade de parâmetro referida", entidades, true},
      {"entidade de parâmetro só declarada", "<!DOCTYPE a [<!ENTITY % p 'x'>]><a/>", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(!kv::ExcessoDeAtributosXml(c.xml).isEmpty(), c.recusado) << qPrintable(kv::ExcessoDeAtributosXml(c.xml));
    EXPECT_EQ(!kv::ExcessoDeAtributosXml(QString::fromUtf8(c.xml)).isEmpty(), c.recusado);
  }
}
