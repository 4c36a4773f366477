#pragma once
// The other workstation ("12") holding a network lock on its own connection
// while this one ("a0") starts the same work.
//
//   kvtest::OutraEstacaoNaTrava outra(e.B.Rede.get(), "estrutura rede");
//   outra.trabalhaQuandoEsperada(roteiro, "Aguardando ...", [](TZConnection* c) { ...its work... });
//   EstruturaTabelasRede();   // waits for it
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
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <functional>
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

}  // namespace kvtest
