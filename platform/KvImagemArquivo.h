#pragma once
// Picture files of the program: read by their content (whatever their
// extension says), measured, and written as BMP or JPEG. Picture columns hold
// BMP, always written by ImagemBmp. No widgets.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace kv::imagem {

// The picture of the file, read by its content; a null image when the file is
// missing or holds no picture this program reads.
QImage LeImagem(const QString& Arquivo);
// The picture held in bytes (a picture column), read by content.
QImage ImagemDeBytes(const QByteArray& Bytes);
// The bytes of the picture as a BMP file: the one form picture columns hold.
QByteArray ImagemBmp(const QImage& Imagem);
// Writes the picture as BMP or as JPEG (quality 0 to 100); false on failure.
bool GravaBmp(const QImage& Imagem, const QString& Arquivo);
bool GravaJpeg(const QImage& Imagem, const QString& Arquivo, int Qualidade = 100);

}  // namespace kv::imagem
