#pragma once
// A picture file loaded into the customer register: read by its content (a
// bitmap named ".jpg", a JPEG named ".BMP"), converted to JPEG in memory at
// quality 100; no work file is written and the clipboard is left alone.
#include <QByteArray>
#include <QString>

class QImage;
class TZConnection;

namespace imagemcliente {

// The JPEG of the picture file; empty when the file holds no picture, and
// empty with *Recusa (its size and the ceiling) when it is too large to read.
QByteArray JpegDoArquivo(const QString& Arquivo, QString* Recusa = nullptr);
// The JPEG of a picture (a pasted one); empty for none.
QByteArray JpegDaImagem(const QImage& Imagem);
// Stores the picture (empty: erased) in the customer's foto or assinatura at
// once; false, with nothing written, when the customer's row no longer exists.
bool GravaImagemCliente(TZConnection* Rede, qint64 Recno, bool Assinatura, const QByteArray& Jpeg);

}  // namespace imagemcliente
