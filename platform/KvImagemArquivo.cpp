#include "platform/KvImagemArquivo.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

#include "platform/KvLeArquivo.h"

namespace kv::imagem {

namespace {

QImage Le(QImageReader& leitor) {
  leitor.setDecideFormatFromContent(true);
  leitor.setAutoTransform(true);
  return leitor.read();
}

}  // namespace

QByteArray BytesDaImagem(const QString& Arquivo, QString* Recusa) {
  if (Recusa) Recusa->clear();
  QFile f(Arquivo);
  if (!f.open(QIODevice::ReadOnly)) return {};
  qint64 tamanho = 0;
  const std::optional<QByteArray> lido = LeAteOLimite(f, kLimiteArquivoImagem, &tamanho);
  if (!lido) {
    if (Recusa) *Recusa = TextoAcimaDoLimite(Arquivo, tamanho, kLimiteArquivoImagem);
    return {};
  }
  return *lido;
}

QImage LeImagem(const QString& Arquivo) {
  const QByteArray bytes = BytesDaImagem(Arquivo);
  return bytes.isEmpty() ? QImage() : ImagemDeBytes(bytes);
}

QImage ImagemDeBytes(const QByteArray& Bytes) {
  QBuffer b;
  b.setData(Bytes);
  b.open(QIODevice::ReadOnly);
  QImageReader leitor(&b);
  return Le(leitor);
}

QByteArray ImagemBmp(const QImage& Imagem) {
  QByteArray bytes;
  if (Imagem.isNull()) return bytes;
  QBuffer b(&bytes);
  b.open(QIODevice::WriteOnly);
  // BMP keeps no transparency worth keeping here: flatten to 24-bit RGB.
  Imagem.convertToFormat(QImage::Format_RGB888).save(&b, "BMP");
  return bytes;
}

bool GravaBmp(const QImage& Imagem, const QString& Arquivo) {
  if (Imagem.isNull()) return false;
  QImageWriter w(Arquivo, "BMP");
  return w.write(Imagem.convertToFormat(QImage::Format_RGB888));
}

bool GravaJpeg(const QImage& Imagem, const QString& Arquivo, int Qualidade) {
  if (Imagem.isNull()) return false;
  QImageWriter w(Arquivo, "JPEG");
  w.setQuality(Qualidade);
  return w.write(Imagem.convertToFormat(QImage::Format_RGB888));
}

}  // namespace kv::imagem
