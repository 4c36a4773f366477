#include <gtest/gtest.h>

#include "fiscal/KvDFeUtil.h"
#include "fiscal/dfeAuxiliar.h"
#include "fiscal/tests/KvTesteQString.h"
#include "platform/KvMunicipios.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

namespace {
const TDateTime kMaio2020 = kvfiscal::CodificarDataHora(2020, 5, 10);
}

TEST(DFeUtil, MontarChaveAcesso) {
  const QString chave = MontarChaveAcesso(35, kMaio2020, "11.222.333/0001-81", 1, 123, 1, 12345679, 55);
  EXPECT_EQ(chave, "35200511222333000181550010000001231123456796");
  const QString semSorteio = MontarChaveAcesso(35, kMaio2020, "11222333000181", 1, 123, 1, -2, 55);
  EXPECT_EQ(semSorteio.mid(35, 8), "00000000");
  EXPECT_TRUE(ValidarChave(semSorteio));
  for (int codigo : {0, -1}) {
    const QString sorteada = MontarChaveAcesso(35, kMaio2020, "11222333000181", 1, 123, 1, codigo, 65);
    EXPECT_TRUE(ValidarChave(sorteada));
    EXPECT_TRUE(ValidarCodigoDFe(ExtrairCodigoNumericoChaveAcesso(sorteada), 123));
    EXPECT_EQ(ExtrairModeloChaveAcesso(sorteada), "65");
  }
  const QString comCPF = MontarChaveAcesso(35, kMaio2020, "529.982.247-25", 920, 123, 1, 12345679, 55);
  EXPECT_EQ(comCPF.mid(6, 14), "00052998224725");
  EXPECT_EQ(ExtrairCNPJCPFChaveAcesso(comCPF), "52998224725");
  EXPECT_TRUE(ValidarChave(comCPF));
  // Numbers longer than their width keep their leftmost digits.
  EXPECT_EQ(MontarChaveAcesso(35, kMaio2020, "11222333000181", 12345, 123, 1, 12345679, 55).mid(22, 3), "123");
}

TEST(DFeUtil, Formatacao) {
  const QString grupos = FormatarChaveEmGrupos("35200511222333000181550010000001231123456796");
  EXPECT_EQ(grupos.size(), 54);
  EXPECT_EQ(grupos.left(10), "3520 0511 ");
  EXPECT_TRUE(FormatarChaveEmGrupos("352005112223330001815500100000012311234567961").endsWith(" 1"));
  EXPECT_EQ(FormatarNumeroDocumento("1234"), "000.001.234");
  EXPECT_EQ(FormatarNumeroDocumento(" 1234567890 "), "123.456.789");
}

TEST(DFeUtil, NumerosEspeciais) {
  EXPECT_TRUE(ValidarCodigoNVE("AB1234"));
  EXPECT_TRUE(ValidarCodigoNVE("zx0000"));
  EXPECT_FALSE(ValidarCodigoNVE("A12345"));
  EXPECT_FALSE(ValidarCodigoNVE("ab123"));

  const int ano = QDate::currentDate().year() % 100;
  const QString aa = QString::number(ano).rightJustified(2, '0');
  EXPECT_TRUE(ValidarNumeroRE(""));
  EXPECT_TRUE(ValidarNumeroRE("000000000000"));
  EXPECT_TRUE(ValidarNumeroRE(aa + "0000000001"));
  EXPECT_FALSE(ValidarNumeroRE(aa + "0000000000"));
  EXPECT_FALSE(ValidarNumeroRE(QString::number((ano + 5) % 100).rightJustified(2, '0') + "0000000001"));
  EXPECT_FALSE(ValidarNumeroRE(aa + "00000001"));

  // Drawback: eight digits and a modulus-11 digit (weights 2 to 9 from the right).
  auto drawback = [](const QString& oito) -> QString {
    int soma = 0;
    for (int i = 7, peso = 2; i >= 0; --i, ++peso) soma += oito.at(i).digitValue() * peso;
    const int r = soma % 11;
    return oito + QString::number(r < 2 ? 0 : 11 - r);
  };
  const QString valido = drawback(aa + "123456");
  EXPECT_TRUE(ValidarNumeroDrawback(valido));
  EXPECT_TRUE(ValidarNumeroDrawback("20" + valido));  // 11 digits: the first two are dropped
  EXPECT_FALSE(ValidarNumeroDrawback(valido.left(8) + QString::number((valido.right(1).toInt() + 1) % 10)));
  EXPECT_FALSE(ValidarNumeroDrawback(drawback(QString::number((ano + 50) % 100).rightJustified(2, '0') + "123456")));

  EXPECT_TRUE(ValidarNumeroRECOPI("12345678901234567837"));
  EXPECT_FALSE(ValidarNumeroRECOPI("12345678901234567838"));
  EXPECT_FALSE(ValidarNumeroRECOPI("1234567890123456783"));
}

TEST(DFeUtil, AssinaturaEUri) {
  EXPECT_TRUE(XmlEstaAssinado("<NFe><SIGNATURE xmlns=''/></NFe>"));
  EXPECT_FALSE(XmlEstaAssinado("<NFe/>"));

  const QString modelo = MontarModeloAssinatura("NFe123", true, "");
  EXPECT_TRUE(
      modelo.startsWith("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
                        "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" />"
                        "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\" />"
                        "<Reference URI=\"#NFe123\"><Transforms>"
                        "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\" />"));
  EXPECT_TRUE(
      modelo.endsWith("<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\" />"
                      "<DigestValue></DigestValue></Reference></SignedInfo><SignatureValue></SignatureValue>"
                      "<KeyInfo><X509Data><X509Certificate></X509Certificate></X509Data></KeyInfo></Signature>"));
  const QString sha256 = MontarModeloAssinatura("", false, " Id=\"Ass\"", dgstSHA256);
  EXPECT_TRUE(sha256.startsWith("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\" Id=\"Ass\">"));
  EXPECT_TRUE(sha256.contains("<Reference URI=\"\">"));
  EXPECT_TRUE(sha256.contains("xmldsig-more#rsa-sha256") && sha256.contains("xmlenc#sha256"));
  EXPECT_TRUE(sha256.contains("<KeyInfo></KeyInfo>"));
  EXPECT_TRUE(MontarModeloAssinatura("x", true, "", dgstSHA512).contains("xmlenc#sha512"));

  const QString xml = "<enviNFe Id=\"lote\"><NFe><infNFe versao=\"4.00\" Id=\"NFe123\"></infNFe></NFe></enviNFe>";
  EXPECT_EQ(ExtrairURIDocumento(xml, "infNFe"), "NFe123");
  EXPECT_EQ(ExtrairURIDocumento(xml, ""), "lote");
  EXPECT_EQ(ExtrairURIDocumento(xml, "naoHa", "versao"), "4.00");
  EXPECT_EQ(ExtrairURIDocumento("<a/>", "a"), "");
  try {
    ExtrairURIDocumento("<a Id=x>", "a");
    FAIL();
  } catch (const EKvDFeException& e) {
    EXPECT_EQ(e.mensagem(), "Não encontrei inicio do URI: aspas inicial");
  }
  EXPECT_THROW(ExtrairURIDocumento("<a Id=\"x>", "a"), EKvDFeException);
}

TEST(DFeUtil, HashCSRT) {
  EXPECT_EQ(GerarHashCSRT("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO", "41180678393592000146558900000006041028190697"),
            "aWv6LeEM4X6u4+qBI2OYZ8grigw=");
}

TEST(DFeUtil, ObterDFeXML) {
  const QString proc =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
      "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe1\"/></NFe><protNFe/></nfeProc>";
  EXPECT_EQ(ObterDFeXML(proc, "NFe", "http://www.portalfiscal.inf.br/nfe"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
            "<infNFe Id=\"NFe1\"/></NFe>");
  EXPECT_EQ(ObterDFeXML("<a><nfe:NFe><infNFe/></nfe:NFe></a>", "NFe", "urn:x"), "<NFe xmlns=\"urn:x\"><infNFe/></NFe>");
  EXPECT_EQ(ObterDFeXML("<a/>", "NFe", "urn:x"), "");
}

TEST(DFeUtil, Municipios) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  {
    QFile f(dir.filePath("KvIBGE.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "codigo;nome;uf\n3550308;São Paulo;SP\n3304557|Rio de Janeiro|RJ\n4314902\tPorto Alegre\tRS\n"
        "5200050;Abadia de Goiás;GO\nlinha ruim\n");
  }
  EXPECT_EQ(BuscarNomeMunicipio("", 3304557, dir.path()), "Rio de Janeiro");
  EXPECT_EQ(BuscarNomeMunicipio("SP", 1, dir.path()), "");
  EXPECT_EQ(BuscarCodigoMunicipio("sao  paulo", "SP", dir.path()), 3550308);
  EXPECT_EQ(BuscarCodigoMunicipio("ABADIA DE GOIAS", "go", dir.path()), 5200050);
  EXPECT_EQ(BuscarCodigoMunicipio("São Paulo", "RJ", dir.path()), 0);
  EXPECT_TRUE(ObterServicoMunicipios(dir.path()).CacheArquivo.endsWith("/KvIBGE.txt"));
  EXPECT_THROW(BuscarNomeMunicipio("SP", 3550308, dir.filePath("vazia")), EKvException);
}
