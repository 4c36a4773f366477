#include "common/gui/KvViewIm.h"

#include <QImage>
#include <QTextDocument>
#include <QUrl>

#include "common/KvViewRegras.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"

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
  const PaginaVisualizada p = PaginaParaVisualizar(SessaoDoPrograma().Apelido(), Endereco);
  if (!p.Erro.isEmpty()) {
    MostraMensagem(p.Erro, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  if (!p.Local.isEmpty()) {
    Web1->setSource(p.Local);
  } else if (p.Figura) {
    // A picture of the web, shown whole from memory.
    QImage figura;
    figura.loadFromData(p.Dados);
    Web1->document()->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("kv:figura")), figura);
    Web1->setHtml(QStringLiteral("<img src=\"kv:figura\">"));
  } else {
    // A page of the web as text: its scripts never run and nothing it names is fetched.
    Web1->setHtml(QString::fromUtf8(p.Dados));
  }
  PnWeb1->setVisible(true);
  ShowModal();
}

void TKvView::FormClose(QObject*, TCloseAction& Action) { Action = caFree; }

void TKvView::KeyPress(QObject*, QChar& Key) {
  if (Key == QChar(27)) Close();
}

void TKvView::BtZoomMenosClick(QObject*) { Close(); }

void TKvView::BtSaidaClick(QObject*) { Close(); }
