// Request, event and answer messages of the tax authority's services: requests are
// checked against the official schemas; answers are read from texts shaped as the
// authorities send them.
#include <gtest/gtest.h>

#include "fiscal/dfe/dfeRetConsSitNFe.h"

#include "fiscal/tests/KvTesteQString.h"

#include <QStringList>

#include "fiscal/dfe/dfeAdmCSCNFCe.h"
#include "fiscal/dfe/dfeConsCad.h"
#include "fiscal/dfe/dfeConsReciDFe.h"
#include "fiscal/dfe/dfeConsSitNFe.h"
#include "fiscal/dfe/dfeConsStatServ.h"
#include "fiscal/dfe/dfeConsts.h"
#include "fiscal/dfe/dfeDistDFeInt.h"
#include "fiscal/dfe/dfeEnvEventoNFe.h"
#include "fiscal/dfe/dfeInutNFe.h"
#include "fiscal/dfe/dfeRetAdmCSCNFCe.h"
#include "fiscal/dfe/dfeRetConsCad.h"
#include "fiscal/dfe/dfeRetConsReciDFe.h"
#include "fiscal/dfe/dfeRetConsStatServ.h"
#include "fiscal/dfe/dfeRetDistDFeInt.h"
#include "fiscal/dfe/dfeRetEnvEventoNFe.h"
#include "fiscal/dfe/dfeRetInutNFe.h"
#include "fiscal/dfeAuxiliar.h"
#include "platform/KvAbort.h"
#include "platform/KvAssinador.h"
#include "platform/KvCertificado.h"
#include "platform/KvCompacta.h"
#include "platform/KvFiscalUtil.h"
#include "platform/KvXmlSchema.h"
#include "tests/support/KvCertificadosTeste.h"
#include "tests/support/KvTestPaths.h"

namespace {

// Access key shared by the tests, 44 digits long: state 35, year and month 2401, issuer CNPJ
// 11222333000181, model 65, series 001, number 000000001, emission type 1, code 00000001 and check
// digit 0. Tests below rely on these parts: the event takes its CNPJ from it, the EPEC case needs
// model 65, and the wrong-key case replaces the final 0 by 9. A change here must keep the check
// digit right and follow through to those expectations.
const QString kChaveMensagem = QStringLiteral("35240111222333000181650010000000011000000010");

// Schema findings of the text ("" when valid).
QString esquema(const QString& xml, const QString& xsd) {
  // A schema folder that is not found yields a text rather than "", so a comparison with an empty
  // string cannot pass without a validation having run.
  const QString pasta = kvtest::arquivoCompartilhado(QStringLiteral("schemas/nfe/PL_009_V4"));
  if (pasta.isEmpty()) return QStringLiteral("sem schemas");
  QStringList erros;
  // The result is judged by the collected findings alone; joined by line breaks, they show up in
  // full in the failure message of the EXPECT_EQ.
  kv::KvXmlSchema::validar(xml, pasta + u'/' + xsd, &erros);
  return erros.join(u'\n');
}

// Signs with the test company's certificate, loaded anew from its PFX at each call. doc names the
// element that is the document and inf the element inside it that the signature covers, as in
// "evento" and "infEvento".
QString assina(const QString& xml, const char* doc, const char* inf) {
  const auto& ct = kvtest::certificadosTeste();
  const kv::KvCertificado c = kv::KvCertificado::deArquivoPfx(ct.pfxEmpresa(), ct.senha);
  // The signer works on bytes, so the text goes in as UTF-8 and its result is read back as UTF-8;
  // another encoding on either side would spoil accented letters.
  return QString::fromUtf8(kv::assinaXml(xml.toUtf8(), QString::fromLatin1(doc), QString::fromLatin1(inf), c));
}

// The hour defaults to 10, which the event test expects back as "10:00:00" in dhEvento.
TDateTime data(int a, int m, int d, int h = 10) { return kvfiscal::CodificarDataHora(a, m, d, h, 0, 0); }

}  // namespace

// Each request is filled with little more than the fields it needs, generated into
// Gerador.ArquivoFormatoXML and held against its own schema, where an empty finding list means
// valid. GerarXML must run before the text, the ID or the alerts are read, since it is what fills
// them.
TEST(Requisicoes, ValidasNosSchemasOficiais) {
  KV_REQUER_COMPARTILHADO(pasta, "schemas/nfe/PL_009_V4");
  TConsStatServ st(QStringLiteral("4.00"), NFeNamespace(), QString(), true);
  st.cUF = 35;
  EXPECT_TRUE(st.GerarXML());
  // Compared character by character, so element order, the namespace and the absence of line
  // breaks all count. tpAmb comes out as 2 although the test sets no environment.
  EXPECT_EQ(st.Gerador.ArquivoFormatoXML,
            QStringLiteral("<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                           "<cUF>35</cUF><xServ>STATUS</xServ></consStatServ>"));
  EXPECT_EQ(esquema(st.Gerador.ArquivoFormatoXML, QStringLiteral("consStatServ_v4.00.xsd")), QString());

  TConsSitNFe sit;
  sit.Versao = QStringLiteral("4.00");
  sit.chNFe = kChaveMensagem;
  EXPECT_TRUE(sit.GerarXML());
  EXPECT_EQ(esquema(sit.Gerador.ArquivoFormatoXML, QStringLiteral("consSitNFe_v4.00.xsd")), QString());

  TConsReciDFe rec(QStringLiteral("4.00"), NFeNamespace(), QStringLiteral("NFe"));
  rec.nRec = QStringLiteral("351000000000001");
  EXPECT_TRUE(rec.GerarXML());
  EXPECT_TRUE(rec.Gerador.ArquivoFormatoXML.startsWith(QStringLiteral("<consReciNFe xmlns=")));
  EXPECT_EQ(esquema(rec.Gerador.ArquivoFormatoXML, QStringLiteral("consReciNFe_v4.00.xsd")), QString());

  TConsCad cad;
  cad.Versao = QStringLiteral("2.00");
  cad.UF = QStringLiteral("SP");
  cad.CNPJ = QStringLiteral("11222333000181");
  EXPECT_TRUE(cad.GerarXML());
  EXPECT_EQ(esquema(cad.Gerador.ArquivoFormatoXML, QStringLiteral("consCad_v2.00.xsd")), QString());

  // Neither an NSU nor a key is given, so the query falls back to distNSU, with a last NSU of zero
  // written as fifteen digits.
  TDistDFeInt dist(QStringLiteral("1.01"), NFeNamespace(), QString(), QStringLiteral("consChNFe"),
                   QStringLiteral("chNFe"), true);
  dist.cUFAutor = 35;
  dist.CNPJCPF = QStringLiteral("11222333000181");
  EXPECT_TRUE(dist.GerarXML());
  EXPECT_TRUE(
      dist.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<distNSU><ultNSU>000000000000000</ultNSU></distNSU>")));
  EXPECT_EQ(esquema(dist.Gerador.ArquivoFormatoXML, QStringLiteral("distDFeInt_v1.01.xsd")), QString());

  TinutNFe inu;
  inu.Versao = QStringLiteral("4.00");
  inu.cUF = 35;
  // Year and CNPJ are given in their loose forms on purpose: a four-digit year and a punctuated
  // CNPJ must both be normalised by GerarXML.
  inu.ano = 2024;
  inu.CNPJ = QStringLiteral("11.222.333/0001-81");
  inu.modelo = 65;
  inu.serie = 1;
  inu.nNFIni = 10;
  inu.nNFFin = 12;
  inu.xJust = QStringLiteral("Numeros pulados & nao usados");
  EXPECT_TRUE(inu.GerarXML()) << inu.Gerador.ListaDeAlertas.join(u'\n').toStdString();
  // GerarXML writes back into the object: after the call the field holds 24, no longer 2024.
  EXPECT_EQ(inu.ano, 24);
  // The ID has 43 characters: "ID", state 35, year 24, the 14 digits of the CNPJ, model 65, series
  // 001, then first and last number with nine digits each, 000000010 and 000000012.
  EXPECT_EQ(inu.ID, QStringLiteral("ID35241122233300018165001000000010000000012"));
  EXPECT_TRUE(
      inu.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<xJust>Numeros pulados &amp; nao usados</xJust>")));
  // The schema for this request requires a Signature, so the generated text is signed first;
  // unsigned it would give a finding.
  EXPECT_EQ(esquema(assina(inu.Gerador.ArquivoFormatoXML, "inutNFe", "infInut"), QStringLiteral("inutNFe_v4.00.xsd")),
            QString());
}

TEST(Requisicoes, CasosDeBorda) {
  // The last constructor argument is false here, against true in the schema test, and no cUF is
  // assigned; the text must then not mention the element at all, not even empty.
  TConsStatServ st(QStringLiteral("4.00"), NFeNamespace(), QString(), false);
  st.GerarXML();
  EXPECT_FALSE(st.Gerador.ArquivoFormatoXML.contains(QStringLiteral("cUF")));

  TinutNFe mt;  // state 51 takes a CPF
  mt.cUF = 51;
  mt.ano = 24;
  mt.CNPJ = QStringLiteral("11144477735");
  mt.modelo = 55;
  mt.serie = 1;
  mt.nNFIni = 5;
  // Last number 3 below first number 5, and a justification of only 13 characters: two separate
  // errors, which must both end up in the list of alerts.
  mt.nNFFin = 3;
  mt.xJust = QStringLiteral("curta demais!");
  // The return value is not looked at, because the point is that the text and the ID are still
  // produced while the alerts are collected.
  mt.GerarXML();
  // The length stays 43 with a CPF: its 11 digits are filled with three zeros to the 14 places of
  // a CNPJ inside the ID, while the XML element carries the bare 11 digits under the CPF tag.
  EXPECT_EQ(mt.ID.size(), 43);
  EXPECT_TRUE(mt.ID.contains(QStringLiteral("00011144477735")));
  EXPECT_TRUE(mt.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<CPF>11144477735</CPF>")));
  const QString alertas = mt.Gerador.ListaDeAlertas.join(u'\n');
  EXPECT_TRUE(alertas.contains(QStringLiteral("O numero final não pode ser menor que o inicial")));
  EXPECT_TRUE(alertas.contains(QStringLiteral("Tamanho menor que o mínimo permitido [curta demais!]")));

  // The same eleven digits in state 35, with the series and both numbers left unassigned: GerarXML
  // returns false and lists the ID as invalid.
  TinutNFe sp = {};
  sp.cUF = 35;
  sp.ano = 24;
  sp.CNPJ = QStringLiteral("11144477735");
  sp.modelo = 55;
  sp.xJust = QStringLiteral("justificativa longa o bastante");
  EXPECT_FALSE(sp.GerarXML());
  EXPECT_TRUE(sp.Gerador.ListaDeAlertas.join(u'\n').contains(QStringLiteral("ID de inutilização inválido")));

  // IE, CNPJ and CPF are all filled, yet the query identifies the taxpayer by one of them: IE is
  // written last in infCons and no CNPJ appears.
  TConsCad cad;
  cad.UF = QStringLiteral("SP");
  cad.IE = QStringLiteral("110042490114");
  cad.CNPJ = QStringLiteral("11222333000181");
  cad.CPF = QStringLiteral("11144477735");
  cad.GerarXML();
  EXPECT_TRUE(cad.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<IE>110042490114</IE></infCons>")));
  EXPECT_FALSE(cad.Gerador.ArquivoFormatoXML.contains(QStringLiteral("CNPJ")));

  TAdmCSCNFCe csc;
  csc.indOp = iocRevogaCSC;
  csc.raizCNPJ = QStringLiteral("11222333");
  // The identifier is a number in the object and six digits in the text, so 1 is written as
  // 000001.
  csc.idCsc = 1;
  csc.codigoCsc = QStringLiteral("A1B2C3D4E5F6G7H8");
  csc.GerarXML();
  EXPECT_TRUE(csc.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<dadosCsc><idCsc>000001</idCsc>")));
  // The same object is generated again with idCsc and codigoCsc still filled. dadosCsc must vanish
  // because of the operation alone, and nothing of the first text may remain in the second.
  csc.indOp = iocNovoCSC;
  csc.GerarXML();
  EXPECT_FALSE(csc.Gerador.ArquivoFormatoXML.contains(QStringLiteral("dadosCsc")));

  // With a third argument the request is wrapped in an element of that name, which the earlier
  // query, given an empty string there, does not have.
  TDistDFeInt d(QStringLiteral("1.01"), NFeNamespace(), QStringLiteral("nfeDadosMsg"), QStringLiteral("consChNFe"),
                QStringLiteral("chNFe"), true);
  d.CNPJCPF = QStringLiteral("11222333000181");
  // One more than the largest signed 32-bit number, 2147483647: an NSU passed through a 32-bit
  // integer would not come back as 000002147483648. The key is filled as well, and the text still
  // asks by consNSU.
  d.NSU = QStringLiteral("2147483648");
  d.chDFe = kChaveMensagem;
  d.GerarXML();
  EXPECT_TRUE(d.Gerador.ArquivoFormatoXML.startsWith(QStringLiteral("<nfeDadosMsg><distDFeInt")));
  EXPECT_TRUE(d.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<consNSU><NSU>000002147483648</NSU></consNSU>")));
  // The NSU has to be emptied before the query by key can be seen, as a filled NSU leads to
  // consNSU.
  d.NSU.clear();
  // The first 43 digits stay and only the check digit changes from 0 to 9, so length and
  // characters are right and only the check digit calculation can find the error.
  d.chDFe = kChaveMensagem.left(43) + u'9';
  // An invalid key makes the result false, but the consChNFe text is still generated; callers have
  // to look at the result or the alerts, not at whether there is a text.
  EXPECT_FALSE(d.GerarXML());
  EXPECT_TRUE(d.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<consChNFe><chNFe>")));
  EXPECT_TRUE(d.Gerador.ListaDeAlertas.join(u'\n').contains(QStringLiteral("Chave do DFe inválida")));
}

TEST(Eventos, LoteAssinadoValidoEDetalhes) {
  KV_REQUER_COMPARTILHADO(pasta, "schemas/nfe/PL_009_V4");
  // The detection mode decides the offset written to dhEvento; with tzPCN the test can expect
  // -03:00 without leaning on the system's own time zone setting.
  TimeZoneConf().SetModoDeteccao(tzPCN);
  TEventoNFe lote;
  lote.Versao = QStringLiteral("1.00");
  lote.idLote = 1;
  // A reference into the batch's list: what is assigned here is what lote.GerarXML writes, and the
  // ID it builds can be read back through the same reference.
  TInfEvento& canc = lote.Evento.New()->InfEvento;
  canc.chNFe = kChaveMensagem;
  canc.dhEvento = data(2024, 1, 15);
  canc.tpEvento = teCancelamento;
  canc.nSeqEvento = 1;
  canc.detEvento.nProt = QStringLiteral("135240000000001");
  canc.detEvento.xJust = QStringLiteral("Venda desfeita pelo cliente");
  ASSERT_TRUE(lote.GerarXML()) << lote.Gerador.ListaDeAlertas.join(u'\n').toStdString();
  // "ID", the event type 110111, the 44 digits of the key and the sequence with two digits: 54
  // characters in all.
  EXPECT_EQ(canc.ID, QStringLiteral("ID110111") + kChaveMensagem + QStringLiteral("01"));
  const QString x = lote.Gerador.ArquivoFormatoXML;
  // cOrgao was not assigned by the test; 35 is also the state in the first two digits of the key.
  EXPECT_TRUE(x.contains(QStringLiteral("<cOrgao>35</cOrgao>")));
  EXPECT_TRUE(x.contains(QStringLiteral("<CNPJ>11222333000181</CNPJ>")));  // taken from the key
  EXPECT_TRUE(x.contains(QStringLiteral("<dhEvento>2024-01-15T10:00:00-03:00</dhEvento>")));
  // Each event signed on its own, then the batch against the cancellation schema.
  const qsizetype ini = x.indexOf(QStringLiteral("<evento ")), fim = x.indexOf(QStringLiteral("</envEvento>"));
  // The batch is cut into its head, the event and its closing tag. Only the event goes to the
  // signer, and the closing tag, left out of the cut, is put back by hand, so the signature lands
  // in the event and not under envEvento.
  const QString assinado =
      x.left(ini) + assina(x.mid(ini, fim - ini), "evento", "infEvento") + QStringLiteral("</envEvento>");
  // This schema admits cancellations only, so the batch is validated while it holds just that one
  // event, before the correction letter joins it.
  EXPECT_EQ(esquema(assinado, QStringLiteral("envEventoCancNFe_v1.00.xsd")), QString());

  // Correction letter with the standard conditions; two events in one batch.
  TInfEvento& cce = lote.Evento.New()->InfEvento;
  cce.chNFe = kChaveMensagem;
  cce.dhEvento = data(2024, 1, 15);
  cce.tpEvento = teCCe;
  cce.nSeqEvento = 1;
  cce.detEvento.xCorrecao = QStringLiteral("Endereço do destinatário corrigido");
  // An empty condition text selects the standard wording, which is looked for by its first words
  // below.
  cce.detEvento.SetxCondUso(QString());
  lote.GerarXML();
  // Two and not three: the second GerarXML starts the text afresh and writes the first event again
  // beside the new one. Each evento carries its own xmlns, as it is signed as a document of its
  // own.
  EXPECT_EQ(lote.Gerador.ArquivoFormatoXML.count(QStringLiteral("<evento xmlns=")), 2);
  EXPECT_TRUE(lote.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<xCondUso>A Carta de Correcao e disciplinada")));
  // The mode set at the start outlives this test, so it is changed to tzSistema for the tests that
  // follow in the same process.
  TimeZoneConf().SetModoDeteccao(tzSistema);
}

TEST(Eventos, AutorEDestinatarioPorTipo) {
  TEventoNFe lote;
  lote.Versao = QStringLiteral("1.00");
  // Series 920 (a CPF issuer): the author is the CPF, except in the recipient's manifestations.
  const QString base = QStringLiteral("3524011122233300018155920000000001100000001");
  // base holds 43 digits with series 920 in place of 001; the check digit is computed, so the key
  // passes its own verification.
  const QString chave920 = base + QString::number(DigitoVerificadorDaChave(base));
  TInfEvento& e = lote.Evento.New()->InfEvento;
  e.chNFe = chave920;
  // A CPF kept in the 14 places of a CNPJ, with three leading zeros. For the cancellation the last
  // 11 digits are written as CPF; for the manifestation the 14 are written unchanged as CNPJ.
  e.CNPJ = QStringLiteral("00011144477735");
  e.tpEvento = teCancelamento;
  // A sequence above 99 takes three digits, which makes the ID 55 characters long instead of 54;
  // that length must not raise the invalid ID alert.
  e.nSeqEvento = 100;
  lote.GerarXML();
  EXPECT_TRUE(lote.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<CPF>11144477735</CPF>")));
  EXPECT_EQ(e.ID.size(), 55);
  EXPECT_FALSE(lote.Gerador.ListaDeAlertas.join(u'\n').contains(QStringLiteral("ID de Evento inválido")));
  e.tpEvento = teManifDestCiencia;
  lote.GerarXML();
  EXPECT_TRUE(lote.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<CNPJ>00011144477735</CNPJ>")));
  // EPEC of an NFC-e without recipient: no dest, but vNF and vICMS.
  e.chNFe = kChaveMensagem;
  e.tpEvento = teEPECNFe;
  // Values are written with two decimals, 10.5 as 10.50, and vICMS appears as 0.00 although it was
  // never assigned.
  e.detEvento.vNF = 10.5;
  lote.GerarXML();
  EXPECT_FALSE(lote.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<dest>")));
  EXPECT_TRUE(
      lote.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<vNF>10.50</vNF><vICMS>0.00</vICMS></detEvento>")));
  // Cancellation by substitution always writes author type 1.
  e.tpEvento = teCancelamentoPorSubstituicao;
  // Any author type other than the expected one would do; the cast brings in a value the output
  // must ignore.
  e.detEvento.tpAutor = static_cast<TdfeTipoAutor>(3);
  lote.GerarXML();
  EXPECT_TRUE(lote.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<tpAutor>1</tpAutor>")));
}

TEST(Respostas, StatusReciboECadastro) {
  // Braces are needed here: with parentheses, "st(QString())" would be read by the compiler as the
  // declaration of a function.
  TRetConsStatServ st{QString()};
  st.Leitor.Arquivo = QStringLiteral(
      "<retConsStatServ versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb><verAplic>SP_NFE</verAplic>"
      "<cStat>107</cStat><xMotivo>Serviço em Operação</xMotivo><cUF>35</cUF><dhRecbto>2019-05-10T10:20:30-03:00</dhRecbto>"
      "<tMed>1</tMed></retConsStatServ>");
  ASSERT_TRUE(st.LerXml());
  EXPECT_EQ(st.versao, QStringLiteral("4.00"));
  EXPECT_EQ(st.cStat, 107);
  EXPECT_EQ(st.xMotivo, QStringLiteral("Serviço em Operação"));
  EXPECT_DOUBLE_EQ(st.dhRecbto, kvfiscal::CodificarDataHora(2019, 5, 10, 10, 20, 30));  // offset dropped
  // The very same text, read by an object built for "CTe", is refused by a false result.
  TRetConsStatServ outra(QStringLiteral("CTe"));
  outra.Leitor.Arquivo = st.Leitor.Arquivo;
  EXPECT_FALSE(outra.LerXml());

  // One protocol text serves most of the cases below, either unchanged or with one piece replaced
  // in a copy.
  const QString prot = QStringLiteral(
                           "<protNFe versao=\"4.00\"><infProt Id=\"ID1\"><tpAmb>2</tpAmb><chNFe>%1</chNFe>"
                           "<nProt>135240000000001</nProt><digVal>abc=</digVal><cStat>100</cStat></infProt></protNFe>")
                           .arg(kChaveMensagem);
  // Status 105 comes with a protocol inside, yet the list stays empty: protocols are taken up
  // according to the batch status, not merely because they are present.
  TRetConsReciDFe r105(QStringLiteral("NFe"));
  r105.Leitor.Arquivo =
      QStringLiteral("<retConsReciNFe versao=\"4.00\"><cStat>105</cStat>") + prot + QStringLiteral("</retConsReciNFe>");
  ASSERT_TRUE(r105.LerXml());
  EXPECT_EQ(r105.ProtDFe.Count(), 0);
  TRetConsReciDFe r104(QStringLiteral("NFe"));
  r104.Leitor.Arquivo = QStringLiteral("<retConsReciNFe versao=\"4.00\"><cStat>104</cStat>") + prot + prot +
                        QStringLiteral("</retConsReciNFe>");
  ASSERT_TRUE(r104.LerXml());
  ASSERT_EQ(r104.ProtDFe.Count(), 2);
  // The element chNFe lands in the general field chDFe.
  EXPECT_EQ(r104.ProtDFe.Items(0)->chDFe, kChaveMensagem);
  EXPECT_EQ(r104.ProtDFe.Items(0)->digVal, QStringLiteral("abc="));
  // The protocol is also kept as its exact text, from opening to closing tag, and the second entry
  // must not swallow part of the first.
  EXPECT_EQ(r104.ProtDFe.Items(1)->XMLprotDFe, prot);

  // A protocol whose reception is no date-time refuses the answer, in the batch
  // result and in the note's query alike.
  const QString protRuim = QString(prot).replace(QStringLiteral("<nProt>"),
                                                 QStringLiteral("<dhRecbto>2024-02-30T10:00:00-03:00</dhRecbto><nProt>"));
  // Counts both a false result and an exception as a refusal, since callers may meet either. It is
  // generic because the batch result and the note's query are different classes.
  auto recusa = [](auto& resposta) {
    try {
      return !resposta.LerXml();
    } catch (const std::exception&) {
      return true;
    }
  };
  // 30 February has the form of a date-time but is no day of the calendar, so checking the pattern
  // alone would let it through. The batch status is 104 so that the protocol is really read.
  TRetConsReciDFe ruim(QStringLiteral("NFe"));
  ruim.Leitor.Arquivo =
      QStringLiteral("<retConsReciNFe versao=\"4.00\"><cStat>104</cStat>") + protRuim + QStringLiteral("</retConsReciNFe>");
  EXPECT_TRUE(recusa(ruim));
  TRetConsSitNFe sit;
  sit.Leitor.Arquivo = QStringLiteral("<retConsSitNFe versao=\"4.00\"><cStat>100</cStat>") + protRuim +
                       QStringLiteral("</retConsSitNFe>");
  EXPECT_TRUE(recusa(sit));

  // A status or code with a separator or a sign is refused: "1.00" and "10,0" were read
  // as 100, the authorised note, and "+100" too.
  for (const char* lixo : {"1.00", "10,0", "1-00", "+100", "1 00", "1O0"}) {
    // replace changes the string it is called on, so it works on a copy and prot stays whole for
    // the next round.
    const QString protLixo =
        QString(prot).replace(QStringLiteral("<cStat>100</cStat>"), QStringLiteral("<cStat>%1</cStat>").arg(QLatin1StringView(lixo)));
    TRetConsReciDFe lote(QStringLiteral("NFe"));
    lote.Leitor.Arquivo =
        QStringLiteral("<retConsReciNFe versao=\"4.00\"><cStat>104</cStat>") + protLixo + QStringLiteral("</retConsReciNFe>");
    EXPECT_TRUE(recusa(lote)) << lixo;
    // Here the bad code is the status of the answer itself; in the batch above it sits in the
    // protocol, under a good status 104.
    TRetConsSitNFe situacao;
    situacao.Leitor.Arquivo = QStringLiteral("<retConsSitNFe versao=\"4.00\"><cStat>%1</cStat></retConsSitNFe>")
                                  .arg(QLatin1StringView(lixo));
    EXPECT_TRUE(recusa(situacao)) << lixo;
  }

  // A CNPJ of three digits is filled with zeros to 14 places. The second record has no CPF, which
  // matters for the fields of the answer itself.
  TRetConsCad cad;
  cad.Leitor.Arquivo = QStringLiteral(
      "<retConsCad versao=\"2.00\"><infCons><cStat>112</cStat><CNPJ>123</CNPJ><infCad><CNPJ>123</CNPJ><CPF>11144477735</CPF>"
      "<xNome>A</xNome></infCad><infCad><CNPJ>11222333000181</CNPJ><xNome>B</xNome></infCad></infCons></retConsCad>");
  ASSERT_TRUE(cad.LerXml());
  EXPECT_EQ(cad.versao, QStringLiteral("2.00"));
  ASSERT_EQ(cad.InfCad.Count(), 2);
  EXPECT_EQ(cad.InfCad.Items(0)->CNPJ, QStringLiteral("00000000000123"));
  // The answer's own CNPJ and CPF follow the last record read: 11222333000181 from record B, and
  // an empty CPF, so the CPF of record A does not linger.
  EXPECT_EQ(cad.CNPJ, QStringLiteral("11222333000181"));
  EXPECT_TRUE(cad.CPF.isEmpty());
  TRetConsCad vazio;
  vazio.Leitor.Arquivo = QStringLiteral("<retConsCad><infCons><cStat>259</cStat></infCons></retConsCad>");
  ASSERT_TRUE(vazio.LerXml());
  // An answer without any infCad still yields one entry, so a count of 1 does not prove that a
  // taxpayer was found; the status tells that.
  EXPECT_EQ(vazio.InfCad.Count(), 1);

  TRetInutNFe inu;
  inu.Leitor.Arquivo = QStringLiteral(
      "<retInutNFe><infInut><cStat>102</cStat><cUF>51</cUF><CPF>11144477735</CPF></infInut></retInutNFe>");
  ASSERT_TRUE(inu.LerXml());
  // There is no separate field for a CPF: it is read into CNPJ with its 11 digits, without leading
  // zeros.
  EXPECT_EQ(inu.CNPJ, QStringLiteral("11144477735"));
  TRetAdmCSCNFCe csc;
  csc.Leitor.Arquivo = QStringLiteral("<retAdmCscNFCe versao=\"1.00\"><cStat>152</cStat></retAdmCscNFCe>");
  ASSERT_TRUE(csc.LerXml());
  // As with the registry, an answer without dadosCsc gives one entry with idCsc 0.
  ASSERT_EQ(csc.dadosCsc.Count(), 1);
  EXPECT_EQ(csc.dadosCsc.Items(0)->idCsc, 0);
}

// The registry's address numbers are read by their digits however the state writes
// them: a CEP "01310-100" or a CNAE "4751-2/01" is a whole record, not a refused
// answer; the status codes around them stay digits only, and a letter in a CEP is
// still no number.
TEST(Respostas, CadastroComCepECnaePontuados) {
  struct Caso {
    const char* cep;
    const char* cnae;
    const char* cMun;
    bool lida;
    // The numbers expected as integers, so the leading zero of a CEP is lost: 01310100 becomes
    // 1310100. Rows that are refused leave them at 0, and they are not compared.
    int cepLido, cnaeLido, cMunLido;
  };
  // The first three rows write the same record in different ways and must give equal numbers; the
  // last two put a letter O in place of a zero, once in the CEP and once in the CNAE.
  const Caso casos[] = {
      {"01310100", "4751201", "3550308", true, 1310100, 4751201, 3550308},
      {"01310-100", "4751-2/01", "3550308", true, 1310100, 4751201, 3550308},
      {" 01.310-100 ", "4751201", "355030-8", true, 1310100, 4751201, 3550308},
      {"0131O-100", "4751201", "3550308", false, 0, 0, 0},
      {"01310100", "47512O1", "3550308", false, 0, 0, 0},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::string(k.cep) + " " + k.cnae + " " + k.cMun);
    TRetConsCad cad;
    // The markers are filled by number and not by position: the CEP is %1 although it stands last
    // in the text, the CNAE is %2 and the city code %3.
    cad.Leitor.Arquivo = QStringLiteral(
                             "<retConsCad versao=\"2.00\"><infCons><cStat>111</cStat><cUF>35</cUF><infCad>"
                             "<CNPJ>11222333000181</CNPJ><cSit>1</cSit><xNome>Loja</xNome><CNAE>%2</CNAE>"
                             "<ender><xLgr>Av. Paulista</xLgr><cMun>%3</cMun><xMun>São Paulo</xMun><CEP>%1</CEP></ender>"
                             "</infCad></infCons></retConsCad>")
                             .arg(QLatin1StringView(k.cep), QLatin1StringView(k.cnae), QLatin1StringView(k.cMun));
    ASSERT_EQ(cad.LerXml(), k.lida);
    // A refused answer has no fields worth comparing, so the loop goes on to the next row.
    if (!k.lida) continue;
    EXPECT_EQ(cad.cStat, 111);
    ASSERT_EQ(cad.InfCad.Count(), 1);
    EXPECT_EQ(cad.InfCad.Items(0)->CEP, k.cepLido);
    EXPECT_EQ(cad.InfCad.Items(0)->CNAE, k.cnaeLido);
    EXPECT_EQ(cad.InfCad.Items(0)->cMun, k.cMunLido);
    EXPECT_EQ(cad.InfCad.Items(0)->xMun, QStringLiteral("São Paulo"));
  }
  // The record's situation is a code: "1,0" is no situation 10.
  TRetConsCad situacao;
  situacao.Leitor.Arquivo = QStringLiteral(
      "<retConsCad><infCons><cStat>111</cStat><infCad><cSit>1,0</cSit></infCad></infCons></retConsCad>");
  // The bad situation refuses the whole answer and not just its record.
  EXPECT_FALSE(situacao.LerXml());
}

TEST(Respostas, EventosLidos) {
  TRetEventoNFe r;
  r.Leitor.Arquivo =
      QStringLiteral(
          "<retEnvEvento versao=\"1.00\"><idLote>7</idLote><cStat>128</cStat><retEvento versao=\"1.00\"><infEvento Id=\"ID1\">"
          "<cStat>135</cStat><chNFe>%1</chNFe><tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento><CPFDest>11144477735</CPFDest>"
          "<nProt>135240000000002</nProt></infEvento></retEvento></retEnvEvento>")
          .arg(kChaveMensagem);
  ASSERT_TRUE(r.LerXml());
  EXPECT_EQ(r.idLote, 7);
  ASSERT_EQ(r.retEvento.Count(), 1);
  const TRetInfEvento& ri = r.retEvento.Items(0)->RetInfEvento;
  // The recipient's CPF arrives in the field named for the CNPJ, as in the other answers.
  EXPECT_EQ(ri.CNPJDest, QStringLiteral("11144477735"));
  EXPECT_EQ(ri.tpEvento, teCancelamento);
  // The kept text is the infEvento element with an XML declaration set before it, not the
  // surrounding retEvento.
  EXPECT_TRUE(ri.XML.startsWith(DeclaracaoXmlUTF8() + QStringLiteral("<infEvento")));

  // The same class also reads a processed event, whose root is procEventoNFe; its content then
  // goes to InfEvento and Signature rather than to the retEvento list.
  TRetEventoNFe proc;
  proc.Leitor.Arquivo =
      QStringLiteral(
          "<procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"ID110150%1\"><cOrgao>91</cOrgao><CNPJ>11222333000181</CNPJ>"
          "<chNFe>%1</chNFe><tpEvento>110150</tpEvento><nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">"
          "<descEvento>Ator interessado na NF-e</descEvento><autXML><CNPJ>11444777000161</CNPJ></autXML><autXML><CPF>11144477735</CPF></autXML>"
          "</detEvento></infEvento><Signature><SignedInfo><Reference URI=\"#ID110150\"><DigestValue>dg=</DigestValue></Reference></SignedInfo>"
          "<SignatureValue>sv</SignatureValue><KeyInfo><X509Data><X509Certificate>MII</X509Certificate></X509Data></KeyInfo></Signature>"
          "</evento></procEventoNFe>")
          .arg(kChaveMensagem);
  ASSERT_TRUE(proc.LerXml());
  // The version is reduced to its shortest form, so "1.00" is read as "1"; comparing it with the
  // text of the element would fail.
  EXPECT_EQ(proc.InfEvento.versaoEvento, QStringLiteral("1"));
  ASSERT_EQ(proc.InfEvento.detEvento.autXML.Count(), 2);
  // CNPJ and CPF of the authorised parties share one field, in the order in which the autXML
  // elements appear.
  EXPECT_EQ(proc.InfEvento.detEvento.autXML.Items(1)->CNPJCPF, QStringLiteral("11144477735"));
  EXPECT_EQ(proc.Signature.DigestValue, QStringLiteral("dg="));
  EXPECT_EQ(proc.Signature.X509Certificate, QStringLiteral("MII"));
  EXPECT_FALSE(proc.InfEvento.detEvento.xCondUso().isEmpty());  // absent: the standard text
}

TEST(Respostas, Distribuicao) {
  // Builds the content of a docZip as the service sends it: UTF-8 bytes, gzip, then Base64.
  auto zip = [](const QString& xml) { return QString::fromLatin1(kv::paraBase64(kv::compactaGzip(xml.toUtf8()))); };
  const QString nfeProc =
      QStringLiteral(
          "<nfeProc versao=\"4.00\"><NFe><infNFe Id=\"NFe%1\" versao=\"4.00\"><ide><tpNF>1</tpNF><dEmi>2009-01-02</dEmi></ide>"
          "<emit><CNPJ>11222333000181</CNPJ><xNome>Padaria Jos&eacute; &amp; Cia</xNome><IE>1</IE></emit><total><ICMSTot><vNF>12.34</vNF>"
          "</ICMSTot></total></infNFe></NFe><protNFe><infProt><digVal>d=</digVal><nProt>1</nProt><cStat>100</cStat></infProt></protNFe></nfeProc>")
          .arg(kChaveMensagem);
  const QString resEv =
      QStringLiteral(
          "<resEvento versao=\"1.01\"><chNFe>%1</chNFe><tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento>"
          "<xEvento>Cancelamento</xEvento></resEvento>")
          .arg(kChaveMensagem);
  TRetDistDFeInt r(QStringLiteral("NFe"));
  // The second document's Base64 stands between line breaks: they must not hinder the decoding,
  // and InfZip must still return them untouched.
  r.Leitor.Arquivo =
      QStringLiteral(
          "<retDistDFeInt versao=\"1.01\"><cStat>138</cStat><ultNSU>000000000000002</ultNSU><maxNSU>000000000000009</maxNSU>"
          "<loteDistDFeInt><docZip NSU=\"000000000000001\" schema=\"procNFe_v4.00.xsd\">%1</docZip>"
          "<docZip NSU=\"000000000000002\" schema=\"resEvento_v1.01.xsd\">\r\n%2\r\n</docZip></loteDistDFeInt></retDistDFeInt>")
          .arg(zip(nfeProc), zip(resEv));
  ASSERT_TRUE(r.LerXml());
  EXPECT_EQ(r.ultNSU, QStringLiteral("000000000000002"));
  ASSERT_EQ(r.docZip.Count(), 2);
  const TdocZipCollectionItem* n = r.docZip.Items(0);
  EXPECT_EQ(n->schema, schprocNFe);
  EXPECT_EQ(n->resDFe.chDFe, kChaveMensagem);
  // Both kinds of entity are resolved: &amp; belongs to XML itself, whereas &eacute; is an HTML
  // name that a plain XML parser does not know.
  EXPECT_EQ(n->resDFe.xNome, QStringLiteral("Padaria José & Cia"));
  EXPECT_DOUBLE_EQ(n->resDFe.vNF, 12.34);
  // The note carries the older dEmi, a date without time, which is read into dhEmi as midnight of
  // that day.
  EXPECT_DOUBLE_EQ(n->resDFe.dhEmi, kvfiscal::CodificarDataHora(2009, 1, 2));
  // The situation is derived from the protocol's status 100 within the same document.
  EXPECT_EQ(n->resDFe.cSitDFe, sdfAutorizada);
  // The declaration was not in the compressed text, so it is added when the document is unpacked.
  EXPECT_TRUE(n->XML.startsWith(QStringLiteral("<?xml")));
  EXPECT_EQ(r.docZip.Items(1)->resEvento.tpEvento, teCancelamento);
  EXPECT_EQ(r.docZip.Items(1)->resEvento.nSeqEvento, 1);
  EXPECT_EQ(r.docZip.Items(1)->InfZip, QStringLiteral("\r\n") + zip(resEv) + QStringLiteral("\r\n"));  // as received

  // Status 137 with neither a batch nor a maxNSU is a valid answer holding no documents, not an
  // error.
  TRetDistDFeInt nenhum(QStringLiteral("NFe"));
  nenhum.Leitor.Arquivo =
      QStringLiteral("<retDistDFeInt><cStat>137</cStat><ultNSU>000000000000000</ultNSU></retDistDFeInt>");
  ASSERT_TRUE(nenhum.LerXml());
  EXPECT_EQ(nenhum.docZip.Count(), 0);
  // The document type is looked up as "sch" plus the schema name up to the underscore, so
  // resXYZ_v1.00.xsd gives schresXYZ, which is no value of the enumeration and raises the error
  // with that name.
  TRetDistDFeInt ruim(QStringLiteral("NFe"));
  ruim.Leitor.Arquivo = QStringLiteral(
      "<retDistDFeInt><cStat>138</cStat><docZip NSU=\"1\" schema=\"resXYZ_v1.00.xsd\">x</docZip></retDistDFeInt>");
  try {
    ruim.LerXml();
    // Reached only if no exception came; without it, an answer wrongly accepted would pass the
    // test unnoticed.
    ADD_FAILURE();
  } catch (const EKvErro& e) {
    EXPECT_EQ(e.mensagem(), QStringLiteral("\"schresXYZ\" não é um valor TSchemaDFe válido."));
  }
  // A document that inflates a thousand times is refused, naming its NSU, before
  // it is held whole.
  TRetDistDFeInt bomba(QStringLiteral("NFe"));
  // 40 << 20 is 41,943,040 spaces. A run of one character shrinks to about a thousandth under
  // gzip, so the answer itself stays small while the document would unpack to 40 MB.
  bomba.Leitor.Arquivo =
      QStringLiteral(
          "<retDistDFeInt versao=\"1.01\"><cStat>138</cStat><loteDistDFeInt><docZip NSU=\"000000000000007\" "
          "schema=\"procNFe_v4.00.xsd\">%1</docZip></loteDistDFeInt></retDistDFeInt>")
          .arg(QString::fromLatin1(kv::paraBase64(kv::compactaGzip(QByteArray(40 << 20, ' ')))));
  try {
    bomba.LerXml();
    ADD_FAILURE();
  } catch (const EKvErro& e) {
    EXPECT_TRUE(e.mensagem().startsWith(u"O documento compactado de NSU 000000000000007 foi recusado"))
        << qPrintable(e.mensagem());
  }
  // Fifty documents each within that bound (9 MB inflated, 2.3 MB of answer
  // held 1.8 GB): the whole answer is bounded too, and refused at the document
  // that passes it.
  QString lote;
  // Text that compresses some hundred times, as the answer's did.
  QString texto(9 << 20, u'x');
  // A fixed seed gives the same letters, and so the same compressed size, on each run.
  quint32 semente = 7;
  // One letter in every 64 is varied, which keeps the compression well short of the ratio that a
  // text of x alone would reach; otherwise the limit for a single document would strike before the
  // limit for the whole answer. The unsigned arithmetic wraps by definition, and the higher bits
  // are taken because the low ones of such a generator repeat quickly.
  for (qsizetype k = 0; k < texto.size(); k += 64) {
    semente = semente * 1103515245u + 12345u;
    texto[k] = QChar(u'a' + char16_t((semente >> 16) % 26));
  }
  const QString documento = zip(QStringLiteral("<resEvento>") + texto + QStringLiteral("</resEvento>"));
  // The fifty entries share one compressed content and differ only in the NSU, written with
  // fifteen digits from 000000000000001 on.
  for (int i = 1; i <= 50; ++i)
    lote += QStringLiteral("<docZip NSU=\"%1\" schema=\"resEvento_v1.01.xsd\">%2</docZip>").arg(i, 15, 10, QChar(u'0')).arg(documento);
  TRetDistDFeInt grande(QStringLiteral("NFe"));
  grande.Leitor.Arquivo = QStringLiteral("<retDistDFeInt versao=\"1.01\"><cStat>138</cStat><loteDistDFeInt>") + lote +
                          QStringLiteral("</loteDistDFeInt></retDistDFeInt>");
  try {
    grande.LerXml();
    ADD_FAILURE();
  } catch (const EKvErro& e) {
    // Each document unpacks to a little over 9 MB: three make about 27 MB, and the fourth would
    // bring the sum to about 36 MB, past the limit of 32. Hence the NSU ending in 4, with 46
    // documents still to come.
    EXPECT_EQ(e.mensagem(), QStringLiteral("A resposta da distribuição de documentos foi recusada: seus documentos "
                                           "descompactados passariam de 32 MB (no documento de NSU 000000000000004)"));
  }
}

// An export averbation event distributed to the issuer writes the item's quantity as
// a decimal, negative when it corrects the quantity: the answer reads whole with it,
// where "10.5000" refused every document of the batch (and the next query asked the
// same batch again); a quantity that is no number still refuses it.
TEST(Respostas, DistribuicaoDeAverbacaoComQuantidadeDecimal) {
  struct Caso {
    const char* qItem;
    bool lida;
    double lido;
  };
  // Zero is a quantity and must be read. "1e5" is refused although common number parsers take it
  // as 100000, and "1O" ends in a letter.
  const Caso casos[] = {{"3", true, 3}, {"10.5000", true, 10.5}, {"-2.2500", true, -2.25}, {"0", true, 0},
                        {"1e5", false, 0}, {"1O", false, 0}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.qItem);
    // The key fills both places marked %1, the Id and chNFe, and the quantity under test goes into
    // %2.
    const QString ev =
        QStringLiteral(
            "<procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"ID7907001%1\"><cOrgao>91</cOrgao>"
            "<tpAmb>1</tpAmb><CNPJ>11222333000181</CNPJ><chNFe>%1</chNFe><dhEvento>2024-01-10T10:00:00-03:00</dhEvento>"
            "<tpEvento>790700</tpEvento><nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">"
            "<descEvento>Averbação para Exportação</descEvento><tpAutor>5</tpAutor><verAplic>1</verAplic>"
            "<itensAverbados><dhEmbarque>2024-01-09T08:00:00-03:00</dhEmbarque><dhAverbacao>2024-01-10T09:00:00-03:00"
            "</dhAverbacao><nDue>24BR0000000001</nDue><nItem>2</nItem><nItemDue>12</nItemDue><qItem>%2</qItem>"
            "<motAlteracao>2</motAlteracao></itensAverbados></detEvento></infEvento></evento></procEventoNFe>")
            .arg(kChaveMensagem, QLatin1StringView(k.qItem));
    TRetDistDFeInt r(QStringLiteral("NFe"));
    r.Leitor.Arquivo =
        QStringLiteral(
            "<retDistDFeInt versao=\"1.01\"><cStat>138</cStat><ultNSU>000000000000005</ultNSU><maxNSU>000000000000005"
            "</maxNSU><loteDistDFeInt><docZip NSU=\"000000000000005\" schema=\"procEventoNFe_v1.00.xsd\">%1</docZip>"
            "</loteDistDFeInt></retDistDFeInt>")
            .arg(QString::fromLatin1(kv::paraBase64(kv::compactaGzip(ev.toUtf8()))));
    // Starts as false, so an exception and a false result count as the same refusal in the
    // comparison below.
    bool lida = false;
    try {
      lida = r.LerXml();
    } catch (const std::exception&) {
    }
    ASSERT_EQ(lida, k.lida);
    if (!k.lida) continue;
    ASSERT_EQ(r.docZip.Count(), 1);
    const TprocEvento_DetEvento& d = r.docZip.Items(0)->procEvento.detEvento;
    ASSERT_EQ(d.itensAverbados.Count(), 1);
    EXPECT_EQ(d.itensAverbados.Items(0)->nItem, 2);
    EXPECT_EQ(d.itensAverbados.Items(0)->nItemDue, 12);
    // The expected quantities, such as 10.5 and -2.25, are exact in binary, so the comparison
    // hides no rounding.
    EXPECT_DOUBLE_EQ(d.itensAverbados.Items(0)->qItem, k.lido);
    EXPECT_EQ(d.itensAverbados.Items(0)->motAlteracao, 2);
    // The number of the export declaration contains letters and therefore stays text.
    EXPECT_EQ(d.itensAverbados.Items(0)->nDue, QStringLiteral("24BR0000000001"));
  }
}

// The answer's NSUs are numbers of up to 15 digits: one that is no such number
// (empty, with a letter, a sign, a blank, sixteen digits) refuses the whole answer
// naming it, where a document was stored under NSU 0 or a too wide NSU moved the
// next listing past every later note.
TEST(Respostas, DistribuicaoRecusaNsuQueNaoENumero) {
  const QString doc = QString::fromLatin1(kv::paraBase64(kv::compactaGzip(
      QStringLiteral("<resEvento versao=\"1.01\"><chNFe>%1</chNFe><tpEvento>110111</tpEvento></resEvento>")
          .arg(kChaveMensagem)
          .toUtf8())));
  struct Caso {
    // ult, max and nsu fill the answer; campo and valor are the field name and the offending text
    // that the error message must quote.
    QString ult, max, nsu, campo, valor;
  };
  const QString bom = QStringLiteral("000000000000001");
  // Each row spoils a single field and keeps the others at a good value, so the field named in the
  // message can only be the spoiled one. In the first row the NSU attribute is empty, and the
  // message shows empty brackets.
  const Caso casos[] = {
      {bom, bom, QString(), QStringLiteral("NSU"), QString()},
      {bom, bom, QStringLiteral("00000000000001A"), QStringLiteral("NSU"), QStringLiteral("00000000000001A")},
      {bom, bom, QStringLiteral("-1"), QStringLiteral("NSU"), QStringLiteral("-1")},
      {bom, bom, QStringLiteral("1 2"), QStringLiteral("NSU"), QStringLiteral("1 2")},
      {bom, bom, QStringLiteral("9999999999999999"), QStringLiteral("NSU"), QStringLiteral("9999999999999999")},
      {QStringLiteral("abc"), bom, bom, QStringLiteral("ultNSU"), QStringLiteral("abc")},
      {bom, QStringLiteral("1e9"), bom, QStringLiteral("maxNSU"), QStringLiteral("1e9")},
  };
  for (const Caso& c : casos) {
    TRetDistDFeInt r(QStringLiteral("NFe"));
    // All four texts are put in by one call, which does not search inserted values for further
    // markers.
    r.Leitor.Arquivo = QStringLiteral("<retDistDFeInt versao=\"1.01\"><cStat>138</cStat><ultNSU>%1</ultNSU><maxNSU>%2"
                                      "</maxNSU><loteDistDFeInt><docZip NSU=\"%3\" schema=\"resEvento_v1.01.xsd\">%4"
                                      "</docZip></loteDistDFeInt></retDistDFeInt>")
                           .arg(c.ult, c.max, c.nsu, doc);
    try {
      r.LerXml();
      ADD_FAILURE() << qPrintable(c.campo + u' ' + c.valor);
    } catch (const EKvErro& e) {
      // The whole message is compared, so the field and its value must appear exactly as received:
      // for the sixteen nines, "o NSU [9999999999999999]", with nothing cut off.
      EXPECT_EQ(e.mensagem(), QStringLiteral("A resposta da distribuição de documentos foi recusada: o %1 [%2] não é "
                                             "um número de até 15 dígitos")
                                  .arg(c.campo, c.valor));
    }
  }
  // Fifteen digits, and an answer without maxNSU, are read.
  TRetDistDFeInt bom15(QStringLiteral("NFe"));
  // The largest number of fifteen digits, far above the range of 32 bits, is accepted both as
  // ultNSU and as a document's NSU, and is kept as text with all its digits.
  bom15.Leitor.Arquivo = QStringLiteral("<retDistDFeInt versao=\"1.01\"><cStat>138</cStat><ultNSU>999999999999999"
                                        "</ultNSU><loteDistDFeInt><docZip NSU=\"999999999999999\" schema=\""
                                        "resEvento_v1.01.xsd\">%1</docZip></loteDistDFeInt></retDistDFeInt>")
                         .arg(doc);
  ASSERT_TRUE(bom15.LerXml());
  EXPECT_EQ(bom15.docZip.Items(0)->NSU, QStringLiteral("999999999999999"));
}
