/*
 * Joins a signed note and its authorisation protocol through TProcNFe and checks the nfeProc text
 * that comes out. The fixture writes one note before each test, keeps its XML and key, and stores
 * input files in a temporary folder. The protocol comes from plain fields, from ready texts, from
 * a receipt answer file or from a situation answer file. A test sets those inputs first, calls
 * GerarXML, and then reads the text and the alerts from Gerador. Failing and empty cases also
 * check whether text already held in Gerador is left alone.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "fiscal/dfeNFeW.h"
#include "fiscal/dfeProcNFe.h"
#include "fiscal/tests/KvTesteQString.h"
#include "fiscal/tests/NFeTesteComum.h"

using namespace nfeteste;

namespace {

const QString kChave = QStringLiteral("35240311222333000181650010000010011123456786");

// GoogleTest builds a new fixture for each test, so each has its own folder, and "nota.xml" in one
// test cannot meet the file of that name in another. QTemporaryDir deletes the folder when the
// fixture goes.
class ProcNFeTeste : public ::testing::Test {
protected:
  // The signature goes into the note before TNFeW writes it, so the kept text is that of a signed
  // note. The writer holds a pointer to nfe, which therefore has to live until the text has been
  // copied out.
  void SetUp() override {
    fixarFusoHorario();
    TNFe nfe;
    preencherNota(nfe, 65);
    assinaturaFicticia(nfe);
    TNFeW w(&nfe);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on with an
    // empty note.
    ASSERT_TRUE(w.GerarXml());
    notaAssinada_ = w.Gerador.ArquivoFormatoXML;
    // The Id is the key with a three-letter prefix, so "NFe3524..." becomes "3524...", the form
    // that chNFe carries.
    chave_ = nfe.infNFe.Id.mid(3);
  }

  // Fills the fields from which GerarXML builds a protocol when it is given no text and no answer
  // file. Tests that need another value overwrite it after this call, so the call has to come
  // first.
  void protocoloDosCampos(TProcNFe& p) const {
    p.tpAmb = taProducao;
    p.verAplic = QStringLiteral("SP_NFCE_PL_009_V400");
    p.chNFe = chave_;
    p.dhRecbto = momentoEmissao();
    p.nProt = QStringLiteral("135240000012345");
    p.digVal = QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAA=");
    p.cStat = 100;
    p.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
    p.Versao = QStringLiteral("4.00");
  }

  // Returns the path so that it can go straight into a Caminho field. The file is closed, and so
  // flushed, when f is destroyed on return, before GerarXML reads it. Writing the same name again
  // replaces the content, which the loops below rely on.
  QString gravar(const QString& nome, const QString& texto) {
    const QString caminho = pasta_.filePath(nome);
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto.toUtf8());
    return caminho;
  }

  QTemporaryDir pasta_;
  QString notaAssinada_;
  QString chave_;
};

TEST_F(ProcNFeTeste, FromTheNoteFileAndTheFieldsAValidProcessedDocument) {
  TProcNFe p;
  protocoloDosCampos(p);
  p.CaminhoNFe = gravar(QStringLiteral("nota.xml"), notaAssinada_);
  EXPECT_TRUE(p.GerarXML()) << p.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
  const QString xml = p.Gerador.ArquivoFormatoXML;
  // The note element has to follow nfeProc directly and keep its own namespace declaration.
  EXPECT_TRUE(xml.startsWith(QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
      "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe")));
  // The tail shows how the fields are turned into text: nProt 135240000012345 gives the Id
  // "ID135240000012345", taProducao gives 1, and the receipt time gains the offset -03:00.
  EXPECT_TRUE(
      xml.endsWith(QStringLiteral("</NFe><protNFe versao=\"4.00\"><infProt Id=\"ID135240000012345\"><tpAmb>1</tpAmb>"
                                  "<verAplic>SP_NFCE_PL_009_V400</verAplic><chNFe>") +
                   chave_ +
                   QStringLiteral("</chNFe><dhRecbto>2024-03-15T10:20:30-03:00</dhRecbto><nProt>135240000012345</nProt>"
                                  "<digVal>AAAAAAAAAAAAAAAAAAAAAAAAAAA=</digVal><cStat>100</cStat>"
                                  "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>")))
      << xml.right(500).toStdString();
  EXPECT_EQ(p.chNFe, chave_);
  QStringList erros;
  // The schema check covers the middle of the document, which the comparisons of head and tail
  // leave open.
  EXPECT_TRUE(valida(xml, QStringLiteral("procNFe_v4.00.xsd"), &erros)) << erros.join(QLatin1Char('\n')).toStdString();

  // The message pair only when there is a message.
  TProcNFe comMensagem;
  protocoloDosCampos(comMensagem);
  comMensagem.cMsg = 123;
  comMensagem.xMsg = QStringLiteral("Mensagem da SEFAZ");
  comMensagem.CaminhoNFe = p.CaminhoNFe;
  ASSERT_TRUE(comMensagem.GerarXML());
  // The closing infProt tag is part of the expected text, so the pair has to be the last content
  // of the protocol.
  EXPECT_TRUE(comMensagem.Gerador.ArquivoFormatoXML.contains(
      QStringLiteral("<cMsg>123</cMsg><xMsg>Mensagem da SEFAZ</xMsg></infProt>")));
  EXPECT_TRUE(valida(comMensagem.Gerador.ArquivoFormatoXML, QStringLiteral("procNFe_v4.00.xsd"), &erros));
}

// Each row changes three fields. Version 2.00 writes the time without an offset, while 3.10 and
// 4.00 add the offset of a state. A number that already starts with "ID" does not get the prefix
// twice: "ID135" stays "ID135".
TEST_F(ProcNFeTeste, ProtocolFromTheFieldsFollowsVersionNumberAndState) {
  struct Caso {
    QString versao, nProt, verAplic, esperadoId, esperadoHora;
  };
  // All rows use the same note and key, so the -04:00 of "AM_X" comes from the prefix of verAplic
  // and not from the key.
  const Caso casos[] = {
      {QStringLiteral("2.00"), QStringLiteral("135"), QStringLiteral("SP_X"), QStringLiteral("ID135"),
       QStringLiteral("2024-03-15T10:20:30</dhRecbto>")},
      {QStringLiteral("3.10"), QStringLiteral("ID135"), QStringLiteral("AM_X"), QStringLiteral("ID135"),
       QStringLiteral("2024-03-15T10:20:30-04:00</dhRecbto>")},
      // A virtual authoriser takes the state of the key (35: São Paulo).
      {QStringLiteral("4.00"), QStringLiteral("135"), QStringLiteral("SVRS_X"), QStringLiteral("ID135"),
       QStringLiteral("2024-03-15T10:20:30-03:00</dhRecbto>")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.versao.toStdString());
    TProcNFe p;
    protocoloDosCampos(p);
    p.Versao = c.versao;
    p.nProt = c.nProt;
    p.verAplic = c.verAplic;
    p.CaminhoNFe = gravar(QStringLiteral("nota.xml"), notaAssinada_);
    ASSERT_TRUE(p.GerarXML());
    const QString xml = p.Gerador.ArquivoFormatoXML;
    EXPECT_TRUE(xml.contains(QStringLiteral("<infProt Id=\"") + c.esperadoId + QStringLiteral("\">")))
        << xml.toStdString();
    // The closing tag in the expected time matters: for 2.00 it shows that nothing follows the
    // seconds.
    EXPECT_TRUE(xml.contains(c.esperadoHora)) << xml.right(400).toStdString();
  }
}

TEST_F(ProcNFeTeste, GivenTextsKeepOnlyTheNoteElementAndTheNewProtocol) {
  TProcNFe antigo;
  protocoloDosCampos(antigo);
  antigo.nProt = QStringLiteral("135240000000001");
  antigo.CaminhoNFe = gravar(QStringLiteral("nota.xml"), notaAssinada_);
  ASSERT_TRUE(antigo.GerarXML());

  TProcNFe p;
  p.Versao = QStringLiteral("4.00");
  // The input is a complete nfeProc with its own XML declaration and an old protocol ending in 1.
  // Only its NFe element may pass into the new document, hence one declaration, one note and no
  // trace of the old number.
  p.XmlNFe = antigo.Gerador.ArquivoFormatoXML;
  p.XmlProt = QStringLiteral("<protNFe versao=\"4.00\"><infProt><nProt>135240000000002</nProt></infProt></protNFe>");
  ASSERT_TRUE(p.GerarXML());
  const QString xml = p.Gerador.ArquivoFormatoXML;
  EXPECT_EQ(xml.count(QStringLiteral("<NFe xmlns")), 1);
  EXPECT_EQ(xml.count(QStringLiteral("<?xml")), 1);
  EXPECT_FALSE(xml.contains(QStringLiteral("135240000000001")));
  // A protocol given as text is copied as it stands; this one has no Id and does not gain one.
  EXPECT_TRUE(xml.endsWith(p.XmlProt + QStringLiteral("</nfeProc>")));

  // Only one of the two texts: nothing built, nothing written, no failure.
  TProcNFe so;
  so.XmlNFe = notaAssinada_;
  // Text put in beforehand tells "left alone" apart from "cleared", which an empty start could
  // not.
  so.Gerador.ArquivoFormatoXML = QStringLiteral("anterior");
  EXPECT_TRUE(so.GerarXML());
  EXPECT_EQ(so.Gerador.ArquivoFormatoXML, QStringLiteral("anterior"));

  // A text without the NFe element is a failure, not an empty document.
  TProcNFe semNota;
  // The lower-case element does not count as NFe, so the search for the note is case-sensitive.
  semNota.XmlNFe = QStringLiteral("<nfe>qualquer</nfe>");
  semNota.XmlProt = p.XmlProt;
  EXPECT_FALSE(semNota.GerarXML());
  EXPECT_TRUE(semNota.Gerador.ArquivoFormatoXML.isEmpty());
}

TEST_F(ProcNFeTeste, ReceiptQueryFileGivesTheProtocolOfThisNoteOnly) {
  const QString outra = QStringLiteral("35240311222333000181650010000010021000000010");
  // The same builder makes the input and the expected tail, so the test also shows that the chosen
  // protocol is copied unchanged.
  auto prot = [](const QString& chave, const QString& nProt) {
    return QStringLiteral(
               "<protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><chNFe>%1</chNFe><nProt>%2</nProt>"
               "<cStat>100</cStat></infProt></protNFe>")
        .arg(chave, nProt);
  };
  // The other note's protocol stands first, so taking the first protNFe found would give number 1
  // and fail.
  const QString recibo = QStringLiteral("<retConsReciNFe versao=\"4.00\"><cStat>104</cStat>") +
                         prot(outra, QStringLiteral("1")) + prot(chave_, QStringLiteral("2")) +
                         QStringLiteral("</retConsReciNFe>");

  TProcNFe p;
  p.Versao = QStringLiteral("4.00");
  p.CaminhoNFe = gravar(QStringLiteral("nota.xml"), notaAssinada_);
  p.CaminhoRetConsReci = gravar(QStringLiteral("recibo.xml"), recibo);
  // A number held before does not make another note's protocol acceptable.
  p.nProt = QStringLiteral("999");
  EXPECT_TRUE(p.GerarXML()) << p.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
  // GerarXML stores the number it found in nProt, so 999 is replaced by 2.
  EXPECT_EQ(p.nProt, QStringLiteral("2"));
  EXPECT_TRUE(p.Gerador.ArquivoFormatoXML.endsWith(prot(chave_, QStringLiteral("2")) + QStringLiteral("</nfeProc>")));

  TProcNFe nenhuma;
  nenhuma.CaminhoNFe = p.CaminhoNFe;
  nenhuma.CaminhoRetConsReci =
      gravar(QStringLiteral("recibo2.xml"), QStringLiteral("<ret>") + prot(outra, QStringLiteral("1")) +
                                                prot(outra, QStringLiteral("3")) + QStringLiteral("</ret>"));
  EXPECT_FALSE(nenhuma.GerarXML());
  // One alert comes for each refused protocol, here two, so the search does not stop at the first
  // mismatch.
  EXPECT_EQ(nenhuma.Gerador.ListaDeAlertas.filter(QStringLiteral("Numero do protocolo")).size(), 2);
  EXPECT_TRUE(nenhuma.Gerador.ArquivoFormatoXML.isEmpty());
}

// With status 101 the protocol is built anew from the answer instead of being copied from its
// protNFe, and GerarXML leaves the result in XmlProt.
TEST_F(ProcNFeTeste, SituationQueryFileOfACancelledNoteTakesTheCancellation) {
  const QString situacao =
      QStringLiteral(
          "<retConsSitNFe versao=\"4.00\"><tpAmb>1</tpAmb><verAplic>SP_NFE</verAplic><cStat>101</cStat>"
          "<xMotivo>Cancelamento de NF-e homologado</xMotivo><chNFe>%1</chNFe>"
          "<protNFe versao=\"4.00\"><infProt><dhRecbto>2024-03-15T10:21:00-03:00</dhRecbto><nProt>111</nProt></infProt></protNFe>"
          "<infCanc><dhRecbto>2024-03-16T08:00:00-03:00</dhRecbto><nProt>222</nProt></infCanc></retConsSitNFe>")
          .arg(chave_);
  TProcNFe p;
  p.Versao = QStringLiteral("4.00");
  p.CaminhoNFe = gravar(QStringLiteral("nota.xml"), notaAssinada_);
  p.CaminhoRetConsSit = gravar(QStringLiteral("sit.xml"), situacao);
  ASSERT_TRUE(p.GerarXML()) << p.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
  // Number and time come from infCanc (222, 16 March) and not from the authorisation (111, 15
  // March). Environment, application, key and status come from the outer answer, and digVal is
  // written empty because the answer has none.
  EXPECT_TRUE(p.XmlProt.startsWith(
      QStringLiteral(
          "<protNFe versao=\"4.00\"><infProt Id=\"ID222\"><tpAmb>1</tpAmb><verAplic>SP_NFE</verAplic><chNFe>") +
      chave_ +
      QStringLiteral(
          "</chNFe><dhRecbto>2024-03-16T08:00:00-03:00</dhRecbto><nProt>222</nProt><digVal></digVal><cStat>101</cStat>")))
      << p.XmlProt.toStdString();
}

// A situation answer about another note (its own key, or its protocol's) gives
// this note no protocol: it is reported and nothing is written, so another
// note's authorisation is never wrapped with this one.
TEST_F(ProcNFeTeste, SituationQueryFileOfAnotherNoteIsRefused) {
  const QString outra = QStringLiteral("35240311222333000181650010000010021123456780");
  // %1 is the answer's own key and %2 a whole chNFe element inside the protocol, so a row can
  // change either one separately.
  const QString modelo = QStringLiteral(
      "<retConsSitNFe versao=\"4.00\"><tpAmb>1</tpAmb><verAplic>SP_NFE</verAplic><cStat>100</cStat>"
      "<xMotivo>Autorizado o uso da NF-e</xMotivo><chNFe>%1</chNFe><protNFe versao=\"4.00\"><infProt>"
      "<tpAmb>1</tpAmb><verAplic>SP_NFE</verAplic>%2<dhRecbto>2024-03-15T10:21:00-03:00</dhRecbto>"
      "<nProt>135240000099999</nProt><cStat>100</cStat></infProt></protNFe></retConsSitNFe>");
  const auto chave = [](const QString& c) -> QString { return QStringLiteral("<chNFe>") + c + QStringLiteral("</chNFe>"); };
  // The last row removes the outer chNFe together with %1. The single arg then fills %2, the
  // lowest marker left, with an empty text, so neither place names a note and the answer is
  // refused.
  const struct {
    const char* nome;
    QString situacao;
    bool aceita;
  } casos[] = {
      {"this note", modelo.arg(chave_, chave(chave_)), true},
      {"another note", modelo.arg(outra, chave(outra)), false},
      {"another note's protocol", modelo.arg(chave_, chave(outra)), false},
      {"no key", QString(modelo).replace(QStringLiteral("<chNFe>%1</chNFe>"), QString()).arg(QString()), false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    TProcNFe p;
    p.Versao = QStringLiteral("4.00");
    p.CaminhoNFe = gravar(QStringLiteral("nota.xml"), notaAssinada_);
    p.CaminhoRetConsSit = gravar(QStringLiteral("sit.xml"), c.situacao);
    EXPECT_EQ(p.GerarXML(), c.aceita) << p.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(p.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<nProt>135240000099999</nProt>")), c.aceita);
    // One alert is expected even where both keys differ, as in "another note".
    if (!c.aceita)
      EXPECT_EQ(p.Gerador.ListaDeAlertas.filter(QStringLiteral("Chave da resposta difere da chave da NFe")).size(), 1)
          << p.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
  }
}

TEST_F(ProcNFeTeste, MissingFilesAreReportedAndNothingIsWritten) {
  TProcNFe p;
  // Neither the note, a protocol number nor an answer file is available, and a single call has to
  // report all three conditions instead of stopping at the first.
  p.CaminhoNFe = pasta_.filePath(QStringLiteral("nao-existe.xml"));
  p.Gerador.ArquivoFormatoXML = QStringLiteral("anterior");
  EXPECT_FALSE(p.GerarXML());
  const QStringList alertas = p.Gerador.ListaDeAlertas;
  EXPECT_EQ(alertas.filter(QStringLiteral("ID:XR04/NFE(NFE) - Arquivo não encontrado")).size(), 1)
      << alertas.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(alertas.filter(QStringLiteral("ID:XR01/ID/NFE(Numero da chave da NFe) - Nenhum valor informado")).size(),
            1);
  EXPECT_EQ(alertas.filter(QStringLiteral("ID:XR06/RECIBO/SITUAÇÃO")).size(), 1);
  EXPECT_EQ(p.Gerador.ArquivoFormatoXML, QStringLiteral("anterior"));

  // Both query files named: no protocol is built, nothing written, no failure of its own.
  TProcNFe ambos;
  ambos.CaminhoNFe = gravar(QStringLiteral("nota.xml"), notaAssinada_);
  // The note file serves for both answers, since this case turns on both paths being set and not
  // on their content.
  ambos.CaminhoRetConsReci = ambos.CaminhoNFe;
  ambos.CaminhoRetConsSit = ambos.CaminhoNFe;
  EXPECT_TRUE(ambos.GerarXML());
  EXPECT_TRUE(ambos.Gerador.ArquivoFormatoXML.isEmpty());
}

}  // namespace
