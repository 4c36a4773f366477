#include "fiscal/sat/dfeCFeCancR.h"

bool TCFeCancR::LerXml() {
  TCFeCanc& c = *CFeCanc;
  c.Clear();
  const QString documento = Leitor.Arquivo;
  auto textoCanc = [this](QStringView tag) { return Leitor.rCampo(fcTexto, tag).toString(); };
  auto inteiroCanc = [this](QStringView tag) { return Leitor.rInteiroSoDigitos(tag); };
  auto dataHoraCanc = [this](cfe::TDataHoraPartida& alvo) {
    alvo.SetdEmi(Leitor.rCampo(fcDataCompacta, u"dEmi").toDouble());
    alvo.SethEmi(Leitor.rCampo(fcHoraCompacta, u"hEmi").toDouble());
  };

  if (!Leitor.rExtrai(1, QStringLiteral("infCFe")).isEmpty()) {
    c.infCFe.Id = Leitor.rAtributo(QStringLiteral("Id="), QStringLiteral("infCFe")).toUpper().remove(QLatin1String("CFE"));
    // An absent version reads as 0; one that is no number is refused, never read as 0.
    const QString versao = Leitor.rAtributo(QStringLiteral("versao="), QStringLiteral("infCFe"));
    c.infCFe.versao =
        versao.trimmed().isEmpty() ? 0 : KvDecimalEstritoXML(versao, QStringLiteral("versao de <infCFe>"));
    c.infCFe.chCanc = Leitor.rAtributo(QStringLiteral("chCanc="), QStringLiteral("infCFe"));
    // The first dEmi and hEmi of infCFe stand before ide.
    dataHoraCanc(c.infCFe);
  }
  if (!Leitor.rExtrai(1, QStringLiteral("ide")).isEmpty()) {
    cfecanc::Tide& ide = c.Ide;
    ide.cUF = inteiroCanc(u"cUF");
    ide.cNF = inteiroCanc(u"cNF");
    ide.mod = inteiroCanc(u"mod");
    ide.nserieSAT = inteiroCanc(u"nserieSAT");
    ide.nCFe = inteiroCanc(u"nCFe");
    dataHoraCanc(ide);
    ide.cDV = inteiroCanc(u"cDV");
    ide.CNPJ = textoCanc(u"CNPJ");
    ide.signAC = textoCanc(u"signAC");
    ide.assinaturaQRCODE = textoCanc(u"assinaturaQRCODE");
    ide.numeroCaixa = inteiroCanc(u"numeroCaixa");
  }
  if (!Leitor.rExtrai(1, QStringLiteral("emit")).isEmpty()) {
    cfecanc::TEmit& e = c.Emit;
    e.CNPJ = Leitor.rCampoCNPJCPF();
    e.xNome = textoCanc(u"xNome");
    e.xFant = textoCanc(u"xFant");
    e.IE = textoCanc(u"IE");
    e.IM = textoCanc(u"IM");
    if (!Leitor.rExtrai(2, QStringLiteral("enderEmit")).isEmpty()) {
      e.enderEmit.xLgr = textoCanc(u"xLgr");
      e.enderEmit.nro = textoCanc(u"nro");
      e.enderEmit.xCpl = textoCanc(u"xCpl");
      e.enderEmit.xBairro = textoCanc(u"xBairro");
      e.enderEmit.xMun = textoCanc(u"xMun");
      e.enderEmit.CEP = inteiroCanc(u"CEP");
    }
  }
  if (!Leitor.rExtrai(1, QStringLiteral("dest")).isEmpty()) c.Dest.CNPJCPF = Leitor.rCampoCNPJCPF();
  if (!Leitor.rExtrai(1, QStringLiteral("total")).isEmpty())
    c.Total.vCFe = Leitor.rCampo(fcDecimal4, u"vCFe").toDouble();
  if (!Leitor.rExtrai(1, QStringLiteral("infAdic")).isEmpty()) {
    for (int i = 1; !Leitor.rExtrai(1, QStringLiteral("infAdic")).isEmpty() &&
                    !Leitor.rExtrai(2, QStringLiteral("obsFisco"), QString(), i).isEmpty();
         ++i) {
      cfe::TobsFiscoCollectionItem* o = c.InfAdic.obsFisco.New();
      o->xCampo = Leitor.rAtributo(QStringLiteral("xCampo="), QStringLiteral("obsFisco"));
      o->xTexto = textoCanc(u"xTexto");
    }
  }
  Leitor.Grupo = documento;
  c.signature.URI = Leitor.rAtributo(QStringLiteral("Reference URI="));
  c.signature.DigestValue = textoCanc(u"DigestValue");
  c.signature.SignatureValue = textoCanc(u"SignatureValue");
  c.signature.X509Certificate = textoCanc(u"X509Certificate");
  return true;
}
