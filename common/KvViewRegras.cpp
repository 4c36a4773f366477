#include "common/KvViewRegras.h"

#include <QImage>

#include "platform/KvAbort.h"
#include "platform/KvHttpObtem.h"

namespace {
constexpr int TempoLimiteVisualizacaoMs = 20000;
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
    p.Dados = kv::obtemHttp(url.toString(), TempoLimiteVisualizacaoMs);
  } catch (const EKvErro& e) {
    p.Erro = Apelido + QStringLiteral(", não foi possível abrir o endereço [") + mostrado + QStringLiteral("]: ") +
             e.mensagem();
    return p;
  }
  p.Figura = !QImage::fromData(p.Dados).isNull();
  return p;
}
