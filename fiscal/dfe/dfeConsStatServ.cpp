#include "fiscal/dfe/dfeConsStatServ.h"

bool TConsStatServ::GerarXML() {
  Gerador.ArquivoFormatoXML.clear();
  Gerador.wGrupo(QStringLiteral("consStatServ") + TagGrupoMsg + u' ' + Namespace + QStringLiteral(" versao=\"") +
                 Versao + u'"');
  Gerador.wCampo(fcTexto, QStringLiteral("FP03"), QStringLiteral("tpAmb"), 1, 1, 1, TpAmbToStr(tpAmb),
                 QStringLiteral("Identificação do Ambiente"));
  if (GerarcUF)
    Gerador.wCampo(fcInteiro, QStringLiteral("FP04"), QStringLiteral("cUF"), 2, 2, 1, cUF,
                   QStringLiteral("Código do UF (Unidade da Federação)"));
  Gerador.wCampo(fcTexto, QStringLiteral("FP05"), QStringLiteral("xServ"), 6, 6, 1, QStringLiteral("STATUS"),
                 QStringLiteral("Descrição do serviço"));
  Gerador.wGrupo(QStringLiteral("/consStatServ") + TagGrupoMsg);
  return Gerador.ListaDeAlertas.isEmpty();
}
