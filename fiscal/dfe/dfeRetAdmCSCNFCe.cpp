#include "fiscal/dfe/dfeRetAdmCSCNFCe.h"

#include "fiscal/dfe/dfeLeitura.h"

bool TRetAdmCSCNFCe::LerXml() {
  try {
    if (Leitor.rExtrai(1, QStringLiteral("retAdmCscNFCe")).isEmpty()) return false;
    versao = Leitor.rAtributo(QStringLiteral("versao"));
    tpAmb = LerTpAmb(Leitor);
    bool ok = false;
    indOp = StrToIndOp(ok, LerTexto(Leitor, QStringLiteral("indOp")));
    cStat = LerInteiro(Leitor, QStringLiteral("cStat"));
    xMotivo = LerTexto(Leitor, QStringLiteral("xMotivo"));
    int i = 1;
    for (; !Leitor.rExtrai(2, QStringLiteral("dadosCsc"), QString(), i).isEmpty(); ++i) {
      TRetdadosCscCollectionItem* d = dadosCsc.New();
      d->idCsc = LerInteiro(Leitor, QStringLiteral("idCsc"));
      d->codigoCsc = LerTexto(Leitor, QStringLiteral("codigoCsc"));
    }
    if (i == 1) dadosCsc.New();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
