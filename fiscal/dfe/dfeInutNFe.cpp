#include "fiscal/dfe/dfeInutNFe.h"

#include "fiscal/dfe/dfeConsts.h"
#include "fiscal/dfeAuxiliar.h"
#include "platform/KvFiscalUtil.h"

bool TinutNFe::GerarXML() {
  const QString doc = kvfiscal::SomenteDigitos(CNPJ);
  ID = QStringLiteral("ID") + IntToStrZero(cUF, 2) + IntToStrZero(ano % 100, 4).right(2) +
       (cUF == 51 && doc.size() == 11 ? QStringLiteral("000") : QString()) + doc + IntToStrZero(modelo, 2) +
       IntToStrZero(serie, 3) + IntToStrZero(nNFIni, 9) + IntToStrZero(nNFFin, 9);
  Gerador.ArquivoFormatoXML.clear();
  Gerador.wGrupo(QStringLiteral("inutNFe ") + NFeNamespace() + QStringLiteral(" versao=\"") + Versao + u'"');
  Gerador.wGrupo(QStringLiteral("infInut Id=\"") + ID + u'"');
  if (ID.size() < 43)
    Gerador.wAlerta(QStringLiteral("DP04"), QStringLiteral("ID"), QString(),
                    QStringLiteral("ID de inutilização inválido"));
  Gerador.wCampo(fcTexto, QStringLiteral("DP05"), QStringLiteral("tpAmb"), 1, 1, 1, TpAmbToStr(tpAmb),
                 QStringLiteral("Identificação do Ambiente"));
  Gerador.wCampo(fcTexto, QStringLiteral("DP06"), QStringLiteral("xServ"), 10, 10, 1, QStringLiteral("INUTILIZAR"),
                 QStringLiteral("Descrição do serviço"));
  Gerador.wCampo(fcInteiro, QStringLiteral("DP07"), QStringLiteral("cUF"), 2, 2, 1, cUF,
                 QStringLiteral("Código do UF (Unidade da Federação)"));
  if (!ValidarCodigoUF(cUF))
    Gerador.wAlerta(QStringLiteral("DP07"), QStringLiteral("cUF"), QString(), QStringLiteral("Conteúdo inválido"));
  if (ano > 2000) ano -= 2000;
  Gerador.wCampo(fcInteiro, QStringLiteral("DP08"), QStringLiteral("ano"), 2, 2, 1, ano, QStringLiteral("Ano"));
  if (cUF == 51) {
    Gerador.wCampoCNPJCPF(QStringLiteral("DP09"), QStringLiteral("DP09"), doc);
  } else {
    Gerador.wCampo(fcTexto, QStringLiteral("DP09"), QStringLiteral("CNPJ"), 14, 14, 1, doc, QStringLiteral("CNPJ(MF)"));
    if (!ValidarCNPJ(doc))
      Gerador.wAlerta(QStringLiteral("DP09"), QStringLiteral("CNPJ"), QStringLiteral("CNPJ(MF)"),
                      QStringLiteral("Conteúdo inválido"));
  }
  Gerador.wCampo(fcInteiro, QStringLiteral("DP10"), QStringLiteral("mod"), 2, 2, 1, modelo, QStringLiteral("Modelo"));
  Gerador.wCampo(fcInteiro, QStringLiteral("DP11"), QStringLiteral("serie"), 1, 3, 1, serie,
                 QStringLiteral("Série do Documento Fiscal"));
  Gerador.wCampo(fcInteiro, QStringLiteral("DP12"), QStringLiteral("nNFIni"), 1, 9, 1, nNFIni,
                 QStringLiteral("Numero inicial"));
  Gerador.wCampo(fcInteiro, QStringLiteral("DP13"), QStringLiteral("nNFFin"), 1, 9, 1, nNFFin,
                 QStringLiteral("Numero final"));
  if (nNFFin < nNFIni)
    Gerador.wAlerta(QStringLiteral("DP13"), QStringLiteral("nNFFin"), QStringLiteral("Numero final"),
                    QStringLiteral("O numero final não pode ser menor que o inicial"));
  Gerador.wCampo(
      fcTexto, QStringLiteral("CP14"), QStringLiteral("xJust"), 15, 255, 1,
      FiltrarTextoXML(Gerador.Opcoes.RetirarEspacos, xJust, Gerador.Opcoes.RetirarAcentos, true, QStringLiteral(";")),
      QStringLiteral("Justificativa"), false);
  Gerador.wGrupo(QStringLiteral("/infInut"));
  if (!Signature.URI.isEmpty()) {
    Signature.Gerador().Opcoes.IdentarXML = Gerador.Opcoes.IdentarXML;
    Signature.GerarXML();
    Gerador.wTextoBruto(Signature.Gerador().ArquivoFormatoXML);
  }
  Gerador.wGrupo(QStringLiteral("/inutNFe"));
  return Gerador.ListaDeAlertas.isEmpty();
}
