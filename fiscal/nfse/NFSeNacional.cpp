#include "fiscal/nfse/NFSeNacional.h"

#include <QDir>

#include "platform/KvDFeSSL.h"

namespace nfse {

QString PastaSchemasNFSeNacional(const QString& PastaPrograma) {
  return QDir(PastaPrograma).filePath(QStringLiteral("nfse/schemas"));
}

ResultadoDPS MontarDPS(const QStringList&, const OpcoesDPS&) {
  ResultadoDPS r;
  r.Erro = QStringLiteral("Conversão do RPS em DPS ainda não disponível.");
  return r;
}

QByteArray AssinarDPS(TDFeSSL& Ssl, const QByteArray& Dps) {
  return Ssl.Assinar(Dps, QStringLiteral("DPS"), QStringLiteral("infDPS"));
}

bool ValidarDPS(TDFeSSL&, const QByteArray&, const QString&, QString& Erro) {
  Erro = QStringLiteral("Validação da DPS ainda não disponível.");
  return false;
}

ResultadoDPS GerarDPSAssinada(const QStringList& LinhasTx2, const OpcoesDPS& Opcoes, TDFeSSL&, const QString&) {
  return MontarDPS(LinhasTx2, Opcoes);
}

}  // namespace nfse
