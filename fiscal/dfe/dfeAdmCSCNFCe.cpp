#include "fiscal/dfe/dfeAdmCSCNFCe.h"

#include "fiscal/dfe/dfeConsts.h"

bool TAdmCSCNFCe::GerarXML() {
  Gerador.ArquivoFormatoXML.clear();
  Gerador.wGrupo(QStringLiteral("admCscNFCe ") + NFeNamespace() + QStringLiteral(" versao=\"") + Versao + u'"');
  Gerador.wCampo(fcTexto, QStringLiteral("AP03"), QStringLiteral("tpAmb"), 1, 1, 1, TpAmbToStr(tpAmb),
                 QStringLiteral("Identificação do Ambiente"));
  Gerador.wCampo(fcTexto, QStringLiteral("AP04"), QStringLiteral("indOp"), 1, 1, 1, IndOpToStr(indOp),
                 QStringLiteral("Indicador de Operação"));
  Gerador.wCampo(fcTexto, QStringLiteral("AP05"), QStringLiteral("raizCNPJ"), 8, 8, 1, raizCNPJ,
                 QStringLiteral("Raiz do CNPJ"));
  if (IndOpToStr(indOp) == QLatin1String("3")) {
    Gerador.wGrupo(QStringLiteral("dadosCsc"));
    Gerador.wCampo(fcTexto, QStringLiteral("AP07"), QStringLiteral("idCsc"), 6, 6, 1,
                   QStringLiteral("%1").arg(idCsc, 6, 10, QChar(u'0')), QStringLiteral("Identificador do CSC"));
    Gerador.wCampo(fcTexto, QStringLiteral("AP08"), QStringLiteral("codigoCsc"), 16, 16, 1, codigoCsc,
                   QStringLiteral("Código do CSC"));
    Gerador.wGrupo(QStringLiteral("/dadosCsc"));
  }
  Gerador.wGrupo(QStringLiteral("/admCscNFCe"));
  return Gerador.ListaDeAlertas.isEmpty();
}
