/*
 * Reads a device up to a ceiling and words the message for one above it.
 */
#include "platform/KvLeArquivo.h"

#include <algorithm>

namespace kv {

std::optional<QByteArray> LeAteOLimite(QIODevice& Origem, qint64 Limite, qint64* Tamanho) {
  // A sequential device has no size to tell, so there the bytes read decide.
  const qint64 anunciado = Origem.isSequential() ? 0 : Origem.size();
  QByteArray bytes = anunciado > Limite ? QByteArray() : Origem.read(Limite + 1);
  const qint64 tamanho = std::max<qint64>(anunciado, bytes.size());
  if (Tamanho) *Tamanho = tamanho;
  if (tamanho > Limite) return std::nullopt;
  return bytes;
}

QString TextoAcimaDoLimite(const QString& Arquivo, qint64 Tamanho, qint64 Limite) {
  const auto mb = [](qint64 b) -> QString {
    // One byte over 64 MB gives 641 tenths, "64,1 MB", so the message never shows a size equal to
    // the ceiling.
    const qint64 decimos = (b * 10 + (qint64(1) << 20) - 1) >> 20;  // rounded up
    QString t = QString::number(decimos / 10);
    if (decimos % 10) t += u',' + QString::number(decimos % 10);
    return t + QStringLiteral(" MB");
  };
  return QStringLiteral("o arquivo [") + Arquivo + QStringLiteral("] tem ") + mb(Tamanho) +
         QStringLiteral(", acima do limite de ") + mb(Limite);
}

}  // namespace kv
