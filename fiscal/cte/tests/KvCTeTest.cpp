// The CT-e document: key, writer, signature, schema validation and reader.
#include <gtest/gtest.h>

#include <QDir>
#include <QTimeZone>

#include "fiscal/KvDFeUtil.h"
#include "fiscal/dfeAuxiliar.h"
#include "fiscal/cte/KvCTe.h"
#include "fiscal/cte/tests/CTeTesteComum.h"
#include "fiscal/mdfe/MDFeXmlArvore.h"
#include "fiscal/mdfe/tests/MDFeTesteComum.h"
#include "platform/KvDFeSSL.h"

using namespace cte;
using namespace kvtest::cte;
using kvtest::mdfe::xmllintAceita;
using kvtest::mdfe::xmlsec1Aceita;

namespace {

QString xsdCTe(const char* nome) { return QDir(pastaSchemasCTe()).filePath(QLatin1String(nome)); }

// Generation has to come before signing: GerarXmlCTe fills c.chave and c.xml, and AssinarCTe works
// on that result. The checks below therefore read the signed text, once by content and then
// through the two external tools and ValidarCTe.
TEST(CTeDocumento, ConhecimentoCompletoAssinadoPassaNoSchemaENaAssinatura) {
  TDFeSSL ssl;
  preparaAssinador(ssl);
  Conhecimento c = conhecimentoCompleto();
  QStringList alertas;
  ASSERT_TRUE(GerarXmlCTe(c, &alertas)) << alertas.join(u'\n').toStdString();
  AssinarCTe(ssl, c);

  // The key: model 57, the numbers in their places and a check digit that holds.
  ASSERT_EQ(c.chave.size(), 44);
  EXPECT_TRUE(ValidarChave(c.chave)) << c.chave.toStdString();
  // The offsets below follow the fixed widths of the access key: 2 state + 4 year and month + 14
  // CNPJ + 2 model + 3 series + 9 number + 1 emission type + 8 numeric code + 1 check digit = 44.
  // Here "43" is the state and "2612" is December 2026.
  EXPECT_EQ(c.chave.left(6), QStringLiteral("432612"));
  EXPECT_EQ(c.chave.mid(6, 14), QStringLiteral("11222333000181"));
  EXPECT_EQ(c.chave.mid(20, 2), QStringLiteral("57"));
  EXPECT_EQ(c.chave.mid(22, 3), QStringLiteral("001"));
  EXPECT_EQ(c.chave.mid(25, 9), QStringLiteral("000000045"));
  EXPECT_EQ(c.chave.mid(34, 1), QStringLiteral("1"));
  // The numeric code repeats document number 45, padded to 8 digits instead of the 9 used in the
  // number field.
  EXPECT_EQ(c.chave.mid(35, 8), QStringLiteral("00000045"));
  EXPECT_TRUE(c.xml.contains(QStringLiteral("Id=\"CTe") + c.chave + u'"'));
  // The address sits in an XML text node, so its parameter separator has to appear as &amp;amp; in
  // the raw document.
  EXPECT_TRUE(c.xml.contains(QStringLiteral("<qrCodCTe>https://dfe-portal.svrs.rs.gov.br/cte/qrCode?chCTe=") + c.chave +
                             QStringLiteral("&amp;tpAmb=2</qrCodCTe>")));
  // Simples Nacional: the one tax situation the component writes; taker "ISENTO".
  EXPECT_TRUE(c.xml.contains(QStringLiteral("<ICMSSN><CST>90</CST><indSN>1</indSN></ICMSSN>")));
  // A taker of type 4 is a party of its own and goes into toma4 with its full data; types 0 to 3
  // only point at an existing party through toma3.
  EXPECT_TRUE(c.xml.contains(QStringLiteral("<indIEToma>2</indIEToma><toma4><toma>4</toma>")));
  // The sender with a CPF only carries no IE.
  EXPECT_TRUE(c.xml.contains(QStringLiteral("<rem><CPF>12345678909</CPF><xNome>")));
  // Quotation marks need no escaping inside element text, so they are expected as they were typed.
  // The reader test gets the same string back.
  EXPECT_TRUE(c.xml.contains(QStringLiteral("<ObsFisco xCampo=\"Regime\"><xTexto>Simples \"Nacional\"</xTexto>")));
  // Road modal 4.00: the RNTRC and the collection orders, nothing of the older groups.
  const QString rodo = mdfe::ExtrairElementoXml(c.xml, QStringLiteral("rodo"));
  EXPECT_TRUE(rodo.contains(QStringLiteral("<occ><serie>1</serie><nOcc>991</nOcc>")));
  for (const char* antigo : {"<veic>", "<moto>", "<valePed>", "<CIOT>", "<lota>", "<lacRodo>", "<dPrev>"})
    EXPECT_FALSE(rodo.contains(QLatin1String(antigo))) << antigo;

  QString saida;
  EXPECT_TRUE(xmllintAceita(c.xml.toUtf8(), xsdCTe("cte_v4.00.xsd"), &saida)) << saida.toStdString();
  // The road modal has a schema file of its own, so the extracted rodo element is validated
  // separately from the whole document.
  EXPECT_TRUE(xmllintAceita(rodo.toUtf8(), xsdCTe("cteModalRodoviario_v4.00.xsd"), &saida)) << saida.toStdString();
  EXPECT_TRUE(xmlsec1Aceita(c.xml.toUtf8(), QStringLiteral("infCte")));
  QString erros;
  EXPECT_TRUE(ValidarCTe(ssl, c.xml, pastaSchemasCTe(), erros)) << erros.toStdString();
}

TEST(CTeDocumento, LeitorDevolveOQueOEscritorGravou) {
  Conhecimento c = conhecimentoCompleto();
  ASSERT_TRUE(GerarXmlCTe(c));
  // The authorised envelope is assembled by hand around an unsigned CT-e, so this test covers
  // reading only: the document and its protocol have to come out of one string, and no signature
  // is needed for that.
  const QString proc = QStringLiteral("<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\">") + c.xml +
                       QStringLiteral("<protCTe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>T</verAplic><chCTe>") +
                       c.chave +
                       QStringLiteral("</chCTe><dhRecbto>2026-12-17T10:31:00-03:00</dhRecbto><nProt>143260000000001"
                                      "</nProt><cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo></infProt>"
                                      "</protCTe></cteProc>");
  Conhecimento l;
  ASSERT_TRUE(LerXmlCTe(proc, l));
  EXPECT_EQ(l.chave, c.chave);
  EXPECT_EQ(l.nCT, 45);
  EXPECT_EQ(l.CFOP, 5353);
  EXPECT_EQ(l.dhEmi, c.dhEmi);
  EXPECT_EQ(l.toma, 4);
  EXPECT_EQ(l.tomador.xNome, QStringLiteral("Tomador & Cia"));
  EXPECT_EQ(l.rem.CNPJCPF, QStringLiteral("12345678909"));
  EXPECT_EQ(l.dest.ender.xMun, QStringLiteral("São Paulo"));
  EXPECT_EQ(l.entrega.tipoData, 4);
  // Delivery type 4 is a period, which is why an end date has to survive the round trip along with
  // the start time.
  EXPECT_EQ(l.entrega.dataFim, QDate(2026, 12, 20));
  EXPECT_EQ(l.entrega.horaIni, QTime(9, 0));
  EXPECT_EQ(l.passagens, c.passagens);
  EXPECT_EQ(l.obsFisco.at(0).xTexto, QStringLiteral("Simples \"Nacional\""));
  EXPECT_DOUBLE_EQ(l.vTPrest, 1250.5);
  // The size checks are ASSERTs because the lines after them index into the vectors; a short
  // vector must end the test before an element that isn't there is read.
  ASSERT_EQ(l.infQ.size(), 2u);
  EXPECT_DOUBLE_EQ(l.infQ[0].qCarga, 1520.125);
  ASSERT_EQ(l.nfes.size(), 2u);
  ASSERT_EQ(l.nfes[0].unidades.size(), 1u);
  EXPECT_EQ(l.nfes[0].unidades[0].cargas.at(0).lacres, QStringList{QStringLiteral("C200")});
  EXPECT_EQ(l.ordensColeta.at(0).CNPJ, QStringLiteral("22333444000181"));
  EXPECT_EQ(l.autXML, c.autXML);
  EXPECT_EQ(l.protocolo.cStat, 100);
  EXPECT_EQ(l.protocolo.nProt, QStringLiteral("143260000000001"));
  // The text that was read is kept character for character, and XmlParaGuardar hands back that
  // same envelope, protocol included, rather than a rebuilt document.
  EXPECT_EQ(l.xmlProcessado, proc);
  EXPECT_EQ(l.XmlParaGuardar(), proc);

  Conhecimento nada;
  EXPECT_FALSE(LerXmlCTe(QStringLiteral("<nfeProc/>"), nada));
}

TEST(CTeDocumento, TomadorDaOIndicadorDeInscricaoETomaCerto) {
  struct Caso {
    int toma;
    QString ie;  // of the party the taker points at
    const char* esperado;
  };
  // The expected indicator depends only on the registration of the party chosen by toma: 1 when
  // there is a number, with or without punctuation, 2 for "isento" in any of the cases tried here,
  // and 9 when it is empty.
  const Caso casos[] = {
      {0, QString(), "<indIEToma>9</indIEToma><toma3><toma>0</toma></toma3>"},
      {1, QStringLiteral("123.456.789"), "<indIEToma>1</indIEToma><toma3><toma>1</toma></toma3>"},
      {2, QStringLiteral("isento"), "<indIEToma>2</indIEToma><toma3><toma>2</toma></toma3>"},
      {3, QStringLiteral("222333444555"), "<indIEToma>1</indIEToma><toma3><toma>3</toma></toma3>"},
      {4, QString(), "<indIEToma>9</indIEToma><toma4><toma>4</toma><CNPJ>33444555000181</CNPJ><xNome>"},
  };
  TDFeSSL ssl;
  preparaAssinador(ssl);
  for (const Caso& k : casos) {
    Conhecimento c = conhecimentoCompleto();
    c.toma = k.toma;
    // The position in this array is the taker code, so the order matters: 0 sender, 1 dispatcher,
    // 2 receiver, 3 recipient, 4 other. Swapping two entries would put the registration on the
    // wrong party.
    Participante* p[] = {&c.rem, &c.exped, &c.receb, &c.dest, &c.tomador};
    p[k.toma]->IE = k.ie;
    if (k.toma == 0) p[0]->CNPJCPF = QStringLiteral("12345678909");
    QStringList alertas;
    EXPECT_TRUE(GerarXmlCTe(c, &alertas)) << k.toma << alertas.join(u'\n').toStdString();
    EXPECT_TRUE(c.xml.contains(QLatin1String(k.esperado))) << k.toma;
    AssinarCTe(ssl, c);
    QString saida;
    EXPECT_TRUE(xmllintAceita(c.xml.toUtf8(), xsdCTe("cte_v4.00.xsd"), &saida)) << k.toma << saida.toStdString();
  }
}

TEST(CTeDocumento, EmpresaForaDoSimplesERecusadaSemInventarImposto) {
  for (int crt : {3}) {
    Conhecimento c = conhecimentoCompleto();
    c.emit.CRT = crt;
    QStringList alertas;
    EXPECT_FALSE(GerarXmlCTe(c, &alertas));
    EXPECT_TRUE(alertas.join(u'\n').contains(QStringLiteral("O ICMS do CT-e não é informado nesta tela")))
        << alertas.join(u'\n').toStdString();
    // Refusing is not enough: the writer must not leave a made-up tax group behind in c.xml
    // either. RecusaImpostoCTe has to report the same refusal without any XML being generated.
    EXPECT_FALSE(c.xml.contains(QStringLiteral("<ICMS00>")));
    EXPECT_FALSE(RecusaImpostoCTe(c).isEmpty());
  }
  for (int crt : {1, 2, 4}) {
    Conhecimento c = conhecimentoCompleto();
    c.emit.CRT = crt;
    EXPECT_TRUE(RecusaImpostoCTe(c).isEmpty()) << crt;
  }
}

TEST(CTeDocumento, ContingenciaSvcLevaFormaNaChaveEMotivoNaIdentificacao) {
  Conhecimento c = conhecimentoCompleto();
  c.tpEmis = 7;
  // The offset of -3 hours is given explicitly, so the expected "-03:00" does not depend on the
  // time zone of the machine running the test.
  c.dhCont = QDateTime(QDate(2026, 12, 17), QTime(9, 0), QTimeZone(-3 * 3600));
  c.xJust = QStringLiteral("Autorizador normal fora do ar");
  ASSERT_TRUE(GerarXmlCTe(c));
  EXPECT_EQ(c.chave.mid(34, 1), QStringLiteral("7"));
  TDFeSSL ssl;
  preparaAssinador(ssl);
  AssinarCTe(ssl, c);
  EXPECT_TRUE(c.xml.contains(QStringLiteral(
      "<dhCont>2026-12-17T09:00:00-03:00</dhCont><xJust>Autorizador normal fora do ar</xJust></ide>")));
  QString saida;
  EXPECT_TRUE(xmllintAceita(c.xml.toUtf8(), xsdCTe("cte_v4.00.xsd"), &saida)) << saida.toStdString();

  // Normal emission writes neither.
  Conhecimento n = conhecimentoCompleto();
  // The contingency date and reason are filled in while tpEmis keeps its normal value. The writer
  // must decide by the emission type, not by whether those fields hold something.
  n.dhCont = c.dhCont;
  n.xJust = c.xJust;
  ASSERT_TRUE(GerarXmlCTe(n));
  EXPECT_FALSE(n.xml.contains(QStringLiteral("<dhCont>")));
}

TEST(CTeDocumento, ValidacaoApontaSchemaAusenteEDocumentoForaDoLayout) {
  TDFeSSL ssl;
  QString erros;
  EXPECT_FALSE(ValidarCTe(ssl, QStringLiteral("<CTe/>"), QStringLiteral("/nao/existe"), erros));
  EXPECT_TRUE(erros.startsWith(QStringLiteral("Schemas do CT-e não encontrados"))) << erros.toStdString();

  Conhecimento c = conhecimentoCompleto();
  c.proPred.clear();  // mandatory in infCarga
  c.infQ.clear();
  QStringList alertas;
  EXPECT_FALSE(GerarXmlCTe(c, &alertas));
  // GerarXmlCTe has returned false, yet c.xml is still passed on, so the schema check is tested
  // apart from the writer's own warnings. Naming either of the two cleared items is enough.
  EXPECT_FALSE(ValidarCTe(ssl, c.xml, pastaSchemasCTe(), erros));
  EXPECT_TRUE(erros.contains(QStringLiteral("proPred")) || erros.contains(QStringLiteral("infQ"))) << erros.toStdString();
}

}  // namespace
