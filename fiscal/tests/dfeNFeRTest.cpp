/*
 * Exercises the reading of electronic invoices (NF-e and NFC-e) from XML into the TNFe model,
 * mostly through two helpers: one writes a model to XML text with TNFeW, the other reads such text
 * into a model with TNFeR. Round-trip tests go model, text, new model, text, and compare the two
 * texts. Other tests feed the reader hand-written documents and check single fields, since text
 * that differs from our own form cannot be compared whole. The last group uses a small note
 * template to pin down one reading rule at a time, including which input raises and what the model
 * holds afterwards.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include "fiscal/dfeNFeR.h"
#include "fiscal/dfeNFeW.h"
#include "fiscal/tests/KvTesteQString.h"
#include "fiscal/tests/NFeTesteComum.h"
#include "platform/KvFiscalUtil.h"

using namespace nfeteste;

namespace {

// The CSRT id and key are settings of the writer and not taken from the note, so they are set
// before GerarXml builds the text. The text is returned by value because the writer that holds it
// ends with this function.
QString escreverNFeR(TNFe& nfe, int idCSRT = 0) {
  TNFeW w(&nfe);
  w.IdCSRT = idCSRT;
  w.CSRT = csrtTeste();
  w.GerarXml();
  return w.Gerador.ArquivoFormatoXML;
}

// The reader works on the caller's note through a pointer, so nfe must outlive it, and anything
// already in the note is still there when reading starts. An exception from LerXml passes through
// to the caller, which lets a test wrap this helper in EXPECT_THROW.
void ler(TNFe& nfe, const QString& xml) {
  TNFeR r(&nfe);
  r.Leitor.Arquivo = xml;
  EXPECT_TRUE(r.LerXml());
}

// Left-out parts mean midnight or a full hour: dataHora(2024, 5, 15) is the start of that day, and
// dataHora(2024, 3, 15, 18) is 18:00:00.
TDateTime dataHora(int a, int m, int d, int h = 0, int n = 0, int s = 0) {
  return kvfiscal::CodificarDataHora(a, m, d, h, n, s);
}

class NFeRTeste : public ::testing::Test {
protected:
  // Runs before each test of the fixture, so no test relies on another one having set the time
  // zone first.
  void SetUp() override { fixarFusoHorario(); }

  // Writes the note, reads it into a new model and writes that one: the same bytes.
  void idaEVolta(TNFe& nfe, int idCSRT = 0) {
    const QString primeiro = escreverNFeR(nfe, idCSRT);
    // Reading into a fresh model matters: a value the reader fails to fill cannot linger from nfe,
    // so it shows up as a difference in the second text.
    TNFe lida;
    ler(lida, primeiro);
    // The CSRT id has to be the same in both writes. It is handed to the writer, not carried by
    // the model, so a different one here could change the text without any reading error.
    const QString segundo = escreverNFeR(lida, idCSRT);
    // Comparing whole texts covers the fields the writer emits without naming them. A field that
    // neither side handles leaves no trace here, which is why other tests check fields one by one.
    EXPECT_EQ(segundo, primeiro);
  }
};

// ---------------------------------------------------------------------------------
// Round trips of our own notes
// ---------------------------------------------------------------------------------

TEST_F(NFeRTeste, WrittenNotesReadBackAndWriteTheSameBytes) {
  // Model 55 is the NF-e and 65 the consumer note, NFC-e. The trace names the model in a failure
  // message, as both passes share the same lines.
  for (int modelo : {55, 65}) {
    SCOPED_TRACE(modelo);
    TNFe nfe;
    preencherNota(nfe, modelo);
    assinaturaFicticia(nfe);
    idaEVolta(nfe);
  }
  TNFe todos;
  preencherTodosOsGrupos(todos);
  assinaturaFicticia(todos);
  // The only round trip that passes a CSRT id other than the default 0, so both writes run with an
  // id of 1.
  idaEVolta(todos, 1);
}

TEST_F(NFeRTeste, EveryIcmsSituationSurvivesTheRoundTrip) {
  for (const CasoICMS& caso : casosICMS()) {
    SCOPED_TRACE(caso.nome);
    TNFe nfe;
    preencherNota(nfe, 55);
    // The tax regime belongs to the case: in the NF-e layout an issuer under Simples Nacional
    // describes the item's ICMS by CSOSN and one under the normal regime by CST.
    nfe.emit.CRT = caso.crt;
    TICMS& icms = nfe.det.GetItem(0)->imposto.ICMS;
    // Assigning a new TICMS drops what preencherNota put there. Without it, leftovers of the base
    // note would mix with the fields of the case and the round trip would no longer test that case
    // alone.
    icms = TICMS();
    caso.preencher(icms);
    idaEVolta(nfe);
  }
}

TEST_F(NFeRTeste, ProcessedNoteFillsTheProtocolToo) {
  TNFe nfe;
  preencherNota(nfe, 65);
  assinaturaFicticia(nfe);
  nfe.procNFe.tpAmb = taHomologacao;
  nfe.procNFe.verAplic = QStringLiteral("SP_NFCE_PL_009_V400");
  nfe.procNFe.chNFe = QStringLiteral("35240311222333000181650010000010011123456786");
  nfe.procNFe.dhRecbto = momentoEmissao();
  nfe.procNFe.nProt = QStringLiteral("135240000012345");
  nfe.procNFe.cStat = 100;
  nfe.procNFe.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
  nfe.procNFe.cMsg = 1;
  // Holds both < and & on purpose, the two characters that cannot stand as they are in XML text.
  nfe.procNFe.xMsg = QStringLiteral("Cadastro < atualizado & conferido");
  idaEVolta(nfe);
  // The round trip alone would pass if both writes made the same escaping mistake, so the escaped
  // form is also compared with a literal.
  EXPECT_TRUE(escreverNFeR(nfe).contains(QStringLiteral("<xMsg>Cadastro &lt; atualizado &amp; conferido</xMsg>")));

  // Field checks complement the text comparison: they show that the values landed in the right
  // members of the protocol and that the message came back unescaped.
  TNFe lida;
  ler(lida, escreverNFeR(nfe));
  EXPECT_EQ(lida.procNFe.nProt, QStringLiteral("135240000012345"));
  EXPECT_EQ(lida.procNFe.tpAmb, taHomologacao);
  EXPECT_DOUBLE_EQ(lida.procNFe.dhRecbto, momentoEmissao());
  EXPECT_EQ(lida.procNFe.cStat, 100);
  EXPECT_EQ(lida.procNFe.xMsg, QStringLiteral("Cadastro < atualizado & conferido"));
  EXPECT_DOUBLE_EQ(lida.infNFe.versao, 4.00);
}

// ---------------------------------------------------------------------------------
// Notes as other issuers write them
// ---------------------------------------------------------------------------------

// A processed NF-e as an issuer's system stores it: declared UTF-8, indented with tabs
// and CR LF, accents, Id before versao, the protocol with its Id.
const char* const kNotaOutroEmissor =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">\r\n"
    "\t<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">\r\n"
    "\t\t<infNFe Id=\"NFe35240311222333000181550010000004561000004568\" versao=\"4.00\">\r\n"
    "\t\t\t<ide>\r\n"
    "\t\t\t\t<cUF>35</cUF>\r\n\t\t\t\t<cNF>00000456</cNF>\r\n\t\t\t\t<natOp>Venda de produção do estabelecimento</natOp>\r\n"
    "\t\t\t\t<mod>55</mod>\r\n\t\t\t\t<serie>1</serie>\r\n\t\t\t\t<nNF>456</nNF>\r\n"
    "\t\t\t\t<dhEmi>2024-03-15T09:05:00-03:00</dhEmi>\r\n\t\t\t\t<dhSaiEnt>2024-03-15T09:05:00-03:00</dhSaiEnt>\r\n"
    "\t\t\t\t<tpNF>1</tpNF>\r\n\t\t\t\t<idDest>1</idDest>\r\n\t\t\t\t<cMunFG>3550308</cMunFG>\r\n"
    "\t\t\t\t<tpImp>1</tpImp>\r\n\t\t\t\t<tpEmis>1</tpEmis>\r\n\t\t\t\t<cDV>8</cDV>\r\n\t\t\t\t<tpAmb>1</tpAmb>\r\n"
    "\t\t\t\t<finNFe>1</finNFe>\r\n\t\t\t\t<indFinal>0</indFinal>\r\n\t\t\t\t<indPres>9</indPres>\r\n"
    "\t\t\t\t<procEmi>0</procEmi>\r\n\t\t\t\t<verProc>ERP Fornecedor 7.2</verProc>\r\n"
    "\t\t\t</ide>\r\n"
    "\t\t\t<emit>\r\n\t\t\t\t<CNPJ>11222333000181</CNPJ>\r\n\t\t\t\t<xNome>Indústria de Café São João Ltda</xNome>\r\n"
    "\t\t\t\t<enderEmit>\r\n\t\t\t\t\t<xLgr>Rua Açaí</xLgr>\r\n\t\t\t\t\t<nro>10</nro>\r\n\t\t\t\t\t<xCpl/>\r\n"
    "\t\t\t\t\t<xBairro>Jardim Paulistano</xBairro>\r\n\t\t\t\t\t<cMun>3550308</cMun>\r\n\t\t\t\t\t<xMun>São Paulo</xMun>\r\n"
    "\t\t\t\t\t<UF>SP</UF>\r\n\t\t\t\t\t<CEP>01452000</CEP>\r\n\t\t\t\t</enderEmit>\r\n"
    "\t\t\t\t<IE>110042490114</IE>\r\n\t\t\t\t<CRT>3</CRT>\r\n\t\t\t</emit>\r\n"
    "\t\t\t<dest>\r\n\t\t\t\t<CNPJ>12345678000195</CNPJ>\r\n\t\t\t\t<xNome>Mercearia Boa Vista &amp; Filhos</xNome>\r\n"
    "\t\t\t\t<enderDest>\r\n\t\t\t\t\t<xLgr>Av. Brasil</xLgr>\r\n\t\t\t\t\t<nro>S/N</nro>\r\n\t\t\t\t\t<xBairro>Centro</xBairro>\r\n"
    "\t\t\t\t\t<cMun>3550308</cMun>\r\n\t\t\t\t\t<xMun>São Paulo</xMun>\r\n\t\t\t\t\t<UF>SP</UF>\r\n"
    "\t\t\t\t\t<CEP>01001000</CEP>\r\n\t\t\t\t\t<cPais>1058</cPais>\r\n\t\t\t\t\t<xPais>Brasil</xPais>\r\n"
    "\t\t\t\t</enderDest>\r\n\t\t\t\t<indIEDest>1</indIEDest>\r\n\t\t\t\t<IE>110042490114</IE>\r\n\t\t\t</dest>\r\n"
    "\t\t\t<det nItem=\"1\">\r\n\t\t\t\t<prod>\r\n\t\t\t\t\t<cProd>CAF-500</cProd>\r\n\t\t\t\t\t<cEAN>7891000315507</cEAN>\r\n"
    "\t\t\t\t\t<xProd>Café Tradicional 500 g</xProd>\r\n\t\t\t\t\t<NCM>09012100</NCM>\r\n\t\t\t\t\t<CEST>1709600</CEST>\r\n"
    "\t\t\t\t\t<CFOP>5101</CFOP>\r\n\t\t\t\t\t<uCom>CX</uCom>\r\n\t\t\t\t\t<qCom>10.0000</qCom>\r\n"
    "\t\t\t\t\t<vUnCom>120.5000000000</vUnCom>\r\n\t\t\t\t\t<vProd>1205.00</vProd>\r\n"
    "\t\t\t\t\t<cEANTrib>7891000315507</cEANTrib>\r\n\t\t\t\t\t<uTrib>UN</uTrib>\r\n\t\t\t\t\t<qTrib>240.0000</qTrib>\r\n"
    "\t\t\t\t\t<vUnTrib>5.0208333333</vUnTrib>\r\n\t\t\t\t\t<indTot>1</indTot>\r\n\t\t\t\t</prod>\r\n"
    "\t\t\t\t<imposto>\r\n\t\t\t\t\t<ICMS>\r\n\t\t\t\t\t\t<ICMS10>\r\n\t\t\t\t\t\t\t<orig>0</orig>\r\n\t\t\t\t\t\t\t<CST>10</CST>\r\n"
    "\t\t\t\t\t\t\t<modBC>3</modBC>\r\n\t\t\t\t\t\t\t<vBC>1205.00</vBC>\r\n\t\t\t\t\t\t\t<pICMS>18.0000</pICMS>\r\n"
    "\t\t\t\t\t\t\t<vICMS>216.90</vICMS>\r\n\t\t\t\t\t\t\t<modBCST>4</modBCST>\r\n\t\t\t\t\t\t\t<pMVAST>35.0000</pMVAST>\r\n"
    "\t\t\t\t\t\t\t<vBCST>1626.75</vBCST>\r\n\t\t\t\t\t\t\t<pICMSST>18.0000</pICMSST>\r\n\t\t\t\t\t\t\t<vICMSST>75.92</vICMSST>\r\n"
    "\t\t\t\t\t\t</ICMS10>\r\n\t\t\t\t\t</ICMS>\r\n"
    "\t\t\t\t\t<IPI>\r\n\t\t\t\t\t\t<cEnq>999</cEnq>\r\n\t\t\t\t\t\t<IPINT>\r\n\t\t\t\t\t\t\t<CST>53</CST>\r\n"
    "\t\t\t\t\t\t</IPINT>\r\n\t\t\t\t\t</IPI>\r\n"
    "\t\t\t\t\t<PIS>\r\n\t\t\t\t\t\t<PISAliq>\r\n\t\t\t\t\t\t\t<CST>01</CST>\r\n\t\t\t\t\t\t\t<vBC>1205.00</vBC>\r\n"
    "\t\t\t\t\t\t\t<pPIS>1.6500</pPIS>\r\n\t\t\t\t\t\t\t<vPIS>19.88</vPIS>\r\n\t\t\t\t\t\t</PISAliq>\r\n\t\t\t\t\t</PIS>\r\n"
    "\t\t\t\t\t<COFINS>\r\n\t\t\t\t\t\t<COFINSAliq>\r\n\t\t\t\t\t\t\t<CST>01</CST>\r\n\t\t\t\t\t\t\t<vBC>1205.00</vBC>\r\n"
    "\t\t\t\t\t\t\t<pCOFINS>7.6000</pCOFINS>\r\n\t\t\t\t\t\t\t<vCOFINS>91.58</vCOFINS>\r\n"
    "\t\t\t\t\t\t</COFINSAliq>\r\n\t\t\t\t\t</COFINS>\r\n\t\t\t\t</imposto>\r\n"
    "\t\t\t\t<infAdProd>Validade 12 meses\r\nManter em local seco</infAdProd>\r\n"
    "\t\t\t</det>\r\n"
    "\t\t\t<total>\r\n\t\t\t\t<ICMSTot>\r\n\t\t\t\t\t<vBC>1205.00</vBC>\r\n\t\t\t\t\t<vICMS>216.90</vICMS>\r\n"
    "\t\t\t\t\t<vProd>1205.00</vProd>\r\n\t\t\t\t\t<vNF>1280.92</vNF>\r\n\t\t\t\t</ICMSTot>\r\n\t\t\t</total>\r\n"
    "\t\t\t<transp>\r\n\t\t\t\t<modFrete>1</modFrete>\r\n\t\t\t\t<transporta></transporta>\r\n"
    "\t\t\t\t<vol>\r\n\t\t\t\t\t<qVol>10</qVol>\r\n\t\t\t\t\t<esp>Caixa</esp>\r\n\t\t\t\t\t<pesoB>52,400</pesoB>\r\n"
    "\t\t\t\t\t<lacres>\r\n\t\t\t\t\t\t<nLacre>A1</nLacre>\r\n\t\t\t\t\t</lacres>\r\n"
    "\t\t\t\t\t<lacres>\r\n\t\t\t\t\t\t<nLacre>A2</nLacre>\r\n\t\t\t\t\t</lacres>\r\n\t\t\t\t</vol>\r\n\t\t\t</transp>\r\n"
    "\t\t\t<cobr>\r\n\t\t\t\t<fat>\r\n\t\t\t\t\t<nFat>456</nFat>\r\n\t\t\t\t\t<vOrig>1280.92</vOrig>\r\n"
    "\t\t\t\t\t<vLiq>1280.92</vLiq>\r\n\t\t\t\t</fat>\r\n"
    "\t\t\t\t<dup>\r\n\t\t\t\t\t<nDup>001</nDup>\r\n\t\t\t\t\t<dVenc>2024-04-15</dVenc>\r\n\t\t\t\t\t<vDup>640.46</vDup>\r\n\t\t\t\t</dup>\r\n"
    "\t\t\t\t<dup>\r\n\t\t\t\t\t<nDup>002</nDup>\r\n\t\t\t\t\t<dVenc>2024-05-15</dVenc>\r\n\t\t\t\t\t<vDup>640.46</vDup>\r\n\t\t\t\t</dup>\r\n"
    "\t\t\t</cobr>\r\n"
    "\t\t\t<pag>\r\n\t\t\t\t<detPag>\r\n\t\t\t\t\t<indPag>1</indPag>\r\n\t\t\t\t\t<tPag>15</tPag>\r\n"
    "\t\t\t\t\t<vPag>1280.92</vPag>\r\n\t\t\t\t</detPag>\r\n\t\t\t</pag>\r\n"
    "\t\t\t<infAdic>\r\n\t\t\t\t<infCpl>Pedido nº 778 – entrega agendada</infCpl>\r\n"
    "\t\t\t\t<obsCont xCampo=\"Representante\">\r\n\t\t\t\t\t<xTexto>João</xTexto>\r\n\t\t\t\t</obsCont>\r\n"
    "\t\t\t</infAdic>\r\n"
    "\t\t</infNFe>\r\n"
    "\t\t<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">\r\n\t\t\t<SignedInfo>\r\n"
    "\t\t\t\t<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>\r\n"
    "\t\t\t\t<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>\r\n"
    "\t\t\t\t<Reference URI=\"#NFe35240311222333000181550010000004561000004568\">\r\n"
    "\t\t\t\t\t<DigestValue>OzPUmH3HoZ5XYjaBeES/nyyxL+8=</DigestValue>\r\n\t\t\t\t</Reference>\r\n"
    "\t\t\t</SignedInfo>\r\n\t\t\t<SignatureValue>c2lnbmF0dXJl</SignatureValue>\r\n"
    "\t\t\t<KeyInfo>\r\n\t\t\t\t<X509Data>\r\n\t\t\t\t\t<X509Certificate>Y2VydGlmaWNhZG8=</X509Certificate>\r\n"
    "\t\t\t\t</X509Data>\r\n\t\t\t</KeyInfo>\r\n\t\t</Signature>\r\n"
    "\t</NFe>\r\n"
    "\t<protNFe versao=\"4.00\">\r\n\t\t<infProt Id=\"ID135240000000456\">\r\n\t\t\t<tpAmb>1</tpAmb>\r\n"
    "\t\t\t<verAplic>SP_NFE_PL009_V4</verAplic>\r\n\t\t\t<chNFe>35240311222333000181550010000004561000004568</chNFe>\r\n"
    "\t\t\t<dhRecbto>2024-03-15T09:06:12-03:00</dhRecbto>\r\n\t\t\t<nProt>135240000000456</nProt>\r\n"
    "\t\t\t<digVal>OzPUmH3HoZ5XYjaBeES/nyyxL+8=</digVal>\r\n\t\t\t<cStat>100</cStat>\r\n"
    "\t\t\t<xMotivo>Autorizado o uso da NF-e</xMotivo>\r\n\t\t</infProt>\r\n\t</protNFe>\r\n"
    "</nfeProc>\r\n";

// The protocol's reception moment that is no date-time refuses the note's reading
// (it is never read as no moment); an absent one is no moment.
TEST_F(NFeRTeste, RecepcaoIlegivelDoProtocoloRecusaALeitura) {
  // Must match the element in kNotaOutroEmissor character for character. QString::replace changes
  // nothing when it finds no match, and the good date would then be read in place of the bad one.
  const QString bom = QStringLiteral("<dhRecbto>2024-03-15T09:06:12-03:00</dhRecbto>");
  // Each value fails in its own way: month 13 and day 45, day-first order, an offset cut to one
  // digit, hour 25 in an otherwise correct text, and a plain word.
  for (const char* ruim : {"2024-13-45T09:06:12-03:00", "15/03/2024 09:06:12", "2024-03-15T09:06:12-3",
                           "2024-03-15T25:06:12-03:00", "amanha"}) {
    TNFe nfe;
    TNFeR r(&nfe);
    r.Leitor.Arquivo = QString::fromUtf8(kNotaOutroEmissor)
                           .replace(bom, QStringLiteral("<dhRecbto>%1</dhRecbto>").arg(QLatin1String(ruim)));
    EXPECT_THROW(r.LerXml(), EConvertError) << ruim;
  }
  TNFe nfe;
  // The whole element is removed here, not just its content. The moment then reads as 0, while
  // nProt shows that the rest of the protocol is still read.
  ler(nfe, QString::fromUtf8(kNotaOutroEmissor).replace(bom, QString()));
  EXPECT_EQ(nfe.procNFe.dhRecbto, 0);
  EXPECT_EQ(nfe.procNFe.nProt, QStringLiteral("135240000000456"));
}

// The document differs from our own output in spacing, attribute order and accents, so it is
// checked field by field. When changing kNotaOutroEmissor, keep its texts in step with the
// expectations here and with the tests that replace parts of it.
TEST_F(NFeRTeste, ReadsAProcessedNoteOfAnotherIssuer) {
  TNFe nfe;
  ler(nfe, QString::fromUtf8(kNotaOutroEmissor));
  EXPECT_EQ(nfe.infNFe.Id, QStringLiteral("NFe35240311222333000181550010000004561000004568"));
  EXPECT_DOUBLE_EQ(nfe.infNFe.versao, 4.00);
  EXPECT_EQ(nfe.ide.natOp, QStringLiteral("Venda de produção do estabelecimento"));
  // cNF is held as a number, so the leading zeros of 00000456 are not kept in the model.
  EXPECT_EQ(nfe.ide.cNF, 456);
  EXPECT_EQ(nfe.ide.nNF, 456);
  EXPECT_DOUBLE_EQ(nfe.ide.dhEmi, dataHora(2024, 3, 15, 9, 5));
  EXPECT_EQ(nfe.ide.indPres, pcOutros);
  EXPECT_EQ(nfe.emit.CNPJCPF, QStringLiteral("11222333000181"));
  EXPECT_EQ(nfe.emit.xNome, QStringLiteral("Indústria de Café São João Ltda"));
  EXPECT_EQ(nfe.emit.enderEmit.xLgr, QStringLiteral("Rua Açaí"));
  EXPECT_EQ(nfe.emit.enderEmit.xCpl, QString());
  // The postal code is a number too: 01452000 becomes 1452000, and the lost zero has to be put
  // back by whoever writes or shows it.
  EXPECT_EQ(nfe.emit.enderEmit.CEP, 1452000);
  // The issuer's address in this document has neither cPais nor xPais, so 1058 and BRASIL are
  // defaults and not text that was read. The recipient's address does bring its own, spelled
  // Brasil.
  EXPECT_EQ(nfe.emit.enderEmit.cPais, 1058);
  EXPECT_EQ(nfe.emit.enderEmit.xPais, QStringLiteral("BRASIL"));
  EXPECT_EQ(nfe.dest.xNome, QStringLiteral("Mercearia Boa Vista & Filhos"));
  EXPECT_EQ(nfe.dest.indIEDest, iieContribuinte);

  // An ASSERT and not an EXPECT, because the item is fetched next and the test must stop here if
  // it was not read.
  ASSERT_EQ(nfe.det.Count(), 1);
  const TDetCollectionItem* item = nfe.det.GetItem(0);
  EXPECT_EQ(item->prod.xProd, QStringLiteral("Café Tradicional 500 g"));
  EXPECT_EQ(item->prod.CEST, QStringLiteral("1709600"));
  EXPECT_DOUBLE_EQ(double(item->prod.qTrib), 240);
  // The unit price keeps its ten decimals: 1205.00 divided by 240 units is 5.0208333333. It is
  // compared directly, whereas amounts such as qTrib are converted to double first.
  EXPECT_DOUBLE_EQ(item->prod.vUnTrib, 5.0208333333);
  EXPECT_EQ(item->prod.indTot, itSomaTotalNFe);
  EXPECT_EQ(item->imposto.ICMS.CST, cst10);
  EXPECT_EQ(item->imposto.ICMS.modBCST, dbisMargemValorAgregado);
  // The figures of the document agree with each other: a 35% margin makes the base 1205.00 x 1.35
  // = 1626.75, 18% of it is 292.815, and less the 216.90 of own ICMS that leaves 75.915, given as
  // 75.92.
  EXPECT_DOUBLE_EQ(double(item->imposto.ICMS.vICMSST), 75.92);
  EXPECT_EQ(item->imposto.IPI.CST, ipi53);
  EXPECT_EQ(item->imposto.PIS.CST, pis01);
  EXPECT_DOUBLE_EQ(double(item->imposto.COFINS.vCOFINS), 91.58);
  // Line breaks inside an item's text are lost on reading.
  EXPECT_EQ(item->infAdProd, QStringLiteral("Validade 12 mesesManter em local seco"));

  // Product total plus ICMS-ST: 1205.00 + 75.92 = 1280.92, which is also the sum of the two
  // instalments of 640.46.
  EXPECT_DOUBLE_EQ(double(nfe.total.ICMSTot.vNF), 1280.92);
  EXPECT_EQ(nfe.transp.modFrete, mfContaDestinatario);
  // The document has the transporta group with nothing inside, and that reads like an absent one:
  // the field stays empty and nothing is raised.
  EXPECT_EQ(nfe.transp.transporta.CNPJCPF, QString());
  ASSERT_EQ(nfe.transp.vol.Count(), 1);
  // The document writes this weight as 52,400, with a comma. It is taken as the decimal separator,
  // giving 52.4 and not 52400.
  EXPECT_DOUBLE_EQ(double(nfe.transp.vol.GetItem(0)->pesoB), 52.4);
  // The lacres element repeats inside the same volume, and each occurrence must become its own
  // entry instead of replacing the one before.
  EXPECT_EQ(nfe.transp.vol.GetItem(0)->lacres.Count(), 2);
  EXPECT_EQ(nfe.cobr.dup.Count(), 2);
  // Checks the second instalment, not the first, so that a reader which returned the first dup
  // twice would be noticed. A date without time reads as midnight.
  EXPECT_DOUBLE_EQ(nfe.cobr.dup.GetItem(1)->dVenc, dataHora(2024, 5, 15));
  ASSERT_EQ(nfe.pag.Count(), 1);
  EXPECT_EQ(nfe.pag.GetItem(0)->tPag, fpBoletoBancario);
  // The payment has no card group, so the card brand must come out as none.
  EXPECT_EQ(nfe.pag.GetItem(0)->tBand, bcNenhuma);
  EXPECT_EQ(nfe.infAdic.infCpl, QStringLiteral("Pedido nº 778 – entrega agendada"));
  ASSERT_EQ(nfe.infAdic.obsCont.Count(), 1);
  EXPECT_EQ(nfe.infAdic.obsCont.GetItem(0)->xCampo, QStringLiteral("Representante"));
  EXPECT_EQ(nfe.infAdic.obsCont.GetItem(0)->xTexto, QStringLiteral("João"));
  EXPECT_EQ(nfe.Signature.URI, QStringLiteral("#NFe35240311222333000181550010000004561000004568"));
  EXPECT_EQ(nfe.Signature.X509Certificate, QStringLiteral("Y2VydGlmaWNhZG8="));
  EXPECT_EQ(nfe.procNFe.nProt, QStringLiteral("135240000000456"));
  EXPECT_DOUBLE_EQ(nfe.procNFe.dhRecbto, dataHora(2024, 3, 15, 9, 6, 12));

  // Written again by us: the same key, a document of the official schema.
  const QString xml = escreverNFeR(nfe);
  EXPECT_TRUE(xml.contains(QStringLiteral("Id=\"NFe35240311222333000181550010000004561000004568\"")));
  QStringList erros;
  // The schema is the one for a note together with its protocol, because the protocol read above
  // is written out again. The validator's messages are joined into the failure text, as a bare
  // false would not say which element was refused.
  EXPECT_TRUE(valida(xml, QStringLiteral("procNFe_v4.00.xsd"), &erros)) << erros.join(QLatin1Char('\n')).toStdString();
}

// An NFC-e with qualified element names, single-quoted attributes, no encoding in the
// declaration, empty optional groups and blank lines between tags.
const char* const kNFCePrefixada =
    "<?xml version='1.0'?>\n"
    "<nfe:NFe xmlns:nfe='http://www.portalfiscal.inf.br/nfe'>\n"
    "  <nfe:infNFe versao='4.00' Id='NFe35240311222333000181650020000007891000007890'>\n"
    "    <nfe:ide><nfe:cUF>35</nfe:cUF><nfe:cNF>00000789</nfe:cNF><nfe:natOp>VENDA</nfe:natOp>\n"
    "      <nfe:mod>65</nfe:mod><nfe:serie>2</nfe:serie><nfe:nNF>789</nfe:nNF>\n"
    "      <nfe:dhEmi>2024-03-15T18:30:00-03:00</nfe:dhEmi><nfe:tpNF>1</nfe:tpNF><nfe:idDest>1</nfe:idDest>\n"
    "      <nfe:cMunFG>3550308</nfe:cMunFG><nfe:tpImp>4</nfe:tpImp><nfe:tpEmis>9</nfe:tpEmis><nfe:cDV>0</nfe:cDV>\n"
    "      <nfe:tpAmb>2</nfe:tpAmb><nfe:finNFe>1</nfe:finNFe><nfe:indFinal>1</nfe:indFinal><nfe:indPres>1</nfe:indPres>\n"
    "      <nfe:procEmi>0</nfe:procEmi><nfe:verProc>PDV 3.1</nfe:verProc>\n"
    "      <nfe:dhCont>2024-03-15T18:00:00-03:00</nfe:dhCont><nfe:xJust>Sem conexao com a SEFAZ</nfe:xJust></nfe:ide>\n"
    "\n"
    "    <nfe:emit><nfe:CNPJ>11222333000181</nfe:CNPJ><nfe:xNome>Padaria Pão Quente</nfe:xNome>\n"
    "      <nfe:enderEmit><nfe:xLgr>Rua A</nfe:xLgr><nfe:nro>1</nfe:nro><nfe:xBairro>Centro</nfe:xBairro>\n"
    "        <nfe:cMun>3550308</nfe:cMun><nfe:xMun>Sao Paulo</nfe:xMun><nfe:UF>SP</nfe:UF><nfe:CEP>01001000</nfe:CEP>\n"
    "      </nfe:enderEmit><nfe:IE>110042490114</nfe:IE><nfe:CRT>1</nfe:CRT></nfe:emit>\n"
    "    <nfe:det nItem='2'><nfe:prod><nfe:cProd>2</nfe:cProd><nfe:cEAN>SEM GTIN</nfe:cEAN>\n"
    "        <nfe:xProd>Pão francês</nfe:xProd><nfe:NCM>19059090</nfe:NCM><nfe:CFOP>5102</nfe:CFOP>\n"
    "        <nfe:uCom>KG</nfe:uCom><nfe:qCom>0.3500</nfe:qCom><nfe:vUnCom>18.9000000000</nfe:vUnCom><nfe:vProd>6.62</nfe:vProd>\n"
    "        <nfe:cEANTrib>SEM GTIN</nfe:cEANTrib><nfe:uTrib>KG</nfe:uTrib><nfe:qTrib>0.3500</nfe:qTrib>\n"
    "        <nfe:vUnTrib>18.9000000000</nfe:vUnTrib></nfe:prod>\n"
    "      <nfe:imposto><nfe:ICMS><nfe:ICMSSN102><nfe:orig>0</nfe:orig><nfe:CSOSN>102</nfe:CSOSN></nfe:ICMSSN102></nfe:ICMS>\n"
    "        <nfe:PIS><nfe:PISOutr><nfe:CST>99</nfe:CST><nfe:vBC>0.00</nfe:vBC><nfe:pPIS>0.0000</nfe:pPIS><nfe:vPIS>0.00</nfe:vPIS>"
    "</nfe:PISOutr></nfe:PIS></nfe:imposto></nfe:det>\n"
    "    <nfe:det nItem='1'><nfe:prod><nfe:cProd>1</nfe:cProd><nfe:cEAN/><nfe:xProd>Leite</nfe:xProd>\n"
    "        <nfe:CFOP>5102</nfe:CFOP><nfe:vProd>4.50</nfe:vProd></nfe:prod>\n"
    "      <nfe:imposto><nfe:ICMS><nfe:ICMSSN500><nfe:orig>0</nfe:orig><nfe:CSOSN>500</nfe:CSOSN></nfe:ICMSSN500></nfe:ICMS>"
    "</nfe:imposto></nfe:det>\n"
    "    <nfe:total><nfe:ICMSTot><nfe:vProd>11.12</nfe:vProd><nfe:vNF>11.12</nfe:vNF></nfe:ICMSTot></nfe:total>\n"
    "    <nfe:transp><nfe:modFrete>9</nfe:modFrete></nfe:transp>\n"
    "    <nfe:pag><nfe:detPag><nfe:tPag>03</nfe:tPag><nfe:vPag>11.12</nfe:vPag>\n"
    "      <nfe:card><nfe:tpIntegra>2</nfe:tpIntegra><nfe:tBand>02</nfe:tBand></nfe:card></nfe:detPag></nfe:pag>\n"
    "    <nfe:infAdic/>\n"
    "  </nfe:infNFe>\n"
    "  <nfe:infNFeSupl><nfe:qrCode><![CDATA[https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=3524|2|2|1]]>"
    "</nfe:qrCode><nfe:urlChave>https://www.homologacao.nfce.fazenda.sp.gov.br/consulta</nfe:urlChave></nfe:infNFeSupl>\n"
    "</nfe:NFe>\n";

// The tags must be found although each name carries the nfe: prefix and the attributes use single
// quotes. Several groups of a full note are missing, so many checks are about what a field holds
// when its element is empty or absent.
TEST_F(NFeRTeste, ReadsAQualifiedNfceWithSingleQuotesAndEmptyGroups) {
  TNFe nfe;
  ler(nfe, QString::fromUtf8(kNFCePrefixada));
  EXPECT_EQ(nfe.infNFe.Id, QStringLiteral("NFe35240311222333000181650020000007891000007890"));
  EXPECT_EQ(nfe.ide.mod, 65);
  // Emission type 9 is the offline contingency of the NFC-e, which is why this document also has
  // dhCont and xJust.
  EXPECT_EQ(nfe.ide.tpEmis, teOffLine);
  EXPECT_EQ(nfe.ide.tpAmb, taHomologacao);
  EXPECT_DOUBLE_EQ(nfe.ide.dhCont, dataHora(2024, 3, 15, 18));
  EXPECT_EQ(nfe.emit.xNome, QStringLiteral("Padaria Pão Quente"));
  EXPECT_EQ(nfe.emit.CRT, crtSimplesNacional);
  // No recipient: only its state-registration indicator is set.
  EXPECT_EQ(nfe.dest.indIEDest, iieNaoContribuinte);
  EXPECT_EQ(nfe.dest.CNPJCPF, QString());

  // Items in document order, their numbers as written.
  ASSERT_EQ(nfe.det.Count(), 2);
  const TDetCollectionItem* pao = nfe.det.GetItem(0);
  EXPECT_EQ(pao->prod.nItem, 2);
  EXPECT_EQ(pao->prod.xProd, QStringLiteral("Pão francês"));
  EXPECT_DOUBLE_EQ(double(pao->prod.qCom), 0.35);
  EXPECT_EQ(pao->imposto.ICMS.CSOSN, csn102);
  EXPECT_EQ(pao->imposto.PIS.CST, pis99);
  const TDetCollectionItem* leite = nfe.det.GetItem(1);
  EXPECT_EQ(leite->prod.nItem, 1);
  EXPECT_EQ(leite->imposto.ICMS.CSOSN, csn500);
  // An empty cEAN element gives an empty string. It is not turned into the SEM GTIN text that the
  // other item spells out.
  EXPECT_EQ(leite->prod.cEAN, QString());
  // An absent indTot reads as "does not add to the total"; absent groups stay as new.
  EXPECT_EQ(leite->prod.indTot, itNaoSomaTotalNFe);
  EXPECT_EQ(leite->imposto.PIS.CST, pis01);
  EXPECT_EQ(leite->imposto.IPI.CST, ipi00);

  ASSERT_EQ(nfe.pag.Count(), 1);
  EXPECT_EQ(nfe.pag.GetItem(0)->tPag, fpCartaoDeCredito);
  EXPECT_EQ(nfe.pag.GetItem(0)->tpIntegra, tinNaoIntegrado);
  EXPECT_EQ(nfe.pag.GetItem(0)->tBand, bcMasterCard);
  EXPECT_EQ(nfe.infAdic.infCpl, QString());
  // The CDATA markers must be gone and the content kept as it is, with its question mark and
  // vertical bars.
  EXPECT_EQ(nfe.infNFeSupl.qrCode,
            QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=3524|2|2|1"));
  EXPECT_EQ(nfe.infNFeSupl.urlChave, QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/consulta"));
}

// The other tests hand over text that is already decoded; here the reader gets raw bytes from a
// file and has to pick the decoding from the XML declaration.
TEST_F(NFeRTeste, ReadsA8BitFileInTheEncodingItDeclares) {
  // Windows-1252 also holds the dash of infCpl, which Latin-1 has not.
  for (const char* codificacao : {"ISO-8859-1", "windows-1252"}) {
    SCOPED_TRACE(codificacao);
    QString texto = QString::fromUtf8(kNotaOutroEmissor);
    // The declaration has to name the encoding used for the bytes below. If this text were not
    // found, the file would still claim UTF-8 while holding single-byte accents.
    texto.replace(QStringLiteral("encoding=\"UTF-8\""), QStringLiteral("encoding=\"%1\"").arg(codificacao));
    const bool latin1 = QByteArray(codificacao) == "ISO-8859-1";
    // The en dash in infCpl has no code in ISO-8859-1, so it is swapped for a hyphen before
    // encoding, and the expected text at the end follows the same choice.
    if (latin1) texto.replace(QStringLiteral("–"), QStringLiteral("-"));
    QStringEncoder codificador(codificacao);
    const QByteArray bytes = codificador.encode(texto);
    // Stops if a character did not fit the encoding. Otherwise a substitute would be written to
    // the file and the failure would look like a reading error.
    ASSERT_FALSE(codificador.hasError());
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("nota.xml"));
    {
      // The enclosing block matters: QFile flushes and closes in its destructor, so the bytes are
      // on disk before LerArquivo opens the same path. The file is opened without the Text flag,
      // so the CR LF pairs are written unchanged.
      QFile f(caminho);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(bytes);
    }
    TNFe nfe;
    TNFeR r(&nfe);
    r.Leitor.LerArquivo(caminho);
    r.LerXml();
    EXPECT_EQ(nfe.emit.xNome, QStringLiteral("Indústria de Café São João Ltda"));
    EXPECT_EQ(nfe.det.GetItem(0)->prod.xProd, QStringLiteral("Café Tradicional 500 g"));
    EXPECT_EQ(nfe.infAdic.infCpl, latin1 ? QStringLiteral("Pedido nº 778 - entrega agendada")
                                         : QStringLiteral("Pedido nº 778 – entrega agendada"));
  }
}

// ---------------------------------------------------------------------------------
// Reading rules
// ---------------------------------------------------------------------------------

// A note of one layout built from a few groups; the items are given whole.
QString notaMinima(const QString& versao, const QString& ide, const QString& itens, const QString& resto = QString()) {
  // One arg call with four values fills all markers in a single pass, so a percent sign and digit
  // inside ide or itens would not be taken for a marker. The vNF element is fixed because a later
  // test finds it by its exact text and replaces it; resto follows the totals.
  return QStringLiteral(
             "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"%1\" Id=\"NFe35240311222333000181550010000010011123456780\">"
             "<ide>%2</ide>%3<total><ICMSTot><vNF>1.00</vNF></ICMSTot></total>%4</infNFe></NFe>")
      .arg(versao, ide, itens, resto);
}

// The same CST means different situations depending on the group around it: 60 inside ICMSST is
// cstRep60 but inside ICMS60 it is cst60, and 10 inside ICMSPart is cstPart10. A code with no
// special form for its group stays plain, as 00 inside ICMSPart does.
TEST_F(NFeRTeste, IcmsSituationIsRefinedByTheSubgroupPresent) {
  const QString itens = QStringLiteral(
      "<det nItem=\"1\"><prod><cProd>1</cProd></prod><imposto><ICMS><ICMSST><orig>0</orig><CST>60</CST></ICMSST></ICMS></imposto></det>"
      "<det nItem=\"2\"><prod><cProd>2</cProd></prod><imposto><ICMS><ICMSPart><orig>0</orig><CST>10</CST></ICMSPart></ICMS></imposto></det>"
      "<det nItem=\"3\"><prod><cProd>3</cProd></prod><imposto><ICMS><ICMSPart><orig>0</orig><CST>00</CST></ICMSPart></ICMS></imposto></det>"
      "<det nItem=\"4\"><prod><cProd>4</cProd></prod><imposto><ICMS><ICMSST><orig>0</orig><CST>41</CST></ICMSST></ICMS></imposto></det>"
      "<det nItem=\"5\"><prod><cProd>5</cProd></prod><imposto><ICMS><ICMS60><orig>0</orig><CST>60</CST></ICMS60></ICMS></imposto></det>");
  TNFe nfe;
  ler(nfe, notaMinima(QStringLiteral("4.00"), QStringLiteral("<tpNF>1</tpNF>"), itens));
  ASSERT_EQ(nfe.det.Count(), 5);
  // Listed in the order of the items above, so the index printed on failure plus one is the item's
  // nItem.
  const TdfeCSTIcms esperado[] = {cstRep60, cstPart10, cst00, cstRep41, cst60};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(nfe.det.GetItem(i)->imposto.ICMS.CST, esperado[i]) << i;
}

// An item number with a sign or a blank is refused: the item was read with every
// field empty (no product, quantity or price), or numbered -2. One with a leading zero
// reads its item whole.
TEST_F(NFeRTeste, AnItemNumberThatIsNotPlainDigitsIsRefusedNotReadEmpty) {
  // The item has a product code and a quantity so that an item read empty can be told from one
  // read whole.
  const auto nota = [](const QString& nItem) {
    return notaMinima(QStringLiteral("4.00"), QStringLiteral("<tpNF>1</tpNF>"),
                      QStringLiteral("<det nItem=\"%1\"><prod><cProd>X</cProd><qCom>3.00</qCom></prod></det>").arg(nItem));
  };
  for (const char* n : {"+2", "-2", " 2", "2 ", "2a", "1,5", "1e5", ""}) {
    TNFe nfe;
    EXPECT_THROW(ler(nfe, nota(QString::fromLatin1(n))), EConvertError) << '"' << n << '"';
  }
  TNFe nfe;
  ler(nfe, nota(QStringLiteral("02")));
  ASSERT_EQ(nfe.det.Count(), 1);
  EXPECT_EQ(nfe.det.GetItem(0)->prod.nItem, 2);
  EXPECT_EQ(nfe.det.GetItem(0)->prod.cProd, QStringLiteral("X"));
  // bruto() gives the scaled integer behind the amount: 3.00 is held as 30000, that is, with four
  // decimals.
  EXPECT_EQ(nfe.det.GetItem(0)->prod.qCom.bruto(), 30000);
}

// The second item lacks its closing tag. It is left out, the closed one before it is kept, and
// LerXml still reports success, which ler checks on each pass.
TEST_F(NFeRTeste, AnItemLeftOpenIsNotRead) {
  const QString fechado = QStringLiteral("<det nItem=\"1\"><prod><cProd>1</cProd></prod></det>");
  const QString aberto = QStringLiteral("<det nItem=\"2\"><prod><cProd>2</cProd></prod>");
  for (const QString& itens : QStringList{fechado + aberto, aberto}) {
    TNFe nfe;
    ler(nfe, notaMinima(QStringLiteral("4.00"), QStringLiteral("<tpNF>1</tpNF>"), itens));
    // With both items the count is 1. The open item alone does not start with the closed one's
    // text, so 0 is expected.
    ASSERT_EQ(nfe.det.Count(), itens.startsWith(fechado) ? 1 : 0) << itens.toStdString();
    if (nfe.det.Count() == 1) {
      EXPECT_EQ(nfe.det.GetItem(0)->prod.cProd, QStringLiteral("1"));
    }
  }
}

// Each item read is taken out of the item section and the next one searched in what is
// left: text left between two items joins with the text after the second one.
TEST_F(NFeRTeste, TextLeftBetweenItemsJoinsWithTheTextAfterTheNextItem) {
  // Once items 1 and 2 are taken out, the leftover start <det nIte meets the leftover m="3"> and
  // together they form the opening tag of a third item. A reader that moved a position forward
  // instead of cutting would find two items.
  const QString itens = QStringLiteral(
      "<det nItem=\"1\"><prod><cProd>1</cProd></prod></det><det nIte"
      "<det nItem=\"2\"><prod><cProd>2</cProd></prod></det>"
      "m=\"3\"><prod><cProd>3</cProd></prod></det>");
  TNFe nfe;
  ler(nfe, notaMinima(QStringLiteral("4.00"), QStringLiteral("<tpNF>1</tpNF>"), itens));
  ASSERT_EQ(nfe.det.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(nfe.det.GetItem(i)->prod.nItem, i + 1);
    EXPECT_EQ(nfe.det.GetItem(i)->prod.cProd, QString::number(i + 1));
  }
}

// The items are cut from the document without prefixes and each is read as a document
// of its own, whose prefixes are removed again: a name with two prefixes inside an item
// reads without both.
TEST_F(NFeRTeste, AnItemIsReadAsADocumentOfItsOwn) {
  // The first removal turns a:b:prod into b:prod, and the second, when the item is read by itself,
  // turns that into prod. The unprefixed item shows that the second pass does no harm to ordinary
  // names.
  const QString itens = QStringLiteral(
      "<det nItem=\"1\"><a:b:prod><a:b:cProd>7</a:b:cProd></a:b:prod></det>"
      "<det nItem=\"2\"><prod><cProd>8</cProd></prod></det>");
  TNFe nfe;
  ler(nfe, notaMinima(QStringLiteral("4.00"), QStringLiteral("<tpNF>1</tpNF>"), itens));
  ASSERT_EQ(nfe.det.Count(), 2);
  EXPECT_EQ(nfe.det.GetItem(0)->prod.cProd, QStringLiteral("7"));
  EXPECT_EQ(nfe.det.GetItem(1)->prod.cProd, QStringLiteral("8"));
}

// Item 1 has an IPI group without a CST and so keeps the preset, which depends on tpNF. Item 2
// gives 52 itself, and that must win over the preset in both directions.
TEST_F(NFeRTeste, IpiSituationIsPresetFromTheDocumentDirection) {
  const QString itens = QStringLiteral(
      "<det nItem=\"1\"><prod><cProd>1</cProd></prod><imposto><IPI><cEnq>999</cEnq></IPI></imposto></det>"
      "<det nItem=\"2\"><prod><cProd>2</cProd></prod><imposto><IPI><cEnq>999</cEnq><IPINT><CST>52</CST></IPINT></IPI></imposto></det>");
  for (const auto& [tpNF, preset] : {std::pair{QStringLiteral("1"), ipi03}, std::pair{QStringLiteral("0"), ipi53}}) {
    TNFe nfe;
    ler(nfe, notaMinima(QStringLiteral("4.00"), QStringLiteral("<tpNF>%1</tpNF>").arg(tpNF), itens));
    EXPECT_EQ(nfe.det.GetItem(0)->imposto.IPI.CST, preset);
    EXPECT_EQ(nfe.det.GetItem(1)->imposto.IPI.CST, ipi52);
  }
}

TEST_F(NFeRTeste, OlderLayoutsReadTheirOwnTags) {
  // Holds the tags of both layouts at once, with different dates, so the result shows which ones
  // the version selected: 2010 comes from dEmi and 2020 from dhEmi.
  const QString ide = QStringLiteral(
      "<cNF>00000000</cNF><mod>55</mod><dEmi>2010-05-10</dEmi><dSaiEnt>2010-05-11</dSaiEnt><hSaiEnt>08:30:00</hSaiEnt>"
      "<dhEmi>2020-01-01T00:00:00</dhEmi><idDest>2</idDest><indPres>1</indPres>");
  const QString pagamentos =
      QStringLiteral("<pag><tPag>01</tPag><vPag>1.00</vPag></pag><pag><tPag>04</tPag><vPag>2.00</vPag></pag>");
  TNFe v2;
  // A payment placed before reading serves as a marker: for version 2.00 the pag groups are
  // skipped and the list is not cleared, so exactly this entry with its 9 must remain.
  v2.pag.New()->vPag = 9;
  ler(v2, notaMinima(QStringLiteral("2.00"), ide, QString(), pagamentos));
  EXPECT_DOUBLE_EQ(v2.ide.dhEmi, dataHora(2010, 5, 10));
  EXPECT_DOUBLE_EQ(v2.ide.dhSaiEnt, dataHora(2010, 5, 11));
  // A time of day is a fraction of a day, so 08:30 is 8.5 / 24.
  EXPECT_DOUBLE_EQ(v2.ide.hSaiEnt, 8.5 / 24);
  // The document says idDest 2 and indPres 1, but these are not read in version 2.00 and the
  // fields hold doInterna and pcNao. Version 3.10 below does read idDest.
  EXPECT_EQ(v2.ide.idDest, doInterna);
  EXPECT_EQ(v2.ide.indPres, pcNao);
  // A code of eight zeros does not read as 0 but as -2, so code that uses cNF after reading must
  // expect a negative value.
  EXPECT_EQ(v2.ide.cNF, -2);
  ASSERT_EQ(v2.pag.Count(), 1);
  EXPECT_DOUBLE_EQ(double(v2.pag.GetItem(0)->vPag), 9);

  TNFe v310;
  ler(v310, notaMinima(QStringLiteral("3.10"), ide, QString(), pagamentos));
  EXPECT_DOUBLE_EQ(v310.ide.dhEmi, dataHora(2020, 1, 1));
  EXPECT_EQ(v310.ide.idDest, doInterestadual);
  ASSERT_EQ(v310.pag.Count(), 2);
  EXPECT_EQ(v310.pag.GetItem(1)->tPag, fpCartaoDeDebito);
}

TEST_F(NFeRTeste, MissingIdVersionOrBadValuesRaise) {
  // One note and one reader serve all the failing documents in turn, so what a failed read leaves
  // behind is still there for the next checks.
  TNFe nfe;
  TNFeR r(&nfe);
  r.Leitor.Arquivo = QStringLiteral("<NFe><infNFe versao=\"4.00\"><ide><cUF>35</cUF></ide></infNFe></NFe>");
  try {
    r.LerXml();
    // FAIL makes the test function return and by default throws nothing, so the handler below does
    // not catch it.
    FAIL() << "sem Id";
  } catch (const EKvErro& e) {
    EXPECT_EQ(e.mensagem(), QStringLiteral("Não encontrei o atributo: Id"));
  }
  // The missing attribute is noticed before the ide group is read, so the 35 of the document never
  // reaches the note.
  EXPECT_EQ(nfe.ide.cUF, 0);

  r.Leitor.Arquivo = QStringLiteral("<NFe><infNFe Id=\"NFe3524\"><ide><cUF>35</cUF></ide></infNFe></NFe>");
  try {
    r.LerXml();
    FAIL() << "sem versao";
  } catch (const EKvErro& e) {
    EXPECT_EQ(e.mensagem(), QStringLiteral("Não encontrei o atributo: versao"));
  }
  // Id is stored before versao is looked for, so a read that fails on the version has already
  // changed the note.
  EXPECT_EQ(nfe.infNFe.Id, QStringLiteral("NFe3524"));
  EXPECT_EQ(nfe.ide.cUF, 0);

  const QString itens = QStringLiteral(
      "<det nItem=\"1\"><prod><cProd>1</cProd></prod></det>"
      "<det nItem=\"x\"><prod><cProd>2</cProd></prod></det>");
  r.Leitor.Arquivo = notaMinima(QStringLiteral("4.00"), QStringLiteral("<cUF>35</cUF>"), itens);
  EXPECT_THROW(r.LerXml(), EConvertError);
  // A failed read is not undone: item 1 was complete when the number x of the second raised, and
  // it stays in the list. A note whose reading threw is therefore only partly filled.
  EXPECT_EQ(nfe.det.Count(), 1);

  // Day 30 does not exist in February, not even in the leap year 2024; the date is refused and not
  // moved into March.
  r.Leitor.Arquivo =
      notaMinima(QStringLiteral("4.00"), QStringLiteral("<dhEmi>2024-02-30T10:00:00</dhEmi>"), QString());
  EXPECT_THROW(r.LerXml(), EConvertError);
}

TEST_F(NFeRTeste, EscapesAreDecodedAndAmountsThatCannotBeHeldReadAsZero) {
  // Names as other issuers escape them: they are read as the characters and written
  // back in our own form.
  const QString nomes = QStringLiteral(
      "<emit><CNPJ>11222333000181</CNPJ><xNome>D&apos;AVILA &#039;&amp;&#039; FILHOS</xNome></emit>"
      "<det nItem=\"1\"><prod><cProd>1</cProd><xProd>A&#231;ucar cristal A&#x00E7;ai</xProd></prod></det>");
  // Thirty digits are a well-formed number but too large for the amount type. Both signs are
  // tried, since the range has two ends.
  for (const char* vNF : {"123456789012345678901234567890", "-123456789012345678901234567890"}) {
    SCOPED_TRACE(vNF);
    QString xml = notaMinima(QStringLiteral("4.00"), QStringLiteral("<tpNF>1</tpNF>"), nomes);
    xml.replace(QStringLiteral("<vNF>1.00</vNF>"), QStringLiteral("<vNF>%1</vNF>").arg(QLatin1StringView(vNF)));
    TNFe nfe;
    ler(nfe, xml);
    EXPECT_EQ(nfe.emit.xNome, QStringLiteral("D'AVILA '&' FILHOS"));
    // The decimal 231 and the hexadecimal 00E7 name the same character, so both forms of reference
    // must give the same letter.
    EXPECT_EQ(nfe.det.GetItem(0)->prod.xProd, QStringLiteral("Açucar cristal Açai"));
    EXPECT_EQ(nfe.total.ICMSTot.vNF.bruto(), 0);
    TNFeW w(&nfe);
    // The writer is used directly here because escreverNFeR gives no access to this option, and
    // the accents have to be kept for the product name to be compared.
    w.Gerador.Opcoes.RetirarAcentos = false;
    w.GerarXml();
    const QString& escrito = w.Gerador.ArquivoFormatoXML;
    EXPECT_TRUE(escrito.contains(QStringLiteral("<vNF>0.00</vNF>"))) << escrito.toStdString();
    // Whichever way the apostrophe was escaped in the input, by name or as 039, it is written as
    // &#39;.
    EXPECT_TRUE(escrito.contains(QStringLiteral("<xNome>D&#39;AVILA &#39;&amp;&#39; FILHOS</xNome>")));
    EXPECT_TRUE(escrito.contains(QStringLiteral("<xProd>Açucar cristal Açai</xProd>")));
  }
  // What is no number at all is refused, not read as 0, and so is an exponent: no
  // amount of a note is written so, and "1e5" was read as 100000.
  for (const char* vNF : {"NaN", "1e308", "-1e308", "1e5", "1,5E2"}) {
    SCOPED_TRACE(vNF);
    QString xml = notaMinima(QStringLiteral("4.00"), QStringLiteral("<tpNF>1</tpNF>"), nomes);
    xml.replace(QStringLiteral("<vNF>1.00</vNF>"), QStringLiteral("<vNF>%1</vNF>").arg(QLatin1StringView(vNF)));
    TNFe nfe;
    TNFeR r(&nfe);
    r.Leitor.Arquivo = xml;
    // Here the form of the text decides, not its size: 1e5 would fit the amount easily and is
    // refused all the same, while the thirty plain digits above read as 0 without raising.
    EXPECT_THROW(r.LerXml(), EConvertError);
  }
}

}  // namespace
