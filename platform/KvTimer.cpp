#include "platform/KvTimer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include "platform/KvAbort.h"

namespace {
int& fatorTempo() {
  static int f = 1;
  return f;
}
}  // namespace

TTimer::TTimer(QObject* owner, int interval, bool enabled)
    : QObject(owner), timer_(new QTimer(this)), enabled_(enabled), interval_(interval) {
  timer_->setTimerType(Qt::PreciseTimer);
  connect(timer_, &QTimer::timeout, this, [this] { dispara(); });
  reinicia();
}

TTimer::~TTimer() = default;

void TTimer::SetEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  reinicia();
}

void TTimer::SetInterval(int ms) {
  if (ms == interval_) return;
  interval_ = ms;
  reinicia();
}

bool TTimer::Ativo() const { return timer_->isActive(); }

void TTimer::reinicia() {
  timer_->stop();
  if (enabled_ && interval_ > 0) {
    int f = fatorTempo() > 0 ? fatorTempo() : 1;
    timer_->start(std::max(1, interval_ / f));
  }
}

void TTimer::dispara() {
  // A copy: the handler may replace or clear itself.
  auto h = OnTimer;
  if (h) kv::guarded([&] { h(this); });
}

void TApplication::ProcessMessages() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

QString TApplication::Title() const { return QCoreApplication::applicationName(); }

void TApplication::SetTitle(const QString& t) { QCoreApplication::setApplicationName(t); }

namespace {
TApplication aplicacao;
}
TApplication* const Application = &aplicacao;

namespace kv {

void Espera(int ms) {
  if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}

void Aguarda(int ms) {
  if (!QCoreApplication::instance()) {
    Espera(ms);
    return;
  }
  QEventLoop laco;
  QTimer::singleShot(std::max(0, ms), Qt::PreciseTimer, &laco, &QEventLoop::quit);
  laco.exec();
}

bool AguardaAte(const std::function<bool()>& condicao, int limiteMs) {
  QDeadlineTimer prazo(limiteMs);
  while (!condicao()) {
    if (prazo.hasExpired()) return false;
    Aguarda(static_cast<int>(std::min<qint64>(5, std::max<qint64>(0, prazo.remainingTime()))));
  }
  return true;
}

namespace {
std::function<void()>& reinicioOcioso() {
  static std::function<void()> r;
  return r;
}
}  // namespace

void defineReinicioOcioso(std::function<void()> reinicio) { reinicioOcioso() = std::move(reinicio); }

void ReiniciaOcioso() {
  auto r = reinicioOcioso();
  if (r) guarded(r);
}

namespace teste {
AceleraTimers::AceleraTimers(int fator) : anterior_(fatorTempo()) { fatorTempo() = fator > 0 ? fator : 1; }
AceleraTimers::~AceleraTimers() { fatorTempo() = anterior_; }
}  // namespace teste

}  // namespace kv
