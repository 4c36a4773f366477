#include "db/TravaRede.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"

QString SqlCriaTravaRede() {
  return QStringLiteral(
      "CREATE TABLE IF NOT EXISTS travarede (nome varchar(100) NOT NULL, noservidor varchar(200), conexao "
      "bigint, validade datetime, PRIMARY KEY (nome))");
}

namespace {
// The holder as this connection's server names it: its host and port (two nodes
// on one machine differ by the port), the login it runs under and its connection
// there. The login is part of it because the server's list of connections shows
// a login without the PROCESS privilege only its own: a holder under another
// login is never seen there, so it is never judged by that list, only by its
// lease.
#define KV_NO_TRAVA "concat(@@hostname,':',@@port,'/',current_user())"
const QString Este = QStringLiteral("noservidor=" KV_NO_TRAVA " and conexao=connection_id()");
// Each write of the lock's row waits at most a second for a transaction that
// holds the row: a wait of the server's default (50 s) would freeze the screen;
// the time-out is a race lost, asked again at the next step.
const QString EsperaCurta = QStringLiteral("SET STATEMENT innodb_lock_wait_timeout=1 FOR ");
}  // namespace

TTravaRede::TTravaRede(QString Nome, int Minutos) : nome_(std::move(Nome)), segundos_((Minutos > 0 ? Minutos : 10) * 60) {}

TTravaRede::~TTravaRede() {
  try {
    Libera();
  } catch (...) {
  }
}

void TTravaRede::executa(TZConnection* c, const QString& sql) {
  TZQuery q(c);
  q.SQL.SetText(sql);
  q.ParamByName(QStringLiteral("nome"))->SetAsString(nome_);
  q.ExecSQL();
}

// Whether the row names this connection as its holder (a renewal within the same
// second changes no row, so the count of changed rows does not tell).
bool TTravaRede::minha(TZConnection* c) {
  TZQuery q(c);
  q.SQL.SetText(QStringLiteral("select count(*) from travarede where nome=:nome and ") + Este);
  q.ParamByName(QStringLiteral("nome"))->SetAsString(nome_);
  q.Open();
  return q.Fields(0)->AsLargeInt() == 1;
}

bool TTravaRede::Toma(TZConnection* Conexao) {
  erro_.clear();
  conflito_ = false;
  if (conexao_) return true;
  if (!Conexao) {
    erro_ = QStringLiteral("sem conexão");
    return false;
  }
  for (int tentativa = 0; tentativa < 2; ++tentativa) {
    try {
      // Held already on this connection (a send that holds the company's notes
      // building one of them): this one works under it and leaves it to its
      // holder, whose work goes on after this one ends.
      if (minha(Conexao)) {
        conexao_ = Conexao;
        deOutroDono_ = true;
        return true;
      }
      executa(Conexao, EsperaCurta + QStringLiteral("insert ignore into travarede (nome) values (:nome)"));
      // Free, expired (unless its holder is running a statement here now), or
      // held by a connection its own node, under this login, no longer has.
      executa(Conexao,
              EsperaCurta +
                  QStringLiteral("update travarede set noservidor=" KV_NO_TRAVA ",conexao=connection_id(),"
                                 "validade=utc_timestamp()+interval %1 second where nome=:nome and (conexao is null or "
                                 "(validade<utc_timestamp() and not (noservidor=" KV_NO_TRAVA " and exists (select 1 "
                                 "from information_schema.processlist where id=travarede.conexao and command not in "
                                 "('Sleep','Killed')))) or (noservidor=" KV_NO_TRAVA " and not exists (select 1 from "
                                 "information_schema.processlist where id=travarede.conexao)))")
                      .arg(segundos_));
      if (!minha(Conexao)) return false;
      conexao_ = Conexao;
      deOutroDono_ = false;
      return true;
    } catch (const EDatabaseError& e) {
      erro_ = e.Message();
      conflito_ = ConflitoEntreTransacoes(e);
      // A database the structuring run has not reached yet: the table is made
      // here, outside any transaction, and the lock asked for again.
      if (e.kind() != TDatabaseErrorKind::TableMissing || Conexao->InTransaction()) return false;
      try {
        Conexao->ExecuteDirect(SqlCriaTravaRede());
      } catch (const EDatabaseError& e2) {
        erro_ = e2.Message();
        return false;
      }
    }
  }
  return false;
}

bool TTravaRede::Renova() {
  if (!conexao_) return false;
  conflito_ = false;
  try {
    executa(conexao_,
            EsperaCurta +
                QStringLiteral("update travarede set validade=utc_timestamp()+interval %1 second where nome=:nome and ")
                    .arg(segundos_) +
                Este);
    return minha(conexao_);
  } catch (const EDatabaseError& e) {
    erro_ = e.Message();
    conflito_ = ConflitoEntreTransacoes(e);
    return false;
  }
}

void TTravaRede::Libera() {
  if (!conexao_) return;
  TZConnection* c = conexao_;
  conexao_ = nullptr;
  if (deOutroDono_) {
    deOutroDono_ = false;
    return;
  }
  try {
    executa(
        c, EsperaCurta +
               QStringLiteral("update travarede set noservidor=null,conexao=null,validade=null where nome=:nome and ") +
               Este);
  } catch (const EDatabaseError& e) {
    erro_ = e.Message();
  }
}

DonoTravaRede TTravaRede::Dono(TZConnection* Conexao) {
  TZQuery q(Conexao);
  q.SQL.SetText(QStringLiteral(
      "select t.noservidor=" KV_NO_TRAVA
      " as aqui,t.conexao,(select p.command from "
      "information_schema.processlist p where p.id=t.conexao) as comando from travarede t where t.nome=:nome and "
      "t.conexao is not null and t.validade>=utc_timestamp()"));
  q.ParamByName(QStringLiteral("nome"))->SetAsString(nome_);
  q.Open();
  if (q.IsEmpty()) return DonoTravaRede::Livre;
  if (q.FieldByName(QStringLiteral("aqui"))->AsInteger() != 1) return DonoTravaRede::OutroNo;
  if (q.FieldByName(QStringLiteral("comando"))->IsNull()) return DonoTravaRede::Livre;
  const QString comando = q.FieldByName(QStringLiteral("comando"))->AsString();
  if (comando.compare(u"Killed", Qt::CaseInsensitive) == 0) return DonoTravaRede::Encerrado;
  if (comando.compare(u"Sleep", Qt::CaseInsensitive) == 0) return DonoTravaRede::Ativo;
  return DonoTravaRede::Ocupado;
}

namespace {

TemposTravaRede& temposTravaRede() {
  static TemposTravaRede t;
  return t;
}

qint64 agoraMsTrava() { return QDateTime::currentMSecsSinceEpoch(); }

// One step of the wait: the screen's pending events run (its notice painted
// again; the user's input waits), then a short pause.
void passoDaEsperaTrava(int Ms) {
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
  QThread::msleep(std::max(1, Ms));
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
}

void recusaTrabalhoTrava(const TrabalhoTravaRede& T, const QString& Motivo) {
  GravaLog(QStringLiteral("Trava de rede"), T.Nome + QStringLiteral(": ") + Motivo);
  MostraMensagem(T.NaoFeito + QStringLiteral(": ") + Motivo, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed,
                 0, 0);
}

}  // namespace

TemposTravaRede TemposDaTravaRede() { return temposTravaRede(); }

TemposTravaRede DefineTemposTravaRede(const TemposTravaRede& Tempos) {
  const TemposTravaRede antes = temposTravaRede();
  temposTravaRede() = Tempos;
  return antes;
}

VezTravaRede::VezTravaRede(TTravaRede& Trava, bool Esperou, int RenovaMs, VezTravaRede* Externa)
    : trava_(Trava), externa_(Externa), esperou_(Esperou), renovaMs_(RenovaMs), ultima_(agoraMsTrava()) {}

bool VezTravaRede::Vivo(bool Agora) {
  if (perdida_) return false;
  if (externa_ && !externa_->Vivo(Agora)) {
    perdida_ = true;
    return false;
  }
  if (!Agora && agoraMsTrava() - ultima_ < renovaMs_) return true;
  // A renewal inside an open transaction would not be seen by the others until
  // it commits: it waits for the next point.
  if (!Agora && trava_.Conexao() && trava_.Conexao()->InTransaction()) return true;
  for (int tentativa = 0; tentativa < 20; ++tentativa) {
    if (trava_.Renova()) {
      ultima_ = agoraMsTrava();
      return true;
    }
    if (!trava_.Conflito()) break;
    passoDaEsperaTrava(50);
  }
  perdida_ = true;
  return false;
}

bool ExecutaComTravaRede(TZConnection* Conexao, const TrabalhoTravaRede& Trabalho,
                         const std::function<void(VezTravaRede&)>& Corpo, VezTravaRede* Externa) {
  const TemposTravaRede tempos = TemposDaTravaRede();
  TTravaRede trava(Trabalho.Nome);
  trava.DefinePrazoSegundos(tempos.PrazoSegundos);
  QElapsedTimer relogio;
  relogio.start();
  // Esperou: another workstation held it; Avisou: the notice is on screen, from
  // the first refusal of any kind (a race lost may take a second each time).
  bool esperou = false, avisou = false;
  const auto recusa = [&](const QString& Motivo) {
    if (avisou) MostraAlerta(QString());
    recusaTrabalhoTrava(Trabalho, Motivo);
    return false;
  };
  const auto recusaDoServidor = [&] {
    return recusa(QStringLiteral("o servidor não deu a vez a esta estação (") + trava.Erro() + u')');
  };
  // The outer work lost its turn: only the log is told here, the outer work
  // tells the user what it left undone.
  const auto externaPerdida = [&] {
    if (avisou) MostraAlerta(QString());
    GravaLog(QStringLiteral("Trava de rede"),
             Trabalho.Nome + QStringLiteral(": a vez do trabalho em que esta tarefa corria passou a outra estação"));
    return false;
  };
  if (Externa && !Externa->Vivo()) return externaPerdida();
  while (!trava.Toma(Conexao)) {
    if (!trava.Erro().isEmpty() && !trava.Conflito()) return recusaDoServidor();
    if (!trava.Conflito()) esperou = true;
    if (!avisou) {
      avisou = true;
      MostraAlerta(Trabalho.Aguardando);
    }
    // Still refused by the server at the end (a row held by a transaction that
    // never ends, a cluster node that is not ready), it is the server's refusal.
    if (relogio.elapsed() >= tempos.EsperaMaximaMs)
      return trava.Conflito() ? recusaDoServidor()
                              : recusa(QStringLiteral("outra estação ainda está fazendo isso. Tente de novo em alguns "
                                                      "minutos"));
    passoDaEsperaTrava(tempos.PassoMs);
    // The outer work waits too: its lease goes on being renewed.
    if (Externa && !Externa->Vivo()) return externaPerdida();
  }
  if (avisou) MostraAlerta(QString());
  avisou = false;
  VezTravaRede vez(trava, esperou, tempos.RenovaMs, Externa);
  Corpo(vez);
  if (Externa && Externa->Perdida()) return externaPerdida();
  if (vez.Perdida()) {
    recusaTrabalhoTrava(Trabalho, QStringLiteral("a vez desta estação passou a outra antes do fim (") + trava.Erro() +
                                      QStringLiteral("); o que faltou fica para a próxima vez"));
    return false;
  }
  return true;
}
