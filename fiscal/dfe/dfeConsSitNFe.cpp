#include "fiscal/dfe/dfeConsSitNFe.h"

#include "fiscal/dfe/dfeConsts.h"

bool TConsSitNFe::GerarXML() {
  Gerador.ArquivoFormatoXML.clear();
  Gerador.wGrupo(QStringLiteral("consSitNFe ") + NFeNamespace() + QStringLiteral(" versao=\"") + Versao + u'"');
  Gerador.wCampo(fcTexto, QStringLiteral("EP03"), QStringLiteral("tpAmb"), 1, 1, 1, TpAmbToStr(tpAmb),
                 QStringLiteral("Identificação do Ambiente"));
  Gerador.wCampo(fcTexto, QStringLiteral("EP04"), QStringLiteral("xServ"), 9, 9, 1, QStringLiteral("CONSULTAR"),
                 QStringLiteral("Descrição do serviço"));
  Gerador.wCampo(fcDigitos, QStringLiteral("EP05"), QStringLiteral("chNFe"), 44, 44, 1, chNFe,
                 QStringLiteral("Chave da NFe"));
  Gerador.wGrupo(QStringLiteral("/consSitNFe"));
  return Gerador.ListaDeAlertas.isEmpty();
}
