#pragma once
// A lock that holds across every workstation of a shop, whether the database is one
// server, a primary with replicas or a cluster whose nodes all take writes: a
// row of travarede, named after the work it guards (the stock count), written
// and committed by its holder. The server's named locks are no such lock: a
// cluster node grants them without asking the other nodes.
//
// The row says who holds it (the server node, host and port, and the holder's
// connection there) and until when. The holder renews it while it works; the
// row is free again when the holder lets it go, when the holder's connection is
// gone (seen at once on the holder's own node), or when it was not renewed for
// the lease's minutes (a holder that died on another node; the lease's end is
// kept in UTC, so workstations working in different zones read it alike). Taking
// it is one statement, so two workstations asking at once, on one node or on two,
// never both get it: on a cluster the second commit is refused.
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
  OutroNo     // held on another node of a cluster: its lease tells
};

class TTravaRede {
public:
  // Nome: the work it guards (at most 100 characters); the lease in minutes.
  TTravaRede(QString Nome, int Minutos = 10);
  ~TTravaRede();  // lets the lock go when held
  TTravaRede(const TTravaRede&) = delete;
  TTravaRede& operator=(const TTravaRede&) = delete;

  // Takes the lock on Conexao (which keeps it: the holder is this connection);
  // false when another holds it or the server refused (the reason in Erro()).
  bool Toma(TZConnection* Conexao);
  // Renews the lease; false when the lock was lost meanwhile.
  bool Renova();
  void Libera();
  // Who holds it now, read on Conexao (the lock is not taken).
  DonoTravaRede Dono(TZConnection* Conexao);
  bool Tomada() const { return conexao_ != nullptr; }
  const QString& Erro() const { return erro_; }

private:
  void executa(TZConnection* c, const QString& sql);
  bool minha(TZConnection* c);
  QString nome_;
  int minutos_;
  TZConnection* conexao_ = nullptr;
  QString erro_;
};
