#pragma once
// The other workstation ("12") holding a network lock on its own connection
// while this one ("a0") starts the same work.
//
//   kvtest::OutraEstacaoNaTrava outra(e.B.Rede.get(), "estrutura rede");
//   outra.trabalhaQuandoEsperada(roteiro, "Aguardando ...", [](TZConnection* c) { ...its work... });
//   EstruturaTabelasRede(Conexoes, Opcoes);   // waits for it
//   outra.termina();
//   EXPECT_TRUE(outra.esperada());
//
// The other's work starts only once this workstation is waiting with its notice
// on screen and its events running (a queued call runs then), and it keeps its
// lease renewed until the server's clock has passed the lease it first took, so
// a waiter that took a live holder for a dead one would run beside it. The lease
// is a few seconds and renewed four times a second, so a loaded machine that
// stalls a thread for a second or two does not lose it. Nothing here measures
// time.
//
// For work run inside another's lock: OutraEstacaoAlemDoPrazo holds the inner
// lock while this workstation waits for it beyond a lease, and
// TerceiraEstacaoPedindo asks for the outer lock all along, from a third
// connection.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

#include "db/GenericoDb_Apoio.h"
#include "db/TravaRede.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvDialogo.h"

namespace kvtest {

// The lease of the short times, in seconds: the server keeps it to the second,
// so its end comes up to a second early.
constexpr int PrazoCurtoDaTrava = 4;

// Whole seconds of the server's clock, on Conexao.
inline qint64 SegundosDoServidor(TZConnection* Conexao) {
  return kvschema::Valor(Conexao, QStringLiteral("select unix_timestamp()")).toLongLong();
}

// Short times for the waits of the network lock while it lives: a lease of
// PrazoCurtoDaTrava seconds renewed every 250 ms, steps of 20 ms, a wait of
// EsperaMaximaMs.
class TemposCurtosDaTrava {
public:
  explicit TemposCurtosDaTrava(int EsperaMaximaMs = 120000)
      : antes_(DefineTemposTravaRede({PrazoCurtoDaTrava, 250, EsperaMaximaMs, 20})) {}
  ~TemposCurtosDaTrava() { DefineTemposTravaRede(antes_); }
  TemposCurtosDaTrava(const TemposCurtosDaTrava&) = delete;
  TemposCurtosDaTrava& operator=(const TemposCurtosDaTrava&) = delete;

private:
  TemposTravaRede antes_;
};

class OutraEstacaoNaTrava {
public:
  // Takes the lock Nome on Conexao at once, with the short lease.
  OutraEstacaoNaTrava(TZConnection* Conexao, const QString& Nome) : conexao_(Conexao), trava_(Nome) {
    trava_.DefinePrazoSegundos(PrazoCurtoDaTrava);
    tomou_ = trava_.Toma(conexao_);
    fimDoPrimeiroPrazo_ = SegundosDoServidor(conexao_) + PrazoCurtoDaTrava + 1;
    EXPECT_TRUE(tomou_) << trava_.Erro().toStdString();
  }
  ~OutraEstacaoNaTrava() { termina(); }
  OutraEstacaoNaTrava(const OutraEstacaoNaTrava&) = delete;
  OutraEstacaoNaTrava& operator=(const OutraEstacaoNaTrava&) = delete;

  // Once this workstation waits (Aviso the notice on screen), the other, on a
  // thread of its own, keeps its lease renewed until the first one has run out
  // on the server's clock, runs Trabalho on its connection and lets the lock go.
  void trabalhaQuandoEsperada(const kv::teste::RoteiroDialogos& Roteiro, const QString& Aviso,
                              std::function<void(TZConnection*)> Trabalho) {
    QTimer::singleShot(0, QCoreApplication::instance(), [this, &Roteiro, Aviso] {
      const QStringList alertas = Roteiro.alertas();
      avisoNaTela_ = !alertas.isEmpty() && alertas.last() == Aviso;
      esperada_ = true;
    });
    linha_ = std::thread([this, Trabalho = std::move(Trabalho)] {
      while (!esperada_ && !desiste_) QThread::msleep(10);
      while (!desiste_ && SegundosDoServidor(conexao_) <= fimDoPrimeiroPrazo_) {
        renovou_ = trava_.Renova() && renovou_;
        QThread::msleep(250);
      }
      Trabalho(conexao_);
      trava_.Libera();
      pronta_ = true;
    });
  }

  // Waits for the other to finish, running this workstation's events meanwhile
  // (a waiter that never waited gets the queued call here, too late).
  void termina() {
    if (!linha_.joinable()) return;
    while (!pronta_) {
      QCoreApplication::processEvents();
      if (esperada_ && !avisoNaTela_) desiste_ = true;
      QThread::msleep(10);
    }
    linha_.join();
  }

  bool tomou() const { return tomou_; }
  // This workstation was waiting, its notice on screen, when the other worked.
  bool esperada() const { return esperada_ && avisoNaTela_; }
  // The other kept its lease to the end: nobody took it over.
  bool renovou() const { return renovou_; }

private:
  TZConnection* conexao_;
  TTravaRede trava_;
  bool tomou_ = false;
  qint64 fimDoPrimeiroPrazo_ = 0;
  std::thread linha_;
  std::atomic<bool> esperada_{false}, avisoNaTela_{false}, desiste_{false}, pronta_{false}, renovou_{true};
};

// The other workstation ("12") holding the lock Nome, taken at once on Conexao,
// until this workstation has waited for it (its notice Aviso on screen) longer
// than a whole lease on the server's clock; then it lets it go. It renews its
// lease all along from a thread of its own; a timer of this thread tells it
// when the notice is on screen, so only at the steps of this workstation's wait.
class OutraEstacaoAlemDoPrazo {
public:
  OutraEstacaoAlemDoPrazo(TZConnection* Conexao, const QString& Nome, const kv::teste::RoteiroDialogos& Roteiro,
                          const QString& Aviso)
      : conexao_(Conexao), trava_(Nome) {
    trava_.DefinePrazoSegundos(PrazoCurtoDaTrava);
    EXPECT_TRUE(trava_.Toma(conexao_)) << trava_.Erro().toStdString();
    passo_.setInterval(20);
    QObject::connect(&passo_, &QTimer::timeout, [this, &Roteiro, Aviso] {
      const QStringList alertas = Roteiro.alertas();
      if (!alertas.isEmpty() && alertas.last() == Aviso) vista_ = true;
    });
    passo_.start();
    linha_ = std::thread([this] {
      qint64 inicio = 0;
      while (!desiste_) {
        renovou_ = trava_.Renova() && renovou_;
        const qint64 agora = SegundosDoServidor(conexao_);
        if (vista_ && inicio == 0) inicio = agora;
        if (inicio != 0 && agora > inicio + PrazoCurtoDaTrava + 1) break;
        QThread::msleep(100);
      }
      esperou_ = inicio != 0 && !desiste_;
      if (antesDeSoltar_) antesDeSoltar_();
      trava_.Libera();
    });
  }
  ~OutraEstacaoAlemDoPrazo() {
    desiste_ = true;
    linha_.join();
  }
  OutraEstacaoAlemDoPrazo(const OutraEstacaoAlemDoPrazo&) = delete;
  OutraEstacaoAlemDoPrazo& operator=(const OutraEstacaoAlemDoPrazo&) = delete;

  // This workstation waited for it beyond a lease, its notice on screen, and
  // the other kept its lease to the end.
  bool esperouAlemDoPrazo() const { return esperou_ && renovou_; }
  // Runs on the other's thread just before it lets the lock go (set before this
  // workstation starts waiting).
  void antesDeSoltar(std::function<void()> Acao) { antesDeSoltar_ = std::move(Acao); }

private:
  TZConnection* conexao_;
  TTravaRede trava_;
  QTimer passo_;
  std::function<void()> antesDeSoltar_;
  std::thread linha_;
  std::atomic<bool> vista_{false}, desiste_{false}, esperou_{false}, renovou_{true};
};

// A third workstation asking for the lock Nome all along, on a connection of its
// own (to the database of Modelo) from a thread of its own, from the moment
// another holds it until para (called, from any thread, before the holder lets
// it go): each time it gets it, it counts and lets it go at once.
class TerceiraEstacaoPedindo {
public:
  TerceiraEstacaoPedindo(const TZConnection& Modelo, const QString& Nome)
      : conexao_(QStringLiteral("TerceiraEstacao")), trava_(Nome) {
    conexao_.Assign(Modelo);
    conexao_.Connect();
    trava_.DefinePrazoSegundos(PrazoCurtoDaTrava);
    const QString tomada = QStringLiteral("select count(*) from travarede where nome='%1' and conexao is not null")
                               .arg(QString(Nome).replace(u'\'', QStringLiteral("''")));
    linha_ = std::thread([this, tomada] {
      while (!para_ && kvschema::Valor(&conexao_, tomada) != u"1") QThread::msleep(10);
      while (!para_) {
        if (trava_.Toma(&conexao_)) {
          ++tomadas_;
          trava_.Libera();
        }
        QThread::msleep(50);
      }
    });
  }
  ~TerceiraEstacaoPedindo() { para(); }
  TerceiraEstacaoPedindo(const TerceiraEstacaoPedindo&) = delete;
  TerceiraEstacaoPedindo& operator=(const TerceiraEstacaoPedindo&) = delete;

  void para() {
    para_ = true;
    const std::lock_guard<std::mutex> guarda(parando_);
    if (linha_.joinable()) linha_.join();
  }
  // How many times it got the lock.
  int tomadas() const { return tomadas_; }

private:
  TZConnection conexao_;
  TTravaRede trava_;
  std::thread linha_;
  std::mutex parando_;
  std::atomic<bool> para_{false};
  std::atomic<int> tomadas_{0};
};

}  // namespace kvtest
