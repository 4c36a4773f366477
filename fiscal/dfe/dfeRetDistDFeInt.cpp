#include "fiscal/dfe/dfeRetDistDFeInt.h"

#include <QHash>
#include <QRegularExpression>

#include "fiscal/dfe/dfeConsts.h"
#include "fiscal/dfe/dfeLeitura.h"
#include "fiscal/dfeAuxiliar.h"
#include "platform/KvAbort.h"
#include "platform/KvCompacta.h"

QString DecodificaTextoDistribuido(const QString& texto) {
  static const QHash<QString, QString> entidades = {
      {"aacute", "á"}, {"Aacute", "Á"}, {"agrave", "à"}, {"Agrave", "À"}, {"acirc", "â"}, {"Acirc", "Â"},
      {"atilde", "ã"}, {"Atilde", "Ã"}, {"eacute", "é"}, {"Eacute", "É"}, {"ecirc", "ê"}, {"Ecirc", "Ê"},
      {"iacute", "í"}, {"Iacute", "Í"}, {"oacute", "ó"}, {"Oacute", "Ó"}, {"ocirc", "ô"}, {"Ocirc", "Ô"},
      {"otilde", "õ"}, {"Otilde", "Õ"}, {"uacute", "ú"}, {"Uacute", "Ú"}, {"uuml", "ü"},  {"Uuml", "Ü"},
      {"ccedil", "ç"}, {"Ccedil", "Ç"}, {"ordm", "º"},   {"ordf", "ª"},   {"nbsp", " "}};
  QString r = texto;
  qsizetype p = 0;
  while ((p = r.indexOf(u'&', p)) >= 0) {
    const qsizetype f = r.indexOf(u';', p);
    if (f < 0 || f - p > 10) {
      ++p;
      continue;
    }
    const auto it = entidades.constFind(r.mid(p + 1, f - p - 1));
    if (it != entidades.constEnd()) r.replace(p, f - p + 1, it.value());
    ++p;
  }
  return DecodificarTextoXML(r);
}

namespace {
TdfeTpEvento tipoEvento(TLeitor& l, const QString& familia) {
  bool ok = false;
  return StrToTpEventoDFe(ok, LerTexto(l, QStringLiteral("tpEvento")), familia);
}
QString comDeclaracaoDistribuida(const QString& t) {
  return t.contains(QStringLiteral("<?xml")) ? t : DeclaracaoXmlUTF8() + t;
}
QString decodificado(TLeitor& l, const QString& tag) {
  return DecodificaTextoDistribuido(l.rCampo(fcTexto, tag).toString()).trimmed();
}
}  // namespace

void TRetDistDFeInt::LerDocumento(TdocZipCollectionItem& item, const QString& doc) {
  TLeitor l;
  l.Arquivo = doc;
  const QString res = l.rExtrai(1, QStringLiteral("res") + TagDocumento);
  if (!res.isEmpty()) {
    TresDFe& r = item.resDFe;
    r.chDFe = LerTexto(l, QStringLiteral("ch") + TagDocumento);
    r.CNPJCPF = l.rCampoCNPJCPF();
    r.xNome = decodificado(l, QStringLiteral("xNome"));
    r.IE = LerTexto(l, QStringLiteral("IE"));
    r.dhEmi = LerDataHora(l, QStringLiteral("dhEmi"));
    bool ok = false;
    r.tpNF = StrToTpNF(ok, LerTexto(l, QStringLiteral("tpNF")));
    r.vNF = LerDecimal(l, QStringLiteral("vNF"));
    r.digVal = LerTexto(l, QStringLiteral("digVal"));
    r.dhRecbto = LerDataHora(l, QStringLiteral("dhRecbto"));
    r.nProt = LerTexto(l, QStringLiteral("nProt"));
    r.cSitDFe = StrToSituacaoDFe(ok, LerTexto(l, QStringLiteral("cSit") + TagDocumento));
    item.XML = comDeclaracaoDistribuida(res);
  }
  const QString resEv = l.rExtrai(1, QStringLiteral("resEvento"));
  if (!resEv.isEmpty()) {
    TresEvento& r = item.resEvento;
    r.cOrgao = LerInteiro(l, QStringLiteral("cOrgao"));
    r.CNPJCPF = l.rCampoCNPJCPF();
    r.chDFe = LerTexto(l, QStringLiteral("ch") + TagDocumento);
    r.dhEvento = LerDataHora(l, QStringLiteral("dhEvento"));
    r.tpEvento = tipoEvento(l, TagDocumento);
    r.CodigoEvento = LerTexto(l, QStringLiteral("tpEvento"));
    r.nSeqEvento = LerInteiro(l, QStringLiteral("nSeqEvento"));
    r.xEvento = decodificado(l, QStringLiteral("xEvento"));
    r.dhRecbto = LerDataHora(l, QStringLiteral("dhRecbto"));
    r.nProt = LerTexto(l, QStringLiteral("nProt"));
    item.XML = comDeclaracaoDistribuida(resEv);
  }
  QString proc = l.rExtrai(1, TagDocumento.toLower() + QStringLiteral("Proc"));
  if (proc.isEmpty()) proc = l.rExtrai(1, TagDocumento.toLower() + QStringLiteral("OSProc"));
  if (!proc.isEmpty()) {
    TresDFe& r = item.resDFe;
    const QString inf = l.rExtrai(
        2, QStringLiteral("inf") + (TagDocumento == QLatin1String("CTe") ? QStringLiteral("Cte") : TagDocumento));
    const QString marca = QStringLiteral("Id=\"") + TagDocumento;
    const qsizetype p = inf.indexOf(marca);
    if (p >= 0) r.chDFe = inf.mid(p + marca.size(), 44);
    if (!l.rExtrai(3, QStringLiteral("emit")).isEmpty()) {
      r.CNPJCPF = l.rCampoCNPJCPF();
      r.xNome = decodificado(l, QStringLiteral("xNome"));
      r.IE = LerTexto(l, QStringLiteral("IE"));
    }
    if (!l.rExtrai(3, QStringLiteral("ide")).isEmpty()) {
      r.dhEmi = LerDataHora(l, QStringLiteral("dhEmi"));
      if (r.dhEmi == 0) r.dhEmi = LerData(l, QStringLiteral("dEmi"));
      bool ok = false;
      r.tpNF = StrToTpNF(ok, LerTexto(l, QStringLiteral("tpNF")));
    }
    if (!l.rExtrai(3, QStringLiteral("total")).isEmpty()) {
      r.vNF = LerDecimal(l, QStringLiteral("vNF"));
      if (r.vNF == 0 && !l.rExtrai(3, QStringLiteral("vPrest")).isEmpty())
        r.vNF = LerDecimal(l, QStringLiteral("vTPrest"));
    }
    if (!l.rExtrai(2, QStringLiteral("infProt")).isEmpty()) {
      r.digVal = LerTexto(l, QStringLiteral("digVal"));
      r.dhRecbto = LerDataHora(l, QStringLiteral("dhRecbto"));
      r.nProt = LerTexto(l, QStringLiteral("nProt"));
      switch (LerInteiro(l, QStringLiteral("cStat"))) {
        case 100:
          r.cSitDFe = sdfAutorizada;
          break;
        case 101:
          r.cSitDFe = sdfCancelada;
          break;
        case 110:
          r.cSitDFe = sdfDenegada;
          break;
        case 132:
          r.cSitDFe = sdfCodigo4;
          break;
        default:
          break;
      }
    }
    item.XML = comDeclaracaoDistribuida(proc);
  }
  const QString pev = l.rExtrai(1, QStringLiteral("procEvento") + TagDocumento);
  if (!pev.isEmpty()) {
    TprocEvento& e = item.procEvento;
    e.Id = l.rAtributo(QStringLiteral("Id"));
    e.cOrgao = LerInteiro(l, QStringLiteral("cOrgao"));
    e.tpAmb = LerTpAmb(l);
    e.CNPJ = LerTexto(l, QStringLiteral("CNPJ"));
    e.chDFe = LerTexto(l, QStringLiteral("ch") + TagDocumento);
    e.dhEvento = LerDataHora(l, QStringLiteral("dhEvento"));
    e.tpEvento = tipoEvento(l, TagDocumento);
    e.nSeqEvento = LerInteiro(l, QStringLiteral("nSeqEvento"));
    e.verEvento = LerTexto(l, QStringLiteral("verEvento"));
    if (!l.rExtrai(2, QStringLiteral("detEvento")).isEmpty()) {
      TprocEvento_DetEvento& d = e.detEvento;
      const QString det = l.Grupo;
      d.versao = l.rAtributo(QStringLiteral("versao"));
      d.nProt = LerTexto(l, QStringLiteral("nProt"));
      d.xJust = decodificado(l, QStringLiteral("xJust"));
      d.xCorrecao = decodificado(l, QStringLiteral("xCorrecao"));
      d.descEvento = decodificado(l, QStringLiteral("descEvento"));
      d.tpAutor = LerInteiro(l, QStringLiteral("tpAutor"));
      d.verAplic = LerTexto(l, QStringLiteral("verAplic"));
      if (!l.rExtrai(3, QStringLiteral("CTe")).isEmpty()) {
        d.CTe.chCTe = LerTexto(l, QStringLiteral("chCTe"));
        bool ok = false;
        d.CTe.modal = StrToTpModal(ok, LerTexto(l, QStringLiteral("modal")));
        d.CTe.dhEmi = LerDataHora(l, QStringLiteral("dhEmi"));
        d.CTe.nProt = LerTexto(l, QStringLiteral("nProt"));
        d.CTe.dhRecbto = LerDataHora(l, QStringLiteral("dhRecbto"));
      }
      l.Grupo = det;
      if (!l.rExtrai(3, QStringLiteral("emit")).isEmpty()) {
        d.emit.CNPJ = LerTexto(l, QStringLiteral("CNPJ"));
        d.emit.IE = LerTexto(l, QStringLiteral("IE"));
        d.emit.xNome = decodificado(l, QStringLiteral("xNome"));
      }
      for (int i = 1;; ++i) {
        l.Grupo = det;
        if (l.rExtrai(3, QStringLiteral("itensAverbados"), QString(), i).isEmpty()) break;
        TitensAverbadosCollectionItem* a = d.itensAverbados.New();
        a->dhEmbarque = LerDataHora(l, QStringLiteral("dhEmbarque"));
        a->dhAverbacao = LerDataHora(l, QStringLiteral("dhAverbacao"));
        a->nDue = LerTexto(l, QStringLiteral("nDue"));
        a->nItem = LerInteiro(l, QStringLiteral("nItem"));
        a->nItemDue = LerInteiro(l, QStringLiteral("nItemDue"));
        a->qItem = LerDecimal(l, QStringLiteral("qItem"), fcDecimal4);
        a->motAlteracao = LerInteiro(l, QStringLiteral("motAlteracao"));
      }
    }
    QString ret = l.rExtrai(2, QStringLiteral("retEvento"));
    if (ret.isEmpty()) ret = l.rExtrai(2, QStringLiteral("retEvento") + TagDocumento);
    if (!ret.isEmpty()) {
      TprocEvento_RetInfEvento& r = e.RetinfEvento;
      r.Id = l.rAtributo(QStringLiteral("Id"));
      r.tpAmb = LerTpAmb(l);
      r.verAplic = LerTexto(l, QStringLiteral("verAplic"));
      r.cOrgao = LerInteiro(l, QStringLiteral("cOrgao"));
      r.cStat = LerInteiro(l, QStringLiteral("cStat"));
      r.xMotivo = decodificado(l, QStringLiteral("xMotivo"));
      r.chDFe = LerTexto(l, QStringLiteral("ch") + TagDocumento);
      r.tpEvento = tipoEvento(l, TagDocumento);
      r.xEvento = decodificado(l, QStringLiteral("xEvento"));
      r.nSeqEvento = LerInteiro(l, QStringLiteral("nSeqEvento"));
      r.CNPJDest = LerTexto(l, QStringLiteral("CNPJDest"));
      r.dhRegEvento = LerDataHora(l, QStringLiteral("dhRegEvento"));
      r.nProt = LerTexto(l, QStringLiteral("nProt"));
    }
    item.XML = comDeclaracaoDistribuida(pev);
  }
}

namespace {
// An NSU of the answer is a number of up to 15 digits (the authority writes it
// with its leading zeros); anything else refuses the answer, where it was stored
// as 0 or taken as the point the next query starts from.
QString nsuDaResposta(const QString& Nsu, const QString& Campo, bool Obrigatorio) {
  static const QRegularExpression forma(QStringLiteral("^[0-9]{1,15}$"));
  if ((Nsu.isEmpty() && !Obrigatorio) || forma.match(Nsu).hasMatch()) return Nsu;
  throw EKvErro(QStringLiteral("A resposta da distribuição de documentos foi recusada: o %1 [%2] não é um número de "
                               "até 15 dígitos")
                    .arg(Campo, Nsu));
}
}  // namespace

bool TRetDistDFeInt::LerXml() {
  XmlRetorno = Leitor.Arquivo;
  try {
    if (Leitor.rExtrai(1, QStringLiteral("retDistDFeInt")).isEmpty()) return false;
    versao = Leitor.rAtributo(QStringLiteral("versao"));
    tpAmb = LerTpAmb(Leitor);
    verAplic = LerTexto(Leitor, QStringLiteral("verAplic"));
    cStat = LerInteiro(Leitor, QStringLiteral("cStat"));
    xMotivo = LerTexto(Leitor, QStringLiteral("xMotivo"));
    dhResp = LerDataHora(Leitor, QStringLiteral("dhResp"));
    ultNSU = nsuDaResposta(LerTexto(Leitor, QStringLiteral("ultNSU")), QStringLiteral("ultNSU"), false);
    maxNSU = nsuDaResposta(LerTexto(Leitor, QStringLiteral("maxNSU")), QStringLiteral("maxNSU"), false);
    // Each document is bounded as it inflates, and so is the whole answer: 50
    // documents each just under the bound would hold gigabytes together.
    qint64 inflado = 0;
    for (int i = 1;; ++i) {
      const QString dz = Leitor.rExtrai(2, QStringLiteral("docZip"), QString(), i);
      if (dz.isEmpty()) break;
      TdocZipCollectionItem* item = docZip.New();
      item->NSU = nsuDaResposta(Leitor.rAtributo(QStringLiteral("NSU")), QStringLiteral("NSU"), true);
      item->schema = StrToSchemaDFe(Leitor.rAtributo(QStringLiteral("schema")));
      const qsizetype ini = dz.indexOf(u'>') + 1;
      item->InfZip = dz.mid(ini, dz.indexOf(QStringLiteral("</docZip")) - ini);
      const QByteArray bytes =
          kv::descompacta(kv::deBase64(item->InfZip.toLatin1()), QStringLiteral("de NSU ") + item->NSU);
      inflado += bytes.size();
      if (inflado > InfladoMaximoDistribuicao)
        throw EKvErro(QStringLiteral("A resposta da distribuição de documentos foi recusada: seus documentos "
                                     "descompactados passariam de %1 MB (no documento de NSU %2)")
                          .arg(InfladoMaximoDistribuicao >> 20)
                          .arg(item->NSU));
      LerDocumento(*item, QString::fromUtf8(bytes));
    }
    return true;
  } catch (const EKvErro& e) {
    throw EKvErro(e.mensagem());
  } catch (const std::exception& e) {
    throw EKvErro(QString::fromUtf8(e.what()));
  }
}
