#include "fiscal/dfe/dfeDistDFeInt.h"

#include "fiscal/dfeAuxiliar.h"

namespace {
// Decimal value of the text, 15 digits with leading zeros (0 when it is no number).
QString nsu15(const QString& t) {
  bool ok = false;
  const qint64 n = t.trimmed().toLongLong(&ok);
  return QStringLiteral("%1").arg(ok ? n : 0, 15, 10, QChar(u'0'));
}
}  // namespace

bool TDistDFeInt::GerarXML() {
  Gerador.ArquivoFormatoXML.clear();
  if (!TagDadosMsg.isEmpty()) Gerador.wGrupo(TagDadosMsg);
  Gerador.wGrupo(QStringLiteral("distDFeInt ") + Namespace + QStringLiteral(" versao=\"") + Versao + u'"');
  Gerador.wCampo(fcTexto, QStringLiteral("A03"), QStringLiteral("tpAmb"), 1, 1, 1, TpAmbToStr(tpAmb),
                 QStringLiteral("Identificação do Ambiente"));
  if (GerarcUFAutor)
    Gerador.wCampo(fcInteiro, QStringLiteral("A04"), QStringLiteral("cUFAutor"), 2, 2, 0, cUFAutor,
                   QStringLiteral("Sigla da UF"));
  Gerador.wCampoCNPJCPF(QStringLiteral("A05"), QStringLiteral("A06"), CNPJCPF);
  if (!NSU.isEmpty()) {
    Gerador.wGrupo(QStringLiteral("consNSU"));
    Gerador.wCampo(fcTexto, QStringLiteral("A10"), QStringLiteral("NSU"), 1, 15, 1, nsu15(NSU),
                   QStringLiteral("NSU específico"));
    Gerador.wGrupo(QStringLiteral("/consNSU"));
  } else if (!chDFe.isEmpty()) {
    Gerador.wGrupo(TagGrupo);
    Gerador.wCampo(fcTexto, QStringLiteral("A12"), TagChave, 44, 44, 1, chDFe, QStringLiteral("Chave do DFe"));
    if (!ValidarChave(chDFe))
      Gerador.wAlerta(QStringLiteral("A12"), TagChave, QString(), QStringLiteral("Chave do DFe inválida"));
    Gerador.wGrupo(u'/' + TagGrupo);
  } else {
    Gerador.wGrupo(QStringLiteral("distNSU"));
    Gerador.wCampo(fcTexto, QStringLiteral("A08"), QStringLiteral("ultNSU"), 1, 15, 1, nsu15(ultNSU),
                   QStringLiteral("Último NSU recebido pela Empresa"));
    Gerador.wGrupo(QStringLiteral("/distNSU"));
  }
  Gerador.wGrupo(QStringLiteral("/distDFeInt"));
  if (!TagDadosMsg.isEmpty()) Gerador.wGrupo(u'/' + TagDadosMsg);
  return Gerador.ListaDeAlertas.isEmpty();
}
