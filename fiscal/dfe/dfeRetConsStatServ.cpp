#include "fiscal/dfe/dfeRetConsStatServ.h"

#include "fiscal/dfe/dfeLeitura.h"

bool TRetConsStatServ::LerXml() {
  try {
    if (Leitor.rExtrai(1, QStringLiteral("retConsStatServ") + TagGrupoMsg).isEmpty()) return false;
    LerCabecalho(Leitor, versao, tpAmb, verAplic, cStat, xMotivo, cUF);
    dhRecbto = LerDataHora(Leitor, QStringLiteral("dhRecbto"));
    TMed = LerInteiro(Leitor, QStringLiteral("tMed"));
    dhRetorno = LerDataHora(Leitor, QStringLiteral("dhRetorno"));
    xObs = LerTexto(Leitor, QStringLiteral("xObs"));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
