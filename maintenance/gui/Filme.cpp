#include "maintenance/gui/Filme.h"

#include <QPixmap>

#include "maintenance/FilmeRegras.h"

TMktFilme::TMktFilme(QWidget* owner) : TForm(owner, QStringLiteral("MktFilme")) {
  setupUi(this);
  SetBorderStyle(bsNone);
  SetFormStyle(fsStayOnTop);
  SetCaption(QStringLiteral("Filme Exibido na Inatividade"));
  PnFilme->setVisible(false);
  PnFoto->setVisible(false);
  BtZoomMais->setVisible(false);
  BtZoomMenus->setVisible(false);
  OnClose = [](QObject*, TCloseAction& Acao) { Acao = caFree; };
}

void TMktFilme::PoeFoto(const QImage& Foto) {
  ImFoto->setPixmap(QPixmap::fromImage(Foto));
  ImFoto->adjustSize();
}

void TMktFilme::DisplayFoto(const QString& Titulo) {
  SetCaption(Titulo);
  SetBorderStyle(bsSizeable);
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
  auto* f = new TMktFilme();
  f->PoeFoto(Foto);
  f->DisplayFoto(Titulo);
}
