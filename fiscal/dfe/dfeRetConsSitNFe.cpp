#include "fiscal/dfe/dfeRetConsSitNFe.h"

#include <algorithm>
#include <iterator>

#include "fiscal/dfe/dfeLeitura.h"

bool TRetConsSitNFe::LerXml() {
  ErroLeitura.clear();
  try {
    if (Leitor.rExtrai(1, QStringLiteral("retConsSitNFe")).isEmpty()) return false;
    LerCabecalho(Leitor, versao, tpAmb, verAplic, cStat, xMotivo, cUF);
    nRec = LerTexto(Leitor, QStringLiteral("nRec"));
    dhRecbto = LerDataHora(Leitor, QStringLiteral("dhRecbto"));
    chNFe = LerTexto(Leitor, QStringLiteral("chNFe"));
    static const int comProtocolo[] = {100, 101, 104, 110, 150, 151, 155, 301, 302, 303};
    if (std::find(std::begin(comProtocolo), std::end(comProtocolo), cStat) != std::end(comProtocolo)) {
      const QString prot = Leitor.rExtrai(1, QStringLiteral("protNFe"));
      if (!prot.isEmpty()) {
        XMLprotNFe = prot;
        if (!Leitor.rExtrai(2, QStringLiteral("infProt")).isEmpty()) {
          protNFe.tpAmb = LerTpAmb(Leitor);
          protNFe.verAplic = LerTexto(Leitor, QStringLiteral("verAplic"));
          protNFe.chNFe = LerTexto(Leitor, QStringLiteral("chNFe"));
          protNFe.dhRecbto = DataHoraNoFusoDoEmitente(LerTexto(Leitor, QStringLiteral("dhRecbto")), protNFe.chNFe);
          protNFe.nProt = LerTexto(Leitor, QStringLiteral("nProt"));
          protNFe.digVal = LerTexto(Leitor, QStringLiteral("digVal"));
          protNFe.cStat = LerInteiro(Leitor, QStringLiteral("cStat"));
          protNFe.xMotivo = LerTexto(Leitor, QStringLiteral("xMotivo"));
          protNFe.cMsg = LerInteiro(Leitor, QStringLiteral("cMsg"));
          protNFe.xMsg = LerTexto(Leitor, QStringLiteral("xMsg"));
          ExigeProtocoloAutorizado(protNFe.cStat, protNFe.nProt);
        }
      }
    }
    retCancNFe.cStat = 0;
    if (cStat == 101 || cStat == 151 || cStat == 155) {
      if (!Leitor.rExtrai(1, QStringLiteral("infCanc")).isEmpty()) {
        retCancNFe.tpAmb = LerTpAmb(Leitor);
        retCancNFe.verAplic = LerTexto(Leitor, QStringLiteral("verAplic"));
        retCancNFe.cStat = LerInteiro(Leitor, QStringLiteral("cStat"));
        retCancNFe.xMotivo = LerTexto(Leitor, QStringLiteral("xMotivo"));
        retCancNFe.cUF = LerInteiro(Leitor, QStringLiteral("cUF"));
        retCancNFe.chNFe = LerTexto(Leitor, QStringLiteral("chNFe"));
        retCancNFe.dhRecbto = LerDataHora(Leitor, QStringLiteral("dhRecbto"));
        retCancNFe.nProt = LerTexto(Leitor, QStringLiteral("nProt"));
      }
    }
    procEventoNFe = std::make_unique<TRetEventoNFeCollection>();
    for (int i = 1;; ++i) {
      const QString ev = Leitor.rExtrai(1, QStringLiteral("procEventoNFe"), QString(), i);
      if (ev.isEmpty()) break;
      TRetEventoNFe* r = procEventoNFe->New();
      r->Leitor.Arquivo = ev;
      r->XML = ev;
      if (!r->LerXml() && ErroLeitura.isEmpty()) ErroLeitura = r->ErroLeitura;
    }
    return true;
  } catch (const std::exception& e) {
    ErroLeitura = QString::fromUtf8(e.what());
    return false;
  }
}
