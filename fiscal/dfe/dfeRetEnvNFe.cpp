#include "fiscal/dfe/dfeRetEnvNFe.h"

#include "fiscal/dfe/dfeLeitura.h"

bool TretEnvNFe::LerXml() {
  try {
    if (Leitor.rExtrai(1, QStringLiteral("retEnviNFe")).isEmpty()) return false;
    LerCabecalho(Leitor, versao, tpAmb, verAplic, cStat, xMotivo, cUF);
    infRec.nRec = LerTexto(Leitor, QStringLiteral("nRec"));
    infRec.dhRecbto = LerDataHora(Leitor, QStringLiteral("dhRecbto"));
    infRec.tMed = LerInteiro(Leitor, QStringLiteral("tMed"));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
