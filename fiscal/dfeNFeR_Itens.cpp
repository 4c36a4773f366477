// The NF-e reader: the items (det) with their product, taxes and observations.
#include "fiscal/dfeNFeR.h"

#include "platform/KvFiscalUtil.h"
#include "platform/KvSysUtils.h"

namespace {

// The attribute is part of the marker so that other tags starting with the same letters, such as
// <detExport>, are not taken for an item. It needs exactly one blank and nItem as the first
// attribute.
const QString kInicioItem = QStringLiteral("<det nItem=");
// The closing ">" belongs to the marker: without it "</detExport>" would end the item too early.
constexpr QStringView kFimItem = u"</det>";

// From the first "<det nItem=" of the text to the end of its first "</det>"; empty when
// the item is not closed (a cut-off item is no item).
QString proximoItem(const QString& secao) {
  // In `ab<det nItem="1">x</det>cd` the start is 2, and the result runs from there through
  // "</det>", leaving out both "ab" and "cd". The end is searched from the start found, so a stray
  // "</det>" before the item does not count.
  const qsizetype ini = secao.indexOf(kInicioItem);
  if (ini < 0) return QString();
  const qsizetype fim = secao.indexOf(kFimItem, ini);
  if (fim < 0) return QString();
  return secao.mid(ini, fim + kFimItem.size() - ini);
}

// The item section as the reading takes the items out of it, one by one: each item is
// the next one of what remains, and what remains is the section without the items
// taken. Reading on from the end of the last item taken finds the same items, unless
// the text left before an item joins with the text after it into a new "<det nItem=";
// from then on the remaining text is put together and searched as it is.
class SecaoDeItens {
public:
  // Keeps a view, not a copy: the text behind it must outlive this object and stay unchanged while
  // items are taken. LerDet holds that text in its own locals for this reason.
  explicit SecaoDeItens(QStringView secao) : secao_(secao) {}

  // The next item, taken out; empty when no closed item is left. `de` gets the place of
  // the item in the section, -1 when it no longer has one.
  QString proximo(qsizetype& de) {
    // Works in two modes. While junto_ is null it walks forward over the section by position; once
    // junto_ is filled it cuts items out of that string instead, and de stays -1 because positions
    // there no longer match the section.
    de = -1;
    if (!junto_.isNull()) {
      const QString item = proximoItem(junto_);
      // An occurrence of the item must begin with the start marker, and proximoItem began at the
      // first marker, so indexOf finds the very item just returned and not a later equal one.
      if (!item.isEmpty()) junto_.remove(junto_.indexOf(item), item.size());
      return item;
    }
    if (!sobra_.isEmpty()) {
      // A marker of 11 characters lying across the joint has at most 10 on either side. So the
      // last 10 characters left behind plus the first 10 of the rest are enough to look at, and a
      // match in them must cross the joint, as neither half can hold the whole marker.
      const qsizetype n = kInicioItem.size() - 1;
      QString juncao = sobra_.right(n);
      juncao += secao_.sliced(resto_).left(n);
      if (juncao.contains(kInicioItem)) {
        // Example: "<det nI" is left before an item and the text after that item starts with
        // `tem="2">`. Taking the item out makes `<det nItem="2">`, a start that neither piece
        // shows by itself.
        junto_ = sobra_ + secao_.sliced(resto_);
        // Goes one level deep at most: junto_ is now filled, so the repeated call takes the first
        // branch.
        return proximo(de);
      }
    }
    const qsizetype ini = secao_.indexOf(kInicioItem, resto_);
    // Neither failing exit moves resto_ or sobra_, so calling again after the end gives the empty
    // result again.
    if (ini < 0) return QString();
    const qsizetype fim = secao_.indexOf(kFimItem, ini);
    if (fim < 0) return QString();
    // What is skipped before the item is kept, since it may join with later text. The skipped
    // piece stops at the first marker and the joint was checked above, so sobra_ itself holds no
    // complete marker.
    sobra_ += secao_.sliced(resto_, ini - resto_);
    resto_ = fim + kFimItem.size();
    // The position is relative to the section, not to the document; LerDet adds the section's own
    // start to it.
    de = ini;
    return secao_.sliced(ini, resto_ - ini).toString();
  }

private:
  QStringView secao_;
  // Moves forward only, to just behind the "</det>" of the last item taken.
  qsizetype resto_ = 0;  // where the text not looked at yet starts
  QString sobra_;        // the text left before the items taken
  // Null also serves as the mode flag: as long as it is null, proximo works on secao_ and resto_.
  QString junto_;        // what remains, put together once the left text joined
};

}  // namespace

// Cuts the item section out of the text, takes the items from it one at a time, makes each the
// reader's current text and lets LerItem fill a new det entry from it. The section is a view of
// local strings, so changing Leitor.Arquivo inside the loop does not disturb the search for the
// next item.
void TNFeR::LerDet() {
  // Kept because the loop replaces or narrows the reader's text for each item; it is put back at
  // the end so that later readings search the whole document again.
  const QString documento = Leitor.Arquivo;
  // Element names may carry a namespace prefix (<nfe:det>): the items are cut from the
  // text without prefixes. Line breaks inside the items are dropped.
  const QString texto = Leitor.ArquivoSemPrefixos();
  QStringView secao;
  // Without a first item the section stays an empty view: the loop does not run, but the model's
  // list is still cleared.
  const qsizetype ini = texto.indexOf(kInicioItem);
  if (ini >= 0) {
    // The section ends at the first "<total" after the first item, or at the end of the text when
    // there is none. The tag is left open so that one with attributes matches as well.
    const qsizetype fim = texto.indexOf(QLatin1String("<total"), ini);
    secao = QStringView(texto).sliced(ini, (fim < 0 ? texto.size() : fim) - ini);
  }
  QString semQuebras;
  bool quebras = false;
  // Looks for one "\r\n" pair and stops at the first; a "\r" standing alone does not count. The
  // section is copied only if a pair exists, otherwise it stays a view with usable positions.
  for (qsizetype p = secao.indexOf(u'\r'); p >= 0 && !quebras; p = secao.indexOf(u'\r', p + 1))
    quebras = secao.sliced(p).startsWith(u"\r\n");
  if (quebras) {
    // Dropping the pairs shifts everything behind them ("ab\r\ncd" becomes "abcd", so "c" moves
    // from 4 to 2). That is why the loop does not use de as a place in the document when quebras
    // is set. The string is declared outside this block because secao points into it until the
    // loop ends.
    semQuebras = secao.toString();
    semQuebras.remove(QStringLiteral("\r\n"));
    secao = semQuebras;
  }
  NFe->det.Clear();

  SecaoDeItens itens(secao);
  qsizetype de = -1;
  QString item = itens.proximo(de);
  while (!item.isEmpty()) {
    // An item still in its place in the document is read through the document's index.
    if (!quebras && de >= 0) Leitor.DefinirArquivoParte(ini + de, ini + de + item.size());
    else Leitor.Arquivo = item;
    // In `<det nItem="12">` the attribute is found at 5, the quotes at 11 and 14, and the value is
    // the two characters between them. If either quote is missing, the value is empty.
    const qsizetype a = item.indexOf(aspas_, item.indexOf(QLatin1String("nItem=")));
    const qsizetype b = a < 0 ? -1 : item.indexOf(aspas_, a + 1);
    const QString valor = (a < 0 || b < 0) ? QString() : item.mid(a + 1, b - a - 1);
    // Only digits: a sign or a blank ("+2", " 2") is no item number. The group is cut by
    // the number as written, so "02" reads its item instead of an empty one.
    if (valor != valor.trimmed()) throw EConvertError(QStringLiteral("'%1' não é um número de item válido").arg(valor));
    // Converted before the det entry is created, so a number that raises adds no entry of its own
    // to the model; the items read before it remain there.
    const int nItem = KvInteiroEstritoXML(valor, QStringLiteral("nItem"));

    // Overwrites de, so it must come after the current item's place has been used above. The
    // result waits in seguinte because item is still the one being read.
    const QString seguinte = itens.proximo(de);
    // The opening text carries the attribute, but the closing tag does not, so the closing name is
    // passed separately. This is level 1; LerItem and the methods it calls cut their groups at
    // levels 2 to 4.
    Leitor.rExtrai(1, QStringLiteral("det nItem=") + aspas_ + valor + aspas_, QStringLiteral("det"));
    TDetCollectionItem* det = NFe->det.New();
    det->prod.nItem = nItem;
    LerItem(*det);
    item = seguinte;
  }
  Leitor.Arquivo = documento;
}

// Expects the det group to be the current one. infAdProd sits directly in det and is read first,
// because each extrai that follows makes another group the current one.
void TNFeR::LerItem(TDetCollectionItem& item) {
  item.infAdProd = texto(QStringLiteral("infAdProd"));
  if (extrai(2, QStringLiteral("prod"))) LerProd(item.prod);
  LerImposto(item);
  if (extrai(2, QStringLiteral("impostoDevol"))) {
    item.pDevol = decimal(QStringLiteral("pDevol"));
    // IPI here is the one inside impostoDevol, not the tax of the same name that LerImposto reads.
    // Without it vIPIDevol keeps its value, while pDevol is set as soon as impostoDevol exists.
    if (extrai(3, QStringLiteral("IPI"))) item.vIPIDevol = decimal(QStringLiteral("vIPIDevol"));
  }
  if (extrai(2, QStringLiteral("obsItem"))) {
    if (extrai(3, QStringLiteral("obsCont"))) {
      // xCampo is an attribute of the group's own tag and xTexto an element inside it, hence the
      // two kinds of read.
      item.obsCont.xCampo = Leitor.rAtributo(QStringLiteral("xCampo"));
      item.obsCont.xTexto = texto(QStringLiteral("xTexto"));
    }
    if (extrai(3, QStringLiteral("obsFisco"))) {
      item.obsFisco.xCampo = Leitor.rAtributo(QStringLiteral("xCampo"));
      item.obsFisco.xTexto = texto(QStringLiteral("xTexto"));
    }
  }
}

// Expects prod to be the current group. Its plain fields come first, then the subgroups at level
// 3, since extracting one takes prod's place as the current group. Repeated groups are cleared and
// rebuilt; single ones (veicProd, comb) stay untouched when absent.
void TNFeR::LerProd(TProd& p) {
  bool ok = false;
  // Needs infNFe's version to be set before the items are read. Below 4.00, for example 3.10,
  // indEscala, CNPJFab and cBenef are not read and keep what the model holds.
  const bool v400 = NFe->infNFe.GetVersao() >= 4.00;
  p.cProd = texto(QStringLiteral("cProd"));
  p.cEAN = texto(QStringLiteral("cEAN"));
  p.cBarra = texto(QStringLiteral("cBarra"));
  p.xProd = texto(QStringLiteral("xProd"));
  p.NCM = texto(QStringLiteral("NCM"));
  p.CEST = texto(QStringLiteral("CEST"));
  if (v400) {
    p.indEscala = StrToIndEscala(ok, texto(QStringLiteral("indEscala")));
    p.CNPJFab = texto(QStringLiteral("CNPJFab"));
    p.cBenef = texto(QStringLiteral("cBenef"));
  }
  p.EXTIPI = texto(QStringLiteral("EXTIPI"));
  p.CFOP = digitos(QStringLiteral("CFOP"));
  p.uCom = texto(QStringLiteral("uCom"));
  p.qCom = decimal(QStringLiteral("qCom"));
  p.vUnCom = decimal(QStringLiteral("vUnCom"));
  p.vProd = decimal(QStringLiteral("vProd"));
  p.cEANTrib = texto(QStringLiteral("cEANTrib"));
  p.cBarraTrib = texto(QStringLiteral("cBarraTrib"));
  p.uTrib = texto(QStringLiteral("uTrib"));
  p.qTrib = decimal(QStringLiteral("qTrib"));
  p.vUnTrib = decimal(QStringLiteral("vUnTrib"));
  p.vFrete = decimal(QStringLiteral("vFrete"));
  p.vSeg = decimal(QStringLiteral("vSeg"));
  p.vDesc = decimal(QStringLiteral("vDesc"));
  p.vOutro = decimal(QStringLiteral("vOutro"));
  // Goes through an integer, so "01" and "1" give the same code text, and an absent tag gives "0"
  // rather than an empty text.
  p.indTot = StrToIndTot(ok, inteiroComoTexto(QStringLiteral("indTot")));
  p.xPed = texto(QStringLiteral("xPed"));
  p.nItemPed = texto(QStringLiteral("nItemPed"));
  p.nRECOPI = texto(QStringLiteral("nRECOPI"));
  p.nFCI = texto(QStringLiteral("nFCI"));

  p.NVE.Clear();
  // NVE is a plain value, not a group of tags. It is cut as a group so that its occurrences can be
  // counted, and then read by the same name. Counting starts at 1 and the first occurrence not
  // found ends the loop, as in the loops below.
  for (int n = 1; extrai(3, QStringLiteral("NVE"), n); ++n) p.NVE.New()->NVE = texto(QStringLiteral("NVE"));

  p.DI.Clear();
  // The fields of the DI are read before its adi groups, which take over as the current group. The
  // inner count restarts for each DI: with two adi in the first and one in the second, the calls
  // ask for adi 1, 2, 3 and then 1, 2, the last of each run finding nothing.
  for (int n = 1; extrai(3, QStringLiteral("DI"), n); ++n) {
    TDICollectionItem* di = p.DI.New();
    di->nDI = texto(QStringLiteral("nDI"));
    di->dDI = data(QStringLiteral("dDI"));
    di->xLocDesemb = texto(QStringLiteral("xLocDesemb"));
    di->UFDesemb = texto(QStringLiteral("UFDesemb"));
    di->dDesemb = data(QStringLiteral("dDesemb"));
    di->tpViaTransp = StrToTipoViaTransp(ok, inteiroComoTexto(QStringLiteral("tpViaTransp")));
    di->vAFRMM = decimal(QStringLiteral("vAFRMM"));
    di->tpIntermedio = StrToTipoIntermedio(ok, inteiroComoTexto(QStringLiteral("tpIntermedio")));
    di->CNPJ = Leitor.rCampoCNPJCPF();
    di->UFTerceiro = texto(QStringLiteral("UFTerceiro"));
    di->cExportador = texto(QStringLiteral("cExportador"));
    di->adi.Clear();
    for (int m = 1; extrai(4, QStringLiteral("adi"), m); ++m) {
      TAdiCollectionItem* a = di->adi.New();
      a->nAdicao = inteiro(QStringLiteral("nAdicao"));
      a->nSeqAdic = inteiro(QStringLiteral("nSeqAdic"));
      a->cFabricante = texto(QStringLiteral("cFabricante"));
      a->vDescDI = decimal(QStringLiteral("vDescDI"));
      a->nDraw = texto(QStringLiteral("nDraw"));
    }
  }

  p.detExport.Clear();
  for (int n = 1; extrai(3, QStringLiteral("detExport"), n); ++n) {
    TdetExportCollectionItem* d = p.detExport.New();
    d->nDraw = texto(QStringLiteral("nDraw"));
    // An entry is added for every detExport, even one that has no exportInd; nRE, chNFe and
    // qExport then keep the values of a new entry.
    if (extrai(4, QStringLiteral("exportInd"))) {
      d->nRE = texto(QStringLiteral("nRE"));
      d->chNFe = texto(QStringLiteral("chNFe"));
      d->qExport = decimal(QStringLiteral("qExport"));
    }
  }

  p.rastro.Clear();
  for (int n = 1; extrai(3, QStringLiteral("rastro"), n); ++n) {
    TRastroCollectionItem* r = p.rastro.New();
    r->nLote = texto(QStringLiteral("nLote"));
    r->qLote = decimal(QStringLiteral("qLote"));
    r->dFab = data(QStringLiteral("dFab"));
    r->dVal = data(QStringLiteral("dVal"));
    r->cAgreg = texto(QStringLiteral("cAgreg"));
  }

  // At most one vehicle per product, so there is no list and no clearing: when the group is
  // absent, veicProd is left alone.
  if (extrai(3, QStringLiteral("veicProd"))) {
    TveicProd& v = p.veicProd;
    v.tpOp = StrToTpOp(ok, texto(QStringLiteral("tpOp")));
    v.chassi = texto(QStringLiteral("chassi"));
    v.cCor = texto(QStringLiteral("cCor"));
    v.xCor = texto(QStringLiteral("xCor"));
    v.pot = texto(QStringLiteral("pot"));
    v.cilin = texto(QStringLiteral("cilin"));
    v.pesoL = texto(QStringLiteral("pesoL"));
    v.pesoB = texto(QStringLiteral("pesoB"));
    v.nSerie = texto(QStringLiteral("nSerie"));
    v.tpComb = texto(QStringLiteral("tpComb"));
    v.nMotor = texto(QStringLiteral("nMotor"));
    v.CMT = texto(QStringLiteral("CMT"));
    v.dist = texto(QStringLiteral("dist"));
    v.anoMod = inteiro(QStringLiteral("anoMod"));
    v.anoFab = inteiro(QStringLiteral("anoFab"));
    v.tpPint = texto(QStringLiteral("tpPint"));
    v.tpVeic = inteiro(QStringLiteral("tpVeic"));
    v.espVeic = inteiro(QStringLiteral("espVeic"));
    v.VIN = texto(QStringLiteral("VIN"));
    v.condVeic = StrToCondVeic(ok, texto(QStringLiteral("condVeic")));
    v.cMod = texto(QStringLiteral("cMod"));
    v.cCorDENATRAN = texto(QStringLiteral("cCorDENATRAN"));
    v.lota = inteiro(QStringLiteral("lota"));
    v.tpRest = inteiro(QStringLiteral("tpRest"));
  }

  p.med.Clear();
  // There is no version test here: a tag that the document's layout does not have simply reads as
  // empty, 0 or the zero date.
  for (int n = 1; extrai(3, QStringLiteral("med"), n); ++n) {
    TmedCollectionItem* m = p.med.New();
    m->cProdANVISA = texto(QStringLiteral("cProdANVISA"));
    m->xMotivoIsencao = texto(QStringLiteral("xMotivoIsencao"));
    m->nLote = texto(QStringLiteral("nLote"));
    m->qLote = decimal(QStringLiteral("qLote"));
    m->dFab = data(QStringLiteral("dFab"));
    m->dVal = data(QStringLiteral("dVal"));
    m->vPMC = decimal(QStringLiteral("vPMC"));
  }

  p.arma.Clear();
  for (int n = 1; extrai(3, QStringLiteral("arma"), n); ++n) {
    TarmaCollectionItem* a = p.arma.New();
    a->tpArma = StrToTipoArma(ok, texto(QStringLiteral("tpArma")));
    a->nSerie = texto(QStringLiteral("nSerie"));
    a->nCano = texto(QStringLiteral("nCano"));
    a->descr = texto(QStringLiteral("descr"));
  }

  if (extrai(3, QStringLiteral("comb"))) LerComb(p.comb);
}

// Expects comb to be the current group. As in LerProd, its own fields must be read before the
// level 4 subgroups are extracted.
void TNFeR::LerComb(TComb& c) {
  c.cProdANP = inteiro(QStringLiteral("cProdANP"));
  // The layouts call this field pMixGN.
  c.pMixGN = decimal(QStringLiteral("pMixGN"));
  c.descANP = texto(QStringLiteral("descANP"));
  c.pGLP = decimal(QStringLiteral("pGLP"));
  c.pGNn = decimal(QStringLiteral("pGNn"));
  c.pGNi = decimal(QStringLiteral("pGNi"));
  c.vPart = decimal(QStringLiteral("vPart"));
  c.CODIF = digitos(QStringLiteral("CODIF"));
  c.qTemp = decimal(QStringLiteral("qTemp"));
  c.UFCons = texto(QStringLiteral("UFCons"));
  // A first value from the tag spelled with a small "c". If the ICMSCons group exists, the read at
  // the end of this method replaces it, even with an empty text.
  c.ICMSCons.UFCons = texto(QStringLiteral("UFcons"));
  if (extrai(4, QStringLiteral("CIDE"))) {
    c.CIDE.qBCProd = decimal(QStringLiteral("qBCProd"));
    c.CIDE.vAliqProd = decimal(QStringLiteral("vAliqProd"));
    c.CIDE.vCIDE = decimal(QStringLiteral("vCIDE"));
  }
  if (extrai(4, QStringLiteral("encerrante"))) {
    c.encerrante.nBico = inteiro(QStringLiteral("nBico"));
    c.encerrante.nBomba = inteiro(QStringLiteral("nBomba"));
    c.encerrante.nTanque = inteiro(QStringLiteral("nTanque"));
    c.encerrante.vEncIni = decimal(QStringLiteral("vEncIni"));
    c.encerrante.vEncFin = decimal(QStringLiteral("vEncFin"));
  }
  if (extrai(4, QStringLiteral("ICMSComb"))) {
    c.ICMSComb.vBCICMS = decimal(QStringLiteral("vBCICMS"));
    c.ICMSComb.vICMS = decimal(QStringLiteral("vICMS"));
    c.ICMSComb.vBCICMSST = decimal(QStringLiteral("vBCICMSST"));
    c.ICMSComb.vICMSST = decimal(QStringLiteral("vICMSST"));
  }
  if (extrai(4, QStringLiteral("ICMSInter"))) {
    c.ICMSInter.vBCICMSSTDest = decimal(QStringLiteral("vBCICMSSTDest"));
    c.ICMSInter.vICMSSTDest = decimal(QStringLiteral("vICMSSTDest"));
  }
  if (extrai(4, QStringLiteral("ICMSCons"))) {
    c.ICMSCons.vBCICMSSTCons = decimal(QStringLiteral("vBCICMSSTCons"));
    c.ICMSCons.vICMSSTCons = decimal(QStringLiteral("vICMSSTCons"));
    c.ICMSCons.UFCons = texto(QStringLiteral("UFCons"));
  }
}

// Every tax is cut as its own group at level 3 before it is read, because names such as CST, vBC
// and qBCProd recur from one tax to the next and would otherwise be found in the wrong one.
// Without imposto nothing is changed, and a tax that is absent leaves its part of the model as it
// was.
void TNFeR::LerImposto(TDetCollectionItem& item) {
  if (!extrai(2, QStringLiteral("imposto"))) return;
  TImposto& imp = item.imposto;
  bool ok = false;
  imp.vTotTrib = decimal(QStringLiteral("vTotTrib"));

  // The element inside ICMS has a name that varies with the tax situation (ICMS00, ICMS60,
  // ICMSSN102). The fields are searched in the whole ICMS group, so that name matters only for
  // ICMSPart and ICMSST further down.
  if (extrai(3, QStringLiteral("ICMS"))) {
    TICMS& c = imp.ICMS;
    c.orig = StrToOrig(ok, texto(QStringLiteral("orig")));
    c.CST = StrToCSTICMS(ok, texto(QStringLiteral("CST")));
    // CST and CSOSN are both read whatever the issuer's regime; the one that is absent gets its
    // enumeration's default.
    c.CSOSN = StrToCSOSNIcms(ok, inteiroComoTexto(QStringLiteral("CSOSN")));
    c.modBC = StrToModBC(ok, texto(QStringLiteral("modBC")));
    // Ties a tag to the TICMS member that receives it. To read one more Currency value, add a row
    // to a table; codes and texts have other types and are read between the tables.
    struct Campo {
      QStringView tag;
      Currency TICMS::*valor;
    };
    static const Campo antesDoModBCST[] = {
        {u"pRedBC", &TICMS::pRedBC},   {u"vBC", &TICMS::vBC},       {u"pICMS", &TICMS::pICMS},
        {u"vICMSOp", &TICMS::vICMSOp}, {u"pDif", &TICMS::pDif},     {u"vICMSDif", &TICMS::vICMSDif},
        {u"vICMS", &TICMS::vICMS},     {u"vBCFCP", &TICMS::vBCFCP}, {u"pFCP", &TICMS::pFCP},
        {u"vFCP", &TICMS::vFCP},
    };
    static const Campo depoisDoModBCST[] = {
        {u"pMVAST", &TICMS::pMVAST},   {u"pRedBCST", &TICMS::pRedBCST}, {u"vBCST", &TICMS::vBCST},
        {u"pICMSST", &TICMS::pICMSST}, {u"vICMSST", &TICMS::vICMSST},   {u"vBCFCPST", &TICMS::vBCFCPST},
        {u"pFCPST", &TICMS::pFCPST},   {u"vFCPST", &TICMS::vFCPST},
    };
    static const Campo depoisDoUFST[] = {
        {u"pBCOp", &TICMS::pBCOp},
        {u"vBCSTRet", &TICMS::vBCSTRet},
        {u"vICMSSTRet", &TICMS::vICMSSTRet},
        {u"vICMSDeson", &TICMS::vICMSDeson},
        {u"vBCFCPSTRet", &TICMS::vBCFCPSTRet},
        {u"pFCPSTRet", &TICMS::pFCPSTRet},
        {u"vFCPSTRet", &TICMS::vFCPSTRet},
        {u"pST", &TICMS::pST},
    };
    static const Campo depoisDoMotDesICMS[] = {
        {u"pCredSN", &TICMS::pCredSN},           {u"vCredICMSSN", &TICMS::vCredICMSSN},
        {u"vBCSTDest", &TICMS::vBCSTDest},       {u"vICMSSTDest", &TICMS::vICMSSTDest},
        {u"pRedBCEfet", &TICMS::pRedBCEfet},     {u"vBCEfet", &TICMS::vBCEfet},
        {u"pICMSEfet", &TICMS::pICMSEfet},       {u"vICMSEfet", &TICMS::vICMSEfet},
        {u"vICMSSTDeson", &TICMS::vICMSSTDeson},
    };
    static const Campo finais[] = {
        {u"pFCPDif", &TICMS::pFCPDif},
        {u"vFCPDif", &TICMS::vFCPDif},
        {u"vFCPEfet", &TICMS::vFCPEfet},
        {u"vICMSSubstituto", &TICMS::vICMSSubstituto},
    };
    // For the row of vBC this does c.vBC = decimal(u"vBC"). It must run while ICMS is the current
    // group, and it writes every member listed, so a value missing from the document becomes 0.
    // The parameter is generic because the tables differ in length.
    auto ler = [&](const auto& campos) {
      for (const Campo& f : campos) c.*(f.valor) = decimal(f.tag);
    };
    ler(antesDoModBCST);
    c.modBCST = StrToModBCST(ok, texto(QStringLiteral("modBCST")));
    ler(depoisDoModBCST);
    c.UFST = texto(QStringLiteral("UFST"));
    ler(depoisDoUFST);
    c.motDesICMS = StrToMotDesICMS(ok, texto(QStringLiteral("motDesICMS")));
    ler(depoisDoMotDesICMS);
    c.motDesICMSST = StrToMotDesICMS(ok, texto(QStringLiteral("motDesICMSST")));
    ler(finais);
    // Comes after all the reads above, as it changes the current group, and it relies on c.CST
    // being set. Code 10 is shared: in an ICMS10 group it stays cst10, in ICMSPart it becomes
    // cstPart10. The group's name is what tells them apart.
    if (extrai(4, QStringLiteral("ICMSPart"))) {
      if (c.CST == cst10) c.CST = cstPart10;
      if (c.CST == cst90) c.CST = cstPart90;
    } else if (extrai(4, QStringLiteral("ICMSST"))) {
      // The same distinction for ICMSST: 41 and 60 become cstRep41 and cstRep60, and other codes
      // stay as read.
      if (c.CST == cst41) c.CST = cstRep41;
      if (c.CST == cst60) c.CST = cstRep60;
    }
  }

  if (extrai(3, QStringLiteral("ICMSUFDest"))) {
    TICMSUFDest& u = imp.ICMSUFDest;
    u.vBCUFDest = decimal(QStringLiteral("vBCUFDest"));
    u.vBCFCPUFDest = decimal(QStringLiteral("vBCFCPUFDest"));
    u.pFCPUFDest = decimal(QStringLiteral("pFCPUFDest"));
    u.pICMSUFDest = decimal(QStringLiteral("pICMSUFDest"));
    u.pICMSInter = decimal(QStringLiteral("pICMSInter"));
    u.pICMSInterPart = decimal(QStringLiteral("pICMSInterPart"));
    u.vFCPUFDest = decimal(QStringLiteral("vFCPUFDest"));
    u.vICMSUFDest = decimal(QStringLiteral("vICMSUFDest"));
    u.vICMSUFRemet = decimal(QStringLiteral("vICMSUFRemet"));
  }

  // ide.tpNF must be filled before the items are read, because the preset CST depends on it: ipi53
  // for an entry, ipi03 otherwise. The preset remains when the document has neither IPITrib nor
  // IPINT.
  if (extrai(3, QStringLiteral("IPI"))) {
    TIPI& ipi = imp.IPI;
    ipi.clEnq = texto(QStringLiteral("clEnq"));
    ipi.CNPJProd = texto(QStringLiteral("CNPJProd"));
    ipi.cSelo = texto(QStringLiteral("cSelo"));
    ipi.qSelo = inteiro(QStringLiteral("qSelo"));
    ipi.cEnq = texto(QStringLiteral("cEnq"));
    // Preset from the document's direction; the IPITrib or IPINT group overrides it.
    ipi.CST = NFe->ide.tpNF == tnfEntrada ? ipi53 : ipi03;
    // Cut at level 3 like IPI itself, so it replaces IPI as the current group; clEnq to cEnq
    // therefore have to be read before it.
    if (extrai(3, QStringLiteral("IPITrib"))) {
      ipi.CST = StrToCSTIPI(ok, texto(QStringLiteral("CST")));
      ipi.vBC = decimal(QStringLiteral("vBC"));
      ipi.qUnid = decimal(QStringLiteral("qUnid"));
      ipi.vUnid = decimal(QStringLiteral("vUnid"));
      ipi.pIPI = decimal(QStringLiteral("pIPI"));
      ipi.vIPI = decimal(QStringLiteral("vIPI"));
    }
    // IPINT carries a CST but no amounts, so vBC, pIPI and vIPI are not touched here. It is tested
    // last, so its CST would win over that of IPITrib.
    if (extrai(3, QStringLiteral("IPINT"))) ipi.CST = StrToCSTIPI(ok, texto(QStringLiteral("CST")));
  }

  if (extrai(3, QStringLiteral("II"))) {
    imp.II.vBC = decimal(QStringLiteral("vBC"));
    imp.II.vDespAdu = decimal(QStringLiteral("vDespAdu"));
    imp.II.vII = decimal(QStringLiteral("vII"));
    imp.II.vIOF = decimal(QStringLiteral("vIOF"));
  }
  // As with ICMS, the element inside varies (PISAliq, PISQtde, PISNT, PISOutr) and its name is not
  // needed. A tax by percentage leaves qBCProd and vAliqProd at 0, and one by quantity leaves vBC
  // and pPIS at 0.
  if (extrai(3, QStringLiteral("PIS"))) {
    imp.PIS.CST = StrToCSTPIS(ok, texto(QStringLiteral("CST")));
    imp.PIS.vBC = decimal(QStringLiteral("vBC"));
    imp.PIS.pPIS = decimal(QStringLiteral("pPIS"));
    imp.PIS.vPIS = decimal(QStringLiteral("vPIS"));
    imp.PIS.qBCProd = decimal(QStringLiteral("qBCProd"));
    imp.PIS.vAliqProd = decimal(QStringLiteral("vAliqProd"));
  }
  // A group of its own beside PIS, with no CST to read; an item may carry both, and each fills its
  // own part of the model.
  if (extrai(3, QStringLiteral("PISST"))) {
    imp.PISST.vBC = decimal(QStringLiteral("vBC"));
    imp.PISST.pPIS = decimal(QStringLiteral("pPIS"));
    imp.PISST.qBCProd = decimal(QStringLiteral("qBCProd"));
    imp.PISST.vAliqProd = decimal(QStringLiteral("vAliqProd"));
    imp.PISST.vPIS = decimal(QStringLiteral("vPIS"));
    imp.PISST.indSomaPISST = StrToIndSomaPISST(ok, texto(QStringLiteral("indSomaPISST")));
  }
  // Uses the same tags as PIS for CST, vBC, qBCProd and vAliqProd, so these reads depend on COFINS
  // having just become the current group.
  if (extrai(3, QStringLiteral("COFINS"))) {
    imp.COFINS.CST = StrToCSTCOFINS(ok, texto(QStringLiteral("CST")));
    imp.COFINS.vBC = decimal(QStringLiteral("vBC"));
    imp.COFINS.pCOFINS = decimal(QStringLiteral("pCOFINS"));
    imp.COFINS.qBCProd = decimal(QStringLiteral("qBCProd"));
    imp.COFINS.vAliqProd = decimal(QStringLiteral("vAliqProd"));
    imp.COFINS.vCOFINS = decimal(QStringLiteral("vCOFINS"));
  }
  if (extrai(3, QStringLiteral("COFINSST"))) {
    imp.COFINSST.vBC = decimal(QStringLiteral("vBC"));
    imp.COFINSST.pCOFINS = decimal(QStringLiteral("pCOFINS"));
    imp.COFINSST.qBCProd = decimal(QStringLiteral("qBCProd"));
    imp.COFINSST.vAliqProd = decimal(QStringLiteral("vAliqProd"));
    imp.COFINSST.vCOFINS = decimal(QStringLiteral("vCOFINS"));
    imp.COFINSST.indSomaCOFINSST = StrToIndSomaCOFINSST(ok, texto(QStringLiteral("indSomaCOFINSST")));
  }
  // Read independently of ICMS, with no check that excludes one or the other. vOutro here is the
  // service's own value, separate from the product's vOutro read in LerProd.
  if (extrai(3, QStringLiteral("ISSQN"))) {
    TISSQN& s = imp.ISSQN;
    s.vBC = decimal(QStringLiteral("vBC"));
    s.vAliq = decimal(QStringLiteral("vAliq"));
    s.vISSQN = decimal(QStringLiteral("vISSQN"));
    s.cMunFG = inteiro(QStringLiteral("cMunFG"));
    // Kept as text, so a code such as "14.01" keeps its dot and any leading zero; the municipality
    // and country codes are stored as integers.
    s.cListServ = texto(QStringLiteral("cListServ"));
    s.cSitTrib = StrToISSQNcSitTrib(ok, texto(QStringLiteral("cSitTrib")));
    s.vDeducao = decimal(QStringLiteral("vDeducao"));
    s.vOutro = decimal(QStringLiteral("vOutro"));
    s.vDescIncond = decimal(QStringLiteral("vDescIncond"));
    s.vDescCond = decimal(QStringLiteral("vDescCond"));
    s.vISSRet = decimal(QStringLiteral("vISSRet"));
    s.indISS = StrToIndISS(ok, texto(QStringLiteral("indISS")));
    s.cServico = texto(QStringLiteral("cServico"));
    s.cMun = inteiro(QStringLiteral("cMun"));
    s.cPais = inteiro(QStringLiteral("cPais"));
    s.nProcesso = texto(QStringLiteral("nProcesso"));
    s.indIncentivo = StrToIndIncentivo(ok, texto(QStringLiteral("indIncentivo")));
  }
}
