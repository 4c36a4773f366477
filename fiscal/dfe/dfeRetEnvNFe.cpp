#include "fiscal/dfe/dfeRetEnvNFe.h"

#include "fiscal/dfe/dfeLeitura.h"

bool TretEnvNFe::LerXml() {
  ErroLeitura.clear();
  try {
    if (Leitor.rExtrai(1, QStringLiteral("retEnviNFe")).isEmpty()) return false;
    LerCabecalho(Leitor, versao, tpAmb, verAplic, cStat, xMotivo, cUF);
    infRec.nRec = LerTexto(Leitor, QStringLiteral("nRec"));
    infRec.dhRecbto = LerDataHora(Leitor, QStringLiteral("dhRecbto"));
    // The average time is only shown: one that is no whole number of seconds is
    // none, and the receipt it came with still holds.
    try {
      infRec.tMed = LerInteiro(Leitor, QStringLiteral("tMed"));
    } catch (const std::exception&) {
      infRec.tMed = 0;
    }
    return true;
  } catch (const std::exception& e) {
    ErroLeitura = QString::fromUtf8(e.what());
    return false;
  }
}
