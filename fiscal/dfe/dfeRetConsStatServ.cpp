#include "fiscal/dfe/dfeRetConsStatServ.h"

#include "fiscal/dfe/dfeLeitura.h"

bool TRetConsStatServ::LerXml() {
  ErroLeitura.clear();
  try {
    if (Leitor.rExtrai(1, QStringLiteral("retConsStatServ") + TagGrupoMsg).isEmpty()) return false;
    LerCabecalho(Leitor, versao, tpAmb, verAplic, cStat, xMotivo, cUF);
    dhRecbto = LerDataHora(Leitor, QStringLiteral("dhRecbto"));
    // The average time only sets a wait, and one that is no whole number of
    // seconds is none: the status it came with still holds.
    try {
      TMed = LerInteiro(Leitor, QStringLiteral("tMed"));
    } catch (const std::exception&) {
      TMed = 0;
    }
    dhRetorno = LerDataHora(Leitor, QStringLiteral("dhRetorno"));
    xObs = LerTexto(Leitor, QStringLiteral("xObs"));
    return true;
  } catch (const std::exception& e) {
    ErroLeitura = QString::fromUtf8(e.what());
    return false;
  }
}
