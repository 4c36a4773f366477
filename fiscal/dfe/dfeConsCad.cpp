#include "fiscal/dfe/dfeConsCad.h"

#include "fiscal/dfe/dfeConsts.h"

bool TConsCad::GerarXML() {
  Gerador.ArquivoFormatoXML.clear();
  Gerador.wGrupo(QStringLiteral("ConsCad ") + NFeNamespace() + QStringLiteral(" versao=\"") + Versao + u'"');
  Gerador.wGrupo(QStringLiteral("infCons"));
  Gerador.wCampo(fcTexto, QStringLiteral("GP04"), QStringLiteral("xServ"), 8, 8, 1, QStringLiteral("CONS-CAD"),
                 QStringLiteral("Descrição do serviço"));
  Gerador.wCampo(fcTexto, QStringLiteral("GP05"), QStringLiteral("UF"), 2, 2, 1, UF, QStringLiteral("Sigla da UF"));
  if (!IE.isEmpty())
    Gerador.wCampo(fcTexto, QStringLiteral("GP06"), QStringLiteral("IE"), 2, 14, 1, IE,
                   QStringLiteral("Inscrição Estadual"));
  else if (!CNPJ.isEmpty()) Gerador.wCampoCNPJCPF(QStringLiteral("GP07"), QStringLiteral("CNPJ"), CNPJ);
  else if (!CPF.isEmpty()) Gerador.wCampoCNPJCPF(QStringLiteral("GP08"), QStringLiteral("CPF"), CPF);
  Gerador.wGrupo(QStringLiteral("/infCons"));
  Gerador.wGrupo(QStringLiteral("/ConsCad"));
  return Gerador.ListaDeAlertas.isEmpty();
}
