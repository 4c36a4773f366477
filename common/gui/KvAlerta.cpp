/*
 * Keeps one banner form and reuses it for each alert. ApresentaAlerta creates it when the global
 * is null and passes the text to Mostra, which measures the text, sizes and centres the form,
 * shows it without blocking and may start the timer. The close button, the timer and an empty text
 * all end in Close, where FormClose resets the state and hides the form for the next call.
 */
#include "common/gui/KvAlerta.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include "common/gui/KvTema.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvAbort.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvCorGui.h"

TFrmAlerta* FrmAlerta = nullptr;

TFrmAlerta::TFrmAlerta(QWidget* owner) : TForm(owner, QStringLiteral("FrmAlerta")) {
  SetBorderStyle(bsNone);
  SetFormStyle(fsStayOnTop);
  SetPosition(poScreenCenter);
  // The banner never takes the focus from the screen the user works on.
  setAttribute(Qt::WA_ShowWithoutActivating);
  resize(346, 65);

  PnAlerta = new QFrame(this);
  PnAlerta->setObjectName(QStringLiteral("PnAlerta"));
  PnAlerta->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  PnAlerta->setLineWidth(2);
  PnAlerta->setAutoFillBackground(true);
  PnAlerta->setGeometry(0, 0, 346, 65);
  kv::DefineCorControle(PnAlerta, clWindow);
  PnAlerta->setFont(kv::Fonte(QStringLiteral("Arial"), 16, true));
  kv::DefineCorFonteControle(PnAlerta, clWhite);
  PnAlerta->hide();
  // Created before AlertaLabel: later siblings are stacked above earlier ones, so the text lies
  // over the gradient, which is stretched to the size of the label.
  ImagemAlerta = new QLabel(PnAlerta);
  ImagemAlerta->setObjectName(QStringLiteral("ImagemAlerta"));
  ImagemAlerta->setScaledContents(true);
  AlertaLabel = new QLabel(PnAlerta);
  AlertaLabel->setObjectName(QStringLiteral("AlertaLabel"));
  AlertaLabel->setAlignment(Qt::AlignCenter);
  AlertaLabel->setFont(kv::Fonte(QStringLiteral("Arial"), 17, true));
  BtSaida = new QPushButton(QStringLiteral("x"), PnAlerta);
  BtSaida->setObjectName(QStringLiteral("BtSaida"));
  BtSaida->resize(18, 18);
  BtSaida->setFocusPolicy(Qt::NoFocus);
  TempoExibir = new TTimer(this, 0, false);

  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
  connect(BtSaida, &QPushButton::clicked, this, kv::protegido([this](bool) { BtSaidaClick(BtSaida); }));
  // The expiry takes the same path as the close button.
  TempoExibir->OnTimer = [this](QObject* s) { BtSaidaClick(s); };
  FormCreate(this);
}

TFrmAlerta::~TFrmAlerta() {
  // Lets ApresentaAlerta build a new banner instead of using a destroyed one.
  if (FrmAlerta == this) FrmAlerta = nullptr;
}

void TFrmAlerta::FormCreate(QObject*) { AjustaResolucao(this); }

void TFrmAlerta::FormClose(QObject*, TCloseAction& Action) {
  // The timer is stopped first, so that time left over from this alert cannot close a later one.
  TempoExibir->SetEnabled(false);
  TempoExibir->SetInterval(0);
  AlertaLabel->clear();
  PnAlerta->hide();
  move(x(), -50000);
  // Hidden and not freed, because FrmAlerta keeps pointing at this form.
  Action = caHide;
}

void TFrmAlerta::BtSaidaClick(QObject*) { Close(); }

void TFrmAlerta::Mostra(const QString& Texto, int Segundos) {
  // Hidden while its size and text change, so the intermediate layout is not seen.
  PnAlerta->hide();
  PnAlerta->resize(10, PnAlerta->height());
  ImagemAlerta->setPixmap(Tema().DegradeePadrao);
  kv::DefineCorFonteControle(AlertaLabel, Tema().CorLetraDegradee);

  if (Texto.isEmpty()) {
    Close();
  } else {
    AlertaLabel->setText(QStringLiteral(" ") + Texto + QStringLiteral(" "));
    // The label must fit the text before its width is used. A label 100 wide gives a panel of 116,
    // then 156; on a screen 1920 wide starting at 0 the banner is placed at x = 882.
    AlertaLabel->adjustSize();
    PnAlerta->setGeometry(0, 0, AlertaLabel->width() + 16, PnAlerta->height());
    PnAlerta->resize(PnAlerta->width() + 40, PnAlerta->height());
    const int largura = PnAlerta->width(), altura = PnAlerta->height();
    QRect tela(0, 0, Screen->Width(), Screen->Height());
    if (QScreen* s = QGuiApplication::primaryScreen()) tela = s->geometry();
    setGeometry(tela.x() + (tela.width() - largura) / 2, tela.y() + (tela.height() - altura) / 2, largura, altura);
    ImagemAlerta->setGeometry(PnAlerta->contentsRect());
    AlertaLabel->setGeometry(PnAlerta->contentsRect());
    PnAlerta->show();
    SetPosition(poDesigned);  // placed here, not re-centred when shown
    SetVisible(true);
    // Placed from the final form width: with a width of 156 and a button of 18, x is 132.
    BtSaida->move(width() - BtSaida->width() - 6, 6);
    BtSaida->raise();
    if (Segundos > 0) {
      TempoExibir->SetInterval(Segundos * 1000);
      TempoExibir->SetEnabled(true);
    }
    PnAlerta->repaint();
  }
  // The caller may go on with long work without returning to the event loop, so pending events are
  // handled here to get the banner drawn. Other handlers can run during this call.
  Application->ProcessMessages();
}

void ApresentaAlerta(const QString& Texto, int Segundos) {
  if (!FrmAlerta) FrmAlerta = new TFrmAlerta(nullptr);
  FrmAlerta->Mostra(Texto, Segundos);
}
