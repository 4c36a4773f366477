/*
 * Checks the XML that TSignature writes by itself and as part of a note written by TNFeW. Values
 * are set as plain fields, GerarXML turns them into text in the object's own Gerador, and it
 * returns false when a value breaks a size limit. That Gerador stays with the object between
 * calls, so several tests write more than once to show that text, alerts and open groups start
 * afresh.
 */
#include <gtest/gtest.h>

#include "fiscal/dfeNFeW.h"
#include "fiscal/dfeSignature.h"
#include "fiscal/tests/KvTesteQString.h"

#include <QXmlStreamReader>

// Empty values are written as an opening and a closing tag instead of being left out, and they do
// not make the call fail.
TEST(Signature, ElementoCompletoComValoresVazios) {
  TSignature s;
  s.URI = "#NFe35200511222333000181550010000001231123456796";
  EXPECT_TRUE(s.GerarXML());
  EXPECT_EQ(s.Gerador().ArquivoFormatoXML,
            "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
            "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
            "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>"
            "<Reference URI=\"#NFe35200511222333000181550010000001231123456796\"><Transforms>"
            "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
            "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms>"
            "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/><DigestValue></DigestValue>"
            "</Reference></SignedInfo><SignatureValue></SignatureValue><KeyInfo><X509Data>"
            "<X509Certificate></X509Certificate></X509Data></KeyInfo></Signature>");
  // Writing again replaces the text.
  s.DigestValue = "abc+/=";
  EXPECT_TRUE(s.GerarXML());
  EXPECT_EQ(s.Gerador().ArquivoFormatoXML.count("<Signature "), 1);
  EXPECT_TRUE(s.Gerador().ArquivoFormatoXML.contains("<DigestValue>abc+/=</DigestValue>"));
}

// Values read from a document someone sent stay text: markup in them is escaped,
// and Base64 values are written as they are.
TEST(Signature, MarcacaoNosValoresFicaTexto) {
  TSignature s;
  // Unescaped, the quote would end the URI attribute and add an Id attribute to Reference.
  s.URI = "#NFe1\" Id=\"x";
  s.DigestValue = "a</DigestValue><Injetado/><DigestValue>b";
  s.SignatureValue = "c&d";
  s.X509Certificate = "MIIB+/=";
  EXPECT_TRUE(s.GerarXML());
  const QString xml = s.Gerador().ArquivoFormatoXML;
  QXmlStreamReader r(xml);
  QStringList elementos;
  // Parsing the text back tests its structure: if the markup in DigestValue took effect, Injetado
  // would appear as an element and DigestValue would be counted twice.
  while (!r.atEnd())
    if (r.readNext() == QXmlStreamReader::StartElement) elementos << r.name().toString();
  // atEnd is also true after a parse error, so the loop may stop early and the error needs its own
  // check.
  EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
  EXPECT_FALSE(elementos.contains("Injetado"));
  EXPECT_EQ(elementos.count("DigestValue"), 1);
  EXPECT_TRUE(xml.contains("<Reference URI=\"#NFe1&quot; Id=&quot;x\">"));
  EXPECT_TRUE(xml.contains("<SignatureValue>c&amp;d</SignatureValue>"));
  EXPECT_TRUE(xml.contains("<X509Certificate>MIIB+/=</X509Certificate>"));
}

TEST(Signature, CertificadoLongoEAtribuicao) {
  TSignature s;
  s.X509Certificate = QString(1500, QLatin1Char('M'));
  // A value over the size limit makes the call return false and leaves one alert, but it is still
  // written whole, not cut.
  EXPECT_FALSE(s.GerarXML());
  ASSERT_EQ(s.Gerador().ListaDeAlertas.size(), 1);
  EXPECT_TRUE(s.Gerador().ListaDeAlertas[0].contains("XS21/X509Certificate(X509 Certificate) - Tamanho maior"));
  EXPECT_TRUE(s.Gerador().ArquivoFormatoXML.contains(s.X509Certificate));
  // A later element within the limits is valid again.
  s.X509Certificate = "MII";
  EXPECT_TRUE(s.GerarXML());

  // Indentation is switched on only in the target, so finding it still on after Assign shows that
  // the values are copied and the generator options are not.
  TSignature outra;
  outra.Gerador().Opcoes.IdentarXML = true;
  outra.Assign(s);
  EXPECT_EQ(outra.X509Certificate, "MII");
  EXPECT_TRUE(outra.Gerador().Opcoes.IdentarXML);
  outra.Clear();
  EXPECT_TRUE(outra.URI.isEmpty() && outra.DigestValue.isEmpty() && outra.SignatureValue.isEmpty() &&
              outra.X509Certificate.isEmpty());
}

TEST(Signature, Identacao) {
  TSignature s;
  s.Gerador().Opcoes.IdentarXML = true;
  s.GerarXML();
  const QStringList linhas = s.Gerador().ArquivoFormatoXML.split("\r\n");
  // Gives the column of the first "<" on the first line that starts with inicio, or -1 if there is
  // none. It compares prefixes, so "<Signature" finds the root only because that line comes before
  // SignatureMethod and SignatureValue. Each level adds three spaces: column 6 is the second level
  // below the root.
  auto recuo = [&](const char* inicio) {
    for (const QString& l : linhas)
      if (l.trimmed().startsWith(QLatin1String(inicio))) return static_cast<int>(l.indexOf('<'));
    return -1;
  };
  EXPECT_EQ(recuo("<Signature"), 0);
  EXPECT_EQ(recuo("<SignedInfo"), 3);
  EXPECT_EQ(recuo("<SignatureMethod"), 6);
  EXPECT_EQ(recuo("<Reference"), 6);
  EXPECT_EQ(recuo("<DigestMethod"), 9);
  EXPECT_EQ(recuo("<DigestValue"), 12);  // one step deeper than DigestMethod
  EXPECT_EQ(recuo("</Reference"), 6);
  EXPECT_EQ(recuo("<SignatureValue"), 3);
  EXPECT_EQ(recuo("<X509Certificate"), 9);
  EXPECT_EQ(recuo("</Signature"), 0);
  // The level has to return to zero, or the next text written would start indented.
  EXPECT_EQ(s.Gerador().Opcoes.NivelIdentacao, 0);
}

// A till writes the same signed note again and again: the signature's path of open
// groups starts empty each time, so it does not grow, and every text written, the
// signature's size alert for a real certificate's length included, is the first one.
TEST(Signature, NotaEscritaMilVezes) {
  TNFe nfe;
  nfe.Signature.DigestValue = QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAA=");
  nfe.Signature.SignatureValue = QString(344, QLatin1Char('A'));
  nfe.Signature.X509Certificate = QString(1200, QLatin1Char('A'));
  QString primeiro;
  QStringList alertas;
  qsizetype caminho = 0;
  for (int i = 0; i < 1000; ++i) {
    // The writer is new on each pass while nfe.Signature and its Gerador live on, so anything left
    // over from one pass would show in the next.
    TNFeW w(&nfe);
    w.GerarXml();
    const TGerador& g = nfe.Signature.Gerador();
    if (i == 0) {
      primeiro = w.Gerador.ArquivoFormatoXML;
      alertas = g.ListaDeAlertas;
      caminho = g.TagNivel.size();
      ASSERT_TRUE(primeiro.contains(QStringLiteral("<Signature ")));
      // Exactly one alert is required here; with an empty list the later comparisons would hold
      // without showing anything about alerts.
      ASSERT_EQ(alertas.size(), 1);
      continue;
    }
    ASSERT_EQ(g.TagNivel.size(), caminho) << "escrita " << i;
    ASSERT_EQ(w.Gerador.ArquivoFormatoXML, primeiro) << "escrita " << i;
    ASSERT_EQ(g.ListaDeAlertas, alertas) << "escrita " << i;
  }
  // The alert is the one a new signature gives.
  TSignature nova;
  // A signature that has been written only once, outside a note, has to give the same alert, so
  // neither the repetition nor the surrounding note changes its wording.
  nova.Assign(nfe.Signature);
  nova.GerarXML();
  EXPECT_EQ(nova.Gerador().ListaDeAlertas, alertas);
}
