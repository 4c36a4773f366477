/*
 * Turns a Conhecimento into the XML of a CT-e, signs and checks it through TDFeSSL, and reads such
 * XML back into the model. GerarXmlCTe comes first: it forms the key and the QR text, then lets
 * EscritorCTe walk the model and fill one TGerador with both the XML and the alerts. AssinarCTe
 * then replaces c.xml by its signed form, so generating again after signing discards the
 * signature. ValidarCTe works on text alone and needs no model. LerXmlCTe mirrors the writer group
 * by group, so a tag added on one side needs its counterpart on the other.
 */
#include "fiscal/cte/KvCTe.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "fiscal/KvDFeException.h"
#include "fiscal/KvDFeUtil.h"
#include "fiscal/dfe/dfeTempo.h"
#include "fiscal/dfeGerador.h"
#include "fiscal/mdfe/KvMDFe.h"
#include "fiscal/mdfe/MDFeXmlArvore.h"
#include "fiscal/mdfe/ValidacaoModal.h"
#include "platform/KvDFeSSL.h"
#include "platform/KvFiscalUtil.h"

namespace cte {

using mdfe::ExtrairElementoXml;
using mdfe::LerArvoreXml;
using mdfe::XmlNo;

namespace {

QString decimalCTe(double v, int casas) { return KvFormatarDecimal(v, casas); }

// Prepares free text for an attribute value, which observacoes places by hand inside the text of
// an opening group. A quote left as it is would end the attribute early.
QString escapaAtributoCTe(const QString& s) {
  QString r = s;
  // The ampersand must go first. Replaced last, it would also hit the ampersands that the other
  // three replacements have just put in, and the text would be escaped twice.
  r.replace(u'&', QStringLiteral("&amp;"))
      .replace(u'<', QStringLiteral("&lt;"))
      .replace(u'>', QStringLiteral("&gt;"))
      .replace(u'"', QStringLiteral("&quot;"));
  return r;
}

// The taker's indicator of its state registration: 1 contributor (an IE with
// digits), 2 exempt ("ISENTO"), 9 not a contributor.
int indicadorIEToma(const QString& ie) {
  // Trimming and upper case make " isento " count as exempt. An IE such as "12.345-6" gives 1,
  // while an empty one or one with letters only gives 9.
  const QString t = ie.trimmed().toUpper();
  if (t == QLatin1String("ISENTO")) return 2;
  return kvfiscal::SomenteDigitos(t).isEmpty() ? 9 : 1;
}

// The writer of one CT-e: TGerador with the layout's sizes; accents kept.
class EscritorCTe {
public:
  // Keeps a reference to the document, not a copy: it must outlive the writer, and its chave and
  // qrCode must be filled before escreve runs, since Id, cCT, cDV and the supplement are taken
  // from them.
  explicit EscritorCTe(const Conhecimento& c) : c_(c) {
    g_.Opcoes.RetirarAcentos = false;
    g_.Opcoes.TagVaziaNoFormatoResumido = false;
  }

  // Writes the groups in the order of the layout, which the schema enforces, so the calls can't be
  // rearranged. A name with a leading slash closes the group opened under that name, without its
  // attributes. Findings pile up in g_ and don't stop the writing: the text is returned complete
  // even when alertas() isn't empty.
  QString escreve() {
    g_.wGrupo(QStringLiteral("CTe xmlns=\"%1\"").arg(QLatin1String(NamespaceCTe)));
    g_.wGrupo(QStringLiteral("infCte versao=\"%1\" Id=\"%2\"").arg(QLatin1String(VersaoCTe), c_.Id()));
    ide();
    complemento();
    emitente();
    // An unfilled party leaves no trace in the XML. Of these four, only the sender carries xFant,
    // hence the last argument.
    parte("rem", "enderReme", c_.rem, true);
    parte("exped", "enderExped", c_.exped, false);
    parte("receb", "enderReceb", c_.receb, false);
    parte("dest", "enderDest", c_.dest, false);
    g_.wGrupo(QStringLiteral("vPrest"));
    t("vTPrest", 1, 16, 1, decimalCTe(c_.vTPrest, 2));
    t("vRec", 1, 16, 1, decimalCTe(c_.vRec, 2));
    g_.wGrupo(QStringLiteral("/vPrest"));
    imp();
    infCTeNorm();
    // Going over the limit raises an alert but drops nothing: with 12 entries all 12 are still
    // written, and the alert makes GerarXmlCTe return false.
    if (c_.autXML.size() > 10)
      g_.wAlerta(QStringLiteral("#autXML"), QStringLiteral("autXML"), QStringLiteral("Autorizados"),
                 QStringLiteral("no máximo 10 autorizados a baixar o XML"));
    for (const QString& a : c_.autXML) {
      g_.wGrupo(QStringLiteral("autXML"));
      g_.wCampoCNPJCPF(QStringLiteral("#autXML"), QStringLiteral("#autXML"), a);
      g_.wGrupo(QStringLiteral("/autXML"));
    }
    g_.wGrupo(QStringLiteral("/infCte"));
    // The supplement is a sibling of infCte, placed after it closes, so it lies outside the
    // element named for the signature.
    g_.wGrupo(QStringLiteral("infCTeSupl"));
    g_.wCampo(fcTexto, "#qr", "qrCodCTe", 50, 1000, 1, c_.qrCode);
    g_.wGrupo(QStringLiteral("/infCTeSupl"));
    g_.wGrupo(QStringLiteral("/CTe"));
    return g_.ArquivoFormatoXML;
  }

  QStringList alertas() const { return g_.ListaDeAlertas; }

private:
  // Writes one text field. min and max bound its length, and ocorr is 1 for a required tag or 0
  // for an optional one; callers pass an empty text with 0 to have the tag left out.
  void t(const char* tag, int min, int max, int ocorr, const QString& v) {
    g_.wCampo(fcTexto, QLatin1String("#") + QLatin1String(tag), QLatin1String(tag), min, max, ocorr, v);
  }
  // A zero counts as absent only in an optional field. In a required one it goes out as "0", so a
  // cUF left at 0 yields one character where two are the minimum.
  void n(const char* tag, int min, int max, int ocorr, qint64 v) {
    t(tag, min, max, ocorr, ocorr == 0 && v == 0 ? QString() : QString::number(v));
  }
  // A municipality code of zero or less becomes an empty text rather than "0", so the required
  // field is seen as not filled in.
  void mun(const char* tag, int cMun) { t(tag, 7, 7, 1, cMun > 0 ? QString::number(cMun) : QString()); }

  void ide() {
    g_.wGrupo(QStringLiteral("ide"));
    n("cUF", 2, 2, 1, c_.cUF);
    // Taken from the key and not from c_.cCT, which may be zero or too long. The key is 2 digits
    // of state, 4 of year and month, 14 of CNPJ, 2 of model, 3 of series, 9 of number and 1 of
    // emission type, 35 in all, so the code fills positions 35 to 42 and the check digit position
    // 43.
    t("cCT", 8, 8, 1, c_.chave.mid(35, 8));
    n("CFOP", 4, 4, 1, c_.CFOP);
    t("natOp", 1, 60, 1, c_.natOp);
    t("mod", 2, 2, 1, QStringLiteral("57"));
    t("serie", 1, 3, 1, QString::number(c_.serie));
    n("nCT", 1, 9, 1, c_.nCT);
    t("dhEmi", 25, 25, 1, DataHoraCTe(c_.dhEmi));
    n("tpImp", 1, 1, 1, c_.tpImp);
    n("tpEmis", 1, 1, 1, c_.tpEmis);
    t("cDV", 1, 1, 1, c_.chave.right(1));
    n("tpAmb", 1, 1, 1, c_.tpAmb);
    t("tpCTe", 1, 1, 1, QString::number(c_.tpCTe));
    t("procEmi", 1, 1, 1, QString::number(c_.procEmi));
    t("verProc", 1, 20, 1, c_.verProc);
    mun("cMunEnv", c_.cMunEnv);
    t("xMunEnv", 2, 60, 1, c_.xMunEnv);
    t("UFEnv", 2, 2, 1, c_.UFEnv);
    // Padded to two digits: modal 1 is written as "01".
    t("modal", 2, 2, 1, QStringLiteral("%1").arg(c_.modal, 2, 10, QChar(u'0')));
    t("tpServ", 1, 1, 1, QString::number(c_.tpServ));
    mun("cMunIni", c_.cMunIni);
    t("xMunIni", 2, 60, 1, c_.xMunIni);
    t("UFIni", 2, 2, 1, c_.UFIni);
    mun("cMunFim", c_.cMunFim);
    t("xMunFim", 2, 60, 1, c_.xMunFim);
    t("UFFim", 2, 2, 1, c_.UFFim);
    t("retira", 1, 1, 1, QString::number(c_.retira));
    t("xDetRetira", 1, 160, 0, c_.xDetRetira);
    // Picks the party that toma points to, for its IE decides indIEToma. With toma 3 and a
    // recipient whose IE is "ISENTO", the indicator is 2. With -1 there is no taker: the required
    // indicator is passed empty and neither toma3 nor toma4 is written.
    const Participante* tomador = c_.toma == 0   ? &c_.rem
                                  : c_.toma == 1 ? &c_.exped
                                  : c_.toma == 2 ? &c_.receb
                                  : c_.toma == 3 ? &c_.dest
                                  : c_.toma == 4 ? &c_.tomador
                                                 : nullptr;
    t("indIEToma", 1, 1, 1, tomador ? QString::number(indicadorIEToma(tomador->IE)) : QString());
    // Values 0 to 3 only name a party already written in its own group; 4 is a taker from outside
    // those four, so toma4 has to carry its full data.
    if (c_.toma >= 0 && c_.toma <= 3) {
      g_.wGrupo(QStringLiteral("toma3"));
      t("toma", 1, 1, 1, QString::number(c_.toma));
      g_.wGrupo(QStringLiteral("/toma3"));
    } else if (c_.toma == 4) {
      const Participante& p = c_.tomador;
      g_.wGrupo(QStringLiteral("toma4"));
      t("toma", 1, 1, 1, QStringLiteral("4"));
      g_.wCampoCNPJCPF(QStringLiteral("#toma4"), QStringLiteral("#toma4"), p.CNPJCPF);
      t("IE", 0, 14, 0, ie(p.IE));
      t("xNome", 2, 60, 1, p.xNome);
      t("xFant", 2, 60, 0, p.xFant);
      t("fone", 7, 12, 0, kvfiscal::SomenteDigitos(p.fone));
      endereco("enderToma", p.ender);
      t("email", 1, 60, 0, p.email);
      g_.wGrupo(QStringLiteral("/toma4"));
    }
    // Every emission type other than 1 needs the moment contingency began and a reason of 15 to
    // 256 characters.
    if (c_.tpEmis != 1) {
      t("dhCont", 25, 25, 1, DataHoraCTe(c_.dhCont));
      t("xJust", 15, 256, 1, c_.xJust);
    }
    g_.wGrupo(QStringLiteral("/ide"));
  }

  // Normalises an IE for writing: "ISENTO" in whatever case is kept as a word, and everything else
  // is cut to its digits, so "12.345.678-9" becomes "123456789".
  static QString ie(const QString& v) {
    const QString s = v.trimmed().toUpper();
    return s == QLatin1String("ISENTO") ? s : kvfiscal::SomenteDigitos(s);
  }

  // Writes compl only if something would go inside it, as an empty group isn't wanted. A new field
  // of this group must also be added to the test in algo, or it is lost whenever it is the only
  // one filled.
  void complemento() {
    const Entrega& e = c_.entrega;
    // Kinds -1 and 5 count as not given. One given half is enough to open Entrega, and the other
    // half then falls to its "without" branch: tipoData 4 with tipoHora -1 writes noPeriodo and
    // semHora, which reads back as tipoHora 0.
    const bool entrega = (e.tipoData >= 0 && e.tipoData <= 4) || (e.tipoHora >= 0 && e.tipoHora <= 4);
    const bool fluxo = !c_.xOrig.isEmpty() || !c_.xDest.isEmpty() || !c_.xRota.isEmpty() || !c_.passagens.isEmpty();
    const bool algo = fluxo || entrega || !c_.xCaracAd.isEmpty() || !c_.xCaracSer.isEmpty() || !c_.xEmi.isEmpty() ||
                      !c_.origCalc.isEmpty() || !c_.destCalc.isEmpty() || !c_.xObs.isEmpty() ||
                      !c_.obsCont.empty() || !c_.obsFisco.empty();
    if (!algo) return;
    g_.wGrupo(QStringLiteral("compl"));
    t("xCaracAd", 1, 15, 0, c_.xCaracAd);
    t("xCaracSer", 1, 30, 0, c_.xCaracSer);
    t("xEmi", 1, 20, 0, c_.xEmi);
    if (fluxo) {
      g_.wGrupo(QStringLiteral("fluxo"));
      t("xOrig", 1, 60, 0, c_.xOrig);
      for (const QString& p : c_.passagens) {
        g_.wGrupo(QStringLiteral("pass"));
        t("xPass", 1, 15, 0, p);
        g_.wGrupo(QStringLiteral("/pass"));
      }
      t("xDest", 1, 60, 0, c_.xDest);
      t("xRota", 1, 10, 0, c_.xRota);
      g_.wGrupo(QStringLiteral("/fluxo"));
    }
    if (entrega) {
      g_.wGrupo(QStringLiteral("Entrega"));
      // An invalid date or time turns into an empty text, so a kind that needs one but lacks it
      // reaches the size check of a required field.
      const auto dia = [](const QDate& d) { return d.isValid() ? d.toString(Qt::ISODate) : QString(); };
      const auto hora = [](const QTime& h) { return h.isValid() ? h.toString(QStringLiteral("HH:mm:ss")) : QString(); };
      // Kinds 1 to 3 share one layout with a single date, dataIni; dataFim counts only for the
      // period, kind 4. The times below follow the same pattern.
      if (e.tipoData >= 1 && e.tipoData <= 3) {
        g_.wGrupo(QStringLiteral("comData"));
        t("tpPer", 1, 1, 1, QString::number(e.tipoData));
        t("dProg", 10, 10, 1, dia(e.dataIni));
        g_.wGrupo(QStringLiteral("/comData"));
      } else if (e.tipoData == 4) {
        g_.wGrupo(QStringLiteral("noPeriodo"));
        t("tpPer", 1, 1, 1, QStringLiteral("4"));
        t("dIni", 10, 10, 1, dia(e.dataIni));
        t("dFim", 10, 10, 1, dia(e.dataFim));
        g_.wGrupo(QStringLiteral("/noPeriodo"));
      } else {
        g_.wGrupo(QStringLiteral("semData"));
        t("tpPer", 1, 1, 1, QStringLiteral("0"));
        g_.wGrupo(QStringLiteral("/semData"));
      }
      if (e.tipoHora >= 1 && e.tipoHora <= 3) {
        g_.wGrupo(QStringLiteral("comHora"));
        t("tpHor", 1, 1, 1, QString::number(e.tipoHora));
        t("hProg", 8, 8, 1, hora(e.horaIni));
        g_.wGrupo(QStringLiteral("/comHora"));
      } else if (e.tipoHora == 4) {
        g_.wGrupo(QStringLiteral("noInter"));
        t("tpHor", 1, 1, 1, QStringLiteral("4"));
        t("hIni", 8, 8, 1, hora(e.horaIni));
        t("hFim", 8, 8, 1, hora(e.horaFim));
        g_.wGrupo(QStringLiteral("/noInter"));
      } else {
        g_.wGrupo(QStringLiteral("semHora"));
        t("tpHor", 1, 1, 1, QStringLiteral("0"));
        g_.wGrupo(QStringLiteral("/semHora"));
      }
      g_.wGrupo(QStringLiteral("/Entrega"));
    }
    t("origCalc", 2, 40, 0, c_.origCalc);
    t("destCalc", 2, 40, 0, c_.destCalc);
    t("xObs", 1, 2000, 0, c_.xObs);
    observacoes("ObsCont", c_.obsCont, 160);
    observacoes("ObsFisco", c_.obsFisco, 60);
    g_.wGrupo(QStringLiteral("/compl"));
  }

  // Shared by both kinds of remark, which differ in the group name and in the text limit: 160
  // characters for ObsCont and 60 for ObsFisco.
  void observacoes(const char* grupo, const std::vector<Observacao>& obs, int max) {
    if (obs.size() > 10)
      g_.wAlerta(QLatin1String("#") + QLatin1String(grupo), QLatin1String(grupo), QLatin1String(grupo),
                 QStringLiteral("no máximo 10 observações"));
    for (const Observacao& o : obs) {
      // The name is cut to 20 characters before it is escaped. The other way round, the cut could
      // split an escape in the middle and break the XML.
      g_.wGrupo(QStringLiteral("%1 xCampo=\"%2\"").arg(QLatin1String(grupo), escapaAtributoCTe(o.xCampo.left(20))));
      t("xTexto", 1, max, 1, o.xTexto);
      g_.wGrupo(QStringLiteral("/") + QLatin1String(grupo));
    }
  }

  void emitente() {
    const Emitente& e = c_.emit;
    g_.wGrupo(QStringLiteral("emit"));
    g_.wCampoCNPJCPF(QStringLiteral("#CNPJ"), QStringLiteral("#CPF"), e.CNPJ);
    t("IE", 2, 14, 1, ie(e.IE));
    t("xNome", 2, 60, 1, e.xNome);
    t("xFant", 2, 60, 0, e.xFant);
    g_.wGrupo(QStringLiteral("enderEmit"));
    t("xLgr", 2, 60, 1, e.xLgr);
    t("nro", 1, 60, 1, e.nro);
    t("xCpl", 1, 60, 0, e.xCpl);
    t("xBairro", 2, 60, 1, e.xBairro);
    mun("cMun", e.cMun);
    t("xMun", 2, 60, 1, e.xMun);
    // The postal code is held as a number and loses its leading zeros, so they are put back here:
    // 1234567 is written as "01234567". Zero means none and omits the tag.
    t("CEP", 8, 8, 0, e.CEP > 0 ? QString::number(e.CEP).rightJustified(8, u'0') : QString());
    t("UF", 2, 2, 1, e.UF);
    t("fone", 7, 12, 0, kvfiscal::SomenteDigitos(e.fone));
    g_.wGrupo(QStringLiteral("/enderEmit"));
    n("CRT", 1, 1, 1, e.CRT);
    g_.wGrupo(QStringLiteral("/emit"));
  }

  // Address of a party or of the toma4 taker. It differs from the issuer's in allowing 255
  // characters in xLgr and in carrying the country.
  void endereco(const char* grupo, const Endereco& d) {
    g_.wGrupo(QLatin1String(grupo));
    t("xLgr", 2, 255, 1, d.xLgr);
    t("nro", 1, 60, 1, d.nro);
    t("xCpl", 1, 60, 0, d.xCpl);
    t("xBairro", 2, 60, 1, d.xBairro);
    mun("cMun", d.cMun);
    t("xMun", 2, 60, 1, d.xMun);
    t("CEP", 8, 8, 0, d.CEP > 0 ? QString::number(d.CEP).rightJustified(8, u'0') : QString());
    t("UF", 2, 2, 1, d.UF);
    t("cPais", 1, 4, 0, d.cPais > 0 ? QString::number(d.cPais) : QString());
    t("xPais", 1, 60, 0, d.xPais);
    g_.wGrupo(QLatin1String("/") + QLatin1String(grupo));
  }

  // Writes one party under the given group and address names. A party with neither CNPJCPF nor
  // xNome counts as absent, even if other fields such as the IE are filled.
  void parte(const char* grupo, const char* ender, const Participante& p, bool fantasia) {
    if (!p.preenchido()) return;
    g_.wGrupo(QLatin1String(grupo));
    g_.wCampoCNPJCPF(QLatin1String("#") + QLatin1String(grupo), QLatin1String("#") + QLatin1String(grupo), p.CNPJCPF);
    t("IE", 0, 14, 0, ie(p.IE));
    t("xNome", 2, 60, 1, p.xNome);
    if (fantasia) t("xFant", 2, 60, 0, p.xFant);
    t("fone", 7, 12, 0, kvfiscal::SomenteDigitos(p.fone));
    endereco(ender, p.ender);
    t("email", 1, 60, 0, p.email);
    g_.wGrupo(QLatin1String("/") + QLatin1String(grupo));
  }

  void imp() {
    g_.wGrupo(QStringLiteral("imp"));
    g_.wGrupo(QStringLiteral("ICMS"));
    // A refusal becomes an alert, so GerarXmlCTe returns false, while the ICMS group stays empty
    // in the text. The model's default CRT of 3 ends up here.
    const QString recusa = RecusaImpostoCTe(c_);
    if (!recusa.isEmpty()) {
      g_.wAlerta(QStringLiteral("#imp"), QStringLiteral("imp"), QStringLiteral("ICMS"), recusa);
    } else {
      g_.wGrupo(QStringLiteral("ICMSSN"));
      t("CST", 2, 2, 1, QStringLiteral("90"));
      t("indSN", 1, 1, 1, QStringLiteral("1"));
      g_.wGrupo(QStringLiteral("/ICMSSN"));
    }
    g_.wGrupo(QStringLiteral("/ICMS"));
    g_.wGrupo(QStringLiteral("/imp"));
  }

  // Writes the cargo, the NF-e carried and the road modal. An empty infQ raises an alert, whereas
  // an empty nfes just leaves infDoc out.
  void infCTeNorm() {
    g_.wGrupo(QStringLiteral("infCTeNorm"));
    g_.wGrupo(QStringLiteral("infCarga"));
    t("vCarga", 1, 16, 0, c_.vCarga > 0 ? decimalCTe(c_.vCarga, 2) : QString());
    t("proPred", 1, 60, 1, c_.proPred);
    t("xOutCat", 1, 30, 0, c_.xOutCat);
    if (c_.infQ.empty())
      g_.wAlerta(QStringLiteral("#infQ"), QStringLiteral("infQ"), QStringLiteral("Quantidades da carga"),
                 QStringLiteral("informe ao menos uma quantidade da carga"));
    for (const QuantidadeCarga& q : c_.infQ) {
      g_.wGrupo(QStringLiteral("infQ"));
      // Two digits are required, so unit 1 (KG) is written as "01".
      t("cUnid", 2, 2, 1, QStringLiteral("%1").arg(q.cUnid, 2, 10, QChar(u'0')));
      t("tpMed", 1, 20, 1, q.tpMed);
      t("qCarga", 1, 16, 1, decimalCTe(q.qCarga, 4));
      g_.wGrupo(QStringLiteral("/infQ"));
    }
    g_.wGrupo(QStringLiteral("/infCarga"));
    if (!c_.nfes.empty()) {
      g_.wGrupo(QStringLiteral("infDoc"));
      for (const DocumentoNFe& d : c_.nfes) {
        g_.wGrupo(QStringLiteral("infNFe"));
        t("chave", 44, 44, 1, d.chave);
        t("PIN", 2, 9, 0, d.PIN);
        t("dPrev", 10, 10, 0, d.dPrev.isValid() ? d.dPrev.toString(Qt::ISODate) : QString());
        // The transport units go through the same g_, so they land inside the infNFe that is open
        // at this point.
        mdfe::EscreveUnidadesTransporte(g_, d.unidades);
        g_.wGrupo(QStringLiteral("/infNFe"));
      }
      g_.wGrupo(QStringLiteral("/infDoc"));
    }
    // The modal part has its own version attribute, and rodo states the namespace again;
    // ValidarCTe names a separate schema file for this modal.
    g_.wGrupo(QStringLiteral("infModal versaoModal=\"%1\"").arg(QLatin1String(VersaoCTe)));
    g_.wGrupo(QStringLiteral("rodo xmlns=\"%1\"").arg(QLatin1String(NamespaceCTe)));
    t("RNTRC", 8, 8, 1, c_.RNTRC.trimmed());
    if (c_.ordensColeta.size() > 10)
      g_.wAlerta(QStringLiteral("#occ"), QStringLiteral("occ"), QStringLiteral("Ordens de coleta"),
                 QStringLiteral("no máximo 10 ordens de coleta"));
    for (const OrdemColeta& o : c_.ordensColeta) {
      g_.wGrupo(QStringLiteral("occ"));
      t("serie", 1, 3, 0, o.serie);
      t("nOcc", 1, 6, 1, o.nOcc);
      t("dEmi", 10, 10, 1, o.dEmi.isValid() ? o.dEmi.toString(Qt::ISODate) : QString());
      g_.wGrupo(QStringLiteral("emiOcc"));
      t("CNPJ", 14, 14, 1, kvfiscal::SomenteDigitos(o.CNPJ));
      t("cInt", 1, 10, 0, o.cInt);
      t("IE", 2, 14, 1, ie(o.IE));
      t("UF", 2, 2, 1, o.UF);
      t("fone", 7, 12, 0, kvfiscal::SomenteDigitos(o.fone));
      g_.wGrupo(QStringLiteral("/emiOcc"));
      g_.wGrupo(QStringLiteral("/occ"));
    }
    g_.wGrupo(QStringLiteral("/rodo"));
    g_.wGrupo(QStringLiteral("/infModal"));
    g_.wGrupo(QStringLiteral("/infCTeNorm"));
  }

  // Every method reads from c_ and writes to g_, so the order of calls is the order of the XML.
  const Conhecimento& c_;
  TGerador g_;
};

}  // namespace

QString DataHoraCTe(const QDateTime& d) { return mdfe::DataHoraMDFe(d); }

// The code is cut to its last eight digits: a cCT of 123456789 enters as 23456789. Zero or less is
// passed as -2 instead. Since ide() reads cCT back from the finished key, tag and key agree in
// both cases. State, date, CNPJ, series, number and emission type are part of the key too, so
// changing one of them calls for a new GerarXmlCTe.
QString ChaveCTe(const Conhecimento& c) {
  return MontarChaveAcesso(c.cUF, ParaTDateTime(c.dhEmi), c.emit.CNPJ, c.serie, c.nCT, c.tpEmis,
                           c.cCT > 0 ? c.cCT % 100000000 : -2, 57);
}

// Both values go in through one arg call, so they are replaced in a single pass and a percent sign
// in the first can't be taken for a placeholder.
QString UrlQRCodeCTe(const QString& chave, int tpAmb) {
  return QStringLiteral("https://dfe-portal.svrs.rs.gov.br/cte/qrCode?chCTe=%1&tpAmb=%2")
      .arg(chave, QString::number(tpAmb));
}

// Asks only about the issuer's tax regime. imp() uses the same answer to decide whether to write
// ICMSSN, so a caller can test it beforehand and get the result the writer will reach.
QString RecusaImpostoCTe(const Conhecimento& c) {
  if (c.emit.simplesNacional()) return {};
  return QStringLiteral(
      "O ICMS do CT-e não é informado nesta tela: só uma empresa do Simples Nacional pode emitir o CT-e por aqui.");
}

bool GerarXmlCTe(Conhecimento& c, QStringList* Alertas) {
  // The key has to come first: the QR text, the Id, cCT and cDV are all derived from it.
  c.chave = ChaveCTe(c);
  c.qrCode = UrlQRCodeCTe(c.chave, c.tpAmb);
  EscritorCTe e(c);
  c.xml = e.escreve();
  // The former protocol and processed XML belong to the text just replaced. If xmlProcessado were
  // kept, XmlParaGuardar would go on returning the old document.
  c.xmlProcessado.clear();
  c.protocolo = Protocolo();
  if (Alertas) *Alertas = e.alertas();
  // False doesn't mean that nothing was written: c.xml holds the full text either way, so a caller
  // must check the result before signing.
  return e.alertas().isEmpty();
}

// Needs the text left by GerarXmlCTe. c.xml is assigned only once signing has returned, so an
// exception leaves the unsigned text in place.
void AssinarCTe(TDFeSSL& ssl, Conhecimento& c) {
  if (c.xml.isEmpty()) throw EKvDFeException(QStringLiteral("CT-e sem XML gerado para assinar"));
  c.xml = QString::fromUtf8(ssl.Assinar(c.xml.toUtf8(), QStringLiteral("CTe"), QStringLiteral("infCte")));
}

// Two schema files are named, one for the whole document and one for the road modal; both are
// given by file name along with pastaSchemas.
bool ValidarCTe(TDFeSSL& ssl, const QString& xml, const QString& pastaSchemas, QString& Erros) {
  return mdfe::ValidarDocumentoEModal(ssl, xml, QStringLiteral("CTe"), pastaSchemas, QStringLiteral("cte_v4.00.xsd"),
                                      QStringLiteral("cteModalRodoviario_v4.00.xsd"), QStringLiteral("CT-e"), Erros);
}

namespace {

// A missing address gives an empty one. Numbers that are absent or unreadable become 0, which the
// writer treats as not filled; a CEP of "01234567" becomes 1234567 and is padded again when
// written.
Endereco leEnderecoCTe(const XmlNo* d) {
  Endereco e;
  if (!d) return e;
  e.xLgr = d->texto(u"xLgr");
  e.nro = d->texto(u"nro");
  e.xCpl = d->texto(u"xCpl");
  e.xBairro = d->texto(u"xBairro");
  e.cMun = d->texto(u"cMun").toInt();
  e.xMun = d->texto(u"xMun");
  e.CEP = d->texto(u"CEP").toInt();
  e.UF = d->texto(u"UF");
  e.cPais = d->texto(u"cPais").toInt();
  e.xPais = d->texto(u"xPais");
  return e;
}

// A missing party comes back unfilled, so preenchido() is false and the writer skips it. ender is
// the name of the address group, which differs from party to party.
Participante leParteCTe(const XmlNo* p, QStringView ender) {
  Participante r;
  if (!p) return r;
  r.CNPJCPF = p->texto(u"CNPJ").isEmpty() ? p->texto(u"CPF") : p->texto(u"CNPJ");
  r.IE = p->texto(u"IE");
  r.xNome = p->texto(u"xNome");
  r.xFant = p->texto(u"xFant");
  r.fone = p->texto(u"fone");
  r.email = p->texto(u"email");
  r.ender = leEnderecoCTe(p->filho(ender));
  return r;
}

}  // namespace

Protocolo ProtocoloCTeDoInfProt(const XmlNo& ip) {
  Protocolo p;
  // Uses inteiro and not toInt, which would turn a bad status into 0 without notice. Since p is
  // local, an exception here hands no half-read protocol to the caller.
  p.tpAmb = ip.inteiro(u"tpAmb");
  p.verAplic = ip.texto(u"verAplic");
  p.chCTe = ip.texto(u"chCTe");
  p.dhRecbto = ip.texto(u"dhRecbto");
  p.nProt = ip.texto(u"nProt");
  p.digVal = ip.texto(u"digVal");
  p.cStat = ip.inteiro(u"cStat");
  p.xMotivo = ip.texto(u"xMotivo");
  return p;
}

// Accepts CTe as the root or somewhere below another root. Apart from the protocol's status and
// environment, numbers are read leniently: text that is no number becomes 0 and the reading goes
// on.
bool LerXmlCTe(const QString& xml, Conhecimento& c) {
  const XmlNo raiz = LerArvoreXml(xml);
  const XmlNo* doc = raiz.nome == u"CTe" ? &raiz : raiz.acha(u"CTe");
  if (!doc) return false;
  const XmlNo* inf = doc->filho(u"infCte");
  if (!inf) return false;
  // The reset comes after both checks, so a false result leaves c as it was. From here on its old
  // content is gone, including what the XML doesn't carry, such as vehicles, drivers and
  // insurance.
  c = Conhecimento();
  // Drops the three letters "CTe" in front of the 44 digits; Id() puts them back.
  c.chave = inf->atributo(u"Id").mid(3);
  if (const XmlNo* ide = inf->filho(u"ide")) {
    c.cUF = ide->texto(u"cUF").toInt();
    c.cCT = ide->texto(u"cCT").toInt();
    c.CFOP = ide->texto(u"CFOP").toInt();
    c.natOp = ide->texto(u"natOp");
    c.serie = ide->texto(u"serie").toInt();
    c.nCT = ide->texto(u"nCT").toInt();
    c.dhEmi = QDateTime::fromString(ide->texto(u"dhEmi"), Qt::ISODate);
    c.tpImp = ide->texto(u"tpImp").toInt();
    c.tpEmis = ide->texto(u"tpEmis").toInt();
    c.tpAmb = ide->texto(u"tpAmb").toInt();
    c.tpCTe = ide->texto(u"tpCTe").toInt();
    c.procEmi = ide->texto(u"procEmi").toInt();
    c.verProc = ide->texto(u"verProc");
    c.cMunEnv = ide->texto(u"cMunEnv").toInt();
    c.xMunEnv = ide->texto(u"xMunEnv");
    c.UFEnv = ide->texto(u"UFEnv");
    c.modal = ide->texto(u"modal").toInt();
    c.tpServ = ide->texto(u"tpServ").toInt();
    c.cMunIni = ide->texto(u"cMunIni").toInt();
    c.xMunIni = ide->texto(u"xMunIni");
    c.UFIni = ide->texto(u"UFIni");
    c.cMunFim = ide->texto(u"cMunFim").toInt();
    c.xMunFim = ide->texto(u"xMunFim");
    c.UFFim = ide->texto(u"UFFim");
    c.retira = ide->texto(u"retira").toInt();
    c.xDetRetira = ide->texto(u"xDetRetira");
    // With neither toma3 nor toma4 present, toma stays at -1, the value for no taker set.
    if (const XmlNo* t3 = ide->filho(u"toma3")) c.toma = t3->texto(u"toma").toInt();
    if (const XmlNo* t4 = ide->filho(u"toma4")) {
      c.toma = 4;
      c.tomador = leParteCTe(t4, u"enderToma");
    }
    if (!ide->texto(u"dhCont").isEmpty()) c.dhCont = QDateTime::fromString(ide->texto(u"dhCont"), Qt::ISODate);
    c.xJust = ide->texto(u"xJust");
  }
  if (const XmlNo* k = inf->filho(u"compl")) {
    c.xCaracAd = k->texto(u"xCaracAd");
    c.xCaracSer = k->texto(u"xCaracSer");
    c.xEmi = k->texto(u"xEmi");
    if (const XmlNo* f = k->filho(u"fluxo")) {
      c.xOrig = f->texto(u"xOrig");
      c.xDest = f->texto(u"xDest");
      c.xRota = f->texto(u"xRota");
      for (const XmlNo* p : f->filhos(u"pass")) c.passagens << p->texto(u"xPass");
    }
    // Without this group both kinds stay at -1. The groups without date or time set 0, so "no
    // date" and "not set" remain distinct after reading.
    if (const XmlNo* e = k->filho(u"Entrega")) {
      Entrega& en = c.entrega;
      if (e->filho(u"semData")) en.tipoData = 0;
      if (const XmlNo* d = e->filho(u"comData")) {
        en.tipoData = d->texto(u"tpPer").toInt();
        en.dataIni = QDate::fromString(d->texto(u"dProg"), Qt::ISODate);
      }
      if (const XmlNo* d = e->filho(u"noPeriodo")) {
        en.tipoData = 4;
        en.dataIni = QDate::fromString(d->texto(u"dIni"), Qt::ISODate);
        en.dataFim = QDate::fromString(d->texto(u"dFim"), Qt::ISODate);
      }
      if (e->filho(u"semHora")) en.tipoHora = 0;
      if (const XmlNo* h = e->filho(u"comHora")) {
        en.tipoHora = h->texto(u"tpHor").toInt();
        en.horaIni = QTime::fromString(h->texto(u"hProg"), QStringLiteral("HH:mm:ss"));
      }
      if (const XmlNo* h = e->filho(u"noInter")) {
        en.tipoHora = 4;
        en.horaIni = QTime::fromString(h->texto(u"hIni"), QStringLiteral("HH:mm:ss"));
        en.horaFim = QTime::fromString(h->texto(u"hFim"), QStringLiteral("HH:mm:ss"));
      }
    }
    c.origCalc = k->texto(u"origCalc");
    c.destCalc = k->texto(u"destCalc");
    c.xObs = k->texto(u"xObs");
    for (const XmlNo* o : k->filhos(u"ObsCont")) c.obsCont.push_back({o->atributo(u"xCampo"), o->texto(u"xTexto")});
    for (const XmlNo* o : k->filhos(u"ObsFisco")) c.obsFisco.push_back({o->atributo(u"xCampo"), o->texto(u"xTexto")});
  }
  if (const XmlNo* e = inf->filho(u"emit")) {
    Emitente& x = c.emit;
    x.CNPJ = e->texto(u"CNPJ").isEmpty() ? e->texto(u"CPF") : e->texto(u"CNPJ");
    x.IE = e->texto(u"IE");
    x.xNome = e->texto(u"xNome");
    x.xFant = e->texto(u"xFant");
    x.CRT = e->texto(u"CRT").toInt();
    if (const XmlNo* d = e->filho(u"enderEmit")) {
      x.xLgr = d->texto(u"xLgr");
      x.nro = d->texto(u"nro");
      x.xCpl = d->texto(u"xCpl");
      x.xBairro = d->texto(u"xBairro");
      x.cMun = d->texto(u"cMun").toInt();
      x.xMun = d->texto(u"xMun");
      x.CEP = d->texto(u"CEP").toInt();
      x.UF = d->texto(u"UF");
      // The issuer's phone sits inside its address group, unlike that of the other parties, where
      // it is beside the name.
      x.fone = d->texto(u"fone");
    }
  }
  c.rem = leParteCTe(inf->filho(u"rem"), u"enderReme");
  c.exped = leParteCTe(inf->filho(u"exped"), u"enderExped");
  c.receb = leParteCTe(inf->filho(u"receb"), u"enderReceb");
  c.dest = leParteCTe(inf->filho(u"dest"), u"enderDest");
  if (const XmlNo* v = inf->filho(u"vPrest")) {
    c.vTPrest = v->texto(u"vTPrest").toDouble();
    c.vRec = v->texto(u"vRec").toDouble();
  }
  if (const XmlNo* norm = inf->filho(u"infCTeNorm")) {
    if (const XmlNo* k = norm->filho(u"infCarga")) {
      c.vCarga = k->texto(u"vCarga").toDouble();
      c.proPred = k->texto(u"proPred");
      c.xOutCat = k->texto(u"xOutCat");
      for (const XmlNo* q : k->filhos(u"infQ"))
        c.infQ.push_back({q->texto(u"cUnid").toInt(), q->texto(u"tpMed"), q->texto(u"qCarga").toDouble()});
    }
    // Only infNFe entries are taken from infDoc; documents of another kind there don't reach the
    // model.
    if (const XmlNo* d = norm->filho(u"infDoc"))
      for (const XmlNo* n : d->filhos(u"infNFe")) {
        DocumentoNFe doc;
        doc.chave = n->texto(u"chave");
        doc.PIN = n->texto(u"PIN");
        // An absent forecast gives an invalid date, which the writer leaves out again.
        doc.dPrev = QDate::fromString(n->texto(u"dPrev"), Qt::ISODate);
        doc.unidades = mdfe::LeUnidadesTransporte(*n);
        c.nfes.push_back(doc);
      }
    // rodo lies one level further down, inside infModal, so it is looked up with acha and not with
    // filho, which serves for direct children.
    if (const XmlNo* rodo = norm->acha(u"rodo")) {
      c.RNTRC = rodo->texto(u"RNTRC");
      for (const XmlNo* o : rodo->filhos(u"occ")) {
        OrdemColeta oc;
        oc.serie = o->texto(u"serie");
        oc.nOcc = o->texto(u"nOcc");
        oc.dEmi = QDate::fromString(o->texto(u"dEmi"), Qt::ISODate);
        if (const XmlNo* e = o->filho(u"emiOcc")) {
          oc.CNPJ = e->texto(u"CNPJ");
          oc.cInt = e->texto(u"cInt");
          oc.IE = e->texto(u"IE");
          oc.UF = e->texto(u"UF");
          oc.fone = e->texto(u"fone");
        }
        c.ordensColeta.push_back(oc);
      }
    }
  }
  for (const XmlNo* a : inf->filhos(u"autXML"))
    c.autXML << (a->texto(u"CNPJ").isEmpty() ? a->texto(u"CPF") : a->texto(u"CNPJ"));
  // Looked up in doc and not in inf, because the supplement stands beside infCte.
  if (const XmlNo* s = doc->filho(u"infCTeSupl")) c.qrCode = s->texto(u"qrCodCTe");
  // Keeps the CTe element from the text received instead of writing it anew from the model, which
  // has no field for the signature and would lose it.
  c.xml = raiz.nome == u"CTe" ? xml : ExtrairElementoXml(xml, QStringLiteral("CTe"));
  if (const XmlNo* prot = raiz.acha(u"protCTe")) {
    // If the status or environment is no number, this raises when c already holds the new
    // document, with its protocol still empty.
    if (const XmlNo* ip = prot->filho(u"infProt")) c.protocolo = ProtocoloCTeDoInfProt(*ip);
    // Only a cteProc root is kept whole. With another root around the CTe the protocol is still
    // read, but xmlProcessado stays empty and XmlParaGuardar returns the bare CTe.
    if (raiz.nome == u"cteProc") c.xmlProcessado = xml;
  }
  return true;
}

}  // namespace cte
