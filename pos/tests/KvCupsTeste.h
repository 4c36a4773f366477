#pragma once
// A CUPS server of a test's own: cupsd started in the foreground with its own
// configuration, spool, cache and log folders, listening on a free loopback
// port only, and the program's libcups pointed at it; raw queues whose device
// is an AppSocket listener of the test (socket://127.0.0.1:<port>), the way a
// network receipt printer takes its jobs. Stopped when the object ends.
#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace kvtest {

// A receipt printer on the network: takes connections on a loopback port and
// keeps the bytes of each connection as one job.
class OuvinteAppSocket {
public:
  OuvinteAppSocket();
  ~OuvinteAppSocket();
  int porta() const { return porta_; }
  // The jobs received and finished (the peer closed), in order.
  QList<QByteArray> trabalhos() const;
  // Waits until n jobs arrived or the limit passed; true when they did.
  bool aguarda(int n, int limiteMs) const;

private:
  void laco();
  int escuta_ = -1;
  int porta_ = 0;
  std::atomic<bool> para_{false};
  mutable std::mutex m_;
  QList<QByteArray> trabalhos_;
  std::thread fio_;
};

class ServidorCups {
public:
  ServidorCups() = default;
  ~ServidorCups();
  // Starts the server in a folder of its own under Base; false with the reason
  // when cupsd is missing or cannot run as this user.
  bool inicia(const QString& Base, QString* motivo);
  // "127.0.0.1:<port>", the server the program's libcups talks to.
  QString endereco() const;
  // A raw queue that sends its jobs to the listener's port.
  bool criaFilaBruta(const QString& fila, int porta, QString* erro);
  // Stops or restarts a queue (cupsdisable / cupsenable).
  bool para(const QString& fila, QString* erro);
  bool retoma(const QString& fila, QString* erro);
  QString log() const;

private:
  bool roda(const QString& programa, const QStringList& argumentos, QString* erro) const;
  QString pasta_;
  int porta_ = 0;
  std::unique_ptr<QProcess> cupsd_;
  bool pastaPropria_ = false;
};

}  // namespace kvtest
