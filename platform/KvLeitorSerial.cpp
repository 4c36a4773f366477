/*
 * Abre starts a thread that opens the port, answers through a promise whether it opened, and then
 * gathers bytes until a wait passes in silence. Readings and the final failure travel back as
 * queued calls on contexto. The thread takes the port settings when it opens, so DefineLinha has
 * to come before Abre; after that the two sides share only the atomic flags parar and lendo.
 */
#include "platform/KvLeitorSerial.h"

#include <QObject>
#include <QSerialPort>
#include <QThread>
#include <atomic>
#include <future>

#include "platform/KvBalanca.h"

struct TLeitorSerial::Impl {
  QString porta;
  int velocidade = 9600;
  QSerialPort::DataBits bitsDados = QSerialPort::Data8;
  QSerialPort::StopBits bitsParada = QSerialPort::OneStop;
  Entrega aoLer;
  Falha aoFalhar;
  QObject contexto;  // lives on the owner's thread: the queued calls run there
  std::unique_ptr<QThread> thread;
  std::atomic<bool> parar{false}, lendo{false};

  // Sleeps up to ms, waking when told to stop.
  void espera(int ms) {
    // Slept in steps of 10 ms, so that the destructor does not wait out a pause of up to 2 s.
    for (int t = 0; t < ms && !parar; t += 10) QThread::msleep(10);
  }
  void entrega(const QByteArray& bytes) {
    const QString leitura = QString::fromLatin1(bytes);
    // The handler and the text are copied into the call, which therefore needs nothing of the
    // reading thread when it runs.
    QMetaObject::invokeMethod(
        &contexto, [f = aoLer, leitura] { f(leitura); }, Qt::QueuedConnection);
  }
  void falha(const QString& erro) {
    QMetaObject::invokeMethod(
        &contexto,
        [f = aoFalhar, erro] {
          if (f) f(erro);
        },
        Qt::QueuedConnection);
  }

  // The port object is created, used and closed on this thread. Each way out must have set aberta,
  // or Abre would block for good; it is a local of Abre and is not touched after the answer.
  void executa(std::promise<bool>& aberta) {
    QSerialPort p;
    p.setPortName(DispositivoSerial(porta));
    p.setBaudRate(velocidade);
    p.setDataBits(bitsDados);
    p.setParity(QSerialPort::NoParity);
    p.setStopBits(bitsParada);
    p.setFlowControl(QSerialPort::NoFlowControl);
    if (!p.open(QIODevice::ReadWrite)) {
      aberta.set_value(false);
      return;
    }
    // Set before the answer, so that Lendo does not say false just because the loop has yet to
    // start.
    lendo = true;
    aberta.set_value(true);
    QByteArray lido;
    bool longaDemais = false;
    int pausa = 100, falhas = 0;
    while (!parar) {
      const bool chegou = p.waitForReadyRead(PausaLeituraMs);
      const QByteArray bytes = chegou ? p.readAll() : QByteArray();
      const QSerialPort::SerialPortError erro = p.error();
      if (!bytes.isEmpty()) {
        if (!longaDemais) lido += bytes;
        if (lido.size() > LeituraMaxima) {
          lido.clear();
          longaDemais = true;
        }
        falhas = 0;
        pausa = 100;
        continue;
      }
      // Ready with nothing to read, or an error other than the quiet line: the
      // port failed. Back off, and give the port up when it keeps failing.
      if (chegou || (erro != QSerialPort::NoError && erro != QSerialPort::TimeoutError)) {
        p.clearError();
        // The waits are 100, 200, 400, 800 and 1600 ms, 3.1 s in all, and the sixth failure in a
        // row closes the port. Any byte received starts the count again.
        if (++falhas >= FalhasAteDesistir) {
          const QString texto = QStringLiteral("Porta ") + p.portName() +
                                QStringLiteral(" fechada depois de falhas seguidas de leitura: ") + p.errorString();
          p.close();
          lendo = false;
          falha(texto);
          return;
        }
        espera(pausa);
        pausa = std::min(pausa * 2, 2000);
        continue;
      }
      // Here the wait ended in silence: the timeout is no failure, it closes the reading, and an
      // overlong one is forgotten so that the next starts afresh.
      p.clearError();
      if (!longaDemais && !lido.trimmed().isEmpty()) entrega(lido);
      lido.clear();
      longaDemais = false;
    }
    p.close();
    lendo = false;
  }
};

TLeitorSerial::TLeitorSerial(const QString& Porta, int Velocidade, Entrega AoLer, Falha AoFalhar)
    : d_(std::make_unique<Impl>()) {
  d_->porta = Porta;
  d_->velocidade = Velocidade > 0 ? Velocidade : 9600;
  d_->aoLer = std::move(AoLer);
  d_->aoFalhar = std::move(AoFalhar);
}

TLeitorSerial::~TLeitorSerial() {
  if (d_->thread) {
    d_->parar = true;
    // The thread works on d_, so it must have ended before d_ is freed.
    d_->thread->wait();
  }
}

void TLeitorSerial::DefineLinha(int BitsDados, const QString& BitsParada) {
  switch (BitsDados) {
    case 5: d_->bitsDados = QSerialPort::Data5; break;
    case 6: d_->bitsDados = QSerialPort::Data6; break;
    case 7: d_->bitsDados = QSerialPort::Data7; break;
    default: d_->bitsDados = QSerialPort::Data8; break;
  }
  // A receiver checks only the first stop bit, so a line of one and a half
  // (which the terminal driver cannot set) reads as one.
  d_->bitsParada = BitsParada.trimmed() == u"2" ? QSerialPort::TwoStop : QSerialPort::OneStop;
}

bool TLeitorSerial::Abre() {
  // The thread object stays after the port is given up, so a further call answers false without
  // opening again. A failed opening clears it, and Abre can then be retried.
  if (d_->thread) return d_->lendo;
  std::promise<bool> aberta;
  std::future<bool> resultado = aberta.get_future();
  d_->thread.reset(QThread::create([this, &aberta] { d_->executa(aberta); }));
  d_->thread->start();
  const bool ok = resultado.get();
  if (!ok) {
    d_->thread->wait();
    d_->thread.reset();
  }
  return ok;
}

bool TLeitorSerial::Lendo() const { return d_->lendo; }
