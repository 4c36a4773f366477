#pragma once
// Picture files of the program: read by their content (whatever their
// extension says), measured, and written as BMP or JPEG. Picture columns hold
// BMP, always written by ImagemBmp. No widgets.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace kv::imagem {

// The ceiling of a picture file the user picks: above a camera's largest
// photo, so that a file chosen by mistake (a backup, a video) is refused before
// it is read whole into memory.
constexpr qint64 kLimiteArquivoImagem = qint64(32) << 20;

// The picture of the file, read by its content; a null image when the file is
// missing, larger than kLimiteArquivoImagem or holds no picture this program
// reads.
QImage LeImagem(const QString& Arquivo);
// The bytes of the picture file when it holds at most kLimiteArquivoImagem;
// empty when it cannot be opened, and empty with *Recusa ("o arquivo [..] tem
// 40 MB, acima do limite de 32 MB") when it is larger.
QByteArray BytesDaImagem(const QString& Arquivo, QString* Recusa = nullptr);
// The picture held in bytes (a picture column), read by content.
QImage ImagemDeBytes(const QByteArray& Bytes);
// The bytes of the picture as a BMP file: the one form picture columns hold.
QByteArray ImagemBmp(const QImage& Imagem);
// Writes the picture as BMP or as JPEG (quality 0 to 100); false on failure.
bool GravaBmp(const QImage& Imagem, const QString& Arquivo);
bool GravaJpeg(const QImage& Imagem, const QString& Arquivo, int Qualidade = 100);

}  // namespace kv::imagem
