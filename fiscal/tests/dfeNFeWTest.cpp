/*
 * Exercises the NF-e and NFC-e XML writer by filling a note in memory, writing it and checking the
 * XML text, the alerts and, in part of the tests, the official XSD schemas. A typical test fills a
 * TNFe with a shared helper, changes a few fields and calls escrever, which runs a fresh TNFeW and
 * hands back the outcome as one value. The writer holds a pointer to the caller's note and stores
 * settled values in it, such as the access key, so one write can affect the next on the same note.
 * Statement order inside a test therefore matters, and values left by an earlier step still count
 * unless they are reset.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>

#include <functional>

#include "fiscal/dfeAuxiliar.h"
#include "fiscal/dfeNFeW.h"
#include "fiscal/tests/KvTesteQString.h"
#include "fiscal/tests/NFeTesteComum.h"
#include "platform/KvValidador.h"

using namespace nfeteste;

namespace {

// Outcome of one write, copied out of the writer so that it outlives the local TNFeW in escrever.
// The XML is kept even when ok is false, because several tests check both the alert and the text
// written despite it.
struct Escrita {
  bool ok = false;
  QString xml;
  QStringList alertas;
};

// The note is taken by non-const reference because writing changes it: the key, a blank GTIN and a
// missing cEnq are among the values stored back. The writer is new on each call, so options set
// through ajuste last for that call alone.
Escrita escrever(TNFe& nfe, const std::function<void(TNFeW&)>& ajuste = {}) {
  TNFeW w(&nfe);
  // The adjustment has to run between construction and GerarXml to take effect. The test for an
  // empty function is needed since calling an empty std::function throws.
  if (ajuste) ajuste(w);
  Escrita e;
  e.ok = w.GerarXml();
  e.xml = w.Gerador.ArquivoFormatoXML;
  e.alertas = w.Gerador.ListaDeAlertas;
  return e;
}

// Turns the alert or schema error list into a std::string, which gtest can stream into a failure
// message, one entry per line.
std::string juntar(const QStringList& l) { return l.join(QLatin1Char('\n')).toStdString(); }

// True when one alert ends with the message (the alert line ends in the message and ".").
bool temAlerta(const Escrita& e, const QString& id, const QString& mensagem) {
  // The code and the message must be found in the same alert. The code is searched with its "ID:"
  // prefix and closing slash, so asking for "B12" does not match an alert for "B12a".
  for (const QString& a : e.alertas)
    if (a.contains(QStringLiteral("ID:") + id + QLatin1Char('/')) && a.contains(mensagem)) return true;
  return false;
}

class NFeWTeste : public ::testing::Test {
protected:
  // Expected dates carry a fixed offset, such as 11:20:30-03:00, so the time zone is pinned before
  // each test rather than taken from the machine that runs it.
  void SetUp() override { fixarFusoHorario(); }

  // Writes the signed-shape note and checks it against nfe_v4.00.xsd with no alert.
  void esperarValida(TNFe& nfe, const std::function<void(TNFeW&)>& ajuste = {}) {
    // Must come before the write, because the schema demands a Signature element after the note.
    // It stays in the caller's note, so later writes of that note are signed as well.
    assinaturaFicticia(nfe);
    const Escrita e = escrever(nfe, ajuste);
    // EXPECT rather than ASSERT lets a failing note report its alerts and its schema errors in the
    // same run.
    EXPECT_TRUE(e.ok) << juntar(e.alertas);
    QStringList erros;
    EXPECT_TRUE(valida(e.xml, QStringLiteral("nfe_v4.00.xsd"), &erros)) << juntar(erros);
  }
};

// ---------------------------------------------------------------------------------
// Against the official schema
// ---------------------------------------------------------------------------------

TEST_F(NFeWTeste, CompleteNotesWriteWithoutAlertsAndMatchTheOfficialSchema) {
  // 55 is the NF-e model and 65 the consumer NFC-e; the two follow different rules for recipient,
  // IPI and QR code, so both are written.
  for (int modelo : {55, 65}) {
    SCOPED_TRACE(modelo);
    TNFe nfe;
    preencherNota(nfe, modelo);
    esperarValida(nfe);
  }
}

TEST_F(NFeWTeste, EveryIcmsSituationOfBothRegimesMatchesTheSchema) {
  for (const CasoICMS& caso : casosICMS()) {
    for (int modelo : {55, 65}) {
      SCOPED_TRACE(std::string(caso.nome) + " modelo " + std::to_string(modelo));
      TNFe nfe;
      preencherNota(nfe, modelo);
      // The regime has to match the case, since it decides whether the writer reads the CST or the
      // CSOSN.
      nfe.emit.CRT = caso.crt;
      TICMS& icms = nfe.det.GetItem(0)->imposto.ICMS;
      // Drops the ICMS values the filled note came with, so that the group holds nothing but what
      // the case sets. The assignment is made in place, which keeps the reference pointing at the
      // item in the note.
      icms = TICMS();
      icms.orig = oeEstrangeiraImportacaoDireta;
      caso.preencher(icms);
      esperarValida(nfe);
      // esperarValida does not return its XML, so the note is written again to look at the group
      // name. The schema alone would also accept a valid but wrong ICMS group.
      const Escrita e = escrever(nfe);
      EXPECT_TRUE(e.xml.contains(QStringLiteral("<ICMS><") + QString::fromLatin1(caso.grupo) + QLatin1Char('>')))
          << e.xml.toStdString();
    }
  }
}

TEST_F(NFeWTeste, OtherItemTaxesMatchTheSchema) {
  // Each entry edits the first item of a freshly filled note. Where a case starts with TPIS() or
  // TCOFINS() it discards the filled values; where it does not, those values stay and take part in
  // the result.
  const std::vector<std::pair<const char*, std::function<void(TImposto&)>>> casos = {
      {"PIS e COFINS por quantidade",
       [](TImposto& i) {
         i.PIS = TPIS();
         i.PIS.CST = pis03;
         i.PIS.qBCProd = 2;
         i.PIS.vAliqProd = 0.5;
         // Quantity times the amount per unit: 2 x 0.5 gives 1 for PIS, and below 2 x 1 gives 2
         // for COFINS.
         i.PIS.vPIS = 1;
         i.COFINS = TCOFINS();
         i.COFINS.CST = cof03;
         i.COFINS.qBCProd = 2;
         i.COFINS.vAliqProd = 1;
         i.COFINS.vCOFINS = 2;
       }},
      {"PIS e COFINS nao tributados",
       [](TImposto& i) {
         i.PIS = TPIS();
         i.PIS.CST = pis07;
         i.COFINS = TCOFINS();
         i.COFINS.CST = cof06;
       }},
      {"PIS e COFINS outras operacoes",
       [](TImposto& i) {
         // The CST alone changes here, so PIS keeps the amounts of the filled note, while COFINS
         // is moved to the quantity form.
         i.PIS.CST = pis49;
         i.COFINS.CST = cof99;
         // Basis and percentage are zeroed before the quantity pair is set. With both pairs filled
         // the two forms would compete, which PisCofinsAndIiRules shows for PIS to raise an alert.
         i.COFINS.vBC = 0;
         i.COFINS.pCOFINS = 0;
         i.COFINS.qBCProd = 2;
         i.COFINS.vAliqProd = 1.21;
       }},
      {"PIS ST e COFINS ST",
       [](TImposto& i) {
         i.PISST.vBC = 31.8;
         i.PISST.pPIS = 1.65;
         // 31.80 x 1.65% is 0.5247, rounded to 0.52. PIS ST takes the percentage form and COFINS
         // ST the quantity form, so the one case covers both.
         i.PISST.vPIS = 0.52;
         i.PISST.indSomaPISST = ispNaoSoma;
         i.COFINSST.qBCProd = 2;
         i.COFINSST.vAliqProd = 0.5;
         i.COFINSST.vCOFINS = 1;
         i.COFINSST.indSomaCOFINSST = iscSoma;
       }},
      {"IPI por aliquota",
       [](TImposto& i) {
         i.IPI.CST = ipi50;
         i.IPI.cEnq = QStringLiteral("999");
         i.IPI.vBC = 31.8;
         i.IPI.pIPI = 10;
         i.IPI.vIPI = 3.18;
       }},
      {"IPI por unidade",
       [](TImposto& i) {
         i.IPI.CST = ipi99;
         i.IPI.qUnid = 2;
         i.IPI.vUnid = 1.5;
         // 2 units at 1.50 each give 3.00; the previous case reaches its 3.18 as 10% of 31.80.
         i.IPI.vIPI = 3;
         i.IPI.CNPJProd = QStringLiteral("12345678000195");
       }},
      {"IPI nao tributado", [](TImposto& i) { i.IPI.CST = ipi53; }},
      {"imposto de importacao",
       [](TImposto& i) {
         i.II.vBC = 31.8;
         i.II.vDespAdu = 1;
         i.II.vII = 3;
         i.II.vIOF = 0.1;
       }},
      {"partilha interestadual",
       [](TImposto& i) {
         i.ICMSUFDest.vBCUFDest = 31.8;
         i.ICMSUFDest.vBCFCPUFDest = 31.8;
         i.ICMSUFDest.pFCPUFDest = 2;
         i.ICMSUFDest.pICMSUFDest = 18;
         i.ICMSUFDest.pICMSInter = 12;
         i.ICMSUFDest.pICMSInterPart = 100;
         // 2% of 31.80 is 0.636, rounded to 0.64. The line below takes the gap between the rates,
         // 18 - 12 = 6%, so 31.80 x 6% = 1.908 becomes 1.91, with 100% of it going to the
         // destination state.
         i.ICMSUFDest.vFCPUFDest = 0.64;
         i.ICMSUFDest.vICMSUFDest = 1.91;
       }},
      {"servico",
       [](TImposto& i) {
         // A service item carries ISSQN in place of ICMS, so the filled ICMS is cleared first. The
         // tax further down is 5% of 31.80, which is 1.59.
         i.ICMS = TICMS();
         i.ISSQN.cListServ = QStringLiteral("14.01");
         i.ISSQN.vBC = 31.8;
         i.ISSQN.vAliq = 5;
         i.ISSQN.vISSQN = 1.59;
         i.ISSQN.cMunFG = 3550308;
         i.ISSQN.indISS = iisExigivel;
         i.ISSQN.indIncentivo = iicNao;
       }},
  };
  // A new note is filled for each entry, so fields set by one case cannot reach the next.
  for (const auto& [nome, preencher] : casos) {
    SCOPED_TRACE(nome);
    TNFe nfe;
    preencherNota(nfe, 55);
    preencher(nfe.det.GetItem(0)->imposto);
    esperarValida(nfe);
  }
}

// Every group a note may carry (the product specialities are alternatives of one another).
TEST_F(NFeWTeste, NoteWithEveryGroupMatchesTheSchema) {
  TNFe nfe;
  preencherTodosOsGrupos(nfe);
  esperarValida(nfe, [](TNFeW& w) {
    // The CSRT and its identifier are set on the writer, not on the note, so they have to be given
    // again for each write that should carry them.
    w.IdCSRT = 1;
    w.CSRT = csrtTeste();
  });
}

// With the protocol data filled, the same GerarXml call wraps the note in nfeProc and puts protNFe
// after it. The result is checked at both ends as text and then as a whole against the schema of
// the processed note.
TEST_F(NFeWTeste, ProcessedNoteWrapsTheNoteAndItsProtocol) {
  TNFe nfe;
  preencherNota(nfe, 65);
  assinaturaFicticia(nfe);
  TProcNFe& p = nfe.procNFe;
  p.tpAmb = taProducao;
  p.verAplic = QStringLiteral("SP_NFCE_PL_009_V400");
  p.chNFe = QStringLiteral("35240311222333000181650010000010011123456786");
  // Dates are counted in days, so 1.0 / 24 adds one hour. An issue time of 10:20:30 thus becomes
  // the 11:20:30 expected in dhRecbto.
  p.dhRecbto = momentoEmissao() + 1.0 / 24;
  p.nProt = QStringLiteral("135240000012345");
  p.digVal = QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAA=");
  p.cStat = 100;
  p.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
  Escrita e = escrever(nfe);
  EXPECT_TRUE(e.ok) << juntar(e.alertas);
  EXPECT_TRUE(
      e.xml.startsWith(QStringLiteral("<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe ")));
  // endsWith also proves that nothing follows the protocol, and that infProt closes right after
  // xMotivo while cMsg and xMsg are still unset.
  EXPECT_TRUE(e.xml.endsWith(QStringLiteral(
      "</NFe><protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><verAplic>SP_NFCE_PL_009_V400</verAplic>"
      "<chNFe>35240311222333000181650010000010011123456786</chNFe><dhRecbto>2024-03-15T11:20:30-03:00</dhRecbto>"
      "<nProt>135240000012345</nProt><digVal>AAAAAAAAAAAAAAAAAAAAAAAAAAA=</digVal><cStat>100</cStat>"
      "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>")))
      << e.xml.right(600).toStdString();
  QStringList erros;
  // The wrapped document has a root of its own, so it is checked against procNFe_v4.00.xsd and not
  // the nfe schema used elsewhere.
  EXPECT_TRUE(valida(e.xml, QStringLiteral("procNFe_v4.00.xsd"), &erros)) << juntar(erros);

  // With the message pair filled, both elements appear after xMotivo and become the last ones in
  // infProt.
  p.cMsg = 200;
  p.xMsg = QStringLiteral("Rejeicao anterior corrigida");
  e = escrever(nfe);
  EXPECT_TRUE(e.xml.contains(QStringLiteral("<cMsg>200</cMsg><xMsg>Rejeicao anterior corrigida</xMsg></infProt>")));
}

// ---------------------------------------------------------------------------------
// Frame, identification and parties
// ---------------------------------------------------------------------------------

TEST_F(NFeWTeste, AccessKeyIsSettledInTheModelAndTheIde) {
  TNFe nfe;
  preencherNota(nfe, 55);
  const Escrita e = escrever(nfe);
  // The key reads as state 35, month 2403, the issuer's CNPJ, model 55, series 001, number
  // 000001001, emission type 1, code 12345678 and a check digit. Weighting the 43 digits by 2 to 9
  // from the right gives 463; 463 mod 11 is 1, and a remainder of 0 or 1 yields digit 0.
  EXPECT_EQ(nfe.infNFe.Id, QStringLiteral("NFe35240311222333000181550010000010011123456780"));
  EXPECT_TRUE(ValidarChave(nfe.infNFe.Id));
  EXPECT_EQ(nfe.ide.cDV, 0);
  EXPECT_EQ(nfe.ide.cNF, 12345678);
  EXPECT_EQ(elemento(e.xml, QStringLiteral("cNF")), QStringLiteral("12345678"));

  // A code of -2 keeps the code part at zeros; 0 draws a code.
  nfe.ide.cNF = -2;
  escrever(nfe);
  // The Id opens with the three letters NFe, and 35 key digits come before the code
  // (2+4+14+2+3+9+1), so the code starts at offset 38.
  EXPECT_EQ(nfe.infNFe.Id.mid(38, 8), QStringLiteral("00000000"));
  nfe.ide.cNF = 0;
  escrever(nfe);
  // The drawn code is stored back in the note. A later write of the same note therefore finds it
  // set and can keep the same key.
  EXPECT_NE(nfe.ide.cNF, 0);
  EXPECT_TRUE(ValidarChave(nfe.infNFe.Id));
}

// A version of 0 is treated as layout 2.00. That layout has dEmi with a plain date where later
// ones have dhEmi with time and offset, and it lacks several elements of the later layouts.
TEST_F(NFeWTeste, UnsetVersionWritesTheLayout200Frame) {
  TNFe nfe;
  preencherNota(nfe, 55);
  nfe.infNFe.versao = 0;
  nfe.ide.NFref.New()->refNFe = QStringLiteral("35240311222333000181550010000010011123456780");
  // Set to a value the old layout cannot express. The last check of the test shows that writing
  // puts it back to iieContribuinte in the note itself.
  nfe.dest.indIEDest = iieNaoContribuinte;
  const Escrita e = escrever(nfe);
  EXPECT_TRUE(e.xml.contains(QStringLiteral("<infNFe versao=\"2.00\" Id=\"NFe")));
  EXPECT_EQ(elemento(e.xml, QStringLiteral("dEmi")), QStringLiteral("2024-03-15"));
  for (const char* ausente : {"idDest", "indFinal", "indPres", "indIEDest", "dhEmi", "pag", "infRespTec"})
    EXPECT_EQ(ocorrencias(e.xml, QStringLiteral("<%1>").arg(QLatin1String(ausente))), 0) << ausente;
  // In this layout the references come right after the municipality in ide, so the two tags must
  // be adjacent.
  EXPECT_TRUE(e.xml.contains(QStringLiteral("<cMunFG>3550308</cMunFG><NFref>")));
  EXPECT_TRUE(e.xml.contains(QStringLiteral("<CRT>3</CRT>")));
  EXPECT_EQ(nfe.dest.indIEDest, iieContribuinte);
}

TEST_F(NFeWTeste, NfceRecipientIsWrittenOnlyWhenIdentified) {
  TNFe nfe;
  preencherNota(nfe, 65);
  // The filled NFC-e has no recipient data, as is usual for a sale to an unnamed consumer, and the
  // whole dest group is left out rather than written empty.
  EXPECT_FALSE(escrever(nfe).xml.contains(QStringLiteral("<dest>")));

  // Typed with punctuation on purpose: the writer strips it, and the 11 remaining digits select
  // CPF instead of CNPJ.
  nfe.dest.CNPJCPF = QStringLiteral("529.982.247-25");
  nfe.dest.xNome = QStringLiteral("Maria");
  nfe.dest.indIEDest = iieNaoContribuinte;
  const Escrita e = escrever(nfe);
  // The fragment runs from the opening to the closing dest tag, so an address or another recipient
  // element slipping in would break the match.
  EXPECT_TRUE(
      e.xml.contains(QStringLiteral("<dest><CPF>52998224725</CPF><xNome>Maria</xNome><indIEDest>9</indIEDest></dest>")))
      << e.xml.toStdString();
  EXPECT_TRUE(e.ok) << juntar(e.alertas);
}

TEST_F(NFeWTeste, HomologationReplacesRecipientNameAndTheFirstNfceItem) {
  TNFe nfe;
  preencherNota(nfe, 55);
  nfe.ide.tpAmb = taHomologacao;
  // The first section call takes what follows the xNome tag and the second cuts it at the next
  // "<", leaving the bare name.
  EXPECT_EQ(elemento(escrever(nfe).xml, QStringLiteral("dest"))
                .section(QStringLiteral("<xNome>"), 1)
                .section(QLatin1Char('<'), 0, 0),
            QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"));
  // In model 55 the homologation text replaces the recipient's name, and the product name stays as
  // filled.
  EXPECT_EQ(elemento(escrever(nfe).xml, QStringLiteral("xProd")), QStringLiteral("Cafe torrado e moido 500g"));

  TNFe nfce;
  preencherNota(nfce, 65);
  nfce.ide.tpAmb = taHomologacao;
  // A second item is needed to show that the NFC-e replacement stops after the first one: "Acucar"
  // must come through unchanged.
  TDetCollectionItem* segundo = nfce.det.New();
  produtoSimples(segundo->prod, 2, QStringLiteral("Acucar"), QStringLiteral("17019900"));
  const QString xml = escrever(nfce).xml;
  EXPECT_TRUE(
      xml.contains(QStringLiteral("<xProd>NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xProd>")));
  EXPECT_TRUE(xml.contains(QStringLiteral("<xProd>Acucar</xProd>")));
}

TEST_F(NFeWTeste, RecipientAbroadGetsForeignIdAndExteriorAddress) {
  TNFe nfe;
  preencherNota(nfe, 55);
  // Without a CNPJ or CPF, and with a country other than Brazil, the recipient is identified by
  // idEstrangeiro. That element is written even when empty.
  nfe.dest.CNPJCPF.clear();
  nfe.dest.enderDest.cPais = 1063;
  nfe.dest.enderDest.xPais = QStringLiteral("ARGENTINA");
  assinaturaFicticia(nfe);
  const Escrita e = escrever(nfe);
  const QString dest = elemento(e.xml, QStringLiteral("dest"));
  EXPECT_TRUE(dest.startsWith(QStringLiteral("<idEstrangeiro/>"))) << dest.toStdString();
  // For an address abroad the fixed municipality 9999999, the name EXTERIOR and the state EX
  // replace the city and state held in the note.
  EXPECT_TRUE(dest.contains(QStringLiteral("<cMun>9999999</cMun><xMun>EXTERIOR</xMun><UF>EX</UF>")));
  EXPECT_FALSE(dest.contains(QStringLiteral("<CNPJ>")));
  QStringList erros;
  EXPECT_TRUE(valida(e.xml, QStringLiteral("nfe_v4.00.xsd"), &erros)) << juntar(erros);
}

TEST_F(NFeWTeste, IssuerRegistrationIsWrittenAsDigitsOrIsento) {
  TNFe nfe;
  preencherNota(nfe, 55);
  EXPECT_TRUE(escrever(nfe).xml.contains(QStringLiteral("<IE>110042490114</IE>")));
  nfe.emit.IE = QStringLiteral("ISENTO");
  // CRT directly after IE shows that no other element of the issuer comes between them in this
  // note.
  EXPECT_TRUE(escrever(nfe).xml.contains(QStringLiteral("<IE>ISENTO</IE><CRT>")));
}

// "ISENTO" typed in any letter case passes the registration check, so every IE element
// writes it in capitals rather than the word's (missing) digits.
TEST_F(NFeWTeste, IsentoInAnyCaseIsWrittenInCapitals) {
  TNFe nfe;
  preencherTodosOsGrupos(nfe);
  nfe.emit.IE = QStringLiteral("isento");
  nfe.transp.transporta.IE = QStringLiteral(" Isento");
  nfe.retirada.IE = QStringLiteral("isento");
  nfe.entrega.IE = QStringLiteral("Isento ");
  // Relies on the third reference made by preencherTodosOsGrupos being the one that holds refNFP.
  // Changing the order there would move this IE to a reference of another kind.
  nfe.ide.NFref.GetItem(2)->refNFP.IE = QStringLiteral("isento");
  assinaturaFicticia(nfe);
  const Escrita e = escrever(nfe, [](TNFeW& w) {
    w.IdCSRT = 1;
    w.CSRT = csrtTeste();
  });
  EXPECT_TRUE(e.ok) << juntar(e.alertas);
  // Five elements are expected: issuer, carrier, pickup place, delivery place and the refNFP
  // reference. The recipient is not among them and is tested at the end, so its change cannot
  // disturb this count.
  EXPECT_EQ(e.xml.count(QStringLiteral("<IE>ISENTO</IE>")), 5) << e.xml.toStdString();
  // Catches "isento" and "Isento" left as typed; the capital form does not contain the lower-case
  // letters.
  EXPECT_FALSE(e.xml.contains(QStringLiteral("sento<"), Qt::CaseSensitive));
  EXPECT_FALSE(e.xml.contains(QStringLiteral("<IE/>")));
  QStringList erros;
  EXPECT_TRUE(valida(e.xml, QStringLiteral("nfe_v4.00.xsd"), &erros)) << juntar(erros);

  // The recipient's IE goes with indIEDest, so the indicator is set to contributor along with the
  // text. The blanks on both sides must be trimmed too.
  nfe.dest.indIEDest = iieContribuinte;
  nfe.dest.IE = QStringLiteral(" isento ");
  EXPECT_TRUE(elemento(escrever(nfe).xml, QStringLiteral("dest")).contains(QStringLiteral("<IE>ISENTO</IE>")));
}

TEST_F(NFeWTeste, QrCodeAndSignatureFollowTheirRules) {
  TNFe nfe;
  preencherNota(nfe, 65);
  QString xml = escrever(nfe).xml;
  EXPECT_TRUE(xml.contains(QStringLiteral("<qrCode>https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=")));
  EXPECT_TRUE(xml.contains(QStringLiteral("<urlChave>https://www.nfce.fazenda.sp.gov.br/consulta</urlChave>")));
  EXPECT_FALSE(xml.contains(QStringLiteral("<Signature")));

  nfe.infNFeSupl.qrCode = QStringLiteral("https://www.nfce.fazenda.sp.gov.br/qrcode?chNFe=352403&amp;nVersao=100");
  // In layout 3.10 the QR code text is wrapped in CDATA and urlChave does not exist, unlike the
  // 4.00 output checked above.
  nfe.infNFe.versao = 3.10;
  xml = escrever(nfe).xml;
  EXPECT_TRUE(xml.contains(QStringLiteral("<qrCode><![CDATA[https://www.nfce.fazenda.sp.gov.br/qrcode?chNFe=")));
  EXPECT_FALSE(xml.contains(QStringLiteral("<urlChave>")));

  nfe.infNFe.versao = 4.00;
  assinaturaFicticia(nfe);
  xml = escrever(nfe).xml;
  // The signature must refer to the Id of this very note; mid(3) removes the NFe prefix that the
  // literal already supplies.
  EXPECT_TRUE(xml.contains(QStringLiteral("<Reference URI=\"#NFe") + nfe.infNFe.Id.mid(3) + QStringLiteral("\">")));
  EXPECT_TRUE(xml.contains(QStringLiteral("</infNFeSupl><Signature ")));
  // The note is signed at this point, so both taNunca and the option for unsigned notes must
  // suppress the block. After Clear, taSempre must write it even though the signature is empty.
  EXPECT_FALSE(escrever(nfe, [](TNFeW& w) {
                 w.Opcoes.GerarTagAssinatura = taNunca;
               }).xml.contains(QStringLiteral("<Signature")));
  EXPECT_FALSE(escrever(nfe, [](TNFeW& w) {
                 w.Opcoes.GerarTagAssinatura = taSomenteParaNaoAssinada;
               }).xml.contains(QStringLiteral("<Signature")));
  nfe.Signature.Clear();
  EXPECT_TRUE(escrever(nfe, [](TNFeW& w) {
                w.Opcoes.GerarTagAssinatura = taSempre;
              }).xml.contains(QStringLiteral("<Signature")));
}

TEST_F(NFeWTeste, TxtIsCapturedOnlyWhenAsked) {
  TNFe nfe;
  preencherNota(nfe, 55);
  // The writer is used directly here because escrever does not return the TXT. Running the same
  // one twice also shows that the option takes effect on the next GerarXml.
  TNFeW w(&nfe);
  w.GerarXml();
  EXPECT_TRUE(w.Gerador.ArquivoFormatoTXT.isEmpty());
  w.Opcoes.GerarTXTSimultaneamente = true;
  EXPECT_TRUE(w.GerarXml());
  const QStringList linhas = w.Gerador.ArquivoFormatoTXT.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  // ASSERT stops the test when lines are missing, since the indexing that follows needs them to
  // exist.
  ASSERT_GE(linhas.size(), 3) << w.Gerador.ArquivoFormatoTXT.toStdString();
  EXPECT_EQ(linhas[0], QStringLiteral("A|4.00|") + nfe.infNFe.Id);
  // The fields after the record letter are state, numeric code, nature of operation, model, series
  // and number, here 35, 12345678, the sale text, 55, 1 and 1001.
  EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("B|35|12345678|VENDA DE MERCADORIA|55|1|1001|")))
      << linhas[1].toStdString();
  EXPECT_TRUE(w.Gerador.ArquivoFormatoTXT.contains(QStringLiteral("H|1|")))
      << w.Gerador.ArquivoFormatoTXT.toStdString();
}

// Lists above their layout limit: every item written, one alert.
TEST_F(NFeWTeste, ListsAboveTheirLimitAreWrittenInFullWithOneAlert) {
  struct Caso {
    const char* nome;
    int quantidade;
    // Layout code of the list, as it appears in the alert between "ID:" and the slash.
    const char* id;
    // Holds an accented letter, so it is read with fromUtf8; fromLatin1 would turn that letter
    // into two characters and the alert would not match.
    const char* maximo;
    // Text counted in the XML, one hit per item. Tags with attributes, such as forDia, are cut
    // before the attribute value so that the items match whatever they hold.
    const char* marca;
    std::function<void(TNFe&)> encher;
  };
  // Each quantity is the limit plus one, such as 501 references against 500, the smallest list
  // that must raise the alert.
  const std::vector<Caso> casos = {
      {"NFref", 501, "B12a", "Máximo 500", "<NFref>",
       [](TNFe& n) { n.ide.NFref.New()->refNFe = QStringLiteral("35240311222333000181550010000010011123456780"); }},
      {"autXML", 11, "G50", "Máximo 10", "<autXML>",
       [](TNFe& n) { n.autXML.New()->CNPJCPF = QStringLiteral("52998224725"); }},
      {"dup", 121, "Y07", "Máximo 120", "<dup>",
       [](TNFe& n) {
         auto* d = n.cobr.dup.New();
         d->nDup = QStringLiteral("1");
         d->dVenc = momentoEmissao();
         d->vDup = 1;
       }},
      {"reboque", 6, "X22", "Máximo 5", "<reboque>",
       [](TNFe& n) { n.transp.reboque.New()->placa = QStringLiteral("ABC1234"); }},
      {"pag", 101, "YA01", "Máximo 100", "<detPag>", [](TNFe& n) { n.pag.New()->vPag = 1; }},
      {"obsCont", 11, "Z04", "Máximo 10", "<obsCont xCampo",
       [](TNFe& n) {
         auto* o = n.infAdic.obsCont.New();
         o->xCampo = QStringLiteral("c");
         o->xTexto = QStringLiteral("t");
       }},
      {"forDia", 32, "ZC04", "Máximo 31", "<forDia dia=", [](TNFe& n) { n.cana.forDia.New()->qtde = 1; }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TNFe nfe;
    preencherNota(nfe, 55);
    // The filled note brings instalments and payments of its own. Left in place they would add to
    // the lists under test, and the exact counts would no longer hold.
    nfe.cobr.dup.Clear();
    nfe.pag.Clear();
    for (int i = 0; i < c.quantidade; ++i) c.encher(nfe);
    const Escrita e = escrever(nfe);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(ocorrencias(e.xml, QString::fromUtf8(c.marca)), c.quantidade);
    EXPECT_TRUE(temAlerta(
        e, QString::fromLatin1(c.id),
        QStringLiteral("Número de ocorrências maior que o máximo permitido - ") + QString::fromUtf8(c.maximo)))
        << juntar(e.alertas);
  }
}

TEST_F(NFeWTeste, NineHundredNinetyOneItemsAreAllWrittenWithOneAlert) {
  TNFe nfe;
  preencherNota(nfe, 55);
  // 2 to 991 adds 990 items to the one already in the note, 991 in total, one above the limit of
  // 990.
  for (int i = 2; i <= 991; ++i) {
    TDetCollectionItem* d = nfe.det.New();
    produtoSimples(d->prod, i, QStringLiteral("Item"), QStringLiteral("09012100"));
    // These codes need no amounts, so the items raise no alerts of their own and the limit alert
    // can be required to be the single one.
    d->imposto.PIS.CST = pis07;
    d->imposto.COFINS.CST = cof07;
    d->imposto.ICMS.CST = cst41;
  }
  const Escrita e = escrever(nfe);
  EXPECT_EQ(ocorrencias(e.xml, QStringLiteral("<det nItem=")), 991);
  ASSERT_EQ(e.alertas.size(), 1) << juntar(e.alertas);
  EXPECT_TRUE(temAlerta(e, QStringLiteral("H02"), QStringLiteral("Máximo 990")));
}

TEST_F(NFeWTeste, AnyAlertMakesTheResultFalseAndNamesTheField) {
  TNFe nfe;
  preencherNota(nfe, 55);
  // Five digits are too few for a phone number. The rest of the note is in order, so the full
  // alert line can be compared, including the tag path, the field code, the label and the value in
  // brackets.
  nfe.emit.enderEmit.fone = QStringLiteral("12345");
  const Escrita e = escrever(nfe);
  EXPECT_FALSE(e.ok);
  ASSERT_EQ(e.alertas.size(), 1);
  EXPECT_EQ(
      e.alertas[0],
      QStringLiteral("TAG:<emit><enderEmit> ID:C16/fone(Telefone) - Tamanho menor que o mínimo permitido [12345]."));
}

// ---------------------------------------------------------------------------------
// Items and products
// ---------------------------------------------------------------------------------

TEST_F(NFeWTeste, GtinAndNcmRules) {
  TNFe nfe;
  preencherNota(nfe, 55);
  TProd& p = nfe.det.GetItem(0)->prod;
  p.cEAN.clear();
  // A code made only of blanks counts as missing, the same as the empty one above it.
  p.cEANTrib = QStringLiteral("  ");
  Escrita e = escrever(nfe);
  EXPECT_TRUE(e.ok) << juntar(e.alertas);
  // The replacement text is stored in the product as well as written, so the note itself holds SEM
  // GTIN after the first write.
  EXPECT_EQ(p.cEAN, QStringLiteral("SEM GTIN"));
  EXPECT_EQ(p.cEANTrib, QStringLiteral("SEM GTIN"));
  EXPECT_TRUE(e.xml.contains(QStringLiteral("<cEAN>SEM GTIN</cEAN>")));

  // The weights 1 and 3 over the first 12 digits sum to 73, so the check digit must be 7. Ending
  // in 8 this code is invalid, and the 7891000315507 used further down is valid.
  p.cEAN = QStringLiteral("7891000315508");
  // Seven digits instead of eight. Invalid values are still written as they stand; the alert is
  // what reports them.
  p.NCM = QStringLiteral("0901210");
  e = escrever(nfe);
  EXPECT_TRUE(e.xml.contains(QStringLiteral("<cEAN>7891000315508</cEAN>")));
  EXPECT_TRUE(e.xml.contains(QStringLiteral("<NCM>0901210</NCM>")));
  // The expected text comes from the same validator for the same code, so the test holds even if
  // its wording changes.
  EXPECT_TRUE(temAlerta(e, QStringLiteral("I03"), ValidarDocumento(docGTIN, p.cEAN))) << juntar(e.alertas);
  EXPECT_TRUE(temAlerta(e, QStringLiteral("I05"), QStringLiteral("Conteúdo inválido")));

  p.cEAN = QStringLiteral("7891000315507");
  // Two zeros are the accepted short form of NCM, so the note must now pass without alerts.
  p.NCM = QStringLiteral("00");
  EXPECT_TRUE(escrever(nfe).ok);
}

TEST_F(NFeWTeste, MedicineFuelAndImportRules) {
  TNFe nfe;
  preencherNota(nfe, 55);
  TProd& p = nfe.det.GetItem(0)->prod;
  // Three codes are written, yet just one "Valor inválido." is expected: the exemption word and
  // the 13-digit number pass. Having three items also exceeds the limit of one in layout 4.00,
  // which 3.10 does not apply.
  for (const char* codigo : {"ISENTO", "1234567890123", "ABCDEF"})
    p.med.New()->cProdANVISA = QString::fromLatin1(codigo);
  Escrita e = escrever(nfe);
  EXPECT_EQ(ocorrencias(e.xml, QStringLiteral("<med>")), 3);
  EXPECT_TRUE(temAlerta(e, QStringLiteral("K01"), QStringLiteral("Máximo 1")));
  EXPECT_EQ(e.alertas.filter(QStringLiteral("Valor inválido.")).size(), 1) << juntar(e.alertas);
  nfe.infNFe.versao = 3.10;
  EXPECT_FALSE(temAlerta(escrever(nfe), QStringLiteral("K01"), QStringLiteral("Máximo")));
  nfe.infNFe.versao = 4.00;
  // Medicine and fuel are alternatives within one product, so the first is removed before the
  // second is filled.
  p.med.Clear();

  // This ANP code brings the GLP percentages. Two of the four fields are set, and the other two
  // must follow as zeros; pGLP has two decimal places where the gas percentages have four.
  p.comb.cProdANP = 210203001;
  p.comb.descANP = QStringLiteral("GLP");
  p.comb.UFCons = QStringLiteral("SP");
  p.comb.pGLP = 100;
  p.comb.pGNn = 99.5;
  e = escrever(nfe);
  EXPECT_TRUE(
      e.xml.contains(QStringLiteral("<pGLP>100.00</pGLP><pGNn>99.5000</pGNn><pGNi>0.0000</pGNi><vPart>0.00</vPart>")))
      << elemento(e.xml, QStringLiteral("comb")).toStdString();
  EXPECT_FALSE(e.xml.contains(QStringLiteral("<qTemp>")));
  EXPECT_FALSE(e.xml.contains(QStringLiteral("<CODIF>")));
  // The percentages are still in the note, so their absence shows that the product code, not the
  // values, decides whether they are written.
  p.comb.cProdANP = 320102001;
  EXPECT_FALSE(escrever(nfe).xml.contains(QStringLiteral("<pGLP>")));
  p.comb.cProdANP = 0;

  TDICollectionItem* di = p.DI.New();
  di->UFDesemb = QStringLiteral("SP");
  // Import by sea carries vAFRMM even at zero, while by road the element is omitted and
  // tpIntermedio follows the transport code directly.
  di->tpViaTransp = tvtMaritima;
  EXPECT_TRUE(escrever(nfe).xml.contains(QStringLiteral("<tpViaTransp>1</tpViaTransp><vAFRMM>0.00</vAFRMM>")));
  di->tpViaTransp = tvtRodoviaria;
  EXPECT_TRUE(escrever(nfe).xml.contains(QStringLiteral("<tpViaTransp>7</tpViaTransp><tpIntermedio>")));
}

// ---------------------------------------------------------------------------------
// ICMS
// ---------------------------------------------------------------------------------

QString grupoICMS(TNFe& nfe, const std::function<void(TNFeW&)>& ajuste = {}) {
  // elemento returns the content inside the ICMS tag, so expected texts begin with the specific
  // group, such as ICMS00. The note is written anew on each call and reflects the fields as they
  // are at that moment.
  return elemento(escrever(nfe, ajuste).xml, QStringLiteral("ICMS"));
}

TEST_F(NFeWTeste, IcmsGroupFollowsTheRegimeNotTheOtherCode) {
  TNFe nfe;
  preencherNota(nfe, 65);
  TICMS& c = nfe.det.GetItem(0)->imposto.ICMS;
  // Both codes are filled at once, so the regime alone can decide: Simples Nacional takes the
  // CSOSN, while Simples with excess revenue is treated like the normal regime and takes the CST.
  c.CST = cst00;
  c.CSOSN = csn102;
  nfe.emit.CRT = crtSimplesNacional;
  EXPECT_EQ(grupoICMS(nfe), QStringLiteral("<ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102>"));
  nfe.emit.CRT = crtSimplesExcessoReceita;
  EXPECT_TRUE(grupoICMS(nfe).startsWith(QStringLiteral("<ICMS00>")));
}

TEST_F(NFeWTeste, RetainedStIsForcedByTheOptionAndTheEnvironment) {
  TNFe nfe;
  preencherNota(nfe, 65);
  TICMS& c = nfe.det.GetItem(0)->imposto.ICMS;
  c = TICMS();
  c.CST = cst60;
  // With no retained values and no option set, CST 60 shrinks to origin and code. The longer text
  // below is the same group with its zero amounts forced in.
  EXPECT_EQ(grupoICMS(nfe), QStringLiteral("<ICMS60><orig>0</orig><CST>60</CST></ICMS60>"));
  const QString forcado = QStringLiteral(
      "<ICMS60><orig>0</orig><CST>60</CST><vBCSTRet>0.00</vBCSTRet><pST>0.0000</pST>"
      "<vICMSSubstituto>0.00</vICMSSubstituto><vICMSSTRet>0.00</vICMSSTRet></ICMS60>");
  EXPECT_EQ(grupoICMS(nfe, [](TNFeW& w) { w.Opcoes.ForcarGerarTagRejeicao938 = fgtSempre; }), forcado);
  auto producao = [](TNFeW& w) { w.Opcoes.ForcarGerarTagRejeicao938 = fgtSomenteProducao; };
  auto homologacao = [](TNFeW& w) { w.Opcoes.ForcarGerarTagRejeicao938 = fgtSomenteHomologacao; };
  // The filled note is in the production environment, so the production option forces the fields
  // and the homologation one does not. Changing tpAmb afterwards must swap the two results.
  EXPECT_EQ(grupoICMS(nfe, producao), forcado);
  EXPECT_NE(grupoICMS(nfe, homologacao), forcado);
  nfe.ide.tpAmb = taHomologacao;
  EXPECT_NE(grupoICMS(nfe, producao), forcado);
  EXPECT_EQ(grupoICMS(nfe, homologacao), forcado);
}

TEST_F(NFeWTeste, IcmsDependsOnTheLayoutVersion) {
  TNFe nfe;
  preencherNota(nfe, 55);
  TICMS& c = nfe.det.GetItem(0)->imposto.ICMS;
  // 2% of 31.80 is 0.636, hence 0.64. The values stay in the note, but layout 3.10 has no FCP
  // elements and must end the group at vICMS. That amount is 18% of 31.80, 5.724 written as 5.72.
  c.pFCP = 2;
  c.vFCP = 0.64;
  nfe.infNFe.versao = 3.10;
  EXPECT_EQ(grupoICMS(nfe),
            QStringLiteral("<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>31.80</vBC><pICMS>18.0000</pICMS>"
                           "<vICMS>5.72</vICMS></ICMS00>"));
  nfe.infNFe.versao = 2.00;
  // Layout 2.00 writes the rate with two decimal places, 18.00, where 3.10 writes 18.0000.
  EXPECT_TRUE(grupoICMS(nfe).contains(QStringLiteral("<pICMS>18.00</pICMS><vICMS>5.72</vICMS></ICMS00>")));

  // The relief pair: from 3.00 for CST 70, from 3.10 for CST 20.
  c = TICMS();
  c.vICMSDeson = 3;
  c.motDesICMS = mdiOutros;
  nfe.infNFe.versao = 3.00;
  c.CST = cst70;
  EXPECT_TRUE(grupoICMS(nfe).contains(QStringLiteral("<vICMSDeson>3.00</vICMSDeson><motDesICMS>9</motDesICMS>")));
  c.CST = cst20;
  EXPECT_FALSE(grupoICMS(nfe).contains(QStringLiteral("vICMSDeson")));

  // Partition and CST 90 keep their two-place rates; empty partition fields are left out.
  nfe.infNFe.versao = 4.00;
  c = TICMS();
  c.CST = cstPart90;
  // The ST basis brings in the ST block. The item's own basis and rate are zero and are left out
  // of the partition group, though a zero pICMSST and vICMSST are still written.
  c.vBCST = 10;
  c.pMVAST = 40;
  EXPECT_EQ(grupoICMS(nfe),
            QStringLiteral("<ICMSPart><orig>0</orig><CST>90</CST><modBCST>0</modBCST><pMVAST>40.00</pMVAST>"
                           "<vBCST>10.00</vBCST><pICMSST>0.0000</pICMSST><vICMSST>0.00</vICMSST></ICMSPart>"));
  c.CST = cst90;
  // pMVAST still holds 40 from the partition case, so the bare group shows that a margin without
  // an ST basis does not bring the ST fields.
  c.vBCST = 0;
  EXPECT_EQ(grupoICMS(nfe), QStringLiteral("<ICMS90><orig>0</orig><CST>90</CST></ICMS90>"));

  // The repass of CST 60 is named after the layout.
  c = TICMS();
  c.CST = cstRep60;
  EXPECT_TRUE(grupoICMS(nfe).startsWith(QStringLiteral("<ICMSST>")));
  // The same repass code that opens ICMSST in 4.00 must open ICMS60 in 3.10, with the retained
  // basis written even at zero.
  nfe.infNFe.versao = 3.10;
  EXPECT_TRUE(grupoICMS(nfe).startsWith(QStringLiteral("<ICMS60><orig>0</orig><CST>60</CST><vBCSTRet>")));

  // Before 3.10 a two-digit relief reason of ICMS40 is too long.
  nfe.infNFe.versao = 3.00;
  c = TICMS();
  c.CST = cst40;
  c.vICMS = 1;
  c.motDesICMS = mdiDeficienteCondutor;
  const Escrita e = escrever(nfe);
  EXPECT_TRUE(temAlerta(e, QStringLiteral("N28"), QStringLiteral("Tamanho maior que o máximo permitido")))
      << juntar(e.alertas);
}

// ---------------------------------------------------------------------------------
// Other item taxes
// ---------------------------------------------------------------------------------

TEST_F(NFeWTeste, IpiRules) {
  TNFe nfe;
  preencherNota(nfe, 55);
  TIPI& ipi = nfe.det.GetItem(0)->imposto.IPI;
  EXPECT_FALSE(escrever(nfe).xml.contains(QStringLiteral("<IPI>")));
  ipi.CST = ipi53;
  // No cEnq was given, so 999 is supplied and, as the next check shows, also stored in the note.
  EXPECT_TRUE(escrever(nfe).xml.contains(QStringLiteral("<IPI><cEnq>999</cEnq><IPINT><CST>53</CST></IPINT></IPI>")));
  EXPECT_EQ(ipi.cEnq, QStringLiteral("999"));

  ipi.CST = ipi50;
  ipi.clEnq = QStringLiteral("ABCDE");
  // Both ways of charging are filled: 10% of 10 would give 1, and 2 units at 1 give 2, the value
  // in vIPI. The writer reports the conflict and writes the quantity pair without basis and
  // percentage.
  ipi.vBC = 10;
  ipi.pIPI = 10;
  ipi.qUnid = 2;
  ipi.vUnid = 1;
  ipi.vIPI = 2;
  Escrita e = escrever(nfe);
  EXPECT_TRUE(temAlerta(e, QStringLiteral("O07"), QStringLiteral("não podem ser informadas em conjunto")));
  EXPECT_TRUE(e.xml.contains(
      QStringLiteral("<IPITrib><CST>50</CST><qUnid>2.0000</qUnid><vUnid>1.0000</vUnid><vIPI>2.00</vIPI></IPITrib>")));
  EXPECT_FALSE(e.xml.contains(QStringLiteral("<clEnq>")));
  // clEnq belongs to the older layouts, so the value that was ignored in 4.00 appears once the
  // version goes back.
  nfe.infNFe.versao = 3.10;
  EXPECT_TRUE(escrever(nfe).xml.contains(QStringLiteral("<IPI><clEnq>ABCDE</clEnq>")));

  TNFe nfce;
  preencherNota(nfce, 65);
  // A CST and an amount are filled, yet a consumer note must not carry the IPI group at all.
  nfce.det.GetItem(0)->imposto.IPI.CST = ipi50;
  nfce.det.GetItem(0)->imposto.IPI.vIPI = 5;
  EXPECT_FALSE(escrever(nfce).xml.contains(QStringLiteral("<IPI>")));
}

TEST_F(NFeWTeste, PisCofinsAndIiRules) {
  TNFe nfce;
  preencherNota(nfce, 65);
  TImposto& i = nfce.det.GetItem(0)->imposto;
  i.PIS = TPIS();
  i.PIS.CST = pis01;
  // A taxed PIS with zero amounts is dropped from an NFC-e. The untaxed CST 07 below it is still
  // written, and in model 55 the zero PISAliq group appears in full.
  EXPECT_FALSE(escrever(nfce).xml.contains(QStringLiteral("<PIS>")));
  i.PIS.CST = pis07;
  EXPECT_TRUE(escrever(nfce).xml.contains(QStringLiteral("<PIS><PISNT><CST>07</CST></PISNT></PIS>")));

  TNFe nfe;
  preencherNota(nfe, 55);
  TImposto& j = nfe.det.GetItem(0)->imposto;
  j.PIS = TPIS();
  j.PIS.CST = pis01;
  EXPECT_TRUE(escrever(nfe).xml.contains(QStringLiteral("<PIS><PISAliq><CST>01</CST><vBC>0.00</vBC>")));
  // Again both pairs are filled. The alert names basis and percentage, and the output follows the
  // quantity pair: 3 x 1 = 3.00.
  j.PIS.CST = pis49;
  j.PIS.vBC = 10;
  j.PIS.pPIS = 1;
  j.PIS.qBCProd = 3;
  j.PIS.vAliqProd = 1;
  j.PIS.vPIS = 3;
  Escrita e = escrever(nfe);
  EXPECT_TRUE(temAlerta(e, QStringLiteral("Q05"), QStringLiteral("As TAG <vBC> e <pPIS> não podem")));
  EXPECT_TRUE(e.xml.contains(QStringLiteral(
      "<PISOutr><CST>49</CST><qBCProd>3.0000</qBCProd><vAliqProd>1.0000</vAliqProd><vPIS>3.00</vPIS></PISOutr>")));

  j.PISST.vBC = 10;
  j.PISST.pPIS = 1;
  j.PISST.qBCProd = 2;
  j.PISST.vAliqProd = 1;
  j.PISST.vPIS = 2;
  e = escrever(nfe);
  // PIS ST behaves differently from PIS: with both pairs filled the element is written twice, and
  // the alert reports the conflict.
  EXPECT_EQ(ocorrencias(e.xml, QStringLiteral("<PISST>")), 2);
  EXPECT_TRUE(temAlerta(e, QStringLiteral("R01"), QStringLiteral("As TAG <vBC> e <pPIS>")));

  // A CFOP starting with 3 is an entry from abroad, so the import tax group is expected in full
  // although its amounts are zero.
  nfe.det.GetItem(0)->prod.CFOP = QStringLiteral("3102");
  EXPECT_TRUE(escrever(nfe).xml.contains(
      QStringLiteral("<II><vBC>0.00</vBC><vDespAdu>0.00</vDespAdu><vII>0.00</vII><vIOF>0.00</vIOF></II>")));
}

TEST_F(NFeWTeste, ServiceItemAndItsListCode) {
  TNFe nfe;
  preencherNota(nfe, 55);
  TISSQN& s = nfe.det.GetItem(0)->imposto.ISSQN;
  // The service code turns the item into a service. The ICMS filled earlier is still in the note
  // but must not be written next to ISSQN.
  s.cListServ = QStringLiteral("14.01");
  s.cMunFG = 3550308;
  Escrita e = escrever(nfe, [](TNFeW& w) { w.Opcoes.NormatizarMunicipios = false; });
  EXPECT_FALSE(e.xml.contains(QStringLiteral("<ICMS>")));
  EXPECT_TRUE(e.xml.contains(QStringLiteral("<cListServ>14.01</cListServ>")));
  EXPECT_TRUE(e.ok) << juntar(e.alertas);

  nfe.infNFe.versao = 2.00;
  // Layout 2.00 classifies the service through cSitTrib, so the item must still be written as a
  // service with its list code empty, and without IPI.
  s.cListServ.clear();
  s.cSitTrib = stiNormal;
  e = escrever(nfe);
  EXPECT_TRUE(e.xml.contains(QStringLiteral("<cSitTrib>N</cSitTrib>")));
  EXPECT_FALSE(e.xml.contains(QStringLiteral("<IPI>")));
}

TEST_F(NFeWTeste, ObservationFieldNamesAreCheckedAndKeptSafe) {
  TNFe nfe;
  preencherNota(nfe, 55);
  TDetCollectionItem* item = nfe.det.GetItem(0);
  // A field name without its text is not enough: the item observation is left out until both are
  // filled.
  item->obsCont.xCampo = QStringLiteral("Campo sem texto");
  EXPECT_FALSE(escrever(nfe).xml.contains(QStringLiteral("<obsItem>")));
  item->obsCont.xCampo = QString(QLatin1Char('x')).repeated(25);
  item->obsCont.xTexto = QStringLiteral("valor");
  EXPECT_TRUE(temAlerta(escrever(nfe), QStringLiteral("VA03"), QStringLiteral("Tamanho maior que o máximo permitido")));

  TobsContCollectionItem* oc = nfe.infAdic.obsCont.New();
  // The name goes into an XML attribute, so quotes and ampersands must be escaped. The taxpayer's
  // field keeps its leading blanks, while the tax authority's field below is trimmed.
  oc->xCampo = QStringLiteral("  Nota \"A&B\"");
  oc->xTexto = QStringLiteral("x");
  TobsFiscoCollectionItem* of = nfe.infAdic.obsFisco.New();
  of->xCampo = QStringLiteral("  Fisco");
  of->xTexto = QStringLiteral("y");
  const QString xml = escrever(nfe).xml;
  EXPECT_TRUE(xml.contains(QStringLiteral("<obsCont xCampo=\"  Nota &quot;A&amp;B&quot;\">")));
  EXPECT_TRUE(xml.contains(QStringLiteral("<obsFisco xCampo=\"Fisco\">")));
}

// ---------------------------------------------------------------------------------
// Totals, transport, billing, payment and closing groups
// ---------------------------------------------------------------------------------

TEST_F(NFeWTeste, TotalsTransportAndBillingRules) {
  TNFe nfe;
  preencherNota(nfe, 55);
  // A date by itself does not open the service totals; a value does. The second step swaps the two
  // and gets an empty dCompet with an alert.
  nfe.total.ISSQNtot.dCompet = momentoEmissao();
  EXPECT_FALSE(escrever(nfe).xml.contains(QStringLiteral("<ISSQNtot>")));
  nfe.total.ISSQNtot.dCompet = 0;
  nfe.total.ISSQNtot.vServ = 10;
  Escrita e = escrever(nfe);
  EXPECT_TRUE(e.xml.contains(QStringLiteral("<ISSQNtot><vServ>10.00</vServ><dCompet/>")));
  EXPECT_TRUE(temAlerta(e, QStringLiteral("W22a"), QStringLiteral("Nenhum valor informado")));
  // Groups are reset as soon as they are checked, so their alerts do not mix with those of the
  // next group.
  nfe.total.ISSQNtot = TISSQNtot();

  // The registration is written as digits alone. XX is not a state code and raises an alert for
  // the carrier.
  nfe.transp.transporta.IE = QStringLiteral("110.042.490-114");
  nfe.transp.transporta.UF = QStringLiteral("XX");
  e = escrever(nfe);
  EXPECT_TRUE(e.xml.contains(QStringLiteral("<IE>110042490114</IE>")));
  EXPECT_TRUE(temAlerta(e, QStringLiteral("X10"), QStringLiteral("Conteúdo inválido")));
  nfe.transp.transporta.UF = QStringLiteral("SP");

  // The municipality alone is enough to open the freight retention group, whose other fields then
  // appear as zeros or empty.
  nfe.transp.retTransp.cMunFG = 3550308;
  e = escrever(nfe);
  EXPECT_TRUE(e.xml.contains(QStringLiteral(
      "<retTransp><vServ>0.00</vServ><vBCRet>0.00</vBCRet><pICMSRet>0.00</pICMSRet><vICMSRet>0.00</vICMSRet><CFOP/>"
      "<cMunFG>3550308</cMunFG></retTransp>")))
      << elemento(e.xml, QStringLiteral("transp")).toStdString();
  EXPECT_TRUE(temAlerta(e, QStringLiteral("X16"), QStringLiteral("Conteúdo inválido")));
  EXPECT_TRUE(temAlerta(e, QStringLiteral("X16"), QStringLiteral("Nenhum valor informado")));
  nfe.transp.retTransp = TretTransp();

  nfe.cobr.fat = TFat();
  // By default a net amount alone brings the other invoice fields too, and the empty number raises
  // an alert. With CamposFatObrigatorios off, just the filled field remains.
  nfe.cobr.fat.vLiq = 31.8;
  e = escrever(nfe);
  EXPECT_TRUE(
      e.xml.contains(QStringLiteral("<fat><nFat/><vOrig>0.00</vOrig><vDesc>0.00</vDesc><vLiq>31.80</vLiq></fat>")));
  EXPECT_TRUE(temAlerta(e, QStringLiteral("Y03"), QStringLiteral("Nenhum valor informado")));
  EXPECT_TRUE(escrever(nfe, [](TNFeW& w) {
                w.Opcoes.CamposFatObrigatorios = false;
              }).xml.contains(QStringLiteral("<fat><vLiq>31.80</vLiq></fat>")));
  nfe.cobr.fat = TFat();
  // With the invoice empty, cobr starts directly with the instalment the filled note already had.
  EXPECT_TRUE(escrever(nfe).xml.contains(QStringLiteral("<cobr><dup><nDup>001</nDup>")));
}

TEST_F(NFeWTeste, PaymentsFollowTheLayout) {
  TNFe nfce;
  preencherNota(nfce, 65);
  TpagCollectionItem* cartao = nfce.pag.New();
  cartao->tPag = fpCartaoDeDebito;
  cartao->vPag = 5;
  QString pag = elemento(escrever(nfce).xml, QStringLiteral("pag"));
  EXPECT_EQ(ocorrencias(pag, QStringLiteral("<detPag>")), 2);
  EXPECT_FALSE(pag.contains(QStringLiteral("<card>")));
  // The change is a single element placed after the last payment, so it must close the pag group.
  EXPECT_TRUE(escrever(nfce).xml.contains(QStringLiteral("<vTroco>18.20</vTroco></pag>")));
  // The card group depends on tpIntegra; until it is set, even a debit card payment is written
  // without it.
  cartao->tpIntegra = tinNaoIntegrado;
  EXPECT_TRUE(escrever(nfce).xml.contains(QStringLiteral("<card><tpIntegra>2</tpIntegra></card>")));
  // The first payment receives integration data too, yet the count stays at one, so these fields
  // do not bring a card group to any kind of payment.
  nfce.pag.GetItem(0)->tpIntegra = tinIntegrado;
  nfce.pag.GetItem(0)->CNPJ = QStringLiteral("12345678000195");
  EXPECT_EQ(ocorrencias(escrever(nfce).xml, QStringLiteral("<card>")), 1);

  nfce.infNFe.versao = 3.10;
  const QString xml = escrever(nfce).xml;
  // Layout 3.10 has no detPag wrapper; each of the two payments gets a pag group of its own.
  EXPECT_EQ(ocorrencias(xml, QStringLiteral("<pag>")), 2);
  // The search starts after the transport group because older layouts have an indPag in ide, which
  // would give a false hit.
  EXPECT_FALSE(xml.section(QStringLiteral("</transp>"), 1).contains(QStringLiteral("<indPag>")));
  EXPECT_FALSE(xml.contains(QStringLiteral("<vTroco>")));
  EXPECT_FALSE(xml.contains(QStringLiteral("<infRespTec>")));

  TNFe nfe;
  preencherNota(nfe, 55);
  nfe.infNFe.versao = 3.10;
  EXPECT_FALSE(escrever(nfe).xml.contains(QStringLiteral("<pag>")));
}

TEST_F(NFeWTeste, ClosingGroupsFollowTheirRules) {
  TNFe nfe;
  preencherNota(nfe, 55);
  TprocRefCollectionItem* p = nfe.infAdic.procRef.New();
  p->nProc = QStringLiteral("1");
  p->indProc = iprJusticaFederal;
  // The kind of act is set, but the expected procRef ends at indProc, so this value must not reach
  // the XML for this kind of process.
  p->tpAto = tacRegimeEspecial;
  // Both sets of export fields are filled so that the layout makes the choice: 4.00 writes
  // UFSaidaPais and xLocExporta, 2.00 writes UFEmbarq and xLocEmbarq.
  nfe.exporta.UFEmbarq = QStringLiteral("SP");
  nfe.exporta.xLocEmbarq = QStringLiteral("Santos");
  nfe.exporta.UFSaidaPais = QStringLiteral("XX");
  nfe.exporta.xLocExporta = QStringLiteral("Santos");
  Escrita e = escrever(nfe);
  EXPECT_TRUE(e.xml.contains(QStringLiteral("<procRef><nProc>1</nProc><indProc>1</indProc></procRef>")));
  EXPECT_TRUE(e.xml.contains(
      QStringLiteral("<exporta><UFSaidaPais>XX</UFSaidaPais><xLocExporta>Santos</xLocExporta></exporta>")));
  EXPECT_TRUE(temAlerta(e, QStringLiteral("ZA02"), QStringLiteral("Conteúdo inválido")));
  nfe.infNFe.versao = 2.00;
  EXPECT_TRUE(escrever(nfe).xml.contains(
      QStringLiteral("<exporta><UFEmbarq>SP</UFEmbarq><xLocEmbarq>Santos</xLocEmbarq></exporta>")));
}

TEST_F(NFeWTeste, TechnicalResponsibleCarriesTheCsrtHashOnly) {
  TNFe nfe;
  preencherNota(nfe, 55);
  nfe.infRespTec.CNPJ = QStringLiteral("11222333000181");
  nfe.infRespTec.xContato = QStringLiteral("Suporte");
  nfe.infRespTec.email = QStringLiteral("suporte@kelvor.com.br");
  nfe.infRespTec.fone = QStringLiteral("1133334444");
  const QString csrt = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
  QString xml = escrever(nfe, [&](TNFeW& w) {
                  w.IdCSRT = 1;
                  w.CSRT = csrt;
                }).xml;
  // The hash covers the CSRT followed by the 44-digit key without its prefix. The Id is read after
  // the write because writing settles it. Base64 is taken from the 20 raw digest bytes, not from
  // their hexadecimal text.
  const QByteArray esperado =
      QCryptographicHash::hash((csrt + nfe.infNFe.Id.mid(3)).toUtf8(), QCryptographicHash::Sha1).toBase64();
  EXPECT_TRUE(xml.contains(QStringLiteral("<idCSRT>01</idCSRT><hashCSRT>") + QString::fromLatin1(esperado) +
                           QStringLiteral("</hashCSRT></infRespTec>")))
      << elemento(xml, QStringLiteral("infRespTec")).toStdString();
  // The hash goes into the document, the code it is made from must not.
  EXPECT_FALSE(xml.contains(csrt));
  xml = escrever(nfe, [&](TNFeW& w) {
          // An identifier of 0 means none is set, so the group is written without idCSRT even
          // though the code is present.
          w.IdCSRT = 0;
          w.CSRT = csrt;
        }).xml;
  EXPECT_FALSE(xml.contains(QStringLiteral("<idCSRT>")));
}

}  // namespace
