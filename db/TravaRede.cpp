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
// on one machine differ by the port) and the connection there.
const QString Este = QStringLiteral("noservidor=concat(@@hostname,':',@@port) and conexao=connection_id()");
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
      executa(Conexao, QStringLiteral("insert ignore into travarede (nome) values (:nome)"));
      // Free, expired (unless its holder is running a statement here now), or
      // held by a connection its own node no longer has.
      executa(Conexao,
              QStringLiteral(
                  "update travarede set noservidor=concat(@@hostname,':',@@port),conexao=connection_id(),"
                  "validade=utc_timestamp()+interval %1 second where nome=:nome and (conexao is null or "
                  "(validade<utc_timestamp() and not (noservidor=concat(@@hostname,':',@@port) and exists (select 1 "
                  "from information_schema.processlist where id=travarede.conexao and command not in "
                  "('Sleep','Killed')))) or (noservidor=concat(@@hostname,':',@@port) and not exists (select 1 from "
                  "information_schema.processlist where id=travarede.conexao)))")
                  .arg(segundos_));
      if (!minha(Conexao)) return false;
      conexao_ = Conexao;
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
  try {
    executa(c, QStringLiteral("update travarede set noservidor=null,conexao=null,validade=null where nome=:nome and ") +
                   Este);
  } catch (const EDatabaseError& e) {
    erro_ = e.Message();
  }
}

DonoTravaRede TTravaRede::Dono(TZConnection* Conexao) {
  TZQuery q(Conexao);
  q.SQL.SetText(QStringLiteral(
      "select t.noservidor=concat(@@hostname,':',@@port) as aqui,t.conexao,(select p.command from "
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

VezTravaRede::VezTravaRede(TTravaRede& Trava, bool Esperou, int RenovaMs)
    : trava_(Trava), esperou_(Esperou), renovaMs_(RenovaMs), ultima_(agoraMsTrava()) {}

bool VezTravaRede::Vivo(bool Agora) {
  if (perdida_) return false;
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
                         const std::function<void(VezTravaRede&)>& Corpo) {
  const TemposTravaRede tempos = TemposDaTravaRede();
  TTravaRede trava(Trabalho.Nome);
  trava.DefinePrazoSegundos(tempos.PrazoSegundos);
  QElapsedTimer relogio;
  relogio.start();
  bool esperou = false;
  while (!trava.Toma(Conexao)) {
    if (!trava.Erro().isEmpty() && !trava.Conflito()) {
      if (esperou) MostraAlerta(QString());
      recusaTrabalhoTrava(Trabalho, QStringLiteral("o servidor não deu a vez a esta estação (") + trava.Erro() + u')');
      return false;
    }
    if (!esperou && !trava.Conflito()) {
      esperou = true;
      MostraAlerta(Trabalho.Aguardando);
    }
    if (relogio.elapsed() >= tempos.EsperaMaximaMs) {
      if (esperou) MostraAlerta(QString());
      recusaTrabalhoTrava(Trabalho, QStringLiteral("outra estação ainda está fazendo isso. Tente de novo em alguns "
                                                   "minutos"));
      return false;
    }
    passoDaEsperaTrava(tempos.PassoMs);
  }
  if (esperou) MostraAlerta(QString());
  VezTravaRede vez(trava, esperou, tempos.RenovaMs);
  Corpo(vez);
  if (vez.Perdida()) {
    recusaTrabalhoTrava(Trabalho, QStringLiteral("a vez desta estação passou a outra antes do fim (") + trava.Erro() +
                                      QStringLiteral("); o que faltou fica para a próxima vez"));
    return false;
  }
  return true;
}
