// Picture files of the customer register converted to JPEG in memory.
#include "customers/gui/CadClienteImagem.h"

#include <QBuffer>
#include <QImage>

#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvImagemArquivo.h"
#include "platform/KvBancoQuery.h"

namespace imagemcliente {

QByteArray JpegDoArquivo(const QString& Arquivo, QString* Recusa) {
  // The format from the content, not the name; a file above the ceiling is
  // refused before it is read whole.
  const QByteArray bytes = kv::imagem::BytesDaImagem(Arquivo, Recusa);
  return bytes.isEmpty() ? QByteArray() : JpegDaImagem(QImage::fromData(bytes));
}

QByteArray JpegDaImagem(const QImage& imagem) {
  if (imagem.isNull()) return {};
  QByteArray jpeg;
  QBuffer b(&jpeg);
  b.open(QIODevice::WriteOnly);
  if (!imagem.save(&b, "JPG", 100)) return {};
  return jpeg;
}

bool GravaImagemCliente(TZConnection* Rede, qint64 Recno, bool Assinatura, const QByteArray& Jpeg) {
  // The customer's row read under lock in the posting that writes the picture:
  // one another workstation deleted since the register showed it takes none,
  // and the caller says so instead of telling it saved.
  bool existe = false;
  ExecutaLancamento(
      [&] {
        TZQuery linha(Rede);
        AbreConsultaParametros(&linha, Rede, QStringLiteral("select recno from cliente where recno=:r for update"),
                               {{QStringLiteral("r"), Recno}});
        existe = !linha.IsEmpty();
        if (!existe) return;
        ExecutaSqlLancamento(QStringLiteral("update cliente set ") +
                                 (Assinatura ? QStringLiteral("assinatura") : QStringLiteral("foto")) +
                                 QStringLiteral("=:i where recno=:r"),
                             {{QStringLiteral("i"), Jpeg.isEmpty() ? QVariant() : QVariant(Jpeg)},
                              {QStringLiteral("r"), Recno}},
                             Rede);
      },
      Rede);
  return existe;
}

}  // namespace imagemcliente
