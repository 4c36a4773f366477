#include "fiscal/dfe/dfeConsReciDFe.h"

bool TConsReciDFe::GerarXML() {
  Gerador.ArquivoFormatoXML.clear();
  Gerador.wGrupo(QStringLiteral("consReci") + TagGrupoMsg + u' ' + Namespace + QStringLiteral(" versao=\"") + Versao +
                 u'"');
  Gerador.wCampo(fcTexto, QStringLiteral("BP03"), QStringLiteral("tpAmb"), 1, 1, 1, TpAmbToStr(tpAmb),
                 QStringLiteral("Identificação do Ambiente"));
  Gerador.wCampo(fcDigitos, QStringLiteral("BP04"), QStringLiteral("nRec"), 15, 15, 1, nRec,
                 QStringLiteral("Numero do recibo"));
  Gerador.wGrupo(QStringLiteral("/consReci") + TagGrupoMsg);
  return Gerador.ListaDeAlertas.isEmpty();
}
