/*
 * Runs the modal message dialog and returns its answer as text. ApresentaDisplayKelvor makes a new
 * form for each message, and Pergunta colours, fills and sizes it, then waits in ShowModal until
 * it closes. The button handlers and the countdown meet in two shared places: the hidden Resposta
 * field, which holds "SIM" or "NAO", and contagem_, the seconds left. Closing stops the timer and
 * asks for the form to be freed, so the caller reads Resposta right after Pergunta returns.
 * InstalaTelasDeMensagem registers the presenters with the kv layer.
 */
#include "common/DisPlay.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyle>

#include "common/GrAviso.h"
#include "common/KvAlerta.h"
#include "common/UntFuncoesGenericasForm.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "platform/KvAbort.h"
#include "platform/gui/KvCorGui.h"
#include "platform/KvDialogo.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/KvTimer.h"

TDisplayKelvor* DisplayKelvor = nullptr;

namespace {
// The width set here counts later: Pergunta adds it to the dialog's width and alinha starts the
// memo after it. Only the height is replaced by alinha. The picture stays hidden until Pergunta
// picks one by the kind of message.
QLabel* figura(QWidget* pai, const QString& nome, QStyle::StandardPixmap icone) {
  auto* l = new QLabel(pai);
  l->setObjectName(nome);
  l->resize(59, 78);
  l->setAlignment(Qt::AlignCenter);
  l->setPixmap(pai->style()->standardIcon(icone).pixmap(48, 48));
  l->hide();
  return l;
}

TButton* botao(QWidget* pai, const QString& nome, const QString& caption, int resultado) {
  auto* b = new TButton(pai, caption, resultado);
  b->setObjectName(nome);
  b->resize(100, 40);
  b->setFont(kv::Fonte(QStringLiteral("Comic Sans MS"), 12, true));
  b->hide();
  return b;
}

}  // namespace

TDisplayKelvor::TDisplayKelvor(QWidget* owner) : TForm(owner, QStringLiteral("DisplayKelvor")) {
  SetCaption(QStringLiteral("Display"));
  resize(551, 219);
  SetBorderStyle(bsDialog);
  SetFormStyle(fsStayOnTop);
  SetPosition(poScreenCenter);
  setFont(kv::Fonte(QStringLiteral("MS Sans Serif"), 11));

  PnMensagem = new QFrame(this);
  PnMensagem->setObjectName(QStringLiteral("PnMensagem"));
  PnMensagem->setAutoFillBackground(true);
  PnMensagem->hide();
  Interrogacao = figura(PnMensagem, QStringLiteral("Interrogacao"), QStyle::SP_MessageBoxQuestion);
  Exclamacao = figura(PnMensagem, QStringLiteral("Exclamacao"), QStyle::SP_MessageBoxWarning);
  PnResposta = new QFrame(PnMensagem);
  PnResposta->setObjectName(QStringLiteral("PnResposta"));
  PnResposta->resize(PnResposta->width(), 65);
  Lb = new QLabel(PnResposta);
  Lb->setObjectName(QStringLiteral("Lb"));
  Lb->setFont(kv::Fonte(QStringLiteral("Arial"), 12));
  Lb->hide();
  BtSim = botao(PnResposta, QStringLiteral("BtSim"), QStringLiteral("&Sim"), mrYes);
  BtNao = botao(PnResposta, QStringLiteral("BtNao"), QStringLiteral("&Não"), mrNo);
  BtOk = botao(PnResposta, QStringLiteral("BtOk"), QStringLiteral("OK"), mrOk);
  // BtSim and BtOk can both be default buttons because Pergunta shows either the yes/no pair or
  // BtOk, not both.
  BtSim->SetDefault(true);
  BtNao->SetCancel(true);
  BtOk->SetDefault(true);
  setTabOrder(BtSim, BtNao);
  setTabOrder(BtNao, BtOk);
  Borda = new QFrame(PnMensagem);
  Borda->setObjectName(QStringLiteral("Borda"));
  Borda->resize(14, Borda->height());
  Resposta = new QLineEdit(PnMensagem);
  Resposta->setObjectName(QStringLiteral("Resposta"));
  Resposta->hide();
  MemoMensagem = new QPlainTextEdit(PnMensagem);
  MemoMensagem->setObjectName(QStringLiteral("MemoMensagem"));
  MemoMensagem->setFrameShape(QFrame::NoFrame);
  MemoMensagem->setReadOnly(true);
  MemoMensagem->setFocusPolicy(Qt::NoFocus);
  MemoMensagem->setFont(kv::Fonte(QStringLiteral("Arial"), 12));
  // Created switched off, with one tick per second; Pergunta starts it only for a message with a
  // time limit.
  TempoResposta = new TTimer(this, 1000, false);

  OnShow = [this](QObject* s) { FormShow(s); };
  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
  OnResize = [this](QObject*) { alinha(); };
  BtSim->OnClick = [this](QObject* s) { BtSimClick(s); };
  BtNao->OnClick = [this](QObject* s) { BtNaoClick(s); };
  BtOk->OnClick = [this](QObject* s) { BtOkClick(s); };
  TempoResposta->OnTimer = [this](QObject* s) { TempoRespostaTimer(s); };
  // Called last, when every control already exists, so that AjustaResolucao receives the complete
  // form.
  FormCreate(this);
}

TDisplayKelvor::~TDisplayKelvor() {
  // A message opened while this one is still alive has put its own form in the global pointer,
  // which must then stay as it is.
  if (DisplayKelvor == this) DisplayKelvor = nullptr;
}

void TDisplayKelvor::FormCreate(QObject*) { AjustaResolucao(this); }

// The controls' alignment: the message panel fills the form; in it the button row
// at the bottom, the picture at the left, the margin at the right and the memo in
// the rest.
void TDisplayKelvor::alinha() {
  // isHidden tells whether the panel itself was hidden, not whether it is on screen. After
  // Pergunta calls show() the panel is laid out here even though the form has yet to appear.
  if (!PnMensagem->isHidden()) PnMensagem->setGeometry(rect());
  const int w = PnMensagem->width(), h = PnMensagem->height();
  const int hr = PnResposta->height();
  PnResposta->setGeometry(0, h - hr, w, hr);
  int esquerda = 0;
  for (QLabel* f : {Interrogacao, Exclamacao}) {
    f->setGeometry(0, 0, f->width(), h - hr);
    // The memo gives up room only for a picture that is showing. In a dialog 600 wide, a picture
    // of 59 and the margin of 14 leave the memo 527 pixels.
    if (kv::Visivel(f)) esquerda = f->width();
  }
  Borda->setGeometry(w - Borda->width(), 0, Borda->width(), h - hr);
  MemoMensagem->setGeometry(esquerda, 0, std::max(0, w - esquerda - Borda->width()), h - hr);
  const int topo = std::max(0, (hr - BtSim->height()) / 2);
  for (QWidget* b : {static_cast<QWidget*>(BtSim), static_cast<QWidget*>(BtNao), static_cast<QWidget*>(BtOk)})
    b->move(b->x(), topo);
}

// The order of steps matters: the picture and buttons are shown before alinha, which checks what
// is visible, and the timer starts before ShowModal, which returns only when the dialog has
// closed.
void TDisplayKelvor::Pergunta(const QString& Texto, const QString& Titulo, const QString& Tipo, int Linhas,
                              TColor CorFonte, int Tempo, int Largura, int Topo) {
  contagem_ = Tempo;

  TColor corTexto = CorFonte;
  TColor corPainel = clBtnFace;
  if (CorFonte == clYellow || CorFonte == clWhite) {
    corPainel = clBlack;
  } else if (CorFonte == clRed) {
    corPainel = clMaroon;
    corTexto = clWhite;
  } else if (CorFonte == clNavy) {
    corPainel = clNavy;
    corTexto = clWhite;
  } else if (CorFonte == clGreen) {
    corPainel = clGreen;
    corTexto = clWhite;
  }
  QPalette pp = PnMensagem->palette();
  // Panel and memo take the same background, so the text area does not stand out as a box.
  pp.setColor(QPalette::Window, kv::CorQt(corPainel));
  PnMensagem->setPalette(pp);
  QPalette pm = MemoMensagem->palette();
  pm.setColor(QPalette::Base, kv::CorQt(corPainel));
  pm.setColor(QPalette::Text, kv::CorQt(corTexto));
  MemoMensagem->setPalette(pm);

  // The answer starts as "NAO", so a dialog closed without a click on BtSim counts as a refusal.
  Resposta->setText(QStringLiteral("NAO"));
  MemoMensagem->setPlainText(QStringLiteral("\n") + Texto + QStringLiteral("\n"));

  Lb->setText(Texto);
  Lb->adjustSize();
  const int larguraTexto = QFontMetrics(Lb->font()).horizontalAdvance(Texto);

  const int n = static_cast<int>(Texto.size());
  int largura;
  int linhas;
  // A 40-character text 300 pixels wide gives 300 + 59 + 60 = 419 and two lines. One of 150
  // characters gives 59 + 450 = 509 and 150 / 70 + 2 = 4 lines, the division dropping the
  // remainder.
  if (n < 80) {
    largura = Largura > 0 ? Largura + 20 : larguraTexto + Interrogacao->width() + 60;
    linhas = 2;
  } else {
    largura = Largura > 0 ? Largura : Interrogacao->width() + 450;
    linhas = n / 70 + 2;
  }

  PnMensagem->show();

  if (Tipo == QLatin1String("?")) largura = MaiorInteiro(largura, 200);
  if (Linhas > 0 && Linhas != 5000) largura = MaiorInteiro(largura, 600);

  // With a button row of 65, two lines need 2 * 19 + 23 + 65 = 126 pixels, or 2 * 25 + 40 + 65 =
  // 155 on a screen wider than 800.
  int altura = linhas * 19 + 23 + PnResposta->height();
  if (Screen->Width() > 800) altura = linhas * 25 + 40 + PnResposta->height();

  SetCaption(Titulo);

  // Only the horizontal place is decided here; alinha keeps it and sets the vertical one.
  BtSim->move((largura - BtSim->width() - BtNao->width()) / 2, BtSim->y());
  BtNao->move(BtSim->x() + BtSim->width() + 12, BtNao->y());

  if (Tipo == QLatin1String("ERRO1")) {
    Exclamacao->show();
    BtNao->show();
    BtSim->show();
  } else if (Tipo == QLatin1String("?")) {
    Interrogacao->show();
    BtNao->show();
    BtSim->show();
  } else {  // "OK", "ERRO" and every other kind
    Exclamacao->show();
    BtOk->show();
    BtOk->move((largura - BtOk->width()) / 2, BtOk->y());
  }

  resize(largura, altura);
  // Qt holds back the resize event of a window that is not yet shown, so the layout is done by a
  // direct call.
  alinha();
  if (Topo > 0) {
    // The dialog keeps its horizontal centre and takes the caller's top.
    SetPosition(poDesigned);
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().x() + (s->availableGeometry().width() - largura) / 2, Topo);
    else move(x(), Topo);
  }

  if (Linhas == 5000) setTabOrder(BtSim, BtNao);
  // Only noted here, because the form appears later, inside ShowModal; FormShow uses the note once
  // and clears it.
  if (Linhas == -1) focaSim_ = true;
  SetFormStyle(Linhas == 1234 ? fsNormal : fsStayOnTop);

  if (contagem_ > 0) TempoResposta->SetEnabled(true);
  ShowModal();
}

// A question opens with the focus on BtNao unless Pergunta noted otherwise. A message with only
// BtOk gets no explicit focus here.
void TDisplayKelvor::FormShow(QObject*) {
  BringToFront();
  if (PnMensagem->isHidden()) return;
  if (focaSim_) {
    focaSim_ = false;
    BtSim->setFocus();
  } else if (kv::Visivel(BtNao)) {
    BtNao->setFocus();
  }
}

void TDisplayKelvor::FormClose(QObject*, TCloseAction& Action) {
  // Stopped first, so no further tick works on a form that is closing.
  TempoResposta->SetEnabled(false);
  Interrogacao->hide();
  Exclamacao->hide();
  BtSim->hide();
  BtNao->hide();
  BtOk->hide();
  Action = caFree;
}

void TDisplayKelvor::BtSimClick(QObject*) { Resposta->setText(QStringLiteral("SIM")); }

void TDisplayKelvor::BtNaoClick(QObject*) { Resposta->setText(QStringLiteral("NAO")); }

// Resposta is not touched, so a notice confirmed with OK returns "NAO" to the caller.
void TDisplayKelvor::BtOkClick(QObject*) {
  Screen->SetCursor(crDefault);
  Close();
}

// With a Tempo of 3 the captions show 2, 1 and 0, and the dialog closes on the third tick. A
// question left alone is therefore answered "SIM". BtSim takes the focus back on every tick.
void TDisplayKelvor::TempoRespostaTimer(QObject*) {
  --contagem_;
  if (kv::Visivel(BtSim)) {
    BtSim->setText(QStringLiteral("&Sim [%1 seg]").arg(contagem_));
    BtSim->setFocus();
    if (contagem_ <= 0) {
      Resposta->setText(QStringLiteral("SIM"));
      Close();
      // Leaves before the BtOk block, since Close has already been called for this form.
      return;
    }
  }
  if (kv::Visivel(BtOk)) {
    BtOk->setText(QStringLiteral("Ok [%1 seg]").arg(contagem_));
    if (contagem_ <= 0) {
      BtOk->setFocus();
      Screen->SetCursor(crDefault);
      Close();
    }
  }
}

QString ApresentaDisplayKelvor(const kv::PedidoMensagem& p) {
  auto* d = new TDisplayKelvor(nullptr);
  DisplayKelvor = d;
  // Turns null when the form is destroyed, which can happen while aoCriar or the modal loop runs;
  // the raw pointer would not show it.
  QPointer<TDisplayKelvor> vivo(d);
  try {
    // Runs after DisplayKelvor is set and before Pergunta, so the callback can already reach the
    // new form.
    if (p.aoCriar) p.aoCriar();
    d->Pergunta(p.texto, p.titulo, p.tipo, p.linhas, p.corFonte, p.tempo, p.largura, p.topo);
  } catch (...) {
    // A dialog that could not be shown is not left among the open forms.
    if (vivo) d->Release();
    throw;
  }
  // With the form gone there is no field left to read, and the message counts as refused.
  if (!vivo) return QStringLiteral("NAO");
  // The dialog frees itself once pending messages ran; its answer is still here.
  return d->Resposta->text();
}

void InstalaTelasDeMensagem() {
  kv::InstalaDialogosPadrao();
  kv::defineApresentadorMensagem(ApresentaDisplayKelvor);
  kv::defineApresentadorAviso(ApresentaAviso);
  kv::defineApresentadorAlerta(ApresentaAlerta);
  // Errors handed to this handler appear as a red "ERRO" message, which Pergunta shows with only
  // the OK button.
  kv::defineManipuladorErro([](const QString& mensagem) {
    MostraMensagem(mensagem, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
  });
}
