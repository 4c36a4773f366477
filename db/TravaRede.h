#pragma once
// A lock that holds across every workstation of a shop, whether the database is one
// server, a primary with replicas or a cluster whose nodes all take writes: a
// row of travarede, named after the work it guards (the stock count), written
// and committed by its holder. The server's named locks are no such lock: a
// cluster node grants them without asking the other nodes.
//
// The row says who holds it (the server node, host and port, the login, and the
// holder's connection there) and until when. The holder renews it while it works; the
// row is free again when the holder lets it go, when the holder's connection is
// gone (seen at once on the holder's own node under the same login: the server
// shows a login without the PROCESS privilege only its own connections), or when
// it was not renewed for
// the lease's minutes (a holder that died on another node; the lease's end is
// kept in UTC, so workstations working in different zones read it alike). Taking
// it is one statement, so two workstations asking at once, on one node or on two,
// never both get it: on a cluster the second commit is refused.
#include <functional>

#include <QString>

class TZConnection;

// The statement that makes travarede.
QString SqlCriaTravaRede();

// Who holds the lock, as far as this connection's server can tell.
enum class DonoTravaRede {
  Livre,      // nobody (free, expired, or its holder's connection is gone)
  Encerrado,  // its connection was killed: the server is undoing its work
  Ocupado,    // its connection is running a statement: a program at work, or one
              // killed while the server finishes the statement it had sent
  Ativo,      // its connection is idle: a program that is running
  OutroNo     // held on another node of a cluster, or under another login: its
              // lease tells
};

class TTravaRede {
public:
  // Nome: the work it guards (at most 100 characters); the lease in minutes.
  TTravaRede(QString Nome, int Minutos = 10);
  ~TTravaRede();  // lets the lock go when held
  TTravaRede(const TTravaRede&) = delete;
  TTravaRede& operator=(const TTravaRede&) = delete;

  // A lease of Segundos instead (before Toma).
  void DefinePrazoSegundos(int Segundos) { segundos_ = Segundos > 0 ? Segundos : segundos_; }
  // Takes the lock on Conexao (which keeps it: the holder is this connection);
  // false when another holds it or the server refused (the reason in Erro()).
  // A holder whose lease ran out is taken over, unless its connection is running
  // a statement on this node at this moment (a long statement, not a dead holder).
  // A lock another TTravaRede already holds on Conexao is this one's too while it
  // lasts, and is left held by that one when this one lets it go.
  bool Toma(TZConnection* Conexao);
  // The last Toma or Renova failed by meeting another transaction on the row (a
  // deadlock, a lock-wait time-out, a cluster's refused commit): a race lost,
  // asked again, never taken for a server that keeps no lock.
  bool Conflito() const { return conflito_; }
  // Renews the lease; false when the lock was lost meanwhile.
  bool Renova();
  void Libera();
  // Who holds it now, read on Conexao (the lock is not taken).
  DonoTravaRede Dono(TZConnection* Conexao);
  bool Tomada() const { return conexao_ != nullptr; }
  TZConnection* Conexao() const { return conexao_; }
  const QString& Erro() const { return erro_; }

private:
  void executa(TZConnection* c, const QString& sql);
  bool minha(TZConnection* c);
  QString nome_;
  int segundos_;
  TZConnection* conexao_ = nullptr;
  bool deOutroDono_ = false;  // held on conexao_ by another TTravaRede: not freed here
  QString erro_;
  bool conflito_ = false;
};

// The times of a wait for work that one workstation runs at a time: the lease of
// its lock, how often the holder renews it, how long another waits for it and
// the step of that wait (the screen is painted again at each step).
struct TemposTravaRede {
  int PrazoSegundos = 60;
  int RenovaMs = 15000;
  int EsperaMaximaMs = 10 * 60 * 1000;
  int PassoMs = 100;
};
TemposTravaRede TemposDaTravaRede();
// Tests shorten them; the previous times are given back.
TemposTravaRede DefineTemposTravaRede(const TemposTravaRede& Tempos);

// What the work done under the lock is told.
class VezTravaRede {
public:
  // Externa: the turn of an outer lock that the work runs inside (the structuring
  // of the shop database, the first user's creation), renewed with this one.
  VezTravaRede(TTravaRede& Trava, bool Esperou, int RenovaMs, VezTravaRede* Externa = nullptr);
  // Another workstation held the lock first: only what is still out of date is done.
  bool Esperou() const { return esperou_; }
  // A point of the work's progress, on the connection that holds the lock and
  // outside a transaction: the lease is renewed when due (at once with Agora),
  // the outer turn's too. False once either lock was lost: the work stops before
  // its next write.
  bool Vivo(bool Agora = false);
  bool Perdida() const { return perdida_; }

private:
  TTravaRede& trava_;
  VezTravaRede* externa_;
  bool esperou_;
  int renovaMs_;
  qint64 ultima_;
  bool perdida_ = false;
};

// Work that one workstation of the shop runs at a time.
struct TrabalhoTravaRede {
  QString Nome;        // the lock's name
  QString Aguardando;  // the notice shown while another workstation holds it
  QString NaoFeito;    // the message's opening when it is not done ("As opções ... não foram atualizadas")
};

// Runs Corpo holding the lock on Conexao. While another workstation holds it the
// notice stays on screen, painted again at each short step (user input is held
// meanwhile), and the lock is asked again: a holder that is gone (its connection
// closed, its lease not renewed) is taken over, a live one is waited for, and a
// race lost is asked again (each write of the lock's row waits at most a second
// for a transaction holding it; the notice shows from the first refusal). When
// the lock is not had within the wait (another workstation holds it, or the
// server kept refusing it: a row held by a transaction, a cluster node not
// ready), when the server refuses it, or when it is lost during the work, the
// user is told what was not done and why, the activity log too, and the result
// is false.
//
// Externa is the turn of the work this one runs inside, holding another lock on
// the same connection: its lease is renewed at each step of the wait and at each
// point of Corpo, so a long wait for this lock never lets a third workstation take
// the outer work over. When the outer turn is lost meanwhile nothing more is done
// here and the result is false; the outer work tells the user.
bool ExecutaComTravaRede(TZConnection* Conexao, const TrabalhoTravaRede& Trabalho,
                         const std::function<void(VezTravaRede&)>& Corpo, VezTravaRede* Externa = nullptr);
