#pragma once
// Timers and waits of the screens and data modules (no widgets).
//
// TTimer fires OnTimer every Interval milliseconds while Enabled, also while a
// modal dialog is open; every tick goes through kv::guarded. Switching Enabled
// off and on (or changing Interval) starts the period anew; Interval 0 never
// fires. Application->ProcessMessages() lets pending messages run once.
#include <QObject>
#include <QString>
#include <functional>

class QTimer;

class TTimer : public QObject {
  Q_OBJECT
public:
  // As the class library's timer: enabled, 1000 ms.
  explicit TTimer(QObject* owner = nullptr, int interval = 1000, bool enabled = true);
  ~TTimer() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e);
  int Interval() const { return interval_; }
  void SetInterval(int ms);
  // Handler of each tick; Sender is the timer.
  std::function<void(QObject* Sender)> OnTimer;
  int Tag = 0;

  // Whether the underlying timer is running now (enabled with an interval).
  bool Ativo() const;

private:
  void reinicia();
  void dispara();

  QTimer* timer_;
  bool enabled_;
  int interval_;
};

// The application object of the screens: the message pump and the title.
class TApplication {
public:
  // Lets every pending message (events, timers, paints) run once, then returns.
  void ProcessMessages();
  QString Title() const;
  void SetTitle(const QString& t);
};
extern TApplication* const Application;

namespace kv {

// Waits the time without letting messages run (timers and screens stay still).
void Espera(int ms);
// Waits the time letting messages run (timers fire, screens paint).
void Aguarda(int ms);
// Lets messages run until the condition holds or the limit passes; true when
// it held.
bool AguardaAte(const std::function<bool()>& condicao, int limiteMs);

// The user did something (moved the mouse over a notice, closed it): the idle
// timer of the timer module starts its period anew. The timer module installs
// the restart; without one nothing happens.
void defineReinicioOcioso(std::function<void()> reinicio);
void ReiniciaOcioso();

namespace teste {
// While an object lives, every TTimer runs its intervals divided by the factor,
// so countdowns of seconds take milliseconds in tests. Timers started before
// keep their period until restarted.
class AceleraTimers {
public:
  explicit AceleraTimers(int fator);
  ~AceleraTimers();
  AceleraTimers(const AceleraTimers&) = delete;
  AceleraTimers& operator=(const AceleraTimers&) = delete;

private:
  int anterior_;
};
}  // namespace teste

}  // namespace kv
