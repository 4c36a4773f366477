#include "fiscal/sat/dfeCFeR.h"

#include "platform/KvSysUtils.h"

namespace {

// A version attribute of infCFe: the value held when it is absent; a text that is no
// number is refused, never read as 0 nor passed over for the value held.
Currency cfeVersaoLida(TLeitor& leitor, const QString& nome, Currency atual) {
  const QString atributo = leitor.rAtributo(nome + QLatin1Char('='), QStringLiteral("infCFe"));
  if (atributo.trimmed().isEmpty()) return atual;
  return Currency(KvDecimalEstritoXML(atributo, nome + QStringLiteral(" de <infCFe>")));
}

}  // namespace

QString TCFeR::texto(QStringView tag) { return Leitor.rCampo(fcTexto, tag).toString(); }
int TCFeR::inteiro(QStringView tag) { return Leitor.rInteiroSoDigitos(tag); }
Currency TCFeR::moeda(QStringView tag) { return Leitor.rCampo(fcDecimal4, tag).toDouble(); }
bool TCFeR::extrai(int nivel, const QString& tag, int ocorrencia) {
  return !Leitor.rExtrai(nivel, tag, QString(), ocorrencia).isEmpty();
}

bool TCFeR::LerXml() {
  const QString documento = Leitor.Arquivo;
  TCFe& c = *CFe;
  if (documento.contains(QLatin1String("<nserieSAT>"))) c.Clear();

  if (extrai(1, QStringLiteral("infCFe"))) {
    c.infCFe.Id = Leitor.rAtributo(QStringLiteral("Id="), QStringLiteral("infCFe"))
                      .toUpper()
                      .remove(QLatin1String("CFE"));
    c.infCFe.versao = cfeVersaoLida(Leitor, QStringLiteral("versao"), c.infCFe.versao);
    const QString sb = Leitor.rAtributo(QStringLiteral("versaoSB="), QStringLiteral("infCFe"));
    if (!sb.trimmed().isEmpty()) c.infCFe.versaoSB = KvInteiroEstritoXML(sb, QStringLiteral("versaoSB de <infCFe>"));
    c.infCFe.versaoDadosEnt = cfeVersaoLida(Leitor, QStringLiteral("versaoDadosEnt"), c.infCFe.versaoDadosEnt);
  }

  if (extrai(1, QStringLiteral("ide"))) {
    cfe::Tide& ide = c.Ide;
    ide.cUF = inteiro(u"cUF");
    ide.cNF = inteiro(u"cNF");
    const QString mod = texto(u"mod");
    if (!mod.isEmpty()) ide.mod = KvInteiroEstritoXML(mod, QStringLiteral("<mod>"));
    ide.nserieSAT = inteiro(u"nserieSAT");
    ide.nCFe = inteiro(u"nCFe");
    ide.SetdEmi(Leitor.rCampo(fcDataCompacta, u"dEmi").toDouble());
    ide.SethEmi(Leitor.rCampo(fcHoraCompacta, u"hEmi").toDouble());
    ide.cDV = inteiro(u"cDV");
    ide.tpAmb = texto(u"tpAmb") == QLatin1String("2") ? taHomologacao : taProducao;
    ide.CNPJ = texto(u"CNPJ");
    ide.signAC = texto(u"signAC");
    ide.assinaturaQRCODE = texto(u"assinaturaQRCODE");
    ide.numeroCaixa = inteiro(u"numeroCaixa");
  }

  if (extrai(1, QStringLiteral("emit"))) {
    cfe::TEmit& e = c.Emit;
    auto seNaoBranco = [](QString& campo, const QString& valor) {
      if (!valor.trimmed().isEmpty()) campo = valor;
    };
    seNaoBranco(e.CNPJ, Leitor.rCampoCNPJCPF());
    seNaoBranco(e.xNome, texto(u"xNome"));
    seNaoBranco(e.xFant, texto(u"xFant"));
    seNaoBranco(e.IE, texto(u"IE"));
    seNaoBranco(e.IM, texto(u"IM"));
    bool ok = false;
    const QString regime = texto(u"cRegTrib");
    if (!regime.isEmpty()) e.cRegTrib = StrToRegTrib(ok, regime);
    const QString regimeISS = texto(u"cRegTribISSQN");
    if (!regimeISS.isEmpty()) e.cRegTribISSQN = StrToRegTribISSQN(ok, regimeISS);
    const QString rateio = texto(u"indRatISSQN");
    if (!rateio.isEmpty()) e.indRatISSQN = StrToIndRatISSQN(ok, rateio);
    if (extrai(2, QStringLiteral("enderEmit"))) {
      cfe::TenderEmit& end = e.enderEmit;
      end.xLgr = texto(u"xLgr");
      end.nro = texto(u"nro");
      end.xCpl = texto(u"xCpl");
      end.xBairro = texto(u"xBairro");
      end.xMun = texto(u"xMun");
      end.CEP = inteiro(u"CEP");
    }
  }

  if (extrai(1, QStringLiteral("dest"))) {
    c.Dest.CNPJCPF = Leitor.rCampoCNPJCPF();
    c.Dest.xNome = texto(u"xNome");
  }

  if (extrai(1, QStringLiteral("entrega"))) {
    cfe::TEntrega& e = c.Entrega;
    e.xLgr = texto(u"xLgr");
    e.nro = texto(u"nro");
    e.xCpl = texto(u"xCpl");
    e.xBairro = texto(u"xBairro");
    e.xMun = texto(u"xMun");
    e.UF = texto(u"UF");
  }

  LerItens();
  Leitor.Arquivo = documento;
  LerTotal();
  LerPgto();
  LerObservacoes();

  Leitor.Grupo = documento;
  TSignature& s = c.signature;
  s.URI = Leitor.rAtributo(QStringLiteral("Reference URI="));
  s.DigestValue = texto(u"DigestValue");
  s.SignatureValue = texto(u"SignatureValue");
  s.X509Certificate = texto(u"X509Certificate");
  return true;
}

void TCFeR::LerItens() {
  const QString documento = Leitor.Arquivo;
  const qsizetype inicio = documento.indexOf(QLatin1String("<det nItem="));
  const qsizetype fimItens = documento.indexOf(QLatin1String("<total"));
  if (inicio < 0 || fimItens < 0 || fimItens < inicio) return;
  const QString fimDet = QStringLiteral("</det>");
  qsizetype de = inicio;
  while (de >= 0 && de < fimItens) {
    const qsizetype ate = documento.indexOf(fimDet, de);
    if (ate < 0 || ate > fimItens) break;
    const QString elemento = documento.mid(de, ate + fimDet.size() - de);
    // The number: the text between the quote after nItem= and the next quote.
    const qsizetype aspa = de + 11;
    const QChar delimitador = documento.at(aspa);
    const qsizetype fecha = documento.indexOf(delimitador, aspa + 1);
    const int nItem = KvInteiroEstritoXML(documento.mid(aspa + 1, fecha < 0 ? 0 : fecha - aspa - 1), QStringLiteral("nItem"));

    Leitor.Arquivo = elemento;
    Leitor.rExtrai(1, QStringLiteral("det"));
    cfe::TDetCollectionItem& item = *CFe->Det.New();
    item.nItem = nItem;
    LerItem(item);

    de = documento.indexOf(QLatin1String("<det nItem="), ate);
  }
}

void TCFeR::LerItem(cfe::TDetCollectionItem& item) {
  item.infAdProd = texto(u"infAdProd");
  const bool desde008 = CFe->infCFe.versao.bruto() >= 800;
  bool ok = false;
  if (extrai(2, QStringLiteral("prod"))) {
    cfe::TProd& p = item.Prod;
    p.cProd = texto(u"cProd");
    p.cEAN = texto(u"cEAN");
    p.xProd = texto(u"xProd");
    p.NCM = texto(u"NCM");
    if (desde008) p.CEST = texto(u"CEST");
    p.CFOP = texto(u"CFOP");
    p.uCom = texto(u"uCom");
    p.qCom = moeda(u"qCom");
    p.vUnCom = Leitor.rCampo(fcDecimal4, u"vUnCom").toDouble();
    p.vProd = moeda(u"vProd");
    p.indRegra = StrToIndRegra(ok, texto(u"indRegra"));
    p.vDesc = moeda(u"vDesc");
    p.vOutro = moeda(u"vOutro");
    p.vItem = moeda(u"vItem");
    p.vRatDesc = moeda(u"vRatDesc");
    p.vRatAcr = moeda(u"vRatAcr");
    p.UsaTruncamento = p.indRegra == irgTruncamento;
    for (int i = 1; extrai(3, QStringLiteral("obsFiscoDet"), i); ++i) {
      cfe::TobsFiscoDetItem* o = p.obsFiscoDet.New();
      o->xCampoDet = Leitor.rAtributo(QStringLiteral("xCampoDet="), QStringLiteral("obsFiscoDet"));
      o->xTextoDet = texto(u"xTextoDet");
    }
  }
  if (extrai(2, QStringLiteral("imposto"))) {
    cfe::TImposto& imp = item.Imposto;
    imp.vItem12741 = moeda(u"vItem12741");
    if (extrai(3, QStringLiteral("ICMS"))) {
      imp.ICMS.orig = StrToOrig(ok, texto(u"Orig"));
      if (!ok) imp.ICMS.orig = oeVazio;
      imp.ICMS.CST = StrToCSTICMS(ok, texto(u"CST"));
      const QString csosn = texto(u"CSOSN");
      imp.ICMS.CSOSN = csosn.isEmpty() ? csnVazio : StrToCSOSNIcms(ok, QString::number(inteiro(u"CSOSN")));
      imp.ICMS.pICMS = moeda(u"pICMS");
      imp.ICMS.vICMS = moeda(u"vICMS");
    }
    // Absent groups must not read the fields of the group extracted before them.
    if (extrai(2, QStringLiteral("imposto")) && extrai(3, QStringLiteral("PIS"))) {
      imp.PIS.CST = StrToCSTPIS(ok, texto(u"CST"));
      imp.PIS.vBC = moeda(u"vBC");
      imp.PIS.pPIS = moeda(u"pPIS");
      imp.PIS.vPIS = moeda(u"vPIS");
      imp.PIS.qBCProd = moeda(u"qBCProd");
      imp.PIS.vAliqProd = moeda(u"vAliqProd");
    }
    if (extrai(2, QStringLiteral("imposto")) && extrai(3, QStringLiteral("PISST"))) {
      imp.PISST.vBC = moeda(u"vBC");
      imp.PISST.pPIS = moeda(u"pPIS");
      imp.PISST.qBCProd = moeda(u"qBCProd");
      imp.PISST.vAliqProd = moeda(u"vAliqProd");
      imp.PISST.vPIS = moeda(u"vPIS");
    }
    if (extrai(2, QStringLiteral("imposto")) && extrai(3, QStringLiteral("COFINS"))) {
      imp.COFINS.CST = StrToCSTCOFINS(ok, texto(u"CST"));
      imp.COFINS.vBC = moeda(u"vBC");
      imp.COFINS.pCOFINS = moeda(u"pCOFINS");
      imp.COFINS.qBCProd = moeda(u"qBCProd");
      imp.COFINS.vAliqProd = moeda(u"vAliqProd");
      imp.COFINS.vCOFINS = moeda(u"vCOFINS");
    }
    if (extrai(2, QStringLiteral("imposto")) && extrai(3, QStringLiteral("COFINSST"))) {
      imp.COFINSST.vBC = moeda(u"vBC");
      imp.COFINSST.pCOFINS = moeda(u"pCOFINS");
      imp.COFINSST.qBCProd = moeda(u"qBCProd");
      imp.COFINSST.vAliqProd = moeda(u"vAliqProd");
      imp.COFINSST.vCOFINS = moeda(u"vCOFINS");
    }
    if (extrai(2, QStringLiteral("imposto")) && extrai(3, QStringLiteral("ISSQN"))) {
      cfe::TISSQN& iss = imp.ISSQN;
      iss.vDeducISSQN = moeda(u"vDeducISSQN");
      iss.vBC = moeda(u"vBC");
      iss.vAliq = moeda(u"vAliq");
      iss.vISSQN = moeda(u"vISSQN");
      iss.cMunFG = inteiro(u"cMunFG");
      iss.cListServ = texto(u"cListServ");
      iss.cServTribMun = texto(u"cServTribMun");
      iss.cNatOp = inteiro(u"cNatOp");
      const QString inc = texto(u"indIncFisc");
      iss.indIncFisc = inc.isEmpty() ? iicSim : StrToIndIncentivo(ok, QString::number(inteiro(u"indIncFisc")));
    }
  }
}

void TCFeR::LerTotal() {
  if (!extrai(1, QStringLiteral("total"))) return;
  cfe::TTotal& t = CFe->Total;
  t.vCFe = moeda(u"vCFe");
  t.vCFeLei12741 = moeda(u"vCFeLei12741");
  if (extrai(2, QStringLiteral("ICMSTot"))) {
    cfe::TICMSTot& i = t.ICMSTot;
    i.vICMS = moeda(u"vICMS");
    i.vProd = moeda(u"vProd");
    i.vDesc = moeda(u"vDesc");
    i.vPIS = moeda(u"vPIS");
    i.vCOFINS = moeda(u"vCOFINS");
    i.vPISST = moeda(u"vPISST");
    i.vCOFINSST = moeda(u"vCOFINSST");
    i.vOutro = moeda(u"vOutro");
  }
  if (extrai(1, QStringLiteral("total")) && extrai(2, QStringLiteral("ISSQNtot"))) {
    cfe::TISSQNtot& i = t.ISSQNtot;
    i.vBC = moeda(u"vBC");
    i.vISS = moeda(u"vISS");
    i.vPIS = moeda(u"vPIS");
    i.vCOFINS = moeda(u"vCOFINS");
    i.vPISST = moeda(u"vPISST");
    i.vCOFINSST = moeda(u"vCOFINSST");
  }
  if (extrai(1, QStringLiteral("total")) && extrai(2, QStringLiteral("DescAcrEntr"))) {
    t.DescAcrEntr.vDescSubtot = moeda(u"vDescSubtot");
    t.DescAcrEntr.vAcresSubtot = moeda(u"vAcresSubtot");
  }
}

void TCFeR::LerPgto() {
  if (!extrai(1, QStringLiteral("pgto"))) return;
  cfe::TMPCollection& p = CFe->Pagto;
  p.vTroco = moeda(u"vTroco");
  bool ok = false;
  for (int i = 1; extrai(1, QStringLiteral("pgto")) && extrai(2, QStringLiteral("MP"), i); ++i) {
    cfe::TMPCollectionItem* mp = p.New();
    mp->cMP = StrToCodigoMP(ok, texto(u"cMP"));
    mp->vMP = moeda(u"vMP");
    mp->cAdmC = inteiro(u"cAdmC");
  }
}

void TCFeR::LerObservacoes() {
  const Currency versao = CFe->infCFe.versao;
  if (extrai(1, QStringLiteral("infAdic"))) {
    CFe->InfAdic.infCpl = texto(u"infCpl");
    if (versao.bruto() <= 700) {
      for (int i = 1; extrai(1, QStringLiteral("infAdic")) && extrai(2, QStringLiteral("obsFisco"), i); ++i) {
        cfe::TobsFiscoCollectionItem* o = CFe->InfAdic.obsFisco.New();
        o->xCampo = Leitor.rAtributo(QStringLiteral("xCampo="), QStringLiteral("obsFisco"));
        o->xTexto = texto(u"xTexto");
        cfe::TobsFiscoCollectionItem* copia = CFe->obsFisco.New();
        *copia = *o;
      }
    }
  }
  if (versao.bruto() >= 800) {
    for (int i = 1; extrai(1, QStringLiteral("obsFisco"), i); ++i) {
      cfe::TobsFiscoCollectionItem* o = CFe->obsFisco.New();
      o->xCampo = Leitor.rAtributo(QStringLiteral("xCampo="), QStringLiteral("obsFisco"));
      o->xTexto = texto(u"xTexto");
    }
  }
}
