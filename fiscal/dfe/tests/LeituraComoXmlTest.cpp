// The fiscal XML reader reads what an XML parser reads: each variant of a signed note
// (comments, processing instructions, CDATA, blanks in tags, groups outside the signed
// element) and of a service answer is read as libxml2 reads the same document.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/KvNFeNotasFiscais.h"
#include "fiscal/dfe/dfeRetAdmCSCNFCe.h"
#include "fiscal/dfeNFeR.h"
#include "fiscal/dfeNFeW.h"
#include "fiscal/tests/KvTesteQString.h"
#include "fiscal/tests/NFeTesteComum.h"
#include "platform/KvAssinador.h"
#include "platform/KvCertificado.h"
#include "tests/support/KvCertificadosTeste.h"

namespace {

// A model-55 note of 500.00 from "UMA RAZAO" (CNPJ 11222333000181), unsigned; its
// infCpl holds "INFCPL".
QByteArray notaSemAssinatura() {
  nfeteste::fixarFusoHorario();
  TNFe nfe;
  nfeteste::preencherNota(nfe, 55);
  nfe.emit.xNome = QStringLiteral("UMA RAZAO");
  nfe.emit.xFant = QStringLiteral("A & B <C>");
  nfe.total.ICMSTot.vNF = 500.0;
  nfe.infAdic.infCpl = QStringLiteral("INFCPL");
  TNFeW w(&nfe);
  w.GerarXml();
  return w.Gerador.ArquivoFormatoXML.toUtf8();
}

// The note signed by the test company's certificate.
QByteArray assinada(const QByteArray& nota) {
  const auto& ct = kvtest::certificadosTeste();
  return kv::assinaXml(nota, QStringLiteral("NFe"), QStringLiteral("infNFe"),
                       kv::KvCertificado::deArquivoPfx(ct.pfxEmpresa(), ct.senha));
}

QByteArray notaAssinada() { return assinada(notaSemAssinatura()); }

// The text of the first node the XPath expression selects (or the number or text it
// gives), as libxml2 reads the document; "(sem nó)" when it selects none, "(não é XML)"
// when the parse fails.
QString pelaLibxml2(const QByteArray& xml, const QString& caminho) {
  xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), "doc.xml", nullptr, XML_PARSE_NONET);
  if (!doc) return QStringLiteral("(não é XML)");
  xmlXPathContextPtr ctx = xmlXPathNewContext(doc);
  xmlXPathObjectPtr r = xmlXPathEvalExpression(BAD_CAST caminho.toUtf8().constData(), ctx);
  QString texto = QStringLiteral("(sem nó)");
  if (r && r->type == XPATH_NUMBER) {
    texto = QString::number(r->floatval);
  } else if (r && r->nodesetval && r->nodesetval->nodeNr > 0) {
    xmlChar* c = xmlNodeGetContent(r->nodesetval->nodeTab[0]);
    texto = QString::fromUtf8(reinterpret_cast<const char*>(c)).trimmed();
    xmlFree(c);
  }
  xmlXPathFreeObject(r);
  xmlXPathFreeContext(ctx);
  xmlFreeDoc(doc);
  return texto;
}

// The Id of the note's infNFe.
QString idDe(const QByteArray& nota) {
  const qsizetype p = nota.indexOf("Id=\"NFe") + 4;
  return QString::fromUtf8(nota.mid(p, nota.indexOf('"', p) - p));
}

// The path below the signed infNFe: the first element with the note's Id.
QString naNota(const QString& id, const QString& caminho) {
  QString r = QStringLiteral("(//*[@Id='%1'])[1]").arg(id);
  for (const QString& passo : caminho.split(u'/')) r += QStringLiteral("/*[local-name()='%1']").arg(passo);
  return r;
}

std::unique_ptr<TNFe> lerNota(const QByteArray& xml) {
  auto nfe = std::make_unique<TNFe>();
  TNFeR r(nfe.get());
  r.Leitor.Arquivo = QString::fromUtf8(xml);
  r.LerXml();
  return nfe;
}

QString vNF(const QByteArray& xml) { return QString::number(double(lerNota(xml)->total.ICMSTot.vNF), 'f', 2); }
QString cnpjDoEmitente(const QByteArray& xml) { return lerNota(xml)->emit.CNPJCPF; }
QString nomeDoEmitente(const QByteArray& xml) { return lerNota(xml)->emit.xNome; }
QString fantasiaDoEmitente(const QByteArray& xml) { return lerNota(xml)->emit.xFant; }

QString codigoCsc(const QByteArray& xml) {
  TRetAdmCSCNFCe r;
  r.Leitor.Arquivo = QString::fromUtf8(xml);
  if (!r.LerXml() || r.dadosCsc.Count() == 0) return QString();
  return r.dadosCsc.Items(0)->codigoCsc;
}

// The text with its first `de` replaced.
QByteArray trocar(QByteArray xml, const QByteArray& de, const QByteArray& por) {
  const qsizetype p = xml.indexOf(de);
  EXPECT_GE(p, 0) << de.toStdString();
  return p < 0 ? xml : xml.replace(p, de.size(), por);
}

const QByteArray kEmitDeOutro = "<emit><CNPJ>99999999000191</CNPJ><xNome>OUTRA EMPRESA</xNome></emit>";

// An infNFe nobody signed, of 1.00 from "OUTRA EMPRESA".
QByteArray infNFeDeOutro(const QString& id = QStringLiteral("NFe35240399999999000191550010000000991000000995")) {
  return "<infNFe versao=\"4.00\" Id=\"" + id.toUtf8() + "\">" + kEmitDeOutro +
         "<total><ICMSTot><vNF>1.00</vNF></ICMSTot></total></infNFe>";
}

}  // namespace

TEST(LeituraComoXml, CadaVarianteLeOQueALibxml2Le) {
  const QByteArray nota = notaAssinada();
  const QString id = idDe(nota);
  auto naNota = [&id](const char* caminho) { return ::naNota(id, QString::fromLatin1(caminho)); };
  ASSERT_TRUE(nota.contains("<vNF>500.00</vNF>"));
  ASSERT_TRUE(nota.contains("<xNome>UMA RAZAO</xNome>"));
  ASSERT_TRUE(nota.contains("<xFant>A &amp; B &lt;C&gt;</xFant>"));
  const QByteArray fimDaNota = "</infNFe>";
  const QByteArray csc =
      "<retAdmCscNFCe versao=\"1.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb>"
      "<indOp>1</indOp><cStat>150</cStat><xMotivo>Consulta realizada</xMotivo><dadosCsc><idCsc>000001</idCsc>"
      "<codigoCsc>A1B2C3D4E5F6G7H8</codigoCsc ></dadosCsc></retAdmCscNFCe>";

  enum Assinatura { naoEhNota, valida, invalida };
  const struct {
    const char* nome;
    QByteArray xml;
    QString caminho;  // for libxml2
    std::function<QString(const QByteArray&)> ler;
    const char* esperado;
    Assinatura assinatura;  // what the verifier says of the variant
  } variantes[] = {
      {"vNF comentado antes do verdadeiro",
       trocar(nota, "<vNF>500.00</vNF>", "<!-- <vNF>1.00</vNF> --><vNF>500.00</vNF>"), naNota("total/ICMSTot/vNF"), vNF,
       "500.00", valida},
      {"emitente comentado antes do verdadeiro: CNPJ", trocar(nota, "<emit>", "<!-- " + kEmitDeOutro + " --><emit>"),
       naNota("emit/CNPJ"), cnpjDoEmitente, "11222333000181", valida},
      {"emitente comentado antes do verdadeiro: nome", trocar(nota, "<emit>", "<!-- " + kEmitDeOutro + " --><emit>"),
       naNota("emit/xNome"), nomeDoEmitente, "UMA RAZAO", valida},
      {"emitente de fora da nota antes dela", trocar(nota, "<infNFe ", kEmitDeOutro + "<infNFe "), naNota("emit/CNPJ"),
       cnpjDoEmitente, "11222333000181", valida},
      {"comentario dentro do valor", trocar(nota, "<vNF>500.00</vNF>", "<vNF>5<!-- x -->00.00</vNF>"),
       naNota("total/ICMSTot/vNF"), vNF, "500.00", valida},
      {"valor em CDATA", trocar(nota, "<vNF>500.00</vNF>", "<vNF><![CDATA[500.00]]></vNF>"),
       naNota("total/ICMSTot/vNF"), vNF, "500.00", valida},
      {"comentario dentro de um texto", trocar(nota, "<xNome>UMA RAZAO</xNome>", "<xNome>UMA<!-- c --> RAZAO</xNome>"),
       naNota("emit/xNome"), nomeDoEmitente, "UMA RAZAO", valida},
      {"texto com marcacao em CDATA",
       trocar(nota, "<xFant>A &amp; B &lt;C&gt;</xFant>", "<xFant><![CDATA[A & B <C>]]></xFant>"), naNota("emit/xFant"),
       fantasiaDoEmitente, "A & B <C>", valida},
      {"brancos antes do fim das marcas", trocar(nota, "<vNF>500.00</vNF>", "<vNF\r\n>500.00</vNF >"),
       naNota("total/ICMSTot/vNF"), vNF, "500.00", valida},
      {"instrucao de processamento entre elementos",
       trocar(nota, "<vNF>500.00</vNF>", "<?kelvor <vNF>1.00</vNF> ?><vNF>500.00</vNF>"), naNota("total/ICMSTot/vNF"),
       vNF, "500.00", invalida},
      {"instrucao de processamento dentro do valor", trocar(nota, "<vNF>500.00</vNF>", "<vNF>500<?x?>.00</vNF>"),
       naNota("total/ICMSTot/vNF"), vNF, "500.00", invalida},
      {"outro infNFe antes do assinado", trocar(nota, "<infNFe ", infNFeDeOutro() + "<infNFe "),
       naNota("total/ICMSTot/vNF"), vNF, "500.00", valida},
      {"outro infNFe com o mesmo Id depois do assinado", trocar(nota, fimDaNota, fimDaNota + infNFeDeOutro(id)),
       naNota("emit/CNPJ"), cnpjDoEmitente, "11222333000181", valida},
      {"fim de marca com branco numa resposta", csc, QStringLiteral("//*[local-name()='codigoCsc']"), codigoCsc,
       "A1B2C3D4E5F6G7H8", naoEhNota},
  };
  for (const auto& v : variantes) {
    SCOPED_TRACE(v.nome);
    EXPECT_EQ(pelaLibxml2(v.xml, v.caminho), QString::fromUtf8(v.esperado));
    EXPECT_EQ(v.ler(v.xml), QString::fromUtf8(v.esperado));
    if (v.assinatura == naoEhNota) continue;
    const auto verificadas = kv::verificaAssinaturas(v.xml);
    ASSERT_EQ(verificadas.size(), 1u);
    EXPECT_EQ(verificadas[0].valida, v.assinatura == valida) << verificadas[0].erro.toStdString();
  }
}

// A note that carries a comment, a group outside its signed element and other infNFe
// beside it still verifies, and is read whole as the note that was signed.
TEST(LeituraComoXml, NotaAssinadaComAcrescimosELidaComoFoiAssinada) {
  const QByteArray nota = notaAssinada();
  const QString id = idDe(nota);
  QByteArray alterada = trocar(nota, "<vNF>500.00</vNF>", "<!-- <vNF>1.00</vNF> --><vNF>500.00</vNF>");
  alterada = trocar(alterada, "<emit>", "<!-- " + kEmitDeOutro + " --><emit>");
  alterada = trocar(alterada, "<infNFe ", infNFeDeOutro() + kEmitDeOutro + "<infNFe ");
  alterada = trocar(alterada, "</infNFe><Signature", "</infNFe>" + infNFeDeOutro(id) + "<Signature");
  const auto verificadas = kv::verificaAssinaturas(alterada);
  ASSERT_EQ(verificadas.size(), 1u);
  EXPECT_TRUE(verificadas[0].valida) << verificadas[0].erro.toStdString();
  EXPECT_EQ(verificadas[0].uri, QStringLiteral("#") + id);

  // Read back and written again, each gives the note as it was signed.
  auto reescrita = [](const QByteArray& xml) {
    const auto nfe = lerNota(xml);
    TNFeW w(nfe.get());
    w.GerarXml();
    return w.Gerador.ArquivoFormatoXML;
  };
  const QString original = reescrita(nota);
  EXPECT_TRUE(original.contains(QStringLiteral("<vNF>500.00</vNF>")));
  EXPECT_EQ(reescrita(alterada), original);
  const auto lida = lerNota(alterada);
  EXPECT_EQ(lida->infNFe.Id, id);
  EXPECT_EQ(lida->Signature.URI, QStringLiteral("#") + id);
  EXPECT_EQ(lida->det.Count(), 1);
}

namespace {

QByteArray semDeclaracao(const QByteArray& xml) {
  return xml.startsWith("<?xml") ? xml.mid(xml.indexOf("?>") + 2) : xml;
}

// The signed note inside a processed note (nfeProc) with its protocol.
QByteArray processada(const QByteArray& nota) {
  const QByteArray nfe = semDeclaracao(nota);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
         "xmlns=\"http://www.portalfiscal.inf.br/nfe\">" +
         nfe +
         "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><cStat>100</cStat><xMotivo>Autorizado o uso da "
         "NF-e</xMotivo></infProt></protNFe></nfeProc>";
}

// An NFe nobody signed, of 1.00 from "OUTRA EMPRESA".
QByteArray nfeDeOutro() { return "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">" + infNFeDeOutro() + "</NFe>"; }

// What the note list makes of a document: the note it added, or the refusal.
struct Carga {
  int notas = 0;         // notes added
  QString recusa;        // the message of the refusal; empty when loaded
  QString cnpj, infCpl;  // of the note added
  QByteArray xml;        // the note's XML as the list keeps it
};

Carga pelaLista(const QByteArray& xml) {
  TKvNFe componente;
  TNotasFiscais& lista = componente.NotasFiscais();
  Carga c;
  try {
    lista.LoadFromString(QString::fromUtf8(xml));
  } catch (const EKvErro& e) {
    c.recusa = e.mensagem();
  }
  c.notas = lista.Count();
  if (c.notas > 0) {
    c.cnpj = lista.Items(0)->NFe.emit.CNPJCPF;
    c.infCpl = lista.Items(0)->NFe.infAdic.infCpl;
    c.xml = lista.Items(0)->XMLOriginal().toUtf8();
  }
  return c;
}

}  // namespace

// The note list reads a document as libxml2 does: each variant gives the note libxml2
// reads in it, or is refused when libxml2 refuses it, when it holds markup outside the
// root (a signed note with a comment or processing instruction that hides another note)
// or another note-shaped element beside the signed note. A refused document adds
// nothing to the list.
TEST(LeituraComoXml, ListaDeNotasLeOQueALibxml2LeOuRecusa) {
  const QByteArray nota = notaAssinada();
  const QByteArray semAssinatura = notaSemAssinatura();
  const QString cnpj = QStringLiteral("11222333000181");
  const QString infCpl = QStringLiteral("//*[local-name()='infCpl']");
  const QString cnpjDaNota = QStringLiteral("//*[local-name()='NFe'][1]/*[local-name()='infNFe']/*[local-name()='emit']/*[local-name()='CNPJ']");
  const QString quantasNFe = QStringLiteral("count(//*[local-name()='NFe'])");
  const QString quantasInfNFe = QStringLiteral("count(//*[local-name()='infNFe'])");
  const QByteArray doctype =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE NFe [<!ENTITY v \"500.00\">]>" + nota;

  const struct {
    const char* nome;
    QByteArray xml;
    QString caminho;         // for libxml2
    const char* libxml2;     // what libxml2 reads there
    const char* recusa;      // a part of the refusal; null: the note is loaded
    QString Carga::*lido;    // what the list read, compared with libxml2's value
  } variantes[] = {
      {"nota assinada", nota, cnpjDaNota, "11222333000181", nullptr, &Carga::cnpj},
      {"nota processada", processada(nota), cnpjDaNota, "11222333000181", nullptr, &Carga::cnpj},
      {"NFe falsa num comentario antes da raiz",
       "<!-- " + nfeDeOutro() + " -->" + nota, quantasNFe, "1", "um comentário fora do elemento raiz"},
      {"NFe falsa num comentario depois da raiz", nota + "<!-- " + nfeDeOutro() + " -->", quantasNFe, "1",
       "um comentário fora do elemento raiz"},
      {"NFe falsa numa instrucao de processamento antes da raiz",
       trocar(processada(nota), "?>", "?><?kelvor " + nfeDeOutro() + " ?>"), quantasNFe, "1",
       "uma instrução de processamento fora do elemento raiz"},
      {"NFe falsa antes da assinada dentro do nfeProc",
       trocar(processada(nota), "<NFe xmlns", nfeDeOutro() + "<NFe xmlns"), quantasNFe, "2",
       "outro elemento <NFe>"},
      {"infNFe falsa antes da assinada", trocar(nota, "<infNFe ", infNFeDeOutro() + "<infNFe "), quantasInfNFe, "2",
       "outro elemento <infNFe>"},
      {"texto do namespace em infCpl",
       assinada(trocar(semAssinatura, "INFCPL", "ver aqui xmlns=\"http://www.portalfiscal.inf.br/nfe\" e o resto")),
       infCpl, "ver aqui xmlns=\"http://www.portalfiscal.inf.br/nfe\" e o resto", nullptr, &Carga::infCpl},
      {"fim de NFe em CDATA em infCpl", assinada(trocar(semAssinatura, "INFCPL", "a <![CDATA[</NFe><NFe>]]> b")),
       infCpl, "a </NFe><NFe> b", nullptr, &Carga::infCpl},
      {"fim de NFe num comentario em infCpl", assinada(trocar(semAssinatura, "INFCPL", "a<!-- </NFe> --> b")), infCpl,
       "a b", nullptr, &Carga::infCpl},
      {"referencia com X maiusculo", trocar(nota, "<xNome>UMA RAZAO", "<xNome>UMA RAZ&#X00C3;O"), cnpjDaNota,
       "(não é XML)", "referência de caractere mal formada"},
      {"DOCTYPE com entidade", trocar(doctype, "<vNF>500.00</vNF>", "<vNF>&v;</vNF>"),
       QStringLiteral("//*[local-name()='vNF']"), "500.00", "DOCTYPE"},
  };
  for (const auto& v : variantes) {
    SCOPED_TRACE(v.nome);
    EXPECT_EQ(pelaLibxml2(v.xml, v.caminho), QString::fromUtf8(v.libxml2));
    const Carga c = pelaLista(v.xml);
    if (v.recusa) {
      EXPECT_EQ(c.notas, 0);
      EXPECT_TRUE(c.recusa.startsWith(QStringLiteral("XML da NF-e recusado: "))) << c.recusa.toStdString();
      EXPECT_TRUE(c.recusa.contains(QString::fromUtf8(v.recusa))) << c.recusa.toStdString();
      continue;
    }
    ASSERT_EQ(c.notas, 1) << c.recusa.toStdString();
    EXPECT_EQ(c.*v.lido, QString::fromUtf8(v.libxml2));
    // The note keeps its root element byte for byte: its signature still verifies.
    EXPECT_EQ(semDeclaracao(c.xml), semDeclaracao(v.xml));
    const auto verificadas = kv::verificaAssinaturas(c.xml);
    ASSERT_EQ(verificadas.size(), 1u);
    EXPECT_TRUE(verificadas[0].valida) << verificadas[0].erro.toStdString();
  }
  // A note followed by another document is two documents, as libxml2 reads each of
  // them alone: two notes, the signed one kept byte for byte with its signature valid.
  {
    EXPECT_EQ(pelaLibxml2(nota + nfeDeOutro(), cnpjDaNota), QStringLiteral("(não é XML)"));
    EXPECT_EQ(pelaLibxml2(nfeDeOutro(), QStringLiteral("//*[local-name()='CNPJ']")), QStringLiteral("99999999000191"));
    const Carga c = pelaLista(nota + nfeDeOutro());
    ASSERT_EQ(c.notas, 2) << c.recusa.toStdString();
    EXPECT_EQ(c.cnpj, cnpj);
    EXPECT_EQ(semDeclaracao(c.xml), semDeclaracao(nota));
    const auto verificadas = kv::verificaAssinaturas(c.xml);
    ASSERT_EQ(verificadas.size(), 1u);
    EXPECT_TRUE(verificadas[0].valida);
  }
  // The hidden notes are there to be taken: xmlsec says the signature of the document
  // is valid.
  const auto verificadas = kv::verificaAssinaturas(nota + "<!-- " + nfeDeOutro() + " -->");
  ASSERT_EQ(verificadas.size(), 1u);
  EXPECT_TRUE(verificadas[0].valida);
}

// A refused file adds nothing to a list that holds notes and stores nothing; the reader
// of one note refuses what libxml2 refuses and a DOCTYPE, and the reader of a service
// answer reads nothing of one that carries a DOCTYPE.
TEST(LeituraComoXml, RecusadoNaoAcrescentaNadaNemEmOutrosLeitores) {
  const QByteArray nota = notaAssinada();
  TKvNFe componente;
  TNotasFiscais& lista = componente.NotasFiscais();
  ASSERT_TRUE(lista.LoadFromString(QString::fromUtf8(nota)));
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("fornecedor.xml"));
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // A good note followed by one that is not well formed: the whole file refused.
  f.write(nota + "<NFe><infNFe>");
  f.close();
  EXPECT_THROW(lista.LoadFromFile(arquivo), EKvNFeException);
  EXPECT_EQ(lista.Count(), 1);
  EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("fornecedor.xml")});
  // A text without a note adds nothing and is no error.
  EXPECT_TRUE(lista.LoadFromString(QStringLiteral("<?xml version=\"1.0\"?><outro/>")));
  EXPECT_EQ(lista.Count(), 1);

  const QByteArray doctype =
      "<!DOCTYPE NFe [<!ENTITY v \"500.00\">]>" + trocar(nota, "<vNF>500.00</vNF>", "<vNF>&v;</vNF>");
  const QByteArray referencia = trocar(nota, "<xNome>UMA RAZAO", "<xNome>UMA RAZ&#X00C3;O");
  EXPECT_EQ(pelaLibxml2(doctype, QStringLiteral("//*[local-name()='vNF']")), QStringLiteral("500.00"));
  for (const QByteArray& xml : {doctype, referencia, trocar(nota, "<xNome>UMA RAZAO", "<xNome>UMA & RAZAO")}) {
    SCOPED_TRACE(xml.left(60).toStdString());
    if (xml != doctype) EXPECT_EQ(pelaLibxml2(xml, QStringLiteral("/*")), QStringLiteral("(não é XML)"));
    QString recusa;
    try {
      lerNota(xml);
    } catch (const EKvException& e) {
      recusa = e.mensagem();
    }
    EXPECT_TRUE(recusa.startsWith(QStringLiteral("Documento fiscal recusado: "))) << recusa.toStdString();
  }
  const QByteArray csc =
      "<!DOCTYPE r [<!ENTITY c \"X\">]><retAdmCscNFCe versao=\"1.00\"><cStat>150</cStat><dadosCsc><idCsc>1</idCsc>"
      "<codigoCsc>&c;</codigoCsc></dadosCsc></retAdmCscNFCe>";
  EXPECT_EQ(pelaLibxml2(csc, QStringLiteral("//codigoCsc")), QStringLiteral("X"));
  EXPECT_EQ(codigoCsc(csc), QString());  // the answer is not read
}
