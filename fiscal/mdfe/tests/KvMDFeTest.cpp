// The MDF-e document: key, writer, signature, schema validation and reader.
#include <gtest/gtest.h>

#include <QDir>

#include "fiscal/dfeAuxiliar.h"
#include "fiscal/mdfe/KvMDFe.h"
#include "fiscal/mdfe/KvMDFeServicos.h"
#include "fiscal/mdfe/DamdfeMDFe.h"
#include "fiscal/mdfe/MDFeXmlArvore.h"
#include "fiscal/mdfe/tests/MDFeTesteComum.h"

using namespace mdfe;
using namespace kvtest::mdfe;

namespace {

// Runs the component's own path, GerarEAssinar, and then judges the XML with tools that share no
// code with the writer. The schema folder is needed, so the test is skipped without it.
TEST(MDFeDocumento, ManifestoCompletoAssinadoPassaNoSchemaENaAssinatura) {
  if (pastaSchemasMDFe().isEmpty()) GTEST_SKIP() << "schemas do MDF-e ausentes";
  TKvMDFe c;
  preparaComponente(c);
  c.Manifestos = {manifestoCompleto()};
  c.GerarEAssinar();
  const Manifesto& m = c.Manifestos.front();

  // The key: model 58, the numbers in their places and a check digit that holds.
  ASSERT_EQ(m.chave.size(), 44);
  EXPECT_TRUE(ValidarChave(m.chave)) << m.chave.toStdString();
  // The key's 44 positions are state (2), year and month (4), CNPJ (14), model (2), series (3),
  // number (9), emission type (1), random code (8) and check digit (1). So "432612" is state 43,
  // December 2026.
  EXPECT_EQ(m.chave.left(6), QStringLiteral("432612"));
  EXPECT_EQ(m.chave.mid(6, 14), QStringLiteral("11222333000181"));
  EXPECT_EQ(m.chave.mid(20, 2), QStringLiteral("58"));
  EXPECT_EQ(m.chave.mid(22, 3), QStringLiteral("001"));
  EXPECT_EQ(m.chave.mid(25, 9), QStringLiteral("000000123"));
  // Offset 35 skips the emission type at 34, which is not compared here.
  EXPECT_EQ(m.chave.mid(35, 8), QStringLiteral("00000123"));
  EXPECT_EQ(m.chave.right(1).toInt(), DigitoVerificadorDaChave(m.chave));
  EXPECT_TRUE(m.xml.contains(QStringLiteral("Id=\"MDFe") + m.chave + u'"'));
  // The address is compared as XML text, so its ampersand appears escaped; a raw one would make
  // the document malformed.
  EXPECT_TRUE(m.xml.contains(QStringLiteral("<qrCodMDFe>https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=") +
                             m.chave + QStringLiteral("&amp;tpAmb=2</qrCodMDFe>")));
  // The toll voucher and the carrier registration go in infANTT (3.00).
  EXPECT_TRUE(m.xml.contains(QStringLiteral("<infANTT><RNTRC>12345678</RNTRC><valePed><disp>")));
  EXPECT_TRUE(m.xml.contains(QStringLiteral("<vValePed>57.40</vValePed>")));

  // Outside tools: the schema (the manifest and its road modal) and the signature.
  QString saida;
  EXPECT_TRUE(
      xmllintAceita(m.xml.toUtf8(), QDir(pastaSchemasMDFe()).filePath(QStringLiteral("mdfe_v3.00.xsd")), &saida))
      << saida.toStdString();
  // The road group is checked separately, as a root element, because its rules live in a schema
  // file of their own.
  EXPECT_TRUE(xmllintAceita(ExtrairElementoXml(m.xml, QStringLiteral("rodo")).toUtf8(),
                            QDir(pastaSchemasMDFe()).filePath(QStringLiteral("mdfeModalRodoviario_v3.00.xsd")), &saida))
      << saida.toStdString();
  EXPECT_TRUE(xmlsec1Aceita(m.xml.toUtf8(), QStringLiteral("infMDFe")));
}

// Round trip through the free functions: write, sign, read back, compare. It needs no schema
// folder, so it runs everywhere.
TEST(MDFeDocumento, LeitorDevolveOQueOEscritorGravou) {
  TKvMDFe c;
  preparaComponente(c);
  Manifesto m = manifestoCompleto();
  // Writing comes before signing, since the signature is made over the XML that the writer leaves
  // in the manifest.
  ASSERT_TRUE(GerarXmlMDFe(m));
  AssinarMDFe(c.SSL, m);
  Manifesto lido;
  ASSERT_TRUE(LerXmlMDFe(m.xml, lido));
  EXPECT_EQ(lido.chave, m.chave);
  EXPECT_EQ(lido.dhEmi, m.dhEmi);
  EXPECT_EQ(lido.emit.CNPJ, m.emit.CNPJ);
  // Compared with a literal rather than the source field: the phone comes back as bare digits.
  EXPECT_EQ(lido.emit.fone, QStringLiteral("5133334444"));
  EXPECT_EQ(lido.percurso, m.percurso);
  // The sizes are asserted before indexing, because an operator[] past the end would be undefined;
  // at() below throws instead.
  ASSERT_EQ(lido.descargas.size(), 2u);
  EXPECT_EQ(lido.descargas[0].xMun, QStringLiteral("São Paulo"));
  ASSERT_EQ(lido.descargas[0].nfes.size(), 1u);
  const UnidadeTransporte& u = lido.descargas[0].nfes[0].unidades.at(0);
  EXPECT_EQ(u.lacres, QStringList{QStringLiteral("L-100")});
  EXPECT_EQ(u.cargas.at(0).lacres, QStringList{QStringLiteral("C-200")});
  EXPECT_DOUBLE_EQ(u.cargas.at(0).qtdRat, 2.5);
  EXPECT_EQ(lido.descargas[1].nfes[0].segCodBarra, m.descargas[1].nfes[0].segCodBarra);
  EXPECT_EQ(lido.condutores.size(), 2u);
  EXPECT_EQ(lido.condutores[0].xNome, QStringLiteral("João da Silva"));
  EXPECT_EQ(lido.reboques.at(0).placa, QStringLiteral("XYZ9876"));
  EXPECT_EQ(lido.valesPedagio.at(0).nCompra, QStringLiteral("998877"));
  EXPECT_EQ(lido.lacres, m.lacres);
  EXPECT_EQ(lido.autXML, m.autXML);
  EXPECT_EQ(lido.infCpl, m.infCpl);
  EXPECT_EQ(lido.qrCode, m.qrCode);
  // Signing alone brings no protocol, so the reader must not take this XML for a processed one.
  EXPECT_TRUE(lido.xmlProcessado.isEmpty());
  // Another root element and an empty text are both answered with false, not with an exception.
  EXPECT_FALSE(LerXmlMDFe(QStringLiteral("<NFe/>"), lido));
  EXPECT_FALSE(LerXmlMDFe(QString(), lido));
}

// What the layout refuses, caught before anything is sent.
TEST(MDFeDocumento, SchemaRecusaOQueOLeiauteNaoAceita) {
  if (pastaSchemasMDFe().isEmpty()) GTEST_SKIP() << "schemas do MDF-e ausentes";
  // Each case spoils one thing in an otherwise complete manifest and names the tag or word that
  // must appear in the findings.
  struct Caso {
    const char* nome;
    std::function<void(Manifesto&)> muda;
    const char* achado;
  } casos[] = {
      {"unidade de peso fora das do MDF-e", [](Manifesto& m) { m.cUnid = QStringLiteral("03"); }, "cUnid"},
      {"sem condutor", [](Manifesto& m) { m.condutores.clear(); }, "condutor"},
      {"quatro reboques", [](Manifesto& m) { m.reboques.resize(4, m.reboques.front()); }, "veicReboque"},
      {"sem município de carregamento", [](Manifesto& m) { m.carregamento.clear(); }, "infMunCarrega"},
  };
  TKvMDFe c;
  preparaComponente(c);
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    // A fresh manifest for each case keeps one change from leaking into the next.
    Manifesto m = manifestoCompleto();
    k.muda(m);
    // The writer's own verdict is ignored on purpose: the XML is wanted even if it objects,
    // because the schema's refusal is what is tested.
    GerarXmlMDFe(m);
    // The layout requires a signature, so an unsigned document would fail for that reason as well.
    AssinarMDFe(c.SSL, m);
    QString erros;
    EXPECT_FALSE(ValidarMDFe(c.SSL, m.xml, c.Config.PastaSchemas, erros));
    EXPECT_TRUE(erros.contains(QLatin1String(k.achado))) << erros.toStdString();
  }
  QString erros;
  // ValidarDocumentoEModal looks for the schema files before parsing the text, so with a folder
  // that does not exist the content of the document plays no part.
  EXPECT_FALSE(ValidarMDFe(c.SSL, QStringLiteral("<MDFe/>"), QStringLiteral("/nao/existe"), erros));
  EXPECT_TRUE(erros.startsWith(QStringLiteral("Schemas do MDF-e não encontrados"))) << erros.toStdString();
}

// An emptied mandatory name makes the writer return false and name the tag in its alerts, with no
// schema involved.
TEST(MDFeDocumento, GeradorApontaValorForaDoTamanho) {
  Manifesto m = manifestoCompleto();
  m.emit.xNome.clear();
  QStringList alertas;
  EXPECT_FALSE(GerarXmlMDFe(m, &alertas));
  EXPECT_TRUE(alertas.join(u'\n').contains(QStringLiteral("xNome"))) << alertas.join(u'\n').toStdString();
}

// The DAMDFE's pages: the orientation, the marks, and the documents carried
// going on to further sheets instead of running off the page.
TEST(MDFeDocumento, DamdfeOrientacaoMarcasEFolhasDeContinuacao) {
  Manifesto m = manifestoCompleto();
  ASSERT_TRUE(GerarXmlMDFe(m));
  // Flattens the texts of all pages into one list, so a mark is found whichever page or position
  // it is printed at.
  auto textos = [](const kv::rel::Paginas& p) {
    QStringList t;
    for (const auto& pg : p.Lista)
      for (const auto& i : pg.Itens) t << i.Texto;
    return t;
  };
  mdfetela::OpcoesDamdfe o;
  kv::rel::Paginas r = mdfetela::PaginasDamdfe(m, o);
  ASSERT_EQ(r.Quantidade(), 1);
  // Portrait is the default: the page is narrower than it is high until Paisagem is set.
  EXPECT_LT(r.Lista[0].Largura, r.Lista[0].Altura);
  EXPECT_TRUE(textos(r).contains(QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL")));
  EXPECT_FALSE(textos(r).contains(QStringLiteral("MDF-e CANCELADO")));
  o.Paisagem = true;
  o.Cancelado = true;
  r = mdfetela::PaginasDamdfe(m, o);
  EXPECT_GT(r.Lista[0].Largura, r.Lista[0].Altura);
  EXPECT_TRUE(textos(r).contains(QStringLiteral("MDF-e CANCELADO")));
  // Resets the options, so neither the landscape nor the cancelled mark carries over to the closed
  // print.
  o = {};
  o.Encerrado = true;
  // Only the field changes and the XML is not written again, so the missing homologation mark
  // shows that the print follows the field.
  m.tpAmb = 1;
  r = mdfetela::PaginasDamdfe(m, o);
  EXPECT_TRUE(textos(r).contains(QStringLiteral("MDF-e ENCERRADO")));
  EXPECT_FALSE(textos(r).contains(QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL")));
  // 500 keys: every one printed, none below the page's foot.
  m.descargas[0].nfes.resize(500, m.descargas[0].nfes.front());
  r = mdfetela::PaginasDamdfe(m, {});
  ASSERT_GT(r.Quantidade(), 1);
  int chaves = 0;
  for (const auto& pg : r.Lista)
    for (const auto& i : pg.Itens) {
      // Checked on every item, not just the keys, so nothing may end below the foot of its page.
      EXPECT_LE(i.Ret.bottom(), pg.Altura) << i.Texto.toStdString();
      if (i.Texto.startsWith(QStringLiteral("NF-e  "))) ++chaves;
    }
  // 500 keys in the first unloading place plus the single one in the second make 501; a key lost
  // or repeated at a page break would change the count.
  EXPECT_EQ(chaves, 501);
  // Both markers take the same number, so this looks for the last sheet: with 4 pages, "Folha
  // 4/4".
  EXPECT_TRUE(textos(r).contains(QStringLiteral("Folha %1/%1").arg(r.Quantidade())));
  // The event's print.
  EventoMDFe e;
  e.tpEvento = TipoEventoMDFe::Encerramento;
  e.chMDFe = m.chave;
  e.cMun = 3550308;
  e.cUF = 35;
  e.dtEnc = QDate(2026, 12, 18);
  // The event has no protocol or XML here; its print is built from the fields set above and the
  // manifest passed by pointer.
  r = mdfetela::PaginasEventoMDFe(e, &m, {});
  EXPECT_TRUE(textos(r).contains(QStringLiteral("EVENTO DE ENCERRAMENTO DO MDF-e")));
  EXPECT_TRUE(textos(r).contains(QStringLiteral("3550308")));
}

}  // namespace
