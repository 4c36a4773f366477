/*
 * Takes a picture from a file dialog or a given path, checks it and delivers it to a folder, a
 * dataset column or the FTP server. The three Salvar methods share the same early steps: LeFoto
 * decodes the file and shows its own notice on failure, then Confere turns a refusal text into a
 * message and false. Nothing is written before the checks that apply have passed. JanelaMinimizada
 * holds the calling form minimised for the scope in which the dialog is used.
 */
#include "common/gui/KvFoto.h"

#include <QFileInfo>
#include <QImage>

#include "common/KvFotoRegras.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Arquivos.h"
#include "common/gui/KvTransfer.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvBancoDataSet.h"
#include "platform/KvDialogo.h"
#include "platform/KvImagemArquivo.h"
#include "platform/gui/KvControlesDb.h"

namespace {

const QString Titulo = QStringLiteral("Adicionar foto em arquivo");

void Avisa(const QString& Texto) {
  MostraMensagem(Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
}

// Minimises the calling form while the dialog is open and sets it back to the
// caller's state on every way out.
class JanelaMinimizada {
public:
  // The form may be null, in which case both ends do nothing. The state to return to comes from
  // the caller and is not read from the form.
  JanelaMinimizada(TForm* f, TWindowState estado) : f_(f), estado_(estado) {
    if (f_) f_->SetWindowState(wsMinimized);
  }
  ~JanelaMinimizada() {
    if (f_) f_->SetWindowState(estado_);
  }

private:
  TForm* f_;
  TWindowState estado_;
};

// The picture of the file; the size notice when it is too large to be a
// picture, the format notice when it holds none.
bool LeFoto(const QString& Arquivo, QImage& Imagem) {
  // Two failures are told apart: a refusal text from BytesDaImagem, which stops before decoding,
  // and bytes that decode to a null image. In both cases Imagem is left null and the user has
  // already been told, so callers just return.
  QString recusa;
  const QByteArray bytes = kv::imagem::BytesDaImagem(CaminhoSistema(Arquivo), &recusa);
  if (!recusa.isEmpty()) {
    Imagem = QImage();
    Avisa(SessaoDoPrograma().Apelido() + QStringLiteral(", ") + recusa + QStringLiteral(". Verifique !!!"));
    return false;
  }
  Imagem = kv::imagem::ImagemDeBytes(bytes);
  if (Imagem.isNull()) {
    Avisa(kv::foto::AvisoFormato(SessaoDoPrograma().Apelido()));
    return false;
  }
  return true;
}

// An empty text means accepted. Any other text is shown and becomes false, which lets callers
// write a check and its message as one condition.
bool Confere(const QString& Recusa) {
  if (Recusa.isEmpty()) return true;
  Avisa(Recusa);
  return false;
}

// Puts the picture into the column of the control's dataset, as BMP.
void GuardaNaColuna(TDataSet* Consulta, TDBImage* Imagem, const QImage& Foto, bool Aplica, bool Posta) {
  // A row already being edited or inserted keeps its state; calling Edit is needed just for a
  // dataset that is in neither.
  if (Consulta->State() != dsEdit && Consulta->State() != dsInsert) Consulta->Edit();
  Imagem->Field()->SetAsBytes(kv::imagem::ImagemBmp(Foto));
  // Without the post the row stays open with the new bytes in its field, for the caller's screen
  // to save or cancel.
  if (!Posta) return;
  Consulta->Post();
  // Applying comes after the post, because a cached row must be posted before its change can be
  // sent on.
  if (Aplica && Consulta->CachedUpdates()) Consulta->ApplyUpdates();
}

QString PastaImagensTemporarias() { return CaminhoPrograma(QStringLiteral("\\tmp\\img\\")); }

}  // namespace

QString TFrmKvFoto::FiltroFotos() {
  return QStringLiteral("JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmap (*.Bmp)|*.bmp");
}

bool TFrmKvFoto::SalvarFotoHD(TForm* Formulario, TWindowState EstadoJanela, const QString& NomeArquivo, int LarguraMax,
                              int AlturaMax, const QString& Pasta) {
  // Lives until the method returns, so refusal messages also appear while the form is still
  // minimised.
  JanelaMinimizada janela(Formulario, EstadoJanela);
  const QString escolhido = kv::DialogoAbrirArquivo(Titulo, FiltroFotos());
  if (escolhido.isEmpty() || !QFileInfo::exists(CaminhoSistema(escolhido))) return false;
  QImage foto;
  if (!LeFoto(escolhido, foto)) return false;
  if (!Confere(kv::foto::ConfereLimites(SessaoDoPrograma().Apelido(), foto.size(), LarguraMax, AlturaMax)))
    return false;
  // The parts are joined as they are: Pasta must end with its separator. "C:\fotos\" and "12" give
  // "C:\fotos\12.jpg".
  const QString destino = Pasta + NomeArquivo + QStringLiteral(".jpg");
  // A bitmap has to be encoded again to match the .jpg name. A file of another name goes to
  // CopiaArquivo without being encoded again here, so a JPEG loses no quality.
  if (kv::foto::NomeDeBitmap(escolhido)) {
    if (kv::imagem::GravaJpeg(foto, CaminhoSistema(destino))) return true;
    Avisa(QStringLiteral("Não foi possível fazer a cópia do arquivo (") + escolhido + QStringLiteral(") para (") +
          destino + u')');
    return false;
  }
  return CopiaArquivo(escolhido, destino);
}

bool TFrmKvFoto::SalvarFotoBanco(TForm* Formulario, TWindowState EstadoJanela, TDataSet* Consulta, TDBImage* Imagem,
                                 int LarguraMax, int AlturaMax, const QString& Arquivo, bool Exato) {
  QImage foto;
  if (Arquivo.isEmpty()) {
    JanelaMinimizada janela(Formulario, EstadoJanela);
    const QString escolhido = kv::DialogoAbrirArquivo(Titulo, FiltroFotos());
    if (escolhido.isEmpty() || !QFileInfo::exists(CaminhoSistema(escolhido))) return false;
    if (!LeFoto(escolhido, foto)) return false;
    const bool bitmap = kv::foto::NomeDeBitmap(escolhido);
    // Exato binds bitmaps alone; a JPEG chosen with Exato set is still held to the maximum limits.
    if (bitmap && Exato) {
      if (!Confere(kv::foto::ConfereTamanhoExato(SessaoDoPrograma().Apelido(), foto.size(), LarguraMax, AlturaMax)))
        return false;
    } else if (!Confere(kv::foto::ConfereLimites(SessaoDoPrograma().Apelido(), foto.size(), LarguraMax, AlturaMax))) {
      return false;
    }
    // The name decides here, even though the file was already read as a picture: with neither
    // extension it is refused, and Confere shows the notice and gives false.
    if (!bitmap && !kv::foto::NomeDeJpeg(escolhido))
      return Confere(kv::foto::AvisoFormato(SessaoDoPrograma().Apelido()));
    if (!Consulta || !Imagem) return false;
    // The fourth argument is the bitmap flag: cached updates are applied here for a bitmap, while
    // a JPEG is posted and its cached update stays pending.
    GuardaNaColuna(Consulta, Imagem, foto, bitmap, PostaConsulta);
    return true;
  }
  // With a file: only the limits apply, and the calling form is left alone.
  QString origem = Arquivo;
  // Without a dataset the dialog offers a replacement. Cancelling keeps Arquivo as the source, so
  // that file itself is read, checked and written again.
  if (!Consulta) {
    const QString filtro = kv::foto::NomeDeBitmap(Arquivo) ? QStringLiteral("Bitmap (*.Bmp)|*.bmp") : FiltroFotos();
    const QString escolhido = kv::DialogoAbrirArquivo(Titulo, filtro);
    if (!escolhido.isEmpty()) origem = escolhido;
  }
  if (!LeFoto(origem, foto)) return false;
  if (!Confere(kv::foto::ConfereLimites(SessaoDoPrograma().Apelido(), foto.size(), LarguraMax, AlturaMax)))
    return false;
  if (Consulta) {
    if (!Imagem) return false;
    GuardaNaColuna(Consulta, Imagem, foto, true, PostaConsulta);
    return true;
  }
  // The name of Arquivo, not that of the file picked, decides both the format and the destination.
  const bool gravou = kv::foto::NomeDeBitmap(Arquivo)
                          ? kv::imagem::GravaBmp(foto, CaminhoSistema(Arquivo))
                          : kv::imagem::GravaJpeg(foto, CaminhoSistema(kv::foto::NomeJpegDoBitmap(Arquivo)));
  if (!gravou) Avisa(QStringLiteral("Não foi possível gravar o arquivo (") + Arquivo + QStringLiteral(") !!!"));
  return gravou;
}

bool TFrmKvFoto::SalvarFotoWeb(TForm* Formulario, TWindowState EstadoJanela, const QString& NomeDestino, int LarguraMax,
                               int AlturaMax, const QString& PastaFtp, const QString& Arquivo) {
  const QString pasta = PastaImagensTemporarias();
  CriaPasta(pasta);
  const QString destino = pasta + NomeDestino;
  QImage foto;
  // A given Arquivo skips the dialog, the minimising and the size limits; it just has to be
  // readable as a picture.
  if (Arquivo.isEmpty()) {
    JanelaMinimizada janela(Formulario, EstadoJanela);
    const QString escolhido = kv::DialogoAbrirArquivo(Titulo, FiltroFotos());
    if (escolhido.isEmpty() || !QFileInfo::exists(CaminhoSistema(escolhido))) return true;
    if (!LeFoto(escolhido, foto)) return false;
    if (!Confere(kv::foto::ConfereLimites(SessaoDoPrograma().Apelido(), foto.size(), LarguraMax, AlturaMax)))
      return false;
  } else if (!LeFoto(Arquivo, foto)) {
    return false;
  }
  // The JPEG must be complete on disk first, because EnviaFtp reads it back from this folder by
  // name.
  if (!kv::imagem::GravaJpeg(foto, destino)) {
    Avisa(QStringLiteral("Não foi possível gravar o arquivo (") + destino + QStringLiteral(") !!!"));
    return false;
  }
  return EnviaFtp(pasta, PastaFtp, NomeDestino, QString());
}
