// Opening statements: AbreConsulta with its repairs, the reconnect, the table
// name of a statement, the one-value readers and the internet probe.
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fcntl.h>
#include <QThread>
#include <cerrno>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/EstruturaTabelas.h"
#include "db/KvConnect.h"
#include "db/KvSigilo.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "db/UntFuncoesSql_Interno.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoQuery.h"

namespace {

// Held as a function-local static and handed out by reference, so definePausaRecuperacao writes
// the same value that kv::sql::pausa reads.
int& pausaMs() {
  static int ms = 1000;
  return ms;
}

// An empty function counts as false, which is how abreConsulta knows that no fault is to be
// injected.
kv::teste::InjecaoErroConsulta& injecao() {
  static kv::teste::InjecaoErroConsulta f;
  return f;
}

const QString& tituloImportante() {
  static const QString s = QStringLiteral("Muito importante !!!");
  return s;
}

// Cached updates go off again on every way out of AbreConsulta.
struct DesligaCache {
  // Borrowed: the query must outlive this guard, which holds in abreComTriagem because the query
  // belongs to the caller.
  TZQuery* q;
  ~DesligaCache() {
    // The destructor may run while another exception is on its way out. A second one leaving it
    // would terminate the process, so a failure to switch the cache off is dropped.
    try {
      q->SetCachedUpdates(false);
    } catch (...) {
    }
  }
};

// The opens of AbreConsulta: as kv::sql::abre, failing with the injected error
// when a test asked for one.
bool abreConsulta(TZQuery* q, QString* erro) {
  // A query that is already open is not failed, matching kv::sql::abre, which reports success for
  // it. The function sees the text as the query holds it, and what it returns goes through the
  // same triage as a driver error.
  if (!q->Active() && injecao()) {
    const QString injetado = injecao()(q->SQL.Text());
    if (!injetado.isEmpty()) {
      *erro = injetado;
      return false;
    }
  }
  return kv::sql::abre(q, erro);
}

}  // namespace

namespace kv::teste {
void defineInjecaoErroConsulta(InjecaoErroConsulta f) { injecao() = std::move(f); }
// The value must be zero or more, since pausa casts it to unsigned long. Zero lets the recovery
// loop run without waiting.
void definePausaRecuperacao(int ms) { pausaMs() = ms; }
}  // namespace kv::teste

namespace kv::sql {

// A failed first connect is passed to ReconectaBanco, which can question the user. That routine
// makes its own first connect outside its try block, so an EDatabaseError can still reach the
// caller from here.
void conecta(TZConnection* c, const QString& rotulo) {
  if (c->Connected()) return;
  try {
    c->Connect();
  } catch (const EDatabaseError&) {
    ReconectaBanco(c, rotulo);
  }
}

// The error text is written on failure and left untouched on success, so a caller that reuses the
// string still sees the previous failure after a good open.
bool abre(TZQuery* q, QString* erro) {
  if (q->Active()) return true;
  try {
    RepeteAvulsoEmConflito(q->Connection(), [q] { q->Open(); }, true);
    return true;
  } catch (const EDatabaseError& e) {
    // A conflict of the running transaction is passed on as an exception instead of becoming an
    // error text. As text it would reach the recovery loops, which would repeat this one
    // statement.
    if (ConflitoDaTransacao(q->Connection(), e)) throw;
    *erro = e.Message();
    return false;
  }
}

void registraFalha(const QString& operacao, const QString& sql, const QString& erro) {
  // RedigeSql works on the error text in place as well as returning the statement, hence the copy.
  // With no error text the log row holds the statement alone, without a trailing line break.
  QString e = erro;
  const QString s = RedigeSql(sql, &e);
  GravaLog(operacao, e.isEmpty() ? s : s + crlf() + e);
}

// Callers count on this not returning: after a refused question the reconnect and recovery loops
// have no exit of their own and would go round again.
void encerra(const QString& motivo) { kv::encerraPrograma(motivo); }

void pausa() { QThread::msleep(static_cast<unsigned long>(pausaMs())); }

}  // namespace kv::sql

using kv::sql::crlf;

TZConnection* EscolheConexao(TZConnection* Local, TZConnection* Rede) { return ChaveHalvani.isEmpty() ? Local : Rede; }

bool ReconectaBanco(TZConnection* Conexao, const QString&) {
  if (!Conexao->Connected()) Conexao->Reconnect();
  if (Conexao->Connected()) return true;
  // Reached when the driver's own reconnect returned without an exception but left the link down.
  // The link is dropped and opened afresh, and a failure of this connect leaves the routine at
  // once, without a question.
  Conexao->Disconnect();
  Conexao->Connect();
  int tentativa = 0;
  // Entered when the connect above raised nothing and the link is still down. From here on a
  // failing connect is caught, counted and shown, and there is no limit on the attempts as long as
  // the answer is "SIM".
  while (!Conexao->Connected()) {
    Conexao->Disconnect();
    try {
      Conexao->Connect();
    } catch (const EDatabaseError& e) {
      ++tentativa;
      const QString resposta =
          MostraMensagem(Conexao->Operador() + QStringLiteral(", não foi possível conectar ao ") +
                             QStringLiteral("MySql com o retorno:") + crlf() + e.Message() + crlf() +
                             QStringLiteral("Atenção !!! Tentativa (") + QString::number(tentativa) +
                             QStringLiteral(") ") + QStringLiteral("Devo continuar tentando ? "),
                         QStringLiteral("Reconecta importante !!!"), QStringLiteral("?"), 0, clRed, 5, 0);
      if (resposta != QLatin1String("SIM")) kv::sql::encerra(QStringLiteral("ReconectaBanco"));
    }
  }
  return true;
}

QString NomeTabelaSql(const QString& Sql) {
  const QString texto = Sql.toLower();
  QString candidato;
  // The order of the tests decides when several words occur: "insert into a select x from b" gives
  // "b". The space belongs to the match, and the offsets 5, 5 and 7 skip the word together with
  // it.
  if (const int p = texto.indexOf(QLatin1String("from ")); p >= 0) candidato = texto.mid(p + 5);
  else if (const int p = texto.indexOf(QLatin1String("into ")); p >= 0) candidato = texto.mid(p + 5);
  else if (const int p = texto.indexOf(QLatin1String("update ")); p >= 0) candidato = texto.mid(p + 7);
  else return QString();
  // Trimming first drops extra spaces before the name, so the loop below stops at the blank after
  // the name and not at one in front of it.
  candidato = candidato.left(1000).trimmed();
  for (int i = 0; i < candidato.size(); ++i) {
    if (candidato[i].isSpace()) {
      candidato.truncate(i);
      break;
    }
  }
  return LimpaCaracteresEspeciais(candidato.trimmed());
}

namespace {

// The notice about a table the program cannot go on with, to the user the
// statement's connection works for: the user, the table, the explanation, then
// the statement and the server's text (secrets left out).
void avisoArquivo(const TZQuery* Consulta, const QString& Tabela, const QString& explicacao, const QString& sql,
                  const QString& erro) {
  MostraMensagem(Consulta->Connection()->Operador() + QStringLiteral(" o arquivo [") + Tabela + QStringLiteral("] ") +
                     explicacao + crlf() + sql + crlf() + erro,
                 tituloImportante(), QStringLiteral("ERRO"), 0, clRed, 0, 0);
}

// A missing monthly log table is created on the statement's own connection (where
// it is tried again), then the statement is tried again; a table that stays
// missing ends the program.
void criaTabelaLogETenta(TZQuery* Consulta, const QString& Sql, const QString& Tabela) {
  // Just names beginning with "lg" are created. For any other table, or an unknown column, this
  // step does nothing and the statement simply gets its second attempt.
  if (Tabela.startsWith(QLatin1String("lg"))) CriaTabelaLog(QString(), Consulta->Connection());
  QString erro;
  if (abreConsulta(Consulta, &erro)) return;
  // Must run before the notice and the log row are put together, because it also cleans the error
  // text they both show.
  const QString sql = RedigeSql(Sql, &erro);
  avisoArquivo(Consulta, Tabela,
               QStringLiteral("está ausente, tentei criar mas não tive sucesso ") +
                   QStringLiteral("provavelmente será necessário recriar esse arquivo, ") +
                   QStringLiteral("não será possível continuar o sistema será encerrado !!!"),
               sql, erro);
  GravaLog(QStringLiteral("Arquivo ausente") + Tabela, sql + crlf() + erro);
  kv::sql::encerra(QStringLiteral("Arquivo ausente"));
}

// A crashed table is repaired on its own connection, then the statement is tried
// again; a table that stays crashed ends the program.
void reparaETenta(TZQuery* Consulta, TZConnection* Conexao, const QString& Sql, const QString& Tabela) {
  TKvDb& db = kv::sql::modulo();
  const QString reparo = QStringLiteral("repair Table ") + Tabela;
  // The repair is sent to the database that holds the table, found by comparing addresses with the
  // module's connections. In cloud mode it goes to Rede whatever the connection. A connection that
  // is none of the three gets no repair, just the second attempt.
  if (!ChaveHalvani.isEmpty() || Conexao == &db.Rede) ExecutaSql(reparo, nullptr, false, false, false);
  else if (Conexao == &db.Local) ExecutaSqlLocal(reparo);
  else if (Conexao == &db.Tmp) ExecutaSqlTmp(reparo, false, true);
  QString erro;
  // A different error after the repair also returns here: the table is no longer reported as
  // crashed, and abreComTriagem decides whether the recovery loop takes over.
  if (abreConsulta(Consulta, &erro) || !erro.toLower().contains(QLatin1String("crashed"))) return;
  const QString sql = RedigeSql(Sql, &erro);
  GravaLog(QStringLiteral("Arquivo crashed"), sql + crlf() + erro);
  avisoArquivo(Consulta, Tabela,
               QStringLiteral("está corrompido, tentei reparar mas não tive sucesso ") +
                   QStringLiteral("provavelmente será necessário restaurar backup desse arquivo ") +
                   QStringLiteral("não será possível continuar o sistema será encerrado !!!"),
               sql, erro);
  kv::sql::encerra(QStringLiteral("Arquivo crashed"));
}

// After a lost connection: reconnect and open again until it opens, asking after
// each failure whether to go on.
void lacoReconexao(TZQuery* Consulta, TZConnection* Conexao, const QString& Tabela) {
  ReconectaBanco(Conexao, QStringLiteral("1=Ma"));
  for (;;) {
    // The link can drop again between two attempts, so it is checked on every round. An error with
    // the link still up goes straight to another open.
    if (!Conexao->Connected()) ReconectaBanco(Conexao, QStringLiteral("1=Ma"));
    QString erro;
    if (abreConsulta(Consulta, &erro)) return;
    const QString resposta =
        MostraMensagem(Conexao->Operador() + QStringLiteral(", não foi possível abrir o ") +
                           QStringLiteral("arquivo (") + Tabela + QStringLiteral(") com o retorno:") + crlf() + erro +
                           crlf() + QStringLiteral("Atenção !!! Devo continuar tentando ?"),
                       tituloImportante(), QStringLiteral("?"), 0, clRed, 5, 0);
    if (resposta != QLatin1String("SIM")) kv::sql::encerra(QStringLiteral("Conexão perdida"));
  }
}

// The recovery loop: three attempts a second apart per cycle until the statement
// opens. After a cycle that failed, a lost connection asks every few cycles
// whether to go on; any other failure shows its message and asks at once, so the
// user can always stop it.
void lacoRecuperacao(TZQuery* Consulta, TZConnection* Conexao, const QString& Sql, const QString& Tabela) {
  ReconectaBanco(Conexao, QStringLiteral("2=Ma"));
  // Grows by two per failed cycle and is tested after the third attempt. It reads 3, 5 and 7 after
  // the first three cycles, so a lasting "lost connection" brings the question after nine failed
  // attempts, and then the count starts again at 1.
  int tentativa = 1;
  // The pause comes before the attempt, so even a statement that opens at once costs one pause.
  // The link is checked after the pause, when it may have dropped meanwhile.
  const auto tenta = [&](const char* rotulo, QString* erro) {
    kv::sql::pausa();
    ReconectaBanco(Conexao, QString::fromLatin1(rotulo));
    return abreConsulta(Consulta, erro);
  };
  for (;;) {
    QString erro;
    if (tenta("3=Ma", &erro)) return;
    ++tentativa;
    if (tenta("4=Ma", &erro)) return;
    ++tentativa;
    if (tenta("5=Ma", &erro)) return;
    // Each failure overwrites the text, so the third attempt's error alone decides how the cycle
    // is judged.
    const QString e = erro.toLower();
    if (e.contains(QLatin1String("lost connection"))) {
      if (tentativa <= 5) continue;
      tentativa = 1;
      const QString sql = RedigeSql(Sql, &erro);
      GravaLog(QStringLiteral("lost connection"), sql + crlf() + erro);
      const QString resposta =
          MostraMensagem(Conexao->Operador() + QStringLiteral(" instabilidade na conexão ") +
                             QStringLiteral("com o serviço do MySql se continuar informe ao Técnico de TI") + crlf() +
                             sql + crlf() + erro + crlf() + QStringLiteral(" devo tentar outra vez ? ") +
                             QStringLiteral("se a resposta for não o sistema será encerrado !!!"),
                         tituloImportante(), QStringLiteral("?"), 0, clRed, 5, 0);
      if (resposta != QLatin1String("SIM")) {
        GravaLog(QStringLiteral("Desconexão forçada"),
                 QStringLiteral("usuário optou em desconectar por instabilidade na conexão da rede !!!"));
        kv::sql::encerra(QStringLiteral("Desconexão forçada"));
      }
      continue;
    }
    // Called for its effect on the error text; the returned statement is not needed, as this
    // message does not show it.
    RedigeSql(Sql, &erro);
    MostraMensagem(Conexao->Operador() + QStringLiteral(" o arquivo [") + Tabela + QStringLiteral("] ") +
                       QStringLiteral("não foi possível ser ativado. Mensagem do MySql.") + crlf() + erro,
                   tituloImportante(), QStringLiteral("ERRO"), 0, clRed, e.contains(QLatin1String("t exist")) ? 5 : 0,
                   0);
    if (MostraMensagem(QStringLiteral("Atenção !!! Devo continuar tentando ?"), tituloImportante(), QStringLiteral("?"),
                       0, clRed, 5, 0) != QLatin1String("SIM"))
      kv::sql::encerra(QStringLiteral("Tabela não ativada"));
  }
}

}  // namespace

namespace {

// AbreConsulta; as a probe a missing table or column only answers false.
// The values of a statement's placeholders, each by its name.
void ligaParametros(TZQuery* Consulta, const ParametrosSql* Parametros) {
  if (Parametros) kv::sql::ligaParametrosSql(Consulta, *Parametros);
}

// Makes one open and lets the lower-cased error text pick a single branch. A branch may end the
// program, clear Recupera so that the answer is false, or leave Recupera as it is and so hand over
// to the recovery loop. The order of the tests matters, because one error text can match several
// of them.
bool abreComTriagem(TZQuery* Consulta, TZConnection* Conexao, const QString& Sql, bool Recupera, bool sonda,
                    const ParametrosSql* Parametros = nullptr) {
  // An open query would be taken for success by kv::sql::abre and the new statement would not run,
  // so the old result is closed before anything is set.
  Consulta->Close();
  Consulta->SetConnection(Conexao);
  if (!Conexao->Connected()) {
    Conexao->Reconnect();
    if (!Conexao->Connected()) ReconectaBanco(Conexao, QStringLiteral("1=Ma"));
  }
  Consulta->SQL.Clear();
  Consulta->SQL.Add(Sql);
  // The placeholders come from the statement text, so the values are bound after the text is set
  // and before the open.
  ligaParametros(Consulta, Parametros);
  Consulta->SetCachedUpdates(true);
  DesligaCache desliga{Consulta};
  QString erro;
  if (abreConsulta(Consulta, &erro)) return true;

  const QString tabela = NomeTabelaSql(Sql);
  const QString e = erro.toLower();
  // The second test matches by prefix: "(10054)" and "(10061)" both contain "(100" and are treated
  // as a lost link.
  if (e.contains(QLatin1String("lost connection")) || e.contains(QLatin1String("(100"))) {
    lacoReconexao(Consulta, Conexao, tabela);
  } else if (e.contains(QLatin1String("type mismatch"))) {
    const QString sql = RedigeSql(Sql, &erro);
    avisoArquivo(Consulta, tabela,
                 QStringLiteral("está com estrututa incorreta verifique a mensagem original ") +
                     QStringLiteral("abaixo e veja com o suporte técnico como corrigir esse problema !!!"),
                 sql, erro);
    // Opening again cannot change the table's structure, so no retry follows the notice.
    Recupera = false;
  } else if (e.contains(QLatin1String("crashed"))) {
    reparaETenta(Consulta, Conexao, Sql, tabela);
  } else if (sonda && (e.contains(QLatin1String("t exist")) || e.contains(QLatin1String("unknown column")))) {
    Recupera = false;
  } else if (ChaveHalvani.isEmpty() &&
             (e.contains(QLatin1String("t exist")) || e.contains(QLatin1String("unknown column")))) {
    // Outside cloud mode an unknown column comes this way too, and if the second attempt fails as
    // well the program ends.
    criaTabelaLogETenta(Consulta, Sql, tabela);
  } else if (erro.contains(QLatin1String("t exist")) || e.contains(QLatin1String("is empty"))) {
    // In cloud mode a missing table ends here with a silent false, whereas an unknown column falls
    // through to the last branch and is shown to the user.
    Recupera = false;
  } else if (e.contains(QLatin1String("10051"))) {
    // Met by the bare number; written as "(10051" it has already matched the first test and gone
    // to the reconnect loop.
    Recupera = true;
  } else {
    RedigeSql(Sql, &erro);
    MostraMensagem(Conexao->Operador() + QStringLiteral(" mensagem necessário informar ao suporte  ") + crlf() + erro,
                   tituloImportante(), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    Recupera = false;
  }
  if (!Recupera) return false;
  // When a branch above has already opened the statement, the first attempt in here finds the
  // query active and returns after one pause. The loop has no other normal return, so true is
  // correct afterwards.
  lacoRecuperacao(Consulta, Conexao, Sql, tabela);
  return true;
}

}  // namespace

bool AbreConsulta(TZQuery* Consulta, TZConnection* Conexao, const QString& Sql, bool, bool Recupera) {
  // Inside a posting the triage is bypassed: no reconnect, repair or question comes between its
  // statements, and Recupera has no effect. The result is true whenever the call returns, so a
  // failure can show itself only as an exception.
  if (kv::sql::emLancamento(Conexao)) {
    kv::sql::abreNoLancamento(Consulta, Conexao, Sql);
    return true;
  }
  return abreComTriagem(Consulta, Conexao, Sql, Recupera, false);
}

bool AbreConsultaParametros(TZQuery* Consulta, TZConnection* Conexao, const QString& Sql,
                            const ParametrosSql& Parametros) {
  // The posting path is written out here because the values must be bound between setting the text
  // and opening. A failing Open leaves as an exception.
  if (kv::sql::emLancamento(Conexao)) {
    Consulta->Close();
    Consulta->SetConnection(Conexao);
    Consulta->SQL.Clear();
    Consulta->SQL.Add(Sql);
    ligaParametros(Consulta, &Parametros);
    kv::sql::falhaInjetada(Sql);
    Consulta->Open();
    return true;
  }
  return abreComTriagem(Consulta, Conexao, Sql, true, false, &Parametros);
}

// Recupera is false to keep a probe out of the recovery loop, and the last argument turns a
// missing table or column into a plain false without a message.
bool kv::sql::sonda(TZQuery* Consulta, TZConnection* Conexao, const QString& Sql) {
  return abreComTriagem(Consulta, Conexao, Sql, false, true);
}

namespace {

// The first column of the first row of Sql (lower-cased whole) on Conexao (Rede
// when null), handed to Le; false when there is none or the select failed.
bool primeiroCampoSql(const QString& Sql, TZConnection* Conexao, const std::function<void(const TField&)>& Le) {
  TZConnection* c = Conexao ? Conexao : &kv::sql::modulo().Rede;
  TZQuery q(c);
  // With parameter checking off, a colon inside a literal such as '12:30' stays text and is not
  // read as a placeholder.
  q.SetParamCheck(false);
  if (kv::sql::emLancamento(c)) {
    kv::sql::abreNoLancamento(&q, c, Sql.toLower());
  } else {
    // Literals are lower-cased along with the rest: nome='Ana' is sent as nome='ana'.
    q.SQL.Add(Sql.toLower());
    QString erro;
    if (!kv::sql::abre(&q, &erro)) {
      try {
        // Does nothing when the link is still up, and the statement is then simply repeated once.
        // A reconnect that raises an error counts as a failed select instead of reaching the
        // caller.
        ReconectaBanco(c);
      } catch (const EDatabaseError&) {
        return false;
      }
      if (!kv::sql::abre(&q, &erro)) return false;
    }
  }
  if (q.FieldCount() == 0 || q.IsEmpty()) return false;
  // The field belongs to the local query and is gone on return, so Le must take its value during
  // the call. A null column is handed over too, which is why PegaNumeroSql tests for it.
  Le(*q.Fields(0));
  return true;
}

}  // namespace

QString PegaValorSql(const QString& Sql, TZConnection* Conexao) {
  QString r;
  primeiroCampoSql(Sql, Conexao, [&](const TField& f) { r = f.AsString(); });
  return r;
}

double PegaNumeroSql(const QString& Sql, TZConnection* Conexao) {
  double r = 0;
  primeiroCampoSql(Sql, Conexao, [&](const TField& f) {
    if (f.IsNull()) return;
    r = IsNumericType(f.DataType()) ? f.AsFloat() : TextoParaDecimal(f.AsString());
  });
  return r;
}

// Unlike the one-value readers, this makes a single attempt without reconnecting. A select that
// opens but returns no row gives empty text, not "0", so a caller has to expect both.
QString ContaSql(const QString& Sql, TZConnection* Conexao) {
  TZQuery q(Conexao);
  q.SetParamCheck(false);
  if (kv::sql::emLancamento(Conexao)) {
    kv::sql::abreNoLancamento(&q, Conexao, Sql.toLower());
    return (q.FieldCount() == 0 || q.IsEmpty()) ? QString() : q.Fields(0)->AsString();
  }
  q.SQL.Add(Sql.toLower());
  QString erro;
  if (!kv::sql::abre(&q, &erro)) {
    RedigeSql(Sql, &erro);
    MostraMensagem(QStringLiteral("(ContaSql) ") + erro, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0,
                   0);
    return QStringLiteral("0");
  }
  if (q.FieldCount() == 0 || q.IsEmpty()) return QString();
  return q.Fields(0)->AsString();
}

namespace {

// Opens (and closes) a TCP connection to host:porta within the time limit.
bool conectaTcp(const QString& host, int porta, int limiteMs) {
  addrinfo dica{};
  dica.ai_family = AF_UNSPEC;
  dica.ai_socktype = SOCK_STREAM;
  addrinfo* lista = nullptr;
  // The time limit does not cover this name lookup, which may take as long as the system's
  // resolver does.
  if (getaddrinfo(host.toUtf8().constData(), QByteArray::number(porta).constData(), &dica, &lista) != 0) return false;
  bool ok = false;
  // Tries the resolved addresses, IPv4 or IPv6, until one connects. The limit applies to each
  // address: with 5000 ms and two that do not answer, the loop takes about 10 seconds.
  for (addrinfo* a = lista; a && !ok; a = a->ai_next) {
    const int s = ::socket(a->ai_family, a->ai_socktype, a->ai_protocol);
    if (s < 0) continue;
    ::fcntl(s, F_SETFL, ::fcntl(s, F_GETFL, 0) | O_NONBLOCK);
    int r = ::connect(s, a->ai_addr, a->ai_addrlen);
    if (r == 0) {
      // A non-blocking connect may complete at once, in which case there is nothing to wait for.
      ok = true;
    } else if (errno == EINPROGRESS) {
      pollfd p{s, POLLOUT, 0};
      if (::poll(&p, 1, limiteMs) == 1) {
        int erro = 0;
        socklen_t n = sizeof erro;
        // A refused connection also wakes poll, so readiness alone proves nothing. The socket's
        // pending error tells the two apart: zero means connected.
        ok = ::getsockopt(s, SOL_SOCKET, SO_ERROR, &erro, &n) == 0 && erro == 0;
      }
    }
    ::close(s);
  }
  // Freed after the loop because the addresses used there point into this list.
  freeaddrinfo(lista);
  return ok;
}

// The probe's target (DefineAlvoSondaInternet).
AlvoSondaInternet& alvoSonda() {
  static AlvoSondaInternet alvo;
  return alvo;
}

}  // namespace

void DefineAlvoSondaInternet(const AlvoSondaInternet& Alvo) { alvoSonda() = Alvo; }

AlvoSondaInternet AlvoDaSondaInternet() { return alvoSonda(); }

bool TentaConexaoInternet(const QString& Apelido, bool Forca) {
  if (!Forca && !TesteInternetLigado) return true;
  // Taken as a copy, so both attempts and the log row speak of the same target even if another is
  // set while the question is open.
  const AlvoSondaInternet alvo = AlvoDaSondaInternet();
  if (conectaTcp(alvo.Host, alvo.Porta, alvo.TempoLimiteMs)) return true;
  auto semConexao = [&] {
    GravaLog(QStringLiteral("Internet"), QStringLiteral("sem conexão com ") + alvo.Host);
    return false;
  };
  // A shop that switched the test off is never asked: a forced probe only reports.
  if (!TesteInternetLigado) return semConexao();
  // One notice and one more try: the countdown answers "SIM" by itself, so a
  // question asked again after each failure would hold the machine for minutes.
  const QString resposta = MostraMensagem(Apelido + QStringLiteral(", não estou conseguindo conectar ") +
                                              QStringLiteral("com a Internet deseja que continue tentando ? ") +
                                              QStringLiteral("Se responder sim eu vou continuar tentando conexao !!!"),
                                          QStringLiteral("Atenção"), QStringLiteral("?"), 0, clYellow, 5, 0, nullptr,
                                          false, nullptr, nullptr, 10);
  // Any answer other than "SIM" skips the second attempt. A refusal and a second failure end
  // alike, with one log row and false.
  if (resposta == QLatin1String("SIM") && conectaTcp(alvo.Host, alvo.Porta, alvo.TempoLimiteMs)) return true;
  return semConexao();
}
