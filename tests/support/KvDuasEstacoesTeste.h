#pragma once
// Two workstations on one shop database, as a shop runs them: "a0" (letters)
// and "12" (digits), each with connections of its own to the shared database,
// to its local database and to its scratch database, and its own work tables
// (every table of the program's "a0" copied empty under "12"). A test lets one
// workstation write on its own connection between the other's read and save.
//
//   kvtest::Partida p;  p.iniciaDoModelo();
//   kvtest::DuasEstacoes e(p.amb);
//   SessaoCaixa sa = e.A.Sessao(base), sb = e.B.Sessao(base);
//   ... sa reads, e.B.executa("update ...") writes, sa saves ...
#include <functional>
#include <memory>

#include <QString>
#include <QStringList>

#include "app/core/SessaoCaixa.h"
#include "platform/KvBancoConexao.h"
#include "tests/support/KvAmbienteBanco.h"

namespace kvtest {

struct EstacaoTeste {
  QString Maquina;
  std::unique_ptr<TZConnection> Rede, Local, Tmp;

  // The given session as this workstation's: its number, settings table and
  // connections (the rest, user, company and settings, as given).
  SessaoCaixa Sessao(SessaoCaixa Base) const;
  // A table of this workstation (prefix + number, lower case).
  QString Tabela(const QString& Prefixo) const { return Prefixo.toLower() + Maquina; }
  // A statement on this workstation's own connection to the shared database;
  // fails the test on error.
  void executa(const QString& Sql) const;
  // The first column of the first row of a select on that connection.
  QString valor(const QString& Sql) const;
  // The rows of a select on that connection, the columns of each joined by "|".
  QStringList linhas(const QString& Sql) const;
  // This workstation in the middle of a posting: the statements run on its
  // connection inside a transaction of another thread; once they ran, Enquanto
  // runs on the calling thread (the other workstation's work, which may wait for
  // the rows they hold), and the transaction commits Ms milliseconds after they
  // ran. Returns when both are done.
  void duranteTransacao(const QStringList& Sql, const std::function<void()>& Enquanto, int Ms = 700) const;
  // The statement stored by this workstation before Caminho runs (Durante
  // false), or still being stored while it runs (duranteTransacao): the two
  // moments the other's road may meet it.
  void antesOuDurante(const QString& Sql, bool Durante, const std::function<void()>& Caminho) const;
  // This workstation holding rows while the other's road waits for them: the
  // statements run on its connection inside a transaction of another thread;
  // once they ran, Caminho runs on the calling thread (the other workstation's
  // road), and the transaction commits when the server shows another
  // connection running a statement that holds the text Espera (which then
  // waits for the rows held here), or once Caminho ended without it. Returns
  // when both are done: whether the statement was seen.
  bool seguraAteOutraEsperar(const QStringList& Sql, const QString& Espera, const std::function<void()>& Caminho) const;
  // The statements stored before Caminho runs (Durante false), or held by
  // seguraAteOutraEsperar while it runs: whether the moment was met (always
  // true before).
  bool antesOuSegurando(const QStringList& Sql, bool Durante, const QString& Espera,
                        const std::function<void()>& Caminho) const;
  // The same, and once the other's statement is seen waiting, the statements
  // Depois run in the same transaction before it commits (this workstation's
  // road going on while the other waits: rows the other holds make them wait
  // too, and a deadlock fails the test).
  bool seguraAteOutraEsperar(const QStringList& Sql, const QString& Espera, const std::function<void()>& Caminho,
                             const QStringList& Depois) const;
  // The same, seeing only a statement of the other's road that waits for a row
  // lock (the server's LOCK WAIT): the check that a road does not wait for the
  // rows held here, where a statement merely running while the watcher looks
  // (a loaded machine) is no wait.
  bool seguraVendoSeOutraEsperaTrava(const QStringList& Sql, const QString& Espera,
                                     const std::function<void()>& Caminho) const;

private:
  bool segura(const QStringList& Sql, const QString& Espera, const std::function<void()>& Caminho,
              const QStringList& Depois, bool SoEsperaDeTrava) const;
};

// Whether a connection of this database other than Olho runs a statement
// holding the text Espera (empty: any) that waits for a row lock.
bool esperaTrava(TZConnection& Olho, const QString& Espera = {});

// The other workstation passing the same check in between: Acao runs once, on
// the posting's own thread, just before the first statement of a posting that
// Gatilho accepts (the write that acts on what this workstation read), so
// whatever Acao writes on the other workstation's connection is stored before
// that write runs. Switched off when it goes out of scope.
class AntesDoComando {
public:
  AntesDoComando(std::function<bool(const QString& Sql)> Gatilho, std::function<void()> Acao);
  ~AntesDoComando();
  AntesDoComando(const AntesDoComando&) = delete;
  AntesDoComando& operator=(const AntesDoComando&) = delete;
  bool disparou() const { return *disparou_; }

private:
  std::shared_ptr<bool> disparou_;
};

class DuasEstacoes {
public:
  // Over a started shop database (Partida::iniciaDoModelo or inicia).
  explicit DuasEstacoes(AmbienteBanco& Amb);
  ~DuasEstacoes();
  DuasEstacoes(const DuasEstacoes&) = delete;
  DuasEstacoes& operator=(const DuasEstacoes&) = delete;

  EstacaoTeste A;  // "a0"
  EstacaoTeste B;  // "12"
};

}  // namespace kvtest
