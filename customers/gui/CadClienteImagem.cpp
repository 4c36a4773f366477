// Picture files of the customer register converted to JPEG in memory.
#include "customers/gui/CadClienteImagem.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include "db/UntFuncoesSql_Lancamento.h"

namespace imagemcliente {

QByteArray JpegDoArquivo(const QString& Arquivo) {
  QFile f(Arquivo);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return JpegDaImagem(QImage::fromData(f.readAll()));  // the format from the content, not the name
}

QByteArray JpegDaImagem(const QImage& imagem) {
  if (imagem.isNull()) return {};
  QByteArray jpeg;
  QBuffer b(&jpeg);
  b.open(QIODevice::WriteOnly);
  if (!imagem.save(&b, "JPG", 100)) return {};
  return jpeg;
}

void GravaImagemCliente(TZConnection* Rede, qint64 Recno, bool Assinatura, const QByteArray& Jpeg) {
  ExecutaSqlLancamento(QStringLiteral("update cliente set ") +
                           (Assinatura ? QStringLiteral("assinatura") : QStringLiteral("foto")) +
                           QStringLiteral("=:i where recno=:r"),
                       {{QStringLiteral("i"), Jpeg.isEmpty() ? QVariant() : QVariant(Jpeg)},
                        {QStringLiteral("r"), Recno}},
                       Rede);
}

}  // namespace imagemcliente
