#include "fiscal/dfe/dfeRetConsReciDFe.h"

#include "fiscal/dfe/dfeLeitura.h"

bool TRetConsReciDFe::LerXml() {
  ErroLeitura.clear();
  try {
    if (Leitor.rExtrai(1, QStringLiteral("retConsReci") + TagGrupoMsg).isEmpty()) return false;
    versao = Leitor.rAtributo(QStringLiteral("versao"));
    tpAmb = LerTpAmb(Leitor);
    verAplic = LerTexto(Leitor, QStringLiteral("verAplic"));
    nRec = LerTexto(Leitor, QStringLiteral("nRec"));
    cStat = LerInteiro(Leitor, QStringLiteral("cStat"));
    xMotivo = LerTexto(Leitor, QStringLiteral("xMotivo"));
    cUF = LerInteiro(Leitor, QStringLiteral("cUF"));
    cMsg = LerInteiro(Leitor, QStringLiteral("cMsg"));
    xMsg = LerTexto(Leitor, QStringLiteral("xMsg"));
    if (cStat == 104) {
      for (int i = 1;; ++i) {
        const QString prot = Leitor.rExtrai(2, QStringLiteral("prot") + TagGrupoMsg, QString(), i);
        if (prot.isEmpty()) break;
        TProtDFeCollectionItem* p = ProtDFe.New();
        p->XMLprotDFe = prot;
        if (Leitor.rExtrai(3, QStringLiteral("infProt")).isEmpty()) continue;
        p->Id = Leitor.rAtributo(QStringLiteral("Id"));
        p->tpAmb = LerTpAmb(Leitor);
        p->verAplic = LerTexto(Leitor, QStringLiteral("verAplic"));
        p->chDFe = LerTexto(Leitor, QStringLiteral("ch") + TagGrupoMsg);
        p->dhRecbto = DataHoraNoFusoDoEmitente(LerTexto(Leitor, QStringLiteral("dhRecbto")), p->chDFe);
        p->nProt = LerTexto(Leitor, QStringLiteral("nProt"));
        p->digVal = LerTexto(Leitor, QStringLiteral("digVal"));
        p->cStat = LerInteiro(Leitor, QStringLiteral("cStat"));
        p->xMotivo = LerTexto(Leitor, QStringLiteral("xMotivo"));
        p->cMsg = LerInteiro(Leitor, QStringLiteral("cMsg"));
        p->xMsg = LerTexto(Leitor, QStringLiteral("xMsg"));
        ExigeProtocoloAutorizado(p->cStat, p->nProt);
      }
    }
    return true;
  } catch (const std::exception& e) {
    ErroLeitura = QString::fromUtf8(e.what());
    return false;
  }
}
