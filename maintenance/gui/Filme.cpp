/*
 * Runs one window class in two ways, as a player of idle films or as a picture viewer. For films,
 * ExibirFilme calls sorteiaFilme, which only sets the source; the player's status notices then
 * lead to tocaFilme when the film is loaded and back to sorteiaFilme when it ends. filme_ lets
 * those notices act and encerrado_ shuts them off for good once the film fails or the window is
 * closing. For pictures, PoeFoto has to come before DisplayFoto, which sizes the window from the
 * stored picture.
 */
#include "maintenance/gui/Filme.h"

#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QPixmap>
#include <QUrl>
#include <QVideoSink>
#include <QVideoWidget>

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "maintenance/gui/KvMidia.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"

TMktFilme::TMktFilme(QWidget* owner) : TForm(owner, QStringLiteral("MktFilme")) {
  setupUi(this);
  SetBorderStyle(bsNone);
  SetFormStyle(fsStayOnTop);
  SetCaption(QStringLiteral("Filme Exibido na Inatividade"));
  PnFilme->setVisible(false);
  PnFoto->setVisible(false);
  BtZoomMais->setVisible(false);
  BtZoomMenus->setVisible(false);

  // Comes before the first QMediaPlayer, because Qt Multimedia settles on its backend when it is
  // first used.
  EscolheBackendMidia();
  Media = new QMediaPlayer(this);
  Media->setObjectName(QStringLiteral("Media"));
  VideoFilme = new QVideoWidget(PnVeravovo);
  VideoFilme->setObjectName(QStringLiteral("VideoFilme"));
  LayoutVeravovo->addWidget(VideoFilme, 0, Qt::AlignLeft | Qt::AlignTop);
  Media->setVideoOutput(VideoFilme);
  connect(Media, &QMediaPlayer::mediaStatusChanged, this, kv::protegido([this](QMediaPlayer::MediaStatus) {
            MediaNotifyVeravovo();
          }));
  connect(Media, &QMediaPlayer::errorOccurred, this,
          kv::protegido([this](QMediaPlayer::Error, const QString& Erro) { falhaFilme(Erro); }));

  KeyPreview = true;
  OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  auto pedeSenha = [this](QObject* s, TShiftState sh, int x, int y) { PedeSenha(s, sh, x, y); };
  // Each of these widgets gets its own mouse moves, and the video covers the panel, so the handler
  // goes on all three.
  for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(PnVeravovo), static_cast<QWidget*>(VideoFilme)})
    kv::Eventos(w)->OnMouseMove = pedeSenha;
  OnClose = [this](QObject* s, TCloseAction& a) { FormCloseFoto(s, a); };
  CreateMidia();
}

void TMktFilme::CreateMidia() { AtualizaDataHoraServidor(); }

void TMktFilme::ExibirFilme() {
  // Replaces the close handler set by the constructor with the one that also stops the player.
  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
  filme_ = true;
  sorteiaFilme();
}

void TMktFilme::sorteiaFilme() {
  lugar_ = kv::filme::SorteiaLugar(Screen->Width(), Screen->Height(), PnFilme->width(), PnFilme->height(), Sorteia);
  const int numero = kv::filme::EscolheFilme(kv::filme::FilmesPresentes(), Sorteia);
  // Zero means that no film was found. The window is shown all the same and stays until a key or
  // the mouse closes it.
  if (numero == 0) {
    SetVisible(true);
    return;
  }
  if (!Media->isAvailable()) {
    falhaFilme(QStringLiteral("reprodutor de vídeo não disponível"));
    return;
  }
  // The same film again is opened anew.
  Media->setSource(QUrl());
  // Returns before the film is loaded; the window is placed and shown later, by tocaFilme. The
  // empty source set just before falls into the default case of the notices.
  Media->setSource(QUrl::fromLocalFile(CaminhoPrograma(kv::filme::ArquivoFilme(numero))));
}

void TMktFilme::MediaNotifyVeravovo() {
  if (!filme_ || encerrado_) return;
  switch (Media->mediaStatus()) {
    case QMediaPlayer::LoadedMedia:
      // Only a stopped player is started, so a repeated loaded notice does not begin a running
      // film again.
      if (Media->playbackState() == QMediaPlayer::StoppedState) tocaFilme();
      break;
    case QMediaPlayer::EndOfMedia:
      sorteiaFilme();
      break;
    case QMediaPlayer::InvalidMedia:
      // The error notice says why; a player that gives none still fails the film.
      if (Media->error() == QMediaPlayer::NoError) falhaFilme(QStringLiteral("arquivo de vídeo inválido"));
      break;
    default:
      break;
  }
}

void TMktFilme::tocaFilme() {
  duracao_ = Media->duration();
  // The size comes from the film's metadata, or else from the video sink. The window is fitted to
  // it before play, so the film does not start in a window of the wrong size.
  QSize video = Media->metaData().value(QMediaMetaData::Resolution).toSize();
  if (!video.isValid() || video.isEmpty()) video = Media->videoSink()->videoSize();
  if (!video.isValid() || video.isEmpty()) video = VideoFilme->size();  // not told: the panel's own size
  const kv::filme::JanelaFilme j =
      kv::filme::PosicionaFilme(lugar_, video.width(), video.height(), Screen->Width());
  VideoFilme->setFixedSize(video);
  PnFilme->setFixedSize(j.Largura, j.Altura);
  setFixedSize(j.Largura, j.Altura);
  move(j.Esquerda, j.Topo);
  PnFilme->setVisible(true);
  Media->play();
  SetVisible(true);
}

void TMktFilme::falhaFilme(const QString& Erro) {
  if (!filme_ || encerrado_) return;
  // Set before the message, so that a second notice about the same film neither opens another
  // message nor closes the window twice.
  encerrado_ = true;
  MostraMensagem(kv::filme::MensagemFalhaFilme(Erro), QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0,
                 0);
  Close();
}

void TMktFilme::paraFilme() {
  // Set before stop, whose status notices could otherwise start a film in a window that is
  // closing. Calling this twice does no harm, and that happens: the key and mouse handlers call
  // it, and then FormClose does.
  encerrado_ = true;
  Media->stop();
}

void TMktFilme::FormKeyDown(QObject*, int&, TShiftState) {
  paraFilme();
  Close();
}

// Ends the film at the first movement, without asking anything.
void TMktFilme::PedeSenha(QObject*, TShiftState, int, int) {
  paraFilme();
  Close();
}

void TMktFilme::FormClose(QObject*, TCloseAction& Acao) {
  paraFilme();
  AtualizaDataHoraServidor();
  Acao = caFree;
}

void TMktFilme::FormCloseFoto(QObject*, TCloseAction& Acao) { Acao = caFree; }

void TMktFilme::PoeFoto(const QImage& Foto) {
  // The label takes the picture's own size, so a large one scrolls instead of shrinking.
  ImFoto->setPixmap(QPixmap::fromImage(Foto));
  ImFoto->adjustSize();
}

void TMktFilme::DisplayFoto(const QString& Titulo) {
  // Undoes the film setup made by the constructor: without this, the first key or mouse move would
  // close the picture. filme_ stays false here, so player notices are ignored as well.
  OnClose = [this](QObject* s, TCloseAction& a) { FormCloseFoto(s, a); };
  // The picture stays while keys are pressed and the mouse moves over it.
  KeyPreview = false;
  OnKeyDown = nullptr;
  for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(PnVeravovo), static_cast<QWidget*>(VideoFilme)})
    kv::Eventos(w)->OnMouseMove = nullptr;
  SetCaption(Titulo);
  SetBorderStyle(bsSizeable);
  // Read from the label, so without an earlier PoeFoto the size would be that of an empty pixmap.
  const QSize foto = ImFoto->pixmap().size();
  const kv::filme::JanelaFoto j =
      kv::filme::TamanhoJanelaFoto(foto.width(), foto.height(), Screen->Width(), Screen->Height());
  RolagemFoto->setHorizontalScrollBarPolicy(j.RolaHorizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  RolagemFoto->setVerticalScrollBarPolicy(j.RolaVertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  PnFoto->setVisible(true);
  resize(j.Largura, j.Altura);
  SetPosition(poScreenCenter);
  Show();
}

void MostraFotoAmpliada(const QImage& Foto, const QString& Titulo) {
  // The pointer is not kept, because the close handler asks for caFree and the window frees
  // itself.
  auto* f = new TMktFilme();
  f->PoeFoto(Foto);
  f->DisplayFoto(Titulo);
}

void ExibeFilmeOcioso() {
  auto* f = new TMktFilme();
  f->ExibirFilme();
}
