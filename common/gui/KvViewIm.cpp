#include "common/gui/KvViewIm.h"

#include <QUrl>

TKvView* KvView = nullptr;

TKvView::TKvView(QWidget* owner) : TForm(owner, QStringLiteral("KvView")) {
  setupUi(this);
  SetBorderStyle(bsSizeable);
  SetFormStyle(fsStayOnTop);
  SetPosition(poScreenCenter);
  KeyPreview = true;
  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
  OnKeyPress = [this](QObject* s, QChar& k) { KeyPress(s, k); };
  BtZoomMenos->OnClick = [this](QObject* s) { BtZoomMenosClick(s); };
  BtSaida->OnClick = [this](QObject* s) { BtSaidaClick(s); };
  KvView = this;
  FormCreate(this);
}

TKvView::~TKvView() {
  if (KvView == this) KvView = nullptr;
}

void TKvView::FormCreate(QObject*) { resize(Screen->Width() * 80 / 100, Screen->Height() * 80 / 100); }

void TKvView::Executar(const QString& Modo, const QString& Endereco) {
  if (Modo != QLatin1String("web")) return;
  const QUrl url = QUrl::fromUserInput(Endereco);
  // Only pages of this machine: the viewer fetches nothing from the network.
  if (url.isLocalFile()) Web1->setSource(url);
  PnWeb1->setVisible(true);
  ShowModal();
}

void TKvView::FormClose(QObject*, TCloseAction& Action) { Action = caFree; }

void TKvView::KeyPress(QObject*, QChar& Key) {
  if (Key == QChar(27)) Close();
}

void TKvView::BtZoomMenosClick(QObject*) { Close(); }

void TKvView::BtSaidaClick(QObject*) { Close(); }
