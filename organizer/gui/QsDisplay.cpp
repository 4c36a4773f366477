/*
 * Keeps one alert window for the program, found among the top-level widgets and hidden rather than
 * freed, so the next alert can reuse it. AlertaShow replaces text, tag and colours at each call,
 * but places, shows and times the window only if it was hidden. A click hands the tag to the user
 * window, which opens the conversation.
 */
#include "organizer/gui/QsDisplay.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

#include "organizer/gui/QsUsuario.h"
#include "platform/KvAbort.h"
#include "platform/gui/KvCorGui.h"

namespace {

// Visibility is not tested: a hidden pop-up must be found too, or each alert would create another
// window.
TQuastroDisplay* alertaAberto() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<TQuastroDisplay*>(w)) return d;
  return nullptr;
}

}  // namespace

TQuastroDisplay::TQuastroDisplay(QWidget* owner) : TForm(owner) {
  setupUi(this);
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setAttribute(Qt::WA_ShowWithoutActivating);
  ImagemLado->setPixmap(QIcon::fromTheme(QStringLiteral("mail-message-new")).pixmap(40, 40));
  TimerSaida = new QTimer(this);
  TimerSaida->setSingleShot(true);
  TimerSaida->setInterval(4000);
  connect(TimerSaida, &QTimer::timeout, this, [this] { TimerSaidaTimer(); });
  // The clicks land on these two children rather than on the form, hence the filters.
  MemoDisplay->installEventFilter(this);
  ImagemLado->installEventFilter(this);
  adjustSize();
}

void TQuastroDisplay::AlertaShow(const QString& Texto, const QString& Linha2, const QString& Linha3, int Marca,
                                 TColor CorMemo, TColor CorFonte) {
  QStringList linhas{Texto};
  if (!Linha2.isEmpty()) linhas << Linha2;
  if (!Linha3.isEmpty()) linhas << Linha3;
  MemoDisplay->setText(linhas.join(u'\n'));
  Tag = Marca;
  MemoDisplay->setStyleSheet(
      QStringLiteral("background: %1; color: %2;").arg(kv::CorQt(CorMemo).name(), kv::CorQt(CorFonte).name()));
  if (!isVisible()) {
    const QRect tela = (screen() ? screen() : QGuiApplication::primaryScreen())->geometry();
    // Example: on a screen 1080 high starting at 0, a pop-up 80 high goes to 960, leaving 40
    // pixels below it.
    move(tela.left() + 15, tela.top() + tela.height() - height() - 40);
    // The keyboard stays where the user types, also where the platform activates
    // every window it shows.
    QWidget* ativa = QApplication::activeWindow();
    show();
    if (ativa && ativa != this) ativa->activateWindow();
    TimerSaida->start();  // an alert over a visible one does not restart the four seconds
  }
  raise();
  // Lets the alert paint while the caller is still busy; leaving out user input keeps clicks and
  // keys from running inside this call.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TQuastroDisplay::TimerSaidaTimer() {
  TimerSaida->stop();
  hide();
}

void TQuastroDisplay::Abrir() {
  // Zero is a valid tag, the first user of the list.
  if (Tag < 0) return;
  if (TQuastroUsuario* u = UsuarioQuastroAberto()) u->AbreConversaDaPosicao(Tag);
}

bool TQuastroDisplay::eventFilter(QObject* o, QEvent* e) {
  if ((o == MemoDisplay || o == ImagemLado) && e->type() == QEvent::MouseButtonPress) {
    kv::protegido([this] { Abrir(); })();
    return true;
  }
  return TForm::eventFilter(o, e);
}

void MostraAlertaQuastro(const QString& Texto, const QString& Linha2, const QString& Linha3, int Marca,
                         TColor CorMemo, TColor CorFonte) {
  TQuastroDisplay* d = alertaAberto();
  if (!d) d = new TQuastroDisplay;
  d->AlertaShow(Texto, Linha2, Linha3, Marca, CorMemo, CorFonte);
}

void FechaAlertaQuastro() {
  if (TQuastroDisplay* d = alertaAberto()) d->hide();
}
