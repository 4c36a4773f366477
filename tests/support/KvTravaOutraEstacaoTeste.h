#pragma once
// Another workstation at work under a network lock while the test's runs: the
// lock Nome is taken at once on a connection of its own (a copy of Base's), and
// after Ms milliseconds Acao runs there and the lock is let go. The test then
// calls the routine that has to wait for it; the end of scope joins.
//
//   kvtest::TravaOutraEstacao outra(*p.rede(), "estrutura rede",
//                                   [](TZConnection& c) { c.ExecuteDirect("insert ..."); });
//   ASSERT_TRUE(outra.Tomada());
//   EstruturaTabelasRede();
#include <functional>
#include <thread>

#include <QString>
#include <QThread>

#include "db/TravaRede.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoConexao.h"

namespace kvtest {

class TravaOutraEstacao {
public:
  TravaOutraEstacao(const TZConnection& Base, const QString& Nome, std::function<void(TZConnection&)> Acao,
                    int Ms = 400)
      : trava_(Nome) {
    CopiaConexao(Base, &conexao_);
    conexao_.Connect();
    tomada_ = trava_.Toma(&conexao_);
    if (tomada_)
      outra_ = std::thread([this, Acao = std::move(Acao), Ms] {
        QThread::msleep(static_cast<unsigned long>(Ms));
        Acao(conexao_);
        trava_.Libera();
      });
  }
  ~TravaOutraEstacao() {
    if (outra_.joinable()) outra_.join();
  }
  TravaOutraEstacao(const TravaOutraEstacao&) = delete;
  TravaOutraEstacao& operator=(const TravaOutraEstacao&) = delete;
  bool Tomada() const { return tomada_; }
  // Waits for the other workstation to be done.
  void Espera() {
    if (outra_.joinable()) outra_.join();
  }

private:
  TZConnection conexao_;
  TTravaRede trava_;
  bool tomada_ = false;
  std::thread outra_;
};

}  // namespace kvtest
