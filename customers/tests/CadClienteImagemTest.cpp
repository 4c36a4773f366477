// A picture file loaded into the customer register is stored as JPEG whatever
// its name says, and no work file is left behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "customers/gui/CadClienteImagem.h"
#include "platform/KvImagemArquivo.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

TEST(CadClienteImagem, BitmapGravadoComoJpegPeloConteudo) {
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  p.executa("delete from cliente");
  p.executa("insert into cliente (recno,id_cliente,fantasia) values (1,10,'ANA')");
  QTemporaryDir d;
  QImage img(8, 6, QImage::Format_RGB32);
  img.fill(Qt::red);
  // A bitmap with a JPEG name, and a JPEG with a bitmap name.
  ASSERT_TRUE(img.save(d.filePath("foto.jpg"), "BMP"));
  ASSERT_TRUE(img.save(d.filePath("FOTO2.BMP"), "JPG"));
  for (const char* nome : {"foto.jpg", "FOTO2.BMP"}) {
    const QByteArray jpeg = imagemcliente::JpegDoArquivo(d.filePath(nome));
    ASSERT_TRUE(jpeg.startsWith("\xFF\xD8\xFF")) << nome;
    imagemcliente::GravaImagemCliente(p.rede(), 1, QString(nome) == "FOTO2.BMP", jpeg);
  }
  EXPECT_EQ(p.valor("select concat(hex(left(foto,3)),'|',hex(left(assinatura,3))) from cliente"), "FFD8FF|FFD8FF");
  EXPECT_EQ(QDir(d.path()).entryList(QDir::Files).size(), 2);  // no work files

  QFile t(d.filePath("texto.jpg"));
  ASSERT_TRUE(t.open(QIODevice::WriteOnly));
  t.write("não é imagem");
  t.close();
  EXPECT_TRUE(imagemcliente::JpegDoArquivo(d.filePath("texto.jpg")).isEmpty());
  imagemcliente::GravaImagemCliente(p.rede(), 1, false, {});
  EXPECT_EQ(p.valor("select foto is null from cliente"), "1");
}

// A picture file above the ceiling (a JPEG padded past it) is refused by its
// size, naming the file, before it is read whole; one at the ceiling is read.
TEST(CadClienteImagem, ArquivoAcimaDoLimiteRecusado) {
  QTemporaryDir d;
  QImage img(8, 6, QImage::Format_RGB32);
  img.fill(Qt::blue);
  struct Caso {
    const char* nome;
    qint64 tamanho;
    bool recusa;
  } casos[] = {{"limite.jpg", kv::imagem::kLimiteArquivoImagem, false},
               {"acima.jpg", kv::imagem::kLimiteArquivoImagem + 1, true}};
  for (const Caso& c : casos) {
    const QString arquivo = d.filePath(c.nome);
    ASSERT_TRUE(img.save(arquivo, "JPG"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::Append));
    ASSERT_TRUE(f.resize(c.tamanho));
    f.close();
    QString recusa = QStringLiteral("antes");
    const QByteArray jpeg = imagemcliente::JpegDoArquivo(arquivo, &recusa);
    EXPECT_EQ(jpeg.isEmpty(), c.recusa) << c.nome;
    EXPECT_EQ(recusa, c.recusa ? QStringLiteral("o arquivo [") + arquivo +
                                     QStringLiteral("] tem 32,1 MB, acima do limite de 32 MB")
                               : QString())
        << c.nome;
  }
}

}  // namespace
