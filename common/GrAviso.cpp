/*
 * Shows notices in one box that is reused while it stays open. ApresentaAviso looks for an open
 * box, keeps, closes or replaces it according to the request's kind, and hands the line to
 * Pergunta, which dresses the box and shows it. The answer travels in the hidden Resposta edit:
 * Pergunta resets it to "NAO", the Sim button or a countdown that runs out on it writes "SIM", and
 * ApresentaAviso reads it back. The widgets are placed by alinha, which runs both from Pergunta
 * and on each resize.
 */
#include "common/GrAviso.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include "common/UntFuncoesGenericasForm.h"
#include "platform/gui/KvControlesGauge.h"
#include "platform/KvAbort.h"
#include "platform/gui/KvCorGui.h"
#include "platform/KvDialogo.h"
#include "platform/KvTimer.h"

// Follows the last call of ApresentaAviso: the box it used, or null when it closed the box with
// "x" or could build none. The search for an open box goes through Screen and does not read this
// pointer.
TFrmAviso* FrmAviso = nullptr;

namespace {
QFrame* painel(QWidget* pai, const QString& nome) {
  auto* p = new QFrame(pai);
  p->setObjectName(nome);
  // Without a background fill of its own the panel would show its parent through, and the colour
  // set by pinta would not be seen.
  p->setAutoFillBackground(true);
  return p;
}

TButton* botao(QWidget* pai, const QString& nome, const QString& caption, int resultado) {
  auto* b = new TButton(pai, caption, resultado);
  b->setObjectName(nome);
  b->resize(98, 39);
  b->setFont(kv::Fonte(QStringLiteral("Comic Sans MS"), 16, true));
  // Hidden from the start: Pergunta shows the buttons its kind needs, and FormClose hides them
  // again.
  b->hide();
  return b;
}

void pinta(QWidget* w, TColor cor) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, kv::CorQt(cor));
  w->setPalette(p);
}


// The notice box open now: the form named "FrmAviso" among the open forms.
TFrmAviso* avisoAberto() {
  // The cast confirms the type, so a form of another class that bears the same name is passed
  // over.
  for (TForm* f : Screen->ListaForms())
    if (f->Name().compare(QLatin1String("FrmAviso"), Qt::CaseInsensitive) == 0)
      if (auto* a = dynamic_cast<TFrmAviso*>(f)) return a;
  return nullptr;
}
}  // namespace

TFrmAviso::TFrmAviso(QWidget* owner) : TForm(owner, QStringLiteral("FrmAviso")) {
  SetCaption(QStringLiteral("Aviso"));
  SetBorderStyle(bsNone);
  SetFormStyle(fsStayOnTop);
  SetPosition(poScreenCenter);
  resize(812, 310);

  TempoResposta = new TTimer(this, 1000, false);
  Resposta = new QLineEdit(this);
  Resposta->setObjectName(QStringLiteral("Resposta"));
  Resposta->hide();
  PnMensagem = new QFrame(this);
  PnMensagem->setObjectName(QStringLiteral("PnMensagem"));
  PnMensagem->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  PnMensagem->setLineWidth(3);
  PnMensagem->resize(690, 202);
  PnMensagem->hide();
  Exclamacao = new QLabel(PnMensagem);
  Exclamacao->setObjectName(QStringLiteral("Exclamacao"));
  Exclamacao->setScaledContents(true);
  Exclamacao->setAlignment(Qt::AlignCenter);
  Exclamacao->resize(318, Exclamacao->height());
  Panel1 = new QFrame(PnMensagem);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  PnTop = painel(Panel1, QStringLiteral("PnTop"));
  PnLeft = painel(Panel1, QStringLiteral("PnLeft"));
  PnRight = painel(Panel1, QStringLiteral("PnRight"));
  MemoMensagem = new QPlainTextEdit(Panel1);
  MemoMensagem->setObjectName(QStringLiteral("MemoMensagem"));
  MemoMensagem->setFrameShape(QFrame::NoFrame);
  MemoMensagem->setReadOnly(true);
  // The text takes no focus, like the "x" button below, so the keyboard stays with the answer
  // buttons.
  MemoMensagem->setFocusPolicy(Qt::NoFocus);
  MemoMensagem->setFont(kv::Fonte(QStringLiteral("Arial"), 15, true));
  PnResposta = painel(Panel1, QStringLiteral("PnResposta"));
  PnResposta->resize(PnResposta->width(), 47);
  PnResposta->hide();
  BtSim = botao(PnResposta, QStringLiteral("BtSim"), QStringLiteral("&Sim"), mrYes);
  BtNao = botao(PnResposta, QStringLiteral("BtNao"), QStringLiteral("&Não"), mrNo);
  BtOk = botao(PnResposta, QStringLiteral("BtOk"), QStringLiteral("Ok"), mrOk);
  BtSim->SetDefault(true);
  BtNao->SetCancel(true);
  BtOk->SetDefault(true);
  setTabOrder(BtSim, BtNao);
  setTabOrder(BtNao, BtOk);
  Btx1 = new QPushButton(QStringLiteral("x"), PnMensagem);
  Btx1->setObjectName(QStringLiteral("Btx1"));
  Btx1->setGeometry(3, 3, 18, 18);
  Btx1->setFocusPolicy(Qt::NoFocus);
  PnProDisplay = painel(Panel1, QStringLiteral("PnProDisplay"));
  PnProDisplay->hide();
  ProDisplay = new TGauge(PnProDisplay, gkPie);
  ProDisplay->setObjectName(QStringLiteral("ProDisplay"));
  ProDisplay->SetBackColor(clWhite);
  ProDisplay->SetForeColor(6569500);

  OnShow = [this](QObject* s) { FormShow(s); };
  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
  OnResize = [this](QObject*) { alinha(); };
  BtSim->OnClick = [this](QObject* s) { BtSimClick(s); };
  BtNao->OnClick = [this](QObject* s) { BtNaoClick(s); };
  BtOk->OnClick = [this](QObject* s) { BtOkClick(s); };
  connect(Btx1, &QPushButton::clicked, this, kv::protegido([this](bool) { Btx1Click(Btx1); }));
  TempoResposta->OnTimer = [this](QObject* s) { TempoRespostaTimer(s); };
  for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(Exclamacao), static_cast<QWidget*>(BtSim),
                     static_cast<QWidget*>(BtNao), static_cast<QWidget*>(BtOk)})
    kv::Eventos(w)->OnMouseMove = [this](QObject* s, TShiftState sh, int x, int y) { MouseMove(s, sh, x, y); };
  // Runs last because AjustaResolucao and FundoAleatorio work on widgets that must already exist.
  FormCreate(this);
}

TFrmAviso::~TFrmAviso() {
  // Cleared only when it still points here: with kind "ok" ApresentaAviso may already have stored
  // the replacement box, which the end of the old one must not erase.
  if (FrmAviso == this) FrmAviso = nullptr;
}

void TFrmAviso::FormCreate(QObject*) {
  AjustaResolucao(this);
  FundoAleatorio(Exclamacao);
}

// Alignment: the message panel fills the box; in it the picture at the left and
// Panel1 in the rest; in Panel1 the margins, the button row at the bottom and the
// text in the middle.
void TFrmAviso::alinha() {
  // A hidden panel keeps its own size, because Pergunta reads that size to set the one of a new
  // box; stretching the panel earlier would lose it.
  if (!PnMensagem->isHidden()) PnMensagem->setGeometry(rect());
  const QRect dentro = PnMensagem->contentsRect();
  int esquerda = dentro.x();
  if (kv::Visivel(Exclamacao)) {
    Exclamacao->setGeometry(dentro.x(), dentro.y(), Exclamacao->width(), dentro.height());
    esquerda += Exclamacao->width();
  }
  // QRect::right() is the last pixel inside, hence the + 1. With the constructor's sizes, a 690
  // wide box and a frame of 3 give right() = 686; the picture of 318 puts esquerda at 321, so
  // Panel1 gets 687 - 321 = 366.
  Panel1->setGeometry(esquerda, dentro.y(), std::max(0, dentro.right() + 1 - esquerda), dentro.height());
  const int w = Panel1->width(), h = Panel1->height();
  // The row's height is taken from the text only while the row shows: of 196 pixels inside the
  // frame the memo gets 196 - 5 - 47 = 144 with the row and 191 without it.
  const int hr = kv::Visivel(PnResposta) ? PnResposta->height() : 0;
  PnTop->setGeometry(0, 0, w, 5);
  PnResposta->setGeometry(0, h - PnResposta->height(), w, PnResposta->height());
  PnLeft->setGeometry(0, 5, 5, h - 5 - hr);
  PnRight->setGeometry(w - 5, 5, 5, h - 5 - hr);
  MemoMensagem->setGeometry(5, 5, std::max(0, w - 10), std::max(0, h - 5 - hr));
  // Only the vertical place is set here, (47 - 39) / 2 = 4 at the constructor's sizes; the
  // horizontal one belongs to Pergunta.
  const int topo = std::max(0, (PnResposta->height() - BtOk->height()) / 2);
  for (QWidget* b : {static_cast<QWidget*>(BtSim), static_cast<QWidget*>(BtNao), static_cast<QWidget*>(BtOk)})
    b->move(b->x(), topo);
  Btx1->raise();
}

void TFrmAviso::Pergunta(const QString& Texto, const QString&, const QString& Tipo, int, TColor CorFundo,
                         TColor CorFonte, int, int Tempo) {
  // An empty memo marks a box that has taken no text yet. Colours and size are set at that point
  // alone; later lines are appended in the colours of the first.
  const bool novo = MemoMensagem->document()->isEmpty();
  // Each call replaces the seconds left, so a further line in the same box starts its own count.
  contagem_ = Tempo;
  if (contagem_ > 0) TempoResposta->SetEnabled(true);
  // Set before the box shows, so closing it by "x" or Ok leaves "NAO" as the answer.
  Resposta->setText(QStringLiteral("NAO"));
  if (novo) {
    QPalette pm = MemoMensagem->palette();
    pm.setColor(QPalette::Base, kv::CorQt(CorFundo));
    pm.setColor(QPalette::Text, kv::CorQt(CorFonte));
    MemoMensagem->setPalette(pm);
    resize(PnMensagem->size());
    for (QWidget* w : {static_cast<QWidget*>(PnLeft), static_cast<QWidget*>(PnRight), static_cast<QWidget*>(PnTop),
                       static_cast<QWidget*>(PnResposta)})
      pinta(w, CorFundo);
    PnMensagem->show();
  }
  MemoMensagem->appendPlainText(Texto);

  BtSim->move((width() - BtSim->width() - BtNao->width()) / 2, BtSim->y());
  BtNao->move(BtSim->x() + BtSim->width() + 12, BtNao->y());

  if (Tipo.toUpper() == QLatin1String("OK") || Tipo == QLatin1String("ERRO")) {
    Exclamacao->show();
    BtOk->move((PnResposta->width() - BtOk->width()) / 2, BtOk->y());
    BtOk->show();
    PnResposta->show();
  } else if (Tipo == QLatin1String("ERRO1")) {
    Exclamacao->show();
    BtNao->show();
    BtSim->show();
  }
  alinha();
  // The Ok button is centred a second time because alinha has only now given the row its final
  // width: in a row of 366 it goes to (366 - 98) / 2 = 134.
  if (PnResposta->width() > 0 && kv::Visivel(BtOk)) BtOk->move((PnResposta->width() - BtOk->width()) / 2, BtOk->y());

  // The caller goes on at once, so ApresentaAviso returns the "NAO" set above while the box
  // remains on the screen.
  if (Tipo == QLatin1String("+")) {
    if (!isVisible()) Show();
    return;
  }
  // A status box already open on the screen becomes the modal notice.
  if (isVisible()) hide();
  ShowModal();
}

void TFrmAviso::FormShow(QObject*) {
  BringToFront();
  // Não takes the focus when it is offered, so the affirmative answer has to be chosen.
  if (!PnMensagem->isHidden() && kv::Visivel(BtNao)) BtNao->setFocus();
}

void TFrmAviso::FormClose(QObject*, TCloseAction& Action) {
  kv::ReiniciaOcioso();
  // Stopped here so that no later tick works on a box that is already closing; caFree then gives
  // the form up, and the next notice needs a new one.
  TempoResposta->SetEnabled(false);
  BtSim->hide();
  BtNao->hide();
  BtOk->hide();
  Action = caFree;
}

// Only records the answer and does not call Close, unlike BtOkClick; the button carries the mrYes
// result given to it in the constructor.
void TFrmAviso::BtSimClick(QObject*) { Resposta->setText(QStringLiteral("SIM")); }

void TFrmAviso::BtNaoClick(QObject*) { Resposta->setText(QStringLiteral("NAO")); }

void TFrmAviso::BtOkClick(QObject*) {
  Screen->SetCursor(crDefault);
  Close();
}

void TFrmAviso::Btx1Click(QObject*) { Close(); }

void TFrmAviso::MouseMove(QObject*, TShiftState, int, int) { kv::ReiniciaOcioso(); }

// One tick a second, with the caption written before the count goes down. With Tempo 3 the ticks
// show 3, 2, 1 and 0, and the box closes on the fourth. When Sim is showing, running out answers
// "SIM"; with Ok alone the answer stays "NAO". With neither button the count goes on down and the
// box stays open.
void TFrmAviso::TempoRespostaTimer(QObject*) {
  if (kv::Visivel(BtSim)) {
    BtSim->setText(QStringLiteral("&Sim [ %1 seg ]").arg(contagem_));
    if (contagem_ <= 0) {
      BtSim->setFocus();
      Resposta->setText(QStringLiteral("SIM"));
      Close();
      return;
    }
  }
  if (kv::Visivel(BtOk)) {
    BtOk->setText(QStringLiteral("Ok [ %1 seg ]").arg(contagem_));
    if (contagem_ <= 0) {
      BtOk->setFocus();
      Screen->SetCursor(crDefault);
      Close();
      return;
    }
  }
  --contagem_;
}

QString ApresentaAviso(const kv::PedidoAviso& p) {
  TFrmAviso* aviso = avisoAberto();
  // With no box open one is built for every kind, even "x", which then returns further down
  // without showing it. A constructor that throws leaves aviso null instead of passing the error
  // to the caller.
  if (!aviso) {
    try {
      aviso = new TFrmAviso(nullptr);
    } catch (...) {
      aviso = nullptr;
    }
  } else if (p.tipo == QLatin1String("x")) {
    aviso->Close();
    aviso = nullptr;
  } else if (p.tipo == QLatin1String("ok")) {
    aviso->Close();
    aviso = new TFrmAviso(nullptr);
  }
  FrmAviso = aviso;
  // Without a box nothing can be shown; the caller gets the answer nobody gave.
  if (!aviso || p.tipo == QLatin1String("x")) return QStringLiteral("NAO");
  // The box may be destroyed while Pergunta waits in its modal loop. QPointer then turns null, and
  // the raw pointer must not be used before vivo has been tested.
  QPointer<TFrmAviso> vivo(aviso);
  try {
    aviso->Pergunta(p.texto, p.titulo, p.tipo, 0, p.corFundo, p.corFonte, p.extra, p.tempo);
  } catch (...) {
    // A box that could not be shown is not left among the open forms.
    if (vivo) vivo->Release();
    throw;
  }
  if (!vivo) return QStringLiteral("NAO");
  return aviso->Resposta->text();
}
