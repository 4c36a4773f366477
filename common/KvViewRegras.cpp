#include "common/KvViewRegras.h"

#include <QImage>

#include "platform/KvAbort.h"
#include "platform/KvHttpObtem.h"

namespace {
constexpr int TempoLimiteVisualizacaoMs = 20000;
// A page or a picture to be shown: a longer answer is refused, and no more than
// this is read, however long the server goes on sending.
constexpr qsizetype LimiteVisualizacaoBytes = 16 * 1024 * 1024;
}  // namespace

PaginaVisualizada PaginaParaVisualizar(const QString& Apelido, const QString& Endereco) {
  PaginaVisualizada p;
  const QUrl url = QUrl::fromUserInput(Endereco.trimmed());
  if (url.isLocalFile()) {
    p.Local = url;
    return p;
  }
  // The address as the user may see it: without its query, which may carry a key.
  const QString mostrado = url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment);
  if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) {
    p.Erro = Apelido + QStringLiteral(", o endereço [") + mostrado + QStringLiteral("] não pode ser aberto.");
    return p;
  }
  try {
    p.Dados = kv::obtemHttp(url.toString(), TempoLimiteVisualizacaoMs, LimiteVisualizacaoBytes);
  } catch (const EKvErro& e) {
    p.Erro = Apelido + QStringLiteral(", não foi possível abrir o endereço [") + mostrado + QStringLiteral("]: ") +
             e.mensagem();
    return p;
  }
  if (p.Dados.size() > LimiteVisualizacaoBytes) {
    p.Dados.clear();
    p.Erro = Apelido + QStringLiteral(", o endereço [") + mostrado +
             QStringLiteral("] respondeu com mais dados que o aceito (mais de %1 MB).")
                 .arg(LimiteVisualizacaoBytes / (1024 * 1024));
    return p;
  }
  p.Figura = !QImage::fromData(p.Dados).isNull();
  return p;
}
