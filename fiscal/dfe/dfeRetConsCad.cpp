#include "fiscal/dfe/dfeRetConsCad.h"

#include "fiscal/dfe/dfeLeitura.h"
#include "platform/KvFiscalUtil.h"

namespace {
QString preenche(const QString& v, int tamanho) {
  const QString t = v.trimmed();
  return t.isEmpty() || t.size() >= tamanho ? t : kvfiscal::PreencherEsquerda(t, tamanho);
}
}  // namespace

bool TRetConsCad::LerXml() {
  try {
    Leitor.Grupo = Leitor.Arquivo;
    versao = Leitor.rAtributo(QStringLiteral("versao"));
    if (Leitor.rExtrai(1, QStringLiteral("infCons")).isEmpty()) return false;
    CNPJ = preenche(LerTexto(Leitor, QStringLiteral("CNPJ")), 14);
    CPF = preenche(LerTexto(Leitor, QStringLiteral("CPF")), 11);
    verAplic = LerTexto(Leitor, QStringLiteral("verAplic"));
    cStat = LerInteiro(Leitor, QStringLiteral("cStat"));
    xMotivo = LerTexto(Leitor, QStringLiteral("xMotivo"));
    UF = LerTexto(Leitor, QStringLiteral("UF"));
    IE = LerTexto(Leitor, QStringLiteral("IE"));
    dhCons = LerDataHora(Leitor, QStringLiteral("dhCons"));
    cUF = LerInteiro(Leitor, QStringLiteral("cUF"));
    int i = 1;
    for (; !Leitor.rExtrai(2, QStringLiteral("infCad"), QString(), i).isEmpty(); ++i) {
      TInfCadCollectionItem* c = InfCad.New();
      c->CNPJ = CNPJ = preenche(LerTexto(Leitor, QStringLiteral("CNPJ")), 14);
      c->CPF = CPF = preenche(LerTexto(Leitor, QStringLiteral("CPF")), 11);
      c->IE = LerTexto(Leitor, QStringLiteral("IE"));
      c->UF = LerTexto(Leitor, QStringLiteral("UF"));
      c->cSit = LerInteiro(Leitor, QStringLiteral("cSit"));
      c->indCredNFe = LerInteiro(Leitor, QStringLiteral("indCredNFe"));
      c->indCredCTe = LerInteiro(Leitor, QStringLiteral("indCredCTe"));
      c->xNome = LerTexto(Leitor, QStringLiteral("xNome"));
      c->xFant = LerTexto(Leitor, QStringLiteral("xFant"));
      c->xRegApur = LerTexto(Leitor, QStringLiteral("xRegApur"));
      c->CNAE = LerInteiroPontuado(Leitor, QStringLiteral("CNAE"));
      c->dIniAtiv = LerData(Leitor, QStringLiteral("dIniAtiv"));
      c->dUltSit = LerData(Leitor, QStringLiteral("dUltSit"));
      c->dBaixa = LerData(Leitor, QStringLiteral("dBaixa"));
      c->IEUnica = LerTexto(Leitor, QStringLiteral("IEUnica"));
      c->IEAtual = LerTexto(Leitor, QStringLiteral("IEAtual"));
      c->xLgr = LerTexto(Leitor, QStringLiteral("xLgr"));
      c->nro = LerTexto(Leitor, QStringLiteral("nro"));
      c->xCpl = LerTexto(Leitor, QStringLiteral("xCpl"));
      c->xBairro = LerTexto(Leitor, QStringLiteral("xBairro"));
      c->cMun = LerInteiroPontuado(Leitor, QStringLiteral("cMun"));
      c->xMun = LerTexto(Leitor, QStringLiteral("xMun"));
      c->CEP = LerInteiroPontuado(Leitor, QStringLiteral("CEP"));
    }
    if (i == 1) InfCad.New();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
