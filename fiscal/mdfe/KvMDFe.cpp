/*
 * Builds, signs, checks and reads back the XML of an MDF-e. GerarXmlMDFe derives the key and then
 * the QR address, and EscritorMDFe writes both into the XML with the rest of the manifest,
 * collecting alerts as it goes. AssinarMDFe then replaces that XML with the signed one, and
 * ValidarMDFe checks a text against the schemas. LerXmlMDFe is the way back: it fills a Manifesto
 * from a bare MDFe or from one wrapped with its protocol. A field added to the writer has to be
 * added to the reader too, or it is lost on reload.
 */
#include "fiscal/mdfe/KvMDFe.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include "fiscal/KvDFeException.h"
#include "fiscal/KvDFeUtil.h"
#include "fiscal/dfe/dfeTempo.h"
#include "fiscal/dfeGerador.h"
#include "fiscal/mdfe/MDFeXmlArvore.h"
#include "fiscal/mdfe/ValidacaoModal.h"
#include "platform/KvDFeSSL.h"

#include "platform/KvFiscalUtil.h"

namespace mdfe {

namespace {

QString decimalMDFe(double v, int casas) { return KvFormatarDecimal(v, casas); }

// The writer of one manifest: TGerador with the layout's sizes; accents kept.
class EscritorMDFe {
public:
  explicit EscritorMDFe(const Manifesto& m) : m_(m) {
    g_.Opcoes.RetirarAcentos = false;
    g_.Opcoes.TagVaziaNoFormatoResumido = false;
  }

  // Writes the groups in the order the MDF-e schema fixes, so a new group must go in at its place
  // in the sequence. Each wGrupo that opens a group needs its counterpart with a leading slash.
  // The text builds up in g_, and the alerts with it, so alertas is read only after this has run.
  QString escreve() {
    g_.wGrupo(QStringLiteral("MDFe xmlns=\"%1\"").arg(QLatin1String(NamespaceMDFe)));
    g_.wGrupo(QStringLiteral("infMDFe versao=\"%1\" Id=\"%2\"").arg(QLatin1String(VersaoMDFe), m_.Id()));
    ide();
    emit();
    g_.wGrupo(QStringLiteral("infModal versaoModal=\"%1\"").arg(QLatin1String(VersaoMDFe)));
    rodo();
    g_.wGrupo(QStringLiteral("/infModal"));
    infDoc();
    tot();
    for (const QString& l : m_.lacres) {
      g_.wGrupo(QStringLiteral("lacres"));
      t("nLacre", 1, 60, 1, l);
      g_.wGrupo(QStringLiteral("/lacres"));
    }
    for (const QString& a : m_.autXML) {
      g_.wGrupo(QStringLiteral("autXML"));
      g_.wCampoCNPJCPF(QStringLiteral("#autXML"), QStringLiteral("#autXML"), a);
      g_.wGrupo(QStringLiteral("/autXML"));
    }
    // The group is opened only when one of the two texts has more than blanks, so no empty infAdic
    // is written.
    if (!m_.infAdFisco.trimmed().isEmpty() || !m_.infCpl.trimmed().isEmpty()) {
      g_.wGrupo(QStringLiteral("infAdic"));
      t("infAdFisco", 1, 2000, 0, m_.infAdFisco);
      t("infCpl", 1, 5000, 0, m_.infCpl);
      g_.wGrupo(QStringLiteral("/infAdic"));
    }
    g_.wGrupo(QStringLiteral("/infMDFe"));
    // Comes after infMDFe is closed, and so outside the element that AssinarMDFe names for
    // signing.
    g_.wGrupo(QStringLiteral("infMDFeSupl"));
    g_.wCampo(fcTexto, "#qr", "qrCodMDFe", 50, 1000, 1, m_.qrCode);
    g_.wGrupo(QStringLiteral("/infMDFeSupl"));
    g_.wGrupo(QStringLiteral("/MDFe"));
    return g_.ArquivoFormatoXML;
  }

  QStringList alertas() const { return g_.ListaDeAlertas; }

private:
  void t(const char* tag, int min, int max, int ocorr, const QString& v) {
    g_.wCampo(fcTexto, QLatin1String("#") + QLatin1String(tag), QLatin1String(tag), min, max, ocorr, v);
  }
  // For an optional field (ocorr 0) a zero is passed as an empty text instead of "0"; a required
  // field keeps its zero. With qCTe 0 and qNFe 12 only the second carries a value.
  void n(const char* tag, int min, int max, int ocorr, qint64 v) {
    t(tag, min, max, ocorr, ocorr == 0 && v == 0 ? QString() : QString::number(v));
  }

  void ide() {
    g_.wGrupo(QStringLiteral("ide"));
    n("cUF", 2, 2, 1, m_.cUF);
    n("tpAmb", 1, 1, 1, m_.tpAmb);
    n("tpEmit", 1, 1, 1, m_.tpEmit);
    t("mod", 2, 2, 1, QStringLiteral("58"));
    t("serie", 1, 3, 1, QString::number(m_.serie));
    n("nMDF", 1, 9, 1, m_.nMDF);
    // Cut from the key and not taken from m_.cMDF, so the two cannot differ. In the 44 digits the
    // code follows state 2, year and month 4, CNPJ 14, model 2, series 3, number 9 and emission
    // type 1, which add up to 35; the last digit is the check digit.
    t("cMDF", 8, 8, 1, m_.chave.mid(35, 8));
    t("cDV", 1, 1, 1, m_.chave.right(1));
    n("modal", 1, 1, 1, m_.modal);
    t("dhEmi", 25, 25, 1, DataHoraMDFe(m_.dhEmi));
    n("tpEmis", 1, 1, 1, m_.tpEmis);
    n("procEmi", 1, 1, 1, m_.procEmi);
    t("verProc", 1, 20, 1, m_.verProc);
    t("UFIni", 2, 2, 1, m_.UFIni);
    t("UFFim", 2, 2, 1, m_.UFFim);
    for (const Municipio& c : m_.carregamento) {
      g_.wGrupo(QStringLiteral("infMunCarrega"));
      t("cMunCarrega", 7, 7, 1, QString::number(c.cMun));
      t("xMunCarrega", 2, 60, 1, c.xMun);
      g_.wGrupo(QStringLiteral("/infMunCarrega"));
    }
    for (const QString& uf : m_.percurso) {
      g_.wGrupo(QStringLiteral("infPercurso"));
      t("UFPer", 2, 2, 1, uf);
      g_.wGrupo(QStringLiteral("/infPercurso"));
    }
    // The field is passed as required, so it is written only when there is a date; DataHoraMDFe
    // gives an empty text for an invalid one.
    if (m_.dhIniViagem.isValid()) t("dhIniViagem", 25, 25, 1, DataHoraMDFe(m_.dhIniViagem));
    g_.wGrupo(QStringLiteral("/ide"));
  }

  void emit() {
    const Emitente& e = m_.emit;
    g_.wGrupo(QStringLiteral("emit"));
    // Emitente.CNPJ can hold a CPF as well: LerXmlMDFe puts whichever it finds there.
    g_.wCampoCNPJCPF(QStringLiteral("#CNPJ"), QStringLiteral("#CPF"), e.CNPJ);
    t("IE", 2, 14, 1, e.IE);
    t("xNome", 2, 60, 1, e.xNome);
    t("xFant", 1, 60, 0, e.xFant);
    g_.wGrupo(QStringLiteral("enderEmit"));
    t("xLgr", 2, 60, 1, e.xLgr);
    t("nro", 1, 60, 1, e.nro);
    t("xCpl", 1, 60, 0, e.xCpl);
    t("xBairro", 2, 60, 1, e.xBairro);
    t("cMun", 7, 7, 1, QString::number(e.cMun));
    t("xMun", 2, 60, 1, e.xMun);
    // CEP is a number and has lost its leading zeros: 1310100 is written as 01310100. Zero means
    // none and gives an empty text.
    t("CEP", 8, 8, 0, e.CEP > 0 ? QString::number(e.CEP).rightJustified(8, u'0') : QString());
    t("UF", 2, 2, 1, e.UF);
    t("fone", 7, 12, 0, kvfiscal::SomenteDigitos(e.fone));
    t("email", 1, 60, 0, e.email);
    g_.wGrupo(QStringLiteral("/enderEmit"));
    g_.wGrupo(QStringLiteral("/emit"));
  }

  // Shared by the tractor and the trailers. Only capKG differs: optional on the tractor, where 0
  // gives an empty text, and required on a trailer, where 0 is passed as "0".
  void veiculo(const Veiculo& v, bool tracao) {
    t("cInt", 1, 10, 0, v.cInt);
    // The field takes exactly 7 characters: "abc-1d23" becomes "ABC1D23".
    t("placa", 7, 7, 1, v.placa.toUpper().remove(u'-').remove(u' '));
    t("RENAVAM", 9, 11, 0, v.renavam);
    t("tara", 1, 6, 1, QString::number(v.tara));
    if (tracao) t("capKG", 1, 6, 0, v.capKG > 0 ? QString::number(v.capKG) : QString());
    else t("capKG", 1, 6, 1, QString::number(v.capKG));
    t("capM3", 1, 3, 0, v.capM3 > 0 ? QString::number(v.capM3) : QString());
  }

  void rodo() {
    g_.wGrupo(QStringLiteral("rodo xmlns=\"%1\"").arg(QLatin1String(NamespaceMDFe)));
    if (!m_.RNTRC.trimmed().isEmpty() || !m_.valesPedagio.empty()) {
      g_.wGrupo(QStringLiteral("infANTT"));
      t("RNTRC", 8, 8, 0, m_.RNTRC.trimmed());
      if (!m_.valesPedagio.empty()) {
        g_.wGrupo(QStringLiteral("valePed"));
        for (const ValePedagio& v : m_.valesPedagio) {
          g_.wGrupo(QStringLiteral("disp"));
          t("CNPJForn", 14, 14, 1, v.CNPJForn);
          // CNPJPg holds either document, and the length decides the tag: 11 digits go to CPFPg,
          // anything else to CNPJPg, which is optional.
          if (v.CNPJPg.size() == 11) t("CPFPg", 11, 11, 1, v.CNPJPg);
          else t("CNPJPg", 14, 14, 0, v.CNPJPg);
          t("nCompra", 1, 20, 1, v.nCompra);
          t("vValePed", 1, 16, 1, decimalMDFe(v.vValePed, 2));
          g_.wGrupo(QStringLiteral("/disp"));
        }
        g_.wGrupo(QStringLiteral("/valePed"));
      }
      g_.wGrupo(QStringLiteral("/infANTT"));
    }
    g_.wGrupo(QStringLiteral("veicTracao"));
    veiculo(m_.tracao, true);
    for (const Condutor& c : m_.condutores) {
      g_.wGrupo(QStringLiteral("condutor"));
      t("xNome", 2, 60, 1, c.xNome);
      t("CPF", 11, 11, 1, c.CPF);
      g_.wGrupo(QStringLiteral("/condutor"));
    }
    t("tpRod", 2, 2, 1, m_.tracao.tpRod);
    t("tpCar", 2, 2, 1, m_.tracao.tpCar);
    t("UF", 2, 2, 0, m_.tracao.UF);
    g_.wGrupo(QStringLiteral("/veicTracao"));
    for (const Veiculo& r : m_.reboques) {
      g_.wGrupo(QStringLiteral("veicReboque"));
      veiculo(r, false);
      t("tpCar", 2, 2, 1, r.tpCar);
      t("UF", 2, 2, 0, r.UF);
      g_.wGrupo(QStringLiteral("/veicReboque"));
    }
    t("codAgPorto", 1, 16, 0, m_.codAgPorto);
    g_.wGrupo(QStringLiteral("/rodo"));
  }

  void infDoc() {
    g_.wGrupo(QStringLiteral("infDoc"));
    for (const MunicipioDescarga& d : m_.descargas) {
      g_.wGrupo(QStringLiteral("infMunDescarga"));
      t("cMunDescarga", 7, 7, 1, QString::number(d.cMun));
      t("xMunDescarga", 2, 60, 1, d.xMun);
      for (const DocumentoCarregado& c : d.ctes) {
        g_.wGrupo(QStringLiteral("infCTe"));
        t("chCTe", 44, 44, 1, c.chave);
        t("SegCodBarra", 36, 36, 0, c.segCodBarra);
        // Gets the same generator, so the units are written inside the infCTe that is still open.
        EscreveUnidadesTransporte(g_, c.unidades);
        g_.wGrupo(QStringLiteral("/infCTe"));
      }
      for (const DocumentoCarregado& c : d.nfes) {
        g_.wGrupo(QStringLiteral("infNFe"));
        t("chNFe", 44, 44, 1, c.chave);
        t("SegCodBarra", 36, 36, 0, c.segCodBarra);
        EscreveUnidadesTransporte(g_, c.unidades);
        g_.wGrupo(QStringLiteral("/infNFe"));
      }
      g_.wGrupo(QStringLiteral("/infMunDescarga"));
    }
    g_.wGrupo(QStringLiteral("/infDoc"));
  }

  void tot() {
    g_.wGrupo(QStringLiteral("tot"));
    // The counts are the manifest's own fields and are not worked out from descargas here, so the
    // caller has to keep them in step.
    n("qCTe", 1, 6, 0, m_.qCTe);
    n("qNFe", 1, 6, 0, m_.qNFe);
    t("vCarga", 1, 16, 1, decimalMDFe(m_.vCarga, 2));
    t("cUnid", 2, 2, 1, m_.cUnid);
    t("qCarga", 1, 16, 1, decimalMDFe(m_.qCarga, 4));
    g_.wGrupo(QStringLiteral("/tot"));
  }

  // Held by reference: the manifest must outlive the writer.
  const Manifesto& m_;
  TGerador g_;
};

}  // namespace

// dhRecbto stays as ISO text; PaginasDamdfe parses it for printing.
Protocolo ProtocoloDoInfProt(const XmlNo& ip) {
  Protocolo p;
  p.tpAmb = ip.inteiro(u"tpAmb");
  p.verAplic = ip.texto(u"verAplic");
  p.chMDFe = ip.texto(u"chMDFe");
  p.dhRecbto = ip.texto(u"dhRecbto");
  p.nProt = ip.texto(u"nProt");
  p.digVal = ip.texto(u"digVal");
  p.cStat = ip.inteiro(u"cStat");
  p.xMotivo = ip.texto(u"xMotivo");
  return p;
}

QString DataHoraMDFe(const QDateTime& d) {
  if (!d.isValid()) return {};
  const int off = d.offsetFromUtc();
  // The sign is written apart, so hours and minutes come from the absolute offset: -12600 seconds
  // give 3 and 30, written -03:30. The whole text has 25 characters, the length ide asks for.
  const int h = std::abs(off) / 3600, mi = (std::abs(off) % 3600) / 60;
  return d.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + (off < 0 ? u'-' : u'+') +
         QStringLiteral("%1:%2").arg(h, 2, 10, QChar(u'0')).arg(mi, 2, 10, QChar(u'0'));
}

// A code over eight digits is cut to its last eight: 123456789 % 100000000 = 23456789. Zero or
// less is passed as -2. The date, issuer, series, number and emission type are part of the key, so
// changing one of them calls for GerarXmlMDFe again.
QString ChaveMDFe(const Manifesto& m) {
  // The numeric code is the manifest's own; 0 would draw one, so it stays as given.
  return MontarChaveAcesso(m.cUF, ParaTDateTime(m.dhEmi), m.emit.CNPJ, m.serie, m.nMDF, m.tpEmis,
                           m.cMDF > 0 ? m.cMDF % 100000000 : -2, 58);
}

QString UrlQRCodeMDFe(const QString& chave, int tpAmb) {
  return QStringLiteral("https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=%1&tpAmb=%2")
      .arg(chave, QString::number(tpAmb));
}

// Changes m even when it returns false: false only means that the writer raised alerts, and the
// XML is stored all the same.
bool GerarXmlMDFe(Manifesto& m, QStringList* Alertas) {
  // The key comes first: the QR address contains it, and the writer cuts cMDF and cDV from it.
  m.chave = ChaveMDFe(m);
  m.qrCode = UrlQRCodeMDFe(m.chave, m.tpAmb);
  EscritorMDFe e(m);
  m.xml = e.escreve();
  // The processed XML and the protocol belong to the earlier text and would no longer match the
  // new one.
  m.xmlProcessado.clear();
  m.protocolo = Protocolo();
  if (Alertas) *Alertas = e.alertas();
  return e.alertas().isEmpty();
}

// Runs after GerarXmlMDFe and puts the signed text in the place of m.xml; generating again drops
// the signature.
void AssinarMDFe(TDFeSSL& ssl, Manifesto& m) {
  if (m.xml.isEmpty()) throw EKvDFeException(QStringLiteral("Manifesto sem XML gerado para assinar"));
  m.xml = QString::fromUtf8(ssl.Assinar(m.xml.toUtf8(), QStringLiteral("MDFe"), QStringLiteral("infMDFe")));
}

// The manifest and its road modal have a schema each. The file names carry 3.00, so they must
// change together with the VersaoMDFe that the writer puts in the XML.
bool ValidarMDFe(TDFeSSL& ssl, const QString& xml, const QString& pastaSchemas, QString& Erros) {
  return ValidarDocumentoEModal(ssl, xml, QStringLiteral("MDFe"), pastaSchemas, QStringLiteral("mdfe_v3.00.xsd"),
                                QStringLiteral("mdfeModalRodoviario_v3.00.xsd"), QStringLiteral("MDF-e"), Erros);
}

bool LerXmlMDFe(const QString& xml, Manifesto& m) {
  const XmlNo raiz = LerArvoreXml(xml);
  const XmlNo* doc = raiz.nome == u"MDFe" ? &raiz : raiz.acha(u"MDFe");
  if (!doc) return false;
  const XmlNo* inf = doc->acha(u"infMDFe");
  if (!inf) return false;
  // Reset only after both elements are found, so on false the caller's m is unchanged, and on
  // success nothing of an earlier manifest remains.
  m = Manifesto();
  // Id is "MDFe" followed by the 44 digits, so the first 4 characters are skipped.
  m.chave = inf->atributo(u"Id").mid(4);
  if (const XmlNo* ide = inf->filho(u"ide")) {
    m.cUF = ide->texto(u"cUF").toInt();
    m.tpAmb = ide->texto(u"tpAmb").toInt();
    m.tpEmit = ide->texto(u"tpEmit").toInt();
    m.serie = ide->texto(u"serie").toInt();
    m.nMDF = ide->texto(u"nMDF").toInt();
    m.cMDF = ide->texto(u"cMDF").toInt();
    m.modal = ide->texto(u"modal").toInt();
    m.dhEmi = QDateTime::fromString(ide->texto(u"dhEmi"), Qt::ISODate);
    m.tpEmis = ide->texto(u"tpEmis").toInt();
    m.procEmi = ide->texto(u"procEmi").toInt();
    m.verProc = ide->texto(u"verProc");
    m.UFIni = ide->texto(u"UFIni");
    m.UFFim = ide->texto(u"UFFim");
    for (const XmlNo* c : ide->filhos(u"infMunCarrega"))
      m.carregamento.push_back({c->texto(u"cMunCarrega").toInt(), c->texto(u"xMunCarrega")});
    for (const XmlNo* p : ide->filhos(u"infPercurso")) m.percurso << p->texto(u"UFPer");
    if (!ide->texto(u"dhIniViagem").isEmpty())
      m.dhIniViagem = QDateTime::fromString(ide->texto(u"dhIniViagem"), Qt::ISODate);
  }
  if (const XmlNo* e = inf->filho(u"emit")) {
    Emitente& x = m.emit;
    x.CNPJ = e->texto(u"CNPJ").isEmpty() ? e->texto(u"CPF") : e->texto(u"CNPJ");
    x.IE = e->texto(u"IE");
    x.xNome = e->texto(u"xNome");
    x.xFant = e->texto(u"xFant");
    if (const XmlNo* d = e->filho(u"enderEmit")) {
      x.xLgr = d->texto(u"xLgr");
      x.nro = d->texto(u"nro");
      x.xCpl = d->texto(u"xCpl");
      x.xBairro = d->texto(u"xBairro");
      x.cMun = d->texto(u"cMun").toInt();
      x.xMun = d->texto(u"xMun");
      x.CEP = d->texto(u"CEP").toInt();
      x.UF = d->texto(u"UF");
      x.fone = d->texto(u"fone");
      x.email = d->texto(u"email");
    }
  }
  auto leVeiculo = [](const XmlNo* v) {
    Veiculo r;
    r.cInt = v->texto(u"cInt");
    r.placa = v->texto(u"placa");
    r.renavam = v->texto(u"RENAVAM");
    r.tara = v->texto(u"tara").toInt();
    r.capKG = v->texto(u"capKG").toInt();
    r.capM3 = v->texto(u"capM3").toInt();
    r.tpRod = v->texto(u"tpRod");
    r.tpCar = v->texto(u"tpCar");
    r.UF = v->texto(u"UF");
    return r;
  };
  // rodo lies inside infModal and not directly under infMDFe, hence acha and not filho.
  if (const XmlNo* rodo = inf->acha(u"rodo")) {
    if (const XmlNo* antt = rodo->filho(u"infANTT")) {
      m.RNTRC = antt->texto(u"RNTRC");
      if (const XmlNo* vp = antt->filho(u"valePed"))
        for (const XmlNo* d : vp->filhos(u"disp"))
          m.valesPedagio.push_back({d->texto(u"CNPJForn"),
                                    d->texto(u"CNPJPg").isEmpty() ? d->texto(u"CPFPg") : d->texto(u"CNPJPg"),
                                    d->texto(u"nCompra"), d->texto(u"vValePed").toDouble()});
    }
    if (const XmlNo* v = rodo->filho(u"veicTracao")) {
      m.tracao = leVeiculo(v);
      // Filled by position: name, then CPF. Both are texts, so a swap would compile unnoticed; the
      // toll vouchers above depend on their order in the same way.
      for (const XmlNo* c : v->filhos(u"condutor")) m.condutores.push_back({c->texto(u"xNome"), c->texto(u"CPF")});
    }
    for (const XmlNo* r : rodo->filhos(u"veicReboque")) m.reboques.push_back(leVeiculo(r));
    m.codAgPorto = rodo->texto(u"codAgPorto");
  }
  if (const XmlNo* docs = inf->filho(u"infDoc"))
    for (const XmlNo* d : docs->filhos(u"infMunDescarga")) {
      MunicipioDescarga md;
      md.cMun = d->texto(u"cMunDescarga").toInt();
      md.xMun = d->texto(u"xMunDescarga");
      for (const XmlNo* c : d->filhos(u"infCTe"))
        md.ctes.push_back({c->texto(u"chCTe"), c->texto(u"SegCodBarra"), LeUnidadesTransporte(*c)});
      for (const XmlNo* c : d->filhos(u"infNFe"))
        md.nfes.push_back({c->texto(u"chNFe"), c->texto(u"SegCodBarra"), LeUnidadesTransporte(*c)});
      m.descargas.push_back(md);
    }
  if (const XmlNo* t = inf->filho(u"tot")) {
    m.qCTe = t->texto(u"qCTe").toInt();
    m.qNFe = t->texto(u"qNFe").toInt();
    m.vCarga = t->texto(u"vCarga").toDouble();
    m.cUnid = t->texto(u"cUnid");
    m.qCarga = t->texto(u"qCarga").toDouble();
  }
  for (const XmlNo* l : inf->filhos(u"lacres")) m.lacres << l->texto(u"nLacre");
  for (const XmlNo* a : inf->filhos(u"autXML"))
    m.autXML << (a->texto(u"CNPJ").isEmpty() ? a->texto(u"CPF") : a->texto(u"CNPJ"));
  if (const XmlNo* a = inf->filho(u"infAdic")) {
    m.infAdFisco = a->texto(u"infAdFisco");
    m.infCpl = a->texto(u"infCpl");
  }
  // Read from doc, since infMDFeSupl is a sibling of infMDFe and not its child.
  if (const XmlNo* s = doc->filho(u"infMDFeSupl")) m.qrCode = s->texto(u"qrCodMDFe");
  // m.xml holds the MDFe element alone, as GerarXmlMDFe leaves it, even when the text came
  // wrapped.
  m.xml = raiz.nome == u"MDFe" ? xml : ExtrairElementoXml(xml, QStringLiteral("MDFe"));
  if (const XmlNo* prot = raiz.acha(u"protMDFe")) {
    if (const XmlNo* ip = prot->filho(u"infProt")) m.protocolo = ProtocoloDoInfProt(*ip);
    // The protocol is taken from any wrapper that has one, but only an mdfeProc root is kept whole
    // as the processed document.
    if (raiz.nome == u"mdfeProc") m.xmlProcessado = xml;
  }
  return true;
}

}  // namespace mdfe
